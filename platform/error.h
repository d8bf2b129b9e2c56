// How failures travel through the runtime, and its general error: an exception that carries a
// message and nothing else (it stands in for the class library's general exception class).
//
// The rules, for platform/ and for every unit built on it:
// - At the platform boundary failures are values: a result (false, an empty optional, -1, an
//   empty text) plus an error text when the caller passes a place for one, as
//   platform/zip_archive.h and platform/files.h do. Nothing here raises except the few readers
//   and openers below, whose callers expect a raise.
// - Exceptions only where the runtime's own routines are defined to raise: the stream
//   readers' "file read error : <reader>" (FileReadError) and short exact reads
//   (StreamReadError), the file stream's opening errors (FileOpenError), the zip helpers'
//   archive errors, the appending of characters to a file, and later the search engine's
//   "problem searching". A caller that must answer with a value tests first (the string
//   holders of the typed lists read through a value-returning core) instead of catching.
// - A short write is false (or a short count), never an exception: every writer of a stream
//   answers false when the stream takes fewer bytes, and the caller stops there.
// - Every write of a user's file goes through platform::ReplacingFileStream (directly or
//   through WriteFileAtomically and CopyFileReplacing), so a failure leaves the old file as it
//   was; appends (the log, files of characters) are cut back to their old length on failure.
//   Its failures are values with a message naming the file and the reason.
// - No routine turns an exception back into a value with a catch-all: a wrapper of that kind
//   hides faults that should have been values in the first place.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string &message) : std::runtime_error(message) {}
};

}  // namespace platform
