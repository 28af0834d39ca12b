#pragma once

#include <QFuture>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quorvi {

/// What can be wrong with a database file.
enum class DatabaseFileProblem {
  missing,
  empty,
  notADatabase,
  integrityCheckFailed,
  missingTables,
  schemaVersionMissing,
  schemaTooNew,
  snapshotFailed,
};

/// "DatabaseFileProblem.<name>".
[[nodiscard]] QString databaseFileProblemText(DatabaseFileProblem problem);

/// The result of checking a database file.
struct DatabaseVerification {
  std::optional<DatabaseFileProblem> problem;
  std::optional<QString> message;
  std::optional<int> schema;
  /// Row counts of the required tables, in their order; only for a valid file.
  std::vector<std::pair<QString, qint64>> rows;

  [[nodiscard]] bool isValid() const { return !problem.has_value(); }
  [[nodiscard]] QString toString() const;
  friend bool operator==(const DatabaseVerification&, const DatabaseVerification&) = default;
};

/// A snapshot that did not give a valid database.
class DatabaseSnapshotException : public std::runtime_error {
public:
  DatabaseSnapshotException(DatabaseFileProblem problem, std::optional<QString> message);
  [[nodiscard]] DatabaseFileProblem problem() const { return problem_; }
  [[nodiscard]] const std::optional<QString>& message() const { return message_; }

private:
  DatabaseFileProblem problem_;
  std::optional<QString> message_;
};

/// Consistent copies of a live database file and checks of database files.
/// Every call works on a worker of the application's pool with its own
/// SQLite connection.
class DatabaseSnapshotService {
public:
  DatabaseSnapshotService() = delete;

  /// The schema this application writes.
  static constexpr int kAppSchemaVersion = 67;
  /// Accepts any schema (the pre-restore copy).
  static constexpr int kAnySchemaVersion = 1 << 30;

  /// Copies `source` into `target` and checks the copy; fails with
  /// DatabaseSnapshotException when the copy is not valid (and removes it).
  [[nodiscard]] static QFuture<DatabaseVerification> createSnapshot(int newestSchema, const QString& source,
                                                                    const QString& target);
  /// Checks a copy of `file`, made in a work folder inside `parentFolder`.
  [[nodiscard]] static QFuture<DatabaseVerification> verifyFile(const QString& file, const QString& parentFolder);

  /// The same on the calling thread, for callers already on a worker.
  [[nodiscard]] static DatabaseVerification createSnapshotSync(int newestSchema, const QString& source,
                                                               const QString& target);
  [[nodiscard]] static DatabaseVerification verifyFileSync(const QString& file, const QString& parentFolder,
                                                           int newestSchema = kAppSchemaVersion);
  /// Checks `path` in place. Opens it with the defensive settings used for
  /// files that come from outside.
  [[nodiscard]] static DatabaseVerification verifyInPlace(const QString& path, int newestSchema);
};

}  // namespace quorvi
