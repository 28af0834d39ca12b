/*
 * Lists and names the guide's pages, and decides from a router path which page the guide explains
 * and whether its button is offered. The list and the names both rely on the enum running from 0
 * without gaps. The two path functions work independently: a path on which the button is hidden
 * still maps to a page.
 */
#include "features/quorvi_guide/domain/guide_page.h"

#include <QUrl>

namespace quorvi {

// Casts 0 to 45 to pages, which holds only while GuidePage has no explicit values and
// kGuidePageCount equals its number of entries. The array is filled once, on the first call.
const std::array<GuidePage, kGuidePageCount>& allGuidePages() {
  static const std::array<GuidePage, kGuidePageCount> pages = [] {
    std::array<GuidePage, kGuidePageCount> all{};
    for (int i = 0; i < kGuidePageCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<GuidePage>(i);
    return all;
  }();
  return pages;
}

// The names are picked by enum position, so a page inserted in the middle of the enum needs its
// name at the same place here, or all later pages get a neighbour's name.
QString guidePageName(GuidePage page) {
  static const std::array<const char*, kGuidePageCount> names = {
      "home", "students", "studentDetail", "privateStudent", "groups", "groupDetail", "schedule",
      "weeklySchedule", "addSession", "attendanceLog", "finance", "reports", "parentReports",
      "settings", "studentForm", "groupForm", "groupSessions", "takeAttendance", "groupPayments",
      "exams", "bulkAdd", "todaySessions", "studentPayments", "dailyFollowUp",
      "parentReportSettings", "reportsIncome", "reportsStudents", "reportsAttendance", "notes",
      "certificates", "notifications", "notificationSettings", "backup", "idCard", "editProfile",
      "helpCenter", "additionalDues", "creditBalance", "financeReview", "financeReset", "password",
      "paymentsSearch", "performanceStudents", "lessonHistory", "sessionHub", "general",
  };
  return QString::fromLatin1(names[static_cast<std::size_t>(page)]);
}

// Prefixes are compared as plain text, not by segment. The closing slash in "/p/" keeps it from
// also covering "/profile", while "/login" covers any longer path that begins with it.
const QStringList& guideHiddenPrefixes() {
  static const QStringList prefixes = {
      QStringLiteral("/splash"),       QStringLiteral("/onboarding"),
      QStringLiteral("/login"),        QStringLiteral("/teacher-setup"),
      QStringLiteral("/post-login-loading"), QStringLiteral("/p/"),
      QStringLiteral("/chat"),         QStringLiteral("/quick-attendance"),
      QStringLiteral("/students/scanner"), QStringLiteral("/database-recovery"),
      QStringLiteral("/workspace"),
  };
  return prefixes;
}

// The test is case-sensitive and needs the leading slash: "login" without it is not hidden.
bool isGuideHiddenOn(const QString& path) {
  if (path.isEmpty() || path == u"/") return true;
  for (const QString& prefix : guideHiddenPrefixes()) {
    if (path.startsWith(prefix)) return true;
  }
  return false;
}

// Splits the path into segments and matches the first one, then those after it. An unknown tail
// falls back to the section's own page, so "/groups/7/other" gives groupDetail. Nine pages, among
// them password and sessionHub, are never returned from here.
GuidePage guidePageForPath(const QString& path) {
  const QUrl url(path);
  // A valid URL gives its decoded path without query or fragment. If parsing fails, the text
  // before the first "?" is used as it stands.
  const QString decoded = url.isValid() ? url.path(QUrl::FullyDecoded) : path.section(u'?', 0, 0);
  QStringList segments = decoded.split(u'/', Qt::SkipEmptyParts);
  if (segments.isEmpty()) return GuidePage::home;
  const QString first = segments.takeFirst();
  const auto at = [&segments](int i) -> std::optional<QString> {
    if (i < segments.size()) return segments.at(i);
    return std::nullopt;
  };
  // r0 to r2 are the segments after the first. An empty optional compares unequal to any text, so
  // "r1 == ..." needs no check, but "*r0" may be used only after "!r0" has been ruled out.
  const auto r0 = at(0);
  const auto r1 = at(1);
  const auto r2 = at(2);

  if (first == u"dashboard") return GuidePage::home;
  if (first == u"students") {
    if (!r0 || *r0 == u"scanner") return GuidePage::students;
    // Fixed words are tested before the id is assumed: "/students/add" is the form, while
    // "/students/42" falls through to studentDetail and "/students/42/edit" is the form again.
    if (*r0 == u"add") return GuidePage::studentForm;
    if (r1 == u"edit") return GuidePage::studentForm;
    if (r1 == u"private") return GuidePage::privateStudent;
    return GuidePage::studentDetail;
  }
  if (first == u"groups") {
    if (!r0) return GuidePage::groups;
    if (*r0 == u"add") return GuidePage::groupForm;
    if (!r1) return GuidePage::groupDetail;
    if (*r1 == u"edit") return GuidePage::groupForm;
    if (*r1 == u"sessions") return GuidePage::groupSessions;
    if (*r1 == u"attendance") return GuidePage::takeAttendance;
    if (*r1 == u"payments") return GuidePage::groupPayments;
    if (*r1 == u"exams") return GuidePage::exams;
    if (*r1 == u"bulk-add-students") return GuidePage::bulkAdd;
    if (*r1 == u"parent-reports") return GuidePage::parentReports;
    return GuidePage::groupDetail;
  }
  if (first == u"sessions") {
    if (!r0) return GuidePage::schedule;
    if (*r0 == u"today") return GuidePage::todaySessions;
    if (*r0 == u"weekly") return GuidePage::weeklySchedule;
    if (*r0 == u"add" || *r0 == u"edit") return GuidePage::addSession;
    return GuidePage::schedule;
  }
  if (first == u"attendance") return GuidePage::attendanceLog;
  if (first == u"finance") {
    // r1 is the student's id and is not looked at: "/finance/students/42/payments" gives
    // studentPayments, "/finance/students/42" gives finance.
    if (r0 == u"students" && r2 == u"payments") return GuidePage::studentPayments;
    return GuidePage::finance;
  }
  if (first == u"reports") {
    if (!r0) return GuidePage::reports;
    if (*r0 == u"parent") {
      if (r1 == u"daily-followup") return GuidePage::dailyFollowUp;
      if (r1 == u"settings") return GuidePage::parentReportSettings;
      return GuidePage::parentReports;
    }
    if (*r0 == u"income-details" || *r0 == u"expenses") return GuidePage::reportsIncome;
    if (*r0 == u"attendance") return GuidePage::reportsAttendance;
    if (*r0 == u"students" || *r0 == u"student" || *r0 == u"student-detailed" || *r0 == u"groups")
      return GuidePage::reportsStudents;
    return GuidePage::reports;
  }
  if (first == u"notes") return GuidePage::notes;
  if (first == u"certificates") return GuidePage::certificates;
  if (first == u"notifications") return GuidePage::notifications;
  if (first == u"notification-settings") return GuidePage::notificationSettings;
  if (first == u"data-backup" || first == u"backup-management") return GuidePage::backup;
  if (first == u"card-settings") return GuidePage::idCard;
  if (first == u"edit-profile") return GuidePage::editProfile;
  if (first == u"help") return GuidePage::helpCenter;
  if (first == u"profile") return GuidePage::settings;
  if (first == u"settings") {
    if (r0 == u"help") return GuidePage::helpCenter;
    if (r0 == u"daily-followup") return GuidePage::dailyFollowUp;
    if (r0 == u"about" || r0 == u"privacy") return GuidePage::general;
    return GuidePage::settings;
  }
  return GuidePage::general;
}

}  // namespace quorvi
