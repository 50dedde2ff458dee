// The file's text on its own: what counts as a good line, what is skipped.

#include "engine/prefs/prefs_file.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::prefs::detail;

// Feeds literal file texts to parsePrefsText and checks its report and the values it collects,
// then formats a map and parses the result back. Each case pairs a text with the expected header
// state and line counts, and the one parameterised test runs once for each. A bad line costs only
// itself: the lines around it are still read, even when the header is wrong.
struct ParseCase {
  const char* name;
  // A std::string rather than a C string, because some cases contain zero bytes.
  std::string text;
  bool headerOk;
  int good;
  int bad;
};

// GoogleTest finds this by its name and prints the case name with a failure, instead of the raw
// parameter.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParsePrefsText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsePrefsText, CountsGoodAndBadLines) {
  const ParseCase& c = GetParam();
  ValueMap values;
  ParseReport report = parsePrefsText(c.text, values);
  EXPECT_EQ(report.headerOk, c.headerOk);
  EXPECT_EQ(report.goodLines, c.good);
  EXPECT_EQ(report.badLines, c.bad);
  EXPECT_EQ(int(values.size()), c.good);  // every case uses distinct keys
}

// The newline is part of the header: HeaderCutOff lacks only that byte and gets a bad header and
// one bad line.
const std::string kHeader = "tiptoe-prefs\t1\n";

// In BadNumbers the six rejected values are trailing text, an empty field, 3000000000 (above the
// int32_t limit of 2147483647), a plus sign, a second decimal point and a leading space; only g is
// read. In BadEscapes an unknown escape, a backslash with nothing to escape and \x with a single
// digit fail, while \x41 is whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePrefsText,
    ::testing::Values(
        ParseCase{"Clean", kHeader + "int\ta\t1\nfloat\tb\t-2.5e-07\n", true, 2, 0},
        ParseCase{"HeaderOnly", kHeader, true, 0, 0}, ParseCase{"Empty", "", false, 0, 0},
        ParseCase{"BlankLinesAndWindowsEndings", "tiptoe-prefs\t1\r\n\r\nint\ta\t1\r\n\n", true, 1, 0},
        ParseCase{"NoHeader", "int\ta\t1\n", false, 1, 0},
        ParseCase{"FutureVersion", "tiptoe-prefs\t2\nint\ta\t1\n", false, 1, 0},
        ParseCase{"HeaderCutOff", "tiptoe-prefs\t1", false, 0, 1},
        ParseCase{"LastLineCutOff", kHeader + "int\ta\t1\nint\tb\t12", true, 1, 1},
        ParseCase{"UnknownKind", kHeader + "bool\ta\t1\nint\tb\t1\n", true, 1, 1},
        ParseCase{"MissingField", kHeader + "int\ta\nint\tb\t1\n", true, 1, 1},
        ParseCase{"BadNumbers",
                  kHeader +
                      "int\ta\t12x\nint\tb\t\nint\tc\t3000000000\nint\td\t+4\nfloat\te\t1.5.5\nfloat\tf\t 1\n"
                      "int\tg\t7\n",
                  true, 1, 6},
        ParseCase{"SpecialFloats", kHeader + "float\ta\tinf\nfloat\tb\t-inf\nfloat\tc\tnan\n", true, 3, 0},
        ParseCase{"BadEscapes", kHeader + "int\ta\\q\t1\nint\tb\\\t1\nint\tc\\x4\t1\nint\td\\x41\t1\n", true,
                  1, 3},
        ParseCase{"RawControlByteInKey", kHeader + std::string("int\ta\0b\t1\n", 10) + "int\tc\t1\n", true, 1,
                  1},
        ParseCase{"Junk", kHeader + std::string(40, '\0') + "\n\xff\xfe\x01\nint\ta\t1\n", true, 1, 2},
        // The end line counts the entries; what follows it, or a wrong count, is damage.
        ParseCase{"EndLine", kHeader + "int\ta\t1\nend\t1\n", true, 1, 0},
        ParseCase{"EndLineWrongCount", kHeader + "int\ta\t1\nend\t2\n", true, 1, 1},
        ParseCase{"LinesAfterTheEnd", kHeader + "int\ta\t1\nend\t1\nint\tb\t2\n", true, 1, 1},
        ParseCase{"EndLineCutOff", kHeader + "int\ta\t1\nend\t1", true, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsText, FormatsSortedAndReadsBackTheSame) {
  // Listed out of order, with both kinds and a tab in one key, so sorting and escaping are both
  // put to work.
  ValueMap values{{"zeta", StoredValue::fromInt(-1)},
                  {"alpha", StoredValue::fromFloat(4.9f)},
                  {"mid\tdle", StoredValue::fromFloat(1e-38f)}};
  std::string text;
  formatPrefsText(values, text);
  EXPECT_EQ(text, "tiptoe-prefs\t1\nfloat\talpha\t4.9\nfloat\tmid\\tdle\t1e-38\nint\tzeta\t-1\nend\t3\n");
  ValueMap back;
  ParseReport report = parsePrefsText(text, back);
  EXPECT_FALSE(report.damaged());
  // Asked separately because a text without an end line can still have no bad lines, as the Clean
  // case shows.
  EXPECT_TRUE(report.endOk);
  EXPECT_EQ(back, values);
}

TEST(PrefsText, LaterLinesForAKeyWin) {
  ValueMap values;
  // The two lines differ in kind as well as value: the second must replace the entry whole,
  // leaving a float 2 and no int.
  parsePrefsText(kHeader + "int\ta\t1\nfloat\ta\t2\n", values);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values.at("a"), StoredValue::fromFloat(2.0f));
}

}  // namespace
