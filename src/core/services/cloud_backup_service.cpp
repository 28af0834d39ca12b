/*
 * Keeps one account's database in step with a copy in cloud object storage: it uploads bundles,
 * looks for changes made elsewhere and restores the current copy, an older slot or a fresh
 * install. Timers, lifecycle changes and explicit calls end in runUpload, which goes on through
 * upload and publish as a chain of futures. The service's state stays on the app thread, while
 * hashing, zipping and flushed writes run on workers with copied inputs. Uploads and user restores
 * exclude each other through busy_, which their endings clear. The baseline, the last synced time
 * and revision, is compared with the cloud metadata to choose between uploading, alerting and
 * stopping.
 */
#include "core/services/cloud_backup_service.h"

#include "core/database/app_database_file.h"
#include "core/di/async_support.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"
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

// Unlike the keys built in the constructor, this one has no account suffix. The value 0 turns
// automatic uploads off, 1 starts a timer after a change and keeps uploads 600 s apart, and 2
// keeps them 86,400 s apart without such a timer.
constexpr const char* kCloudSyncIntervalKey = "cloud_sync_interval";
// Every new change restarts this wait, so a burst of edits ends in one attempt: changes at 0 s and
// 90 s lead to a run at 210 s.
constexpr auto kCloudUploadDelay = std::chrono::seconds(120);
constexpr auto kCloudFirstCheckDelay = std::chrono::seconds(20);
// Coming back to the app 299 s after the last automatic check asks nothing; after 300 s it checks
// again.
constexpr qint64 kCloudResumeCheckSpacingSeconds = 300;
// Counted from the last recorded upload, and ignored by a forced one.
constexpr qint64 kCloudSpacingSeconds = 600;
constexpr qint64 kCloudDailySpacingSeconds = 86'400;

QString cloudZipPath(const QString& uid) { return uid + QStringLiteral("/database.sqlite.zip"); }
QString cloudMetadataPath(const QString& uid) { return uid + QStringLiteral("/metadata.json"); }
// For uid u1 and slot 3 the pair is u1/versions/slot-3.zip and u1/versions/slot-3.json. Objects
// already stored are found only through these names, so both patterns have to stay as they are and
// stay in step.
QString cloudVersionZipPath(const QString& uid, int slot) {
  return uid + QStringLiteral("/versions/slot-") + QString::number(slot) + QStringLiteral(".zip");
}
QString cloudVersionMetaPath(const QString& uid, int slot) {
  return uid + QStringLiteral("/versions/slot-") + QString::number(slot) + QStringLiteral(".json");
}

// Qt writes no offset for a local time in this format, so whoever reads the text back has to take
// it as local time.
QString cloudLocalIso(const QDateTime& at) { return at.toLocalTime().toString(Qt::ISODateWithMs); }

void cloudLog(const QString& line) { qWarning().noquote() << line; }

// A fresh work folder inside the temporary folder, removed with everything in it.
std::unique_ptr<QTemporaryDir> cloudWorkFolder(const QString& temporaryFolder, const char* prefix) {
  // QTemporaryDir does not create missing parent folders. The answer of mkpath needs no look of
  // its own, since an unusable parent makes the folder below invalid, and that throws.
  QDir().mkpath(temporaryFolder);
  auto dir = std::make_unique<QTemporaryDir>(QDir(temporaryFolder).filePath(QLatin1String(prefix) + QStringLiteral("XXXXXX")));
  if (!dir->isValid()) throw CloudLocalFileException(("Cannot create a work folder: " + dir->errorString()).toStdString());
  return dir;
}

// Returns only once the bytes are handed to storage: flush empties Qt's buffer into the system and
// fsync asks the system to write it out. A short write counts as a failure too. The exception type
// matters, because classifyCloudSyncError turns it into localDatabase.
void cloudWriteFlushed(const QString& path, const QByteArray& bytes) {
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush() ||
      ::fsync(out.handle()) != 0) {
    throw CloudLocalFileException(("Cannot write " + path + ": " + out.errorString()).toStdString());
  }
}

// Reads through the device piece by piece, so a large bundle need not fit in memory.
QString cloudSha256OfFile(const QString& path) {
  QFile in(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!in.open(QIODevice::ReadOnly) || !hash.addData(&in)) {
    throw CloudLocalFileException(("Cannot read " + path + ": " + in.errorString()).toStdString());
  }
  return QString::fromLatin1(hash.result().toHex());
}

// Gives the same lower-case hex text as cloudSha256OfFile, because a digest published from a file
// is later compared, as a string, with one taken from downloaded bytes.
QString cloudSha256(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Strict UTF-8, then a JSON object, then the record.
CloudMetadata cloudMetadataFromBytes(const QByteArray& bytes) {
  // Stateless makes a sequence cut off at the end an error instead of something kept for a next
  // call. The decoding happens at the conversion to QString, so hasError can be asked only after
  // it.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(bytes);
  if (utf8.hasError()) throw CloudMetadataFormatException("metadata is not UTF-8");
  // Text that is not JSON throws nlohmann's own exception, which ends as invalidBackup just like
  // CloudMetadataFormatException.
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

// Hidden and inactive both become inactive, so hiding the application counts as leaving it and can
// start an upload. CloudLifecycleState::hidden is never produced here.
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
  // Without an application object there is nothing to follow, and the caller gets an empty
  // subscription.
  if (!app) return {};
  // Both connections use this object as their context, so deleting it is enough to end them.
  auto* context = new QObject(app);
  // A plain QCoreApplication has no application states; then only quitting is reported.
  if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
    QObject::connect(gui, &QGuiApplication::applicationStateChanged, context,
                     [listener](Qt::ApplicationState state) { listener(cloudLifecycleFromQt(state)); });
  }
  QObject::connect(app, &QCoreApplication::aboutToQuit, context,
                   [listener] { listener(CloudLifecycleState::detached); });
  // The context is a child of the application and may be deleted with it before the subscription
  // is cancelled. The QPointer is null by then, and deleting null does nothing.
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
    case CloudSyncError::notConfigured: return QStringLiteral("CloudSyncError.notConfigured");
    case CloudSyncError::unknown: return QStringLiteral("CloudSyncError.unknown");
  }
  return {};
}

// For the kind network and the message "x", what() reads
// "CloudSyncException(CloudSyncError.network: x)". The kind and the bare message are kept apart as
// well, so nobody has to parse that text.
CloudSyncException::CloudSyncException(CloudSyncError error, const QString& message)
    : std::runtime_error(
          (QStringLiteral("CloudSyncException(") + cloudSyncErrorName(error) + QStringLiteral(": ") + message + u')')
              .toStdString()),
      error_(error),
      message_(message) {}

// Rethrows the stored exception to sort it by type. Handlers are tried from top to bottom, so a
// type derived from another one caught here has to stand before its base. A null pointer gives
// unknown, as rethrowing null is not allowed.
CloudSyncError classifyCloudSyncError(const std::exception_ptr& error) {
  if (!error) return CloudSyncError::unknown;
  try {
    std::rethrow_exception(error);
  } catch (const CloudSyncException& e) {
    // The kind was chosen where the exception was thrown and is passed on unchanged.
    return e.error();
  } catch (const BackendStorageException& e) {
    // Tested before the not-found check, which also goes by the message: a 403 that says "not
    // found" stays accessDenied and is not taken for a missing backup.
    if (e.statusCode() == u"401" || e.statusCode() == u"403") return CloudSyncError::accessDenied;
    if (isCloudObjectNotFound(error)) return CloudSyncError::noBackup;
    // Remaining storage errors, such as a status of 500, count as network trouble.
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

// One notifier for the whole process, built at first use, so it outlives a single service. check()
// sets it; an upload that stops on a conflict changes only the service's own status.
ValueNotifier<std::optional<CloudChangeAlert>>& cloudChangeAlert() {
  static ValueNotifier<std::optional<CloudChangeAlert>> alert;
  return alert;
}

// Fills in the dependencies that later code calls without testing them. The store and
// documentsFolder get no default, yet are used unchecked, so the caller has to supply them. The
// settings, the uid and the database file may be missing; the code asks before using them.
CloudBackupService::CloudBackupService(Dependencies deps) : deps_(std::move(deps)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.delay) deps_.delay = qtDelayScheduler();
  if (!deps_.watchLifecycle) deps_.watchLifecycle = cloudWatchQtLifecycle;
  if (!deps_.temporaryFolder) deps_.temporaryFolder = [] { return QDir::tempPath(); };
  if (!deps_.packageVersion) {
    // An application version of 2.3.1 gives "2.3.1+1", and an empty one "1.0.0+1".
    deps_.packageVersion = [] {
      const QString version = QCoreApplication::applicationVersion();
      return (version.isEmpty() ? QStringLiteral("1.0.0") : version) + QStringLiteral("+1");
    };
  }
  // The keys are built once, which ties this object to the account that is live now. For uid u1
  // the dirty flag is stored as cloud_sync_dirty_u1, without an account as cloud_sync_dirty_none.
  const std::optional<QString> uid = liveUid();
  const QString suffix = uid ? *uid : QStringLiteral("none");
  keys_.dirty = QStringLiteral("cloud_sync_dirty_") + suffix;
  keys_.lastSuccessfulUpload = QStringLiteral("last_successful_cloud_upload_") + suffix;
  keys_.baselineTime = QStringLiteral("local_db_last_modified_") + suffix;
  keys_.baselineRevision = QStringLiteral("cloud_last_synced_revision_") + suffix;
  keys_.lastUploadTime = QStringLiteral("last_backup_upload_time_") + suffix;
  // Changes that were not uploaded before the last exit are still pending after a restart.
  isDirty_ = deps_.settings && deps_.settings->value(keys_.dirty, false).toBool();
}

// An empty uid, a missing callback and a callback that throws all count as signed out, so callers
// have a single case to handle.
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
  // Timers and the lifecycle watch end first, because the wait below runs the event loop and they
  // could start new work in it. The flag set next stops a timer callback that still arrives.
  // cloudThen asks only whether the pointer has expired, so chains already running can finish
  // during the wait.
  dispose();
  *alive_ = false;
  // Operations in flight go on with this object's state: let them end first
  // (a transfer ends at the latest after 15 s without bytes moving).
  waitForWorkers(std::chrono::minutes(2));
}

// A missing callback counts as configured, while one that throws counts as not configured.
bool CloudBackupService::isConfigured() const {
  try {
    return !deps_.backendConfigured || deps_.backendConfigured();
  } catch (...) {
    return false;
  }
}

void CloudBackupService::step(const char* name) const {
  if (deps_.beforeStep) deps_.beforeStep(QString::fromLatin1(name));
}

// ---- state ----------------------------------------------------------------

void CloudBackupService::storeDirty(bool dirty) {
  // Without settings the flag lives in memory only. With them it is written out at once through
  // sync, so that a process killed right after a change still finds the change pending at its next
  // start.
  if (!deps_.settings) return;
  deps_.settings->setValue(keys_.dirty, dirty);
  deps_.settings->sync();
}

// The status changes last, so a listener that reacts to failed already finds the kind and the
// message. markSynced keeps the same order.
void CloudBackupService::fail(CloudSyncError kind, const QString& message) {
  lastError.setValue(kind);
  errorMessage.setValue(message);
  syncStatus.setValue(SyncStatus::failed);
}

void CloudBackupService::failWith(const std::exception_ptr& error) { fail(classifyCloudSyncError(error), errorText(error)); }

// Keeps the description of the foreign copy for whoever shows the choice to the user. A decision
// other than conflict is reported as cloudChanged.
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

// Records the cloud copy that the local data now corresponds to. When the metadata has no revision
// the stored one is removed; otherwise a revision 7 from an older copy would stay paired with the
// new time.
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

// Reads both values independently. A missing or unreadable one leaves its field empty instead of
// zero, so it cannot be mistaken for a real time or revision.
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
  // An upload compares this counter with its value at the start, and so notices a change made
  // while it was running.
  ++changeCounter_;
  storeDirty(true);
  // A local change on top of a reported cloud change makes two diverging copies, so cloudChanged
  // turns into conflict, and a conflict stays one.
  const SyncStatus now = syncStatus.value();
  syncStatus.setValue(now == SyncStatus::cloudChanged || now == SyncStatus::conflict ? SyncStatus::conflict
                                                                                      : SyncStatus::waiting);
  // In mode 2 a change sets no timer; it goes up when the app is left or a check asks for it,
  // provided the daily spacing allows.
  if (syncInterval() == 1) scheduleUpload(kCloudUploadDelay);
}

// Without a backend the answer is 0, which also keeps runUpload and the timers quiet. Nothing
// stored means 1, and a stored text that is no number reads as 0.
int CloudBackupService::syncInterval() const {
  if (!isConfigured()) return 0;
  if (!deps_.settings) return 1;
  return deps_.settings->value(QLatin1String(kCloudSyncIntervalKey), 1).toInt();
}

QFuture<void> CloudBackupService::setSyncInterval(int mode) {
  if (deps_.settings) {
    deps_.settings->setValue(QLatin1String(kCloudSyncIntervalKey), mode);
    deps_.settings->sync();
  }
  // The pending timer belongs to the former mode. It is dropped, and only mode 1 with unsaved
  // changes starts a new, full 120 s wait. An upload already running is not stopped.
  uploadTimer_.cancel();
  pendingUploadDelay_.reset();
  if (mode == 1 && isDirty_ && isConfigured()) scheduleUpload(kCloudUploadDelay);
  return readyFuture();
}

// There is at most one upload timer, and the newest call wins even if its moment is later.
// pendingUploadDelay_ holds a value just while that timer waits: firing and cancelling both clear
// it.
void CloudBackupService::scheduleUpload(std::chrono::milliseconds delay) {
  uploadTimer_.cancel();
  pendingUploadDelay_ = delay;
  uploadTimer_ = deps_.delay(delay, [this, alive = std::weak_ptr<bool>(alive_)] {
    // The pointer has expired once the service is destroyed, and the flag is false while the
    // destructor still waits. Both are asked before anything reached through this is touched.
    if (alive.expired() || !*alive.lock()) return;
    pendingUploadDelay_.reset();
    (void)runUpload({});
  });
}

void CloudBackupService::markCloudBaselineResolved() {
  // Opens the gate for uploads, forced ones included, and for checks on resume: until this call
  // runUpload skips. Calling it again restarts the 20 s wait for the first check.
  baselineResolved_ = true;
  baselineTimer_.cancel();
  if (!isConfigured()) return;
  baselineTimer_ = deps_.delay(kCloudFirstCheckDelay, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired() || !*alive.lock()) return;
    automaticCheck();
  });
}

void CloudBackupService::startLifecycleWatch() {
  // The listener holds a bare pointer to the service, so it depends on dispose() cancelling
  // lifecycle_ before the object goes.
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
      // Started without force, so the interval mode and the spacing still hold when the app is
      // left. In mode 1 an upload that comes too early is put on the timer instead.
      if (isDirty_) (void)runUpload({});
      return;
    case CloudLifecycleState::resumed:
      // Coming back before the baseline is resolved checks nothing; markCloudBaselineResolved
      // plans the first check itself.
      if (!baselineResolved_) return;
      if (lastAutomaticCheck_ && lastAutomaticCheck_->secsTo(deps_.clock()) < kCloudResumeCheckSpacingSeconds) return;
      automaticCheck();
      return;
    case CloudLifecycleState::hidden: return;
  }
}

void CloudBackupService::dispose() {
  // Ends only what would start new work. An upload already running goes on, and the destructor
  // waits for it.
  uploadTimer_.cancel();
  pendingUploadDelay_.reset();
  baselineTimer_.cancel();
  lifecycle_.cancel();
}

namespace {

// Runs the event loop until `finished` holds or `limit` has passed.
void cloudWaitWithEvents(const std::function<bool()>& finished, std::chrono::milliseconds limit) {
  // A blocking wait would not do here, because the chains continue through events on this thread
  // and would never get their turn. The elapsed timer is not affected by changes of the system
  // clock. The limit is approximate: a handler that runs long can overstep it.
  QElapsedTimer clock;
  clock.start();
  while (!finished() && clock.elapsed() < limit.count()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Keeps the loop from using a full core when no events are pending.
    if (!finished()) QThread::msleep(1);
  }
}

}  // namespace

void CloudBackupService::waitForUploadInFlight(std::chrono::milliseconds limit) {
  if (!inFlight_) return;
  // The copy ties the wait to the upload running now, even if inFlight_ is replaced while events
  // are handled.
  const QFuture<CloudUploadOutcome> upload = *inFlight_;
  cloudWaitWithEvents([upload] { return upload.isFinished(); }, limit);
}

void CloudBackupService::waitForWorkers(std::chrono::milliseconds limit) {
  cloudWaitWithEvents(
      [this] {
        // The list is read anew in each round, so work added while events are handled is waited
        // for as well.
        std::erase_if(workers_, [](const std::function<bool()>& finished) { return finished(); });
        return workers_.empty();
      },
      limit);
}

template <class T>
QFuture<T> CloudBackupService::tracked(QFuture<T> work) {
  // Futures of different types fit into one list as plain "has it finished" questions. The copy
  // shares its state with the returned future.
  workers_.push_back([work] { return work.isFinished(); });
  return work;
}

QFuture<void> CloudBackupService::forgetCloudBaseline() {
  if (deps_.settings) {
    // Without these keys baseline() comes back empty, so the next comparison with the cloud has no
    // earlier sync to go by. The data is marked as changed too, or runUpload would skip it as
    // having nothing to send.
    deps_.settings->remove(keys_.baselineTime);
    deps_.settings->remove(keys_.baselineRevision);
  }
  isDirty_ = true;
  storeDirty(true);
  return readyFuture();
}

// Empty when nothing was uploaded yet or the stored text cannot be read. Only a finished upload
// sets this time; a restore leaves it alone.
std::optional<QString> CloudBackupService::lastCloudBackupFormattedDate() const {
  if (!deps_.settings) return std::nullopt;
  const auto at = parseStoredLocalTime(deps_.settings->value(keys_.lastSuccessfulUpload));
  if (!at) return std::nullopt;
  return at->toString(QStringLiteral("yyyy/MM/dd - HH:mm"));
}

void CloudBackupService::ensureTeacherDataSavedInDb() {
  if (!deps_.settings || !deps_.teacherDao) return;
  try {
    // The namespace is spelled out because the member of the same name hides the free function. An
    // error is only logged, and the upload that called this goes on with the data as it is.
    quorvi::ensureTeacherDataSavedInDb(deps_.teacherDao(), *deps_.settings,
                                       deps_.currentUser ? deps_.currentUser() : std::nullopt);
  } catch (const std::exception& e) {
    qWarning().noquote() << "Error ensuring teacher data saved in DB: " + QString::fromUtf8(e.what());
  }
}

// ---- chaining ---------------------------------------------------------------

namespace {

// Raised by a continuation that finds the service gone.
class CloudBackupServiceGone : public std::runtime_error {
public:
  CloudBackupServiceGone() : std::runtime_error("the cloud backup service has gone") {}
};

// Continues on the UI thread while the service lives: the continuations
// use the service's state, so once it has gone they end the chain instead.
template <class T, class F>
auto cloudThen(const std::weak_ptr<bool>& alive, const QFuture<T>& future, F next) {
  // The step gets the finished future, not its value, and that future may hold an error: it has to
  // call result() or cloudRethrow to notice. The check and the step run back to back on the app
  // thread, so the service cannot go in between as long as it is destroyed on that thread.
  return thenOnAppThread(future, [alive, next = std::move(next)](const QFuture<T>& done) mutable {
    if (alive.expired()) throw CloudBackupServiceGone();
    return next(done);
  });
}

// Hands a failure on to the next step of a chain. A QFuture<void> has no value whose reading would
// reveal the error, so without this call publish would, for example, describe a zip that never
// arrived.
template <class T>
void cloudRethrow(const QFuture<T>& done) {
  if (std::exception_ptr error = futureError(done)) std::rethrow_exception(error);
}

}  // namespace

// Named: an upload run, a type of the header, holds these.
namespace cloud_backup_detail {

// A work folder shared by the steps of one operation; the last step removes
// it explicitly, whichever step still holds the folder.
struct CloudWork {
  std::unique_ptr<QTemporaryDir> dir;
  // Usable only after dir is set and before remove(); outside that span dir is null.
  [[nodiscard]] QString filePath(const QString& name) const { return dir->filePath(name); }
  void remove() { dir.reset(); }
};

// What the worker's part of an upload found out about the bundle.
struct CloudBundleFacts {
  qint64 size = 0;
  QString sha;
};

}  // namespace cloud_backup_detail

namespace {

using cloud_backup_detail::CloudBundleFacts;
using cloud_backup_detail::CloudWork;

using CloudStepHook = std::function<void(const QString&)>;

// The counterpart of step() for workers. It takes a copy of the hook, so the worker does not reach
// into the service.
void cloudStep(const CloudStepHook& hook, const char* name) {
  if (hook) hook(QString::fromLatin1(name));
}

// How the file work of a recovery ended.
struct CloudRecoveryVerdict {
  // A default-made verdict means success, which is what the last line of cloudRecoverFromBundle
  // returns.
  FreshInstallRecoveryResult result = FreshInstallRecoveryResult::restored;
  /// Nothing changed: the status goes back to what it was.
  bool unchanged = false;
  // Set for a reported failure; empty after a success and when nothing changed.
  std::optional<CloudSyncError> kind;
  QString message;
};

// Holds copies, so that the worker is independent of the service. recover() fills the fields by
// position, so a new order here has to be followed there. The bytes start empty and are set when
// the download arrives; an empty sha means there is no checksum to compare.
struct CloudRecoveryInputs {
  QByteArray bytes;
  std::optional<QString> sha;
  QString workPath;
  QString uid;
  QString documents;
  QString target;
  CloudStepHook hook;
};

CloudRecoveryVerdict cloudRecoveryFailed(FreshInstallRecoveryResult result, CloudSyncError kind, const QString& message) {
  return {result, false, kind, message};
}

CloudRecoveryVerdict cloudRecoveryUnchanged(FreshInstallRecoveryResult result) { return {result, true, std::nullopt, {}}; }

// The file work of a recovery, on a worker: checks the download, extracts
// and verifies the database and puts it in place; the assets follow.
CloudRecoveryVerdict cloudRecoverFromBundle(const CloudRecoveryInputs& in) {
  // Runs before anything is written. A mismatch counts as recoverable because publish uploads the
  // zip before its description: a reader in between sees a new zip with an old checksum, and a
  // later try finds a matching pair.
  if (in.sha && cloudSha256(in.bytes) != *in.sha) {
    return cloudRecoveryFailed(FreshInstallRecoveryResult::failedRecoverable, CloudSyncError::changedDuringDownload,
                               QStringLiteral("checksum mismatch"));
  }
  const QDir work(in.workPath);
  const QString bundle = work.filePath(QStringLiteral("cloud.zip"));
  cloudWriteFlushed(bundle, in.bytes);
  cloudStep(in.hook, "extract");
  BackupBundleContents contents;
  // Whatever goes wrong while reading the archive is turned into one type, so that it is
  // classified as invalidBackup and not as unknown.
  try {
    contents = BackupAssetArchive::inspect(bundle);
  } catch (const std::exception& e) {
    throw CloudArchiveFormatException(e.what());
  }
  // Being thrown, this reaches recover() as failedRecoverable with the kind invalidBackup, whereas
  // the refusals below return failedInvalidBackup themselves.
  if (!contents.isArchive) throw CloudArchiveFormatException("the cloud backup is not a zip archive");
  // Every name is checked before anything changes; the whole bundle is refused.
  if (contents.unsafeEntry) {
    return cloudRecoveryFailed(FreshInstallRecoveryResult::failedInvalidBackup, CloudSyncError::invalidBackup,
                               QStringLiteral("Backup archive contains an unsafe entry: ") + *contents.unsafeEntry);
  }
  // Only a differing uid is refused; a bundle that names no account passes.
  if (contents.accountUid && *contents.accountUid != in.uid) {
    return cloudRecoveryFailed(FreshInstallRecoveryResult::failedInvalidBackup, CloudSyncError::invalidBackup,
                               QStringLiteral("Backup belongs to another account."));
  }
  if (!contents.databaseIndex) {
    return cloudRecoveryFailed(FreshInstallRecoveryResult::failedInvalidBackup, CloudSyncError::invalidBackup,
                               QStringLiteral("no database entry"));
  }
  // Extraction and verification stay inside the work folder, so a bad database never reaches the
  // documents folder.
  const QString candidate = work.filePath(QStringLiteral("candidate.sqlite"));
  BackupAssetArchive::extractEntry(bundle, *contents.databaseIndex, candidate);
  cloudStep(in.hook, "verify");
  const DatabaseVerification verification = DatabaseSnapshotService::verifyFileSync(candidate, in.workPath);
  if (!verification.isValid()) {
    return cloudRecoveryFailed(FreshInstallRecoveryResult::failedInvalidBackup,
                               verification.problem == DatabaseFileProblem::schemaTooNew ? CloudSyncError::newerSchema
                                                                                         : CloudSyncError::invalidBackup,
                               verification.toString());
  }
  // A database that is already there may hold local data, so it is left alone and the earlier
  // status comes back.
  if (QFileInfo::exists(in.target)) return cloudRecoveryUnchanged(FreshInstallRecoveryResult::failedRecoverable);
  // A temporary name beside the target, flushed, then renamed: the final
  // name never holds a partial file. The rename refuses a file that
  // appeared meanwhile, which is then left alone.
  cloudStep(in.hook, "copy");
  // The same folder means the same file system, where a rename moves the name without copying the
  // contents.
  const QString staged = in.target + QStringLiteral(".recover-tmp");
  copyBackupFileFlushed(candidate, staged);
  cloudStep(in.hook, "rename");
  if (!QFile::rename(staged, in.target)) {
    QFile::remove(staged);
    // Tells the two reasons for a refused rename apart: a file that appeared since the first look
    // changes nothing, while another cause is reported as a local failure.
    if (QFileInfo::exists(in.target)) return cloudRecoveryUnchanged(FreshInstallRecoveryResult::failedRecoverable);
    throw CloudLocalFileException(("Cannot move the recovered database to " + in.target).toStdString());
  }
  cloudStep(in.hook, "assets");
  if (contents.hasAssets) (void)BackupAssetArchive::restoreAssetsFromSync(bundle, in.documents);
  return {};
}

}  // namespace

// What one run of an upload carries from step to step (UI thread only).
struct CloudBackupService::UploadRun {
  QString uid;
  bool explicitUpload = false;
  bool overwriteCloudChanges = false;
  // The value of changeCounter_ when the run began; a higher one at the end means newer changes
  // are not in the bundle.
  int counterAtStart = 0;
  // The description read at the start of the run, empty when the cloud had no copy.
  std::optional<CloudMetadata> cloud;
  CloudWork work;
  QString zip;
  QString metadataFile;
  CloudBundleFacts bundle;
  // Taken once, so the copy's modification time and the time of its kept version are equal.
  QDateTime nowUtc;
  // Empty when no version is due, and emptied again when copying it failed.
  std::optional<int> slot;
  // Serves twice: written out as the published description and saved as the new baseline.
  CloudMetadata next;
};

// ---- objects ----------------------------------------------------------------

QFuture<QByteArray> CloudBackupService::download(const QString& path) {
  // A store that throws at once, instead of returning a failed future, is brought into the same
  // path. Callers start their chains after setting busy_, and an exception escaping there would
  // skip the ending that clears it.
  try {
    return deps_.store->download(path);
  } catch (...) {
    return failedFuture<QByteArray>(std::current_exception());
  }
}

QFuture<void> CloudBackupService::uploadObject(const QString& path, const QString& file) {
  try {
    return deps_.store->upload(path, file);
  } catch (...) {
    return failedFuture(std::current_exception());
  }
}

QFuture<CloudMetadata> CloudBackupService::downloadMetadata(const QString& path) {
  // result() throws the download's error again, so storage errors and unreadable metadata both
  // reach the caller through the returned future.
  return thenOnAppThread(download(path), [](const QFuture<QByteArray>& bytes) { return cloudMetadataFromBytes(bytes.result()); });
}

QFuture<std::optional<CloudMetadata>> CloudBackupService::fetchCloudMetadata(const QString& uid) {
  return thenOnAppThread(downloadMetadata(cloudMetadataPath(uid)),
                         [](const QFuture<CloudMetadata>& read) -> std::optional<CloudMetadata> {
                           try {
                             return read.result();
                           } catch (const BackendStorageException&) {
                             // A missing description is the normal state before the first upload
                             // and becomes an empty value. Other storage errors have to go on:
                             // taken as "no copy", a short outage would let an upload replace a
                             // cloud copy it never compared.
                             if (isCloudObjectNotFound(std::current_exception())) return std::nullopt;
                             throw;
                           }
                         });
}

QFuture<std::optional<CloudMetadata>> CloudBackupService::readCloudMetadata(const QString& uid) {
  // Tracked for callers from outside; the chains in this class use fetchCloudMetadata and are
  // tracked as a whole.
  return tracked(fetchCloudMetadata(uid));
}

// ---- upload -----------------------------------------------------------------

QFuture<CloudUploadOutcome> CloudBackupService::uploadBackup(bool overwriteCloudChanges) {
  // Without this, runUpload would skip a request made when nothing has changed. Force passes over
  // the interval mode and the spacing only; the backend, the resolved baseline, a live account and
  // a free busy_ are still required.
  isDirty_ = true;
  return runUpload({.explicitUpload = true, .force = true, .overwriteCloudChanges = overwriteCloudChanges});
}

QFuture<CloudUploadOutcome> CloudBackupService::runUpload(UploadOptions options) {
  if (!isConfigured()) return readyFuture(CloudUploadOutcome::skipped);
  if (!baselineResolved_ || !isDirty_) return readyFuture(CloudUploadOutcome::skipped);
  if (!options.force) {
    const int mode = syncInterval();
    if (mode == 0) return readyFuture(CloudUploadOutcome::skipped);
    const qint64 spacing = mode == 2 ? kCloudDailySpacingSeconds : kCloudSpacingSeconds;
    const auto last = deps_.settings ? parseStoredLocalTime(deps_.settings->value(keys_.lastUploadTime)) : std::nullopt;
    if (last) {
      // With a spacing of 600 s and a last upload 400 s ago, mode 1 plans the next try in 200 s.
      // If the clock went back and elapsed is -1000, the difference of 1600 is cut to 600.
      const qint64 elapsed = last->secsTo(deps_.clock());
      if (elapsed < spacing) {
        // A clock set back never delays the next upload by more than the spacing.
        if (mode == 1) scheduleUpload(std::chrono::seconds(std::clamp<qint64>(spacing - elapsed, 0, spacing)));
        return readyFuture(CloudUploadOutcome::skipped);
      }
    }
  }
  const std::optional<QString> uid = liveUid();
  // All skips come before busy_ is set, so none of them has to clear it. A change refused here
  // stays marked and goes up with a later trigger.
  if (!uid || busy_) return readyFuture(CloudUploadOutcome::skipped);
  // Set before the status, so that a listener of syncStatus that calls back into the service finds
  // it taken.
  busy_ = true;
  syncStatus.setValue(SyncStatus::uploading);
  QFuture<CloudUploadOutcome> running = tracked(upload(*uid, options, changeCounter_));
  // Kept for quitting, when waitForUploadInFlight needs the upload that has just been started.
  inFlight_ = running;
  return running;
}

// The steps of an upload follow one another on the UI thread, where the
// network lives; only the snapshot, the bundle and its checksum, and the
// writing of the description go to a worker, with their inputs passed in.
// Every ending changes the state and settles the outcome in one step.
QFuture<CloudUploadOutcome> CloudBackupService::upload(const QString& uid, UploadOptions options, int counterAtStart) {
  // Shared by the steps of the chain, which run long after this function has returned.
  auto run = std::make_shared<UploadRun>();
  run->uid = uid;
  run->explicitUpload = options.explicitUpload;
  run->overwriteCloudChanges = options.overwriteCloudChanges;
  run->counterAtStart = counterAtStart;
  return cloudThen(alive_, fetchCloudMetadata(uid),
                   [this, run](const QFuture<std::optional<CloudMetadata>>& read) -> QFuture<CloudUploadOutcome> {
                     // An exception leaving this step would bypass uploadFailed, which removes the
                     // work folder and clears busy_.
                     try {
                       run->cloud = read.result();
                       if (!run->overwriteCloudChanges) {
                         const Baseline b = baseline();
                         // Only a conflict stops the run, and it implies that cloud metadata
                         // exists, as the next line reads it. An upload told to overwrite skips
                         // the question.
                         if (decideCloudSync(run->cloud, isDirty_, b.time, b.revision) == CloudSyncDecision::conflict) {
                           reportCloudChange(*run->cloud, CloudSyncDecision::conflict);
                           busy_ = false;
                           return readyFuture(CloudUploadOutcome::conflict);
                         }
                       }
                       // Has to come before the snapshot, so that the uploaded copy contains the
                       // data it saves.
                       ensureTeacherDataSavedInDb();
                       const QString databaseFile = deps_.databaseFile ? deps_.databaseFile() : QString();
                       if (databaseFile.isEmpty() || !QFileInfo::exists(databaseFile)) {
                         fail(CloudSyncError::localDatabase, QStringLiteral("Database file not found."));
                         busy_ = false;
                         return readyFuture(CloudUploadOutcome::failed);
                       }
                       run->work.dir = cloudWorkFolder(deps_.temporaryFolder(), "quorvi_cloud_upload_");
                       return publish(run, databaseFile);
                     } catch (...) {
                       return readyFuture(uploadFailed(*run, std::current_exception()));
                     }
                   });
}

// The common ending for errors at any step. It turns them into an outcome, so the upload's future
// finishes normally, and it may be called before the work folder exists, since resetting an empty
// pointer does nothing.
CloudUploadOutcome CloudBackupService::uploadFailed(UploadRun& run, const std::exception_ptr& error) {
  run.work.remove();
  cloudLog(QStringLiteral("Upload failed: ") + errorText(error));
  failWith(error);
  busy_ = false;
  return CloudUploadOutcome::failed;
}

// Links all steps at once; each starts when the one before has ended. An error passes down the
// chain through cloudRethrow or result(), skipping the uploads in between, until the last step
// turns it into an outcome.
QFuture<CloudUploadOutcome> CloudBackupService::publish(const std::shared_ptr<UploadRun>& run, const QString& databaseFile) {
  const std::weak_ptr<bool> alive = alive_;
  run->zip = run->work.filePath(QStringLiteral("database.sqlite.zip"));
  run->metadataFile = run->work.filePath(QStringLiteral("metadata.json"));
  QFuture<CloudBundleFacts> bundled =
      runOnWorkerThread([hook = deps_.beforeStep, databaseFile, snapshot = run->work.filePath(QStringLiteral("tavrin.sqlite")),
                         documents = deps_.documentsFolder(), zip = run->zip, uid = run->uid] {
        cloudStep(hook, "snapshot");
        (void)DatabaseSnapshotService::createSnapshotSync(kDatabaseVersion, databaseFile, snapshot);
        cloudStep(hook, "bundle");
        BackupAssetArchive::writeBundleFileSync(snapshot, documents, zip, uid);
        // Size and checksum are taken from the finished zip, the very file that is uploaded, so
        // they describe exactly what a reader downloads.
        return CloudBundleFacts{QFileInfo(zip).size(), cloudSha256OfFile(zip)};
      });

  QFuture<void> zipUploaded = cloudThen(alive, bundled, [this, run](const QFuture<CloudBundleFacts>& done) {
    run->bundle = done.result();
    step("uploadZip");
    return uploadObject(cloudZipPath(run->uid), run->zip);
  });

  // A copy kept as a previous version never fails the upload.
  QFuture<void> slotKept = cloudThen(alive, zipUploaded, [this, run](const QFuture<void>& done) -> QFuture<void> {
    cloudRethrow(done);
    run->nowUtc = deps_.clock().toUTC();
    run->slot = nextCloudVersionSlot(run->cloud, run->explicitUpload, run->nowUtc);
    if (!run->slot) return readyFuture();
    step("uploadSlotZip");
    // The slot gets the bundle just uploaded, not the one it replaced.
    return thenOnAppThread(uploadObject(cloudVersionZipPath(run->uid, *run->slot), run->zip), [run](const QFuture<void>& copied) {
      if (std::exception_ptr error = futureError(copied)) {
        cloudLog(QStringLiteral("Keeping a previous cloud version failed: ") + errorText(error));
        // From here on the run behaves as if no version had been due: no description is uploaded
        // for the slot, and the new metadata carries over the previous slot's details.
        run->slot.reset();
      }
    });
  });

  QFuture<void> described = cloudThen(alive, slotKept, [this, run](const QFuture<void>& done) {
    cloudRethrow(done);
    const Baseline b = baseline();
    const std::optional<CloudMetadata>& cloud = run->cloud;
    CloudMetadata& next = run->next;
    next.databaseVersion = kDatabaseVersion;
    next.lastModifiedTime = run->nowUtc;
    next.fileSize = run->bundle.size;
    next.appVersion = deps_.packageVersion();
    // Greater than both known revisions: cloud 7 and baseline 9 give 10, and none at all gives 1.
    // The baseline keeps the count rising even when the cloud copy has disappeared.
    next.revision = std::max(cloud && cloud->revision ? *cloud->revision : 0, b.revision.value_or(0)) + 1;
    next.deviceId = deps_.deviceId ? deps_.deviceId() : std::nullopt;
    next.deviceLabel = QString::fromLatin1(kDeviceLabel);
    next.sha256 = run->bundle.sha;
    if (run->slot) {
      next.versionSlot = run->slot;
      next.versionAt = run->nowUtc;
    } else if (cloud) {
      // Carried over because the next upload passes this metadata to nextCloudVersionSlot; left
      // out, the last kept version would be forgotten after one upload without a slot.
      next.versionSlot = cloud->versionSlot;
      next.versionAt = cloud->versionAt;
    }
    return runOnWorkerThread([file = run->metadataFile, bytes = QByteArray::fromStdString(next.toJson().dump())] {
      cloudWriteFlushed(file, bytes);
    });
  });

  QFuture<void> slotDescribed = cloudThen(alive, described, [this, run](const QFuture<void>& done) -> QFuture<void> {
    cloudRethrow(done);
    if (!run->slot) return readyFuture();
    step("uploadSlotJson");
    // The slot's description follows its zip, in the same order as the main pair. Since a failure
    // here is only logged, the main copy is still published.
    return thenOnAppThread(uploadObject(cloudVersionMetaPath(run->uid, *run->slot), run->metadataFile),
                           [](const QFuture<void>& written) {
                             if (std::exception_ptr error = futureError(written)) {
                               cloudLog(QStringLiteral("Describing a previous cloud version failed: ") + errorText(error));
                             }
                           });
  });

  // Always last: a reader finding a new zip under an old description refuses it by the checksum.
  QFuture<void> published = cloudThen(alive, slotDescribed, [this, run](const QFuture<void>& done) {
    cloudRethrow(done);
    step("uploadMetadata");
    return uploadObject(cloudMetadataPath(run->uid), run->metadataFile);
  });

  return cloudThen(alive, published, [this, run](const QFuture<void>& done) {
    // The one place where an error of the steps above becomes an outcome.
    if (std::exception_ptr error = futureError(done)) return uploadFailed(*run, error);
    step("recordUpload");
    // If the run began at 4 and a change during it made the counter 5, that change may be missing
    // from the bundle, so the data stays marked for another upload.
    if (changeCounter_ == run->counterAtStart) {
      isDirty_ = false;
      storeDirty(false);
    }
    // From now on this device's own upload is the known state; without this, the next check could
    // take it for a change made elsewhere.
    saveBaseline(run->next);
    if (deps_.settings) {
      const QString now = cloudLocalIso(deps_.clock());
      // The first key drives the spacing in runUpload, the second the date shown to the user.
      deps_.settings->setValue(keys_.lastUploadTime, now);
      deps_.settings->setValue(keys_.lastSuccessfulUpload, now);
      deps_.settings->sync();
    }
    markSynced();
    // Replaces the synced status just set when changes made during the run are still to be sent.
    if (isDirty_) syncStatus.setValue(SyncStatus::waiting);
    busy_ = false;
    run->work.remove();
    return CloudUploadOutcome::uploaded;
  });
}

// ---- automatic check ------------------------------------------------------------

void CloudBackupService::automaticCheck() {
  // Noted at the start, so a check that fails counts for the spacing on resume as well.
  lastAutomaticCheck_ = deps_.clock();
  (void)check();
}

QFuture<void> CloudBackupService::check() {
  if (!isConfigured()) return readyFuture();
  const std::optional<QString> uid = liveUid();
  // The check respects busy_ but does not set it, because the upload it may start would then skip
  // itself.
  if (!uid || busy_) return readyFuture();
  const std::weak_ptr<bool> alive = alive_;
  QFuture<void> acted = cloudThen(alive, fetchCloudMetadata(*uid), [this](const QFuture<std::optional<CloudMetadata>>& read) -> QFuture<void> {
    const std::optional<CloudMetadata> cloud = read.result();
    // Read after the answer has arrived, so a baseline saved in the meantime is the one compared.
    const Baseline b = baseline();
    switch (decideCloudSync(cloud, isDirty_, b.time, b.revision)) {
      case CloudSyncDecision::upToDate: markSynced(); break;
      case CloudSyncDecision::uploadNeeded:
        // The decision can ask for an upload without a local change, and runUpload would skip that
        // unless the flag is set. The interval mode and spacing still apply to it.
        isDirty_ = true;
        // The check ends with the upload it started, which reports its own failure.
        return thenOnAppThread(runUpload({}), [](const QFuture<CloudUploadOutcome>&) {});
      case CloudSyncDecision::cloudChanged:
        reportCloudChange(*cloud, CloudSyncDecision::cloudChanged);
        cloudChangeAlert().setValue(CloudChangeAlert{*cloud, false});
        break;
      case CloudSyncDecision::conflict:
        reportCloudChange(*cloud, CloudSyncDecision::conflict);
        cloudChangeAlert().setValue(CloudChangeAlert{*cloud, true});
        break;
    }
    return readyFuture();
  });
  // A failed check is logged and leaves the status alone, so being offline in the background is
  // not shown as a failed sync.
  return tracked(thenOnAppThread(acted, [](const QFuture<void>& done) {
    if (std::exception_ptr error = futureError(done)) cloudLog(QStringLiteral("Cloud check failed: ") + errorText(error));
  }));
}

// ---- restores -----------------------------------------------------------------

QFuture<void> CloudBackupService::restoreArchive(const CloudMetadata& metadata, const QString& objectPath) {
  // Refused before anything is downloaded. An equal version passes, and an older one too.
  if (metadata.databaseVersion > kDatabaseVersion) {
    return failedFuture(std::make_exception_ptr(CloudSyncException(
        CloudSyncError::newerSchema, QStringLiteral("Cloud backup requires database version ") +
                                         QString::number(metadata.databaseVersion) +
                                         QStringLiteral("; update the app before restoring it."))));
  }
  auto work = std::make_shared<CloudWork>();
  try {
    work->dir = cloudWorkFolder(deps_.temporaryFolder(), "quorvi_cloud_restore_");
  } catch (...) {
    return failedFuture(std::current_exception());
  }
  const QString file = work->filePath(QStringLiteral("cloud.kvbackup"));
  const std::weak_ptr<bool> alive = alive_;
  // The checksum and the flushed write are file work for a worker.
  QFuture<void> written = thenOnAppThread(download(objectPath), [file, sha = metadata.sha256](const QFuture<QByteArray>& downloaded) {
    // The download's result is read on the app thread while the capture is built, so a failed
    // download throws before a worker is started.
    return runOnWorkerThread([file, sha, bytes = downloaded.result()] {
      // The zip and its description are separate objects, so an upload between the two reads shows
      // up here. Without a published checksum nothing is compared.
      if (sha && cloudSha256(bytes) != *sha) {
        throw CloudSyncException(CloudSyncError::changedDuringDownload, QStringLiteral("Cloud backup changed while downloading."));
      }
      cloudWriteFlushed(file, bytes);
    });
  });
  QFuture<RestoreResult> restored = cloudThen(alive, written, [this, file](const QFuture<void>& done) -> QFuture<RestoreResult> {
    cloudRethrow(done);
    if (!deps_.restore) throw CloudSyncException(CloudSyncError::localDatabase, QStringLiteral("No local restore is registered."));
    return deps_.restore(file);
  });
  return thenOnAppThread(restored, [work](const QFuture<RestoreResult>& done) {
    // This continuation holds the work folder until the local restore has ended, as the restore
    // reads its file from there. The folder goes before result() can throw, so it is removed on
    // failures too.
    work->remove();
    const RestoreResult result = done.result();
    if (!result.failure) return;
    // The kind for failures that say nothing against the backup itself, such as replaceFailed or
    // preRestoreSnapshotFailed.
    CloudSyncError kind = CloudSyncError::localDatabase;
    if (*result.failure == RestoreFailure::newerSchema) kind = CloudSyncError::newerSchema;
    if (*result.failure == RestoreFailure::invalidBackup || *result.failure == RestoreFailure::verificationFailed) {
      kind = CloudSyncError::invalidBackup;
    }
    // A replaceFailed with the message "disk full" gives "Cloud restore failed:
    // RestoreFailure.replaceFailed (disk full)".
    QString message = QStringLiteral("Cloud restore failed: RestoreFailure.") + cloudRestoreFailureName(*result.failure);
    if (result.message) message += QStringLiteral(" (") + *result.message + u')';
    throw CloudSyncException(kind, message);
  });
}

QFuture<CloudRestoreOutcome> CloudBackupService::forceRestore() {
  if (!isConfigured()) return notConfiguredRestore();
  const std::optional<QString> uid = liveUid();
  if (!uid || busy_) return readyFuture(CloudRestoreOutcome::failed);
  // Held for the whole chain and cleared by its last step on both ways out, which keeps uploads
  // from starting while the database is being replaced.
  busy_ = true;
  syncStatus.setValue(SyncStatus::restoring);
  const std::weak_ptr<bool> alive = alive_;
  // Carries the description to the last step, which makes it the baseline once the restore has
  // succeeded.
  auto restoredCopy = std::make_shared<CloudMetadata>();
  QFuture<void> restored = cloudThen(alive, fetchCloudMetadata(*uid),
                                     [this, uid = *uid, restoredCopy](const QFuture<std::optional<CloudMetadata>>& read) {
                                       const std::optional<CloudMetadata> metadata = read.result();
                                       if (!metadata) {
                                         // For a restore an empty cloud is an error, whereas an
                                         // upload takes it as a first run.
                                         throw CloudSyncException(CloudSyncError::noBackup,
                                                                  QStringLiteral("No cloud backup exists for this account."));
                                       }
                                       *restoredCopy = *metadata;
                                       return restoreArchive(*metadata, cloudZipPath(uid));
                                     });
  return tracked(cloudThen(alive, restored, [this, restoredCopy](const QFuture<void>& done) {
    if (std::exception_ptr error = futureError(done)) {
      cloudLog(QStringLiteral("Force Restore failed: ") + errorText(error));
      failWith(error);
      busy_ = false;
      return CloudRestoreOutcome::failed;
    }
    saveBaseline(*restoredCopy);
    // The local data now equals the cloud copy, so changes marked earlier no longer exist and
    // there is nothing to upload.
    isDirty_ = false;
    storeDirty(false);
    markSynced();
    busy_ = false;
    cloudLog(QStringLiteral("Database restored successfully from cloud."));
    return CloudRestoreOutcome::restored;
  }));
}

QFuture<std::vector<CloudBackupVersion>> CloudBackupService::listCloudVersions() {
  const std::optional<QString> uid = liveUid();
  if (!uid || !isConfigured()) return readyFuture(std::vector<CloudBackupVersion>());
  auto versions = std::make_shared<std::vector<CloudBackupVersion>>();
  const std::weak_ptr<bool> alive = alive_;
  // One slot after the other; an error other than not-found ends the list.
  QFuture<void> listed = readyFuture();
  for (int slot = 0; slot < 5; ++slot) {
    // Each round appends one step, so the loop builds a chain of five for slots 0 to 4. Once a
    // step has failed, cloudRethrow keeps the later ones from asking the store.
    listed = cloudThen(alive, listed, [this, uid = *uid, slot, versions](const QFuture<void>& done) {
      cloudRethrow(done);
      return thenOnAppThread(downloadMetadata(cloudVersionMetaPath(uid, slot)), [slot, versions](const QFuture<CloudMetadata>& read) {
        try {
          versions->push_back({slot, read.result()});
        } catch (const BackendStorageException&) {
          if (!isCloudObjectNotFound(std::current_exception())) throw;
        }
      });
    });
  }
  return tracked(thenOnAppThread(listed, [versions](const QFuture<void>& done) {
    cloudRethrow(done);
    std::vector<CloudBackupVersion> sorted = *versions;
    // Newest first; entries with equal times keep the order of their slots.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CloudBackupVersion& a, const CloudBackupVersion& b) {
      return a.metadata.lastModifiedTime > b.metadata.lastModifiedTime;
    });
    return sorted;
  }));
}

QFuture<CloudRestoreOutcome> CloudBackupService::restoreCloudVersion(int slot) {
  if (!isConfigured()) return notConfiguredRestore();
  const std::optional<QString> uid = liveUid();
  // Accepts the same slots 0 to 4 that listCloudVersions reads.
  if (!uid || busy_ || slot < 0 || slot > 4) return readyFuture(CloudRestoreOutcome::failed);
  busy_ = true;
  syncStatus.setValue(SyncStatus::restoring);
  const std::weak_ptr<bool> alive = alive_;
  // The description of the current cloud copy, read before the restore, because that copy and not
  // the restored version becomes the baseline.
  auto current = std::make_shared<std::optional<CloudMetadata>>();
  QFuture<CloudMetadata> kept = cloudThen(alive, fetchCloudMetadata(*uid),
                                          [this, uid = *uid, slot, current](const QFuture<std::optional<CloudMetadata>>& read) {
                                            *current = read.result();
                                            return downloadMetadata(cloudVersionMetaPath(uid, slot));
                                          });
  QFuture<void> restored = cloudThen(alive, kept, [this, uid = *uid, slot](const QFuture<CloudMetadata>& read) {
    return restoreArchive(read.result(), cloudVersionZipPath(uid, slot));
  });
  return tracked(cloudThen(alive, restored, [this, current](const QFuture<void>& done) {
    if (std::exception_ptr error = futureError(done)) {
      cloudLog(QStringLiteral("Restoring a previous cloud version failed: ") + errorText(error));
      failWith(error);
      busy_ = false;
      return CloudRestoreOutcome::failed;
    }
    // The older data counts as a change on top of the current cloud copy.
    if (*current) saveBaseline(**current);
    // With the cloud at revision 9 and a restored version of revision 6, the baseline becomes 9
    // and the data is marked as changed. The next upload then builds on 9 and publishes 10, unless
    // the cloud has moved on by then.
    isDirty_ = true;
    ++changeCounter_;
    storeDirty(true);
    pendingCloudMetadata.setValue(std::nullopt);
    errorMessage.setValue(std::nullopt);
    syncStatus.setValue(SyncStatus::waiting);
    busy_ = false;
    return CloudRestoreOutcome::restored;
  }));
}

QFuture<CloudRestoreOutcome> CloudBackupService::notConfiguredRestore() {
  // Leaves the status to the operation in progress instead of overwriting it with this failure.
  if (busy_) return readyFuture(CloudRestoreOutcome::failed);
  fail(CloudSyncError::notConfigured, QStringLiteral("No hosted backend is set up on this computer."));
  return readyFuture(CloudRestoreOutcome::failed);
}

QFuture<CloudBackupLookupResult> CloudBackupService::lookup(const QString& uid) {
  // Without a backend there is no cloud copy to find, and nothing is asked.
  if (!isConfigured()) return readyFuture(CloudBackupLookupResult::notFound);
  return thenOnAppThread(downloadMetadata(cloudMetadataPath(uid)), [](const QFuture<CloudMetadata>& read) {
    try {
      // A backup from a newer schema cannot be used by this build and is answered as invalid.
      return read.result().databaseVersion <= kDatabaseVersion ? CloudBackupLookupResult::found
                                                               : CloudBackupLookupResult::invalidBackup;
    } catch (const BackendStorageException& e) {
      // Only the lower-case spelling counts here (the metadata read lowers it first).
      if (e.statusCode() == u"404" || e.message().contains(QStringLiteral("not found"))) {
        return CloudBackupLookupResult::notFound;
      }
      if (e.statusCode() == u"401" || e.statusCode() == u"403") return CloudBackupLookupResult::authFailure;
      return CloudBackupLookupResult::networkUnavailable;
    } catch (...) {
      // Metadata that cannot be decoded or parsed ends here too, not only transport errors.
      return CloudBackupLookupResult::networkUnavailable;
    }
  });
}

QFuture<CloudBackupLookupResult> CloudBackupService::lookupCloudBackup(const QString& uid) { return tracked(lookup(uid)); }

QFuture<FreshInstallRecoveryResult> CloudBackupService::recover(const QString& uid) {
  const std::weak_ptr<bool> alive = alive_;
  auto work = std::make_shared<CloudWork>();
  QString documents;
  QString target;
  try {
    documents = deps_.documentsFolder();
    // The name comes from the uid passed in, so the recovery does not depend on liveUid().
    target = QDir(documents).filePath(userDatabaseFileName(uid));
    work->dir = cloudWorkFolder(deps_.temporaryFolder(), "quorvi_fresh_install_");
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    cloudLog(QStringLiteral("Fresh install recovery failed: ") + errorText(error));
    failWith(error);
    return readyFuture(FreshInstallRecoveryResult::failedRecoverable);
  }
  // Remembered because some exits change nothing and have to put it back.
  const SyncStatus before = syncStatus.value();
  syncStatus.setValue(SyncStatus::restoring);
  auto metadata = std::make_shared<CloudMetadata>();
  QFuture<CloudRecoveryVerdict> verdict = cloudThen(
      alive, fetchCloudMetadata(uid),
      [this, uid, work, documents, target, metadata](const QFuture<std::optional<CloudMetadata>>& read) -> QFuture<CloudRecoveryVerdict> {
        const std::optional<CloudMetadata> found = read.result();
        // The copy can disappear between the lookup and this second read.
        if (!found) return readyFuture(cloudRecoveryUnchanged(FreshInstallRecoveryResult::notNeeded));
        *metadata = *found;
        step("download");
        CloudRecoveryInputs in{{}, found->sha256, work->dir->path(), uid, documents, target, deps_.beforeStep};
        return thenOnAppThread(download(cloudZipPath(uid)), [in](const QFuture<QByteArray>& downloaded) mutable {
          in.bytes = downloaded.result();
          return runOnWorkerThread([in] { return cloudRecoverFromBundle(in); });
        });
      });
  return cloudThen(alive, verdict, [this, work, before, metadata](const QFuture<CloudRecoveryVerdict>& done) {
    // Comes before all exits, so the folder is removed whichever way the recovery ended.
    work->remove();
    if (std::exception_ptr error = futureError(done)) {
      cloudLog(QStringLiteral("Fresh install recovery failed: ") + errorText(error));
      // An error thrown on the way, a broken download for example, leaves the recovery open to
      // another try; a bundle refused as invalid arrives as a verdict below instead.
      failWith(error);
      return FreshInstallRecoveryResult::failedRecoverable;
    }
    const CloudRecoveryVerdict v = done.result();
    // The exits that change nothing put the status back as it was.
    if (v.unchanged) {
      syncStatus.setValue(before);
      return v.result;
    }
    if (v.kind) {
      fail(*v.kind, v.message);
      return v.result;
    }
    step("baseline");
    // The new database is the cloud copy itself, so its description becomes the baseline and
    // nothing is left to upload.
    saveBaseline(*metadata);
    isDirty_ = false;
    storeDirty(false);
    markSynced();
    return FreshInstallRecoveryResult::restored;
  });
}

QFuture<FreshInstallRecoveryResult> CloudBackupService::recoverFreshInstall(const QString& uid) {
  const std::weak_ptr<bool> alive = alive_;
  return tracked(cloudThen(alive, lookup(uid), [this, uid](const QFuture<CloudBackupLookupResult>& looked) {
    // Every answer other than found, an unreachable network included, ends as notNeeded without
    // touching the status; lookupCloudBackup tells them apart.
    if (looked.result() != CloudBackupLookupResult::found) return readyFuture(FreshInstallRecoveryResult::notNeeded);
    return recover(uid);
  }));
}

QFuture<void> CloudBackupService::syncPreferencesFromRestoredDb() {
  // Does its work before returning, so the future is finished when the caller gets it. Without
  // settings or a database file callback nothing is copied.
  if (deps_.settings && deps_.databaseFile) syncPreferencesFromRestoredDbFile(deps_.databaseFile(), *deps_.settings);
  return readyFuture();
}

}  // namespace quorvi
