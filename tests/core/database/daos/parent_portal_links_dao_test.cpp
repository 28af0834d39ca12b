/*
 * Exercises the portal link DAO against a fixture database that holds students s1 and s2. Most
 * tests write through createLink, which reads the student's stored link first and passes its id
 * and token back, so that a second call lands on the same row. Between DAO calls raw SQL plants
 * known timestamps, and a later read then shows which columns a write touched. Row counts tell an
 * update from an insert and show that a refused write stored nothing.
 */
#include "core/database/daos/parent_portal_links_dao.h"
#include "core/database/database_exceptions.h"

#include "core_dao_fixture.h"

#include <QRegularExpression>
#include <QSet>

namespace quorvi::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

class ParentPortalLinksDaoTest : public CoreDaoFixture {
protected:
  void SetUp() override {
    CoreDaoFixture::SetUp();
    // A link needs an existing student: BadLinksWriteNothing shows the write refused for an
    // unknown id.
    addStudent(QStringLiteral("s1"));
    addStudent(QStringLiteral("s2"));
  }
  ParentPortalLinksDao& dao() { return db->parentPortalLinksDao(); }

  /// What the portal feature writes when it creates or changes a link.
  void createLink(const QString& student, const QString& permissions = QStringLiteral(R"(["attendance"])")) {
    // The lookup returns revoked links too, so reactivating reuses the old id and hands in the old
    // token. createdAt and lastVisitedAt stay unset, which is what UpsertKeepsAbsentColumns relies
    // on.
    const auto existing = dao().getLinkForStudent(student);
    ParentPortalLinksCompanion link;
    if (existing) link.id = existing->id;
    link.studentId = student;
    link.token = existing ? existing->token : ParentPortalLinksDao::newToken();
    link.permissions = permissions;
    link.isActive = true;
    link.updatedAt = QDateTime::currentDateTime();
    link.isSynced = false;
    dao().createOrUpdateLink(link);
  }
};

TEST_F(ParentPortalLinksDaoTest, TokensAreLongRandomAndUrlSafe) {
  QSet<QString> seen;
  // Letters, digits, '-' and '_' need no escaping in a URL; '+', '/' and '=' would fail the match.
  const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
  for (int i = 0; i < 200; ++i) {
    const QString token = ParentPortalLinksDao::newToken();
    EXPECT_TRUE(urlSafe.match(token).hasMatch()) << token.toStdString();
    seen.insert(token);
  }
  // The set drops repeats, so a size of 200 means that no two tokens were equal.
  EXPECT_EQ(seen.size(), 200);
}

TEST_F(ParentPortalLinksDaoTest, UpsertKeepsAbsentColumns) {
  createLink(QStringLiteral("s1"));
  // Fixed values that createLink never sends; finding them after the second write proves that
  // absent columns were kept.
  c().execute("UPDATE parent_portal_links SET created_at = 1000, last_visited_at = 2000");
  const auto first = dao().getLinkForStudent(QStringLiteral("s1"));
  createLink(QStringLiteral("s1"), QStringLiteral(R"(["grades"])"));
  const auto second = dao().getLinkForStudent(QStringLiteral("s1"));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, first->id);
  EXPECT_EQ(second->token, first->token);
  EXPECT_EQ(second->permissions, uR"(["grades"])");
  EXPECT_EQ(second->createdAt.toSecsSinceEpoch(), 1000);
  EXPECT_EQ(second->lastVisitedAt->toSecsSinceEpoch(), 2000);
  EXPECT_EQ(rows(QStringLiteral("parent_portal_links")), 1);
}

TEST_F(ParentPortalLinksDaoTest, RevokeAndReactivateGivesAFreshToken) {
  dao().revokeLinkForStudent(QStringLiteral("s1"));  // no link: nothing happens
  EXPECT_EQ(rows(QStringLiteral("parent_portal_links")), 0);

  createLink(QStringLiteral("s1"));
  const auto active = dao().getLinkForStudent(QStringLiteral("s1"));
  EXPECT_EQ(dao().getUnsyncedActiveLinks().size(), 1u);
  // Backdated so that a revoke which stamped the current time would show up in the check for 1000
  // below.
  c().execute("UPDATE parent_portal_links SET updated_at = 1000");

  dao().revokeLinkForStudent(QStringLiteral("s1"));
  const auto revoked = dao().getLinkForStudent(QStringLiteral("s1"));
  ASSERT_TRUE(revoked);
  EXPECT_FALSE(revoked->isActive);
  EXPECT_FALSE(revoked->isSynced);
  EXPECT_EQ(revoked->updatedAt.toSecsSinceEpoch(), 1000);
  // The link is still unsynced, so it drops out of this list only because it is inactive.
  EXPECT_TRUE(dao().getUnsyncedActiveLinks().empty());

  // createLink passes the revoked token back in, so the different token expected below must come
  // from createOrUpdateLink itself, when an inactive link becomes active.
  createLink(QStringLiteral("s1"));
  const auto again = dao().getLinkForStudent(QStringLiteral("s1"));
  EXPECT_TRUE(again->isActive);
  EXPECT_EQ(again->id, active->id);
  EXPECT_NE(again->token, active->token);

  // Marking the active link synced keeps its token.
  ParentPortalLinksCompanion synced;
  synced.id = again->id;
  synced.studentId = again->studentId;
  synced.token = again->token;
  synced.permissions = again->permissions;
  synced.isActive = true;
  synced.isSynced = true;
  dao().createOrUpdateLink(synced);
  EXPECT_EQ(dao().getLinkForStudent(QStringLiteral("s1"))->token, again->token);
  EXPECT_TRUE(dao().getUnsyncedActiveLinks().empty());
}

TEST_F(ParentPortalLinksDaoTest, LinksForStudents) {
  EXPECT_TRUE(dao().getLinksForStudents({}).empty());
  createLink(QStringLiteral("s1"));
  createLink(QStringLiteral("s2"));
  // A repeated id yields its link once, and an id without a link adds nothing.
  EXPECT_EQ(dao().getLinksForStudents({u"s1"_s, u"s1"_s}).size(), 1u);
  EXPECT_EQ(dao().getLinksForStudents({u"s1"_s, u"s2"_s, u"none"_s}).size(), 2u);
}

TEST_F(ParentPortalLinksDaoTest, BadLinksWriteNothing) {
  createLink(QStringLiteral("s1"));
  const QString taken = dao().getLinkForStudent(QStringLiteral("s1"))->token;
  // s2 has no link yet, so the only clash is the token, which s1 already holds.
  ParentPortalLinksCompanion duplicate = ParentPortalLinksCompanion::insert(u"s2"_s, taken, u"[]"_s);
  EXPECT_THROW(dao().createOrUpdateLink(duplicate), SqliteException);
  ParentPortalLinksCompanion orphan = ParentPortalLinksCompanion::insert(u"nobody"_s, u"tok"_s, u"[]"_s);
  EXPECT_THROW(dao().createOrUpdateLink(orphan), SqliteException);
  // The missing token is reported as InvalidDataException, unlike the two database refusals above.
  ParentPortalLinksCompanion noToken;
  noToken.studentId = QStringLiteral("s2");
  noToken.permissions = QStringLiteral("[]");
  EXPECT_THROW(dao().createOrUpdateLink(noToken), InvalidDataException);
  EXPECT_EQ(rows(QStringLiteral("parent_portal_links")), 1);
}

TEST_F(ParentPortalLinksDaoTest, DeletingTheStudentRemovesItsLinks) {
  createLink(QStringLiteral("s1"));
  // Plain SQL on the students table, so the link's removal is the database's work and not a DAO
  // call's.
  c().execute("DELETE FROM students WHERE id = 's1'");
  EXPECT_EQ(rows(QStringLiteral("parent_portal_links")), 0);
}

}  // namespace
}  // namespace quorvi::testing
