// Run-time type information for the form model: one descriptor per class, naming the class,
// its parent class and the properties it publishes, so that code can ask "is this component of
// that class, descendants included" and read or set a property by its name without knowing the
// component's C++ type. Stands in for the platform's class references and published-property
// information; differs in that only what a class registers here is known (no streaming, no
// method lists), and property values travel as a small variant of five kinds.
//
// Usage:
//   class TMyEdit : public TControl { public: QV7_CLASS_INFO  std::u16string text; };
//   const TClassInfo &TMyEdit::StaticClass() {
//     static const TClassInfo info("TMyEdit", &TControl::StaticClass(),
//                                  {Published("Text", &TMyEdit::text)});
//     return info;
//   }
//   SetPropValue(edit, "Text", TPropValue(std::u16string(u"hi")));
//
// Rules: class and property names compare ignoring ASCII case; a descriptor registers itself
// under its name when it is made (the first of a name wins) and lives as long as the process;
// setters answer false, leaving the component as it was, when the value's kind does not fit
// the property or an ordinal value lies outside the property's range. One thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

class TComponent;

// The kinds of published property.
enum class TPropKind { Ordinal, Boolean, Text, Floating, Component };

// A property value: an integer or enumeration ordinal, a boolean, a text, a floating number or
// a component (null for none).
using TPropValue = std::variant<int64_t, bool, std::u16string, double, TComponent *>;

// One published property: its name and kind, and a getter and setter over the variant. The
// component passed in is always of the class that published the property (or a descendant).
struct TPropInfo {
  std::string name;
  TPropKind kind = TPropKind::Ordinal;
  std::function<TPropValue(const TComponent &)> get;
  // False when the value does not fit; the component is then unchanged.
  std::function<bool(TComponent &, const TPropValue &)> set;
};

class TClassInfo {
 public:
  // Registers the descriptor under its name; `parent` is null only for the root class.
  TClassInfo(std::string name, const TClassInfo *parent, std::vector<TPropInfo> properties);
  TClassInfo(const TClassInfo &) = delete;
  TClassInfo &operator=(const TClassInfo &) = delete;

  const std::string &Name() const { return name_; }
  const TClassInfo *Parent() const { return parent_; }
  // True when this is `other` or one of its descendants.
  bool InheritsFrom(const TClassInfo &other) const;
  // The property of that name published by this class or the nearest ancestor; null when none.
  const TPropInfo *FindProperty(std::string_view name) const;
  // The properties this class itself publishes.
  std::span<const TPropInfo> OwnProperties() const { return properties_; }

 private:
  std::string name_;
  const TClassInfo *parent_;
  std::vector<TPropInfo> properties_;
};

// The registered class of that name; null when none.
const TClassInfo *FindClass(std::string_view name);

// The value of a published property; nothing when the component's class has none of that name.
std::optional<TPropValue> GetPropValue(const TComponent &component, std::string_view name);
// Sets a published property; false when there is none of that name or the value does not fit.
bool SetPropValue(TComponent &component, std::string_view name, const TPropValue &value);

// The component palette: classes offered on named pages, as a form designer shows them. Page
// names compare ignoring ASCII case.
// Puts the classes on the page (made when new), after those already there; a class already on
// that page stays where it is.
void RegisterComponents(std::string_view page, std::span<const TClassInfo *const> classes);
// The classes on the page, in the order they were put there; empty for a page never made.
std::vector<const TClassInfo *> PaletteClasses(std::string_view page);

namespace class_registry_detail {

// Value conversions shared by the Published helpers: a value of the wrong kind, or an integer
// out of [low, high], gives nothing.
std::optional<int64_t> OrdinalOf(const TPropValue &value, int64_t low, int64_t high);
std::optional<bool> BooleanOf(const TPropValue &value);
std::optional<double> FloatingOf(const TPropValue &value);
const std::u16string *TextOf(const TPropValue &value);
std::optional<TComponent *> ComponentOf(const TPropValue &value);

template <class T>
constexpr TPropKind KindOf() {
  if constexpr (std::is_same_v<T, bool>)
    return TPropKind::Boolean;
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return TPropKind::Ordinal;
  else if constexpr (std::is_floating_point_v<T>)
    return TPropKind::Floating;
  else if constexpr (std::is_same_v<T, std::u16string>)
    return TPropKind::Text;
  else
    return TPropKind::Component;
}

template <class T>
TPropValue ToVariant(const T &value) {
  if constexpr (std::is_same_v<T, bool>)
    return value;
  else if constexpr (std::is_enum_v<T>)
    return static_cast<int64_t>(value);
  else if constexpr (std::is_integral_v<T>)
    return static_cast<int64_t>(value);
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<double>(value);
  else if constexpr (std::is_same_v<T, std::u16string>)
    return value;
  else
    return static_cast<TComponent *>(value);
}

template <class T>
std::optional<T> FromVariant(const TPropValue &value) {
  if constexpr (std::is_same_v<T, bool>) {
    return BooleanOf(value);
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                          std::type_identity<T>>::type;
    const auto n = OrdinalOf(value, static_cast<int64_t>(std::numeric_limits<U>::min()),
                             static_cast<int64_t>(std::numeric_limits<U>::max()));
    if (!n) return std::nullopt;
    return static_cast<T>(*n);
  } else if constexpr (std::is_floating_point_v<T>) {
    const auto d = FloatingOf(value);
    if (!d) return std::nullopt;
    return static_cast<T>(*d);
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    const std::u16string *text = TextOf(value);
    if (text == nullptr) return std::nullopt;
    return *text;
  } else {
    const auto component = ComponentOf(value);
    if (!component) return std::nullopt;
    if (*component == nullptr) return T{};
    T typed = dynamic_cast<T>(*component);
    if (typed == nullptr) return std::nullopt;  // a component of another class
    return typed;
  }
}

}  // namespace class_registry_detail

// A property over a public data member of C.
template <class C, class T>
TPropInfo Published(std::string name, T C::*field) {
  namespace d = class_registry_detail;
  return TPropInfo{
      std::move(name), d::KindOf<T>(),
      [field](const TComponent &c) { return d::ToVariant(static_cast<const C &>(c).*field); },
      [field](TComponent &c, const TPropValue &v) {
        auto typed = d::FromVariant<T>(v);
        if (!typed) return false;
        static_cast<C &>(c).*field = std::move(*typed);
        return true;
      }};
}

// A property over a getter and a setter of C.
template <class C, class T, class S>
TPropInfo Published(std::string name, T (C::*getter)() const, void (C::*setter)(S)) {
  namespace d = class_registry_detail;
  using V = std::remove_cvref_t<T>;
  return TPropInfo{std::move(name), d::KindOf<V>(),
                   [getter](const TComponent &c) {
                     return d::ToVariant<V>((static_cast<const C &>(c).*getter)());
                   },
                   [setter](TComponent &c, const TPropValue &v) {
                     auto typed = d::FromVariant<V>(v);
                     if (!typed) return false;
                     (static_cast<C &>(c).*setter)(std::move(*typed));
                     return true;
                   }};
}

}  // namespace platform

// Declares, inside a class of the form model, its descriptor and the override that returns it;
// the class's source file defines StaticClass.
#define QV7_CLASS_INFO                                       \
  static const ::platform::TClassInfo &StaticClass();        \
  const ::platform::TClassInfo &ClassType() const override { \
    return StaticClass();                                    \
  }
