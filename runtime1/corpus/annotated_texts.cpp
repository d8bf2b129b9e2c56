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

void AnnotatedTextBuilder::PendingSpace() {
  if (!space_pending_) return;
  space_pending_ = false;
  Append(u" ");
}

uint32_t AnnotatedTextBuilder::Intern(size_t attribute, std::string_view value) {
  TokenAttribute &values = text_.attributes[attribute];
  // Runs of one value (the empty values of unannotated tokens) skip the hash.
  if (!values.of_part.empty() && values.values[values.of_part.back()] == value)
    return values.of_part.back();
  const auto [at, added] =
      ids_[attribute].try_emplace(std::string(value), static_cast<uint32_t>(values.values.size()));
  if (added) values.values.emplace_back(value);
  return at->second;
}

void AnnotatedTextBuilder::CloseToken() {
  // A multiword token given no parts gets one of empty values.
  if (!text_.tokens.empty() && text_.tokens.back().first_part == text_.parts) AddPart({});
}

void AnnotatedTextBuilder::AddMultipartToken(std::u16string_view form, bool space_after) {
  CloseToken();
  PendingSpace();
  const auto start = static_cast<uint32_t>(text_.text.size());
  // A form's own breaks would break the line of a concordance; they are spaces.
  std::u16string units(form);
  std::replace_if(
      units.begin(), units.end(), [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\t'; },
      u' ');
  Append(units);
  text_.tokens.push_back({start, static_cast<uint32_t>(units.size()), text_.parts});
  space_pending_ = space_after;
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

void AnnotatedTextBuilder::AddBetween(std::u16string_view between) {
  if (between.empty()) return;
  space_pending_ = false;
  std::u16string units(between);
  std::replace_if(
      units.begin(), units.end(), [](char16_t c) { return c == u'\n' || c == u'\r' || c == u'\t'; },
      u' ');
  Append(units);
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
