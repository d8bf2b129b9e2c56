// qv7 messages: the catalogue of named messages, for translators, and one message shown.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/message_callers.h"
#include "cli/table_output.h"
#include "cli/terminal_presenter.h"
#include "platform/utf16_text.h"
#include "runtime2/messages/Corvane_error_dlgs_1.h"

namespace qv7 {

namespace {

// Indexed by the integer value of row.type: one name per value, in the enumeration's order.
const char *const kTypeNames[] = {"warning", "error", "information", "confirmation", "custom"};
// One row per text: the entry a translation names, and the dialog it belongs to.
void ListCatalogue(OutputFormat format) {
  TableWriter table(
      std::cout, format,
      {"function", "arguments", "entry", "text", "type", "buttons", "default", "help_topic"});
  // Each catalogue row gives one table row per entry, first its PieceCount pieces and then its
  // caption when it has one. Each of these rows repeats the dialog's type, buttons, default and
  // help topic, and its text is whatever LoadResString gives for that entry.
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

int ShowMessage(const std::vector<std::string> &operands, bool batch) {
  if (operands.size() < 2) throw UsageError("messages show wants a message name");
  // operands[0] is "show" and operands[1] the message name; the rest are the message's arguments,
  // and their count picks among overloads of the name.
  const std::vector<std::string> arguments(operands.begin() + 2, operands.end());
  const TMessageCaller &caller = MessageCallerFor(operands[1], arguments.size());
  // With --batch, or when standard input is not a terminal, a TPrintingPresenter writing to
  // std::cout is set as the dialog presenter before the message is composed.
  if (batch || !::isatty(STDIN_FILENO))
    SetDialogPresenter(std::make_shared<TPrintingPresenter>(std::cout));
  // The owner form the message function receives, with bounds of 1024 by 768.
  platform::TForm form("qv7");
  form.bounds = {0, 0, 1024, 768};
  const int64_t result = caller.call(arguments, form);
  std::cout << "result: " << result << "\n";
  return 0;
}

int RunMessages(const ParsedArguments &arguments) {
  const std::vector<std::string> &operands = arguments.Operands();
  // Only "show" as the first operand shows a message. Any other operands are a usage error, and
  // with none the catalogue is listed.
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
          "composes that message (any function of the catalogue) from the arguments and shows\n"
          "it: asked at a terminal, else printed and answered with the default button. Each\n"
          "argument is read by the parameter's kind: texts as they are, integers and numbers\n"
          "in full, yes or no, a tool's name (sightline), list types separated by commas\n"
          "(word_list,concordance_list), a cluster setting as SMALLEST,LARGEST,PERCENT, and a\n"
          "list of paths as the remaining arguments. Arguments that do not fit are a usage\n"
          "error naming the parameters. The function's result follows as 'result: N'.",
          {FormatOption(),
           {"--batch", "", "show prints the message and answers the default even at a terminal"}},
          RunMessages};
}

}  // namespace qv7
