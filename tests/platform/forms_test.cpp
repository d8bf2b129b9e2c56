/*
 * Checks the form model: a TForm owns the components given to it, Release hands one back with its
 * owner cleared, and FindComponent looks them up by name. CentreOn places a form over another, and
 * the test checks the result near int32's limits. Controls keep a parent list apart from
 * ownership, so moving a control, freeing it or losing its parent updates both sides.
 */
#include "platform/forms.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::TComponent;
using platform::TForm;

TEST(FormModel, OwnerFreesOwnedComponentsAndReleaseHandsThemBack) {
  TForm form("Main");
  TComponent *button = form.Own(std::make_unique<TComponent>("Help"));
  form.Own(std::make_unique<TComponent>("OK"));
  EXPECT_EQ(button->Owner(), &form);
  EXPECT_EQ(form.FindComponent("Help"), button);
  EXPECT_EQ(form.FindComponent("Cancel"), nullptr);

  std::unique_ptr<TComponent> released = form.Release(button);
  ASSERT_EQ(released.get(), button);
  EXPECT_EQ(button->Owner(), nullptr);
  EXPECT_EQ(form.Components().size(), 1u);
  // Releasing a component that is no longer owned returns null.
  EXPECT_EQ(form.Release(button), nullptr);  // no longer owned
}

TEST(FormModel, CentringOnAnotherFormNeverOverflows) {
  // Reading the last two fields as width and height, an owner at 100, 50 sized 800 by 600 puts a
  // 200 by 100 dialog at 100 + (800 − 200) / 2 = 400 and 50 + (600 − 100) / 2 = 300. The third
  // case, with sizes at int32's maximum, must give max − 10.
  const struct {
    platform::TRect owner;
    platform::TRect dialog;
    int32_t left, top;
  } cases[] = {
      {{100, 50, 800, 600}, {0, 0, 200, 100}, 400, 300},
      {{0, 0, 100, 100}, {0, 0, 300, 200}, -100, -50},  // larger than its owner
      {{std::numeric_limits<int32_t>::max() - 10, 0, std::numeric_limits<int32_t>::max(), 10},
       {0, 0, std::numeric_limits<int32_t>::max(), 10},
       std::numeric_limits<int32_t>::max() - 10,
       0},
  };
  for (const auto &c : cases) {
    TForm owner;
    owner.bounds = c.owner;
    TForm dialog;
    dialog.bounds = c.dialog;
    dialog.CentreOn(owner);
    EXPECT_EQ(dialog.bounds.left, c.left);
    EXPECT_EQ(dialog.bounds.top, c.top);
  }
}

}  // namespace

namespace {

using platform::TControl;
using platform::TWinControl;

TEST(FormModel, ChildControlsAreHeldApartFromOwnership) {
  TForm form("Main");
  auto *panel = form.Own(std::make_unique<TWinControl>("Panel"));
  auto *edit = form.Own(std::make_unique<TControl>("Edit"));
  auto *label = form.Own(std::make_unique<TControl>("Label"));
  panel->SetParent(&form);
  edit->SetParent(panel);
  label->SetParent(panel);
  ASSERT_EQ(panel->ControlCount(), 2);
  EXPECT_EQ(panel->Controls()[0], edit);
  EXPECT_EQ(edit->Parent(), panel);

  edit->SetParent(&form);  // moves: leaves the panel's list
  ASSERT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls()[0], label);
  EXPECT_EQ(form.Controls().back(), edit);

  // Release returns the unique_ptr, and resetting it destroys the label, which must drop out of
  // the panel's list.
  form.Release(label).reset();  // a freed child leaves its parent's list
  EXPECT_EQ(panel->ControlCount(), 0);

  // A parent freed before its child leaves the child without one.
  auto lone = std::make_unique<TControl>("Lone");
  {
    TWinControl box;
    lone->SetParent(&box);
  }
  EXPECT_EQ(lone->Parent(), nullptr);
}

}  // namespace
