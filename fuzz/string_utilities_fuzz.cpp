// Feeds arbitrary text to the string utilities that read users' input: the number-list readers,
// the splitters, the hex reading, the tag and colour-mark scanners, the user's sort order and
// the replacing at recorded positions. Nothing may crash or hang, and what each promises is
// checked: bounded results, round trips, lengths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "runtime1/strings/string_list_utilities.h"
#include "runtime1/text/my_string_functions.h"
#include "runtime1/text/string_markup.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void FuzzNumberLists(std::u16string_view text) {
  const std::u16string expanded = HumanAbbreviatedNumberListStringExpanded(text);
  // At most a million values from ranges, each of at most 11 units and a comma, and the text's
  // own numbers.
  Check(expanded.size() <= static_cast<size_t>(kMaxNumberListRange) * 12 + text.size() * 12);
  const std::vector<int32_t> values = HumanAbbreviatedNumberListStringAsIntegers(text, 0);
  if (!values.empty()) {
    const std::u16string again = HumanAbbreviatedNumberListString(values, 0);
    Check(HumanAbbreviatedNumberListStringAsIntegers(again, 0) == values);
  }
  ANumberInHumanString(text, 3);
  std::vector<bool> flags(17);
  ConvertStringToRangeOfBoolean(text, text.size() % 2 == 0, flags);
  Check(flags.size() == 17);
}

void FuzzSplitters(std::u16string_view text) {
  TStringList<> list;
  const int32_t count = StringToStringList(u',', text, list);
  Check(count == list.Count() || count == -list.Count());
  Check(StringListFromString(u';', text)->Count() >= 1);
  CommaSeparatedStrings(text);
  const auto prepared = CustomSortPreparedStringlist(text);
  Check(NormalisedLineForCustomSort(text, *prepared).size() == text.size());
}

void FuzzHexAndTags(std::u16string_view text) {
  Check(FromHexNumStr(ToHexNumStr(text)) == text);
  FromHexNumStr(text);
  TPalavra palavra = PalavraFromString(text);
  Check(palavra.prefixo.size() + palavra.raiz.size() + palavra.infixo.size() +
            palavra.sufixo.size() ==
        text.size());
  const auto coloured = StringlistFromStringWithHexColourWords(text);
  size_t units = 0;
  for (int32_t k = 0; k < coloured->Count(); ++k) units += coloured->Get(k).size();
  Check(units <= text.size());
  NumberOfTagsWithinChunk(text, 5);
  OpenWithoutCloseTagInText(u"", u"", text, true, true, 8);
  FindAndStudyStringInText(text, u"<", u">", [](const TStringAndIntegerRec &) { return true; });
  ParaDivHeadingEndToCRLF(text);
}

void FuzzReplacing(std::u16string_view text, const uint8_t *data, size_t size) {
  TInsertedTextPositionList positions;
  for (size_t i = 0; i + 1 < size && positions.Count() < 64; i += 2)
    positions.Add({0, 0, static_cast<int8_t>(data[i]), 0});
  const std::u16string out = CopyStringsReplacing(text, u"ab", u"xyz", positions, at_right);
  Check(out.size() >= text.size() && out.size() <= text.size() + 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  std::u16string ascii(data, data + size);  // the same bytes as one unit each: digits, "-", ","
  for (const std::u16string &input : {text, ascii}) {
    FuzzNumberLists(input);
    FuzzSplitters(input);
    FuzzHexAndTags(input);
    FuzzReplacing(input, data, size);
  }
  return 0;
}
