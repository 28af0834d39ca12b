#pragma once

#include "core/error/result.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/domain/student.h"

#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

class DatabaseConnection;

/// The one gate for reading all students and for writes outside the add and
/// edit form. Writes check the member's workspace rights first; after a
/// committed write the backup is marked dirty and a students sync starts.
class StudentsRepository {
public:
  virtual ~StudentsRepository() = default;

  /// Students that are not deleted, with their open memberships; an empty
  /// list when the member may not view students.
  [[nodiscard]] virtual Result<std::vector<Student>> getAllStudents() = 0;
  /// The same read made to run on another thread over that thread's own
  /// connection: what it needs of this thread (the right to view students)
  /// is taken now. None where the repository cannot read that way.
  [[nodiscard]] virtual std::function<Result<std::vector<Student>>(DatabaseConnection&)> allStudentsReadElsewhere() {
    return {};
  }
  /// One student as getAllStudents() gives it, read the same way on another
  /// thread; none when the id names no student (or a deleted one) or the
  /// member may not view students. None where the repository cannot read
  /// that way.
  [[nodiscard]] virtual std::function<Result<std::optional<Student>>(DatabaseConnection&)> studentReadElsewhere(
      const QString& studentId) {
    (void)studentId;
    return {};
  }
  /// Soft-deletes the student and removes everything that belongs to it.
  [[nodiscard]] virtual Result<Unit> deleteStudent(const QString& studentId) = 0;
  /// Writes the student's fields over the stored row and follows its groups.
  [[nodiscard]] virtual Result<Unit> updateStudent(const Student& student) = 0;
  [[nodiscard]] virtual Result<Unit> addStudent(const Student& student) = 0;
  /// Inserts each student joined to `groupId`; a failing student is counted.
  [[nodiscard]] virtual Result<BulkStudentAddResult> addStudentsBulk(const QString& groupId,
                                                                     const std::vector<Student>& students) = 0;
};

}  // namespace quorvi
