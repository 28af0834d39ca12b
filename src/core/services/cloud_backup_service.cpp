#include "core/services/cloud_backup_service.h"

#include "core/database/app_database_file.h"
#include "core/di/async_support.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"
#include "core/services/app_thread_call.h"
#include "core/services/backup_asset_archive.h"
#include "core/services/cloud_backup_object_store.h"
#include "core/services/database_snapshot_service.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <ios>

namespace quorvi {

namespace {

constexpr const char* kCloudSyncIntervalKey = "cloud_sync_interval";
constexpr auto kCloudUploadDelay = std::chrono::seconds(120);
constexpr auto kCloudFirstCheckDelay = std::chrono::seconds(20);
constexpr qint64 kCloudResumeCheckSpacingSeconds = 300;
constexpr qint64 kCloudSpacingSeconds = 600;
constexpr qint64 kCloudDailySpacingSeconds = 86'400;

QString cloudZipPath(const QString& uid) { return uid + QStringLiteral("/database.sqlite.zip"); }
QString cloudMetadataPath(const QString& uid) { return uid + QStringLiteral("/metadata.json"); }
QString cloudVersionZipPath(const QString& uid, int slot) {
  return uid + QStringLiteral("/versions/slot-") + QString::number(slot) + QStringLiteral(".zip");
}
QString cloudVersionMetaPath(const QString& uid, int slot) {
  return uid + QStringLiteral("/versions/slot-") + QString::number(slot) + QStringLiteral(".json");
}

QString cloudLocalIso(const QDateTime& at) { return at.toLocalTime().toString(Qt::ISODateWithMs); }

void cloudLog(const QString& line) { qWarning().noquote() << line; }

// A fresh work folder inside the temporary folder, removed with everything in it.
std::unique_ptr<QTemporaryDir> cloudWorkFolder(const QString& temporaryFolder, const char* prefix) {
  QDir().mkpath(temporaryFolder);
  auto dir = std::make_unique<QTemporaryDir>(QDir(temporaryFolder).filePath(QLatin1String(prefix) + QStringLiteral("XXXXXX")));
  if (!dir->isValid()) throw CloudLocalFileException(("Cannot create a work folder: " + dir->errorString()).toStdString());
  return dir;
}

void cloudWriteFlushed(const QString& path, const QByteArray& bytes) {
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush() ||
      ::fsync(out.handle()) != 0) {
    throw CloudLocalFileException(("Cannot write " + path + ": " + out.errorString()).toStdString());
  }
}

QString cloudSha256OfFile(const QString& path) {
  QFile in(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!in.open(QIODevice::ReadOnly) || !hash.addData(&in)) {
    throw CloudLocalFileException(("Cannot read " + path + ": " + in.errorString()).toStdString());
  }
  return QString::fromLatin1(hash.result().toHex());
}

QString cloudSha256(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Strict UTF-8, then a JSON object, then the record.
CloudMetadata cloudMetadataFromBytes(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(bytes);
  if (utf8.hasError()) throw CloudMetadataFormatException("metadata is not UTF-8");
  return CloudMetadata::fromJson(nlohmann::json::parse(text.toStdString()));
}

QString cloudRestoreFailureName(RestoreFailure failure) {
  switch (failure) {
    case RestoreFailure::invalidBackup: return QStringLiteral("invalidBackup");
    case RestoreFailure::newerSchema: return QStringLiteral("newerSchema");
    case RestoreFailure::preRestoreSnapshotFailed: return QStringLiteral("preRestoreSnapshotFailed");
    case RestoreFailure::replaceFailed: return QStringLiteral("replaceFailed");
    case RestoreFailure::verificationFailed: return QStringLiteral("verificationFailed");
    case RestoreFailure::noBackupFound: return QStringLiteral("noBackupFound");
  }
  return {};
}

CloudLifecycleState cloudLifecycleFromQt(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive: return CloudLifecycleState::resumed;
    case Qt::ApplicationSuspended: return CloudLifecycleState::paused;
    case Qt::ApplicationHidden:
    case Qt::ApplicationInactive: return CloudLifecycleState::inactive;
  }
  return CloudLifecycleState::inactive;
}

// Follows the Qt application: its state changes, and quitting as detached.
Subscription cloudWatchQtLifecycle(std::function<void(CloudLifecycleState)> listener) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return {};
  auto* context = new QObject(app);
  if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
    QObject::connect(gui, &QGuiApplication::applicationStateChanged, context,
                     [listener](Qt::ApplicationState state) { listener(cloudLifecycleFromQt(state)); });
  }
  QObject::connect(app, &QCoreApplication::aboutToQuit, context,
                   [listener] { listener(CloudLifecycleState::detached); });
  QPointer<QObject> guard(context);
  return Subscription([guard] { delete guard.data(); });
}

}  // namespace

QString cloudSyncErrorName(CloudSyncError error) {
  switch (error) {
    case CloudSyncError::network: return QStringLiteral("CloudSyncError.network");
    case CloudSyncError::accessDenied: return QStringLiteral("CloudSyncError.accessDenied");
    case CloudSyncError::noBackup: return QStringLiteral("CloudSyncError.noBackup");
    case CloudSyncError::invalidBackup: return QStringLiteral("CloudSyncError.invalidBackup");
    case CloudSyncError::newerSchema: return QStringLiteral("CloudSyncError.newerSchema");
    case CloudSyncError::changedDuringDownload: return QStringLiteral("CloudSyncError.changedDuringDownload");
    case CloudSyncError::localDatabase: return QStringLiteral("CloudSyncError.localDatabase");
    case CloudSyncError::unknown: return QStringLiteral("CloudSyncError.unknown");
  }
  return {};
}

CloudSyncException::CloudSyncException(CloudSyncError error, const QString& message)
    : std::runtime_error(
          (QStringLiteral("CloudSyncException(") + cloudSyncErrorName(error) + QStringLiteral(": ") + message + u')')
              .toStdString()),
      error_(error),
      message_(message) {}

CloudSyncError classifyCloudSyncError(const std::exception_ptr& error) {
  if (!error) return CloudSyncError::unknown;
  try {
    std::rethrow_exception(error);
  } catch (const CloudSyncException& e) {
    return e.error();
  } catch (const BackendStorageException& e) {
    if (e.statusCode() == u"401" || e.statusCode() == u"403") return CloudSyncError::accessDenied;
    if (isCloudObjectNotFound(error)) return CloudSyncError::noBackup;
    return CloudSyncError::network;
  } catch (const HttpTransportException&) {
    return CloudSyncError::network;
  } catch (const DatabaseSnapshotException&) {
    return CloudSyncError::localDatabase;
  } catch (const CloudLocalFileException&) {
    return CloudSyncError::localDatabase;
  } catch (const std::filesystem::filesystem_error&) {
    return CloudSyncError::localDatabase;
  } catch (const std::ios_base::failure&) {
    return CloudSyncError::localDatabase;
  } catch (const HttpTimeoutException&) {
    return CloudSyncError::network;
  } catch (const TimeoutException&) {
    return CloudSyncError::network;
  } catch (const BackendAuthException&) {
    return CloudSyncError::network;
  } catch (const ServerException&) {
    return CloudSyncError::network;
  } catch (const CloudMetadataFormatException&) {
    return CloudSyncError::invalidBackup;
  } catch (const CloudArchiveFormatException&) {
    return CloudSyncError::invalidBackup;
  } catch (const nlohmann::json::exception&) {
    return CloudSyncError::invalidBackup;
  } catch (...) {
    return CloudSyncError::unknown;
  }
}

ValueNotifier<std::optional<CloudChangeAlert>>& cloudChangeAlert() {
  static ValueNotifier<std::optional<CloudChangeAlert>> alert;
  return alert;
}

CloudBackupService::CloudBackupService(Dependencies deps) : deps_(std::move(deps)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.delay) deps_.delay = qtDelayScheduler();
  if (!deps_.watchLifecycle) deps_.watchLifecycle = cloudWatchQtLifecycle;
  if (!deps_.temporaryFolder) deps_.temporaryFolder = [] { return QDir::tempPath(); };
  if (!deps_.packageVersion) {
    deps_.packageVersion = [] {
      const QString version = QCoreApplication::applicationVersion();
      return (version.isEmpty() ? QStringLiteral("1.0.0") : version) + QStringLiteral("+1");
    };
  }
  const std::optional<QString> uid = liveUid();
  const QString suffix = uid ? *uid : QStringLiteral("none");
  keys_.dirty = QStringLiteral("cloud_sync_dirty_") + suffix;
  keys_.lastSuccessfulUpload = QStringLiteral("last_successful_cloud_upload_") + suffix;
  keys_.baselineTime = QStringLiteral("local_db_last_modified_") + suffix;
  keys_.baselineRevision = QStringLiteral("cloud_last_synced_revision_") + suffix;
  keys_.lastUploadTime = QStringLiteral("last_backup_upload_time_") + suffix;
  isDirty_ = deps_.settings && deps_.settings->value(keys_.dirty, false).toBool();
}

std::optional<QString> CloudBackupService::liveUid() const {
  try {
    if (!deps_.currentUid) return std::nullopt;
    std::optional<QString> uid = deps_.currentUid();
    if (uid && uid->isEmpty()) return std::nullopt;
    return uid;
  } catch (...) {
    return std::nullopt;
  }
}

CloudBackupService::~CloudBackupService() {
  dispose();
  *alive_ = false;
  // Work on a worker thread still reports to this object: let it end first
  // (a transfer ends at the latest after 15 s without bytes moving).
  waitForWorkers(std::chrono::minutes(2));
}

void CloudBackupService::step(const char* name) const {
  if (deps_.beforeStep) deps_.beforeStep(QString::fromLatin1(name));
}

// ---- state ----------------------------------------------------------------

void CloudBackupService::storeDirty(bool dirty) {
  if (!deps_.settings) return;
  deps_.settings->setValue(keys_.dirty, dirty);
  deps_.settings->sync();
}

void CloudBackupService::fail(CloudSyncError kind, const QString& message) {
  lastError.setValue(kind);
  errorMessage.setValue(message);
  syncStatus.setValue(SyncStatus::failed);
}

void CloudBackupService::failWith(const std::exception_ptr& error) { fail(classifyCloudSyncError(error), errorText(error)); }

void CloudBackupService::failFromWorker(const QString& logPrefix, const std::exception_ptr& error, bool releaseBusy) {
  cloudLog(logPrefix + errorText(error));
  callOnAppThread([&] {
    failWith(error);
    if (releaseBusy) busy_ = false;
  });
}

void CloudBackupService::reportCloudChange(const CloudMetadata& metadata, CloudSyncDecision decision) {
  pendingCloudMetadata.setValue(metadata);
  errorMessage.setValue(std::nullopt);
  syncStatus.setValue(decision == CloudSyncDecision::conflict ? SyncStatus::conflict : SyncStatus::cloudChanged);
}

void CloudBackupService::markSynced() {
  pendingCloudMetadata.setValue(std::nullopt);
  errorMessage.setValue(std::nullopt);
  lastError.setValue(std::nullopt);
  syncStatus.setValue(SyncStatus::synced);
}

void CloudBackupService::saveBaseline(const CloudMetadata& metadata) {
  if (!deps_.settings) return;
  deps_.settings->setValue(keys_.baselineTime, cloudUtcText(metadata.lastModifiedTime));
  if (metadata.revision) {
    deps_.settings->setValue(keys_.baselineRevision, *metadata.revision);
  } else {
    deps_.settings->remove(keys_.baselineRevision);
  }
  deps_.settings->sync();
}

CloudBackupService::Baseline CloudBackupService::baseline() const {
  Baseline b;
  if (!deps_.settings) return b;
  if (auto at = parseStoredLocalTime(deps_.settings->value(keys_.baselineTime))) b.time = at->toUTC();
  const QVariant revision = deps_.settings->value(keys_.baselineRevision);
  bool ok = false;
  const qint64 value = revision.toLongLong(&ok);
  if (revision.isValid() && ok) b.revision = value;
  return b;
}

// ---- marking and scheduling ---------------------------------------------------

void CloudBackupService::markDirty() {
  isDirty_ = true;
  ++changeCounter_;
  storeDirty(true);
  const SyncStatus now = syncStatus.value();
  syncStatus.setValue(now == SyncStatus::cloudChanged || now == SyncStatus::conflict ? SyncStatus::conflict
                                                                                      : SyncStatus::waiting);
  if (syncInterval() == 1) scheduleUpload(kCloudUploadDelay);
}

int CloudBackupService::syncInterval() const {
  if (!deps_.settings) return 1;
  return deps_.settings->value(QLatin1String(kCloudSyncIntervalKey), 1).toInt();
}

QFuture<void> CloudBackupService::setSyncInterval(int mode) {
  if (deps_.settings) {
    deps_.settings->setValue(QLatin1String(kCloudSyncIntervalKey), mode);
    deps_.settings->sync();
  }
  uploadTimer_.cancel();
  pendingUploadDelay_.reset();
  if (mode == 1 && isDirty_) scheduleUpload(kCloudUploadDelay);
  return readyFuture();
}

void CloudBackupService::scheduleUpload(std::chrono::milliseconds delay) {
  uploadTimer_.cancel();
  pendingUploadDelay_ = delay;
  uploadTimer_ = deps_.delay(delay, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired() || !*alive.lock()) return;
    pendingUploadDelay_.reset();
    (void)runUpload({});
  });
}

void CloudBackupService::markCloudBaselineResolved() {
  baselineResolved_ = true;
  baselineTimer_.cancel();
  baselineTimer_ = deps_.delay(kCloudFirstCheckDelay, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired() || !*alive.lock()) return;
    automaticCheck();
  });
}

void CloudBackupService::startLifecycleWatch() {
  lifecycle_ = deps_.watchLifecycle([this](CloudLifecycleState state) {
    didChangeAppLifecycleState(state);
    // Quitting: the upload just started (or one already running) gets a bounded wait.
    if (state == CloudLifecycleState::detached) waitForUploadInFlight(deps_.quitWait);
  });
}

void CloudBackupService::didChangeAppLifecycleState(CloudLifecycleState state) {
  switch (state) {
    case CloudLifecycleState::paused:
    case CloudLifecycleState::inactive:
    case CloudLifecycleState::detached:
      if (isDirty_) (void)runUpload({});
      return;
    case CloudLifecycleState::resumed:
      if (!baselineResolved_) return;
      if (lastAutomaticCheck_ && lastAutomaticCheck_->secsTo(deps_.clock()) < kCloudResumeCheckSpacingSeconds) return;
      automaticCheck();
      return;
    case CloudLifecycleState::hidden: return;
  }
}

void CloudBackupService::dispose() {
  uploadTimer_.cancel();
  pendingUploadDelay_.reset();
  baselineTimer_.cancel();
  lifecycle_.cancel();
}

namespace {

// Runs the event loop until `finished` holds or `limit` has passed.
void cloudWaitWithEvents(const std::function<bool()>& finished, std::chrono::milliseconds limit) {
  QElapsedTimer clock;
  clock.start();
  while (!finished() && clock.elapsed() < limit.count()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!finished()) QThread::msleep(1);
  }
}

}  // namespace

void CloudBackupService::waitForUploadInFlight(std::chrono::milliseconds limit) {
  if (!inFlight_) return;
  const QFuture<CloudUploadOutcome> upload = *inFlight_;
  cloudWaitWithEvents([upload] { return upload.isFinished(); }, limit);
}

void CloudBackupService::waitForWorkers(std::chrono::milliseconds limit) {
  cloudWaitWithEvents(
      [this] {
        std::erase_if(workers_, [](const std::function<bool()>& finished) { return finished(); });
        return workers_.empty();
      },
      limit);
}

template <class T>
QFuture<T> CloudBackupService::tracked(QFuture<T> work) {
  workers_.push_back([work] { return work.isFinished(); });
  return work;
}

QFuture<void> CloudBackupService::forgetCloudBaseline() {
  if (deps_.settings) {
    deps_.settings->remove(keys_.baselineTime);
    deps_.settings->remove(keys_.baselineRevision);
  }
  isDirty_ = true;
  storeDirty(true);
  return readyFuture();
}

std::optional<QString> CloudBackupService::lastCloudBackupFormattedDate() const {
  if (!deps_.settings) return std::nullopt;
  const auto at = parseStoredLocalTime(deps_.settings->value(keys_.lastSuccessfulUpload));
  if (!at) return std::nullopt;
  return at->toString(QStringLiteral("yyyy/MM/dd - HH:mm"));
}

void CloudBackupService::ensureTeacherDataSavedInDb() {
  if (!deps_.settings || !deps_.teacherDao) return;
  try {
    quorvi::ensureTeacherDataSavedInDb(deps_.teacherDao(), *deps_.settings,
                                       deps_.currentUser ? deps_.currentUser() : std::nullopt);
  } catch (const std::exception& e) {
    qWarning().noquote() << "Error ensuring teacher data saved in DB: " + QString::fromUtf8(e.what());
  }
}

// ---- objects ----------------------------------------------------------------

QByteArray CloudBackupService::downloadOnWorker(const QString& path) {
  return awaitStartedOnAppThread<QByteArray>([&] { return deps_.store->download(path); });
}

void CloudBackupService::uploadOnWorker(const QString& path, const QString& file) {
  awaitStartedOnAppThread<void>([&] { return deps_.store->upload(path, file); });
}

CloudMetadata CloudBackupService::downloadMetadataOnWorker(const QString& path) {
  return cloudMetadataFromBytes(downloadOnWorker(path));
}

std::optional<CloudMetadata> CloudBackupService::readCloudMetadataOnWorker(const QString& uid) {
  try {
    return downloadMetadataOnWorker(cloudMetadataPath(uid));
  } catch (const BackendStorageException&) {
    if (isCloudObjectNotFound(std::current_exception())) return std::nullopt;
    throw;
  }
}

QFuture<std::optional<CloudMetadata>> CloudBackupService::readCloudMetadata(const QString& uid) {
  return tracked(runOnWorkerThread([this, uid] { return readCloudMetadataOnWorker(uid); }));
}

// ---- upload -----------------------------------------------------------------

QFuture<CloudUploadOutcome> CloudBackupService::uploadBackup(bool overwriteCloudChanges) {
  isDirty_ = true;
  return runUpload({.explicitUpload = true, .force = true, .overwriteCloudChanges = overwriteCloudChanges});
}

QFuture<CloudUploadOutcome> CloudBackupService::runUpload(UploadOptions options) {
  if (!baselineResolved_ || !isDirty_) return readyFuture(CloudUploadOutcome::skipped);
  if (!options.force) {
    const int mode = syncInterval();
    if (mode == 0) return readyFuture(CloudUploadOutcome::skipped);
    const qint64 spacing = mode == 2 ? kCloudDailySpacingSeconds : kCloudSpacingSeconds;
    const auto last = deps_.settings ? parseStoredLocalTime(deps_.settings->value(keys_.lastUploadTime)) : std::nullopt;
    if (last) {
      const qint64 elapsed = last->secsTo(deps_.clock());
      if (elapsed < spacing) {
        // A clock set back never delays the next upload by more than the spacing.
        if (mode == 1) scheduleUpload(std::chrono::seconds(std::clamp<qint64>(spacing - elapsed, 0, spacing)));
        return readyFuture(CloudUploadOutcome::skipped);
      }
    }
  }
  const std::optional<QString> uid = liveUid();
  if (!uid || busy_) return readyFuture(CloudUploadOutcome::skipped);
  busy_ = true;
  const int counter = changeCounter_;
  syncStatus.setValue(SyncStatus::uploading);
  QFuture<CloudUploadOutcome> running = tracked(
      runOnWorkerThread([this, uid = *uid, options, counter] { return uploadOnWorker(uid, options, counter); }));
  inFlight_ = running;
  return running;
}

CloudUploadOutcome CloudBackupService::uploadOnWorker(const QString& uid, UploadOptions options, int counterAtStart) {
  std::unique_ptr<QTemporaryDir> work;
  try {
    const std::optional<CloudMetadata> cloud = readCloudMetadataOnWorker(uid);
    if (!options.overwriteCloudChanges) {
      bool conflict = false;
      callOnAppThread([&] {
        const Baseline b = baseline();
        if (decideCloudSync(cloud, isDirty_, b.time, b.revision) != CloudSyncDecision::conflict) return;
        conflict = true;
        reportCloudChange(*cloud, CloudSyncDecision::conflict);
        busy_ = false;
      });
      if (conflict) return CloudUploadOutcome::conflict;
    }
    callOnAppThread([this] { ensureTeacherDataSavedInDb(); });
    const QString databaseFile = deps_.databaseFile ? deps_.databaseFile() : QString();
    if (databaseFile.isEmpty() || !QFileInfo::exists(databaseFile)) {
      callOnAppThread([this] {
        fail(CloudSyncError::localDatabase, QStringLiteral("Database file not found."));
        busy_ = false;
      });
      return CloudUploadOutcome::failed;
    }
    work = cloudWorkFolder(deps_.temporaryFolder(), "quorvi_cloud_upload_");
    const QString snapshot = work->filePath(QStringLiteral("tavrin.sqlite"));
    const QString zip = work->filePath(QStringLiteral("database.sqlite.zip"));
    step("snapshot");
    (void)DatabaseSnapshotService::createSnapshotSync(kDatabaseVersion, databaseFile, snapshot);
    step("bundle");
    BackupAssetArchive::writeBundleFileSync(snapshot, deps_.documentsFolder(), zip, uid);
    const qint64 size = QFileInfo(zip).size();
    const QString sha = cloudSha256OfFile(zip);

    step("uploadZip");
    uploadOnWorker(cloudZipPath(uid), zip);

    const QDateTime nowUtc = deps_.clock().toUTC();
    std::optional<int> slot = nextCloudVersionSlot(cloud, options.explicitUpload, nowUtc);
    if (slot) {
      try {
        step("uploadSlotZip");
        uploadOnWorker(cloudVersionZipPath(uid, *slot), zip);
      } catch (...) {
        cloudLog(QStringLiteral("Keeping a previous cloud version failed: ") + errorText(std::current_exception()));
        slot.reset();
      }
    }

    Baseline b;
    std::optional<QString> deviceId;
    callOnAppThread([&] {
      b = baseline();
      if (deps_.deviceId) deviceId = deps_.deviceId();
    });
    CloudMetadata next;
    next.databaseVersion = kDatabaseVersion;
    next.lastModifiedTime = nowUtc;
    next.fileSize = size;
    next.appVersion = deps_.packageVersion();
    next.revision = std::max(cloud && cloud->revision ? *cloud->revision : 0, b.revision.value_or(0)) + 1;
    next.deviceId = deviceId;
    next.deviceLabel = QString::fromLatin1(kDeviceLabel);
    next.sha256 = sha;
    if (slot) {
      next.versionSlot = slot;
      next.versionAt = nowUtc;
    } else if (cloud) {
      next.versionSlot = cloud->versionSlot;
      next.versionAt = cloud->versionAt;
    }

    const QString metadataFile = work->filePath(QStringLiteral("metadata.json"));
    cloudWriteFlushed(metadataFile, QByteArray::fromStdString(next.toJson().dump()));
    if (slot) {
      try {
        step("uploadSlotJson");
        uploadOnWorker(cloudVersionMetaPath(uid, *slot), metadataFile);
      } catch (...) {
        cloudLog(QStringLiteral("Describing a previous cloud version failed: ") + errorText(std::current_exception()));
      }
    }
    // Always last: a reader finding a new zip under an old description refuses it by the checksum.
    step("uploadMetadata");
    uploadOnWorker(cloudMetadataPath(uid), metadataFile);

    step("recordUpload");
    callOnAppThread([&] {
      if (changeCounter_ == counterAtStart) {
        isDirty_ = false;
        storeDirty(false);
      }
      saveBaseline(next);
      if (deps_.settings) {
        const QString now = cloudLocalIso(deps_.clock());
        deps_.settings->setValue(keys_.lastUploadTime, now);
        deps_.settings->setValue(keys_.lastSuccessfulUpload, now);
        deps_.settings->sync();
      }
      markSynced();
      if (isDirty_) syncStatus.setValue(SyncStatus::waiting);
      busy_ = false;
    });
    return CloudUploadOutcome::uploaded;
  } catch (...) {
    failFromWorker(QStringLiteral("Upload failed: "), std::current_exception(), true);
    return CloudUploadOutcome::failed;
  }
}

// ---- automatic check ------------------------------------------------------------

void CloudBackupService::automaticCheck() {
  lastAutomaticCheck_ = deps_.clock();
  (void)check();
}

QFuture<void> CloudBackupService::check() {
  const std::optional<QString> uid = liveUid();
  if (!uid || busy_) return readyFuture();
  return tracked(runOnWorkerThread([this, uid = *uid] { checkOnWorker(uid); }));
}

void CloudBackupService::checkOnWorker(const QString& uid) {
  try {
    const std::optional<CloudMetadata> cloud = readCloudMetadataOnWorker(uid);
    std::optional<QFuture<CloudUploadOutcome>> upload;
    callOnAppThread([&] {
      const Baseline b = baseline();
      switch (decideCloudSync(cloud, isDirty_, b.time, b.revision)) {
        case CloudSyncDecision::upToDate: markSynced(); return;
        case CloudSyncDecision::uploadNeeded:
          isDirty_ = true;
          upload = runUpload({});
          return;
        case CloudSyncDecision::cloudChanged:
          reportCloudChange(*cloud, CloudSyncDecision::cloudChanged);
          cloudChangeAlert().setValue(CloudChangeAlert{*cloud, false});
          return;
        case CloudSyncDecision::conflict:
          reportCloudChange(*cloud, CloudSyncDecision::conflict);
          cloudChangeAlert().setValue(CloudChangeAlert{*cloud, true});
          return;
      }
    });
    if (upload) upload->waitForFinished();
  } catch (...) {
    cloudLog(QStringLiteral("Cloud check failed: ") + errorText(std::current_exception()));
  }
}

// ---- restores -----------------------------------------------------------------

void CloudBackupService::restoreArchiveOnWorker(const CloudMetadata& metadata, const QString& objectPath) {
  if (metadata.databaseVersion > kDatabaseVersion) {
    throw CloudSyncException(CloudSyncError::newerSchema, QStringLiteral("Cloud backup requires database version ") +
                                                              QString::number(metadata.databaseVersion) +
                                                              QStringLiteral("; update the app before restoring it."));
  }
  const auto work = cloudWorkFolder(deps_.temporaryFolder(), "quorvi_cloud_restore_");
  const QByteArray bytes = downloadOnWorker(objectPath);
  if (metadata.sha256 && cloudSha256(bytes) != *metadata.sha256) {
    throw CloudSyncException(CloudSyncError::changedDuringDownload, QStringLiteral("Cloud backup changed while downloading."));
  }
  const QString file = work->filePath(QStringLiteral("cloud.kvbackup"));
  cloudWriteFlushed(file, bytes);
  if (!deps_.restore) throw CloudSyncException(CloudSyncError::localDatabase, QStringLiteral("No local restore is registered."));
  // Started where the account scope lives; its work runs on a thread of its own.
  const RestoreResult result = awaitStartedOnAppThread<RestoreResult>([&] { return deps_.restore(file); });
  if (!result.failure) return;
  CloudSyncError kind = CloudSyncError::localDatabase;
  if (*result.failure == RestoreFailure::newerSchema) kind = CloudSyncError::newerSchema;
  if (*result.failure == RestoreFailure::invalidBackup || *result.failure == RestoreFailure::verificationFailed) {
    kind = CloudSyncError::invalidBackup;
  }
  QString message = QStringLiteral("Cloud restore failed: RestoreFailure.") + cloudRestoreFailureName(*result.failure);
  if (result.message) message += QStringLiteral(" (") + *result.message + u')';
  throw CloudSyncException(kind, message);
}

QFuture<CloudRestoreOutcome> CloudBackupService::forceRestore() {
  const std::optional<QString> uid = liveUid();
  if (!uid || busy_) return readyFuture(CloudRestoreOutcome::failed);
  busy_ = true;
  syncStatus.setValue(SyncStatus::restoring);
  return tracked(runOnWorkerThread([this, uid = *uid] {
    try {
      const std::optional<CloudMetadata> metadata = readCloudMetadataOnWorker(uid);
      if (!metadata) throw CloudSyncException(CloudSyncError::noBackup, QStringLiteral("No cloud backup exists for this account."));
      restoreArchiveOnWorker(*metadata, cloudZipPath(uid));
      callOnAppThread([&] {
        saveBaseline(*metadata);
        isDirty_ = false;
        storeDirty(false);
        markSynced();
        busy_ = false;
      });
      cloudLog(QStringLiteral("Database restored successfully from cloud."));
      return CloudRestoreOutcome::restored;
    } catch (...) {
        failFromWorker(QStringLiteral("Force Restore failed: "), std::current_exception(), true);
      return CloudRestoreOutcome::failed;
    }
  }));
}

QFuture<std::vector<CloudBackupVersion>> CloudBackupService::listCloudVersions() {
  const std::optional<QString> uid = liveUid();
  if (!uid) return readyFuture(std::vector<CloudBackupVersion>());
  return tracked(runOnWorkerThread([this, uid = *uid] {
    std::vector<CloudBackupVersion> versions;
    for (int slot = 0; slot < 5; ++slot) {
      try {
        versions.push_back({slot, downloadMetadataOnWorker(cloudVersionMetaPath(uid, slot))});
      } catch (const BackendStorageException&) {
        if (!isCloudObjectNotFound(std::current_exception())) throw;
      }
    }
    std::stable_sort(versions.begin(), versions.end(), [](const CloudBackupVersion& a, const CloudBackupVersion& b) {
      return a.metadata.lastModifiedTime > b.metadata.lastModifiedTime;
    });
    return versions;
  }));
}

QFuture<CloudRestoreOutcome> CloudBackupService::restoreCloudVersion(int slot) {
  const std::optional<QString> uid = liveUid();
  if (!uid || busy_ || slot < 0 || slot > 4) return readyFuture(CloudRestoreOutcome::failed);
  busy_ = true;
  syncStatus.setValue(SyncStatus::restoring);
  return tracked(runOnWorkerThread([this, uid = *uid, slot] {
    try {
      const std::optional<CloudMetadata> current = readCloudMetadataOnWorker(uid);
      const CloudMetadata kept = downloadMetadataOnWorker(cloudVersionMetaPath(uid, slot));
      restoreArchiveOnWorker(kept, cloudVersionZipPath(uid, slot));
      callOnAppThread([&] {
        // The older data counts as a change on top of the current cloud copy.
        if (current) saveBaseline(*current);
        isDirty_ = true;
        ++changeCounter_;
        storeDirty(true);
        pendingCloudMetadata.setValue(std::nullopt);
        errorMessage.setValue(std::nullopt);
        syncStatus.setValue(SyncStatus::waiting);
        busy_ = false;
      });
      return CloudRestoreOutcome::restored;
    } catch (...) {
        failFromWorker(QStringLiteral("Restoring a previous cloud version failed: "), std::current_exception(), true);
      return CloudRestoreOutcome::failed;
    }
  }));
}

CloudBackupLookupResult CloudBackupService::lookupOnWorker(const QString& uid) {
  try {
    const CloudMetadata metadata = downloadMetadataOnWorker(cloudMetadataPath(uid));
    return metadata.databaseVersion <= kDatabaseVersion ? CloudBackupLookupResult::found
                                                        : CloudBackupLookupResult::invalidBackup;
  } catch (const BackendStorageException& e) {
    // Only the lower-case spelling counts here (the metadata read lowers it first).
    if (e.statusCode() == u"404" || e.message().contains(QStringLiteral("not found"))) {
      return CloudBackupLookupResult::notFound;
    }
    if (e.statusCode() == u"401" || e.statusCode() == u"403") return CloudBackupLookupResult::authFailure;
    return CloudBackupLookupResult::networkUnavailable;
  } catch (...) {
    return CloudBackupLookupResult::networkUnavailable;
  }
}

QFuture<CloudBackupLookupResult> CloudBackupService::lookupCloudBackup(const QString& uid) {
  return tracked(runOnWorkerThread([this, uid] { return lookupOnWorker(uid); }));
}

FreshInstallRecoveryResult CloudBackupService::recoverOnWorker(const QString& uid) {
  if (lookupOnWorker(uid) != CloudBackupLookupResult::found) return FreshInstallRecoveryResult::notNeeded;
  std::unique_ptr<QTemporaryDir> work;
  const auto failAs = [this](CloudSyncError kind, const QString& message, FreshInstallRecoveryResult result) {
    callOnAppThread([&] { fail(kind, message); });
    return result;
  };
  try {
    const QString documents = deps_.documentsFolder();
    const QString target = QDir(documents).filePath(userDatabaseFileName(uid));
    work = cloudWorkFolder(deps_.temporaryFolder(), "quorvi_fresh_install_");
    SyncStatus before = SyncStatus::synced;
    callOnAppThread([&] {
      before = syncStatus.value();
      syncStatus.setValue(SyncStatus::restoring);
    });
    // The exits that change nothing put the status back as it was.
    const auto unchanged = [&](FreshInstallRecoveryResult result) {
      callOnAppThread([&] { syncStatus.setValue(before); });
      return result;
    };
    const std::optional<CloudMetadata> metadata = readCloudMetadataOnWorker(uid);
    if (!metadata) return unchanged(FreshInstallRecoveryResult::notNeeded);
    step("download");
    const QByteArray bytes = downloadOnWorker(cloudZipPath(uid));
    if (metadata->sha256 && cloudSha256(bytes) != *metadata->sha256) {
      return failAs(CloudSyncError::changedDuringDownload, QStringLiteral("checksum mismatch"),
                    FreshInstallRecoveryResult::failedRecoverable);
    }
    const QString bundle = work->filePath(QStringLiteral("cloud.zip"));
    cloudWriteFlushed(bundle, bytes);
    step("extract");
    BackupBundleContents contents;
    try {
      contents = BackupAssetArchive::inspect(bundle);
    } catch (const std::exception& e) {
      throw CloudArchiveFormatException(e.what());
    }
    if (!contents.isArchive) throw CloudArchiveFormatException("the cloud backup is not a zip archive");
    // Every name is checked before anything changes; the whole bundle is refused.
    if (contents.unsafeEntry) {
      return failAs(CloudSyncError::invalidBackup,
                    QStringLiteral("Backup archive contains an unsafe entry: ") + *contents.unsafeEntry,
                    FreshInstallRecoveryResult::failedInvalidBackup);
    }
    if (contents.accountUid && *contents.accountUid != uid) {
      return failAs(CloudSyncError::invalidBackup, QStringLiteral("Backup belongs to another account."),
                    FreshInstallRecoveryResult::failedInvalidBackup);
    }
    if (!contents.databaseIndex) {
      return failAs(CloudSyncError::invalidBackup, QStringLiteral("no database entry"),
                    FreshInstallRecoveryResult::failedInvalidBackup);
    }
    const QString candidate = work->filePath(QStringLiteral("candidate.sqlite"));
    BackupAssetArchive::extractEntry(bundle, *contents.databaseIndex, candidate);
    step("verify");
    const DatabaseVerification verification = DatabaseSnapshotService::verifyFileSync(candidate, work->path());
    if (!verification.isValid()) {
      return failAs(verification.problem == DatabaseFileProblem::schemaTooNew ? CloudSyncError::newerSchema
                                                                              : CloudSyncError::invalidBackup,
                    verification.toString(), FreshInstallRecoveryResult::failedInvalidBackup);
    }
    if (QFileInfo::exists(target)) return unchanged(FreshInstallRecoveryResult::failedRecoverable);
    // A temporary name beside the target, flushed, then renamed: the final
    // name never holds a partial file. The rename refuses a file that
    // appeared meanwhile, which is then left alone.
    step("copy");
    const QString staged = target + QStringLiteral(".recover-tmp");
    copyBackupFileFlushed(candidate, staged);
    step("rename");
    if (!QFile::rename(staged, target)) {
      QFile::remove(staged);
      if (QFileInfo::exists(target)) return unchanged(FreshInstallRecoveryResult::failedRecoverable);
      throw CloudLocalFileException(("Cannot move the recovered database to " + target).toStdString());
    }
    step("assets");
    if (contents.hasAssets) (void)BackupAssetArchive::restoreAssetsFromSync(bundle, documents);
    step("baseline");
    callOnAppThread([&] {
      saveBaseline(*metadata);
      isDirty_ = false;
      storeDirty(false);
      markSynced();
    });
    return FreshInstallRecoveryResult::restored;
  } catch (...) {
    failFromWorker(QStringLiteral("Fresh install recovery failed: "), std::current_exception(), false);
    return FreshInstallRecoveryResult::failedRecoverable;
  }
}

QFuture<FreshInstallRecoveryResult> CloudBackupService::recoverFreshInstall(const QString& uid) {
  return tracked(runOnWorkerThread([this, uid] { return recoverOnWorker(uid); }));
}

QFuture<void> CloudBackupService::syncPreferencesFromRestoredDb() {
  if (deps_.settings && deps_.databaseFile) syncPreferencesFromRestoredDbFile(deps_.databaseFile(), *deps_.settings);
  return readyFuture();
}

}  // namespace quorvi
