#include "platform/raster/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

constexpr int32_t kMaxSide = 16384;
// zlib's level 3: as small as Cairo's output for pictures of text, at a quarter of the time.
constexpr int kLevel = 3;
// Compressed data goes out in IDAT chunks of at most this many bytes.
constexpr size_t kChunkData = 1 << 18;
constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutBigEndian32(std::vector<uint8_t> &out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Appends a chunk of the type with its data, length and CRC.
void PutChunk(std::vector<uint8_t> &out, const char (&type)[5], const uint8_t *data, size_t size) {
  PutBigEndian32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian32(out, static_cast<uint32_t>(crc));
}

// One row as PNG holds it unfiltered: filter type 0, then R, G, B of each pixel.
void RowBytes(const uint8_t *row, int32_t width, std::vector<uint8_t> &bytes) {
  uint8_t *out = bytes.data();
  *out++ = 0;
  for (int32_t x = 0; x < width; ++x) {
    uint32_t pixel;
    std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
    *out++ = static_cast<uint8_t>(pixel >> 16);
    *out++ = static_cast<uint8_t>(pixel >> 8);
    *out++ = static_cast<uint8_t>(pixel);
  }
}

// Runs deflate with `flush` until it has taken all its input (with Z_FINISH: until the stream
// ends), moving each full buffer, and at the end the rest, into an IDAT chunk of out. False on
// a zlib failure.
bool Deflate(z_stream &stream, int flush, std::vector<uint8_t> &buffer, std::vector<uint8_t> &out) {
  for (;;) {
    const int status = deflate(&stream, flush);
    if (status == Z_STREAM_ERROR) return false;
    const size_t filled = buffer.size() - stream.avail_out;
    const bool done =
        flush == Z_FINISH ? status == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out > 0;
    if (stream.avail_out == 0 || (done && flush == Z_FINISH && filled > 0)) {
      PutChunk(out, "IDAT", buffer.data(), filled);
      stream.next_out = buffer.data();
      stream.avail_out = static_cast<uInt>(buffer.size());
    }
    if (done) return true;
  }
}

// Deflates the rows into IDAT chunks appended to out; false on a zlib failure.
bool PutImageData(const uint8_t *pixels, int32_t width, int32_t height, size_t stride,
                  std::vector<uint8_t> &out) {
  z_stream stream{};
  if (deflateInit(&stream, kLevel) != Z_OK) return false;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3 + 1);
  std::vector<uint8_t> buffer(kChunkData);
  stream.next_out = buffer.data();
  stream.avail_out = static_cast<uInt>(buffer.size());
  bool ok = true;
  for (int32_t y = 0; ok && y < height; ++y) {
    RowBytes(pixels + static_cast<size_t>(y) * stride, width, row);
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(row.size());
    ok = Deflate(stream, Z_NO_FLUSH, buffer, out);
  }
  ok = ok && Deflate(stream, Z_FINISH, buffer, out);
  deflateEnd(&stream);
  return ok;
}

}  // namespace

bool EncodePng(const uint8_t *pixels, int32_t width, int32_t height, size_t stride,
               std::vector<uint8_t> &png) {
  png.clear();
  if (pixels == nullptr || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      stride < static_cast<size_t>(width) * 4)
    return false;
  png.assign(kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filters, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  if (!PutImageData(pixels, width, height, stride, png)) {
    png.clear();
    return false;
  }
  PutChunk(png, "IEND", nullptr, 0);
  return true;
}

}  // namespace platform
