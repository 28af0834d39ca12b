/*
 * Runs the portal publisher against a real account database and a real HTTP client that talks to a
 * peer holding the portal tables. The fixture joins these with a fixed clock and a fake signed-in
 * user, so a test only prepares a link row, a peer row or the user and then calls publish(). That
 * helper waits for the future and turns an exception into text, which lets a refusal be compared
 * by its wording. The outcome is then read from the peer's stored rows and from the requests it
 * recorded.
 */
#include "features/parent_reports/data/portal/parent_report_portal_publisher_impl.h"

#include "core/database/daos/parent_portal_links_dao.h"
#include "core/platform/http_hosted_backend_client.h"
#include "features/parent_reports/domain/portal/parent_report_portal_renderer.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "../../core/startup/fake_identity_service.h"
#include "backend_peer.h"
#include "backend_peer_wait.h"
#include "parent_portal_backend_tables.h"
#include "parent_report_delivery_fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace portal_publisher_test {

using namespace delivery_fixtures;

// Local time with a millisecond part, so the updated_at check covers both the conversion to UTC
// and the three-digit fraction. In a zone two hours ahead of UTC it is sent as
// 2026-03-09T08:00:00.125Z.
const QDateTime kPublishNow(QDate(2026, 3, 9), QTime(10, 0, 0, 125));

// The migrated account (students s1 and s2) as "uid-teacher", the backend
// peer with the portal tables, and the publisher of that account.
class ParentReportPortalPublisherTest : public LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    addParentPortalBackendTables(peer);
    identity.user = FakeIdentityService::userWithUid(u"uid-teacher"_s);
    client = std::make_unique<HttpHostedBackendClient>(
        peer.url(), peer.anonKey(), peerTokenProvider(peer.addAccount({u"uid-teacher"_s, u"t@example.com"_s, true})));
    // The publisher gets plain pointers to the database, client and identity, so those must exist
    // first. The account uid is fixed here, while the user behind the identity pointer can be
    // swapped later by a test.
    publisher = std::make_unique<ParentReportPortalPublisherImpl>(ParentReportPortalPublisherImpl::Dependencies{
        .database = db.get(),
        .backend = client.get(),
        .identity = &identity,
        .accountUid = u"uid-teacher"_s,
        .clock = [] { return kPublishNow; }});
  }

  // Only adds a row for s1 and removes none, so a caller that needs one known link state clears
  // the table first.
  void putLink(bool active) {
    auto row = ParentPortalLinksCompanion::insert(u"s1"_s, u"tok0000001"_s, u"[]"_s);
    row.isActive = active;
    c().insert(ParentPortalLinksTable::instance(), row);
  }

  // The shared daily fixture is a draft, which the publisher refuses. Tests that want to get past
  // that check start from this copy.
  static ParentDailyReport published() {
    ParentDailyReport r = dailyReport();
    r.lifecycle = ParentDailyReportLifecycle::published;
    return r;
  }

  /// The publish's error text, or "" when it succeeded.
  QString publish(const ParentDailyReport& report) {
    QFuture<void> done = publisher->publishSnapshot(report);
    EXPECT_TRUE(waitForFuture(done, std::chrono::seconds(10)));
    try {
      // Rethrows the exception stored in the future, which is how a refusal reaches the catch
      // below.
      done.waitForFinished();
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return {};
  }

  // Members are destroyed in reverse order: the publisher goes before the client, identity and
  // peer that it uses directly or through the client.
  BackendPeer peer;
  FakeIdentityService identity;
  std::unique_ptr<HttpHostedBackendClient> client;
  std::unique_ptr<ParentReportPortalPublisherImpl> publisher;
};

TEST_F(ParentReportPortalPublisherTest, ChecksRunInOrderBeforeAnyRequest) {
  struct Case {
    const char* name;
    ParentDailyReportLifecycle lifecycle;
    // Empty means no link row at all, while false means a stored row that is not active. Both must
    // give the same error.
    std::optional<bool> activeLink;
    std::optional<QString> signedIn;
    QString error;
  };
  const QString notFinal = u"Only finalized report snapshots can be published"_s;
  const QString noLink = u"The student has no active parent portal link"_s;
  const QString noPublisher = u"No authenticated portal publisher"_s;
  using L = ParentDailyReportLifecycle;
  // The first row breaks all three conditions and still expects the lifecycle error, which shows
  // that this check comes first. Each later row breaks a single condition.
  const std::vector<Case> cases = {
      {"draft, though nothing else holds", L::draft, std::nullopt, std::nullopt, notFinal},
      {"reviewed", L::reviewed, true, u"uid-teacher"_s, notFinal},
      {"no link", L::published, std::nullopt, u"uid-teacher"_s, noLink},
      {"revoked link", L::published, false, u"uid-teacher"_s, noLink},
      {"nobody signed in", L::published, true, std::nullopt, noPublisher},
      // The account's scope still runs while another user is signed in.
      {"another user signed in", L::published, true, u"uid-other"_s, noPublisher},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    // Drops the link of the previous case, which would otherwise still count in a case that wants
    // none.
    c().execute("DELETE FROM parent_portal_links");
    if (item.activeLink) putLink(*item.activeLink);
    identity.user = item.signedIn ? std::optional(FakeIdentityService::userWithUid(*item.signedIn)) : std::nullopt;
    ParentDailyReport report = published();
    report.lifecycle = item.lifecycle;
    peer.clearRequests();
    EXPECT_EQ(publish(report), item.error);
    // The requests were cleared just before publishing, so zero here means the refusal was decided
    // locally.
    EXPECT_EQ(peer.requestCount(u"rest/v1"_s), 0);
  }
}

TEST_F(ParentReportPortalPublisherTest, WritesTheDocumentAndKeepsTheLiveData) {
  putLink(true);
  // The row already exists with live data and no report, so publishing has to update it rather
  // than add a second one.
  peer.tableRows(QString::fromLatin1(kPortalDataTable))
      .push_back({{"id", "row-1"},
                  {"student_id", "s1"},
                  {"teacher_id", "uid-teacher"},
                  {"data", {{"studentName", "Omar"}}},
                  {"published_report", nullptr},
                  {"updated_at", "2026-03-01T00:00:00.000Z"}});
  const ParentDailyReport report = published();
  ASSERT_EQ(publish(report), QString());

  const PeerJson rows = peer.rows(QString::fromLatin1(kPortalDataTable));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["teacher_id"], "uid-teacher");
  EXPECT_EQ(rows[0]["data"], PeerJson({{"studentName", "Omar"}}));
  // Compared as text, so key order and number format count as well as the values.
  EXPECT_EQ(rows[0]["published_report"].dump(), ParentReportPortalRenderer::render(report).dump());
  // Exactly the four columns were sent.
  PeerJson sent;
  // The last request that names the table wins, and its body is checked below.
  for (const PeerRequest& r : peer.requests()) {
    if (r.path.contains(QString::fromLatin1(kPortalDataTable))) sent = r.sentRow();
  }
  QStringList keys;
  for (auto it = sent.begin(); it != sent.end(); ++it) keys << QString::fromStdString(it.key());
  // The data column is absent from the request, which is why the live data checked above survives.
  // The order also matters in this comparison.
  EXPECT_EQ(keys, QStringList({u"student_id"_s, u"teacher_id"_s, u"published_report"_s, u"updated_at"_s}));
  EXPECT_EQ(sent["updated_at"], kPublishNow.toUTC().toString(Qt::ISODateWithMs).toStdString());
}

TEST_F(ParentReportPortalPublisherTest, AnotherTeachersRowIsRefused) {
  putLink(true);
  peer.tableRows(QString::fromLatin1(kPortalDataTable))
      .push_back({{"id", "row-1"},
                  {"student_id", "s1"},
                  {"teacher_id", "uid-other"},
                  {"data", nullptr},
                  {"published_report", nullptr},
                  {"updated_at", "2026-03-01T00:00:00.000Z"}});
  // Only the presence of an error is required here, not its wording. The row checks below show
  // that neither the owner nor the report was changed.
  EXPECT_FALSE(publish(published()).isEmpty());
  const PeerJson rows = peer.rows(QString::fromLatin1(kPortalDataTable));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["teacher_id"], "uid-other");
  EXPECT_TRUE(rows[0]["published_report"].is_null());
}

}  // namespace portal_publisher_test
}  // namespace quorvi::testing
