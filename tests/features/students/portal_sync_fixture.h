/*
 * Puts the upload path together from real parts: finance reads and the performance source feed the
 * document builder, and the sync service sends its documents through an HTTP client to the peer.
 * The parts are joined by plain pointers, so setup creates them from the bottom up and the fixture
 * owns them. Their clocks return one fixed moment, which keeps results independent of the day of
 * the run. The helpers place local link rows, read them back, filter the peer's rows and turn a
 * failed future into an exception or message to compare.
 */
#pragma once

// A migrated account (groups g1 and g2, students s1 and s2, the seeded
// teacher) with the real portal document builder and sync service talking to
// the backend peer as the signed-in teacher "uid-teacher".
#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/database/tables/student_tables.h"
#include "core/platform/http_hosted_backend_client.h"
#include "features/daily_followup/data/follow_up_projection_reader_impl.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/performance/data/services/performance_period_data_source.h"
#include "features/students/data/services/parent_portal_document_builder.h"
#include "features/students/data/services/parent_portal_sync_service.h"
#include "features/students/data/services/portal_sync_exception.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "../../core/startup/fake_identity_service.h"
#include "backend_peer.h"
#include "parent_portal_backend_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quorvi::testing {

// Local time with a fraction of 250 ms, so a timestamp that lost its milliseconds or its
// conversion to UTC can be noticed.
inline const QDateTime kPortalSyncNow(QDate(2026, 3, 15), QTime(12, 0, 0, 250));

class PortalSyncFixture : public LedgerFixture {
protected:
  void SetUp() override {
    // Comes first, since the database used by the objects below is opened there.
    LedgerFixture::SetUp();
    addParentPortalBackendTables(peer);
    // The same uid as the peer account below, so the identity and the token stand for one teacher.
    identity.user = FakeIdentityService::userWithUid(QStringLiteral("uid-teacher"));
    client = std::make_unique<HttpHostedBackendClient>(
        peer.url(), peer.anonKey(),
        peerTokenProvider(peer.addAccount({QStringLiteral("uid-teacher"), QStringLiteral("t@example.com"), true})));
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    reads = std::make_unique<FinanceReadRepositoryImpl>(FinanceReadRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .clock = [] { return kPortalSyncNow; }});
    billingReads = std::make_unique<BillingRepositoryImpl>(c());
    // The two hooks for monthly dues do nothing, so reading a student's finances adds no dues
    // through them.
    finance = std::make_unique<GetStudentFinance>(GetStudentFinance::Dependencies{
        .reads = reads.get(),
        .billing = billingReads.get(),
        .ensureGroupMonthlyDues = [](int, int, const QString&) {},
        .ensurePrivateMonthlyDues = [](int, int, const QString&) {},
        .clock = [] { return kPortalSyncNow; }});
    performance = std::make_unique<PerformancePeriodDataSource>(
        *db, std::make_shared<FollowUpProjectionReaderImpl>(), [] { return kPortalSyncNow; });
    builder = std::make_unique<ParentPortalDocumentBuilder>(
        ParentPortalDocumentBuilder::Dependencies{.database = db.get(),
                                                  .finance = finance.get(),
                                                  .performance = performance.get(),
                                                  .clock = [] { return kPortalSyncNow; }});
    // Created last, because it points to the client, the identity and the document builder.
    sync = std::make_unique<ParentPortalSyncService>(ParentPortalSyncService::Dependencies{
        .database = db.get(),
        .backend = client.get(),
        .identity = &identity,
        .documents = builder.get(),
        .clock = [] { return kPortalSyncNow; }});
  }

  ParentPortalLinksDao& links() { return db->parentPortalLinksDao(); }
  // Reads the row again at each call, so a test sees what an upload or a revocation has just
  // changed.
  std::optional<ParentPortalLinkData> link(const QString& student) { return links().getLinkForStudent(student); }

  /// A local link row as the card would leave it, without an upload.
  void putLink(const QString& student, const QString& token, bool active, bool synced) {
    // The empty list means that the link grants no section.
    auto row = ParentPortalLinksCompanion::insert(student, token, QStringLiteral("[]"));
    row.isActive = active;
    row.isSynced = synced;
    c().insert(ParentPortalLinksTable::instance(), row);
  }

  /// Backend rows of a table whose column has the value.
  PeerJson remoteRows(const char* table, const char* column, const QString& value) const {
    PeerJson out = PeerJson::array();
    for (const auto& row : peer.rows(QString::fromLatin1(table))) {
      // A row without the column yields null, which equals no string, so it is passed over instead
      // of raising an error.
      if (row.value(column, PeerJson()) == PeerJson(value.toStdString())) out.push_back(row);
    }
    return out;
  }

  // Waits for the future and gives the exception it ended with, or null on success. Taking the
  // future by value is enough, as copies share one result.
  template <class T>
  static std::exception_ptr failureOf(QFuture<T> future) {
    EXPECT_TRUE(waitForFuture(future));
    try {
      // The future has normally finished by now; this call is what throws the stored exception
      // again.
      future.waitForFinished();
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }

  // The two texts in angle brackets keep "no failure" and "a failure of another type" apart, so a
  // failed comparison tells which one occurred.
  static QString portalMessage(const std::exception_ptr& error) {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const PortalSyncException& e) {
      return e.message();
    } catch (...) {
      return QStringLiteral("<other error>");
    }
    return QStringLiteral("<no error>");
  }

  // Members are destroyed from the bottom up: the sync service goes first and the peer last, so no
  // object outlives one it points to.
  BackendPeer peer;
  FakeIdentityService identity;
  std::unique_ptr<HttpHostedBackendClient> client;
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<FinanceReadRepositoryImpl> reads;
  std::unique_ptr<BillingRepositoryImpl> billingReads;
  std::unique_ptr<GetStudentFinance> finance;
  std::unique_ptr<PerformancePeriodDataSource> performance;
  std::unique_ptr<ParentPortalDocumentBuilder> builder;
  std::unique_ptr<ParentPortalSyncService> sync;
};

}  // namespace quorvi::testing
