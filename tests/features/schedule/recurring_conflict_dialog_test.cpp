/*
 * Opens the dialog for recurring schedule conflicts over a test window and checks its texts, its
 * list of entries, its answer and its scrolling. Conflict results are built by hand, so no checker
 * or database takes part. ask() opens the dialog and hands back the future with the answer, and
 * shown() finds the live dialog through the topmost overlay. The future stays open until the
 * overlay closes, so tests that ignore the answer dismiss the overlay themselves. The theme helper
 * chooses the language as well as the colours, which decides the texts to expect.
 */
#include "features/schedule/presentation/widgets/recurring_conflict_dialog.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "l10n/app_localizations.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "daos/lesson_fixture.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using testing::at;

// The end follows from the start and the length: 09:30 with 45 minutes adds 2700 seconds and ends
// at 10:15.
SessionConflict conflictOf(const QString& name, SessionConflictSource source, const QDateTime& start,
                           int minutes = 60) {
  SessionConflict c;
  // Conflicts share this one id, so the tests tell entries apart by position and text.
  c.conflictingId = u"x"_s;
  c.startsAt = start;
  c.endsAt = start.addSecs(minutes * 60);
  c.counterpartName = name;
  c.source = source;
  c.overlapKind = QString::fromLatin1(SessionConflict::kSessionOverlap);
  return c;
}

/// Two lessons hit the first occurrence, one the second; three checked.
RecurringConflictCheckResult twoOfThree() {
  RecurringConflictCheckResult r;
  // The counts are set by hand and not taken from the list: three conflicts, but two occurrences
  // hit.
  r.occurrencesChecked = 3;
  r.occurrencesInConflict = 2;
  r.conflicts = {conflictOf(u"Physics"_s, SessionConflictSource::groupSession, at(2026, 4, 20, 9, 0)),
                 conflictOf(u"Ali"_s, SessionConflictSource::privateSession, at(2026, 4, 20, 9, 30), 45),
                 conflictOf(u""_s, SessionConflictSource::unknown, at(2026, 4, 27, 9, 0))};
  return r;
}

// Builds n conflicts, two for each week. Entries 0 and 1 fall on 18 April at 16:00 and 17:00,
// entry 2 on 25 April at 16:00. Source and name both follow i % 3, so the second name goes with a
// private session and the other two with groups.
RecurringConflictCheckResult longResult(int n) {
  RecurringConflictCheckResult r;
  r.occurrencesChecked = n;
  r.occurrencesInConflict = n;
  const QString names[] = {u"رياضيات الصف الثالث - مجموعة السبت"_s, u"أحمد محمود"_s, u"Physics online"_s};
  for (int i = 0; i < n; ++i) {
    const auto source = i % 3 == 1 ? SessionConflictSource::privateSession : SessionConflictSource::groupSession;
    r.conflicts.push_back(conflictOf(names[i % 3], source, at(2026, 4, 18, 16 + i % 2, 0).addDays(7 * (i / 2))));
  }
  return r;
}

class RecurringConflictDialogTest : public uikit::UiKitTest {
protected:
  // Gives null when no overlay is open, and also when the topmost one holds another kind of
  // content. The dialog belongs to the overlay, so the pointer is of no use after a dismissal.
  RecurringConflictDialog* shown() {
    auto* overlay = AppDialogOverlay::topmost(window);
    return overlay == nullptr ? nullptr : qobject_cast<RecurringConflictDialog*>(overlay->content());
  }
  QFuture<bool> ask(const RecurringConflictCheckResult& r) {
    QFuture<bool> answer = RecurringConflictDialog::show(window, r);
    settle();
    return answer;
  }
  // Waits for a limited time and then reports the state, so a future that never finishes fails the
  // test instead of hanging it. Call it before result(), which blocks on an unfinished future.
  static bool answered(QFuture<bool>& f) {
    uikit::waitUntil([&] { return f.isFinished(); }, 500);
    return f.isFinished();
  }
  // Picks the texts by locale and not by the current theme, so one test can compare both
  // languages.
  static const AppLocalizations& texts(bool english) {
    return **lookupAppLocalizations(QLocale(english ? u"en"_s : u"ar"_s));
  }
};

TEST_F(RecurringConflictDialogTest, CountsOccurrencesAndListsEveryConflict) {
  uikit::useTheme(true, false);
  ask(twoOfThree());
  RecurringConflictDialog* dialog = shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleText()->text(), u"Multiple schedule conflicts"_s);
  EXPECT_EQ(dialog->summaryText()->text(), u"Conflicts were found in 2 of 3 sessions that will be created."_s);
  const QList<ConflictOccurrence*> entries = dialog->occurrences();
  // Entries stand for conflicts, not occurrences, so the two lessons on 20 April both appear.
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0]->titleText()->text(), u"Session for group \"Physics\""_s);
  EXPECT_EQ(entries[1]->titleText()->text(), u"Private session for \"Ali\""_s);
  EXPECT_EQ(entries[2]->titleText()->text(), u"Existing session"_s);
  // Dividers stand between entries: three entries need two.
  EXPECT_EQ(dialog->content()->findChildren<QFrame*>(u"conflictDivider"_s).size(), 2);
  // The lesson that is hit, not the new one: Monday 20 April 09:30 to 10:15.
  const QString line = entries[1]->timeText()->text();
  EXPECT_TRUE(line.contains(u"Monday"_s) && line.contains(u"April 20"_s)) << line.toStdString();
  // The Arabic comma and the en dash join the parts in the English text too.
  EXPECT_TRUE(line.contains(u"، 9:30"_s) && line.contains(u" – 10:15"_s)) << line.toStdString();
  EXPECT_EQ(dialog->cancelButton()->text(), u"Cancel"_s);
  EXPECT_EQ(dialog->createAnywayButton()->text(), u"Create All Anyway"_s);
  AppDialogOverlay::topmost(window)->dismiss();
}

TEST_F(RecurringConflictDialogTest, TitlesOfEachEntryInBothLanguages) {
  struct Case {
    QString name;
    SessionConflictSource source;
    QString english;
    QString arabic;
  };
  // A name reaches the title only when it is not empty and the source is a group or private
  // session. "Weekly slot" from a recurring source and "Ali" from an unknown one both fall back to
  // the general title.
  const std::vector<Case> cases{
      {u""_s, SessionConflictSource::groupSession, u"Existing session"_s, u"حصة موجودة"_s},
      {u""_s, SessionConflictSource::privateSession, u"Existing session"_s, u"حصة موجودة"_s},
      {u"Ali"_s, SessionConflictSource::privateSession, u"Private session for \"Ali\""_s,
       u"حصة خاصة للطالب \"Ali\""_s},
      {u"فيزياء"_s, SessionConflictSource::groupSession, u"Session for group \"فيزياء\""_s,
       u"حصة للمجموعة \"فيزياء\""_s},
      {u"Weekly slot"_s, SessionConflictSource::recurring, u"Existing session"_s, u"حصة موجودة"_s},
      {u"Ali"_s, SessionConflictSource::unknown, u"Existing session"_s, u"حصة موجودة"_s},
  };
  for (const Case& k : cases) {
    const SessionConflict c = conflictOf(k.name, k.source, at(2026, 4, 20, 9, 0));
    EXPECT_EQ(ConflictOccurrence::titleOf(c, texts(true)), k.english);
    EXPECT_EQ(ConflictOccurrence::titleOf(c, texts(false)), k.arabic);
  }
}

TEST_F(RecurringConflictDialogTest, ArabicCountsKeepWesternDigitsWhileTimesAreLocalised) {
  uikit::useTheme(false, false);
  ask(twoOfThree());
  RecurringConflictDialog* dialog = shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleText()->text(), u"يوجد أكثر من تعارض في الموعد"_s);
  // The counts 2 and 3 keep Western digits here, unlike the time line checked next.
  EXPECT_EQ(dialog->summaryText()->text(), u"يوجد تعارض في 2 من أصل 3 حصص سيتم إنشاؤها."_s);
  const QString line = dialog->occurrences()[0]->timeText()->text();
  EXPECT_TRUE(line.contains(u"٢٠"_s) && line.contains(u"٩:٠٠"_s)) << line.toStdString();
  // The pattern matches ASCII digits alone, so a single digit left unlocalised in the date or
  // either time fails the test.
  EXPECT_FALSE(line.contains(QRegularExpression(u"[0-9]"_s))) << line.toStdString();
  EXPECT_TRUE(line.contains(u"، "_s) && line.contains(u" – "_s));
  EXPECT_EQ(dialog->createAnywayButton()->text(), u"إنشاء جميع الحصص رغم التعارض"_s);
  AppDialogOverlay::topmost(window)->dismiss();
}

TEST_F(RecurringConflictDialogTest, OnlyCreateAnywayAnswersYesAndATapOutsideKeepsItOpen) {
  struct Case {
    const char* name;
    // Receives the test as well as the dialog, because some ways of closing go through the window
    // and others through a button.
    std::function<void(RecurringConflictDialogTest&, RecurringConflictDialog&)> close;
    bool expected;
  };
  // The escape row sends its key to whichever widget has the focus, so it relies on the open
  // dialog having taken it. The last row dismisses the overlay without pressing anything, which
  // must still count as no.
  const Case cases[] = {
      {"create anyway", [](auto&, RecurringConflictDialog& d) { QTest::mouseClick(d.createAnywayButton(), Qt::LeftButton); },
       true},
      {"cancel", [](auto&, RecurringConflictDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); }, false},
      {"escape", [](auto&, auto&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, false},
      {"closed without a value", [](RecurringConflictDialogTest& t, auto&) { AppDialogOverlay::topmost(t.window)->dismiss(); },
       false},
  };
  // One conflict in one occurrence still gets the title that speaks of more than one.
  RecurringConflictCheckResult single;
  single.occurrencesChecked = 1;
  single.occurrencesInConflict = 1;
  single.conflicts = {conflictOf(u"Ali"_s, SessionConflictSource::privateSession, at(2026, 4, 20, 9, 0))};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFuture<bool> answer = ask(single);
    RecurringConflictDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText()->text(), u"يوجد أكثر من تعارض في الموعد"_s);
    // A tap on the scrim, outside the card, changes nothing.
    QWidget* under = window->childAt(3, 3);
    // The point (3, 3) is in window coordinates, while the click needs those of the widget found
    // there, hence the mapping.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, QPoint(3, 3)));
    // Pending events run first, so that a close merely queued by the click would show up in the
    // next checks.
    testing::processEvents();
    EXPECT_FALSE(answer.isFinished());
    // The same pointer proves that the dialog was neither closed nor replaced by a new one.
    ASSERT_EQ(shown(), dialog);
    c.close(*this, *dialog);
    ASSERT_TRUE(answered(answer));
    EXPECT_EQ(answer.result(), c.expected);
    // Closing must not report a second value after a button has already answered.
    EXPECT_EQ(answer.resultCount(), 1);
    EXPECT_EQ(shown(), nullptr);
  }
}

// Deleting the window takes the overlay and dialog with it before any button is pressed. The
// future must still finish with a value, or code waiting for the answer would wait on.
TEST_F(RecurringConflictDialogTest, AWindowClosedUnderItAnswersNo) {
  QFuture<bool> answer = ask(twoOfThree());
  delete window;
  // The fixture shares this pointer, so it is cleared to keep later code from using the deleted
  // window.
  window = nullptr;
  ASSERT_TRUE(answered(answer));
  EXPECT_FALSE(answer.result());
}

TEST_F(RecurringConflictDialogTest, ALongListScrollsInsideTheDialog) {
  ask(longResult(40));
  RecurringConflictDialog* dialog = shown();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->occurrences().size(), 40);
  // A maximum above zero means the entries are taller than the visible area.
  EXPECT_GT(dialog->scrollArea()->verticalScrollBar()->maximum(), 0);
  // The card must leave the vertical margin free both above and below it.
  EXPECT_LE(dialog->cardRect().height(), window->height() - 2 * AppDialog::kMarginV);
  AppDialogOverlay::topmost(window)->dismiss();
}

// Renders four images, one for each pairing of language and brightness. Twelve entries give a long
// list.
TEST_F(RecurringConflictDialogTest, ScreenshotsOfALongList) {
  for (bool english : {false, true}) {
    for (bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      // The direction is set on the window itself, to match the language of this pass.
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      ask(longResult(12));
      ASSERT_NE(shown(), nullptr);
      const QString name = u"recurring_conflict_dialog_long_%1_%2.png"_s.arg(english ? u"en"_s : u"ar"_s,
                                                                            dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(name), QSize(800, 720)));
      // The overlay goes away and its events run before the next pass, so the next image does not
      // start with the old dialog still open.
      AppDialogOverlay::topmost(window)->dismiss();
      testing::processEvents();
    }
  }
}

}  // namespace
}  // namespace quorvi
