/*
 * Tests for the stylable form in TMSStyleableF.h, driven through Show, Dispatch, BeforeDestruction
 * and destruction. The form reads its settings file when shown and writes it once, either at
 * BeforeDestruction or in the destructor; a save that fails is logged and not raised. A shell
 * broadcast restyles the form from GlobalTMSStyle, and a nested broadcast during a restyle is
 * ignored. AddAFormStyler records the named controls that follow the resolution in
 * ComponentsToResize. Show and a resolution message then resize those controls' rows and swap
 * their image lists. The form code reads process-wide globals, so the fixture puts them back after
 * each test.
 */
#include "styledcontrols/TMSStyleableF.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/utf16_text.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/painting/MyTMSStyleBase.h"
#include "styledcontrols/ColourListBoxesAndCombos.h"
#include "styledcontrols/MyStyledTMSComponents.h"
#include "styledcontrols/Tool_imagelist_master.h"
#include "styledcontrols/edit_control_models.h"
#include "styledcontrols/menu_and_bar_models.h"
#include "test_support.h"

namespace {

using platform::TComponent;
using test_support::TempDir;

std::u16string U16(const std::string &text) {
  return platform::Utf8ToUtf16(text);
}

// Puts the process-wide style, icon and yield settings back after each test.
class StylableFormTest : public ::testing::Test {
 protected:
  // Every global the form reads or writes is reset here, so a style, icon size, yield hook or log
  // file set by one test cannot reach the next.
  void TearDown() override {
    GlobalTMSStyle = tms_white;
    GlobalImageHeight = 20;
    GlobalImageDimension = dim20;
    GlobalMonitorFontScale = 1.0f;
    AYieldProcessProc = TYieldProcessProc();
    keeping_log = false;
    SetLogFilename(u"");
  }
};

// A form that keeps its settings in a file of the test's choosing.
class SettingsForm : public TTMSStylableForm {
 public:
  explicit SettingsForm(std::u16string ini)
      : TTMSStylableForm("SettingsForm"), ini_(std::move(ini)) {
    // The form owns the edit through Own and keeps only a raw pointer to it. The edit's text is
    // the value whose saving and reading back the tests check.
    edit = Own(std::make_unique<TEdit>("Edit1"));
    edit->SetParent(this);
  }
  // An empty name turns off both reading and writing of settings, as
  // AFormWithoutASettingsNameReadsAndWritesNothing shows.
  std::u16string TheIniName() const override { return ini_; }
  TEdit *edit;

 private:
  std::u16string ini_;
};

// Adds a control of type C that the form owns. Only a TControl gets the form as its parent, so a
// plain component can also be added.
template <class C>
C *Add(TTMSStylableForm &form, std::string name) {
  C *control = form.Own(std::make_unique<C>(std::move(name)));
  if (auto *c = dynamic_cast<platform::TControl *>(control)) c->SetParent(&form);
  return control;
}

// The first block saves at BeforeDestruction and then removes the file. The file is still gone
// after the destructor runs, so the destructor does not save a second time.
TEST_F(StylableFormTest, SettingsAreReadWhenShownAndSavedWhenDestroyed) {
  TempDir dir;
  const std::string ini = dir / "settings/forms.ini";  // the folder is made on saving
  {
    SettingsForm form(U16(ini));
    form.Show();
    form.edit->text = u"hello";
    form.BeforeDestruction();
    EXPECT_TRUE(std::filesystem::exists(ini));
    std::filesystem::remove(ini);
  }  // saved once only: the destructor does not write again
  EXPECT_FALSE(std::filesystem::exists(ini));
  {
    // Deleted without BeforeDestruction: saved under the name read at FormShow.
    auto form = std::make_unique<SettingsForm>(U16(ini));
    form->Show();
    form->edit->text = u"kept";
    form.reset();
  }
  // The value from the file replaces the design-time "design" text when the form is shown, which
  // proves the destructor alone saved "kept".
  SettingsForm again(U16(ini));
  again.edit->text = u"design";
  again.Show();
  EXPECT_EQ(again.edit->text, u"kept");
}

TEST_F(StylableFormTest, AFormWithoutASettingsNameReadsAndWritesNothing) {
  TempDir dir;
  const std::string ini = dir / "forms.ini";
  {  // a settings file holding the edit's section
    SettingsForm writer(U16(ini));
    writer.Show();
    writer.edit->text = u"from the file";
  }
  ASSERT_TRUE(std::filesystem::exists(ini));
  const auto before = test_support::ReadAll(ini);
  SettingsForm form(u"");
  form.edit->text = u"design";
  form.Show();
  EXPECT_EQ(form.edit->text, u"design");
  form.edit->text = u"changed";
  form.BeforeDestruction();
  // The file is byte for byte the same, and the folder still holds that one file, so nothing was
  // written anywhere under another name.
  EXPECT_EQ(test_support::ReadAll(ini), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(StylableFormTest, ASaveThatFailsWhileDestroyingIsLoggedNotRaised) {
  TempDir dir;
  test_support::WriteAll(dir / "a-file", {'x'});
  const std::string log = dir / "log.txt";
  SetLogFilename(U16(log));
  keeping_log = true;
  // Both ways a form can end are run: with true, BeforeDestruction tries the save and the
  // destructor does not. Each form must log exactly one entry.
  for (bool before_destruction : {true, false}) {
    SCOPED_TRACE(before_destruction);
    // The folder of the settings file cannot be made: a file stands in its way.
    auto form = std::make_unique<SettingsForm>(U16(dir / "a-file/sub/forms.ini"));
    form->Show();
    if (before_destruction) {
      EXPECT_NO_THROW(form->BeforeDestruction());
    }
    EXPECT_NO_THROW(form.reset());
  }
  const auto bytes = test_support::ReadAll(log);
  std::u16string text;
  // Skips the first two bytes of the log and joins each later pair, low byte first, into one
  // UTF-16 unit. A trailing odd byte is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  const std::string entry =
      "The settings of form SettingsForm could not be saved in " + (dir / "a-file/sub/forms.ini");
  const std::string logged = platform::Utf16ToUtf8(text);
  const size_t first = logged.find(entry);
  ASSERT_NE(first, std::string::npos) << logged;
  const size_t second = logged.find(entry, first + 1);  // once for each form
  EXPECT_NE(second, std::string::npos);
  // Exactly two entries in all, one for each pass of the loop, so neither path logs twice.
  EXPECT_EQ(logged.find(entry, second + 1), std::string::npos);
}

TEST_F(StylableFormTest, OnlyTheStyleBroadcastRestylesAndOnlyWhenTheColourDiffers) {
  const int32_t graphite = GetABaseTMSBackgroundColour(tms_graphite);
  const int32_t white = GetABaseTMSBackgroundColour(tms_white);
  ASSERT_NE(graphite, white);
  // Each case gives one message, the form colour before it, and what must follow: the yield count,
  // the colour, and whether the form repaints and its styler takes the new style.
  const struct {
    const char *what;
    uint32_t msg;
    uintptr_t wparam;
    int32_t colour_before;
    int yields;
    int32_t colour_after;
    bool restyled;
  } cases[] = {
      {"702", WM_BROADCAST_BY_SHELL, 702, white, 0, white, false},
      {"704", WM_BROADCAST_BY_SHELL, 704, white, 0, white, false},
      {"703", WM_BROADCAST_BY_SHELL, 703, white, 1, graphite, true},
      {"703 in the low 16 bits", WM_BROADCAST_BY_SHELL, (7u << 16) | 703u, white, 1, graphite,
       true},
      {"703 with the colour already the style's", WM_BROADCAST_BY_SHELL, 703, graphite, 1, graphite,
       false},
      {"703 in another message", 0x0400, 703, white, 0, white, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    GlobalTMSStyle = tms_white;
    TTMSStylableForm form;
    form.AddAFormStyler();
    form.colour = c.colour_before;
    int repaints = 0;
    form.on_invalidate = [&] { ++repaints; };
    int yields = 0;
    AYieldProcessProc = [&] { ++yields; };
    // The style is changed after the form has been built, so the broadcast alone decides whether
    // the form catches up.
    GlobalTMSStyle = tms_graphite;

    TFormMessage message{c.msg, c.wparam, -5, 99};
    form.Dispatch(message);
    EXPECT_EQ(yields, c.yields);
    EXPECT_EQ(form.colour, c.colour_after);
    EXPECT_EQ(repaints, c.restyled ? 1 : 0);
    EXPECT_EQ(form.GetFormStyler()->Style(), c.restyled ? tms_graphite : tms_white);
    // A handled broadcast sets the result to 0. Any other message keeps the 99 it came with.
    EXPECT_EQ(message.result, c.msg == WM_BROADCAST_BY_SHELL ? 0 : 99);
    AYieldProcessProc = TYieldProcessProc();
  }
}

TEST_F(StylableFormTest, AStyleChangeArrivingDuringARestyleIsIgnoredAndTheLatestStyleWins) {
  TTMSStylableForm form;
  form.AddAFormStyler();
  int yields = 0;
  int repaints = 0;
  form.on_invalidate = [&] { ++repaints; };
  // The first yield changes the style again and sends a nested broadcast. That broadcast must be
  // ignored, and the yield counter shows whether it ran a second restyle.
  AYieldProcessProc = [&] {
    if (++yields > 1) return;
    // While the first change lets messages through, the user picks yet another style.
    GlobalTMSStyle = tms_slate;
    TFormMessage again{WM_BROADCAST_BY_SHELL, 703, 0, 0};
    form.Dispatch(again);
  };
  GlobalTMSStyle = tms_rose;
  TFormMessage message{WM_BROADCAST_BY_SHELL, 703, 0, 0};
  form.Dispatch(message);
  EXPECT_EQ(yields, 1);  // neither the nested broadcast nor the styler's event ran it again
  EXPECT_EQ(repaints, 1);
  // The outer restyle reads GlobalTMSStyle after yielding, so the style set during the yield
  // (slate) wins over rose.
  EXPECT_EQ(form.colour, GetABaseTMSBackgroundColour(tms_slate));
  EXPECT_EQ(form.GetFormStyler()->Style(), tms_slate);
  // Afterwards a change is taken again.
  AYieldProcessProc = TYieldProcessProc();
  // After the guarded restyle ends, a new broadcast is handled again, so the guard was cleared.
  GlobalTMSStyle = tms_olive;
  form.Dispatch(message);
  EXPECT_EQ(form.colour, GetABaseTMSBackgroundColour(tms_olive));
}

// A form holding one control of each kind that follows the resolution.
struct ResizingForm {
  // The 11-pixel row heights match no computed height, so a changed value shows the control was
  // resized. The unnamed list box and the plain edit must stay unlisted. The styler is added last,
  // after the controls it is to list.
  ResizingForm() {
    list = Add<TListBox>(form, "List");
    list->item_height = 11;
    check_list = Add<TCheckListBox>(form, "CheckList");
    check_list->item_height = 11;
    unnamed = Add<TListBox>(form, "");
    unnamed->item_height = 11;
    grid = Add<TDrawGrid>(form, "Grid");
    combo = Add<TColourSharingCombo>(form, "Colours");
    colour_list = Add<TColourSharingListbox>(form, "ColourList");
    columns = Add<TStyledColumnListbox>(form, "Columns");
    columns->item_height = 11;
    check = Add<TAdvOfficeCheckBox>(form, "Check");
    tabs = Add<TAdvOfficeTabSet>(form, "Tabs");
    tabs->design_font.points = 10;
    tabs->font.points = 10;
    button = Add<TButton>(form, "Button");
    button->images = ImageListOfDimension(dim20);
    smooth = Add<TAdvSmoothButton>(form, "Smooth");
    smooth->images = ImageListOfDimension(dim20);
    glow = Add<TAdvGlowButton>(form, "Glow");
    glow->images = ImageListOfDimension(dim20);
    glow->image_index = 3;
    glow_without_icon = Add<TAdvGlowButton>(form, "GlowPlain");
    glow_without_icon->images = ImageListOfDimension(dim20);
    edit = Add<TEdit>(form, "Edit");
    form.AddAFormStyler();
  }
  TTMSStylableForm form;
  TListBox *list, *check_list, *unnamed;
  TDrawGrid *grid;
  TColourSharingCombo *combo;
  TColourSharingListbox *colour_list;
  TStyledColumnListbox *columns;
  TAdvOfficeCheckBox *check;
  TAdvOfficeTabSet *tabs;
  TButton *button;
  TAdvSmoothButton *smooth;
  TAdvGlowButton *glow, *glow_without_icon;
  TEdit *edit;
};

TEST_F(StylableFormTest, TheStylerListsTheNamedControlsThatFollowTheResolution) {
  GlobalTMSStyle = tms_cream;
  ResizingForm f;
  TAdvFormStyler *styler = f.form.GetFormStyler();
  ASSERT_NE(styler, nullptr);
  EXPECT_EQ(styler->Style(), tms_cream);
  EXPECT_EQ(styler->Owner(), &f.form);
  std::vector<std::string> listed;
  for (int32_t i = 0; i < f.form.ComponentsToResize.Count(); ++i)
    listed.push_back(f.form.ComponentsToResize.Objects(i)->rec.obj->Name());
  // The controls are listed in the order they were added. The unnamed list box and the edit are
  // missing from the list.
  EXPECT_EQ(listed, (std::vector<std::string>{"List", "CheckList", "Grid", "Colours", "ColourList",
                                              "Columns", "Check", "Tabs", "Button", "Smooth",
                                              "Glow", "GlowPlain"}));
  f.form.AddAFormStyler();  // again: the same styler, nothing listed twice
  EXPECT_EQ(f.form.GetFormStyler(), styler);
  EXPECT_EQ(f.form.ComponentsToResize.Count(), static_cast<int32_t>(listed.size()));

  GlobalTMSStyle = tms_sky;
  // Show brings the styler to the current style, and Activate puts back the background colour of
  // that style over the 1 set just before.
  f.form.Show();
  EXPECT_EQ(styler->Style(), tms_sky);
  f.form.colour = 1;
  f.form.Activate();
  EXPECT_EQ(f.form.colour, GetABaseTMSBackgroundColour(tms_sky));
  EXPECT_EQ(f.form.Close(), TCloseAction::caHide);
}

TEST_F(StylableFormTest, RowHeightsAndIconSizeFollowThePixelsPerInch) {
  const struct {
    int32_t ppi;
    double font_scale;
    int32_t image_height;
    // The expected heights come from the cases themselves. For example, 144 pixels per inch gives
    // 32-pixel icons and 26-pixel rows, and 96 at scale 1.0 changes nothing.
    int32_t row_height;  // 0: nothing is resized
    int32_t tab_points;
  } cases[] = {
      {96, 1.0, 20, 0, 10},   {120, 1.0, 24, 19, 10}, {144, 1.0, 32, 26, 10},
      {192, 1.0, 40, 32, 10}, {240, 1.0, 48, 38, 10}, {72, 1.0, 16, 13, 10},
      {96, 1.25, 20, 16, 12},  // a font scale alone resizes; 12.5 points round to the even 12
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ppi);
    ResizingForm f;
    f.form.pixels_per_inch = c.ppi;
    f.form.font_scale = c.font_scale;
    f.form.Show();
    const bool resized = c.row_height != 0;
    EXPECT_EQ(GlobalImageHeight, c.image_height);
    EXPECT_EQ(GlobalImageDimension, IntegerToImageDimension(c.image_height));
    EXPECT_EQ(f.form.needs_size_adjust, resized);
    EXPECT_EQ(f.unnamed->item_height, 11);  // not listed: unnamed
    EXPECT_EQ(f.tabs->font.points, c.tab_points);
    // The smooth button is listed but keeps its 20-pixel list at every resolution.
    EXPECT_EQ(f.smooth->images, ImageListOfDimension(dim20));  // keeps its list
    if (resized) {
      EXPECT_EQ(f.list->item_height, c.row_height);
      EXPECT_EQ(f.check_list->item_height, c.row_height);
      EXPECT_EQ(f.grid->default_row_height, c.row_height);
      EXPECT_EQ(f.combo->item_height, c.row_height);
      EXPECT_EQ(f.check->mark_side, c.image_height);
      EXPECT_EQ(f.columns->item_height, 20);  // its own rule: "gh" of 16 pixels x 5 / 4
      EXPECT_EQ(f.button->images, ImageListOfDimension(IntegerToImageDimension(c.image_height)));
      // The glow button has an image index, so it takes the main list of the current icon height.
      // The one without an icon takes the same sized list as the push button.
      EXPECT_EQ(f.glow->images, &ImageListMain());
      EXPECT_EQ(f.glow_without_icon->images, f.button->images);
    } else {
      EXPECT_EQ(f.list->item_height, 11);
      EXPECT_EQ(f.check_list->item_height, 11);
      EXPECT_EQ(f.grid->default_row_height, 24);
      EXPECT_EQ(f.combo->item_height, 16);
      EXPECT_EQ(f.check->mark_side, 16);
      EXPECT_EQ(f.columns->item_height, 11);
      EXPECT_EQ(f.button->images, ImageListOfDimension(dim20));
    }
  }
}

TEST_F(StylableFormTest, ImageListsTakeTheGivenSizeButAGlowButtonWithAnIconTheCurrentOne) {
  ResizingForm f;
  GlobalImageHeight = 20;
  // Given dim48, the push button and the glow button without an icon take the 48-pixel list. The
  // glow button with an icon follows GlobalImageHeight, which is still 20.
  f.form.ReadjustSizeRelevantComponents(dim48);
  EXPECT_EQ(f.button->images, ImageListOfDimension(dim48));
  EXPECT_EQ(f.glow_without_icon->images, ImageListOfDimension(dim48));
  EXPECT_EQ(f.glow->images, ImageListOfDimension(dim20));
  EXPECT_EQ(f.smooth->images, ImageListOfDimension(dim20));
  EXPECT_EQ(f.list->item_height, 16);
}

TEST_F(StylableFormTest, AResolutionChangeRescalesAndResizesEvenWhenItGoesBackTo96) {
  ResizingForm f;
  f.form.bounds = {10, 20, 800, 600};
  f.edit->bounds = {8, 8, 101, 21};
  f.form.Show();
  ASSERT_FALSE(f.form.needs_size_adjust);

  platform::TRect recommended{0, 0, 1000, 750};
  // The low 16 bits of wparam carry the new resolution, and lparam points to the suggested
  // rectangle.
  TFormMessage to120{WM_DPICHANGED, 120 | (120u << 16), reinterpret_cast<intptr_t>(&recommended)};
  f.form.Dispatch(to120);
  EXPECT_EQ(f.form.pixels_per_inch, 120);
  EXPECT_EQ(f.form.Win_recommended_size, recommended);
  // The form keeps its first two values and takes the last two from the suggested rectangle. The
  // edit is scaled by 120/96: 8 becomes 10, and 101 becomes 126.25, stored as 126.
  EXPECT_EQ(f.form.bounds, (platform::TRect{10, 20, 1000, 750}));
  EXPECT_EQ(f.edit->bounds, (platform::TRect{10, 10, 126, 26}));  // 126.25, 26.25
  EXPECT_TRUE(f.form.needs_size_adjust);
  EXPECT_EQ(f.list->item_height, 19);
  EXPECT_EQ(f.colour_list->item_height, 20);  // 16 design pixels at 120 pixels per inch

  TFormMessage to96{WM_DPICHANGED, 96, 0};  // no rectangle: the last one stays
  f.form.Dispatch(to96);
  EXPECT_TRUE(f.form.needs_size_adjust);  // once set, it stays
  EXPECT_EQ(f.list->item_height, 16);     // resized again at 96
  EXPECT_EQ(f.colour_list->item_height, 16);
  EXPECT_EQ(f.form.Win_recommended_size, recommended);
  // The form's last two values are scaled back by 96/120, so 1000 becomes 800 and 750 becomes 600.
  EXPECT_EQ(f.form.bounds, (platform::TRect{10, 20, 800, 600}));

  // A message without a resolution, and one the form does not know, change nothing.
  for (TFormMessage message :
       {TFormMessage{WM_DPICHANGED, 0x00780000u, 0},
        TFormMessage{0x1234, 144, reinterpret_cast<intptr_t>(&recommended)}}) {
    SCOPED_TRACE(message.msg);
    f.list->item_height = 5;
    f.form.Dispatch(message);
    EXPECT_EQ(f.form.pixels_per_inch, 96);
    EXPECT_EQ(f.form.bounds, (platform::TRect{10, 20, 800, 600}));
    EXPECT_EQ(f.list->item_height, 5);
  }
}

TEST_F(StylableFormTest, AControlFreedAfterItWasListedIsPassedOver) {
  ResizingForm f;
  TComponent *grid = f.grid;
  // Release hands over ownership and reset frees the grid. ComponentsToResize still holds a record
  // for it, and Show must skip that record without touching freed memory.
  f.form.Release(grid).reset();  // freed; its record stays in ComponentsToResize
  f.form.pixels_per_inch = 144;
  EXPECT_NO_FATAL_FAILURE(f.form.Show());
  // The list is still resized to the 26-pixel row height of 144 pixels per inch from the table
  // above.
  EXPECT_EQ(f.list->item_height, 26);
}

}  // namespace
