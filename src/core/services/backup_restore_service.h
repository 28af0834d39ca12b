#pragma once

#include "core/di/account_maintenance_services.h"
#include "core/platform/identity_user.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QSettings;

namespace quorvi {

class TeacherDao;

/// Why a restore did not happen.
enum class RestoreFailure {
  invalidBackup,
  newerSchema,
  preRestoreSnapshotFailed,
  replaceFailed,
  verificationFailed,
  noBackupFound,
};

struct RestoreResult {
  std::optional<RestoreFailure> failure;
  std::optional<QString> message;
  /// Where this restore kept the copy of the database it replaced.
  std::optional<QString> preRestorePath;

  [[nodiscard]] bool succeeded() const { return !failure.has_value(); }
  friend bool operator==(const RestoreResult&, const RestoreResult&) = default;
};

/// One backup in the list.
struct BackupInfo {
  QString name;
  QString path;
  QDateTime modified;
  qint64 size = 0;

  [[nodiscard]] QString formattedSize() const;
  [[nodiscard]] QString formattedDate() const;
};

/// A time kept in the settings store (ISO-8601), or none when absent or unreadable.
[[nodiscard]] std::optional<QDateTime> parseStoredLocalTime(const QVariant& value);

/// Copies `from` to `to` and flushes it to disk before answering; throws
/// std::runtime_error.
void copyBackupFileFlushed(const QString& from, const QString& to);

/// A teacher row with id "1" when the table is empty, so that a backup of a
/// new account carries the teacher's name. Never fails (errors are logged).
void ensureTeacherDataSavedInDb(TeacherDao* dao, QSettings& settings, const std::optional<IdentityUser>& user);
/// Copies the restored file's teacher name and the set-up flags to the
/// settings store. Reads the file on a connection of its own. Never fails.
void syncPreferencesFromRestoredDbFile(const QString& databaseFile, QSettings& settings);

/// The account's local backups and the one operation that replaces the
/// account's database with a backup's content. Used on the UI thread: what
/// the file work needs (paths, the account, the time) is read there before
/// it starts on the application's worker pool, closing the database and
/// writing the settings happen there between and after its parts.
class BackupRestoreService final : public MaintenanceLocalBackup {
public:
  struct Dependencies {
    QSettings* settings = nullptr;
    std::function<QString()> databaseFile;
    std::function<QString()> documentsFolder;
    /// Where the backups folder lives (the user's exports folder); the
    /// documents folder when not given.
    std::function<QString()> exportsFolder;
    std::function<QString()> temporaryFolder;
    /// Closes the account's open database, when one is open, and waits.
    std::function<void()> closeDatabase;
    /// The open database's teacher rows, or null when none is open.
    std::function<TeacherDao*()> teacherDao;
    std::function<std::optional<IdentityUser>()> currentUser;
    std::function<QDateTime()> clock;
    int schemaVersion = 67;
    /// The swap's rename; replaceable so a test can make it fail.
    std::function<bool(const QString& from, const QString& to)> renameFile;
    /// Deletes a file; replaceable so a test can lock one.
    std::function<bool(const QString& path)> removeFile;
    /// Called before each step of a restore's swap or of writing a backup,
    /// by its name; a test throws (or dies) there.
    std::function<void(const QString& step)> beforeSwapStep;
  };

  explicit BackupRestoreService(Dependencies deps);

  // Restore.
  [[nodiscard]] QFuture<RestoreResult> restoreFromBackup(const QString& file);
  [[nodiscard]] QFuture<RestoreResult> undoLastRestore();
  [[nodiscard]] QFuture<RestoreResult> restoreLatestBackup();
  [[nodiscard]] QFuture<bool> restoreDatabase();
  [[nodiscard]] std::optional<QString> latestPreRestoreCopy() const;
  [[nodiscard]] std::optional<QString> newestBackupFile() const;
  [[nodiscard]] QString getBackupsDirectoryPath() const;
  [[nodiscard]] QString preRestoreDirectoryPath() const;
  [[nodiscard]] QFuture<void> syncPreferencesFromRestoredDb();
  [[nodiscard]] static bool isBackupFile(const QString& path);

  // Backups.
  [[nodiscard]] QFuture<std::optional<QString>> exportDatabase();
  [[nodiscard]] QFuture<std::optional<QString>> exportDatabaseToPath(const QString& folder);
  [[nodiscard]] QFuture<void> checkAndRunAutoBackup() override;
  void pruneAutoBackups(const QString& justWritten);
  [[nodiscard]] std::vector<BackupInfo> getBackupsList() const;
  bool deleteBackup(const QString& path);
  [[nodiscard]] std::optional<QString> lastBackupDate() const;
  [[nodiscard]] std::optional<QString> lastBackupFormattedDate() const;
  [[nodiscard]] bool shouldShowReminder();
  void markReminderShown();
  [[nodiscard]] int reminderInterval() const;
  void setReminderInterval(int days);
  void ensureTeacherDataSavedInDb();

private:
  /// Writes a bundle to `target` on a worker; the result settles once the
  /// outcome is recorded in the settings: the target, or none on failure.
  QFuture<std::optional<QString>> exportTo(const QString& target);
  [[nodiscard]] QString accountUid() const;

  Dependencies deps_;
};

}  // namespace quorvi
