// Feeds arbitrary bytes to the word chunks and the text drawer on the recording canvas: the
// first bytes choose the midpoint, the hit's length, the direction, the rectangle and an
// extra-font record; the rest is the line as UTF-16 (lone surrogates included). Nothing may
// crash or hang, and the chunks must hold the line's units in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/recording_canvas.h"
#include "runtime1/painting/text_drawer.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

int32_t Int32At(const uint8_t *data) {
  int32_t value = 0;
  std::memcpy(&value, data, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  constexpr size_t kHeader = 4 * 7 + 1;
  if (size < kHeader) return 0;
  const int32_t midpoint = Int32At(data);
  const int32_t hit = Int32At(data + 4);
  const platform::Rect r{Int32At(data + 8) % 5000, Int32At(data + 12) % 5000,
                         Int32At(data + 16) % 5000, Int32At(data + 20) % 5000};
  TExtraFontRec rec;
  rec.basics.switch_on_at_char = static_cast<int16_t>(Int32At(data + 24));
  rec.basics.switch_off_at_char = static_cast<int16_t>(Int32At(data + 24) >> 16);
  const uint8_t flags = data[28];
  std::u16string line((size - kHeader) / 2, u' ');
  std::memcpy(line.data(), data + kHeader, line.size() * 2);
  const TBiDiMode direction = (flags & 1) ? bdRightToLeft : bdLeftToRight;
  const uint32_t lcid = (flags & 1) ? 0x040D : 0x0409;

  platform::RecordingCanvas canvas;
  TExtraFontList fonts;
  fonts.AddOne(rec);
  TWordChunkList chunks(BogStandardColoursAndTypeface, (flags & 2) != 0, u'_');
  chunks.LoadFrom(line, midpoint, hit, &fonts, canvas, lcid, direction, false);
  std::u16string joined;
  for (int32_t i = 0; i < chunks.Count(); ++i) joined += chunks.At(i).w;
  Check(joined.size() <= line.size());
  Check(line.compare(line.size() - joined.size(), joined.size(), joined) == 0);
  ReorderAnyLTRSinRTLSequences(chunks, midpoint, hit);
  chunks.WhichWordsFit(midpoint, hit, (flags & 4) != 0);

  TMyTextDrawer drawer;
  drawer.SetJustMeasuring((flags & 8) != 0);
  drawer.HorizontalConcDisplacement = static_cast<int8_t>(flags);
  drawer.AddASearchRequest(u"a*");
  drawer.DrawConcText(line, midpoint, hit, canvas, lcid, &fonts, r, (flags & 16) != 0,
                      (flags & 32) != 0, pra_screen);
  drawer.DrawAChunkofText(line, canvas, r, lcid, static_cast<TQVAlignment>(flags % 4),
                          (flags & 16) != 0, false, (flags & 64) != 0, (flags & 128) != 0);
  return 0;
}
