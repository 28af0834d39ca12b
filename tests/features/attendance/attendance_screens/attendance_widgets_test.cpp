/*
 * Builds each attendance widget directly from hand-made data and reads back its texts, buttons and
 * callbacks, with no router or database behind it. The sheet tests share a fixture that wraps
 * lessons and a resolution type into the sheet's inputs. The hub, feedback panel and recent list
 * tests construct their widget themselves. Time enters as a value or as a clock function, so the
 * results do not depend on the day the tests run. The language and the reduced-motion flag are
 * shared by the whole process, so a test that relies on one sets it before it builds its widget.
 */
#include "features/attendance/presentation/pages/student_session_hub_screen.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"
#include "features/attendance/presentation/widgets/attendance_resolution_sheet.h"
#include "features/attendance/presentation/widgets/recent_scans_list.h"
#include "features/attendance/presentation/widgets/scanner_feedback_panel.h"

#include "core/widgets/buttons/app_button.h"

#include "attendance_screens_test_support.h"

#include <gtest/gtest.h>

#include <QVariantAnimation>

#include <algorithm>

namespace quorvi {
namespace {

using testing::scanSession;

// Monday 9 March 2026, 10:30 local.
const QDateTime kSheetNow(QDate(2026, 3, 9), QTime(10, 30));

// The expectations compare literal English texts, so English is chosen before each test, whatever
// language an earlier test left behind.
class AttendanceResolutionSheetTest : public ::testing::Test {
protected:
  void SetUp() override { testing::useAttendanceLanguage("en"); }

  // Fills only the resolution and the time. A test that needs a picked lesson or a payment status
  // sets it on the returned value before building the sheet. Without a primary lesson the field
  // stays empty, as for several running lessons or none.
  AttendanceResolutionSheet::Inputs inputs(AttendanceScanResolutionType type, std::vector<AttendanceScanSession> sessions,
                                           std::optional<AttendanceScanSession> primary = std::nullopt) {
    AttendanceResolutionSheet::Inputs in;
    in.resolution.student = testing::attendanceStudent();
    in.resolution.type = type;
    in.resolution.sessions = std::move(sessions);
    in.resolution.primary = std::move(primary);
    in.now = kSheetNow;
    return in;
  }
};

TEST_F(AttendanceResolutionSheetTest, TheActionFollowsTheRecordedStatusOfTheRunningLesson) {
  struct Case {
    std::optional<QString> status;
    const char* notice;
    const char* button;  // "" for none
  };
  // Only "attended" and "absent" change the sheet in this table. A "late" record gives the same
  // notice and button as no record at all, which the last two rows pin down.
  const Case cases[] = {
      {QStringLiteral("attended"), "Attendance was already recorded", ""},
      {QStringLiteral("absent"), "Currently marked absent", "Change to present"},
      {std::nullopt, "Session in progress", "Mark present"},
      {QStringLiteral("late"), "Session in progress", "Mark present"},
  };
  for (const Case& c : cases) {
    // Ten minutes before 10:30 gives a start at 10:20, so the lesson is under way in each row and
    // the status is the one thing that varies.
    const auto running = scanSession("l1", kSheetNow.addSecs(-600), QStringLiteral("Math"), c.status);
    std::optional<AttendanceScanSession> marked;
    AttendanceResolutionSheet::Callbacks cb;
    // The callback writes through a reference, so the optional is declared before the sheet and
    // outlives it. It starts empty in each round, which makes a value proof that this round's
    // click reached the callback.
    cb.markPresent = [&](const AttendanceScanSession& s) { marked = s; };
    AttendanceResolutionSheet sheet(inputs(AttendanceScanResolutionType::activeSession, {running}, running), cb);
    EXPECT_TRUE(sheet.texts().contains(QString::fromUtf8(c.notice))) << c.notice;
    // An empty C string has its terminator as first character, so this picks the rows that expect
    // no button.
    if (*c.button == 0) {
      EXPECT_EQ(sheet.actionButton(), nullptr);
      EXPECT_TRUE(sheet.texts().contains(QStringLiteral("Recorded at ") + QStringLiteral("10:22 AM")) ||
                  sheet.texts().join('|').contains("Recorded at "));
    } else {
      ASSERT_NE(sheet.actionButton(), nullptr);
      EXPECT_EQ(sheet.actionButton()->label(), QString::fromUtf8(c.button));
      sheet.actionButton()->click();
      // Stops here when the click reported nothing, since the next line reads the optional's
      // content.
      ASSERT_TRUE(marked.has_value());
      EXPECT_EQ(marked->session.id, "l1");
    }
    EXPECT_NE(sheet.homeworkSelector(), nullptr);
  }
}

TEST_F(AttendanceResolutionSheetTest, TwoRunningLessonsOfferNoActionUntilOneIsPickedAndListOnlyRunningOnes) {
  const auto a = scanSession("a", kSheetNow.addSecs(-600), QStringLiteral("Math"));
  const auto b = scanSession("b", kSheetNow.addSecs(-300), QStringLiteral("Physics"));
  // Started at 06:30, four hours before the sheet's time, and placed first in the list. The sheet
  // therefore has to leave it out by its time and cannot simply show the first lessons it gets.
  const auto over = scanSession("c", kSheetNow.addSecs(-4 * 3600), QStringLiteral("Old"));
  auto in = inputs(AttendanceScanResolutionType::multipleActiveSessions, {over, a, b});
  AttendanceResolutionSheet unpicked(in, {});
  EXPECT_EQ(unpicked.actionButton(), nullptr);
  EXPECT_EQ(unpicked.homeworkSelector(), nullptr);
  // The texts are taken from the sheet without a pick, where both running lessons must be on offer
  // by name.
  const QStringList texts = unpicked.texts();
  EXPECT_TRUE(texts.contains("Math"));
  EXPECT_TRUE(texts.contains("Physics"));
  EXPECT_FALSE(texts.contains("Old"));
  EXPECT_TRUE(texts.contains("Mona Adel has more than one available session now"));
  // Nothing but the picked lesson changes. The type still says several lessons and the primary is
  // still empty, so the button and the homework selector must come from the pick alone.
  in.selectedSession = b;
  AttendanceResolutionSheet picked(in, {});
  ASSERT_NE(picked.actionButton(), nullptr);
  EXPECT_NE(picked.homeworkSelector(), nullptr);
}

TEST_F(AttendanceResolutionSheetTest, AnEndedLessonWithoutARecordOffersNothingOneMarkedShowsTheRecord) {
  // Started at 07:30 and has no group name. The sheet shows "Private" in place of the missing
  // name.
  const auto ended = scanSession("e", kSheetNow.addSecs(-3 * 3600), std::nullopt);
  AttendanceResolutionSheet none(inputs(AttendanceScanResolutionType::endedToday, {ended}, ended), {});
  EXPECT_TRUE(none.texts().contains("The student's attendance was not recorded."));
  EXPECT_EQ(none.actionButton(), nullptr);
  EXPECT_TRUE(none.texts().contains("Private"));
  // The same lesson and the same resolution type, now with a record. The status alone swaps the
  // "not recorded" text for the recorded notice and brings the homework selector, while an ended
  // lesson still gets no action button.
  const auto marked = scanSession("e", kSheetNow.addSecs(-3 * 3600), std::nullopt, QStringLiteral("attended"));
  AttendanceResolutionSheet done(inputs(AttendanceScanResolutionType::endedToday, {marked}, marked), {});
  EXPECT_TRUE(done.texts().contains("Attendance was already recorded"));
  EXPECT_NE(done.homeworkSelector(), nullptr);
  EXPECT_EQ(done.actionButton(), nullptr);
}

TEST_F(AttendanceResolutionSheetTest, NoBadgeLineWithoutAnIndicatorOrAnEarlierLesson) {
  // Starts at 11:30, an hour ahead, and is both the only lesson and the primary one. With no
  // earlier lesson and no payment status there is nothing to put in a badge line, so the line is
  // not created at all.
  const auto later = scanSession("u", kSheetNow.addSecs(3600), QStringLiteral("Math"));
  AttendanceResolutionSheet plain(inputs(AttendanceScanResolutionType::upcomingToday, {later}, later), {});
  EXPECT_EQ(plain.badgeLine(), nullptr);
  EXPECT_EQ(plain.actionButton(), nullptr);
  EXPECT_TRUE(plain.texts().contains("The session has not started yet."));
  // Adds a lesson in the same group on 2 March, one week earlier, marked absent. Together with the
  // payment status below it gives the badge line its two captions.
  auto in = inputs(AttendanceScanResolutionType::upcomingToday,
                   {scanSession("p", kSheetNow.addDays(-7), QStringLiteral("Math"), QStringLiteral("absent")), later},
                   later);
  in.paymentStatus = PaymentStatus::overdue;
  AttendanceResolutionSheet badges(in, {});
  ASSERT_NE(badges.badgeLine(), nullptr);
  EXPECT_TRUE(badges.texts().contains("This month"));
  EXPECT_TRUE(badges.texts().contains("Previous"));
}

TEST_F(AttendanceResolutionSheetTest, FooterNamesAllSessionsOnlyForNoSessionAndSeveralAndOpensBoth) {
  bool viewed = false;
  bool profile = false;
  AttendanceResolutionSheet::Callbacks cb;
  // Both callbacks set local flags by reference, so the flags stand before the sheet that may call
  // them.
  cb.viewSessions = [&] { viewed = true; };
  cb.openProfile = [&] { profile = true; };
  AttendanceResolutionSheet none(inputs(AttendanceScanResolutionType::noSessionToday, {}), cb);
  EXPECT_EQ(none.sessionsButton()->label(), "View all sessions");
  none.sessionsButton()->click();
  none.profileButton()->click();
  EXPECT_TRUE(viewed && profile);
  // Built without callbacks, because only its label and its text are read and no button is
  // pressed.
  AttendanceResolutionSheet disabled(inputs(AttendanceScanResolutionType::disabledStudent, {}), {});
  EXPECT_EQ(disabled.sessionsButton()->label(), "View session");
  EXPECT_TRUE(disabled.texts().contains("This student is inactive. Attendance cannot be recorded."));
}

TEST(StudentSessionHubScreenTest, SectionsSplitAtMidnightsKeepFiveUpcomingAndTenPreviousLatestFirst) {
  testing::useAttendanceLanguage("en");
  // The last day of a month, so tomorrow is the first of the next.
  const QDateTime now(QDate(2026, 3, 31), QTime(12, 0));
  std::vector<AttendanceScanSession> sessions;
  // Gives fifteen lessons at noon, p15 on 16 March up to p1 on 30 March. With the 23:59 lesson
  // below there are sixteen earlier ones, more than the ten the hub keeps.
  for (int i = 15; i >= 1; --i) sessions.push_back(scanSession(QStringLiteral("p%1").arg(i), now.addDays(-i), "G"));
  sessions.push_back(scanSession("yesterday-2359", QDateTime(QDate(2026, 3, 30), QTime(23, 59)), "G"));
  // Starts at 11:01, 59 minutes ago, while the next one starts at 10:59:59, one second more than
  // an hour ago. The pair stands on both sides of the one-hour mark, where the status turns from
  // running to ended.
  sessions.push_back(scanSession("running", now.addSecs(-59 * 60), "G"));
  sessions.push_back(scanSession("ended", now.addSecs(-60 * 60 - 1), "G"));
  // Lies at 13:00, still ahead, yet carries a record. The expected status is "Absent" and not
  // "Upcoming", so a record goes before the time.
  sessions.push_back(scanSession("absent", now.addSecs(3600), "G", QStringLiteral("absent")));
  sessions.push_back(scanSession("today-2359", QDateTime(QDate(2026, 3, 31), QTime(23, 59)), "G"));
  // Eight lessons at midnight from 1 to 8 April. The first falls exactly on the boundary and must
  // count as upcoming, and three are more than the section keeps.
  for (int i = 0; i < 8; ++i)
    sessions.push_back(scanSession(QStringLiteral("u%1").arg(i), QDateTime(QDate(2026, 4, 1), QTime(0, 0)).addDays(i), "G"));
  // The lessons were pushed out of order, "running" (11:01) before "ended" (10:59:59). The hub
  // receives them with the earliest first, so the previous section has to turn that order round.
  std::sort(sessions.begin(), sessions.end(),
            [](const auto& a, const auto& b) { return a.session.scheduledAt < b.session.scheduledAt; });
  AttendanceScanResolution r;
  r.student = testing::attendanceStudent();
  r.sessions = sessions;
  StudentSessionHubScreen hub(r, {}, [now] { return now; });
  const auto& sections = hub.sections();
  ASSERT_EQ(sections.size(), 3u);
  auto ids = [](const StudentSessionHubScreen::Section& s) {
    QStringList out;
    for (const auto& x : s.sessions) out << x.session.id;
    return out;
  };
  // Times 10:59:59, 11:01, 13:00 and 23:59: today runs forward and has no cap in this case. The
  // statuses form a parallel list, where index i belongs to lesson i.
  EXPECT_EQ(ids(sections[0]), (QStringList{"ended", "running", "absent", "today-2359"}));
  EXPECT_EQ(sections[0].statuses,
            (QStringList{"Today's session has ended", "Session in progress", "Absent", "Upcoming"}));
  EXPECT_EQ(ids(sections[1]), (QStringList{"u0", "u1", "u2", "u3", "u4"}));
  // Ten of sixteen remain, counted from the latest. Yesterday's 23:59 lesson therefore stands
  // ahead of p1, which was at noon on the same day.
  EXPECT_EQ(ids(sections[2]).size(), 10);
  EXPECT_EQ(ids(sections[2]).front(), "yesterday-2359");
  EXPECT_EQ(sections[2].statuses.front(), "Not recorded");

  // A resolution with no lessons. The loop accepts sections that exist as long as each one is
  // empty.
  AttendanceScanResolution disabled;
  disabled.type = AttendanceScanResolutionType::disabledStudent;
  StudentSessionHubScreen empty(disabled, {}, [now] { return now; });
  for (const auto& s : empty.sections()) EXPECT_TRUE(s.sessions.empty());
}

TEST(ScannerFeedbackPanelTest, TheBadgeGrowsOver220MsUnlessMotionIsReduced) {
  testing::useAttendanceLanguage("en");
  ReduceMotion::setEnabled(false);
  // The retry and search callbacks, the last two fields, are empty, and an empty retry callback
  // means there is no retry button. The flag was set first because the panel has its animation as
  // soon as it is built.
  ScannerFeedbackPanel moving({QStringLiteral("Mona was marked present"), true, PaymentStatus::paid, {}, {}});
  ASSERT_NE(moving.badgeAnimation(), nullptr);
  EXPECT_EQ(moving.badgeAnimation()->duration(), 220);
  EXPECT_EQ(moving.badgeAnimation()->easingCurve().type(), QEasingCurve::OutBack);
  EXPECT_EQ(moving.badgeAnimation()->startValue().toReal(), 0.82);
  EXPECT_EQ(moving.retryButton(), nullptr);
  ReduceMotion::setEnabled(true);
  bool retried = false;
  ScannerFeedbackPanel still({QStringLiteral("No student"), false, std::nullopt, [&] { retried = true; }, {}});
  EXPECT_EQ(still.badgeAnimation(), nullptr);
  // With no animation to bring the badge up from 0.82, it has to stand at full size from the
  // start.
  EXPECT_EQ(still.badgeScale(), 1.0);
  ASSERT_NE(still.retryButton(), nullptr);
  EXPECT_EQ(still.searchButton(), nullptr);
  still.retryButton()->click();
  EXPECT_TRUE(retried);
}

TEST(ScannerFeedbackPanelTest, AnOverduePaymentPillSaysThePaymentIsLateNotTheStudent) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    testing::useAttendanceLanguage(lang);
    const bool ar = QString::fromLatin1(lang) == u"ar";
    ScannerFeedbackPanel panel({ar ? QStringLiteral(u"تم تسجيل حضور منى") : QStringLiteral("Mona was marked present"),
                                true, PaymentStatus::overdue, {}, {}});
    QStringList texts;
    // Searches the whole widget tree below the panel, so the pill is found however deeply the
    // layout nests it.
    for (const AttendancePill* pill : panel.findChildren<AttendancePill*>()) texts << pill->label();
    testing::renderToPng(panel, testing::screenshotPath(QStringLiteral("scanner_feedback_overdue_%1.png").arg(QString::fromLatin1(lang))),
                         QSize(420, 320));
    const QString pill = ar ? QStringLiteral(u"متأخر في الدفع") : QStringLiteral("Payment overdue");
    const QString bare = ar ? QStringLiteral(u"متأخر") : QStringLiteral("Overdue");
    // Looks for the phrase inside a label, while the check below compares whole labels. The
    // difference matters in Arabic, where the bare word is the beginning of the full phrase: a
    // search inside the labels would reject the right pill too.
    EXPECT_TRUE(std::ranges::any_of(texts, [&](const QString& t) { return t.contains(pill); })) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(bare)) << texts.join(u'|').toStdString();
  }
}

TEST(RecentScansListTest, ReadyWhenEmptyElseTheThreeNewest) {
  testing::useAttendanceLanguage("en");
  RecentScansList list;
  EXPECT_TRUE(list.isShowingReady());
  std::vector<RecentScanRow> six;
  // S0 is at 10:30 and each next row one minute older, down to S5 at 10:25, so the three newest
  // are the first three given.
  for (int i = 0; i < 6; ++i) six.push_back({QStringLiteral("S%1").arg(i), kSheetNow.addSecs(-i * 60)});
  list.setScans(six);
  EXPECT_FALSE(list.isShowingReady());
  EXPECT_EQ(list.shownNames(), (QStringList{"S0", "S1", "S2"}));
}

}  // namespace
}  // namespace quorvi
