#include "styledcontrols/components_and_ControlsU_base.h"

#include <algorithm>

#include "platform/utf16_text.h"
#include "runtime1/files/logging_utilities.h"

using platform::TClassInfo;
using platform::TComponent;
using platform::TControl;
using platform::TPropKind;
using platform::TPropValue;
using platform::TWinControl;

int32_t TMyComponentList::AddRec(const TMyComponentRec &rec) {
  // A record without an object is filed under an empty name, so several such records can sit side
  // by side.
  const std::u16string name = rec.obj != nullptr ? platform::Utf8ToUtf16(rec.obj->Name()) : u"";
  return AddObject(name, std::make_unique<TMyComponentHolder>(rec));
}

// A linear scan over the items, comparing by object address rather than by name.
bool TMyComponentList::HoldsComponent(const TComponent *component) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (Objects(i) != nullptr && Objects(i)->rec.obj == component) return true;
  }
  return false;
}

namespace {

// What a walk does at one component; returns whether to descend into its child controls.
using TVisit = std::function<bool(TComponent &)>;

void VisitWithChildren(TComponent &component, const TVisit &visit) {
  // A false answer skips only this component's children; the walk goes on with the next owned
  // component.
  if (!visit(component)) return;
  const auto *windowed = dynamic_cast<const TWinControl *>(&component);
  if (windowed == nullptr) return;
  // A copy: a visit may change the parent's list of children.
  const std::vector<TControl *> children(windowed->Controls().begin(), windowed->Controls().end());
  for (TControl *child : children) VisitWithChildren(*child, visit);
}

void WalkForm(const TComponent &form, const TVisit &visit) {
  // The yield hook runs once per owned component, not once per child control visited below it.
  for (const auto &owned : form.Components()) {
    MyYieldProcess();
    VisitWithChildren(*owned, visit);
  }
}

std::optional<int64_t> OrdinalValue(const TComponent &object, std::string_view name) {
  const platform::TPropInfo *p = object.ClassType().FindProperty(name);
  // Kinds other than ordinal and boolean are refused before the getter is called, so reading never
  // runs a setter's or getter's side effects for them.
  if (p == nullptr || !p->get) return std::nullopt;
  if (p->kind != TPropKind::Ordinal && p->kind != TPropKind::Boolean) return std::nullopt;
  const TPropValue v = p->get(object);
  if (const auto *b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const auto *i = std::get_if<int64_t>(&v)) return *i;
  return std::nullopt;
}

bool HasImagesSet(const TComponent &object) {
  const auto images = platform::GetPropValue(object, "Images");
  if (!images) return false;
  // The property must hold a component pointer, and a non-null one; a property of any other value
  // type counts as unset.
  const auto *component = std::get_if<TComponent *>(&*images);
  return component != nullptr && *component != nullptr;
}

}  // namespace

bool ObjHasPropertyAndNotValue(const TComponent &object, std::string_view property_name,
                               int64_t value) {
  const auto ordinal = OrdinalValue(object, property_name);
  return ordinal.has_value() && *ordinal != value;
}

void FindComponentsWPropertyOfTypes(const TComponent &form, TMyComponentList *list,
                                    std::string_view property_name, int64_t value) {
  if (list == nullptr) return;
  WalkForm(form, [&](TComponent &c) {
    if (!c.Name().empty() && ObjHasPropertyAndNotValue(c, property_name, value)) {
      list->AddRec({&c.ClassType(), &c});
    }
    // Always descends, so named children of unnamed windowed controls are still found.
    return true;
  });
}

void LoadAllRelevantComponentsOfForm(const TComponent &form,
                                     std::span<const TClassInfo *const> classes,
                                     TMyComponentList *list) {
  if (list == nullptr || classes.empty()) return;
  WalkForm(form, [&](TComponent &c) {
    if (c.Name().empty()) return false;
    // Already held means visited twice (owned and child); it is not added again but its children
    // are still walked.
    if (list->HoldsComponent(&c)) return true;
    // The first class in `classes` that the component inherits from wins, so order the span from
    // most to least specific.
    const auto of_class = std::find_if(classes.begin(), classes.end(), [&](const TClassInfo *k) {
      return k != nullptr && c.InheritsFrom(*k);
    });
    if (of_class != classes.end()) {
      list->AddRec({*of_class, &c});
    } else if (HasImagesSet(c)) {
      list->AddRec({&c.ClassType(), &c});
    }
    return true;
  });
}

void SetAllOfXTypesComponentsToDoThis(const TComponent &form, const TDoThisProc &proc,
                                      std::span<const TClassInfo *const> classes) {
  if (!proc) return;
  WalkForm(form, [&](TComponent &c) {
    auto *control = dynamic_cast<TControl *>(&c);
    if (control == nullptr || c.Name().empty()) return true;
    for (const TClassInfo *k : classes) {
      // No break: a control that inherits from two listed classes, such as a base and its
      // subclass, gets `proc` twice.
      if (k != nullptr && c.InheritsFrom(*k)) proc(*control);
    }
    return true;
  });
}

void SetAllOfThisComponentsToDoThis(const TComponent &form, const TDoThisProc &proc,
                                    const TClassInfo &classe) {
  const TClassInfo *classes[] = {&classe};
  SetAllOfXTypesComponentsToDoThis(form, proc, classes);
}

void SetAllOfTheseComponentsToDoThis(const TComponent &form, const TDoThisProc &proc,
                                     const TClassInfo &class1, const TClassInfo &class2) {
  const TClassInfo *classes[] = {&class1, &class2};
  SetAllOfXTypesComponentsToDoThis(form, proc, classes);
}

bool TrySetPropValue(TComponent &object, std::string_view property_name, const TPropValue &value) {
  try {
    return platform::SetPropValue(object, property_name, value);
  } catch (...) {
    return false;  // a setter that raises counts as a value that does not fit
  }
}

bool TrySetPropValue(TComponent &object, std::string_view property_name, TComponent *value) {
  return TrySetPropValue(object, property_name, TPropValue(value));
}

TCallingProgramValues MessageExtraFromCallingProgram(TMessage &message) {
  // The answer is cleared before decoding, so a handler that sets nothing replies 0.
  message.result = 0;
  // For example, a wparam of 0x00050003 gives low 3 and high 5.
  return {static_cast<uint16_t>(message.wparam & 0xFFFF),
          static_cast<uint16_t>(message.wparam >> 16), int64_t{message.lparam}};
}

TCallingProgramValues MessageFromCallingProgram(TMessage &message) {
  TCallingProgramValues values = MessageExtraFromCallingProgram(message);
  values.extra = values.extra < 0 ? -values.extra : values.extra;  // 64 bits: no overflow
  return values;
}
