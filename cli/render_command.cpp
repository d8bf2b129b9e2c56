// qv7 render: draws every styled control model with sample items, the drawing helpers and the
// image lists on the raster canvas and writes one PNG image each into a folder, printing each
// file with its size.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "styledcontrols/control_gallery.h"
#include "styledcontrols/user_and_system_utils.h"

namespace qv7 {

namespace {

int RunRender(const ParsedArguments &arguments) {
  if (!arguments.Operands().empty()) throw UsageError("render takes no operands");
  const std::string out = arguments.Value("--out");
  if (out.empty()) throw UsageError("render wants --out DIR");
  if (!std::filesystem::is_directory(out)) throw Failure(out + ": not a folder");
  std::vector<TGalleryPicture> written;
  std::string error;
  const bool ok = RenderControlGallery(out, written, &error) &&
                  RenderImageListSheets(ImageListFolder(), out, written, &error);
  for (const TGalleryPicture &p : written)
    std::cout << p.file << ' ' << p.width << 'x' << p.height << '\n';
  if (!ok) throw Failure(error);
  return 0;
}

}  // namespace

CommandSpec RenderCommand() {
  return {"render",
          "",
          "draw the styled controls, drawing helpers and image lists as PNG images",
          "Draws each styled control with sample items (styled list boxes in two styles, the\n"
          "colour list, the colour combo with its label in every position, the column list box\n"
          "and the tree view), the drawing helpers (gradients, triangle markers, positions on a\n"
          "ring) and a sheet of each of the nine image lists (image-list-16.png ...\n"
          "image-list-128.png, every icon with its index) into --out, one PNG image each, and\n"
          "prints each file with its width and height. The image lists are read from qv7's own\n"
          "folder, else from share/qv7 beside it (an installed qv7); a missing one is an error.",
          {{"--out", "DIR", "the folder to write the images into (it must exist)"}, ForceOption()},
          RunRender};
}

}  // namespace qv7
