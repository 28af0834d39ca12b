// The statement table and the month selector: order, texts, the month list
// and how they look in both languages and themes.
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/cards/styled_text.h"
#include "features/finance/presentation/widgets/student_finance/student_finance_details_table.h"
#include "features/finance/presentation/widgets/student_finance/student_finance_period_selector.h"

#include "student_finance_state_fixture.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Paid is worked out from what is left of a fixed 300: 100 remaining gives 200 paid and partial, 0
// remaining gives 300 paid and paid. Anything above zero counts as partial, even 300 remaining
// with nothing paid, and exempt has to be set by the caller.
FinanceDetailItem viewsItem(const QString& id, qint64 remaining, std::optional<QDateTime> dueDate,
                            QDateTime createdAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0))) {
  FinanceDetailItem item;
  item.obligation.id = id;
  item.obligation.description = u"finance.monthlyTuition"_s;
  item.obligation.targetMonth = 3;
  item.obligation.targetYear = 2026;
  item.obligation.originalAmount = 300;
  item.obligation.adjustedAmount = 300;
  item.obligation.dueDate = dueDate;
  item.obligation.createdAt = createdAt;
  item.balance = ObligationBalance{id, 300, 300 - remaining, remaining,
                                   remaining > 0 ? PaymentStatus::partial : PaymentStatus::paid};
  return item;
}

QDateTime viewsDay(int day) { return QDateTime(QDate(2026, 3, day), QTime(10, 0)); }

// Ids alone are enough to compare orders, and they make a failed comparison readable.
QStringList viewsIds(const std::vector<FinanceDetailItem>& items) {
  QStringList ids;
  for (const auto& i : items) ids << i.obligation.id;
  return ids;
}

class StudentFinanceDetailsTableTest : public testing::StudentFinanceStateFixture {};

TEST_F(StudentFinanceDetailsTableTest, StatementOrder) {
  // Starts as a paid item and is then made exempt: the adjusted amount drops to 0 while the
  // original amount stays 300. That gap between the two is what the row shows as the amount before
  // the discount.
  FinanceDetailItem exempt = viewsItem(u"exempt"_s, 0, viewsDay(1));
  exempt.obligation.adjustedAmount = 0;
  exempt.balance = ObligationBalance{u"exempt"_s, 0, 0, 0, PaymentStatus::exempt};
  // Given out of order on purpose: a settled due comes first, the two dues of March 10 are split
  // by another one, and the exempt due has the earliest due date of all.
  const std::vector<FinanceDetailItem> given{
      viewsItem(u"paidEarly"_s, 0, viewsDay(2)),
      viewsItem(u"openLate"_s, 100, viewsDay(20)),
      viewsItem(u"openTieA"_s, 50, viewsDay(10)),
      viewsItem(u"noDateOld"_s, 10, std::nullopt, viewsDay(5)),
      viewsItem(u"openTieB"_s, 50, viewsDay(10)),
      exempt,
  };
  // Dues with money remaining come first, by date, and the settled ones follow, also by date. So
  // exempt (March 1) stands ahead of paidEarly (March 2) but behind openLate (March 20). The due
  // without a due date was created on March 5 and stands before those of March 10, and the two
  // equal dates keep the order they were given in.
  EXPECT_EQ(viewsIds(StudentFinanceDetailsTable::statementOrder(given)),
            (QStringList{u"noDateOld"_s, u"openTieA"_s, u"openTieB"_s, u"openLate"_s, u"exempt"_s, u"paidEarly"_s}));
  EXPECT_TRUE(StudentFinanceDetailsTable::statementOrder({}).empty());

  // Rows in that order; the exempt one shows its amount before the discount.
  QStringList tapped;
  // The table is a local with the window as its parent, so it is destroyed at the end of the test
  // body, before TearDown deletes the window.
  StudentFinanceDetailsTable table(given, [&](const FinanceDetailItem& i) { tapped << i.obligation.id; }, window.get());
  EXPECT_EQ(viewsIds(table.items()), viewsIds(StudentFinanceDetailsTable::statementOrder(given)));
  QWidget* row = table.findChild<QWidget*>(u"student-finance-statement-row-exempt"_s);
  ASSERT_NE(row, nullptr);
  QStringList texts;
  for (StyledText* t : row->findChildren<StyledText*>()) texts << t->text();
  EXPECT_TRUE(texts.contains(u"Before discount: 300 EGP"_s)) << texts.join(u" | "_s).toStdString();
  EXPECT_TRUE(texts.contains(u"Paid 0 EGP of 0 EGP"_s)) << texts.join(u" | "_s).toStdString();
  // Nothing remains on an exempt due, so its row has no remaining label at all, not one that reads
  // 0 EGP.
  EXPECT_EQ(row->findChild<StyledText*>(u"student-finance-statement-remaining"_s), nullptr);
  QWidget* open = table.findChild<QWidget*>(u"student-finance-statement-row-openLate"_s);
  ASSERT_NE(open->findChild<StyledText*>(u"student-finance-statement-remaining"_s), nullptr);
  EXPECT_EQ(open->findChild<StyledText*>(u"student-finance-statement-remaining"_s)->text(), u"Remaining 100 EGP"_s);
  // The click lands on the row itself, and the callback must get the item that row was built from,
  // exactly once. The sorted rows no longer match the positions in the given list, so a lookup by
  // the given index would report another due.
  QTest::mouseClick(open, Qt::LeftButton);
  EXPECT_EQ(tapped, QStringList{u"openLate"_s});

  // Emptying a table that already has rows must bring up the placeholder, not just remove the
  // rows.
  table.setItems({});
  testing::processEvents();
  EXPECT_NE(table.findChild<QWidget*>(u"student-finance-details-empty"_s), nullptr);
}

// Moved from "Old" to "New": the month's due of each group names the group
// that issued it; a private due names none; a group no longer known is
// left unnamed rather than named wrongly.
TEST_F(StudentFinanceDetailsTableTest, EachDueNamesTheGroupThatIssuedIt) {
  // The dues share the amount and the date, so the group id is the only thing that can make their
  // rows differ.
  const auto groupDue = [](const QString& id, std::optional<QString> group) {
    FinanceDetailItem i = viewsItem(id, 100, viewsDay(5));
    i.obligation.groupId = std::move(group);
    return i;
  };
  const std::vector<FinanceDetailItem> items{groupDue(u"old"_s, u"g-old"_s), groupDue(u"new"_s, u"g-new"_s),
                                             groupDue(u"private"_s, std::nullopt),
                                             groupDue(u"gone"_s, u"g-gone"_s)};
  // The id g-gone is left out of the names on purpose: its due has a group id that leads to no
  // name.
  const QHash<QString, QString> names{{u"g-old"_s, u"Old"_s}, {u"g-new"_s, u"New"_s}};
  for (const char* lang : {"ar", "en"}) {
    // The language is set before the table is built, and each round builds a new one, so no text
    // from the round before is left over.
    useLanguage(lang, false);
    const bool en = QByteArray(lang) == "en";
    // The host is a local child of the window: it goes at the end of each round and takes the
    // layout and the table with it.
    QWidget host(window.get());
    host.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(16, 16, 16, 16);
    auto* table = new StudentFinanceDetailsTable(items, {}, names, &host);
    column->addWidget(table);
    column->addStretch(1);
    // A missing row gives a marker text and a row without a group label gives an empty string.
    // Without that difference, the checks for the private and the unknown group would also pass if
    // their rows were not there at all.
    const auto groupLine = [&](const QString& id) -> QString {
      QWidget* row = table->findChild<QWidget*>(u"student-finance-statement-row-"_s + id);
      if (!row) return u"<no row>"_s;
      auto* line = row->findChild<StyledText*>(u"student-finance-statement-group"_s);
      return line ? line->text() : QString();
    };
    EXPECT_EQ(groupLine(u"old"_s), en ? u"Group: Old"_s : u"المجموعة: Old"_s) << lang;
    EXPECT_EQ(groupLine(u"new"_s), en ? u"Group: New"_s : u"المجموعة: New"_s) << lang;
    EXPECT_EQ(groupLine(u"private"_s), QString()) << lang;
    EXPECT_EQ(groupLine(u"gone"_s), QString()) << lang;
    ASSERT_TRUE(testing::renderToPng(
        host, testing::screenshotPath(u"student_finance_statement_groups_%1.png"_s.arg(QString::fromLatin1(lang))),
        QSize(560, 720)));
  }
}

TEST_F(StudentFinanceDetailsTableTest, RendersWithThePeriodSelector) {
  // One due of each kind the row can draw: paid, partly paid with 150 left, and exempt with a
  // plain description in place of a key and no due date.
  const std::vector<FinanceDetailItem> items{viewsItem(u"d1"_s, 0, viewsDay(3)), viewsItem(u"d2"_s, 150, viewsDay(12)),
                                             [] {
                                               FinanceDetailItem i = viewsItem(u"d3"_s, 0, std::nullopt);
                                               i.obligation.description = u"Books"_s;
                                               i.obligation.adjustedAmount = 0;
                                               i.balance = ObligationBalance{u"d3"_s, 0, 0, 0, PaymentStatus::exempt};
                                               return i;
                                             }()};
  for (const char* lang : {"ar", "en"}) {
    // Two languages times two themes give four pictures, and the file name carries both values so
    // that none overwrites another.
    for (const bool dark : {false, true}) {
      useLanguage(lang, dark);
      QWidget host(window.get());
      host.setAutoFillBackground(true);
      auto* column = new QVBoxLayout(&host);
      column->setContentsMargins(16, 16, 16, 16);
      column->addWidget(new StudentFinancePeriodSelector({FinancePeriod{2026, 3}, FinancePeriod{2026, 2}},
                                                         FinancePeriod{2026, 3}, {}, &host));
      column->addWidget(new StudentFinanceDetailsTable(items, {}, &host));
      // A second table without items puts the empty state in the same picture as the filled one.
      column->addWidget(new StudentFinanceDetailsTable({}, {}, &host));
      column->addStretch(1);
      const QString name = u"student_finance_statement_%1_%2.png"_s.arg(QString::fromLatin1(lang),
                                                                        dark ? u"dark"_s : u"light"_s);
      ASSERT_TRUE(testing::renderToPng(host, testing::screenshotPath(name), QSize(560, 720)));
    }
  }
}

class StudentFinancePeriodSelectorTest : public testing::StudentFinanceStateFixture {};

TEST_F(StudentFinancePeriodSelectorTest, ArrowsStepMonthByMonth) {
  // A missing selection stands for all months. Stepping from there counts from the month of `now`,
  // so the expected values of those two rows depend on the fixed date below.
  struct Case {
    const char* name;
    std::optional<FinancePeriod> selected;
    int delta;
    FinancePeriod expected;
  };
  const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
  const Case cases[] = {
      {"previous", FinancePeriod{2026, 5}, -1, {2026, 4}},
      {"December to January", FinancePeriod{2025, 12}, 1, {2026, 1}},
      {"January to December", FinancePeriod{2026, 1}, -1, {2025, 12}},
      {"all months: before this month", std::nullopt, -1, {2026, 2}},
      {"all months: after this month", std::nullopt, 1, {2026, 4}},
      {"far ahead, no dues there", FinancePeriod{2026, 3}, 14, {2027, 5}},
  };
  // The step must carry over years in both directions. From March 2026, 14 months ahead is one
  // year and two months, so May 2027; one month back from January 2026 is December 2025. The list
  // of months with dues plays no part, since shift is not given it.
  for (const Case& k : cases)
    EXPECT_EQ(StudentFinancePeriodSelector::shift(k.selected, k.delta, now), k.expected) << k.name;

  std::vector<std::optional<FinancePeriod>> chosen;
  // The selector reads the same fixed day as the table of cases. With the real clock the two
  // clicks would give other months on other days.
  testing::FixedClock clock(now);
  StudentFinancePeriodSelector selector({}, std::nullopt, [&](const auto& p) { chosen.push_back(p); }, window.get(),
                                        clock.fn());
  // The selector reports a choice but does not take it over itself. Both clicks therefore count
  // from March 2026: the second gives April, not March as it would after a kept step back to
  // February, and the label still says all months.
  selector.findChild<QAbstractButton*>(u"student-finance-period-previous"_s)->click();
  selector.findChild<QAbstractButton*>(u"student-finance-period-next"_s)->click();
  EXPECT_EQ(chosen, (std::vector<std::optional<FinancePeriod>>{FinancePeriod{2026, 2}, FinancePeriod{2026, 4}}));
  EXPECT_EQ(selector.findChild<StyledText*>(u"student-finance-period-filter-trigger"_s)->text(), u"All months"_s);
}

TEST_F(StudentFinancePeriodSelectorTest, TheMonthListRunsTheActionThenCloses) {
  std::vector<std::optional<FinancePeriod>> chosen;
  const auto action = [&](const std::optional<FinancePeriod>& p) { chosen.push_back(p); };
  // The months are given unsorted and span two years, so the list has to sort by year and month
  // and not keep the given order.
  StudentFinancePeriodSelector selector({FinancePeriod{2025, 3}, FinancePeriod{2026, 1}, FinancePeriod{2025, 11}},
                                        FinancePeriod{2026, 1}, action, window.get());
  QTest::mouseClick(selector.findChild<StyledText*>(u"student-finance-period-filter-trigger"_s), Qt::LeftButton);
  FilterOptionTile* first = nullptr;
  // The list is not expected to be there right after the click, so the test waits for a visible
  // tile.
  ASSERT_TRUE(waitFor([&] { return (first = shown<FilterOptionTile>()) != nullptr; }));
  QStringList keys;
  // The tiles come in the order they stand in the widget tree, so this checks their order as well
  // as their names: all months on top, then newest to oldest. November 2025 comes before March
  // 2025, which a sort by text would get wrong only for some months, hence the full list.
  for (FilterOptionTile* t : window->findChildren<FilterOptionTile*>()) keys << t->objectName();
  EXPECT_EQ(keys, (QStringList{u"student-finance-period-all"_s, u"student-finance-period-2026-1"_s,
                               u"student-finance-period-2025-11"_s, u"student-finance-period-2025-3"_s}));
  auto* current = window->findChild<FilterOptionTile*>(u"student-finance-period-2026-1"_s);
  EXPECT_TRUE(current->isSelected());
  EXPECT_FALSE(window->findChild<FilterOptionTile*>(u"student-finance-period-all"_s)->isSelected());
  // A picture taken during the fade would show a half transparent dialog and differ from run to
  // run.
  ASSERT_TRUE(testing::waitForAnimationsToEnd(*window)) << "the dialog's fade-in ends";
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"student_finance_month_list_en_light.png"_s)));
  // The month already shown is chosen again: the finance reloads.
  current->click();
  EXPECT_EQ(chosen, (std::vector<std::optional<FinancePeriod>>{FinancePeriod{2026, 1}}));
  // The action has already run when the click returns, while the closing takes time and has to be
  // waited for.
  ASSERT_TRUE(waitFor([&] { return shown<FilterOptionTile>() == nullptr; }));

  bool closed = false;
  // The sheet is opened without a selector this time, with no months, which leaves the tile for
  // all months alone and selected.
  showStudentFinancePeriodFilterSheet(window.get(), {}, action, std::nullopt, [&] { closed = true; });
  FilterOptionTile* all = nullptr;
  ASSERT_TRUE(waitFor([&] { return (all = shown<FilterOptionTile>()) != nullptr; }));
  const auto tiles = window->findChildren<FilterOptionTile*>();
  // Only visible tiles are counted, because findChildren also returns hidden ones, and tiles of
  // the sheet closed above may still hang under the window.
  EXPECT_EQ(std::count_if(tiles.begin(), tiles.end(), [](FilterOptionTile* t) { return t->isVisible(); }), 1);
  EXPECT_TRUE(all->isSelected());
  all->click();
  // All months reaches the action as an empty optional, so a caller can tell it from any real
  // month.
  EXPECT_EQ(chosen.back(), std::nullopt);
  ASSERT_TRUE(waitFor([&] { return closed; }));
}

}  // namespace
}  // namespace quorvi
