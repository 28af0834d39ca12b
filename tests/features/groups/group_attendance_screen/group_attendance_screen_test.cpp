// The attendance page over the real editor and repository: what it offers
// in each lifecycle with and without the right to write, the billing
// question with just the changed students, and the unsaved-changes dialog.
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/error_states/app_error_state.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_follow_up.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"

#include "group_attendance_screen_test_support.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using Lifecycle = AttendanceEditorLifecycle;
using Status = GroupAttendanceStatus;

// Presses the buttons of the page and then compares the editor's state with the rows in the
// database. Tests store their rows first and then call open(), which replaces the page held by the
// fixture, so a reference to an earlier page must not be used afterwards. Questions can open and
// close with a delay, and the dialog helpers wait for both. What the page asks of its
// surroundings, such as closing or a billing preview, lands in the fixture's counter and lists.
class GroupAttendanceScreenTest : public testing::AttendanceScreenFixture {
protected:
  // A row for each member makes the lesson open as saved instead of as a new draft, so call it
  // before open().
  void storeEveryRow(const QString& status = u"absent"_s) {
    for (const char* s : {"s1", "s2", "s3"}) addAttendance(u"L1"_s, QString::fromLatin1(s), false, status);
  }
  // Reads the database and not the draft, so it tells whether a save took place. An empty result
  // means there is no row. The stored word can differ from the enum: Status::present is stored as
  // "attended".
  QString storedStatus(const QString& student) {
    const auto rows = c().query("SELECT status FROM group_session_attendance WHERE session_id = 'L1' AND student_id = ?",
                                {student});
    return rows.empty() ? QString() : rows.front().at(0).toText();
  }
  // Also false when the student has no card or the card no status control. Asking
  // isVisibleTo(card) leaves out whether the card itself is on screen.
  static bool cardEditable(GroupAttendanceScreen& page, const QString& student) {
    GroupAttendanceStudentCard* card = page.content()->cardOf(student);
    return card && card->statusControl() && card->statusControl()->isVisibleTo(card);
  }
  // Polls the page's window for up to 2 seconds while events run. An earlier question has to be
  // gone before the next call, or that one could be found again; answer() waits for this.
  ConfirmationDialog* dialog() {
    ConfirmationDialog* found = nullptr;
    // A dialog that never came is null, which the caller checks.
    (void)QTest::qWaitFor([&] { return (found = screen->window()->findChild<ConfirmationDialog*>()) != nullptr; }, 2000);
    return found;
  }
  /// Answers the open question and waits until it has gone.
  static void answer(ConfirmationDialog* question, bool yes) {
    // The dialog is deleted while the wait below runs. The guard turns null at that moment, where
    // the plain pointer would dangle.
    QPointer<ConfirmationDialog> guard(question);
    (yes ? question->confirmButton() : question->cancelButton())->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 3000));
  }
  // Goes through the card's control as a click does, unlike a direct updateEntry() on the editor.
  // The student needs a card with a status control, so a saved lesson has to be put into editing
  // first.
  void changeStatus(const QString& student, Status status) {
    screen->content()->cardOf(student)->statusControl()->segment(status)->click();
  }
};

// One row of the table below. arrange runs before the page is opened and act after it; the fields
// from lifecycle on are what must hold then. editable covers the student's card as well as the
// recitation card.
struct PageCase {
  const char* name;
  std::function<void(GroupAttendanceScreenTest&)> arrange;
  QString session;
  bool group;
  std::function<void(GroupAttendanceScreen&)> act;
  Lifecycle lifecycle;
  QString primary;
  bool primaryEnabled;
  bool cancelShown;
  bool editable;
  bool notice;
};

// The label of the primary button follows the lifecycle, and whether it can be pressed follows the
// right to write. A cancelled lesson with rows still says "Edit", and a lesson an hour ahead still
// says "Save attendance", but both buttons are disabled and a notice is shown.
TEST_F(GroupAttendanceScreenTest, EachLifecycleAndPermissionOffersItsButtonsAndContent) {
  const auto storeAll = [](GroupAttendanceScreenTest& t) {
    for (const char* s : {"s1", "s2", "s3"}) t.addAttendance(u"L1"_s, QString::fromLatin1(s), false, u"attended"_s);
  };
  const auto none = [](GroupAttendanceScreen&) {};
  const std::vector<PageCase> cases = {
      {"a started lesson without rows", [](auto&) {}, u"L1"_s, true, none, Lifecycle::newDraft, u"Save attendance"_s,
       true, false, true, false},
      {"a lesson that starts in an hour",
       [](GroupAttendanceScreenTest& t) { t.addLessonRow(u"L2"_s, testing::at(2024, 3, 10, 13, 0), u"g"_s, std::nullopt); },
       u"L2"_s, true, none, Lifecycle::newDraft, u"Save attendance"_s, false, false, false, true},
      {"a saved lesson", storeAll, u"L1"_s, true, none, Lifecycle::saved, u"Edit"_s, true, false, false, false},
      {"a saved lesson being edited", storeAll, u"L1"_s, true,
       [](GroupAttendanceScreen& page) { page.actionBar()->primaryButton()->click(); }, Lifecycle::editing,
       u"Save changes"_s, true, true, true, false},
      {"a cancelled lesson",
       [storeAll](GroupAttendanceScreenTest& t) {
         // The rows come first so that the lesson counts as saved; cancelling it then takes away
         // only the right to edit.
         storeAll(t);
         t.c().execute("UPDATE sessions SET status = 'cancelled' WHERE id = 'L1'");
       },
       u"L1"_s, true, none, Lifecycle::saved, u"Edit"_s, false, false, false, true},
      {"a private lesson", [](auto&) {}, u"P1"_s, false, none, Lifecycle::newDraft, u"Save attendance"_s, true, false,
       true, false},
  };
  for (const PageCase& k : cases) {
    // The cases share one database, so the rows and the cancelled status of an earlier case are
    // undone here. L2 stays once it has been added, but no later case opens it.
    c().execute("DELETE FROM group_session_attendance");
    c().execute("UPDATE sessions SET status = 'scheduled'");
    k.arrange(*this);
    GroupAttendanceScreen& page = open(k.session, k.group ? std::optional<QString>(u"g"_s) : std::nullopt);
    k.act(page);
    ASSERT_EQ(page.editor().state().lifecycle, k.lifecycle) << k.name;
    AppButton* primary = page.actionBar()->primaryButton();
    EXPECT_EQ(primary->label(), k.primary) << k.name;
    EXPECT_EQ(primary->isInteractive(), k.primaryEnabled) << k.name;
    EXPECT_EQ(page.actionBar()->cancelButton()->isVisibleTo(&page), k.cancelShown) << k.name;
    // The private lesson is Ali's, who is s1; the group cases look at s2.
    const QString student = k.group ? u"s2"_s : u"s1"_s;
    EXPECT_EQ(cardEditable(page, student), k.editable) << k.name;
    EXPECT_EQ(page.content()->recitationCard()->isVisibleTo(&page), k.editable) << k.name;
    EXPECT_EQ(page.content()->noticeText().isEmpty(), !k.notice) << k.name;
    // A private lesson has neither summary nor toolbar, nor a group send.
    EXPECT_EQ(page.content()->summary() != nullptr, k.group) << k.name;
    EXPECT_EQ(page.content()->searchField() != nullptr, k.group) << k.name;
    EXPECT_EQ(page.content()->header()->sendButton() != nullptr, k.group) << k.name;
    EXPECT_EQ(page.content()->header()->titleText(), k.group ? u"Group g"_s : u"Ali"_s) << k.name;
  }
}

// The action bar is laid out under the list, not over it: the list scrolls
// to its last card and the page's margin, no further.
TEST_F(GroupAttendanceScreenTest, TheListScrollsToItsLastCardAndNoFurther) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    testing::useGroupsLanguage(lang);
    GroupAttendanceScreen& page = open(u"L1"_s);
    // The low height makes the three cards overflow. With no scroll range, the check of the end
    // would prove little.
    page.resize(900, 520);
    // Lets the layout take the new size before positions are read.
    testing::processEvents();
    auto* scroll = page.content()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* list = scroll->widget();
    int lastCardEnd = 0;
    for (const char* student : {"s1", "s2", "s3"}) {
      GroupAttendanceStudentCard* card = page.content()->cardOf(QString::fromLatin1(student));
      ASSERT_NE(card, nullptr) << student;
      // Card ends are mapped into the scrolled widget, so the scroll position doesn't matter. The
      // largest is kept because the order of the ids need not be the order on screen.
      lastCardEnd = std::max(lastCardEnd, card->mapTo(list, QPoint(0, card->height())).y());
    }
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // At most 16 pixels may follow the last card: in a list 800 high, a card ending at 784 passes
    // and one ending at 780 fails.
    EXPECT_LE(list->height() - lastCardEnd, 16) << list->height() << " for a last card ending at " << lastCardEnd;
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_TRUE(testing::renderToPng(page, testing::screenshotPath(u"group_attendance_scrolled_to_the_end_%1.png"_s
                                                                       .arg(QLatin1String(lang)))));
  }
  testing::useGroupsLanguage("en");
}

// A lesson id without a row makes the load fail. The row is added while the page is open, so the
// same page has to recover through its retry button, without being opened again.
TEST_F(GroupAttendanceScreenTest, AFailedLoadShowsTheFailureAndRetries) {
  GroupAttendanceScreen& page = open(u"missing"_s);
  ASSERT_NE(page.loadFailure(), nullptr);
  EXPECT_EQ(page.content(), nullptr);
  EXPECT_FALSE(page.actionBar()->isVisibleTo(&page));
  EXPECT_FALSE(testing::shownNotice(&page).isEmpty());
  addLessonRow(u"missing"_s, testing::at(2024, 3, 10, 11, 0), u"g"_s, std::nullopt);
  page.loadFailure()->retryButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.content() != nullptr; }, 2000));
  EXPECT_EQ(page.loadFailure(), nullptr);
}

TEST_F(GroupAttendanceScreenTest, SavingAsksAboutJustTheChangedStudents) {
  storeEveryRow();
  GroupAttendanceScreen& page = open(u"L1"_s);
  // The rows are stored, so this press means "Edit"; the next press of the same button saves.
  page.actionBar()->primaryButton()->click();
  changeStatus(u"s2"_s, Status::present);
  // An impact with an amount in it gives the page something to ask about. The fixture returns it
  // for each preview, so it is set before the save.
  previewImpact.droppedAmount = 150;

  page.actionBar()->primaryButton()->click();
  // The fixture notes each preview as student=status. A single element shows that the unchanged s1
  // and s3 were left out.
  EXPECT_EQ(previewed, QStringList{u"s2=attended"_s});
  ConfirmationDialog* question = dialog();
  ASSERT_NE(question, nullptr);
  // While the question is open, the page takes no second save.
  EXPECT_FALSE(page.actionBar()->primaryButton()->isInteractive());
  answer(question, false);
  // Declining drops neither the edit nor the editing mode: the draft says present while the row
  // still says absent.
  EXPECT_EQ(page.editor().state().lifecycle, Lifecycle::editing);
  EXPECT_EQ(findAttendanceEntry(page.editor().state().draft, u"s2"_s)->status, Status::present);
  EXPECT_EQ(storedStatus(u"s2"_s), u"absent"_s);

  // Emptied so that the list shows the second save alone. The preview has to run again, as the
  // declined one settles nothing.
  previewed.clear();
  page.actionBar()->primaryButton()->click();
  question = dialog();
  ASSERT_NE(question, nullptr);
  answer(question, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.editor().state().lifecycle == Lifecycle::saved; }, 2000));
  EXPECT_EQ(previewed, QStringList{u"s2=attended"_s});
  EXPECT_EQ(storedStatus(u"s2"_s), u"attended"_s);
  EXPECT_EQ(storedStatus(u"s1"_s), u"absent"_s);
}

TEST_F(GroupAttendanceScreenTest, ANewDraftWithoutChangesSavesWithoutAsking) {
  GroupAttendanceScreen& page = open(u"L1"_s);
  // The same amount that brings up the question in the test above. Here no student was changed, so
  // no preview is requested and the amount is never seen, yet the untouched draft is still
  // written, with s1 as absent.
  previewImpact.droppedAmount = 150;
  page.actionBar()->primaryButton()->click();
  testing::processEvents();
  EXPECT_TRUE(previewed.isEmpty());
  EXPECT_EQ(page.editor().state().lifecycle, Lifecycle::saved);
  EXPECT_EQ(storedStatus(u"s1"_s), u"absent"_s);
}

TEST_F(GroupAttendanceScreenTest, LeavingWithUnsavedChangesAsksFirst) {
  open(u"L1"_s).requestBack();
  testing::processEvents();
  EXPECT_EQ(closes, 1) << "a clean draft closes at once";

  // A new page, as the first has already asked to close. The counter belongs to the fixture and
  // runs on, so 1 is the starting point for the checks below.
  GroupAttendanceScreen& page = open(u"L1"_s);
  changeStatus(u"s1"_s, Status::present);
  page.requestBack();
  ConfirmationDialog* question = dialog();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->cancelButton()->label(), u"Continue editing"_s);
  EXPECT_EQ(question->confirmButton()->label(), u"Exit without saving"_s);
  answer(question, false);
  // Still 1: staying on the page closes nothing. The exit isn't approved either, so the next
  // request has to ask again.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(page.editor().state().exitApproved);

  page.requestBack();
  question = dialog();
  ASSERT_NE(question, nullptr);
  answer(question, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 2; }, 2000));
  EXPECT_TRUE(page.editor().state().exitApproved);
  // An empty text means no row was written: leaving discards the present mark.
  EXPECT_EQ(storedStatus(u"s1"_s), QString());
}

TEST_F(GroupAttendanceScreenTest, AGivenStudentIsSingledOutAndAScanMarksAttendance) {
  // The result that the fixture's push hands back for the scan. It is set before scanCard()
  // because push answers at once, within the call, which is also why no wait follows the scan.
  pushAnswer = u"s3"_s;
  GroupAttendanceScreen& page = open(u"L1"_s, u"g"_s, u"s2"_s);
  std::vector<GroupAttendanceStudentCard*> shown = page.content()->visibleCards();
  // The lesson has three students, so one card means that the given student narrowed the list.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->student().id, u"s2"_s);
  page.editor().search(QString());
  page.content()->scanCard();
  EXPECT_EQ(opened, QStringList{u"/students/scanner"_s});
  EXPECT_EQ(findAttendanceEntry(page.editor().state().draft, u"s3"_s)->status, Status::present);
  EXPECT_EQ(testing::shownNotice(&page), u"Camil marked attended"_s);
  page.editor().search(u"nobody"_s);
  EXPECT_EQ(page.content()->emptyText(), u"No students match your search."_s);
}

TEST_F(GroupAttendanceScreenTest, ALanguageChangeRedrawsThePageInTheNewLanguage) {
  GroupAttendanceScreen& page = open(u"L1"_s);
  EXPECT_EQ(page.actionBar()->primaryButton()->label(), u"Save attendance"_s);
  testing::useGroupsLanguage("ar");
  // Handed straight to the page and handled within the call. sendEvent() doesn't delete the event,
  // so it can live on the stack, unlike one given to postEvent().
  QEvent change(QEvent::LanguageChange);
  QApplication::sendEvent(&page, &change);
  testing::processEvents();
  EXPECT_EQ(page.actionBar()->primaryButton()->label(), u"حفظ الحضور"_s);
  // The redraw must keep the loaded lesson: the content is there and all three cards are back,
  // with no new open().
  ASSERT_NE(page.content(), nullptr);
  EXPECT_EQ(page.content()->header()->badge()->text(), u"لم يتم تسجيل الحضور"_s);
  EXPECT_EQ(page.content()->visibleCards().size(), 3u);
  testing::useGroupsLanguage("en");
}

}  // namespace
}  // namespace quorvi
