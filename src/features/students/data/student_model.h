#pragma once

#include "core/database/tables/student_tables.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

/// Converts students to and from `students` rows; the reading half is
/// `studentFromRow`, which other features use without this header.
struct StudentModel : Student {
  StudentModel() = default;
  explicit StudentModel(Student student) : Student(std::move(student)) {}

  /// `studentFromRow` of the same arguments.
  [[nodiscard]] static StudentModel fromDrift(const StudentData& row, const QStringList& groupIds = {},
                                              const QMap<QString, GroupEnrollment>& groupEnrollments = {});

  /// The companion of an insert or an update: every column the student owns
  /// (nulls included), `group_id` from the last group, stamped `now` and not
  /// synced. Creation, deletion, workspace, editor and round columns stay
  /// absent, so an update keeps what is stored there; an empty id is left to
  /// the table.
  [[nodiscard]] StudentsCompanion toDrift(const QDateTime& now = QDateTime::currentDateTime()) const;

  /// The domain rule of the same name.
  [[nodiscard]] static SessionCycleCollectionTiming resolveSessionCycleCollectionTiming(
      const std::optional<QString>& storedTiming, const QString& paymentType);
};

}  // namespace quorvi
