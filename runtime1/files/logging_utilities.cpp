#include "runtime1/files/logging_utilities.h"

#include <chrono>
#include <memory>
#include <thread>

#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/yield_hook.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime1/files/WinGenOk.h"

namespace {

// The procedure last assigned to AYieldProcessProc; the platform's hook points at this slot.
// Never destroyed, so that a hook still installed while the package ends stays callable.
using AssignedSlot = std::shared_ptr<const TYieldProcessProc>;
AssignedSlot &Assigned() {
  static AssignedSlot *slot = new AssignedSlot();
  return *slot;
}

// Holds on to the procedure while it runs: a hook may assign another one (or none) meanwhile.
void CallAssigned(void *slot) {
  const AssignedSlot running = *static_cast<AssignedSlot *>(slot);
  if (running) (*running)();
}

}  // namespace

TYieldProcessHook AYieldProcessProc;

TYieldProcessHook &TYieldProcessHook::operator=(TYieldProcessProc proc) {
  platform::YieldHook hook;
  if (proc) {
    Assigned() = std::make_shared<const TYieldProcessProc>(std::move(proc));
    hook = {&CallAssigned, &Assigned()};
  } else {
    Assigned().reset();
  }
  platform::SetYieldHook(hook);
  return *this;
}

TYieldProcessHook::operator bool() const {
  return platform::GetYieldHook().code != nullptr;
}

TYieldProcessHook::operator TYieldProcessProc() const {
  const platform::YieldHook hook = platform::GetYieldHook();
  if (hook.code == nullptr) return {};
  if (hook.code == &CallAssigned && Assigned()) return *Assigned();
  return [hook] { hook.code(hook.object); };
}

void MyYieldProcess() {
  platform::CallYieldHook();
}

Tpanic_mode panic_mode = panic_no_panic;
bool yes_to_all = false;
bool no_to_all = false;
bool Global_ErrorMessageBusy = false;
bool keeping_log = false;

namespace {

// ---- Timed waits ----

// Yields four times and tells whether more than `seconds` have passed since `start`.
bool YieldAndCheckTimeOut(std::chrono::steady_clock::time_point start, int32_t seconds) {
  const bool hooked = static_cast<bool>(AYieldProcessProc);
  for (int i = 0; i < 4; ++i) MyYieldProcess();
  if (!hooked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return elapsed > std::chrono::seconds(seconds);
}

// Waits while `go_on` answers true; true when the time ran out first.
template <typename GoOn>
bool WaitWhile(GoOn go_on, int32_t seconds) {
  const auto start = std::chrono::steady_clock::now();
  while (go_on()) {
    if (YieldAndCheckTimeOut(start, seconds)) return true;
  }
  return false;
}

// ---- The log ----

struct LogState {
  std::u16string file_name;
  std::vector<std::u16string> pending;
  bool busy = false;
};

LogState &Log() {
  static LogState *state = new LogState();  // outlives every unit's farewell entry
  return *state;
}

std::string LittleEndianBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// Appends text to the log file (FF FE first in a new or empty file); false on failure, with
// the file as it was.
bool AppendLogText(const LogState &log, std::u16string_view text) {
  const std::string bytes = LittleEndianBytes(text);
  return platform::AppendToFile(platform::NativeFileName(log.file_name), bytes.data(), bytes.size(),
                                std::string_view("\xFF\xFE", 2));
}

void WriteLogEntry(std::u16string_view entry) {
  LogState &log = Log();
  if (!keeping_log || log.file_name.empty()) return;
  if (log.busy) {
    log.pending.emplace_back(entry);
    return;
  }
  log.busy = true;
  struct ClearBusy {
    LogState &log;
    ~ClearBusy() { log.busy = false; }
  } clear_busy{log};

  const size_t taken = log.pending.size();
  std::u16string text;
  if (taken > 0) {
    for (const std::u16string &waiting : log.pending) {
      text += waiting;
      text += CRLF;
    }
    text += CRLF;
  }
  text += LogToolTag(current_tool_var);
  text += entry;
  if (!AppendLogText(log, text)) {
    keeping_log = false;  // the waiting entries stay for a later attempt
    return;
  }
  // Entries that arrived during this write stay behind the ones just written.
  log.pending.erase(log.pending.begin(), log.pending.begin() + static_cast<long>(taken));
}

// Ends the log's last line when an entry written without a line break left it open (the
// farewell entries of the package's units do, and so may a run that ended abruptly), so that
// what comes next starts a line of its own.
void EndAnOpenLogLine() {
  LogState &log = Log();
  if (!keeping_log || log.file_name.empty() || log.busy) return;
  const std::string name = platform::NativeFileName(log.file_name);
  const auto tail = platform::ReadFileSuffix(name, 4);
  if (!tail || tail->size() < 4) return;  // no file, or nothing after the byte-order mark
  const std::vector<uint8_t> line_end = {0x0D, 0x00, 0x0A, 0x00};
  if (*tail == line_end) return;
  if (!AppendLogText(log, CRLF)) keeping_log = false;
}

// Makes sure the log service ends after every unit that writes a farewell entry: those units
// call this from their start-up, so the service's end is registered before their own.
struct LogServiceEnd {
  ~LogServiceEnd() { FinishLogging(); }
};

}  // namespace

bool WaitTillDone(const bool &done, int32_t seconds) {
  if (done) return false;
  return WaitWhile([&] { return !done; }, seconds);
}

bool WaitedFor(const bool &busy, int32_t seconds) {
  if (!busy) return false;
  return WaitWhile([&] { return busy; }, seconds);
}

bool EspereFuncao(const std::function<bool()> &test, int32_t seconds) {
  if (!test || !test()) return false;
  return WaitWhile([&] { return test(); }, seconds);
}

void SetLogFilename(const std::u16string &name) {
  Log().file_name = name;
}

std::u16string GetLogFilename() {
  return Log().file_name;
}

std::u16string LogToolTag(tool_type tool) {
  switch (tool) {
    case tt_tallyman:
      return u"(TL): ";
    case tt_sightline:
      return u"(SL): ";
    case tt_salient:
      return u"(SA): ";
    case tt_Chargrams:
      return u"(CHRG): ";
    case tt_shell:
      return u"(QV" + platform::Utf8ToUtf16(std::to_string(CurrentQVMajorVersion)) + u"): ";
    case tt_text_converter:
      return u"(TXC): ";
    case tt_QVconcgram:
      return u"(CGR): ";
    case tt_language_chooser:
      return u"(LNG): ";
    case tt_viewer_aligner:
      return u"(VA): ";
    case tt_character_profiler:
      return u"(CA): ";
    case tt_minimal_pairs:
      return u"(MP): ";
    case tt_file_utilities:
      return u"(FU): ";
    case tt_API_tool:
      return u"(API): ";
    case tt_file_viewer:
      return u"(FV): ";
    case tt_corpus_checker:
      return u"(CC): ";
    case tt_wordbuf:
      return u"(WDB): ";
    default:
      return u"(\?\?)";  // escaped: not a trigraph
  }
}

void AddToLogFile(std::u16string_view text, bool line_break) {
  if (!line_break) {
    WriteLogEntry(text);
    return;
  }
  std::u16string entry(text);
  entry += CRLF;
  WriteLogEntry(entry);
}

void AddToLogFile(std::u16string_view text) {
  AddToLogFile(text, true);
}

void StartNewLogSection() {
  EndAnOpenLogLine();
  AddToLogFile(u"**********");
  AddToLogFile(u"LOG STARTED at " + platform::FormatDateTime(u"c", platform::NowAsDateTime(),
                                                             UserDefaultFormatSettings));
}

void ClearLogFile() {
  const std::u16string name = GetLogFilename();
  if (name.empty()) return;
  const std::string native = platform::NativeFileName(name);
  if (!platform::FileExists(native)) return;
  if (!platform::DeleteFileNamed(native)) return;
  StartNewLogSection();
}

bool &LogWriterBusy() {
  return Log().busy;
}

const std::vector<std::u16string> &PendingLogEntries() {
  return Log().pending;
}

void FinishLogging() {
  LogState &log = Log();
  if (!log.pending.empty() && !log.busy) {
    std::u16string joined;
    for (size_t i = 0; i < log.pending.size(); ++i) {
      if (i > 0) joined += CRLF;
      joined += log.pending[i];
    }
    log.pending.clear();
    AddToLogFile(joined, true);
  }
  EndAnOpenLogLine();
  log.pending.clear();
  log.file_name.clear();
}

void RegisterLogServiceEnd() {
  static LogServiceEnd end;
  (void)end;
}

namespace {
const bool log_service_end_registered = (RegisterLogServiceEnd(), true);
}  // namespace
