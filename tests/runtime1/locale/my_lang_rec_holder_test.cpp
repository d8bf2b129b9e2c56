/*
 * Tests the language record holder's setters and the name list that owns record holders. Each
 * setter case starts from the same sample record twice, once in a holder and once as the expected
 * value, and applies the intended change to the copy. Comparing whole records then shows that a
 * setter touched only its own field and kept the version number. The name list test checks that
 * owned holders move with their strings through Sort and Delete, and that out-of-range indexes
 * throw ListIndexError.
 */
#include "runtime1/locale/my_lang_rec_holder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every setter case starts from this record, so any field a setter changes by mistake shows up in
// the whole-record comparison.
fixed_lang_details_rec32 SampleLanguage() {
  fixed_lang_details_rec32 record;
  record.lcid = 0x041F;
  record.win_codepage = 1254;
  record.allowable_middle_letters.assign(u"'-");
  record.new_win_font.fontname.assign(u"Arial");
  record.new_win_font.fontsize = 10;
  record.nome.assign(u"Turkish");
  return record;
}

struct SetterCase {
  const char *name;
  std::function<bool(TQVDefinedLanguageHolder &)> set;
  std::function<void(fixed_lang_details_rec32 &)> expected_change;
};

// Each setter changes its own field and nothing else.
TEST(DefinedLanguageHolder, EachSetterChangesOneField) {
  // The allowables case sets twelve letters but expects ten, so truncation is part of the expected
  // change. The version 7 given to the holder must survive every setter.
  const std::vector<SetterCase> cases = {
      {"allowables", [](auto &h) { return h.SetAllowables(u"abcdefghijkl"); },
       [](auto &r) { r.allowable_middle_letters.assign(u"abcdefghij"); }},
      {"font name", [](auto &h) { return h.SetWinFontName(u"Noto Sans"); },
       [](auto &r) { r.new_win_font.fontname.assign(u"Noto Sans"); }},
      {"font size", [](auto &h) { return h.SetWinFontSize(14); },
       [](auto &r) { r.new_win_font.fontsize = 14; }},
      {"custom", [](auto &h) { return h.SetCustomLanguage(true); },
       [](auto &r) { r.custom_language = true; }},
      {"preference", [](auto &h) { return h.SetPreference(lang_a_preferida); },
       [](auto &r) { r.preference = lang_a_preferida; }},
      {"hyphen", [](auto &h) { return h.SetHyphenBreaks(true); },
       [](auto &r) { r.hyphen_breaks_word = true; }},
  };
  for (const SetterCase &c : cases) {
    SCOPED_TRACE(c.name);
    TQVDefinedLanguageHolder holder(SampleLanguage(), 7);
    fixed_lang_details_rec32 expected = SampleLanguage();
    c.expected_change(expected);
    EXPECT_TRUE(c.set(holder));
    EXPECT_EQ(holder.data, expected);
    EXPECT_EQ(holder.versionNumber, 7);
  }
}

TEST(DefinedLanguageHolder, AllowablesKeepTenLettersAndClearTheRest) {
  TQVDefinedLanguageHolder holder(SampleLanguage(), 1);
  holder.SetAllowables(u"abcdefghijkl");
  EXPECT_EQ(holder.data.allowable_middle_letters.str(), u"abcdefghij");
  // After a twelve-letter input, unit 10 is zero, so the stored text ends right after the ten kept
  // letters.
  EXPECT_EQ(holder.data.allowable_middle_letters.units[10], 0);
  holder.SetAllowables(u"x");
  // Setting a shorter text clears every unit from 1 through 10, not just the one after x, so no
  // letters of the longer value remain.
  for (size_t i = 1; i < 11; ++i) EXPECT_EQ(holder.data.allowable_middle_letters.units[i], 0);
}

// The list owns the holders: each follows its name through a sort and goes with its line.
TEST(ListOfAllNames, HoldersFollowTheirNames) {
  TListOfAllNamesStringlist names;
  names.AddObject(u"Turkish",
                  std::make_unique<TMyLangRecHolder>(TMyLangRec{u"Turkish", 0x041F, true}));
  names.AddObject(u"arabic",
                  std::make_unique<TMyLangRecHolder>(TMyLangRec{u"arabic", 0x0401, false}));
  names.AddObject(u"English",
                  std::make_unique<TMyLangRecHolder>(TMyLangRec{u"English", 0x0809, true}));
  // Sorting ignores case, so arabic comes before English and Turkish, and each holder's LangName
  // still matches its line.
  names.Sort();
  ASSERT_EQ(names.Count(), 3);
  for (int32_t i = 0; i < names.Count(); ++i)
    EXPECT_EQ(names.Objects(i)->data.LangName, names.Strings(i));
  EXPECT_EQ(names.Objects(0)->data.FLCID, 0x0401u);
  // Deleting index 1 removes English with its holder and leaves two lines. Index 2 is then out of
  // range for Delete and Strings, and IndexOf finds Turkish ignoring case.
  names.Delete(1);
  EXPECT_EQ(names.Strings(1), u"Turkish");
  EXPECT_EQ(names.IndexOf(u"TURKISH"), 1);
  EXPECT_EQ(names.IndexOf(u"English"), -1);
  EXPECT_THROW(names.Delete(2), ListIndexError);
  EXPECT_THROW((void)names.Strings(2), ListIndexError);
}

}  // namespace
