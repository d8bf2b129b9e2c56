// Reading the settings records that earlier versions of the tools wrote, whatever layout they
// are in, and writing the current layouts so that these readers read them back. A caller knows
// the version number of the saved work it reads (a small integer its tool wrote); the readers
// take the current layout for the versions that always had it and otherwise recognise the
// layout by marker bytes in the data. The layouts themselves are in
// runtime1/definitions/wdef_old.h.
//
// Rules for every reader here: the result record is cleared first; reading starts at the
// stream's position and leaves it after the layout that was read; the answer is true only when
// every read the reader relied on was complete. After a false answer the record may hold a
// partial result and must not be trusted, and the stream position is unspecified. Readers never
// raise.
//
// Writers write the current layout at the stream's position and answer whether every byte was
// written. What they write is what the matching reader returns: where a reader adjusts what it
// reads (language colours, the "auto" sentence end, chosen-file dates), the writer makes the
// same adjustment first, so a written record reads back unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/streams.h"
#include "runtime1/definitions/my_types_mini.h"
#include "runtime1/definitions/wdef_old.h"

// ---- Which layout a reader takes ----

enum class TFoundLayout : uint8_t { current, first_32_bit, sixteen_bit_era, old };
// A layout and why it was taken ("16-bit era layout: byte 2 is 0").
struct TLayoutFinding {
  TFoundLayout layout = TFoundLayout::current;
  std::string why;
};

// The bytes at a record's start that decide its layout, when the version does not.
constexpr size_t kTextSettingsLookAt = 2500;
constexpr size_t kLanguageLookAt = 3;
constexpr size_t kConcSettingsLookAt = 1368;
constexpr size_t kMutualInfoLookAt = 32;
constexpr size_t kChosenFileLookAt = 49;
constexpr size_t kExtraStatsLookAt = 16;

// The layouts the readers below take, from the version and the bytes ahead (at least the
// look-at count of them when the version does not decide; fewer give the older layout).
TLayoutFinding TextSettingsLayout(uint32_t version, std::span<const uint8_t> ahead);
TLayoutFinding LanguageLayout(uint32_t version, std::span<const uint8_t> ahead);
TLayoutFinding ConcSettingsLayout(uint32_t version, std::span<const uint8_t> ahead);
TLayoutFinding MutualInfoLayout(std::span<const uint8_t> ahead);
TLayoutFinding ChosenFileLayout(std::span<const uint8_t> ahead);
TLayoutFinding ExtraStatsLayout(std::span<const uint8_t> ahead);

// ---- Readers and their writers ----

// Text settings. Versions 6, 7 and 18: the current layout. Version 5: the first 32-bit language
// record followed by the rest of the current layout. Other versions: 2500 bytes are looked at;
// a language record marked 32-bit (byte 2) whose bytes 73, 74, 84 and 85 are zero is the
// version 5 form, anything else the 16-bit era layout. Then the language colours are repaired
// and the sentence-end marker's auto_process set to whether its text is exactly "auto".
bool ReadInTextSettings(platform::Stream &stream, textsett_rec32 &result, uint32_t version);
// The current layout (3028 bytes); read it back with version 6, 7 or 18.
bool WriteTextSettings(platform::Stream &stream, const textsett_rec32 &settings);

// One language record. Version 5: the first 32-bit layout; 6, 7 and 18: the current layout;
// other versions: the first 32-bit layout when byte 2 is non-zero, else the 16-bit era layout.
// Then the colour repair.
bool Readfixed_lang_details_rec(platform::Stream &stream, fixed_lang_details_rec32 &result,
                                uint32_t version);
// The current layout (1040 bytes); read it back with version 6, 7 or 18.
bool WriteFixedLangDetails(platform::Stream &stream, const fixed_lang_details_rec32 &language);

// Concordance settings. Versions 5, 6, 7 and 18: the current layout. Other versions: the old
// 1368-byte layout when its byte 1355 (its own version number) is 2 or less, else the current.
bool ReadInConcSettRec(platform::Stream &stream, TConcSettingsRec32 &result, uint32_t version);
// The current layout (2580 bytes); read it back with version 5, 6, 7 or 18.
bool WriteConcSettRec(platform::Stream &stream, const TConcSettingsRec32 &settings);

// Relationship settings: the old 32-byte layout when the first byte is 5 or less, else the
// current 180 bytes (whose first byte, the marker kMutualInfoCurrentMarker, reads as
// coll_stop_none).
bool TMutual_info_settings32FromStream(platform::Stream &stream, TMutual_info_settings32 &result);
// The current layout with the marker in its first byte; spare_stop is not kept.
bool TMutual_info_settings32ToStream(platform::Stream &stream,
                                     const TMutual_info_settings32 &settings);

// A chosen file: the current 64 bytes when the first 32-bit value is negative, else the old
// 49-byte layout. A TextualDateAndTime of 0 becomes the Julian date of Date.
bool TChosenFileRecFromStream(platform::Stream &stream, TChosenFile_BaseRec &result);
// The current 64 bytes. A negative FolderData cannot be told from the old layout once stored,
// so it is written as 0; ShortFileName is not stored.
bool TChosenFileRecToStream(platform::Stream &stream, const TChosenFile_BaseRec &record);

// Extra file statistics: the current 40 bytes when the 32-bit value at offset 12 is above 1,
// else the old 16-byte layout.
bool ExtraStatsRecFromStream(platform::Stream &stream, TFileInfoExtraStatsRec &result);
// The current 40 bytes with a version of at least kExtraStatsCurrentVersion.
bool ExtraStatsRecToStream(platform::Stream &stream, const TFileInfoExtraStatsRec &stats);

// An old grid heading: 60 bytes in the long form, 40 in the short (without the column data);
// ok is whether all of them were read, and the heading is cleared when they were not. The
// heading gets the old fields that the current one has, the first five descriptives and span
// 101; the old colours, SpareB4 and may_have_old_data_unsafe are dropped.
grid_head_type32 ReadOldGridHeadings(platform::Stream &stream, bool long_form, bool &ok);
// The old layout of a heading (60 or 40 bytes), holding what ReadOldGridHeadings carries.
bool WriteOldGridHeadings(platform::Stream &stream, const grid_head_type32 &heading,
                          bool long_form);

// ---- Conversions ----

// charset and fontsize copied; each 8-bit character of the name (at most 32) widened to the
// UTF-16 unit of the same value.
fixed_character_format_rec32 New_WinFontFromOldWin_Font(const old_fixed_character_format_rec &old);
// The 16-bit era language record in the current layout: flags, lcid, the old font kept and
// widened, preference, code pages; the middle letters above U+0020 (at most ten); the name
// converted from the ANSI code page. Everything else zero.
fixed_lang_details_rec32 LangDetNewFromOld(const fixed_lang_details_rec_old &old);
// The first 32-bit language record (its byte image) in the current layout: its first 72 bytes
// but the old font, the new font widened from the old one, the name and the bytes after it.
fixed_lang_details_rec32 LangDetNewFrom32Old(std::span<const uint8_t, 1040> old);
// When the text colour equals the background, the four standard colours: text black, selected
// text white, background white, selected background 0x660000.
void RepairLanguageColours(fixed_lang_details_rec32 &language);
// The sentence-end marker's auto_process: whether its text is exactly "auto".
void MarkAutoSentenceEnd(textsett_rec32 &settings);

// The current relationship settings in the old layout (for writing it): stop kinds and flags,
// span, minimum frequency, maximum percent and the minimum of MI_MI.
TMutual_info_settings_old TMutual_info_settingsOldFrom32(const TMutual_info_settings32 &settings);
// The old layout in the current one: every minimum -999999 but MI_MI's, MI_min_texts 1, and
// min_freq kept in spare_MI_min_freq so that converting back loses nothing.
TMutual_info_settings32 TMutual_info_settings32FromOld(const TMutual_info_settings_old &old);
// Counts, the six old scores (the seventh stays 0) and the word numbers.
TMutualInfo_recFeb2016 TMutual_info_Rec32FromOld(const TMutualInfo_recOld &old);
// The base copied; the file name is not carried over.
TOne_text_stats_rec OneTextStatsRecFromOld(const one_text_stats_rec_old &old);
// Key-words settings of versions 4 and 5 in the current layout.
QV_keywords_settings_type32 QV_keywords_settings_type32FromV4(
    const QV4_keywords_settings_type &old);
QV_keywords_settings_type32 QV_keywords_settings_type32FromV5OLd(
    const QV_keywords_settings_type_old &old);
