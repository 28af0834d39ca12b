// The students repository as the account scope builds it: students joining
// a group reach the scope's due engines.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/injection_container.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/groups/domain/group_enrollment.h"
#include "features/students/domain/student.h"
#include "features/students/domain/students_repository.h"

#include "di_fixture.h"

#include <QDate>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

using StudentsRepositoryImplRegistrationTest = testing::DiFixture;

// Builds a student with a single group enrolment. The group id serves as both the map key and the
// enrolment's own field, and the calls below pass the same id to addStudentsBulk.
Student joiningStudent(const QString& id, const QString& teacher, const QString& group, const QDateTime& joined,
                       HistoricalBillingChoice choice) {
  Student s;
  s.id = id;
  s.teacherId = teacher;
  s.name = u"طالب "_s + id;
  s.enrollmentType = student_values::kGroup;
  // Also set for the student who joins the cycle group. He is still expected to get a cycle
  // package, so the group's plan decides there, not this field.
  s.paymentType = student_values::kMonthly;
  s.groupEnrollments.insert(group, GroupEnrollment{group, joined, choice});
  return s;
}

TEST_F(StudentsRepositoryImplRegistrationTest, StudentsJoiningAGroupGetTheirDuesFromTheScopesEngines) {
  open(u"u1"_s);
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  const QString teacher = c.scalar("SELECT id FROM teachers LIMIT 1")->toText();
  c.execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, session_price, first_month_billing_mode)"
            " VALUES ('gm', ?, 'Monthly', 'monthly', 300, 'full_month')",
            {teacher});
  c.execute("INSERT INTO student_groups (id, teacher_id, name, payment_type, sessions_per_billing_cycle,"
            " session_price, session_cycle_collection_timing, auto_renew_session_cycle)"
            " VALUES ('gc', ?, 'Cycle', 'specific_sessions', 4, 400, 'before', 0)",
            {teacher});
  // The plan is active once a member holds a package.
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s0', ?, 'Ali')", {teacher});
  // Written by SQL, not through the repository, so that the activation finds a member before the
  // student under test joins.
  c.execute("INSERT INTO group_members (group_id, student_id) VALUES ('gc', 's0')");
  ASSERT_TRUE(sl().create<ActivateGroupSessionCycle>()
                  ->call({.groupId = u"gc"_s, .activatedAt = QDateTime::currentDateTime()})
                  .has_value());
  const QDate today = QDate::currentDate();
  // Counting from the 1st keeps month steps exact. From 30 April, two months back would be clamped
  // to the end of February; from 1 April it is 1 February.
  const QDate thisMonth(today.year(), today.month(), 1);
  // On 15 March this is 1 January, and the four days added below make both students join on 5
  // January.
  const QDate twoBack = thisMonth.addMonths(-2);
  StudentsRepository& students = sl().get<StudentsRepository>();

  // From the enrolment date two months back, and from this month only.
  const auto monthly = students.addStudentsBulk(
      u"gm"_s, {joiningStudent(u"a"_s, teacher, u"gm"_s, twoBack.addDays(4).startOfDay(),
                               HistoricalBillingChoice::fromEnrollmentDate),
                joiningStudent(u"b"_s, teacher, u"gm"_s, twoBack.addDays(4).startOfDay(),
                               HistoricalBillingChoice::reportsOnly)});
  ASSERT_TRUE(monthly.has_value());
  ASSERT_EQ(monthly->added, 2);
  // Looks for one exact id, so a due stored under another id counts as missing, and a deleted one
  // does too.
  const auto liveDue = [&c](const QString& id) {
    return c.scalar("SELECT COUNT(*) FROM billing_obligations WHERE id = ? AND is_deleted = 0", {id})->toInt64();
  };
  // For a day in March this visits March, February and January. Student a, billed from enrolment,
  // has a due in each; b, with reportsOnly, has one only for March, where back is 0. The joining
  // month counts for a although he joined on the 5th.
  for (int back = 0; back <= 2; ++back) {
    const QDate month = thisMonth.addMonths(-back);
    EXPECT_EQ(liveDue(billing_obligation_id::monthlyGroup(u"a"_s, u"gm"_s, month.year(), month.month())), 1) << back;
    EXPECT_EQ(liveDue(billing_obligation_id::monthlyGroup(u"b"_s, u"gm"_s, month.year(), month.month())),
              back == 0 ? 1 : 0)
        << back;
  }

  // A member joining an active cycle plan gets his package.
  const auto cycle = students.addStudentsBulk(
      u"gc"_s, {joiningStudent(u"c"_s, teacher, u"gc"_s, QDateTime::currentDateTime(),
                               HistoricalBillingChoice::reportsOnly)});
  // Stops the test here on failure, since the next line reads through the result.
  ASSERT_TRUE(cycle.has_value());
  ASSERT_EQ(cycle->added, 1);
  // A row with a cycle index is a package and not a monthly due. Exactly one is expected, so
  // joining must neither skip the package nor open it twice.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM billing_obligations WHERE student_id = 'c' AND group_id = 'gc'"
                     " AND billing_cycle_index IS NOT NULL AND is_deleted = 0")
                ->toInt64(),
            1);
}

}  // namespace
}  // namespace quorvi
