// The hero header of the student page: its chips, grade line and name.
#include "core/widgets/cards/styled_text.h"
#include "features/student_detail/presentation/widgets/student_detail_compact_header.h"
#include "l10n/app_localizations.h"

#include "student_detail_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class StudentDetailCompactHeaderTest : public uikit::UiKitTest {};

// The defaults give a monthly student in Grade 3. The code is optional, so a test can tell a
// student without a code from one whose code is only spaces.
Student heroStudent(std::optional<QString> code, QString plan = u"monthly"_s) {
  Student s = testing::listStudent(u"s1"_s, u"Mariam Adel"_s, u"Grade 3"_s);
  s.code = std::move(code);
  s.paymentType = std::move(plan);
  return s;
}

// A missing code and one made of spaces both leave out the code chip. " 100234 " is trimmed before
// the label is added, and in Arabic its digits are shown in Arabic form as well.
TEST_F(StudentDetailCompactHeaderTest, ChipsShowTheGroupThePlanAndATrimmedLocalizedCode) {
  struct Case {
    const char* what;
    bool english;
    std::optional<QString> code;
    QStringList chips;
  };
  const std::vector<Case> cases = {
      {"no code", true, std::nullopt, {u"Physics 3"_s, u"Monthly"_s}},
      {"blank code", true, u"   "_s, {u"Physics 3"_s, u"Monthly"_s}},
      {"code, English", true, u" 100234 "_s, {u"Physics 3"_s, u"Monthly"_s, u"Code 100234"_s}},
      {"code, Arabic", false, u"100234"_s, {u"Physics 3"_s, u"شهري"_s, u"الكود ١٠٠٢٣٤"_s}},
  };
  for (const Case& c : cases) {
    // The language has to be set first, because both the chip texts and the header read the
    // current localizations.
    uikit::useTheme(c.english, false);
    EXPECT_EQ(StudentDetailCompactHeader::chipTexts(heroStudent(c.code), u"Physics 3"_s, AppLocalizations::current()),
              c.chips)
        << c.what;
    auto* header = place(new StudentDetailCompactHeader(heroStudent(c.code), u"Physics 3"_s));
    // Checks the built header against the same list as the static function, so the two cannot
    // drift apart.
    EXPECT_EQ(header->shownChips(), c.chips) << c.what;
    delete header;
  }
  // A blank group label gets no chip.
  EXPECT_EQ(StudentDetailCompactHeader::chipTexts(heroStudent(std::nullopt), u"  "_s, AppLocalizations::current()),
            QStringList{u"شهري"_s});
}

// Three plan codes share one label. An empty plan and an unknown one such as "weekly" both fall
// back to the per session label, so a new plan code needs its own case to read differently.
TEST_F(StudentDetailCompactHeaderTest, PlansReadAsMonthlyEveryNSessionsOrPerSession) {
  const std::vector<std::pair<QString, QString>> cases = {
      {u"monthly"_s, u"Monthly"_s},
      {u"specific_sessions"_s, u"Every N sessions"_s},
      {u"prepaid_session_package"_s, u"Every N sessions"_s},
      {u"postpaid_session_cycle"_s, u"Every N sessions"_s},
      {u"per_session"_s, u"Per Session"_s},
      {QString(), u"Per Session"_s},
      {u"weekly"_s, u"Per Session"_s},
  };
  uikit::useTheme(true, false);
  for (const auto& [plan, label] : cases) {
    EXPECT_EQ(StudentDetailCompactHeader::planLabel(plan, AppLocalizations::current()), label) << plan.toStdString();
  }
  uikit::useTheme(false, false);
  EXPECT_EQ(StudentDetailCompactHeader::planLabel(u"per_session"_s, AppLocalizations::current()), u"بالحصة"_s);
  EXPECT_EQ(StudentDetailCompactHeader::planLabel(u"specific_sessions"_s, AppLocalizations::current()),
            u"كل عدد حصص"_s);
}

TEST_F(StudentDetailCompactHeaderTest, ABlankGradeHasNoLineAndALongNameStaysOnOneLine) {
  Student s = heroStudent(u"7"_s);
  // Spaces alone count as no grade: the text widget is not created at all, so callers of gradeText
  // have to allow for null.
  s.grade = u"   "_s;
  s.name = u"Mariam Adel Abd El Rahman Mohamed Abd El Aziz El Sayed Mahmoud Ibrahim"_s;
  // The window is narrowed before the header is placed, so that the long name has to fit a limited
  // width.
  window->resize(420, 300);
  auto* header = place(new StudentDetailCompactHeader(s, u"فردي"_s));
  EXPECT_EQ(header->gradeText(), nullptr);
  EXPECT_EQ(header->nameText()->maxLines(), 1);
  // One line that stays inside the header, however long the name.
  EXPECT_LE(header->nameText()->geometry().right(), header->width());
  // The counterpart with a real grade, which shows that the null above comes from the blank text.
  auto* graded = place(new StudentDetailCompactHeader(heroStudent(std::nullopt), u"فردي"_s));
  ASSERT_NE(graded->gradeText(), nullptr);
  EXPECT_EQ(graded->gradeText()->text(), u"Grade 3"_s);
}

}  // namespace
}  // namespace quorvi
