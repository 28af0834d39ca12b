/*
 * Checks the small widgets shared by the private student screens: month stepping with an optional
 * way back, and the status chip's wording and colour. The navigator reports the month asked for
 * through a callback, so the first test collects those dates and compares them at the end. The
 * chip combines a lesson's stored status with its live status and words the result in its own
 * locale. The last test puts the pieces on one page per language and renders it to an image.
 */
#include "features/private_students/presentation/widgets/private_student_kit.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/navigation/range_navigator_bar.h"

#include "test_support.h"

#include <QLocale>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

TEST(PeriodMonthNavigatorTest, ButtonsRollOverYearsAndBackIsOptional) {
  std::vector<QDate> asked;
  // The month is given by a day in its middle, yet the date reported is the first of the
  // neighbouring month: 15 January 2026 steps back to 1 December 2025.
  PeriodMonthNavigator january(QDate(2026, 1, 15), [&](QDate m) { asked.push_back(m); });
  EXPECT_EQ(january.backButton(), nullptr);
  january.bar()->previousButton()->click();
  // Moving the month from code must not call the callback: the list compared below holds just the
  // two clicks.
  january.setMonth(QDate(2026, 12, 1));
  january.bar()->nextButton()->click();
  EXPECT_EQ(asked, (std::vector<QDate>{QDate(2025, 12, 1), QDate(2027, 1, 1)}));

  int backs = 0;
  PeriodMonthNavigator withBack(QDate(2026, 5, 1), [](QDate) {}, [&] { ++backs; });
  ASSERT_NE(withBack.backButton(), nullptr);
  withBack.backButton()->click();
  EXPECT_EQ(backs, 1);
}

TEST(PrivateSessionStatusChipTest, ChipShowsItsResolutionInTheWidgetsLanguage) {
  Session lesson;
  lesson.status = SessionStatus::kAttended;
  // The stored status is attended in both chips, so the live status alone makes the difference:
  // active wins over it, completed lets it show.
  PrivateSessionStatusChip english(lesson, SessionLiveStatus::active);
  // The locale is set after construction, so the chip cannot fix its text when it is built.
  english.setLocale(QLocale(QLocale::English));
  EXPECT_EQ(english.text(), u"Live now");
  PrivateSessionStatusChip arabic(lesson, SessionLiveStatus::completed);
  arabic.setLocale(QLocale(QLocale::Arabic));
  EXPECT_EQ(arabic.text(), u"تم الحضور");
  EXPECT_EQ(arabic.resolution().colour, 0xFF1C9A66u);
}

TEST(PrivateSessionStatusChipTest, KitRendersInBothLanguages) {
  for (const bool english : {true, false}) {
    QWidget page;
    // Set on the page before it has children; widgets without a locale or direction of their own
    // take both from the parent they are added to.
    page.setLocale(english ? QLocale(QLocale::English) : QLocale(QLocale::Arabic));
    page.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    auto* column = new QVBoxLayout(&page);
    column->addWidget(new PrivateSectionTitle(english ? u"Lessons"_s : u"الحصص"_s, nullptr, QuorviGlyph::schedule));
    // The third callback, though empty, is what makes the back button exist; the label check below
    // dereferences it.
    auto* navigator = new PeriodMonthNavigator(QDate(2026, 1, 1), [](QDate) {}, [] {});
    column->addWidget(navigator);
    auto* row = new QWidget;
    auto* chips = new QHBoxLayout(row);
    for (const auto& [status, live] : std::vector<std::pair<QString, SessionLiveStatus>>{
             {SessionStatus::kCancelled, SessionLiveStatus::upcoming},
             {SessionStatus::kAttended, SessionLiveStatus::active},
             {SessionStatus::kAbsent, SessionLiveStatus::completed},
             {SessionStatus::kExcused, SessionLiveStatus::completed},
             {SessionStatus::kScheduled, SessionLiveStatus::upcoming}}) {
      Session s;
      s.status = status;
      chips->addWidget(new PrivateSessionStatusChip(s, live));
    }
    chips->addWidget(new PrivateForwardChevron(18));
    column->addWidget(new PrivateSurface(row));
    page.resize(420, 220);
    if (english) {
      EXPECT_EQ(navigator->backButton()->label(), u"Back to this month");
    }
    quorvi::testing::renderToPng(page, quorvi::testing::screenshotPath(english ? "private_kit_en.png" : "private_kit_ar.png"));
  }
}

}  // namespace
}  // namespace quorvi
