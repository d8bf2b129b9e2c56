/*
 * Turns CQL query text into a CqlQuery tree and back. ParseCql decodes the UTF-8 into code points,
 * with a character limit, and runs a recursive-descent Parser over them. The Parser compiles each
 * pattern as soon as it reads it, so a bad regular expression fails at its string's column.
 * ParseCql then checks the whole tree with Shortest, which requires a hit of at least one token,
 * and WrittenOutSize, which bounds the token conditions once repetitions are written out.
 * PrintedCql writes a tree back in the grammar, and CqlAttributeNames lists the attributes other
 * than `word` that the pattern tests. Every error is a platform::Error whose "column N" counts
 * code points from 1.
 */
#include "runtime1/index/cql_query.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/regex_search.h"
#include "platform/unicode_properties.h"
#include "platform/utf16_text.h"

namespace qv7 {

namespace {

// Adds without passing `cap`.
uint64_t CappedSum(uint64_t a, uint64_t b, uint64_t cap) {
  return std::min(cap, a + b);  // a, b <= cap <= 2^32: no overflow
}
// When a * b would pass the cap, detected by a > cap / b before multiplying, the result is the
// cap; b == 0 gives 0. Example: a = 3, b = 2^31, cap = 2^32 gives cap / b = 2, and 3 > 2 returns
// the cap.
uint64_t CappedProduct(uint64_t a, uint64_t b, uint64_t cap) {
  return b != 0 && a > cap / b ? cap : std::min(cap, a * b);
}

// Names start with an ASCII letter or "_"; later characters may also be digits, "-" or ".".
bool IsNameStart(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
}
bool IsNameChar(char32_t c) {
  return IsNameStart(c) || (c >= U'0' && c <= U'9') || c == U'-' || c == U'.';
}
bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

CqlNode NodeOf(CqlNode::Kind kind, uint32_t column) {
  CqlNode node;
  node.kind = kind;
  node.column = column;
  return node;
}

CqlCondition ConditionOf(CqlCondition::Kind kind) {
  CqlCondition condition;
  condition.kind = kind;
  return condition;
}

// Builds UTF-16 by hand, then converts it: a code point above U+FFFF becomes a surrogate pair.
// Example: U+1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
// 0xDE00.
std::string Utf8Of(std::u32string_view text) {
  std::u16string units;
  for (const char32_t c : text) {
    if (c >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  return platform::Utf16ToUtf8(units);
}

// The code points of UTF-8 text, at most `most` + 1 of them; raises for malformed bytes, at
// the column of the first.
std::u32string CodePoints(std::string_view utf8, size_t most) {
  // The loop stops once `out` holds most + 1 code points, so the caller can detect an over-long
  // query without decoding the rest.
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size() && out.size() <= most) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence's length; 0x80 to 0xC1 (continuation or overlong leads) and
    // 0xF5 and up get 0 and fail.
    const size_t length = b < 0x80                ? 1
                          : b >= 0xC2 && b < 0xE0 ? 2
                          : b >= 0xE0 && b < 0xF0 ? 3
                          : b >= 0xF0 && b < 0xF5 ? 4
                                                  : 0;
    // The column in the message is the number of the code point being read, not a byte offset.
    if (length == 0 || i + length > utf8.size() ||
        !platform::IsWellFormedUtf8(utf8.substr(i, length)))
      throw platform::Error("column " + std::to_string(out.size() + 1) +
                            ": the query is not well-formed UTF-8");
    // Converts just this one sequence and rebuilds the code point from the surrogate pair when
    // there are two units.
    const std::u16string units = platform::Utf8ToUtf16(utf8.substr(i, length));
    out += units.size() == 2
               ? static_cast<char32_t>(0x10000 + ((units[0] - 0xD800) << 10) + (units[1] - 0xDC00))
               : static_cast<char32_t>(units[0]);
    i += length;
  }
  return out;
}

// A recursive-descent parse of the query's characters; each routine reads one rule of the
// grammar in docs/cql.md from `at_` on.
class Parser {
 public:
  explicit Parser(std::u32string text) : text_(std::move(text)) {}

  // The parts must come in this order: pattern, an optional "within" kind, an optional "::"
  // filter, an optional ";", then nothing but whitespace.
  CqlQuery Query() {
    CqlQuery query;
    Skip();
    if (AtEnd()) Fail("empty query");
    query.pattern = Alternatives();
    Skip();
    if (Word(U"within")) query.within = Within();
    Skip();
    if (Next(U"::")) query.filter = Condition(true);
    Skip();
    Next(U";");
    Skip();
    // Anything left over is reported by its first character at its column.
    if (!AtEnd()) Fail("unexpected \"" + Utf8Of(text_.substr(at_, 1)) + "\"");
    return query;
  }

 private:
  // `at` counts code points from 0, so the column printed is at + 1.
  [[noreturn]] void FailAt(size_t at, const std::string &what) const {
    throw platform::Error("column " + std::to_string(at + 1) + ": " + what);
  }
  [[noreturn]] void Fail(const std::string &what) const { FailAt(at_, what); }

  bool AtEnd() const { return at_ >= text_.size(); }
  // Returns U'\0' at the end, so callers can compare the next character without testing AtEnd
  // first.
  char32_t Peek() const { return AtEnd() ? U'\0' : text_[at_]; }
  void Skip() {
    while (!AtEnd() && (Peek() == U' ' || Peek() == U'\t' || Peek() == U'\n' || Peek() == U'\r'))
      ++at_;
  }
  // Takes `s` when it comes next.
  bool Next(std::u32string_view s) {
    // substr stops at the end of the text, so a remainder shorter than `s` never compares equal.
    if (std::u32string_view(text_).substr(at_, s.size()) != s) return false;
    at_ += s.size();
    return true;
  }
  void Expect(std::u32string_view s) {
    Skip();
    if (!Next(s)) Fail("\"" + Utf8Of(s) + "\" expected");
  }
  // Takes the keyword `w` when it comes next as a whole name.
  bool Word(std::u32string_view w) {
    // The keyword is refused when a name character follows it, so "within" does not take "withinx"
    // and "s" does not take the start of "sentence".
    const size_t end = at_ + w.size();
    if (std::u32string_view(text_).substr(at_, w.size()) != w ||
        (end < text_.size() && IsNameChar(text_[end])))
      return false;
    at_ = end;
    return true;
  }
  std::string Name() {
    const size_t start = at_;
    if (!IsNameStart(Peek())) Fail("attribute name expected");
    while (IsNameChar(Peek())) ++at_;
    return Utf8Of(std::u32string_view(text_).substr(start, at_ - start));
  }
  // Counts a level of nesting while it lives.
  struct Level {
    // Bounds the recursion of parentheses and "!" to kMostCqlDepth levels; the destructor gives
    // the level back when the routine returns.
    explicit Level(Parser &p) : parser(p) {
      if (++parser.depth_ > kMostCqlDepth)
        parser.Fail("nested deeper than " + std::to_string(kMostCqlDepth) + " levels");
    }
    ~Level() { --parser.depth_; }
    Parser &parser;
  };

  // alternatives = sequence { "|" sequence }
  CqlNode Alternatives() {
    // A lone sequence is returned as it is; a kAlternatives node is made only when "|" follows, at
    // the first alternative's column.
    Skip();
    CqlNode first = Sequence();
    Skip();
    if (Peek() != U'|') return first;
    CqlNode node = NodeOf(CqlNode::Kind::kAlternatives, first.column);
    node.items.push_back(std::move(first));
    while (Next(U"|")) {
      Skip();
      node.items.push_back(Sequence());
      Skip();
    }
    return node;
  }

  // sequence = item { item }
  CqlNode Sequence() {
    // Items follow one another while the next character can start one: "[", "(" or a quote. A
    // single item is returned without a kSequence wrapper.
    CqlNode node = NodeOf(CqlNode::Kind::kSequence, Column());
    do {
      node.items.push_back(Item());
      Skip();
    } while (Peek() == U'[' || Peek() == U'(' || Peek() == U'"' || Peek() == U'\'');
    if (node.items.size() == 1) return std::move(node.items[0]);
    return node;
  }

  uint32_t Column() const { return static_cast<uint32_t>(at_ + 1); }

  // item = element [ repeat ]
  CqlNode Item() {
    Skip();
    const uint32_t column = Column();
    CqlNode element;
    // A group takes the column of its "(", replacing the column of the alternatives inside it.
    if (Peek() == U'(') {
      Level level(*this);
      ++at_;
      element = Alternatives();
      Expect(U")");
      element.column = column;
    } else if (Next(U"[")) {
      element.kind = CqlNode::Kind::kToken;
      element.column = column;
      Skip();
      // An empty "[]" keeps the default-constructed condition, which PrintedCondition prints back
      // as "[]".
      if (!Next(U"]")) {
        element.token = Condition(false);
        Expect(U"]");
      }
    } else if (Peek() == U'"' || Peek() == U'\'') {
      element.kind = CqlNode::Kind::kToken;
      element.column = column;
      element.token.kind = CqlCondition::Kind::kTest;
      element.token.test.name = "word";
      element.token.test.column = column;
      StringAndFlags(element.token.test);
    } else {
      Fail(AtEnd() ? "a token expected at the end of the query"
                   : "a token expected: [...], \"...\" or (...)");
    }
    // When no repetition follows, the whitespace after the item is given back and `at_` returns to
    // the item's end.
    const size_t before = at_;
    Skip();
    if (Peek() == U'?' || Peek() == U'*' || Peek() == U'+' || Peek() == U'{') {
      element = Repeat(std::move(element));
      Skip();
      // Only one repetition mark may follow an element, so x** must be written (x*)*.
      if (Peek() == U'?' || Peek() == U'*' || Peek() == U'+' || Peek() == U'{')
        Fail("a second repetition: put the first in parentheses");
    } else {
      at_ = before;
    }
    return element;
  }

  // A bound of a repetition: digits, at most kMostCqlRepeat.
  uint32_t Bound() {
    const size_t start = at_;
    uint64_t n = 0;
    while (IsDigit(Peek())) {
      // The value is capped at 2^40, so a long run of digits cannot overflow; the message then
      // says "2^40 or more". Example: fourteen 9s pass 2^40 (about 1.1e12).
      n = std::min<uint64_t>(n * 10 + (Peek() - U'0'), uint64_t{1} << 40);
      ++at_;
    }
    if (at_ == start) Fail("a number expected");
    if (n > kMostCqlRepeat)
      FailAt(start,
             "repetition bound " +
                 (n >= (uint64_t{1} << 40) ? std::string("of 2^40 or more") : std::to_string(n)) +
                 " is over the limit of " + std::to_string(kMostCqlRepeat));
    return static_cast<uint32_t>(n);
  }

  // repeat = "?" | "*" | "+" | "{" n "}" | "{" n "," [ m ] "}" | "{" "," m "}"
  CqlNode Repeat(CqlNode element) {
    CqlNode node = NodeOf(CqlNode::Kind::kRepeat, element.column);
    const size_t start = at_;
    // "?", "*" and "+" mean {0,1}, {0,unbounded} and {1,unbounded}.
    if (Next(U"?")) {
      node.min = 0, node.max = 1;
    } else if (Next(U"*")) {
      node.min = 0, node.max = kCqlUnbounded;
    } else if (Next(U"+")) {
      node.min = 1, node.max = kCqlUnbounded;
    } else {
      // Item calls Repeat only before one of "?*+{", so the character taken here is always "{".
      Next(U"{");
      Skip();
      // "{,m}" has a lower bound of 0, "{n}" has max equal to min, and "{n,}" is open.
      node.min = Peek() == U',' ? 0 : Bound();
      Skip();
      if (Next(U",")) {
        Skip();
        node.max = IsDigit(Peek()) ? Bound() : kCqlUnbounded;
      } else {
        node.max = node.min;
      }
      Expect(U"}");
      // Both errors point at the repetition's first character; {0} and {0,0} are refused because
      // they could only match nothing.
      if (node.min > node.max) FailAt(start, "the lower bound is above the upper");
      if (node.max == 0) FailAt(start, "a repetition must allow one at least");
    }
    node.items.push_back(std::move(element));
    return node;
  }

  // condition = conjunction { "|" conjunction }; `on_text` for the filter after "::".
  CqlCondition Condition(bool on_text) {
    // `on_text` is passed down so that every test inside the filter must name match.text_KEY.
    // Conjunction binds tighter than "|", so a & b | c parses as (a & b) | c.
    CqlCondition first = Conjunction(on_text);
    Skip();
    if (Peek() != U'|') return first;
    CqlCondition node = ConditionOf(CqlCondition::Kind::kOr);
    node.operands.push_back(std::move(first));
    while (Next(U"|")) node.operands.push_back(Conjunction(on_text)), Skip();
    return node;
  }

  // conjunction = unary { "&" unary }
  CqlCondition Conjunction(bool on_text) {
    CqlCondition first = Unary(on_text);
    Skip();
    if (Peek() != U'&') return first;
    CqlCondition node = ConditionOf(CqlCondition::Kind::kAnd);
    node.operands.push_back(std::move(first));
    while (Next(U"&")) node.operands.push_back(Unary(on_text)), Skip();
    return node;
  }

  // unary = "!" unary | "(" condition ")" | test
  CqlCondition Unary(bool on_text) {
    Skip();
    // "!" takes one operand and counts a nesting level.
    if (Peek() == U'!') {
      Level level(*this);
      ++at_;
      CqlCondition node = ConditionOf(CqlCondition::Kind::kNot);
      node.operands.push_back(Unary(on_text));
      return node;
    }
    // Parentheses add no node: the inner condition is returned as it is.
    if (Peek() == U'(') {
      Level level(*this);
      ++at_;
      CqlCondition inner = Condition(on_text);
      Expect(U")");
      return inner;
    }
    CqlCondition node = ConditionOf(CqlCondition::Kind::kTest);
    Test(node.test, on_text);
    return node;
  }

  // test = name ( "=" | "!=" ) string flags; on the text, name = "match.text_" key.
  void Test(CqlValueTest &test, bool on_text) {
    // The column is the test's first character; for the filter, test.column - 1 is that
    // character's position, which FailAt expects.
    test.column = Column();
    if (AtEnd()) Fail(on_text ? "match.text_KEY expected" : "attribute name expected");
    if (on_text) {
      // The stored name leaves out the "match.text_" prefix, which PrintedTest writes back; at
      // least one name character must follow the prefix.
      if (!Next(U"match.text_") || !IsNameChar(Peek()))
        FailAt(test.column - 1, "only match.text_KEY may be tested after \"::\"");
      const size_t start = at_;
      while (IsNameChar(Peek())) ++at_;
      test.name = Utf8Of(std::u32string_view(text_).substr(start, at_ - start));
    } else {
      test.name = Name();
    }
    Skip();
    // "!=" is tried before "=", so the "!" is not left behind.
    if (Next(U"!=")) {
      test.negated = true;
    } else if (!Next(U"=")) {
      Fail("\"=\" or \"!=\" expected");
    }
    Skip();
    StringAndFlags(test);
  }

  // string = '"' { char | "\" char } '"' (or in single quotes), then flags = [ "%" { c | d } ].
  // The regular expression sees the characters between the quotes as written: a backslash
  // only keeps the character after it from ending the string.
  void StringAndFlags(CqlValueTest &test) {
    // A backslash makes the loop step over two characters, so an escaped quote does not close the
    // string. A backslash just before the end steps past it and is reported as "not closed".
    const char32_t quote = Peek();
    if (quote != U'"' && quote != U'\'') Fail("a string in quotes expected");
    const size_t start = at_++;
    while (!AtEnd() && Peek() != quote) at_ += Peek() == U'\\' ? 2 : 1;
    if (AtEnd()) FailAt(start, "the string is not closed");
    const std::u32string_view content =
        std::u32string_view(text_).substr(start + 1, at_ - start - 1);
    ++at_;
    test.pattern = platform::Utf8ToUtf16(Utf8Of(content));
    // Flags may follow after whitespace: "%" and then only c and d, in any order (for example
    // "%cd"). Any other name character fails.
    const size_t before = at_;
    Skip();
    if (Next(U"%")) {
      if (!IsNameChar(Peek())) Fail("a flag expected after %");
      while (IsNameChar(Peek())) {
        if (Peek() == U'c') {
          test.ignore_case = true;
        } else if (Peek() == U'd') {
          test.ignore_diacritics = true;
        } else {
          Fail("unknown flag %" + Utf8Of(text_.substr(at_, 1)) + " (%c and %d are known)");
        }
        ++at_;
      }
    } else {
      at_ = before;
    }
    std::string error;
    // The pattern is compiled here only to report its error at the string's opening quote; the
    // compiled result is dropped.
    if (CompileCqlPattern(test, &error) == nullptr) FailAt(start, error);
  }

  // kind = s | sentence | p | paragraph | head | heading | div | section | text
  std::optional<StructureKind> Within() {
    // "text" gives nullopt, the same as having no "within"; PrintedCql therefore never prints it.
    Skip();
    const struct {
      std::u32string_view name;
      std::optional<StructureKind> kind;
    } kinds[] = {{U"sentence", StructureKind::kSentence},
                 {U"s", StructureKind::kSentence},
                 {U"paragraph", StructureKind::kParagraph},
                 {U"p", StructureKind::kParagraph},
                 {U"heading", StructureKind::kHeading},
                 {U"head", StructureKind::kHeading},
                 {U"section", StructureKind::kSection},
                 {U"div", StructureKind::kSection},
                 {U"text", std::nullopt}};
    for (const auto &k : kinds)
      if (Word(k.name)) return k.kind;
    Fail("a structure expected after within: s, p, head, div or text");
  }

  std::u32string text_;
  size_t at_ = 0;
  uint32_t depth_ = 0;
};

// The fewest tokens of a match of the node (capped at 2^32), and whether it can match none.
uint64_t Shortest(const CqlNode &node) {
  // Sequences add up their items' minimum lengths, alternatives take the smallest, and repetitions
  // multiply by their lower bound; 0 means the node can match nothing. Example: ([a] [b]){2,5} |
  // [c]? gives min(2 * 2, 1 * 0) = 0.
  constexpr uint64_t kCap = uint64_t{1} << 32;
  switch (node.kind) {
    case CqlNode::Kind::kToken:
      return 1;
    case CqlNode::Kind::kSequence: {
      uint64_t sum = 0;
      for (const CqlNode &item : node.items) sum = CappedSum(sum, Shortest(item), kCap);
      return sum;
    }
    case CqlNode::Kind::kAlternatives: {
      uint64_t least = kCap;
      for (const CqlNode &item : node.items) least = std::min(least, Shortest(item));
      return least;
    }
    case CqlNode::Kind::kRepeat:
      return CappedProduct(Shortest(node.items[0]), node.min, kCap);
  }
  // Reached only for a kind the switch does not list.
  return 0;
}

// The token conditions of the node with its bounded repetitions written out (an open one
// written out to its lower bound and one more, as the matcher builds it), capped just above
// kMostCqlTokenTests; raises at the first node, inside out, that passes the limit.
uint64_t WrittenOutSize(const CqlNode &node) {
  // Sums are capped just above the limit, so they stay bounded while still testing as too many. An
  // open repetition counts min + 1 copies: ([a] [b]){3,} counts 2 * 4 = 8. The innermost node that
  // passes the limit gives the column in the error.
  constexpr uint64_t kCap = kMostCqlTokenTests + 1;
  uint64_t size = 0;
  switch (node.kind) {
    case CqlNode::Kind::kToken:
      size = 1;
      break;
    case CqlNode::Kind::kSequence:
    case CqlNode::Kind::kAlternatives:
      for (const CqlNode &item : node.items) size = CappedSum(size, WrittenOutSize(item), kCap);
      break;
    case CqlNode::Kind::kRepeat: {
      const uint64_t copies = node.max == kCqlUnbounded ? uint64_t{node.min} + 1 : node.max;
      size = CappedProduct(WrittenOutSize(node.items[0]), copies, kCap);
      break;
    }
  }
  if (size > kMostCqlTokenTests)
    throw platform::Error("column " + std::to_string(node.column) +
                          ": the query written out holds more than " +
                          std::to_string(kMostCqlTokenTests) + " token conditions");
  return size;
}

// The pattern in double quotes: its escapes as they are, a bare double quote (of a string
// written in single quotes) escaped.
std::string Quoted(const std::u16string &pattern) {
  // A backslash and the character after it are copied as a pair, so \" stays \"; a bare double
  // quote, possible only in a single-quoted string, gets escaped. Example: 'say "hi"' prints as
  // "say \"hi\"".
  std::u16string out = u"\"";
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'\\' && i + 1 < pattern.size()) {
      out += pattern.substr(i++, 2);
    } else {
      out += pattern[i] == u'"' ? u"\\\"" : std::u16string(1, pattern[i]);
    }
  }
  return platform::Utf16ToUtf8(out + u"\"");
}

std::string PrintedTest(const CqlValueTest &test, bool on_text) {
  std::string out = (on_text ? "match.text_" : "") + test.name + (test.negated ? "!=" : "=") +
                    Quoted(test.pattern);
  if (test.ignore_case || test.ignore_diacritics)
    out += std::string("%") + (test.ignore_case ? "c" : "") + (test.ignore_diacritics ? "d" : "");
  return out;
}

// Every "&" and "|" group is printed in parentheses, so reparsing keeps its grouping, as in !(a &
// b).
std::string PrintedCondition(const CqlCondition &c, bool on_text) {
  switch (c.kind) {
    case CqlCondition::Kind::kAny:
      return "";
    case CqlCondition::Kind::kTest:
      return PrintedTest(c.test, on_text);
    case CqlCondition::Kind::kNot:
      return "!" + PrintedCondition(c.operands[0], on_text);
    case CqlCondition::Kind::kAnd:
    case CqlCondition::Kind::kOr: {
      std::string out = "(";
      for (size_t i = 0; i < c.operands.size(); ++i)
        out += (i ? (c.kind == CqlCondition::Kind::kAnd ? " & " : " | ") : "") +
               PrintedCondition(c.operands[i], on_text);
      return out + ")";
    }
  }
  return "";
}

// Every repetition is printed in braces: "*" as {0,}, "+" as {1,}, "?" as {0,1}, and {3} stays
// {3}.
std::string PrintedNode(const CqlNode &node) {
  switch (node.kind) {
    case CqlNode::Kind::kToken:
      return "[" + PrintedCondition(node.token, false) + "]";
    case CqlNode::Kind::kSequence:
    case CqlNode::Kind::kAlternatives: {
      std::string out = "(";
      for (size_t i = 0; i < node.items.size(); ++i)
        out += (i ? (node.kind == CqlNode::Kind::kSequence ? " " : " | ") : "") +
               PrintedNode(node.items[i]);
      return out + ")";
    }
    case CqlNode::Kind::kRepeat: {
      const std::string max = node.max == kCqlUnbounded ? "" : std::to_string(node.max);
      // A repetition of a repetition is written in parentheses, as the grammar asks.
      const std::string item = node.items[0].kind == CqlNode::Kind::kRepeat
                                   ? "(" + PrintedNode(node.items[0]) + ")"
                                   : PrintedNode(node.items[0]);
      return item + "{" + std::to_string(node.min) + (node.min == node.max ? "" : "," + max) + "}";
    }
  }
  return "";
}

}  // namespace

CqlQuery ParseCql(std::string_view query_utf8) {
  // CodePoints reads at most one code point past the limit, which is enough for this check to
  // report column limit + 1.
  std::u32string text = CodePoints(query_utf8, kMostCqlCharacters);
  if (text.size() > kMostCqlCharacters)
    throw platform::Error("column " + std::to_string(kMostCqlCharacters + 1) +
                          ": the query is longer than " + std::to_string(kMostCqlCharacters) +
                          " characters");
  CqlQuery query = Parser(std::move(text)).Query();
  const uint64_t shortest = Shortest(query.pattern);
  // A pattern that could match nothing is refused at the pattern's column.
  if (shortest == 0)
    throw platform::Error("column " + std::to_string(query.pattern.column) +
                          ": the query can match no token at all; a hit must hold one");
  // Called only so that it can raise; its count is not kept.
  WrittenOutSize(query.pattern);
  // Shortest caps its value at 2^32, so it is clamped again here to fit uint32_t.
  query.shortest = static_cast<uint32_t>(std::min<uint64_t>(shortest, UINT32_MAX));
  return query;
}

std::string PrintedCql(const CqlQuery &query) {
  std::string out = PrintedNode(query.pattern);
  // The outermost sequence needs no parentheses.
  if (query.pattern.kind == CqlNode::Kind::kSequence) out = out.substr(1, out.size() - 2);
  if (query.within) out += std::string(" within ") + CqlStructureName(*query.within);
  if (query.filter) out += " :: " + PrintedCondition(*query.filter, true);
  return out;
}

std::unique_ptr<platform::RegexValueTest> CompileCqlPattern(const CqlValueTest &test,
                                                            std::string *error) {
  const std::u16string pattern =
      test.ignore_diacritics ? platform::WithoutDiacritics(test.pattern) : test.pattern;
  // With %d, the pattern is compiled with its diacritics removed; the case-sensitive argument is
  // the opposite of ignore_case.
  return platform::RegexValueTest::Compile(pattern, !test.ignore_case, error);
}

namespace {

// Collects distinct names in the order first met, skipping `word`.
void AddNames(const CqlCondition &condition, std::vector<std::string> &names) {
  if (condition.kind == CqlCondition::Kind::kTest && condition.test.name != "word" &&
      std::find(names.begin(), names.end(), condition.test.name) == names.end())
    names.push_back(condition.test.name);
  for (const CqlCondition &operand : condition.operands) AddNames(operand, names);
}

void AddNames(const CqlNode &node, std::vector<std::string> &names) {
  if (node.kind == CqlNode::Kind::kToken) AddNames(node.token, names);
  for (const CqlNode &item : node.items) AddNames(item, names);
}

}  // namespace

// Walks only the pattern; the filter's match.text_ keys are not listed.
std::vector<std::string> CqlAttributeNames(const CqlQuery &query) {
  std::vector<std::string> names;
  AddNames(query.pattern, names);
  return names;
}

const char *CqlStructureName(StructureKind kind) {
  switch (kind) {
    case StructureKind::kSentence:
      return "sentence";
    case StructureKind::kParagraph:
      return "paragraph";
    case StructureKind::kHeading:
      return "heading";
    case StructureKind::kSection:
      return "section";
  }
  // Reached only for a value outside the listed kinds.
  return "?";
}

}  // namespace qv7
