// The Universal Declaration of Human Rights in over 300 languages, each file named with its
// encoding: for every file in a Windows or ISO code page, UTF-8 or UTF-16, the detected kind
// agrees with the name and the decoded text equals what iconv gives for that encoding. Also
// counts how often ICU's code-page guess names the right code page, or one that decodes the
// file to the same text.
#include <errno.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/charset_detection.h"
#include "platform/code_pages.h"
#include "platform/zip_archive.h"
#include "runtime1/text/text_files.h"

namespace {

struct NamedEncoding {
  const char *suffix;  // the end of the file name after its last '-'
  const char *iconv;   // iconv's name of the encoding
  uint32_t code_page;  // its Windows code page
  TFileContentsSet kinds;
};

const NamedEncoding kEncodings[] = {
    {"Latin1", "ISO-8859-1", 28591, {_8_bit}},  {"Latin2", "ISO-8859-2", 28592, {_8_bit}},
    {"Cyrillic", "CP1251", 1251, {_8_bit}},     {"Greek", "ISO-8859-7", 28597, {_8_bit}},
    {"Hebrew", "ISO-8859-8", 28598, {_8_bit}},  {"Arabic", "CP1256", 1256, {_8_bit}},
    {"Turkish", "ISO-8859-9", 28599, {_8_bit}}, {"Baltic", "ISO-8859-4", 28594, {_8_bit}},
    {"SJIS", "CP932", 932, {_8_bit}},           {"GB2312", "CP936", 936, {_8_bit}},
    {"EUC", "EUC-JP", 20932, {_8_bit}},         {"UTF8", "UTF-8", 65001, {_UTF8}},
    {"Unicode", "UTF-16", 1200, {_16_bit}},
};

// Files whose names do not tell their encoding truly, with the reason. (Hungarian_Magyar-Unicode,
// UTF-16 cut to an odd size, agrees: its mark decides, and its last byte is dropped.)
const std::map<std::string, std::string> kKnownExceptions = {
    {"Czech_Cesky-UTF8", "is Windows-1250 text, not UTF-8"},
};

const NamedEncoding *EncodingOf(const std::string &name) {
  const size_t dash = name.rfind('-');
  if (dash == std::string::npos) return nullptr;
  const std::string suffix = name.substr(dash + 1);
  for (const NamedEncoding &e : kEncodings)
    if (suffix == e.suffix) return &e;
  return nullptr;
}

// iconv's UTF-16 for the bytes: an invalid byte becomes U+FFFD and is passed over, as is a
// character cut off by the end. A mark at the start is dropped.
std::u16string IconvText(const std::vector<uint8_t> &bytes, const char *encoding) {
  iconv_t cd = iconv_open("UTF-16LE", encoding);
  if (cd == reinterpret_cast<iconv_t>(-1)) return u"(iconv cannot open)";
  std::u16string text;
  std::vector<char> in(bytes.begin(), bytes.end());
  char *from = in.data();
  size_t left = in.size();
  std::vector<char16_t> out(4 * bytes.size() + 16);
  while (left > 0) {
    char *to = reinterpret_cast<char *>(out.data());
    size_t room = out.size() * 2;
    const size_t result = iconv(cd, &from, &left, &to, &room);
    text.append(out.data(), (out.size() * 2 - room) / 2);
    if (result != static_cast<size_t>(-1)) break;
    text.push_back(u'\uFFFD');
    if (errno == EINVAL) break;  // cut off by the end
    ++from;
    --left;
  }
  iconv_close(cd);
  if (!text.empty() && text[0] == u'\uFEFF') text.erase(0, 1);
  return text;
}

struct Tally {
  int files = 0, kinds_agree = 0, text_agrees = 0, guessed = 0, guess_right = 0;
  std::vector<std::string> disagreements;
};

void Check(const std::string &name, const std::vector<uint8_t> &bytes, const NamedEncoding &e,
           Tally &tally) {
  ++tally.files;
  const TFileContentsSet kinds = FileBufferType(bytes, true);
  std::u16string expected = IconvText(bytes, e.iconv);
  const TDecodedText decoding = DecodedTextBytes(bytes, e.code_page);
  const std::u16string &decoded = decoding.text;
  // UTF-16 cut to an odd length loses its last byte, half a unit, which iconv marks U+FFFD.
  if (decoding.odd_byte_dropped && expected.ends_with(u'\uFFFD')) expected.pop_back();
  const bool kinds_agree = kinds == e.kinds, text_agrees = decoded == expected;
  tally.kinds_agree += kinds_agree;
  tally.text_agrees += text_agrees;
  if (!kinds_agree || !text_agrees) {
    tally.disagreements.push_back(name + ": kinds " + FileContentsNames(kinds) +
                                  (text_agrees ? "" : ", text differs from iconv"));
  }
  if (!e.kinds.Contains(_8_bit)) return;
  const auto guess = platform::GuessCharset(bytes);
  if (!guess || guess->code_page == 0) return;
  ++tally.guessed;
  if (guess->code_page == e.code_page ||
      platform::ToUtf16(std::string(bytes.begin(), bytes.end()), guess->code_page) == expected)
    ++tally.guess_right;
}

TEST(UdhrRealData, DetectionAndDecodingAgreeWithTheNamedEncodings) {
  const std::string archive = std::string(QV7_SHARED_DATA_DIR) + "/udhr.zip";
  if (!std::filesystem::exists(archive)) GTEST_SKIP() << "no " << archive;
  platform::ZipArchive zip;
  ASSERT_TRUE(zip.Open(archive));
  Tally tally;
  int eight_bit = 0;
  for (const auto &entry : zip.Entries()) {
    if (entry.is_folder) continue;
    const std::string name = std::filesystem::path(entry.name).filename().string();
    const NamedEncoding *encoding = EncodingOf(name);
    if (encoding == nullptr) continue;
    const auto bytes = zip.ExtractToBytes(entry.index);
    ASSERT_TRUE(bytes.has_value()) << name;
    const size_t before = tally.disagreements.size();
    Check(name, *bytes, *encoding, tally);
    eight_bit += encoding->kinds.Contains(_8_bit);
    if (tally.disagreements.size() > before && kKnownExceptions.count(name) == 0)
      ADD_FAILURE() << tally.disagreements.back();
  }
  std::cout << tally.files << " files named with a code page, UTF-8 or UTF-16: kinds agree for "
            << tally.kinds_agree << ", text agrees with iconv for " << tally.text_agrees << "\n";
  for (const std::string &d : tally.disagreements) {
    const auto known = kKnownExceptions.find(d.substr(0, d.find(':')));
    std::cout << "  " << d << (known != kKnownExceptions.end() ? " (" + known->second + ")" : "")
              << "\n";
  }
  std::cout << "code-page guess for " << eight_bit << " 8-bit files: " << tally.guessed
            << " guessed, " << tally.guess_right << " right or decoding the file identically\n";
  EXPECT_GT(tally.files, 300);
  EXPECT_EQ(tally.disagreements.size(), kKnownExceptions.size());
}

}  // namespace
