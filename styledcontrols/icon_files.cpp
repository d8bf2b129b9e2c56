/*
 * Reads the directory and entry images of icon files and writes new ones, both through the
 * fixed-size record layouts of the header. A reader checks every offset, count and row against the
 * bytes it was given before touching them: ReadIconDirectory bounds the entries, IconEntryBytes
 * bounds an image, LocateDibParts bounds a bitmap's palette, colour rows and mask, and DecodeDib
 * then reads pixels through those spans alone. LoadIconAtSize chains these to pick one image.
 * Writing runs the other way: each image becomes a PNG or a bitmap (palette, colour rows, mask),
 * and EncodeIconFile lays out the header, the entries and the bodies with offsets counted ahead.
 */
#include "styledcontrols/icon_files.h"

#include <algorithm>
#include <map>

#include "styledcontrols/dib_records.h"

// The record codec reads and writes these records by their declared layouts, so they must account
// for every byte of the 6- and 16-byte records.
static_assert(LayoutIsExact<TIconDirHeader>());
static_assert(LayoutIsExact<TIconDirEntry>());

using platform::RasterImage;

namespace {

constexpr size_t kHeaderSize = TRecordLayout<TIconDirHeader>::kSize;
constexpr size_t kEntrySize = TRecordLayout<TIconDirEntry>::kSize;

bool SupportedDepth(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// The value of pixel x in a stored row at `bits` per pixel (1, 4, 8: a palette index).
uint32_t IndexAt(const uint8_t *row, int32_t x, uint16_t bits) {
  // Pixels are packed from the high bit of each byte. Example: 4 bits, x = 3 gives bit 12, byte 1,
  // shift 8 - 4 - 4 = 0, so the low nibble; 1 bit, x = 10 gives byte 1, shift 5.
  const uint32_t bit = static_cast<uint32_t>(x) * bits;
  const uint8_t byte = row[bit / 8];
  return (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

uint32_t Bgr(const uint8_t *p) {
  // Stored colours are blue, green, red in byte order; this returns them as 0x00RRGGBB.
  return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// Where the parts of a bitmap entry lie inside its bytes, all checked against them.
struct DibParts {
  TBitmapInfoHeader header;
  int32_t width = 0;
  int32_t height = 0;  // of the image, without the mask
  std::span<const uint8_t> palette;
  std::span<const uint8_t> colour_rows;
  std::span<const uint8_t> mask_rows;  // empty: no mask (allowed for 32 bits only)
};

std::optional<DibParts> LocateDibParts(std::span<const uint8_t> bytes) {
  const auto header = DecodeRecordFrom<TBitmapInfoHeader>(bytes);
  // The stored height covers the colour rows and the mask together, hence the limit of twice the
  // largest side and the halving below; a height under 2 leaves no image row.
  if (!header || header->size < 40 || header->size > bytes.size() || header->compression != 0 ||
      !SupportedDepth(header->bit_count) || header->width < 1 || header->width > kMaxIconSide ||
      header->height < 2 || header->height > 2 * kMaxIconSide)
    return std::nullopt;
  DibParts parts;
  parts.header = *header;
  parts.width = header->width;
  parts.height = header->height / 2;
  size_t at = header->size;
  if (header->bit_count <= 8) {
    // A colours-used count of 0 means the full palette for the depth, e.g. 16 entries (64 bytes)
    // at 4 bits; a larger count than the depth can index is refused.
    const uint64_t most = uint64_t{1} << header->bit_count;
    const uint64_t colours = header->colours_used == 0 ? most : header->colours_used;
    if (colours > most || at + colours * 4 > bytes.size()) return std::nullopt;
    parts.palette = bytes.subspan(at, colours * 4);
    at += colours * 4;
  }
  // The sizes are computed in 64 bits, so a large width times height cannot wrap before being
  // compared with the bytes.
  const uint64_t colour_size = DibRowBytes(parts.width, header->bit_count) * parts.height;
  if (at + colour_size > bytes.size()) return std::nullopt;
  parts.colour_rows = bytes.subspan(at, colour_size);
  at += colour_size;
  const uint64_t mask_size = DibRowBytes(parts.width, 1) * parts.height;
  // A bitmap short of its mask is refused except at 32 bits, where alpha can stand in for it.
  if (at + mask_size <= bytes.size())
    parts.mask_rows = bytes.subspan(at, mask_size);
  else if (header->bit_count != 32)
    return std::nullopt;
  return parts;
}

// The colour of pixel (x, row) as 0x00RRGGBB, or nothing for a palette index past the palette.
std::optional<uint32_t> ColourAt(const DibParts &parts, const uint8_t *row, int32_t x) {
  const uint16_t bits = parts.header.bit_count;
  if (bits == 24) return Bgr(row + 3 * x);
  // The fourth stored byte is alpha and goes into the top byte, giving 0xAARRGGBB.
  if (bits == 32) return Bgr(row + 4 * x) | (uint32_t{row[4 * x + 3]} << 24);
  const uint32_t index = IndexAt(row, x, bits);
  // An index past the palette that was read (e.g. index 9 of a 4-entry palette) fails the whole
  // image rather than reading outside it.
  if (size_t{index} * 4 >= parts.palette.size()) return std::nullopt;
  return Bgr(parts.palette.data() + index * 4);
}

std::optional<RasterImage> DecodeDib(std::span<const uint8_t> bytes) {
  const auto parts = LocateDibParts(bytes);
  if (!parts) return std::nullopt;
  RasterImage image = RasterImage::Blank(parts->width, parts->height);
  const size_t stride = DibRowBytes(parts->width, parts->header.bit_count);
  const size_t mask_stride = DibRowBytes(parts->width, 1);
  bool any_alpha = false;
  for (int32_t y = 0; y < parts->height; ++y) {
    // Stored rows run bottom-up, so image row 0 is the last stored row.
    const size_t stored_row = parts->height - 1 - y;  // bottom row first
    const uint8_t *row = parts->colour_rows.data() + stride * stored_row;
    for (int32_t x = 0; x < parts->width; ++x) {
      const auto colour = ColourAt(*parts, row, x);
      if (!colour) return std::nullopt;
      // Only a 32-bit pixel can carry a non-zero top byte here, so any_alpha stays false at other
      // depths.
      any_alpha = any_alpha || (*colour >> 24) != 0;
      image.Set(x, y, *colour);
    }
  }
  // A 32-bit image whose alpha bytes are all 0 takes its transparency from the mask, as the
  // other depths do.
  const bool use_mask = parts->header.bit_count != 32 || !any_alpha;
  // Each pixel becomes either fully transparent (0) or its colour with alpha 0xFF. A 32-bit image
  // with no mask and no alpha comes out fully opaque, since a null mask row marks nothing
  // transparent.
  for (int32_t y = 0; y < parts->height && use_mask; ++y) {
    const uint8_t *mask = parts->mask_rows.empty()
                              ? nullptr
                              : parts->mask_rows.data() + mask_stride * (parts->height - 1 - y);
    for (int32_t x = 0; x < parts->width; ++x) {
      const bool transparent = mask != nullptr && IndexAt(mask, x, 1) != 0;
      const uint32_t rgb = image.At(x, y) & 0xFFFFFF;
      image.Set(x, y, transparent ? 0 : (rgb | 0xFF000000u));
    }
  }
  return image;
}

}  // namespace

std::optional<std::vector<TIconDirEntry>> ReadIconDirectory(std::span<const uint8_t> file) {
  const auto header = DecodeRecordFrom<TIconDirHeader>(file);
  if (!header || header->type != 1) return std::nullopt;
  // Entries are read only as far as whole 16-byte records fit: a 40-byte file claiming 5 entries
  // yields (40 - 6) / 16 = 2. Decoding the header already proved the file holds at least 6 bytes.
  const size_t whole = (file.size() - kHeaderSize) / kEntrySize;
  const size_t count = std::min<size_t>(header->count, whole);
  std::vector<TIconDirEntry> entries;
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i)
    entries.push_back(*DecodeRecordFrom<TIconDirEntry>(file.subspan(kHeaderSize + i * kEntrySize)));
  return entries;
}

std::optional<std::span<const uint8_t>> IconEntryBytes(std::span<const uint8_t> file,
                                                       const TIconDirEntry &entry) {
  // The end is summed in 64 bits so that an offset near 2^32 plus a size cannot wrap around and
  // pass the check.
  const uint64_t end = uint64_t{entry.image_offset} + entry.bytes_in_resource;
  if (entry.bytes_in_resource == 0 || end > file.size()) return std::nullopt;
  return file.subspan(entry.image_offset, entry.bytes_in_resource);
}

bool IconEntryIsPng(std::span<const uint8_t> file, const TIconDirEntry &entry) {
  const auto bytes = IconEntryBytes(file, entry);
  return bytes && platform::LooksLikePng(*bytes);
}

std::optional<RasterImage> DecodeIconEntry(std::span<const uint8_t> file,
                                           const TIconDirEntry &entry) {
  const auto bytes = IconEntryBytes(file, entry);
  if (!bytes) return std::nullopt;
  // Any entry whose bytes look like a PNG is decoded as one whatever its recorded depth; the side
  // limit is passed to the decoder.
  if (platform::LooksLikePng(*bytes)) return platform::DecodePng(*bytes, kMaxIconSide);
  return DecodeDib(*bytes);
}

std::optional<RasterImage> LoadIconAtSize(std::span<const uint8_t> file, int32_t side) {
  auto entries = ReadIconDirectory(file);
  if (!entries) return std::nullopt;
  // Stable sorting by depth, most first, keeps file order among entries of equal depth, so the
  // first such entry that decodes at the right size wins.
  std::stable_sort(
      entries->begin(), entries->end(),
      [](const TIconDirEntry &a, const TIconDirEntry &b) { return a.bit_count > b.bit_count; });
  for (const TIconDirEntry &entry : *entries) {
    if (IconSideOfByte(entry.width) != side || IconSideOfByte(entry.height) != side) continue;
    auto image = DecodeIconEntry(file, entry);
    // The decoded size is checked as well as the directory bytes, because the image's own header
    // can disagree with its directory entry.
    if (image && image->width == side && image->height == side) return image;
  }
  return std::nullopt;
}

// ---- Writing ----

namespace {

void PutRecord(std::vector<uint8_t> &out, const auto &record) {
  const auto bytes = EncodeRecord(record);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// The palette of an image's opaque colours (0x00RRGGBB, in first-seen order) and each colour's
// index; nothing when there are more than `most`.
std::optional<std::map<uint32_t, uint32_t>> PaletteOf(const RasterImage &image, uint32_t most,
                                                      std::vector<uint32_t> &order) {
  std::map<uint32_t, uint32_t> index;
  for (const uint32_t argb : image.pixels) {
    // Transparent pixels take no palette slot: the mask alone draws them.
    if ((argb >> 24) == 0) continue;
    const uint32_t rgb = argb & 0xFFFFFF;
    if (index.count(rgb) != 0) continue;
    // The check comes before a new colour is added, so exactly `most` distinct colours still fit.
    if (index.size() == most) return std::nullopt;
    index.emplace(rgb, static_cast<uint32_t>(order.size()));
    order.push_back(rgb);
  }
  return index;
}

void PutBgr(uint8_t *p, uint32_t rgb) {
  p[0] = rgb & 0xFF;
  p[1] = (rgb >> 8) & 0xFF;
  p[2] = (rgb >> 16) & 0xFF;
}

// The stored colour rows of the image at `bits` per pixel, bottom row first.
std::optional<std::vector<uint8_t>> ColourRows(const RasterImage &image, uint16_t bits,
                                               std::vector<uint8_t> &palette_bytes) {
  std::vector<uint32_t> order;
  std::optional<std::map<uint32_t, uint32_t>> index;
  if (bits <= 8) {
    index = PaletteOf(image, 1u << bits, order);
    if (!index) return std::nullopt;
    // The palette is written at its full size for the depth (e.g. 1024 bytes at 8 bits), with
    // unused entries zero.
    palette_bytes.assign(size_t{4} << bits, 0);
    for (size_t i = 0; i < order.size(); ++i) PutBgr(palette_bytes.data() + 4 * i, order[i]);
  }
  const size_t stride = DibRowBytes(image.width, bits);
  // Rows start zeroed, so palette indices can be ORed in and transparent pixels keep index 0.
  std::vector<uint8_t> rows(stride * image.height, 0);
  for (int32_t y = 0; y < image.height; ++y) {
    uint8_t *row = rows.data() + stride * (image.height - 1 - y);
    for (int32_t x = 0; x < image.width; ++x) {
      const uint32_t argb = image.At(x, y);
      if (bits == 32) {
        PutBgr(row + 4 * x, argb);
        // At 24 bits the alpha is dropped and only the mask carries transparency.
        row[4 * x + 3] = argb >> 24;
      } else if (bits == 24) {
        PutBgr(row + 3 * x, argb);
      } else if ((argb >> 24) != 0) {
        const uint32_t bit = static_cast<uint32_t>(x) * bits;
        row[bit / 8] |= index->at(argb & 0xFFFFFF) << (8 - bits - bit % 8);
      }
    }
  }
  return rows;
}

std::vector<uint8_t> MaskRows(const RasterImage &image) {
  const size_t stride = DibRowBytes(image.width, 1);
  std::vector<uint8_t> rows(stride * image.height, 0);
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x)
      if ((image.At(x, y) >> 24) == 0)
        rows[stride * (image.height - 1 - y) + x / 8] |= 0x80 >> (x % 8);
  return rows;
}

std::optional<std::vector<uint8_t>> EncodeDib(const RasterImage &image, uint16_t bits) {
  std::vector<uint8_t> palette;
  const auto colour_rows = ColourRows(image, bits, palette);
  if (!colour_rows) return std::nullopt;
  const std::vector<uint8_t> mask_rows = MaskRows(image);
  TBitmapInfoHeader header;
  header.width = image.width;
  // The height is doubled to cover the colour rows and the mask, matching the halving in
  // LocateDibParts.
  header.height = 2 * image.height;
  header.bit_count = bits;
  header.size_image = static_cast<uint32_t>(colour_rows->size() + mask_rows.size());
  std::vector<uint8_t> bytes;
  PutRecord(bytes, header);
  bytes.insert(bytes.end(), palette.begin(), palette.end());
  bytes.insert(bytes.end(), colour_rows->begin(), colour_rows->end());
  bytes.insert(bytes.end(), mask_rows.begin(), mask_rows.end());
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeIconFile(std::span<const TIconImage> images) {
  // The entry count is written as 16 bits, so more than 65535 images cannot be recorded.
  if (images.empty() || images.size() > 0xFFFF) return std::nullopt;
  std::vector<TIconDirEntry> entries;
  std::vector<std::vector<uint8_t>> bodies;
  // Bodies start after the header and all entries, e.g. 6 + 16 * 2 = 38 for two images.
  uint64_t offset = kHeaderSize + kEntrySize * images.size();
  for (const TIconImage &icon : images) {
    const RasterImage &image = icon.image;
    if (image.Empty() || image.width > kMaxIconSide || image.height > kMaxIconSide ||
        (icon.bits != 0 && !SupportedDepth(icon.bits)))
      return std::nullopt;
    auto body = icon.bits == 0 ? platform::EncodePng(image) : EncodeDib(image, icon.bits);
    // Offsets and sizes are stored as 32 bits, so a file whose bodies would end past 0xFFFFFFFF is
    // refused.
    if (!body || offset + body->size() > 0xFFFFFFFF) return std::nullopt;
    TIconDirEntry entry;
    entry.width = static_cast<uint8_t>(image.width & 0xFF);  // 256 is stored as 0
    entry.height = static_cast<uint8_t>(image.height & 0xFF);
    // Only 1- and 4-bit entries record a colour count (2 and 16); 8 bits and above record 0.
    entry.colour_count = icon.bits != 0 && icon.bits < 8 ? 1 << icon.bits : 0;
    // A PNG entry is recorded as 32 bits per pixel.
    entry.bit_count = icon.bits == 0 ? 32 : icon.bits;
    entry.bytes_in_resource = static_cast<uint32_t>(body->size());
    entry.image_offset = static_cast<uint32_t>(offset);
    offset += body->size();
    entries.push_back(entry);
    bodies.push_back(std::move(*body));
  }
  std::vector<uint8_t> file;
  PutRecord(file, TIconDirHeader{0, 1, static_cast<uint16_t>(images.size())});
  for (const TIconDirEntry &entry : entries) PutRecord(file, entry);
  for (const auto &body : bodies) file.insert(file.end(), body.begin(), body.end());
  return file;
}
