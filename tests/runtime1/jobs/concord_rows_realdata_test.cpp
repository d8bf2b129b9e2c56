// The rows of a concordance of "the" over the Brown corpus (about 70,000 hits in 500 texts):
// pages of each sort are the slices of the whole sorted concordance, at its start, middle and
// end; a sample is reproducible, of its size and the whole's rows in the whole's order; the
// totals alone agree with the whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "runtime1/jobs/concord_job.h"

namespace qv7 {
namespace {

const std::string kBrown = std::string(QV7_SHARED_DATA_DIR) + "/brown.zip";

// Each line handed on as "TEXT POSITION SEARCH left|hit|right".
std::vector<std::string> LinesOf(const ConcordSettings &settings, ConcordTotals *totals) {
  std::vector<std::string> lines;
  *totals =
      RunConcordJob(settings,
                    [&](ConcordLine &&line, const std::string &text) {
                      lines.push_back(text + " " + std::to_string(line.hit.hit_pos_in_characters) +
                                      " " + std::to_string(line.hit.search_number) + " " +
                                      line.left + "|" + line.middle + "|" + line.right);
                    },
                    {});
  return lines;
}

TEST(ConcordRowsOnBrown, PagesAreSlicesAndSamplesAreSubsets) {
  if (!std::filesystem::exists(kBrown)) GTEST_SKIP() << kBrown << " is absent";
  for (const char *sort : {"pos", "file", "right1,-left2", "hit,left1"}) {
    SCOPED_TRACE(sort);
    ConcordSettings settings;
    settings.texts = {kBrown};
    settings.search_words = u"the";
    settings.width = 20;
    ASSERT_TRUE(SetConcordSort(sort, settings));
    ConcordTotals whole_totals;
    const std::vector<std::string> whole = LinesOf(settings, &whole_totals);
    ASSERT_GT(whole.size(), 60000u);
    const int64_t size = static_cast<int64_t>(whole.size());
    for (const int64_t from : {int64_t{0}, size / 2, size - 7}) {
      SCOPED_TRACE(from);
      ConcordSettings page_settings = settings;
      page_settings.from = from;
      page_settings.count = 25;
      ConcordTotals totals;
      const std::vector<std::string> page = LinesOf(page_settings, &totals);
      EXPECT_EQ(page, std::vector<std::string>(whole.begin() + from,
                                               whole.begin() + std::min(from + 25, size)));
      EXPECT_EQ(totals.hits, whole_totals.hits);
      EXPECT_EQ(totals.texts_with_hits, whole_totals.texts_with_hits);
    }
    ConcordSettings sample_settings = settings;
    sample_settings.sample = 500;
    sample_settings.seed = 20261214;
    ConcordTotals totals;
    const std::vector<std::string> sample = LinesOf(sample_settings, &totals);
    EXPECT_EQ(LinesOf(sample_settings, &totals), sample);
    ASSERT_EQ(sample.size(), 500u);
    const std::set<std::string> drawn(sample.begin(), sample.end());
    std::vector<std::string> in_order;
    for (const std::string &line : whole)
      if (drawn.count(line)) in_order.push_back(line);
    EXPECT_EQ(in_order, sample);
    // Drawn across the corpus, not from its start: a fair draw of 500 puts about 250 (give or
    // take 11) in the first half of the hits; one that kept early hits would put them all there.
    ConcordSettings pos = settings;
    ASSERT_TRUE(SetConcordSort("pos", pos));
    pos.sample = 500;
    pos.seed = 20261214;
    const std::vector<std::string> by_place = LinesOf(pos, &totals);
    const std::set<std::string> first_half = [&] {
      ConcordSettings half = pos;
      half.sample = 0;
      half.count = size / 2;
      ConcordTotals ignored;
      const std::vector<std::string> lines = LinesOf(half, &ignored);
      return std::set<std::string>(lines.begin(), lines.end());
    }();
    size_t early = 0;
    for (const std::string &line : by_place) early += first_half.count(line);
    EXPECT_GT(early, 200u);
    EXPECT_LT(early, 300u);
    ConcordSettings only_totals = settings;
    only_totals.totals_only = true;
    EXPECT_TRUE(LinesOf(only_totals, &totals).empty());
    EXPECT_EQ(totals.hits, size);
    EXPECT_EQ(totals.texts_with_hits, whole_totals.texts_with_hits);
  }
}

}  // namespace
}  // namespace qv7
