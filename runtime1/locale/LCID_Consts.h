// Numbers that go with locale identifiers (LCID): the primary-language numbers the runtime asks
// about, and the Windows ANSI code pages a language record can name.
//
// An LCID's primary language is its low 10 bits; its sublanguage (the region or script) sits
// above them. The numbers are the platform's own, so they match identifiers stored in files.
#pragma once

#include <array>
#include <cstdint>

// Primary-language numbers.
inline constexpr uint32_t LANG_ARABIC = 0x01;
inline constexpr uint32_t LANG_CHINESE = 0x04;
inline constexpr uint32_t LANG_HEBREW = 0x0D;
inline constexpr uint32_t LANG_JAPANESE = 0x11;
inline constexpr uint32_t LANG_KOREAN = 0x12;
inline constexpr uint32_t LANG_THAI = 0x1E;
inline constexpr uint32_t LANG_FARSI = 0x29;
inline constexpr uint32_t LANG_VIETNAMESE = 0x2A;
inline constexpr uint32_t LANG_HINDI = 0x39;
inline constexpr uint32_t LANG_BENGALI = 0x45;
inline constexpr uint32_t LANG_GUJARATI = 0x47;
inline constexpr uint32_t LANG_ORIYA = 0x48;
inline constexpr uint32_t LANG_TAMIL = 0x49;
inline constexpr uint32_t LANG_TELUGU = 0x4A;
inline constexpr uint32_t LANG_KANNADA = 0x4B;
inline constexpr uint32_t LANG_MALAYALAM = 0x4C;
inline constexpr uint32_t LANG_TIBETAN = 0x51;
inline constexpr uint32_t LANG_KHMER = 0x53;
inline constexpr uint32_t LANG_LAO = 0x54;
inline constexpr uint32_t LANG_SINHALESE = 0x5B;
inline constexpr uint32_t LANG_AMHARIC = 0x5E;
inline constexpr uint32_t LANG_NEPALI = 0x61;
inline constexpr uint32_t LANG_PASHTO = 0x63;
inline constexpr uint32_t LANG_YORUBA = 0x6A;

// The Windows ANSI code pages, in the order language records number them.
enum Wincodepage_types : uint8_t {
  nao_precisa = 0,  // none needed
  _1250_CEurope = 1,
  _1251_Cyrillic = 2,
  _1252_Latin1 = 3,
  _1253_Greek = 4,
  _1254_Turkish = 5,
  _1255_Hebrew = 6,
  _1256_Arabic = 7,
  _1257_Baltic = 8,
  _1258_Vietnam = 9,
  _874_Thai = 10,
  _932ShiftJis = 11,
  _936SimpChineseGB2312 = 12,
  _949Korean = 13,
  _950TradChineseBig5 = 14,
};
inline constexpr size_t kWincodepageTypeCount = 15;

// The code page of each Wincodepage_types value (0: none needed).
inline constexpr std::array<uint16_t, kWincodepageTypeCount> win_codepages = {
    0, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 932, 936, 949, 950};
