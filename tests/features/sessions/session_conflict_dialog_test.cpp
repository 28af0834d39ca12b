/*
 * Checks the texts of the conflict dialog through its static functions, which need no window, and
 * then its rows and its answer on a shown dialog. The dialog is put in an overlay on the test's
 * window and answers through a future, so a test shows it, settles, fetches it with shown() and
 * then acts on it. Conflicts and lessons are built in memory with fixed dates, so no database is
 * read.
 */
#include "features/sessions/presentation/widgets/session_conflict_dialog.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"
#include "l10n/app_localizations.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "daos/lesson_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using testing::at;

// The end follows from the length: a start at 9:00 with the default 60 minutes ends at 10:00. The
// conflicting id is the same in all of them, as these tests tell conflicts apart by name and
// source.
SessionConflict clash(const QString& name, SessionConflictSource source, const QDateTime& start, int minutes = 60) {
  SessionConflict c;
  c.conflictingId = u"x"_s;
  c.startsAt = start;
  c.endsAt = start.addSecs(minutes * 60);
  c.counterpartName = name;
  c.source = source;
  return c;
}

// The length is optional, so that a lesson without one can be tried as well.
Session newLesson(const QDateTime& when, std::optional<int> minutes) {
  Session s;
  s.id = u"new"_s;
  s.studentId = u"s1"_s;
  s.scheduledAt = when;
  s.durationMinutes = minutes;
  return s;
}

// Hands out the texts directly, so a test can compare wording in either language without changing
// the app's own. The lookup must find the locale, since its result is dereferenced unchecked.
const AppLocalizations& conflictTexts(bool english) {
  return **lookupAppLocalizations(QLocale(english ? u"en"_s : u"ar"_s));
}

class SessionConflictDialogTest : public uikit::UiKitTest {
protected:
  // Null when no overlay is open or when its content is another kind of dialog. Tests call it
  // after settle() and check for null before using it.
  SessionConflictDialog* shown() {
    auto* overlay = AppDialogOverlay::topmost(window);
    return overlay == nullptr ? nullptr : qobject_cast<SessionConflictDialog*>(overlay->content());
  }
};

// One conflict has its own title and summary; two use the plural title and put the number in the
// summary. After the table, a real dialog shows that the rows and summary on screen are made the
// same way.
TEST_F(SessionConflictDialogTest, OneAgainstTwoConflicts) {
  struct Case {
    bool english;
    size_t count;
    QString title;
    QString summary;
  };
  const Case cases[] = {
      {true, 1, u"Schedule conflict"_s, u"Another session is already scheduled during this time."_s},
      {true, 2, u"Multiple schedule conflicts"_s, u"This session conflicts with 2 existing sessions."_s},
      {false, 1, u"يوجد تعارض في الموعد"_s, u"توجد حصة أخرى في نفس توقيت هذه الحصة."_s},
      {false, 2, u"يوجد أكثر من تعارض في الموعد"_s, u"هذه الحصة تتعارض مع 2 حصص موجودة بالفعل."_s},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(SessionConflictDialog::titleOf(k.count, conflictTexts(k.english)), k.title);
    EXPECT_EQ(SessionConflictDialog::summaryOf(k.count, conflictTexts(k.english)), k.summary);
  }
  uikit::useTheme(true, false);
  // The new lesson runs from 9:15 to 10:15, so it overlaps both the group's 9:00 to 10:00 and
  // Ali's 9:30 to 10:30. The rows are expected in the order given here.
  const std::vector<SessionConflict> two{clash(u"Physics"_s, SessionConflictSource::groupSession, at(2026, 4, 20, 9)),
                                         clash(u"Ali"_s, SessionConflictSource::privateSession, at(2026, 4, 20, 9, 30))};
  SessionConflictDialog::show(window, two, newLesson(at(2026, 4, 20, 9, 15), 60));
  settle();
  ASSERT_NE(shown(), nullptr);
  QStringList rows;
  for (ConflictOccurrence* row : shown()->rows()) rows << row->titleText()->text();
  EXPECT_EQ(rows, (QStringList{u"Session for group \"Physics\""_s, u"Private session for \"Ali\""_s}));
  EXPECT_EQ(shown()->summaryText()->text(), u"This session conflicts with 2 existing sessions."_s);
}

// The source decides before the name does: a recurring conflict gets the general title even with a
// name of its own. A group conflict with an empty name falls back to the same title, so no empty
// quotes are shown.
TEST_F(SessionConflictDialogTest, ANamedRecurringConflictIsAnExistingSession) {
  const AppLocalizations& en = conflictTexts(true);
  EXPECT_EQ(ConflictOccurrence::titleOf(clash(u"Weekly maths"_s, SessionConflictSource::recurring, at(2026, 4, 20, 9)), en),
            u"Existing session"_s);
  EXPECT_EQ(ConflictOccurrence::titleOf(clash(u""_s, SessionConflictSource::groupSession, at(2026, 4, 20, 9)), en),
            u"Existing session"_s);
  EXPECT_EQ(ConflictOccurrence::titleOf(clash(u"Weekly maths"_s, SessionConflictSource::recurring, at(2026, 4, 20, 9)),
                                        conflictTexts(false)),
            u"حصة موجودة"_s);
}

TEST_F(SessionConflictDialogTest, ALateLessonShowsItsStartDayAndBothTimes) {
  const AppLocalizations& en = conflictTexts(true);
  // 23:30 plus 60 minutes is 00:30 on 21 April. The text names the start day once and ends in
  // "12:30 AM", leaving the reader to see that this is the next morning.
  const QString late = SessionConflictDialog::newSessionRangeOf(newLesson(at(2026, 4, 20, 23, 30), 60), en);
  // The mark after the date is the Arabic comma, in the English text as well.
  EXPECT_TRUE(late.startsWith(u"Monday, April 20، "_s)) << late.toStdString();
  EXPECT_TRUE(late.contains(u"11:30"_s) && late.contains(u" – "_s) && late.endsWith(u"12:30 AM"_s))
      << late.toStdString();
  EXPECT_FALSE(late.contains(u"21"_s));  // no second date
  // No duration counts as an hour.
  EXPECT_EQ(SessionConflictDialog::newSessionRangeOf(newLesson(at(2026, 4, 20, 9, 0), std::nullopt), en),
            SessionConflictDialog::newSessionRangeOf(newLesson(at(2026, 4, 20, 9, 0), 60), en));
}

// The same dialog is answered in two ways: its button gives true, and Escape, which closes it
// without a choice, gives false.
TEST_F(SessionConflictDialogTest, OnlyAddAnywayAnswersYes) {
  const std::vector<SessionConflict> one{clash(u"Ali"_s, SessionConflictSource::privateSession, at(2026, 4, 20, 9))};
  QFuture<bool> yes = SessionConflictDialog::show(window, one, newLesson(at(2026, 4, 20, 9, 15), 45));
  settle();
  ASSERT_NE(shown(), nullptr);
  shown()->addAnywayButton()->click();
  // Lets events run for up to a second until the answer is in. result() on an unfinished future
  // would block the thread that the dialog itself needs, so this check has to come first.
  ASSERT_TRUE(uikit::waitUntil([&] { return yes.isFinished(); }, 1000));
  EXPECT_TRUE(yes.result());

  QFuture<bool> escaped = SessionConflictDialog::show(window, one, newLesson(at(2026, 4, 20, 9, 15), 45));
  settle();
  // The key goes to the overlay and not to the dialog inside it.
  QTest::keyClick(AppDialogOverlay::topmost(window), Qt::Key_Escape);
  ASSERT_TRUE(uikit::waitUntil([&] { return escaped.isFinished(); }, 1000));
  EXPECT_FALSE(escaped.result());
}

}  // namespace
}  // namespace quorvi
