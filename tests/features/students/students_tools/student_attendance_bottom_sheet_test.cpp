/*
 * Drives the attendance sheet over a real host window, with its status write, confirmation and
 * clock replaced by fakes that the fixture owns. open() builds a host, shows the sheet with
 * services() and returns its content view. A press on Save then goes through the confirmation to
 * updateStatus, and the sheet's result lands in closedWith. Tests steer a run through clock,
 * confirmAnswer and failure, and read asked, writes and closedWith after testing::processEvents()
 * has let pending work run.
 */
#include "features/students/presentation/widgets/attendance_sheet/student_attendance_bottom_sheet.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/session_transition_builder.h"

#include "students_tools_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimeZone>

namespace quorvi {
namespace {

using testing::FixedClock;

// Clock settings in the tests are offsets from this instant; UTC keeps it independent of the
// machine's time zone.
const QDateTime kLessonStart(QDate(2026, 12, 16), QTime(17, 0), QTimeZone::utc());

// The duration stays unset, which the 60-minute check in the first test relies on.
Session sheetLesson(QString status = QStringLiteral("scheduled"), std::optional<int> score = std::nullopt,
                    std::optional<QString> homework = std::nullopt, std::optional<QString> notes = std::nullopt) {
  Session s;
  s.id = QStringLiteral("les-1");
  s.studentId = QStringLiteral("st-1");
  s.scheduledAt = kLessonStart;
  s.status = std::move(status);
  s.performanceScore = score;
  s.homework = std::move(homework);
  s.notes = std::move(notes);
  return s;
}

Student sheetStudent() {
  Student st;
  st.id = QStringLiteral("st-1");
  st.name = QStringLiteral("مريم خالد");
  st.code = QStringLiteral("ST-0042");
  st.grade = QStringLiteral("الصف الثاني الثانوي");
  // Set but empty, so the information box has a value to leave out; the expected rows hold no line
  // for it.
  st.phone = QString();
  st.parentPhone = QStringLiteral("01012345678");
  st.educationType = QStringLiteral("center");
  // Individual enrollment together with a non-empty groupIds is what the box shows as "Private +
  // Groups".
  st.enrollmentType = student_values::kIndividual;
  st.groupIds = {QStringLiteral("g1")};
  return st;
}

class StudentAttendanceBottomSheetTest : public ::testing::Test {
protected:
  void SetUp() override { testing::useStudentsToolsLanguage("en"); }

  StudentAttendanceSheetServices services() {
    StudentAttendanceSheetServices s;
    s.updateStatus = [this](const UpdateStatusParams& p) -> Result<Unit> {
      // Recorded before the failure check, so a write that fails still counts in writes.
      writes.push_back(p);
      if (failure) return std::unexpected(*failure);
      return Unit{};
    };
    s.confirm = [this](QWidget*, const QString& status, const QString& id) {
      // Status and lesson id are joined into one string, such as "attended@les-1", so a test can
      // compare whole calls.
      asked.push_back(status + u'@' + id);
      // The future is already finished when the sheet gets it, so no dialog appears and running
      // the event loop is enough to go on.
      return QtFuture::makeReadyFuture(confirmAnswer);
    };
    // The sheet gets a function and not a time, so clock.set() after opening changes what it reads
    // next.
    s.now = clock.fn();
    return s;
  }

  // The sheet opened over a shown window; `closedWith` records its result.
  StudentAttendanceBottomSheetView* open(const Session& lesson, const Student& student = sheetStudent()) {
    // The new host is built first, then reset() deletes the former one with its children. A view
    // from an earlier open() must not be used after this point.
    host.reset(testing::studentsToolsHost());
    AppBottomSheet* sheet = StudentAttendanceBottomSheet::show(
        host.get(), lesson, student, [this](std::optional<bool> saved) { closedWith.push_back(saved); }, services());
    testing::processEvents();
    return qobject_cast<StudentAttendanceBottomSheetView*>(sheet->content());
  }

  // In the content drawn last (the one before it may still await deletion).
  QAbstractButton* button(StudentAttendanceBottomSheetView* view, const QString& name) {
    // Looked up afresh on each call because a redraw replaces the content; a pointer kept across a
    // redraw could belong to the old one. An unknown name gives null.
    return view->transitions()->content()->findChild<QAbstractButton*>(name);
  }
  QLabel* notStartedLine(StudentAttendanceBottomSheetView* view) {
    return view->transitions()->content()->findChild<QLabel*>("StudentAttendanceNotStarted");
  }

  // Five minutes into the lesson, so a sheet opens unlocked unless a test moves the clock first.
  FixedClock clock{kLessonStart.addSecs(300)};
  bool confirmAnswer = true;
  std::optional<Failure> failure;
  std::vector<UpdateStatusParams> writes;
  QStringList asked;
  // One entry per close: true after a save, nullopt after a dismissal. An empty vector means the
  // sheet has not reported closing.
  std::vector<std::optional<bool>> closedWith;
  // Declared last so it is destroyed first, while the members that the fakes reach through `this`
  // still exist.
  std::unique_ptr<QWidget> host;
};

TEST_F(StudentAttendanceBottomSheetTest, InitialValuesComeFromTheLesson) {
  // Statuses the sheet has no choice for (scheduled, postponed, cancelled) start as "attended",
  // and a homework value other than "done" or "not_done" starts as no answer.
  struct Case {
    Session lesson;
    QString status;
    std::optional<int> rating;
    std::optional<bool> homework;
    QString notes;
    // Kept apart from rating because the two can differ: a stored score of 9 stays 9 in rating()
    // but fills just the five stars there are.
    int filledStars;
  } cases[] = {
      {sheetLesson("scheduled"), "attended", std::nullopt, std::nullopt, "", 0},
      {sheetLesson("absent", 3, QStringLiteral("done"), QStringLiteral("late")), "absent", 3, true, "late", 3},
      {sheetLesson("excused", 9, QStringLiteral("not_done")), "excused", 9, false, "", 5},
      {sheetLesson("postponed", std::nullopt, QStringLiteral("partly")), "attended", std::nullopt, std::nullopt, "", 0},
      {sheetLesson("cancelled"), "attended", std::nullopt, std::nullopt, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lesson.status.toStdString());
    StudentAttendanceBottomSheetView* view = open(c.lesson);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->selectedStatus(), c.status);
    EXPECT_EQ(view->rating(), c.rating);
    EXPECT_EQ(view->homeworkDone(), c.homework);
    EXPECT_EQ(view->notesField()->toPlainText(), c.notes);
    EXPECT_TRUE(button(view, "AttendanceStatus_" + c.status)->isChecked());
    // An empty optional equals neither true nor false, so with no answer both homework buttons
    // must be unchecked.
    EXPECT_EQ(button(view, "HomeworkDone")->isChecked(), c.homework == true);
    EXPECT_EQ(button(view, "HomeworkNotDone")->isChecked(), c.homework == false);
    int filled = 0;
    for (int n = 1; n <= 5; ++n) filled += button(view, QStringLiteral("RatingStar%1").arg(n))->isChecked();
    EXPECT_EQ(filled, c.filledStars);
  }
  // Without a duration the lesson lasts 60 minutes.
  StudentAttendanceBottomSheetView* view = open(sheetLesson());
  EXPECT_EQ(view->timeWindow().end(), kLessonStart.addSecs(3600));
}

TEST_F(StudentAttendanceBottomSheetTest, TheInformationBoxLeavesOutEmptyValues) {
  StudentAttendanceBottomSheetView* view = open(sheetLesson());
  using Rows = std::vector<std::pair<QString, QString>>;
  // The whole list is compared, so the order of the rows and the absence of extra ones are checked
  // too.
  EXPECT_EQ(view->infoRows(), (Rows{{"Code:", "ST-0042"},
                                    {"Grade:", "الصف الثاني الثانوي"},
                                    {"Parent phone:", "01012345678"},
                                    {"Education type:", "In person"},
                                    {"Enrollment type:", "Private + Groups"}}));
}

TEST_F(StudentAttendanceBottomSheetTest, ReadOnlyBeforeTheStartAndUnlockedAtTheStart) {
  clock.set(kLessonStart.addSecs(-60));
  StudentAttendanceBottomSheetView* view = open(sheetLesson());
  EXPECT_FALSE(view->isStarted());
  EXPECT_NE(notStartedLine(view), nullptr);
  EXPECT_FALSE(view->saveButton()->isEnabled());
  EXPECT_FALSE(button(view, "AttendanceStatus_absent")->isEnabled());
  EXPECT_FALSE(button(view, "RatingStar3")->isEnabled());
  EXPECT_TRUE(view->notesField()->isReadOnly());
  // The one timer wakes the sheet exactly at the start.
  EXPECT_EQ(view->transitions()->nextRefreshAt(), std::optional<QDateTime>(kLessonStart));

  // The start itself counts as started: one minute earlier the sheet was locked, at exactly 17:00
  // it is open.
  clock.set(kLessonStart);
  // Setting the fixed clock does not make a real timer fire, so the refresh is asked for by hand.
  view->transitions()->refresh();
  testing::processEvents();
  EXPECT_TRUE(view->isStarted());
  EXPECT_EQ(notStartedLine(view), nullptr);
  EXPECT_TRUE(view->saveButton()->isEnabled());
  EXPECT_FALSE(view->notesField()->isReadOnly());
  // click() does nothing on a disabled button, so the changed status also proves that the choice
  // was unlocked.
  button(view, "AttendanceStatus_absent")->click();
  EXPECT_EQ(view->selectedStatus(), QStringLiteral("absent"));
}

TEST_F(StudentAttendanceBottomSheetTest, NotesAreTrimmedAndBlankNotesAreSavedAsNone) {
  struct Case {
    QString typed;
    std::optional<QString> saved;
  } cases[] = {{"   ", std::nullopt}, {"", std::nullopt}, {"  good work \n", "good work"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Both are cleared for each case, while asked is left to grow and is checked once after the
    // loop with three entries.
    writes.clear();
    closedWith.clear();
    // The "?" is the homework argument, not the notes. It is neither "done" nor "not_done", so the
    // expected write ends with no value for it.
    StudentAttendanceBottomSheetView* view = open(sheetLesson("scheduled", std::nullopt, QStringLiteral("?")));
    view->notesField()->setPlainText(c.typed);
    button(view, "RatingStar4")->click();
    view->saveButton()->click();
    testing::processEvents();
    ASSERT_EQ(writes.size(), 1u);
    UpdateStatusParams expected{"les-1", "attended", 4, c.saved, std::nullopt};
    EXPECT_EQ(writes[0], expected);
    EXPECT_EQ(closedWith, (std::vector<std::optional<bool>>{true}));
  }
  EXPECT_EQ(asked, (QStringList{"attended@les-1", "attended@les-1", "attended@les-1"}));
}

TEST_F(StudentAttendanceBottomSheetTest, ADeclinedConfirmationWritesNothing) {
  confirmAnswer = false;
  StudentAttendanceBottomSheetView* view = open(sheetLesson());
  button(view, "AttendanceStatus_excused")->click();
  view->saveButton()->click();
  testing::processEvents();
  // The question was asked with the new choice, so it is the answer that stopped the write.
  EXPECT_EQ(asked, QStringList{"excused@les-1"});
  EXPECT_TRUE(writes.empty());
  EXPECT_FALSE(view->isSaving());
  EXPECT_TRUE(closedWith.empty());
  EXPECT_EQ(view->selectedStatus(), QStringLiteral("excused"));
}

TEST_F(StudentAttendanceBottomSheetTest, NothingIsAskedOrWrittenWhenSavePressedBeforeTheStart) {
  StudentAttendanceBottomSheetView* view = open(sheetLesson());
  // Drawn started, but the clock says otherwise when Save is pressed.
  clock.set(kLessonStart.addSecs(-30));
  // Called directly so that submitAttendance() has to read the clock itself; it must stop before
  // the confirmation, not merely before the write.
  view->submitAttendance();
  testing::processEvents();
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(writes.empty());
}

TEST_F(StudentAttendanceBottomSheetTest, AFailedWriteKeepsTheSheetOpenWithTheChoices) {
  failure = WorkspacePermissionFailure::instance();
  StudentAttendanceBottomSheetView* view = open(sheetLesson());
  button(view, "HomeworkNotDone")->click();
  view->saveButton()->click();
  testing::processEvents();
  EXPECT_EQ(writes.size(), 1u);
  EXPECT_FALSE(view->isSaving());
  // Save is usable again after the failure, so the user can retry with the same choices.
  EXPECT_TRUE(view->saveButton()->isEnabled());
  EXPECT_EQ(view->homeworkDone(), std::optional<bool>(false));
  EXPECT_TRUE(closedWith.empty());

  // A dismissed sheet closes with nothing.
  AppBottomSheet::enclosing(view)->dismiss();
  testing::processEvents();
  EXPECT_EQ(closedWith, (std::vector<std::optional<bool>>{std::nullopt}));
}

TEST_F(StudentAttendanceBottomSheetTest, Screenshots) {
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      testing::useStudentsToolsLanguage(lang, dark);
      clock.set(kLessonStart.addSecs(-120));
      open(sheetLesson("scheduled", std::nullopt, std::nullopt, QStringLiteral("راجع الدرس الثالث")));
      EXPECT_TRUE(testing::renderToPng(*host, testing::studentsToolsShot(QStringLiteral("attendance_before"), lang, dark)));
      clock.set(kLessonStart.addSecs(600));
      // Opening again replaces the host, so the second picture shows this sheet and not the locked
      // one.
      StudentAttendanceBottomSheetView* view = open(sheetLesson("absent", 4, QStringLiteral("done")));
      (void)view;
      EXPECT_TRUE(testing::renderToPng(*host, testing::studentsToolsShot(QStringLiteral("attendance_after"), lang, dark)));
    }
  }
}

}  // namespace
}  // namespace quorvi
