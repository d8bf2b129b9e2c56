// The shared core of qv7: option parsing against a command's table, and row output.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "cli/table_output.h"

namespace qv7 {
namespace {

// Sample has three options. --limit takes one value and --case is a switch taking none. --stop,
// whose fourth field is true, may be given several times and keeps every value, as the first test
// shows.
const CommandSpec &Sample() {
  static const CommandSpec command{"sample",
                                   "FILE ...",
                                   "a sample",
                                   "Does nothing.",
                                   {{"--limit", "N", "stop after N"},
                                    {"--case", "", "case counts"},
                                    {"--stop", "LIST", "stop list", true}},
                                   nullptr};
  return command;
}

TEST(CommandLine, ParsesSwitchesValuesAndOperands) {
  // a.txt is an operand and 5 is --limit's value. --stop=x and --stop y give x and y, and a lone -
  // is an operand. Everything after -- is an operand even when it looks like an option, so --z
  // raises no unknown-option error.
  const ParsedArguments parsed = Parse(
      Sample(), {"a.txt", "--limit", "5", "--case", "--stop=x", "-", "--stop", "y", "--", "--z"});
  EXPECT_TRUE(parsed.Has("--case"));
  EXPECT_EQ(parsed.Integer("--limit", 0, 0, 10), 5);
  EXPECT_EQ(parsed.Values("--stop"), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(parsed.Operands(), (std::vector<std::string>{"a.txt", "-", "--z"}));
}

// An alias is its option; a gathering option takes the arguments after it up to the next
// option, so that "--reference A B" never leaves B among the operands.
TEST(CommandLine, AliasesAndGatheringOptions) {
  // The fifth field is another spelling of the option, and the sixth marks --reference as
  // gathering. --code-page keeps a single value.
  static const CommandSpec command{"sample",
                                   "FILE ...",
                                   "a sample",
                                   "Does nothing.",
                                   {{"--code-page", "N", "a page", false, "--codepage"},
                                    {"--reference", "REF ...", "references", true, "", true},
                                    {"--case", "", "case counts"}},
                                   nullptr};
  // In the second case, --reference=a starts gathering, so b and - join it. In the third, a second
  // --reference continues the same list and -- ends the gathering, leaving d as the only operand.
  // In the last, the main spelling's 1252 replaces the alias's 1251.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> operands, references;
    std::string code_page;
  } cases[] = {
      {{"t1", "--reference", "a", "b", "--case", "t2"}, {"t1", "t2"}, {"a", "b"}, ""},
      {{"t1", "--reference=a", "b", "-"}, {"t1"}, {"a", "b", "-"}, ""},
      {{"--reference", "a", "--reference", "b", "c", "--", "d"}, {"d"}, {"a", "b", "c"}, ""},
      {{"--codepage", "1251", "t"}, {"t"}, {}, "1251"},
      {{"--codepage=1251", "--code-page", "1252"}, {}, {}, "1252"},
  };
  for (const auto &c : cases) {
    std::string joined;
    for (const std::string &a : c.arguments) joined += a + " ";
    // Each failure is labelled with its arguments joined by spaces, so the failing case can be
    // told apart.
    SCOPED_TRACE(joined);
    const ParsedArguments parsed = Parse(command, c.arguments);
    EXPECT_EQ(parsed.Operands(), c.operands);
    EXPECT_EQ(parsed.Values("--reference"), c.references);
    // Value is asked under the main name, so a value given through the alias must be stored under
    // --code-page.
    EXPECT_EQ(parsed.Value("--code-page"), c.code_page);
  }
}

TEST(CommandLine, LaterValueOfASingleOptionWins) {
  const ParsedArguments parsed = Parse(Sample(), {"--limit", "1", "--limit=2"});
  // A single-valued option keeps the last value given, whether it was written with a space or with
  // =.
  EXPECT_EQ(parsed.Value("--limit"), "2");
}

TEST(CommandLine, UsageErrorsNameTheProblem) {
  const struct {
    std::vector<std::string> arguments;
    std::string message_part;
  } cases[] = {
      {{"--nope"}, "unknown option --nope"},
      {{"--limit"}, "--limit wants a value"},
      {{"--case=1"}, "--case takes no value"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message_part);
    try {
      Parse(Sample(), c.arguments);
      // This is reached only when Parse returns without throwing.
      ADD_FAILURE() << "no error";
    } catch (const UsageError &error) {
      // Only a part of the message is checked, so the wording around it may change.
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
    }
  }
}

TEST(CommandLine, IntegersAreCheckedForFormAndRange) {
  const struct {
    std::string text;
    std::optional<int64_t> value;
  } cases[] = {{"7", 7},
               {"0xA", 10},
               {"-3", -3},
               {"", std::nullopt},
               {"4x", std::nullopt},
               {"0xB", std::nullopt},
               {"11", std::nullopt},
               {"-11", std::nullopt},
               {"99999999999999999999", std::nullopt}};
  // With the range -10 to 10, 0xA reads as 10 and is accepted, while 0xB is 11 and is rejected
  // like decimal 11. Trailing text and the empty string are rejected. A number past the 64-bit
  // range gives no value.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInteger(c.text, -10, 10), c.value);
  }
  const ParsedArguments parsed = Parse(Sample(), {"--limit", "500"});
  // Reading an option's value runs a range check too, but there a value out of range throws
  // instead of returning no value.
  EXPECT_THROW(parsed.Integer("--limit", 0, 0, 100), UsageError);
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = HelpText(Sample());
  // rfind at position 0 checks that the help text starts with the usage line.
  EXPECT_EQ(help.rfind("usage: qv7 sample [options] FILE ...\n", 0), 0u);
  // --help must be listed even though Sample does not declare it.
  for (const char *name : {"--limit N", "--case", "--stop LIST", "--help"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

// Writing the same row twice checks that the header comes once and that each row ends its own
// line.
std::string Written(OutputFormat format, const std::vector<Cell> &row) {
  std::ostringstream out;
  TableWriter table(out, format, {"text", "count", "score"});
  table.Row(row);
  table.Row(row);
  return out.str();
}

TEST(TableOutput, EachFormatKeepsOneRowALine) {
  // The text cell holds a tab, a line break and quotes. Text output turns both breaks into spaces.
  // TSV does the same and also quotes the field, doubling the inner quotes. JSON escapes all of
  // them instead.
  const std::vector<Cell> row{std::string("a\tb\n\"c\""), int64_t{-7}, 0.1};
  EXPECT_EQ(Written(OutputFormat::kText, row),
            "text\tcount\tscore\na b \"c\"\t-7\t0.1\na b \"c\"\t-7\t0.1\n");
  EXPECT_EQ(Written(OutputFormat::kTsv, row),
            "text\tcount\tscore\n\"a b \"\"c\"\"\"\t-7\t0.1\n\"a b \"\"c\"\"\"\t-7\t0.1\n");
  const std::string json = "{\"text\":\"a\\tb\\n\\\"c\\\"\",\"count\":-7,\"score\":0.1}\n";
  EXPECT_EQ(Written(OutputFormat::kJson, row), json + json);
}

// Rows are put together sixteen bytes at a time: a tab or line break at any place of a long
// text becomes a space, and the longest numbers fit their row.
TEST(TableOutput, LongTextsAndNumbersStayOnOneLine) {
  // A forty-byte text spans more than two sixteen-byte blocks. Putting the character at each
  // position and at its mirror tries both ends and every block boundary.
  const std::string text(40, 'x');
  for (const char c : {'\t', '\r', '\n'}) {
    for (size_t at = 0; at < text.size(); ++at) {
      SCOPED_TRACE(std::to_string(int{c}) + " at " + std::to_string(at));
      std::string with = text;
      with[at] = c;
      with[text.size() - 1 - at] = c;
      std::string expected = text;
      expected[at] = expected[text.size() - 1 - at] = ' ';
      std::ostringstream out;
      TableWriter table(out, OutputFormat::kText, {"a", "b", "c", "d"});
      // The int64 minimum has twenty characters. The negated smallest normal double needs
      // seventeen significant digits and a three-digit exponent.
      table.Row({std::string_view(with), std::numeric_limits<int64_t>::min(),
                 -2.2250738585072014e-308, with});
      EXPECT_EQ(out.str(), "a\tb\tc\td\n" + expected +
                               "\t-9223372036854775808\t-2.2250738585072014e-308\t" + expected +
                               "\n");
    }
  }
}

TEST(TableOutput, RealsThatJsonCannotCarryBecomeNull) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // JSON has no NaN or infinity, so both become null. TSV keeps -inf as text, and 1e300 stays in
  // exponent form.
  EXPECT_EQ(RealText(nan, OutputFormat::kJson), "null");
  EXPECT_EQ(RealText(-inf, OutputFormat::kJson), "null");
  EXPECT_EQ(RealText(-inf, OutputFormat::kTsv), "-inf");
  EXPECT_EQ(RealText(1e300, OutputFormat::kJson), "1e+300");
  EXPECT_EQ(JsonEscaped(std::string("\x01z", 2)), "\\u0001z");
}

TEST(TableOutput, UnknownFormatIsAUsageError) {
  // csv is not among the accepted format names, so asking for it is a usage error.
  EXPECT_THROW(OutputFormatNamed("csv"), UsageError);
  EXPECT_EQ(OutputFormatNamed("json"), OutputFormat::kJson);
}

}  // namespace
}  // namespace qv7
