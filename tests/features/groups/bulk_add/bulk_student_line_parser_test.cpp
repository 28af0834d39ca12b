/*
 * Feeds pasted student lists to a static parser and compares the resulting name and phone pairs,
 * in order, with a table of expected lines. Each table entry becomes its own test run: its text is
 * parsed, the number of lines is checked, and then names and phones are compared index by index.
 * The entries share no state, so one can be added without touching the others.
 */
#include "features/groups/presentation/models/bulk_student_line_parser.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// An empty expected list means that the text yields no lines at all, as for a paste of only dashes
// and blank lines. A line without a phone has {} in second place.
struct ParseCase {
  const char* label;
  QString text;
  std::vector<BulkStudentLine> expected;
};

// GoogleTest finds this function through the namespace of ParseCase, so both must stay in the same
// one. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class BulkStudentLineParserTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BulkStudentLineParserTest, ParsesPastedText) {
  const ParseCase& c = GetParam();
  const std::vector<BulkStudentLine> lines = BulkStudentLineParser::parse(c.text);
  // Ends the case on a wrong count, because the loop below uses one index for both lists.
  ASSERT_EQ(lines.size(), c.expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].name, c.expected[i].name) << "line " << i;
    EXPECT_EQ(lines[i].phone, c.expected[i].phone) << "line " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BulkStudentLineParserTest,
    ::testing::Values(
        ParseCase{"numbered name and mobile", u"1. Ahmed Ali 01012345678"_s, {{u"Ahmed Ali"_s, u"01012345678"_s}}},
        ParseCase{"name only", u"Sara Mohamed"_s, {{u"Sara Mohamed"_s, {}}}},
        ParseCase{"spreadsheet row", u"Omar Hassan\t01123456789"_s, {{u"Omar Hassan"_s, u"01123456789"_s}}},
        ParseCase{"Arabic-Indic numbering and digits", u"١- محمد علي ٠١٠١٢٣٤٥٦٧٨"_s,
                  {{u"محمد علي"_s, u"01012345678"_s}}},
        ParseCase{"Persian digits", u"۳) نور ۰۱۲۳۴۵۶۷۸۹۰"_s, {{u"نور"_s, u"01234567890"_s}}},
        ParseCase{"plus, country code and inner spaces", u"+20 101 234 5678 Mona Adel"_s,
                  {{u"Mona Adel"_s, u"+201012345678"_s}}},
        ParseCase{"comma, hyphenated phone, semicolon", u"Youssef, 010-1234-5678;"_s,
                  {{u"Youssef"_s, u"01012345678"_s}}},
        ParseCase{"numbered phone only", u"2) 01012345678"_s, {{QString(), u"01012345678"_s}}},
        ParseCase{"five digits are not a phone", u"Laila 12345"_s, {{u"Laila 12345"_s, {}}}},
        ParseCase{"two phones: the last wins", u"Karim 01012345678/01198765432"_s,
                  {{u"Karim 01012345678/"_s, u"01198765432"_s}}},
        ParseCase{"a digit before the phone joins it", u"Hana 5 01012345678"_s, {{u"Hana"_s, u"501012345678"_s}}},
        ParseCase{"hyphen after three phone digits is no numbering", u"010-1234567 Nour"_s,
                  {{u"Nour"_s, u"0101234567"_s}}},
        ParseCase{"Unicode spaces collapse", u"\u00A0Ahmed\u00A0\u00A0Ali\u2003"_s, {{u"Ahmed Ali"_s, {}}}},
        ParseCase{"separators and blank lines yield nothing", u"-----\n\n   \n\t\n"_s, {}},
        ParseCase{"empty text", QString(), {}},
        ParseCase{"CRLF lines keep order", u"1. Ali 01012345678\r\nMona\r\n"_s,
                  {{u"Ali"_s, u"01012345678"_s}, {u"Mona"_s, {}}}},
        ParseCase{"LF lines keep order", u"1. Ali 01012345678\nMona\n"_s,
                  {{u"Ali"_s, u"01012345678"_s}, {u"Mona"_s, {}}}},
        ParseCase{"duplicates are kept", u"Ali\nAli"_s, {{u"Ali"_s, {}}, {u"Ali"_s, {}}}}));

}  // namespace
}  // namespace quorvi
