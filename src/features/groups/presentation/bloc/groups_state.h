#pragma once

// Offered for reuse by other features.

#include "core/error/failures.h"
#include "features/groups/domain/student_group.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace quorvi {

/// The filter value that lets every payment type or group type through.
inline constexpr QStringView kGroupsFilterAll = u"all";
/// The grade choice that stands for every grade.
inline constexpr QStringView kGroupsGradeAll = u"الكل";

struct GroupsInitial {
  friend bool operator==(const GroupsInitial&, const GroupsInitial&) = default;
};

/// A load or a write is running.
struct GroupsLoading {
  friend bool operator==(const GroupsLoading&, const GroupsLoading&) = default;
};

/// The values of `GroupsLoaded::copyWith`: a given value replaces the old
/// one, an absent one keeps it; `clearGrade` drops the grade filter.
struct GroupsLoadedChanges {
  std::optional<QString> searchQuery;
  std::optional<QString> filterPaymentType;
  std::optional<QString> filterGrade;
  std::optional<QString> filterType;
  bool clearGrade = false;
};

/// The teacher's groups with the list filters.
struct GroupsLoaded {
  std::vector<StudentGroup> groups;
  std::optional<QString> searchQuery;
  QString filterPaymentType = kGroupsFilterAll.toString();
  /// None, empty or "الكل": no grade filter.
  std::optional<QString> filterGrade;
  QString filterType = kGroupsFilterAll.toString();

  /// The groups that pass the payment type, grade, group type and search,
  /// in the order of `groups`.
  [[nodiscard]] std::vector<StudentGroup> filteredGroups() const;
  /// Always a plain `GroupsLoaded` with the same groups.
  [[nodiscard]] GroupsLoaded copyWith(const GroupsLoadedChanges& changes) const;

  friend bool operator==(const GroupsLoaded&, const GroupsLoaded&) = default;
};

/// A write succeeded; the list it carries is the one from before the write.
struct GroupOperationSuccess : GroupsLoaded {
  QString message;
  /// Past lessons created by the back-fill.
  int backfilledSessions = 0;
  /// An edit was saved but its coming monthly dues kept the old price;
  /// `GroupsCubit::retryRepricing` asks again.
  bool duesNotRepriced = false;

  friend bool operator==(const GroupOperationSuccess&, const GroupOperationSuccess&) = default;
};

struct GroupsError {
  QString message;
  std::optional<Failure> failure;

  friend bool operator==(const GroupsError&, const GroupsError&) = default;
};

using GroupsState = std::variant<GroupsInitial, GroupsLoading, GroupsLoaded, GroupOperationSuccess, GroupsError>;

/// The loaded list of a `GroupsLoaded` or a `GroupOperationSuccess`; null
/// for the other states.
[[nodiscard]] const GroupsLoaded* loadedGroupsOf(const GroupsState& state);

}  // namespace quorvi
