#pragma once

#include "core/database/daos/student_dao.h"
#include "features/students/data/student_model.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class WorkspaceSessionService;

/// Reads and writes of student rows through the student data-access object.
class StudentLocalDataSource {
public:
  virtual ~StudentLocalDataSource() = default;

  /// Students that are not deleted, each with its open memberships.
  [[nodiscard]] virtual std::vector<StudentModel> getAllStudents() = 0;
  virtual void addStudent(const Student& student) = 0;
  /// True when a stored row had the student's id and was written.
  virtual bool updateStudent(const Student& student) = 0;
  /// Soft delete; the number of rows changed.
  virtual qint64 deleteStudent(const QString& studentId) = 0;
  /// Each student in its own transaction, joined to `groupId`.
  virtual BulkInsertResult addStudentsBulk(const std::vector<Student>& students, const QString& groupId) = 0;
};

/// The data source over the account's database. Every row it writes is
/// stamped with the signed-in uid; a new row takes the active workspace.
/// Each write asks the workspace session again just before it runs, so a
/// membership that lost its rights meanwhile writes nothing.
class StudentLocalDataSourceImpl final : public StudentLocalDataSource {
public:
  struct Dependencies {
    StudentDao* dao = nullptr;
    /// None: a teacher working alone (no workspace, no check).
    const WorkspaceSessionService* session = nullptr;
    /// The signed-in uid; none when nobody is signed in.
    std::function<std::optional<QString>()> currentUserId;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit StudentLocalDataSourceImpl(Dependencies dependencies);

  [[nodiscard]] std::vector<StudentModel> getAllStudents() override;
  /// One student as getAllStudents() gives it; none when the id names no
  /// student or a deleted one.
  [[nodiscard]] std::optional<StudentModel> getStudent(const QString& studentId);
  void addStudent(const Student& student) override;
  bool updateStudent(const Student& student) override;
  qint64 deleteStudent(const QString& studentId) override;
  BulkInsertResult addStudentsBulk(const std::vector<Student>& students, const QString& groupId) override;

  /// A "specific_sessions" student without an effective date starts its
  /// billing configuration now; any other student is returned unchanged.
  [[nodiscard]] static Student withInitialEffectiveAt(const Student& student, const QDateTime& now);

private:
  [[nodiscard]] std::optional<QString> userId() const;
  [[nodiscard]] std::optional<QString> workspaceIdForNewRecord() const;

  Dependencies deps_;
};

}  // namespace quorvi
