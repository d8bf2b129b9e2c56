// Every record is filled field by field with distinct values while the expected byte image is
// written beside it at the offsets of the record's documented layout (typed here, not taken from
// the layout tables); the encoded record must equal that image and decode back to the record.
#include "runtime1/definitions/my_types_mini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "runtime1/definitions/my_types.h"

namespace {

// Builds an expected byte image. Each call writes a value at an offset and returns it, so that
// the record under test is filled with the very values the image holds; numbers come from a
// counter so that no two fields share a value.
class Image {
 public:
  // All bytes start at zero, so any offset no helper writes (padding, trailing space) must also
  // come out as zero from the encoder.
  explicit Image(size_t size) : bytes(size, 0) {}
  std::vector<uint8_t> bytes;

  // Integers take counter * 0x01010101 + 0x10203, so the first call gives 0x01020304 and the
  // second 0x02030405. Narrower types keep only the low bytes, so even a uint8_t changes by one
  // per call (0x04, 0x05, ...).
  template <class T>
  T Int(size_t at) {
    const auto value = static_cast<T>(Next() * 0x01010101u + 0x10203);
    // The cast goes through the unsigned type of the same width, so a negative value reaches Put
    // as its own bit pattern. Put writes only the low sizeof(T) bytes, little-endian.
    Put(at, static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value)), sizeof(T));
    return value;
  }
  int32_t I32(size_t at) { return Int<int32_t>(at); }
  uint32_t U32(size_t at) { return Int<uint32_t>(at); }
  int16_t I16(size_t at) { return Int<int16_t>(at); }
  uint16_t U16(size_t at) { return Int<uint16_t>(at); }
  uint8_t U8(size_t at) { return Int<uint8_t>(at); }
  // The value is negative and spans all eight bytes, so the high bytes and the sign of a 64-bit
  // field are checked. For example, the first call gives -0x0102030405060708.
  int64_t I64(size_t at) {
    const int64_t value = -static_cast<int64_t>(Next()) * 0x0102030405060708;
    Put(at, static_cast<uint64_t>(value), 8);
    return value;
  }
  // Adding 0.25 makes the value non-integral but exactly representable. The bits are copied with
  // memcpy and stored little-endian, so the check is on the exact bit pattern.
  float F32(size_t at) {
    const float value = static_cast<float>(Next()) + 0.25f;
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    Put(at, bits, 4);
    return value;
  }
  // Negative and ending in .125, so the sign bit and a fractional mantissa are both present in the
  // stored eight bytes.
  double F64(size_t at) {
    const double value = -static_cast<double>(Next()) - 0.125;
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    Put(at, bits, 8);
    return value;
  }
  // Takes no counter value. Every boolean under test is true and written as the byte 1, so an
  // encoder that writes any other non-zero byte fails.
  bool True(size_t at) {
    bytes.at(at) = 1;
    return true;
  }
  // An enumeration byte, given the (non-zero) value to use.
  template <class E>
  E Enum(size_t at, E value) {
    bytes.at(at) = static_cast<uint8_t>(value);
    return value;
  }
  // Each byte of a spare block takes its own counter value (its low byte), so a block copied
  // shifted or reversed shows up as a difference.
  template <size_t N>
  std::array<uint8_t, N> Raw(size_t at) {
    std::array<uint8_t, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = bytes.at(at + i) = static_cast<uint8_t>(Next());
    return out;
  }
  // Writes three UTF-16 units: a letter that varies with the counter, then a Latin accented letter
  // and a CJK character, so units above 0xFF are checked. The field occupies 2 * N bytes, and the
  // loop stops before the last unit (i + 1 < N), so at least one zero terminator unit stays in the
  // image.
  template <size_t N>
  TFixedText<N> Wide(size_t at) {
    const char16_t first = static_cast<char16_t>(u'A' + Next() % 26);
    const std::u16string text{first, u'\u00E9', u'\u4E2D'};
    TFixedText<N> out;
    out.assign(text);
    for (size_t i = 0; i < N && i < text.size() && i + 1 < N; ++i) Put(at + 2 * i, text[i], 2);
    return out;
  }
  // Length-prefixed byte text taking M + 1 bytes. For example, counter value 12 gives "s12",
  // stored as 3, 's', '1', '2', with the rest of the field left zero.
  template <size_t M>
  TShortText<M> Narrow(size_t at) {
    const std::string text = "s" + std::to_string(Next());
    TShortText<M> out;
    out.assign(text);
    bytes.at(at) = static_cast<uint8_t>(text.size());
    for (size_t i = 0; i < text.size(); ++i) bytes.at(at + 1 + i) = static_cast<uint8_t>(text[i]);
    return out;
  }

 private:
  // Shared by every helper call on one Image, so the values depend on the order of calls. A record
  // and its image stay in step only because each value is written and returned by the same call.
  uint32_t counter_ = 0;
  uint32_t Next() { return ++counter_; }
  void Put(size_t at, uint64_t value, size_t width) {
    // Little-endian: the least significant byte goes to the lowest offset.
    for (size_t i = 0; i < width; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
  }
};

// Encodes the record and compares it with the image byte by byte, stopping at the first mismatch.
// It then decodes the image itself, not the encoder's output, and compares the result with
// read_back. read_back differs from record only for records that hold texts with no bytes on disk.
template <class R>
void ExpectRoundTrip(const R &record, const Image &image, const R &read_back) {
  static_assert(TRecordLayout<R>::kSize > 0);
  // Checks the size typed in the test against the layout's own size. It also guarantees the span
  // built below has exactly kSize elements.
  ASSERT_EQ(image.bytes.size(), TRecordLayout<R>::kSize);
  const auto encoded = EncodeRecord(record);
  const std::vector<uint8_t> got(encoded.begin(), encoded.end());
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(got[i], image.bytes[i]) << "first difference at offset " << i;
  const auto decoded = DecodeRecord<R>(
      std::span<const uint8_t, TRecordLayout<R>::kSize>(image.bytes.data(), image.bytes.size()));
  EXPECT_TRUE(decoded == read_back);
}
// For records whose every field is stored, the decoded image must equal the record itself.
template <class R>
void ExpectRoundTrip(const R &record, const Image &image) {
  ExpectRoundTrip(record, image, record);
}

// Four consecutive 32-bit colours, 16 bytes in all.
TMyCanvasColourRec Colours(Image &im, size_t at) {
  TMyCanvasColourRec r;
  for (size_t i = 0; i < 4; ++i) r.colours[i] = im.I32(at + 4 * i);
  return r;
}

// Two single bytes followed by a 101-unit wide name in 202 bytes, giving the record's 204 bytes.
fixed_character_format_rec32 Font(Image &im, size_t at) {
  fixed_character_format_rec32 r;
  r.charset = im.U8(at);
  r.fontsize = im.U8(at + 1);
  r.fontname = im.Wide<101>(at + 2);
  return r;
}

// Offsets skipped here are padding that must stay zero: at+3 before the 32-bit lcid, and at+534
// and at+535 after the 204-byte font that ends at 533. The 33-byte Narrow<32> at 10 ends at 42,
// which is why preference sits at the odd offset 43. The 102-byte name at 936 ends at 1037,
// leaving 1038 and 1039 as trailing padding.
fixed_lang_details_rec32 Language(Image &im, size_t at) {
  fixed_lang_details_rec32 r;
  r.allow_middles_at_right = im.True(at + 0);
  r.allow_middles_at_left = im.True(at + 1);
  r.is_32_version = im.True(at + 2);
  r.lcid = im.U32(at + 4);
  r.old_win_font.charset_old = im.U8(at + 8);
  r.old_win_font.fontsize_old = im.U8(at + 9);
  r.old_win_font.fontname_old = im.Narrow<32>(at + 10);
  r.preference = im.Enum(at + 43, lang_a_preferida);
  r.custom_language = im.True(at + 44);
  r.hyphen_breaks_word = im.True(at + 45);
  r.win_codepage = im.U16(at + 46);
  r.dos_codepage = im.U16(at + 48);
  r.allowable_middle_letters = im.Wide<11>(at + 50);
  r.spare_ANSI_lowers = im.Narrow<128>(at + 72);
  r.spare_ANSI_uppers = im.Narrow<128>(at + 201);
  r.new_win_font = Font(im, at + 330);
  r.custom_sort_string_number = im.I32(at + 536);
  r.spare_Bools = im.Raw<4>(at + 540);
  r.cores = Colours(im, at + 544);
  r.language_number = im.I32(at + 560);
  r.spare_hits = im.I32(at + 564);
  r.spare_ints = im.Raw<12>(at + 568);
  r.spare = im.Raw<356>(at + 580);
  r.nome = im.Wide<51>(at + 936);
  return r;
}

// Two rows of six 16-bit units, 12 bytes per row. The counter values are taken as UTF-16 units.
TIgnore_tag_type Tags(Image &im, size_t at) {
  TIgnore_tag_type r;
  for (size_t row = 0; row < 2; ++row)
    for (size_t i = 0; i < 6; ++i)
      r.chars[row][i] = static_cast<char16_t>(im.U16(at + 12 * row + 2 * i));
  return r;
}

// Sizes 16, 204 and 1040 must match the layouts; each record starts at offset 0 of its own image.
TEST(SettingsRecords, FontsColoursAndLanguages) {
  {
    Image im(16);
    ExpectRoundTrip(Colours(im, 0), im);
  }
  {
    Image im(204);
    ExpectRoundTrip(Font(im, 0), im);
  }
  {
    Image im(1040);
    ExpectRoundTrip(Language(im, 0), im);
  }
}

// The 1040-byte language record occupies bytes 0 to 1039. Eight 204-byte markers run from 1072 to
// 2703, each being 200 bytes of text, three booleans and one zero padding byte. Bytes 2709 to 2711
// after the enumeration byte are padding.
TEST(SettingsRecords, TextSettings) {
  Image im(3028);
  textsett_rec32 r;
  r.language_info = Language(im, 0);
  r.tag_treatment_computing = im.Enum(1040, wltt_tags_as_suffix);
  r.must_use_Unicode = im.True(1041);
  r.RequirePrecomposedCharacters = im.True(1042);
  r.handle_International_System_of_Units_numbers = im.True(1043);
  r.spare5 = im.True(1044);
  r.using_SGML = im.True(1045);
  r.clear_default_markup = im.True(1046);
  r.numbers_included = im.True(1047);
  r.ignore_tags = Tags(im, 1048);
  for (size_t i = 0; i < 8; ++i) {
    // For example, marker 7 starts at 1072 + 204 * 7 = 2500, and its last byte is 2703, just
    // before max_texts at 2704.
    const size_t at = 1072 + 204 * i;
    text_segment_rec &m = r.standard_markers[i];
    m.marker = im.Wide<100>(at);
    m.spare = im.True(at + 200);
    m.auto_process = im.True(at + 201);
    m.has_wildcards = im.True(at + 202);
  }
  r.max_texts = im.I32(2704);
  r.tag_treatment_displaying = im.Enum(2708, wltt_list_tags_only);
  r.spare = im.Raw<316>(2712);
  ExpectRoundTrip(r, im);
}

// Each Wide<81> takes 162 bytes, so the four words end at 647. Bytes 670 to 671 are not written
// here, but bytes 1721, 1771 and the last two bytes of each 16-bit pair are. The unwritten bytes
// are padding that must encode as zero.
TEST(SettingsRecords, ConcordanceSettings) {
  Image im(2580);
  TConcSettingsRec32 r;
  r.concordance_word = im.Wide<81>(0);
  r.exclusion_word = im.Wide<81>(162);
  r.spare_tag_context_word = im.Wide<81>(324);
  r.concordance_context_word = im.Wide<81>(486);
  r.entries_wanted_per_sw = im.I32(648);
  r.entries = im.I32(652);
  r.original_entries = im.I32(656);
  r.run_words_processed = im.I32(660);
  r.tag_string_only_on_number = im.I16(664);
  r.tag_string_only_off_number = im.I16(666);
  r.context_exact_gap_required = im.I32(668);
  r.spare_language_details = im.Raw<1032>(672);
  r.colloc_horizons = {im.I16(1704), im.I16(1706)};
  r.context_horizons = {im.I16(1708), im.I16(1710)};
  r.cluster_settings.spare = im.I16(1712);
  r.cluster_settings.to_left = im.I16(1714);
  r.cluster_settings.to_right = im.I16(1716);
  r.cluster_settings.min_freq = im.I16(1718);
  r.cluster_settings.case_sensitive = im.True(1720);
  r.spare_text_format = im.Enum(1722, tag_off);
  // Fourteen consecutive booleans from 1723 to 1736, listed in their on-disk order. Reordering
  // this list would move the expected byte of a field.
  bool *flags[] = {&r.spare_plot_computed,
                   &r.spare_Clusters_computed,
                   &r.spare_Patterns_computed,
                   &r.spare_collocates_computed,
                   &r.spare_trim_textfile_output,
                   &r.show_tag_descriptions,
                   &r.spare_Association_computed,
                   &r.show_percents_not_raw_numbers,
                   &r.collocates_use_stoplist,
                   &r.file_based,
                   &r.blanking,
                   &r.with_collocates,
                   &r.with_exclusion,
                   &r.with_context};
  for (size_t i = 0; i < std::size(flags); ++i) *flags[i] = im.True(1723 + i);
  r.collocates_stop_at = im.Enum(1737, coll_stop_text);
  r.min_coll_len = im.U8(1738);
  r.SW_padded = im.True(1739);
  r.characters_to_save_on_disk = im.U16(1740);
  r.min_coll_freq = im.U16(1742);
  // The image byte for this two-member set is typed directly rather than derived, so the encoder's
  // mapping of set members to bits is checked against a fixed byte.
  r.conc_display_setting = {conc_hide_words, conc_tag_string_only};
  im.bytes[1744] = 0x12;
  // The three sort keys are listed out of enumeration order, so a field swap within the array is
  // detected.
  r.Treblesort = {im.Enum(1745, cs_byte_position), im.Enum(1746, cs_right3),
                  im.Enum(1747, cs_left2)};
  for (size_t i = 0; i < 3; ++i) {
    r.sort_features.case_sensitive[i] = im.True(1748 + i);
    r.sort_features.boll_ascending[i] = im.True(1751 + i);
    r.sort_features.spare_Wanted[i] = im.True(1754 + i);
  }
  r.context_stop_at = im.Enum(1757, coll_stop_heading);
  r.cluster_n_min = im.I16(1758);
  r.cluster_n_max = im.I16(1760);
  r.spare_RelationshipsProc = im.Enum(1762, MI_Log_Ratio);
  r.saved_concrec_version_number = im.U8(1763);
  r.tags_to_show_in_context = im.U8(1764);
  r.min_colloc_texts = im.U8(1765);
  // Same as the display-setting set above: the set's byte in the image is written by hand.
  r.hideOptions = {hide_empty_tags, hide_section_tags};
  im.bytes[1766] = 0x11;
  r.ignore_conc_text_stats = im.True(1767);
  r.show_full_filename_path = im.True(1768);
  r.skip_punctuation = im.True(1769);
  r.merge_sws_for_collocs = im.True(1770);
  r.spare_characters_for_textonly_display = im.I32(1772);
  // Eight booleans stored from 1776 to 1783, again in on-disk order.
  bool *more[] = {&r.auto_lemmatise_collocs,    &r.there_are_lemmatised_collocs,
                  &r.collocates_case_sensitive, &r.spare_timeline_computed,
                  &r.show_colloc_0Freq,         &r.stoplist_on_sw_too,
                  &r.plotFilesBeforeSWs,        &r.known_whether_SWs_contain_tags};
  for (size_t i = 0; i < std::size(more); ++i) *more[i] = im.True(1776 + i);
  r.avoid_hits_within_X_words = im.I32(1784);
  r.column_for_relationships_computation = im.I32(1788);
  r.spare = im.Raw<788>(1792);
  ExpectRoundTrip(r, im);
}

TEST(SettingsRecords, Relationships) {
  {
    // The seven minima take 28 bytes from 28 to 55. The spare blocks fill the rest of the 180
    // bytes exactly.
    Image im(180);
    TMutual_info_settings32 r;
    r.spare_stop = im.Enum(0, coll_stop_sentence);
    r.stop_at = im.Enum(1, coll_stop_paragraph);
    r.omit_left_right_matches = im.True(2);
    r.omit_numbers = im.True(3);
    r.show_pairs_twice = im.True(4);
    r.recompute_total_tokens = im.True(5);
    r.two_way = im.True(6);
    r.MIStopListOption = im.Enum(7, mis_filter_both_words);
    r.use_OR_for_minima = im.True(8);
    r.spareb = im.Raw<7>(9);
    r.MI_span = im.I32(16);
    r.spare_MI_min_freq = im.I32(20);
    r.MI_max_percent = im.F32(24);
    for (size_t i = 0; i < 7; ++i) r.minima[i] = im.F32(28 + 4 * i);
    r.spare_minima = im.Raw<40>(56);
    r.MI_min_texts = im.I32(96);
    r.spare = im.Raw<80>(100);
    ExpectRoundTrip(r, im);
  }
  {
    // Bytes 92 to 99, after w2, are left zero in the image, so the encoder must write zeros there.
    Image im(100);
    TMutualInfo_recFeb2016 r;
    r.n_files = im.I32(0);
    r.f1 = im.I32(4);
    r.f2 = im.I32(8);
    r.joint = im.I32(12);
    r.commonest_gap_size = im.I32(16);
    for (size_t i = 0; i < 7; ++i) r.scores[i] = im.F32(20 + 4 * i);
    r.spare = im.Raw<36>(48);
    r.w1 = im.U32(84);
    r.w2 = im.U32(88);
    ExpectRoundTrip(r, im);
  }
  {
    // Bytes 3 and 222 to 223 are padding. Each of the seven procedure entries takes 8 bytes: the
    // flag byte at 4 + 8 * i, three zero bytes, then the float at 8 + 8 * i.
    Image im(224);
    TConcgramMutualChecks r;
    r.search_needed = im.True(0);
    r.test_all_procedures = im.True(1);
    r.test_all_words = im.True(2);
    for (size_t i = 0; i < 7; ++i) {
      r.proc_settings[i].do_it = im.True(4 + 8 * i);
      r.proc_settings[i].threshold = im.F32(8 + 8 * i);
    }
    r.search_string = im.Wide<81>(60);
    ExpectRoundTrip(r, im);
  }
}

// The 446-byte Wide<223> at 1084 ends at 1529, so the next boolean falls at 1530. Bytes 1046 to
// 1047 and 1583 are padding. The two 522-byte file names fill the record to 2664.
TEST(SettingsRecords, KeyWordsSettings) {
  Image im(2664);
  QV_keywords_settings_type32 r;
  r.settings_language = Language(im, 0);
  r.min_LL_P_value = im.F32(1040);
  r.min_freq = im.I16(1044);
  r.max_wanted = im.I32(1048);
  r.source_text_running_words = {im.I32(1052), im.I32(1056)};
  r.links_max_min = {im.I32(1060), im.I32(1064), im.I32(1068),
                     im.I32(1072), im.I32(1076), im.I32(1080)};
  r.source_wordlists = im.Wide<223>(1084);
  r.plot_keyness_uses_BIC_score = im.True(1530);
  r.spareBools = im.Raw<9>(1531);
  r.spareInts = im.Raw<32>(1540);
  r.spare_keyness_proc = im.Enum(1572, percent_diff_proc);
  for (size_t i = 0; i < 6; ++i) r.spare_display[i] = im.True(1573 + i);
  r.exclude_negatives = im.True(1579);
  r.handle_amount = im.Enum(1580, KW_each_word_in_both);
  r.plot_computed = im.True(1581);
  r.links_computed = im.True(1582);
  r.spare_max_kw_links = im.I32(1584);
  r.multiple_source_texts = im.True(1588);
  r.full_lemma_processing = im.True(1589);
  r.wordlist_has_lemmas = im.True(1590);
  r.spare_Bool4 = im.True(1591);
  r.version_number = im.I32(1592);
  r.percent_little_wds_found_in_rc = im.I32(1596);
  r.min_texts_percent = im.F32(1600);
  r.log_ratio_threshold = im.F32(1604);
  r.BIC_score_threshold = im.F32(1608);
  r.spares = im.Raw<8>(1612);
  r.source_text_filename = im.Wide<261>(1620);
  r.ref_corpus_wordlist_filename = im.Wide<261>(2142);
  ExpectRoundTrip(r, im);
}

// The texts a record owns in memory have no bytes on disk: zeros are written in their place and
// they read back empty.
TEST(SettingsRecords, KeyWordEntryWritesZerosForItsTexts) {
  Image im(60);
  TKeyword_entry_rec r;
  r.f = {im.I32(0), im.I32(4)};
  r.LL = im.F32(8);
  r.n_texts = im.I32(12);
  r.BIC_Score = im.F32(16);
  r.unused_Percentdiff = im.F32(20);
  r.LogRatio = im.F32(24);
  r.negative_score = im.True(28);
  r.spareBs = im.Raw<3>(29);
  r.spare = im.Raw<12>(32);
  // The copy is taken before the in-memory texts are set, so it is what decoding the image must
  // produce.
  TKeyword_entry_rec read_back = r;
  r.w = u"word";
  r.prefix_or_tag = u"<N>";
  r.suffix = u"s";
  r.lemma_words = {u"words", u"worded"};
  ExpectRoundTrip(r, im, read_back);
}

// In the chosen-file record, bytes 60 to 71 stay zero even though ShortFileName is set afterwards.
// Its text must not reach the image, and it reads back empty.
TEST(SettingsRecords, PerFileRecords) {
  {
    Image im(72);
    TChosenFile_BaseRec r;
    r.FolderData = im.I32(0);
    r.Zip_Num = im.I32(4);
    r.Date = im.F64(8);
    r.Size = im.I64(16);
    r.Words = im.I32(24);
    r.encrypted = im.True(28);
    r.spare_B = im.Raw<3>(29);
    r.Wanted = im.Enum(32, cf_unwanted);
    r.KindOfFile = im.U8(33);
    r.version = im.I32(36);
    r.TextualDateAndTime = im.F64(40);
    r.hits = im.I32(48);
    r.spare = im.Raw<8>(52);
    TChosenFile_BaseRec read_back = r;
    r.ShortFileName = u"a.txt";
    ExpectRoundTrip(r, im, read_back);
  }
  {
    Image im(40);
    TFileInfoExtraStatsRec r;
    r.total_bytes = im.I64(0);
    r.zips_added = im.I32(8);
    r.version = im.I32(12);
    r.spare = im.Raw<24>(16);
    ExpectRoundTrip(r, im);
  }
  {
    // Five 12-byte triples fill 0 to 59. Word lengths take 51 values from 116 to 319. Bytes 360 to
    // 363, after the spare block, stay zero.
    Image im(364);
    TOne_text_stats_rec r;
    one_text_stats_rec_old_base &b = r.base;
    for (size_t i = 0; i < 5; ++i)
      b.text_info[i] = {im.I32(12 * i), im.F32(12 * i + 4), im.F32(12 * i + 8)};
    b.overall_token_count = im.I32(60);
    b.stoplist_tokens_removed = im.I32(64);
    b.stoplist_types_removed = im.I32(68);
    b.numbers_removed = im.I32(72);
    b.entries = im.I32(76);
    b.tokenlimit = im.I32(80);
    b.sum_of_running_words_used_in_list = im.I32(84);
    b.TextualDateAndTimeArr = im.Raw<8>(88);
    b.file_still_available = im.True(96);
    b.spare4 = im.Raw<3>(97);
    b.file_size = im.U32(100);
    b.type_token100 = {im.I32(104), im.F32(108), im.F32(112)};
    for (size_t i = 0; i < 51; ++i) b.word_lengths[i] = im.I32(116 + 4 * i);
    b.filenum = im.I32(320);
    b.foldernum = im.I32(324);
    r.spare = im.Raw<32>(328);
    // As above, the file name is set only after the copy, so the decoded record must have an empty
    // name.
    TOne_text_stats_rec read_back = r;
    r.filename = u"c:\\texts\\a.txt";
    ExpectRoundTrip(r, im, read_back);
  }
}

// Byte 1 is the typefaces set, written by hand. Bytes 3, 9 to 11 and 196 to 203 are padding that
// must stay zero.
TEST(SettingsRecords, GridColumnHeading) {
  Image im(204);
  grid_head_type32 r;
  r.alignment = im.Enum(0, spare2_aligned);
  r.typefaces = {tf_italics, tf_strikeout};
  im.bytes[1] = 0x0A;
  r.editable = im.Enum(2, tanto_faz);
  r.minimum = im.F32(4);
  r.decimals = im.U8(8);
  r.vestigial_TextColour = im.I32(12);
  r.user_specified_background = im.I32(16);
  r.allow_case_change = im.True(20);
  r.extra_computed = im.True(21);
  r.numerical = im.True(22);
  r.heading_visible = im.True(23);
  r.original_column = im.I16(24);
  r.pixel_width96 = im.I16(26);
  r.output_case = im.Enum(28, as_it_comes_output);
  r.SpareB4 = im.True(29);
  r.may_have_old_data_unsafe = im.True(30);
  r.previous_decimals = im.U8(31);
  r.wordwrap = im.True(32);
  r.has_custom_heading = im.True(33);
  r.percent_data = im.True(34);
  r.version = im.U8(35);
  r.HelpContext = im.I32(36);
  r.localization_number = im.I32(40);
  for (size_t i = 0; i < 17; ++i) r.column_data.descriptives[i] = im.U32(44 + 4 * i);
  r.timeline_basis = im.U8(112);
  r.timelinerounded = im.True(113);
  r.SortStateAscending = im.Enum(114, verdadeiro);
  r.has_custom_colours = im.True(115);
  // Offsets 116 to 123 hold enumeration bytes, each followed by three spare bytes.
  r.span = im.Enum(116, span_R51);
  r.spare_span = im.Raw<3>(117);
  r.extra_column_type = im.Enum(120, tnc_other);
  r.spare_extra_col = im.Raw<3>(121);
  r.has_layout_changed_background = im.True(124);
  r.has_layout_changed_foreground = im.True(125);
  r.show_special_colour = im.True(126);
  r.spareBools = im.Raw<5>(127);
  r.show_as_percent_colour = im.I32(132);
  r.special_colour = im.I32(136);
  r.spare = im.Raw<56>(140);
  grid_head_type32 read_back = r;
  r.hint = u"hint";
  r.heading = u"Word";
  ExpectRoundTrip(r, im, read_back);
}

TEST(SettingsRecords, MarkersAndPlots) {
  {
    // Three 162-byte texts end at 485. Bytes 486 to 487 and 494 to 495 are padding.
    Image im(496);
    TSelectTextFile_RecW r;
    r.seekStart = im.Wide<81>(0);
    r.seek_wilds = im.Wide<81>(162);
    r.seekEnd = im.Wide<81>(324);
    r.length_of_seek = im.I32(488);
    r.ato_necessario = im.Enum(492, excluir_or);
    r.contains_wildcard = im.True(493);
    ExpectRoundTrip(r, im);
  }
  {
    Image im(60);
    TGeneralPlotSettings r;
    r.hover_show_context_strings = im.True(0);
    r.include_context_strings_in_compute = im.True(1);
    r.uniform_plot = im.True(2);
    r.show_plot_info_using_buttons = im.True(3);
    r.spareBs = im.Raw<8>(4);
    r.context_len = im.I32(12);
    r.max_source_entries = im.I32(16);
    r.spare = im.Raw<40>(20);
    ExpectRoundTrip(r, im);
  }
  {
    Image im(24);
    ExpectRoundTrip(Tags(im, 0), im);
  }
}

// Enumeration bytes beyond their range are carried as read, and written back unchanged.
TEST(SettingsRecords, EnumerationBytesOutOfRangeAreCarriedAsRead) {
  // All other bytes are zero. Decoding must keep each out-of-range value as its raw number, and
  // re-encoding must reproduce the array exactly. Only three fields are checked one by one; the
  // final comparison covers the rest.
  std::array<uint8_t, 204> heading{};
  heading[0] = 8;      // alignment: 8 values
  heading[2] = 4;      // editable
  heading[28] = 0xFF;  // output case
  heading[114] = 3;    // tri-state
  heading[116] = 102;  // span: 0..101
  heading[120] = 4;    // column type
  const grid_head_type32 r = DecodeRecord<grid_head_type32>(heading);
  EXPECT_EQ(static_cast<int>(r.alignment), 8);
  EXPECT_EQ(static_cast<int>(r.output_case), 0xFF);
  EXPECT_EQ(static_cast<int>(r.span), 102);
  EXPECT_EQ(EncodeRecord(r), heading);

  std::array<uint8_t, 2580> conc{};
  conc[1745] = 31;  // beyond cs_byte_position
  conc[1746] = 30;
  conc[1737] = 7;
  const TConcSettingsRec32 c = DecodeRecord<TConcSettingsRec32>(conc);
  EXPECT_EQ(static_cast<int>(c.Treblesort[0]), 31);
  EXPECT_EQ(c.Treblesort[1], cs_byte_position);
  EXPECT_EQ(static_cast<int>(c.collocates_stop_at), 7);
  EXPECT_EQ(EncodeRecord(c), conc);
  // The captions of such values are empty rather than read from beyond their tables.
  EXPECT_EQ(SortStr(c.Treblesort[0]), u"");
}

// A language name filling its whole field without a terminator is read within the field.
TEST(SettingsRecords, UnterminatedLanguageNameStaysInItsField) {
  // 51 units fill the name field from 936 to 1037, leaving no room for a terminator. The 'X' in
  // the padding at 1038 must not be taken as a 52nd unit.
  std::array<uint8_t, 1040> bytes{};
  for (size_t i = 0; i < 51; ++i) bytes[936 + 2 * i] = 'n';
  bytes[1038] = 'X';  // padding after the name
  const fixed_lang_details_rec32 r = DecodeRecord<fixed_lang_details_rec32>(bytes);
  EXPECT_EQ(r.nome.str(), std::u16string(51, u'n'));
}

// Records created by the system hold zeros everywhere: spare fields, padding and the places of
// references included.
template <class... R>
void ExpectCreatedRecordsAreZero() {
  (
      [] {
        const auto bytes = EncodeRecord(R{});
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }))
            << typeid(R).name();
      }(),
      ...);
}

// Every record type, including nested ones, is default-constructed and encoded; each must give
// all-zero bytes.
TEST(SettingsRecords, CreatedRecordsAreAllZero) {
  ExpectCreatedRecordsAreZero<
      TMyCanvasColourRec, fixed_character_format_rec32, old_fixed_character_format_rec,
      fixed_lang_details_rec32, TIgnore_tag_type, text_segment_rec, textsett_rec32,
      Tdouble_smallint_type, cluster_rec_type, T3SortFeatures, TConcSettingsRec32,
      TMutual_info_settings32, TMutualInfo_recFeb2016, TBoolAndSingleSettings,
      TConcgramMutualChecks, TLinksMaxMinRec, QV_keywords_settings_type32, TKeyword_entry_rec,
      TChosenFile_BaseRec, TFileInfoExtraStatsRec, text_stats_rec, one_text_stats_rec_old_base,
      TOne_text_stats_rec, TGridColumnDataRec32, grid_head_type32, TSelectTextFile_RecW,
      TGeneralPlotSettings>();
}

}  // namespace
