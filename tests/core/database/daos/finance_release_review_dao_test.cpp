// Release reviews: one active review per due, the keep / release / moot
// states, and the live list of waiting reviews.
#include "core/database/daos/finance_release_review_dao.h"

#include "ledger_fixture.h"

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::processEvents;
using testing::rowsOf;

// Adds two dues of 100 before each test, because a review can only refer to a due that exists.
class FinanceReleaseReviewDaoTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    addDue(u"d1"_s, 100);
    addDue(u"d2"_s, 100);
  }
  FinanceReleaseReviewDao& reviews() { return db->financeReleaseReviewDao(); }
  // Holds 60 of the 100 by default, with a session id made from the due, such as "lesson-d1". The
  // student is always s1.
  void hold(const QString& due, qint64 amount = 60) {
    reviews().hold(u"USD"_s, amount, due, u"lesson-"_s + due, u"s1"_s);
  }
  /// resolution|active|resolved of each review of the due, oldest first.
  QStringList states(const QString& due) {
    // The row id breaks ties between reviews created within one second. A released review reads
    // "released|0|1", a waiting one "-|1|0".
    return rowsOf(c(), u"SELECT COALESCE(resolution, '-'), active, resolved_at IS NOT NULL FROM"
                       " finance_release_reviews WHERE obligation_id = '"_s +
                           due + u"' ORDER BY created_at, rowid"_s);
  }
  // Call it only while the due has an active review, since the result is used unchecked. Fetch the
  // id before resolving: once released, the review is no longer found this way.
  QString reviewOf(const QString& due) {
    return c().scalar("SELECT id FROM finance_release_reviews WHERE obligation_id = ? AND active = 1", {due})->toText();
  }
};

TEST_F(FinanceReleaseReviewDaoTest, HoldKeepsOneActiveReviewPerDue) {
  EXPECT_FALSE(reviews().isHeld(u"d1"_s));
  hold(u"d1"_s);
  // The second hold is ignored rather than merged: the row checked below still has 60, not 99.
  hold(u"d1"_s, 99);
  EXPECT_TRUE(reviews().isHeld(u"d1"_s));
  EXPECT_EQ(rowsOf(c(), u"SELECT obligation_id, student_id, session_id, held_amount, currency, active,"
                         " resolution IS NULL FROM finance_release_reviews"_s),
            QStringList{u"d1|s1|lesson-d1|60|USD|1|1"_s});

  // Kept: still active, so a hold adds nothing.
  ASSERT_EQ(reviews().resolve(reviewOf(u"d1"_s), u"kept"_s), 1);
  hold(u"d1"_s);
  EXPECT_EQ(states(u"d1"_s), QStringList{u"kept|1|1"_s});
  // Released: inactive, so a later hold starts a new waiting review.
  hold(u"d2"_s);
  ASSERT_EQ(reviews().resolve(reviewOf(u"d2"_s), u"released"_s), 1);
  EXPECT_FALSE(reviews().isHeld(u"d2"_s));
  hold(u"d2"_s);
  // The released review stays as history and the new hold adds a second row, so one due may have
  // many reviews but one active.
  EXPECT_EQ(states(u"d2"_s), (QStringList{u"released|0|1"_s, u"-|1|0"_s}));

  // A due that does not exist fails on its key.
  EXPECT_THROW(hold(u"missing"_s), std::exception);
}

TEST_F(FinanceReleaseReviewDaoTest, ResolveStaysActiveOnlyForExactlyKept) {
  const char* texts[] = {"kept", "Kept", "KEPT", "released", "moot", ""};
  for (const char* text : texts) {
    // Each round needs an empty table. The review left by "kept" stays active and would make the
    // next hold add nothing.
    c().execute("DELETE FROM finance_release_reviews");
    hold(u"d1"_s);
    const QString id = reviewOf(u"d1"_s);
    // Any text is accepted and stored as given, even an empty one. Only the exact lower-case
    // "kept" leaves the review active, so "Kept" closes it.
    EXPECT_EQ(reviews().resolve(id, QString::fromLatin1(text)), 1) << text;
    const auto row = reviews().byId(id);
    ASSERT_TRUE(row) << text;
    EXPECT_EQ(row->active, qstrcmp(text, "kept") == 0) << text;
    EXPECT_EQ(row->resolution, std::optional<QString>(QString::fromLatin1(text))) << text;
    EXPECT_TRUE(row->resolvedAt) << text;
  }
  // An unknown id is reported by a count of 0, not by an exception.
  EXPECT_EQ(reviews().resolve(u"nope"_s, u"kept"_s), 0);
  EXPECT_FALSE(reviews().byId(u"nope"_s));
}

TEST_F(FinanceReleaseReviewDaoTest, ClearForValidDueMakesWaitingMootAndKeptInactive) {
  hold(u"d1"_s);
  hold(u"d2"_s);
  const QString kept = reviewOf(u"d2"_s);
  reviews().resolve(kept, u"kept"_s);
  // A recognisable resolution time. It must still be 1000 after the clearing, which shows that a
  // decided review is closed without a new stamp or resolution.
  c().execute("UPDATE finance_release_reviews SET resolved_at = 1000 WHERE id = ?", {kept});

  reviews().clearForValidDue(u"d1"_s);
  reviews().clearForValidDue(u"d2"_s);
  // A due without reviews is accepted and changes nothing.
  reviews().clearForValidDue(u"no-reviews"_s);
  EXPECT_EQ(states(u"d1"_s), QStringList{u"moot|0|1"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT resolution, active, resolved_at FROM finance_release_reviews WHERE id = '"_s + kept +
                             u"'"_s),
            QStringList{u"kept|0|1000"_s});
}

TEST_F(FinanceReleaseReviewDaoTest, DefaultsOfAnInsertedReview) {
  // Inserts through the connection instead of hold() to see the defaults themselves: currency EGP
  // rather than the USD that hold() passes, and an active review with no session or resolution.
  c().insert(FinanceReleaseReviewsTable::instance(), FinanceReleaseReviewsCompanion::insert(u"d1"_s, u"s1"_s, 5));
  EXPECT_EQ(rowsOf(c(), u"SELECT currency, session_id, active, resolution, created_at > 0 FROM"
                         " finance_release_reviews"_s),
            QStringList{u"EGP|∅|1|∅|1"_s});
}

TEST_F(FinanceReleaseReviewDaoTest, WatchWaitingEmitsOnHoldAndOnRelease) {
  // Declared before the subscription, whose callback writes to it, so it is destroyed after it.
  std::vector<QStringList> emitted;
  const Subscription sub = reviews().watchWaiting().listen([&](const std::vector<FinanceReleaseReviewRow>& rows) {
    QStringList dues;
    for (const auto& r : rows) dues << r.obligationId;
    emitted.push_back(dues);
  });
  // Emissions are read only after events have been processed. The first arrives without any change
  // and is an empty list.
  processEvents();
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(emitted.back(), QStringList{});

  hold(u"d2"_s);
  processEvents();
  // Both holds could fall in the same second. Dating d2 back fixes the expected order, oldest
  // first.
  c().execute("UPDATE finance_release_reviews SET created_at = 100");  // d2 is the older one
  hold(u"d1"_s);
  processEvents();
  EXPECT_EQ(emitted.back(), (QStringList{u"d2"_s, u"d1"_s}));

  // The release action: resolve and invalidate in one transaction.
  const QString id = reviewOf(u"d2"_s);
  // Only growth is checked below, so the test doesn't depend on how many emissions one transaction
  // causes.
  const auto before = emitted.size();
  c().transaction([&] {
    reviews().resolve(id, u"released"_s);
    billing().invalidateObligation(u"d2"_s);
  });
  processEvents();
  EXPECT_GT(emitted.size(), before);
  EXPECT_EQ(emitted.back(), QStringList{u"d1"_s});

  // Keeping leaves the review active but decided, so it leaves this list: waiting means active
  // without a resolution.
  reviews().resolve(reviewOf(u"d1"_s), u"kept"_s);
  processEvents();
  EXPECT_EQ(emitted.back(), QStringList{});
}

}  // namespace
}  // namespace quorvi
