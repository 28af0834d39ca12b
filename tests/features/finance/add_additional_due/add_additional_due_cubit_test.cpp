/*
 * Checks the add-due form's validation and totals, then the cubit that fills that form, and last
 * the same cubit over real ledger storage. A cubit created with a group id starts reading that
 * group's students at once; the answer resolves the selection, and confirm() turns the form into
 * issue parameters. The fakes hold back each answer until the test releases it, so a test can
 * change the mode, press confirm again or close the cubit between a request and its reply.
 */
#include "features/finance/presentation/bloc/add_additional_due/add_additional_due_cubit.h"

#include "core/database/services/finance_revision_service.h"
#include "features/finance/data/repositories/additional_dues_repository_impl.h"
#include "features/finance/domain/usecases/issue_additional_due_by_name.h"
#include "core/access/workspace_session_service.h"

#include "../../../core/database/daos/ledger_fixture.h"
#include "add_due_fakes.h"
#include "backend_peer_wait.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace quorvi {
namespace {

using Mode = AdditionalDueTargetMode;
using FormCheck = AddAdditionalDueFormValidation;

AddAdditionalDueForm additionalDueForm(QString name, std::optional<qint64> amount, AssignAdditionalDueSelection s) {
  return AddAdditionalDueForm{std::move(name), amount, std::move(s)};
}

// Builds the selection that a finished group read leaves behind, without running a cubit. The
// resolved flag is separate from the ids, so an empty list here means a group with no students and
// not a group still unread.
AssignAdditionalDueSelection resolvedGroup(QStringList ids) {
  AssignAdditionalDueSelection s;
  s.targetMode = Mode::group;
  s.groupId = QStringLiteral("g1");
  s.groupStudentIds = std::move(ids);
  s.isGroupResolved = true;
  return s;
}

TEST(AddAdditionalDueFormTest, ChecksNameThenAmountThenRecipients) {
  const auto picked = AssignAdditionalDueSelection::picked(Mode::single, {QStringLiteral("s1")});
  AssignAdditionalDueSelection unresolved;
  unresolved.targetMode = Mode::group;
  unresolved.groupId = QStringLiteral("g1");
  // The first failing check wins. The first row breaks all three rules, with a blank name, amount
  // 0 and no recipients, and still reports only the name. A missing amount and 0 are both refused,
  // while 1 is enough. The last row shows that spaces around a name do no harm.
  struct Case {
    AddAdditionalDueForm form;
    FormCheck expected;
  } cases[] = {
      {additionalDueForm(QStringLiteral("   "), 0, {}), FormCheck::emptyName},
      {additionalDueForm(QStringLiteral("Book"), std::nullopt, {}), FormCheck::invalidAmount},
      {additionalDueForm(QStringLiteral("Book"), 0, picked), FormCheck::invalidAmount},
      {additionalDueForm(QStringLiteral("Book"), 1, {}), FormCheck::emptyStudentSelection},
      {additionalDueForm(QStringLiteral("Book"), 1, unresolved), FormCheck::groupNotResolved},
      {additionalDueForm(QStringLiteral("Book"), 1, resolvedGroup({})), FormCheck::emptyGroup},
      {additionalDueForm(QStringLiteral(" Book "), 1, picked), FormCheck::valid},
  };
  for (const auto& c : cases) EXPECT_EQ(c.form.validation(), c.expected) << c.form.name.toStdString();
}

TEST(AddAdditionalDueFormTest, CountsEachStudentOnceAndRefusesAnOverflowingTotal) {
  // Twelve different students at 150 each make 12 * 150 = 1800.
  const auto twelve = resolvedGroup({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  EXPECT_EQ(additionalDueForm("Book", 150, twelve).totalAmount(), 1800);
  // s1 appears twice but pays once, so the total is 2 * 150 = 300 and not 450. The ids keep the
  // order of their first appearance.
  const auto twice = additionalDueForm("Book", 150, resolvedGroup({"s1", "s2", "s1"}));
  EXPECT_EQ(twice.studentCount(), 2);
  EXPECT_EQ(twice.selection.effectiveStudentIds(), (QStringList{"s1", "s2"}));
  EXPECT_EQ(twice.totalAmount(), 300);
  // Half the maximum rounds down to 2^62 - 1, so the amount is 2^62. Two students would owe 2^63,
  // one more than a qint64 can hold, and the checked total is empty instead of wrapping round.
  const auto huge = additionalDueForm("Book", std::numeric_limits<qint64>::max() / 2 + 1, resolvedGroup({"s1", "s2"}));
  EXPECT_FALSE(huge.checkedTotalAmount().has_value());
}

class AddAdditionalDueCubitTest : public ::testing::Test {
protected:
  // Lives in the fixture so that it outlasts the cubit in each test body; the callbacks from
  // deps() point back into it.
  testing::AddDueFakes fakes;
};

TEST_F(AddAdditionalDueCubitTest, AGroupReadSupersededByAModeChangeIsDroppedAndTheGroupIsReadAgain) {
  AddAdditionalDueCubit cubit(fakes.deps(), std::nullopt, QStringLiteral("g1"));
  // The read is already under way when the constructor returns, before anything has answered it.
  ASSERT_TRUE(std::holds_alternative<AddAdditionalDueResolvingGroup>(cubit.state()));
  cubit.setName(QStringLiteral("September notes"));
  // Leaving group mode makes the pending read obsolete. Its answer on the next line must neither
  // switch the mode back nor mark the group as resolved.
  cubit.selectSingleStudentMode();
  fakes.answerRead(QStringLiteral("g1"), QStringList{"s1", "s2"});
  EXPECT_EQ(cubit.form().selection.targetMode, Mode::single);
  EXPECT_FALSE(cubit.form().selection.isGroupResolved);

  (void)cubit.selectGroup(QStringLiteral("g1"));
  (void)cubit.selectGroup(QStringLiteral("g1"));  // still running: no second read
  // One read came from the constructor and one from the first selectGroup() call. The dropped read
  // does not count as a result, so the group is read again, but the repeated call adds nothing.
  ASSERT_EQ(fakes.reads.at(QStringLiteral("g1")).size(), 2u);
  fakes.answerRead(QStringLiteral("g1"), QStringList{"s1", "s2", "s3"});
  EXPECT_EQ(cubit.form().selection.groupStudentIds, (QStringList{"s1", "s2", "s3"}));
  EXPECT_TRUE(cubit.form().selection.isGroupResolved);
  EXPECT_EQ(cubit.form().name, QStringLiteral("September notes"));
}

TEST_F(AddAdditionalDueCubitTest, AFailedGroupReadLeavesTheGroupUnresolved) {
  AddAdditionalDueCubit cubit(fakes.deps(), std::nullopt, QStringLiteral("g1"));
  fakes.answerRead(QStringLiteral("g1"), failed<QStringList>(DatabaseFailure(QStringLiteral("read failed"))));
  const auto* error = std::get_if<AddAdditionalDueError>(&cubit.state());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message, QStringLiteral("read failed"));
  // The failed read does not jump the queue: validation still asks for the name first. Once name
  // and amount are good, the group is reported as unresolved, which keeps a failed read apart from
  // an empty group.
  EXPECT_EQ(cubit.form().validation(), FormCheck::emptyName);
  cubit.setName("Book");
  cubit.setAmount(10);
  EXPECT_EQ(cubit.form().validation(), FormCheck::groupNotResolved);
}

TEST_F(AddAdditionalDueCubitTest, ModeSwitchesKeepTheFirstPickOnly) {
  AddAdditionalDueCubit cubit(fakes.deps(), std::nullopt, std::nullopt);
  cubit.selectMultipleStudentsMode();
  cubit.setSelectedStudents({"A", "B", "C"});
  cubit.selectSingleStudentMode();
  // Of A, B and C only the first survives the switch to one student, and going back to several
  // does not bring B and C back.
  EXPECT_EQ(cubit.form().selection.selectedStudentIds, QStringList{"A"});
  cubit.selectMultipleStudentsMode();
  EXPECT_EQ(cubit.form().selection.selectedStudentIds, QStringList{"A"});
}

TEST_F(AddAdditionalDueCubitTest, QuickConfirmsIssueOnceAndARetryReusesTheIssueIdInTheTeachersCurrency) {
  fakes.currency = QStringLiteral("SAR");
  AddAdditionalDueCubit cubit(fakes.deps(), QStringLiteral("s1"), std::nullopt);
  cubit.setName(QStringLiteral("Book"));
  cubit.setAmount(200);
  (void)cubit.confirm();
  (void)cubit.confirm();
  // The second press came while the first issue was still unanswered, so it must not start
  // another.
  ASSERT_EQ(fakes.issued.size(), 1u);
  fakes.answerIssue(failed<AdditionalDuesIssueResult>(DatabaseFailure(QStringLiteral("disk full"))));
  ASSERT_TRUE(std::holds_alternative<AddAdditionalDueError>(cubit.state()));
  (void)cubit.confirm();
  // After a failure confirm() is open again, and the retry reaches the issue call as a second
  // entry.
  ASSERT_EQ(fakes.issued.size(), 2u);
  fakes.answerIssue(AdditionalDuesIssueResult{});
  EXPECT_TRUE(std::holds_alternative<AddAdditionalDueSuccess>(cubit.state()));
  // The failed attempt and the retry must carry the same data: the one student, single mode
  // without a group id, and the teacher's currency instead of the fake's default.
  for (const auto& p : fakes.issued) {
    EXPECT_EQ(p.issueId, QStringLiteral("issue-1"));
    EXPECT_EQ(p.currency, QStringLiteral("SAR"));
    EXPECT_EQ(p.studentIds, QStringList{"s1"});
    EXPECT_EQ(p.targetMode, QStringLiteral("single"));
    EXPECT_FALSE(p.groupId.has_value());
  }
}

TEST_F(AddAdditionalDueCubitTest, AGroupListingAStudentTwiceIssuesToThemOnce) {
  AddAdditionalDueCubit cubit(fakes.deps(), std::nullopt, QStringLiteral("g1"));
  fakes.answerRead(QStringLiteral("g1"), QStringList{"s1", "s2", "s1"});
  cubit.setName(QStringLiteral("Exam fee"));
  cubit.setAmount(50);
  EXPECT_EQ(cubit.form().studentCount(), 2);
  (void)cubit.confirm();
  ASSERT_EQ(fakes.issued.size(), 1u);
  // Duplicates are removed from the ids that are sent, not just from the count on the form.
  EXPECT_EQ(fakes.issued[0].studentIds, (QStringList{"s1", "s2"}));
  EXPECT_EQ(fakes.issued[0].targetMode, QStringLiteral("group"));
  EXPECT_EQ(fakes.issued[0].groupId, QStringLiteral("g1"));
}

TEST_F(AddAdditionalDueCubitTest, ALateAnswerAfterCloseChangesNothing) {
  AddAdditionalDueCubit cubit(fakes.deps(), std::nullopt, QStringLiteral("g1"));
  const AddAdditionalDueState before = cubit.state();
  // The cubit is closed but still exists when the answer comes, so the state holds because of
  // close() and not because the receiver is gone.
  cubit.close();
  fakes.answerRead(QStringLiteral("g1"), QStringList{"s1"});
  EXPECT_EQ(cubit.state(), before);
}

class AddAdditionalDueCubitStorageTest : public testing::LedgerFixture {};

TEST_F(AddAdditionalDueCubitStorageTest, ARetryThroughStorageWritesOneIssueAndOneDuePerStudent) {
  // The repository keeps pointers to these two, so they are declared before it and destroyed after
  // it.
  FinanceRevisionService feed;
  WorkspaceSessionService session;
  AdditionalDuesRepositoryImpl repository(
      AdditionalDuesRepositoryImpl::Dependencies{.database = &c(), .session = &session, .revisions = &feed});
  auto issue = std::make_shared<IssueAdditionalDueByName>(repository);
  auto deps = AddAdditionalDueCubit::fromUseCases(issue, nullptr, [] { return QStringLiteral("EGP"); });
  AddAdditionalDueCubit cubit(std::move(deps), std::nullopt, std::nullopt);
  cubit.selectMultipleStudentsMode();
  cubit.setSelectedStudents({"s1", "s2"});
  cubit.setName(QStringLiteral("Book"));
  cubit.setAmount(120);
  ASSERT_TRUE(testing::waitForFuture(cubit.confirm(), std::chrono::seconds(5)));
  ASSERT_TRUE(std::holds_alternative<AddAdditionalDueSuccess>(cubit.state()));
  // The sheet would close here; a second press on the same holder is a retry.
  ASSERT_TRUE(testing::waitForFuture(cubit.confirm(), std::chrono::seconds(5)));
  // Two confirms for two students leave one issue and two assignments. A retry stored as a new
  // issue would give 2 and 4.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM additional_due_issues")->toInt64(), 1);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM additional_due_assignments")->toInt64(), 2);
}

}  // namespace
}  // namespace quorvi
