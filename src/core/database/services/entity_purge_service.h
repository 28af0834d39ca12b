#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

class AppDatabase;
class DatabaseConnection;

/// Removes, in one transaction, every row that depends on one student or on
/// one group, children before the rows they point at. The student or group
/// row itself stays as a soft-deleted tombstone for the workspace sync.
class EntityPurgeService final {
public:
  explicit EntityPurgeService(AppDatabase& database);
  /// Over a given connection (a worker's own, or a test's).
  explicit EntityPurgeService(DatabaseConnection& connection);

  void purgeStudent(const QString& studentId);
  void purgeGroup(const QString& groupId);

  /// The soft delete of the student and its purge in one transaction: when
  /// the purge fails, the student is not left hidden with its dues alive.
  /// Gives the number of student rows soft-deleted (0 or 1).
  qint64 deleteAndPurgeStudent(const QString& studentId, const std::optional<QString>& userId);

  /// The statement lists, in running order (?1 = the id).
  [[nodiscard]] static const QStringList& studentStatements();
  [[nodiscard]] static const QStringList& groupStatements();

private:
  void run(const QString& id, const QStringList& statements);

  DatabaseConnection& db_;
};

}  // namespace quorvi
