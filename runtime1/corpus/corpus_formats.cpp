#include "runtime1/corpus/corpus_formats.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/error.h"

namespace qv7 {

namespace {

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
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The extension of a name, lower case, without its dot ("" for none).
std::string ExtensionOf(std::string_view name) {
  const size_t slash = name.find_last_of("/:\\");
  const std::string_view base = slash == name.npos ? name : name.substr(slash + 1);
  const size_t dot = base.rfind('.');
  return dot == base.npos ? std::string() : Lower(base.substr(dot + 1));
}

// The first bytes after a byte-order mark and white space, lower case.
std::string Head(std::span<const uint8_t> bytes, size_t length) {
  std::string_view text(reinterpret_cast<const char *>(bytes.data()),
                        std::min(bytes.size(), size_t{4096}));
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  return Lower(text.substr(0, length));
}

bool HoldsTeiElement(std::span<const uint8_t> bytes) {
  const std::string head = Head(bytes, 4096);
  return head.find("<tei") != std::string::npos && head.find("tei-c.org") != std::string::npos;
}

}  // namespace

const char *CorpusFormatName(CorpusFormat format) {
  for (const FormatName &n : kNames)
    if (n.format == format) return n.name;
  return "plain";
}

std::optional<CorpusFormat> CorpusFormatNamed(std::string_view name) {
  const std::string lower = Lower(name);
  for (const FormatName &n : kNames)
    if (lower == n.name) return n.format;
  if (lower == "vertical" || lower == "vert") return CorpusFormat::kVertical;
  if (lower == "conll-u") return CorpusFormat::kConllu;
  if (lower == "htm") return CorpusFormat::kHtml;
  if (lower == "xml") return CorpusFormat::kTei;
  return std::nullopt;
}

std::string CorpusFormatNames() {
  std::string names;
  for (const FormatName &n : kNames) names += (names.empty() ? "" : ", ") + std::string(n.name);
  return names;
}

CorpusFormat DetectCorpusFormat(std::string_view name, std::span<const uint8_t> bytes) {
  const std::string extension = ExtensionOf(name);
  if (extension == "conllu" || extension == "conll") return CorpusFormat::kConllu;
  if (extension == "vrt" || extension == "vert") return CorpusFormat::kVertical;
  if (extension == "pdf" || Head(bytes, 5) == "%pdf-") return CorpusFormat::kPdf;
  if (extension == "odt") return CorpusFormat::kOdt;
  if ((extension == "xml" || extension == "tei") && HoldsTeiElement(bytes))
    return CorpusFormat::kTei;
  if (extension == "html" || extension == "htm" || extension == "xhtml") return CorpusFormat::kHtml;
  const std::string head = Head(bytes, 15);
  if (head.starts_with("<!doctype html") || head.starts_with("<html")) return CorpusFormat::kHtml;
  return CorpusFormat::kPlain;
}

std::vector<AnnotatedText> ReadAnnotatedTexts(CorpusFormat format, std::span<const uint8_t> bytes,
                                              const CorpusFormatSettings &settings) {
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
    case CorpusFormat::kPdf: {
      std::vector<AnnotatedText> texts;
      texts.push_back(ReadPdf(bytes, settings.pdf_seconds));
      return texts;
    }
    default:
      break;
  }
  throw platform::Error(std::string("the ") + CorpusFormatName(format) +
                        " format cannot be read yet");
}

}  // namespace qv7
