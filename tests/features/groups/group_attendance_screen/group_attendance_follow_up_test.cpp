// The follow-up buttons of the attendance page: what reaches the parent
// report from the draft, the error while the follow-up is not installed,
// and the checks before the report launcher is called.
#include "features/daily_followup/presentation/daily_parent_report_launcher.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_content.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_follow_up.h"
#include "features/groups/presentation/widgets/attendance/group_attendance_student_card.h"

#include "group_attendance_screen_test_support.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using Status = GroupAttendanceStatus;

// Drives the send buttons of the attendance page against a report service and a launcher that stay
// in memory. The stub answers from its public link and phone, the recorder keeps what it is
// handed, and the draft loader gives s1 to s3 a follow-up draft each. The fixture wires these into
// the services that open() copies into the page, so that has to happen first; the stub's fields
// can still change later, because the page shares the same object. Empty recorder lists then show
// that a check stopped a send, and filled ones show the facts taken from the editor's draft.
class StubReports final : public DailyFollowUpReportService {
public:
  Result<std::optional<StudentSessionFollowUpProjection>> resolveProjection(const QString&, const QString&) override {
    return std::optional<StudentSessionFollowUpProjection>();
  }
  Result<std::vector<DailyStudentReportData>> buildSessionReports(const QString&) override {
    return std::vector<DailyStudentReportData>{student(u"s1"_s)};
  }
  // Reads link at the time of the call, so a test can change it between two clicks on the same
  // page.
  Result<DailyGroupReportData> buildGroupReport(const QString& sessionId) override {
    DailyGroupReportData data;
    data.sessionId = sessionId;
    data.whatsappGroupLink = link;
    data.students = {student(u"s1"_s)};
    return data;
  }
  // Answers for whatever id is asked, even one outside the group report above, which lets the card
  // of s2 send.
  Result<DailyStudentReportData> buildStudentReport(const QString&, const QString& studentId) override {
    return student(studentId);
  }
  Result<std::vector<FollowUpFieldConfig>> getEditableFieldDefinitions() override {
    return std::vector<FollowUpFieldConfig>();
  }
  DailyStudentReportData student(const QString& id) const {
    DailyStudentReportData r;
    r.studentId = id;
    r.studentName = u"Ali"_s;
    r.parentPhone = phone;
    return r;
  }
  std::optional<QString> link = u"https://chat.whatsapp.com/abc"_s;
  // Eleven digits, enough to pass the phone check; one test swaps in a shorter number.
  std::optional<QString> phone = u"01001234567"_s;
};

// Opens nothing. Each call adds one element, so the list sizes count the calls. The lists students
// and studentFacts grow together: the same index belongs to the same call.
class RecordingLauncher final : public DailyParentReportLauncher {
public:
  void openGroup(QWidget*, const QMap<QString, DailyFollowUpDraft>&, const DailyGroupReportData&,
                 const std::vector<DailyStudentReportData>&,
                 const QMap<QString, ParentDailyReportFactOverrides>& overrides) override {
    groups << overrides;
  }
  void openStudent(QWidget*, const DailyFollowUpDraft&, const DailyStudentReportData& report,
                   const std::optional<ParentDailyReportFactOverrides>& overrides) override {
    students << report.studentId;
    studentFacts << overrides;
  }
  // One map per group send, keyed by student id.
  QList<QMap<QString, ParentDailyReportFactOverrides>> groups;
  QStringList students;
  // An empty optional means that the page passed no facts at all, which differs from facts whose
  // fields are empty.
  QList<std::optional<ParentDailyReportFactOverrides>> studentFacts;
};

/// Follow-up drafts for every student of the lesson.
class AllFollowUps final : public DailyFollowUpDraftLoader {
public:
  // The drafts are default-constructed, so a late mark that reaches the launcher can't come from
  // here; it has to come from the editor's entry.
  Result<DailyFollowUpDraftBundle> load(const QString&) override {
    DailyFollowUpDraftBundle bundle;
    for (const char* s : {"s1", "s2", "s3"}) {
      bundle.drafts.insert(QString::fromLatin1(s), DailyFollowUpDraft{});
    }
    return bundle;
  }
  Result<Unit> save(const QString&, const QMap<QString, DailyFollowUpDraft>&) override { return Unit{}; }
  Result<Unit> saveHomeworkStatus(const QString&, HomeworkStatus, const QString&) override { return Unit{}; }
};

// Converts an entry directly, without a page or an editor. A performance of excellent becomes the
// rating 5. Homework set to false has to come out as known and not done, so both the value and its
// has-flag are checked.
TEST(AttendanceParentReportOverridesTest, TheDraftValuesBecomeReportFacts) {
  GroupAttendanceEntry entry;
  entry.studentId = u"s1"_s;
  entry.status = Status::late;
  entry.performance = StudentPerformance::excellent;
  entry.isHomeworkDone = false;
  entry.recitationScore = 8;
  entry.recitationMaxScore = 10;
  entry.note = u"Well done"_s;
  entry.examScore = 19;
  const ParentDailyReportFactOverrides facts = attendanceParentReportOverrides(entry);
  EXPECT_EQ(facts.attendance, ReportAttendance::late);
  EXPECT_EQ(facts.performanceRating, 5);
  EXPECT_EQ(facts.homeworkDone, false);
  EXPECT_EQ(facts.recitationScore, 8);
  EXPECT_EQ(facts.recitationMaxScore, 10);
  EXPECT_EQ(facts.teacherNote, u"Well done"_s);
  EXPECT_TRUE(facts.hasPerformanceRating && facts.hasHomeworkDone && facts.hasRecitation && facts.hasTeacherNote);

  // The pairs besides late, which is covered above. Only present changes its name on the way, to
  // attended.
  const std::pair<Status, ReportAttendance> statuses[] = {{Status::present, ReportAttendance::attended},
                                                          {Status::absent, ReportAttendance::absent},
                                                          {Status::excused, ReportAttendance::excused}};
  for (const auto& [status, attendance] : statuses) {
    entry.status = status;
    EXPECT_EQ(attendanceParentReportOverrides(entry).attendance, attendance);
  }
  // An entry without a performance must give an empty rating, not 0 and not the 5 of the earlier
  // conversions.
  entry.performance.reset();
  EXPECT_EQ(attendanceParentReportOverrides(entry).performanceRating, std::nullopt);
}

class GroupAttendanceFollowUpTest : public testing::AttendanceScreenFixture {
protected:
  // Call it before open(): the editor takes followUps and the page takes a copy of
  // followUpServices when they are built, so a later call would not reach them. A test that skips
  // it keeps the base fixture's empty services.
  void install() {
    followUps = std::make_shared<AllFollowUps>();
    followUpServices.reports = reports;
    followUpServices.launcher = launcher;
  }
  // Looked up on each call, so it follows the page that is open now. It needs a group lesson, as
  // the header of a private one has no send button.
  GroupAttendanceGroupSendButton* groupButton() { return screen->content()->header()->sendButton(); }
  // The id has to belong to a card of the open page, since the card is used without a null check.
  QAbstractButton* studentButton(const QString& id) {
    return screen->content()->cardOf(id)->findChild<GroupAttendanceQuickSendButton*>();
  }
  std::shared_ptr<StubReports> reports = std::make_shared<StubReports>();
  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

TEST_F(GroupAttendanceFollowUpTest, WithoutTheFollowUpServicesBothButtonsEndInTheSendError) {
  open(u"L1"_s);
  const QString error = GroupAttendanceFollowUp::sendErrorText(true);
  // Pins the English wording once, so the later comparisons with error can't succeed on two empty
  // texts.
  EXPECT_EQ(error, u"Couldn't save changes and send the follow-up. Try again."_s);
  groupButton()->click();
  EXPECT_EQ(testing::shownNotice(screen.get()), error);
  // A failed send has to release the button, or the user could not try again.
  EXPECT_FALSE(groupButton()->isSending());
  // Takes the first notice away. Otherwise the last expectation would pass on the old text even if
  // the student button did nothing.
  AppSnackBarHost::of(screen.get()).hideCurrent();
  testing::processEvents();
  studentButton(u"s2"_s)->click();
  EXPECT_EQ(testing::shownNotice(screen.get()), error);
}

TEST_F(GroupAttendanceFollowUpTest, AShortParentPhoneGivesTheLastingNoticeThatOpensTheStudent) {
  install();
  // Seven digits: a number is there but not accepted, so the check looks at more than an empty
  // value.
  reports->phone = u"0123456"_s;
  open(u"L1"_s);
  studentButton(u"s1"_s)->click();
  AppSnackBarNotice* notice = AppSnackBarHost::of(screen.get()).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), u"No parent WhatsApp number on file"_s);
  EXPECT_EQ(notice->actionLabel(), u"Fix number"_s);
  // The first QPushButton below the notice is its action. Pressing it ends in a callback set by
  // open(), which adds the path to opened.
  notice->findChild<QPushButton*>()->click();
  EXPECT_EQ(opened, QStringList{u"/students/s1"_s});
  EXPECT_TRUE(launcher->students.isEmpty());
}

// One page goes through three stages: a blank link, a recitation score that can't be sent, then a
// draft that can. The order matters, because the launcher lists must still be empty when the first
// two stages are checked.
TEST_F(GroupAttendanceFollowUpTest, TheChecksBeforeTheLauncherAndTheDraftItReports) {
  install();
  // Two spaces: a link that has a value but is blank must count as no link.
  reports->link = u"  "_s;
  GroupAttendanceScreen& page = open(u"L1"_s);
  groupButton()->click();
  EXPECT_EQ(testing::shownNotice(&page), u"Add the WhatsApp group link in group settings first."_s);
  EXPECT_TRUE(launcher->groups.isEmpty());

  reports->link = u"https://chat.whatsapp.com/abc"_s;
  // A copy of the untouched entry. The late mark further down is built from it too, so by then the
  // score of 7 is gone and no longer stops the send.
  GroupAttendanceEntry s2 = *findAttendanceEntry(page.editor().state().draft, u"s2"_s);
  // Changes the score alone and leaves the maximum as it was. Neither button may reach the
  // launcher with that.
  page.editor().updateEntry(s2.copyWith({.recitationScore = 7}));
  groupButton()->click();
  EXPECT_EQ(testing::shownNotice(&page), GroupAttendanceFollowUp::sendErrorText(true));
  studentButton(u"s2"_s)->click();
  EXPECT_TRUE(launcher->groups.isEmpty());
  EXPECT_TRUE(launcher->students.isEmpty());

  // A late mark not saved yet reaches both reports.
  page.editor().updateEntry(s2.copyWith({.status = Status::late}));
  groupButton()->click();
  // Stops the test if nothing was recorded, as front() needs a non-empty list. Exactly 1 also
  // shows that the two refused group clicks left nothing behind.
  ASSERT_EQ(launcher->groups.size(), 1);
  EXPECT_EQ(launcher->groups.front().value(u"s2"_s).attendance, ReportAttendance::late);
  // Facts go out for all three students although the stub's group report lists s1 alone, so the
  // map follows the draft and not the report.
  EXPECT_EQ(launcher->groups.front().size(), 3);
  studentButton(u"s2"_s)->click();
  EXPECT_EQ(launcher->students, QStringList{u"s2"_s});
  ASSERT_TRUE(launcher->studentFacts.front().has_value());
  EXPECT_EQ(launcher->studentFacts.front()->attendance, ReportAttendance::late);
  EXPECT_EQ(page.editor().state().lifecycle, AttendanceEditorLifecycle::newDraft) << "a send saves nothing";
}

}  // namespace
}  // namespace quorvi
