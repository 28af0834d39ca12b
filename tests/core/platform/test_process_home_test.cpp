// A test process lives in a home of its own (tests/support/test_main.cpp):
// the settings, Qt's own settings, the app's data and the documents folder
// lie in its temporary folder, whatever home it was started with, and it
// reaches no session bus but one it starts.
#include "core/platform/app_directories.h"
#include "core/platform/secure_store.h"
#include "core/platform/settings_store.h"

#include "future_test_support.h"
#include "private_session_bus.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

constexpr auto kProcessHomeChild = "QUORVI_TEST_PROCESS_HOME_CHILD";
constexpr auto kProcessBusChild = "QUORVI_TEST_PROCESS_BUS_CHILD";

bool processHomeIsUnder(const QString& path, const QString& root) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  return clean.startsWith(QDir::cleanPath(root) + u'/');
}

// Every entry below `dir` with its kind, size, time and content.
QMap<QString, QString> processHomeSnapshot(const QString& dir) {
  QMap<QString, QString> out;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    QString entry = info.isDir() ? u"folder"_s : u"file %1 bytes"_s.arg(info.size());
    entry += u" changed "_s + info.lastModified().toString(Qt::ISODateWithMs);
    if (info.isFile()) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly))
        entry += u" sha256 "_s + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    out.insert(QDir(dir).relativeFilePath(path), entry);
  }
  return out;
}

// What a test does that the app does on the user's computer: the teacher's
// settings, the file dialog's own settings, the exports folder, the app's
// data and cache.
void writeWhereTheAppWrites() {
  ASSERT_TRUE(writeSettings(settingsStore(), [](QSettings& s) {
    s.setValue(u"teacher_name"_s, u"Mona Adel"_s);
    s.setValue(u"has_setup_profile"_s, true);
  }));
  {
    QFileDialog dialog(nullptr, u"Save"_s, QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QCoreApplication::processEvents();
    dialog.reject();
  }
  const QString exports = AppDirectories::exportsPath();
  QFile exported(QDir(exports).filePath(u"report.pdf"_s));
  ASSERT_TRUE(exported.open(QIODevice::WriteOnly));
  exported.write("%PDF");
  for (const auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
    const QString folder = QStandardPaths::writableLocation(location);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(u"written.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
}

TEST(TestProcessHomeTest, EveryFolderOfTheUserLiesInTheProcesssTemporaryFolder) {
  const QString root = QDir::tempPath();
  EXPECT_TRUE(processHomeIsUnder(QDir::homePath(), root)) << QDir::homePath().toStdString();
  const QStandardPaths::StandardLocation locations[] = {
      QStandardPaths::HomeLocation,          QStandardPaths::DocumentsLocation,
      QStandardPaths::ConfigLocation,        QStandardPaths::GenericConfigLocation,
      QStandardPaths::AppConfigLocation,     QStandardPaths::AppDataLocation,
      QStandardPaths::GenericDataLocation,   QStandardPaths::CacheLocation,
      QStandardPaths::GenericCacheLocation,  QStandardPaths::AppLocalDataLocation,
  };
  for (const auto location : locations) {
    const QString path = QStandardPaths::writableLocation(location);
    EXPECT_TRUE(processHomeIsUnder(path, root)) << int(location) << ": " << path.toStdString();
  }
  EXPECT_TRUE(processHomeIsUnder(AppDirectories::exportsPath(), root)) << AppDirectories::exportsPath().toStdString();
  EXPECT_TRUE(processHomeIsUnder(QSettings(QSettings::IniFormat, QSettings::UserScope, u"Quorvi"_s).fileName(), root));
  EXPECT_TRUE(processHomeIsUnder(QSettings(QSettings::UserScope, u"QtProject"_s).fileName(), root));
  // Qt's test locations lie in the same home.
  QStandardPaths::setTestModeEnabled(true);
  const QString testConfig = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
  QStandardPaths::setTestModeEnabled(false);
  EXPECT_TRUE(processHomeIsUnder(testConfig, root)) << testConfig.toStdString();
}

// The test runs this program again in a home like a teacher's, with their
// settings in it; the run writes what the app writes, and the home is as
// it was.
TEST(TestProcessHomeTest, ATestProcessLeavesTheHomeItIsGivenUntouched) {
  if (qEnvironmentVariableIsSet(kProcessHomeChild)) {
    writeWhereTheAppWrites();
    return;
  }
  testing::TempDir user;
  const QDir home(user.path());
  ASSERT_TRUE(home.mkpath(u".config/Quorvi"_s) && home.mkpath(u"Documents/Quorvi"_s) && home.mkpath(u".local/share"_s) &&
              home.mkpath(u".cache"_s));
  {
    QFile own(home.filePath(u".config/Quorvi/Quorvi.ini"_s));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("[General]\nteacher_name=Salma\n");
    QFile qt(home.filePath(u".config/QtProject.conf"_s));
    ASSERT_TRUE(qt.open(QIODevice::WriteOnly));
    qt.write("[FileDialog]\nhistory=@Invalid()\n");
  }
  const QMap<QString, QString> before = processHomeSnapshot(home.path());

  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // As a desktop session sets them.
  env.insert(u"HOME"_s, home.path());
  env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
  env.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
  env.insert(u"XDG_CACHE_HOME"_s, home.filePath(u".cache"_s));
  env.insert(QString::fromLatin1(kProcessHomeChild), u"1"_s);
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QCoreApplication::applicationFilePath(),
            {u"--gtest_filter=TestProcessHomeTest.ATestProcessLeavesTheHomeItIsGivenUntouched:"
             u"TestProcessHomeTest.EveryFolderOfTheUserLiesInTheProcesssTemporaryFolder"_s});
  ASSERT_TRUE(run.waitForFinished(300'000));
  const QString output = QString::fromLocal8Bit(run.readAll());
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(u"[  PASSED  ] 2 tests."_s)) << output.toStdString();

  const QMap<QString, QString> after = processHomeSnapshot(home.path());
  QStringList changed;
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (before.value(it.key()) != it.value()) changed << it.key() + u": "_s + it.value();
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (!after.contains(it.key())) changed << it.key() + u": gone"_s;
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

// What a test does that the app does on the desktop's bus: Qt's session bus
// (the portal's light or dark setting, notifications) and the keyring (its
// library loads libsecret, which connects through GLib); none of them
// reaches a bus. A bus the test starts answers.
void useTheBusAsTheAppDoes() {
  EXPECT_TRUE(processHomeIsUnder(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()))
      << qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
  EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
  testing::TempDir dir;
  KeychainSecureStore store(u"Quorvi bus test"_s, std::make_shared<FileSecureStore>(dir.filePath(u"secure_store.json"_s)));
  testing::awaitValue(store.write(u"refresh_token"_s, u"token"_s));
  EXPECT_TRUE(store.usesFallback());
  testing::PrivateSessionBus own;
  ASSERT_TRUE(own.isRunning());
  EXPECT_TRUE(QDBusConnection::connectToBus(own.address(), u"own"_s).isConnected());
  QDBusConnection::disconnectFromBus(u"own"_s);
}

// The test runs this program again as the desktop would start it, with the
// user's bus in DBUS_SESSION_BUS_ADDRESS, or only at $XDG_RUNTIME_DIR/bus;
// the bus counts its connections (each one takes the next unique name).
TEST(TestProcessHomeTest, ATestProcessConnectsToNoBusOfTheUser) {
  if (qEnvironmentVariableIsSet(kProcessBusChild)) {
    useTheBusAsTheAppDoes();
    return;
  }
  testing::TempDir user;
  const QDir home(user.path());
  ASSERT_TRUE(home.mkpath(u"run"_s));
  ASSERT_TRUE(QFile::setPermissions(home.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  testing::PrivateSessionBus desktop(home.filePath(u"run/bus"_s));
  ASSERT_TRUE(desktop.isRunning());
  int probes = 0;
  const auto nextConnection = [&] {
    const QString name = u"probe %1"_s.arg(++probes);
    const QString unique = QDBusConnection::connectToBus(desktop.address(), name).baseService();
    QDBusConnection::disconnectFromBus(name);
    return unique.section(u'.', 1).toInt();
  };
  const struct {
    const char* given;
    bool address;
  } cases[] = {{"the bus's address", true}, {"only the runtime folder", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const int before = nextConnection();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_RUNTIME_DIR"_s, home.filePath(u"run"_s));
    if (c.address) {
      env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, desktop.address());
    } else {
      env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    }
    env.insert(QString::fromLatin1(kProcessBusChild), u"1"_s);
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=TestProcessHomeTest.ATestProcessConnectsToNoBusOfTheUser"_s});
    ASSERT_TRUE(run.waitForFinished(120'000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test."_s)) << output.toStdString();
    EXPECT_EQ(nextConnection() - before - 1, 0) << "connections to the user's bus during the run";
  }
}

}  // namespace
}  // namespace quorvi
