/*
 * Keeps two trees over the form model. In the ownership tree, a component holds its owned
 * components by unique_ptr and each one points back to its owner. In the parenthood tree, a
 * windowed control lists its children by raw pointer and each child points back to its parent.
 * Each class's descriptor is a function-local static, built on first call and chained to its base
 * class's descriptor.
 */
#include "platform/forms.h"

#include <algorithm>

#include "platform/utf16_text.h"

namespace platform {

// A null component is ignored. Later adoptions go after earlier ones, and FindComponent's first
// match follows that order.
void TComponent::Adopt(std::unique_ptr<TComponent> component) {
  if (component == nullptr) return;
  component->owner_ = this;
  owned_.push_back(std::move(component));
}

std::unique_ptr<TComponent> TComponent::Release(TComponent *component) {
  const auto found = std::find_if(owned_.begin(), owned_.end(), [component](const auto &owned) {
    return owned.get() == component;
  });
  // Components are matched by address, so a component owned elsewhere, or null, leaves the list
  // untouched.
  if (found == owned_.end()) return nullptr;
  std::unique_ptr<TComponent> released = std::move(*found);
  owned_.erase(found);
  released->owner_ = nullptr;
  return released;
}

TComponent *TComponent::FindComponent(const std::string &name) const {
  for (const auto &owned : owned_) {
    // Only directly owned components are searched, not the components they own in turn.
    if (owned->Name() == name) return owned.get();
  }
  return nullptr;
}

const TClassInfo &TComponent::StaticClass() {
  static const TClassInfo info(
      "TComponent", nullptr,
      {TPropInfo{"Name", TPropKind::Text,
                 [](const TComponent &c) { return TPropValue(Utf8ToUtf16(c.Name())); },
                 [](TComponent &c, const TPropValue &v) {
                   const std::u16string *text = std::get_if<std::u16string>(&v);
                   // A value that is not text is refused, and the name is kept as it was.
                   if (text == nullptr) return false;
                   c.SetName(Utf16ToUtf8(*text));
                   return true;
                 }}});
  return info;
}

namespace {

// A published integer over one field of a control's bounds.
TPropInfo BoundsProperty(std::string name, int32_t TRect::*field) {
  return TPropInfo{std::move(name), TPropKind::Ordinal,
                   [field](const TComponent &c) {
                     // The static_cast does no check, so these properties may only be applied to
                     // controls.
                     return TPropValue(int64_t{static_cast<const TControl &>(c).bounds.*field});
                   },
                   [field](TComponent &c, const TPropValue &v) {
                     const auto n =
                         class_registry_detail::OrdinalOf(v, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max());
                     // A value that OrdinalOf rejects for the int32 range leaves the bounds
                     // unchanged.
                     if (!n) return false;
                     static_cast<TControl &>(c).bounds.*field = static_cast<int32_t>(*n);
                     return true;
                   }};
}

}  // namespace

const TClassInfo &TControl::StaticClass() {
  static const TClassInfo info(
      "TControl", &TComponent::StaticClass(),
      {Published("Caption", &TControl::caption), BoundsProperty("Left", &TRect::left),
       BoundsProperty("Top", &TRect::top), BoundsProperty("Width", &TRect::width),
       BoundsProperty("Height", &TRect::height)});
  return info;
}

TControl::~TControl() {
  // Leaving the parent's list here keeps that list from holding a freed control.
  SetParent(nullptr);
}

void TControl::SetParent(TWinControl *parent) {
  // Meeting this control on the way up means the control would become its own ancestor. With A
  // holding B, A.SetParent(&B) visits B, then A, and returns.
  for (const TControl *up = parent; up != nullptr; up = up->parent_) {
    if (up == this) return;  // would hold itself
  }
  // Giving the same parent again moves the control to the end of that parent's children.
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

const TClassInfo &TWinControl::StaticClass() {
  static const TClassInfo info("TWinControl", &TControl::StaticClass(), {});
  return info;
}

TWinControl::~TWinControl() {
  // Cleared so that children freed later do not erase themselves from this freed list.
  for (TControl *child : children_) child->parent_ = nullptr;
}

const TClassInfo &TForm::StaticClass() {
  static const TClassInfo info("TForm", &TWinControl::StaticClass(), {});
  return info;
}

// Registers the model's classes by name when the library is loaded.
[[maybe_unused]] const TClassInfo &kFormClassRegistered = TForm::StaticClass();

void TForm::CentreOn(const TForm &other) {
  // Halving a difference of two int32 values: widen first so that no sum overflows.
  bounds.left =
      static_cast<int32_t>(other.bounds.left + (int64_t{other.bounds.width} - bounds.width) / 2);
  bounds.top =
      static_cast<int32_t>(other.bounds.top + (int64_t{other.bounds.height} - bounds.height) / 2);
}

}  // namespace platform
