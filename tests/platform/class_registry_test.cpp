/*
 * Tests the reflection layer. Each class publishes a static TClassInfo holding its name, its
 * parent's info and its published fields, and the virtual ClassType returns it, so a base
 * reference still reaches the derived info. InheritsFrom walks that parent chain, and FindClass
 * looks a class up by name. SetPropValue and GetPropValue move a TPropValue into and out of a
 * field named at run time. They search the parent classes' properties too, and they refuse a name
 * or value that does not fit, leaving the field as it was.
 */
#include "platform/class_registry.h"

#include <gtest/gtest.h>

#include "platform/forms.h"

namespace {

using platform::FindClass;
using platform::GetPropValue;
using platform::Published;
using platform::SetPropValue;
using platform::TClassInfo;
using platform::TComponent;
using platform::TControl;
using platform::TForm;
using platform::TPropValue;
using platform::TWinControl;

// One byte of storage: the refusal test relies on 300 not fitting here, while 2 lands as
// TShade::deep.
enum class TShade : uint8_t { pale, mid, deep };

// A small class of the tests' own, with one property of each kind.
class TSwatch : public TControl {
 public:
  using TControl::TControl;
  static const TClassInfo &StaticClass() {
    // A function-local static is built once, on the first call, so every call returns the same
    // address; the tests compare class infos by address. Each Published entry ties a property name
    // to a member pointer, which tells the setter the field's kind and width.
    static const TClassInfo info(
        "TSwatch", &TControl::StaticClass(),
        {Published("Count", &TSwatch::count), Published("Shade", &TSwatch::shade),
         Published("Solid", &TSwatch::solid), Published("Weight", &TSwatch::weight),
         Published("Label", &TSwatch::label), Published("Buddy", &TSwatch::buddy)});
    return info;
  }
  // Overriding ClassType is what lets a TComponent reference report TSwatch rather than its static
  // type.
  const TClassInfo &ClassType() const override { return StaticClass(); }
  // A 16-bit field, so the setter must refuse an ordinal like 40000 instead of truncating it.
  int16_t count = 0;
  TShade shade = TShade::pale;
  bool solid = false;
  double weight = 0;
  std::u16string label;
  // Typed as TControl, so only a component that inherits from TControl may be stored here.
  TControl *buddy = nullptr;
};

TEST(ClassRegistry, InheritsFromFollowsTheParentChainOnly) {
  TSwatch swatch;
  TForm form;
  EXPECT_TRUE(swatch.InheritsFrom(TComponent::StaticClass()));
  EXPECT_TRUE(swatch.InheritsFrom(TControl::StaticClass()));
  EXPECT_TRUE(swatch.InheritsFrom(TSwatch::StaticClass()));
  // TWinControl is a sibling branch under TControl, not an ancestor, so the chain walk never meets
  // it.
  EXPECT_FALSE(swatch.InheritsFrom(TWinControl::StaticClass()));
  EXPECT_TRUE(form.InheritsFrom(TWinControl::StaticClass()));
  EXPECT_FALSE(form.InheritsFrom(TSwatch::StaticClass()));
  // Through a base pointer the object's own class answers.
  const TComponent &as_component = swatch;
  EXPECT_EQ(&as_component.ClassType(), &TSwatch::StaticClass());
}

TEST(ClassRegistry, ClassesAreFoundByNameIgnoringCase) {
  // Lowercase "tform" still finds TForm, so the lookup ignores case.
  EXPECT_EQ(FindClass("tform"), &TForm::StaticClass());
  EXPECT_EQ(FindClass("TWinControl"), &TWinControl::StaticClass());
  EXPECT_EQ(FindClass("TNoSuchClass"), nullptr);
  EXPECT_EQ(FindClass(""), nullptr);
}

TEST(ClassRegistry, PropertiesAreSetAndReadByNameThroughTheParents) {
  TSwatch swatch("Swatch1");
  TControl other;
  // "count" in lower case against the published "Count" shows that property names are also matched
  // without regard to case.
  const struct {
    const char *name;
    TPropValue value;
  } cases[] = {
      {"count", TPropValue(int64_t{-7})},
      {"Shade", TPropValue(int64_t{2})},
      {"Solid", TPropValue(true)},
      {"Weight", TPropValue(2.5)},
      {"Label", TPropValue(std::u16string(u"red"))},
      {"Buddy", TPropValue(static_cast<TComponent *>(&other))},
      {"Width", TPropValue(int64_t{320})},               // TControl's
      {"Caption", TPropValue(std::u16string(u"c"))},     // TControl's
      {"Name", TPropValue(std::u16string(u"Swatch2"))},  // TComponent's
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SetPropValue(swatch, c.name, c.value));
    // The value read back must equal what was written, so each kind makes a lossless trip through
    // its field's storage.
    EXPECT_EQ(GetPropValue(swatch, c.name), c.value);
  }
  EXPECT_EQ(swatch.shade, TShade::deep);
  EXPECT_EQ(swatch.bounds.width, 320);
  EXPECT_EQ(swatch.Name(), "Swatch2");
  EXPECT_EQ(swatch.buddy, &other);
}

TEST(ClassRegistry, UnknownPropertiesAndValuesThatDoNotFitAreRefused) {
  TSwatch swatch;
  TComponent not_a_control;
  // These preset values let the checks after the loop prove that a refused set leaves the field
  // untouched.
  swatch.count = 5;
  swatch.label = u"keep";
  const struct {
    const char *name;
    TPropValue value;
  } refused[] = {
      {"Colour", TPropValue(int64_t{1})},           // no such property
      {"Count", TPropValue(int64_t{40000})},        // beyond a 16-bit field
      {"Count", TPropValue(std::u16string(u"3"))},  // text for an ordinal
      {"Shade", TPropValue(int64_t{300})},          // beyond the enumeration's storage
      {"Label", TPropValue(int64_t{3})},            // an ordinal for a text
      {"Buddy", TPropValue(&not_a_control)},        // a component of another class
      {"Solid", TPropValue(1.5)},                   // a floating value for a boolean
  };
  for (const auto &c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(SetPropValue(swatch, c.name, c.value));
  }
  EXPECT_EQ(swatch.count, 5);
  EXPECT_EQ(swatch.label, u"keep");
  EXPECT_EQ(swatch.buddy, nullptr);
  // An unknown name gives an empty optional rather than some default value.
  EXPECT_FALSE(GetPropValue(swatch, "Colour").has_value());
  // A property of a descendant is unknown to its ancestors' objects.
  TControl plain;
  // Solid is published only on TSwatch, and the lookup climbs from TControl towards its ancestors,
  // never down to descendants.
  EXPECT_FALSE(SetPropValue(plain, "Solid", TPropValue(true)));
}

}  // namespace
