// The month summary card: today's attendance, the financial status by the
// indicator, the absences count and dates, with their colours.
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/cards/styled_text.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_pill.h"
#include "features/student_detail/presentation/widgets/profile/student_financial_status_rows.h"
#include "features/student_detail/presentation/widgets/student_detail_info_card.h"

#include "profile_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using profiletest::lesson;

// Builds cards around a fixed moment, so that "today" does not depend on the day the tests run.
// The helpers keep lessons and clock in the same month.
class StudentDetailInfoCardTest : public uikit::UiKitTest {
protected:
  // Places a card for a student who pays in EGP. The clock is passed as a function that reads now
  // from the fixture, so the card must not ask for the time once the fixture is gone.
  StudentDetailInfoCard* card(std::vector<Session> lessons, StudentFinanceIndicator indicator = {}) {
    Student s = profiletest::student(u"s"_s, u"Omar"_s);
    s.currency = u"EGP"_s;
    return place(new StudentDetailInfoCard(s, u"Math A، Physics"_s, std::move(lessons), std::move(indicator),
                                           [this] { return now; }));
  }
  // Takes a day of December 2026. Day 16 is the card's today, and smaller days lie in the past of
  // the same month.
  QDateTime at(int day, int hour) const { return QDateTime(QDate(2026, 12, day), QTime(hour, 0)); }
  QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(18, 0));
};

TEST_F(StudentDetailInfoCardTest, TodaysAttendanceTakesTheFirstLessonOfToday) {
  // The cases copy the error colour from this scheme before the loop sets a theme, so the passes
  // below have to use a theme with the same error colour.
  const AppColorScheme& scheme = AppTheme::current().scheme;
  struct Case {
    std::vector<Session> lessons;
    QString en;
    QString ar;
    QColor colour;
  } cases[] = {
      // Two lessons today: the first one speaks, the absence still counts.
      {{lesson(u"a"_s, at(16, 9), u"attended"_s), lesson(u"b"_s, at(16, 12), u"absent"_s)}, u"Present"_s, u"حاضر"_s,
       QColor(0xFF1C9A66)},
      {{lesson(u"a"_s, at(16, 9), u"absent"_s)}, u"Absent"_s, u"غائب"_s, scheme.error},
      {{lesson(u"a"_s, at(16, 9), u"excused"_s)}, u"Excused"_s, u"معتذر"_s, QColor(0xFFE08E0B)},
      {{lesson(u"a"_s, at(16, 9), u"late"_s)}, u"Late"_s, u"متأخر"_s, QColor(0xFFE08E0B)},
      {{lesson(u"a"_s, at(16, 9), u"scheduled"_s)}, u"Not recorded yet"_s, u"لم يسجل بعد"_s, QColor(0xFF3B82F0)},
      {{lesson(u"a"_s, at(15, 9), u"attended"_s)}, u"No session today"_s, u"لا يوجد حصة اليوم"_s, QColor(0xFF7D889D)},
  };
  for (const bool english : {true, false}) {
    uikit::useTheme(english, false);
    for (const Case& c : cases) {
      StudentDetailInfoCard* shown = card(c.lessons);
      EXPECT_EQ(shown->todayText(), english ? c.en : c.ar);
      EXPECT_EQ(shown->todayColor(), c.colour) << c.en.toStdString();
      // The row on screen must carry the same text as the card's getter, not one worked out
      // separately.
      EXPECT_EQ(shown->statusRows()->valueText(StudentFinancialStatusRows::attendance)->text(), shown->todayText());
      delete shown;
    }
  }
}

// The amounts are the same for each status, so only the status can decide the wording and which
// number is used: 300 for the dues and 50 for the credit.
TEST_F(StudentDetailInfoCardTest, FinancialStatusByTheIndicatorsStatus) {
  uikit::useTheme(true, false);
  const AppColorScheme& s = AppTheme::current().scheme;
  // Fills in all three amounts even where a status has no use for them. A card that judged by the
  // amounts would then show dues for a student who has none.
  const auto indicator = [](PaymentStatus status) {
    StudentFinanceIndicator in;
    in.status = status;
    in.paid = 1200;
    in.remaining = 300;
    in.credit = 50;
    return in;
  };
  struct Case {
    PaymentStatus status;
    QString text;
    QColor colour;
  } cases[] = {
      // A remaining amount does not matter without dues.
      {PaymentStatus::noDue, u"No dues"_s, s.outline},
      {PaymentStatus::pending, u"Amount due: 300 EGP"_s, s.secondary},
      {PaymentStatus::partial, u"Amount due: 300 EGP"_s, s.secondary},
      {PaymentStatus::overdue, u"Amount due: 300 EGP"_s, s.error},
      {PaymentStatus::paid, u"Paid in full"_s, s.primary},
      {PaymentStatus::exempt, u"Exempt from payment"_s, s.primary},
      {PaymentStatus::credit, u"Credit balance: 50 EGP"_s, s.tertiary},
  };
  for (const Case& c : cases) {
    StudentDetailInfoCard* shown = card({}, indicator(c.status));
    EXPECT_EQ(shown->financeText(), c.text);
    EXPECT_EQ(shown->financeColor(), c.colour) << c.text.toStdString();
    // The total paid does not depend on the status: it is 1,200 in each case.
    EXPECT_EQ(shown->totalPaidText(), u"1,200 EGP"_s);
    delete shown;
  }
  // The figures are named by the currency they are in, not the student's.
  StudentFinanceIndicator dollars = indicator(PaymentStatus::partial);
  // The student still pays in EGP, so the dollar texts can come only from the indicator. The due
  // line names the currency by its code, while the total uses its symbol.
  dollars.baseCurrency = u"USD"_s;
  StudentDetailInfoCard* other = card({}, dollars);
  EXPECT_EQ(other->financeText(), u"Amount due: 300 USD"_s);
  EXPECT_EQ(other->totalPaidText(), u"1,200 $"_s);
  delete other;
  uikit::useTheme(false, false);
  StudentDetailInfoCard* arabic = card({}, indicator(PaymentStatus::overdue));
  // In Arabic the due line keeps Latin digits and the currency code, while the total switches to
  // Arabic digits and the local currency sign.
  EXPECT_EQ(arabic->financeText(), u"مستحق عليه: 300 EGP"_s);
  EXPECT_EQ(arabic->totalPaidText(), u"١,٢٠٠ ج.م"_s);
}

TEST_F(StudentDetailInfoCardTest, AbsenceCountWordsColoursAndDateChips) {
  struct Case {
    int absences;
    QString en;
    QString ar;
  } cases[] = {{0, u"0 times"_s, u"0 مرات"_s},
               {1, u"1 one time"_s, u"1 مرة واحدة"_s},
               {2, u"2 two times"_s, u"2 مرتين"_s},
               {3, u"3 times"_s, u"3 مرات"_s}};
  for (const bool english : {true, false}) {
    uikit::useTheme(english, false);
    for (const Case& c : cases) {
      // An attended lesson is present in each case, so the zero case also proves that attended
      // lessons are not counted as absences.
      std::vector<Session> lessons{lesson(u"ok"_s, at(2, 10), u"attended"_s)};
      // Absences fall on consecutive days from the 3rd: three of them give the 3rd, 4th and 5th,
      // all before the fixed now.
      for (int i = 0; i < c.absences; ++i) lessons.push_back(lesson(u"x%1"_s.arg(i), at(3 + i, 10), u"absent"_s));
      StudentDetailInfoCard* shown = card(lessons);
      EXPECT_EQ(shown->absencesText(), english ? c.en : c.ar);
      EXPECT_EQ(shown->absencesColor(), c.absences == 0 ? QColor(0xFF1C9A66) : AppTheme::current().scheme.error);
      // Has to stop the test on a wrong count, because the first chip is read next.
      ASSERT_EQ(shown->absenceChips().size(), c.absences);
      if (c.absences > 0) {
        EXPECT_EQ(shown->absenceChips()[0]->text(), AppDateFormatter::mediumDate(english ? u"en" : u"ar", at(3, 10)));
      }
      // The container of the date chips is looked up by object name and must not exist at all when
      // there are no absences.
      EXPECT_EQ(shown->findChild<QWidget*>(u"InfoCardAbsenceDates"_s) != nullptr, c.absences > 0);
      delete shown;
    }
  }
}

// The card is built once for a language: its status lines take their
// colours from the look shown, after a switch each way.
TEST_F(StudentDetailInfoCardTest, StatusColoursFollowALightOrDarkSwitch) {
  uikit::useTheme(true, false);
  StudentFinanceIndicator partial;
  partial.status = PaymentStatus::partial;
  partial.remaining = 300;
  // One absence today drives two lines at once, attendance and the absence count, so both expect
  // the error colour. The partial payment gives the finance line the secondary colour.
  StudentDetailInfoCard* shown = card({lesson(u"a"_s, at(16, 9), u"absent"_s)}, partial);
  // Stores which scheme field a line uses instead of a colour, so the expected value can be read
  // anew from the current scheme after each switch.
  const struct {
    StudentFinancialStatusRows::Line line;
    QColor AppColorScheme::*role;
  } lines[] = {{StudentFinancialStatusRows::attendance, &AppColorScheme::error},
               {StudentFinancialStatusRows::finance, &AppColorScheme::secondary},
               {StudentFinancialStatusRows::absences, &AppColorScheme::error}};
  // Goes to dark, back to light and to dark again on the same card, so a colour fixed when the
  // card was built fails on one of the switches.
  for (const bool dark : {false, true, false, true}) {
    uikit::useTheme(true, dark);
    for (const auto& l : lines) {
      EXPECT_EQ(shown->statusRows()->valueText(l.line)->currentColor(), AppTheme::current().scheme.*l.role)
          << (dark ? "dark, line " : "light, line ") << int(l.line);
    }
  }
  delete shown;
  uikit::useTheme(true, false);
}

TEST_F(StudentDetailInfoCardTest, Screenshots) {
  StudentFinanceIndicator in;
  in.status = PaymentStatus::overdue;
  in.paid = 200;
  in.remaining = 400;
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // Today's lesson is attended and two earlier ones are missed, so the picture has a present
      // status together with two absence dates.
      StudentDetailInfoCard* shown = card({lesson(u"a"_s, at(16, 9), u"attended"_s), lesson(u"b"_s, at(3, 9), u"absent"_s),
                                           lesson(u"c"_s, at(9, 9), u"absent"_s)},
                                          in);
      window->resize(440, 520);
      settle();
      EXPECT_TRUE(testing::renderToPng(*window, profiletest::shotPath(u"info_card_%1_%2.png"_s.arg(
                                                    english ? u"en"_s : u"ar"_s, dark ? u"dark"_s : u"light"_s))));
      delete shown;
    }
  }
}

}  // namespace
}  // namespace quorvi
