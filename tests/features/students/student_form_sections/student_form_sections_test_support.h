#pragma once

#include "core/widgets/motion/reduce_motion.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/groups/domain/student_group.h"
#include "l10n/display_language.h"
#include "test_support.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace quorvi::testing {

/// Switches the app to `lang` ("ar" or "en") and a theme brightness.
inline void useStudentFormLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  followDisplayLanguage();
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
  // The application posts the language change to its windows.
  processEvents();
}

/// English while a test runs, back to the default Arabic after it.
class StudentFormSectionsTest : public ::testing::Test {
protected:
  void SetUp() override { useStudentFormLanguage("en"); }
  void TearDown() override { useStudentFormLanguage("ar"); }
};

inline StudentGroup studentFormGroup(const QString& id, const QString& name, std::optional<QString> grade = {},
                                     QDate start = QDate(2026, 1, 10)) {
  StudentGroup g;
  g.id = id;
  g.name = name;
  g.grade = std::move(grade);
  g.groupStartDate = start.startOfDay();
  g.paymentType = QStringLiteral("monthly");
  g.sessionPrice = 400;
  return g;
}

}  // namespace quorvi::testing
