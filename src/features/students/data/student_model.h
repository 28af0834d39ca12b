#pragma once

#include "core/database/tables/student_tables.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

/// The one place where `students` rows and students are converted.
struct StudentModel : Student {
  StudentModel() = default;
  explicit StudentModel(Student student) : Student(std::move(student)) {}

  /// The student of `row` with its open memberships. The row's group,
  /// round, deletion, sync and workspace columns are not carried over.
  [[nodiscard]] static StudentModel fromDrift(const StudentData& row, const QStringList& groupIds = {},
                                              const QMap<QString, GroupEnrollment>& groupEnrollments = {});

  /// The companion of an insert or an update: every column the student owns
  /// (nulls included), `group_id` from the last group, stamped `now` and not
  /// synced. Creation, deletion, workspace, editor and round columns stay
  /// absent, so an update keeps what is stored there; an empty id is left to
  /// the table.
  [[nodiscard]] StudentsCompanion toDrift(const QDateTime& now = QDateTime::currentDateTime()) const;

  /// The collection timing of a stored row: its own word when it is
  /// "before" or "after", else prepaid packages collect before and every
  /// other payment type after.
  [[nodiscard]] static SessionCycleCollectionTiming resolveSessionCycleCollectionTiming(
      const std::optional<QString>& storedTiming, const QString& paymentType);
};

}  // namespace quorvi
