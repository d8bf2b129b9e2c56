/*
 * Builds annotated texts and answers questions about them. The builder appends each token's form
 * to the running text, records its start, length and first part, and stores each part's attribute
 * values as numbers into per-attribute lists of distinct values, found through a hash table for
 * each attribute. A space a token asks for is written only when the next token comes, so a
 * structure end or between-text can drop it. Each End adds a line break whose position is the
 * structure's marker. Finish closes what is still open, and MarkStructureEnds later copies those
 * markers into a type array.
 */
#include "runtime1/corpus/annotated_texts.h"

#include <algorithm>
#include <cstring>

#include "platform/case_mapping.h"
#include "platform/error.h"
#include "platform/utf16_text.h"
#include "runtime1/text/sentences_and_words.h"
#include "runtime1/text/text_section_boundaries.h"

namespace qv7 {

namespace {

// kSection, and any value outside the four kinds, reach the return after the switch, so every call
// returns a marker.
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
  // The index is the code's distance from marker_sentence_start, so a code below it must never be
  // passed.
  return static_cast<size_t>(code - marker_sentence_start);
}

// Whether text matches pattern, "*" and "?" its wildcards.
bool Glob(std::u16string_view text, std::u16string_view pattern) {
  // Greedy matching with one backtrack point: star holds the last "*" and resume the text position
  // it began to cover, and on a mismatch that "*" takes one more character. For "abc" against
  // "a*c", the "*" first covers nothing, "c" fails on "b", the "*" takes "b", and "c" then
  // matches.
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

// The bytes eight at a time, each block mixed in, the last block padded with zeros; the length
// mixed in first, so that values differing only by trailing zero bytes differ.
uint64_t HashOf(std::string_view value) {
  constexpr uint64_t kMultiplier = 0xBF58476D1CE4E5B9ull;
  // Seeding with the length makes "a" and "a\0" hash apart even though their padded blocks are
  // equal.
  uint64_t hash = 0x9E3779B97F4A7C15ull ^ value.size();
  const char *p = value.data();
  size_t n = value.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t block;
    std::memcpy(&block, p, 8);
    hash = (hash ^ block) * kMultiplier;
    hash ^= hash >> 31;
  }
  if (n > 0) {
    uint64_t block = 0;
    for (size_t i = 0; i < n; ++i) block |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    hash = (hash ^ block) * kMultiplier;
  }
  // Final mixing spreads every bit into both halves: Intern takes the slot from the low bits and
  // the tag from the high 32 bits.
  hash ^= hash >> 29;
  hash *= 0x94D049BB133111EBull;
  return hash ^ (hash >> 32);
}

}  // namespace

ValuePattern::ValuePattern(std::u16string_view pattern, uint32_t lcid) : lcid_(lcid) {
  // At least four units are needed, so "==" or "===" stays a plain pattern. "==Dog==" becomes the
  // case-sensitive pattern "Dog".
  if (pattern.size() >= 4 && pattern.starts_with(u"==") && pattern.ends_with(u"==")) {
    case_sensitive_ = true;
    pattern = pattern.substr(2, pattern.size() - 4);
  }
  pattern_ = pattern;
  // The pattern is uppercased once here, so Matches only has to uppercase the value.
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
    // With no wanted list every column is kept. For names {form, lemma, upos} and wanted {upos,
    // lemma} the result is {-1, 0, 1} and kept_names is {lemma, upos}, in column order rather than
    // wanted order.
    const bool keep = !wanted || std::find(wanted->begin(), wanted->end(), name) != wanted->end();
    kept.push_back(keep ? static_cast<int32_t>(kept_names.size()) : -1);
    if (keep) kept_names.push_back(name);
  }
  return kept;
}

std::string AnnotatedText::JoinedValue(size_t a, size_t t) const {
  // A multiword token with parts of lemmas "do" and "not" gives "do+not"; a token with one part
  // gives its single value.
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
  // Tokens are appended in text order, so they are sorted by start. The token just before the
  // first one starting after `at` is the only candidate, and -1 comes back when `at` lies before
  // it or in the gap after its characters.
  const auto after = std::upper_bound(tokens.begin(), tokens.end(), at,
                                      [](uint32_t x, const TextToken &t) { return x < t.start; });
  if (after == tokens.begin()) return -1;
  const TextToken &token = *(after - 1);
  if (at >= token.start + token.length) return -1;
  return after - 1 - tokens.begin();
}

std::string_view AnnotatedText::MetadataValue(std::string_view key) const {
  // With a repeated key the first value given wins; an empty result cannot tell a missing key from
  // an empty value.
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
  // Written as a subtraction so the check cannot overflow; the text never exceeds kMostTextUnits,
  // so the subtraction cannot wrap.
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
  const uint64_t hash = HashOf(value);
  // A slot keeps the hash's high half as a tag and the value's number + 1 in its low half, so 0
  // always marks an empty slot.
  const uint64_t tag = hash & 0xFFFFFFFF00000000ull;
  size_t mask = ids.slots.size() - 1;
  size_t slot = hash & mask;
  // Linear probing ends because the table is grown whenever it is more than half full, which
  // always leaves an empty slot.
  for (; ids.slots[slot] != 0; slot = (slot + 1) & mask) {
    const uint64_t held = ids.slots[slot];
    const auto id = static_cast<uint32_t>(held) - 1;
    if ((held & 0xFFFFFFFF00000000ull) == tag && values[id] == value) return id;
  }
  const auto id = static_cast<uint32_t>(values.size());
  values.emplace_back(value);
  ids.hashes.push_back(hash);
  // The table starts at 64 slots and doubles, so it stays a power of two and `& mask` is a
  // modulus.
  ids.slots[slot] = tag | (id + 1);
  // At most half full: grown to twice the size, every value placed anew.
  if (2 * values.size() > ids.slots.size()) {
    ids.slots.assign(2 * ids.slots.size(), 0);
    mask = ids.slots.size() - 1;
    for (uint32_t v = 0; v < values.size(); ++v) {
      // The stored hashes let the table be rebuilt without hashing the strings again.
      size_t at = ids.hashes[v] & mask;
      while (ids.slots[at] != 0) at = (at + 1) & mask;
      ids.slots[at] = (ids.hashes[v] & 0xFFFFFFFF00000000ull) | (v + 1);
    }
  }
  return id;
}

uint32_t AnnotatedTextBuilder::EmptyValue(size_t attribute) {
  uint32_t &empty = ids_[attribute].empty;
  // UINT32_MAX means the empty string has not been interned yet; afterwards its number is cached.
  if (empty == UINT32_MAX) empty = Intern(attribute, "");
  return empty;
}

void AnnotatedTextBuilder::CloseToken() {
  // A multiword token given no parts gets one of empty values.
  if (!text_.tokens.empty() && text_.tokens.back().first_part == text_.parts) AddPart({});
}

void AnnotatedTextBuilder::AddMultipartToken(std::u16string_view form, bool space_after) {
  // The previous token gets its part before anything else is appended, so part numbers follow
  // token order.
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
  CloseToken();
  PendingSpace();
  const size_t start = text_.text.size();
  // Checked before the resize, so an overlong form leaves the text unchanged.
  if (form.size() > kMostTextUnits - start)
    throw platform::Error("the text is longer than 2^31 characters");
  // Forms are mostly ASCII: their bytes are their units, widened as they are checked.
  text_.text.resize(start + form.size());
  char16_t *const out = text_.text.data() + start;
  for (size_t i = 0; i < form.size(); ++i) {
    const auto byte = static_cast<unsigned char>(form[i]);
    // On a non-ASCII byte or a break, the widened units are dropped and the form goes through full
    // conversion in AddToken. Its own CloseToken and PendingSpace do nothing this time, because
    // both were already done above.
    if (byte >= 0x80 || byte == '\n' || byte == '\r' || byte == '\t') {
      text_.text.resize(start);
      return AddToken(platform::Utf8ToUtf16(form), values, space_after);
    }
    out[i] = byte;
  }
  text_.tokens.push_back(
      {static_cast<uint32_t>(start), static_cast<uint32_t>(form.size()), text_.parts});
  space_pending_ = space_after;
  AddPart(values);
}

void AnnotatedTextBuilder::AddPart(std::span<const std::string_view> values) {
  // A part with no token to belong to is ignored.
  if (text_.tokens.empty()) return;
  for (size_t a = 0; a < text_.attributes.size(); ++a)
    text_.attributes[a].of_part.push_back(a < values.size() ? Intern(a, values[a]) : EmptyValue(a));
  ++text_.parts;
}

void AnnotatedTextBuilder::AddTextOfWords(std::u16string_view text) {
  if (text.empty()) return;
  CloseToken();
  // The text itself supplies the spacing, so a space the last token asked for is dropped.
  space_pending_ = false;
  const auto base = static_cast<uint32_t>(text_.text.size());
  Append(text);
  const uint32_t first_part = text_.parts;
  // Counted apart from the tokens, whose numbers the compiler could not tell from it.
  uint32_t part = first_part;
  std::vector<TextToken> &tokens = text_.tokens;
  ForEachWord(text, [&](size_t start, size_t length) {
    tokens.push_back({base + static_cast<uint32_t>(start), static_cast<uint32_t>(length), part++});
  });
  text_.parts = part;
  const uint32_t added = text_.parts - first_part;
  for (size_t a = 0; a < text_.attributes.size(); ++a)
    text_.attributes[a].of_part.insert(text_.attributes[a].of_part.end(), added, EmptyValue(a));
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
  // Without a Begin, the structure starts where the last one of its kind ended, so repeated
  // End(kSentence) calls split the text into consecutive sentences.
  uint32_t start = last_end_[k];
  if (!open_[k].empty()) {
    start = open_[k].back();
    open_[k].pop_back();
  }
  // A structure that holds no token leaves no trace.
  const bool holds_token = !text_.tokens.empty() && text_.tokens.back().start >= start;
  if (!holds_token) return;
  // Dropping the pending space puts the line break right after the last token.
  space_pending_ = false;
  const auto end = static_cast<uint32_t>(text_.text.size());
  // In the header's example, "Dogs bark." takes units 0 to 9. The sentence end appends a break at
  // 10, giving the structure {0, 10, marker 10}, and the paragraph end appends another at 11, so
  // the text becomes "Dogs bark.\n\n".
  Append(u"\n");
  text_.structures.push_back({kind, start, end, end});
  last_end_[k] = end + 1;
}

void AnnotatedTextBuilder::AddMetadata(std::string key, std::string value) {
  text_.metadata.emplace_back(std::move(key), std::move(value));
}

AnnotatedText AnnotatedTextBuilder::Finish() && {
  // Innermost kinds are ended first, so a section's end comes after the ends of everything it
  // contains.
  for (const StructureKind kind : {StructureKind::kSentence, StructureKind::kHeading,
                                   StructureKind::kParagraph, StructureKind::kSection})
    while (!open_[static_cast<size_t>(kind)].empty()) End(kind);
  // Runs after the structure ends so that a last multiword token given no parts still gets one.
  CloseToken();
  // Room reserved and left unused (a reader's guess too high) is given back.
  const auto give_back = [](auto &items) {
    // Storage is given back only when more than twice the size plus 1024 elements was reserved, so
    // small slack costs no reallocation.
    if (items.capacity() > 2 * items.size() + 1024) items.shrink_to_fit();
  };
  give_back(text_.text);
  give_back(text_.tokens);
  for (TokenAttribute &attribute : text_.attributes) give_back(attribute.of_part);
  return std::move(text_);
}

void AnnotatedTextBuilder::Reserve(size_t units, size_t tokens) {
  // A guess is capped at the text limit, so an overlarge file size cannot make the builder reserve
  // more than a text may hold.
  text_.text.reserve(std::min<size_t>(units, kMostTextUnits));
  tokens = std::min<size_t>(tokens, kMostTextUnits);
  text_.tokens.reserve(tokens);
  for (TokenAttribute &attribute : text_.attributes) attribute.of_part.reserve(tokens);
}

TTagsFoundArray MarkStructureEnds(const AnnotatedText &text, std::span<uint16_t> types) {
  TTagsFoundArray found{};
  // A type array shorter than the text marks nothing, and every count stays zero.
  if (types.size() < text.text.size()) return found;
  for (const TextStructure &s : text.structures) {
    if (s.marker >= text.text.size()) continue;
    const TTextMarkerCode code = EndMarkerOf(s.kind);
    // The marker's type word combines the marker and marked-white bits with the end's code,
    // replacing the line break's type.
    types[s.marker] = static_cast<uint16_t>(kMarkerBit | kMarkedWhiteBit | code);
    ++found[FoundIndexOf(code)];
  }
  return found;
}

}  // namespace qv7
