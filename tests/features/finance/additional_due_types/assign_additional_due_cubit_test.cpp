/*
 * Follows the assignment of a due type from choosing students to issuing the due, with the cubit's
 * outside calls replaced by lambdas. Those lambdas return futures, either ready at once or held
 * open by a promise, so a test decides when an answer arrives. Results reach the cubit through the
 * event loop, which is why events are drained before the state is checked. The requests collected
 * in the fixture show what would have been issued.
 */
#include "features/finance/presentation/bloc/additional_due_types/assign_additional_due_cubit.h"

#include "additional_due_types_fakes.h"

#include <QCoreApplication>
#include <QPromise>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::savedDueType;

// Several passes, because handling one event may post another that a single pass would leave
// behind.
void drainAssignEvents() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class AssignAdditionalDueCubitTest : public ::testing::Test {
protected:
  std::vector<AdditionalDueIssueRequest> issued;
  std::map<QString, QStringList> groups;
  // When set, issues wait on this promise instead of answering at once.
  std::shared_ptr<QPromise<Result<AdditionalDuesIssueResult>>> pendingIssue;
  bool failIssue = false;

  // The lambdas capture the fixture and read its fields when they are called, so a test can change
  // pendingIssue or groups after the cubit has been built.
  AssignAdditionalDueCubit::Dependencies deps() {
    AssignAdditionalDueCubit::Dependencies d;
    d.issue = [this](const AdditionalDueIssueRequest& r) {
      // Recorded before the answer is chosen, so `issued` counts attempts, including those that
      // fail or are still waiting.
      issued.push_back(r);
      if (pendingIssue) return pendingIssue->future();
      if (failIssue) {
        return QtFuture::makeReadyFuture(Result<AdditionalDuesIssueResult>(std::unexpected(DatabaseFailure("locked"))));
      }
      AdditionalDuesIssueResult result;
      return QtFuture::makeReadyFuture(Result<AdditionalDuesIssueResult>(result));
    };
    d.readGroupStudents = [this](const QString& id) {
      // operator[] adds an empty list for an unknown id, so a group that was never set up behaves
      // like an empty one.
      return QtFuture::makeReadyFuture(Result<QStringList>(groups[id]));
    };
    // The counter lives inside the lambda and starts again with each deps() call: the first id a
    // cubit asks for is "op-1", the next "op-2".
    d.newId = [n = 0]() mutable { return QStringLiteral("op-%1").arg(++n); };
    return d;
  }
};

TEST_F(AssignAdditionalDueCubitTest, ThreeStudentsAtTwoHundredPreviewAndIssueSixHundred) {
  AssignAdditionalDueCubit cubit(deps(), savedDueType("t1", "Books", 200));
  cubit.selectMultipleStudentsMode();
  cubit.setSelectedStudents({"s1", "s2", "s3"});
  // Three students at 200 each give a total of 600, in the currency of the due type.
  EXPECT_EQ(cubit.preview(), (AssignAdditionalDuePreview{3, 200, 600, "EGP"}));
  ASSERT_TRUE(cubit.canConfirm());
  (void)cubit.confirm();
  drainAssignEvents();
  ASSERT_EQ(issued.size(), 1u);
  EXPECT_EQ(issued[0].issueId, "op-1");
  EXPECT_EQ(issued[0].dueTypeId, "t1");
  // The name and amount are copied into the request as snapshots, next to the type's id.
  EXPECT_EQ(issued[0].nameSnapshot, "Books");
  EXPECT_EQ(issued[0].amountSnapshot, 200);
  EXPECT_EQ(issued[0].targetMode, "multiple");
  EXPECT_EQ(issued[0].studentIds, (QStringList{"s1", "s2", "s3"}));
  EXPECT_TRUE(std::holds_alternative<AssignAdditionalDueSuccess>(cubit.state()));
}

TEST_F(AssignAdditionalDueCubitTest, AStudentListedTwiceInAGroupCountsOnce) {
  groups["g1"] = {"s1", "s2", "s1"};
  AssignAdditionalDueCubit cubit(deps(), savedDueType("t1", "Trip", 40, "USD"));
  (void)cubit.selectGroup("g1");
  drainAssignEvents();
  // "s1" appears twice in the group, so three entries become two students, and 2 x 40 gives 80.
  // The issued list below must be the same reduced one, in the order of first appearance.
  EXPECT_EQ(cubit.preview(), (AssignAdditionalDuePreview{2, 40, 80, "USD"}));
  (void)cubit.confirm();
  drainAssignEvents();
  ASSERT_EQ(issued.size(), 1u);
  EXPECT_EQ(issued[0].currencySnapshot, "USD");
  EXPECT_EQ(issued[0].groupId, std::optional<QString>("g1"));
  EXPECT_EQ(issued[0].targetMode, "group");
  EXPECT_EQ(issued[0].studentIds, (QStringList{"s1", "s2"}));
}

TEST_F(AssignAdditionalDueCubitTest, AnEmptyGroupBlocksAndIssuesNothing) {
  groups["g1"] = {};
  AssignAdditionalDueCubit cubit(deps(), savedDueType("t1", "Books", 200));
  (void)cubit.selectGroup("g1");
  drainAssignEvents();
  const auto* failed = std::get_if<AssignAdditionalDueValidationFailed>(&cubit.state());
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->validation, AdditionalDueSelectionValidation::emptyGroup);
  // canConfirm() is what a caller would ask first; the confirm() after it shows that the cubit
  // also refuses when called regardless.
  EXPECT_FALSE(cubit.canConfirm());
  (void)cubit.confirm();
  drainAssignEvents();
  EXPECT_TRUE(issued.empty());
}

TEST_F(AssignAdditionalDueCubitTest, TwoConfirmsIssueOnceAndARetryReusesTheIssueId) {
  pendingIssue = std::make_shared<QPromise<Result<AdditionalDuesIssueResult>>>();
  // A started promise without a result keeps the first issue in flight, which is the window in
  // which the second confirm() has to be ignored.
  pendingIssue->start();
  AssignAdditionalDueCubit cubit(deps(), savedDueType("t1", "Books", 200), QStringLiteral("s1"));
  (void)cubit.confirm();
  (void)cubit.confirm();
  EXPECT_EQ(issued.size(), 1u);
  pendingIssue->addResult(Result<AdditionalDuesIssueResult>(std::unexpected(DatabaseFailure("locked"))));
  pendingIssue->finish();
  drainAssignEvents();
  ASSERT_TRUE(std::holds_alternative<AssignAdditionalDueError>(cubit.state()));
  // With the promise gone, the retry takes the immediate path in deps() and succeeds.
  pendingIssue.reset();
  (void)cubit.confirm();
  drainAssignEvents();
  ASSERT_EQ(issued.size(), 2u);
  // newId would hand out "op-2" on a second call, so equal ids prove that the retry keeps the id
  // of the failed attempt and can be recognised as the same operation.
  EXPECT_EQ(issued[0].issueId, issued[1].issueId);
  EXPECT_EQ(issued[1].studentIds, QStringList{"s1"});
}

TEST_F(AssignAdditionalDueCubitTest, AGroupReadOvertakenByAModeChangeIsDropped) {
  auto read = std::make_shared<QPromise<Result<QStringList>>>();
  read->start();
  auto d = deps();
  // Replaces the immediate group read with one the test finishes by hand, so the mode can change
  // while the read is still open.
  d.readGroupStudents = [read](const QString&) { return read->future(); };
  AssignAdditionalDueCubit cubit(std::move(d), savedDueType("t1", "Books", 200));
  (void)cubit.selectGroup("g1");
  EXPECT_TRUE(std::holds_alternative<AssignAdditionalDueResolvingGroup>(cubit.state()));
  cubit.selectMultipleStudentsMode();
  // The answer arrives after the mode change. If the cubit accepted it, the selection would return
  // to the group and the checks below would fail.
  read->addResult(Result<QStringList>(QStringList{"s1"}));
  read->finish();
  drainAssignEvents();
  EXPECT_EQ(cubit.selection().targetMode, AdditionalDueTargetMode::multiple);
  EXPECT_TRUE(std::holds_alternative<AssignAdditionalDueSelecting>(cubit.state()));
}

}  // namespace
}  // namespace quorvi
