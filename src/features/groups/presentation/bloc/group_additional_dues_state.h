#pragma once

#include "core/error/failures.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/students/domain/student.h"

#include <QString>

#include <variant>
#include <vector>

namespace quorvi {

struct GroupAdditionalDuesInitial {
  friend bool operator==(const GroupAdditionalDuesInitial&, const GroupAdditionalDuesInitial&) = default;
};
struct GroupAdditionalDuesLoading {
  friend bool operator==(const GroupAdditionalDuesLoading&, const GroupAdditionalDuesLoading&) = default;
};
/// The group's additional dues as read, one view per student and due.
struct GroupAdditionalDuesLoaded {
  std::vector<StudentAdditionalDueView> views;
  friend bool operator==(const GroupAdditionalDuesLoaded&, const GroupAdditionalDuesLoaded&) = default;
};
struct GroupAdditionalDuesError {
  Failure failure;
  friend bool operator==(const GroupAdditionalDuesError&, const GroupAdditionalDuesError&) = default;
};

using GroupAdditionalDuesState = std::variant<GroupAdditionalDuesInitial, GroupAdditionalDuesLoading,
                                              GroupAdditionalDuesLoaded, GroupAdditionalDuesError>;

/// One card of the group's additional dues: one student's dues in one
/// currency (never empty).
struct GroupAdditionalDueRow {
  Student student;
  std::vector<StudentAdditionalDueView> views;

  [[nodiscard]] qint64 expected() const;
  [[nodiscard]] qint64 paid() const;
  [[nodiscard]] qint64 remaining() const;
  /// The first view's currency; all views of a row share it.
  [[nodiscard]] QString currency() const;
  /// The views with something left to pay, in order.
  [[nodiscard]] std::vector<StudentAdditionalDueView> payableViews() const;
};

/// The rows shown for the views: only students in `students`, whose name
/// contains the trimmed, case-blind `search`, and (unless `showAll`) only
/// dues with something left; gathered per student and currency, sorted by
/// name.
[[nodiscard]] std::vector<GroupAdditionalDueRow> groupAdditionalDueRows(const std::vector<StudentAdditionalDueView>& views,
                                                                        const std::vector<Student>& students,
                                                                        const QString& search, bool showAll);

}  // namespace quorvi
