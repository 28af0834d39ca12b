#pragma once

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/billing/data/lesson_due_reconciler.h"
#include "features/sessions/presentation/widgets/session_card_widget.h"

#include "test_support.h"

#include <QApplication>
#include <QLocale>

namespace quorvi::testing {

/// Puts the app in `lang` ("ar" or "en") with the light or dark theme.
inline void useSessionsLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

inline QString sessionsShot(const QString& what, const char* lang, bool dark) {
  return screenshotPath(QStringLiteral("sessions_%1_%2_%3.png")
                            .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

/// Cards that find fixed names ("Mona Adel" for s1, "Omar Khaled" otherwise,
/// the group "Physics 3"), no dues impact and three attended lessons of a
/// billing cycle of eight before `now`.
inline SessionCardEnvironment quietCardEnvironment(const QDateTime& now) {
  SessionCardEnvironment e;
  e.student = [](const QString& id) -> std::optional<Student> {
    Student s;
    s.id = id;
    s.name = id == u"s1" ? QStringLiteral("Mona Adel") : QStringLiteral("Omar Khaled");
    return s;
  };
  e.group = [](const QString& id) -> std::optional<StudentGroup> {
    StudentGroup g;
    g.id = id;
    g.name = QStringLiteral("Physics 3");
    return g;
  };
  e.preview = [](const QString&, const std::optional<QString>&, bool, const std::optional<QString>&) {
    return LessonBillingImpact{};
  };
  e.ownerSessions = [now](const Session&) {
    std::vector<SessionData> rows(3);
    for (int i = 0; i < 3; ++i) {
      rows[size_t(i)].id = QStringLiteral("past") + QString::number(i);
      rows[size_t(i)].status = QStringLiteral("attended");
      rows[size_t(i)].billingCycleTargetSessions = 8;
      rows[size_t(i)].scheduledAt = now.addDays(-7 * (i + 1));
    }
    return rows;
  };
  return e;
}

}  // namespace quorvi::testing
