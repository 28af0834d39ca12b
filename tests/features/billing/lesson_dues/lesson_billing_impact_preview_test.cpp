// The lesson billing impact preview against what the reconcile then does:
// for each case the preview is taken, the change is made and reconciled,
// and the dues that lost their reason must show exactly the previewed
// amounts. Also private re-pricing.
#include "lesson_due_fixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace quorvi {

// GoogleTest finds this through the argument's namespace, so it has to stay outside the unnamed
// one; failures then print amounts and currency instead of raw bytes.
inline void PrintTo(const LessonBillingImpact& i, std::ostream* os) {
  *os << "{" << i.droppedAmount << ", " << i.creditedAmount << ", " << i.monthlyFeeContinues << ", "
      << i.currency.toStdString();
  for (const LessonBillingImpact& other : i.otherCurrencies) {
    *os << "; ";
    PrintTo(other, os);
  }
  *os << "}";
}

namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

class LessonBillingImpactPreviewFixture : public testing::LessonDueFixture {
protected:
  void SetUp() override {
    LessonDueFixture::SetUp();
    setStudent(u"s1"_s, u"per_session"_s);
    setStudent(u"s2"_s, u"per_session"_s);
  }

  /// Live dues with what they hold.
  QHash<QString, std::pair<qint64, qint64>> liveDues() {
    // A deleted due is missing from the map, which is how the comparison further down spots the
    // ones that were dropped.
    QHash<QString, std::pair<qint64, qint64>> out;
    for (const QString& line : testing::rowsOf(c(), u"SELECT id, adjusted_amount FROM billing_obligations "
                                                   "WHERE is_deleted = 0"_s)) {
      // rowsOf joins columns with a bar, so "id|100" splits into the id and 100; what is paid
      // comes from the DAO.
      const QString id = line.section(u'|', 0, 0);
      out.insert(id, {line.section(u'|', 1, 1).toLongLong(), billing().allocatedAmount(id)});
    }
    return out;
  }
};

// A case describes one change: with an attendee and a status it is that student's attendance, with
// a status alone the lesson's own, and with deleteLesson the whole lesson goes.
struct PreviewCase {
  const char* name;
  /// Builds the lessons and attendance; every lesson is then reconciled.
  std::function<void(testing::LessonDueFixture&)> setUp;
  /// Then paid: due id and amount, one payment each.
  std::vector<std::pair<QString, qint64>> payments;
  QString lesson;
  std::optional<QString> attendee;
  bool deleteLesson = false;
  std::optional<QString> newStatus;
  LessonBillingImpact expected;
};


// Dropped is what was owed less what was paid, and credited is what was paid: a due of 100 with 40
// paid gives 60 and 40. An empty expected means that the change drops no due.
std::vector<PreviewCase> previewCases() {
  return {
      {"paid private lesson turned absent", [](testing::LessonDueFixture& f) {
         f.addLesson({.id = u"L"_s, .student = u"s1"_s});
       }, {{billing_obligation_id::session(u"s1"_s, u"L"_s), 40}}, u"L"_s, std::nullopt, false, u"absent"_s, {60, 40, false, u"EGP"_s}},
      {"unpaid private lesson turned absent", [](testing::LessonDueFixture& f) {
         f.addLesson({.id = u"L"_s, .student = u"s1"_s, .currency = u"USD"_s});
       }, {}, u"L"_s, std::nullopt, false, u"absent"_s, {100, 0, false, u"USD"_s}},
      {"same status", [](testing::LessonDueFixture& f) {
         f.addLesson({.id = u"L"_s, .student = u"s1"_s});
       }, {}, u"L"_s, std::nullopt, false, u"attended"_s, {}},
      {"unpriced lesson deleted", [](testing::LessonDueFixture& f) {
         f.addLesson({.id = u"L"_s, .student = u"s1"_s, .price = std::nullopt});
       }, {}, u"L"_s, std::nullopt, true, std::nullopt, {}},
      {"group attendee attended to late", [](testing::LessonDueFixture& f) {
         f.addLesson({.id = u"G"_s, .group = u"g1"_s, .status = u"scheduled"_s, .billingType = u"per_session"_s});
         f.addAttendance(u"G"_s, u"s1"_s);
       }, {}, u"G"_s, u"s1"_s, false, u"late"_s, {}},
      {"group attendee attended to absent", [](testing::LessonDueFixture& f) {
         f.addLesson({.id = u"G"_s, .group = u"g1"_s, .status = u"scheduled"_s, .billingType = u"per_session"_s});
         f.addAttendance(u"G"_s, u"s1"_s);
         f.addAttendance(u"G"_s, u"s2"_s);
       }, {}, u"G"_s, u"s1"_s, false, u"absent"_s, {100, 0, false, u"EGP"_s}},
      {"group lesson deleted, both attendees", [](testing::LessonDueFixture& f) {
         f.addLesson({.id = u"G"_s, .group = u"g1"_s, .status = u"scheduled"_s, .billingType = u"per_session"_s});
         f.addAttendance(u"G"_s, u"s1"_s);
         // Two dues of 100 with 30 paid on one: 70 + 100 = 170 dropped and 30 credited.
         f.addAttendance(u"G"_s, u"s2"_s);
       }, {{billing_obligation_id::session(u"s1"_s, u"G"_s), 30}}, u"G"_s, std::nullopt, true, std::nullopt, {170, 30, false, u"EGP"_s}},
      {"monthly lesson with another held lesson in the month", [](testing::LessonDueFixture& f) {
         f.setStudent(u"s1"_s, u"monthly"_s);
         f.addLesson({.id = u"A"_s, .when = at(2026, 4, 5, 17, 0), .group = u"g1"_s, .status = u"scheduled"_s,
                              .billingType = u"monthly"_s});
         // Lesson B still gives April a held lesson, so deleting A leaves the month's due with its
         // reason.
         f.addLesson({.id = u"B"_s, .when = at(2026, 4, 19, 17, 0), .group = u"g1"_s,
                              .status = u"scheduled"_s, .billingType = u"monthly"_s});
         f.addAttendance(u"A"_s, u"s1"_s);
         f.addAttendance(u"B"_s, u"s1"_s);
       }, {}, u"A"_s, std::nullopt, true, std::nullopt, {}},
      {"only held lesson of the month deleted", [](testing::LessonDueFixture& f) {
         f.setStudent(u"s1"_s, u"monthly"_s);
         f.addLesson({.id = u"A"_s, .when = at(2026, 4, 5, 17, 0), .group = u"g1"_s, .status = u"scheduled"_s,
                              .price = 300, .billingType = u"monthly"_s});
         // The lesson on 1 May belongs to the next month and can't save April's due: 300 with 120
         // paid gives 180 dropped and 120 credited.
         f.addLesson({.id = u"May"_s, .when = at(2026, 5, 1), .group = u"g1"_s, .status = u"scheduled"_s,
                              .billingType = u"monthly"_s});
         f.addAttendance(u"A"_s, u"s1"_s);
         f.addAttendance(u"May"_s, u"s1"_s);
       }, {{billing_obligation_id::monthlyGroup(u"s1"_s, u"g1"_s, 2026, 4), 120}}, u"A"_s, std::nullopt, true, std::nullopt, {180, 120, false, u"EGP"_s}},
      {"cancelled lesson of a month the private plan carries", [](testing::LessonDueFixture& f) {
         f.setStudent(u"s1"_s, u"monthly"_s, 400, u"USD"_s);
         f.rules.ownedMonths.insert(202604);
         f.addLesson({.id = u"L"_s, .student = u"s1"_s, .billingType = u"monthly"_s, .currency = u"USD"_s});
       }, {}, u"L"_s, std::nullopt, false, u"cancelled"_s, {0, 0, true, u"USD"_s}},
  };
}

void PrintTo(const PreviewCase& k, std::ostream* os) { *os << k.name; }

class LessonBillingImpactPreviewTest : public LessonBillingImpactPreviewFixture,
                                       public ::testing::WithParamInterface<PreviewCase> {
protected:
  void expectPreviewEqualsWhatTheReconcileDoes();
};

TEST_P(LessonBillingImpactPreviewTest, PreviewEqualsWhatTheReconcileDoes) { expectPreviewEqualsWhatTheReconcileDoes(); }

// The stand-in's month list plays no part: the real rules decide.
TEST_P(LessonBillingImpactPreviewTest, PreviewEqualsWhatTheReconcileDoesUnderTheMaterializersRules) {
  useMaterializerRules();
  expectPreviewEqualsWhatTheReconcileDoes();
}

void LessonBillingImpactPreviewTest::expectPreviewEqualsWhatTheReconcileDoes() {
  const PreviewCase& k = GetParam();
  // Lessons are reconciled as they are first held, so their dues exist.
  k.setUp(*this);
  for (const QString& id : testing::rowsOf(c(), u"SELECT id FROM sessions ORDER BY rowid"_s))
    reconciler->reconcileSession(id);
  int paymentNumber = 0;
  for (const auto& [dueId, amount] : k.payments)
    pay(u"p"_s + QString::number(++paymentNumber), amount, {{dueId, amount}});

  // The preview has to run while the lesson still holds its old state, since it answers for a
  // change not yet made.
  const LessonBillingImpact preview =
      reconciler->previewLessonChangeFunction()(k.lesson, k.attendee, k.deleteLesson, k.newStatus);
  EXPECT_EQ(preview, k.expected) << k.name;

  const auto before = liveDues();
  // Plain SQL makes the change without going through a repository, so the reconcile below is what
  // acts on it.
  if (k.deleteLesson) {
    c().execute("UPDATE sessions SET is_deleted = 1 WHERE id = ?", {k.lesson});
  } else if (k.attendee && k.newStatus) {
    c().execute("UPDATE group_session_attendance SET status = ? WHERE session_id = ? AND student_id = ?",
                {*k.newStatus, k.lesson, *k.attendee});
  } else if (k.newStatus) {
    c().execute("UPDATE sessions SET status = ? WHERE id = ?", {*k.newStatus, k.lesson});
  }
  reconciler->reconcileSession(k.lesson);
  const auto after = liveDues();
  LessonBillingImpact done;
  // A due counts as lost if it was live before and isn't now; one that stays is left out whatever
  // it holds.
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    if (after.contains(it.key())) continue;
    const auto [owed, held] = it.value();
    // For 100 owed and 40 held this adds 60 dropped and 40 credited. The clamp keeps dropped at 0
    // if more is held than owed. The currency is still readable because the row is only marked
    // deleted.
    done = done + LessonBillingImpact{std::clamp<qint64>(owed - held, 0, owed), held, false,
                                      due(it.key())->currency};
  }
  // The dues can't show this flag, so it is copied over and tested on its own below, by every due
  // staying as it was.
  done.monthlyFeeContinues = preview.monthlyFeeContinues;
  // With nothing dropped there is no due to take a currency from, as in the USD month that the
  // plan carries, so the preview's is used.
  if (done.droppedAmount == 0 && done.creditedAmount == 0) done.currency = preview.currency;
  EXPECT_EQ(done, preview) << k.name;
  if (preview.monthlyFeeContinues) { EXPECT_EQ(after, before) << "the month's fee stays"; }
  expectLedgerConsistent();
}

// Test names may hold just letters, digits and underscores, and must not repeat: "group lesson
// deleted, both attendees" becomes group_lesson_deleted_both_attendees, the comma and space
// folding into one underscore.
INSTANTIATE_TEST_SUITE_P(Table, LessonBillingImpactPreviewTest, ::testing::ValuesIn(previewCases()),
                         [](const auto& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           name.replace(QRegularExpression(u"[^A-Za-z0-9]+"_s), u"_"_s);
                           return name.toStdString();
                         });

TEST(LessonBillingImpactTest, SumTakesTheCurrencyOfTheSideThatCarriesSomething) {
  // A default impact carries nothing, so it must not put its own currency on the sum from either
  // side.
  const LessonBillingImpact empty;
  const LessonBillingImpact usd{10, 5, false, u"USD"_s};
  EXPECT_EQ(empty + usd, usd);
  EXPECT_EQ(usd + empty, usd);
  EXPECT_EQ((LessonBillingImpact{0, 0, false, u"USD"_s} + empty).currency, u"USD"_s) << "an empty sum keeps its currency";
}

TEST(LessonBillingImpactTest, ASumKeepsEachCurrencyApart) {
  const LessonBillingImpact usd{10, 5, false, u"USD"_s};
  const LessonBillingImpact egp{100, 0, false, u"EGP"_s};
  const LessonBillingImpact flagged{0, 0, true, u"SAR"_s};
  // USD adds up to 10 + 20 = 30 and 5 + 1 = 6. SAR has no amounts but keeps its own entry because
  // of its flag.
  const LessonBillingImpact sum = usd + egp + LessonBillingImpact{20, 1, false, u"USD"_s} + flagged;
  const std::vector<LessonBillingImpact> expected{
      {30, 6, false, u"USD"_s}, {100, 0, false, u"EGP"_s}, {0, 0, true, u"SAR"_s}};
  EXPECT_EQ(sum.byCurrency(), expected);
  EXPECT_EQ(sum.droppedAmount, 30) << "the head is one currency's figure, never a cross-currency total";
  EXPECT_EQ(sum.currency, u"USD"_s);
  EXPECT_TRUE(LessonBillingImpact{}.byCurrency().empty());
}

// One delete is previewed three times against the same stored lesson and then really made, so the
// last preview can be held against the reconcile.
TEST_F(LessonBillingImpactPreviewFixture, AGroupLessonPreviewIsPerCurrencyAndSkipsHeldOrRemotelyReviewedDues) {
  addLesson({.id = u"G"_s, .group = u"g1"_s, .status = u"scheduled"_s, .billingType = u"per_session"_s});
  addAttendance(u"G"_s, u"s1"_s);
  addAttendance(u"G"_s, u"s2"_s);
  reconciler->reconcileSession(u"G"_s);
  const QString dueS1 = billing_obligation_id::session(u"s1"_s, u"G"_s);
  const QString dueS2 = billing_obligation_id::session(u"s2"_s, u"G"_s);
  // s2's due was issued in dollars (the group changed currency since).
  c().execute("UPDATE billing_obligations SET currency = 'USD' WHERE id = ?", {dueS2});
  // The payment covers 30 of s1's 100, which makes it the paid due in the previews that follow.
  pay(u"p1"_s, 30, {{dueS1, 30}});

  const LessonBillingImpact deleted = reconciler->previewLessonChange(u"G"_s, std::nullopt, true);
  EXPECT_EQ(deleted.byCurrency(), (std::vector<LessonBillingImpact>{{70, 30, false, u"EGP"_s}, {100, 0, false, u"USD"_s}}));

  // From another device the paid due goes to review and stays: only the
  // unpaid one is dropped, and the reconcile agrees.
  const LessonBillingImpact remote = reconciler->previewLessonChange(u"G"_s, std::nullopt, true, std::nullopt, true);
  // Neither part of s1's due appears, neither the 70 unpaid nor the 30 paid: a due that goes to
  // review is left whole.
  EXPECT_EQ(remote.byCurrency(), (std::vector<LessonBillingImpact>{{100, 0, false, u"USD"_s}}));

  // A due a release review already holds is not dropped by a local change either.
  db->financeReleaseReviewDao().hold(u"EGP"_s, 30, dueS1, u"G"_s, u"s1"_s);
  const LessonBillingImpact held = reconciler->previewLessonChange(u"G"_s, std::nullopt, true);
  EXPECT_EQ(held.byCurrency(), (std::vector<LessonBillingImpact>{{100, 0, false, u"USD"_s}}));
  c().execute("UPDATE sessions SET is_deleted = 1 WHERE id = 'G'");
  reconciler->reconcileSession(u"G"_s);
  const auto live = liveDues();
  EXPECT_TRUE(live.contains(dueS1)) << "held: kept";
  EXPECT_FALSE(live.contains(dueS2)) << "dropped as previewed";
}

// The student pays 150 USD a lesson, while a lesson added without a price keeps the fixture's
// default of 100 and so counts as out of date.
class PrivateLessonRepricingTest : public testing::LessonDueFixture {
protected:
  void SetUp() override {
    LessonDueFixture::SetUp();
    setStudent(u"s1"_s, u"per_session"_s, 150, u"USD"_s);
  }
};

TEST_F(PrivateLessonRepricingTest, PlanListsOnlyLessonsThatCanTakeTheNewPrice) {
  // Each lesson but this first one has a reason to be left out: money already on its due, the new
  // price already set, cancelled, or dated 1 March, before the billing settings took effect on 1
  // April.
  addLesson({.id = u"old"_s, .student = u"s1"_s});
  addLesson({.id = u"paid"_s, .student = u"s1"_s});
  addLesson({.id = u"current"_s, .student = u"s1"_s, .price = 150, .billingType = u"per_session"_s});
  addLesson({.id = u"cancelled"_s, .student = u"s1"_s, .status = u"cancelled"_s});
  addLesson({.id = u"beforeSwitch"_s, .when = at(2026, 3, 1, 17, 0), .student = u"s1"_s});
  c().execute("UPDATE students SET billing_config_effective_at = ? WHERE id = 's1'", {at(2026, 4, 1)});
  reconciler->reconcileSession(u"paid"_s);
  pay(u"p1"_s, 10, {{sessionDue(u"s1"_s, u"paid"_s), 10}});

  EXPECT_EQ(reconciler->privateLessonRepricePlan(u"s1"_s),
            (PrivateLessonRepricePlan{{u"old"_s}, 150, u"USD"_s}));
  // A student on a monthly plan has no lessons to reprice, so the result equals an empty plan.
  setStudent(u"s2"_s, u"monthly"_s);
  EXPECT_EQ(reconciler->privateLessonRepricePlan(u"s2"_s), PrivateLessonRepricePlan{});
}

TEST_F(PrivateLessonRepricingTest, ApplyRepricesLessonsAndUnpaidDuesButNotHandSetOnes) {
  addLesson({.id = u"due"_s, .student = u"s1"_s});
  addLesson({.id = u"manual"_s, .student = u"s1"_s});
  addLesson({.id = u"later"_s, .student = u"s1"_s, .status = u"scheduled"_s});
  reconciler->reconcileSession(u"due"_s);
  reconciler->reconcileSession(u"manual"_s);
  // Sets the due by hand to 70; the manual mark is what must protect it from the new price.
  c().execute("UPDATE billing_obligations SET discount_type_snapshot = 'manual', adjusted_amount = 70 WHERE id = ?",
              {sessionDue(u"s1"_s, u"manual"_s)});
  const int before = finance.revision();

  // Counts lessons, not dues: the one with the hand-set due and the scheduled one are included.
  EXPECT_EQ(reconciler->applyPrivateLessonReprice(u"s1"_s), 3);
  // The closing 0 is is_synced: the repriced rows are marked as not yet synced.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id, session_price, currency, billing_type, is_synced FROM sessions "
                                 "ORDER BY id"_s),
            (QStringList{u"due|150|USD|per_session|0"_s, u"later|150|USD|per_session|0"_s,
                         u"manual|150|USD|per_session|0"_s}));
  const auto repriced = due(sessionDue(u"s1"_s, u"due"_s));
  EXPECT_EQ(repriced->originalAmount, 150);
  EXPECT_EQ(repriced->currency, u"USD"_s);
  EXPECT_EQ(repriced->updatedAt, at(2026, 4, 20, 9, 0));
  EXPECT_EQ(due(sessionDue(u"s1"_s, u"manual"_s))->adjustedAmount, 70);
  EXPECT_FALSE(due(sessionDue(u"s1"_s, u"later"_s))) << "a scheduled lesson is not yet held";
  EXPECT_GT(finance.revision(), before);
  // With the new price on all three lessons, a second plan finds nothing left to change.
  EXPECT_EQ(reconciler->privateLessonRepricePlan(u"s1"_s).count(), 0);
}

}  // namespace
}  // namespace quorvi
