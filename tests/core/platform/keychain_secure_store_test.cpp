#include "core/platform/secure_store.h"

#include "backend_peer.h"
#include "future_test_support.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>

// Against a Secret Service the tests started: scripts/test starts a private
// session with an unlocked gnome-keyring and names its bus in
// QUORVI_TEST_KEYRING_BUS. A test process has no session bus of its own
// (test_main.cpp), so without that name no keyring is reached, the
// desktop's least of all, and the tests skip.
namespace quorvi {
namespace {

using namespace std::chrono_literals;

constexpr auto kTestKeyringBus = "QUORVI_TEST_KEYRING_BUS";

// The session bus becomes the tests' keyring bus, before anything of the
// process connects to a session bus (each test runs in a process of its own).
bool useTheTestsKeyringBus() {
  const QByteArray address = qgetenv(kTestKeyringBus);
  if (address.isEmpty()) return false;
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  return true;
}

bool secretServiceAnswers() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() &&
         bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

// Under CI=true a keyring that does not answer fails the run.
bool keyringRequired() { return qEnvironmentVariable("CI") == QStringLiteral("true"); }

bool keyringStoreWaitUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class KeychainSecureStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    const bool started = useTheTestsKeyringBus();
    if (!started || !secretServiceAnswers()) {
      const std::string why =
          started ? "no Secret Service answers on the tests' keyring bus (QUORVI_TEST_KEYRING_BUS)"
                  : "no Secret Service was started for the tests (scripts/test starts gnome-keyring in a private "
                    "session and names its bus in QUORVI_TEST_KEYRING_BUS)";
      // On the build machines the keyring must be tested: a skip there
      // would pass a run that never reached it.
      if (keyringRequired()) GTEST_FAIL() << why << " and CI=true: the keyring path must be tested";
      GTEST_SKIP() << why << "; the keyring path is not tested";
    }
    ASSERT_TRUE(KeychainSecureStore::keyringCompiledIn()) << "a Secret Service answers but this build has no keyring";
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    if (secretServiceAnswers() && KeychainSecureStore::keyringCompiledIn())
      testing::awaitValue(store()->remove(QStringLiteral("refresh_token")));
  }

  QString filePath() const { return dir.filePath(QStringLiteral("secure_store.json")); }
  std::shared_ptr<FileSecureStore> file() const { return std::make_shared<FileSecureStore>(filePath()); }
  std::shared_ptr<KeychainSecureStore> store() const { return std::make_shared<KeychainSecureStore>(service, file()); }
  QByteArray fileBytes() const {
    QFile f(filePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  // Each run has entries of its own in the shared keyring.
  const QString service = QStringLiteral("Quorvi test %1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
  const QString token = QStringLiteral("refresh-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
};

TEST_F(KeychainSecureStoreTest, KeepsATokenInTheKeyringAndNeverInTheFile) {
  auto first = store();
  testing::awaitValue(first->write(QStringLiteral("refresh_token"), token));
  EXPECT_FALSE(first->usesFallback());
  EXPECT_FALSE(fileBytes().contains(token.toUtf8()));

  // Another store over the same keyring (the next start of the app) reads it.
  auto next = store();
  EXPECT_EQ(testing::awaitValue(next->read(QStringLiteral("refresh_token"))), std::optional<QString>(token));
  EXPECT_EQ(testing::awaitValue(next->read(QStringLiteral("missing"))), std::nullopt);
  EXPECT_FALSE(next->usesFallback());

  testing::awaitValue(next->remove(QStringLiteral("refresh_token")));
  EXPECT_EQ(testing::awaitValue(store()->read(QStringLiteral("refresh_token"))), std::nullopt);
}

TEST_F(KeychainSecureStoreTest, MovesATokenKeptInTheFileIntoTheKeyring) {
  // A token kept by an earlier version, in the file's own format.
  testing::awaitValue(file()->write(QStringLiteral("refresh_token"), token));
  testing::awaitValue(file()->write(QStringLiteral("other"), QStringLiteral("kept")));
  ASSERT_TRUE(fileBytes().contains(token.toUtf8()));

  auto first = store();
  EXPECT_EQ(testing::awaitValue(first->read(QStringLiteral("refresh_token"))), std::optional<QString>(token));
  // Once the keyring has it, the file's copy goes; other entries stay.
  ASSERT_TRUE(keyringStoreWaitUntil([&] { return !fileBytes().contains(token.toUtf8()); }));
  EXPECT_EQ(testing::awaitValue(file()->read(QStringLiteral("other"))), std::optional<QString>(QStringLiteral("kept")));
  EXPECT_EQ(testing::awaitValue(store()->read(QStringLiteral("refresh_token"))), std::optional<QString>(token));
}

TEST_F(KeychainSecureStoreTest, ANewerTokenInTheFileWinsOverTheKeyringsOlderOne) {
  // Written while the keyring was away: the file holds the newer token.
  testing::awaitValue(store()->write(QStringLiteral("refresh_token"), QStringLiteral("older")));
  testing::awaitValue(file()->write(QStringLiteral("refresh_token"), token));

  EXPECT_EQ(testing::awaitValue(store()->read(QStringLiteral("refresh_token"))), std::optional<QString>(token));
  ASSERT_TRUE(keyringStoreWaitUntil([&] { return !fileBytes().contains(token.toUtf8()); }));
  EXPECT_EQ(testing::awaitValue(store()->read(QStringLiteral("refresh_token"))), std::optional<QString>(token));
}

TEST_F(KeychainSecureStoreTest, AWriteRightAfterAReadOfTheFilesCopyIsTheOneKept) {
  testing::awaitValue(file()->write(QStringLiteral("refresh_token"), QStringLiteral("from the file")));
  auto s = store();
  // The move into the keyring is still under way when the new token comes.
  EXPECT_EQ(testing::awaitValue(s->read(QStringLiteral("refresh_token"))), std::optional<QString>(QStringLiteral("from the file")));
  QFuture<void> written = s->write(QStringLiteral("refresh_token"), token);
  testing::awaitValue(written);
  EXPECT_EQ(testing::awaitValue(store()->read(QStringLiteral("refresh_token"))), std::optional<QString>(token));
  EXPECT_FALSE(fileBytes().contains("from the file"));
}

// The keyring session of scripts/test: without the daemons it lets the
// keyring tests skip, except under CI=true, where it fails the run.
TEST(KeyringSessionScriptTest, ASessionThatCannotStartFailsOnlyUnderCi) {
  const QString script = qEnvironmentVariable("QUORVI_SOURCE_DIR") + QStringLiteral("/scripts/keyring_session.sh");
  ASSERT_TRUE(QFile::exists(script)) << script.toStdString();
  QTemporaryDir noTools;  // a PATH where no daemon is found
  ASSERT_TRUE(noTools.isValid());
  const struct {
    const char* ci;
    int exitCode;
  } cases[] = {{"true", 1}, {"", 0}, {"false", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ci);
    QProcess shell;
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), noTools.path());
    env.insert(QStringLiteral("CI"), QString::fromLatin1(c.ci));
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"), QStringLiteral("source \"$1\" && quorvi_start_keyring_session"),
                 QStringLiteral("keyring"), script});
    ASSERT_TRUE(shell.waitForFinished(20'000));
    EXPECT_EQ(shell.exitCode(), c.exitCode) << shell.readAllStandardError().toStdString();
  }
}

// The session's bus answers only the keyring tests (it is named in
// QUORVI_TEST_KEYRING_BUS, not made every test's session bus) and starts
// none of the machine's services, which would run with the user's home.
TEST(KeyringSessionScriptTest, ItsBusIsNamedForTheKeyringTestsAndStartsNoInstalledService) {
  for (const char* tool : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
  const QString script = qEnvironmentVariable("QUORVI_SOURCE_DIR") + QStringLiteral("/scripts/keyring_session.sh");
  QProcess shell;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QString::fromLatin1(kTestKeyringBus));
  shell.setProcessEnvironment(env);
  shell.start(QStringLiteral("/bin/bash"),
              {QStringLiteral("-c"),
               QStringLiteral("source \"$1\" && quorvi_start_keyring_session || exit 1\n"
                              "echo \"session bus: ${DBUS_SESSION_BUS_ADDRESS:-}\"\n"
                              "echo \"keyring bus: ${QUORVI_TEST_KEYRING_BUS:-}\"\n"
                              "DBUS_SESSION_BUS_ADDRESS=\"$QUORVI_TEST_KEYRING_BUS\" dbus-send --session --print-reply "
                              "--dest=org.freedesktop.DBus / org.freedesktop.DBus.ListActivatableNames; rc=$?\n"
                              "quorvi_stop_keyring_session; exit $rc"),
               QStringLiteral("keyring"), script});
  ASSERT_TRUE(shell.waitForFinished(60'000));
  const QString out = QString::fromLocal8Bit(shell.readAllStandardOutput());
  ASSERT_EQ(shell.exitCode(), 0) << out.toStdString() << shell.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("session bus: ") + qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") + u'\n'))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("keyring bus: unix:"))) << out.toStdString();
  // The bus itself is the only name it can start.
  QStringList activatable;
  for (const QString& line : out.split(u'\n'))
    if (line.trimmed().startsWith(QStringLiteral("string \""))) activatable << line.trimmed();
  EXPECT_EQ(activatable, QStringList{QStringLiteral("string \"org.freedesktop.DBus\"")}) << out.toStdString();
}

}  // namespace
}  // namespace quorvi
