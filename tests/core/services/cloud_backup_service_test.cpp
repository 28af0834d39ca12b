/*
 * Drives the cloud backup service through uploads, checks, restores and recoveries against a
 * storage peer reached over HTTP, with real SQLite files in temporary folders. The fixture holds
 * what devices share: the peer, the store, the clock and the planned delays. A CloudTestDevice
 * holds what belongs to one installation, so two of them on one account can overwrite each other's
 * copy. The service's clock moves when a test assigns `now`, and its timers run when a test
 * advances `delays`; the two are independent. Network and worker results still arrive through the
 * event loop, so tests must keep it running while they wait.
 */
#include "core/services/cloud_backup_service.h"

#include "core/di/async_support.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/services/backup_asset_archive.h"
#include "core/services/cloud_backup_object_store.h"
#include "core/services/database_snapshot_service.h"

#include "backend_peer.h"
#include "backup_test_zip.h"
#include "future_test_support.h"
#include "manual_delays.h"
#include "stall_watchdog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimeZone>
#include <QWidget>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <unistd.h>

namespace quorvi {
namespace {

using namespace std::chrono_literals;
using testing::awaitValue;

const QString kCloudTestBucket = QStringLiteral("teacher-backups");

// An account database of the checked shape with `students` rows.
void makeCloudTestDb(const QString& path, int students, int version = 67) {
  // CREATE TABLE would fail on a file left by an earlier call. Removing a file that does not exist
  // just returns false.
  QFile::remove(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
    db.exec(std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, v TEXT)");
  }
  // This name is what the recovery test later expects as the teacher_name setting.
  db.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
  db.exec("INSERT INTO teachers VALUES ('1', 'Mona')");
  for (int i = 0; i < students; ++i) db.exec("INSERT INTO students (v) VALUES ('s')");
  db.exec("PRAGMA user_version = " + std::to_string(version));
}

// Opening read-only means that counting can neither create a missing database nor change an
// existing one; a missing file throws instead.
int cloudTestStudents(const QString& path) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
  return db.execAndGet("SELECT COUNT(*) FROM students").getInt();
}

// A failed ASSERT leaves only this helper, not the calling test, so the test would go on without
// the image.
void writeCloudTestAsset(const QString& docs, const QString& name, const QByteArray& bytes) {
  QDir().mkpath(docs + QStringLiteral("/certificate_assets"));
  QFile asset(docs + QStringLiteral("/certificate_assets/") + name);
  ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
  asset.write(bytes);
}

// Runs events until `done` holds, at most 10 s.
bool cloudTestWaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  // Asking once more after the loop counts a condition that became true in the last round of
  // events, and returns false on a timeout. Callers that need the condition have to check the
  // result.
  return done();
}

// Runs events for `ms` milliseconds: work on worker threads reports back meanwhile.
void cloudTestSpin(int ms) {
  // Used mainly where nothing should happen: there is no condition to wait for, so the test gives
  // stray work a fixed time to show itself.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A missing file and an empty one both give an empty array, so callers that care must check
// existence separately.
QByteArray cloudTestBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString cloudTestSha(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// One installation: its folders, settings, local restore and cloud backup.
struct CloudTestDevice {
  QString docs;
  QString temp;
  // Names the database file and the local restore's user. It stays set when the test signs the
  // user out through `live`.
  QString uid;
  // The account the service is told is signed in; empty means nobody. The service asks again on
  // each call, but its settings keys are fixed when it is built.
  std::optional<QString> live;
  // Declared before the two services because both hold a plain pointer to it; members are
  // destroyed in reverse order, so the settings go last.
  std::unique_ptr<QSettings> settings;
  std::unique_ptr<BackupRestoreService> local;
  std::unique_ptr<CloudBackupService> cloud;
  // The listener the service registers through startLifecycleWatch. Tests call it to play the
  // platform's part, and it is emptied when the service's subscription ends.
  std::function<void(CloudLifecycleState)> lifecycle;
  // Runs before each named step of a job, which lets a test change something midway or kill the
  // process at a known point.
  std::function<void(const QString&)> atStep;
  /// Whether this computer has a hosted backend set up.
  bool configured = true;

  [[nodiscard]] QString dbFile() const { return docs + QStringLiteral("/tavrin_") + uid + QStringLiteral(".sqlite"); }
};

class CloudBackupServiceTest : public ::testing::Test {
protected:
  testing::BackendPeer peer;
  QString token = peer.addAccount({"uid-1", "one@example.com", true});
  HttpHostedBackendClient client{peer.url(), peer.anonKey(), testing::peerTokenProvider(token), 15s};
  std::shared_ptr<CloudBackupObjectStore> store = std::make_shared<SupabaseCloudBackupObjectStore>(client);
  QTemporaryDir root;
  // Kept apart from the temporary folder so that the kill tests can point it at a folder two
  // processes share. It must be changed before a device is made, since devices build their paths
  // from it.
  QString base = root.path();
  // A local time, while the cloud metadata carries UTC; the tests convert it with toUTC before
  // comparing.
  QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
  testing::ManualDelays delays;

  // The alert is shared by the whole process and would outlive the test. One left behind would
  // satisfy a later test that waits for an alert to appear.
  void TearDown() override { cloudChangeAlert().setValue(std::nullopt); }

  // Makes an installation with empty folders and a running service but no database, which is the
  // state of a fresh install. Tests that need data call makeCloudTestDb or use readyDevice.
  std::unique_ptr<CloudTestDevice> device(const QString& name, const QString& uid = QStringLiteral("uid-1"),
                                          std::chrono::milliseconds quitWait = 15s) {
    auto d = std::make_unique<CloudTestDevice>();
    d->docs = base + u'/' + name + QStringLiteral("/docs");
    d->temp = base + u'/' + name + QStringLiteral("/tmp");
    d->uid = uid;
    d->live = uid;
    QDir().mkpath(d->docs);
    QDir().mkpath(d->temp);
    d->settings = std::make_unique<QSettings>(base + u'/' + name + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    // The callbacks capture the plain pointer. It stays valid after the return because moving the
    // unique_ptr does not move the device itself.
    CloudTestDevice* raw = d.get();
    BackupRestoreService::Dependencies local;
    local.settings = raw->settings.get();
    local.databaseFile = [raw] { return raw->dbFile(); };
    local.documentsFolder = [raw] { return raw->docs; };
    local.temporaryFolder = [raw] { return raw->temp; };
    local.currentUser = [raw] { return std::optional<IdentityUser>(IdentityUser{raw->uid, {}, false, {}, {}}); };
    d->local = std::make_unique<BackupRestoreService>(std::move(local));
    start(*d, quitWait);
    return d;
  }

  // (Re)starts the device's cloud backup, as a new run of the app would.
  void start(CloudTestDevice& d, std::chrono::milliseconds quitWait = 15s) {
    CloudTestDevice* raw = &d;
    // The old service must be gone before a new one works on the same settings and listener.
    // Assigning the new one straight over it would build the second while the first still lived.
    d.cloud.reset();
    CloudBackupService::Dependencies deps;
    deps.settings = d.settings.get();
    deps.store = store;
    // Read through the pointer at call time, so a test can sign the user out while the service
    // runs.
    deps.currentUid = [raw] { return raw->live; };
    deps.databaseFile = [raw] { return raw->dbFile(); };
    deps.documentsFolder = [raw] { return raw->docs; };
    deps.temporaryFolder = [raw] { return raw->temp; };
    deps.packageVersion = [] { return QStringLiteral("2.1.0+45"); };
    deps.deviceId = [raw] { return std::optional<QString>(QStringLiteral("device-") + QFileInfo(raw->docs).dir().dirName()); };
    deps.restore = [raw](const QString& file) { return raw->local->restoreFromBackup(file); };
    deps.backendConfigured = [raw] { return raw->configured; };
    deps.clock = [this] { return now; };
    // Delays are queued instead of timed; they run when the test calls delays.advance, so a wait
    // of 120 s costs no real time. Devices of one test share the queue.
    deps.delay = delays.scheduler();
    deps.watchLifecycle = [raw](std::function<void(CloudLifecycleState)> listener) {
      raw->lifecycle = std::move(listener);
      // Clearing the listener when the subscription ends keeps a test from calling into a
      // destroyed service.
      return Subscription([raw] { raw->lifecycle = {}; });
    };
    deps.quitWait = quitWait;
    deps.beforeStep = [raw](const QString& step) {
      if (raw->atStep) raw->atStep(step);
    };
    d.cloud = std::make_unique<CloudBackupService>(std::move(deps));
  }

  /// A device with a database of `students` rows, its baseline resolved.
  std::unique_ptr<CloudTestDevice> readyDevice(const QString& name, int students) {
    // Uploads are skipped until the baseline is resolved. Resolving it also plans the first
    // automatic check, which runs once the delays advance by 20 s.
    auto d = device(name);
    makeCloudTestDb(d->dbFile(), students);
    d->cloud->markCloudBaselineResolved();
    return d;
  }

  [[nodiscard]] QByteArray object(const QString& path) const { return peer.objects(kCloudTestBucket).value(path); }
  [[nodiscard]] CloudMetadata cloudMetadata(const QString& path = QStringLiteral("uid-1/metadata.json")) const {
    return CloudMetadata::fromJson(nlohmann::json::parse(object(path).toStdString()));
  }
  [[nodiscard]] QStringList writes() const {
    QStringList out;
    // Recorded writes start with the bucket and a slash. For example,
    // "teacher-backups/uid-1/metadata.json" loses its first 15 + 1 characters and becomes
    // "uid-1/metadata.json".
    for (const QString& w : peer.storageWrites()) out << w.mid(kCloudTestBucket.size() + 1);
    return out;
  }

  /// Puts a bundle and its description into the cloud as another tool might.
  void putCloudCopy(const QByteArray& zip, int version = 67, bool withSha = true) {
    CloudMetadata m;
    m.databaseVersion = version;
    m.lastModifiedTime = QDateTime(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc());
    m.fileSize = zip.size();
    // Restores record this revision as the new baseline, so tests look for 4 afterwards.
    m.revision = 4;
    // The checksum is taken from the bytes given, so even a damaged or foreign bundle passes the
    // download check and has to be refused for its content.
    if (withSha) m.sha256 = cloudTestSha(zip);
    peer.putObject(kCloudTestBucket, QStringLiteral("uid-1/database.sqlite.zip"), zip);
    peer.putObject(kCloudTestBucket, QStringLiteral("uid-1/metadata.json"), QByteArray::fromStdString(m.toJson().dump()));
  }

  /// A bundle of a database with `students` rows, marked for `uid`.
  QByteArray bundleOf(int students, const QString& uid = QStringLiteral("uid-1"), int version = 67) {
    // Each call reuses the same two files, so only the returned bytes may be kept. The documents
    // folder named here is never created, so these bundles carry no images.
    const QString source = base + QStringLiteral("/bundle_src.sqlite");
    const QString out = base + QStringLiteral("/bundle.zip");
    makeCloudTestDb(source, students, version);
    QFile::remove(out);
    BackupAssetArchive::writeBundleFileSync(source, base + QStringLiteral("/no-docs"), out, uid);
    return cloudTestBytes(out);
  }
};

// A computer without a hosted backend: automatic cloud backup is off
// whatever was stored, and no change, lifecycle event, check, button or
// restore sends anything anywhere.
TEST_F(CloudBackupServiceTest, WithoutABackendNothingIsAttemptedAndAutomaticUploadIsOff) {
  putCloudCopy(bundleOf(3));
  // Counted after a restorable copy was put in the cloud. Were the backend asked in spite of the
  // setting, there would be something to find, and the count would rise.
  const qsizetype requestsBefore = peer.requests().size();
  auto d = device(QStringLiteral("a"));
  d->configured = false;
  makeCloudTestDb(d->dbFile(), 2);
  CloudBackupService& s = *d->cloud;
  EXPECT_FALSE(s.isConfigured());
  EXPECT_EQ(s.syncInterval(), 0) << "instant is the stored default, but there is no cloud";
  s.markCloudBaselineResolved();
  EXPECT_TRUE(delays.requested.empty()) << "no first check is planned";
  s.markDirty();
  EXPECT_FALSE(s.pendingUploadDelay().has_value());
  // The future is already finished, so changing the interval starts no upload that has to be
  // awaited.
  ASSERT_TRUE(s.setSyncInterval(1).isFinished());
  EXPECT_FALSE(s.pendingUploadDelay().has_value());
  EXPECT_EQ(s.syncInterval(), 0);
  s.didChangeAppLifecycleState(CloudLifecycleState::paused);
  s.didChangeAppLifecycleState(CloudLifecycleState::resumed);
  EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::skipped);
  EXPECT_EQ(awaitValue(s.forceRestore()), CloudRestoreOutcome::failed);
  EXPECT_EQ(s.lastError.value(), std::optional(CloudSyncError::notConfigured));
  EXPECT_EQ(awaitValue(s.restoreCloudVersion(0)), CloudRestoreOutcome::failed);
  EXPECT_TRUE(awaitValue(s.listCloudVersions()).empty());
  EXPECT_EQ(awaitValue(s.lookupCloudBackup(QStringLiteral("uid-1"))), CloudBackupLookupResult::notFound);
  EXPECT_EQ(awaitValue(s.recoverFreshInstall(QStringLiteral("uid-1"))), FreshInstallRecoveryResult::notNeeded);
  // Requests are sent through the event loop, so a stray one would only show up after some events
  // have run.
  cloudTestSpin(50);

  EXPECT_EQ(peer.requests().size(), requestsBefore) << "nothing reached the backend";
  EXPECT_EQ(cloudTestStudents(d->dbFile()), 2) << "the local data is untouched";
  EXPECT_NE(s.syncStatus.value(), SyncStatus::uploading);
  EXPECT_NE(s.syncStatus.value(), SyncStatus::restoring);
}

TEST_F(CloudBackupServiceTest, KeysAreTheUidAtConstructionOrNone) {
  auto d = device(QStringLiteral("a"));
  EXPECT_EQ(d->cloud->dirtyKey(), QStringLiteral("cloud_sync_dirty_uid-1"));
  EXPECT_EQ(d->cloud->baselineRevisionKey(), QStringLiteral("cloud_last_synced_revision_uid-1"));
  EXPECT_FALSE(d->cloud->isDirty());
  d->live.reset();
  d->settings->setValue(QStringLiteral("cloud_sync_dirty_none"), true);
  // The service takes the uid for its keys when it is built, so signing out shows in the key names
  // only after a restart.
  start(*d);
  EXPECT_EQ(d->cloud->dirtyKey(), QStringLiteral("cloud_sync_dirty_none"));
  EXPECT_EQ(d->cloud->lastUploadTimeKey(), QStringLiteral("last_backup_upload_time_none"));
  EXPECT_TRUE(d->cloud->isDirty()) << "the flag survives a restart";
}

TEST_F(CloudBackupServiceTest, MarkDirtySetsTheStatusAndTheTimerByMode) {
  auto d = device(QStringLiteral("a"));
  CloudBackupService& s = *d->cloud;
  s.markDirty();
  EXPECT_TRUE(s.isDirty());
  EXPECT_TRUE(d->settings->value(s.dirtyKey()).toBool());
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::waiting);
  EXPECT_EQ(s.pendingUploadDelay(), std::optional(std::chrono::milliseconds(120s)));
  // 100 s of the 120 s pass, the second change starts the delay again, and another 100 s pass. One
  // timer is left with 20 s to go; without the restart the upload would have begun at 120 s.
  delays.advance(100'000);
  s.markDirty();  // a burst restarts the delay
  delays.advance(100'000);
  EXPECT_EQ(delays.active(), 1);
  EXPECT_TRUE(writes().isEmpty());

  // With a newer copy already known in the cloud, a local change means both sides differ, so the
  // status becomes a conflict instead of waiting.
  s.syncStatus.setValue(SyncStatus::cloudChanged);
  s.markDirty();
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::conflict);

  // In modes 0 and 2 a change still marks the data dirty but plans no timer, and switching to them
  // drops the timer that was pending.
  for (int mode : {0, 2}) {
    (void)s.setSyncInterval(mode);
    EXPECT_EQ(s.pendingUploadDelay(), std::nullopt) << mode;
    s.markDirty();
    EXPECT_EQ(s.pendingUploadDelay(), std::nullopt) << mode;
  }
  (void)s.setSyncInterval(1);
  EXPECT_EQ(s.pendingUploadDelay(), std::optional(std::chrono::milliseconds(120s))) << "dirty: back to mode 1 schedules";
}

TEST_F(CloudBackupServiceTest, AnUploadWritesZipSlotAndMetadataLastAndRecordsIt) {
  auto d = readyDevice(QStringLiteral("a"), 3);
  const QString logo = testing::backupTestAssetId("png");
  testing::addBackupTestCertificates(d->dbFile(), logo, {});
  writeCloudTestAsset(d->docs, logo, "png");
  CloudBackupService& s = *d->cloud;
  s.markDirty();
  delays.advance(120'000);
  ASSERT_TRUE(cloudTestWaitUntil([&] { return s.syncStatus.value() == SyncStatus::synced; }));

  // The order protects readers: the main metadata is written last, so until then the description
  // of the previous upload stays in place and a failed upload is never announced as complete.
  EXPECT_EQ(writes(), (QStringList{"uid-1/database.sqlite.zip", "uid-1/versions/slot-0.zip", "uid-1/versions/slot-0.json",
                                   "uid-1/metadata.json"}));
  const QByteArray zip = object(QStringLiteral("uid-1/database.sqlite.zip"));
  EXPECT_EQ(object(QStringLiteral("uid-1/versions/slot-0.zip")), zip);
  const CloudMetadata m = cloudMetadata();
  EXPECT_EQ(m.databaseVersion, 67);
  EXPECT_EQ(m.lastModifiedTime, now.toUTC());
  EXPECT_EQ(m.fileSize, zip.size());
  EXPECT_EQ(m.appVersion, QStringLiteral("2.1.0+45"));
  EXPECT_EQ(m.revision, 1);
  EXPECT_EQ(m.deviceId, QStringLiteral("device-a"));
  EXPECT_EQ(m.deviceLabel, QStringLiteral("Windows"));
  EXPECT_EQ(m.sha256, cloudTestSha(zip));
  // The first version goes to slot 0, and the slot's own description equals the main one.
  EXPECT_EQ(m.versionSlot, 0);
  EXPECT_EQ(m.versionAt, now.toUTC());
  EXPECT_EQ(cloudMetadata(QStringLiteral("uid-1/versions/slot-0.json")), m);
  // The bundle carries the database, the images and the account's mark.
  const QString saved = base + QStringLiteral("/saved.zip");
  {
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zip);
  }
  // inspect reads a file, not bytes, which is why the stored bundle was written to disk first.
  const BackupBundleContents contents = BackupAssetArchive::inspect(saved);
  EXPECT_TRUE(contents.hasAssets);
  EXPECT_EQ(contents.accountUid, QStringLiteral("uid-1"));

  EXPECT_FALSE(s.isDirty());
  EXPECT_FALSE(d->settings->value(s.dirtyKey()).toBool());
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::synced);
  EXPECT_EQ(d->settings->value(s.baselineRevisionKey()).toLongLong(), 1);
  EXPECT_EQ(QDateTime::fromString(d->settings->value(s.baselineTimeKey()).toString(), Qt::ISODateWithMs), now.toUTC());
  EXPECT_EQ(QDateTime::fromString(d->settings->value(s.lastUploadTimeKey()).toString(), Qt::ISODateWithMs), now);
  EXPECT_EQ(s.lastCloudBackupFormattedDate(), QStringLiteral("2026/03/10 - 09:00"));

  // An automatic upload 5 h 59 min later keeps no version; the metadata carries the slot forward.
  now = now.addSecs(5 * 3600 + 59 * 60);
  // This moves the status away from synced; otherwise the wait below would end at once on the
  // first upload's result.
  s.markDirty();
  delays.advance(120'000);
  ASSERT_TRUE(cloudTestWaitUntil([&] { return s.syncStatus.value() == SyncStatus::synced; }));
  // The first upload made four writes, so mid(4) leaves those of the second. Two writes mean that
  // no version slot was touched.
  EXPECT_EQ(writes().mid(4), (QStringList{"uid-1/database.sqlite.zip", "uid-1/metadata.json"}));
  EXPECT_EQ(cloudMetadata().revision, 2);
  EXPECT_EQ(cloudMetadata().versionSlot, 0);
  EXPECT_EQ(cloudMetadata().versionAt, m.versionAt);
}

TEST_F(CloudBackupServiceTest, GatesSkipAndChangeNothing) {
  auto d = device(QStringLiteral("a"));
  makeCloudTestDb(d->dbFile(), 3);
  CloudBackupService& s = *d->cloud;
  s.markDirty();
  EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::skipped) << "before the baseline is resolved";
  s.markCloudBaselineResolved();

  // The last upload 500 s ago: the timer's upload waits the remaining 100 s.
  d->settings->setValue(s.lastUploadTimeKey(), now.addSecs(-500).toString(Qt::ISODateWithMs));
  delays.advance(120'000);
  // Automatic uploads keep 600 s between them. 500 s have passed by the service's clock, so the
  // timer is set again for the missing 100 s instead of dropping the change.
  EXPECT_EQ(s.pendingUploadDelay(), std::optional(std::chrono::milliseconds(100s)));
  EXPECT_TRUE(writes().isEmpty());
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::waiting);

  // Daily mode: a pause 23 h after the last upload uploads nothing.
  (void)s.setSyncInterval(2);
  d->settings->setValue(s.lastUploadTimeKey(), now.addSecs(-23 * 3600).toString(Qt::ISODateWithMs));
  s.didChangeAppLifecycleState(CloudLifecycleState::paused);
  // Manual mode: lifecycle uploads are skipped, the card's upload still goes.
  (void)s.setSyncInterval(0);
  s.didChangeAppLifecycleState(CloudLifecycleState::inactive);
  cloudTestSpin(200);
  EXPECT_TRUE(writes().isEmpty());
  EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::uploaded);
  // Four writes are the bundle, the slot's bundle, the slot's description and the main metadata.
  EXPECT_EQ(writes().size(), 4);

  // Nothing dirty: nothing to do.
  (void)s.setSyncInterval(1);
  // Without a last upload time the minimum gap cannot hold the upload back, so the clean flag is
  // what stops this one.
  d->settings->remove(s.lastUploadTimeKey());
  s.didChangeAppLifecycleState(CloudLifecycleState::inactive);
  cloudTestSpin(200);
  EXPECT_EQ(writes().size(), 4);

  // Nobody signed in.
  d->live.reset();
  EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::skipped);
}

TEST_F(CloudBackupServiceTest, AChangeDuringAnUploadKeepsTheDataDirty) {
  auto d = readyDevice(QStringLiteral("a"), 3);
  CloudBackupService& s = *d->cloud;
  // The change arrives after the database was packed and before the upload is recorded. The upload
  // still succeeds, but clearing the flag then would lose a change the bundle does not contain.
  d->atStep = [&](const QString& step) {
    if (step == u"uploadMetadata") s.markDirty();  // the network steps run on the UI thread
  };
  EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::uploaded);
  EXPECT_TRUE(s.isDirty());
  EXPECT_TRUE(d->settings->value(s.dirtyKey()).toBool());
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::waiting);
  // The timer set by that change finds the upload 120 s old: it waits out the 600 s.
  d->atStep = {};
  delays.advance(120'000);
  // Advancing the delays does not move `now`, so by the service's clock no time has passed since
  // the upload and the full 600 s remain.
  EXPECT_EQ(s.pendingUploadDelay(), std::optional(std::chrono::milliseconds(600s)));
  // The clock has to move before the timer fires, because the service compares `now` with the last
  // upload when the delay ends. Without this line it would wait again.
  now = now.addSecs(600);
  delays.advance(600'000);
  ASSERT_TRUE(cloudTestWaitUntil([&] { return s.syncStatus.value() == SyncStatus::synced; }));
  EXPECT_FALSE(s.isDirty());
  EXPECT_EQ(cloudMetadata().revision, 2);
}

TEST_F(CloudBackupServiceTest, AFailedUploadChangesNoFlagBaselineOrTime) {
  auto d = readyDevice(QStringLiteral("a"), 3);
  CloudBackupService& s = *d->cloud;
  // One good upload fills the baseline and time settings, so the comparison below is between real
  // values and not between missing ones.
  ASSERT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::uploaded);
  s.markDirty();
  const auto kept = [&] {
    return QStringList{d->settings->value(s.dirtyKey()).toString(), d->settings->value(s.baselineTimeKey()).toString(),
                       d->settings->value(s.baselineRevisionKey()).toString(),
                       d->settings->value(s.lastUploadTimeKey()).toString(),
                       d->settings->value(s.lastSuccessfulUploadKey()).toString()};
  };
  const QStringList before = kept();
  // With the clock moved on, a time recorded by a failed upload would differ from the kept one and
  // be noticed.
  now = now.addSecs(3600);
  struct Case {
    testing::PeerFault fault;
    CloudSyncError kind;
  };
  // The failing request differs on purpose: the final metadata write, the bundle write and the
  // first metadata read. An upload can therefore stop early or after its bundle was stored, and
  // the local record must be the same either way.
  const std::vector<Case> cases = {
      {{testing::PeerFault::Kind::serverError, QStringLiteral("uid-1/metadata.json"), "POST"}, CloudSyncError::network},
      {{testing::PeerFault::Kind::unauthorized, QStringLiteral("uid-1/metadata.json"), "POST"}, CloudSyncError::accessDenied},
      {{testing::PeerFault::Kind::drop, QStringLiteral("uid-1/database.sqlite.zip"), "POST"}, CloudSyncError::network},
      {{testing::PeerFault::Kind::serverError, QStringLiteral("uid-1/metadata.json"), "GET"}, CloudSyncError::network},
  };
  for (const Case& c : cases) {
    peer.clearFaults();
    peer.injectFault(c.fault);
    EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::failed);
    EXPECT_EQ(s.lastError.value(), c.kind);
    EXPECT_EQ(s.syncStatus.value(), SyncStatus::failed);
    EXPECT_TRUE(s.errorMessage.value().has_value());
    EXPECT_TRUE(s.isDirty());
    EXPECT_EQ(kept(), before);
    // This reads the peer's stored object directly and not over HTTP, so the injected fault does
    // not affect it.
    EXPECT_EQ(cloudMetadata().revision, 1) << "the cloud's description is the old one";
  }
  // A missing database file.
  QFile::remove(d->dbFile());
  EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::failed);
  EXPECT_EQ(s.lastError.value(), CloudSyncError::localDatabase);
  EXPECT_EQ(s.errorMessage.value(), QStringLiteral("Database file not found."));
  EXPECT_EQ(kept(), before);
  // Every work folder is gone.
  EXPECT_TRUE(QDir(d->temp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(CloudBackupServiceTest, AnotherDevicesUploadIsAConflictUntilKeptOrTaken) {
  auto first = readyDevice(QStringLiteral("a"), 3);
  ASSERT_EQ(awaitValue(first->cloud->uploadBackup()), CloudUploadOutcome::uploaded);
  auto second = readyDevice(QStringLiteral("b"), 5);
  CloudBackupService& s = *second->cloud;
  // This device has changes and no baseline for the copy that is already there, so it cannot know
  // what an upload would overwrite.
  s.markDirty();
  const int before = int(writes().size());
  EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::conflict);
  EXPECT_EQ(writes().size(), before) << "nothing is written";
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::conflict);
  EXPECT_EQ(s.pendingCloudMetadata.value(), cloudMetadata());
  EXPECT_TRUE(s.isDirty());

  // Passing true keeps the local data in spite of the conflict. The revision continues from the
  // cloud's, 1 to 2, so the first device can see that its own baseline 1 is out of date.
  EXPECT_EQ(awaitValue(s.uploadBackup(true)), CloudUploadOutcome::uploaded);
  EXPECT_EQ(cloudMetadata().revision, 2);
  EXPECT_EQ(cloudMetadata().deviceId, QStringLiteral("device-b"));
  EXPECT_EQ(s.pendingCloudMetadata.value(), std::nullopt);

  // The first device, not dirty, hears of it at its check and takes it.
  first->cloud->markCloudBaselineResolved();
  delays.advance(20'000);
  cloudTestWaitUntil([] { return cloudChangeAlert().value().has_value(); });
  ASSERT_TRUE(cloudChangeAlert().value().has_value());
  // The first device has nothing unsaved, so the newer copy is reported as a change and not as a
  // conflict.
  EXPECT_FALSE(cloudChangeAlert().value()->isConflict);
  EXPECT_EQ(first->cloud->syncStatus.value(), SyncStatus::cloudChanged);
  EXPECT_EQ(awaitValue(first->cloud->forceRestore()), CloudRestoreOutcome::restored);
  EXPECT_EQ(cloudTestStudents(first->dbFile()), 5);
  EXPECT_EQ(first->cloud->syncStatus.value(), SyncStatus::synced);
  EXPECT_EQ(first->settings->value(first->cloud->baselineRevisionKey()).toLongLong(), 2);
}

TEST_F(CloudBackupServiceTest, TheAutomaticCheckActsOnEachDecision) {
  auto d = readyDevice(QStringLiteral("a"), 3);
  CloudBackupService& s = *d->cloud;
  // Runs one planned check. The peer counts the read before the service has handled the answer, so
  // the extra 200 ms let the resulting status, alert or upload follow. A check must have been
  // planned by markCloudBaselineResolved beforehand.
  const auto checkNow = [&] {
    const int reads = peer.requestCount(QStringLiteral("uid-1/metadata.json"));
    delays.advance(20'000);
    cloudTestWaitUntil([&] { return peer.requestCount(QStringLiteral("uid-1/metadata.json")) > reads; });
    cloudTestSpin(200);
  };
  // No cloud copy: the check uploads (dirty in memory).
  checkNow();
  ASSERT_TRUE(cloudTestWaitUntil([&] { return s.syncStatus.value() == SyncStatus::synced; }));
  EXPECT_EQ(writes().size(), 4);
  // Up to date.
  s.syncStatus.setValue(SyncStatus::failed);
  s.markCloudBaselineResolved();
  checkNow();
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::synced);
  EXPECT_EQ(cloudChangeAlert().value(), std::nullopt);
  // Another device's copy: changed, then a conflict once this one has changes.
  CloudMetadata other = cloudMetadata();
  // The stored baseline is revision 1 from the upload above, so 7 cannot match it.
  other.revision = 7;
  other.deviceId = QStringLiteral("device-z");
  peer.putObject(kCloudTestBucket, QStringLiteral("uid-1/metadata.json"), QByteArray::fromStdString(other.toJson().dump()));
  s.markCloudBaselineResolved();
  checkNow();
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::cloudChanged);
  EXPECT_EQ(cloudChangeAlert().value(), (std::optional<CloudChangeAlert>(CloudChangeAlert{other, false})));
  (void)s.setSyncInterval(0);
  // Manual mode was set first, so this change plans no upload that could interfere with the check.
  s.markDirty();
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::conflict);
  s.markCloudBaselineResolved();
  checkNow();
  EXPECT_EQ(cloudChangeAlert().value(), (std::optional<CloudChangeAlert>(CloudChangeAlert{other, true})));
  EXPECT_EQ(s.pendingCloudMetadata.value(), other);

  // A failing check changes nothing but the log.
  peer.injectFault({testing::PeerFault::Kind::serverError, QStringLiteral("uid-1/metadata.json")});
  // A known status is set first, so the last line can show that the failing check left it alone.
  s.syncStatus.setValue(SyncStatus::waiting);
  s.markCloudBaselineResolved();
  checkNow();
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::waiting);
}

// A widget of a large window: the raster engine splits fills this large
// over Qt's global pool and waits for them on the UI thread.
class CloudTestLargeCanvas : public QWidget {
protected:
  // The opaque ellipse covers the centre of the window, where the test later reads one pixel to
  // prove that the painting finished.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(20, 60, 120, 200));
    p.setBrush(QColor(200, 80, 40));
    p.drawEllipse(rect().adjusted(40, 40, -40, -40));
  }
};

// As on a computer with one core: one thread in each pool. The check that
// finds no cloud copy starts an upload; both finish while the UI thread
// keeps painting. A task that waited for the UI thread or for another task
// would stop the painting for good, and the watchdog would end the run.
TEST_F(CloudBackupServiceTest, ACheckAndItsUploadFinishWithOneThreadPerPoolWhileTheUiPaints) {
  // The pool sizes belong to the process. They are saved here and put back by the guard on any way
  // out of the test, so later tests do not run with one thread.
  const int appThreads = appWorkerPool().maxThreadCount();
  const int qtThreads = QThreadPool::globalInstance()->maxThreadCount();
  testing::limitThreadPools(1);
  const auto restorePools = qScopeGuard([&] {
    appWorkerPool().setMaxThreadCount(appThreads);
    QThreadPool::globalInstance()->setMaxThreadCount(qtThreads);
  });
  // The loop's own 20 s limit is tested only between frames. If painting itself blocked, the loop
  // would never get there, and only the watchdog could end the test.
  testing::StallWatchdog watchdog({.uiLimit = 30s, .name = "the check and its upload while the UI paints"});
  auto d = readyDevice(QStringLiteral("a"), 3);
  const QString logo = testing::backupTestAssetId("png");
  testing::addBackupTestCertificates(d->dbFile(), logo, {});
  writeCloudTestAsset(d->docs, logo, "png");
  CloudBackupService& s = *d->cloud;
  CloudTestLargeCanvas canvas;
  canvas.resize(3000, 2000);
  QImage frame(canvas.size(), QImage::Format_ARGB32_Premultiplied);

  delays.advance(20'000);  // the first check
  int frames = 0;
  QElapsedTimer clock;
  clock.start();
  // Both conditions are needed: the fourth write reaches the peer before the service has recorded
  // the upload and set its status.
  while ((writes().size() < 4 || s.syncStatus.value() != SyncStatus::synced) && clock.elapsed() < 20'000) {
    canvas.render(&frame);
    ++frames;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  EXPECT_EQ(writes(), (QStringList{"uid-1/database.sqlite.zip", "uid-1/versions/slot-0.zip", "uid-1/versions/slot-0.json",
                                   "uid-1/metadata.json"}));
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::synced);
  EXPECT_FALSE(s.isDirty());
  EXPECT_GT(frames, 1) << "the UI thread painted while the work ran";
  EXPECT_EQ(frame.pixelColor(1500, 1000), QColor(200, 80, 40));
}

TEST_F(CloudBackupServiceTest, LifecycleUploadsOnLeavingChecksOnResumeAndQuitWaits) {
  auto d = readyDevice(QStringLiteral("a"), 3);
  CloudBackupService& s = *d->cloud;
  s.startLifecycleWatch();
  // Calling an empty function would throw, so the test stops here if the service registered no
  // listener.
  ASSERT_TRUE(d->lifecycle);
  ASSERT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::uploaded);
  // Resumed twice within 300 s: one check.
  const int reads = peer.requestCount(QStringLiteral("metadata.json"));
  d->lifecycle(CloudLifecycleState::resumed);
  cloudTestWaitUntil([&] { return peer.requestCount(QStringLiteral("metadata.json")) > reads; });
  now = now.addSecs(299);
  d->lifecycle(CloudLifecycleState::resumed);
  // Leaving with nothing dirty sends nothing, so the one check stays the only extra request.
  d->lifecycle(CloudLifecycleState::hidden);
  cloudTestSpin(200);
  EXPECT_EQ(peer.requestCount(QStringLiteral("metadata.json")), reads + 1);
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::synced);
  now = now.addSecs(3600);
  s.markDirty();
  const qsizetype before = writes().size();
  d->lifecycle(CloudLifecycleState::detached);  // returns once the upload has ended
  // Two writes and not four: about 65 minutes have passed since slot 0 was filled, less than the
  // six hours after which an automatic upload keeps another version.
  EXPECT_EQ(writes().size(), before + 2);
  EXPECT_EQ(writes().last(), QStringLiteral("uid-1/metadata.json"));
  EXPECT_FALSE(s.isDirty());

  // Quitting waits no longer than its limit for a slow upload.
  auto slow = readyDevice(QStringLiteral("b"), 3);
  // Restarting builds a new service with the short limit, so the baseline and the lifecycle watch
  // have to be set up again on it.
  start(*slow, 300ms);
  slow->cloud->markCloudBaselineResolved();
  slow->cloud->startLifecycleWatch();
  // Both devices use the same keys because they share the uid. With the first one's baseline
  // copied, the second matches the cloud, and its upload runs instead of ending as a conflict.
  for (const QString& key : {d->cloud->baselineTimeKey(), d->cloud->baselineRevisionKey()}) {
    slow->settings->setValue(key, d->settings->value(key));
  }
  slow->cloud->markDirty();
  // The last write is held for 3 s while the quit limit is 300 ms. The bound of 2500 ms below lies
  // between them, so it fails if the quit waits for the whole upload.
  peer.injectFault({testing::PeerFault::Kind::delay, QStringLiteral("uid-1/metadata.json"), "POST", 1, 3s});
  now = now.addSecs(3600);
  // A recent upload time would hold this upload back, so it is removed to let the upload start.
  slow->settings->remove(slow->cloud->lastUploadTimeKey());
  QElapsedTimer waited;
  waited.start();
  slow->lifecycle(CloudLifecycleState::detached);
  EXPECT_LT(waited.elapsed(), 2500);
  EXPECT_EQ(slow->cloud->syncStatus.value(), SyncStatus::uploading);
  start(*slow);  // the old service lets its upload end before it goes
  EXPECT_EQ(cloudMetadata().deviceId, QStringLiteral("device-b"));
}

TEST_F(CloudBackupServiceTest, ForceRestoreTakesTheCloudCopyOrFailsWithItsKind) {
  auto d = readyDevice(QStringLiteral("a"), 3);
  CloudBackupService& s = *d->cloud;
  EXPECT_EQ(awaitValue(s.forceRestore()), CloudRestoreOutcome::failed);
  EXPECT_EQ(s.lastError.value(), CloudSyncError::noBackup);
  EXPECT_EQ(s.errorMessage.value(),
            QStringLiteral("CloudSyncException(CloudSyncError.noBackup: No cloud backup exists for this account.)"));

  // Only the description says 68; the bundle inside is 67. The refusal therefore comes from the
  // metadata alone, before the bundle is requested.
  putCloudCopy(bundleOf(8), 68);
  peer.clearRequests();
  EXPECT_EQ(awaitValue(s.forceRestore()), CloudRestoreOutcome::failed);
  EXPECT_EQ(s.lastError.value(), CloudSyncError::newerSchema);
  EXPECT_EQ(peer.requestCount(QStringLiteral("database.sqlite.zip")), 0) << "nothing is downloaded";

  // A second device replaces the bundle between the description and the download.
  putCloudCopy(bundleOf(8));
  // The description carries the checksum of the database with 8 students while the download
  // delivers the one with 11. The mismatch stops the restore before the local file is touched.
  peer.injectFault({testing::PeerFault::Kind::objectReplaced, QStringLiteral("uid-1/database.sqlite.zip"), "GET", 1, 0ms,
                    bundleOf(11)});
  EXPECT_EQ(awaitValue(s.forceRestore()), CloudRestoreOutcome::failed);
  EXPECT_EQ(s.lastError.value(), CloudSyncError::changedDuringDownload);
  EXPECT_EQ(cloudTestStudents(d->dbFile()), 3);

  // Refused by the local restore: an unsafe name; another account's bundle.
  const QString unsafe = base + QStringLiteral("/unsafe.zip");
  testing::writeBackupTestZip(unsafe, {{QStringLiteral("tavrin.sqlite"), bundleOf(2)}, {QStringLiteral("../evil.png"), "x"}});
  for (const QByteArray& zip : {cloudTestBytes(unsafe), bundleOf(8, QStringLiteral("uid-2"))}) {
    putCloudCopy(zip);
    EXPECT_EQ(awaitValue(s.forceRestore()), CloudRestoreOutcome::failed);
    EXPECT_EQ(s.lastError.value(), CloudSyncError::invalidBackup);
    EXPECT_TRUE(s.errorMessage.value()->contains(QStringLiteral("Cloud restore failed: RestoreFailure.invalidBackup (")));
    EXPECT_EQ(cloudTestStudents(d->dbFile()), 3);
  }

  putCloudCopy(bundleOf(8), 67, false);  // no checksum: taken as it is
  s.markDirty();
  // Restoring on demand takes the cloud copy even though there are unsaved local changes. They are
  // replaced, so the dirty flag is cleared as well.
  EXPECT_EQ(awaitValue(s.forceRestore()), CloudRestoreOutcome::restored);
  EXPECT_EQ(cloudTestStudents(d->dbFile()), 8);
  EXPECT_FALSE(s.isDirty());
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::synced);
  EXPECT_EQ(d->settings->value(s.baselineRevisionKey()).toLongLong(), 4);
  // The work folder must go after failures as well as after success; this one look covers the
  // restores above.
  EXPECT_TRUE(QDir(d->temp).entryList({QStringLiteral("quorvi_cloud_restore_*")}, QDir::Dirs).isEmpty());
}

TEST_F(CloudBackupServiceTest, ARestoreWhileAnUploadRunsFailsAtOnce) {
  auto d = readyDevice(QStringLiteral("a"), 3);
  CloudBackupService& s = *d->cloud;
  // Holding the last write for 500 ms keeps the upload running while the restore is asked for.
  peer.injectFault({testing::PeerFault::Kind::delay, QStringLiteral("uid-1/metadata.json"), "POST", 1, 500ms});
  QFuture<CloudUploadOutcome> upload = s.uploadBackup();
  const QFuture<CloudRestoreOutcome> restore = s.forceRestore();
  // The refusal is a finished future, so a caller never queues behind the upload, and the upload's
  // status is not overwritten.
  ASSERT_TRUE(restore.isFinished());
  EXPECT_EQ(restore.result(), CloudRestoreOutcome::failed);
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::uploading);
  EXPECT_EQ(awaitValue(upload), CloudUploadOutcome::uploaded);
}

TEST_F(CloudBackupServiceTest, KeptVersionsAreListedAndOneIsRestoredOnTopOfTheHead) {
  auto d = readyDevice(QStringLiteral("a"), 3);
  CloudBackupService& s = *d->cloud;
  EXPECT_TRUE(awaitValue(s.listCloudVersions()).empty());
  for (int i = 0; i < 5; ++i) {
    // The row count marks the version: slots 0 to 4 receive 10 to 14 students, which shows later
    // which one was restored.
    makeCloudTestDb(d->dbFile(), 10 + i);
    now = now.addSecs(60);  // explicit uploads keep a version however close
    ASSERT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::uploaded);
  }
  // Only the descriptions are removed and the bundles stay. A slot without its description is left
  // out of the list, which is given newest first: 4, 2, 0.
  testing::awaitValue(client.removeObjects(kCloudTestBucket, {QStringLiteral("uid-1/versions/slot-1.json"),
                                                              QStringLiteral("uid-1/versions/slot-3.json")}));
  std::vector<int> slots;
  for (const CloudBackupVersion& v : awaitValue(s.listCloudVersions())) slots.push_back(v.slot);
  EXPECT_EQ(slots, (std::vector<int>{4, 2, 0}));

  makeCloudTestDb(d->dbFile(), 1);
  const qint64 head = *cloudMetadata().revision;
  EXPECT_EQ(awaitValue(s.restoreCloudVersion(2)), CloudRestoreOutcome::restored);
  EXPECT_EQ(cloudTestStudents(d->dbFile()), 12);
  // The restored data is older than the cloud's main copy, so it counts as a local change still to
  // be uploaded. The baseline is set to the main copy's revision, not the version's, so that the
  // next upload meets no conflict.
  EXPECT_TRUE(s.isDirty());
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::waiting);
  EXPECT_EQ(d->settings->value(s.baselineRevisionKey()).toLongLong(), head);
  EXPECT_EQ(awaitValue(s.uploadBackup()), CloudUploadOutcome::uploaded) << "no conflict with the head";
  EXPECT_EQ(cloudMetadata().revision, head + 1);
  // Slot 3 still has its bundle but no description, and that is reported as a missing backup.
  EXPECT_EQ(awaitValue(s.restoreCloudVersion(3)), CloudRestoreOutcome::failed);
  EXPECT_EQ(s.lastError.value(), CloudSyncError::noBackup);

  // A storage error other than not-found ends the list with it.
  peer.injectFault({testing::PeerFault::Kind::serverError, QStringLiteral("slot-2.json")});
  EXPECT_TRUE(testing::holdsException<BackendStorageException>(testing::awaitFailure(s.listCloudVersions())));
  d->live.reset();
  EXPECT_TRUE(awaitValue(s.listCloudVersions()).empty());
}

TEST_F(CloudBackupServiceTest, LookupAnswersByWhatTheStorageSays) {
  auto d = device(QStringLiteral("a"));
  CloudBackupService& s = *d->cloud;
  EXPECT_EQ(awaitValue(s.lookupCloudBackup(QStringLiteral("uid-1"))), CloudBackupLookupResult::notFound);
  EXPECT_EQ(awaitValue(s.lookupCloudBackup(QStringLiteral("uid-2"))), CloudBackupLookupResult::authFailure)
      << "another account's folder";
  putCloudCopy(bundleOf(2));
  EXPECT_EQ(awaitValue(s.lookupCloudBackup(QStringLiteral("uid-1"))), CloudBackupLookupResult::found);
  struct Case {
    testing::PeerFault::Kind fault;
    CloudBackupLookupResult result;
  };
  for (const Case& c : std::vector<Case>{{testing::PeerFault::Kind::unauthorized, CloudBackupLookupResult::authFailure},
                                         {testing::PeerFault::Kind::serverError, CloudBackupLookupResult::networkUnavailable},
                                         {testing::PeerFault::Kind::drop, CloudBackupLookupResult::networkUnavailable},
                                         {testing::PeerFault::Kind::storageNotFoundAs400, CloudBackupLookupResult::notFound}}) {
    // Each fault hits the read of the description. Only a real not-found answer may become
    // notFound; a server error or a dropped connection must not look like an account without a
    // backup.
    peer.injectFault({c.fault, QStringLiteral("uid-1/metadata.json")});
    EXPECT_EQ(awaitValue(s.lookupCloudBackup(QStringLiteral("uid-1"))), c.result) << int(c.fault);
  }
  // A description that exists but cannot be read is not reported as a missing backup either.
  peer.putObject(kCloudTestBucket, QStringLiteral("uid-1/metadata.json"), "{\"fileSize\": \"big\"}");
  EXPECT_EQ(awaitValue(s.lookupCloudBackup(QStringLiteral("uid-1"))), CloudBackupLookupResult::networkUnavailable);
  putCloudCopy(bundleOf(2), 68);
  // The description says 68, so the copy is known to be unusable before the bundle is fetched.
  // Recovery then reports notNeeded and creates no database file.
  EXPECT_EQ(awaitValue(s.lookupCloudBackup(QStringLiteral("uid-1"))), CloudBackupLookupResult::invalidBackup);
  EXPECT_EQ(awaitValue(s.recoverFreshInstall(QStringLiteral("uid-1"))), FreshInstallRecoveryResult::notNeeded);
  EXPECT_FALSE(QFileInfo::exists(d->dbFile()));
}

TEST_F(CloudBackupServiceTest, ASecondDeviceRecoversTheFirstsUpload) {
  auto first = readyDevice(QStringLiteral("a"), 6);
  // The images folder is shared with another account on that computer: only
  // this account's own seal goes to its cloud copy.
  const QString seal = testing::backupTestAssetId("seal");
  const QString theirs = testing::backupTestAssetId("another account's signature");
  testing::addBackupTestCertificates(first->dbFile(), seal, {});
  writeCloudTestAsset(first->docs, seal, "seal");
  writeCloudTestAsset(first->docs, theirs, "another account's signature");
  // The bundle takes the images the database refers to, not the whole folder, so the other
  // account's file stays on the first computer.
  ASSERT_EQ(awaitValue(first->cloud->uploadBackup()), CloudUploadOutcome::uploaded);

  auto fresh = device(QStringLiteral("b"));
  CloudBackupService& s = *fresh->cloud;
  EXPECT_EQ(awaitValue(s.recoverFreshInstall(QStringLiteral("uid-1"))), FreshInstallRecoveryResult::restored);
  EXPECT_EQ(cloudTestStudents(fresh->dbFile()), 6);
  EXPECT_EQ(cloudTestBytes(fresh->docs + QStringLiteral("/certificate_assets/") + seal), "seal");
  EXPECT_FALSE(QFileInfo::exists(fresh->docs + QStringLiteral("/certificate_assets/") + theirs));
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::synced);
  EXPECT_FALSE(s.isDirty());
  EXPECT_EQ(fresh->settings->value(s.baselineRevisionKey()).toLongLong(), 1);
  EXPECT_TRUE(QDir(fresh->temp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  // Only the finished database may remain; a temporary copy or a journal file beside it would show
  // up in this list.
  EXPECT_EQ(QDir(fresh->docs).entryList(QDir::Files), QStringList{QFileInfo(fresh->dbFile()).fileName()});
  // The preferences are a separate step after the recovery: it reads them from the restored
  // database and stores them in this device's settings.
  awaitValue(s.syncPreferencesFromRestoredDb());
  EXPECT_EQ(fresh->settings->value(QStringLiteral("teacher_name")).toString(), QStringLiteral("Mona"));
  EXPECT_TRUE(fresh->settings->value(QStringLiteral("is_setup_complete")).toBool());

  // In step with the cloud: its first check finds nothing to do.
  s.markCloudBaselineResolved();
  delays.advance(20'000);
  cloudTestSpin(200);
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::synced);
  EXPECT_EQ(cloudChangeAlert().value(), std::nullopt);

  // An existing file is never replaced.
  makeCloudTestDb(fresh->dbFile(), 1);
  // The file that is already there may hold unsaved work, so recovery fails and leaves its one
  // student row in place instead of bringing back six.
  EXPECT_EQ(awaitValue(s.recoverFreshInstall(QStringLiteral("uid-1"))), FreshInstallRecoveryResult::failedRecoverable);
  EXPECT_EQ(cloudTestStudents(fresh->dbFile()), 1);
  EXPECT_EQ(s.syncStatus.value(), SyncStatus::synced) << "an exit that changed nothing keeps the status";
}

TEST_F(CloudBackupServiceTest, RecoveryRefusesUnusableCopiesBeforeAnythingChanges) {
  const QString unsafe = base + QStringLiteral("/unsafe.zip");
  testing::writeBackupTestZip(unsafe, {{QStringLiteral("tavrin.sqlite"), bundleOf(2)},
                                       {QStringLiteral("certificate_assets/../../evil.png"), "x"}});
  const QString assetsOnly = base + QStringLiteral("/assets.zip");
  testing::writeBackupTestZip(assetsOnly, {{QStringLiteral("certificate_assets/a.png"), "x"}});
  const QString newerInside = base + QStringLiteral("/newer.zip");
  {
    // The file inside is version 68, but putCloudCopy describes it as 67 below. The description
    // passes, and only the check of the unpacked database can find the newer schema.
    const QByteArray bytes = bundleOf(2, QStringLiteral("uid-1"), 68);
    QFile f(newerInside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  struct Case {
    const char* name;
    QByteArray zip;
    FreshInstallRecoveryResult result;
    CloudSyncError kind;
    // Compared as a prefix, so an empty text accepts whatever message comes.
    QString messageStart;
  };
  const std::vector<Case> cases = {
      {"unsafe name", cloudTestBytes(unsafe), FreshInstallRecoveryResult::failedInvalidBackup, CloudSyncError::invalidBackup,
       QStringLiteral("Backup archive contains an unsafe entry: certificate_assets/../../evil.png")},
      {"another account", bundleOf(4, QStringLiteral("uid-2")), FreshInstallRecoveryResult::failedInvalidBackup,
       CloudSyncError::invalidBackup, QStringLiteral("Backup belongs to another account.")},
      {"no database", cloudTestBytes(assetsOnly), FreshInstallRecoveryResult::failedInvalidBackup,
       CloudSyncError::invalidBackup, QStringLiteral("no database entry")},
      {"newer schema inside", cloudTestBytes(newerInside), FreshInstallRecoveryResult::failedInvalidBackup,
       CloudSyncError::newerSchema, QStringLiteral("DatabaseVerification(DatabaseFileProblem.schemaTooNew")},
      {"not a zip", QByteArray("SQLite format 3\0 raw database bytes"), FreshInstallRecoveryResult::failedRecoverable,
       CloudSyncError::invalidBackup, QString()},
  };
  auto d = device(QStringLiteral("a"));
  CloudBackupService& s = *d->cloud;
  for (const Case& c : cases) {
    putCloudCopy(c.zip);
    EXPECT_EQ(awaitValue(s.recoverFreshInstall(QStringLiteral("uid-1"))), c.result) << c.name;
    EXPECT_EQ(s.lastError.value(), c.kind) << c.name;
    EXPECT_TRUE(s.errorMessage.value().value_or(QString()).startsWith(c.messageStart)) << c.name;
    // Nothing may be placed before the checks are over. An empty folder also means that the next
    // case starts as a fresh install again.
    EXPECT_TRUE(QDir(d->docs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << c.name;
    EXPECT_TRUE(QDir(d->temp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << c.name;
  }
  // A second device replacing the bundle during the recovery.
  putCloudCopy(bundleOf(3));
  // The checksum in the description belongs to the bundle with 3 students, so the replaced one
  // with 9 is refused. The result is recoverable because a new attempt would read the new
  // description.
  peer.injectFault({testing::PeerFault::Kind::objectReplaced, QStringLiteral("uid-1/database.sqlite.zip"), "GET", 1, 0ms,
                    bundleOf(9)});
  EXPECT_EQ(awaitValue(s.recoverFreshInstall(QStringLiteral("uid-1"))), FreshInstallRecoveryResult::failedRecoverable);
  EXPECT_EQ(s.lastError.value(), CloudSyncError::changedDuringDownload);
  EXPECT_EQ(s.errorMessage.value(), QStringLiteral("checksum mismatch"));
  EXPECT_FALSE(QFileInfo::exists(d->dbFile()));
  // The network going away mid-way is worth another try.
  peer.injectFault({testing::PeerFault::Kind::drop, QStringLiteral("uid-1/database.sqlite.zip")});
  EXPECT_EQ(awaitValue(s.recoverFreshInstall(QStringLiteral("uid-1"))), FreshInstallRecoveryResult::failedRecoverable);
  EXPECT_EQ(s.lastError.value(), CloudSyncError::network);
  EXPECT_FALSE(QFileInfo::exists(d->dbFile()));
}

// The child is this program run again: both work in one folder named by the parent's id.
QString cloudKillFolder() {
  // In this style the child starts the program afresh and runs the test from its beginning up to
  // the chosen death statement, so setup done by the test is repeated in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The flag is filled only in the child. The child asks for its parent's id and the parent for
  // its own, so both arrive at the same folder name.
  const bool inChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
  return QDir::temp().filePath(QStringLiteral("quorvi_cloud_kill_%1").arg(inChild ? ::getppid() : ::getpid()));
}

void cloudKillFolderDone(const QString& folder) {
  // A child that removed the folder would take the files its parent is about to examine.
  if (GTEST_FLAG_GET(internal_run_death_test).empty()) QDir(folder).removeRecursively();
}

// A recovery killed at any step leaves either no database file or a whole
// one, and never a partial file under the final name.
TEST_F(CloudBackupServiceTest, KilledDuringRecoveryLeavesNoPartialDatabase) {
  // The fixture's own temporary folder has a different name in each process, so the parent could
  // not see there what the killed child left behind.
  base = cloudKillFolder();
  QDir().mkpath(base);
  putCloudCopy(bundleOf(9));
  auto d = device(QStringLiteral("fresh"));
  const QStringList steps = {QStringLiteral("download"), QStringLiteral("extract"), QStringLiteral("verify"),
                             QStringLiteral("copy"),     QStringLiteral("rename"),  QStringLiteral("assets"),
                             QStringLiteral("baseline")};
  for (const QString& killAt : steps) {
    // Recovery refuses to replace an existing file, so each round has to start without one.
    QFile::remove(d->dbFile());
    d->atStep = [killAt](const QString& step) {
      // SIGKILL cannot be caught and runs no destructors, so nothing is cleaned up and unfinished
      // files stay as they were at that moment.
      if (step == killAt) std::raise(SIGKILL);
    };
    EXPECT_EXIT((void)awaitValue(d->cloud->recoverFreshInstall(QStringLiteral("uid-1"))),
                ::testing::KilledBySignal(SIGKILL), "")
        << killAt.toStdString();
    d->atStep = {};
    // The hook runs before its step. A kill at "rename" therefore finds no database, while the two
    // steps after it find the finished file.
    const bool placed = killAt == u"assets" || killAt == u"baseline";
    EXPECT_EQ(QFileInfo::exists(d->dbFile()), placed) << killAt.toStdString();
    if (QFileInfo::exists(d->dbFile())) {
      SQLite::Database db(d->dbFile().toStdString(), SQLite::OPEN_READONLY);
      EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << killAt.toStdString();
      EXPECT_EQ(cloudTestStudents(d->dbFile()), 9) << killAt.toStdString();
    }
    // Leftovers are allowed only under a name ending in -tmp, which the app does not open as a
    // database.
    for (const QString& name : QDir(d->docs).entryList(QDir::Files)) {
      EXPECT_TRUE(name == QFileInfo(d->dbFile()).fileName() || name.endsWith(QStringLiteral("-tmp")))
          << killAt.toStdString() << ": " << name.toStdString();
    }
  }
  // What a killed run left does not stand in the way of the next one.
  QFile::remove(d->dbFile());
  EXPECT_EQ(awaitValue(d->cloud->recoverFreshInstall(QStringLiteral("uid-1"))), FreshInstallRecoveryResult::restored);
  EXPECT_EQ(cloudTestStudents(d->dbFile()), 9);
  // The device goes first because its settings and service still use files in the folder.
  d.reset();
  cloudKillFolderDone(base);
}

// An upload killed at any step leaves the database whole and untouched, and
// records nothing: the data stays dirty and the baseline unset.
TEST_F(CloudBackupServiceTest, KilledDuringAnUploadLeavesTheDatabaseAndTheFlagsAlone) {
  base = cloudKillFolder();
  QDir().mkpath(base);
  auto d = readyDevice(QStringLiteral("a"), 3);
  // Comparing the bytes is stricter than the integrity check: it also notices a harmless write to
  // the live file by the snapshot step.
  const QByteArray before = cloudTestBytes(d->dbFile());
  const QStringList steps = {QStringLiteral("snapshot"),       QStringLiteral("bundle"),
                             QStringLiteral("uploadZip"),      QStringLiteral("uploadSlotZip"),
                             QStringLiteral("uploadSlotJson"), QStringLiteral("uploadMetadata"),
                             QStringLiteral("recordUpload")};
  for (const QString& killAt : steps) {
    d->atStep = [killAt](const QString& step) {
      if (step == killAt) std::raise(SIGKILL);
    };
    // The block runs only in the child. The parent's service never becomes dirty itself, so what
    // the parent sees below was written by the child to the shared folder.
    EXPECT_EXIT(
        {
          d->cloud->markDirty();
          (void)awaitValue(d->cloud->uploadBackup());
        },
        ::testing::KilledBySignal(SIGKILL), "")
        << killAt.toStdString();
    d->atStep = {};
    {
      SQLite::Database db(d->dbFile().toStdString(), SQLite::OPEN_READONLY);
      EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << killAt.toStdString();
    }
    EXPECT_EQ(cloudTestBytes(d->dbFile()), before) << killAt.toStdString();
    // The parent's settings object holds what it read earlier; sync makes it read the file the
    // child has changed.
    d->settings->sync();
    EXPECT_TRUE(d->settings->value(d->cloud->dirtyKey()).toBool()) << killAt.toStdString();
    // The last kill comes right before the upload is recorded, when the cloud already has the new
    // copy. Even then no baseline or upload time may be stored, so the data is not taken as
    // uploaded.
    EXPECT_FALSE(d->settings->contains(d->cloud->baselineTimeKey())) << killAt.toStdString();
    EXPECT_FALSE(d->settings->contains(d->cloud->lastUploadTimeKey())) << killAt.toStdString();
    EXPECT_EQ(QDir(d->docs).entryList(QDir::Files), QStringList{QFileInfo(d->dbFile()).fileName()}) << killAt.toStdString();
  }
  d.reset();
  cloudKillFolderDone(base);
}

TEST(CloudSyncExceptionTest, TextAndClassification) {
  EXPECT_STREQ(CloudSyncException(CloudSyncError::newerSchema, QStringLiteral("update")).what(),
               "CloudSyncException(CloudSyncError.newerSchema: update)");
  // Taking the argument by its own type keeps the thrown type; a base class reference would cut it
  // down and change the classification.
  const auto error = [](auto e) { return std::make_exception_ptr(e); };
  struct Case {
    const char* name;
    std::exception_ptr error;
    CloudSyncError kind;
  };
  // The storage cases show what decides: an explicit status of 403 counts more than the HTTP 400
  // it came with, and a 400 with the text "Not Found" means no backup. A type the classifier does
  // not know gives unknown.
  const std::vector<Case> cases = {
      {"own kind", error(CloudSyncException(CloudSyncError::changedDuringDownload, {})), CloudSyncError::changedDuringDownload},
      {"401", error(BackendStorageException(401, {}, QStringLiteral("jwt"))), CloudSyncError::accessDenied},
      {"403", error(BackendStorageException(400, {}, QStringLiteral("x"), QStringLiteral("403"))), CloudSyncError::accessDenied},
      {"404", error(BackendStorageException(404, {}, QStringLiteral("Object"))), CloudSyncError::noBackup},
      {"not found text", error(BackendStorageException(400, {}, QStringLiteral("Not Found"))), CloudSyncError::noBackup},
      {"other status", error(BackendStorageException(500, {}, QStringLiteral("boom"))), CloudSyncError::network},
      {"socket", error(HttpTransportException(1, QStringLiteral("refused"))), CloudSyncError::network},
      {"snapshot", error(DatabaseSnapshotException(DatabaseFileProblem::snapshotFailed, std::nullopt)),
       CloudSyncError::localDatabase},
      {"file", error(CloudLocalFileException("disk full")), CloudSyncError::localDatabase},
      {"filesystem", error(std::filesystem::filesystem_error("x", std::make_error_code(std::errc::io_error))),
       CloudSyncError::localDatabase},
      {"timeout", error(HttpTimeoutException(15s)), CloudSyncError::network},
      {"rest", error(BackendRestException(502, {}, QStringLiteral("gateway"))), CloudSyncError::network},
      {"metadata", error(CloudMetadataFormatException("no time")), CloudSyncError::invalidBackup},
      {"archive", error(CloudArchiveFormatException("not a zip")), CloudSyncError::invalidBackup},
      {"json", [] {
         // The JSON library throws its own parse error here, so the case uses a real one. The
         // empty pointer after the block is returned only if parsing did not throw.
         try {
           const nlohmann::json broken = nlohmann::json::parse("{");
           (void)broken;
         } catch (...) {
           return std::current_exception();
         }
         return std::exception_ptr();
       }(),
       CloudSyncError::invalidBackup},
      {"other", error(std::logic_error("?")), CloudSyncError::unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyCloudSyncError(c.error), c.kind) << c.name;
}

}  // namespace
}  // namespace quorvi
