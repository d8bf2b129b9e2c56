/*
 * Holds icons that must all be side x side, and publishes Width, Height and Count as ordinal
 * properties through one adapter. Width and Height both read and set the single side, and changing
 * it drops every icon, so the list never holds images of two sizes. Add and Assign refuse images
 * of another size, Assign all or nothing.
 */
#include "styledcontrols/image_list_model.h"

#include <algorithm>
#include <cstdint>

#include "styledcontrols/icon_files.h"

using platform::TClassInfo;

namespace {

bool ValidSide(int32_t side) {
  return side >= 1 && side <= kMaxIconSide;
}

}  // namespace

TImageList::TImageList(int32_t side, std::string name)
    : TComponent(std::move(name)), side_(ValidSide(side) ? side : 16) {}

namespace {

// A property of the list read by `get`; `set` answers whether the value was taken.
platform::TPropInfo ListProperty(std::string name, int32_t (TImageList::*get)() const,
                                 bool (*set)(TImageList &, int32_t)) {
  // The getter widens the value to 64 bits; the setter accepts only an ordinal within 32-bit range
  // and reports the setter's answer, so a refused side leaves the property unchanged.
  return platform::TPropInfo{
      std::move(name), platform::TPropKind::Ordinal,
      [get](const platform::TComponent &c) {
        return platform::TPropValue(int64_t{(static_cast<const TImageList &>(c).*get)()});
      },
      [set](platform::TComponent &c, const platform::TPropValue &v) {
        const auto n = platform::class_registry_detail::OrdinalOf(v, INT32_MIN, INT32_MAX);
        return n.has_value() && set(static_cast<TImageList &>(c), static_cast<int32_t>(*n));
      }};
}

bool SetSideOf(TImageList &list, int32_t side) {
  return list.SetSide(side);
}

// Count is derived from the icons, so any value written to it is refused.
bool RefuseCount(TImageList &, int32_t) {
  return false;
}

}  // namespace

const TClassInfo &TImageList::StaticClass() {
  static const TClassInfo info("TImageList", &TComponent::StaticClass(),
                               {ListProperty("Width", &TImageList::Side, SetSideOf),
                                ListProperty("Height", &TImageList::Side, SetSideOf),
                                ListProperty("Count", &TImageList::Count, RefuseCount)});
  return info;
}

bool TImageList::SetSide(int32_t side) {
  if (!ValidSide(side)) return false;
  side_ = side;
  // Icons of the old side would no longer fit, so they are dropped even when the side is
  // unchanged.
  images_.clear();
  return true;
}

int32_t TImageList::Add(platform::RasterImage image) {
  if (image.width != side_ || image.height != side_) return -1;
  images_.push_back(std::move(image));
  // The new icon is last, so its number is the count less one.
  return Count() - 1;
}

bool TImageList::Assign(std::vector<platform::RasterImage> images) {
  const bool fit = std::all_of(images.begin(), images.end(), [&](const platform::RasterImage &i) {
    return i.width == side_ && i.height == side_;
  });
  if (!fit) return false;
  images_ = std::move(images);
  return true;
}

bool TImageList::GetBitmap(int32_t index, platform::RasterImage &bitmap) const {
  if (index < 0 || index >= Count()) return false;
  bitmap = images_[static_cast<size_t>(index)];
  return true;
}

// Building the class info at static initialisation registers the class before any lookup by name.
[[maybe_unused]] const TClassInfo &kImageListRegistered = TImageList::StaticClass();
