/*
 * Builds the whole guardian data chain for a test and registers two students with the peer. A call
 * goes from the repository to the local source, which uses the store, or to the remote source,
 * which goes through the client to the peer. The rig and the local source share one store object,
 * so a test can read or drop the token without going through the repository.
 */
#pragma once

// The guardian side over the real HTTP client against the backend peer, with
// the session token in a secure-store file of a temp folder.
#include "core/platform/http_hosted_backend_client.h"
#include "core/platform/secure_store.h"
#include "features/parent_portal/data/datasources/guardian_session_local_data_source.h"
#include "features/parent_portal/data/datasources/parent_portal_remote_data_source.h"
#include "features/parent_portal/data/repositories/parent_portal_repository_impl.h"

#include "backend_peer.h"
#include "guardian_portal_backend.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace quorvi::testing {

// Only the name varies. The sums agree with each other, 600 due less 450 paid leaving 150, and two
// scores are null although there is enough data, so readers of the document must cope with missing
// scores.
inline PeerJson guardianDocument(const QString& studentName) {
  return PeerJson{{"studentName", studentName.toStdString()},
                  {"teacherName", "أ. سامح"},
                  {"groupName", "تالتة ثانوي"},
                  {"totalAbsences", 2},
                  {"totalSessions", 12},
                  {"totalDue", 600},
                  {"totalPaid", 450},
                  {"balance", 150},
                  {"currency", "EGP"},
                  {"performanceSummary",
                   {{"overallScore", 84.5},
                    {"category", "veryGood"},
                    {"attendanceScore", 91.7},
                    {"dailyPerformanceScore", 80.2},
                    {"examScore", nullptr},
                    {"homeworkScore", 75.0},
                    {"recitationScore", nullptr},
                    {"hasEnoughData", true},
                    {"trend", {{"percentageChange", -12.4}, {"direction", "down"}}}}}};
}

struct GuardianPortalRig {
  GuardianPortalRig()
      : portal(peer),
        client(peer.url(), peer.anonKey(), peerTokenProvider(std::nullopt)),
        store(std::make_shared<FileSecureStore>(dir.filePath(QStringLiteral("secure.json")))),
        local(std::make_shared<GuardianSessionLocalDataSourceImpl>(store)),
        remote(std::make_shared<ParentPortalRemoteDataSourceImpl>(client)),
        repository(std::make_shared<ParentPortalRepositoryImpl>(local, remote)) {
    portal.addLink({.token = QStringLiteral("tok-omar"),
                    .studentId = QStringLiteral("s-omar"),
                    .studentName = QStringLiteral("عمر خالد"),
                    .document = guardianDocument(QStringLiteral("عمر خالد")),
                    .studentCode = QStringLiteral("1001"),
                    .parentPhone = QStringLiteral("01012345678")});
    // Both students have the same parent phone, so the phone alone does not tell them apart; the
    // code and the token do.
    portal.addLink({.token = QStringLiteral("tok-mona"),
                    .studentId = QStringLiteral("s-mona"),
                    .studentName = QStringLiteral("منى خالد"),
                    .document = guardianDocument(QStringLiteral("منى خالد")),
                    .studentCode = QStringLiteral("1002"),
                    .parentPhone = QStringLiteral("01012345678")});
  }

  // Looks under the same key as the local source, and blocks until the read is done.
  [[nodiscard]] std::optional<QString> storedToken() {
    auto read = store->read(QString::fromLatin1(GuardianSessionLocalDataSourceImpl::kSessionTokenKey));
    read.waitForFinished();
    return read.result();
  }
  void forgetToken() {
    // Waits for the removal, so the next step of a test cannot still find the token.
    store->remove(QString::fromLatin1(GuardianSessionLocalDataSourceImpl::kSessionTokenKey)).waitForFinished();
  }

  template <class T>
  T await(QFuture<T> future) {
    // A timeout is recorded as a failure, but result() then goes on waiting for the value.
    EXPECT_TRUE(waitForFuture(future));
    return future.result();
  }

  // Members are built in this order whatever the constructor's list says, and destroyed in
  // reverse. The folder must precede the store, the peer must precede the client that takes its
  // address, and both sources must precede the repository.
  QTemporaryDir dir;
  BackendPeer peer;
  GuardianPortalBackend portal;
  HttpHostedBackendClient client;
  std::shared_ptr<FileSecureStore> store;
  std::shared_ptr<GuardianSessionLocalDataSourceImpl> local;
  std::shared_ptr<ParentPortalRemoteDataSourceImpl> remote;
  std::shared_ptr<ParentPortalRepositoryImpl> repository;
};

}  // namespace quorvi::testing
