/*
 * Tests the control models. Each kind must be registered by name under its ancestor. Item indexes
 * and check marks must follow the items, the combo box must keep its history, spin edits must keep
 * their limits and rounding, a memo's text must match its lines, and a list box must draw its
 * items onto a recording canvas. Several checks go through both the model's own methods and the
 * property registry by name, so the two routes must agree.
 */
#include "styledcontrols/control_models.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/recording_canvas.h"
#include "styledcontrols/edit_control_models.h"
#include "styledcontrols/list_control_models.h"

namespace {

using platform::FindClass;
using platform::GetPropValue;
using platform::SetPropValue;
using platform::TPropValue;

TEST(ControlModels, EveryKindIsRegisteredUnderItsNameWithItsFamily) {
  const struct {
    const char *name;
    const char *ancestor;
  } cases[] = {
      {"TListBox", "TWinControl"},
      {"TCheckListBox", "TListBox"},
      {"TComboBox", "TWinControl"},
      {"TCheckBox", "TWinControl"},
      {"TRadioButton", "TWinControl"},
      {"TSpinEdit", "TWinControl"},
      {"TFloatSpinEdit", "TWinControl"},
      {"TDatePicker", "TWinControl"},
      {"TRadioGroup", "TWinControl"},
      {"TCheckGroup", "TWinControl"},
      {"TEdit", "TWinControl"},
      {"TMemo", "TWinControl"},
      {"TRichEdit", "TMemo"},
      {"TFileNameEdit", "TEdit"},
      {"TFolderNameEdit", "TEdit"},
      {"TMultiFileNameEdit", "TFileNameEdit"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const platform::TClassInfo *info = FindClass(c.name);
    ASSERT_NE(info, nullptr);
    // Asserted first because the next line dereferences the ancestor's info.
    ASSERT_NE(FindClass(c.ancestor), nullptr);
    EXPECT_TRUE(info->InheritsFrom(*FindClass(c.ancestor)));
  }
  // Sibling kinds do not inherit from one another.
  EXPECT_FALSE(FindClass("TEdit")->InheritsFrom(*FindClass("TMemo")));
}

TEST(ControlModels, ItemIndexesNeverPointOutsideTheItems) {
  TListBox box;
  box.items.Add(u"a");
  box.items.Add(u"b");
  box.SetItemIndex(1);
  EXPECT_EQ(box.ItemIndex(), 1);
  box.items.Delete(1);  // the selected item went away
  EXPECT_EQ(box.ItemIndex(), -1);
  // An index past the items gives -1 rather than being clamped to the last item.
  box.SetItemIndex(5);
  EXPECT_EQ(box.ItemIndex(), -1);
  // Through the registry too.
  ASSERT_TRUE(SetPropValue(box, "ItemIndex", TPropValue(int64_t{0})));
  EXPECT_EQ(GetPropValue(box, "ItemIndex"), TPropValue(int64_t{0}));

  TRadioGroup group;
  // These items are a plain vector changed directly, and the index read back must still fall to -1
  // once it points past them.
  group.items = {u"x", u"y"};
  group.SetItemIndex(2);
  EXPECT_EQ(group.ItemIndex(), -1);
  group.SetItemIndex(1);
  group.items.pop_back();
  EXPECT_EQ(group.ItemIndex(), -1);
}

TEST(ControlModels, CheckMarksBelongToExistingItemsOnly) {
  TCheckListBox box;
  box.SetChecked(0, true);  // no items yet: ignored
  box.items.Add(u"a");
  box.items.Add(u"b");
  EXPECT_FALSE(box.Checked(0));
  box.SetChecked(1, true);
  EXPECT_TRUE(box.Checked(1));
  EXPECT_FALSE(box.Checked(2));
  box.items.Add(u"c");  // added later: clear
  EXPECT_FALSE(box.Checked(2));

  TCheckGroup group;
  group.items = {u"x", u"y"};
  // A negative index changes nothing, so no item gets checked.
  group.SetChecked(-1, true);
  group.SetChecked(1, true);
  EXPECT_FALSE(group.Checked(0));
  EXPECT_TRUE(group.Checked(1));
}

TEST(ControlModels, ComboHistoryPutsTheTextFirstOnce) {
  const struct {
    std::vector<std::u16string> items;
    std::u16string text;
    std::vector<std::u16string> after;
  } cases[] = {
      {{u"b", u"c"}, u"a", {u"a", u"b", u"c"}},
      {{u"b", u"c"}, u"C", {u"c", u"b"}},  // an equal item moves up, keeping its spelling
      {{u"b"}, u"", {u"b"}},               // an empty text adds nothing
  };
  for (const auto &c : cases) {
    TComboBox combo;
    for (const auto &item : c.items) combo.items.Add(item);
    combo.text = c.text;
    combo.UpdateHistory();
    std::vector<std::u16string> got;
    for (int32_t i = 0; i < combo.items.Count(); ++i) got.push_back(combo.items.Get(i));
    EXPECT_EQ(got, c.after);
    // With an empty text, no selection is expected.
    if (!c.text.empty()) {
      // The text that was moved or added first is selected.
      EXPECT_EQ(combo.ItemIndex(), 0);
    }
  }
}

TEST(ControlModels, SpinValuesStayInTheirLimitsAndFractionsOnlyInFractionalMode) {
  TSpinEdit spin;
  spin.SetValue(-40);
  EXPECT_EQ(spin.Value(), -40);  // no limits set
  spin.min_value = 1;
  spin.max_value = 10;
  // With limits set, 40 is held at the maximum of 10.
  spin.SetValue(40);
  EXPECT_EQ(spin.Value(), 10);

  TFloatSpinEdit fraction;
  fraction.SetValue(2.5);
  EXPECT_EQ(fraction.Value(), 2.0);  // ties to even
  fraction.fractional = true;
  fraction.SetValue(2.5);
  EXPECT_EQ(fraction.Value(), 2.5);
  // NaN is ignored, so the earlier 2.5 stays.
  fraction.SetValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(fraction.Value(), 2.5);
}

TEST(ControlModels, MemoTextIsItsLines) {
  TMemo memo;
  // Both CRLF and LF split lines, and the trailing break adds no empty line.
  ASSERT_TRUE(SetPropValue(memo, "Text", TPropValue(std::u16string(u"one\r\ntwo\nthree\r\n"))));
  EXPECT_EQ(memo.lines, (std::vector<std::u16string>{u"one", u"two", u"three"}));
  // Reading the text back joins every line with CRLF, the last line included.
  EXPECT_EQ(GetPropValue(memo, "Text"), TPropValue(std::u16string(u"one\r\ntwo\r\nthree\r\n")));
}

TEST(ControlModels, ListBoxPaintsTheItemTextClippedToItsRectangle) {
  TListBox box;
  box.items.Add(u"alpha");
  platform::RecordingCanvas canvas;
  // Draws item 0 in the selected state within the strip from y 16 to 32.
  box.DrawItem(canvas, 0, {0, 16, 40, 32}, odSelected);
  box.DrawItem(canvas, 3, {0, 32, 40, 48}, 0);  // no such item: nothing
  const auto &ops = canvas.Ops();
  ASSERT_EQ(ops.size(), 2u);  // the fill, then the text, of item 0 only
  EXPECT_EQ(ops[0].kind, platform::CanvasOpKind::fill);
  EXPECT_EQ(ops[1].text, u"alpha");
  // The text is clipped to the item's own rectangle.
  EXPECT_EQ(ops[1].clip, (platform::Rect{0, 16, 40, 32}));
}

}  // namespace
