#pragma once

#include "core/database/tables/student_tables.h"
#include "features/groups/domain/student_group.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

namespace quorvi {

/// The one place where `student_groups` rows and groups are converted.
struct StudentGroupModel : StudentGroup {
  /// The group of `row`, with the member count the caller counted. A row
  /// without a start date starts on the day it was created.
  [[nodiscard]] static StudentGroupModel fromDrift(const StudentGroupData& row, int studentCount);

  /// The columns the group owns, for an insert (`includeId`) or an update
  /// (the key stays absent). Deletion, sync, workspace and round columns
  /// stay absent.
  [[nodiscard]] StudentGroupsCompanion toDriftCompanion(bool includeId = false) const;

  /// The group's JSON, keys in a fixed order; times in UTC. The member count
  /// and the renewal flag are not written.
  [[nodiscard]] nlohmann::ordered_json toJson() const;

  /// The calendar-date text of `date`: 7 March 2025 gives "2025-03-07".
  [[nodiscard]] static QString dateForStorage(const QDateTime& date);
};

}  // namespace quorvi
