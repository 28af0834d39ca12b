#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quorvi {

/// The pages the guide explains, in the order in which they are listed.
enum class GuidePage {
  home, students, studentDetail, privateStudent, groups, groupDetail, schedule, weeklySchedule,
  addSession, attendanceLog, finance, reports, parentReports, settings, studentForm, groupForm,
  groupSessions, takeAttendance, groupPayments, exams, bulkAdd, todaySessions, studentPayments,
  dailyFollowUp, parentReportSettings, reportsIncome, reportsStudents, reportsAttendance, notes,
  certificates, notifications, notificationSettings, backup, idCard, editProfile, helpCenter,
  additionalDues, creditBalance, financeReview, financeReset, password, paymentsSearch,
  performanceStudents, lessonHistory, sessionHub, general,
};

inline constexpr int kGuidePageCount = 46;

/// Every page, in order.
[[nodiscard]] const std::array<GuidePage, kGuidePageCount>& allGuidePages();
/// The page's name as written in code ("studentDetail", ...).
[[nodiscard]] QString guidePageName(GuidePage page);

/// What the guide found on screen: the page of the shallowest known screen
/// (none when no known screen shows) and the labels of the open tabs in the
/// order they were found.
struct GuideScreenContext {
  std::optional<GuidePage> page;
  QStringList tabs;

  bool operator==(const GuideScreenContext&) const = default;
};

/// The page a router path stands for; unknown paths give `general`. A query
/// and empty segments are ignored.
[[nodiscard]] GuidePage guidePageForPath(const QString& path);

/// Whether the floating guide button stays away from `path`: the empty path,
/// "/", and every path starting with a hidden prefix (a plain prefix test).
[[nodiscard]] bool isGuideHiddenOn(const QString& path);

/// The path prefixes on which the guide button is not offered.
[[nodiscard]] const QStringList& guideHiddenPrefixes();

}  // namespace quorvi
