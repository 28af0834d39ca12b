/*
 * Prepares what a groups widget test needs: language and theme, sample groups, and a GroupsCubit
 * already loaded from a fake repository. Tests choose the language first, then build the harness,
 * then a widget over its cubit, so texts and colours are right from the start.
 */
#pragma once

// The groups page over a state holder with recording fakes, in a chosen
// language.
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"
#include "features/groups/presentation/bloc/groups_cubit.h"

#include "groups_cubit_test_support.h"

#include <QApplication>

namespace quorvi::testing {

// Changes settings of the whole process, which last until the next call. The locale is set before
// the theme because the theme is built from it; "ar" lays out right to left, other codes left to
// right.
inline void useGroupsLanguage(const char* lang, bool dark = false) {
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

inline StudentGroup groupOf(const QString& id, const QString& name, const QString& type = QStringLiteral("center"),
                            std::optional<QString> grade = std::nullopt, int students = 0) {
  StudentGroup g = sampleGroup(id, name);
  g.groupType = type;
  g.grade = std::move(grade);
  g.studentCount = students;
  return g;
}

/// A loaded groups state holder over the given groups.
struct GroupsScreenHarness {
  explicit GroupsScreenHarness(std::vector<StudentGroup> groups = {}) {
    // The fake is filled before loadGroups, which reads from it.
    h.repository->groups = std::move(groups);
    cubit = std::make_unique<GroupsCubit>(h.dependencies());
    cubit->loadGroups();
  }
  GroupsCubitHarness h;
  // Declared after the fakes so that it is destroyed before them.
  std::unique_ptr<GroupsCubit> cubit;
};

}  // namespace quorvi::testing
