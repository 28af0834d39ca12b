/*
 * Runs the finance release review service against a ledger fixture in which two paid dues are held
 * for review, and checks what keeping or releasing one does. Each decision is followed through
 * database rows, the stream of waiting reviews, and one event log shared by the backup stub and
 * the revision feed. The stream needs the event loop to turn, so tests that watch it wait for a
 * number of lists before they read them.
 */
#include "features/finance/data/services/finance_release_review_service.h"

#include "core/database/daos/finance_release_review_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "test_support.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Writes to the same list as the fixture's feed listener, so a test can check the order of backup
// and publish as well as their number.
struct ReviewEffects final : MaintenanceCloudBackup {
  QStringList events;
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { events << u"backup"_s; }
};

class FinanceReleaseReviewServiceTest : public testing::LedgerFixture {
 protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    addDue(Due{.id = u"d1"_s, .amount = 100, .group = u"g1"_s});
    addDue(Due{.id = u"d2"_s, .amount = 100});
    pay(u"p1"_s, 100, {{u"d1"_s, 100}});
    pay(u"p2"_s, 80, {{u"d2"_s, 80}});
    // Only l1 gets a session row. The second review names a lesson that has no row, which gives
    // the list an entry without a time.
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at) VALUES ('l1', '1', 'g1', ?)",
                {lessonAt});
    reviews().hold(u"EGP"_s, 100, u"d1"_s, u"l1"_s, u"s1"_s);
    reviews().hold(u"EGP"_s, 80, u"d2"_s, u"gone"_s, u"s1"_s);
    // Attached after the holds above, so the log covers only what a test itself causes. A missing
    // student or group is logged as "-".
    feedSubscription = feed.listen([this](const FinanceChange& change) {
      effects.events << u"publish:"_s + change.studentId.value_or(u"-"_s) + u':' + change.groupId.value_or(u"-"_s);
    });
    service = std::make_unique<FinanceReleaseReviewService>(FinanceReleaseReviewService::Dependencies{
        .database = &c(), .revisions = &feed, .cloudBackup = &effects, .session = &session});
  }
  FinanceReleaseReviewDao& reviews() { return c().dao<FinanceReleaseReviewDao>(); }
  QString reviewOf(const QString& due) {
    return c().scalar("SELECT id FROM finance_release_reviews WHERE obligation_id = ?", {due})->toText();
  }
  /// Every list the stream delivered so far.
  std::vector<std::vector<FinanceReleaseReviewItem>> lists;
  Subscription listenWaiting() {
    return service->watchWaiting().listen(
        [this](const std::vector<FinanceReleaseReviewItem>& items) { lists.push_back(items); });
  }
  // Turns the event loop at most 50 times, so a list that never comes fails the test instead of
  // hanging it. Lists beyond the count are accepted.
  void waitForLists(size_t count) {
    for (int round = 0; round < 50 && lists.size() < count; ++round) testing::processEvents();
    ASSERT_GE(lists.size(), count);
  }

  const QDateTime lessonAt = QDateTime(QDate(2026, 3, 5), QTime(17, 0));
  FinanceRevisionService feed;
  Subscription feedSubscription;
  WorkspaceSessionService session;
  ReviewEffects effects;
  // Declared last so that it is destroyed first, while the feed, session and effects it was given
  // pointers to still exist.
  std::unique_ptr<FinanceReleaseReviewService> service;
};

TEST_F(FinanceReleaseReviewServiceTest, TheWaitingListDescribesEachReviewAndFollowsTheDecisions) {
  Subscription watching = listenWaiting();
  waitForLists(1);
  ASSERT_EQ(lists[0].size(), 2u);
  EXPECT_EQ(lists[0][0], (FinanceReleaseReviewItem{reviewOf(u"d1"_s), u"Ali"_s, lessonAt, 100, u"EGP"_s}));
  EXPECT_EQ(lists[0][1].sessionAt, std::nullopt) << "a review whose lesson is gone has no lesson time";

  ASSERT_EQ(service->keep(reviewOf(u"d1"_s)), Result<bool>(true));
  waitForLists(2);
  // The kept review leaves the list although its row stays active: waiting depends on the missing
  // resolution, not on the active flag alone.
  ASSERT_EQ(lists.back().size(), 1u);
  EXPECT_EQ(lists.back()[0].reviewId, reviewOf(u"d2"_s));

  // The due becomes valid again: its waiting review closes as moot.
  reviews().clearForValidDue(u"d2"_s);
  waitForLists(3);
  EXPECT_TRUE(lists.back().empty());
}

TEST_F(FinanceReleaseReviewServiceTest, KeepLeavesTheDueHeldAndASecondDecisionDoesNothing) {
  const QString id = reviewOf(u"d1"_s);
  ASSERT_EQ(service->keep(id), Result<bool>(true));
  // The row stays active after a keep, and the due therefore still counts as held.
  EXPECT_EQ(testing::rowsOf(c(),
                            u"SELECT resolution, active, resolved_at IS NOT NULL FROM finance_release_reviews "
                            "WHERE obligation_id = 'd1'"_s),
            QStringList{u"kept|1|1"_s});
  EXPECT_TRUE(reviews().isHeld(u"d1"_s));
  EXPECT_EQ(billing().allocatedAmount(u"d1"_s), 100) << "keeping touches neither the due nor its money";
  EXPECT_EQ(effects.events, (QStringList{u"backup"_s, u"publish:s1:g1"_s}));

  // A decided review and an unknown id both give a plain false, not an error.
  EXPECT_EQ(service->keep(id), Result<bool>(false));
  EXPECT_EQ(service->release(id), Result<bool>(false));
  EXPECT_EQ(service->keep(u"missing"_s), Result<bool>(false));
  EXPECT_EQ(effects.events.size(), 2) << "nothing more is published";
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT is_deleted FROM billing_obligations WHERE id = 'd1'"_s), QStringList{u"0"_s});
}

TEST_F(FinanceReleaseReviewServiceTest, ReleaseWithdrawsTheDueAndTurnsItsMoneyIntoCredit) {
  // Part of the allocation was already taken back: only the rest is released.
  reverseAllocation(allocationId(u"p2"_s, u"d2"_s), 30, u"old"_s);
  const QString id = reviewOf(u"d2"_s);
  ASSERT_EQ(service->release(id), Result<bool>(true));
  EXPECT_EQ(
      testing::rowsOf(c(), u"SELECT resolution, active FROM finance_release_reviews WHERE id = '"_s + id + u"'"_s),
      QStringList{u"released|0"_s});
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT is_deleted FROM billing_obligations WHERE id = 'd2'"_s), QStringList{u"1"_s});
  // Payment p2 put 80 on d2 and 30 was reversed above, so the release reverses 80 - 30 = 50. The
  // earlier reversal has no reason, shown as ∅.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT amount, reason FROM payment_allocation_reversals ORDER BY rowid"_s),
            (QStringList{u"30|∅"_s, u"50|obligation_invalidated"_s}));
  // 30 + 50 reversed makes the whole 80 of p2 free again.
  EXPECT_EQ(billing().availableCreditForPayment(u"p2"_s), 80);
  // d2 was added without a group, hence the "-".
  EXPECT_EQ(effects.events, (QStringList{u"backup"_s, u"publish:s1:-"_s}));
  EXPECT_EQ(service->release(id), Result<bool>(false));
  EXPECT_EQ(effects.events.size(), 2);
}

TEST_F(FinanceReleaseReviewServiceTest, DecisionsNeedTheFinanceRightAndARefusalWritesNothing) {
  // This member may view finance but holds no other permission, which is not enough to decide.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     WorkspacePermissionSet{WorkspacePermission::viewFinance}));
  const QString id = reviewOf(u"d1"_s);
  EXPECT_EQ(service->keep(id), Result<bool>(std::unexpected(WorkspacePermissionFailure::instance())));
  EXPECT_EQ(service->release(id), Result<bool>(std::unexpected(WorkspacePermissionFailure::instance())));
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT COUNT(*) FROM finance_release_reviews WHERE resolution IS NULL"_s),
            QStringList{u"2"_s});
  EXPECT_TRUE(effects.events.isEmpty());
  // A paused owner is refused too.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::disabled));
  EXPECT_FALSE(service->release(id).has_value());
}

TEST_F(FinanceReleaseReviewServiceTest, WithNoWaitingReviewTheStreamGivesAnEmptyList) {
  // Closes both reviews before anyone listens, so the very first list must already be empty; the
  // stream may not stay silent.
  c().execute("UPDATE finance_release_reviews SET active = 0, resolution = 'moot'");
  Subscription watching = listenWaiting();
  waitForLists(1);
  EXPECT_TRUE(lists[0].empty());
}

}  // namespace
}  // namespace quorvi
