#include "runtime1/corpus/annotated_texts.h"

#include <algorithm>

#include "platform/case_mapping.h"
#include "platform/error.h"
#include "platform/utf16_text.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {

namespace {

TTextMarkerCode EndMarkerOf(StructureKind kind) {
  switch (kind) {
    case StructureKind::kSentence:
      return marker_sentence_end;
    case StructureKind::kParagraph:
      return marker_paragraph_end;
    case StructureKind::kHeading:
      return marker_heading_end;
    case StructureKind::kSection:
      break;
  }
  return marker_section_end;
}

// The place of a marker's count in TTagsFoundArray: the end of each kind's pair.
size_t FoundIndexOf(TTextMarkerCode code) {
  return static_cast<size_t>(code - marker_sentence_start);
}

// Whether text matches pattern, "*" and "?" its wildcards.
bool Glob(std::u16string_view text, std::u16string_view pattern) {
  size_t t = 0, p = 0, star = std::u16string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = t;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

void Upper(std::u16string &text, uint32_t lcid) {
  platform::UpperCaseInPlace(std::span<char16_t>(text.data(), text.size()), lcid);
}

// FNV-1a over the bytes, with a final mix so that the low bits a table takes vary.
uint64_t HashOf(std::string_view value) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : value) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  return hash ^ (hash >> 32);
}

}  // namespace

ValuePattern::ValuePattern(std::u16string_view pattern, uint32_t lcid) : lcid_(lcid) {
  if (pattern.size() >= 4 && pattern.starts_with(u"==") && pattern.ends_with(u"==")) {
    case_sensitive_ = true;
    pattern = pattern.substr(2, pattern.size() - 4);
  }
  pattern_ = pattern;
  if (!case_sensitive_) Upper(pattern_, lcid_);
}

bool ValuePattern::Matches(std::string_view value) const {
  std::u16string text = platform::Utf8ToUtf16(value);
  if (!case_sensitive_) Upper(text, lcid_);
  return Glob(text, pattern_);
}

std::vector<int32_t> KeptColumns(const std::vector<std::string> &names,
                                 const std::optional<std::vector<std::string>> &wanted,
                                 std::vector<std::string> &kept_names) {
  std::vector<int32_t> kept;
  kept_names.clear();
  for (const std::string &name : names) {
    const bool keep = !wanted || std::find(wanted->begin(), wanted->end(), name) != wanted->end();
    kept.push_back(keep ? static_cast<int32_t>(kept_names.size()) : -1);
    if (keep) kept_names.push_back(name);
  }
  return kept;
}

std::string AnnotatedText::JoinedValue(size_t a, size_t t) const {
  const auto [first, end] = PartsOf(t);
  std::string value;
  for (uint32_t p = first; p < end; ++p) {
    if (p > first) value += '+';
    value += Value(a, p);
  }
  return value;
}

int32_t AnnotatedText::AttributeNamed(std::string_view name) const {
  for (size_t a = 0; a < attributes.size(); ++a)
    if (attributes[a].name == name) return static_cast<int32_t>(a);
  return -1;
}

int64_t AnnotatedText::TokenAt(uint32_t at) const {
  const auto after = std::upper_bound(tokens.begin(), tokens.end(), at,
                                      [](uint32_t x, const TextToken &t) { return x < t.start; });
  if (after == tokens.begin()) return -1;
  const TextToken &token = *(after - 1);
  if (at >= token.start + token.length) return -1;
  return after - 1 - tokens.begin();
}

std::string_view AnnotatedText::MetadataValue(std::string_view key) const {
  for (const auto &[k, v] : metadata)
    if (k == key) return v;
  return {};
}

size_t AnnotatedText::Count(StructureKind kind) const {
  return static_cast<size_t>(std::count_if(structures.begin(), structures.end(),
                                           [&](const TextStructure &s) { return s.kind == kind; }));
}

AnnotatedTextBuilder::AnnotatedTextBuilder(CorpusFormat format,
                                           std::vector<std::string> attribute_names)
    : ids_(attribute_names.size()) {
  text_.format = format;
  for (std::string &name : attribute_names) text_.attributes.push_back({std::move(name), {}, {}});
}

void AnnotatedTextBuilder::Append(std::u16string_view units) {
  if (units.size() > kMostTextUnits - text_.text.size())
    throw platform::Error("the text is longer than 2^31 characters");
  text_.text.append(units);
}

void AnnotatedTextBuilder::AppendOnOneLine(std::u16string_view units) {
  const size_t from = text_.text.size();
  Append(units);
  // Breaks and tabs of the file would break the line of a concordance: they are spaces.
  std::replace_if(
      text_.text.begin() + static_cast<std::ptrdiff_t>(from), text_.text.end(),
      [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\t'; }, u' ');
}

void AnnotatedTextBuilder::PendingSpace() {
  if (!space_pending_) return;
  space_pending_ = false;
  Append(u" ");
}

uint32_t AnnotatedTextBuilder::Intern(size_t attribute, std::string_view value) {
  ValueIds &ids = ids_[attribute];
  std::vector<std::string> &values = text_.attributes[attribute].values;
  // A column often repeats its value ("_"): the last one is tried first.
  if (ids.last != UINT32_MAX && values[ids.last] == value) return ids.last;
  const uint64_t hash = HashOf(value);
  size_t mask = ids.slots.size() - 1;
  size_t slot = hash & mask;
  for (; ids.slots[slot] != 0; slot = (slot + 1) & mask) {
    const uint32_t id = ids.slots[slot] - 1;
    if (ids.hashes[id] == hash && values[id] == value) return ids.last = id;
  }
  const auto id = static_cast<uint32_t>(values.size());
  values.emplace_back(value);
  ids.hashes.push_back(hash);
  ids.slots[slot] = id + 1;
  // At most half full: grown to twice the size, every value placed anew.
  if (2 * values.size() > ids.slots.size()) {
    ids.slots.assign(2 * ids.slots.size(), 0);
    mask = ids.slots.size() - 1;
    for (uint32_t v = 0; v < values.size(); ++v) {
      size_t at = ids.hashes[v] & mask;
      while (ids.slots[at] != 0) at = (at + 1) & mask;
      ids.slots[at] = v + 1;
    }
  }
  return ids.last = id;
}

void AnnotatedTextBuilder::CloseToken() {
  // A multiword token given no parts gets one of empty values.
  if (!text_.tokens.empty() && text_.tokens.back().first_part == text_.parts) AddPart({});
}

void AnnotatedTextBuilder::AddMultipartToken(std::u16string_view form, bool space_after) {
  CloseToken();
  PendingSpace();
  const auto start = static_cast<uint32_t>(text_.text.size());
  AppendOnOneLine(form);
  text_.tokens.push_back({start, static_cast<uint32_t>(form.size()), text_.parts});
  space_pending_ = space_after;
}

void AnnotatedTextBuilder::AddTokenUtf8(std::string_view form,
                                        std::span<const std::string_view> values,
                                        bool space_after) {
  // Forms are mostly ASCII: their bytes are their units, with no conversion.
  const bool ascii = std::all_of(form.begin(), form.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\n' && c != '\r' && c != '\t';
  });
  if (!ascii) return AddToken(platform::Utf8ToUtf16(form), values, space_after);
  CloseToken();
  PendingSpace();
  const auto start = static_cast<uint32_t>(text_.text.size());
  if (form.size() > kMostTextUnits - text_.text.size())
    throw platform::Error("the text is longer than 2^31 characters");
  text_.text.append(form.begin(), form.end());
  text_.tokens.push_back({start, static_cast<uint32_t>(form.size()), text_.parts});
  space_pending_ = space_after;
  AddPart(values);
}

void AnnotatedTextBuilder::AddPart(std::span<const std::string_view> values) {
  if (text_.tokens.empty()) return;
  for (size_t a = 0; a < text_.attributes.size(); ++a)
    text_.attributes[a].of_part.push_back(Intern(a, a < values.size() ? values[a] : ""));
  ++text_.parts;
}

void AnnotatedTextBuilder::AddToken(std::u16string_view form,
                                    std::span<const std::string_view> values, bool space_after) {
  AddMultipartToken(form, space_after);
  AddPart(values);
}

void AnnotatedTextBuilder::AddBetween(std::u16string_view between, bool keep_breaks) {
  if (between.empty()) return;
  space_pending_ = false;
  if (keep_breaks) return Append(between);
  AppendOnOneLine(between);
}

void AnnotatedTextBuilder::Begin(StructureKind kind) {
  // Whatever comes before the next token belongs before the structure.
  open_[static_cast<size_t>(kind)].push_back(static_cast<uint32_t>(text_.text.size()) +
                                             (space_pending_ ? 1 : 0));
}

void AnnotatedTextBuilder::End(StructureKind kind) {
  const auto k = static_cast<size_t>(kind);
  uint32_t start = last_end_[k];
  if (!open_[k].empty()) {
    start = open_[k].back();
    open_[k].pop_back();
  }
  // A structure that holds no token leaves no trace.
  const bool holds_token = !text_.tokens.empty() && text_.tokens.back().start >= start;
  if (!holds_token) return;
  space_pending_ = false;
  const auto end = static_cast<uint32_t>(text_.text.size());
  Append(u"\n");
  text_.structures.push_back({kind, start, end, end});
  last_end_[k] = end + 1;
}

void AnnotatedTextBuilder::AddMetadata(std::string key, std::string value) {
  text_.metadata.emplace_back(std::move(key), std::move(value));
}

AnnotatedText AnnotatedTextBuilder::Finish() && {
  for (const StructureKind kind : {StructureKind::kSentence, StructureKind::kHeading,
                                   StructureKind::kParagraph, StructureKind::kSection})
    while (!open_[static_cast<size_t>(kind)].empty()) End(kind);
  CloseToken();
  return std::move(text_);
}

TTagsFoundArray MarkStructureEnds(const AnnotatedText &text, std::span<uint16_t> types) {
  TTagsFoundArray found{};
  if (types.size() < text.text.size()) return found;
  for (const TextStructure &s : text.structures) {
    if (s.marker >= text.text.size()) continue;
    const TTextMarkerCode code = EndMarkerOf(s.kind);
    types[s.marker] = static_cast<uint16_t>(kMarkerBit | kMarkedWhiteBit | code);
    ++found[FoundIndexOf(code)];
  }
  return found;
}

}  // namespace qv7
