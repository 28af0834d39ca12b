#pragma once

#include "features/students/presentation/bloc/students_state.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;
class StudentsCubit;
struct ActiveFilter;
struct GroupFilterOption;

/// The labels of the list's filter values; a value a function does not list
/// reads "All".
[[nodiscard]] QString studentEnrollmentLabel(const AppLocalizations& l10n, const QString& value);
[[nodiscard]] QString studentFinancialLabel(const AppLocalizations& l10n, const QString& value);
[[nodiscard]] QString studentPaymentLabel(const AppLocalizations& l10n, const QString& value);
[[nodiscard]] QString studentStatusLabel(const AppLocalizations& l10n, const QString& value);
[[nodiscard]] QString studentSortLabel(const AppLocalizations& l10n, StudentSortOption option);

/// What the filter button and the sheet count: the six filters that are set
/// plus one for a sort other than name A-Z (0 to 7).
[[nodiscard]] int studentsActiveCount(const StudentsLoaded& loaded);

/// One grade chip: the trimmed grade and how many students have it.
struct StudentGradeChoice {
  QString grade;
  int count = 0;
  friend bool operator==(const StudentGradeChoice&, const StudentGradeChoice&) = default;
};

/// The grades of the roster, trimmed, blank ones left out, most students
/// first; equal counts keep the order of first appearance.
[[nodiscard]] std::vector<StudentGradeChoice> studentGradeChoices(const std::vector<Student>& students);

/// The name the group pill shows: the listed group's name, else "Group".
[[nodiscard]] QString studentGroupPillLabel(const AppLocalizations& l10n, const QString& groupId,
                                            const std::optional<QList<GroupFilterOption>>& groups);

/// The pills of the active filters bar, in the bar's order; each removes
/// its filter through `cubit`. `groups` is none without a groups holder.
[[nodiscard]] QList<ActiveFilter> studentsActiveFilters(const StudentsLoaded& loaded, const AppLocalizations& l10n,
                                                        StudentsCubit& cubit,
                                                        const std::optional<QList<GroupFilterOption>>& groups);

}  // namespace quorvi
