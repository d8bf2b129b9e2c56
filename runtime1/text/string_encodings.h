// 8-bit text to and from UTF-16 by code page or locale, the four copies into shared static
// buffers, measuring on a device context, and small helpers over file names and long texts.
// Conversions go through platform/code_pages.h, so a double-byte code page (932, 936, 949, 950)
// gets room for two bytes a character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/device_context.h"

// The wide text of count bytes in a code page (0: the ANSI code page); empty for a null
// pointer or a count below 1.
std::u16string ConvertedToWideString(uint32_t code_page, const char *bytes, int32_t count);
// The same for a zero-terminated text read within capacity bytes, in the code page of a locale
// (LCIDToCodePage), or in the ANSI code page.
std::u16string ConvertedToWideString(const char *text, size_t capacity, uint32_t lcid);
std::u16string ConvertedToWideString(const char *text, size_t capacity);
// The 8-bit text of a zero-terminated wide text read within capacity units, in a code page, in
// the code page of a locale, or in the ANSI code page. Every character gets the bytes it needs.
std::string ConvertedFromWideString(uint32_t code_page, const char16_t *wide, size_t capacity);
std::string ConvertedFromWideString(const char16_t *wide, size_t capacity, uint32_t lcid);
std::string ConvertedFromWideString(const char16_t *wide, size_t capacity);

// Copies into one of two shared static buffers of 256 units (one wide, one 8-bit), zero-filled
// and then holding at most 255 units of the text converted as the name says: 8-bit text of the
// locale's code page as wide, 8-bit as 8-bit, wide as wide, wide as 8-bit of the locale's code
// page. A copy never ends inside a character: not between the two bytes of a double-byte
// character nor between the halves of a surrogate pair. Inputs are zero-terminated texts read
// within capacity units; a null one gives an empty copy. Every call overwrites its buffer, so
// the result is to be copied before the next call; not for use from two threads.
const char16_t *GetCopyOfAnsiEncodedAsUnicode(const char *text, size_t capacity, uint32_t lcid);
const char *GetCopyOfAnsiEncodedAsAnsi(const char *text, size_t capacity);
const char16_t *GetCopyOfWideSTringEncodedASUnicode(const char16_t *text, size_t capacity);
const char *GetCopyOfWideSTringEncodedAsAnsi(const char16_t *text, size_t capacity, uint32_t lcid);
// The size of each static buffer, in units, the terminating zero included.
inline constexpr size_t kStaticCopyUnits = 256;

// The text's width and height on the device context; zeros when it cannot be measured.
platform::TextSize TextSizeOfString(platform::DeviceContext *dc, std::u16string_view text);
// The width alone; 0 when it cannot be measured.
int32_t TextWidthOfWideString(platform::DeviceContext *dc, std::u16string_view text);

// My4Checksum of length bytes.
uint32_t CheckSumOfABufferful(const void *buffer, int32_t length);

// The name with insertion before its extension (the last "." after the last "/" or "\"), or
// appended at the end when before_extension is false or the name has no extension.
std::u16string FilenameWithInsertion(std::u16string_view name, std::u16string_view insertion,
                                     bool before_extension);
// The text when it has at most n units; else its first n, with "…" when ellipsis is set.
std::u16string FirstXCharactersOfString(std::u16string_view text, int32_t n, bool ellipsis);
// The text cut into lines after an occurrence of mark once at least n units have gathered since
// the last cut; each line with prefix in front and CR LF after it, the last without CR LF.
std::u16string StringInNCharacterChunks(std::u16string_view text, std::u16string_view prefix,
                                        std::u16string_view mark, int32_t n);
