/*
 * Checks the two cubits behind the dues lists against a fake store and a fixed clock. The overview
 * cubit loads everything once, after which filter and query are kept in its loaded state and
 * applied when filteredItems() is called. The student cubit loads one student's dues and listens
 * to a revision feed, whose reloads pass through a scheduler that the test advances by hand. Both
 * read the store at each load, so a test can change it between loads.
 */
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"

#include "core/database/services/finance_revision_service.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/domain/usecases/get_student_additional_dues.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"

#include "additional_dues_store_fake.h"
#include "manual_delays.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The use cases get this time in place of the real one, so a due date of 1 March 2026 stays in the
// past whenever the tests run.
const QDateTime kDuesHistoryNow(QDate(2026, 3, 20), QTime(12, 0));

// One due per status: pending, partial, paid, overdue, exempt, no amount.
void fillEveryStatus(testing::AdditionalDuesStoreFake& store) {
  store.add("pending", "s1", "Books", 100);
  store.add("partial", "s2", "Books", 100);
  store.pay("partial", "p1", 40);
  store.add("paid", "s1", "Trip", 100);
  store.pay("paid", "p2", 100);
  // add() returns the stored due, so the date is changed in place. Nothing is paid on it, and 1
  // March lies 19 days before the fixed now, which makes it overdue rather than unpaid.
  store.add("overdue", "s2", "Uniform", 100).obligation.dueDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
  store.add("exempt", "s3", "Trip", 100).obligation.exemptionSnapshot = true;
  store.add("free", "s3", "Club", 0);
}

QStringList idsOf(const std::vector<const StudentAdditionalDueView*>& rows) {
  QStringList ids;
  for (const auto* r : rows) ids << r->assignment.id;
  return ids;
}

class AdditionalDuesOverviewCubitTest : public ::testing::Test {
protected:
  void SetUp() override { fillEveryStatus(store); }
  // The reference points into the cubit's current state, so it has to be fetched again after
  // load(), setFilter() or setQuery().
  const AdditionalDuesOverviewLoaded& loaded() {
    const auto* l = std::get_if<AdditionalDuesOverviewLoaded>(&cubit.state());
    EXPECT_NE(l, nullptr);
    return *l;
  }

  // Declared before the cubit because members are built in this order and the cubit's use case is
  // handed the store. SetUp fills it afterwards, which is early enough, as nothing is read before
  // load().
  testing::AdditionalDuesStoreFake store;
  AdditionalDuesOverviewCubit cubit{
      std::make_shared<GetAllAdditionalDues>(store, store, [] { return kDuesHistoryNow; })};
};

TEST_F(AdditionalDuesOverviewCubitTest, EachFilterKeepsItsStatusesInReadOrder) {
  cubit.load();
  const struct {
    AdditionalDuesOverviewFilter filter;
    QStringList ids;
  } cases[] = {
      {AdditionalDuesOverviewFilter::all, {"pending", "partial", "paid", "overdue", "exempt", "free"}},
      {AdditionalDuesOverviewFilter::unpaid, {"pending"}},
      {AdditionalDuesOverviewFilter::partial, {"partial"}},
      {AdditionalDuesOverviewFilter::paid, {"paid"}},
      {AdditionalDuesOverviewFilter::overdue, {"overdue"}},
  };
  // One cubit runs through the filters in turn. Going from unpaid to partial still finds
  // "partial", so a filter picks from the full list and not from the previous choice. "exempt" and
  // "free" have no filter of their own and appear under "all" alone.
  for (const auto& c : cases) {
    cubit.setFilter(c.filter);
    EXPECT_EQ(loaded().filter, c.filter);
    EXPECT_EQ(idsOf(loaded().filteredItems(AdditionalDuesOverviewLoaded::NameLookup{})), c.ids) << int(c.filter);
  }
}

TEST_F(AdditionalDuesOverviewCubitTest, TheQueryMatchesTheLookedUpNameOrTheDueNameIgnoringCase) {
  cubit.load();
  // An id without a name comes back unchanged, which is how the query "s3" can find that student's
  // dues.
  const auto names = [](const QString& id) {
    return id == u"s1" ? QStringLiteral("Ali Hassan") : id == u"s2" ? QStringLiteral("Badr") : id;
  };
  const struct {
    QString query;
    QStringList ids;
  } cases[] = {
      {"HASS", {"pending", "paid"}},        // part of a student's name
      {"trip", {"paid", "exempt"}},         // a due's name on every student
      {"s3", {"exempt", "free"}},           // an unnamed student by id
      {" badr", {}},                        // used as typed, not trimmed
      {"", {"pending", "partial", "paid", "overdue", "exempt", "free"}},
  };
  for (const auto& c : cases) {
    // The new query replaces the last one. "HASS" gives s1's two dues, then "trip" gives "paid"
    // and "exempt", although the latter belongs to s3.
    cubit.setQuery(c.query);
    EXPECT_EQ(idsOf(loaded().filteredItems(names)), c.ids) << c.query.toStdString();
  }
  // Without names the ids stand in.
  cubit.setQuery("s1");
  EXPECT_EQ(idsOf(loaded().filteredItems([](const QString& id) { return id; })), (QStringList{"pending", "paid"}));
}

TEST_F(AdditionalDuesOverviewCubitTest, ChangesOutsideTheLoadedStateDoNothingAndALoadStartsOver) {
  // Before the first load there is no loaded state to hold a query or filter, so both calls are
  // dropped and not remembered for later.
  cubit.setQuery("books");
  cubit.setFilter(AdditionalDuesOverviewFilter::paid);
  EXPECT_TRUE(std::holds_alternative<AdditionalDuesOverviewInitial>(cubit.state()));
  cubit.load();
  cubit.setFilter(AdditionalDuesOverviewFilter::paid);
  cubit.setQuery("trip");
  // Kept from the first load because the next one replaces the state. The lists are then compared
  // by content, which shows that the reset touches filter and query but not the rows.
  const auto items = loaded().items;
  cubit.load();
  EXPECT_EQ(loaded().filter, AdditionalDuesOverviewFilter::all);
  EXPECT_EQ(loaded().query, QString());
  EXPECT_EQ(*loaded().items, *items);
  store.failReads = true;
  cubit.load();
  ASSERT_TRUE(std::holds_alternative<AdditionalDuesOverviewError>(cubit.state()));
  EXPECT_FALSE(std::get<AdditionalDuesOverviewError>(cubit.state()).message.isEmpty());
}

TEST(StudentAdditionalDuesCubitTest, AChangeForItsStudentOrNoneReloadsSilentlyAfterTheWrite) {
  testing::AdditionalDuesStoreFake store;
  store.add("a1", "s1", "Books", 100);
  store.add("b1", "s2", "Books", 100);
  FinanceRevisionService feed;
  testing::ManualDelays delays;
  StudentAdditionalDuesCubit cubit(std::make_shared<GetStudentAdditionalDues>(store, store, [] { return kDuesHistoryNow; }),
                                   &feed, delays.scheduler());
  std::vector<StudentAdditionalDuesState> seen;
  auto sub = cubit.listen([&](const StudentAdditionalDuesState& s) { seen.push_back(s); });
  cubit.load("s1");
  // The first load reports two states, the second being the loaded one. From here each reload adds
  // exactly one: 3 after the payment, 4 after the change without a student, 5 after reload().
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(std::get<StudentAdditionalDuesLoaded>(seen[1]).result.dues.size(), 1u);
  EXPECT_EQ(std::get<StudentAdditionalDuesLoaded>(seen[1]).result.currency, "EGP");

  const int readsBefore = store.reads;
  feed.publish(QStringLiteral("s2"));
  // Runs what is due at once. Without this step the unchanged read count would prove nothing, as a
  // reload might still be waiting.
  delays.advance(0);
  EXPECT_EQ(store.reads, readsBefore);  // another student's change

  // The payment is in the store before the feed tells of it, so the delayed reload finds the due
  // paid.
  store.pay("a1", "p1", 100);
  feed.publish(QStringLiteral("s1"));
  EXPECT_EQ(store.reads, readsBefore);  // not inside the write
  delays.advance(0);
  ASSERT_EQ(seen.size(), 3u);  // no loading state in between
  EXPECT_EQ(std::get<StudentAdditionalDuesLoaded>(seen[2]).result.dues[0].balance.status, PaymentStatus::paid);

  store.add("a2", "s1", "Trip", 50);
  // A change that names no student may concern anyone, so this cubit reloads too and finds the
  // second due.
  feed.publish();
  delays.advance(0);
  EXPECT_EQ(std::get<StudentAdditionalDuesLoaded>(cubit.state()).result.dues.size(), 2u);

  store.add("a3", "s1", "Club", 20);
  // Works directly: the third due is there without advancing the delays.
  cubit.reload();  // the add sheet issued
  EXPECT_EQ(std::get<StudentAdditionalDuesLoaded>(cubit.state()).result.dues.size(), 3u);

  cubit.close();
  // A closed cubit no longer reacts to the feed, so the number of states stays at 5.
  feed.publish();
  delays.advance(0);
  EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace quorvi
