// OpenDocument text (.odt): the archive's content.xml read as events for the running text, its
// meta.xml (when there is one) for the metadata.
//
// The running text is office:body's: text:p a paragraph, text:h a heading; text:s the
// spaces its c says (one without c, at most MarkupText::kMostSpaces), text:tab a space,
// text:line-break a break between words. Left out: notes (text:note, whose citation and body
// would cut the sentence they stand in), comments (office:annotation), the deleted text of
// tracked changes (text:tracked-changes) and forms. Lists, tables and frames are read for the
// paragraphs they hold.
//
// Metadata from meta.xml: dc:title as "title", meta:initial-creator (else dc:creator) as
// "author", dc:date as "date", dc:language as "language".
//
// Each member is read whole up to kMostMemberBytes; a larger one, an archive without
// content.xml or one that is not a zip archive is the file's problem.
#include <optional>

#include "platform/error.h"
#include "platform/xml_reader.h"
#include "platform/zip_archive.h"
#include "runtime1/corpus/corpus_formats.h"
#include "runtime1/corpus/markup_text.h"

namespace qv7 {

namespace {

constexpr uint64_t kMostMemberBytes = uint64_t{128} << 20;

constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kMeta = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";

bool Is(const platform::XmlEvent &event, std::string_view ns, std::string_view name) {
  return event.namespace_uri == ns && event.name == name;
}

// A member's bytes, or none when the archive has no member of that name.
std::optional<std::vector<uint8_t>> Member(const platform::ZipArchive &zip, std::string_view name) {
  const std::optional<uint64_t> index = zip.FindEntry(name);
  if (!index) return std::nullopt;
  std::string error;
  auto bytes = zip.ExtractToBytes(*index, kMostMemberBytes, &error);
  if (!bytes) throw platform::Error(std::string(name) + ": " + error);
  return bytes;
}

// The body of content.xml into the builder.
class ContentReader {
 public:
  ContentReader(std::span<const uint8_t> bytes, AnnotatedTextBuilder &builder)
      : reader_(bytes, platform::XmlReader::kXml), markup_(builder) {}

  void Read() && {
    platform::XmlEvent event;
    while (reader_.Next(event)) {
      if (event.kind == platform::XmlEvent::kText) {
        if (body_depth_ != 0 && left_out_depth_ == 0) markup_.Text(event.text);
      } else if (body_depth_ == 0) {
        if (event.kind == platform::XmlEvent::kStart && Is(event, kOffice, "body"))
          body_depth_ = event.depth;
      } else if (event.kind == platform::XmlEvent::kEnd && event.depth == body_depth_) {
        body_depth_ = 0;
      } else if (left_out_depth_ != 0) {
        if (event.kind == platform::XmlEvent::kEnd && event.depth == left_out_depth_)
          left_out_depth_ = 0;
      } else if (event.kind == platform::XmlEvent::kStart) {
        Start(event);
      } else {
        End(event);
      }
    }
    markup_.Flush();
  }

 private:
  void Start(const platform::XmlEvent &event) {
    if (Is(event, kText, "note") || Is(event, kOffice, "annotation") ||
        Is(event, kText, "tracked-changes") || Is(event, kOffice, "forms")) {
      left_out_depth_ = event.depth;
    } else if (Is(event, kText, "p")) {
      markup_.Begin(StructureKind::kParagraph);
    } else if (Is(event, kText, "h")) {
      markup_.Begin(StructureKind::kHeading);
    } else if (Is(event, kText, "s")) {
      markup_.Spaces(SpaceCount(event.Attribute("c")));
    } else if (Is(event, kText, "tab")) {
      markup_.Spaces(1);
    } else if (Is(event, kText, "line-break")) {
      markup_.Break();
    }
  }

  void End(const platform::XmlEvent &event) {
    if (Is(event, kText, "p"))
      markup_.End(StructureKind::kParagraph);
    else if (Is(event, kText, "h"))
      markup_.End(StructureKind::kHeading);
  }

  // text:s's c: a count of spaces, 1 when absent or not a number.
  static size_t SpaceCount(std::string_view c) {
    size_t count = 0;
    for (const char digit : c) {
      if (digit < '0' || digit > '9') return 1;
      count =
          std::min<size_t>(count * 10 + static_cast<size_t>(digit - '0'), MarkupText::kMostSpaces);
    }
    return c.empty() ? 1 : count;
  }

  platform::XmlReader reader_;
  MarkupText markup_;
  uint32_t body_depth_ = 0, left_out_depth_ = 0;  // 0 outside such an element
};

// The metadata of meta.xml into the builder.
void ReadMeta(std::span<const uint8_t> bytes, AnnotatedTextBuilder &builder) {
  platform::XmlReader reader(bytes, platform::XmlReader::kXml);
  struct Field {
    std::string_view ns, name, key;
    std::string value;
  };
  Field fields[] = {{kDublinCore, "title", "title", {}},
                    {kMeta, "initial-creator", "author", {}},
                    {kDublinCore, "creator", "author", {}},
                    {kDublinCore, "date", "date", {}},
                    {kDublinCore, "language", "language", {}}};
  Field *reading = nullptr;
  platform::XmlEvent event;
  while (reader.Next(event)) {
    if (event.kind == platform::XmlEvent::kStart) {
      reading = nullptr;
      for (Field &f : fields)
        if (Is(event, f.ns, f.name) && f.value.empty()) reading = &f;
    } else if (event.kind == platform::XmlEvent::kText && reading != nullptr) {
      reading->value += event.text;
    } else if (event.kind == platform::XmlEvent::kEnd) {
      reading = nullptr;
    }
  }
  std::string_view author_given;
  for (const Field &f : fields) {
    const std::string value = CollapsedSpace(f.value);
    if (value.empty()) continue;
    // The first author found (the initial creator) is the author.
    if (f.key == "author") {
      if (!author_given.empty()) continue;
      author_given = f.name;
    }
    builder.AddMetadata(std::string(f.key), value);
  }
}

}  // namespace

AnnotatedText ReadOdt(std::span<const uint8_t> bytes) {
  platform::ZipArchive zip;
  std::string error;
  if (!zip.OpenFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), &error))
    throw platform::Error("not an OpenDocument archive: " + error);
  const auto content = Member(zip, "content.xml");
  if (!content) throw platform::Error("the archive holds no content.xml");
  AnnotatedTextBuilder builder(CorpusFormat::kOdt, {});
  try {
    ContentReader(*content, builder).Read();
  } catch (const platform::Error &e) {
    throw platform::Error(std::string("content.xml: ") + e.what());
  }
  if (const auto meta = Member(zip, "meta.xml")) {
    try {
      ReadMeta(*meta, builder);
    } catch (const platform::Error &e) {
      throw platform::Error(std::string("meta.xml: ") + e.what());
    }
  }
  return std::move(builder).Finish();
}

}  // namespace qv7
