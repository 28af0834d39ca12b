#pragma once

// A group account to mark into (the attendance fixture's group "g" and its
// lesson "L1"), the quick sheet's writer over it, and language, host and
// screenshot helpers for the group sessions screens.
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/groups/data/services/group_quick_attendance_writer.h"

#include "../group_attendance_test_support.h"
#include "workspace_test_support.h"

#include <QApplication>

namespace quorvi::testing {

inline void useGroupSessionsLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

inline QString groupSessionsShot(const QString& what, const char* lang, bool dark) {
  return screenshotPath(QStringLiteral("group_sessions_%1_%2_%3.png")
                            .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

/// A shown top-level window that sheets open over.
inline QWidget* groupSessionsHost(QSize size = {900, 900}) {
  auto* host = new QWidget;
  host->setAutoFillBackground(true);
  host->resize(size);
  host->setAttribute(Qt::WA_DontShowOnScreen, true);
  host->show();
  QApplication::setActiveWindow(host);
  processEvents();
  return host;
}

inline QString groupSessionsSnack(QWidget* window) {
  AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
  return notice == nullptr ? QString() : notice->message();
}

/// The attendance account with the quick sheet's writer over it.
class QuickAttendanceAccountFixture : public AttendanceAccountFixture {
protected:
  void SetUp() override {
    AttendanceAccountFixture::SetUp();
    writer = makeWriter(session);
  }

  std::shared_ptr<GroupQuickAttendanceWriter> makeWriter(const WorkspaceSessionService& gate) {
    return std::make_shared<GroupQuickAttendanceWriter>(GroupQuickAttendanceWriter::Dependencies{
        .db = &c(),
        .dues = &dues,
        .cloudBackup = &backup,
        .parentPortal = &portal,
        .notifications = &reminders,
        .sessionsSync = lessonSync.get(),
        .outbox = &db->workspaceOutboxDao(),
        .session = &gate});
  }

  QString text(const char* sql) {
    const std::optional<SqlValue> v = c().scalar(sql);
    return !v || v->isNull() ? QStringLiteral("null") : v->toText();
  }

  std::shared_ptr<GroupQuickAttendanceWriter> writer;
};

}  // namespace quorvi::testing
