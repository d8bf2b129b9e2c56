// OpenDocument text read from archives made here: content.xml's paragraphs, headings and
// spaces, meta.xml's metadata; broken archives and members refused, naming the member.
#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"
#include "platform/utf16_text.h"
#include "platform/zip_archive.h"
#include "runtime1/corpus/annotated_text_views.h"
#include "runtime1/corpus/corpus_formats.h"
#include "test_support.h"

namespace qv7 {
namespace {

using namespace annotated_text_views;

// An archive of the members (name, text), read back as bytes.
std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::string>> &members) {
  // Writes the members to a zip in a temporary folder and commits it before reading the file back,
  // so each test reads real archive bytes. Failures are reported with EXPECT, so whatever was
  // written is still returned.
  test_support::TempDir dir;
  const std::string name = dir / "doc.odt";
  platform::ZipWriter writer;
  std::string error;
  EXPECT_TRUE(writer.Create(name, &error)) << error;
  for (const auto &[member, text] : members)
    EXPECT_TRUE(writer.AddFile(member, text, 0, &error)) << error;
  EXPECT_TRUE(writer.Commit(&error)) << error;
  return test_support::ReadAll(name);
}

std::string Content(const std::string &body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:automatic-styles>"
         "<text:p>not body</text:p></office:automatic-styles>\n<office:body><office:text>" +
         body + "</office:text></office:body></office:document-content>";
}

TEST(OdtReader, ParagraphsHeadingsAndSpacesOfTheBody) {
  const struct {
    const char *what;
    std::string body;
    std::string text, forms;
    // In the third case the huge count of spaces gives exactly 100 spaces, and the count "x" gives
    // one space. In the fourth case the note body and the comment drop out, so "Foot" and "note"
    // join into one word, and the soft page break joins "hal" and "f".
    size_t paragraphs, headings;
  } cases[] = {
      {"a heading and paragraphs; spans do not cut words",
       "<text:h text:outline-level=\"1\">Chapter <text:span>O</text:span>ne</text:h>\n"
       "<text:p>It  was\n a night.</text:p><text:p>Next.</text:p>",
       "Chapter One\nIt was a night.\nNext.\n", "Chapter|One|It|was|a|night|Next", 2, 1},
      {"spaces of text:s are kept, a tab is a space, a line break breaks words",
       "<text:p>a<text:s text:c=\"3\"/>b<text:s/>c<text:tab/>d<text:line-break/>e</text:p>",
       "a   b c d e\n", "a|b|c|d|e", 1, 0},
      {"a count of spaces is bounded and one that is not a number is one space",
       "<text:p>a<text:s text:c=\"99999999999999999999\"/>b<text:s text:c=\"x\"/>c</text:p>",
       "a" + std::string(100, ' ') + "b c\n", "a|b|c", 1, 0},
      {"notes, comments and deleted text are left out; soft page breaks are nothing",
       "<text:tracked-changes><text:changed-region><text:deletion><text:p>deleted</text:p>"
       "</text:deletion></text:changed-region></text:tracked-changes>"
       "<text:p>Foot<text:note><text:note-citation>1</text:note-citation><text:note-body>"
       "<text:p>the note</text:p></text:note-body></text:note>note<office:annotation>"
       "<text:p>comment</text:p></office:annotation> hal<text:soft-page-break/>f</text:p>",
       "Footnote half\n", "Footnote|half", 1, 0},
      {"lists and tables are read for their paragraphs",
       "<text:list><text:list-item><text:p>one</text:p></text:list-item><text:list-item>"
       "<text:p>two</text:p></text:list-item></text:list><table:table><table:table-row>"
       "<table:table-cell><text:p>three</text:p></table:table-cell></table:table-row>"
       "</table:table>",
       "one\ntwo\nthree\n", "one|two|three", 3, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Only content.xml is given, with neither a mimetype member nor meta.xml, so the reader needs
    // neither.
    const AnnotatedText text = ReadOdt(Archive({{"content.xml", Content(c.body)}}));
    EXPECT_EQ(text.format, CorpusFormat::kOdt);
    EXPECT_EQ(platform::Utf16ToUtf8(text.text), c.text);
    EXPECT_EQ(Forms(text), c.forms);
    EXPECT_EQ(text.Count(StructureKind::kParagraph), c.paragraphs);
    EXPECT_EQ(text.Count(StructureKind::kHeading), c.headings);
    // content.xml alone yields no metadata.
    EXPECT_TRUE(text.metadata.empty());
  }
}

TEST(OdtReader, TheMetadataOfMetaXml) {
  const std::string meta_start =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-meta "
      "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><office:meta>";
  // Each case holds the body of office:meta and the pairs expected, in the order title, author,
  // date, language.
  const struct {
    const char *what;
    std::string meta;
    // In the first case the initial creator is taken over dc:creator, and the title's double space
    // collapses to one. In the second the generator yields no pair.
    std::vector<std::pair<std::string, std::string>> metadata;
  } cases[] = {
      {"the initial creator is the author",
       "<dc:title>A  Title</dc:title><dc:creator>Editor</dc:creator>"
       "<meta:initial-creator>Ann</meta:initial-creator><dc:date>2024-01-02T10:00:00</dc:date>"
       "<dc:language>en-GB</dc:language>",
       {{"title", "A Title"},
        {"author", "Ann"},
        {"date", "2024-01-02T10:00:00"},
        {"language", "en-GB"}}},
      {"else the creator",
       "<dc:creator>Editor</dc:creator><meta:generator>G</meta:generator>",
       {{"author", "Editor"}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const AnnotatedText text = ReadOdt(
        Archive({{"mimetype", "application/vnd.oasis.opendocument.text"},
                 {"content.xml", Content("<text:p>x</text:p>")},
                 {"meta.xml", meta_start + c.meta + "</office:meta></office:document-meta>"}}));
    EXPECT_EQ(text.metadata, c.metadata);
    EXPECT_EQ(platform::Utf16ToUtf8(text.text), "x\n");
  }
}

TEST(OdtReader, BrokenArchivesAndMembersAreRefused) {
  // Ten levels of entities. The first is ten characters, and each next one refers ten times to the
  // one before. So the last, which the document uses, expands to 10^10 characters.
  std::string bomb = "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\">";
  for (int i = 1; i <= 9; ++i) {
    std::string refs;
    for (int k = 0; k < 10; ++k) refs += "&" + std::string(i, 'a') + ";";
    bomb += "<!ENTITY " + std::string(i + 1, 'a') + " \"" + refs + "\">";
  }
  bomb += "]>\n<x>&aaaaaaaaaa;</x>";
  const std::string bytes_of_text = "not a zip archive";
  // Each case holds an archive and the start of the message expected. Only the start is compared,
  // so whatever follows it may vary.
  const struct {
    const char *what;
    std::vector<uint8_t> archive;
    std::string message_start;
  } cases[] = {
      {"not an archive",
       {bytes_of_text.begin(), bytes_of_text.end()},
       "not an OpenDocument archive: "},
      {"no content.xml", Archive({{"meta.xml", "<x/>"}}), "the archive holds no content.xml"},
      {"an unclosed paragraph", Archive({{"content.xml", Content("<text:p>a\n")}}),
       "content.xml: line 4: Opening and ending tag mismatch"},
      {"an invalid UTF-8 byte", Archive({{"content.xml", Content("<text:p>\xFF</text:p>")}}),
       "content.xml: line 3: Input is not proper UTF-8"},
      {"an entity bomb", Archive({{"content.xml", bomb}}), "content.xml: line "},
      {"a broken meta.xml",
       Archive({{"content.xml", Content("<text:p>x</text:p>")}, {"meta.xml", "<a><b></a>"}}),
       "meta.xml: line 1: "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadOdt(c.archive);
      ADD_FAILURE() << "read";
    } catch (const platform::Error &e) {
      // The whole message is printed on failure, so a mismatch shows what was raised.
      EXPECT_TRUE(std::string(e.what()).starts_with(c.message_start)) << e.what();
    }
  }
}

}  // namespace
}  // namespace qv7
