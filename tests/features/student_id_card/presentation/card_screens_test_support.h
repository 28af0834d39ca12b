#pragma once

// The preview's window, language and theme for the card screen tests.
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"
#include "features/students/domain/student.h"

#include "test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <functional>

namespace quorvi::testing {

inline void useCardLook(bool english, bool dark) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(english ? QLocale::English : QLocale::Arabic));
  QApplication::setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
  processEvents();
}

/// Runs the event loop until `done` holds; each look follows the events
/// queued so far and those they queued in turn.
inline bool waitFor(const std::function<bool()>& done, int ms = 10000) {
  if (done()) return true;
  return QTest::qWaitFor(
      [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
      },
      ms);
}

inline QList<Student> cardStudents(int count) {
  QList<Student> out;
  for (int i = 0; i < count; ++i) {
    Student s;
    s.id = QStringLiteral("s%1").arg(i);
    s.teacherId = QStringLiteral("1");
    s.name = QStringLiteral("طالب رقم %1").arg(i + 1);
    s.code = QStringLiteral("CODE-%1").arg(i);
    s.grade = QStringLiteral("الصف الثالث");
    out.append(s);
  }
  return out;
}

/// The open recipient sheet of `window`, or null.
inline PrintRecipientSelectionSheet* openRecipientSheet(QWidget* window) {
  const auto sheets = window->findChildren<PrintRecipientSelectionSheet*>();
  for (auto* sheet : sheets) {
    if (sheet->isVisible()) return sheet;
  }
  return nullptr;
}

}  // namespace quorvi::testing
