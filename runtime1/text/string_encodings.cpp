/*
 * Converts 8-bit text to and from UTF-16 through the platform code-page layer, first bounding each
 * zero-terminated input by its capacity with Bounded. The four static copies convert, then cut to
 * at most 255 units without splitting a character: CutToUnits handles wide text and CutToBytes
 * handles 8-bit text. Each copy then fills one of two shared, freshly zeroed buffers. The pointer
 * returned stays valid only until the next fill of the same buffer. The remaining functions
 * measure text on a device context, take a checksum, and reshape file names and long texts.
 */
#include "runtime1/text/string_encodings.h"

#include <algorithm>

#include "platform/code_pages.h"
#include "platform/utf16_text.h"
#include "runtime1/text/bare_assemb.h"
#include "runtime1/text/myUnicodeNew.h"

namespace {

// The shared buffers of the four static copies.
char16_t g_wide_copy[kStaticCopyUnits];
char g_ansi_copy[kStaticCopyUnits];

// Reads up to the first zero or up to capacity units, whichever comes first, so the text need not
// be terminated within capacity; a null pointer gives an empty view.
template <typename Unit>
std::basic_string_view<Unit> Bounded(const Unit *text, size_t capacity) {
  if (text == nullptr) return {};
  size_t length = 0;
  while (length < capacity && text[length] != 0) ++length;
  return {text, length};
}

// The longest prefix of wide (not ending between surrogate halves) whose 8-bit form takes at
// most `most` bytes, in that form.
std::string CutToBytes(std::u16string_view wide, uint32_t code_page, size_t most) {
  size_t units = std::min(wide.size(), most);
  // Retries with one unit fewer, snapped back to a character start, until the converted bytes fit.
  // For example, with most 255 and 200 double-byte characters, it tries 200 units (400 bytes),
  // 199, and so on down to 127 units (254 bytes).
  while (true) {
    units = platform::CharacterStartAtOrBefore(wide, units);
    std::string bytes = platform::FromUtf16(wide.substr(0, units), code_page);
    if (bytes.size() <= most) return bytes;
    --units;
  }
}

std::u16string_view CutToUnits(std::u16string_view wide, size_t most) {
  return wide.substr(0, platform::CharacterStartAtOrBefore(wide, std::min(wide.size(), most)));
}

const char16_t *FillWideCopy(std::u16string_view text) {
  // Zeroing the whole buffer terminates the copy and clears any tail left by a longer earlier
  // copy.
  std::fill(std::begin(g_wide_copy), std::end(g_wide_copy), u'\0');
  // Leaves room for the terminating zero.
  const std::u16string_view cut = CutToUnits(text, kStaticCopyUnits - 1);
  std::copy(cut.begin(), cut.end(), g_wide_copy);
  return g_wide_copy;
}

const char *FillAnsiCopy(std::string_view bytes) {
  std::fill(std::begin(g_ansi_copy), std::end(g_ansi_copy), '\0');
  // A plain byte cut, with no regard for character ends; callers that need it cut with CutToBytes
  // first.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kStaticCopyUnits - 1), g_ansi_copy);
  return g_ansi_copy;
}

}  // namespace

std::u16string ConvertedToWideString(uint32_t code_page, const char *bytes, int32_t count) {
  if (bytes == nullptr || count < 1) return {};
  return platform::ToUtf16(std::string_view(bytes, static_cast<size_t>(count)), code_page);
}

std::u16string ConvertedToWideString(const char *text, size_t capacity, uint32_t lcid) {
  return platform::ToUtf16(Bounded(text, capacity), LCIDToCodePage(lcid));
}

std::u16string ConvertedToWideString(const char *text, size_t capacity) {
  return platform::ToUtf16(Bounded(text, capacity), 0);
}

std::string ConvertedFromWideString(uint32_t code_page, const char16_t *wide, size_t capacity) {
  return platform::FromUtf16(Bounded(wide, capacity), code_page);
}

std::string ConvertedFromWideString(const char16_t *wide, size_t capacity, uint32_t lcid) {
  return ConvertedFromWideString(LCIDToCodePage(lcid), wide, capacity);
}

std::string ConvertedFromWideString(const char16_t *wide, size_t capacity) {
  return ConvertedFromWideString(0, wide, capacity);
}

const char16_t *GetCopyOfAnsiEncodedAsUnicode(const char *text, size_t capacity, uint32_t lcid) {
  return FillWideCopy(ConvertedToWideString(text, capacity, lcid));
}

const char *GetCopyOfAnsiEncodedAsAnsi(const char *text, size_t capacity) {
  const std::string_view bytes = Bounded(text, capacity);
  // Text under 256 bytes needs no cut, and a single-byte code page can be cut anywhere.
  if (bytes.size() < kStaticCopyUnits || platform::IsSingleByteCodePage(0))
    return FillAnsiCopy(bytes);
  // A double-byte code page: cut where a character ends, found through the wide form.
  return FillAnsiCopy(CutToBytes(platform::ToUtf16(bytes, 0), 0, kStaticCopyUnits - 1));
}

const char16_t *GetCopyOfWideSTringEncodedASUnicode(const char16_t *text, size_t capacity) {
  return FillWideCopy(Bounded(text, capacity));
}

const char *GetCopyOfWideSTringEncodedAsAnsi(const char16_t *text, size_t capacity, uint32_t lcid) {
  return FillAnsiCopy(
      CutToBytes(Bounded(text, capacity), LCIDToCodePage(lcid), kStaticCopyUnits - 1));
}

platform::TextSize TextSizeOfString(platform::DeviceContext *dc, std::u16string_view text) {
  platform::TextSize size;
  // A failed measurement gives a zero size rather than a partly filled one.
  if (!platform::GetTextExtentPoint32W(dc, text, size)) return {};
  return size;
}

int32_t TextWidthOfWideString(platform::DeviceContext *dc, std::u16string_view text) {
  return TextSizeOfString(dc, text).cx;
}

uint32_t CheckSumOfABufferful(const void *buffer, int32_t length) {
  return My4Checksum(buffer, length);
}

std::u16string FilenameWithInsertion(std::u16string_view name, std::u16string_view insertion,
                                     bool before_extension) {
  const size_t dot = name.find_last_of(u'.');
  const size_t slash = name.find_last_of(u"/\\");
  // A dot counts only when it follows the last slash, so "dir.v/name" has no extension. "a/b.txt"
  // with "_1" gives "a/b_1.txt".
  const bool has_extension =
      dot != std::u16string_view::npos && (slash == std::u16string_view::npos || dot > slash);
  if (!before_extension || !has_extension) return std::u16string(name) + std::u16string(insertion);
  return std::u16string(name.substr(0, dot)) + std::u16string(insertion) +
         std::u16string(name.substr(dot));
}

std::u16string FirstXCharactersOfString(std::u16string_view text, int32_t n, bool ellipsis) {
  // A negative n counts as 0, so a non-empty text becomes empty, or just "…" when ellipsis is set.
  const size_t keep = static_cast<size_t>(std::max(n, 0));
  if (text.size() <= keep) return std::u16string(text);
  // The kept part may be one unit short of n, so that a surrogate pair is not split.
  std::u16string out(CutToUnits(text, keep));
  if (ellipsis) out.push_back(u'\u2026');
  return out;
}

std::u16string StringInNCharacterChunks(std::u16string_view text, std::u16string_view prefix,
                                        std::u16string_view mark, int32_t n) {
  const size_t wanted = static_cast<size_t>(std::max(n, 0));
  std::u16string out;
  size_t start = 0;
  size_t from = 0;
  // With an empty mark there are no cuts, and the whole text becomes one line with its prefix.
  while (!mark.empty()) {
    const size_t at = text.find(mark, from);
    if (at == std::u16string_view::npos) break;
    const size_t end = at + mark.size();
    // Example: text "ab. cd. ef", mark ". ", n 4. The first mark ends at 4, and 4 units have
    // gathered, so the line is "ab. ". The next mark ends at 8, 4 more units, so the line is "cd.
    // ". Then "ef" follows.
    if (end - start >= wanted) {
      out.append(prefix).append(text.substr(start, end - start)).append(u"\r\n");
      start = end;
    }
    // The search moves past each mark even when no cut is made, so the units since the last cut
    // keep gathering across marks.
    from = end;
  }
  return out.append(prefix).append(text.substr(start));
}
