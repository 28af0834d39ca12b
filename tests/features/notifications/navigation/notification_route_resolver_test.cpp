/*
 * Checks which page a notification target leads to, using lookups over a small in-memory account
 * and a fixed clock. Each expected destination holds the location, the group handed along and the
 * reason for a fallback, and all are compared together. Failures are raised from the lookups by
 * flags, which separates an entity that is not there from a lookup that could not be done.
 */
#include "features/notifications/navigation/notification_route_resolver.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using T = NotificationTargetType;

// Fixed so that the time window for unrecorded lessons can be worked out by hand.
const QDateTime kResolverNow(QDate(2025, 4, 24), QTime(12, 0));

// With the clock at 12:00 the lesson starts at 10:00 and ends 60 minutes later. It is thus inside
// the unrecorded window unless a test moves it or gives it another status.
Session resolverLesson(const QString& id, std::optional<QString> groupId, std::optional<QString> studentId,
                       QString status = SessionStatus::kScheduled) {
  Session s;
  s.id = id;
  s.groupId = std::move(groupId);
  s.studentId = std::move(studentId);
  // Ended at 11:00: unrecorded from 11:15 for 72 hours.
  s.scheduledAt = kResolverNow.addSecs(-2 * 3600);
  s.durationMinutes = 60;
  s.status = std::move(status);
  return s;
}

StudentGroup resolverGroup() {
  StudentGroup g;
  g.id = u"g-1"_s;
  g.name = u"Physics"_s;
  return g;
}

// One account: a group g-1, a plain student st-1 and a private one st-p,
// and lessons of every owner kind.
struct ResolverWorld {
  // Each call builds a new resolver whose callbacks point back to this world, so the world must
  // outlive it. The flags are read during the lookup and may be set between calls.
  NotificationRouteResolver resolver() {
    NotificationRouteResolver::Lookups l;
    l.groupById = [](const QString& id) -> std::optional<StudentGroup> {
      if (id == u"g-1"_s) return resolverGroup();
      return std::nullopt;
    };
    l.sessionById = [this](const QString& id) -> std::optional<Session> {
      // An exception means the lookup failed, while an empty result means there is no such lesson.
      // The two lead to different reasons.
      if (failSessions) throw NotificationLookupException(u"sessions unreadable"_s);
      const auto it = sessions.find(id);
      if (it == sessions.end()) return std::nullopt;
      return it->second;
    };
    l.allStudents = [this] {
      if (failStudents) throw NotificationLookupException(u"students unreadable"_s);
      if (brokenStudents) throw std::logic_error("broken");
      Student plain;
      plain.id = u"st-1"_s;
      // This is what sets the two students apart: st-1 is enrolled through a group and opens the
      // ordinary page, while st-p keeps the default type and opens the private one.
      plain.enrollmentType = u"group"_s;
      Student priv;
      priv.id = u"st-p"_s;
      return std::vector<Student>{plain, priv};
    };
    l.clock = [] { return kResolverNow; };
    return NotificationRouteResolver(std::move(l));
  }

  // Each key equals the id of its lesson. The owners st-x and g-x are in no lookup, so those two
  // lessons exist but their owners do not.
  std::map<QString, Session> sessions{
      {u"s-group"_s, resolverLesson(u"s-group"_s, u"g-1"_s, std::nullopt)},
      {u"s-private"_s, resolverLesson(u"s-private"_s, std::nullopt, u"st-p"_s)},
      {u"s-gone-student"_s, resolverLesson(u"s-gone-student"_s, std::nullopt, u"st-x"_s)},
      {u"s-orphan"_s, resolverLesson(u"s-orphan"_s, std::nullopt, std::nullopt)},
      {u"s-gone-group"_s, resolverLesson(u"s-gone-group"_s, u"g-x"_s, std::nullopt)},
      {u"s-recorded"_s, resolverLesson(u"s-recorded"_s, u"g-1"_s, std::nullopt, SessionStatus::kAttended)},
  };
  bool failSessions = false;
  bool failStudents = false;
  bool brokenStudents = false;
};

// Waits for the future, and would rethrow an exception stored in it.
NotificationDestination resolveNow(ResolverWorld& world, T type, std::optional<QString> id) {
  return world.resolver().resolve(NotificationTarget{type, std::move(id)}).result();
}

// Builds an expected destination. Leaving out the reason means that none may be given, so a plain
// page and a fallback to the same page are told apart.
NotificationDestination to(const QString& location, const char* reason = nullptr, bool withGroup = false) {
  return {location, withGroup ? std::optional(resolverGroup()) : std::nullopt,
          reason ? std::optional(QString::fromLatin1(reason)) : std::nullopt};
}

// Without an id, a type that could take one opens its list page, or the dashboard for an
// unrecorded lesson. No reason is given, since nothing was looked up in vain.
TEST(NotificationRouteResolverTest, TypesWithoutIdGoToTheirPage) {
  const std::pair<T, QString> cases[] = {
      {T::home, u"/dashboard"_s},         {T::notifications, u"/notifications"_s},
      {T::reports, u"/reports"_s},        {T::parentReportsPending, u"/reports/parent"_s},
      {T::finance, u"/finance"_s},        {T::financeOverdue, u"/finance?mode=overdue"_s},
      {T::schedule, u"/sessions"_s},      {T::todaySchedule, u"/sessions/today"_s},
      {T::student, u"/students"_s},       {T::group, u"/groups"_s},
      {T::session, u"/sessions"_s},       {T::unrecordedSession, u"/dashboard"_s},
      {T::external, u"/dashboard"_s},
  };
  ResolverWorld world;
  for (const auto& [type, location] : cases) {
    SCOPED_TRACE(notificationTargetWireName(type).toStdString());
    EXPECT_EQ(resolveNow(world, type, std::nullopt), to(location));
  }
}

// The same lesson can end differently by type. For s-gone-group a session target falls back to
// /sessions with session_owner_not_found, an unrecorded one to /dashboard with group_not_found. A
// private lesson opens the student's page as a session, but as an unrecorded one gives the
// dashboard without a reason.
TEST(NotificationRouteResolverTest, EachIdTypeFoundAndNotFound) {
  const struct {
    T type;
    QString id;
    NotificationDestination expected;
  } cases[] = {
      {T::student, u"st-1"_s, to(u"/students/st-1"_s)},
      {T::student, u"st-p"_s, to(u"/students/st-p/private"_s)},
      {T::student, u"st-x"_s, to(u"/students"_s, "entity_not_found")},
      {T::group, u"g-1"_s, to(u"/groups/g-1"_s, nullptr, true)},
      {T::group, u"g-x"_s, to(u"/groups"_s, "entity_not_found")},
      {T::session, u"s-group"_s, to(u"/groups/g-1/attendance?sessionId=s-group"_s, nullptr, true)},
      {T::session, u"s-private"_s, to(u"/students/st-p/private"_s)},
      {T::session, u"s-gone-student"_s, to(u"/sessions"_s, "session_owner_not_found")},
      {T::session, u"s-orphan"_s, to(u"/sessions"_s, "session_owner_not_found")},
      {T::session, u"s-gone-group"_s, to(u"/sessions"_s, "session_owner_not_found")},
      {T::session, u"s-x"_s, to(u"/sessions"_s, "entity_not_found")},
      {T::unrecordedSession, u"s-group"_s, to(u"/groups/g-1/attendance?sessionId=s-group"_s, nullptr, true)},
      {T::unrecordedSession, u"s-private"_s, to(u"/dashboard"_s)},
      {T::unrecordedSession, u"s-gone-group"_s, to(u"/dashboard"_s, "group_not_found")},
      {T::unrecordedSession, u"s-recorded"_s, to(u"/dashboard"_s, "session_no_longer_unrecorded")},
      {T::unrecordedSession, u"s-x"_s, to(u"/dashboard"_s, "entity_not_found")},
  };
  ResolverWorld world;
  for (const auto& c : cases) {
    // Names the type and id in a failure, since many rows share the same expected page.
    SCOPED_TRACE((notificationTargetWireName(c.type) + u' ' + c.id).toStdString());
    EXPECT_EQ(resolveNow(world, c.type, c.id), c.expected);
  }
}

TEST(NotificationRouteResolverTest, UnrecordedLessonPastItsWindowGoesHome) {
  ResolverWorld world;
  Session old = resolverLesson(u"s-old"_s, u"g-1"_s, std::nullopt);
  // Moved to 12:00 on 20 April, the lesson ended at 13:00, 95 hours before the clock and past the
  // 72 hours. Its status is still scheduled, so only the time rules it out.
  old.scheduledAt = kResolverNow.addDays(-4);
  world.sessions[old.id] = old;
  EXPECT_EQ(resolveNow(world, T::unrecordedSession, u"s-old"_s), to(u"/dashboard"_s, "session_no_longer_unrecorded"));
}

TEST(NotificationRouteResolverTest, FailedLookupGivesTheFallbackWithRepositoryFailure) {
  ResolverWorld world;
  world.failStudents = true;
  EXPECT_EQ(resolveNow(world, T::student, u"st-1"_s), to(u"/students"_s, "repository_failure"));
  // Here the lesson itself is found and the later lookup of its student fails, which must give the
  // same reason as a failure at the first step.
  EXPECT_EQ(resolveNow(world, T::session, u"s-private"_s), to(u"/sessions"_s, "repository_failure"));
  // The group lesson needs no student, so the flag still set from above would not make it fail.
  // This one stops it at the lesson lookup.
  world.failSessions = true;
  EXPECT_EQ(resolveNow(world, T::session, u"s-group"_s), to(u"/sessions"_s, "repository_failure"));
  EXPECT_EQ(resolveNow(world, T::unrecordedSession, u"s-group"_s), to(u"/dashboard"_s, "repository_failure"));
}

// Only the lookup exception is turned into a fallback. Any other error is carried by the future
// and thrown on waiting; resolve() itself must not throw, as it is called outside the expectation.
TEST(NotificationRouteResolverTest, OtherErrorsReachTheCaller) {
  ResolverWorld world;
  world.brokenStudents = true;
  QFuture<NotificationDestination> future = world.resolver().resolve({T::student, u"st-1"_s});
  EXPECT_THROW(future.waitForFinished(), std::logic_error);
}

TEST(NotificationRouteResolverTest, LookupExceptionNamesItself) {
  EXPECT_EQ(NotificationLookupException(u"disk"_s).toString(), u"NotificationLookupException: disk"_s);
}

}  // namespace
}  // namespace quorvi
