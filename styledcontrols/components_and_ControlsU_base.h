// Walks over the components of a form that pick them by class or by a published property, the
// records they collect into, setting and testing published properties by name, and the
// decoding of messages that a calling program sends to a form.
//
// A walk visits each component the form owns, in ownership order, and below each windowed
// control its child controls, depth first. A control that is both owned by the form and a
// child of a visited control is visited twice (no duplicate check) unless a routine says
// otherwise. Every walk calls the yield hook once per component the form owns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/class_registry.h"
#include "platform/forms.h"
#include "runtime1/lists/string_list.h"

// A component and the class it was picked for.
struct TMyComponentRec {
  const platform::TClassInfo *classe = nullptr;
  platform::TComponent *obj = nullptr;
};

// A plain object holding one copy of such a record.
class TMyComponentHolder {
 public:
  explicit TMyComponentHolder(const TMyComponentRec &rec) : rec(rec) {}
  TMyComponentRec rec;
};

// Component names with their records; the list owns the holders and frees them when an item is
// deleted or the list is cleared.
class TMyComponentList : public TStringList<std::unique_ptr<TMyComponentHolder>> {
 public:
  // Appends the record under the component's name; the index of the item.
  int32_t AddRec(const TMyComponentRec &rec);
  // Whether a record of that component is in the list.
  bool HoldsComponent(const platform::TComponent *component) const;
};

// Something to do with one control, or with one object (a menu item, say).
using TDoThisProc = std::function<void(platform::TControl &)>;
using TDoThisMenuitemProc = std::function<void(platform::TComponent &)>;

// Appends every named component whose class publishes an ordinal or boolean property of that
// name with a value other than `value` (its record carries the component's own class).
// Nothing when `list` is null.
void FindComponentsWPropertyOfTypes(const platform::TComponent &form, TMyComponentList *list,
                                    std::string_view property_name, int64_t value);

// Appends, once each, every named component that is of one of the classes (its record carries
// the first such class) or that publishes a component property "Images" that is set (its own
// class). Unnamed components are neither listed nor descended into. Nothing when `list` is
// null or `classes` is empty.
void LoadAllRelevantComponentsOfForm(const platform::TComponent &form,
                                     std::span<const platform::TClassInfo *const> classes,
                                     TMyComponentList *list);

// Calls `proc` for every named control once for each class of the list that it belongs to.
// Nothing when `proc` is empty.
void SetAllOfXTypesComponentsToDoThis(const platform::TComponent &form, const TDoThisProc &proc,
                                      std::span<const platform::TClassInfo *const> classes);
void SetAllOfThisComponentsToDoThis(const platform::TComponent &form, const TDoThisProc &proc,
                                    const platform::TClassInfo &classe);
void SetAllOfTheseComponentsToDoThis(const platform::TComponent &form, const TDoThisProc &proc,
                                     const platform::TClassInfo &class1,
                                     const platform::TClassInfo &class2);

// True when the object's class publishes an ordinal or boolean property of that name whose
// value differs from `value` (a boolean counts as 0 or 1).
bool ObjHasPropertyAndNotValue(const platform::TComponent &object, std::string_view property_name,
                               int64_t value);

// Sets a published property by name; false, the object unchanged, when it has none of that
// name or the value does not fit. Never raises.
bool TrySetPropValue(platform::TComponent &object, std::string_view property_name,
                     const platform::TPropValue &value);
bool TrySetPropValue(platform::TComponent &object, std::string_view property_name,
                     platform::TComponent *value);

// A window message as the calling program sends it: 32-bit parameters, and the answer.
struct TMessage {
  uint32_t msg = 0;
  uint32_t wparam = 0;
  int32_t lparam = 0;
  int32_t result = 0;
};

// What a message from the calling program carries: the first parameter's low and high 16 bits,
// and the second parameter.
struct TCallingProgramValues {
  uint16_t low = 0;
  uint16_t high = 0;
  int64_t extra = 0;
};

// The values of the message, `extra` being the second parameter's absolute value (2147483648
// for the lowest 32-bit value, which has no 32-bit absolute value); sets the answer to 0.
TCallingProgramValues MessageFromCallingProgram(TMessage &message);
// The same with the second parameter as it is (negative values kept).
TCallingProgramValues MessageExtraFromCallingProgram(TMessage &message);
