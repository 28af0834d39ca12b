// The payments page over canned month reads (the page, its holders and its
// views are real): the "Pay" button of a row whose open due is a manual
// charge opens the general record-payment sheet with the row's values, and
// screenshots of a row of each status (overdue, partial, credit, exempt,
// beside pending and paid) and of the additional dues mode, in Arabic and
// English, light and dark.
#include "features/groups/presentation/pages/group_payments_screen.h"

#include "core/database/services/finance_revision_service.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "features/finance/domain/usecases/get_group_additional_dues.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_payment_cards_services.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_filters.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_student_list.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "additional_dues_store_fake.h"
#include "finance_reads_stub.h"
#include "group_payments_test_support.h"
#include "test_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The month's snapshots as the test sets them.
class CannedMonthReads final : public testing::FinanceReadsStub {
public:
  std::vector<GroupFinanceSnapshot> month;
  // Ignores the group and the month asked for and returns a copy of the current list. A test must
  // therefore fill month before it opens the screen.
  Result<std::vector<GroupFinanceSnapshot>> getGroupFinance(const QString&, int, int) override { return month; }
};

// One line of `s`; the totals follow.
void cannedLine(GroupFinanceSnapshot& s, const char* id, PaymentStatus status, qint64 due, qint64 paid,
                qint64 credit = 0, qint64 arrears = 0, QStringList dues = {}, QStringList earlier = {}) {
  // The outstanding amount is worked out from the other two: 300 due with 120 paid leaves 180. The
  // status is taken as given and not checked against the amounts, so the caller has to pass a pair
  // that fits. Arrears from earlier months stay apart and do not enter the outstanding amount.
  s.students.push_back({.studentId = QString::fromLatin1(id),
                        .currency = s.currency,
                        .totalDue = due,
                        .paid = paid,
                        .outstanding = due - paid,
                        .credit = credit,
                        .status = status,
                        .obligationIds = std::move(dues),
                        .previousArrears = arrears,
                        .previousObligationIds = std::move(earlier)});
  // Each line is added to the snapshot's totals as it goes in, so rows pushed into students by
  // hand would leave the totals behind.
  s.totalDue += due;
  s.totalPaid += paid;
  s.totalOutstanding += due - paid;
  s.totalCredit += credit;
  s.previousArrears += arrears;
}

// The year is fixed to match the pinned date of 15 March 2026: month 3 is the current month and
// month 2 an earlier one. No amount is set here; the rows get theirs from cannedLine().
BillingObligation cannedDue(const char* id, const char* student, BillingSourceType source, int month) {
  BillingObligation due;
  due.id = QString::fromLatin1(id);
  due.studentId = QString::fromLatin1(student);
  due.groupId = QStringLiteral("g1");
  due.sourceType = source;
  due.currency = QStringLiteral("EGP");
  due.targetMonth = month;
  due.targetYear = 2026;
  return due;
}

// The group's additional dues out of the in-memory store.
class CannedGroupDues final : public GroupAdditionalDuesRepository {
public:
  // Keeps a reference, so the store must outlive this object. Dues added to the store later are
  // seen by the next read.
  explicit CannedGroupDues(testing::AdditionalDuesStoreFake& store) : store_(store) {}
  Result<std::vector<AdditionalDueAssignment>> getAssignmentsForGroup(const QString&) override {
    return store_.assignments;
  }

private:
  testing::AdditionalDuesStoreFake& store_;
};

// Opens the real payments screen over canned reads with a pinned date. The services hand out new
// cubits on request, while the reads, the store and the students holder belong to the fixture, so
// a screen has to be destroyed before the test ends.
class GroupPaymentsScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    // A process-wide switch that keeps animations from delaying clicks and screenshots. TearDown
    // sets it back, along with the theme, so later tests are not affected.
    ReduceMotion::setEnabled(true);
    const char* names[][2] = {{"s1", "Ali Hassan"},  {"s2", "Badr Nabil"},  {"s3", "Dina Samir"},
                              {"s4", "Hadi Karim"},  {"s5", "Salma Fathy"}, {"s6", "Youssef Adel"}};
    for (const auto& [id, name] : names) {
      Student s;
      s.id = QString::fromLatin1(id);
      s.name = QString::fromLatin1(name);
      s.grade = QStringLiteral("Grade 3");
      s.currency = QStringLiteral("EGP");
      s.groupIds = {QStringLiteral("g1")};
      roster.push_back(s);
    }
    // Gives the additional dues mode three different cases: one unpaid due for s1, and for s2 a
    // trip with 80 of 200 paid, which leaves 120, and an unpaid exam fee.
    store.add("books", "s1", "Books", 150);
    store.add("trip", "s2", "Trip", 200);
    store.pay("trip", "p1", 80);
    store.add("exam", "s2", "Exam fee", 50);
  }
  void TearDown() override {
    uikit::useTheme(false, false);
    ReduceMotion::setEnabled(false);
  }

  GroupPaymentsServices services() {
    GroupPaymentsServices s;
    // Builds a new cubit for each call, but over the shared reads and revisions. Its date is the
    // same as the screen's own below; if the two differed, the screen and its data could disagree
    // on which month is current.
    s.finance = [this](const QString& id) {
      return std::make_unique<GroupFinanceCubit>(
          id, nullptr, reads, &revisions, GroupFinanceCubit::Options{.today = [] { return QDate(2026, 3, 15); }});
    };
    s.students = &students;
    s.today = [] { return QDate(2026, 3, 15); };
    // Records what the screen wanted to open instead of showing a sheet, and answers false at
    // once.
    s.openPayment = [this](QWidget*, const GroupPaymentAction& action) {
      actions.push_back(action);
      return QtFuture::makeReadyFuture(false);
    };
    // The dues get the same day as the rest, at noon, so the result does not depend on when the
    // test runs.
    s.additionalDues = [this](const QString& id) {
      return makeGroupAdditionalDuesSlot(id, [this](const QString& groupId) {
        return std::make_unique<GroupAdditionalDuesCubit>(
            groupId, std::make_shared<GetGroupAdditionalDues>(groupDues, store, [] {
              return QDateTime(QDate(2026, 3, 15), QTime(12, 0));
            }));
      });
    };
    return s;
  }

  // The students are published after the screen is shown, so the screen goes through its waiting
  // state first. A timeout is not reported here: content() is then still null in the returned
  // screen.
  std::unique_ptr<GroupPaymentsScreen> open(QSize size) {
    auto screen = std::make_unique<GroupPaymentsScreen>(group, services());
    screen->resize(size);
    screen->show();
    students.set(StudentsLoaded{roster});
    uikit::waitUntil([&] { return screen->monthPayments()->content() != nullptr; });
    return screen;
  }

  // Presses the "Pay" button drawn on the card of student `id`.
  static void pressPayOf(GroupMonthPaymentsStudentList* list, const QString& id) {
    const auto* model = list->rowModel();
    // Starts at 1 because row 0 is the header. Rows of another kind are skipped before studentAt()
    // is asked for a student.
    for (int i = 1; i < model->rowCount(); ++i) {
      if (model->kindAt(i) != GroupPaymentsRowModel::Kind::row || model->studentAt(i).id != id) continue;
      // A row outside the viewport cannot be clicked, so the card is brought to the middle first
      // and its rectangle is read after the scroll has taken effect.
      list->scrollTo(model->index(i), QAbstractItemView::PositionAtCenter);
      testing::processEvents();
      // The row's rectangle includes the gap below the card. It is cut off here, so that payRect()
      // works from the card's own area.
      const QRect card = list->visualRect(model->index(i)).adjusted(0, 0, 0, -GroupPaymentStudentCard::kGap);
      // The button is painted by the list and is not a widget, so the click goes to the viewport
      // at the computed spot. The layout direction is passed because the button's place depends on
      // it in Arabic.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        GroupPaymentStudentCard::payRect(card, list->layoutDirection()).center());
      testing::processEvents();
      return;
    }
    ADD_FAILURE() << "no card of " << id.toStdString();
  }

  static QString shot(const char* what, bool english, bool dark) {
    return testing::screenshotPath(QStringLiteral("group_payments_%1_%2_%3.png")
                                       .arg(QString::fromLatin1(what), english ? "en" : "ar", dark ? "dark" : "light"));
  }

  std::shared_ptr<CannedMonthReads> reads = std::make_shared<CannedMonthReads>();
  std::vector<GroupPaymentAction> actions;
  FinanceRevisionService revisions;
  testing::AdditionalDuesStoreFake store;
  // Declared after store, which it refers to: members are built in this order and destroyed in
  // reverse.
  CannedGroupDues groupDues{store};
  testing::GroupPaymentsStudentsHolder students;
  std::vector<Student> roster;
  StudentGroup group = testing::groupPaymentsTestGroup();
};

TEST_F(GroupPaymentsScreenTest, PayOnAManualChargeOpensTheGeneralSheetWithTheRowsValues) {
  // s1: a manual charge of March; s2: a manual charge of February only; s3:
  // a February tuition due only, which fits a quick draft.
  GroupFinanceSnapshot s{.groupId = QStringLiteral("g1"), .currency = QStringLiteral("EGP")};
  // The amount offered for payment follows from these numbers: 120 due and 0 paid give 120 for s1.
  // The next two rows owe nothing for March, so their arrears of 80 and 90 are offered instead.
  cannedLine(s, "s1", PaymentStatus::pending, 120, 0, 0, 0, {"m-mar"});
  cannedLine(s, "s2", PaymentStatus::overdue, 0, 0, 0, 80, {}, {"m-feb"});
  cannedLine(s, "s3", PaymentStatus::overdue, 0, 0, 0, 90, {}, {"t-feb"});
  // The rows name their dues by id and this list supplies the details. The source type here
  // decides between the general sheet and a quick draft, and the month sets the period: m-feb
  // leads to 1 February 2026.
  s.obligations = {cannedDue("m-mar", "s1", BillingSourceType::manualCharge, 3),
                   cannedDue("m-feb", "s2", BillingSourceType::manualCharge, 2),
                   cannedDue("t-feb", "s3", BillingSourceType::monthlyPeriod, 2)};
  reads->month = {s};
  uikit::useTheme(true, false);
  auto screen = open({720, 1100});
  GroupMonthPaymentsStudentList* list = screen->monthPayments()->content()->studentList();
  ASSERT_NE(list, nullptr);

  // draft tells which of the two action types is expected. For a draft, period is not compared;
  // the test looks at the due's id and target month instead.
  struct Case {
    const char* id;
    bool draft;
    QDate period;
    qint64 amount;
  } cases[] = {{"s1", false, QDate(2026, 3, 1), 120}, {"s2", false, QDate(2026, 2, 1), 80},
               {"s3", true, QDate(2026, 2, 1), 90}};
  for (const Case& c : cases) {
    // Emptied for each row, so the size check proves that one press led to exactly one action.
    actions.clear();
    pressPayOf(list, QString::fromLatin1(c.id));
    ASSERT_EQ(actions.size(), 1u) << c.id;
    if (c.draft) {
      ASSERT_TRUE(std::holds_alternative<QuickPaymentDraft>(actions[0])) << c.id;
      const auto& draft = std::get<QuickPaymentDraft>(actions[0]);
      EXPECT_EQ(draft.amount, c.amount) << c.id;
      EXPECT_EQ(draft.obligationId, "t-feb") << c.id;
      EXPECT_EQ(draft.targetMonth, 2) << c.id;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<FullPaymentSheet::Inputs>(actions[0])) << c.id;
    const auto& inputs = std::get<FullPaymentSheet::Inputs>(actions[0]);
    ASSERT_TRUE(inputs.initialStudent.has_value()) << c.id;
    EXPECT_EQ(inputs.initialStudent->id, QString::fromLatin1(c.id));
    EXPECT_EQ(inputs.initialGroupId, "g1") << c.id;
    EXPECT_EQ(inputs.initialTargetPeriod, c.period) << c.id;
    EXPECT_EQ(inputs.initialAmount, c.amount) << c.id;
  }
}

TEST_F(GroupPaymentsScreenTest, ScreenshotsOfEachStatusAndOfTheAdditionalDuesMode) {
  GroupFinanceSnapshot s{.groupId = QStringLiteral("g1"), .currency = QStringLiteral("EGP")};
  // The statuses go in as overdue, partial, pending, so the order expected below comes from the
  // list's ranking and not from the order of insertion. The fifth row is fully paid with 150 on
  // top as credit, and the last owes nothing.
  cannedLine(s, "s1", PaymentStatus::overdue, 300, 0, 0, 300);
  cannedLine(s, "s2", PaymentStatus::partial, 300, 120);
  cannedLine(s, "s3", PaymentStatus::pending, 300, 0);
  cannedLine(s, "s4", PaymentStatus::paid, 300, 300);
  cannedLine(s, "s5", PaymentStatus::credit, 300, 300, 150);
  cannedLine(s, "s6", PaymentStatus::exempt, 0, 0);
  reads->month = {s};
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      auto screen = open({760, 1500});
      ASSERT_NE(screen->monthPayments()->content(), nullptr);
      GroupMonthPaymentsStudentList* list = screen->monthPayments()->content()->studentList();
      ASSERT_NE(list, nullptr);
      // Rank order: overdue, pending, partial, paid, credit, exempt.
      QList<int> statuses;
      for (int i = 1; i < list->rowModel()->rowCount(); ++i) statuses << int(list->rowModel()->rowAt(i).line.status);
      EXPECT_EQ(statuses, (QList<int>{int(PaymentStatus::overdue), int(PaymentStatus::pending),
                                      int(PaymentStatus::partial), int(PaymentStatus::paid),
                                      int(PaymentStatus::credit), int(PaymentStatus::exempt)}));
      // The cards under the header.
      list->scrollTo(list->rowModel()->index(1), QAbstractItemView::PositionAtTop);
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(*screen, shot("statuses", english, dark)));

      screen->monthPayments()->content()->filters()->chip(QStringLiteral("additional"))->click();
      // The content is fetched again on each poll and checked for null, since it may be replaced
      // while the mode changes. Waiting for the tab to be visible keeps the screenshot from
      // showing the old view.
      ASSERT_TRUE(uikit::waitUntil([&] {
        auto* content = screen->monthPayments()->content();
        return content && content->additionalDuesTab() && content->additionalDuesTab()->isVisible();
      }));
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(*screen, shot("additional", english, dark)));
      // Destroyed here rather than at the end of the block, so that the events its removal leaves
      // behind are handled before the next theme is set.
      screen.reset();
      testing::processEvents();
    }
  }
}

}  // namespace
}  // namespace quorvi
