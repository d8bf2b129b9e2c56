// Which image of which list shows an icon tag at a size. The sizes 16 to 48 pixels share one
// numbering of 149 images; the 64-pixel list and the 96/128-pixel lists have short numberings
// of their own holding only the tool and gear icons.
//
// The small numbering: images 0 to 16 are the tool icons and 138 to 142 the gear icons; image 7
// is retired. The command icons keep their fixed images (tags 0 and 8 show 38, 1 shows 39, 2
// shows 70, 3 and 171 show 113, 6, 16, 57, 170, 202 and 205 the shared image 30, 17 shows 148,
// 4109 shows 145). Every other command tag, the lowest 146 free tag numbers from 0 up (161 and 66
// excepted: they name the running tool's icons), takes the free images (17 to 137 and 143 to 148
// not named above) in ascending order; the last tags, once those run out, share image 30. 183 tags
// in all.
#pragma once

#include <cstdint>
#include <map>

#include "runtime2/images/tool_image_basics.h"

// Tags that stand for the running tool's icon and gear icon.
constexpr int32_t kRunningToolIconTag = 161;
constexpr int32_t kRunningToolGearTag = 66;

// The tag-to-image tables: small (16 to 48 pixels), 64 pixels, 96 and 128 pixels.
const std::map<int32_t, int32_t> &SmallImageTable();
const std::map<int32_t, int32_t> &Image64Table();
const std::map<int32_t, int32_t> &LargeImageTable();

// The image index of `tag` at `pixels` (16, 20, 24, 32, 40, 48, 64, 96 or 128), or -1 for
// another size or a tag the size's list lacks. Tags 161 and 66 stand for the running tool
// (current_tool_var).
int32_t ImageListMainNum(int32_t tag, int32_t pixels);
int32_t ImageListMainNum(int32_t tag, TImageDimensions dimension);
