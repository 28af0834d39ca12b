/*
 * Checks that KeychainSecureStore keeps working through its FileSecureStore when no session bus
 * can be reached. Tokens are written, read and removed through the store, then looked up in the
 * file itself, while Qt's log is captured to see what is said about the fallback.
 */
#include "core/platform/secure_store.h"

#include "backend_peer.h"
#include "future_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

// A program of its own: the process's session bus is pointed at nothing
// before anything connects to it.
namespace quorvi {
namespace {

// A Qt message handler is a plain function and cannot capture a list, so the lines are kept in a
// static one.
QStringList& keyringFallbackLog() {
  static QStringList lines;
  return lines;
}

void keyringFallbackLogHandler(QtMsgType, const QMessageLogContext&, const QString& message) {
  keyringFallbackLog() << message;
}

TEST(KeychainSecureStoreFallbackTest, KeepsTokensInTheOwnerOnlyFileWhenNoSecretServiceAnswers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The socket path lies in the new temporary directory, where nothing listens, so connecting
  // fails.
  qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName(QStringLiteral("unix:path=%1").arg(dir.filePath(QStringLiteral("no-bus")))));
  const QString path = dir.filePath(QStringLiteral("secure_store.json"));
  // A random token cannot turn up in the log by chance.
  const QString token = QStringLiteral("refresh-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
  KeychainSecureStore store(QStringLiteral("Quorvi fallback test"), std::make_shared<FileSecureStore>(path));

  keyringFallbackLog().clear();
  const QtMessageHandler previous = qInstallMessageHandler(keyringFallbackLogHandler);
  testing::awaitValue(store.write(QStringLiteral("refresh_token"), token));
  testing::awaitValue(store.write(QStringLiteral("guardian_session_token"), QStringLiteral("session")));
  const std::optional<QString> read = testing::awaitValue(store.read(QStringLiteral("refresh_token")));
  qInstallMessageHandler(previous);

  EXPECT_EQ(read, std::optional<QString>(token));
  EXPECT_TRUE(store.usesFallback());
  // The file holds it, readable by its owner only.
  EXPECT_EQ(testing::awaitValue(FileSecureStore(path).read(QStringLiteral("refresh_token"))), std::optional<QString>(token));
  // Clears the owner's read and write bits; anything left, such as group access, fails the check.
  EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
            QFileDevice::Permissions());
  // Said once, and never with the token.
  EXPECT_EQ(keyringFallbackLog().filter(QStringLiteral("[SecureStore]")).size(), 1) << keyringFallbackLog().join(u'\n').toStdString();
  EXPECT_TRUE(keyringFallbackLog().filter(token).isEmpty());

  // Removing one key must leave the other entry of the same file alone.
  testing::awaitValue(store.remove(QStringLiteral("refresh_token")));
  EXPECT_EQ(testing::awaitValue(store.read(QStringLiteral("refresh_token"))), std::nullopt);
  EXPECT_EQ(testing::awaitValue(store.read(QStringLiteral("guardian_session_token"))), std::optional<QString>(QStringLiteral("session")));
}

}  // namespace
}  // namespace quorvi
