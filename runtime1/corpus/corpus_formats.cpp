/*
 * Maps corpus formats to their names and back, tells a file's format from its name's extension and
 * its first bytes, and hands the bytes to that format's reader. The names come from one table,
 * kNames, searched in order, and CorpusFormatNamed also accepts a few aliases. Detection tries
 * extensions and byte signatures in a fixed order, and its sniffing helpers look at no more than
 * the first 4096 bytes, after a UTF-8 byte-order mark. ReadAnnotatedTexts wraps each single-text
 * reader's result in a one-element vector and raises platform::Error for a format it has no case
 * for, such as plain.
 */
#include "runtime1/corpus/corpus_formats.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/error.h"

namespace qv7 {

namespace {

// CorpusFormatName takes the first entry whose format matches, and CorpusFormatNames lists the
// names in table order.
struct FormatName {
  CorpusFormat format;
  const char *name;
};
constexpr std::array<FormatName, 8> kNames = {{{CorpusFormat::kPlain, "plain"},
                                               {CorpusFormat::kConllu, "conllu"},
                                               {CorpusFormat::kVertical, "vrt"},
                                               {CorpusFormat::kTei, "tei"},
                                               {CorpusFormat::kHtml, "html"},
                                               {CorpusFormat::kOdt, "odt"},
                                               {CorpusFormat::kPdf, "pdf"},
                                               {CorpusFormat::kTagged, "tagged"}}};

std::string Lower(std::string_view text) {
  // Each byte goes through unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The extension of a name, lower case, without its dot ("" for none).
std::string ExtensionOf(std::string_view name) {
  // The last '/', ':' or '\\' ends the folder part: "x.zip:doc.XML" gives base "doc.XML" and then
  // "xml", while "a.b/c" gives "" because its base has no dot.
  const size_t slash = name.find_last_of("/:\\");
  const std::string_view base = slash == name.npos ? name : name.substr(slash + 1);
  const size_t dot = base.rfind('.');
  return dot == base.npos ? std::string() : Lower(base.substr(dot + 1));
}

// The first bytes after a byte-order mark and white space, lower case.
std::string Head(std::span<const uint8_t> bytes, size_t length) {
  // Only the first 4096 bytes are read, so text that begins after more white space than that gives
  // an empty head.
  std::string_view text(reinterpret_cast<const char *>(bytes.data()),
                        std::min(bytes.size(), size_t{4096}));
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  return Lower(text.substr(0, length));
}

// The start tag of the root element among the first bytes (after the declaration, comments,
// processing instructions and a doctype), empty when it is not there.
std::string_view RootTag(std::span<const uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char *>(bytes.data()),
                        std::min(bytes.size(), size_t{4096}));
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Declarations, comments, processing instructions and doctypes are skipped one at a time until a
  // tag starting with neither "<?" nor "<!" is found.
  while (true) {
    const size_t open = text.find('<');
    if (open == text.npos) return {};
    text.remove_prefix(open);
    std::string_view close = ">";
    if (text.starts_with("<?")) {
      close = "?>";
    } else if (text.starts_with("<!--")) {
      close = "-->";
    } else if (text.starts_with("<!")) {
      // A doctype, with its internal subset in brackets when it has one.
      const size_t bracket = text.find('['), end = text.find('>');
      // The doctype ends at "]>" only when '[' comes before its first '>', so a '>' inside the
      // internal subset does not end it early.
      if (bracket != text.npos && bracket < end) close = "]>";
    } else {
      const size_t end = text.find('>');
      // The view points into `bytes`. A start tag cut off at the 4096-byte limit gives an empty
      // view.
      return end == text.npos ? std::string_view() : text.substr(0, end + 1);
    }
    const size_t end = text.find(close);
    // An unclosed comment, declaration or doctype within the window also gives an empty view,
    // which HoldsTeiElement treats as not TEI.
    if (end == text.npos) return {};
    text.remove_prefix(end + close.size());
  }
}

// The root element is TEI or teiCorpus (with any prefix) in the TEI namespace.
bool HoldsTeiElement(std::span<const uint8_t> bytes) {
  const std::string_view tag = RootTag(bytes);
  // The name runs from just after '<' to white space, '>' or '/'. For example, "<tei:TEI
  // xmlns:tei=...>" gives "tei:TEI", and dropping the prefix leaves "TEI". An empty tag gives an
  // empty name.
  size_t name_end = 1;
  while (name_end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[name_end])) &&
         tag[name_end] != '>' && tag[name_end] != '/')
    ++name_end;
  std::string_view name = tag.substr(std::min<size_t>(1, tag.size()), name_end - 1);
  if (const size_t colon = name.find(':'); colon != name.npos) name.remove_prefix(colon + 1);
  // The namespace is searched for anywhere in the tag's text, whatever prefix it is bound to.
  return (name == "TEI" || name == "teiCorpus") &&
         tag.find("http://www.tei-c.org/ns/1.0") != tag.npos;
}

// An OpenDocument text as the format lays out its archive: the first member is "mimetype",
// stored uncompressed, holding the media type, so that the bytes tell it without an unzip.
bool HoldsOpenDocumentText(std::span<const uint8_t> bytes) {
  constexpr std::string_view kName = "mimetype";
  constexpr std::string_view kType = "application/vnd.oasis.opendocument.text";
  constexpr size_t kHeader = 30;  // a local file header's fixed part
  if (bytes.size() < kHeader) return false;
  // Zip header fields are little-endian: the compression method is at offset 8, and the name and
  // extra-field lengths are at 26 and 28.
  const auto u16 = [&](size_t at) { return static_cast<size_t>(bytes[at] | bytes[at + 1] << 8); };
  if (bytes[0] != 'P' || bytes[1] != 'K' || bytes[2] != 3 || bytes[3] != 4) return false;
  const size_t method = u16(8), name_length = u16(26), extra_length = u16(28);
  // The 32-bit compressed size at offset 18 is read as two 16-bit halves.
  const size_t data_length = u16(18) | u16(20) << 16;  // the compressed size
  if (method != 0 || name_length != kName.size() || data_length != kType.size()) return false;
  const size_t data = kHeader + name_length + extra_length;
  // The name takes 8 bytes and the media type 39, so the archive must hold at least 77 bytes plus
  // the extra field before the data is compared.
  if (bytes.size() < data + data_length) return false;
  const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  return text.substr(kHeader, name_length) == kName && text.substr(data, data_length) == kType;
}

}  // namespace

const char *CorpusFormatName(CorpusFormat format) {
  for (const FormatName &n : kNames)
    if (n.format == format) return n.name;
  // A value that is not in the table is named "plain".
  return "plain";
}

std::optional<CorpusFormat> CorpusFormatNamed(std::string_view name) {
  const std::string lower = Lower(name);
  for (const FormatName &n : kNames)
    if (lower == n.name) return n.format;
  // These aliases are checked only after the table. For example, "CoNLL-U" lowers to "conll-u" and
  // gives kConllu, and "xml" means TEI here.
  if (lower == "vertical" || lower == "vert") return CorpusFormat::kVertical;
  if (lower == "conll-u") return CorpusFormat::kConllu;
  if (lower == "htm") return CorpusFormat::kHtml;
  if (lower == "xml") return CorpusFormat::kTei;
  return std::nullopt;
}

std::string CorpusFormatNames() {
  std::string names;
  // This gives "plain, conllu, vrt, tei, html, odt, pdf, tagged".
  for (const FormatName &n : kNames) names += (names.empty() ? "" : ", ") + std::string(n.name);
  return names;
}

CorpusFormat DetectCorpusFormat(std::string_view name, std::span<const uint8_t> bytes) {
  const std::string extension = ExtensionOf(name);
  // The order matters. A name's .conllu or .vrt wins over any bytes, and "x.txt" beginning "%PDF-"
  // is PDF. An .xml file without a TEI root falls through to the HTML checks, so one beginning
  // "<html" is HTML. Tagged is never returned.
  if (extension == "conllu" || extension == "conll") return CorpusFormat::kConllu;
  if (extension == "vrt" || extension == "vert") return CorpusFormat::kVertical;
  if (extension == "pdf" || Head(bytes, 5) == "%pdf-") return CorpusFormat::kPdf;
  if (extension == "odt" || HoldsOpenDocumentText(bytes)) return CorpusFormat::kOdt;
  if ((extension == "xml" || extension == "tei") && HoldsTeiElement(bytes))
    return CorpusFormat::kTei;
  if (extension == "html" || extension == "htm" || extension == "xhtml") return CorpusFormat::kHtml;
  // Fifteen bytes are enough for "<!doctype html", which is 14 characters. Because the head is
  // lowered, "<!DOCTYPE HTML" matches too.
  const std::string head = Head(bytes, 15);
  if (head.starts_with("<!doctype html") || head.starts_with("<html")) return CorpusFormat::kHtml;
  return CorpusFormat::kPlain;
}

std::vector<AnnotatedText> ReadAnnotatedTexts(CorpusFormat format, std::span<const uint8_t> bytes,
                                              const CorpusFormatSettings &settings) {
  // The vertical and TEI readers already return vectors because one file can hold several texts,
  // while each of the other readers gives one text.
  switch (format) {
    case CorpusFormat::kConllu: {
      std::vector<AnnotatedText> texts;
      texts.push_back(ReadConllu(bytes, settings.wanted_attributes));
      return texts;
    }
    case CorpusFormat::kVertical:
      return ReadVertical(bytes, settings.vertical_attributes, settings.wanted_attributes);
    case CorpusFormat::kTagged: {
      std::vector<AnnotatedText> texts;
      texts.push_back(ReadTagged(bytes, settings));
      return texts;
    }
    case CorpusFormat::kTei:
      return ReadTei(bytes, settings.wanted_attributes);
    case CorpusFormat::kHtml:
    case CorpusFormat::kOdt: {
      std::vector<AnnotatedText> texts;
      texts.push_back(format == CorpusFormat::kHtml ? ReadHtml(bytes) : ReadOdt(bytes));
      return texts;
    }
    case CorpusFormat::kPdf: {
      std::vector<AnnotatedText> texts;
      texts.push_back(ReadPdf(bytes, settings.pdf_seconds));
      return texts;
    }
    default:
      break;
  }
  // kPlain and any other format without a case above end here.
  throw platform::Error(std::string("the ") + CorpusFormatName(format) +
                        " format cannot be read yet");
}

}  // namespace qv7
