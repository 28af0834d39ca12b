/*
 * Works out which students a list shows and in what order, and builds and compares the states that
 * carry the list. filteredStudents() runs the students through the filters that are on, sorts
 * pointers to those that pass and copies them only at the end, so the stored list keeps its order.
 * The paid and due filters and the sorts by amount due read financeByStudentId, which may be
 * absent. loadedStudentsOf() finds the list in either state that holds one.
 */
#include "features/students/presentation/bloc/students_state.h"

#include "core/utils/search_text.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quorvi {

namespace {

// The student tests of the list pipeline: the one place that reads the
// entity's fields.

bool studentsPipelinePassesEnrollment(const Student& s, const QString& filter) {
  const bool individual = s.enrollmentType == student_values::kIndividual;
  if (filter == u"private_only" || filter == u"individual") return individual;
  // A student in no group fails here but passes "group" below, which asks only that the enrollment
  // is not individual.
  if (filter == u"group_only") return !individual && !s.groupIds.isEmpty();
  if (filter == u"hybrid") return isHybrid(s);
  if (filter == u"group") return !individual;
  return true;
}

/// Dues in any currency, converted to the base or not.
bool studentsPipelineHasDues(const StudentFinanceIndicator& figures) {
  // A zero amount does not settle it: with a due of 30 in one currency, the student still has
  // dues.
  if (figures.amount > 0) return true;
  return std::any_of(figures.totalsByCurrency.begin(), figures.totalsByCurrency.end(),
                     [](const auto& entry) { return entry.second.due > 0; });
}

// Exempt and discount are read from the student itself, so they work without figures. Paid and due
// need them: a student is left out until they arrive, or when they have no entry for it. Other
// values let everyone through.
bool studentsPipelinePassesFinance(const Student& s, const QString& filter,
                                   const std::optional<StudentFinanceIndicators>& figures) {
  if (filter == u"exempt") return s.billingAdjustment == student_values::kExempt;
  if (filter == u"discount") return s.billingAdjustment == student_values::kDiscount;
  if (filter != u"paid" && filter != u"due") return true;
  if (!figures) return false;
  const auto it = figures->find(s.id);
  if (it == figures->end()) return false;
  const PaymentStatus status = it->second.status;
  if (filter == u"paid") {
    // A student with no dues is not listed as paid, whatever the status.
    return studentsPipelineHasDues(it->second) && (status == PaymentStatus::paid || status == PaymentStatus::exempt);
  }
  return status == PaymentStatus::partial || status == PaymentStatus::pending || status == PaymentStatus::overdue;
}

// The query must already be normalized, which filteredStudents() does once for the whole list. A
// missing code or phone counts as no match.
bool studentsPipelineMatchesSearch(const Student& s, const QString& normalized) {
  if (SearchText::matchesNormalized(s.name, normalized)) return true;
  if (s.code && SearchText::matchesNormalized(*s.code, normalized)) return true;
  return s.phone && SearchText::matchesNormalized(*s.phone, normalized);
}

/// A missing creation time sorts before every real one.
qint64 studentsPipelineCreatedKey(const Student& s) {
  return s.createdAt && s.createdAt->isValid() ? s.createdAt->toMSecsSinceEpoch()
                                               : std::numeric_limits<qint64>::min();
}

// Without figures each key is 0, so the due sorts cannot rank by amount; a student missing from
// the figures ranks as owing nothing.
qint64 studentsPipelineDueKey(const Student& s, const std::optional<StudentFinanceIndicators>& figures) {
  if (!figures) return 0;
  const auto it = figures->find(s.id);
  return it == figures->end() ? 0 : it->second.remaining;
}

}  // namespace

bool isDueSort(StudentSortOption option) {
  return option == StudentSortOption::highestDue || option == StudentSortOption::lowestDue;
}

std::vector<Student> StudentsLoaded::filteredStudents() const {
  const bool byStatus = filterStatus != kStudentsFilterAll;
  const bool byEnrollment = filterEnrollmentType != kStudentsFilterAll;
  const bool byPayment = filterPaymentType != kStudentsFilterAll;
  const bool byFinance = filterFinancialStatus != kStudentsFilterAll;
  const bool byGrade = filterGrade && !filterGrade->isEmpty() && *filterGrade != kStudentsGradeAll;
  // The grade chips count and pass trimmed grades, so both sides are trimmed.
  const QString wantedGrade = byGrade ? filterGrade->trimmed() : QString();
  // Not trimmed: the query is matched as typed, folded like every search.
  const QString query = searchQuery ? SearchText::normalize(*searchQuery) : QString();

  // Pointers into students, good only while that list is unchanged; sorting them moves no student
  // records.
  std::vector<const Student*> kept;
  kept.reserve(students.size());
  for (const Student& s : students) {
    if (byStatus && s.status != filterStatus) continue;
    if (byEnrollment && !studentsPipelinePassesEnrollment(s, filterEnrollmentType)) continue;
    if (filterGroupId && !s.groupIds.contains(*filterGroupId)) continue;
    if (byPayment && s.paymentType != filterPaymentType) continue;
    if (byFinance && !studentsPipelinePassesFinance(s, filterFinancialStatus, financeByStudentId)) continue;
    if (byGrade && (!s.grade || s.grade->trimmed() != wantedGrade)) continue;
    if (!query.isEmpty() && !studentsPipelineMatchesSearch(s, query)) continue;
    kept.push_back(&s);
  }

  // Keys are taken once per student, not once per comparison.
  auto sortByKey = [&kept](auto keyOf, bool descending) {
    // Keys 50, 0 and 200 come out descending as 200, 50, 0. The order among equal keys is not
    // fixed, since std::sort is not stable.
    std::vector<std::pair<qint64, const Student*>> keyed;
    keyed.reserve(kept.size());
    for (const Student* s : kept) keyed.emplace_back(keyOf(*s), s);
    std::sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
      return descending ? a.first > b.first : a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) kept[i] = keyed[i].second;
  };
  switch (sortBy) {
    case StudentSortOption::nameAsc:
      std::sort(kept.begin(), kept.end(), [](const Student* a, const Student* b) { return a->name < b->name; });
      break;
    case StudentSortOption::nameDesc:
      std::sort(kept.begin(), kept.end(), [](const Student* a, const Student* b) { return b->name < a->name; });
      break;
    case StudentSortOption::newest:
      // Descending, so students without a creation time come last here and first under oldest.
      sortByKey(studentsPipelineCreatedKey, true);
      break;
    case StudentSortOption::oldest:
      sortByKey(studentsPipelineCreatedKey, false);
      break;
    case StudentSortOption::highestDue:
    case StudentSortOption::lowestDue:
      sortByKey([this](const Student& s) { return studentsPipelineDueKey(s, financeByStudentId); },
                sortBy == StudentSortOption::highestDue);
      break;
  }

  std::vector<Student> shown;
  shown.reserve(kept.size());
  for (const Student* s : kept) shown.push_back(*s);
  return shown;
}

// Search and sort are not counted: a status filter, a group and a query give 2.
int StudentsLoaded::activeFilterCount() const {
  int count = 0;
  if (filterStatus != kStudentsFilterAll) ++count;
  if (filterEnrollmentType != kStudentsFilterAll) ++count;
  if (filterPaymentType != kStudentsFilterAll) ++count;
  if (filterFinancialStatus != kStudentsFilterAll) ++count;
  if (filterGrade && !filterGrade->isEmpty()) ++count;
  if (filterGroupId) ++count;
  return count;
}

bool StudentsLoaded::hasActiveFilters() const { return activeFilterCount() > 0; }

// An absent change keeps the current value, so grade and group need clear flags to go back to
// none, and a flag wins over a value given with it. The figures have no such flag: a caller that
// wants them gone resets the field on the copy. Passing a list, even an empty one, avoids copying
// the current one.
StudentsLoaded StudentsLoaded::copyWith(const StudentsLoadedChanges& changes) const {
  StudentsLoaded next;
  next.students = changes.students ? *changes.students : students;
  next.searchQuery = changes.searchQuery ? changes.searchQuery : searchQuery;
  next.filterStatus = changes.filterStatus.value_or(filterStatus);
  next.filterEnrollmentType = changes.filterEnrollmentType.value_or(filterEnrollmentType);
  next.filterGrade = changes.clearGrade ? std::nullopt : (changes.filterGrade ? changes.filterGrade : filterGrade);
  next.filterGroupId =
      changes.clearGroupId ? std::nullopt : (changes.filterGroupId ? changes.filterGroupId : filterGroupId);
  next.filterPaymentType = changes.filterPaymentType.value_or(filterPaymentType);
  next.filterFinancialStatus = changes.filterFinancialStatus.value_or(filterFinancialStatus);
  next.sortBy = changes.sortBy.value_or(sortBy);
  next.financeByStudentId = changes.financeByStudentId ? changes.financeByStudentId : financeByStudentId;
  next.isLoadingFinance = changes.isLoadingFinance.value_or(isLoadingFinance);
  return next;
}

// The message is compared too, so an edit and a removal that leave equal lists still differ.
bool operator==(const StudentOperationSuccess& a, const StudentOperationSuccess& b) {
  return a.message == b.message && a.students == b.students && a.searchQuery == b.searchQuery &&
         a.filterStatus == b.filterStatus && a.filterEnrollmentType == b.filterEnrollmentType &&
         a.filterGrade == b.filterGrade && a.filterGroupId == b.filterGroupId &&
         a.filterPaymentType == b.filterPaymentType && a.filterFinancialStatus == b.filterFinancialStatus &&
         a.sortBy == b.sortBy && a.financeByStudentId == b.financeByStudentId;
}

// The pointer leads into the given state, so look it up again after an emit replaces that state. A
// success is returned as its StudentsLoaded base, so copyWith() on it gives a plain loaded state
// without the message.
const StudentsLoaded* loadedStudentsOf(const StudentsState& state) {
  if (const auto* loaded = std::get_if<StudentsLoaded>(&state)) return loaded;
  if (const auto* success = std::get_if<StudentOperationSuccess>(&state)) return success;
  return nullptr;
}

}  // namespace quorvi
