/*
 * Checks how the coordinator collects student ids, waits for a quiet period and then has the sync
 * service upload them one after another. The tests build it with a short wait, queue ids by
 * student, by group or through the retry, and let the event loop run. The outcome is read from the
 * pending list, the peer's request count and the synced mark on the local link rows. Elapsed-time
 * bounds tell a restarted wait from one that kept running.
 */
#include "features/students/data/services/parent_portal_sync_coordinator.h"

#include "portal_sync_fixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;
using std::chrono::milliseconds;

/// Runs the event loop until `done` holds, at most `limit`; without `done`,
/// for the whole of `limit` (the debounce's own time passing).
bool spinFor(milliseconds limit, const std::function<bool()>& done = {}) {
  if (done) return QTest::qWaitFor(done, int(limit.count()));
  QTest::qWait(int(limit.count()));
  // Without a condition the result says nothing; such callers only want the time to pass.
  return false;
}

class ParentPortalSyncCoordinatorTest : public PortalSyncFixture {
protected:
  void SetUp() override {
    // The base setup comes first because it opens the database that the insert uses.
    PortalSyncFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s3', '1', 'Camil')");
  }
  // The coordinator borrows the fixture's database and service. A test holds it in a local
  // variable, so it is gone before the fixture releases either.
  std::unique_ptr<ParentPortalSyncCoordinatorImpl> make(milliseconds debounce = milliseconds(300),
                                                        milliseconds disposeLimit = milliseconds(2000)) {
    return std::make_unique<ParentPortalSyncCoordinatorImpl>(ParentPortalSyncCoordinatorImpl::Dependencies{
        .database = db.get(), .sync = sync.get(), .debounce = debounce, .disposeLimit = disposeLimit});
  }
  // Counts requests for the data table only; the link row sent in the same sync is not included.
  int uploads() const { return peer.requestCount(u"student_portal_data"_s); }
};

TEST_F(ParentPortalSyncCoordinatorTest, ABurstForOneStudentGivesOneUploadAfterTheLastRequest) {
  putLink(u"s1"_s, u"tokenAAAA1"_s, true, false);
  auto coordinator = make();
  QElapsedTimer sinceLast;
  // The gaps of 40 ms are shorter than the 300 ms wait, so each request restarts it. The last one
  // comes at about 160 ms; a wait counted from the first would end about 140 ms later and miss the
  // bound of 290 below.
  for (int i = 0; i < 5; ++i) {
    coordinator->notifyStudent(u"s1"_s);
    sinceLast.start();
    spinFor(milliseconds(40));
  }

  ASSERT_TRUE(spinFor(milliseconds(3000), [&] { return uploads() == 1; }));
  EXPECT_GE(sinceLast.elapsed(), 290);
  // Longer than one full wait, so a second upload left in the queue would show up.
  spinFor(milliseconds(400));
  EXPECT_EQ(uploads(), 1);
  EXPECT_TRUE(link(u"s1"_s)->isSynced);
}

TEST_F(ParentPortalSyncCoordinatorTest, BlankIdsAreIgnoredButStillRestartAPendingWait) {
  auto coordinator = make(milliseconds(150));
  coordinator->notifyStudents({u""_s, u"  "_s});
  EXPECT_TRUE(coordinator->pendingIds().isEmpty());

  putLink(u"s1"_s, u"tokenAAAA1"_s, true, false);
  // The blank is dropped and the repeated id is kept once.
  coordinator->notifyStudents({u"s1"_s, u" "_s, u"s1"_s});
  EXPECT_EQ(coordinator->pendingIds(), QStringList{u"s1"_s});
  // At 100 ms of a 150 ms wait, the blank id starts the wait over. Otherwise the upload would come
  // about 50 ms later, well under the 140 checked at the end.
  spinFor(milliseconds(100));
  QElapsedTimer sinceBlank;
  coordinator->notifyStudent(u"\t"_s);
  sinceBlank.start();

  ASSERT_TRUE(spinFor(milliseconds(3000), [&] { return uploads() == 1; }));
  EXPECT_GE(sinceBlank.elapsed(), 140);
}

TEST_F(ParentPortalSyncCoordinatorTest, AFailedStudentIsLoggedAndTheNextIsStillUploaded) {
  putLink(u"s1"_s, u"tokenAAAA1"_s, true, false);
  putLink(u"s2"_s, u"tokenBBBB2"_s, true, false);
  // The error meets the first data upload, which is the one for s1, as it was queued first.
  peer.injectFault({PeerFault::Kind::serverError, u"student_portal_data"_s});
  auto coordinator = make(milliseconds(20));

  coordinator->notifyStudents({u"s1"_s, u"s2"_s});

  ASSERT_TRUE(spinFor(milliseconds(3000), [&] { return link(u"s2"_s)->isSynced; }));
  EXPECT_FALSE(link(u"s1"_s)->isSynced);
  EXPECT_EQ(remoteRows("student_portal_data", "student_id", u"s2"_s).size(), 1u);
  EXPECT_EQ(remoteRows("student_portal_data", "student_id", u"s1"_s).size(), 0u);
}

TEST_F(ParentPortalSyncCoordinatorTest, DisposeReturnsAfterItsLimitWhileAnUploadHangsAndDropsTheRest) {
  putLink(u"s1"_s, u"tokenAAAA1"_s, true, false);
  putLink(u"s2"_s, u"tokenBBBB2"_s, true, false);
  // The answer is held for 1200 ms while dispose may wait only 200 ms, so dispose has to return
  // with the upload still open.
  peer.injectFault({PeerFault::Kind::delay, u"student_portal_data"_s, {}, 1, milliseconds(1200)});
  auto coordinator = make(milliseconds(20), milliseconds(200));
  coordinator->notifyStudents({u"s1"_s, u"s2"_s});
  // The peer logs a request once it answers: s1's link row is in, its data row hangs.
  ASSERT_TRUE(spinFor(milliseconds(3000), [&] { return peer.requestCount(u"parent_portal_links"_s) == 1; }));
  coordinator->notifyStudent(u"s3"_s);

  QElapsedTimer waited;
  waited.start();
  const QFuture<void> disposed = coordinator->dispose();
  ASSERT_TRUE(waitForFuture(disposed, milliseconds(3000)));
  // The upper bound lies below the 1200 ms delay, which shows that dispose did not sit out the
  // upload; the lower bound shows that it did wait for it.
  EXPECT_LT(waited.elapsed(), 1000);
  EXPECT_GE(waited.elapsed(), 150);

  // A request after dispose must have no effect.
  coordinator->notifyStudent(u"s2"_s);
  // The condition needs a second upload, which should not come, so this normally runs its full
  // time. That lets the open upload for s1 finish and gives a stray one the chance to appear.
  spinFor(milliseconds(1600), [&] { return link(u"s1"_s)->isSynced && uploads() > 1; });
  EXPECT_TRUE(link(u"s1"_s)->isSynced);
  EXPECT_EQ(uploads(), 1);
  EXPECT_FALSE(link(u"s2"_s)->isSynced);
}

TEST_F(ParentPortalSyncCoordinatorTest, AGroupQueuesOnlyLiveStudentsOfItsOwnColumn) {
  // Only s1 qualifies: s3 has the group in its column but is deleted, and s2 belongs to it only
  // through a `group_members` row.
  c().execute("UPDATE students SET group_id = 'g1' WHERE id IN ('s1', 's3')");
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 's3'");
  c().execute("INSERT INTO group_members (group_id, student_id) VALUES ('g1', 's2')");
  auto coordinator = make();

  coordinator->notifyGroup(u"  "_s);
  EXPECT_TRUE(coordinator->pendingIds().isEmpty());
  coordinator->notifyGroup(u"g1"_s);
  EXPECT_EQ(coordinator->pendingIds(), QStringList{u"s1"_s});
}

TEST_F(ParentPortalSyncCoordinatorTest, TheRetryQueuesActiveLinksThatAreNotUploaded) {
  putLink(u"s1"_s, u"tokenAAAA1"_s, true, false);
  putLink(u"s2"_s, u"tokenBBBB2"_s, false, false);
  putLink(u"s3"_s, u"tokenCCCC3"_s, true, true);
  auto coordinator = make(milliseconds(20));

  // The three links differ in one respect each: s1 is active and not uploaded, s2 is inactive, s3
  // is already synced. The future covers the queueing only; the upload follows after the usual
  // wait.
  EXPECT_TRUE(waitForFuture(coordinator->retryUnsyncedLinks()));
  EXPECT_EQ(coordinator->pendingIds(), QStringList{u"s1"_s});
  ASSERT_TRUE(spinFor(milliseconds(3000), [&] { return link(u"s1"_s)->isSynced; }));
}

}  // namespace
}  // namespace quorvi::testing
