/*
 * Checks the lesson card, the status sheet and the billing-cycle label against small lessons built
 * in memory. The card reaches its data and its actions through an environment of callbacks, so the
 * tests answer lookups with fixed people and record what the card pushes or writes. The present
 * time is passed in as an offset from one fixed start, which keeps the results apart from the real
 * clock. The language is a global setting, so a test that depends on it sets it before it builds
 * the widget.
 */
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/sessions/presentation/widgets/billing_cycle_progress_label.h"
#include "features/sessions/presentation/widgets/session_card_widget.h"

#include "sessions_screen_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QVariantMap>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

const QDateTime kCardStart(QDate(2026, 5, 3), QTime(17, 0));

// Leaves the status at its default, which a test below relies on when it applies "scheduled" again
// and expects nothing to happen.
Session cardLesson(std::optional<QString> student, std::optional<QString> group) {
  Session s;
  s.id = u"L1"_s;
  s.studentId = std::move(student);
  s.groupId = std::move(group);
  s.scheduledAt = kCardStart;
  s.durationMinutes = 60;
  return s;
}

// Answers the card's lookups and records its calls. The push callback holds a pointer to this
// object, so the harness must stay in place and outlive any card built from env().
struct CardHarness {
  SessionCardEnvironment env() {
    SessionCardEnvironment e;
    // Knows s1 alone; any other id, such as "gone", comes back empty like a student who no longer
    // exists. The group lookup works the same way with g1.
    e.student = [](const QString& id) -> std::optional<Student> {
      if (id != u"s1") return std::nullopt;
      Student s;
      s.id = id;
      s.name = u"Mona Adel"_s;
      return s;
    };
    e.group = [](const QString& id) -> std::optional<StudentGroup> {
      if (id != u"g1") return std::nullopt;
      StudentGroup g;
      g.id = id;
      g.name = u"Physics 3"_s;
      return g;
    };
    e.push = [this](const QString& to, std::any extra) {
      pushed << to;
      // The pointer form of any_cast gives null when the extra holds some other type, or nothing.
      // The route is then still recorded and pushedMakeupFor keeps its value.
      if (auto* map = std::any_cast<QVariantMap>(&extra)) pushedMakeupFor = map->value(u"makeupForSessionId"_s).toString();
    };
    // An empty billing result and an empty list of lessons keep billing out of these tests.
    e.preview = [](const QString&, const std::optional<QString>&, bool, const std::optional<QString>&) {
      return LessonBillingImpact{};
    };
    e.ownerSessions = [](const Session&) { return std::vector<SessionData>{}; };
    return e;
  }
  QStringList pushed;
  QString pushedMakeupFor;
  QStringList statuses;
};

/// A private lesson ten minutes ahead, on a shown window, in English.
struct ShownCard {
  // The language is set before the card is built, so its texts come out in English.
  ShownCard() {
    testing::useSessionsLanguage("en");
    card = new SessionCardWidget(cardLesson(u"s1"_s, std::nullopt), [this](const QString& s) { harness.statuses << s; },
                                 kCardStart.addSecs(-600), harness.env(), &window);
    window.resize(500, 300);
    window.show();
  }
  // The order of these members matters. They are destroyed last to first, so the window deletes
  // its child card while the harness, which the card's callbacks point to, is still alive.
  CardHarness harness;
  QWidget window;
  SessionCardWidget* card = nullptr;
};

// Null when no notice is shown, which the tests use to check that nothing was offered.
AppSnackBarNotice* cardNotice(QWidget* w) { return AppSnackBarHost::of(w).current(); }

// A student or group that is found gives the card its name and a button to its page. One that is
// not found, or a lesson with neither, gets a general title and no button, hence the empty view
// and null route in those rows.
TEST(SessionCardWidgetTest, TitleAndViewActionTable) {
  testing::useSessionsLanguage("en");
  struct Row {
    std::optional<QString> student, group;
    const char* title;
    std::optional<QString> view;
    const char* route;
  };
  const Row rows[] = {
      {u"s1"_s, std::nullopt, "Mona Adel", u"View student"_s, "/students/s1"},
      {u"gone"_s, std::nullopt, "Study session", std::nullopt, nullptr},
      {std::nullopt, u"g1"_s, "Physics 3", u"View group"_s, "/groups/g1"},
      {std::nullopt, u"gone"_s, "Group session", std::nullopt, nullptr},
      {std::nullopt, std::nullopt, "Study session", std::nullopt, nullptr},
  };
  for (const Row& r : rows) {
    CardHarness h;
    // Declared after the harness, so it is destroyed before it.
    SessionCardWidget card(cardLesson(r.student, r.group), {}, kCardStart.addSecs(-600), h.env());
    EXPECT_EQ(card.title(), QString::fromUtf8(r.title));
    EXPECT_EQ(card.viewLabel(), r.view);
    if (r.route) {
      card.liveSection()->viewButton()->click();
      ASSERT_EQ(h.pushed.size(), 1);
      // Compares the beginning of the route, so anything the card adds after the id does not
      // matter here.
      EXPECT_TRUE(h.pushed[0].startsWith(QString::fromUtf8(r.route))) << h.pushed[0].toStdString();
    }
  }
}

// Finds the two labels on a narrow shown card and compares where they lie, since text alone would
// not show a period that wrapped to the next line.
TEST(SessionCardWidgetTest, TheDayPeriodStaysOnTheTimesLineAtItsEnd) {
  struct Case {
    const char* language;
    QString time;
    QString period;
  };
  for (const Case& c : {Case{"ar", u"٠٥:٠٠"_s, u"م"_s}, Case{"en", u"05:00"_s, u"PM"_s}}) {
    SCOPED_TRACE(c.language);
    testing::useSessionsLanguage(c.language);
    CardHarness h;
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* card = new SessionCardWidget(cardLesson(std::nullopt, u"g1"_s), {}, kCardStart.addSecs(-600), h.env(), &page);
    column->addWidget(card);
    page.resize(380, 220);
    page.show();
    testing::processEvents();
    QLabel* time = nullptr;
    QLabel* period = nullptr;
    // The labels are recognised by their exact text. If the time and the period were joined in one
    // label, neither would match and the checks below would stop the test.
    for (QLabel* label : card->findChildren<QLabel*>()) {
      if (label->text() == c.time) time = label;
      if (label->text() == c.period) period = label;
    }
    ASSERT_NE(time, nullptr);
    ASSERT_NE(period, nullptr);
    // Both places are turned into the card's coordinates, because the labels may sit in different
    // parents and their own positions could not be compared.
    const QRect t(time->mapTo(card, QPoint(0, 0)), time->size());
    const QRect p(period->mapTo(card, QPoint(0, 0)), period->size());
    // One line: the period within the time's height, after it in reading order.
    EXPECT_GE(p.center().y(), t.top());
    EXPECT_LE(p.center().y(), t.bottom());
    // In Arabic the line runs from right to left, so the period must lie to the left of the time;
    // in English, to its right. QRect::right() is the last pixel inside: a time at x 20 and 50
    // wide ends at 69, so a period starting at 69 or later passes.
    if (QByteArray(c.language) == "ar") {
      EXPECT_LE(p.right(), t.left());
    } else {
      EXPECT_GE(p.left(), t.right());
    }
    ASSERT_TRUE(testing::renderToPng(page, testing::sessionsShot(u"card_time_line"_s, c.language, false)));
  }
  testing::useSessionsLanguage("en");
}

TEST(SessionCardWidgetTest, StatusButtonIsNamedInTheAppsLanguage) {
  // The sheet it opens keeps its Arabic title in both languages.
  struct Case {
    const char* language;
    QString name;
  };
  for (const Case& c : {Case{"en", u"Change status"_s}, Case{"ar", u"تغيير الحالة"_s}}) {
    testing::useSessionsLanguage(c.language);
    CardHarness h;
    SessionCardWidget card(cardLesson(u"s1"_s, std::nullopt), {}, kCardStart.addSecs(-600), h.env());
    EXPECT_EQ(card.menuButton()->accessibleName(), c.name) << c.language;
  }
  testing::useSessionsLanguage("en");
}

// A record needs both a student who can be found and no group. The second row has a student and a
// group and records nothing; the third has no group, but its student is unknown. In no case may
// the click open a page.
TEST(SessionCardWidgetTest, AClickRecordsOnlyALessonOfNoGroup) {
  struct Row {
    std::optional<QString> student, group;
    bool records;
  };
  const Row rows[] = {
      {u"s1"_s, std::nullopt, true},
      {u"s1"_s, u"g1"_s, false},
      {u"gone"_s, std::nullopt, false},
  };
  for (const Row& r : rows) {
    CardHarness h;
    SessionCardEnvironment env = h.env();
    QStringList recorded;
    // Writes lesson and student as one string, "L1:s1", so a single comparison checks that both
    // were passed on and that it happened once.
    env.recordPrivate = [&](const Session& lesson, const Student& student) { recorded << lesson.id + u":"_s + student.id; };
    SessionCardWidget card(cardLesson(r.student, r.group), {}, kCardStart.addSecs(-600), env);
    card.resize(400, 160);
    const QPointF at(20, 20);
    // A release with no press before it is enough for the card. It is sent to the card directly,
    // so no child widget under the point takes it and the card need not be shown.
    QMouseEvent release(QEvent::MouseButtonRelease, at, card.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&card, &release);
    EXPECT_EQ(recorded, r.records ? QStringList{u"L1:s1"_s} : QStringList{});
    EXPECT_TRUE(h.pushed.isEmpty());
  }
}

// The card's time is ten minutes before the start, so attendance is refused: the future gives
// false, the status callback is not called, and the reason appears as a notice.
TEST(SessionCardWidgetTest, AttendanceBeforeTheStartShowsTheErrorAndCallsNothing) {
  ShownCard shown;
  CardHarness& h = shown.harness;
  SessionCardWidget* card = shown.card;
  QFuture<bool> done = card->applyStatus(SessionStatus::kAttended);
  EXPECT_FALSE(done.result());
  EXPECT_TRUE(h.statuses.isEmpty());
  ASSERT_NE(cardNotice(card), nullptr);
  EXPECT_EQ(cardNotice(card)->message(), u"Attendance and session data are available once the session starts."_s);
  // The same status again does nothing at all.
  EXPECT_FALSE(card->applyStatus(SessionStatus::kScheduled).result());
  EXPECT_TRUE(h.statuses.isEmpty());
}

// Applying the status and having it written are two steps. applyStatus passes "postponed" on and
// gives true, but the make-up offer waits for statusWritten, and for the postponed status alone: a
// written cancellation shows nothing.
TEST(SessionCardWidgetTest, PostponeOffersTheMakeupOnlyOnceWritten) {
  ShownCard shown;
  CardHarness& h = shown.harness;
  SessionCardWidget* card = shown.card;
  // Takes away any notice already up, so that the null checks below speak for this status change
  // alone.
  AppSnackBarHost::of(card).hideCurrent();
  testing::processEvents();
  EXPECT_TRUE(card->applyStatus(SessionStatus::kPostponed).result());
  testing::processEvents();
  EXPECT_EQ(h.statuses, QStringList{u"postponed"_s});
  EXPECT_EQ(cardNotice(card), nullptr) << "no make-up before the write";
  card->statusWritten(SessionStatus::kCancelled);
  EXPECT_EQ(cardNotice(card), nullptr);
  card->statusWritten(SessionStatus::kPostponed);
  AppSnackBarNotice* notice = cardNotice(card);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), u"Would you like to schedule a makeup session now?"_s);
  EXPECT_EQ(notice->actionLabel(), u"Schedule a makeup session"_s);
}

// The countdown rounds up to whole minutes: 90 seconds before the start reads as 2 minutes. At 60
// seconds it already says "Starting now" and not "1 minute".
TEST(SessionCardWidgetTest, CountdownAndMissingDuration) {
  testing::useSessionsLanguage("en");
  EXPECT_EQ(SessionLiveCardSection::upcomingLabel(u"en", kCardStart, kCardStart.addSecs(-90)), u"Starts in 2 minutes"_s);
  EXPECT_EQ(SessionLiveCardSection::upcomingLabel(u"en", kCardStart, kCardStart.addSecs(-60)), u"Starting now"_s);
  CardHarness h;
  Session s = cardLesson(u"s1"_s, std::nullopt);
  // Without a duration the card says so in its text, yet still needs an end to know when the
  // lesson is over. It takes an hour: live 59 minutes after the start, ended after 61.
  s.durationMinutes.reset();
  SessionCardWidget card(s, {}, kCardStart.addSecs(59 * 60), h.env());
  EXPECT_EQ(card.durationText(), u"Duration not specified"_s);
  EXPECT_EQ(card.liveSection()->label(), u"Live now"_s);
  EXPECT_TRUE(card.isLiveAt(kCardStart.addSecs(59 * 60)));
  // Moves the same card forward in time, so this also checks that the label follows without the
  // card being rebuilt.
  card.setNow(kCardStart.addSecs(61 * 60));
  EXPECT_EQ(card.liveSection()->label(), u"Ended"_s);
  EXPECT_FALSE(card.isLiveAt(kCardStart.addSecs(61 * 60)));
}

// ---- the billing-cycle label ----------------------------------------------

SessionData cycleRow(const char* id, int day, const char* status, std::optional<qint64> target, int hour = 17) {
  SessionData r;
  r.id = QString::fromLatin1(id);
  r.groupId = u"g1"_s;
  // The hour has a default, so two rows on the same day get the same time. The tie case in the
  // table is built on that.
  r.scheduledAt = QDateTime(QDate(2026, 4, day), QTime(hour, 0));
  r.status = QString::fromLatin1(status);
  r.billingCycleTargetSessions = target;
  return r;
}

// Carries no date. An attended lesson's place in its cycle is therefore found by its id among the
// rows, as with a7 below.
Session cycleSession(const char* id, const char* status, std::optional<int> target) {
  Session s;
  s.id = QString::fromLatin1(id);
  s.groupId = u"g1"_s;
  s.status = QString::fromLatin1(status);
  s.billingType = u"specific_sessions"_s;
  s.billingCycleTargetSessions = target;
  return s;
}

// On a window of the least size the status sheet is held under its full
// height: its options keep their height, one under the other, and scroll.
TEST(SessionStatusSheetTest, OnAShortWindowItsOptionsKeepTheirHeightAndScroll) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    testing::useSessionsLanguage(lang);
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1024, 640);
    window.show();
    AppBottomSheet* sheet = AppBottomSheet::show(&window, new SessionStatusSheet(SessionStatus::kPostponed, {}),
                                                 {.showDragHandle = true});
    testing::processEvents();
    ASSERT_TRUE(sheet->isVisible());
    QList<QWidget*> options;
    for (const QString& status : SessionStatusSheet::statusValues())
      options << sheet->findChild<QWidget*>(u"status-option-"_s + status);
    // findChild gives null for a name it does not find, so this check must come before the options
    // are used.
    ASSERT_FALSE(options.contains(nullptr));
    for (int i = 0; i < options.size(); ++i) {
      EXPECT_GE(options[i]->height(), 52) << i;
      if (i > 0) {
        // Both points are measured in the sheet. The point (0, 52) is where the previous option
        // may end at the earliest: if that one starts at y 100, the next must start at 152 or
        // lower, so options squeezed together would fail.
        EXPECT_GE(options[i]->mapTo(sheet, QPoint()).y(), options[i - 1]->mapTo(sheet, QPoint(0, 52)).y()) << i;
      }
    }
    (void)testing::renderToPng(window, testing::sessionsShot(u"status_sheet_short_window"_s, lang, false));
    // Closed while the window still exists, as it is destroyed at the end of this pass.
    sheet->dismiss();
    testing::processEvents();
  }
}

// Attended lessons are put in order of time and cut into cycles by their target. An attended
// lesson shows its own place, while a scheduled one shows how far the open cycle has come.
TEST(BillingCycleProgressLabelTest, ProgressTable) {
  std::vector<SessionData> twoCycles;
  // Seven attended lessons with a target of 4: a1 to a4 fill the first cycle and a5 to a7 are 1 to
  // 3 of the second. So a7 is 3 of 4, and a scheduled lesson also sees 3 of 4, not yet counting
  // itself.
  for (int i = 1; i <= 7; ++i) twoCycles.push_back(cycleRow(QByteArray("a" + QByteArray::number(i)).constData(), i, "attended", 4));
  std::vector<SessionData> fullCycle;
  // Four of four closes the cycle, so a scheduled lesson begins a new one at 0 and takes its own
  // target: 6 gives 0 of 6. With no target, or with 0, there is nothing to count towards and no
  // progress is given.
  for (int i = 1; i <= 4; ++i) fullCycle.push_back(cycleRow(QByteArray("f" + QByteArray::number(i)).constData(), i, "attended", 4));
  // Same time: the id decides.
  const std::vector<SessionData> tie{cycleRow("b", 5, "attended", 2), cycleRow("a", 5, "attended", 2)};
  struct Row {
    const char* name;
    std::vector<SessionData> rows;
    Session shown;
    // Holds the count, the target and whether the shown lesson is itself part of the count. That
    // last value picks the wording: {3, 4, true} reads "Session 3 of 4", {0, 8, false} reads
    // "Current progress: 0 of 8". Empty means that no progress is shown.
    std::optional<CycleProgress> expected;
  };
  const Row rows[] = {
      {"third of the second cycle", twoCycles, cycleSession("a7", "attended", 4), CycleProgress{3, 4, true}},
      {"open cycle while scheduled", twoCycles, cycleSession("x", "scheduled", 4), CycleProgress{3, 4, false}},
      {"attended without a target", twoCycles, cycleSession("zz", "attended", std::nullopt), std::nullopt},
      {"no attended lessons, target 8", {}, cycleSession("x", "scheduled", 8), CycleProgress{0, 8, false}},
      {"full last cycle", fullCycle, cycleSession("x", "scheduled", 6), CycleProgress{0, 6, false}},
      {"full last cycle, no target", fullCycle, cycleSession("x", "scheduled", std::nullopt), std::nullopt},
      {"full last cycle, target 0", fullCycle, cycleSession("x", "scheduled", 0), std::nullopt},
      {"tie ordered by id: a first", tie, cycleSession("a", "attended", 2), CycleProgress{1, 2, true}},
      {"tie ordered by id: b second", tie, cycleSession("b", "attended", 2), CycleProgress{2, 2, true}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(BillingCycleProgressLabel::progressOf(r.shown, r.rows), r.expected) << r.name;
  }
  testing::useSessionsLanguage("en");
  EXPECT_EQ(BillingCycleProgressLabel::textFor(nullptr, {3, 4, true}), u"Session 3 of 4"_s);
  EXPECT_EQ(BillingCycleProgressLabel::textFor(nullptr, {0, 8, false}), u"Current progress: 0 of 8"_s);
  testing::useSessionsLanguage("ar");
  EXPECT_EQ(BillingCycleProgressLabel::textFor(nullptr, {3, 4, true}), u"الحصة 3 من 4"_s);
}

// Counts the calls to the reader. The first read and later ones wait for the event loop, so the
// test looks at the label both before and after events are handled.
TEST(BillingCycleProgressLabelTest, ReadsAgainOnlyForIdStatusOrTarget) {
  testing::useSessionsLanguage("en");
  int reads = 0;
  std::vector<SessionData> rows{cycleRow("a1", 1, "attended", 4)};
  // Holds rows by reference but returns a copy, so a row added later reaches the label at its next
  // read and not before.
  BillingCycleProgressLabel label(cycleSession("x", "scheduled", 4), [&](const Session&) {
    ++reads;
    return rows;
  });
  EXPECT_EQ(label.progress(), std::nullopt) << "nothing while the first read is pending";
  testing::processEvents();
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(label.text(), u"Current progress: 1 of 4"_s);
  // Same id, status and target, with new notes: the label must not go back to the database for
  // that.
  Session notes = cycleSession("x", "scheduled", 4);
  notes.notes = u"bring the book"_s;
  label.setSession(notes);
  testing::processEvents();
  EXPECT_EQ(reads, 1);
  // x is now the second attended lesson in a cycle of 4. The change of status makes the label read
  // again, and the result turns from "1 of 4" in progress into "Session 2 of 4".
  rows.push_back(cycleRow("x", 2, "attended", 4));
  label.setSession(cycleSession("x", "attended", 4));
  EXPECT_EQ(label.text(), u"Current progress: 1 of 4"_s) << "the old text stays while reading";
  testing::processEvents();
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(label.text(), u"Session 2 of 4"_s);
}

}  // namespace
}  // namespace quorvi
