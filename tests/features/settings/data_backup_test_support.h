#pragma once

// The data and backup page's cards over the real backup services in
// temporary folders: a small account database whose one student row carries
// a marker, raw backups of it, and helpers to find and answer dialogs.
#include "core/services/backup_restore_service.h"
#include "core/services/cloud_backup_service.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/dialogs/app_dialog.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "recording_app_exit.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <memory>

namespace quorvi::testing {

/// A database with the tables a backup checks; its student row holds `marker`.
inline void makeMarkedBackupDb(const QString& path, const QString& marker) {
  QFile::remove(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  for (const char* table : {"students", "sessions", "payments", "billing_obligations", "payment_allocations"}) {
    db.exec(std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, v TEXT)");
  }
  db.exec("CREATE TABLE teachers (id TEXT PRIMARY KEY, name TEXT NOT NULL)");
  db.exec("INSERT INTO teachers VALUES ('1', 'Mona')");
  SQLite::Statement insert(db, "INSERT INTO students (v) VALUES (?)");
  insert.bind(1, marker.toStdString());
  insert.exec();
  db.exec("PRAGMA user_version = 67");
}

/// The marker of the database file at `path`, or empty when unreadable.
inline QString backupDbMarker(const QString& path) {
  try {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return QString::fromStdString(db.execAndGet("SELECT v FROM students LIMIT 1").getString());
  } catch (const std::exception&) {
    return {};
  }
}

/// Removes the direction marks that keep dates left to right.
inline QString withoutDirectionMarks(QString text) { return text.remove(QChar(0x200E)); }

class DataBackupTest : public uikit::UiKitTest {
public:
  void SetUp() override {
    UiKitTest::SetUp();
    QDir().mkpath(docs);
    QDir().mkpath(temp);
    makeMarkedBackupDb(dbFile, QStringLiteral("current"));
    BackupRestoreService::Dependencies deps;
    deps.settings = &settings;
    deps.databaseFile = [this] { return dbFile; };
    deps.documentsFolder = [this] { return docs; };
    deps.temporaryFolder = [this] { return temp; };
    deps.closeDatabase = [this] {
      ++closes;
      if (onClose) onClose();
    };
    deps.currentUser = [] { return std::optional<IdentityUser>(IdentityUser{QStringLiteral("uid-1"), {}, false, {}, {}}); };
    // Each call a second later, so two backups never share a name.
    deps.clock = [this] { return now = now.addSecs(1); };
    service = std::make_shared<BackupRestoreService>(std::move(deps));
    CloudBackupService::Dependencies cloudDeps;
    cloudDeps.settings = &settings;
    cloudDeps.currentUid = [] { return std::optional<QString>(QStringLiteral("uid-1")); };
    cloudDeps.temporaryFolder = [this] { return temp; };
    cloudDeps.watchLifecycle = [](std::function<void(CloudLifecycleState)>) { return Subscription(); };
    cloud = std::make_shared<CloudBackupService>(std::move(cloudDeps));
    exit = std::make_shared<RecordingAppExit>();
  }
  void TearDown() override {
    cloud->dispose();
    UiKitTest::TearDown();
  }

  [[nodiscard]] QString backups() const { return docs + QStringLiteral("/backups"); }

  /// A raw database backup whose student row holds `marker`.
  QString addRawBackup(const QString& name, const QString& marker, const QDateTime& modified) {
    QDir().mkpath(backups());
    const QString path = QDir(backups()).filePath(name);
    makeMarkedBackupDb(path, marker);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(modified, QFileDevice::FileModificationTime);
    return path;
  }

  /// The open widget of type W (and name), once it appears.
  template <class W>
  W* shown(const QString& name = {}, int timeoutMs = 3000) {
    W* found = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    uikit::waitUntil(
        [&] {
          found = window->findChild<W*>(name);
          return found != nullptr;
        },
        timeoutMs);
    return found;
  }
  /// Whether a widget named `name` is open now (closed ones are gone first).
  bool isOpen(const QString& name) {
    testing::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window->findChild<QWidget*>(name) != nullptr;
  }
  /// A tap on the scrim, outside the dialog's card.
  void tapOutside() {
    QWidget* under = window->childAt(3, 3);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, QPoint(3, 3)));
    testing::processEvents();
  }
  [[nodiscard]] QString snackMessage() const {
    AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
    return notice ? notice->message() : QString();
  }
  void shot(const QString& name) {
    testing::processEvents();
    EXPECT_TRUE(renderToPng(*window, screenshotPath(name + QStringLiteral(".png"))));
  }

  TempDir root;
  QString docs = root.filePath(QStringLiteral("docs"));
  QString temp = root.filePath(QStringLiteral("tmp"));
  QString dbFile = root.filePath(QStringLiteral("docs/tavrin_uid-1.sqlite"));
  QSettings settings{root.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
  QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
  int closes = 0;
  std::function<void()> onClose;
  std::shared_ptr<BackupRestoreService> service;
  std::shared_ptr<CloudBackupService> cloud;
  std::shared_ptr<RecordingAppExit> exit;
};

}  // namespace quorvi::testing
