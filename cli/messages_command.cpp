// qv7 messages: the catalogue of named messages, for translators, and one message shown.
#include <unistd.h>

#include <bitset>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/table_output.h"
#include "cli/terminal_presenter.h"
#include "platform/utf16_text.h"
#include "runtime2/messages/Corvane_error_dlgs_1.h"

namespace qv7 {

namespace {

const char *const kTypeNames[] = {"warning", "error", "information", "confirmation", "custom"};
// One row per text: the entry a translation names, and the dialog it belongs to.
void ListCatalogue(OutputFormat format) {
  TableWriter table(
      std::cout, format,
      {"function", "arguments", "entry", "text", "type", "buttons", "default", "help_topic"});
  for (const TMessageCatalogueRow &row : MessageCatalogue()) {
    std::vector<const TQVResourceString *> entries(row.pieces.begin(),
                                                   row.pieces.begin() + row.PieceCount());
    if (row.caption != nullptr) entries.push_back(row.caption);
    for (const TQVResourceString *entry : entries) {
      table.Row({std::string(row.name), int64_t{row.argument_count}, std::string(entry->name),
                 platform::Utf16ToUtf8(LoadResString(*entry)),
                 std::string(kTypeNames[static_cast<int>(row.type)]), ButtonNames(row.buttons),
                 std::string(row.default_button ? ButtonName(*row.default_button) : ""),
                 int64_t{row.help_topic}});
    }
  }
}

// The arguments of a shown message, read as the function wants them.
class ShowArguments {
 public:
  ShowArguments(std::string name, std::vector<std::string> values)
      : name_(std::move(name)), values_(std::move(values)) {}
  void Expect(size_t count) const {
    if (values_.size() != count)
      throw UsageError(name_ + " wants " + std::to_string(count) + " arguments");
  }
  std::u16string Text(size_t i) const { return platform::Utf8ToUtf16(values_.at(i)); }
  double Number(size_t i) const {
    try {
      size_t used = 0;
      const double value = std::stod(values_.at(i), &used);
      if (used == values_[i].size()) return value;
    } catch (const std::exception &) {
    }
    throw UsageError("'" + values_.at(i) + "' is not a number");
  }
  int32_t Integer(size_t i) const {
    const double value = Number(i);
    if (value != static_cast<int32_t>(value))
      throw UsageError("'" + values_[i] + "' is not an integer");
    return static_cast<int32_t>(value);
  }
  const std::vector<std::string> &values() const { return values_; }

 private:
  std::string name_;
  std::vector<std::string> values_;
};

using ShowFunction = std::function<int64_t(const ShowArguments &, platform::TForm &)>;

const std::map<std::string, ShowFunction> &ShowFunctions() {
  static const std::map<std::string, ShowFunction> functions = {
      {"N_DuplicatesFound",
       [](const ShowArguments &a, platform::TForm &form) {
         a.Expect(1);
         N_DuplicatesFound(&form, static_cast<float>(a.Number(0)));
         return int64_t{0};
       }},
      {"NFilesPresentOnDisk",
       [](const ShowArguments &a, platform::TForm &form) {
         a.Expect(2);
         return int64_t{NFilesPresentOnDisk(&form, static_cast<float>(a.Number(0)),
                                            static_cast<float>(a.Number(1)))};
       }},
      {"FileHasHolesSoSkipIt",
       [](const ShowArguments &a, platform::TForm &form) {
         a.Expect(3);
         return int64_t{FileHasHolesSoSkipIt(&form, a.Text(0), a.Integer(1), a.Text(2))};
       }},
      {"DoYouWantToSave",
       [](const ShowArguments &a, platform::TForm &form) {
         if (a.values().empty()) throw UsageError("DoYouWantToSave wants a file name");
         std::bitset<kListTypeCount> types;
         for (size_t i = 1; i < a.values().size(); ++i) {
           const int32_t type = a.Integer(i);
           if (type < 0 || type >= kListTypeCount) throw UsageError("no such list type");
           types.set(static_cast<size_t>(type));
         }
         return int64_t{DoYouWantToSave(&form, a.Text(0), types)};
       }},
      {"OKToHighlightCollocateInConcordance",
       [](const ShowArguments &a, platform::TForm &form) {
         a.Expect(3);
         bool timed_out = false;
         return int64_t{OKToHighlightCollocateInConcordance(&form, a.Text(0), a.Text(1), a.Text(2),
                                                            timed_out)};
       }},
  };
  return functions;
}

int ShowMessage(const std::vector<std::string> &operands, bool batch) {
  if (operands.size() < 2) throw UsageError("messages show wants a message name");
  const auto found = ShowFunctions().find(operands[1]);
  if (found == ShowFunctions().end()) {
    throw UsageError("'" + operands[1] + "' is not a message that can be shown yet");
  }
  if (batch || !::isatty(STDIN_FILENO))
    SetDialogPresenter(std::make_shared<TPrintingPresenter>(std::cout));
  platform::TForm form("qv7");
  form.bounds = {0, 0, 1024, 768};
  const int64_t result = found->second(
      ShowArguments(operands[1], std::vector<std::string>(operands.begin() + 2, operands.end())),
      form);
  std::cout << "result: " << result << "\n";
  return 0;
}

int RunMessages(const ParsedArguments &arguments) {
  const std::vector<std::string> &operands = arguments.Operands();
  if (!operands.empty() && operands[0] == "show")
    return ShowMessage(operands, arguments.Has("--batch"));
  if (!operands.empty()) throw UsageError("messages takes no operands but 'show NAME ARG...'");
  ListCatalogue(OutputFormatNamed(arguments.Value("--format", "text")));
  return 0;
}

}  // namespace

CommandSpec MessagesCommand() {
  return {"messages",
          "[show NAME [ARG ...]]",
          "the catalogue of named messages, or one message shown",
          "Without operands, lists every text of the message catalogue: the function it belongs\n"
          "to and its argument count, the catalogue entry a translation replaces, the text, and\n"
          "the dialog's type, buttons, default button and help topic. With 'show NAME ARG...',\n"
          "composes that message from the arguments and shows it: asked at a terminal, else\n"
          "printed and answered with the default button. The function's result follows as\n"
          "'result: N'.",
          {FormatOption(),
           {"--batch", "", "show prints the message and answers the default even at a terminal"}},
          RunMessages};
}

}  // namespace qv7
