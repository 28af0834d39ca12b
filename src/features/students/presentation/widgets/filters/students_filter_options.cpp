/*
 * Turns the students list's filter state into display data: labels for the filter values, grade
 * choices with counts, and the removable pills with their actions. The functions keep no state of
 * their own; what they return follows from the loaded state, the localizations and the group
 * options passed in. The label functions also feed the pills, so a chip and its pill read alike.
 * Only the pill actions reach the cubit, and they run later, when a pill is removed.
 */
#include "features/students/presentation/widgets/filters/students_filter_options.h"

#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/list/students_list_texts.h"
#include "l10n/app_localizations.h"

#include <QPointer>

#include <algorithm>

namespace quorvi {

namespace tx = students_list_texts;

QString studentEnrollmentLabel(const AppLocalizations& l10n, const QString& value) {
  if (value == u"group_only") return l10n.text(tx::typeGroupOnly);
  if (value == u"private_only") return l10n.text(tx::typePrivateOnly);
  if (value == u"hybrid") return l10n.text(tx::typeHybrid);
  return l10n.text(tx::all);
}

// Values are matched exactly, case included, so "paid" gets its own label while "Paid" reads as
// the "All" text.
QString studentFinancialLabel(const AppLocalizations& l10n, const QString& value) {
  if (value == u"paid") return l10n.text(tx::financePaid);
  if (value == u"due") return l10n.text(tx::financeDue);
  if (value == u"exempt") return l10n.text(tx::financeExempt);
  if (value == u"discount") return l10n.text(tx::financeDiscount);
  return l10n.text(tx::all);
}

QString studentPaymentLabel(const AppLocalizations& l10n, const QString& value) {
  if (value == u"monthly") return l10n.text(tx::payMonthly);
  if (value == u"per_session") return l10n.text(tx::payPerSession);
  return l10n.text(tx::all);
}

QString studentStatusLabel(const AppLocalizations& l10n, const QString& value) {
  if (value == u"active") return l10n.text(tx::statusActive);
  if (value == u"paused") return l10n.text(tx::statusPaused);
  if (value == u"stopped") return l10n.text(tx::statusStopped);
  return l10n.text(tx::all);
}

QString studentSortLabel(const AppLocalizations& l10n, StudentSortOption option) {
  switch (option) {
    case StudentSortOption::nameAsc: return l10n.text(tx::sortNameAsc);
    case StudentSortOption::nameDesc: return l10n.text(tx::sortNameDesc);
    case StudentSortOption::newest: return l10n.text(tx::sortNewest);
    case StudentSortOption::oldest: return l10n.text(tx::sortOldest);
    case StudentSortOption::highestDue: return l10n.text(tx::sortHighestDue);
    case StudentSortOption::lowestDue: return l10n.text(tx::sortLowestDue);
  }
  // Reached only by a value outside the listed enumerators; it then reads like the default sort.
  return l10n.text(tx::sortNameAsc);
}

// Name A-Z is the resting order and adds nothing. Two set filters sorted by newest give 2 + 1 = 3.
int studentsActiveCount(const StudentsLoaded& loaded) {
  return loaded.activeFilterCount() + (loaded.sortBy != StudentSortOption::nameAsc ? 1 : 0);
}

std::vector<StudentGradeChoice> studentGradeChoices(const std::vector<Student>& students) {
  std::vector<StudentGradeChoice> choices;
  for (const Student& s : students) {
    if (!s.grade) continue;
    const QString grade = s.grade->trimmed();
    if (grade.isEmpty()) continue;
    // Grades are compared after trimming, so "5" and " 5 " share one entry. The roster "5", "6", "
    // 6", "" gives 5 with 1 and 6 with 2, and the sort below puts 6 first.
    auto it = std::ranges::find(choices, grade, &StudentGradeChoice::grade);
    if (it == choices.end()) {
      choices.push_back({grade, 1});
    } else {
      ++it->count;
    }
  }
  std::ranges::stable_sort(choices, std::greater<>(), &StudentGradeChoice::count);
  return choices;
}

QString studentGroupPillLabel(const AppLocalizations& l10n, const QString& groupId,
                              const std::optional<QList<GroupFilterOption>>& groups) {
  // No holder, groups still loading and an id absent from the list all end at the generic text, so
  // a set group filter still gets a readable pill.
  if (groups) {
    for (const GroupFilterOption& g : *groups) {
      if (g.id == groupId) return g.name;
    }
  }
  return l10n.text(tx::groupPill);
}

QList<ActiveFilter> studentsActiveFilters(const StudentsLoaded& loaded, const AppLocalizations& l10n,
                                          StudentsCubit& cubit,
                                          const std::optional<QList<GroupFilterOption>>& groups) {
  QList<ActiveFilter> pills;
  // The actions outlive this call, so they capture the cubit pointer and a copy of the neutral
  // value, never `loaded` or `l10n`. The cubit must outlive the pills.
  StudentsCubit* c = &cubit;
  const QString all = kStudentsFilterAll.toString();
  if (loaded.filterEnrollmentType != all) {
    pills.append({studentEnrollmentLabel(l10n, loaded.filterEnrollmentType), [c, all] { c->filterByEnrollmentType(all); }});
  }
  if (loaded.filterGroupId) {
    pills.append({studentGroupPillLabel(l10n, *loaded.filterGroupId, groups), [c] { c->filterByGroup(std::nullopt); }});
  }
  // An empty grade counts as no filter, which avoids a pill without text.
  if (loaded.filterGrade && !loaded.filterGrade->isEmpty()) {
    pills.append({*loaded.filterGrade, [c] { c->filterByGrade(std::nullopt); }});
  }
  if (loaded.filterFinancialStatus != all) {
    pills.append({studentFinancialLabel(l10n, loaded.filterFinancialStatus), [c, all] { c->filterByFinancialStatus(all); }});
  }
  if (loaded.filterPaymentType != all) {
    pills.append({studentPaymentLabel(l10n, loaded.filterPaymentType), [c, all] { c->filterByPaymentType(all); }});
  }
  if (loaded.filterStatus != all) {
    pills.append({studentStatusLabel(l10n, loaded.filterStatus), [c, all] { c->filterByStatus(all); }});
  }
  // The sort is no filter but gets a pill too; removing it returns to name A-Z, the value this
  // test treats as unset.
  if (loaded.sortBy != StudentSortOption::nameAsc) {
    pills.append({l10n.text(tx::sortPrefix) + studentSortLabel(l10n, loaded.sortBy),
                  [c] { c->setSortBy(StudentSortOption::nameAsc); }});
  }
  return pills;
}

}  // namespace quorvi
