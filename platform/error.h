// How failures travel through the runtime, and its general error: an exception that carries a
// message and nothing else (it stands in for the class library's general exception class).
//
// The rules, for platform/ and for every unit built on it:
// - Failures are values: a result (false, an empty optional, -1, an empty text) plus a message
//   when the caller passes a place for one. That place has one shape everywhere:
//   `std::string *error = nullptr`, filled only on failure (platform/files.h,
//   platform/zip_archive.h, platform/regex_search.h).
// - A short write is false (or a short count), never an exception: every writer of a stream
//   answers false when the stream takes fewer bytes, and the caller stops there.
// - Every write of a user's file goes through platform::ReplacingFileStream (directly or
//   through WriteFileAtomically and CopyFileReplacing), so a failure leaves the old file as it
//   was; appends (the log, files of characters) are cut back to their old length on failure.
//   Its failures are values with a message naming the file and the reason.
// - A broken precondition (an index outside a list, a change of place in a sorted list, parts
//   that do not fit together, a call in a state that forbids it) raises std::logic_error or a
//   class derived from it (std::out_of_range for ListIndexError, std::invalid_argument,
//   std::length_error). It is the caller's fault and is never caught to make a value.
//
// The routines that raise by design, because their callers were written for a raise. Each says
// so on its declaration, and where a caller needs a value there is a twin that answers with
// one; use the twin rather than catching:
// - opening: platform::FileStream's constructor, PrivateTempFolder, MakeUniqueFile and
//   ScratchFolder's constructor (FileOpenError); FileContentsType, TextFileContents and
//   CheckSumOfAFile (FileOpenError for a file that exists but cannot be opened); every LoadFromFile of the lists and text lists
//   (FileOpenError; twins TPossiblyDodgyTextStringlist::TryLoadFromFile and TryTextFileContents);
//   ReadFromFile of the saved lists (FileOpenError, then what their stream readers raise);
// - stream readers: ReadExact and ReadValueExact (StreamReadError), ReadAString
//   (FileReadError "ReadAString", StreamReadError; twin TryReadAString), ReadShortString (twin
//   TryReadShortString), ReadAnsiPchar, ReadWidePchar and ReadUnknownLengthPointer, and the
//   record readers whose contract names them;
// - the index's storage blocks: the integer-block and zstd decoders (platform::Error for a
//   damaged block; a damaged index is not a case a caller handles block by block) and the
//   bounded external sort of runtime1/index/run_sort.h (a scratch folder or run that cannot be
//   made, written or read);
// - running another program (RunChildProgram: a missing program, one over its time or its
//   output cap), and the readers of corpus files, whose problems the corpus walk reports;
// - the zip-entry helpers of runtime1/lists/myFileStreamU.h, the appending of characters to a
//   file (FileOfChar), the search engine's "problem searching" (the original nested in it),
//   and the few that cannot go on without a folder or a name the system must give.
//
// Catch-alls: only three places turn any exception into a value, each because nothing may
// pass there: the C boundary of the lemmatiser (its exports' Guarded), TrySetPropValue (a
// property setter that raises counts as a value that does not fit), and the saving of a form's
// settings during its destruction (logged, since a destructor must not raise). Elsewhere a
// catch-all may only add context and raise again (std::throw_with_nested), as the search
// engine does.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string &message) : std::runtime_error(message) {}
};

// The whole message of an exception, for the one line a program prints or a host shows: its
// own and those nested in it (std::throw_with_nested), from the outermost in, joined by ": ";
// std::bad_alloc says "out of memory" ("problem searching a.txt for \"?*\": out of memory").
// A nested exception of no standard class is said to be of an unknown kind.
inline std::string MessageOf(const std::exception &error) {
  std::string message =
      dynamic_cast<const std::bad_alloc *>(&error) != nullptr ? "out of memory" : error.what();
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception &inner) {
    message += ": " + MessageOf(inner);
  } catch (...) {
    // Only described: the outer exception, which is being reported, carries on.
    message += ": an exception of an unknown kind";
  }
  return message;
}

}  // namespace platform
