/*
 * Supplies the non-template helpers behind TStringList: comparisons in the user's locale through
 * one collator per thread, results reduced to -1, 0 or 1, and file loading, UTF-16 saving and line
 * splitting handed to the text-file code.
 */
#include "runtime1/lists/string_list.h"

#include "platform/collation.h"
#include "platform/files.h"
#include "runtime1/text/text_files.h"

namespace string_list_detail {

namespace {

// One collator per thread: ICU collators are not to be shared between threads, and making
// one per list would cost more than most lists' work.
const platform::CaseInsensitiveCollator &Collator() {
  thread_local const platform::CaseInsensitiveCollator collator;
  return collator;
}

// Callers get only -1, 0 or 1, whatever magnitude the underlying comparison returns.
int32_t Sign(int value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

std::string CollationKey(std::u16string_view text) {
  // Keys compare as plain bytes in the same order as the collator's comparison, which lets the
  // list cache them.
  return Collator().SortKey(text);
}

int32_t CompareCollated(std::u16string_view a, std::u16string_view b) {
  return Sign(Collator().Compare(a, b));
}

int32_t CompareUnits(std::u16string_view a, std::u16string_view b) {
  // Compares UTF-16 code units, so case and accents all count.
  return Sign(a.compare(b));
}

std::vector<std::u16string> LoadLines(std::u16string_view file_name, uint32_t code_page,
                                      std::u16string_view line_break) {
  TPossiblyDodgyTextStringlist lines;
  lines.CodePage = code_page;
  lines.LineBreak = std::u16string(line_break);
  lines.LoadFromFile(file_name);
  // The lines are moved out rather than copied.
  return std::move(lines.Strings);
}

bool SaveUtf16Text(std::u16string_view file_name, std::u16string_view text) {
  std::vector<uint8_t> bytes;
  TDecodedText how;
  how.encoding = TTextEncoding::kUtf16LE;
  // The mark is written, so the file's encoding can be told when it is read back.
  how.marked = true;
  if (!EncodedText(text, how, bytes)) return false;
  return platform::WriteFileAtomically(platform::NativeFileName(file_name), bytes);
}

std::vector<std::u16string> Lines(std::u16string_view text, std::u16string_view line_break) {
  return SplitTextLines(text, line_break);
}

}  // namespace string_list_detail
