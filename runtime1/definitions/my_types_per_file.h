// The per-file records: chosen files, their extra statistics and the statistics of one text, with
// their enumerations, sets and layouts. One family of the records of my_types_mini.h, whose rules
// they follow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "runtime1/definitions/basic_types.h"
#include "runtime1/definitions/record_codec.h"

enum TFileWantedType : uint8_t { cf_unsure = 0, cf_wanted = 1, cf_unwanted = 2 };
constexpr int EnumCount(TFileWantedType) {
  return 3;
}
constexpr TEnumNames EnumNames(TFileWantedType) {
  return {"TFileWantedType", "cf_unsure, cf_wanted, cf_unwanted"};
}

// One chosen text file. KindOfFile holds the bits of the text-file content kinds, one bit per
// kind as the text-file detection numbers them.
struct TChosenFile_BaseRec {
  int32_t FolderData = 0;  // the number of its folder
  int32_t Zip_Num = 0;     // its entry number inside a zip archive
  double Date = 0;         // modification time
  int64_t Size = 0;        // bytes
  int32_t Words = 0;       // running words
  bool encrypted = false;
  TReserved<3> spare_B{};
  TFileWantedType Wanted = cf_unsure;
  uint8_t KindOfFile = 0;
  int32_t version = 0;
  double TextualDateAndTime = 0;  // the date found in the text, a Julian day number
  int32_t hits = 0;
  TReserved<8> spare{};
  std::u16string ShortFileName;
  friend bool operator==(const TChosenFile_BaseRec &, const TChosenFile_BaseRec &) = default;
};

struct TFileInfoExtraStatsRec {
  int64_t total_bytes = 0;
  int32_t zips_added = 0;
  int32_t version = 0;
  TReserved<24> spare{};
  friend bool operator==(const TFileInfoExtraStatsRec &, const TFileInfoExtraStatsRec &) = default;
};

enum text_stats_type : uint8_t {
  word_stats = 0,
  sentence_stats = 1,
  paragraph_stats = 2,
  heading_stats = 3,
  section_stats = 4,
};
constexpr int EnumCount(text_stats_type) {
  return 5;
}
constexpr TEnumNames EnumNames(text_stats_type) {
  return {"text_stats_type",
          "word_stats, sentence_stats, paragraph_stats, heading_stats, section_stats"};
}

// A count with the mean and standard deviation of the lengths counted.
struct text_stats_rec {
  int32_t n = 0;
  float mean = 0;
  float std_dev = 0;
  friend bool operator==(const text_stats_rec &, const text_stats_rec &) = default;
};

struct one_text_stats_rec_old_base {
  std::array<text_stats_rec, 5> text_info{};  // per text_stats_type
  int32_t overall_token_count = 0;
  int32_t stoplist_tokens_removed = 0;
  int32_t stoplist_types_removed = 0;
  int32_t numbers_removed = 0;
  int32_t entries = 0;
  int32_t tokenlimit = 0;
  int32_t sum_of_running_words_used_in_list = 0;
  std::array<uint8_t, 8> TextualDateAndTimeArr{};
  bool file_still_available = false;
  TReserved<3> spare4{};
  uint32_t file_size = 0;
  text_stats_rec type_token100;
  std::array<int32_t, 51> word_lengths{};  // one count per word length 0..50
  int32_t filenum = 0;
  int32_t foldernum = 0;
  friend bool operator==(const one_text_stats_rec_old_base &,
                         const one_text_stats_rec_old_base &) = default;
};

struct TOne_text_stats_rec {
  one_text_stats_rec_old_base base;
  TReserved<32> spare{};
  std::u16string filename;
  friend bool operator==(const TOne_text_stats_rec &, const TOne_text_stats_rec &) = default;
};

// ---- Layouts ----
// F(member, offset) names one field of the record R of the layout being written.
#define QV_F(member, offset) \
  Field<&R::member, offset, #member> {}

// The full in-memory layout, 72 bytes; files hold only its first kChosenFileStoredSize.
template <>
struct TRecordLayout<TChosenFile_BaseRec> {
  using R = TChosenFile_BaseRec;
  static constexpr size_t kSize = 72;
  static constexpr auto kFields = std::tuple{
      QV_F(FolderData, 0),  QV_F(Zip_Num, 4),    QV_F(Date, 8),     QV_F(Size, 16),
      QV_F(Words, 24),      QV_F(encrypted, 28), QV_F(spare_B, 29), QV_F(Wanted, 32),
      QV_F(KindOfFile, 33), Zeros<34, 2>{},      QV_F(version, 36), QV_F(TextualDateAndTime, 40),
      QV_F(hits, 48),       QV_F(spare, 52),     Zeros<60, 12>{}};  // jump_to, name
};
constexpr size_t kChosenFileStoredSize = 64;

template <>
struct TRecordLayout<TFileInfoExtraStatsRec> {
  using R = TFileInfoExtraStatsRec;
  static constexpr size_t kSize = 40;
  static constexpr auto kFields =
      std::tuple{QV_F(total_bytes, 0), QV_F(zips_added, 8), QV_F(version, 12), QV_F(spare, 16)};
};

template <>
struct TRecordLayout<text_stats_rec> {
  using R = text_stats_rec;
  static constexpr size_t kSize = 12;
  static constexpr auto kFields = std::tuple{QV_F(n, 0), QV_F(mean, 4), QV_F(std_dev, 8)};
};

template <>
struct TRecordLayout<one_text_stats_rec_old_base> {
  using R = one_text_stats_rec_old_base;
  static constexpr size_t kSize = 328;
  static constexpr auto kFields = std::tuple{QV_F(text_info, 0),
                                             QV_F(overall_token_count, 60),
                                             QV_F(stoplist_tokens_removed, 64),
                                             QV_F(stoplist_types_removed, 68),
                                             QV_F(numbers_removed, 72),
                                             QV_F(entries, 76),
                                             QV_F(tokenlimit, 80),
                                             QV_F(sum_of_running_words_used_in_list, 84),
                                             QV_F(TextualDateAndTimeArr, 88),
                                             QV_F(file_still_available, 96),
                                             QV_F(spare4, 97),
                                             QV_F(file_size, 100),
                                             QV_F(type_token100, 104),
                                             QV_F(word_lengths, 116),
                                             QV_F(filenum, 320),
                                             QV_F(foldernum, 324)};
};

template <>
struct TRecordLayout<TOne_text_stats_rec> {
  using R = TOne_text_stats_rec;
  static constexpr size_t kSize = 364;
  static constexpr auto kFields =
      std::tuple{QV_F(base, 0), QV_F(spare, 328), Zeros<360, 4>{}};  // filename
};

#undef QV_F

static_assert(LayoutIsExact<TChosenFile_BaseRec>());
static_assert(LayoutIsExact<TFileInfoExtraStatsRec>());
static_assert(LayoutIsExact<text_stats_rec>());
static_assert(LayoutIsExact<one_text_stats_rec_old_base>());
static_assert(LayoutIsExact<TOne_text_stats_rec>());
