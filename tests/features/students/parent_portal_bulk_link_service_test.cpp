/*
 * Checks bulk creation of parent portal links as two steps: a preparation narrows student ids to
 * candidates, and creation then works from that result. The preparation is a snapshot, so a link
 * may change before creation runs. The tests therefore read back the local link and the remote
 * rows as well as the counts.
 */
#include "features/students/data/services/parent_portal_bulk_link_service.h"

#include "portal_sync_fixture.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

class ParentPortalBulkLinkServiceTest : public PortalSyncFixture {
protected:
  void SetUp() override {
    PortalSyncFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'Camil')");
    bulk = std::make_unique<ParentPortalBulkLinkService>(*db, *sync);
  }
  ParentPortalBulkPreparation prepare(const QStringList& ids) {
    const auto future = bulk->prepare(ids);
    // EXPECT_ is used because a fatal ASSERT_ cannot appear in a function that returns a value.
    EXPECT_EQ(failureOf(future), nullptr);
    return future.result();
  }
  ParentPortalBulkCreateResult createLinks(const ParentPortalBulkPreparation& preparation) {
    const auto future = bulk->createLinks({u"attendance"_s, u"payments"_s}, preparation);
    EXPECT_EQ(failureOf(future), nullptr);
    return future.result();
  }
  std::unique_ptr<ParentPortalBulkLinkService> bulk;
};

TEST_F(ParentPortalBulkLinkServiceTest, PrepareDropsRepeatsAndTakesRevokedLinksAsCandidates) {
  putLink(u"s1"_s, u"tokenAAAA1"_s, true, true);
  putLink(u"s2"_s, u"tokenBBBB2"_s, false, false);

  // Four ids with one repeat leave three in first-seen order. s1 is already active and makes the
  // final 1; s2 (revoked) and s3 (no link) are the candidates.
  EXPECT_EQ(prepare({u"s1"_s, u"s2"_s, u"s1"_s, u"s3"_s}),
            (ParentPortalBulkPreparation{{u"s1"_s, u"s2"_s, u"s3"_s}, {u"s2"_s, u"s3"_s}, 1}));
  EXPECT_EQ(prepare({}), ParentPortalBulkPreparation{});
}

TEST_F(ParentPortalBulkLinkServiceTest, CreatesTheMissingLinksAndCountsOnesActivatedMeanwhile) {
  putLink(u"s2"_s, u"tokenBBBB2"_s, false, false);
  const ParentPortalBulkPreparation preparation = prepare({u"s1"_s, u"s2"_s, u"s3"_s});
  // Activated after the preparation listed s3 as a candidate, so creation has to look at the link
  // again: two are created, and s3 keeps its empty permissions.
  putLink(u"s3"_s, u"tokenCCCC3"_s, true, false);

  const ParentPortalBulkCreateResult result = createLinks(preparation);

  EXPECT_EQ(result.createdCount, 2);
  EXPECT_EQ(result.alreadyActiveCount, 1);
  EXPECT_TRUE(result.failures.isEmpty());
  for (const QString& id : {u"s1"_s, u"s2"_s}) {
    SCOPED_TRACE(id.toStdString());
    EXPECT_TRUE(link(id)->isActive);
    EXPECT_TRUE(link(id)->isSynced);
    EXPECT_EQ(link(id)->permissions, u"[\"attendance\",\"payments\"]"_s);
    EXPECT_EQ(remoteRows("student_portal_data", "student_id", id).size(), 1u);
  }
  EXPECT_EQ(link(u"s3"_s)->permissions, u"[]"_s);
  EXPECT_EQ(remoteRows("student_portal_data", "student_id", u"s3"_s).size(), 0u);
}

TEST_F(ParentPortalBulkLinkServiceTest, WithoutASignedInTeacherEveryCandidateFailsButKeepsAnActiveLocalLink) {
  identity.user.reset();
  const ParentPortalBulkCreateResult result = createLinks(prepare({u"s1"_s, u"s2"_s}));

  EXPECT_EQ(result.createdCount, 0);
  ASSERT_EQ(result.failures.size(), 2);
  EXPECT_EQ(result.failures[0].studentId, u"s1"_s);
  for (const QString& id : {u"s1"_s, u"s2"_s}) {
    // The local link is written even though the sync fails, and no REST request goes out.
    EXPECT_TRUE(link(id)->isActive);
    EXPECT_FALSE(link(id)->isSynced);
  }
  EXPECT_EQ(peer.requestCount(u"rest/v1"_s), 0);
}

}  // namespace
}  // namespace quorvi::testing
