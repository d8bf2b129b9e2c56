// qv7: the command-line driver of the runtime. One subcommand per job; each declares its options
// in a CommandSpec (commands.h), from which both parsing and its --help come.
//
// Exit status: 0 on success, 1 when the job failed or its output could not be written, 2 on a
// usage error. Errors are one line "qv7: ..." on standard error, with the errors nested in them
// ("problem searching a.txt for \"?*\": out of memory").
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/terminal_presenter.h"
#include "platform/descriptor_output.h"
#include "platform/error.h"
#include "platform/streams.h"
#include "platform/user_folders.h"
#include "platform/utf16_text.h"
#include "runtime1/GeneralRuntimePack1.h"
#include "runtime1/definitions/my_types.h"
#include "runtime2/GeneralRuntimePack2.h"

namespace {

constexpr size_t kSummaryColumn = 15;  // "  searchwords" and two spaces

// The corpus jobs, which most people come for, and the runtime's tools, listed apart by --help.
std::vector<qv7::CommandSpec> CorpusJobs() {
  return {qv7::ConcordCommand(),   qv7::DispersionCommand(), qv7::WordlistCommand(),
          qv7::ClustersCommand(),  qv7::KeywordsCommand(),   qv7::CollocatesCommand(),
          qv7::LemmatiseCommand(), qv7::DetectCommand(),     qv7::TextsCommand(),
          qv7::StatsCommand(),     qv7::PrintCommand(),      qv7::IndexCommand()};
}

std::vector<qv7::CommandSpec> RuntimeTools() {
  return {qv7::MessagesCommand(),    qv7::HeadingsCommand(), qv7::IconsCommand(),
          qv7::ImagelistCommand(),   qv7::RenderCommand(),   qv7::PaintCommand(),
          qv7::DoctorCommand(),      qv7::FoldersCommand(),  qv7::LocaleCommand(),
          qv7::SearchwordsCommand(), qv7::LookupCommand(),   qv7::ListCommand(),
          qv7::SortLinesCommand()};
}

// The commands under their heading, one a line: the name, then the summary in a column that
// leaves at least two spaces after the longest name.
std::string Listed(const std::string &heading, const std::vector<qv7::CommandSpec> &commands,
                   size_t column) {
  std::string text = heading + ":\n";
  for (const qv7::CommandSpec &command : commands) {
    std::string name = "  " + command.name;
    name.resize(std::max(column, name.size() + 2), ' ');
    text += name + command.summary + "\n";
  }
  return text;
}

std::string Overview() {
  return "usage: qv7 <command> [options] [operands]\n"
         "       qv7 --version\n\n" +
         Listed("Corpus jobs", CorpusJobs(), kSummaryColumn) + "\n" +
         Listed("Runtime tools", RuntimeTools(), kSummaryColumn) +
         "\n'qv7 <command> --help' describes a command and its options; 'man qv7' shows\n"
         "examples.\n";
}

// The program's version and those of the runtime libraries it runs on.
std::string VersionText() {
  return std::string("qv7 ") + QV7_VERSION + "\nQV7GeneralRuntimePack1 " +
         QV7GeneralRuntimePack1Version() + "\nQV7GeneralRuntimePack2 " +
         QV7GeneralRuntimePack2Version() + "\n";
}

bool AsksForHelp(const std::vector<std::string> &arguments) {
  for (const std::string &argument : arguments) {
    if (argument == "--") return false;
    if (argument == "--help" || argument == "-h") return true;
  }
  return false;
}

const qv7::CommandSpec *Find(const std::vector<qv7::CommandSpec> &commands,
                             const std::string &name) {
  const std::string wanted = name == "lemmatize" ? "lemmatise" : name;
  for (const qv7::CommandSpec &command : commands)
    if (command.name == wanted) return &command;
  return nullptr;
}

// Dialogs are asked at a terminal when there is one (else answered by their default button),
// and remembered answers live in the settings folder.
void SetUpDialogs() {
  if (::isatty(STDIN_FILENO)) SetDialogPresenter(std::make_shared<qv7::TTerminalPresenter>());
  Global_user_ReadWrite_folder = platform::Utf8ToUtf16(platform::SettingsFolder());
}

int Run(int argc, char **argv) {
  SetUpDialogs();
  std::vector<qv7::CommandSpec> commands = CorpusJobs();
  for (qv7::CommandSpec &tool : RuntimeTools()) commands.push_back(std::move(tool));
  if (argc < 2) throw qv7::UsageError("no command given; 'qv7 --help' lists them");
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::cout << Overview();
    return 0;
  }
  if (name == "--version") {
    std::cout << VersionText();
    return 0;
  }
  const qv7::CommandSpec *command = Find(commands, name);
  if (command == nullptr)
    throw qv7::UsageError("unknown command '" + name + "'; 'qv7 --help' lists them");
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  if (AsksForHelp(arguments)) {
    std::cout << qv7::HelpText(*command);
    return 0;
  }
  try {
    const qv7::ParsedArguments parsed = qv7::Parse(*command, arguments);
    // --force, which every command that writes files takes, lets them replace write-protected
    // files.
    std::optional<platform::ScopedReplaceOptions> force;
    if (parsed.Has(qv7::ForceOption().name)) force.emplace(platform::ReplaceOptions{true});
    return command->run(parsed);
  } catch (const qv7::SettingsError &error) {
    throw qv7::UsageError(std::string(error.what()) + " (see 'qv7 " + command->name + " --help')");
  }
}

// Runs the command; its exit status, its failure reported.
int RunAndReport(int argc, char **argv) {
  try {
    return Run(argc, argv);
  } catch (const qv7::SettingsError &error) {
    std::cout.flush();
    std::fprintf(stderr, "qv7: %s\n", error.what());
    return 2;
  } catch (const std::exception &error) {
    std::cout.flush();
    std::fprintf(stderr, "qv7: %s\n", platform::MessageOf(error).c_str());
    return 1;
  }
}

}  // namespace

int main(int argc, char **argv) {
  platform::RemoveTemporaryFilesOnSignals();
  // Standard output is written through std::cout only, so it need not wait on C's stdio at
  // every write (commands such as concord write hundreds of thousands of rows); its buffer
  // keeps the reason of a failed write.
  std::ios::sync_with_stdio(false);
  platform::DescriptorOutput output(STDOUT_FILENO);
  std::streambuf *const standard = std::cout.rdbuf(&output);
  int status = RunAndReport(argc, argv);
  // Output that did not reach its file is a failure of the job, whatever the job said.
  std::cout.flush();
  if (output.FirstError() != 0 || !std::cout) {
    std::fprintf(stderr, "qv7: write error: %s\n",
                 std::strerror(output.FirstError() != 0 ? output.FirstError() : EIO));
    if (status == 0) status = 1;
  }
  std::cout.rdbuf(standard);
  return status;
}
