/*
 * Drives the notes card against a fake roster and a fake portal, and checks when saving is
 * offered, what is stored and what the teacher is told. A test changes the roster, reloads the
 * students holder and builds the card with make(); it then edits the field and presses save. The
 * result is read back from the recorded updates, the portal's uploads, the notice and the card
 * itself. The stored notes are the reference throughout: the button follows the difference between
 * them and the field. Uploads are futures that a test can hold open, fail or leave out.
 */
#include "features/student_detail/presentation/widgets/notes/student_notes_tab.h"

#include "guardian_test_support.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPromise>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class StudentNotesTabTest : public testing::GuardianFixture {
protected:
  // The roster is filled before loadStudents, so the holder already has the student and the notes
  // "Good at algebra" when a test builds its card.
  void SetUp() override {
    GuardianFixture::SetUp();
    Student s = testing::guardianStudent();
    s.notes = u"Good at algebra"_s;
    roster = {s};
    students->loadStudents();
  }
  // Without an argument the card gets the current roster entry; passing a student gives it an
  // older copy than the holder has. With withPortal false the portal function stays empty, which
  // stands for a build with no upload service. Each call overwrites tab, so tests that loop delete
  // the old card first.
  StudentNotesTab* make(std::optional<Student> shown = std::nullopt, bool withPortal = true) {
    StudentNotesTab::Dependencies deps;
    deps.students = students;
    if (withPortal) deps.portal = [this] { return &portal; };
    tab = place(new StudentNotesTab(std::move(deps), shown.value_or(roster[0]), QColor(0x1565C0)));
    return tab;
  }
  // Sends real key events at the end of the text, so the existing notes stay in front of what is
  // typed.
  void type(const QString& text) {
    tab->field()->setFocus();
    tab->field()->moveCursor(QTextCursor::End);
    QTest::keyClicks(tab->field(), text);
  }
  // Replaces the whole text as one edit through the cursor, the way a paste over a selection
  // would.
  void setText(const QString& text) {
    tab->field()->selectAll();
    tab->field()->insertPlainText(text);
  }
  // A click on a disabled button does nothing, so a test that expects a save needs enabled() to
  // hold first. The events are processed so that queued work can run before the checks.
  void save() {
    QTest::mouseClick(tab->saveButton(), Qt::LeftButton);
    testing::processEvents();
  }
  [[nodiscard]] bool enabled() const { return tab->saveButton()->isEnabled(); }

  StudentNotesTab* tab = nullptr;
};

TEST_F(StudentNotesTabTest, OnlyARealDifferenceFromTheStoredNotesEnablesSaving) {
  make();
  EXPECT_EQ(tab->field()->toPlainText(), u"Good at algebra"_s);
  EXPECT_FALSE(enabled());

  // Moving the cursor and selecting in the unchanged text.
  QTextCursor cursor = tab->field()->textCursor();
  cursor.movePosition(QTextCursor::Start);
  tab->field()->setTextCursor(cursor);
  QTest::keyClick(tab->field(), Qt::Key_Right);
  QTest::keyClick(tab->field(), Qt::Key_End, Qt::ShiftModifier);
  tab->field()->selectAll();
  EXPECT_FALSE(enabled());
  EXPECT_FALSE(tab->hasUnsavedChanges());

  cursor.movePosition(QTextCursor::End);
  tab->field()->setTextCursor(cursor);
  // The text becomes "Good at algebra!" and Backspace brings it back to the stored notes. The
  // button going off again shows that contents are compared, not merely that an edit took place.
  type(u"!"_s);
  EXPECT_TRUE(enabled());
  QTest::keyClick(tab->field(), Qt::Key_Backspace);
  EXPECT_FALSE(enabled());
  EXPECT_TRUE(updates.empty());
}

TEST_F(StudentNotesTabTest, SavesTheTrimmedTextOverTheHoldersCopyAndUploadsAtOnce) {
  uikit::useTheme(true, false);
  make();
  setText(u"\n  Weak in geometry; revise chapter 3  \n\n"_s);
  ASSERT_TRUE(enabled());
  // Taken before the save, because a successful save also changes the roster entry.
  Student expected = roster[0];
  expected.notes = u"Weak in geometry; revise chapter 3"_s;
  save();

  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], expected);  // only the notes changed
  EXPECT_EQ(portal.uploads, QStringList{u"s1"_s});
  EXPECT_EQ(noticeText(), u"Notes saved successfully"_s);
  EXPECT_EQ(notice()->type(), SnackBarType::info);
  // The field shows what was stored; a cursor move keeps the button off.
  EXPECT_EQ(tab->field()->toPlainText(), u"Weak in geometry; revise chapter 3"_s);
  EXPECT_FALSE(enabled());
  QTest::keyClick(tab->field(), Qt::Key_Home);
  EXPECT_FALSE(enabled());
}

TEST_F(StudentNotesTabTest, AnEmptiedFieldStoresNoNotesAndStillUploads) {
  make();
  // Spaces and a line break trim to nothing, and that is stored as no value rather than as an
  // empty string. The button is on because the result still differs from "Good at algebra".
  setText(u"   \n  "_s);
  ASSERT_TRUE(enabled());
  save();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_FALSE(updates[0].notes.has_value());
  EXPECT_EQ(portal.uploads, QStringList{u"s1"_s});
  EXPECT_EQ(tab->field()->toPlainText(), QString());
  EXPECT_EQ(tab->storedNotes(), QString());
  EXPECT_FALSE(enabled());
}

// The card was built with the student as the host had it; a transfer to
// another group landed in the holder before the save.
TEST_F(StudentNotesTabTest, ASaveAfterATransferKeepsTheNewGroups) {
  // The older copy has to be taken before the roster changes; it still holds the old groups and
  // price.
  const Student asShown = roster[0];
  roster[0].groupIds = {u"g2"_s};
  roster[0].groupEnrollments = {};
  roster[0].sessionPrice = 300;
  students->loadStudents(false);
  make(asShown);
  Student expected = roster[0];
  expected.notes = u"Moved to the evening group"_s;
  setText(u"Moved to the evening group"_s);
  save();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].groupIds, QStringList{u"g2"_s});
  EXPECT_EQ(updates[0].sessionPrice, 300);
  EXPECT_EQ(updates[0], expected);
}

TEST_F(StudentNotesTabTest, ARefusedSaveShowsTheHoldersErrorAndKeepsTheTyping) {
  updateFailure = ValidationFailure(u"ليس لديك صلاحية للقيام بهذا الإجراء."_s);
  make();
  setText(u"New notes"_s);
  save();
  EXPECT_EQ(notice()->type(), SnackBarType::error);
  EXPECT_EQ(noticeText(), u"ليس لديك صلاحية للقيام بهذا الإجراء."_s);
  EXPECT_EQ(tab->field()->toPlainText(), u"New notes"_s);
  // The stored notes stay at the old text after a refusal, so the typed text still differs and the
  // button stays on.
  EXPECT_EQ(tab->storedNotes(), u"Good at algebra"_s);
  EXPECT_TRUE(enabled());  // the teacher can try again
}

TEST_F(StudentNotesTabTest, AFailingOrMissingUploadNeverBlocksTheSave) {
  uikit::useTheme(true, false);
  struct Case {
    const char* what;
    bool registered;
    std::function<QFuture<void>()> answer;
  };
  const Case cases[] = {
      {"no upload service", false, {}},
      {"upload throws", true, []() -> QFuture<void> { throw std::runtime_error("no network"); }},
      {"upload fails", true,
       [] { return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("HTTP 500"))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    portal.answer = c.answer;
    make(std::nullopt, c.registered);
    // The case name doubles as the notes. Each round thus differs from what the round before
    // stored, and the button is enabled every time.
    setText(QString::fromUtf8(c.what));
    // The success text is the same in each round, so the earlier notice is remembered to tell a
    // new one from it.
    AppSnackBarNotice* before = notice();
    save();
    EXPECT_TRUE(uikit::waitUntil([&] { return !tab->isSaving(); }));
    EXPECT_NE(notice(), before);
    EXPECT_EQ(noticeText(), u"Notes saved successfully"_s);
    EXPECT_EQ(roster[0].notes, std::optional<QString>(QString::fromUtf8(c.what)));
    delete tab;
  }
}

TEST_F(StudentNotesTabTest, ASecondPressWhileTheUploadRunsStartsNothing) {
  // A started but unfinished promise keeps the upload running for as long as the test wants. The
  // roster update is already recorded by then, while the notice waits for the upload to end.
  QPromise<void> upload;
  upload.start();
  portal.answer = [&] { return upload.future(); };
  make();
  setText(u"First"_s);
  save();
  EXPECT_TRUE(tab->isSaving());
  EXPECT_FALSE(enabled());
  save();
  // A mouse press and a direct click() are both tried; Qt ignores either on a disabled button, so
  // the count of updates stays at 1.
  tab->saveButton()->click();
  EXPECT_EQ(updates.size(), 1u);
  EXPECT_EQ(noticeText(), QString());
  upload.finish();
  EXPECT_TRUE(uikit::waitUntil([&] { return !tab->isSaving(); }));
  EXPECT_EQ(portal.uploads.size(), 1);
  EXPECT_FALSE(noticeText().isEmpty());
}

TEST_F(StudentNotesTabTest, AReloadReplacesTheTextOnlyWhileNothingIsTyped) {
  make();
  // A reload from elsewhere with new notes, nothing typed: the field follows.
  roster[0].notes = u"Edited on the form"_s;
  students->loadStudents(false);
  EXPECT_EQ(tab->field()->toPlainText(), u"Edited on the form"_s);
  EXPECT_FALSE(enabled());

  // Typing in progress is kept, through the holder and through the host.
  type(u" + more"_s);
  roster[0].notes = u"Edited again"_s;
  students->loadStudents(false);
  Student rebuilt = roster[0];
  tab->setStudent(rebuilt);
  EXPECT_EQ(tab->field()->toPlainText(), u"Edited on the form + more"_s);
  EXPECT_TRUE(enabled());
  // The reference moves to the reloaded notes even though the field keeps the typing, so the
  // button now compares against "Edited again".
  EXPECT_EQ(tab->storedNotes(), u"Edited again"_s);
}

TEST_F(StudentNotesTabTest, TheFieldGrowsFromFiveToEightLinesAndTheButtonKeepsLeft) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    make();
    window->resize(700, 600);
    settle();
    setText(u"one line"_s);
    const int five = tab->field()->height();
    setText(u"1\n2\n3\n4\n5\n6\n7"_s);
    const int seven = tab->field()->height();
    // Twenty lines already pass the limit of eight, so the forty lines below must give the same
    // height.
    setText(QStringList(20, u"line"_s).join(u'\n'));
    const int eight = tab->field()->height();
    setText(QStringList(40, u"line"_s).join(u'\n'));
    EXPECT_LT(five, seven);
    EXPECT_LT(seven, eight);
    EXPECT_EQ(tab->field()->height(), eight);
    settle();
    // Both left edges are mapped into the card's coordinates. The same check runs in Arabic, where
    // a mirrored layout would put the button at the right.
    const QPoint buttonLeft = tab->saveButton()->mapTo(tab, QPoint(0, 0));
    const QPoint fieldLeft = tab->field()->mapTo(tab, QPoint(0, 0));
    EXPECT_EQ(buttonLeft.x(), fieldLeft.x());
    delete tab;
  }
}

TEST_F(StudentNotesTabTest, Screenshots) {
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      QPromise<void> upload;
      upload.start();
      // Set anew in each round, because the function refers to that round's promise. The upload
      // stays open until the second picture has been taken, which keeps the card in its saving
      // state.
      portal.answer = [&] { return upload.future(); };
      make();
      window->resize(420, 460);
      settle();
      ASSERT_TRUE(testing::renderToPng(*window, testing::guardianShot(u"notes_tab"_s, english, dark)));
      setText(english ? u"Needs more practice with fractions."_s : u"محتاج تمرين أكتر على الكسور."_s);
      save();
      ASSERT_TRUE(testing::renderToPng(*window, testing::guardianShot(u"notes_tab_saving"_s, english, dark)));
      upload.finish();
      uikit::waitUntil([&] { return !tab->isSaving(); });
      delete tab;
      // The save stored the sample text. Left there, the dark round would enter the same words as
      // the light one, find no difference and have no save to picture.
      roster[0].notes = u"Good at algebra"_s;
      students->loadStudents(false);
    }
  }
}

}  // namespace
}  // namespace quorvi
