// A model of an image list: icons of one size, all side x side pixels, numbered from 0 in the
// order they were added. Menus, tool bars, status bars, pagers and buttons point at one and
// show its icon number `image index`. Stands in for the platform's image list component; it
// keeps the pixels only (no masks, no drawing styles).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/class_registry.h"
#include "platform/forms.h"
#include "platform/raster/raster_image.h"

// Published: Width, Height (both the side; setting either clears the list), Count (read only
// in effect: setting it is refused).
class TImageList : public platform::TComponent {
 public:
  // A list of icons of `side` pixels (16 when the side is not 1..256).
  explicit TImageList(int32_t side = 16, std::string name = {});
  QV7_CLASS_INFO

  int32_t Side() const { return side_; }
  // Changes the side; the icons are dropped. A side outside 1..256 is refused (false).
  bool SetSide(int32_t side);
  int32_t Count() const { return static_cast<int32_t>(images_.size()); }
  const std::vector<platform::RasterImage> &Images() const { return images_; }

  // Appends an icon; its number, or -1 (nothing added) when it is not side x side.
  int32_t Add(platform::RasterImage image);
  // Replaces all icons; false, the list unchanged, when one of them is not side x side.
  bool Assign(std::vector<platform::RasterImage> images);
  void Clear() { images_.clear(); }
  // Copies icon `index` into `bitmap`; false, the bitmap unchanged, outside the icons.
  bool GetBitmap(int32_t index, platform::RasterImage &bitmap) const;

 private:
  int32_t side_ = 16;
  std::vector<platform::RasterImage> images_;
};

// A control of class Base that shows icon `image_index` (-1: none) of an image list it points
// at without owning it.
template <class Base>
class TImageShowing : public Base {
 public:
  using Base::Base;
  TImageList *images = nullptr;
  int32_t image_index = -1;
};

// The published properties Images and ImageIndex of such a control class C.
template <class C>
std::vector<platform::TPropInfo> ImagePropertiesOf() {
  return {platform::Published<C, TImageList *>("Images", &C::images),
          platform::Published<C, int32_t>("ImageIndex", &C::image_index)};
}
