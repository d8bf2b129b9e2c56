// PDF texts through pdftotext (poppler-utils), run as a child program on a scratch copy of the
// file.
//
// pdftotext is asked for its layout as XHTML (-bbox-layout): pages, their blocks in reading
// order (columns one after another, which -layout would interleave line by line, cutting every
// sentence of a two-column page in halves), the lines of each block and the words of each
// line, and, in the head, the document's title and information (-bbox-layout implies
// -htmlmeta). Its plain reading-order output would give the same words, but it joins a word
// hyphenated at a line end itself and drops the hyphen whatever the word: "well-\nknown"
// comes out as "wellknown". From the layout the reader joins such words by its own rule.
//
// The text:
// - a block is a paragraph; its lines run on with a space between them. Pages are not
//   structures: a page end is where the paper ran out, not a unit of the text, and the
//   paragraph of a block ends there anyway. Headers, footers and page numbers stay where
//   pdftotext puts them, as text.
// - a word hyphenated at a line end is joined with the first word of the next line on the same
//   page (across a block end too, the two blocks then being one paragraph) when the hyphen
//   follows a word's character and the next line begins with one. The hyphen goes, as a
//   syllable break's does, unless the word is a compound: the next line begins with a capital
//   or a digit, or the part before the hyphen ends in a digit ("Jean-\nPaul", "COVID-\n19",
//   "B2-\nlevel"), or the document holds the
//   hyphenated form within a line ("well-known") and never the solid one ("wellknown"). A soft
//   hyphen (U+00AD) always goes. Across a page end nothing is joined: a footer, a page number
//   or the next page's header usually stands between.
// - ligatures (U+FB00-FB06) are unfolded into their letters, so that "ﬁne" is found as "fine".
// - tokens are the words of the project's word rule; the characters between them are kept.
// Metadata: title, author, date (the creation date as pdftotext gives it) and pages.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/case_mapping.h"
#include "platform/child_process.h"
#include "platform/error.h"
#include "platform/scratch_folder.h"
#include "platform/utf16_text.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/text/sentences_and_words.h"

namespace qv7 {

namespace {

// The most bytes of layout taken from pdftotext: about eight times the text it holds.
constexpr size_t kMostLayoutBytes = size_t{1} << 30;
// The most characters of pdftotext's complaint quoted in a message.
constexpr size_t kMostComplaint = 600;
// Case is folded in the neutral way of English for comparing the halves of hyphenated words.
constexpr uint32_t kFoldLocale = 0x0409;

using Lines = std::vector<std::u16string>;
struct PdfPage {
  std::vector<Lines> blocks;
};
struct PdfLayout {
  std::vector<PdfPage> pages;
  std::vector<std::pair<std::string, std::string>> metadata;
};

// A code point (not a surrogate) in UTF-8.
std::string CodePointUtf8(uint32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// The text with the entities pdftotext writes (&amp; &lt; &gt; &quot; &apos; and numeric ones)
// turned back into characters; anything else is left as it stands.
std::string DecodeEntities(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t amp = text.find('&', i);
    out.append(text.substr(i, amp == text.npos ? text.npos : amp - i));
    if (amp == text.npos) break;
    i = amp + 1;
    const std::string_view rest = text.substr(i);
    bool decoded = false;
    for (const auto &[name, c] : kNamed) {
      if (rest.starts_with(name)) {
        out += c;
        i += name.size();
        decoded = true;
        break;
      }
    }
    if (!decoded && rest.starts_with('#')) {
      const size_t semi = rest.find(';');
      const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
      uint32_t code = 0;
      size_t digits = 0;
      for (size_t k = hex ? 2 : 1; k < semi && semi != rest.npos && semi <= 10; ++k, ++digits) {
        const char ch = rest[k];
        const int v = ch >= '0' && ch <= '9'          ? ch - '0'
                      : hex && ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                      : hex && ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                      : -1;
        if (v < 0) {
          digits = 0;
          break;
        }
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(v);
      }
      if (digits > 0 && code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        out += CodePointUtf8(code);
        i += semi + 1;
        decoded = true;
      }
    }
    if (!decoded) out += '&';
  }
  return out;
}

// The letters a ligature stands for, or nothing for any other unit.
std::u16string_view LigatureLetters(char16_t c) {
  static constexpr std::u16string_view kLetters[] = {u"ff",  u"fi",      u"fl", u"ffi",
                                                     u"ffl", u"\u017Ft", u"st"};
  if (c < 0xFB00 || c > 0xFB06) return {};
  return kLetters[c - 0xFB00];
}

std::u16string LineText(std::string_view utf8) {
  const std::u16string units = platform::Utf8ToUtf16(utf8);
  std::u16string out;
  out.reserve(units.size());
  for (const char16_t c : units) {
    const std::u16string_view letters = LigatureLetters(c);
    if (letters.empty())
      out += c;
    else
      out += letters;
  }
  return out;
}

// Reads the layout pdftotext writes: a flat walk over its tags, which follow one fixed shape
// (head/title, head/meta, doc/page/flow/block/line/word); other tags are passed over.
class LayoutParser {
 public:
  explicit LayoutParser(std::string_view xhtml) : xhtml_(xhtml) {}

  PdfLayout Parse() && {
    bool saw_doc = false;
    size_t at = 0;
    while ((at = xhtml_.find('<', at)) != xhtml_.npos) {
      const size_t close = xhtml_.find('>', at);
      if (close == xhtml_.npos) Fail("a tag is cut short");
      const std::string_view tag = xhtml_.substr(at + 1, close - at - 1);
      at = close + 1;
      const std::string_view name = tag.substr(0, tag.find_first_of(" \t\n/"));
      if (name == "doc") saw_doc = true;
      if (name == "title") {
        Metadata("title", Content(at, "</title>"));
      } else if (name == "meta") {
        Meta(tag);
      } else if (name == "page") {
        layout_.pages.emplace_back();
      } else if (name == "block") {
        Page().blocks.emplace_back();
      } else if (name == "line") {
        Block().emplace_back();
      } else if (name == "word") {
        std::u16string &line = Line();
        if (!line.empty()) line += u' ';
        line += LineText(DecodeEntities(Content(at, "</word>")));
      }
    }
    if (!saw_doc) Fail("it holds no document");
    Metadata("pages", std::to_string(layout_.pages.size()));
    return std::move(layout_);
  }

 private:
  [[noreturn]] static void Fail(const std::string &why) {
    throw platform::Error("pdftotext's layout cannot be read: " + why);
  }

  // The text up to the closing tag, which `at` moves past.
  std::string_view Content(size_t &at, std::string_view end) {
    const size_t stop = xhtml_.find(end, at);
    if (stop == xhtml_.npos) Fail("a tag is not closed");
    const std::string_view content = xhtml_.substr(at, stop - at);
    at = stop + end.size();
    return content;
  }

  static std::string_view Attribute(std::string_view tag, std::string_view key) {
    const std::string opening = " " + std::string(key) + "=\"";
    const size_t start = tag.find(opening);
    if (start == tag.npos) return {};
    const size_t from = start + opening.size();
    const size_t end = tag.find('"', from);
    return end == tag.npos ? std::string_view() : tag.substr(from, end - from);
  }

  void Meta(std::string_view tag) {
    static constexpr std::pair<std::string_view, const char *> kKeys[] = {{"Author", "author"},
                                                                          {"CreationDate", "date"}};
    const std::string_view name = Attribute(tag, "name");
    for (const auto &[from, key] : kKeys)
      if (name == from) Metadata(key, Attribute(tag, "content"));
  }

  void Metadata(const char *key, std::string_view raw) {
    std::string value = DecodeEntities(raw);
    value.erase(0, value.find_first_not_of(" \t\n"));
    value.erase(value.find_last_not_of(" \t\n") + 1);
    if (!value.empty()) layout_.metadata.emplace_back(key, std::move(value));
  }

  // The open page, block and line; made when the layout skips one.
  PdfPage &Page() {
    if (layout_.pages.empty()) layout_.pages.emplace_back();
    return layout_.pages.back();
  }
  Lines &Block() {
    PdfPage &page = Page();
    if (page.blocks.empty()) page.blocks.emplace_back();
    return page.blocks.back();
  }
  std::u16string &Line() {
    Lines &block = Block();
    if (block.empty()) block.emplace_back();
    return block.back();
  }

  std::string_view xhtml_;
  PdfLayout layout_;
};

std::u16string Folded(std::u16string_view text) {
  std::u16string folded(text);
  platform::LowerCaseInPlace(std::span<char16_t>(folded.data(), folded.size()), kFoldLocale);
  return folded;
}

bool IsHyphen(char16_t c) {
  return c == u'-' || c == u'\u2010' || c == u'\u00AD';
}

// The words of the document in two forms: hyphenated compounds seen within a line, and solid
// words, both case-folded.
struct DocumentWords {
  std::unordered_set<std::u16string> compounds, solid;

  explicit DocumentWords(const PdfLayout &layout) {
    for (const PdfPage &page : layout.pages)
      for (const Lines &block : page.blocks)
        for (const std::u16string &line : block) Add(line);
  }

  void Add(std::u16string_view line) {
    ForEachWordAllowing(line, u"-\u2010", [&](size_t start, size_t length) {
      const std::u16string word = Folded(line.substr(start, length));
      if (word.find_first_of(u"-\u2010") != word.npos)
        compounds.insert(word);
      else
        solid.insert(word);
    });
  }
};

// How a line ends with respect to the next line of its page.
enum class LineEnd { kApart, kJoinDroppingHyphen, kJoinKeepingHyphen };

// The last word of text (the word rule's), or empty when the text does not end in one.
std::u16string_view LastWord(std::u16string_view text) {
  size_t last_start = 0, last_length = 0;
  ForEachWord(text, [&](size_t start, size_t length) {
    last_start = start;
    last_length = length;
  });
  if (last_length == 0 || last_start + last_length != text.size()) return {};
  return text.substr(last_start, last_length);
}

std::u16string_view FirstWord(std::u16string_view text) {
  std::u16string_view first;
  bool found = false;
  ForEachWord(text, [&](size_t start, size_t length) {
    if (!found && start == 0) first = text.substr(0, length);
    found = true;
  });
  return first;
}

LineEnd JoinRule(std::u16string_view line, std::u16string_view next, const DocumentWords &words) {
  if (line.size() < 2 || next.empty() || !IsHyphen(line.back())) return LineEnd::kApart;
  const std::u16string_view left = LastWord(line.substr(0, line.size() - 1));
  const std::u16string_view right = FirstWord(next);
  if (left.empty() || right.empty()) return LineEnd::kApart;
  if (line.back() == u'\u00AD') return LineEnd::kJoinDroppingHyphen;
  const platform::CharCategory first = platform::CategoryAt(right, 0).category;
  const bool capital_or_digit = first == platform::CharCategory::Lu ||
                                first == platform::CharCategory::Lt ||
                                first == platform::CharCategory::Nd;
  const bool digit_before =
      platform::CategoryAt(left, left.size() - 1).category == platform::CharCategory::Nd;
  if (capital_or_digit || digit_before) return LineEnd::kJoinKeepingHyphen;
  const std::u16string folded_left = Folded(left), folded_right = Folded(right);
  const bool compound = words.compounds.contains(folded_left + u'-' + folded_right) ||
                        words.compounds.contains(folded_left + u'\u2010' + folded_right);
  if (compound && !words.solid.contains(folded_left + folded_right))
    return LineEnd::kJoinKeepingHyphen;
  return LineEnd::kJoinDroppingHyphen;
}

// Turns the layout's pages into the builder's tokens and paragraphs.
class TextMaker {
 public:
  explicit TextMaker(const PdfLayout &layout)
      : layout_(layout), words_(layout), builder_(CorpusFormat::kPdf, {}) {}

  AnnotatedText Make() && {
    for (const auto &[key, value] : layout_.metadata) builder_.AddMetadata(key, value);
    for (const PdfPage &page : layout_.pages) Page(page);
    return std::move(builder_).Finish();
  }

 private:
  void Page(const PdfPage &page) {
    // The page's lines in order, each with whether it begins a block.
    std::vector<std::pair<const std::u16string *, bool>> lines;
    for (const Lines &block : page.blocks)
      for (size_t i = 0; i < block.size(); ++i) lines.emplace_back(&block[i], i == 0);
    bool joined = false;  // the last line ran on into this one
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::u16string &line = *lines[i].first;
      if (lines[i].second && !joined) Paragraph();
      if (!paragraph_.empty() && !joined) paragraph_ += u' ';
      const LineEnd end =
          i + 1 < lines.size() ? JoinRule(line, *lines[i + 1].first, words_) : LineEnd::kApart;
      joined = end != LineEnd::kApart;
      paragraph_.append(line, 0, line.size() - (end == LineEnd::kJoinDroppingHyphen ? 1 : 0));
    }
    Paragraph();
  }

  // Adds the paragraph gathered so far as tokens and the characters between them.
  void Paragraph() {
    if (paragraph_.empty()) return;
    const std::u16string_view text = paragraph_;
    const size_t tokens_before = builder_.tokens();
    size_t done = 0;
    ForEachWord(text, [&](size_t start, size_t length) {
      builder_.AddBetween(text.substr(done, start - done));
      builder_.AddToken(text.substr(start, length), {}, false);
      done = start + length;
    });
    builder_.AddBetween(text.substr(done));
    if (builder_.tokens() == tokens_before) builder_.AddBetween(u" ");  // no end marks it off
    builder_.End(StructureKind::kParagraph);
    paragraph_.clear();
  }

  const PdfLayout &layout_;
  DocumentWords words_;
  AnnotatedTextBuilder builder_;
  std::u16string paragraph_;
};

// The first lines of what pdftotext said, one line, within kMostComplaint characters.
std::string Complaint(std::string_view errors) {
  std::string said;
  while (!errors.empty() && said.size() < kMostComplaint) {
    const size_t eol = errors.find('\n');
    std::string_view line = errors.substr(0, eol);
    errors = eol == errors.npos ? std::string_view() : errors.substr(eol + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) continue;
    said += (said.empty() ? "" : "; ") + std::string(line);
  }
  if (said.size() > kMostComplaint) said = said.substr(0, kMostComplaint) + "...";
  return said;
}

}  // namespace

AnnotatedText ReadPdfLayout(std::string_view xhtml) {
  const PdfLayout layout = LayoutParser(xhtml).Parse();
  return TextMaker(layout).Make();
}

AnnotatedText ReadPdf(std::span<const uint8_t> bytes, int32_t seconds) {
  platform::ScratchFolder scratch;
  std::string error;
  const std::optional<std::string> file = scratch.AddFile("text.pdf", bytes, &error);
  if (!file) throw platform::Error(error);
  platform::ChildLimits limits;
  limits.time = std::chrono::seconds(std::max(seconds, 1));
  limits.most_output = kMostLayoutBytes;
  limits.install_hint = "apt install poppler-utils";
  const platform::ChildOutcome run = platform::RunChildProgram(
      {"pdftotext", "-bbox-layout", "-enc", "UTF-8", "-eol", "unix", *file, "-"}, {}, limits);
  if (!run.Succeeded()) {
    const std::string said = Complaint(run.errors);
    throw platform::Error("pdftotext cannot read the file (it " + run.Describe() + ")" +
                          (said.empty() ? "" : ": " + said));
  }
  return ReadPdfLayout(run.output);
}

}  // namespace qv7
