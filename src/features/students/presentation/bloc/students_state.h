#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/students/domain/student.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace quorvi {

/// The filter value that lets every student through.
inline constexpr QStringView kStudentsFilterAll = u"all";
/// The grade choice that stands for every grade.
inline constexpr QStringView kStudentsGradeAll = u"الكل";

enum class StudentSortOption { nameAsc, nameDesc, newest, oldest, highestDue, lowestDue };

struct StudentsInitial {
  friend bool operator==(const StudentsInitial&, const StudentsInitial&) = default;
};

/// A load or a write is running.
struct StudentsLoading {
  friend bool operator==(const StudentsLoading&, const StudentsLoading&) = default;
};

/// The values of `StudentsLoaded::copyWith`: a given value replaces the old
/// one, an absent one keeps it; `clearGrade` and `clearGroupId` drop that
/// filter whatever else is given.
struct StudentsLoadedChanges {
  std::optional<std::vector<Student>> students;
  std::optional<QString> searchQuery;
  std::optional<QString> filterStatus;
  std::optional<QString> filterEnrollmentType;
  std::optional<QString> filterGrade;
  std::optional<QString> filterGroupId;
  std::optional<QString> filterPaymentType;
  std::optional<QString> filterFinancialStatus;
  std::optional<StudentSortOption> sortBy;
  std::optional<StudentFinanceIndicators> financeByStudentId;
  std::optional<bool> isLoadingFinance;
  bool clearGrade = false;
  bool clearGroupId = false;
};

/// The roster with the list's search, filters, sort and this month's
/// figures.
struct StudentsLoaded {
  std::vector<Student> students;
  std::optional<QString> searchQuery;
  QString filterStatus = kStudentsFilterAll.toString();
  QString filterEnrollmentType = kStudentsFilterAll.toString();
  /// None, empty or "الكل": no grade filter.
  std::optional<QString> filterGrade;
  std::optional<QString> filterGroupId;
  QString filterPaymentType = kStudentsFilterAll.toString();
  QString filterFinancialStatus = kStudentsFilterAll.toString();
  StudentSortOption sortBy = StudentSortOption::nameAsc;
  /// None: not loaded.
  std::optional<StudentFinanceIndicators> financeByStudentId;
  bool isLoadingFinance = false;

  /// The students that pass the filters and the search, sorted.
  [[nodiscard]] std::vector<Student> filteredStudents() const;
  /// True when one of the six filters is set; search and sort do not count.
  [[nodiscard]] bool hasActiveFilters() const;
  /// How many of the six filters are set (0 to 6).
  [[nodiscard]] int activeFilterCount() const;
  /// Always a plain `StudentsLoaded`.
  [[nodiscard]] StudentsLoaded copyWith(const StudentsLoadedChanges& changes) const;

  friend bool operator==(const StudentsLoaded&, const StudentsLoaded&) = default;
};

/// An edit or a removal succeeded; the list it carries is the reloaded one.
struct StudentOperationSuccess : StudentsLoaded {
  QString message;

  /// Over the message and every field but `isLoadingFinance`.
  friend bool operator==(const StudentOperationSuccess& a, const StudentOperationSuccess& b);
};

struct StudentsError {
  QString message;

  friend bool operator==(const StudentsError&, const StudentsError&) = default;
};

using StudentsState =
    std::variant<StudentsInitial, StudentsLoading, StudentsLoaded, StudentOperationSuccess, StudentsError>;

/// The loaded roster of a `StudentsLoaded` or a `StudentOperationSuccess`;
/// null for the other states.
[[nodiscard]] const StudentsLoaded* loadedStudentsOf(const StudentsState& state);

/// True for the two sorts by the amount still due.
[[nodiscard]] bool isDueSort(StudentSortOption option);

}  // namespace quorvi
