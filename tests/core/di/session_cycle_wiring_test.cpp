/*
 * Checks that joining, renewal and lesson changes made through an account scope's services reach
 * the billing engines of that scope. Each test opens an account, writes a group, its students and
 * a membership with plain SQL, and activates the session cycle through its use case. It then acts
 * through a service taken from the locator and reads the outcome back by querying the obligation
 * tables. The first member is inserted before the activation, so that there is someone to open a
 * package for.
 */
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/injection_container.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"
#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/groups/domain/groups_repository.h"
#include "features/schedule/data/services/session_cycle_renewal_service.h"

#include "di_fixture.h"

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

using SessionCycleReconcilerRegistrationTest = testing::DiFixture;

TEST_F(SessionCycleReconcilerRegistrationTest, JoiningAndRenewalReachTheScopesReconciler) {
  open(u"u1"_s);
  // Both lookups must give one object, so that callers using the interface and callers using the
  // implementation share a reconciler.
  EXPECT_EQ(&sl().get<SessionCycleReconciler>(), &sl().get<SessionCycleReconcilerImpl>());
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  // Relies on `open` leaving a teacher row, which the rows below refer to.
  const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
  // Automatic renewal is off (0), so the second package checked below comes from the explicit call
  // to renew.
  c.execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, sessions_per_billing_cycle,"
            " session_price, session_cycle_collection_timing, auto_renew_session_cycle)"
            " VALUES ('g', ?, 'Group', 'specific_sessions', 4, 400, 'before', 0)",
            {teacher});
  // s2 is left out of group_members on purpose: he joins later through the repository, which is
  // the path being tested.
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', ?, 'Ali'), ('s2', ?, 'Badr')",
            {teacher, teacher});
  c.execute("INSERT INTO group_members (group_id, student_id) VALUES ('g', 's1')");
  ASSERT_TRUE(sl().create<ActivateGroupSessionCycle>()
                  ->call({.groupId = u"g"_s, .activatedAt = QDateTime::currentDateTime()})
                  .has_value());
  // The groups repository opens the joining member's package.
  ASSERT_TRUE(sl().get<GroupsRepository>().addStudentToGroup(u"g"_s, u"s2"_s).has_value());
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM billing_obligations WHERE student_id = 's2'")->toInt64(), 1);
  // The renewal opens the next package of a member whose package is used up.
  c.execute("UPDATE billing_obligations SET completed_at = created_at WHERE student_id = 's1'");
  // Only s1's package was marked completed above. The activation gave it index 1, so a renewal
  // that reached no reconciler would leave the maximum at 1.
  sl().get<SessionCycleRenewalService>().renew(u"g"_s, std::nullopt);
  EXPECT_EQ(c.scalar("SELECT MAX(billing_cycle_index) FROM billing_obligations WHERE student_id = 's1'")->toInt64(),
            2);
}

TEST_F(SessionCycleReconcilerRegistrationTest, AHeldLessonOfACycleGroupIsCountedByTheCycleEngineNotBilledAlone) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
  // Ten days back, so the lesson at start plus 3 days falls a week ago: after the joining and the
  // activation, yet already in the past.
  const QDateTime start = QDateTime::currentDateTime().addDays(-10);
  c.execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, sessions_per_billing_cycle,"
            " session_price, session_cycle_collection_timing, auto_renew_session_cycle)"
            " VALUES ('g', ?, 'Group', 'specific_sessions', 4, 400, 'before', 0)",
            {teacher});
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', ?, 'Ali')", {teacher});
  c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g', 's1', ?)", {start});
  ASSERT_TRUE(
      sl().create<ActivateGroupSessionCycle>()->call({.groupId = u"g"_s, .activatedAt = start}).has_value());
  // Lesson and attendance are written by SQL, so nothing is counted until reconcileSession is
  // called below.
  c.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, billing_type)"
            " VALUES ('l1', ?, 'g', ?, 'attended', 'specific_sessions')",
            {teacher, start.addDays(3)});
  c.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status)"
            " VALUES ('l1:s1', 'l1', 's1', 'attended')");
  // The lesson writers reach the dues through the scope's materializer.
  sl().get<AutomaticObligationMaterializer>().reconcileSession(u"l1"_s, false);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM obligation_consumptions WHERE session_id = 'l1' AND is_deleted = 0")
                ->toInt64(),
            1);
  // The package already covers the lesson, so a due of its own would charge it twice. Deleted rows
  // are not filtered out, so even a withdrawn one would fail the check.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM billing_obligations WHERE source_type = 'session'")->toInt64(), 0);
}

}  // namespace
}  // namespace quorvi
