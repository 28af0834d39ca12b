// Moves out of the performance report, through a recording navigator.
#include "features/reports/presentation/widgets/performance_report/performance_report_navigation.h"

#include "core/error/failures.h"
#include "features/groups/domain/groups_repository.h"

#include "test_support.h"

#include <QFuture>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvi {
namespace perf_nav_test {

using namespace Qt::StringLiterals;
using ::testing::_;
using ::testing::Return;

// Stands in for the groups store. The tests set expectations on getGroupById alone, and override
// makes the compiler reject a signature that differs from the interface.
class FakeGroups final : public GroupsRepository {
public:
  MOCK_METHOD(Result<std::vector<StudentGroup>>, getGroups, (const QString&), (override));
  MOCK_METHOD(Result<StudentGroup>, getGroupById, (const QString&), (override));
  MOCK_METHOD(Result<QStringList>, getActiveStudentIdsForGroup, (const QString&), (override));
  MOCK_METHOD(Result<StudentGroup>, createGroup, (const StudentGroup&, const QStringList&), (override));
  MOCK_METHOD(Result<Unit>, deleteGroup, (const QString&), (override));
  MOCK_METHOD(Result<Unit>, addStudentToGroup, (const QString&, const QString&), (override));
  MOCK_METHOD(Result<GroupMembershipBatchResult>, addStudentsToGroup,
              (const QString&, const QStringList&, const GroupEnrollment&), (override));
  MOCK_METHOD(Result<GroupUpdate>, updateGroup, (const StudentGroup&), (override));
  MOCK_METHOD(Result<Unit>, repriceUpcomingDues, (const QString&), (override));
};

// Keeps what the navigation code asks for instead of opening pages. Each push adds one entry to
// both pushed and extras, so equal indexes belong together. A test clears shown to act as a view
// that was closed, and sets repo to supply the lookups.
struct Recording final : PerformanceReportNavigator {
  void push(const QString& location, std::any extra) override {
    pushed.push_back(location);
    extras.push_back(std::move(extra));
  }
  void openStudentList(PerformanceStudentListArgs args) override { lists.push_back(std::move(args)); }
  [[nodiscard]] bool isShown() const override { return shown; }
  [[nodiscard]] std::shared_ptr<GroupsRepository> groups() const override { return repo; }

  QStringList pushed;
  std::vector<std::any> extras;
  std::vector<PerformanceStudentListArgs> lists;
  bool shown = true;
  std::shared_ptr<GroupsRepository> repo;
};

TEST(PerformanceReportNavigationTest, AttendanceLocationsUseWesternDigits) {
  Recording nav;
  PerformanceReportNavigation::openAttendance(nav, PerformanceReportPeriod::month(QDate(2026, 1, 20).startOfDay()));
  PerformanceReportNavigation::openAttendance(nav, PerformanceReportPeriod::day(QDate(2026, 2, 9).startOfDay()));
  // The locale plays no part, whichever is the default.
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  // The default locale is global to the process. It is Arabic for this one call and then put back
  // to C, so that later tests do not inherit it.
  PerformanceReportNavigation::openAttendance(nav, PerformanceReportPeriod::day(QDate(2026, 2, 9).startOfDay()));
  QLocale::setDefault(QLocale::c());
  // A month becomes its first and last day, 1 to 31 January, and a single day is given as both
  // ends. Months and days are padded to two digits.
  EXPECT_EQ(nav.pushed, (QStringList{u"/reports/attendance?from=2026-01-01&to=2026-01-31"_s,
                                     u"/reports/attendance?from=2026-02-09&to=2026-02-09"_s,
                                     u"/reports/attendance?from=2026-02-09&to=2026-02-09"_s}));
  PerformanceReportNavigation::openStudent(nav, u"st-7"_s);
  EXPECT_EQ(nav.pushed.back(), u"/students/st-7"_s);
}

TEST(PerformanceReportNavigationTest, AttentionItemsKeepOrderAndReasons) {
  // An empty list of students gives an empty list of items, not a placeholder.
  EXPECT_TRUE(PerformanceReportNavigation::attentionItems({}).empty());
  AttentionStudent a;
  a.student.studentId = u"a"_s;
  a.reasons = {{AttentionReasonKind::lowAttendance, 60.0, 3}};
  AttentionStudent b;
  b.student.studentId = u"b"_s;
  // Two reasons on one student check that the whole list is carried over, not only the first
  // entry.
  b.reasons = {{AttentionReasonKind::lowPerformance, 40.0, std::nullopt},
               {AttentionReasonKind::missingEvaluations, std::nullopt, 4}};
  const auto items = PerformanceReportNavigation::attentionItems({a, b});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].performance.studentId, u"a"_s);
  EXPECT_EQ(items[1].reasons, b.reasons);
  // Items made from attention students leave the mode unset.
  EXPECT_FALSE(items[1].mode.has_value());
}

// Shares one mocked store and one recording navigator, both held by shared pointers because
// openGroup returns a future and finishes later.
class OpenGroupTest : public ::testing::Test {
protected:
  std::shared_ptr<FakeGroups> repo = std::make_shared<FakeGroups>();
  std::shared_ptr<Recording> nav = std::make_shared<Recording>();
  void SetUp() override { nav->repo = repo; }
  void settle(const QFuture<void>& f) {
    // At most 20 rounds of events, so a future that does not finish fails the test instead of
    // hanging it. The assertion leaves only this helper, and the calling test goes on.
    for (int i = 0; i < 20 && !f.isFinished(); ++i) testing::processEvents();
    ASSERT_TRUE(f.isFinished());
  }
};

TEST_F(OpenGroupTest, PushesTheLoadedGroupWithItsPage) {
  StudentGroup g;
  g.id = u"g-1"_s;
  g.name = u"Group A"_s;
  // Exactly one lookup with this id is accepted; a second one would fail the test.
  EXPECT_CALL(*repo, getGroupById(u"g-1"_s)).WillOnce(Return(Result<StudentGroup>(g)));
  settle(PerformanceReportNavigation::openGroup(nav, u"g-1"_s));
  ASSERT_EQ(nav->pushed, QStringList{u"/groups/g-1"_s});
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. It needs
  // exactly a StudentGroup inside, not a pointer or a wrapper.
  const auto* handed = std::any_cast<StudentGroup>(&nav->extras.front());
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->name, u"Group A"_s);
}

TEST_F(OpenGroupTest, GivesUpOnAFailedLookupOrAClosedView) {
  // Answers are used in order: the failure goes to "gone" and the success to "g-2". As the second
  // lookup succeeds, only the closed view can keep its page from opening.
  EXPECT_CALL(*repo, getGroupById(_))
      .WillOnce(Return(failed<StudentGroup>(DatabaseFailure(u"Group not found"_s))))
      .WillOnce(Return(Result<StudentGroup>(StudentGroup{})));
  settle(PerformanceReportNavigation::openGroup(nav, u"gone"_s));
  EXPECT_TRUE(nav->pushed.isEmpty());
  // Back before the lookup ended: nothing opens.
  auto f = PerformanceReportNavigation::openGroup(nav, u"g-2"_s);
  // Set after the call has started, so checking isShown() only at the beginning would not be
  // enough: it has to be asked again once the lookup is done.
  nav->shown = false;
  settle(f);
  EXPECT_TRUE(nav->pushed.isEmpty());
}

}  // namespace perf_nav_test
}  // namespace quorvi
