// The payments page on screen over a real account database: the app bar's
// history button opens the month's history sheet, and a failed load offers
// the group's load-error panel with a retry.
#include "features/groups/presentation/pages/group_payments_screen.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_load_error.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"

#include "../../finance/payments_screen/finance_screen_fixture.h"
#include "group_payments_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Shared setup for a monthly group with two members, Ali (s1) and Badr (s2). Both clocks handed to
// the page are fixed at 15 March 2026, so the month shown is March whatever day the test runs.
// Dues and payments have to be written before open(), because the page reads them while loading.
class GroupPaymentsScreenTest : public testing::FinanceScreenFixture {
protected:
  void SetUp() override {
    FinanceScreenFixture::SetUp();
    for (const auto& [id, name] : {std::pair{"s1", "Ali Hassan"}, {"s2", "Badr Nabil"}}) {
      // Membership comes from the student's own groupIds. The roster is only collected here; the
      // page sees it once a test sets it on the students holder.
      Student s = student(id, name);
      s.groupIds = {"g1"};
      roster.push_back(s);
    }
  }

  GroupPaymentsServices services() {
    GroupPaymentsServices s;
    s.finance = [this](const QString& id) {
      auto cubit = std::make_unique<GroupFinanceCubit>(
          id, nullptr, reads, &revisions, GroupFinanceCubit::Options{.today = [] { return QDate(2026, 3, 15); }});
      // The page takes ownership of the cubit, so this raw pointer is null until the page asks for
      // its finance and is valid only as long as the page keeps the cubit.
      financeHolder = cubit.get();
      return cubit;
    };
    s.students = &students;
    // The reload is counted and nothing more: the students holder stays in its state until the
    // test sets another.
    s.reloadStudents = [this] { ++studentReloads; };
    s.today = [] { return QDate(2026, 3, 15); };
    return s;
  }

  // Shows the page while the students are still loading, then publishes the roster, so the page
  // goes through its change from loading to loaded. The month's content appears some time after
  // that, hence the wait.
  std::unique_ptr<GroupPaymentsScreen> open() {
    auto screen = std::make_unique<GroupPaymentsScreen>(group, services());
    screen->resize(720, 1100);
    screen->show();
    students.set(StudentsLoaded{roster});
    uikit::waitUntil([&] { return screen->monthPayments()->content() != nullptr; });
    return screen;
  }

  StudentGroup group = testing::groupPaymentsTestGroup();
  std::vector<Student> roster;
  testing::GroupPaymentsStudentsHolder students;
  GroupFinanceCubit* financeHolder = nullptr;
  int studentReloads = 0;
};

// Covers the sheet from both ends: the button has to open it, and the future of showHistory() has
// to stay pending until it is dismissed.
TEST_F(GroupPaymentsScreenTest, TheHistoryButtonOpensTheMonthsHistorySheet) {
  marchDue("d-ali", "s1", 300);
  marchPayment("p-ali", "s1", 100, "d-ali");
  // Badr's payment names no due, unlike Ali's, and still has to be listed in the history.
  marchPayment("p-badr", "s2", 40);
  auto screen = open();
  screen->historyButton()->click();
  AppBottomSheet* sheet = nullptr;
  ASSERT_TRUE(uikit::waitUntil([&] {
    sheet = AppBottomSheet::enclosing(screen->findChild<QWidget*>("group-payments-history"));
    return sheet != nullptr;
  }));
  EXPECT_TRUE(sheet->isVisible());
  QStringList names;
  for (auto* label : sheet->findChildren<QLabel*>("group-payments-history-name")) names << label->text();
  // Sorted so that the check is about who is listed and not in which order.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Ali Hassan", "Badr Nabil"}));
  // Two payments were stored, and the subtitle is expected to carry the Arabic-Indic digit two.
  EXPECT_TRUE(sheet->findChild<QLabel*>("group-payments-history-subtitle")->text().contains(u"٢"));

  // showHistory completes when the sheet closes.
  sheet->dismiss();
  // Called directly this time because a click gives the test no future to watch.
  auto shown = screen->monthPayments()->showHistory();
  EXPECT_FALSE(shown.isFinished());
  // The name could still match the sheet dismissed a moment ago, so this wait also asks for a
  // visible one.
  ASSERT_TRUE(uikit::waitUntil([&] {
    sheet = AppBottomSheet::enclosing(screen->findChild<QWidget*>("group-payments-history"));
    return sheet != nullptr && sheet->isVisible();
  }));
  sheet->dismiss();
  EXPECT_TRUE(uikit::waitUntil([&] { return shown.isFinished(); }));
}

// Two sources can fail, the students and the finance read, and both show the same kind of panel.
// Their retries differ: the first calls reloadStudents, the second makes the finance cubit load
// the month again.
TEST_F(GroupPaymentsScreenTest, LoadFailuresShowTheGroupLoadErrorWhoseRetryReloads) {
  // Built by hand because open() would publish a loaded roster.
  auto screen = std::make_unique<GroupPaymentsScreen>(group, services());
  screen->show();
  students.set(StudentsError{"disk"});
  testing::processEvents();
  auto* error = screen->findChild<GroupDetailLoadError*>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message()->text(), QString::fromUtf8("تعذر تحميل مدفوعات المجموعة."));
  EXPECT_EQ(error->retryButton()->label(), QString::fromUtf8("إعادة المحاولة"));
  QTest::mouseClick(error->retryButton(), Qt::LeftButton);
  EXPECT_EQ(studentReloads, 1);
  screen->resize(720, 600);
  EXPECT_TRUE(testing::renderToPng(*screen, testing::screenshotPath("group_payments_load_error_ar_light.png")));
  // The same panel is kept across the switch to English and dark, so its button has to change its
  // label in place.
  uikit::useTheme(true, true);
  EXPECT_EQ(error->retryButton()->label(), "Retry");
  EXPECT_TRUE(testing::renderToPng(*screen, testing::screenshotPath("group_payments_load_error_en_dark.png")));

  // The finance read fails: the retry loads the shown month again.
  students.set(StudentsLoaded{roster});
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->monthPayments()->content() != nullptr; }));
  // With the table renamed, the next finance read fails in the database itself, while the month
  // already on screen was read before.
  c().execute("ALTER TABLE billing_obligations RENAME TO billing_obligations_gone");
  ASSERT_NE(financeHolder, nullptr);
  financeHolder->load(QDate(2026, 3, 1));
  GroupDetailLoadError* financeError = nullptr;
  // More than one panel may be in the widget tree, the earlier students panel among them, so the
  // visible one is taken.
  ASSERT_TRUE(uikit::waitUntil([&] {
    for (auto* shown : screen->findChildren<GroupDetailLoadError*>())
      if (shown->isVisible()) financeError = shown;
    return financeError != nullptr;
  }));
  int loads = 0;
  // Listening starts after the failure, so the loading state counted below belongs to the retry.
  auto sub = financeHolder->listen([&](const GroupFinanceState& s) {
    if (std::holds_alternative<GroupFinanceLoading>(s)) ++loads;
  });
  QTest::mouseClick(financeError->retryButton(), Qt::LeftButton);
  testing::processEvents();
  // The table is still renamed, so the retry cannot succeed; passing through the loading state
  // once is the proof that it ran.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(financeHolder->selectedMonth(), QDate(2026, 3, 1));
  // The listener writes to a local counter that is destroyed before the screen and its cubit, so
  // it is cancelled first.
  sub.cancel();
}

}  // namespace
}  // namespace quorvi
