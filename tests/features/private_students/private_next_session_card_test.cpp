/*
 * Checks which lesson counts as the current or next one, and then what the card shows for it. The
 * choice is tested alone on a table of lesson lists; the card is given its lesson directly, so the
 * two parts do not depend on each other. Every time is an offset from one fixed moment, which is
 * also passed in as the present.
 */
#include "features/private_students/presentation/widgets/overview/private_next_session_card.h"

#include "core/utils/session_selection.h"

#include "private_page_test_support.h"
#include "private_screens_test_support.h"
#include "test_support.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using testing::privatePageLesson;

// A Monday at 16:00, which is where the weekday expected on the card comes from.
const QDateTime kNextNow(QDate(2026, 3, 16), QTime(16, 0));

TEST(PrivateNextSessionCardTest, TheLessonNowOrNext) {
  struct Case {
    const char* what;
    QList<Session> lessons;
    std::optional<QString> expected;
  };
  // Without a duration a lesson is taken to last 60 minutes, so this one runs from 15:30 to 16:30
  // and is still on at 16:00.
  const Session started = privatePageLesson(u"started"_s, kNextNow.addSecs(-30 * 60), u"scheduled"_s, std::nullopt);
  const Session later = privatePageLesson(u"later"_s, kNextNow.addSecs(3 * 3600));
  const Session tomorrow = privatePageLesson(u"tomorrow"_s, kNextNow.addDays(1));
  const Session cancelled = privatePageLesson(u"cancelled"_s, kNextNow.addSecs(3600), u"cancelled"_s);
  const Session postponed = privatePageLesson(u"postponed"_s, kNextNow.addSecs(1800), u"postponed"_s);
  // Zero minutes also counts as 60: started at 15:50, it runs until 16:50. Being marked attended
  // does not end it early.
  const Session attendedNow = privatePageLesson(u"attendedNow"_s, kNextNow.addSecs(-600), u"attended"_s, 0);
  // Started at 14:59, so the assumed hour ended at 15:59, one minute before the fixed time.
  const Session over = privatePageLesson(u"over"_s, kNextNow.addSecs(-61 * 60), u"scheduled"_s, std::nullopt);
  // Some lists hold the expected lesson last, so taking the first entry would not pass.
  const std::vector<Case> cases = {
      {"only future lessons: the earliest", {tomorrow, later}, u"later"_s},
      {"started 30 minutes ago without a duration is current", {later, started}, u"started"_s},
      {"60 minutes past the start without a duration: the next one", {over, later}, u"later"_s},
      {"cancelled and postponed are skipped", {cancelled, postponed, tomorrow}, u"tomorrow"_s},
      {"an attended lesson still running stays (zero minutes is 60)", {attendedNow, later}, u"attendedNow"_s},
      {"nothing left", {over, cancelled}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Session> chosen = currentOrNextPrivateSession(c.lessons, kNextNow);
    // Both sides are optionals, so finding no lesson is compared like any other result.
    EXPECT_EQ(chosen ? std::optional(chosen->id) : std::nullopt, c.expected) << c.what;
  }
}

TEST(PrivateNextSessionCardTest, WhatTheCardShows) {
  testing::usePrivateScreenLook({true, false});
  int taps = 0;
  {
    // The flag means loading: with no lesson yet it gives the progress state, and without the flag
    // the empty state below.
    PrivateNextSessionCard card(std::nullopt, true, [&] { ++taps; }, kNextNow);
    EXPECT_EQ(card.shows(), PrivateNextSessionCard::Shows::progress);
  }
  {
    PrivateNextSessionCard card(std::nullopt, false, [&] { ++taps; }, kNextNow);
    EXPECT_EQ(card.shows(), PrivateNextSessionCard::Shows::empty);
    EXPECT_EQ(card.emptyText(), u"No private sessions yet"_s);
  }
  {
    // Starts at 18:30, still on the same Monday.
    const Session next = privatePageLesson(u"n"_s, kNextNow.addSecs(2 * 3600 + 30 * 60), u"scheduled"_s, 90);
    PrivateNextSessionCard card(next, false, [&] { ++taps; }, kNextNow);
    // The card is sized, shown and laid out before the click, because the simulated click lands in
    // the middle of the frame.
    card.resize(420, 120);
    card.show();
    testing::processEvents();
    EXPECT_EQ(card.titleText(), u"Next private session"_s);
    EXPECT_EQ(card.chipText(), u"Upcoming"_s);
    EXPECT_EQ(card.weekdayText(), u"Monday"_s);
    EXPECT_TRUE(card.captionText().contains(u" · 90 Min · "_s)) << card.captionText().toStdString();
    EXPECT_TRUE(card.captionText().endsWith(u" remaining"_s)) << card.captionText().toStdString();
    auto* frame = card.findChild<QWidget*>(u"private-next-session"_s);
    ASSERT_NE(frame, nullptr);
    QTest::mouseClick(frame, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
  }
  {
    // Half an hour into a lesson with no duration: the assumed 60 minutes keep it live and are
    // also what the caption prints.
    const Session running = privatePageLesson(u"r"_s, kNextNow.addSecs(-30 * 60), u"attended"_s, std::nullopt);
    PrivateNextSessionCard card(running, false, {}, kNextNow);
    EXPECT_EQ(card.titleText(), u"Current session"_s);
    EXPECT_EQ(card.chipText(), u"Live now"_s);
    EXPECT_TRUE(card.captionText().contains(u" · 60 Min"_s));
    EXPECT_FALSE(card.captionText().contains(u"remaining"_s)) << "no time left once it runs";
  }
  // Arabic: the caption's digits are Eastern.
  testing::usePrivateScreenLook({false, false});
  const Session next = privatePageLesson(u"n"_s, kNextNow.addSecs(3600), u"scheduled"_s, 45);
  const QString arabic = PrivateNextSessionCard::caption(u"ar", next, kNextNow);
  EXPECT_TRUE(arabic.contains(u"٤٥ دقيقة"_s)) << arabic.toStdString();
  // The 45 minutes would bring a Western 4 into the caption if the digits were left unconverted.
  EXPECT_FALSE(arabic.contains(u'4'));

  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    PrivateNextSessionCard card(next, false, {}, kNextNow);
    look.dress(card);
    card.resize(420, 110);
    EXPECT_TRUE(testing::renderToPng(card, testing::screenshotPath(u"private_next_session_%1.png"_s.arg(look.suffix()))));
  });
}

}  // namespace
}  // namespace quorvi
