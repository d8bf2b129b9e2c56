// Fault injection over every writer of the runtime: each save path is made to fail after every
// number of bytes it writes, and must then give its failure result and leave the user's files
// as they were; the readers of the stream layouts are made to fail likewise.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/utf16_text.h"
#include "platform/write_faults.h"
#include "platform/zip_archive.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/definitions/wdef_mini.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/files/inifileU2.h"
#include "runtime1/files/logging_utilities.h"
#include "runtime1/files/wdef_files.h"
#include "runtime1/lists/Useful_Classes.h"
#include "runtime1/lists/myFileStreamU.h"
#include "runtime1/lists/streamed_lists.h"
#include "runtime1/lists/string_list.h"
#include "runtime1/lists/string_lists_with_values.h"
#include "runtime1/text/FileOfChar.h"
#include "runtime1/text/text_files.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::FailingStream;
using test_support::ReadAll;
using test_support::TempDir;
using test_support::WriteAll;

using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, Bytes>;

// Turns a UTF-8 path from TempDir into the UTF-16 name that the runtime's file functions take.
std::u16string U(const std::string &name) {
  return platform::Utf8ToUtf16(name);
}

// Every file of the folder (temporary files included) with its bytes.
Files Snapshot(const TempDir &dir) {
  // Maps each file name to its bytes. Comparing two snapshots catches changed bytes, added files
  // and removed files, including left-over temporary files. Only the top level of the folder is
  // read.
  Files files;
  for (const auto &entry : fs::directory_iterator(dir.path())) {
    files[entry.path().filename().string()] = ReadAll(entry.path().string());
  }
  return files;
}

// ---- Fixtures of the save paths ----

TQVLongintList SortedLongints() {
  // The fixtures below build small lists with known contents, so each reader can check the count
  // it gets back.
  TQVLongintList list;
  for (int32_t v : {30, -7, 12}) list.AddOne(v);
  return list;
}

T2StringsAnd2IntegersList TwoStringsList() {
  T2StringsAnd2IntegersList list;
  // A non-ASCII string and an empty string make the encoded lengths differ between entries.
  list.AddOne({1, -2, u"ab", u"c\u00e9"});
  list.AddOne({3, 4, u"", u"z"});
  return list;
}

TStringColumnAndColourList ColumnsList() {
  TStringColumnAndColourList list;
  list.AddOne({2, 0xFF00, u"col"});
  return list;
}

TCardinalAndFreqList CardinalsAndFreqs() {
  TCardinalAndFreqList list;
  // Two distinct values give two entries, which is the count the reader checks for.
  list.AddOneOrIncFreq({5, 1});
  list.AddOneOrIncFreq({9, 1});
  return list;
}

TSmallintList Smallints() {
  TSmallintList list;
  for (int16_t v : {1, -2, 300}) list.Add(v);
  return list;
}

TMySaveStringList SavingStrings() {
  TMySaveStringList list(true);
  list.AddObject(u"ab", 7);
  list.AddObject(u"c\u00e9", -1);
  return list;
}

TSectionStartsList SectionStarts() {
  TSectionStartsList list;
  // The second entry has an empty name, so an empty string is also written.
  list.AddOne({100, u"Ch1"});
  list.AddOne({250, u""});
  return list;
}

TExtraFontList ExtraFonts() {
  TExtraFontList list;
  TExtraFontRec rec;
  rec.basics.switch_on_at_char = 3;
  list.AddOne(rec);
  return list;
}

// The content of every file that exists before a save. After a failed save it must still be there
// byte for byte.
const Bytes kOldBytes = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

void WriteOldIni(const TempDir &dir) {
  // A UTF-16LE ini file with its BOM, holding section "a" with key k set to 1.
  WriteAll(dir / "tool.ini", {0xFF, 0xFE, '[', 0,   'a', 0,   ']', 0,    '\r', 0,    '\n',
                              0,    'k',  0,   '=', 0,   '1', 0,   '\r', 0,    '\n', 0});
}

void WriteOldLog(const TempDir &dir) {
  // A one-line UTF-16LE log with its BOM, ready to be appended to.
  WriteAll(dir / "run.log", {0xFF, 0xFE, 'x', 0, '\r', 0, '\n', 0});
}

// A file to copy, an older copy and an older backup of it.
void WriteSourceAndOldCopy(const TempDir &dir) {
  // Gives the copy and backup saves an older copy.txt and source.bak that a failed save must leave
  // as they are.
  WriteAll(dir / "source.txt", {'s', 'o', 'u', 'r', 'c', 'e', ' ', 't', 'e', 'x', 't'});
  WriteAll(dir / "copy.txt", kOldBytes);
  WriteAll(dir / "source.bak", kOldBytes);
}

// Saves a log entry; its failure result is that logging is switched off.
bool SaveLogEntry(const TempDir &dir, const std::string &leaf) {
  // AddToLogFile returns nothing, so a failed write shows only as keeping_log being switched off.
  // Logging is then turned off and the name emptied so the next run starts from the same state.
  SetLogFilename(U(dir / leaf));
  keeping_log = true;
  AddToLogFile(u"an entry of the log");
  const bool kept = keeping_log;
  keeping_log = false;
  SetLogFilename(u"");
  return kept;
}

// ---- The table ----

// A save path: either a writer into a stream (`to_stream`, true when it reports success, with
// `from_stream`, its reader, true when it read back what was written), or a save of named
// files in a folder (`prepare` writes the files that are there before, `save` runs the save
// and answers true when it reports success). `raises` marks a save whose failure result is a
// platform::Error; no other save and no writer of a stream may raise.
struct SavePath {
  std::string name;
  // Stream rows set to_stream, and the drivers use its presence to choose between the stream
  // driver and the file driver.
  std::function<bool(TStream &)> to_stream;
  std::function<bool(TStream &)> from_stream;
  std::function<void(const TempDir &)> prepare;
  std::function<bool(const TempDir &)> save;
  // Only raising rows catch platform::Error; any exception from another row escapes and fails the
  // test.
  bool raises = false;
};

SavePath IntoStream(std::string name, std::function<bool(TStream &)> write,
                    std::function<bool(TStream &)> read) {
  // The file fields stay empty for stream rows, and raises stays false.
  return {std::move(name), std::move(write), std::move(read), nullptr, nullptr};
}

SavePath IntoFiles(std::string name, std::function<void(const TempDir &)> prepare,
                   std::function<bool(const TempDir &)> save, bool raises = false) {
  // from_stream stays empty, so the reader test skips file rows.
  return {std::move(name), nullptr, nullptr, std::move(prepare), std::move(save), raises};
}

template <typename List>
std::function<bool(TStream &)> ReadsList(int32_t count) {
  // Requiring the exact count catches a reader that stops early yet still reports success.
  return [count](TStream &s) {
    List list;
    return list.ReadFromStream(s) && list.Count() == count;
  };
}

// The folder starts empty, so a failed save must leave it empty, with not even a temporary file.
void NoFiles(const TempDir &) {}

// Every writer of a user's file and every stream writer built so far. A new save path joins
// this table: one row, and the loops below drive it with every byte budget.
std::vector<SavePath> SavePaths() {
  return {
      // Stream layouts
      IntoStream(
          "short string", [](TStream &s) { return WriteShortString(s, "abc"); },
          [](TStream &s) { return ReadShortString(s) == "abc"; }),
      IntoStream(
          "8-bit text", [](TStream &s) { return WriteAnsiPchar(s, "abcd") == 4; },
          [](TStream &s) { return ReadAnsiPchar(s) == "abcd"; }),
      IntoStream(
          "UTF-16 text", [](TStream &s) { return WriteWidePchar(s, u"h\u00e9llo"); },
          [](TStream &s) { return ReadWidePchar(s) == u"h\u00e9llo"; }),
      IntoStream(
          "counted pointer text, UTF-16",
          [](TStream &s) { return WriteUnknownLengthPointer<char16_t>(s, u"xyz"); },
          [](TStream &s) { return ReadUnknownLengthPointer<char16_t>(s) == u"xyz"; }),
      IntoStream(
          "counted pointer text, 8-bit",
          [](TStream &s) {
            // Four characters are written, including an embedded zero. The reader's text ends at
            // that zero, so "pq" is a complete read.
            return WriteKnownLengthPointer<char>(s, std::string_view("pq\0r", 4), 4);
          },
          [](TStream &s) { return ReadUnknownLengthPointer<char>(s) == "pq"; }),
      IntoStream(
          "string", [](TStream &s) { return WriteAString(s, u"word"); },
          [](TStream &s) {
            std::u16string text;
            ReadAString(s, text);
            return text == u"word";
          }),
      IntoStream(
          "57-byte header",
          [](TStream &s) {
            TCheckSignature header;
            // The same call writes or reads the header depending on its last argument; the reader
            // passes reading.
            return DiskSignatureISOKForToolAndList(header, tt_tallyman, lt_word_list, s, writing);
          },
          [](TStream &s) {
            TCheckSignature header;
            return DiskSignatureISOKForToolAndList(header, tt_tallyman, lt_word_list, s, reading);
          }),
      // Lists into streams
      IntoStream(
          "sorted number list", [](TStream &s) { return SortedLongints().SaveToStream(s); },
          ReadsList<TQVLongintList>(3)),
      IntoStream(
          "list of two strings and two numbers",
          [](TStream &s) { return TwoStringsList().SaveToStream(s); },
          ReadsList<T2StringsAnd2IntegersList>(2)),
      IntoStream(
          "list of strings with column and colour",
          [](TStream &s) { return ColumnsList().SaveToStream(s); },
          ReadsList<TStringColumnAndColourList>(1)),
      IntoStream(
          "cardinal and frequency list",
          [](TStream &s) { return CardinalsAndFreqs().SaveToStream(s); },
          ReadsList<TCardinalAndFreqList>(2)),
      IntoStream(
          "small integer list", [](TStream &s) { return Smallints().SaveToStream(s); },
          [](TStream &s) {
            TSmallintList list;
            // The count of 3 is given to the reader explicitly. Get(2) checks the last value, 300,
            // which does not fit in 8 bits.
            return list.ReadFromStream(3, s) && list.Get(2) == 300;
          }),
      IntoStream(
          "saving string list", [](TStream &s) { return SavingStrings().SaveToStream(s); },
          [](TStream &s) {
            TMySaveStringList list(true);
            return list.LoadFromStream(s) && list.Count() == 2;
          }),
      IntoStream(
          "section starts", [](TStream &s) { return SectionStarts().SaveToStream(s); },
          ReadsList<TSectionStartsList>(2)),
      IntoStream(
          "extra fonts", [](TStream &s) { return ExtraFonts().XSaveToStream(s, 20); },
          [](TStream &s) {
            // The same 20 is given to the writer and the reader.
            TExtraFontList list;
            return list.XReadFromStream(s, 20) && list.Count() == 1;
          }),
      IntoStream(
          "streamable string list",
          [](TStream &s) {
            // Built from a vector of two strings; the reader expects a count of 2.
            return TMyStreamableStringlist(std::vector<std::u16string>{u"a", u"bc"})
                .SaveToStream(s);
          },
          ReadsList<TMyStreamableStringlist>(2)),
      // Named files
      IntoFiles(
          "saving string list saved over a file",
          [](const TempDir &dir) { WriteAll(dir / "strings.bin", kOldBytes); },
          [](const TempDir &dir) { return SavingStrings().SaveToFile(U(dir / "strings.bin")); }),
      IntoFiles(
          "section list file saved over a file",
          [](const TempDir &dir) { WriteAll(dir / "sections.lst", kOldBytes); },
          [](const TempDir &dir) { return SectionStarts().SaveToFile(U(dir / "sections.lst")); }),
      IntoFiles("list saved to a new file", NoFiles,
                [](const TempDir &dir) { return SortedLongints().SaveToFile(U(dir / "new.lst")); }),
      IntoFiles(
          "list saved over a file",
          [](const TempDir &dir) { WriteAll(dir / "old.lst", kOldBytes); },
          [](const TempDir &dir) { return TwoStringsList().SaveToFile(U(dir / "old.lst")); }),
      IntoFiles(
          "string list saved over a file",
          [](const TempDir &dir) { WriteAll(dir / "lines.txt", kOldBytes); },
          [](const TempDir &dir) {
            TStringList<> lines;
            lines.SetTextStr(u"one\ntw\u00f6");
            return lines.SaveToFile(U(dir / "lines.txt"));
          }),
      IntoFiles(
          "zip archive written over a file",
          [](const TempDir &dir) { WriteAll(dir / "batch.zip", kOldBytes); },
          [](const TempDir &dir) {
            // Each step must succeed for the next to run, so the first failure, or a failed
            // Commit, gives false.
            platform::ZipWriter writer;
            return writer.Create(dir / "batch.zip") &&
                   writer.AddFile("a.txt", std::string_view("entry")) &&
                   writer.SetComment("Corvane Batch file .cnc") && writer.Commit();
          }),
      IntoFiles("ini file updated", WriteOldIni,
                [](const TempDir &dir) {
                  // The ini file is read first and then written back with the new key through
                  // UpdateFile.
                  TMyMemIniFile ini(U(dir / "tool.ini"));
                  ini.WriteBool(u"a", u"flag", true);
                  return ini.UpdateFile();
                }),
      IntoFiles(
          "ini file backed up over an older backup",
          [](const TempDir &dir) {
            // The old ini and an older tool.BAK both exist; a failed backup must leave both
            // untouched.
            WriteOldIni(dir);
            WriteAll(dir / "tool.BAK", kOldBytes);
          },
          [](const TempDir &dir) { return TMyMemIniFile(U(dir / "tool.ini")).SaveABackup(); }),
      IntoFiles("log entry appended", WriteOldLog,
                [](const TempDir &dir) { return SaveLogEntry(dir, "run.log"); }),
      IntoFiles("log entry into a new log", NoFiles,
                [](const TempDir &dir) { return SaveLogEntry(dir, "new.log"); }),
      IntoFiles(
          "index files backed up",
          [](const TempDir &dir) {
            // The existing types backup must survive a failed backup of the index files.
            WriteAll(dir / "corpus.types", {'t', 'y', 'p', 'e', 's', '!'});
            WriteAll(dir / "corpus.tokens", {'t', 'o', 'k', 'e', 'n', 's'});
            WriteAll(dir / "corpus.types_bak", kOldBytes);
          },
          [](const TempDir &dir) { return TryToBackupIndexFiles(U(dir / "corpus.lst")); }),
      IntoFiles(
          "characters appended",
          [](const TempDir &dir) {
            WriteAll(dir / "chars.txt", {0xFF, 0xFE, 'a', 0});
          },
          [](const TempDir &dir) {
            // AddToFileOfChar reports failure only by raising, so the row is marked raises and
            // returns true whenever the call returns.
            AddToFileOfChar(U(dir / "chars.txt"), u"bc\u00e9");
            return true;
          },
          true),
      IntoFiles(
          "characters into a new file", NoFiles,
          [](const TempDir &dir) {
            AddToFileOfChar(U(dir / "new.txt"), u"xy");
            return true;
          },
          true),
      IntoFiles(
          "8-bit file converted to UTF-16",
          [](const TempDir &dir) {
            // An 8-bit file with a non-ASCII first byte, so the conversion has a character that
            // cannot simply be widened.
            WriteAll(dir / "text.txt", {0xC4, 'r', 'g', 'e', 'r'});
          },
          [](const TempDir &dir) {
            return ConvertATextFileAnsiToUTF16(U(dir / "text.txt"), 0x0409);
          }),
      IntoFiles(
          "text saved as a stream over a file",
          [](const TempDir &dir) { WriteAll(dir / "text.txt", kOldBytes); },
          [](const TempDir &dir) { return SavedTextAsStream(u"new text", U(dir / "text.txt")); }),
      IntoFiles(
          "8-bit text inserted into a file",
          [](const TempDir &dir) { WriteAll(dir / "text.txt", kOldBytes); },
          [](const TempDir &dir) {
            return InsertIntoFileA(U(dir / "text.txt"), "new ", false, 1);
          }),
      IntoFiles(
          "text inserted into a file as UTF-16",
          [](const TempDir &dir) { WriteAll(dir / "text.txt", kOldBytes); },
          [](const TempDir &dir) {
            return InsertIntoFileW(U(dir / "text.txt"), u"n\u00e9w ", false, 5);
          }),
      IntoFiles("file copied with its date over an older copy", WriteSourceAndOldCopy,
                [](const TempDir &dir) {
                  return CopyFileRetainingDate(U(dir / "source.txt"), U(dir / "copy.txt"));
                }),
      IntoFiles("file copied as a new file", WriteSourceAndOldCopy,
                [](const TempDir &dir) {
                  return platform::CopyFileAsNew(dir / "source.txt", dir / "fresh.txt");
                }),
      IntoFiles("file backed up over an older backup", WriteSourceAndOldCopy,
                [](const TempDir &dir) { return CopyAFileWithBackup(U(dir / "source.txt")); }),
      IntoFiles("backup before an agreed overwrite", WriteSourceAndOldCopy,
                [](const TempDir &dir) {
                  // The question procedure answers yes to every question, so the backup is
                  // actually made. It is removed again before the answer is returned.
                  Global_FileQuestionProc = [](auto, const auto &, const auto &) { return true; };
                  const bool agreed = OKToOverwriteWithBackup(U(dir / "source.txt"));
                  Global_FileQuestionProc = nullptr;
                  return agreed;
                }),
  };
}

// Runs a save and tells whether it reported success; a raise counts as failure only for the
// paths whose failure result it is.
bool Succeeded(const SavePath &path, const TempDir &dir) {
  // A non-raising path gets no try, so any exception from it reaches gtest and fails the test.
  if (!path.raises) return path.save(dir);
  try {
    return path.save(dir);
  } catch (const platform::Error &) {
    return false;
  }
}

void DriveStreamWriter(const SavePath &path) {
  // A first run into memory gives the full bytes. Each budget n below their size must then give
  // false without throwing and leave exactly the first n bytes; a budget of the full size must
  // succeed with the same bytes. For 10 bytes, budgets 0 to 9 fail and 10 succeeds.
  platform::MemoryStream whole;
  ASSERT_TRUE(path.to_stream(whole));
  const Bytes &full = whole.Bytes();
  // Without at least one byte, the loop below would test no failing budget at all.
  ASSERT_FALSE(full.empty());
  for (size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE("budget " + std::to_string(n));
    FailingStream stream(n);
    bool reported = true;
    EXPECT_NO_THROW(reported = path.to_stream(stream));
    EXPECT_FALSE(reported);
    // The cast gives the iterator offset a signed type.
    EXPECT_EQ(stream.Bytes(), Bytes(full.begin(), full.begin() + static_cast<long>(n)));
  }
  FailingStream enough(full.size());
  EXPECT_TRUE(path.to_stream(enough));
  EXPECT_EQ(enough.Bytes(), full);
}

// Reads back the writer's bytes from a stream whose reads fail after each budget while its
// size still promises everything: the reader must give false or raise its read error, never
// claim the record.
void DriveStreamReader(const SavePath &path) {
  platform::MemoryStream whole;
  ASSERT_TRUE(path.to_stream(whole));
  const Bytes &full = whole.Bytes();
  for (size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE("budget " + std::to_string(n));
    // The stream holds all the bytes, but reads fail once n bytes have been read, so every reader
    // sees a truncated record.
    FailingStream stream(0, full, n);
    bool reported = true;
    try {
      reported = path.from_stream(stream);
    } catch (const platform::Error &) {
      reported = false;
    }
    EXPECT_FALSE(reported);
  }
  FailingStream enough(0, full, full.size());
  // With a budget of every byte, the reader must get the record back.
  EXPECT_TRUE(path.from_stream(enough));
}

// Runs the save once under `plan` in a fresh folder; the plan as the writers left it.
platform::WriteFaultPlan SaveUnder(const SavePath &path, const platform::WriteFaultPlan &plan,
                                   bool expect_success) {
  // A fresh folder per run keeps what an earlier failed run left behind out of this run. The
  // snapshot is taken before the faults are installed, so preparing the folder never fails.
  TempDir dir;
  path.prepare(dir);
  const Files before = Snapshot(dir);
  platform::ScopedWriteFaults faults(plan);
  const bool reported = Succeeded(path, dir);
  EXPECT_EQ(reported, expect_success);
  if (!expect_success) {
    EXPECT_EQ(Snapshot(dir), before);  // the same files with the same bytes
  }
  // The plan is read while the faults are still in scope; it carries most_bytes_taken for the
  // driver.
  return faults.plan();
}

void DriveFileSaver(const SavePath &path) {
  // The run without faults must succeed and measures how many bytes the save writes. Each budget
  // below that must then fail and leave the folder unchanged; for 40 bytes, that means budgets 0
  // to 39.
  const platform::WriteFaultPlan clean = SaveUnder(path, {}, true);
  ASSERT_GT(clean.most_bytes_taken, 0u);
  for (uint64_t n = 0; n < clean.most_bytes_taken; ++n) {
    SCOPED_TRACE("budget " + std::to_string(n));
    SaveUnder(path, {.accept_bytes = n}, false);
  }
  SCOPED_TRACE("commit fails");
  // Every byte is accepted here, but the final commit fails, so the save must still fail and leave
  // the files as they were.
  SaveUnder(path, {.fail_commit = true}, false);
}

TEST(SavePathFaults, EveryReaderFailsCleanlyAfterAnyNumberOfBytes) {
  for (const SavePath &path : SavePaths()) {
    SCOPED_TRACE(path.name);
    // Only stream rows have a reader to drive.
    if (path.from_stream) DriveStreamReader(path);
  }
}

TEST(SavePathFaults, EveryWriterFailsCleanlyAfterAnyNumberOfBytes) {
  for (const SavePath &path : SavePaths()) {
    SCOPED_TRACE(path.name);
    // Each row goes to exactly one driver, depending on whether it writes into a stream or into
    // named files.
    if (path.to_stream) {
      DriveStreamWriter(path);
    } else {
      DriveFileSaver(path);
    }
  }
}

}  // namespace
