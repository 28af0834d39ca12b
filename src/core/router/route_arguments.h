#pragma once

#include "core/router/route_state.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

// What each route reads from its location, as its page receives it. Query
// flags compare with exact literals. The readers of extras typed by a
// feature sit beside that feature's routes.

/// `/login/email`: sign-up when `mode` is "signup".
[[nodiscard]] bool emailAuthSignUp(const RouteState& state);

enum class WorkspaceInviteMethod { code, email };
/// `/workspace/invite`: email when `method` is "email", else code.
[[nodiscard]] WorkspaceInviteMethod workspaceInviteMethod(const RouteState& state);
/// `/workspace/join`: no invitation was found when `reason` is "no-invitation".
[[nodiscard]] bool workspaceJoinNoInvitation(const RouteState& state);

/// `/finance`: the overdue view when `mode` is "overdue".
[[nodiscard]] bool financeShowsOverdue(const RouteState& state);
/// `/reports`: the financial tab when `tab` is "financial".
[[nodiscard]] bool reportsFinancialTab(const RouteState& state);

/// `/reports/attendance`: the period of `from` and `to` when both parse (ISO
/// date or date-time; from the start of the `from` day to 23:59:59 of the
/// `to` day, local); none gives the default period.
struct ReportPeriod {
  QDateTime from;
  QDateTime to;
  friend bool operator==(const ReportPeriod&, const ReportPeriod&) = default;
};
[[nodiscard]] std::optional<ReportPeriod> attendanceReportPeriod(const RouteState& state);

/// `/database-recovery`: the problem's text (the extra; empty without one).
[[nodiscard]] QString databaseRecoveryProblem(const RouteState& state);

/// `/groups/:id/attendance`: query `sessionId` and `studentId`.
struct GroupAttendanceArguments {
  std::optional<QString> sessionId;
  std::optional<QString> studentId;
};
[[nodiscard]] GroupAttendanceArguments groupAttendanceArguments(const RouteState& state);

/// `/reports/parent/daily-followup`: query `groupId` and `groupName`.
struct DailyFollowUpArguments {
  std::optional<QString> groupId;
  std::optional<QString> groupName;
};
[[nodiscard]] DailyFollowUpArguments dailyFollowUpArguments(const RouteState& state);

}  // namespace quorvi
