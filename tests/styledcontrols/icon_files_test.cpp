#include "styledcontrols/icon_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::RasterImage;

// A side x side icon of `colours` opaque colours in stripes, with a transparent top-left pixel
// and a transparent last column, so that the mask and every palette index are exercised.
RasterImage Striped(int32_t side, uint32_t colours) {
  RasterImage image = RasterImage::Blank(side, side);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) {
      const uint32_t stripe = static_cast<uint32_t>(x + y) % colours;
      image.Set(x, y, 0xFF000000u | (stripe * 0x1F3D5B));
    }
  image.Set(0, 0, 0);
  for (int32_t y = 0; y < side; ++y) image.Set(side - 1, y, 0);
  return image;
}

std::vector<uint8_t> IconFile(std::vector<TIconImage> images) {
  const auto file = EncodeIconFile(images);
  EXPECT_TRUE(file);
  return file.value_or(std::vector<uint8_t>{});
}

void PutU16(std::vector<uint8_t> &bytes, size_t at, uint16_t value) {
  bytes[at] = value & 0xFF;
  bytes[at + 1] = value >> 8;
}

void PutU32(std::vector<uint8_t> &bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = (value >> (8 * i)) & 0xFF;
}

// Every depth, written and read back, gives the same pixels; odd widths test row padding.
TEST(IconFilesTest, EveryDepthReadsBackAsWritten) {
  struct Case {
    uint16_t bits;
    uint32_t colours;
    int32_t side;
  };
  for (const Case c : {Case{1, 2, 16}, Case{4, 16, 13}, Case{8, 200, 32}, Case{24, 1000, 7},
                       Case{32, 1000, 48}, Case{0, 1000, 20}}) {
    SCOPED_TRACE("bits " + std::to_string(c.bits) + " side " + std::to_string(c.side));
    const RasterImage image = Striped(c.side, c.colours);
    const std::vector<uint8_t> file = IconFile({{image, c.bits}});
    const auto entries = ReadIconDirectory(file);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].width, c.side);
    EXPECT_EQ((*entries)[0].bit_count, c.bits == 0 ? 32 : c.bits);
    EXPECT_EQ(IconEntryIsPng(file, (*entries)[0]), c.bits == 0);
    const auto back = DecodeIconEntry(file, (*entries)[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, image);
  }
}

TEST(IconFilesTest, PaletteDepthRefusesTooManyColours) {
  EXPECT_FALSE(EncodeIconFile(std::vector<TIconImage>{{Striped(8, 3), 1}}));
  EXPECT_FALSE(EncodeIconFile(std::vector<TIconImage>{{Striped(8, 2), 2}}));  // no such depth
  EXPECT_FALSE(EncodeIconFile(std::vector<TIconImage>{{RasterImage::Blank(257, 16), 32}}));
  EXPECT_FALSE(EncodeIconFile(std::vector<TIconImage>{}));
}

// A 256-pixel entry carries width and height bytes of 0.
TEST(IconFilesTest, SideOf256IsStoredAsZero) {
  const std::vector<uint8_t> file = IconFile({{Striped(256, 5), 0}, {Striped(16, 5), 4}});
  const auto entries = ReadIconDirectory(file);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].width, 0);
  EXPECT_EQ((*entries)[0].height, 0);
  EXPECT_EQ(IconSideOfByte((*entries)[0].width), 256);
  const auto icon = LoadIconAtSize(file, 256);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 256);
}

// A 32-bit entry whose alpha bytes are all 0 takes its transparency from the AND mask.
TEST(IconFilesTest, ThirtyTwoBitsWithoutAlphaUseTheMask) {
  RasterImage image = Striped(8, 7);
  std::vector<uint8_t> file = IconFile({{image, 32}});
  const size_t rows = 6 + 16 + 40;
  for (size_t i = 0; i < 8 * 8; ++i) file[rows + 4 * i + 3] = 0;
  const auto back = DecodeIconEntry(file, ReadIconDirectory(file)->at(0));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, image);
}

TEST(IconFilesTest, DirectoryIsBoundedByTheFile) {
  const std::vector<uint8_t> two = IconFile({{Striped(16, 2), 1}, {Striped(32, 2), 1}});
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
    std::optional<size_t> entries;
  };
  std::vector<uint8_t> cursor = two;  // type 2: a cursor file, not an icon file
  PutU16(cursor, 2, 2);
  std::vector<uint8_t> claims_five = two;  // 5 entries claimed, 2 in 38 bytes
  PutU16(claims_five, 4, 5);
  claims_five.resize(6 + 2 * 16);
  std::vector<uint8_t> cut_in_entry = two;
  cut_in_entry.resize(6 + 16 + 9);
  const std::vector<Case> cases = {
      {"empty", {}, std::nullopt},           {"header cut short", {0, 0, 1}, std::nullopt},
      {"type not 1", cursor, std::nullopt},  {"directory cut short", claims_five, 2},
      {"second entry cut", cut_in_entry, 1}, {"whole", two, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const auto entries = ReadIconDirectory(c.bytes);
    ASSERT_EQ(entries.has_value(), c.entries.has_value());
    if (entries) {
      EXPECT_EQ(entries->size(), *c.entries);
    }
  }
  // The entries of a cut directory point past the end: no image, and no crash.
  const auto entries = ReadIconDirectory(claims_five);
  for (const TIconDirEntry &entry : *entries) EXPECT_FALSE(DecodeIconEntry(claims_five, entry));
}

// Damage to a 4-bit entry: every count, offset and size is checked against the bytes.
TEST(IconFilesTest, DamagedEntriesGiveNoImage) {
  const std::vector<uint8_t> good = IconFile({{Striped(16, 16), 4}});
  const size_t info = 6 + 16;  // the bitmap header
  struct Case {
    std::string what;
    size_t at;
    uint32_t value;
    bool wide;  // 32 bits, else 16
  };
  const std::vector<Case> cases = {
      {"offset past the end", 18, 0xFFFFFFF0, true},
      {"size past the end", 14, 0x7FFFFFFF, true},
      {"empty resource", 14, 0, true},
      {"header size past the entry", info, 0x10000, true},
      {"header size too small", info, 12, true},
      {"width over 256", info + 4, 1000, true},
      {"negative width", info + 4, 0xFFFFFFFF, true},
      {"height huge", info + 8, 0x7FFFFFFF, true},
      {"negative height", info + 8, 0xFFFFFFE0, true},
      {"depth 16", info + 14, 16, false},
      {"compressed", info + 16, 2, true},
      {"more colours than the depth holds", info + 32, 17, true},
      {"palette past the entry", info + 32, 0xFFFFFFFF, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    if (c.wide)
      PutU32(bytes, c.at, c.value);
    else
      PutU16(bytes, c.at, static_cast<uint16_t>(c.value));
    const auto entries = ReadIconDirectory(bytes);
    ASSERT_TRUE(entries);
    EXPECT_FALSE(DecodeIconEntry(bytes, entries->at(0)));
  }
  // A palette of 3 colours whose pixels use index 3 and more.
  std::vector<uint8_t> short_palette = good;
  PutU32(short_palette, info + 32, 3);
  EXPECT_FALSE(DecodeIconEntry(short_palette, ReadIconDirectory(short_palette)->at(0)));
  // Cut inside the mask.
  std::vector<uint8_t> cut = good;
  cut.resize(cut.size() - 10);
  PutU32(cut, 14, static_cast<uint32_t>(cut.size() - 22));
  EXPECT_FALSE(DecodeIconEntry(cut, ReadIconDirectory(cut)->at(0)));
}

// An icon is taken only at its exact size, and the deepest entry of that size wins.
TEST(IconFilesTest, LoadsOnlyTheExactSize) {
  const RasterImage deep = Striped(16, 300);
  const std::vector<uint8_t> file =
      IconFile({{Striped(16, 2), 1}, {deep, 32}, {Striped(32, 2), 4}, {Striped(16, 16), 8}});
  const auto sixteen = LoadIconAtSize(file, 16);
  ASSERT_TRUE(sixteen);
  EXPECT_EQ(*sixteen, deep);
  EXPECT_TRUE(LoadIconAtSize(file, 32));
  EXPECT_FALSE(LoadIconAtSize(file, 24));
  EXPECT_FALSE(LoadIconAtSize(file, 256));
  // A directory that says 16 over an image of another size is not taken as 16.
  std::vector<uint8_t> lying = IconFile({{Striped(32, 2), 4}});
  lying[6] = 16;
  lying[7] = 16;
  EXPECT_FALSE(LoadIconAtSize(lying, 16));
}

}  // namespace
