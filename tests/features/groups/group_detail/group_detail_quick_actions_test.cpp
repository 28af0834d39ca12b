// The group page's quick actions: eight tiles in order with their targets,
// and the add-student flow with its batch notices and silent reloads.
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_quick_actions.h"

#include "group_detail_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Builds the row of tiles for group g1 with its first two roster students as members, and counts
// the two page callbacks. Navigation is recorded by the base fixture, so a test can later run a
// page's result callback as if that page had closed.
class GroupDetailQuickActionsTest : public testing::GroupDetailFixture {
protected:
  GroupDetailQuickActions* actions(GroupDetailQuickActions::Services services) {
    // Replaces any push the test has set: paths are read from the recorded pushes.
    services.push = recorder();
    const std::vector<Student> members(roster.begin(), roster.begin() + 2);
    return place(new GroupDetailQuickActions(
        testing::detailGroup(), members, [this] { ++changes; }, [this] { ++payments; }, students, groups,
        std::move(services)));
  }
  // Runs of the on-changed callback, which is how the tiles tell the page to refresh.
  int changes = 0;
  int payments = 0;
};

TEST_F(GroupDetailQuickActionsTest, TheEightTilesComeInOrderAndOpenTheirTargets) {
  uikit::useTheme(true, false);
  QStringList opened;
  // The closing callbacks are kept and not run at once, so the test can first check that opening
  // alone changes nothing.
  std::function<void(std::optional<bool>)> dueDone;
  std::function<void()> scanClosed;
  std::optional<CertificateComposerArgs> composer;
  GroupDetailQuickActions::Services services;
  services.openQuickAttendance = [&](QWidget*, const StudentGroup& g, std::vector<Student> list,
                                     std::function<void()> closed) {
    opened << u"scan:"_s + g.id + u":"_s + QString::number(list.size());
    scanClosed = std::move(closed);
  };
  services.openAdditionalDue = [&](QWidget*, const StudentGroup& g, std::function<void(std::optional<bool>)> done) {
    opened << u"due:"_s + g.id;
    dueDone = std::move(done);
  };
  services.openCertificateComposer = [&](const CertificateComposerArgs& args) { composer = args; };
  GroupDetailQuickActions* row = actions(std::move(services));
  EXPECT_EQ(row->labels(), (QStringList{u"Quick Scan"_s, u"Daily follow-up"_s, u"Add Student"_s, u"Record Payment"_s,
                                        u"Additional due"_s, u"Exams"_s, u"Parent Reports"_s, u"Create certificates"_s}));
  // Clicks the tiles from first to last, so the recorded order below is the order of the tiles.
  for (QuickActionCard* tile : row->tiles()) tile->click();
  testing::processEvents();

  // The 2 is the size of the member list that the scan received.
  EXPECT_EQ(opened, (QStringList{u"scan:g1:2"_s, u"due:g1"_s}));
  EXPECT_EQ(payments, 1);
  EXPECT_EQ(pushedPaths(), (QStringList{u"/groups/g1/sessions"_s, u"/groups/g1/exams"_s, u"/groups/g1/parent-reports"_s}));
  // Each pushed page gets the group itself as its extra; a different type would throw here.
  for (const testing::RecordedPush& p : pushes) EXPECT_EQ(std::any_cast<StudentGroup>(p.extra).id, u"g1"_s);
  ASSERT_TRUE(composer.has_value());
  CertificateComposerArgs expected;
  // Only the group id is set, so the comparison also requires the other arguments to be at their
  // defaults.
  expected.groupId = u"g1"_s;
  EXPECT_EQ(*composer, expected);

  // What may change the page runs on-changed when it closes; an additional
  // due only when one was issued; parent reports never.
  EXPECT_EQ(changes, 0);
  // The scan, the sessions page and the exams page add one each, giving 3. A due closed with false
  // or without an answer adds nothing; the one answered with true makes it 4.
  scanClosed();
  pushes[0].onResult({});
  pushes[1].onResult({});
  EXPECT_FALSE(static_cast<bool>(pushes[2].onResult));
  dueDone(false);
  dueDone(std::nullopt);
  EXPECT_EQ(changes, 3);
  dueDone(true);
  EXPECT_EQ(changes, 4);
}

TEST_F(GroupDetailQuickActionsTest, TheAddStudentFlowReportsBatchesAndReloadsSilently) {
  uikit::useTheme(true, false);
  // The first load is done up front, so the reloads below start from a loaded list and can be
  // silent.
  students->loadStudents();
  using Choice = GroupAddStudentAction;
  struct Case {
    const char* what;
    std::optional<Choice> choice;
    // An empty value stands for a page that was left without a result.
    std::any pageResult;                                 // bulk page and new-student form
    std::optional<GroupMembershipBatchResult> existing;  // add-existing sheet
    QString expectedPush;
    QString notice;  // empty: none
    SnackBarType type = SnackBarType::success;
    bool reloads = false;
  };
  // The processed total is the sum of the three counts, as in 5 + 2 + 1 = 8. One failure is enough
  // for the error type, even when others were added, and 0/0/2 still reloads. A bulk page left
  // empty does nothing, but the new-student form reloads even when it returns no result.
  const std::vector<Case> cases = {
      {"dismissed", std::nullopt, {}, std::nullopt, {}, {}, SnackBarType::success, false},
      {"bulk 5/2/1", Choice::bulkImport, BulkStudentAddResult{5, 2, 1}, std::nullopt,
       u"/groups/g1/bulk-add-students"_s, u"8 processed: 5 added, 2 skipped, 1 failed"_s, SnackBarType::error, true},
      {"bulk 3/1/0", Choice::bulkImport, BulkStudentAddResult{3, 1, 0}, std::nullopt,
       u"/groups/g1/bulk-add-students"_s, u"4 processed: 3 added, 1 skipped, 0 failed"_s, SnackBarType::success, true},
      {"bulk left empty", Choice::bulkImport, {}, std::nullopt, u"/groups/g1/bulk-add-students"_s, {},
       SnackBarType::success, false},
      {"existing 2/1/0", Choice::selectExisting, {}, GroupMembershipBatchResult{2, 1, 0}, {},
       u"3 processed: 2 added, 1 already in group, 0 failed"_s, SnackBarType::success, true},
      {"existing 0/0/2", Choice::selectExisting, {}, GroupMembershipBatchResult{0, 0, 2}, {},
       u"2 processed: 0 added, 0 already in group, 2 failed"_s, SnackBarType::error, true},
      {"existing closed", Choice::selectExisting, {}, std::nullopt, {}, {}, SnackBarType::success, false},
      {"new form closed unsaved", Choice::createNew, {}, std::nullopt, u"/students/add?groupId=g1"_s, {},
       SnackBarType::success, true},
  };
  for (const Case& c : cases) {
    GroupDetailQuickActions::Services services;
    services.chooseAddStudent = [&c](QWidget*, const StudentGroup&,
                                     std::function<void(std::optional<GroupAddStudentAction>)> done) {
      // Answers at once, so the whole choice step runs inside startAddStudent.
      done(c.choice);
    };
    services.addExistingStudents = [&c](QWidget*, const StudentGroup& g,
                                        std::function<void(std::optional<GroupMembershipBatchResult>)> done) {
      EXPECT_EQ(g.id, u"g1"_s);
      done(c.existing);
    };
    pushes.clear();
    changes = 0;
    // A notice from an earlier case may still be showing, so a new one is recognised by a changed
    // pointer.
    AppSnackBarNotice* before = notice();
    GroupDetailQuickActions* row = actions(std::move(services));
    // The counters run on through all cases, so each case compares against its own starting
    // values.
    const int loads = studentLoads;
    const int loading = studentsLoadingStates;
    groupsEnv.calls.clear();

    row->startAddStudent();
    if (!c.expectedPush.isEmpty()) {
      ASSERT_EQ(pushedPaths(), QStringList{c.expectedPush}) << c.what;
      // Plays the closing of the pushed page; bulk notices and reloads can only follow from this
      // call.
      pushes[0].onResult(c.pageResult);
    } else {
      EXPECT_TRUE(pushes.empty()) << c.what;
    }
    testing::processEvents();

    if (c.notice.isEmpty()) {
      EXPECT_EQ(notice(), before) << c.what;
    } else {
      ASSERT_NE(notice(), before) << c.what;
      ASSERT_NE(notice(), nullptr) << c.what;
      EXPECT_EQ(notice()->message(), c.notice) << c.what;
      EXPECT_EQ(notice()->type(), c.type) << c.what;
    }
    EXPECT_EQ(studentLoads - loads, c.reloads ? 1 : 0) << c.what;
    EXPECT_EQ(groupsEnv.calls.contains(u"getGroups(1)"_s), c.reloads) << c.what;
    EXPECT_EQ(changes, c.reloads ? 1 : 0) << c.what;
    // The students were fetched again, but no further loading state was seen: that is what makes
    // the reload silent.
    EXPECT_EQ(studentsLoadingStates, loading) << c.what;
    delete row;
  }
}

TEST_F(GroupDetailQuickActionsTest, TheBatchSummaryReadsTheSameInArabic) {
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(QLocale::Arabic));
  // The last argument picks the wording of the middle count: false says skipped, true says already
  // there. The totals are sums again, 5 + 2 + 1 = 8 and 2 + 1 + 0 = 3.
  EXPECT_EQ(GroupDetailQuickActions::batchSummary(ar, 5, 2, 1, false), u"تمت معالجة 8: أُضيف 5، تم تخطي 2، فشل 1"_s);
  EXPECT_EQ(GroupDetailQuickActions::batchSummary(ar, 2, 1, 0, true), u"تمت معالجة 3: أُضيف 2، موجود بالفعل 1، فشل 0"_s);
}

}  // namespace
}  // namespace quorvi
