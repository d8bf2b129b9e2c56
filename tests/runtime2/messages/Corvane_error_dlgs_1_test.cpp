/*
 * Checks the message dialogs against a transcribed fixture and through scripted presenters. The
 * catalogue tests read the tab-separated fixture and compare every catalogue row with its line:
 * type, buttons, default button, caption, texts and help topic. They also check that texts can be
 * translated by name. FormatMessageText is tested apart. MessageFunctionTest installs a
 * TScriptedPresenter in SetUp and restores the previous one in TearDown; each case queues the
 * button to press, calls the function and reads back what was shown. The batch test swaps in
 * TBatchPresenter to see each function answered by its row's default button.
 */
#include "runtime2/messages/Corvane_error_dlgs_1.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/definitions/my_types_tools.h"
#include "runtime1/files/logging_utilities.h"

namespace {

// The fixture holds one line per message function, transcribed from the message tables by
// scripts/transcribe-message-tables.py: name, argument count, type letter, buttons, default
// button, caption, then the texts in order, with \r, \t and \\ escaped.
std::vector<std::vector<std::string>> ReadFixture() {
  // A missing fixture gives no rows, so the size assertion in the test fails rather than passing
  // on nothing.
  std::ifstream in(std::string(QV7_TEST_FIXTURES_DIR) + "/messages/catalogue.tsv");
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    // getline drops an empty last field, so a line ending in a tab gets it back; otherwise a row
    // whose last text is empty would have one piece too few.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

// Works on the UTF-8 bytes; bytes of multi-byte characters never equal these ASCII codes, so they
// pass through unchanged.
std::string Escaped(const std::u16string &text) {
  std::string out;
  for (char ch : platform::Utf16ToUtf8(text)) {
    if (ch == '\\')
      out += "\\\\";
    else if (ch == '\t')
      out += "\\t";
    else if (ch == '\r')
      out += "\\r";
    else
      out.push_back(ch);
  }
  return out;
}

// Maps a dialog type to the fixture's one-letter code; a value outside the listed enumerators
// reaches the final "?".
std::string TypeLetter(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return "W";
    case TMsgDlgType::mtError:
      return "E";
    case TMsgDlgType::mtInformation:
      return "I";
    case TMsgDlgType::mtConfirmation:
      return "Q";
    case TMsgDlgType::mtCustom:
      return "C";
  }
  return "?";
}

// The fixture's list of buttons as a set, named back in bit order.
std::string ButtonSetInFixtureOrder(const std::string &listed) {
  TMsgDlgButtons set = 0;
  std::stringstream split(listed);
  std::string name;
  // Each comma-separated name sets the bit whose ButtonName matches, so any order in the fixture
  // gives the same set, and an unknown name sets nothing.
  while (std::getline(split, name, ',')) {
    for (int bit = 0; bit < kMsgDlgButtonCount; ++bit) {
      if (name == ButtonName(static_cast<TMsgDlgBtn>(bit)))
        set |= static_cast<TMsgDlgButtons>(1u << bit);
    }
  }
  return ButtonNames(set);
}

TEST(MessageCatalogue, EveryRowMatchesTheTranscribedFixture) {
  const auto fixture = ReadFixture();
  // Both sides hold 140 rows. With distinct keys, each found, every catalogue row is matched
  // exactly once.
  ASSERT_EQ(fixture.size(), 140u);
  ASSERT_EQ(MessageCatalogue().size(), 140u);
  std::set<std::pair<std::string, int>> keys;
  for (const auto &fields : fixture) {
    ASSERT_GE(fields.size(), 6u);
    const std::string name = fields[0];
    const int count = std::stoi(fields[1]);
    SCOPED_TRACE(name + "/" + fields[1]);
    // Rows are keyed by name and argument count, so a name may recur with another count but never
    // with the same one.
    EXPECT_TRUE(keys.insert({name, count}).second) << "duplicate key";
    const TMessageCatalogueRow *row = FindMessageRow(name, count);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TypeLetter(row->type), fields[2]);
    EXPECT_EQ(ButtonNames(row->buttons), ButtonSetInFixtureOrder(fields[3]));
    // An absent default button or caption is written in the fixture as an empty field.
    EXPECT_EQ(row->default_button ? ButtonName(*row->default_button) : "", fields[4]);
    EXPECT_EQ(row->caption ? Escaped(LoadResString(*row->caption)) : "", fields[5]);
    // The fields after the sixth are the texts, one per piece, in order.
    ASSERT_EQ(row->PieceCount(), fields.size() - 6);
    for (size_t i = 0; i < row->PieceCount(); ++i) {
      EXPECT_EQ(Escaped(LoadResString(*row->pieces[i])), fields[6 + i]) << "piece " << i;
    }
    // A row has a nonzero help topic exactly when its buttons include Help.
    EXPECT_EQ(row->help_topic != 0, HasButton(row->buttons, TMsgDlgBtn::mbHelp));
  }
}

TEST(MessageCatalogue, HelpTopicsAreDistinctAndTextsAreTranslatable) {
  std::set<int32_t> topics;
  for (const TMessageCatalogueRow &row : MessageCatalogue()) {
    // 0 means no topic, so only rows with one must be distinct.
    if (row.help_topic == 0) continue;
    EXPECT_TRUE(topics.insert(row.help_topic).second) << row.name;
  }
  // The texts live in the package's catalogue, apart from its older entries.
  EXPECT_TRUE(ResStringExists("_QVMsg_N_DuplicatesFound_1"));
  EXPECT_EQ(LoadResStringByName("_QVMsg_N_DuplicatesFound_1"), u"%.0n duplicates found");
  // A translation set by name replaces what the row's piece loads, and clearing the translations
  // brings back the English text.
  ASSERT_TRUE(SetResStringTranslation("_QVMsg_NoProblem_1", u"kein Problem"));
  EXPECT_EQ(LoadResString(*FindMessageRow("NoProblem", 0)->pieces[0]), u"kein Problem");
  ClearResStringTranslations();
  EXPECT_EQ(LoadResString(*FindMessageRow("NoProblem", 0)->pieces[0]), u"no problem");
}

}  // namespace

namespace {

TEST(FormatMessageText, FillsEachMarkUnderTheUserSettings) {
  // %n groups thousands, so 1234567.0 with %.0n gives 1,234,567. A mark with no argument left, or
  // with an argument of the wrong kind, is left as written, and a trailing % stays too.
  const struct {
    std::u16string pattern;
    std::vector<TFormatArg> args;
    std::u16string expected;
  } cases[] = {
      {u"%.0n duplicates found", {1234567.0}, u"1,234,567 duplicates found"},
      {u"%0.n entries", {2.5}, u"2 entries"},  // a tie goes to the even neighbour
      {u"%0.n entries", {3.5}, u"4 entries"},
      {u"using <= %1.3f %% found in %s",
       {12.3456, std::u16string(u"x")},
       u"using <= 12.346 % found in x"},
      {u"%d days", {int64_t{-42}}, u"-42 days"},
      {u"%s and %s", {std::u16string(u"one")}, u"one and %s"},  // missing argument
      {u"%d of %s", {std::u16string(u"text")}, u"%d of text"},  // wrong kind stays a mark
      {u"100%", {}, u"100%"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(FormatMessageText(c.pattern, c.args), c.expected) << platform::Utf16ToUtf8(c.pattern);
  }
}

// Records the message functions' dialogs and answers from a queue.
class MessageFunctionTest : public ::testing::Test {
 protected:
  // SetDialogPresenter returns the presenter it replaced, which TearDown puts back so later tests
  // see the usual one.
  void SetUp() override { previous_ = SetDialogPresenter(presenter_); }
  void TearDown() override { SetDialogPresenter(previous_); }
  std::u16string LastMessage() const {
    // "(none)" makes a function that showed nothing fail the message comparison visibly.
    return presenter_->shown_messages.empty() ? u"(none)" : presenter_->shown_messages.back();
  }
  // One call of a message function: the button pressed, what it returns, what it showed.
  struct MessageCase {
    std::function<int64_t(platform::TForm *)> call;
    TMsgDlgBtn answer;
    int64_t expected_result;
    std::u16string expected_message;
  };
  void CheckCases(std::span<const MessageCase> cases) {
    for (const MessageCase &c : cases) {
      // The answer is queued before the call, so the presenter has a button to return when the
      // dialog shows.
      presenter_->answers.push_back({c.answer});
      EXPECT_EQ(c.call(&owner_), c.expected_result) << platform::Utf16ToUtf8(c.expected_message);
      EXPECT_EQ(LastMessage(), c.expected_message);
    }
  }
  // Shared through SetDialogPresenter, so the test reads the very queue and records the message
  // functions write to.
  std::shared_ptr<TScriptedPresenter> presenter_ = std::make_shared<TScriptedPresenter>();
  std::shared_ptr<TDialogPresenter> previous_;
  platform::TForm owner_;
};

TEST_F(MessageFunctionTest, DuplicatesAndFilesPresentCompose) {
  presenter_->answers.push_back({TMsgDlgBtn::mbOK});
  N_DuplicatesFound(&owner_, 1234567);
  EXPECT_EQ(LastMessage(), u"1,234,567 duplicates found");

  const struct {
    float present, total;
    std::u16string expected;
  } cases[] = {
      {0, 10, u"No files present on disk"},
      {-1, 0, u"No files present on disk"},
      {3, 1200, u"Only 3 files (out of 1,200) present on disk"},
      {1200, 1200, u"All 1,200 files present on disk"},
  };
  for (const auto &c : cases) {
    presenter_->answers.push_back({TMsgDlgBtn::mbOK});
    EXPECT_TRUE(NFilesPresentOnDisk(&owner_, c.present, c.total));
    EXPECT_EQ(LastMessage(), c.expected);
  }
}

TEST_F(MessageFunctionTest, FileHasHolesQuotesItsPartsAndReturnsTheButton) {
  presenter_->answers.push_back({TMsgDlgBtn::mbNoToAll});
  // The pressed button comes back as its modal result, mbNoToAll as mrNoToAll, and the file name,
  // position and context are joined with \r.
  EXPECT_EQ(FileHasHolesSoSkipIt(&owner_, u"a.txt", 37, u"the cat"), mrNoToAll);
  EXPECT_EQ(LastMessage(),
            u"a.txt\rhas \"holes\" at about 37 %\rcontext : \"the cat\"...\rSkip it?");
}

TEST_F(MessageFunctionTest, DoYouWantToSaveDescribesTheListsOrTheFile) {
  std::bitset<kListTypeCount> none;
  // With no file name and no list flags nothing is shown and no answer is needed; the result is
  // false.
  EXPECT_FALSE(DoYouWantToSave(&owner_, u"", none));
  EXPECT_TRUE(presenter_->shown_messages.empty());

  presenter_->answers.push_back({TMsgDlgBtn::mbYes});
  EXPECT_TRUE(DoYouWantToSave(&owner_, u"list.lst", none));
  EXPECT_EQ(LastMessage(), u"Save list.lst?");
  EXPECT_EQ(presenter_->shown_captions.back(), u"saving");

  std::bitset<kListTypeCount> two;
  // List types 0 and 1 are named in index order from list_type_as_string and marked "(modified)";
  // answering No returns false.
  two.set(1).set(0);
  presenter_->answers.push_back({TMsgDlgBtn::mbNo});
  EXPECT_FALSE(DoYouWantToSave(&owner_, u"list.lst", two));
  EXPECT_EQ(LastMessage(),
            u"Save " + list_type_as_string[0] + u", " + list_type_as_string[1] + u" (modified)?");
}

TEST_F(MessageFunctionTest, SelfClosingNoteClearsTheBusyFlag) {
  // Starts true so the test can see the function reset it.
  bool timed_out = true;
  presenter_->answers.push_back({TMsgDlgBtn::mbYes});
  EXPECT_TRUE(OKToHighlightCollocateInConcordance(&owner_, u"a", u"b", u"c", timed_out));
  EXPECT_FALSE(timed_out);
  // The busy flag is clear once the call returns.
  EXPECT_FALSE(Global_ErrorMessageBusy);
  EXPECT_EQ(LastMessage(),
            u"Re a in b context of cDo you want to show in this concordance or "
            u"compute a new concordance?");
  EXPECT_EQ(presenter_->shown_captions.back(), u"collocates");
}

}  // namespace

namespace {

TEST_F(MessageFunctionTest, OneTextMessagesFillTheirArgumentsAndReturnByTheirRule) {
  // Each lambda wraps the call in int64_t so bool, int and modal results compare alike. OKtoDelete
  // answered Cancel gives 0, ChangeLanguageFromXToY answered No gives mrNo, and FailedToRename
  // gives 0 even on OK.
  const MessageCase cases[] = {
      {[](auto *f) { return int64_t{InvalidWordAndFrequency(f, u"cat", 3)}; }, TMsgDlgBtn::mbOK, 1,
       u"cat has an unacceptable frequency (3) for this procedure"},
      {[](auto *f) { return int64_t{FailedToRename(f, u"a", u"b")}; }, TMsgDlgBtn::mbOK, 0,
       u"Failed to rename a as b"},
      {[](auto *f) { return int64_t{NFilesLoaded(f, 1500)}; }, TMsgDlgBtn::mbOK, 1,
       u"1,500 files loaded"},
      {[](auto *f) { return int64_t{OKtoDelete(f, u"x")}; }, TMsgDlgBtn::mbCancel, 0,
       u"OK to delete x?"},
      {[](auto *f) { return int64_t{ChangeLanguageFromXToY(f, u"English", u"German")}; },
       TMsgDlgBtn::mbNo, mrNo, u"Change Language from English  to German?"},
      {[](auto *f) { return int64_t{OKtoSaveAgainAs(f, u"w.lst")}; }, TMsgDlgBtn::mbYes, 1,
       u"OK to save again as w.lst?"},
      {[](auto *f) {
         // Its result is not compared; the lambda returns 0 so only the message counts, with 2.5
         // shown as 2.500.
         NoMutualInfoData(f, 5, 2.5f, u"corpus");
         return int64_t{0};
       },
       TMsgDlgBtn::mbOK, 0,
       u"Nothing more frequent than 5, less than 2.500 %, and with relationships as specified "
       u"found in corpus"},
  };
  CheckCases(cases);
}

TEST(MessageFunctions, BatchAnswersTheRowsDefaultButton) {
  // TBatchPresenter needs no queue; it presses the row's default button.
  auto previous = SetDialogPresenter(std::make_shared<TBatchPresenter>());
  platform::TForm owner;
  EXPECT_FALSE(OKtoDelete(&owner, u"x"));               // default Cancel
  EXPECT_FALSE(ModifySourceTextsForSet(&owner));        // default No
  EXPECT_TRUE(OKtoOverwriteWithBackupQ(&owner, u"x"));  // default Yes
  EXPECT_TRUE(UseCustomSortForLanguage(&owner, u"x"));  // no default: Yes, the first of OK/Yes
  // Restored by hand, since this test does not use the fixture's TearDown.
  SetDialogPresenter(previous);
}

}  // namespace

namespace {

TEST_F(MessageFunctionTest, SeveralTextMessagesJoinTheirPieces) {
  // Pieces are joined with \r. CouldntDoDetailedConsistencyOn shows only b.txt of /a/b.txt, and
  // FailedToFind with an empty name shows the no-file message instead.
  const MessageCase cases[] = {
      {[](auto *f) {
         return int64_t{CouldntDoDetailedConsistencyOn(f, {u"/a/b.txt", u"c.txt"})};
       },
       TMsgDlgBtn::mbOK, 1, u"Couldn't process \rb.txt\rc.txt\r. (different languages)"},
      {[](auto *f) { return int64_t{CantEditThisColumnOfData(f, 4, u"words")}; }, TMsgDlgBtn::mbOK,
       1, u"Can't edit column 4\r(only words)"},
      {[](auto *f) { return int64_t{NoChargramsFound(f)}; }, TMsgDlgBtn::mbOK, 1,
       u"No chargrams found at current settings"},
      {[](auto *f) { return int64_t{CantSortOnContextWord(f)}; }, TMsgDlgBtn::mbHelp, 1,
       u"Can't sort on context word\r(no context word specified)"},
      {[](auto *f) { return int64_t{FailedToFind(f, u"")}; }, TMsgDlgBtn::mbCancel, mrCancel,
       u"No file specified, please choose one"},
      {[](auto *f) { return int64_t{FailedToFindIni(f, u"x.ini")}; }, TMsgDlgBtn::mbOK, mrOk,
       u"Couldn't find defaults file x.ini"},
      {[](auto *f) { return int64_t{OKtoDeleteDir(f, u"/tmp/x")}; }, TMsgDlgBtn::mbOK, 1,
       u"OK to delete /tmp/x and all sub-folders of it?"},
      {[](auto *f) { return int64_t{UnderMaintenance(f, u"sorting")}; }, TMsgDlgBtn::mbOK, mrOk,
       u"This function is under maintenance,\rsorting\rWe hope to have improvements in the next "
       u"upload.\r(see Updates in the main Controller)."},
      {[](auto *f) { return int64_t{OKtoOverwriteWithBackupQ(f, u"w.lst", 3)}; },
       TMsgDlgBtn::mbYesToAll, mrYesToAll, u"(3)Overwrite w.lst (with backup)?"},
      {[](auto *f) { return int64_t{SourceIndexDifferentFromMutualIndex(f, u"a.idx", u"b.idx")}; },
       TMsgDlgBtn::mbNo, mrNo,
       u"Source Index file (a.idx)\ris not the default index file (b.idx)\rReset default "
       u"to\ra.idx\r?"},
      {[](auto *f) {
         // Sizes 2 and 5 and 12.5 percent show as "2 - 5" and "12.500 %", and the highest
         // frequency, 9, goes on its own line.
         TWordClusterSettingsRec settings;
         settings.cluster_size_min = 2;
         settings.cluster_size_max = 5;
         settings.max_working_percent = 12.5f;
         NoClustersOfSizeIn(f, 9, 3, settings, u"text.txt");
         return int64_t{0};
       },
       TMsgDlgBtn::mbOK, 0,
       u"No clusters at settings 2 - 5;  frequency 3 using <= 12.500 % found in text.txt\r"
       u"(Highest frequency was 9.)"},
      {[](auto *f) {
         ClipboardHasPicture(f);
         // Returns the busy flag so the case checks that it is 0 once the message has closed.
         return int64_t{Global_ErrorMessageBusy};
       },
       TMsgDlgBtn::mbOK, 0,
       u"data can now be pasted (paste special) as a picture; choose \"Enhanced Metafile\" format"},
  };
  CheckCases(cases);
}

}  // namespace
