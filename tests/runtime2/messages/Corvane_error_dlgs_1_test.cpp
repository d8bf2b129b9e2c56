#include "runtime2/messages/Corvane_error_dlgs_1.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/utf16_text.h"

namespace {

// The fixture holds one line per message function, transcribed from the message tables by
// scripts/transcribe-message-tables.py: name, argument count, type letter, buttons, default
// button, caption, then the texts in order, with \r, \t and \\ escaped.
std::vector<std::vector<std::string>> ReadFixture() {
  std::ifstream in(std::string(QV7_TEST_FIXTURES_DIR) + "/messages/catalogue.tsv");
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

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

const char *const kButtonNames[kMsgDlgButtonCount] = {"Yes",     "No",       "OK",     "Cancel",
                                                      "Abort",   "Retry",    "Ignore", "All",
                                                      "NoToAll", "YesToAll", "Help",   "Close"};

// Buttons in the order the fixture lists them (which follows the bit order in every row).
std::string ButtonList(TMsgDlgButtons buttons) {
  std::string out;
  for (int bit = 0; bit < kMsgDlgButtonCount; ++bit) {
    if ((buttons & (1u << bit)) == 0) continue;
    if (!out.empty()) out += ",";
    out += kButtonNames[bit];
  }
  return out;
}

std::string ButtonSetInFixtureOrder(const std::string &listed) {
  TMsgDlgButtons set = 0;
  std::stringstream split(listed);
  std::string name;
  while (std::getline(split, name, ',')) {
    for (int bit = 0; bit < kMsgDlgButtonCount; ++bit) {
      if (name == kButtonNames[bit]) set |= static_cast<TMsgDlgButtons>(1u << bit);
    }
  }
  return ButtonList(set);
}

TEST(MessageCatalogue, EveryRowMatchesTheTranscribedFixture) {
  const auto fixture = ReadFixture();
  ASSERT_EQ(fixture.size(), 140u);
  ASSERT_EQ(MessageCatalogue().size(), 140u);
  std::set<std::pair<std::string, int>> keys;
  for (const auto &fields : fixture) {
    ASSERT_GE(fields.size(), 6u);
    const std::string name = fields[0];
    const int count = std::stoi(fields[1]);
    SCOPED_TRACE(name + "/" + fields[1]);
    EXPECT_TRUE(keys.insert({name, count}).second) << "duplicate key";
    const TMessageCatalogueRow *row = FindMessageRow(name, count);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TypeLetter(row->type), fields[2]);
    EXPECT_EQ(ButtonList(row->buttons), ButtonSetInFixtureOrder(fields[3]));
    EXPECT_EQ(row->default_button ? kButtonNames[static_cast<int>(*row->default_button)] : "",
              fields[4]);
    EXPECT_EQ(row->caption ? Escaped(LoadResString(*row->caption)) : "", fields[5]);
    ASSERT_EQ(row->PieceCount(), fields.size() - 6);
    for (size_t i = 0; i < row->PieceCount(); ++i) {
      EXPECT_EQ(Escaped(LoadResString(*row->pieces[i])), fields[6 + i]) << "piece " << i;
    }
    EXPECT_EQ(row->help_topic != 0, HasButton(row->buttons, TMsgDlgBtn::mbHelp));
  }
}

TEST(MessageCatalogue, HelpTopicsAreDistinctAndTextsAreTranslatable) {
  std::set<int32_t> topics;
  for (const TMessageCatalogueRow &row : MessageCatalogue()) {
    if (row.help_topic == 0) continue;
    EXPECT_TRUE(topics.insert(row.help_topic).second) << row.name;
  }
  // The texts live in the package's catalogue, apart from its older entries.
  EXPECT_TRUE(ResStringExists("_QVMsg_N_DuplicatesFound_1"));
  EXPECT_EQ(LoadResStringByName("_QVMsg_N_DuplicatesFound_1"), u"%.0n duplicates found");
  ASSERT_TRUE(SetResStringTranslation("_QVMsg_NoProblem_1", u"kein Problem"));
  EXPECT_EQ(LoadResString(*FindMessageRow("NoProblem", 0)->pieces[0]), u"kein Problem");
  ClearResStringTranslations();
  EXPECT_EQ(LoadResString(*FindMessageRow("NoProblem", 0)->pieces[0]), u"no problem");
}

}  // namespace
