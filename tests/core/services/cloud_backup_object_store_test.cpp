#include "core/services/cloud_backup_object_store.h"

#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/platform/local_hosted_backend_client.h"

#include "backend_peer.h"
#include "future_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace std::chrono_literals;

class CloudBackupObjectStoreTest : public ::testing::Test {
protected:
  testing::BackendPeer peer;
  QString token = peer.addAccount({"uid-1", "one@example.com", true});
  HttpHostedBackendClient client{peer.url(), peer.anonKey(), testing::peerTokenProvider(token), 15s};
  SupabaseCloudBackupObjectStore store{client};
  QTemporaryDir dir;

  QString fileWith(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("f%1.bin").arg(++files));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  int files = 0;
};

TEST_F(CloudBackupObjectStoreTest, UploadsAsMultipartAndDownloadsTheSameBytes) {
  static const char zipBytes[] = "PK\x03\x04 zip bytes\r\n--not-a-boundary\r\n";
  const QByteArray zip(zipBytes, sizeof(zipBytes) - 1);
  testing::awaitValue(store.upload(QStringLiteral("uid-1/database.sqlite.zip"), fileWith(zip)));
  const auto sent = peer.requests().last();
  EXPECT_TRUE(sent.headers.value("content-type").startsWith("multipart/form-data; boundary="));
  EXPECT_EQ(sent.headers.value("x-upsert"), "true");
  EXPECT_TRUE(sent.body.contains("name=\"cacheControl\"\r\n\r\n3600\r\n"));
  EXPECT_TRUE(sent.body.contains("Content-Type: application/zip\r\n"));
  EXPECT_EQ(peer.objects("teacher-backups").value("uid-1/database.sqlite.zip"), zip);

  testing::awaitValue(store.upload(QStringLiteral("uid-1/database.sqlite.zip"), fileWith("second")));
  testing::awaitValue(store.upload(QStringLiteral("uid-1/metadata.json"), fileWith("{}")));
  EXPECT_TRUE(peer.requests().last().body.contains("Content-Type: application/json\r\n"));
  EXPECT_EQ(testing::awaitValue(store.download(QStringLiteral("uid-1/database.sqlite.zip"))), "second");
  EXPECT_EQ(peer.storageWrites(), (QStringList{"teacher-backups/uid-1/database.sqlite.zip",
                                               "teacher-backups/uid-1/database.sqlite.zip",
                                               "teacher-backups/uid-1/metadata.json"}));
}

TEST_F(CloudBackupObjectStoreTest, ErrorsCarryTheStatusCodeAndMessage) {
  peer.putObject(QStringLiteral("teacher-backups"), QStringLiteral("uid-2/metadata.json"), "{}");
  struct Case {
    const char* name;
    std::optional<testing::PeerFault> fault;
    QString path;
    QString statusCode;
    bool notFound;
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, QStringLiteral("uid-1/metadata.json"), QStringLiteral("404"), true},
      {"another account", std::nullopt, QStringLiteral("uid-2/metadata.json"), QStringLiteral("403"), false},
      {"400 Not Found", testing::PeerFault{testing::PeerFault::Kind::storageNotFoundAs400}, QStringLiteral("uid-1/a.zip"),
       QStringLiteral("404"), true},
      {"server error", testing::PeerFault{testing::PeerFault::Kind::serverError}, QStringLiteral("uid-1/a.zip"),
       QStringLiteral("503"), false},
  };
  for (const Case& c : cases) {
    peer.clearFaults();
    if (c.fault) peer.injectFault(*c.fault);
    const std::exception_ptr error = testing::awaitFailure(store.download(c.path));
    const auto storage = testing::exceptionAs<BackendStorageException>(error);
    EXPECT_EQ(storage.statusCode(), c.statusCode) << c.name;
    EXPECT_FALSE(storage.message().isEmpty()) << c.name;
    EXPECT_EQ(isCloudObjectNotFound(error), c.notFound) << c.name;
  }
  // Writing into another account's folder is refused too.
  const auto refused = testing::exceptionAs<BackendStorageException>(
      testing::awaitFailure(store.upload(QStringLiteral("uid-2/metadata.json"), fileWith("x"))));
  EXPECT_EQ(refused.statusCode(), QStringLiteral("403"));
  EXPECT_EQ(peer.objects("teacher-backups").value("uid-2/metadata.json"), "{}");
}

TEST_F(CloudBackupObjectStoreTest, OfflineNothingIsThereAndUploadsFailAsNetwork) {
  LocalHostedBackendClient offline;
  SupabaseCloudBackupObjectStore local(offline);
  EXPECT_TRUE(isCloudObjectNotFound(testing::awaitFailure(local.download(QStringLiteral("uid-1/metadata.json")))));
  EXPECT_TRUE(testing::holdsException<HttpTransportException>(
      testing::awaitFailure(local.upload(QStringLiteral("uid-1/metadata.json"), fileWith("x")))));
}

}  // namespace
}  // namespace quorvi
