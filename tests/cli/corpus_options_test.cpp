// qv7's walking options as parsed into a walk.
#include "cli/corpus_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qv7::CorpusWalk;

CorpusWalk WalkOf(const std::vector<std::string> &arguments) {
  // Only the walking options are declared, and the parsed values are laid over a default walk.
  qv7::CommandSpec spec{"x", "", "", "", qv7::CorpusWalkOptions(CorpusWalk{}), nullptr};
  return qv7::CorpusWalkFrom(qv7::Parse(spec, arguments), CorpusWalk{});
}

TEST(CorpusWalkOptions, OptionsAsParsed) {
  const CorpusWalk walk = WalkOf({"--mask", "*.txt;*.htm", "--zip-mask", "*/c???", "--exclude-dirs",
                                  "backup", "--exclude-ext", "bak; .tmp;*~", "--recurse"});
  EXPECT_EQ(walk.masks, u"*.txt;*.htm");
  EXPECT_EQ(walk.zip_masks, u"*/c???");
  EXPECT_EQ(walk.exclude_dirs, u"backup");
  // Spaces are dropped, "bak" gains its leading dot, and "*~" is kept as given.
  EXPECT_EQ(walk.exclude_ext, u".bak;.tmp;*~");
  EXPECT_TRUE(walk.recurse);
  EXPECT_FALSE(WalkOf({}).recurse);
  EXPECT_EQ(WalkOf({}).masks, u"*");
}

}  // namespace
