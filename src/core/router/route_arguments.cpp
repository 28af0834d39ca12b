/*
 * Turns the query and extra of a matched route into the typed values its page is built from. The
 * flag readers compare one query value with a fixed literal, so a missing or different value falls
 * back to the default view. The readers keep no state, and can run in any order.
 */
#include "core/router/route_arguments.h"


namespace quorvi {

namespace {

// An ISO 8601 date or date-time text; its day, or none.
std::optional<QDate> isoDay(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  // A text that does not read as a date is tried as a date-time. The day is taken as written,
  // without conversion to local time.
  const QDate date = QDate::fromString(*text, Qt::ISODate);
  if (date.isValid()) return date;
  const QDateTime at = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (at.isValid()) return at.date();
  return std::nullopt;
}

}  // namespace

bool emailAuthSignUp(const RouteState& state) { return state.queryEquals(QStringLiteral("mode"), u"signup"); }

WorkspaceInviteMethod workspaceInviteMethod(const RouteState& state) {
  return state.queryEquals(QStringLiteral("method"), u"email") ? WorkspaceInviteMethod::email
                                                                 : WorkspaceInviteMethod::code;
}

bool workspaceJoinNoInvitation(const RouteState& state) {
  return state.queryEquals(QStringLiteral("reason"), u"no-invitation");
}

bool financeShowsOverdue(const RouteState& state) { return state.queryEquals(QStringLiteral("mode"), u"overdue"); }

bool reportsFinancialTab(const RouteState& state) { return state.queryEquals(QStringLiteral("tab"), u"financial"); }

std::optional<ReportPeriod> attendanceReportPeriod(const RouteState& state) {
  const std::optional<QDate> from = isoDay(state.queryParameter(QStringLiteral("from")));
  const std::optional<QDate> to = isoDay(state.queryParameter(QStringLiteral("to")));
  // One bound alone gives no period: `from=2024-03-01` without a readable `to` returns none, while
  // adding `to=2024-03-31` covers all of March. `startOfDay` is used because midnight may not
  // exist on a day when the clocks change.
  if (!from || !to) return std::nullopt;
  // Whole seconds: the period ends at 23:59:59 of its last day.
  return ReportPeriod{from->startOfDay(), QDateTime(*to, QTime(23, 59, 59))};
}

QString databaseRecoveryProblem(const RouteState& state) {
  if (const QString* text = state.extraAs<QString>()) return *text;
  return {};
}

GroupAttendanceArguments groupAttendanceArguments(const RouteState& state) {
  // Both fields have the same type, so the compiler would not notice a swap: keep the order of the
  // struct. An absent parameter stays `nullopt`.
  return {state.queryParameter(QStringLiteral("sessionId")), state.queryParameter(QStringLiteral("studentId"))};
}

DailyFollowUpArguments dailyFollowUpArguments(const RouteState& state) {
  return {state.queryParameter(QStringLiteral("groupId")), state.queryParameter(QStringLiteral("groupName"))};
}

}  // namespace quorvi
