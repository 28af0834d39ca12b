/*
 * Sends files through the object store and the HTTP client to a local test peer, then inspects
 * both the raw request and the bytes the peer kept. The store passes a path and a file on to the
 * client, which streams it as a multipart form; the tests compare that form with one built in
 * memory. Failures are awaited as exceptions and checked for status, message and whether they
 * count as not found. The offline client runs through the same store to show what callers see
 * without a backend.
 */
#include "core/services/cloud_backup_object_store.h"

#include "core/platform/future_support.h"
#include "core/platform/hosted_backend_errors.h"
#include "core/platform/http_client.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/platform/local_hosted_backend_client.h"

#include "backend_peer.h"
#include "future_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quorvi {
namespace {

using namespace std::chrono_literals;

class CloudBackupObjectStoreTest : public ::testing::Test {
protected:
  // The order of these members matters: the token comes from the peer, the client uses the peer's
  // address and the token, and the store refers to the client. Destruction runs the other way, so
  // the peer outlives its users.
  testing::BackendPeer peer;
  QString token = peer.addAccount({"uid-1", "one@example.com", true});
  HttpHostedBackendClient client{peer.url(), peer.anonKey(), testing::peerTokenProvider(token), 15s};
  SupabaseCloudBackupObjectStore store{client};
  QTemporaryDir dir;

  // The counter gives each call a new name, so one test can hold several files at once. The file
  // object closes on return, which flushes the bytes before an upload reads them.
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
  // The content holds line breaks and a dashed line like those that frame a multipart body, so a
  // form that split on them would store different bytes. Subtracting 1 from the size drops the
  // literal's closing zero byte.
  static const char zipBytes[] = "PK\x03\x04 zip bytes\r\n--not-a-boundary\r\n";
  const QByteArray zip(zipBytes, sizeof(zipBytes) - 1);
  testing::awaitValue(store.upload(QStringLiteral("uid-1/database.sqlite.zip"), fileWith(zip)));
  const auto sent = peer.requests().last();
  EXPECT_TRUE(sent.headers.value("content-type").startsWith("multipart/form-data; boundary="));
  EXPECT_EQ(sent.headers.value("x-upsert"), "true");
  EXPECT_TRUE(sent.body.contains("name=\"cacheControl\"\r\n\r\n3600\r\n"));
  EXPECT_TRUE(sent.body.contains("Content-Type: application/zip\r\n"));
  EXPECT_EQ(peer.objects("teacher-backups").value("uid-1/database.sqlite.zip"), zip);

  // The path already holds an object, so this upload must replace it; the download below returns
  // the second content.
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
    // Faults stay with the peer, so one left from the case before could answer this case's
    // request.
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

// Bytes that look like the form's own framing, over several megabytes, so the
// file is read in many pieces.
QByteArray largeBackupBytes() {
  QByteArray bytes;
  // The slack of 64 is enough to avoid growing: the last pass starts at 5 MiB + 16 bytes at most
  // and adds one byte plus the 15-byte marker, ending at 5 MiB + 32.
  bytes.reserve(5 * 1024 * 1024 + 64);
  quint32 state = 12345;
  while (bytes.size() < 5 * 1024 * 1024 + 17) {
    // A fixed start value and unsigned arithmetic that wraps at 32 bits give the same bytes on
    // each run, so a failure can be repeated.
    state = state * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after short cycles.
    bytes.append(char(state >> 24));
    // The low 12 bits are zero once in 4096 steps, which puts well over a thousand fake boundary
    // lines into the data.
    if ((state & 0xfff) == 0) bytes.append("\r\n--quorvi-\r\n\r\n");
  }
  return bytes;
}

// The boundary is new for every upload; everything else is compared as sent.
QByteArray withoutBoundary(const testing::PeerRequest& sent) {
  const QByteArray type = sent.headers.value("content-type");
  // The text "boundary=" has nine characters, so the boundary itself starts nine places after the
  // match.
  const QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
  // replace edits in place, so it works on a copy and the recorded request stays as it was sent.
  return QByteArray(sent.body).replace(boundary, "BOUNDARY");
}

TEST_F(CloudBackupObjectStoreTest, StreamsALargeFileAsTheSameFormAsAnUploadFromMemory) {
  const QByteArray bytes = largeBackupBytes();
  const QString path = QStringLiteral("uid-1/database.sqlite.zip");
  testing::awaitValue(store.upload(path, fileWith(bytes)));
  const testing::PeerRequest streamed = peer.requests().last();
  EXPECT_EQ(peer.objects("teacher-backups").value(path), bytes);

  BackendObjectUpload how;
  how.contentType = QStringLiteral("application/zip");
  how.cacheControl = QStringLiteral("3600");
  how.multipart = true;
  testing::awaitValue(client.uploadObject(QStringLiteral("teacher-backups"), path, bytes, how));
  const testing::PeerRequest fromMemory = peer.requests().last();
  EXPECT_EQ(peer.objects("teacher-backups").value(path), bytes);

  EXPECT_EQ(streamed.method, fromMemory.method);
  EXPECT_EQ(streamed.target, fromMemory.target);
  EXPECT_EQ(streamed.headers.keys().size(), fromMemory.headers.keys().size());
  for (const QByteArray& name : fromMemory.headers.keys()) {
    // This header carries the boundary, which differs between the two uploads.
    if (name == "content-type") continue;
    EXPECT_EQ(streamed.headers.value(name), fromMemory.headers.value(name)) << name.constData();
  }
  // The streamed upload has to announce its length before the file is read to its end. Comparing
  // it with the other body works because both boundaries have the same length.
  EXPECT_EQ(streamed.headers.value("content-length"), QByteArray::number(fromMemory.body.size()));
  // Comparing inside EXPECT_TRUE keeps megabytes of body out of a failure message.
  EXPECT_TRUE(withoutBoundary(streamed) == withoutBoundary(fromMemory));

  // Without the form the body is the file alone.
  const QString plainFile = fileWith("{\"plain\":true}");
  testing::awaitValue(client.uploadObjectFile(QStringLiteral("teacher-backups"), QStringLiteral("uid-1/metadata.json"),
                                              plainFile, BackendObjectUpload{QStringLiteral("application/json"), {}, false}));
  EXPECT_EQ(peer.requests().last().body, "{\"plain\":true}");
  EXPECT_EQ(peer.requests().last().headers.value("content-type"), "application/json");
}

TEST_F(CloudBackupObjectStoreTest, AFileThatCannotBeReadFailsTheUploadAndStoresNothing) {
  const QString missing = dir.filePath(QStringLiteral("gone.zip"));
  struct Case {
    const char* name;
    std::function<QFuture<void>()> upload;
  };
  // Each upload is wrapped in a function so that it starts inside the loop, one after the other,
  // and not while the table is built.
  const std::vector<Case> cases = {
      {"through the store", [&] { return store.upload(QStringLiteral("uid-1/database.sqlite.zip"), missing); }},
      // Gone between the store's check and the request going out.
      {"through the client",
       [&] {
         return client.uploadObjectFile(QStringLiteral("teacher-backups"), QStringLiteral("uid-1/database.sqlite.zip"),
                                        missing, BackendObjectUpload{QStringLiteral("application/zip"), {}, true});
       }},
  };
  for (const Case& c : cases) {
    const std::exception_ptr error = testing::awaitFailure(c.upload());
    EXPECT_TRUE(describeException(error).contains(missing)) << c.name << ": " << describeException(error).toStdString();
  }
  // Neither path may leave an empty or partial object behind, so the peer must have seen no write
  // at all.
  EXPECT_TRUE(peer.storageWrites().isEmpty());
  EXPECT_TRUE(peer.objects("teacher-backups").isEmpty());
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
