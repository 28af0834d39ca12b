/*
 * Puts the application into a given language and theme and builds sample students and lessons for
 * the attendance tests. The language, layout direction and theme are set for the whole application
 * and last until the next call, so a test sets them before it builds widgets.
 */
#pragma once

// Language, theme and sample lessons for the attendance screens' tests.
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/attendance/domain/attendance_scan_resolution.h"

#include "test_support.h"

#include <QApplication>

namespace quorvi::testing {

inline void useAttendanceLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  // Any language other than "ar" gets the left-to-right layout.
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  // The theme is built from the locale set above, so that has to come first. A QApplication must
  // exist, as qApp is dereferenced.
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

// For example "log_tab1", "ar" and dark give "attendance_log_tab1_ar_dark.png".
inline QString attendanceShot(const QString& what, const char* lang, bool dark) {
  return screenshotPath(QStringLiteral("attendance_%1_%2_%3.png")
                            .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

inline Student attendanceStudent(const QString& id = QStringLiteral("st-1"), const QString& name = QStringLiteral("Mona Adel")) {
  Student s;
  s.id = id;
  s.name = name;
  s.code = QStringLiteral("C-") + id;
  s.grade = QStringLiteral("Grade 3");
  s.status = QStringLiteral("active");
  return s;
}

inline AttendanceScanSession scanSession(const QString& id, const QDateTime& at, std::optional<QString> group,
                                         std::optional<QString> status = std::nullopt,
                                         std::optional<int> minutes = std::nullopt) {
  AttendanceScanSession s;
  s.session.id = id;
  s.session.scheduledAt = at;
  s.session.durationMinutes = minutes;
  // A lesson belongs either to a group or to student "st-1", the default id of attendanceStudent.
  // This reads group before it is moved below.
  if (group) s.session.groupId = QStringLiteral("g-") + *group;
  else s.session.studentId = QStringLiteral("st-1");
  s.groupName = std::move(group);
  s.attendanceStatus = std::move(status);
  // Tests the member because status has been moved from. A lesson at 15:00 with a status counts as
  // recorded at 15:02.
  if (s.attendanceStatus) s.recordedAt = at.addSecs(120);
  return s;
}

}  // namespace quorvi::testing
