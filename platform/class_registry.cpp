/*
 * Keeps two process-wide maps keyed by ASCII-lowercased names: class descriptors, filled by the
 * TClassInfo constructor, and palette pages listing classes. A property lookup walks the parent
 * chain from the component's own class, so a descendant's property hides an ancestor's of the same
 * name. GetPropValue and SetPropValue find the property and call its getter or setter, giving
 * nothing or false when either is absent.
 */
#include "platform/class_registry.h"

#include <algorithm>
#include <map>

#include "platform/forms.h"

namespace platform {

namespace {

// Only A-Z are lowered; any byte of 0x80 or above passes unchanged, so non-ASCII letters still
// compare by case.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char &c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Descriptors by lower-case name. A function-level static, so that descriptors made while the
// libraries initialise find it ready.
std::map<std::string, const TClassInfo *> &Registry() {
  static std::map<std::string, const TClassInfo *> registry;
  return registry;
}

}  // namespace

TClassInfo::TClassInfo(std::string name, const TClassInfo *parent,
                       std::vector<TPropInfo> properties)
    : name_(std::move(name)), parent_(parent), properties_(std::move(properties)) {
  // emplace keeps an existing entry, so a later descriptor whose name differs only in case is
  // never returned by FindClass.
  Registry().emplace(AsciiLower(name_), this);
}

bool TClassInfo::InheritsFrom(const TClassInfo &other) const {
  // The walk starts at this class, so a class inherits from itself, and stops after the root,
  // whose parent is null.
  for (const TClassInfo *c = this; c != nullptr; c = c->parent_) {
    if (c == &other) return true;
  }
  return false;
}

const TPropInfo *TClassInfo::FindProperty(std::string_view name) const {
  const std::string wanted = AsciiLower(name);
  for (const TClassInfo *c = this; c != nullptr; c = c->parent_) {
    for (const TPropInfo &p : c->properties_) {
      // Each property name is lowered on every comparison; the first match in the nearest class
      // wins.
      if (AsciiLower(p.name) == wanted) return &p;
    }
  }
  return nullptr;
}

const TClassInfo *FindClass(std::string_view name) {
  const auto found = Registry().find(AsciiLower(name));
  return found == Registry().end() ? nullptr : found->second;
}

std::optional<TPropValue> GetPropValue(const TComponent &component, std::string_view name) {
  const TPropInfo *p = component.ClassType().FindProperty(name);
  // A property without a getter reads as if it did not exist.
  if (p == nullptr || !p->get) return std::nullopt;
  return p->get(component);
}

bool SetPropValue(TComponent &component, std::string_view name, const TPropValue &value) {
  const TPropInfo *p = component.ClassType().FindProperty(name);
  if (p == nullptr || !p->set) return false;
  return p->set(component, value);
}

namespace {

std::map<std::string, std::vector<const TClassInfo *>> &Palette() {
  static std::map<std::string, std::vector<const TClassInfo *>> palette;
  return palette;
}

}  // namespace

void RegisterComponents(std::string_view page, std::span<const TClassInfo *const> classes) {
  // operator[] makes the page even when every class given is null or already on it.
  std::vector<const TClassInfo *> &on_page = Palette()[AsciiLower(page)];
  for (const TClassInfo *c : classes) {
    if (c != nullptr && std::find(on_page.begin(), on_page.end(), c) == on_page.end())
      on_page.push_back(c);
  }
}

std::vector<const TClassInfo *> PaletteClasses(std::string_view page) {
  const auto found = Palette().find(AsciiLower(page));
  return found == Palette().end() ? std::vector<const TClassInfo *>{} : found->second;
}

namespace class_registry_detail {

std::optional<int64_t> OrdinalOf(const TPropValue &value, int64_t low, int64_t high) {
  int64_t n = 0;
  // A bool counts as 0 or 1, so true against the range [0, 0] gives nothing.
  if (const auto *i = std::get_if<int64_t>(&value)) {
    n = *i;
  } else if (const auto *b = std::get_if<bool>(&value)) {
    n = *b ? 1 : 0;
  } else {
    return std::nullopt;
  }
  if (n < low || n > high) return std::nullopt;
  return n;
}

std::optional<bool> BooleanOf(const TPropValue &value) {
  if (const auto *b = std::get_if<bool>(&value)) return *b;
  // Any nonzero integer reads as true: 2 gives true.
  if (const auto *i = std::get_if<int64_t>(&value)) return *i != 0;
  return std::nullopt;
}

std::optional<double> FloatingOf(const TPropValue &value) {
  if (const auto *d = std::get_if<double>(&value)) return *d;
  if (const auto *i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
  return std::nullopt;
}

const std::u16string *TextOf(const TPropValue &value) {
  return std::get_if<std::u16string>(&value);
}

std::optional<TComponent *> ComponentOf(const TPropValue &value) {
  // A null pointer gives a present value holding null, unlike a value of another kind.
  if (const auto *c = std::get_if<TComponent *>(&value)) return *c;
  return std::nullopt;
}

}  // namespace class_registry_detail

}  // namespace platform
