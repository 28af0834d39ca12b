/*
 * Checks how typed page arguments are read out of a RouteState, either from its query string or
 * from the std::any in extra. The tests build their states with at(), which needs no router, and
 * pass them straight to the reader being checked. Missing or unsuitable input is expected to give
 * a default, an empty string or an empty optional, not an error.
 */
#include "core/router/route_arguments.h"

#include "core/router/route_table.h"
#include "features/groups/presentation/pages/group_route_arguments.h"
#include "features/sessions/presentation/pages/session_route_arguments.h"
#include "features/students/presentation/pages/student_route_arguments.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Fills only location, path, query and extra; the route pattern keeps its default. The query is
// cut at the first question mark, so "/login/email?mode=signup" gives "mode=signup". Without a
// question mark indexOf returns -1 and the query stays empty.
RouteState at(const QString& location, std::any extra = {}) {
  RouteState s;
  s.location = location;
  s.path = locationPath(location);
  const qsizetype q = location.indexOf(u'?');
  if (q >= 0) s.query = QUrlQuery(location.mid(q + 1));
  s.extra = std::move(extra);
  return s;
}

TEST(RouteArgumentsTest, QueryFlagsCompareWithExactLiterals) {
  struct Case {
    const char* location;
    // A plain function pointer is enough because the readers are free functions that take nothing
    // but the state.
    bool (*flag)(const RouteState&);
    bool expected;
  };
  // Each flag has one literal that turns it on. "SIGNUP" and "Overdue" pin down that letter case
  // counts, and the rows without a query that absence means false.
  const Case cases[] = {
      {"/login/email?mode=signup", emailAuthSignUp, true},
      {"/login/email", emailAuthSignUp, false},
      {"/login/email?mode=SIGNUP", emailAuthSignUp, false},
      {"/login/email?mode=signin", emailAuthSignUp, false},
      {"/finance?mode=overdue", financeShowsOverdue, true},
      {"/finance", financeShowsOverdue, false},
      {"/finance?mode=Overdue", financeShowsOverdue, false},
      {"/reports?tab=financial", reportsFinancialTab, true},
      {"/reports?tab=students", reportsFinancialTab, false},
      {"/reports", reportsFinancialTab, false},
      {"/workspace/join?reason=no-invitation", workspaceJoinNoInvitation, true},
      {"/workspace/join?reason=expired", workspaceJoinNoInvitation, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.flag(at(QString::fromUtf8(c.location))), c.expected) << c.location;
  EXPECT_EQ(workspaceInviteMethod(at(QStringLiteral("/workspace/invite?method=email"))), WorkspaceInviteMethod::email);
  // An unknown method falls back to code just like a missing one; "Email" is unknown because of
  // its capital.
  EXPECT_EQ(workspaceInviteMethod(at(QStringLiteral("/workspace/invite?method=Email"))), WorkspaceInviteMethod::code);
  EXPECT_EQ(workspaceInviteMethod(at(QStringLiteral("/workspace/invite"))), WorkspaceInviteMethod::code);
}

TEST(RouteArgumentsTest, TheAttendanceReportTakesAWholeDayPeriodOnlyWhenBothEndsParse) {
  const auto period = attendanceReportPeriod(at(QStringLiteral("/reports/attendance?from=2024-05-01&to=2024-05-31")));
  ASSERT_TRUE(period.has_value());
  EXPECT_EQ(period->from, QDate(2024, 5, 1).startOfDay());
  // The end date covers its whole day up to the last full second: to=2024-05-31 becomes 2024-05-31
  // 23:59:59. A comparison that includes this bound therefore still takes in a session late on the
  // last day.
  EXPECT_EQ(period->to, QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59)));
  const auto timed =
      attendanceReportPeriod(at(QStringLiteral("/reports/attendance?from=2024-05-01T10:30:00&to=2024-05-02T08:00:00")));
  ASSERT_TRUE(timed.has_value());
  EXPECT_EQ(timed->from, QDate(2024, 5, 1).startOfDay()) << "the time of day is ignored";
  EXPECT_EQ(timed->to, QDateTime(QDate(2024, 5, 2), QTime(23, 59, 59)));
  // Half a period is no period: a missing end, or one that does not parse such as "soon", drops
  // the valid start too.
  EXPECT_FALSE(attendanceReportPeriod(at(QStringLiteral("/reports/attendance?from=2024-05-01"))));
  EXPECT_FALSE(attendanceReportPeriod(at(QStringLiteral("/reports/attendance?from=2024-05-01&to=soon"))));
  EXPECT_FALSE(attendanceReportPeriod(at(QStringLiteral("/reports/attendance"))));
}

TEST(RouteArgumentsTest, ExtrasOfTheExpectedTypeAreTakenAndOthersIgnored) {
  const Student mona{QStringLiteral("s1"), QStringLiteral("Mona")};
  // The two fields come from different places in one call: the student from extra, the group id
  // from the query.
  const StudentFormArguments edit = studentFormArguments(at(QStringLiteral("/students/add?groupId=g1"), mona));
  EXPECT_EQ(edit.student, mona);
  EXPECT_EQ(edit.groupId, QStringLiteral("g1"));
  const StudentFormArguments fresh = studentFormArguments(at(QStringLiteral("/students/add")));
  EXPECT_FALSE(fresh.student);
  EXPECT_FALSE(fresh.groupId);

  EXPECT_EQ(databaseRecoveryProblem(at(QStringLiteral("/database-recovery"), QStringLiteral("disk I/O"))),
            QStringLiteral("disk I/O"));
  EXPECT_EQ(databaseRecoveryProblem(at(QStringLiteral("/database-recovery"))), QString());

  EXPECT_EQ(extraGroup(at(QStringLiteral("/groups/7"), StudentGroup{.id = "7", .name = "G"}))->name, QStringLiteral("G"));
  // The extra is matched by its type, not its content, so a string equal to the group's id is not
  // taken for a group.
  EXPECT_FALSE(extraGroup(at(QStringLiteral("/groups/7"), QStringLiteral("7"))));

  // The session form accepts three kinds of extra: a map with named values, a Student or a
  // Session. Keys the map lacks, here the student, stay empty.
  QVariantMap map{{QStringLiteral("initialDate"), QDateTime(QDate(2024, 6, 2), QTime(9, 0))},
                  {QStringLiteral("makeupForSessionId"), QStringLiteral("x9")}};
  const SessionFormArguments makeup = sessionFormArguments(at(QStringLiteral("/sessions/add"), map));
  EXPECT_EQ(makeup.initialDate, QDateTime(QDate(2024, 6, 2), QTime(9, 0)));
  EXPECT_EQ(makeup.makeupForSessionId, QStringLiteral("x9"));
  EXPECT_FALSE(makeup.student);
  EXPECT_EQ(sessionFormArguments(at(QStringLiteral("/sessions/add"), mona)).student, mona);
  Session lesson;
  lesson.id = QStringLiteral("l1");
  const SessionFormArguments lessonEdit = sessionFormArguments(at(QStringLiteral("/sessions/add"), lesson));
  EXPECT_EQ(lessonEdit.session, lesson);
  EXPECT_FALSE(lessonEdit.student || lessonEdit.initialDate || lessonEdit.makeupForSessionId);
  // An int is none of the accepted types, so the form opens with nothing prefilled instead of
  // failing.
  const SessionFormArguments other = sessionFormArguments(at(QStringLiteral("/sessions/add"), 42));
  EXPECT_FALSE(other.student || other.initialDate || other.makeupForSessionId);

  const GroupAttendanceArguments att = groupAttendanceArguments(at(QStringLiteral("/groups/7/attendance?sessionId=s3")));
  EXPECT_EQ(att.sessionId, QStringLiteral("s3"));
  EXPECT_FALSE(att.studentId);
  const DailyFollowUpArguments follow =
      dailyFollowUpArguments(at(QStringLiteral("/reports/parent/daily-followup?groupId=g&groupName=%D8%A3")));
  EXPECT_EQ(follow.groupId, QStringLiteral("g"));
  // %D8%A3 is the UTF-8 encoding of U+0623, so the name must arrive percent-decoded and not as the
  // raw escape.
  EXPECT_EQ(follow.groupName, QStringLiteral("أ"));
}

}  // namespace
}  // namespace quorvi
