// qv7 paint: draws a text into a cell with the text drawer, as a grid or a text view paints
// it (search words highlighted, wrapped or on one line, aligned, right to left for such
// locales), and writes the picture as a PNG image.
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/concord_picture.h"
#include "platform/raster/raster_canvas.h"
#include "platform/utf16_text.h"
#include "runtime1/painting/text_drawer.h"

namespace qv7 {

namespace {

TQVAlignment AlignmentNamed(const std::string &name) {
  // left and default both give default_aligned, and centre and center give centre_aligned; any
  // other name is a usage error.
  if (name == "left" || name == "default") return default_aligned;
  if (name == "centre" || name == "center") return centre_aligned;
  if (name == "right") return right_aligned;
  throw UsageError("--align wants default, centre or right, not '" + name + "'");
}

int RunPaint(const ParsedArguments &arguments) {
  // The PNG is written only after drawing, so a usage error here or in the option readers below
  // leaves no file.
  if (arguments.Operands().size() != 1) throw UsageError("paint wants one text");
  const std::string out = arguments.Value("--png");
  if (out.empty()) throw UsageError("paint wants --png FILE");
  const std::u16string text = platform::Utf8ToUtf16(arguments.Operands()[0]);
  // Cell size in pixels is 300 by 40 unless given, each within 10..16384.
  const auto width = static_cast<int32_t>(arguments.Integer("--pixels", 300, 10, 16384));
  const auto height = static_cast<int32_t>(arguments.Integer("--height", 40, 10, 16384));
  // A given --locale is read by LocaleOption with 0x0409 as its fallback. Otherwise the locale
  // comes from the text's first character with a direction of its own.
  const uint32_t lcid = arguments.Has("--locale") ? LocaleOption(arguments, 0x0409)
                                                  : LocaleOfFirstStrongCharacter(text);
  auto canvas = platform::RasterCanvas::ForImage(width, height);
  // ForImage gives no canvas when an image of that size cannot be made.
  if (!canvas) throw Failure("an image of that size cannot be made");
  canvas->State().font.name = platform::Utf8ToUtf16(arguments.Value("--font", "DejaVu Sans"));
  canvas->State().font.points = static_cast<int32_t>(arguments.Integer("--size", 11, 4, 200));
  TMyTextDrawer drawer;
  if (arguments.Has("--search"))
    drawer.AddASearchRequest(platform::Utf8ToUtf16(arguments.Value("--search")));
  // Draws into the whole canvas rectangle, wrapping only with --wrap, and returns the height used,
  // which is printed after the PNG is written.
  const int32_t used = drawer.DrawAChunkofText(text, *canvas, {0, 0, width, height}, lcid,
                                               AlignmentNamed(arguments.Value("--align", "left")),
                                               false, false, arguments.Has("--wrap"), false);
  std::string error;
  // WritePng fills error on failure, and that text follows the path in the Failure.
  if (!canvas->WritePng(out, &error)) throw Failure(out + ": " + error);
  std::cout << "height used: " << used << '\n';
  return 0;
}

}  // namespace

CommandSpec PaintCommand() {
  return {"paint",
          "TEXT",
          "draw a text into a cell as a PNG image",
          "Draws TEXT into a cell of --pixels x --height pixels as the tools' grids paint a\n"
          "cell: the words of --search highlighted, one line (a word too wide shortened with\n"
          "\"…\" in its middle) or, with --wrap, as many lines as the cell holds; right to left\n"
          "when --locale (or else the first character with a direction of its own) says so.\n"
          "Prints the height used.",
          {{"--png", "FILE", "the image to write"},
           ForceOption(),
           {"--pixels", "N", "width of the cell (default 300)"},
           {"--height", "N", "height of the cell (default 40)"},
           {"--search", "WORDS", "search words to highlight"},
           {"--wrap", "", "wrap onto further lines"},
           {"--align", "HOW", "default, centre or right"},
           {"--font", "NAME", "font (default DejaVu Sans)"},
           {"--size", "POINTS", "font size (default 11)"},
           {"--locale", "LCID", "locale of the text, decimal or 0x hex"}},
          RunPaint};
}

}  // namespace qv7
