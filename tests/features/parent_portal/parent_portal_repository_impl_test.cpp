/*
 * Runs the guardian portal repository against the simulated backend inside the rig and checks what
 * it returns, what it stores on the device and what it sends. The state that ties the calls
 * together is the stored session token: initGuardianSession creates or reuses it, and
 * getPortalDataForSession and addStudentToSession need it, so tests of those two open a session
 * first unless its absence is the point. Failures arrive as the error side of a Result whose
 * message is a code, such as SESSION_EXPIRED, or a text naming the bad field. The closing tests
 * read the portal document's accessors directly and check how the simulated backend filters
 * uploaded tables.
 */
#include "guardian_portal_test_support.h"
#include "parent_portal_backend_tables.h"

#include "core/error/exceptions.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::GuardianPortalRig;

// googletest builds a new fixture object for each TEST_F, so each test starts with its own rig;
// the first test's check that no token is stored yet relies on that.
class ParentPortalRepositoryImplTest : public ::testing::Test {
protected:
  GuardianPortalRig rig;
};

TEST_F(ParentPortalRepositoryImplTest, FirstOpeningStoresANewSessionTokenAndLaterOnesReuseIt) {
  EXPECT_FALSE(rig.storedToken());
  const auto first = rig.await(rig.repository->initGuardianSession(u"tok-omar"_s));
  ASSERT_TRUE(first.has_value()) << first.error().message().toStdString();
  const std::optional<QString> token = rig.storedToken();
  ASSERT_TRUE(token);
  // fromString gives a null UUID for text it cannot parse, so the null check below is the check of
  // the format. Random is version 4.
  const QUuid uuid = QUuid::fromString(*token);
  EXPECT_FALSE(uuid.isNull());
  EXPECT_EQ(uuid.version(), QUuid::Random);
  // fromString also accepts the braced form, so the parse above would not notice braces; this line
  // pins the bare form.
  EXPECT_FALSE(token->contains(u'{'));
  EXPECT_EQ(first->first.sessionToken, *token);
  // The fields are student id, link token and name, in that order.
  EXPECT_EQ(first->first.linkedStudents,
            (QList<LinkedStudent>{{u"s-omar"_s, u"tok-omar"_s, u"عمر خالد"_s}}));
  EXPECT_EQ(first->second.studentName(), u"عمر خالد"_s);

  const auto second = rig.await(rig.repository->initGuardianSession(u"tok-mona"_s));
  ASSERT_TRUE(second.has_value());
  // Compares two optionals, so a token that was lost fails here as well as one that was replaced.
  EXPECT_EQ(rig.storedToken(), token);
  // Both links were opened under one session token, so the backend's list grows from Omar alone to
  // Omar and Mona.
  EXPECT_EQ(second->first.linkedStudents.size(), 2);
  // Looks at the backend's side: a repository that stored one token but sent another would pass
  // the checks above and fail here.
  EXPECT_EQ(rig.portal.sessionTokensSeen(), (QStringList{*token, *token}));
}

TEST_F(ParentPortalRepositoryImplTest, DocumentWithoutDataKeyIsUsedAsItIsAndMissingTokenBecomesTheStudentId) {
  rig.portal.setWrapDocument(false);
  // The link token and the student id differ on purpose. With sendToken off the reply carries no
  // token, so the expected "s-ali" can only have come from the student id.
  rig.portal.addLink({.token = u"tok-ali"_s, .studentId = u"s-ali"_s, .studentName = u"علي"_s,
                      .document = testing::PeerJson{{"studentName", "علي"}, {"balance", 10.5}},
                      .sendToken = false});
  const auto opened = rig.await(rig.repository->initGuardianSession(u"tok-ali"_s));
  ASSERT_TRUE(opened.has_value()) << opened.error().message().toStdString();
  EXPECT_EQ(opened->first.linkedStudents.front().token, u"s-ali"_s);
  EXPECT_EQ(opened->second.studentName(), u"علي"_s);
  ASSERT_TRUE(opened->second.balance());
  // The number keeps its written form, 10.5, with no rounding or currency added.
  EXPECT_EQ(opened->second.balance()->text(), u"10.5"_s);

  // The later read has its own reply to unpack, so it must accept the bare document too.
  const auto read = rig.await(rig.repository->getPortalDataForSession(u"s-ali"_s));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->studentName(), u"علي"_s);
}

TEST_F(ParentPortalRepositoryImplTest, FailuresBecomeServerFailuresWithTheirCodes) {
  struct Case {
    const char* name;
    // May be empty. The loop tests it before the call, because calling an empty std::function
    // throws.
    std::function<void(GuardianPortalRig&)> arrange;
    std::function<QFuture<QString>(GuardianPortalRig&)> act;
    QString expected;
  };
  // Builds the act step for one token. The token is captured by value since the step runs later,
  // from the table. Success maps to an empty string, so a call that wrongly succeeds shows up as
  // "" against the expected code.
  const auto initMessage = [](const QString& token) {
    return [token](GuardianPortalRig& r) {
      return r.repository->initGuardianSession(token).then(
          [](const Result<std::pair<GuardianSession, PortalData>>& result) {
        return result ? QString() : result.error().message();
      });
    };
  };
  // The student is fixed to s-omar; the arrange step alone decides why the read fails.
  const auto readMessage = [](GuardianPortalRig& r) {
    return r.repository->getPortalDataForSession(u"s-omar"_s).then([](const Result<PortalData>& result) {
      return result ? QString() : result.error().message();
    });
  };
  const auto addMessage = [](const QString& code, const QString& phone) {
    return [code, phone](GuardianPortalRig& r) {
      return r.repository->addStudentToSession(code, phone).then([](const Result<LinkedStudent>& result) {
        return result ? QString() : result.error().message();
      });
    };
  };
  const auto opened = [](GuardianPortalRig& r) { r.await(r.repository->initGuardianSession(u"tok-omar"_s)); };
  // The same cause gives a different code per call. Without a stored token a read says
  // SESSION_EXPIRED but an add says SESSION_NOT_FOUND; an empty reply becomes PORTAL_NOT_FOUND on
  // opening, FAILED_TO_SWITCH on reading and VERIFICATION_FAILED on adding. Screens choose their
  // text by these codes.
  const std::vector<Case> cases = {
      {"unknown token: the function's raised text", {}, initMessage(u"nope"_s), u"PORTAL_NOT_FOUND"_s},
      {"inactive link", [](GuardianPortalRig& r) { r.portal.setActive(u"tok-omar"_s, false); },
       initMessage(u"tok-omar"_s), u"PORTAL_NOT_FOUND"_s},
      {"init answered nothing", [](GuardianPortalRig& r) { r.portal.answerNothing(u"guardian_session_init"_s); },
       initMessage(u"tok-omar"_s), u"PORTAL_NOT_FOUND"_s},
      {"read without a stored token", {}, readMessage, u"SESSION_EXPIRED"_s},
      {"read of a student not tied to the session",
       [](GuardianPortalRig& r) { r.await(r.repository->initGuardianSession(u"tok-mona"_s)); }, readMessage,
       u"FAILED_TO_SWITCH"_s},
      {"read answered nothing",
       [opened](GuardianPortalRig& r) {
         // The session must be opened before the reply is emptied; without a stored token the read
         // would stop earlier, with SESSION_EXPIRED.
         opened(r);
         r.portal.answerNothing(u"get_parent_portal_for_session"_s);
       },
       readMessage, u"FAILED_TO_SWITCH"_s},
      {"add without a stored token", {}, addMessage(u"1002"_s, u"01012345678"_s), u"SESSION_NOT_FOUND"_s},
      {"add with a wrong phone: the reply's error", opened, addMessage(u"1002"_s, u"0100"_s),
       u"INVALID_CREDENTIALS"_s},
      {"add answered nothing",
       [opened](GuardianPortalRig& r) {
         // Same order as for the read: with no session the add would end in SESSION_NOT_FOUND and
         // never meet the empty reply.
         opened(r);
         r.portal.answerNothing(u"guardian_session_add_student"_s);
       },
       addMessage(u"1002"_s, u"01012345678"_s), u"VERIFICATION_FAILED"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own rig, since revoked links, emptied replies and a stored token would
    // otherwise carry over into the next row.
    GuardianPortalRig fresh;
    if (c.arrange) c.arrange(fresh);
    EXPECT_EQ(fresh.await(c.act(fresh)), c.expected);
  }
}

TEST_F(ParentPortalRepositoryImplTest, ReadingAfterTheStoreLostTheTokenCallsNoBackend) {
  rig.await(rig.repository->initGuardianSession(u"tok-omar"_s));
  rig.forgetToken();
  // Drops the opening's request from the log, so the zero below speaks for the read alone.
  rig.peer.clearRequests();
  const auto read = rig.await(rig.repository->getPortalDataForSession(u"s-omar"_s));
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error(), ServerFailure(u"SESSION_EXPIRED"_s));
  EXPECT_EQ(rig.peer.requestCount(), 0);
}

TEST_F(ParentPortalRepositoryImplTest, AddingAStudentTiesItToTheSessionWithTrimmedValuesAsSent) {
  const auto opened = rig.await(rig.repository->initGuardianSession(u"tok-omar"_s));
  ASSERT_TRUE(opened.has_value());
  const auto added = rig.await(rig.repository->addStudentToSession(u"1002"_s, u"01012345678"_s));
  ASSERT_TRUE(added.has_value()) << added.error().message().toStdString();
  // The reply brings the new student's own link token, which the guardian never typed and which a
  // later switch needs.
  EXPECT_EQ(*added, (LinkedStudent{u"s-mona"_s, u"tok-mona"_s, u"منى خالد"_s}));
  EXPECT_EQ(rig.portal.linkedStudents(opened->first.sessionToken), (QStringList{u"s-omar"_s, u"s-mona"_s}));
  // Nothing was sent after the add, so the last request is the add's. The whole object is
  // compared, so an extra or renamed parameter fails too.
  const auto sent = rig.peer.requests().last().sentRow();
  EXPECT_EQ(sent, (testing::PeerJson{{"p_session_token", opened->first.sessionToken.toStdString()},
                                     {"p_student_code", "1002"},
                                     {"p_parent_phone", "01012345678"}}));
}

TEST(ParentPortalRemoteDataSourceImplTest, ReplyWithoutAStudentNameIsAnError) {
  GuardianPortalRig rig;
  // The student entry has an id but neither token nor name. A missing token is tolerated and
  // replaced by the student id, so the name is what makes this reply an error.
  rig.peer.addProcedure(u"guardian_session_init"_s, [](testing::PeerCall&) {
    return testing::PeerReply::json(
        200, testing::PeerJson{{"linkedStudents", {{{"studentId", "s1"}}}}, {"portalData", testing::PeerJson::object()}});
  });
  const auto opened = rig.await(rig.repository->initGuardianSession(u"t"_s));
  ASSERT_FALSE(opened.has_value());
  // A malformed reply ends as a failure value like a refused one, and no exception comes out of
  // the future.
  EXPECT_TRUE(opened.error().is<ServerFailure>());
  EXPECT_TRUE(opened.error().message().contains(u"studentName"_s)) << opened.error().message().toStdString();
}

TEST(PortalDataTest, AccessorsReadTheDocument) {
  const PortalData data(testing::guardianDocument(u"عمر"_s));
  EXPECT_EQ(data.teacherName(), u"أ. سامح"_s);
  EXPECT_EQ(data.totalSessions()->text(), u"12"_s);
  const auto summary = data.performanceSummary();
  ASSERT_TRUE(summary);
  EXPECT_DOUBLE_EQ(*summary->overallScore(), 84.5);
  EXPECT_DOUBLE_EQ(*summary->homeworkScore(), 75.0);
  // The summary exists but holds no exam score; absence stays an empty optional and is not turned
  // into 0.
  EXPECT_FALSE(summary->examScore());
  EXPECT_EQ(summary->category(), u"veryGood"_s);
  EXPECT_TRUE(summary->hasEnoughData());
  // The sign survives in the data; the content view shows the direction as an arrow instead.
  EXPECT_DOUBLE_EQ(*summary->trendPercentageChange(), -12.4);
  EXPECT_EQ(summary->trendDirection(), u"down"_s);

  // Values of the wrong type read as absent: a text where the summary object belongs, and a quoted
  // "12" where a number belongs.
  const PortalData sparse(testing::PeerJson{{"performanceSummary", "n/a"}, {"totalSessions", "12"}});
  EXPECT_FALSE(sparse.performanceSummary());
  EXPECT_FALSE(sparse.totalSessions());
  // Direction and percentage are read independently, so one can be present without the other, and
  // a null hasEnoughData counts as false.
  const PortalPerformanceSummary noTrend(testing::PeerJson{{"trend", {{"direction", "up"}}}, {"hasEnoughData", nullptr}});
  EXPECT_FALSE(noTrend.hasEnoughData());
  EXPECT_FALSE(noTrend.trendPercentageChange());
  EXPECT_EQ(noTrend.trendDirection(), u"up"_s);
}

// The backend stand-in's reading of the uploaded tables, as the road meets it.
TEST(GuardianPortalBackendTest, AnUploadedLinkOpensWithOnlyTheSectionsItsPermissionsGrant) {
  GuardianPortalRig rig;
  testing::addParentPortalBackendTables(rig.peer);
  rig.portal.servesUploadedLinks();
  // Link l1 is active and grants attendance and payments; l2 is inactive, to be refused at the
  // end.
  rig.peer.putRows(QString::fromLatin1(testing::kPortalLinksTable), testing::PeerJson::parse(R"j([
      {"id":"l1","token":"tok-up","teacher_id":"t","student_id":"s-up","permissions":["attendance","payments"],"is_active":true},
      {"id":"l2","token":"tok-off","teacher_id":"t","student_id":"s-off","permissions":[],"is_active":false}])j"));
  testing::PeerJson doc = testing::guardianDocument(u"يوسف"_s);
  doc["notes"] = "hidden";
  doc["exams"] = testing::PeerJson::array();
  // The data row carries the same student and teacher ids as link l1.
  rig.peer.putRows(QString::fromLatin1(testing::kPortalDataTable),
                   testing::PeerJson::array({{{"id", "d1"}, {"student_id", "s-up"}, {"teacher_id", "t"}, {"data", doc}}}));

  const auto opened = rig.await(rig.repository->initGuardianSession(u"tok-up"_s));
  ASSERT_TRUE(opened.has_value()) << opened.error().message().toStdString();
  EXPECT_EQ(opened->first.linkedStudents, (QList<LinkedStudent>{{u"s-up"_s, u"tok-up"_s, u"يوسف"_s}}));
  const testing::PeerJson& sent = opened->second.json();
  EXPECT_EQ(sent["studentName"], "يوسف");
  // Session totals and the balance come through with the two granted permissions, while the
  // performance summary, exams and the added notes are held back although the stored document has
  // them.
  EXPECT_TRUE(sent.contains("totalSessions"));
  EXPECT_TRUE(sent.contains("balance"));
  EXPECT_FALSE(sent.contains("performanceSummary"));
  EXPECT_FALSE(sent.contains("exams"));
  EXPECT_FALSE(sent.contains("notes"));
  const auto read = rig.await(rig.repository->getPortalDataForSession(u"s-up"_s));
  ASSERT_TRUE(read.has_value());
  // The read by student id goes down another road than the opening by token, and must apply the
  // same filter.
  EXPECT_EQ(read->json(), sent);
  // Seeded links still answer; an inactive uploaded one is refused.
  EXPECT_TRUE(rig.await(rig.repository->initGuardianSession(u"tok-omar"_s)).has_value());
  EXPECT_FALSE(rig.await(rig.repository->initGuardianSession(u"tok-off"_s)).has_value());
}

}  // namespace
}  // namespace quorvi
