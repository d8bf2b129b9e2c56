/*
 * Backs up or deletes the index files of one name's family, trying each extension in
 * index_file_extensions, skipping files that do not exist and logging each step when keeping_log
 * is set. A failed copy or deletion does not stop the loop; it only makes the result false. A
 * file-scope object registers the log service's end while it is constructed, and writes the
 * vocabulary's farewell entry when it is destroyed, so that the farewell lands before
 * FinishLogging runs.
 */
#include "runtime1/files/wdef_files.h"

#include <initializer_list>
#include <string_view>

#include "platform/files.h"
#include "platform/utf16_text.h"
#include "runtime1/definitions/wdef_consts.h"
#include "runtime1/files/logging_utilities.h"

namespace {

// Each "%s" is replaced, in order, by the next argument. A "%s" left over once the arguments run
// out, and any other "%", is copied unchanged: "copy %s to %s" with {"a"} gives "copy a to %s".
std::u16string Formatted(std::u16string_view pattern,
                         std::initializer_list<std::u16string_view> args) {
  std::u16string out;
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's' &&
        next != args.end()) {
      out += *next++;
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

// Writes the vocabulary's farewell entry when the package ends, before the log service ends.
struct WdefFarewell {
  // The log service's end is a static constructed inside this constructor, so it is complete
  // before this object is. It is therefore destroyed after this destructor has written the
  // farewell.
  WdefFarewell() { RegisterLogServiceEnd(); }
  ~WdefFarewell() {
    // This entry has no line break, so FinishLogging later ends the open line.
    if (keeping_log) AddToLogFile(u"quit wdef, ", false);
  }
};
const WdefFarewell wdef_farewell;

}  // namespace

bool TryToBackupIndexFiles(const std::u16string &name) {
  if (keeping_log) AddToLogFile(Formatted(u"Trying to backup index files for %s", {name}));
  const std::string native = platform::NativeFileName(name);
  bool all_copied = true;
  for (std::u16string_view ext : index_file_extensions) {
    const std::string source = platform::ChangeFileExtension(native, platform::Utf16ToUtf8(ext));
    if (!platform::FileExists(source)) continue;
    // The backup keeps the full source name and appends "_bak", so "x.types" becomes
    // "x.types_bak".
    const std::string target = source + "_bak";
    if (keeping_log) {
      AddToLogFile(Formatted(u"Trying to copy %s to %s",
                             {platform::Utf8ToUtf16(source), platform::Utf8ToUtf16(target)}));
    }
    // A failure is remembered, but the remaining extensions are still copied.
    if (!platform::CopyFileReplacing(source, target)) all_copied = false;
  }
  return all_copied;
}

bool TryToDeleteIndexFiles(const std::u16string &name) {
  const std::string native = platform::NativeFileName(name);
  bool all_deleted = true;
  for (std::u16string_view ext : index_file_extensions) {
    const std::string file = platform::ChangeFileExtension(native, platform::Utf16ToUtf8(ext));
    if (!platform::FileExists(file)) continue;
    if (keeping_log) AddToLogFile(Formatted(u"Trying to delete %s", {platform::Utf8ToUtf16(file)}));
    if (!platform::DeleteFileNamed(file)) all_deleted = false;
  }
  return all_deleted;
}
