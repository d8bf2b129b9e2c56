/*
 * Tests the form-walking helpers against one sample form: a property search, a listing of relevant
 * components, per-class callbacks, property tests and setters by name, and the decoding of a
 * message's parameters. SampleForm gives its components ownership links that differ from their
 * parent links, so each walk shows whether it follows owned components, children, or both.
 * TImageHolder adds a published component reference and a setter that raises, so the tests can see
 * how the setters react to both.
 */
#include "styledcontrols/components_and_ControlsU_base.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "styledcontrols/control_models.h"
#include "styledcontrols/edit_control_models.h"
#include "styledcontrols/list_control_models.h"

namespace {

using platform::TClassInfo;
using platform::TComponent;
using platform::TControl;
using platform::TForm;
using platform::TPropValue;
using platform::TWinControl;

// A control that publishes an image list, as tool bars do.
class TImageHolder : public TControl {
 public:
  using TControl::TControl;
  // Registers Images as a plain field and Level through its getter and setter, with TControl as
  // the ancestor; the static local builds the info once and hands out the same object each time.
  static const TClassInfo &StaticClass() {
    static const TClassInfo info(
        "TImageHolder", &TControl::StaticClass(),
        {platform::Published("Images", &TImageHolder::images),
         platform::Published("Level", &TImageHolder::Level, &TImageHolder::SetLevel)});
    return info;
  }
  const TClassInfo &ClassType() const override { return StaticClass(); }
  TComponent *images = nullptr;
  int32_t Level() const { return level_; }
  // Raises for a negative level.
  void SetLevel(int32_t level) {
    // TrySetPropValue reports this throw as a failure, and level_ keeps its old value.
    if (level < 0) throw std::invalid_argument("negative level");
    level_ = level;
  }

 private:
  int32_t level_ = 0;
};

// Main owns Panel, Box (also a child of Panel), Edit, an unnamed panel, Pics and Images;
// Panel holds Box and Inner, which the form does not own; the unnamed panel holds Hidden.
struct SampleForm {
  // Members are initialised in declaration order, so form exists before every Own call below.
  TForm form{"Main"};
  TWinControl *panel = form.Own(std::make_unique<TWinControl>("Panel"));
  TCheckBox *box = form.Own(std::make_unique<TCheckBox>("Box"));
  TEdit *edit = form.Own(std::make_unique<TEdit>("Edit"));
  TWinControl *unnamed = form.Own(std::make_unique<TWinControl>(""));
  TImageHolder *pics = form.Own(std::make_unique<TImageHolder>("Pics"));
  TComponent *images = form.Own(std::make_unique<TComponent>("Images"));
  // Inner and Hidden are held here rather than by the form, so a walk can reach them only through
  // their parents.
  std::unique_ptr<TCheckBox> inner = std::make_unique<TCheckBox>("Inner");
  std::unique_ptr<TCheckBox> hidden = std::make_unique<TCheckBox>("Hidden");

  SampleForm() {
    box->SetParent(panel);
    inner->SetParent(panel);
    hidden->SetParent(unnamed);
    box->checked = true;
    hidden->checked = true;
    pics->images = images;
  }
};

// Collects the names of the listed objects in list order, through each record's obj.
std::vector<std::string> Names(const TMyComponentList &list) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.Count(); ++i) names.push_back(list.Objects(i)->rec.obj->Name());
  return names;
}

TEST(FormWalks, PropertySearchVisitsOwnedComponentsAndChildrenWithoutDeduplicating) {
  SampleForm s;
  TMyComponentList list;
  // The last argument is the value the property must differ from: 0 selects checked boxes, and 1
  // selects the unchecked Inner.
  FindComponentsWPropertyOfTypes(s.form, &list, "Checked", 0);
  // Box is reached as a child of Panel and as owned; Hidden through an unnamed parent.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Box", "Box", "Hidden"}));
  EXPECT_EQ(list.Objects(0)->rec.classe, &TCheckBox::StaticClass());
  // Only checks that the call returns without a list.
  FindComponentsWPropertyOfTypes(s.form, nullptr, "Checked", 0);  // no list: nothing
  list.Clear();
  FindComponentsWPropertyOfTypes(s.form, &list, "Checked", 1);
  EXPECT_EQ(Names(list), std::vector<std::string>{"Inner"});
}

TEST(FormWalks, RelevantComponentsAreListedOnceAndUnnamedOnesStopTheWalk) {
  SampleForm s;
  TMyComponentList list;
  const TClassInfo *classes[] = {&TCheckBox::StaticClass(), &TEdit::StaticClass()};
  LoadAllRelevantComponentsOfForm(s.form, classes, &list);
  // Hidden is missing because its parent has no name; Pics is listed although it is neither class,
  // and its record carries its own class.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Box", "Inner", "Edit", "Pics"}));
  EXPECT_EQ(list.Objects(3)->rec.classe, &TImageHolder::StaticClass());  // by its images
  list.Clear();
  // With no classes, even Pics is left out.
  LoadAllRelevantComponentsOfForm(s.form, {}, &list);
  EXPECT_EQ(list.Count(), 0);
}

TEST(FormWalks, ProcsRunOncePerMatchingClassOfEachVisit) {
  SampleForm s;
  std::vector<std::string> calls;
  const TDoThisProc proc = [&](TControl &c) { calls.push_back(c.Name()); };
  // The unnamed panel gets no call of its own, although its child Hidden is visited.
  SetAllOfTheseComponentsToDoThis(s.form, proc, TCheckBox::StaticClass(),
                                  TWinControl::StaticClass());
  // Panel is a windowed control; each check box is both kinds.
  EXPECT_EQ(calls, (std::vector<std::string>{"Panel", "Box", "Box", "Inner", "Inner", "Box", "Box",
                                             "Edit", "Hidden", "Hidden"}));
  calls.clear();
  SetAllOfThisComponentsToDoThis(s.form, proc, TEdit::StaticClass());
  EXPECT_EQ(calls, std::vector<std::string>{"Edit"});
  // A default-constructed proc must be skipped without effect.
  SetAllOfThisComponentsToDoThis(s.form, TDoThisProc(), TEdit::StaticClass());  // no proc
}

TEST(FormWalks, PropertiesAreTestedAndSetByName) {
  SampleForm s;
  // Box is checked, so its Checked differs from 0.
  EXPECT_TRUE(ObjHasPropertyAndNotValue(*s.box, "Checked", 0));
  EXPECT_FALSE(ObjHasPropertyAndNotValue(*s.box, "Checked", 1));
  EXPECT_FALSE(ObjHasPropertyAndNotValue(*s.edit, "Text", 0));  // not ordinal
  EXPECT_FALSE(ObjHasPropertyAndNotValue(*s.edit, "Checked", 0));

  EXPECT_TRUE(TrySetPropValue(*s.edit, "Text", TPropValue(std::u16string(u"set"))));
  EXPECT_EQ(s.edit->text, u"set");
  EXPECT_FALSE(TrySetPropValue(*s.edit, "Text", TPropValue(int64_t{1})));
  EXPECT_FALSE(TrySetPropValue(*s.edit, "Nothing", TPropValue(true)));
  EXPECT_TRUE(TrySetPropValue(*s.pics, "Images", nullptr));
  EXPECT_EQ(s.pics->images, nullptr);

  EXPECT_TRUE(TrySetPropValue(*s.pics, "Level", TPropValue(int64_t{3})));
  EXPECT_FALSE(TrySetPropValue(*s.pics, "Level", TPropValue(int64_t{-1})));  // it raises
  // The failed set left the earlier 3 in place.
  EXPECT_EQ(s.pics->Level(), 3);
}

TEST(FormWalks, MessagesFromTheCallingProgramAreDecoded) {
  // For 0xFFFF0000, low is 0 and high is 0xFFFF; extra keeps lparam's sign, while the plain
  // decoding gives its magnitude, so INT32_MIN becomes 2147483648, which only a 64-bit value can
  // hold.
  const struct {
    uint32_t wparam;
    int32_t lparam;
    uint16_t low, high;
    int64_t extra, plain_extra;
  } cases[] = {
      {0x00020001u, 5, 1, 2, 5, 5},
      {0xFFFF0000u, -7, 0, 0xFFFF, -7, 7},
      {0, std::numeric_limits<int32_t>::min(), 0, 0, std::numeric_limits<int32_t>::min(),
       2147483648LL},
  };
  for (const auto &c : cases) {
    TMessage message{1256, c.wparam, c.lparam, 99};
    const TCallingProgramValues extra = MessageExtraFromCallingProgram(message);
    EXPECT_EQ(message.result, 0);
    EXPECT_EQ(extra.low, c.low);
    EXPECT_EQ(extra.high, c.high);
    EXPECT_EQ(extra.extra, c.extra);
    // Set nonzero again so the second call's clearing of result is checked on its own.
    message.result = 99;
    const TCallingProgramValues plain = MessageFromCallingProgram(message);
    EXPECT_EQ(message.result, 0);
    EXPECT_EQ(plain.extra, c.plain_extra);
  }
}

}  // namespace
