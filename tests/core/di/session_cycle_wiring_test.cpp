#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/injection_container.h"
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
  EXPECT_EQ(&sl().get<SessionCycleReconciler>(), &sl().get<SessionCycleReconcilerImpl>());
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
  c.execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, sessions_per_billing_cycle,"
            " session_price, session_cycle_collection_timing, auto_renew_session_cycle)"
            " VALUES ('g', ?, 'Group', 'specific_sessions', 4, 400, 'before', 0)",
            {teacher});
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
  sl().get<SessionCycleRenewalService>().renew(u"g"_s, std::nullopt);
  EXPECT_EQ(c.scalar("SELECT MAX(billing_cycle_index) FROM billing_obligations WHERE student_id = 's1'")->toInt64(),
            2);
}

}  // namespace
}  // namespace quorvi
