/*
 * Checks the conversion between a stored comma-separated text and a list, in both directions, and
 * the parsing of typed numbers. Splitting removes repeats while joining keeps them, so the round
 * trip holds for lists without repeats, blanks or commas inside an entry.
 */
#include "features/teacher_profile/domain/teacher_profile_catalog.h"
#include "features/teacher_profile/domain/teacher_profile_number.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

struct SplitCase {
  const char* name;
  std::optional<QString> text;
  QStringList expected;
};

class TeacherProfileCatalogSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TeacherProfileCatalogSplitTest, CutsTrimsAndDropsRepeats) {
  EXPECT_EQ(TeacherProfileCatalog::split(GetParam().text), GetParam().expected);
}

// The first case mixes the Arabic and the Latin comma; "math" is dropped because "Math" came
// first, so the earlier spelling stays. The name of each case becomes part of the test name, so it
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    TeacherProfileCatalogTest, TeacherProfileCatalogSplitTest,
    ::testing::Values(
        SplitCase{"BothCommasAndACaseRepeat", QStringLiteral(u"الفيزياء،الكيمياء, Math , math"),
                  {QStringLiteral(u"الفيزياء"), QStringLiteral(u"الكيمياء"), QStringLiteral("Math")}},
        SplitCase{"Null", std::nullopt, {}},
        SplitCase{"Empty", QString(), {}},
        SplitCase{"SeparatorsAndSpacesOnly", QStringLiteral(u" ، , ،,  "), {}},
        SplitCase{"StoredFormat", QStringLiteral(u"المرحلة الابتدائية، المرحلة الثانوية"),
                  {QStringLiteral(u"المرحلة الابتدائية"), QStringLiteral(u"المرحلة الثانوية")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TeacherProfileCatalogTest, JoinTrimsDropsBlanksAndKeepsDuplicates) {
  EXPECT_EQ(TeacherProfileCatalog::join({QStringLiteral(" Math "), QString(), QStringLiteral("English")}),
            QStringLiteral(u"Math، English"));
  // A list with nothing to store gives no value at all, not an empty text.
  EXPECT_EQ(TeacherProfileCatalog::join({}), std::nullopt);
  EXPECT_EQ(TeacherProfileCatalog::join({QStringLiteral("  "), QString()}), std::nullopt);
  EXPECT_EQ(TeacherProfileCatalog::join({QStringLiteral("Math"), QStringLiteral("Math")}),
            QStringLiteral(u"Math، Math"));
  // What join writes, split reads back.
  const QStringList stages{QStringLiteral(u"رياض الأطفال"), QStringLiteral(u"المدارس الدولية (IG / American)")};
  // The brackets and the slash in the second stage must survive, since only commas separate
  // entries.
  EXPECT_EQ(TeacherProfileCatalog::split(TeacherProfileCatalog::join(stages)), stages);
}

// Digit sets may be mixed within one number, so "1٢۳" reads as 123, and outer spaces are ignored.
// Separators are refused, not skipped: "1,200" gives no value instead of 1200 or 1.
TEST(ParseTeacherProfileNumberTest, ReadsWesternAndBothArabicDigitSetsAndNothingElse) {
  const struct {
    const char16_t* text;
    std::optional<qint64> expected;
  } cases[] = {
      {u"120", 120},      {u" 45 ", 45},        {u"١٢٠", 120},  {u"۱۲۰", 120}, {u"1٢۳", 123},
      {u"12a", std::nullopt}, {u"abc", std::nullopt}, {u"", std::nullopt}, {u"1,200", std::nullopt},
      {u"12.5", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseTeacherProfileNumber(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
  }
}

}  // namespace
}  // namespace quorvi
