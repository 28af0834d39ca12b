#pragma once

#include "core/bloc/cubit.h"
#include "core/di/account_maintenance_services.h"
#include "core/platform/identity_user.h"
#include "core/services/backup_restore_service.h"
#include "core/services/cloud_backup_metadata.h"
#include "core/services/value_notifier.h"
#include "core/startup/delay_scheduler.h"
#include "core/services/cloud_backup_recovery.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QSettings;

namespace quorvi {

class CloudBackupObjectStore;
class TeacherDao;

/// What the cloud backup is doing or waiting for.
enum class SyncStatus { synced, waiting, uploading, restoring, failed, cloudChanged, conflict };

/// The kinds of failure of the cloud backup.
enum class CloudSyncError {
  network,
  accessDenied,
  noBackup,
  invalidBackup,
  newerSchema,
  changedDuringDownload,
  localDatabase,
  /// No hosted backend is set up on this computer: nothing was attempted.
  notConfigured,
  unknown,
};

enum class CloudUploadOutcome { uploaded, conflict, skipped, failed };
enum class CloudRestoreOutcome { restored, failed };

/// "CloudSyncError.<name>".
[[nodiscard]] QString cloudSyncErrorName(CloudSyncError error);

/// A failure of the cloud backup with its kind.
class CloudSyncException : public std::runtime_error {
public:
  CloudSyncException(CloudSyncError error, const QString& message);
  [[nodiscard]] CloudSyncError error() const { return error_; }
  [[nodiscard]] const QString& message() const { return message_; }

private:
  CloudSyncError error_;
  QString message_;
};

/// A downloaded bundle that is not a zip archive.
class CloudArchiveFormatException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// A local file of the cloud backup's work could not be read or written.
class CloudLocalFileException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// The kind a failure of an upload, a check or a restore is recorded with.
[[nodiscard]] CloudSyncError classifyCloudSyncError(const std::exception_ptr& error);

/// A cloud copy that another device changed, for the notice over every page.
struct CloudChangeAlert {
  CloudMetadata metadata;
  bool isConflict = false;
  friend bool operator==(const CloudChangeAlert&, const CloudChangeAlert&) = default;
};

/// The process-wide alert; only the automatic check sets it, the notice clears it.
[[nodiscard]] ValueNotifier<std::optional<CloudChangeAlert>>& cloudChangeAlert();

/// The application's lifecycle as the cloud backup follows it.
enum class CloudLifecycleState { resumed, inactive, paused, hidden, detached };

/// Keeps a copy of the account's database, with the certificate images, in
/// the backend's object storage; watches for copies that other devices
/// uploaded; restores a cloud copy, also on a new installation before the
/// account's database exists. Construction, the lookup and the recovery
/// never open the account's database. Used on the UI thread, where its
/// network calls and every change of its state happen; the snapshot, the
/// bundle, the checksums and the file work of a recovery run on the
/// application's worker pool with what they need passed in, and nothing
/// there waits for the UI thread.
class CloudBackupService final : public MaintenanceCloudBackup, public CloudBackupRecovery {
public:
  struct Dependencies {
    QSettings* settings = nullptr;
    std::shared_ptr<CloudBackupObjectStore> store;
    /// The signed-in uid, or none (also when the identity service fails).
    std::function<std::optional<QString>()> currentUid;
    /// The signed-in identity, for the teacher row of a new account.
    std::function<std::optional<IdentityUser>()> currentUser;
    /// The account's database file.
    std::function<QString()> databaseFile;
    std::function<QString()> documentsFolder;
    std::function<QString()> temporaryFolder;
    /// Version "+" build number.
    std::function<QString()> packageVersion;
    /// The installation's device id, or none when no identity service is registered.
    std::function<std::optional<QString>()> deviceId;
    /// The local restore of the account scope.
    std::function<QFuture<RestoreResult>(const QString& file)> restore;
    /// The open database's teacher rows, or null when none is registered.
    std::function<TeacherDao*()> teacherDao;
    /// Whether a hosted backend is set up; without one nothing is uploaded,
    /// checked or downloaded and automatic uploads are off. Empty: set up.
    std::function<bool()> backendConfigured;
    /// Local time.
    std::function<QDateTime()> clock;
    DelayScheduler delay;
    /// Calls `listener` on every change of the application's state; the default follows the Qt application.
    std::function<Subscription(std::function<void(CloudLifecycleState)> listener)> watchLifecycle;
    /// How long quitting waits for an upload in flight.
    std::chrono::milliseconds quitWait{15'000};
    /// Called before each step of an upload or a recovery by its name, on the
    /// thread that runs the step; a test stops there.
    std::function<void(const QString& step)> beforeStep;
  };

  static constexpr int kDatabaseVersion = 67;
  static constexpr const char* kDeviceLabel = "Windows";

  explicit CloudBackupService(Dependencies deps);
  ~CloudBackupService() override;
  CloudBackupService(const CloudBackupService&) = delete;
  CloudBackupService& operator=(const CloudBackupService&) = delete;

  // Observable state.
  ValueNotifier<SyncStatus> syncStatus{SyncStatus::synced};
  ValueNotifier<std::optional<QString>> errorMessage;
  ValueNotifier<std::optional<CloudSyncError>> lastError;
  ValueNotifier<std::optional<CloudMetadata>> pendingCloudMetadata;

  // MaintenanceCloudBackup.
  void markDirty() override;
  void markCloudBaselineResolved() override;
  void startLifecycleWatch() override;

  [[nodiscard]] bool isDirty() const { return isDirty_; }
  /// Whether a hosted backend is set up on this computer.
  [[nodiscard]] bool isConfigured() const;
  /// The delay the pending upload timer was started with; none without one.
  [[nodiscard]] std::optional<std::chrono::milliseconds> pendingUploadDelay() const { return pendingUploadDelay_; }
  /// The stored mode; 0 (manual only) while no backend is set up.
  [[nodiscard]] int syncInterval() const;
  [[nodiscard]] QFuture<void> setSyncInterval(int mode);
  [[nodiscard]] QFuture<CloudUploadOutcome> uploadBackup(bool overwriteCloudChanges = false);
  void didChangeAppLifecycleState(CloudLifecycleState state);
  [[nodiscard]] QFuture<void> forgetCloudBaseline();
  [[nodiscard]] std::optional<QString> lastCloudBackupFormattedDate() const;
  void ensureTeacherDataSavedInDb();
  /// Stops the timers and the lifecycle watch.
  void dispose();

  // Restores.
  [[nodiscard]] QFuture<CloudRestoreOutcome> forceRestore();
  [[nodiscard]] QFuture<std::vector<CloudBackupVersion>> listCloudVersions();
  [[nodiscard]] QFuture<CloudRestoreOutcome> restoreCloudVersion(int slot);

  // CloudBackupRecovery.
  QFuture<CloudBackupLookupResult> lookupCloudBackup(const QString& uid) override;
  QFuture<FreshInstallRecoveryResult> recoverFreshInstall(const QString& uid) override;
  QFuture<void> syncPreferencesFromRestoredDb() override;

  /// The account's cloud metadata, or none when it has no cloud copy.
  [[nodiscard]] QFuture<std::optional<CloudMetadata>> readCloudMetadata(const QString& uid);
  /// Waits, running events, at most `limit` for an upload in flight.
  void waitForUploadInFlight(std::chrono::milliseconds limit);

  /// The per-account key names (fixed at construction).
  [[nodiscard]] const QString& dirtyKey() const { return keys_.dirty; }
  [[nodiscard]] const QString& lastSuccessfulUploadKey() const { return keys_.lastSuccessfulUpload; }
  [[nodiscard]] const QString& baselineTimeKey() const { return keys_.baselineTime; }
  [[nodiscard]] const QString& baselineRevisionKey() const { return keys_.baselineRevision; }
  [[nodiscard]] const QString& lastUploadTimeKey() const { return keys_.lastUploadTime; }

private:
  struct Keys {
    QString dirty;
    QString lastSuccessfulUpload;
    QString baselineTime;
    QString baselineRevision;
    QString lastUploadTime;
  };
  struct UploadOptions {
    bool explicitUpload = false;
    bool force = false;
    bool overwriteCloudChanges = false;
  };
  struct Baseline {
    std::optional<QDateTime> time;
    std::optional<qint64> revision;
  };

  QFuture<CloudUploadOutcome> runUpload(UploadOptions options);
  struct UploadRun;
  QFuture<CloudUploadOutcome> upload(const QString& uid, UploadOptions options, int counterAtStart);
  QFuture<CloudUploadOutcome> publish(const std::shared_ptr<UploadRun>& run, const QString& databaseFile);
  CloudUploadOutcome uploadFailed(UploadRun& run, const std::exception_ptr& error);
  void scheduleUpload(std::chrono::milliseconds delay);
  void automaticCheck();
  QFuture<void> check();
  QFuture<void> restoreArchive(const CloudMetadata& metadata, const QString& objectPath);
  QFuture<CloudRestoreOutcome> notConfiguredRestore();
  QFuture<FreshInstallRecoveryResult> recover(const QString& uid);
  QFuture<CloudBackupLookupResult> lookup(const QString& uid);
  QFuture<std::optional<CloudMetadata>> fetchCloudMetadata(const QString& uid);
  QFuture<CloudMetadata> downloadMetadata(const QString& path);
  QFuture<QByteArray> download(const QString& path);
  QFuture<void> uploadObject(const QString& path, const QString& file);

  // UI-thread state changes.
  void fail(CloudSyncError kind, const QString& message);
  void failWith(const std::exception_ptr& error);
  void reportCloudChange(const CloudMetadata& metadata, CloudSyncDecision decision);
  void markSynced();
  void saveBaseline(const CloudMetadata& metadata);
  void storeDirty(bool dirty);
  [[nodiscard]] Baseline baseline() const;
  void step(const char* name) const;
  [[nodiscard]] std::optional<QString> liveUid() const;
  template <class T>
  QFuture<T> tracked(QFuture<T> work);
  void waitForWorkers(std::chrono::milliseconds limit);

  Dependencies deps_;
  Keys keys_;
  bool isDirty_ = false;
  int changeCounter_ = 0;
  bool busy_ = false;
  bool baselineResolved_ = false;
  std::optional<QDateTime> lastAutomaticCheck_;
  Subscription uploadTimer_;
  std::optional<std::chrono::milliseconds> pendingUploadDelay_;
  Subscription baselineTimer_;
  Subscription lifecycle_;
  std::optional<QFuture<CloudUploadOutcome>> inFlight_;
  /// Whether each operation started and not yet awaited has finished.
  std::vector<std::function<bool()>> workers_;
  /// Lets work still running after the service has gone skip its state changes.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvi
