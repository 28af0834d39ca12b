/*
 * Drives the sync service against the backend peer and compares the local link row, the rows the
 * peer holds and the requests it logged. Making a link writes the local row first, then sends the
 * link row and after it the data row; the synced mark comes last. The tests break this path at
 * different points, with no signed-in user, a server error or a revocation in the middle of an
 * upload, and check what state is left behind. Others check the token's form and that the document
 * holds only granted sections.
 */
#include "features/students/data/services/parent_portal_sync_service.h"

#include "portal_sync_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// Compared in full, so a change to the service's wording has to be made here too.
const QString kSignInMessage = u"يجب تسجيل الدخول بحساب Google لتفعيل بوابة ولي الأمر"_s;

class ParentPortalSyncServiceTest : public PortalSyncFixture {
protected:
  // Waits for the upload as well as the token. If the future failed, the expectation records it
  // and `result()` then throws the same failure, so no test goes on with an empty token.
  QString create(const QStringList& permissions, const QString& student = u"s1"_s) {
    const QFuture<QString> token = sync->createOrUpdateLink(permissions, student);
    EXPECT_EQ(failureOf(token), nullptr);
    return token.result();
  }
};

TEST_F(ParentPortalSyncServiceTest, ANewLinkGetsA256BitTokenAndBothBackendRows) {
  // At 6 bits a character, 256 bits need 43 characters, since 42 hold only 252; the pattern below
  // asks for exactly that length.
  const QString token = create({u"attendance"_s, u"grades"_s});

  // 32 random bytes, URL-safe base64 without padding.
  EXPECT_TRUE(QRegularExpression(u"^[A-Za-z0-9_-]{43}$"_s).match(token).hasMatch()) << token.toStdString();
  const auto local = link(u"s1"_s);
  ASSERT_TRUE(local);
  EXPECT_EQ(local->token, token);
  // Permissions are kept locally as JSON text but sent to the backend as a real array, as the
  // check on the remote row shows.
  EXPECT_EQ(local->permissions, u"[\"attendance\",\"grades\"]"_s);
  EXPECT_TRUE(local->isActive);
  EXPECT_TRUE(local->isSynced);

  const PeerJson remoteLinks = peer.rows(u"parent_portal_links"_s);
  ASSERT_EQ(remoteLinks.size(), 1u);
  EXPECT_EQ(remoteLinks[0]["token"], token.toStdString());
  // The backend knows the teacher by the signed-in uid, not by the local teacher id "1".
  EXPECT_EQ(remoteLinks[0]["teacher_id"], "uid-teacher");
  EXPECT_EQ(remoteLinks[0]["student_id"], "s1");
  EXPECT_EQ(remoteLinks[0]["permissions"], PeerJson::array({"attendance", "grades"}));
  EXPECT_EQ(remoteLinks[0]["is_active"], true);
  const PeerJson data = remoteRows("student_portal_data", "student_id", u"s1"_s);
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0]["teacher_id"], "uid-teacher");
  EXPECT_TRUE(data[0]["data"].is_object());

  // The time sent is UTC with milliseconds; the peer stamps its own.
  PeerJson sent;
  // Keeps the last matching request. The log is used because the stored row carries the peer's
  // time instead of the one sent.
  for (const PeerRequest& r : peer.requests()) {
    if (r.path.contains(u"student_portal_data"_s)) sent = r.sentRow();
  }
  const QString updatedAt = QString::fromStdString(sent.value("updated_at", std::string()));
  EXPECT_EQ(updatedAt, kPortalSyncNow.toUTC().toString(Qt::ISODateWithMs));
  EXPECT_TRUE(updatedAt.endsWith(u'Z'));
  // The key has to be missing altogether; sending it as null would fail here.
  EXPECT_FALSE(sent.contains("published_report"));
}

TEST_F(ParentPortalSyncServiceTest, CreatingAgainKeepsTokenAndIdAndReplacesTheBackendRows) {
  const QString token = create({u"attendance"_s});
  const QString id = link(u"s1"_s)->id;

  // An empty list replaces the earlier permissions; it does not mean "leave them as they are".
  EXPECT_EQ(create({}), token);

  EXPECT_EQ(link(u"s1"_s)->id, id);
  EXPECT_EQ(link(u"s1"_s)->permissions, u"[]"_s);
  const PeerJson remoteLinks = peer.rows(u"parent_portal_links"_s);
  ASSERT_EQ(remoteLinks.size(), 1u);
  EXPECT_EQ(remoteLinks[0]["permissions"], PeerJson::array());
  EXPECT_EQ(peer.rows(u"student_portal_data"_s).size(), 1u);
}

TEST_F(ParentPortalSyncServiceTest, ARevokedLinkComesBackWithAFreshTokenAndTheOldOneStaysOff) {
  const QString oldToken = create({u"notes"_s});
  // Revoking clears both local marks and switches the backend row off.
  ASSERT_EQ(failureOf(sync->revokeLink(u"s1"_s)), nullptr);
  EXPECT_FALSE(link(u"s1"_s)->isActive);
  EXPECT_FALSE(link(u"s1"_s)->isSynced);
  EXPECT_EQ(remoteRows("parent_portal_links", "token", oldToken)[0]["is_active"], false);

  const QString newToken = create({u"notes"_s});

  // Reusing the old token would open the link again for anyone who still has it. The backend keeps
  // a row per token, so both can be looked up below.
  EXPECT_NE(newToken, oldToken);
  EXPECT_EQ(link(u"s1"_s)->token, newToken);
  EXPECT_EQ(remoteRows("parent_portal_links", "token", oldToken)[0]["is_active"], false);
  EXPECT_EQ(remoteRows("parent_portal_links", "token", newToken)[0]["is_active"], true);
}

TEST_F(ParentPortalSyncServiceTest, NothingIsUploadedWithoutAnActiveLinkOrATeacher) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"no link", [] {}},
      {"revoked link", [this] { putLink(u"s1"_s, u"tok0000001"_s, false, false); }},
      {"no teacher row",
       [this] {
         putLink(u"s1"_s, u"tok0000001"_s, true, false);
         // Nothing puts the teacher back, so this case has to stay last; one placed after it would
         // skip the upload for this reason instead of its own.
         c().execute("DELETE FROM teachers");
       }},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    // Removes the row left by the case before, so that the "revoked" and "no teacher" cases start
    // without a link.
    c().execute("DELETE FROM parent_portal_links");
    item.arrange();
    peer.clearRequests();
    // Having nothing to upload is not an error: the future finishes normally and no table is
    // contacted.
    EXPECT_EQ(failureOf(sync->syncPortalData(u"s1"_s)), nullptr);
    EXPECT_EQ(peer.requestCount(u"rest/v1"_s), 0);
  }
}

// With payments and notes unticked, neither the money nor the notes reach
// the backend; the backend refuses a document that still holds them.
TEST_F(ParentPortalSyncServiceTest, TheUploadedDocumentHoldsOnlyWhatTheLinkGrants) {
  // Gives the student a remark and a payment, so that their absence from the document comes from
  // the permissions and not from missing data.
  c().execute("UPDATE students SET notes = 'Private remark' WHERE id = 's1'");
  auto paidRow = PaymentsCompanion::insert(u"s1"_s, 250, kPortalSyncNow.addDays(-2));
  paidRow.id = u"p1"_s;
  c().insert(PaymentsTable::instance(), paidRow);

  create({u"attendance"_s, u"grades"_s, u"schedule"_s});

  const PeerJson data = remoteRows("student_portal_data", "student_id", u"s1"_s).at(0)["data"];
  // The withheld history is an empty list, while the totals and the notes are null.
  EXPECT_EQ(data["paymentHistory"], PeerJson::array());
  EXPECT_TRUE(data["totalPaid"].is_null());
  EXPECT_TRUE(data["availableCredit"].is_null());
  EXPECT_TRUE(data["notes"].is_null());
  EXPECT_EQ(data["studentName"], "Ali");
  EXPECT_EQ(ungrantedPortalSection(data, {u"attendance"_s, u"grades"_s, u"schedule"_s}), std::nullopt);

  // Ticking payments later sends them with the next upload.
  create({u"attendance"_s, u"payments"_s});
  const PeerJson widened = remoteRows("student_portal_data", "student_id", u"s1"_s).at(0)["data"];
  // The payment saved earlier now appears, though nothing about it changed; only the link's
  // permissions did.
  EXPECT_EQ(widened["paymentHistory"].size(), 1u);
  EXPECT_TRUE(widened["notes"].is_null());

  // A writer that ignored the grants is turned away.
  PeerJson leaking = widened;
  leaking["notes"] = "Private remark";
  const PeerJson row{{"student_id", "s1"}, {"teacher_id", "uid-teacher"}, {"data", leaking}};
  // Goes straight to the client, past the service that filters the document, so the refusal has to
  // come from the backend's own check.
  const std::exception_ptr refused =
      failureOf(client->upsert(u"student_portal_data"_s, row, BackendUpsertOptions{.onConflict = u"student_id"_s}));
  EXPECT_NE(refused, nullptr);
  // The refused write must also leave the stored document as it was.
  EXPECT_TRUE(remoteRows("student_portal_data", "student_id", u"s1"_s).at(0)["data"]["notes"].is_null());
}

TEST_F(ParentPortalSyncServiceTest, WithoutASignedInTeacherTheLinkStaysActiveAndUnsynced) {
  identity.user.reset();

  const std::exception_ptr error = failureOf(sync->createOrUpdateLink({u"grades"_s}, u"s1"_s));

  EXPECT_EQ(portalMessage(error), kSignInMessage);
  // The local link is made before the sign-in is checked, so it survives the failure. Being active
  // and not synced, it is what the retry looks for.
  ASSERT_TRUE(link(u"s1"_s));
  EXPECT_TRUE(link(u"s1"_s)->isActive);
  EXPECT_FALSE(link(u"s1"_s)->isSynced);
  EXPECT_EQ(peer.requestCount(u"rest/v1"_s), 0);
}

TEST_F(ParentPortalSyncServiceTest, AFailedDataUpsertLeavesTheRowUnsyncedWithTheUploadMessage) {
  peer.injectFault({PeerFault::Kind::serverError, u"student_portal_data"_s});

  const std::exception_ptr error = failureOf(sync->createOrUpdateLink({}, u"s1"_s));

  // Only the beginning is fixed; the text after the colon depends on the error.
  EXPECT_TRUE(portalMessage(error).startsWith(u"تعذر رفع بيانات البوابة إلى الخادم: "_s))
      << portalMessage(error).toStdString();
  // The token alone opens the portal, so it must not turn up in a message shown to the user.
  EXPECT_FALSE(portalMessage(error).contains(link(u"s1"_s)->token));
  EXPECT_FALSE(link(u"s1"_s)->isSynced);
  // The link row goes up before the data row, so an error on the second leaves one link and no
  // data.
  EXPECT_EQ(peer.rows(u"parent_portal_links"_s).size(), 1u);
  EXPECT_EQ(peer.rows(u"student_portal_data"_s).size(), 0u);
}

TEST_F(ParentPortalSyncServiceTest, AFailedRevocationUploadIsOnlyLoggedAndNotRetried) {
  const QString token = create({});
  // Limited to PATCH, the request that switches the backend row off.
  peer.injectFault({PeerFault::Kind::serverError, u"parent_portal_links"_s, "PATCH"});

  EXPECT_EQ(failureOf(sync->revokeLink(u"s1"_s)), nullptr);

  EXPECT_FALSE(link(u"s1"_s)->isActive);
  EXPECT_EQ(remoteRows("parent_portal_links", "token", token)[0]["is_active"], true);
  // The retry list takes active links only, so a revoked one does not enter it.
  EXPECT_TRUE(links().getUnsyncedActiveLinks().empty());
}

TEST_F(ParentPortalSyncServiceTest, ARevocationDuringTheUploadIsNotUndoneByTheSyncedMark) {
  const QString token = create({});
  peer.injectFault({PeerFault::Kind::delay, u"student_portal_data"_s, {}, 1, std::chrono::milliseconds(300)});
  const QFuture<void> upload = sync->syncPortalData(u"s1"_s);
  // Changes the row through the DAO while the data request is held for 300 ms. The service learns
  // nothing of it and finishes the upload as if the link were still active.
  links().revokeLinkForStudent(u"s1"_s);

  EXPECT_EQ(failureOf(upload), nullptr);

  const auto local = link(u"s1"_s);
  EXPECT_FALSE(local->isActive);
  // Marking the row synced at the end must not touch a link revoked in the meantime.
  EXPECT_FALSE(local->isSynced);
  EXPECT_EQ(local->token, token);
}

TEST_F(ParentPortalSyncServiceTest, NewLinksGetLongTokensThatDiffer) {
  QSet<QString> seen;
  for (int i = 0; i < 20; ++i) {
    const QString student = u"s"_s + QString::number(i + 1);
    // The fixture already has s1 and s2, so rows are added from the third round on, for s3 to s20.
    if (i >= 2) c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', 'Extra')", {student});
    const QString token = create({u"attendance"_s}, student);
    ASSERT_TRUE(QRegularExpression(u"^[A-Za-z0-9_-]{43}$"_s).match(token).hasMatch()) << token.toStdString();
    seen.insert(token);
  }
  // A set drops duplicates, so 20 entries mean that no two tokens were equal.
  EXPECT_EQ(seen.size(), 20);
}

}  // namespace
}  // namespace quorvi::testing
