/*
 * Serializes a picture as a little-endian enhanced-metafile byte stream. The three record structs
 * hold the fixed fields, and their TRecordLayout specializations give each field's byte offset for
 * EncodeRecord. PictureRecord packs the picture's 24-bit rows behind a stretch record and a bitmap
 * header. Bytes wraps that between a header and an end record, counting records and total bytes.
 * SaveToFile rebuilds the bytes on every call and hands them to the atomic file writer.
 */
#include "styledcontrols/enhanced_metafile.h"

#include "platform/files.h"
#include "runtime1/definitions/record_codec.h"
#include "styledcontrols/dib_records.h"

namespace {

// Record type numbers that begin each record; the reader finds each record's kind from them.
constexpr uint32_t kRecordHeader = 1;
constexpr uint32_t kRecordEnd = 14;
constexpr uint32_t kRecordStretchDIBits = 81;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
// Raster operation that copies the source pixels onto the destination unchanged.
constexpr uint32_t kSourceCopy = 0x00CC0020;
constexpr int32_t kDeviceWidth = 1920;  // the reference device, at 96 pixels to the inch
constexpr int32_t kDeviceHeight = 1080;

// The 108-byte header record; Bytes sets only the bounds, frame, record count and byte total, and
// the rest keep these defaults.
struct TEmfHeader {
  uint32_t type = kRecordHeader;
  uint32_t size = 108;
  int32_t bounds_left = 0, bounds_top = 0, bounds_right = 0, bounds_bottom = 0;
  int32_t frame_left = 0, frame_top = 0, frame_right = 0, frame_bottom = 0;  // 0.01 mm
  uint32_t signature = kSignature;
  uint32_t version = 0x10000;
  uint32_t bytes = 0;
  uint32_t records = 0;
  uint16_t handles = 1;
  uint16_t reserved = 0;
  uint32_t description_length = 0, description_offset = 0, palette_entries = 0;
  int32_t device_width = kDeviceWidth, device_height = kDeviceHeight;
  // The reference device in physical units: 1920 pixels at 96 to the inch are 20 inches, 508 mm;
  // 1080 pixels are 11.25 inches, 285.75 mm, given exactly in micrometres and as 286 whole
  // millimetres.
  int32_t millimetres_width = 508, millimetres_height = 286;
  uint32_t pixel_format_size = 0, pixel_format_offset = 0, opengl = 0;
  int32_t micrometres_width = 508000, micrometres_height = 285750;
};

// Fixed 80-byte part of the stretch-bitmap record; the bitmap header and rows follow it inside the
// same record.
struct TEmfStretchDIBits {
  uint32_t type = kRecordStretchDIBits;
  uint32_t size = 0;
  int32_t bounds_left = 0, bounds_top = 0, bounds_right = 0, bounds_bottom = 0;
  int32_t x_dest = 0, y_dest = 0, x_source = 0, y_source = 0, width_source = 0, height_source = 0;
  // Offsets count from the record's start: the 40-byte header sits right after the 80-byte fixed
  // part, and the rows start at 80 + 40 = 120, which is the order PictureRecord writes them.
  uint32_t info_offset = 80, info_size = 40, bits_offset = 120, bits_size = 0;
  uint32_t usage = 0;  // the colours are RGB values, not palette indexes
  uint32_t raster_operation = kSourceCopy;
  int32_t width_dest = 0, height_dest = 0;
};

// End record with no palette; size_last repeats the record's own 20-byte size.
struct TEmfEnd {
  uint32_t type = kRecordEnd;
  uint32_t size = 20;
  uint32_t palette_entries = 0;
  uint32_t palette_offset = 16;
  uint32_t size_last = 20;
};

}  // namespace

// Each field is encoded at the byte offset given here; the offsets and kSize must match the fixed
// layout, which LayoutIsExact is asserted on below.
template <>
struct TRecordLayout<TEmfHeader> {
  using H = TEmfHeader;
  static constexpr size_t kSize = 108;
  static constexpr auto kFields = std::tuple{Field<&H::type, 0>{},
                                             Field<&H::size, 4>{},
                                             Field<&H::bounds_left, 8>{},
                                             Field<&H::bounds_top, 12>{},
                                             Field<&H::bounds_right, 16>{},
                                             Field<&H::bounds_bottom, 20>{},
                                             Field<&H::frame_left, 24>{},
                                             Field<&H::frame_top, 28>{},
                                             Field<&H::frame_right, 32>{},
                                             Field<&H::frame_bottom, 36>{},
                                             Field<&H::signature, 40>{},
                                             Field<&H::version, 44>{},
                                             Field<&H::bytes, 48>{},
                                             Field<&H::records, 52>{},
                                             Field<&H::handles, 56>{},
                                             Field<&H::reserved, 58>{},
                                             Field<&H::description_length, 60>{},
                                             Field<&H::description_offset, 64>{},
                                             Field<&H::palette_entries, 68>{},
                                             Field<&H::device_width, 72>{},
                                             Field<&H::device_height, 76>{},
                                             Field<&H::millimetres_width, 80>{},
                                             Field<&H::millimetres_height, 84>{},
                                             Field<&H::pixel_format_size, 88>{},
                                             Field<&H::pixel_format_offset, 92>{},
                                             Field<&H::opengl, 96>{},
                                             Field<&H::micrometres_width, 100>{},
                                             Field<&H::micrometres_height, 104>{}};
};

template <>
struct TRecordLayout<TEmfStretchDIBits> {
  using S = TEmfStretchDIBits;
  // Only the fixed part; the bitmap header and rows are counted separately in the record's size
  // field.
  static constexpr size_t kSize = 80;
  static constexpr auto kFields =
      std::tuple{Field<&S::type, 0>{},          Field<&S::size, 4>{},
                 Field<&S::bounds_left, 8>{},   Field<&S::bounds_top, 12>{},
                 Field<&S::bounds_right, 16>{}, Field<&S::bounds_bottom, 20>{},
                 Field<&S::x_dest, 24>{},       Field<&S::y_dest, 28>{},
                 Field<&S::x_source, 32>{},     Field<&S::y_source, 36>{},
                 Field<&S::width_source, 40>{}, Field<&S::height_source, 44>{},
                 Field<&S::info_offset, 48>{},  Field<&S::info_size, 52>{},
                 Field<&S::bits_offset, 56>{},  Field<&S::bits_size, 60>{},
                 Field<&S::usage, 64>{},        Field<&S::raster_operation, 68>{},
                 Field<&S::width_dest, 72>{},   Field<&S::height_dest, 76>{}};
};

template <>
struct TRecordLayout<TEmfEnd> {
  static constexpr size_t kSize = 20;
  static constexpr auto kFields = std::tuple{
      Field<&TEmfEnd::type, 0>{}, Field<&TEmfEnd::size, 4>{}, Field<&TEmfEnd::palette_entries, 8>{},
      Field<&TEmfEnd::palette_offset, 12>{}, Field<&TEmfEnd::size_last, 16>{}};
};

static_assert(LayoutIsExact<TEmfHeader>());
static_assert(LayoutIsExact<TEmfStretchDIBits>());
static_assert(LayoutIsExact<TEmfEnd>());

namespace {

// Appends any byte range, either an encoded record or a row vector, to the end of the output.
void PutBytes(std::vector<uint8_t> &out, const auto &bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// A length in pixels as hundredths of a millimetre at 96 pixels to the inch (2540 / 96 each).
int32_t HundredthsOfMillimetre(int32_t pixels) {
  // The multiply is done in 64 bits before the division and truncates: 100 pixels give 254000 / 96
  // = 2645.
  return static_cast<int32_t>(int64_t{pixels} * 2540 / 96);
}

// The stretch-bitmap record that draws the picture at (0, 0), with its bitmap header and rows.
std::vector<uint8_t> PictureRecord(const platform::RasterImage &picture) {
  const std::vector<uint8_t> rows = Dib24Rows(picture);
  TEmfStretchDIBits record;
  // The record's size covers everything it carries: a 3 x 2 picture has 12-byte rows, 24 row
  // bytes, so 80 + 40 + 24 = 144.
  record.size = static_cast<uint32_t>(TRecordLayout<TEmfStretchDIBits>::kSize +
                                      TRecordLayout<TBitmapInfoHeader>::kSize + rows.size());
  // Bounds are inclusive pixel coordinates, so a picture 3 wide spans 0 to 2.
  record.bounds_right = picture.width - 1;
  record.bounds_bottom = picture.height - 1;
  // Source and destination sizes are equal, so the picture is drawn unscaled at (0, 0).
  record.width_source = record.width_dest = picture.width;
  record.height_source = record.height_dest = picture.height;
  record.bits_size = static_cast<uint32_t>(rows.size());
  TBitmapInfoHeader info;
  info.width = picture.width;
  info.height = picture.height;
  info.bit_count = 24;
  info.size_image = static_cast<uint32_t>(rows.size());
  // 96 pixels per inch divided by 0.0254 metres per inch is about 3779.5, written as 3780.
  info.x_pels_per_metre = info.y_pels_per_metre = 3780;  // 96 to the inch
  std::vector<uint8_t> bytes;
  // The write order (fixed part, bitmap header, rows) must match info_offset 80 and bits_offset
  // 120 set in the struct.
  PutBytes(bytes, EncodeRecord(record));
  PutBytes(bytes, EncodeRecord(info));
  PutBytes(bytes, rows);
  return bytes;
}

}  // namespace

std::vector<uint8_t> TMetafile::Bytes() const {
  // An empty picture contributes no stretch record at all, rather than a zero-sized one.
  const std::vector<uint8_t> picture =
      picture_.Empty() ? std::vector<uint8_t>{} : PictureRecord(picture_);
  TEmfHeader header;
  header.bounds_right = Width() - 1;
  header.bounds_bottom = Height() - 1;
  // Frame edges are inclusive too, in hundredths of a millimetre: 100 pixels give 2645 - 1 = 2644.
  header.frame_right = HundredthsOfMillimetre(Width()) - 1;
  header.frame_bottom = HundredthsOfMillimetre(Height()) - 1;
  // Header and end are always counted; the stretch record only when there is a picture.
  header.records = picture.empty() ? 2 : 3;
  // The header's byte total covers the whole stream, itself included: for the 3 x 2 picture, 108 +
  // 144 + 20 = 272.
  header.bytes = static_cast<uint32_t>(TRecordLayout<TEmfHeader>::kSize + picture.size() +
                                       TRecordLayout<TEmfEnd>::kSize);
  std::vector<uint8_t> bytes;
  // The total is known in advance, so one reservation holds all three appends.
  bytes.reserve(header.bytes);
  PutBytes(bytes, EncodeRecord(header));
  PutBytes(bytes, picture);
  PutBytes(bytes, EncodeRecord(TEmfEnd{}));
  return bytes;
}

bool TMetafile::SaveToFile(const std::string &path, std::string *error) const {
  // The bytes are rebuilt from the picture on each call; nothing is cached between saves.
  return platform::WriteFileAtomically(path, Bytes(), error);
}
