// Decodes arbitrary bytes into every settings record and requires what the writer makes of the
// result to read back as the same bytes (the writer's image is a fixed point of reading). The
// same bytes, read as UTF-16 text, go through the ignore-tags text, the typed-in text encoding
// and the text-selection markers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "runtime1/definitions/my_types.h"
#include "runtime1/definitions/my_types_tools.h"
#include "runtime1/locale/convert_old_record_types.h"
#include "runtime1/search/text_selection_markers.h"

namespace {

template <class R>
void DecodeAndRewrite(std::span<const uint8_t> bytes) {
  const auto record = DecodeRecordFrom<R>(bytes);
  if (!record) return;
  (void)DescribeRecord<R>(bytes.first<TRecordLayout<R>::kSize>());
  const auto written = EncodeRecord(*record);
  if (EncodeRecord(DecodeRecord<R>(written)) != written) std::abort();
}

template <class... R>
void DecodeAll(std::span<const uint8_t> bytes) {
  (DecodeAndRewrite<R>(bytes), ...);
}

void TextForms(std::span<const uint8_t> bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  const TIgnore_tag_type tags = StringToIgnoreTag_Type(text);
  if (StringToIgnoreTag_Type(IgnoreTag_TypeToString(tags)) != tags) std::abort();
  (void)EncodedCRLFTABToReadableStr(EncodedCRLFTAB(text));
  const TSelectTextFile_RecW marker = StringToTSelectTextFile_RecW(text);
  if (marker.seekStart.units[80] != 0 || marker.seekEnd.units[80] != 0) std::abort();
  (void)TSelectTextFile_RecWToString(marker);
  (void)StringToTallymanTagTreatment(text);
}

// Every reader of older layouts, at every version that takes a different path; a reader may
// answer false but must stay within the bytes and leave a record that writes and reads back.
void OldLayoutReaders(std::span<const uint8_t> bytes) {
  auto stream = [&] { return platform::MemoryStream(bytes.data(), bytes.size()); };
  for (uint32_t version : {0u, 5u, 6u}) {
    auto s1 = stream(), s2 = stream(), s3 = stream();
    textsett_rec32 text;
    fixed_lang_details_rec32 language;
    TConcSettingsRec32 conc;
    (void)ReadInTextSettings(s1, text, version);
    (void)Readfixed_lang_details_rec(s2, language, version);
    (void)ReadInConcSettRec(s3, conc, version);
    platform::MemoryStream out;
    if (!WriteTextSettings(out, text) || !out.Seek(0)) std::abort();
    textsett_rec32 back;
    if (!ReadInTextSettings(out, back, 18) || !(back == text)) std::abort();
  }
  auto s4 = stream(), s5 = stream(), s6 = stream(), s7 = stream();
  TMutual_info_settings32 mi;
  TChosenFile_BaseRec file;
  TFileInfoExtraStatsRec extra;
  bool ok = false;
  (void)TMutual_info_settings32FromStream(s4, mi);
  (void)TChosenFileRecFromStream(s5, file);
  (void)ExtraStatsRecFromStream(s6, extra);
  (void)ReadOldGridHeadings(s7, true, ok);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  DecodeAll<TMyCanvasColourRec, fixed_character_format_rec32, old_fixed_character_format_rec,
            fixed_lang_details_rec32, TIgnore_tag_type, text_segment_rec, textsett_rec32,
            Tdouble_smallint_type, cluster_rec_type, T3SortFeatures, TConcSettingsRec32,
            TMutual_info_settings32, TMutualInfo_recFeb2016, TBoolAndSingleSettings,
            TConcgramMutualChecks, TLinksMaxMinRec, QV_keywords_settings_type32, TKeyword_entry_rec,
            TChosenFile_BaseRec, TFileInfoExtraStatsRec, text_stats_rec,
            one_text_stats_rec_old_base, TOne_text_stats_rec, TGridColumnDataRec32,
            grid_head_type32, TSelectTextFile_RecW, TGeneralPlotSettings>(bytes);
  DecodeAll<wordlist_settings_rec, wordlist_counts_rec, collocation_settings,
            TWordClusterSettingsRec, wordlist_index_settings_rec, TMovingWindowSettings,
            TCharGramSettings, TConcgramSettings, TDetConsistSettings, TKeyWord_Database_settings,
            TCollocateScriptSettings, TWordCloudSettingsRec, TRulerPlotWordCloudColoursRec,
            TQVClipboardSettings, TMediaParseRec, TProxySettings, TFileHandledRec,
            TFilenameWideStringAndInteger, TSelectTextFile_RecA, TCollocateFurtherData,
            keyword_entry_rec_old, TwordAndFreqRec, THitAndWordCountRec, TRicheditHighlights,
            TConcordance_Sort_and_Wanted_type, tProgressParams, my_message_type,
            my_extra_message_type, T2ColoursRec, TVersionAndDateRec>(bytes);
  if (size <= 4096) TextForms(bytes);
  OldLayoutReaders(bytes);
  return 0;
}
