/*
 * Converts settings records between the byte layouts that older tool versions stored and the
 * current layouts, reading and writing through platform::Stream with fixed-size byte images. A
 * reader clears its result and picks a layout from the caller's version number, or else reads the
 * bytes ahead and passes them to the matching *Layout function. When the fuller layout has to be
 * read instead, it seeks back to the remembered start. It then decodes the image with
 * DecodeRecord, or converts an old record field by field, using CopyBytes where the two layouts
 * keep bytes at known offsets. Writers always encode the current layout after the same adjustments
 * the readers apply.
 */
#include "runtime1/locale/convert_old_record_types.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "runtime1/definitions/my_types.h"
#include "runtime1/locale/JulianDateRoutines.h"

namespace {

// Byte lengths of the current stored layouts. Each image built from them is a std::array of
// exactly this size, so DecodeRecord and EncodeRecord always see a whole record.
constexpr size_t kLanguageSize = TRecordLayout<fixed_lang_details_rec32>::kSize;   // 1040
constexpr size_t kTextSettingsSize = TRecordLayout<textsett_rec32>::kSize;         // 3028
constexpr size_t kConcSize = TRecordLayout<TConcSettingsRec32>::kSize;             // 2580
constexpr size_t kMutualInfoSize = TRecordLayout<TMutual_info_settings32>::kSize;  // 180

// Reads exactly bytes.size() bytes; false when fewer came.
bool ReadFully(platform::Stream &stream, std::span<uint8_t> bytes) {
  // A short read, including zero bytes at the end of the stream, gives false; the stream's own
  // count is trusted as the number of bytes placed in the buffer.
  return stream.Read(bytes.data(), bytes.size()) == bytes.size();
}

// Reads bytes and tells whether they all came; on a short read the rest stays zero.
template <size_t N>
bool ReadImage(platform::Stream &stream, std::array<uint8_t, N> &image) {
  // Clearing first matters because several readers decode the image even after a false answer, so
  // the missing tail decodes as zeros.
  image.fill(0);
  return ReadFully(stream, image);
}

// Only these three versions are taken as the current layout without looking at the data. Version 5
// is handled separately by each reader, and any other version, such as 4, falls through to byte
// inspection.
bool IsCurrentVersion(uint32_t version) {
  return version == 6 || version == 7 || version == 18;
}

// Splits the byte into nibbles. For example, 0x2A gives kDigits[2] and kDigits[10], that is
// "0x2A"; the result is always four characters.
std::string Hex(uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// For example, ByVersion("current layout", 7) gives "current layout: version 7", the why text of a
// finding decided by version alone.
std::string ByVersion(const char *layout, uint32_t version) {
  return std::string(layout) + ": version " + std::to_string(version);
}

// Decodes through the record codec, so byte order matches the records themselves. The caller must
// make sure bytes at..at+3 exist, as ChosenFileLayout (size at least 4) and ExtraStatsLayout (size
// at least 16) do.
int32_t Int32At(std::span<const uint8_t> bytes, size_t at) {
  int32_t value = 0;
  record_codec::Codec<int32_t>::Get(bytes.data() + at, value);
  return value;
}

template <size_t N>
bool WriteImage(platform::Stream &stream, const std::array<uint8_t, N> &image) {
  // All N bytes are handed to WriteAll; the answer is WriteAll's own success flag.
  return stream.WriteAll(image.data(), N);
}

// Copies count bytes from offset from of one image to offset to of another.
void CopyBytes(std::span<const uint8_t> source, size_t from, std::span<uint8_t> target, size_t to,
               size_t count) {
  // There is no bounds check. For example, the call copying 24 bytes from 638 to 1048 needs 662 ≤
  // 2500 and 1072 ≤ 3028.
  std::copy_n(source.begin() + from, count, target.begin() + to);
}

// ---- Text settings ----

bool ReadTextSettingsVersion5(platform::Stream &stream,
                              std::array<uint8_t, kTextSettingsSize> &image) {
  // A version 5 record is the 1040-byte first 32-bit language record followed by 3028 − 1040 =
  // 1988 bytes already in the current layout. The tail is read straight into its final place, and
  // the language part is converted and copied over the first 1040 bytes.
  std::array<uint8_t, kLanguageSize> old{};
  image.fill(0);
  const bool language_read = ReadImage(stream, old);
  // The tail is only read when the language record came in full, so a short first read does not
  // consume further bytes.
  const bool rest_read =
      language_read && ReadFully(stream, std::span(image).subspan(kLanguageSize));
  if (!rest_read) return false;
  // The encoded current language record is kLanguageSize bytes long and overwrites exactly the
  // leading slot that was left zero.
  const auto language = EncodeRecord(LangDetNewFrom32Old(old));
  std::copy(language.begin(), language.end(), image.begin());
  return true;
}

// The 16-bit era text settings in the current layout; ignore tags and markers byte for byte.
std::array<uint8_t, kTextSettingsSize> TextSettingsFromOld(
    const std::array<uint8_t, 2500> &old_image) {
  // The old image is 2500 bytes; only the listed fields are carried across by name, and every
  // other field of settings starts default.
  const textsett_rec_old old = DecodeRecord<textsett_rec_old>(old_image);
  textsett_rec32 settings;
  settings.language_info = LangDetNewFromOld(old.language_info);
  settings.tag_treatment_computing = old.tag_treatment;
  settings.must_use_Unicode = old.must_use_Unicode;
  settings.using_SGML = old.using_SGML;
  settings.clear_default_markup = old.clear_default_markup;
  settings.numbers_included = old.numbers_included;
  auto image = EncodeRecord(settings);
  // These raw copies come after EncodeRecord, so they overwrite whatever encoding put in those
  // bytes. The two source ranges adjoin (638 + 24 = 662), as do the targets (1048 + 24 = 1072), so
  // together they move one 1656-byte run forward by 410.
  CopyBytes(old_image, 638, image, 1048, 24);
  CopyBytes(old_image, 662, image, 1072, 1632);
  return image;
}

// Takes a copy, so the caller's record is not altered. Both steps give the same result when
// applied twice, which lets the reader and the writer both apply them.
textsett_rec32 Normalised(textsett_rec32 settings) {
  RepairLanguageColours(settings.language_info);
  MarkAutoSentenceEnd(settings);
  return settings;
}

// ---- Chosen files ----

TChosenFile_BaseRec ChosenFileFromOld(const TChosenFile_BaseRecOld &old) {
  // Fields that the old record lacks keep their defaults. TextualDateAndTime stays 0 here, so
  // FillTextualDate later derives it from Date.
  TChosenFile_BaseRec record;
  record.FolderData = old.FolderData;
  record.Zip_Num = old.Zip_Num;
  record.Date = old.Date;
  record.Size = old.Size;
  record.Words = old.Words;
  record.encrypted = old.encrypted;
  record.Wanted = old.Wanted;
  record.KindOfFile = old.KindOfFile;
  return record;
}

// Only a zero value is replaced; a non-zero date already present is kept as it is.
void FillTextualDate(TChosenFile_BaseRec &record) {
  if (record.TextualDateAndTime == 0)
    record.TextualDateAndTime = DateTimeToJulianAddingConst(record.Date);
}

// ---- Grid headings ----

grid_head_type32 HeadingFromOld(const grid_head_type_old &old) {
  // The old visible flag maps to heading_visible, and only the first five descriptives are taken.
  // span is always set to span_R51, whatever the old record held.
  grid_head_type32 h;
  h.alignment = old.alignment;
  h.typefaces = old.typefaces;
  h.editable = old.editable;
  h.minimum = old.minimum;
  h.decimals = old.decimals;
  h.allow_case_change = old.allow_case_change;
  h.extra_computed = old.extra_computed;
  h.numerical = old.numerical;
  h.heading_visible = old.visible;
  h.original_column = old.original_column;
  h.pixel_width96 = old.pixel_width96;
  h.output_case = old.output_case;
  h.previous_decimals = old.previous_decimals;
  h.wordwrap = old.wordwrap;
  h.has_custom_heading = old.has_custom_heading;
  h.percent_data = old.percent_data;
  h.version = old.version;
  h.HelpContext = old.HelpContext;
  h.localization_number = old.localization_number;
  std::copy_n(old.column_data.descriptives.begin(), 5, h.column_data.descriptives.begin());
  h.span = span_R51;
  return h;
}

// This is the reverse of HeadingFromOld. span has no place in the old layout and is dropped, and
// old fields the current heading lacks keep their defaults.
grid_head_type_old OldFromHeading(const grid_head_type32 &h) {
  grid_head_type_old old;
  old.alignment = h.alignment;
  old.typefaces = h.typefaces;
  old.editable = h.editable;
  old.minimum = h.minimum;
  old.decimals = h.decimals;
  old.allow_case_change = h.allow_case_change;
  old.extra_computed = h.extra_computed;
  old.numerical = h.numerical;
  old.visible = h.heading_visible;
  old.original_column = h.original_column;
  old.pixel_width96 = h.pixel_width96;
  old.output_case = h.output_case;
  old.previous_decimals = h.previous_decimals;
  old.wordwrap = h.wordwrap;
  old.has_custom_heading = h.has_custom_heading;
  old.percent_data = h.percent_data;
  old.version = h.version;
  old.HelpContext = h.HelpContext;
  old.localization_number = h.localization_number;
  std::copy_n(h.column_data.descriptives.begin(), 5, old.column_data.descriptives.begin());
  return old;
}

// ---- Key words ----

// What the version 4 and version 5 layouts share.
template <class Old>
QV_keywords_settings_type32 KeywordsCommon(const Old &old) {
  // Works for any old type with these member names; the version 4 and version 5 converters each
  // add the fields that differ. max_kw_links lands in links_max_min.max_links.
  QV_keywords_settings_type32 k;
  k.settings_language = LangDetNewFromOld(old.language);
  k.min_freq = old.min_freq;
  k.max_wanted = old.max_wanted;
  k.source_text_running_words = old.source_text_running_words;
  k.exclude_negatives = old.exclude_negatives;
  k.plot_computed = old.plot_computed;
  k.links_computed = old.links_computed;
  k.multiple_source_texts = old.multiple_source_texts;
  k.full_lemma_processing = old.full_lemma_processing;
  k.version_number = old.version_number;
  k.links_max_min.max_links = old.max_kw_links;
  return k;
}

}  // namespace

// ---- Layouts ----

TLayoutFinding TextSettingsLayout(uint32_t version, std::span<const uint8_t> ahead) {
  // The version decides first; the bytes are only looked at for other versions. For example,
  // version 4 with byte 2 = 0x01 and bytes 73, 74, 84 and 85 all zero gives first_32_bit.
  if (version == 5) return {TFoundLayout::first_32_bit, ByVersion("first 32-bit layout", 5)};
  if (IsCurrentVersion(version))
    return {TFoundLayout::current, ByVersion("current layout", version)};
  // Fewer than 2500 bytes cannot be checked at offsets 73 to 85, so the older layout is assumed.
  if (ahead.size() < kTextSettingsLookAt)
    return {TFoundLayout::sixteen_bit_era, "16-bit era layout: fewer than 2500 bytes"};
  if (ahead[2] == 0) return {TFoundLayout::sixteen_bit_era, "16-bit era layout: byte 2 is 0"};
  // The first 32-bit layout has zeros where the 16-bit era one keeps its middle letters.
  for (size_t at : {73, 74, 84, 85})
    if (ahead[at] != 0)
      return {TFoundLayout::sixteen_bit_era, "16-bit era layout: byte 2 is " + Hex(ahead[2]) +
                                                 " but byte " + std::to_string(at) + " is " +
                                                 Hex(ahead[at])};
  return {TFoundLayout::first_32_bit,
          "first 32-bit layout: byte 2 is " + Hex(ahead[2]) + " and bytes 73, 74, 84, 85 are 0"};
}

// Only the first three bytes are needed. A short buffer and a zero byte 2 both give the 16-bit era
// layout.
TLayoutFinding LanguageLayout(uint32_t version, std::span<const uint8_t> ahead) {
  if (version == 5) return {TFoundLayout::first_32_bit, ByVersion("first 32-bit layout", 5)};
  if (IsCurrentVersion(version))
    return {TFoundLayout::current, ByVersion("current layout", version)};
  if (ahead.size() < kLanguageLookAt || ahead[2] == 0)
    return {TFoundLayout::sixteen_bit_era, "16-bit era layout: byte 2 is 0"};
  return {TFoundLayout::first_32_bit, "first 32-bit layout: byte 2 is " + Hex(ahead[2])};
}

// Unlike text settings and language records, version 5 counts as the current layout here. For
// example, with byte 1355 at 2 the old layout is taken, and at 3 the current one.
TLayoutFinding ConcSettingsLayout(uint32_t version, std::span<const uint8_t> ahead) {
  if (version == 5 || IsCurrentVersion(version))
    return {TFoundLayout::current, ByVersion("current layout", version)};
  // The why text guards its own index, because a short buffer reaches this branch too and is
  // reported as 0.
  if (ahead.size() < kConcSettingsLookAt || ahead[1355] <= 2)
    return {TFoundLayout::old, "old layout: byte 1355 (its own version) is " +
                                   std::to_string(ahead.size() > 1355 ? ahead[1355] : 0) +
                                   ", 2 or less"};
  return {TFoundLayout::current,
          "current layout: byte 1355 is " + std::to_string(ahead[1355]) + ", above 2"};
}

// An empty buffer reads as 0 and so gives the old layout. For example, a first byte of 5 gives old
// and 6 gives current.
TLayoutFinding MutualInfoLayout(std::span<const uint8_t> ahead) {
  const uint8_t first = ahead.empty() ? 0 : ahead[0];
  if (first <= 5) return {TFoundLayout::old, "old layout: byte 0 is " + Hex(first) + ", 5 or less"};
  return {TFoundLayout::current, "current layout: byte 0 is " + Hex(first) + ", above 5"};
}

// Fewer than four bytes read as 0, which is the old layout. Only a negative first value, such as
// -1, selects the current layout.
TLayoutFinding ChosenFileLayout(std::span<const uint8_t> ahead) {
  const int32_t first = ahead.size() >= 4 ? Int32At(ahead, 0) : 0;
  if (first >= 0)
    return {TFoundLayout::old,
            "old layout: the first 32-bit value is " + std::to_string(first) + ", not negative"};
  return {TFoundLayout::current,
          "current layout: the first 32-bit value is " + std::to_string(first) + ", negative"};
}

// The value occupies bytes 12 to 15, so 16 bytes are needed. For example, 1 gives old and 2 gives
// current.
TLayoutFinding ExtraStatsLayout(std::span<const uint8_t> ahead) {
  const int32_t version = ahead.size() >= 16 ? Int32At(ahead, 12) : 0;
  if (version <= 1)
    return {TFoundLayout::old,
            "old layout: the 32-bit value at 12 is " + std::to_string(version) + ", 1 or less"};
  return {TFoundLayout::current,
          "current layout: the 32-bit value at 12 is " + std::to_string(version) + ", above 1"};
}

// ---- Conversions ----

fixed_character_format_rec32 New_WinFontFromOldWin_Font(const old_fixed_character_format_rec &old) {
  // Each character goes through uint8_t before widening, so bytes above 0x7F are not
  // sign-extended. For example, 0xE9 becomes U+00E9 rather than U+FFE9.
  fixed_character_format_rec32 font;
  font.charset = old.charset_old;
  font.fontsize = old.fontsize_old;
  std::u16string name;
  for (char c : old.fontname_old.str()) name += static_cast<char16_t>(static_cast<uint8_t>(c));
  font.fontname.assign(name);
  return font;
}

// The old font is kept as it is and also widened into new_win_font. Middle letters at or below 32
// (space, control bytes, zero padding) are dropped, so "-' " becomes "-'".
fixed_lang_details_rec32 LangDetNewFromOld(const fixed_lang_details_rec_old &old) {
  fixed_lang_details_rec32 r;
  r.allow_middles_at_right = old.allow_middles_at_right;
  r.allow_middles_at_left = old.allow_middles_at_left;
  r.lcid = old.lcid;
  r.old_win_font = old.old_win_font;
  r.new_win_font = New_WinFontFromOldWin_Font(old.old_win_font);
  r.preference = old.preference;
  r.custom_language = old.custom_language;
  r.hyphen_breaks_word = old.hyphen_breaks_word;
  r.win_codepage = old.win_codepage;
  r.dos_codepage = old.dos_codepage;
  std::u16string middles;
  for (char c : old.old_allowable_middle_letters)
    if (static_cast<uint8_t>(c) > 32) middles += static_cast<char16_t>(static_cast<uint8_t>(c));
  r.allowable_middle_letters.assign(middles);  // at most ten fit
  r.nome.assign(platform::ToUtf16(old.nome.str(), 0));
  return r;
}

// Builds a current-layout image from only the byte ranges the two layouts keep at the same
// offsets. Byte 3, bytes 8 to 42 and bytes 72 to 935 stay zero. The new font is then widened from
// the old font decoded from the untouched original bytes.
fixed_lang_details_rec32 LangDetNewFrom32Old(std::span<const uint8_t, 1040> old) {
  std::array<uint8_t, kLanguageSize> image{};
  CopyBytes(old, 0, image, 0, 3);        // allow_middles_at_right .. is_32_version
  CopyBytes(old, 4, image, 4, 4);        // lcid
  CopyBytes(old, 43, image, 43, 29);     // preference .. allowable_middle_letters
  CopyBytes(old, 936, image, 936, 104);  // nome and the bytes that end the record
  fixed_lang_details_rec32 r = DecodeRecord<fixed_lang_details_rec32>(image);
  r.new_win_font =
      New_WinFontFromOldWin_Font(DecodeRecord<fixed_lang_details_rec32old>(old).old_win_font);
  return r;
}

// Only text drawn in the background colour is repaired. After a repair the text (0) differs from
// the background (0xFFFFFF), so a second call changes nothing. A cleared record, with both at 0,
// gets the standard colours.
void RepairLanguageColours(fixed_lang_details_rec32 &language) {
  auto &c = language.cores.colours;
  if (c[tct_text] != c[tct_background]) return;
  c[tct_text] = 0x000000;
  c[tct_selected_text] = 0xFFFFFF;
  c[tct_background] = 0xFFFFFF;
  c[tct_selected_background] = 0x660000;
}

void MarkAutoSentenceEnd(textsett_rec32 &settings) {
  // standard_markers is indexed from kFirstStandardMarker, hence the offset. The comparison is
  // exact, so "Auto" or "auto " give false.
  text_segment_rec &end = settings.standard_markers[sm_sentence_end - kFirstStandardMarker];
  end.auto_process = end.marker.str() == u"auto";
}

TMutual_info_settings_old TMutual_info_settingsOldFrom32(const TMutual_info_settings32 &settings) {
  // Bytes 1 to 6 sit at the same offsets in both layouts and are moved raw into a zeroed 32-byte
  // image. Byte 0 and everything after byte 6 stay zero until the named fields are set.
  const auto current = EncodeRecord(settings);
  std::array<uint8_t, 32> image{};
  CopyBytes(current, 1, image, 1, 6);  // stop_at .. two_way
  TMutual_info_settings_old old = DecodeRecord<TMutual_info_settings_old>(image);
  old.span = settings.MI_span;
  old.min_freq = settings.spare_MI_min_freq;
  old.max_percent = settings.MI_max_percent;
  old.min_mutual_info = settings.minima[MI_MI];
  return old;
}

// Fills every minimum first and then overwrites MI_MI, so MI_MI alone carries the old value.
TMutual_info_settings32 TMutual_info_settings32FromOld(const TMutual_info_settings_old &old) {
  const auto old_image = EncodeRecord(old);
  std::array<uint8_t, kMutualInfoSize> image{};
  CopyBytes(old_image, 1, image, 1, 6);
  TMutual_info_settings32 s = DecodeRecord<TMutual_info_settings32>(image);
  s.MI_span = old.span;
  s.spare_MI_min_freq = old.min_freq;
  s.MI_max_percent = old.max_percent;
  s.minima.fill(-999999.0f);
  s.minima[MI_MI] = old.min_mutual_info;
  s.MI_min_texts = 1;
  return s;
}

TMutualInfo_recFeb2016 TMutual_info_Rec32FromOld(const TMutualInfo_recOld &old) {
  // The copy length is the old array's size, so r.scores must be at least that long.
  TMutualInfo_recFeb2016 r;
  r.n_files = old.n_files;
  r.f1 = old.f1;
  r.f2 = old.f2;
  r.joint = old.joint;
  r.commonest_gap_size = old.commonest_gap_size;
  std::copy(old.scores.begin(), old.scores.end(), r.scores.begin());
  r.w1 = old.w1;
  r.w2 = old.w2;
  return r;
}

TOne_text_stats_rec OneTextStatsRecFromOld(const one_text_stats_rec_old &old) {
  // Only base is copied; every other field keeps its default.
  TOne_text_stats_rec r;
  r.base = old.base;
  return r;
}

QV_keywords_settings_type32 QV_keywords_settings_type32FromV4(
    const QV4_keywords_settings_type &old) {
  // min_x2 becomes min_LL_P_value, and the 8-bit file names are converted to UTF-16.
  QV_keywords_settings_type32 k = KeywordsCommon(old);
  k.min_LL_P_value = old.min_x2;
  k.source_text_filename.assign(platform::ToUtf16(old.source_text_filename.str(), 0));
  k.ref_corpus_wordlist_filename.assign(
      platform::ToUtf16(old.ref_corpus_wordlist_filename.str(), 0));
  return k;
}

QV_keywords_settings_type32 QV_keywords_settings_type32FromV5OLd(
    const QV_keywords_settings_type_old &old) {
  // Version 5 names are assigned as they are. The link minima and span get fixed values (3, 1, 3
  // and a span of 1 to 5), since the old layout stores none of them.
  QV_keywords_settings_type32 k = KeywordsCommon(old);
  k.min_LL_P_value = old.min_LL_P_value;
  k.handle_amount = old.handle_amount;
  k.percent_little_wds_found_in_rc = old.percent_little_wds_found_in_rc;
  k.source_text_filename = old.source_text_filename;
  k.ref_corpus_wordlist_filename = old.ref_corpus_wordlist_filename;
  k.links_max_min.min_cluster_freq = 3;
  k.links_max_min.min_linked_KW_types = 1;
  k.links_max_min.min_strength = 3;
  k.links_max_min.min_span = 1;
  k.links_max_min.max_span = 5;
  return k;
}

// ---- Readers and writers ----

bool ReadInTextSettings(platform::Stream &stream, textsett_rec32 &result, uint32_t version) {
  result = textsett_rec32{};
  std::array<uint8_t, kTextSettingsSize> image{};
  bool complete = false;
  if (version == 5) {
    complete = ReadTextSettingsVersion5(stream, image);
  } else if (IsCurrentVersion(version)) {
    complete = ReadImage(stream, image);
  } else {
    // The start is remembered so that a first 32-bit record, found by looking at 2500 bytes, can
    // be reread from its beginning as the 3028-byte version 5 form.
    const int64_t start = stream.Position();
    std::array<uint8_t, 2500> old{};
    complete = ReadImage(stream, old);
    if (complete && TextSettingsLayout(version, old).layout == TFoundLayout::first_32_bit) {
      complete = stream.Seek(start) && ReadTextSettingsVersion5(stream, image);
    } else if (complete) {
      image = TextSettingsFromOld(old);
    }
  }
  // The image is decoded and normalised even after a short read. A fully zero image then yields a
  // cleared record with repaired colours.
  result = Normalised(DecodeRecord<textsett_rec32>(image));
  return complete;
}

bool WriteTextSettings(platform::Stream &stream, const textsett_rec32 &settings) {
  // Normalising before encoding means that reading the bytes back with version 6, 7 or 18 returns
  // the same record.
  return WriteImage(stream, EncodeRecord(Normalised(settings)));
}

bool Readfixed_lang_details_rec(platform::Stream &stream, fixed_lang_details_rec32 &result,
                                uint32_t version) {
  result = fixed_lang_details_rec32{};
  std::array<uint8_t, kLanguageSize> image{};
  bool complete = false;
  bool first_32_bit = version == 5;
  if (IsCurrentVersion(version)) {
    complete = ReadImage(stream, image);
    result = DecodeRecord<fixed_lang_details_rec32>(image);
  } else if (!first_32_bit) {
    // The third byte (is_32_version) tells the two older layouts apart.
    const int64_t start = stream.Position();
    std::array<uint8_t, 3> peek{};
    // A failed peek returns with result still cleared. Seeking back means the chosen layout is
    // read from the record's start.
    if (!ReadImage(stream, peek) || !stream.Seek(start)) return false;
    first_32_bit = LanguageLayout(version, peek).layout == TFoundLayout::first_32_bit;
    if (!first_32_bit) {
      // The 16-bit era language record occupies 632 bytes.
      std::array<uint8_t, 632> old{};
      complete = ReadImage(stream, old);
      result = LangDetNewFromOld(DecodeRecord<fixed_lang_details_rec_old>(old));
    }
  }
  // Version 5 and records whose peek shows the first 32-bit layout both arrive here.
  if (first_32_bit) {
    complete = ReadImage(stream, image);
    result = LangDetNewFrom32Old(image);
  }
  // The repair runs on every path, including after a short read.
  RepairLanguageColours(result);
  return complete;
}

bool WriteFixedLangDetails(platform::Stream &stream, const fixed_lang_details_rec32 &language) {
  // The repair is made on a copy, so the caller's record is left unchanged.
  fixed_lang_details_rec32 repaired = language;
  RepairLanguageColours(repaired);
  return WriteImage(stream, EncodeRecord(repaired));
}

bool ReadInConcSettRec(platform::Stream &stream, TConcSettingsRec32 &result, uint32_t version) {
  result = TConcSettingsRec32{};
  std::array<uint8_t, kConcSize> image{};
  bool complete = false;
  if (version == 5 || IsCurrentVersion(version)) {
    complete = ReadImage(stream, image);
  } else {
    const int64_t start = stream.Position();
    std::array<uint8_t, 1368> old{};
    if (!ReadImage(stream, old)) return false;
    // In the old layout, everything outside the two copied ranges stays zero. complete is true
    // because all 1368 bytes were read.
    if (ConcSettingsLayout(version, old).layout == TFoundLayout::old) {
      CopyBytes(old, 0, image, 0, 664);       // the four search words and the four counts
      CopyBytes(old, 1296, image, 1704, 67);  // colloc_horizons .. merge_sws_for_collocs
      complete = true;
    } else {
      // The 1368 bytes already read were only a look-ahead; the whole 2580-byte record is reread
      // from the start.
      complete = stream.Seek(start) && ReadImage(stream, image);
    }
  }
  result = DecodeRecord<TConcSettingsRec32>(image);
  return complete;
}

bool WriteConcSettRec(platform::Stream &stream, const TConcSettingsRec32 &settings) {
  return WriteImage(stream, EncodeRecord(settings));
}

bool TMutual_info_settings32FromStream(platform::Stream &stream, TMutual_info_settings32 &result) {
  result = TMutual_info_settings32{};
  const int64_t start = stream.Position();
  std::array<uint8_t, 32> old{};
  // Even a current record must supply its first 32 bytes here; fewer make the answer false.
  if (!ReadImage(stream, old)) return false;
  if (MutualInfoLayout(old).layout == TFoundLayout::old) {
    result = TMutual_info_settings32FromOld(DecodeRecord<TMutual_info_settings_old>(old));
    return true;
  }
  std::array<uint8_t, kMutualInfoSize> image{};
  // The current record is reread from the start and decoded by MutualInfoSettingsFromStored.
  const bool complete = stream.Seek(start) && ReadImage(stream, image);
  result = MutualInfoSettingsFromStored(image);
  return complete;
}

bool TMutual_info_settings32ToStream(platform::Stream &stream,
                                     const TMutual_info_settings32 &settings) {
  return WriteImage(stream, StoredMutualInfoSettings(settings));
}

bool TChosenFileRecFromStream(platform::Stream &stream, TChosenFile_BaseRec &result) {
  result = TChosenFile_BaseRec{};
  const int64_t start = stream.Position();
  std::array<uint8_t, 49> old{};
  if (!ReadImage(stream, old)) return false;
  const TChosenFile_BaseRecOld old_record = DecodeRecord<TChosenFile_BaseRecOld>(old);
  bool complete = true;
  // The same 49-byte look-ahead decides the layout. Only for the current layout is the record
  // reread in full from the start.
  if (ChosenFileLayout(old).layout == TFoundLayout::current) {
    std::array<uint8_t, kChosenFileStoredSize> image{};
    complete = stream.Seek(start) && ReadImage(stream, image);
    result = ChosenFileFromStored(image);
  } else {
    result = ChosenFileFromOld(old_record);
  }
  // The date is filled on both paths, so an old record without a textual date gets one derived
  // from Date.
  FillTextualDate(result);
  return complete;
}

bool TChosenFileRecToStream(platform::Stream &stream, const TChosenFile_BaseRec &record) {
  TChosenFile_BaseRec stored = record;
  // This is applied to a copy; for example, a FolderData of -3 is stored as 0.
  stored.FolderData = std::max(stored.FolderData, 0);
  FillTextualDate(stored);
  return WriteImage(stream, StoredChosenFile(stored));
}

bool ExtraStatsRecFromStream(platform::Stream &stream, TFileInfoExtraStatsRec &result) {
  result = TFileInfoExtraStatsRec{};
  const int64_t start = stream.Position();
  std::array<uint8_t, 16> old{};
  if (!ReadImage(stream, old)) return false;
  const TFileInfoExtraStatsRecOld old_record = DecodeRecord<TFileInfoExtraStatsRecOld>(old);
  // The old 16 bytes supply three fields; every other field stays default.
  if (ExtraStatsLayout(old).layout == TFoundLayout::old) {
    result.total_bytes = old_record.total_bytes;
    result.zips_added = old_record.zips_added;
    result.version = old_record.version;
    return true;
  }
  // The current layout is reread from the start as 40 bytes.
  std::array<uint8_t, 40> image{};
  const bool complete = stream.Seek(start) && ReadImage(stream, image);
  result = DecodeRecord<TFileInfoExtraStatsRec>(image);
  return complete;
}

bool ExtraStatsRecToStream(platform::Stream &stream, const TFileInfoExtraStatsRec &stats) {
  return WriteImage(stream, StoredExtraStats(stats));
}

grid_head_type32 ReadOldGridHeadings(platform::Stream &stream, bool long_form, bool &ok) {
  // The image is sized for the long form. In the short form only its first bytes are filled, so
  // the column data decodes as zeros.
  std::array<uint8_t, TRecordLayout<grid_head_type_old>::kSize> image{};
  const size_t length = long_form ? kOldGridHeadingLong : kOldGridHeadingShort;
  ok = ReadFully(stream, std::span(image).first(length));
  if (!ok) return grid_head_type32{};
  return HeadingFromOld(DecodeRecord<grid_head_type_old>(image));
}

bool WriteOldGridHeadings(platform::Stream &stream, const grid_head_type32 &heading,
                          bool long_form) {
  const auto image = EncodeRecord(OldFromHeading(heading));
  // Only the leading length bytes of the encoded old image are written, so the short form drops
  // its column data.
  return stream.WriteAll(image.data(), long_form ? kOldGridHeadingLong : kOldGridHeadingShort);
}
