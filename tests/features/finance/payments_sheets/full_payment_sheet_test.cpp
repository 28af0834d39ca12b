/*
 * Tests the sheets that record a payment: the full form, the form for a student's open dues and
 * the quick one. State holders driven by hand feed students and groups to the full form, while
 * record and payment cubits stand behind the saves, so a test can decide when data arrives and
 * what the repository answers. The first half checks behaviour: defaults, what allows a submit,
 * the warning of a second monthly payment, a retry and a refusal. The second half opens the sheets
 * in windows that are not shown on screen and measures pixels and geometry, comparing Arabic with
 * English and light with dark. Language and reduced motion are switched globally, so the tests
 * that change them put them back at the end.
 */
#include "features/finance/presentation/widgets/payment_sheets/full_payment_sheet.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/widgets/payment_sheets/add_payment_sections.h"
#include "features/finance/presentation/widgets/payment_sheets/quick_record_payment_sheet.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "finance_reads_stub.h"
#include "payment_sheets_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCompleter>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {
namespace {

/// A state holder a test drives by hand.
template <class S>
class FullSheetHolder final : public Cubit<S> {
public:
  explicit FullSheetHolder(S s) : Cubit<S>(std::move(s)) {}
  // Passes a state on to the listeners as the real cubit would. The call goes through this->
  // because the base depends on the template parameter, and a bare emit would not be looked up
  // there.
  void set(S s) { this->emit(std::move(s)); }
};

// Builds a student named Ali for s1 and Badr for any other id, with a price of 250 EGP. That price
// differs from those of both groups, so an amount in a test shows where it came from.
Student fullSheetStudent(const QString& id, QStringList groups, const QString& enrollment = "group") {
  Student s;
  s.id = id;
  s.name = id == "s1" ? QStringLiteral("Ali") : QStringLiteral("Badr");
  s.code = QStringLiteral("C-") + id;
  s.groupIds = std::move(groups);
  s.enrollmentType = enrollment;
  s.sessionPrice = 250;
  s.currency = "EGP";
  return s;
}

// Builds a group whose payment type and price are given by the caller, since the defaults of the
// full sheet are read from them.
StudentGroup fullSheetGroup(const QString& id, const QString& paymentType, qint64 price, const QString& currency = "EGP") {
  StudentGroup g;
  g.id = id;
  g.name = id == "g1" ? QStringLiteral("Group one") : QStringLiteral("Group two");
  g.paymentType = paymentType;
  g.sessionPrice = price;
  g.currency = currency;
  return g;
}

/// The payment sheets, each opened as the app opens it.
enum class PaymentSheetUnderTest { full, record, quick };

struct PaymentSheetUnderTestCase {
  const char* name;
  PaymentSheetUnderTest sheet;
};

// The height test picks its entries by position, so a change of order here would pair a sheet with
// the window height of another.
constexpr PaymentSheetUnderTestCase kPaymentSheetsUnderTest[] = {
    {"full", PaymentSheetUnderTest::full}, {"record", PaymentSheetUnderTest::record}, {"quick", PaymentSheetUnderTest::quick}};

class FullPaymentSheetTest : public testing::PaymentSheetsFixture {
protected:
  void SetUp() override {
    PaymentSheetsFixture::SetUp();
    record = newRecordCubit();
    // The reads come from a stub, while the repository is the fixture's own. The empty deleter
    // keeps this shared_ptr from freeing an object the fixture already owns.
    payments = std::make_unique<StudentPaymentsCubit>(
        std::make_shared<testing::FinanceReadsStub>(),
        std::shared_ptr<PaymentRepository>(lossy.get(), [](PaymentRepository*) {}), nullptr);
  }
  void TearDown() override { payments->close(); }

  // Gives a sheet pointers to the members of this fixture, so a sheet made from it must not
  // outlive the test. The clock stands still at 20 March 2026, which is why month 3 turns up as
  // the default billing month in the tests.
  FullPaymentSheet::Dependencies deps() {
    return {.students = &students, .groups = &groups, .record = record.get(), .payments = fullPaymentStudentPaymentsOf(*payments),
            .clock = [] { return QDateTime(QDate(2026, 3, 20), QTime(9, 0)); }};
  }
  // Emits the two groups to whichever sheets are listening. They differ in payment type, price and
  // currency, so a default taken from the wrong group is seen at once: g1 gives 400 EGP for a
  // month, g2 gives 90 USD for a session.
  void loadGroups() {
    groups.set(GroupsLoaded{.groups = {fullSheetGroup("g1", "monthly", 400), fullSheetGroup("g2", "per_session", 90, "USD")}});
  }

  /// Opens `which` over `window` through its own launcher, at rest (no
  /// slide), and answers the bottom sheet that holds it.
  AppBottomSheet* openShapeSheet(QWidget* window, PaymentSheetUnderTest which) {
    // Motion is cut while the sheet opens, so its geometry is final when it is returned. It is
    // switched back below, on the way out.
    ReduceMotion::setEnabled(true);
    loadGroups();
    switch (which) {
      case PaymentSheetUnderTest::full:
        (void)FullPaymentSheet::open(window, {.initialStudent = fullSheetStudent("s1", {"g1"})}, deps(),
                                     newRecordCubit(), "op");
        break;
      case PaymentSheetUnderTest::record: {
        RecordPaymentSheet::Inputs in;
        // Two dues with nothing paid yet, 600 and 700. Each balance names its due by id, so the
        // two lists have to stay in step.
        in.studentId = QStringLiteral("s1");
        in.studentName = QStringLiteral("Ali");
        in.obligations = {testing::sheetDue("d1"), testing::sheetDue("d2")};
        in.balances = {ObligationBalance{.obligationId = "d1", .amount = 600, .paid = 0, .remaining = 600},
                       ObligationBalance{.obligationId = "d2", .amount = 700, .paid = 0, .remaining = 700}};
        (void)RecordPaymentSheet::open(window, std::move(in), newRecordCubit(), "op");
        break;
      }
      case PaymentSheetUnderTest::quick: {
        // The quick sheet gets its choices ready made: the draft already names the student, the
        // amount, the due and the month, where the full form would ask for them.
        QuickPaymentDraft draft;
        draft.student = fullSheetStudent("s1", {"g1"});
        draft.amount = 400;
        draft.currency = "EGP";
        draft.obligationId = "m3";
        draft.groupName = QStringLiteral("Group one");
        draft.targetMonth = 3;
        draft.targetYear = 2026;
        (void)QuickRecordPaymentSheet::open(window, {draft}, newRecordCubit(), "op");
        break;
      }
    }
    // The launchers' results are not used; the sheet is found as a child of the window instead. If
    // none opened, null is returned and the caller's assertion reports it. Otherwise the wait
    // ensures there is a height to measure.
    AppBottomSheet* sheet = window->findChild<AppBottomSheet*>();
    if (sheet != nullptr) uikit::waitUntil([&] { return sheet->isVisible() && sheet->height() > 0; });
    ReduceMotion::setEnabled(false);
    return sheet;
  }
  // The caller owns the window, and a sheet opened over it is its child and goes with it. The
  // height is a parameter because a sheet's share of the window depends on it.
  static std::unique_ptr<QWidget> shapeWindow(int height = 720) {
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(1280, height);
    window->show();
    return window;
  }

  // One student with a single group and one with two: the first can have the group chosen for
  // them, the second cannot.
  FullSheetHolder<StudentsState> students{StudentsLoaded{.students = {fullSheetStudent("s1", {"g1"}),
                                                                       fullSheetStudent("s2", {"g1", "g2"})}}};
  // Starts as still loading, so a test decides whether the groups come before or after its sheet
  // is built.
  FullSheetHolder<GroupsState> groups{GroupsLoading{}};
  std::unique_ptr<RecordPaymentCubit> record;
  std::unique_ptr<StudentPaymentsCubit> payments;
};

// The completer must find a student whichever way the name or the code is typed, yet offer the
// entry as it was written. The roster holds spellings that differ from what is typed below.
TEST(AddPaymentStudentSectionTest, TheStudentCompleterFoldsArabicSpellingsAndDigits) {
  std::vector<Student> roster = {fullSheetStudent("s1", {}), fullSheetStudent("s2", {}), fullSheetStudent("s3", {})};
  // Stored with a hamza on the first letter and typed without it. The next name ends in a dotless
  // letter and is typed with the dotted one.
  roster[0].name = QStringLiteral("أحمد سامي");
  roster[1].name = QStringLiteral("محمد على");
  roster[2].name = QStringLiteral("Sara");
  // The code is stored in Western digits and typed in Arabic ones, so the match proves that digits
  // are folded as well as letters.
  roster[2].code = QStringLiteral("010");
  FullSheetHolder<StudentsState> students{StudentsLoaded{.students = roster}};
  FullSheetHolder<GroupsState> groups{GroupsLoading{}};
  AddPaymentStudentSection section(&students, &groups);
  QCompleter* completer = section.studentMenu()->completer();
  ASSERT_NE(completer, nullptr);
  // Types a prefix and reads back what the popup would list. Comparing the whole list also catches
  // a fold so loose that it offers other students.
  const auto offered = [&](const QString& typed) {
    completer->setCompletionPrefix(typed);
    QStringList names;
    for (int row = 0; row < completer->completionCount(); ++row) {
      names << completer->completionModel()->index(row, 0).data(Qt::DisplayRole).toString();
    }
    return names;
  };
  EXPECT_EQ(offered(QStringLiteral("احمد")), QStringList{AddPaymentStudentSection::entryText(roster[0])});
  EXPECT_EQ(offered(QStringLiteral("علي")), QStringList{AddPaymentStudentSection::entryText(roster[1])});
  EXPECT_EQ(offered(QStringLiteral("٠١٠")), QStringList{AddPaymentStudentSection::entryText(roster[2])});
  EXPECT_EQ(offered(QStringLiteral("sARA")), QStringList{AddPaymentStudentSection::entryText(roster[2])});
  // What lands in the field is the entry's own text, not its folded form.
  completer->setCompletionPrefix(QStringLiteral("احمد"));
  // pathFromIndex is what QCompleter hands to the line edit when an entry is chosen, so a folded
  // text would show up here.
  EXPECT_EQ(completer->pathFromIndex(completer->completionModel()->index(0, 0)),
            AddPaymentStudentSection::entryText(roster[0]));
}

TEST_F(FullPaymentSheetTest, AppliesTheStudentAndGroupDefaults) {
  struct Case {
    const char* name;
    FullPaymentSheet::Inputs inputs;
    bool groupsLoadedFirst;
    std::optional<QString> group;
    QString currency;
    PaymentCategory type;
    QString amount;
  };
  // The amounts trace the order of precedence. A student with no group gets their own price, 250,
  // and one with the single group g1 gets its 400. Opened from the row of g2, the given 450 wins
  // over the group's 90, while the currency and the session type still come from the group. With
  // two groups and none given, the amount stays empty instead of being guessed.
  const Case cases[] = {
      {"individual", {.initialStudent = fullSheetStudent("s3", {}, "individual")}, false, std::nullopt, "EGP",
       PaymentCategory::privateSession, "250"},
      {"one monthly group, groups arrive later", {.initialStudent = fullSheetStudent("s1", {"g1"})}, false, "g1", "EGP",
       PaymentCategory::subscription, "400"},
      {"groups already loaded when opened", {.initialStudent = fullSheetStudent("s1", {"g1"})}, true, "g1", "EGP",
       PaymentCategory::subscription, "400"},
      {"from a group's month row",
       {.initialStudent = fullSheetStudent("s2", {"g1", "g2"}), .initialGroupId = "g2",
        .initialTargetPeriod = QDate(2026, 2, 1), .initialAmount = 450},
       true, "g2", "USD", PaymentCategory::session, "450"},
      {"two groups, none given", {.initialStudent = fullSheetStudent("s2", {"g1", "g2"})}, true, std::nullopt, "EGP",
       PaymentCategory::subscription, ""},
  };
  for (const auto& c : cases) {
    // The cases share one holder, so it goes back to loading first; otherwise the groups of the
    // case before would already be there.
    groups.set(GroupsLoading{});
    if (c.groupsLoadedFirst) loadGroups();
    FullPaymentSheet sheet(c.inputs, deps(), "op");
    // Here the sheet exists before its groups do, so the defaults have to be applied when the
    // state arrives and not just while the sheet is built.
    if (!c.groupsLoadedFirst) loadGroups();
    EXPECT_EQ(sheet.chosenGroupId(), c.group) << c.name;
    EXPECT_EQ(sheet.currency(), c.currency) << c.name;
    EXPECT_EQ(sheet.paymentType(), c.type) << c.name;
    EXPECT_EQ(sheet.amountField()->text(), c.amount) << c.name;
    EXPECT_FALSE(sheet.groupDefaultsPending()) << c.name;
  }
  // The period given by the row wins over the clock: November 2025 is kept although the clock says
  // March 2026.
  FullPaymentSheet fromRow({.initialStudent = fullSheetStudent("s1", {"g1"}), .initialTargetPeriod = QDate(2025, 11, 1)},
                           deps(), "op");
  EXPECT_EQ(fromRow.billingMonth(), 11);
  EXPECT_EQ(fromRow.billingYear(), 2025);
}

TEST_F(FullPaymentSheetTest, ChoosingStudentsAndGroupsGatesSubmit) {
  loadGroups();
  FullPaymentSheet sheet({}, deps(), "op");
  EXPECT_FALSE(sheet.canSubmit());
  // A student with two groups leaves the group open, so an amount alone is not enough to submit.
  sheet.selectStudent(fullSheetStudent("s2", {"g1", "g2"}));
  sheet.amountField()->setText("100");
  EXPECT_FALSE(sheet.canSubmit());  // two groups, none chosen
  EXPECT_FALSE(sheet.submitButton()->isEnabled());
  // Choosing a group replaces the typed 100 with the group's 90 and its currency.
  sheet.selectGroup(QStringLiteral("g2"));
  EXPECT_EQ(sheet.amountField()->text(), "90");
  EXPECT_EQ(sheet.currency(), "USD");
  EXPECT_TRUE(sheet.submitButton()->isEnabled());
  // Going over to a student with one group must drop g2 and bring in g1 with its 400, so nothing
  // of the former student's choice is left in the request.
  sheet.selectStudent(fullSheetStudent("s1", {"g1"}));
  EXPECT_EQ(sheet.chosenGroupId(), QStringLiteral("g1"));
  EXPECT_EQ(sheet.amountField()->text(), "400");
  // A target month belongs to a subscription. A session must send none, and going back to a
  // subscription brings the month of the clock back.
  sheet.setPaymentType(PaymentCategory::session);
  EXPECT_FALSE(sheet.buildRequest(400).targetMonth.has_value());
  sheet.setPaymentType(PaymentCategory::subscription);
  EXPECT_EQ(sheet.buildRequest(400).targetMonth, 3);
  EXPECT_EQ(sheet.buildRequest(400).operationId, QStringLiteral("op"));
}

TEST_F(FullPaymentSheetTest, WarnsOfAMonthlyPaymentAlreadyRecorded) {
  // The earlier payment is inserted straight into the table, so no due has to exist for it. It is
  // for group g1, in the monthly category, and dated 4 March 2026.
  auto row = paymentRow("old", "s1", 400);
  row.groupId = std::optional<QString>(QStringLiteral("g1"));
  row.category = QStringLiteral("monthly_fee");
  row.paidAt = QDate(2026, 3, 4).startOfDay();
  c().insert(PaymentsTable::instance(), row);
  loadGroups();
  FullPaymentSheet sheet({.initialStudent = fullSheetStudent("s1", {"g1"})}, deps(), "op");
  // Loaded after the sheet is built, so the sheet has to learn of the earlier payment from the
  // change of state.
  payments->loadPayments("s1");
  struct Case {
    int month;
    PaymentCategory type;
    bool warns;
  };
  // The warning needs both the month and the type to match: month 3 as a subscription warns, month
  // 4 does not, and neither does a session in month 3.
  const Case cases[] = {{3, PaymentCategory::subscription, true},
                        {4, PaymentCategory::subscription, false},
                        {3, PaymentCategory::session, false}};
  // Each case sets both values, so its result does not hang on the case before it.
  for (const auto& c : cases) {
    sheet.setBillingMonth(c.month);
    sheet.setPaymentType(c.type);
    EXPECT_EQ(sheet.hasMonthlyDuplicate(), c.warns) << c.month;
    EXPECT_EQ(sheet.duplicateWarning().isEmpty(), !c.warns) << c.month;
  }
  sheet.setBillingMonth(3);
  sheet.setPaymentType(PaymentCategory::subscription);
  EXPECT_TRUE(sheet.canSubmit());  // the warning does not block saving
}

TEST_F(FullPaymentSheetTest, ARetryAfterALostAnswerRecordsOnce) {
  // A due for the same group, month and amount as the sheet's defaults, so the payment of 400
  // covers it exactly.
  addDue(Due{.id = "m3", .amount = 400, .group = "g1", .billingMode = "monthly", .month = 3, .year = 2026});
  loadGroups();
  FullPaymentSheet sheet({.initialStudent = fullSheetStudent("s1", {"g1"})}, deps(),
                         "77777777-7777-4777-8777-777777777777");
  // The first submit is answered with a failure even though the sheet cannot tell whether the
  // payment was written. The sheet keeps its operation id, so the second submit repeats the same
  // operation instead of starting another.
  lossy->answerFailureOnce = true;
  sheet.submit();
  ASSERT_TRUE(std::holds_alternative<RecordPaymentError>(record->state()));
  EXPECT_TRUE(sheet.canSubmit());
  EXPECT_TRUE(sheet.submitButton()->isEnabled()) << sheet.amountField()->text().toStdString();
  sheet.submit();
  ASSERT_TRUE(std::holds_alternative<RecordPaymentSuccess>(record->state()))
      << std::get<RecordPaymentError>(record->state()).message.toStdString();
  // One payment and 400 allocated, where a retry taken for a new payment would have left two rows.
  EXPECT_EQ(paymentCount(), 1);
  EXPECT_EQ(allocatedTo("m3"), 400);
}

// A student owing no lesson fee: the ledger refuses, and the teacher reads
// why and what to do, in the sheet's language, with every entry kept.
TEST_F(FullPaymentSheetTest, ARefusedPaymentSaysWhyAndWhatToDo) {
  // Groups are loaded but no due is added, so the form is complete and the refusal comes from the
  // ledger, not from the form.
  loadGroups();
  const struct {
    const char* lang;
    QString expected;
  } cases[] = {
      {"en", QStringLiteral("This student owes no lesson fee right now, so there is nothing to record this payment "
                            "against. Record it once a fee is due.")},
      {"ar", QStringLiteral(u"لا توجد على هذا الطالب رسوم دروس مستحقة الآن، فلا يوجد ما تُسجَّل عليه هذه الدفعة. "
                            u"سجّلها عندما تستحق عليه رسوم.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    useLanguage(c.lang);
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(480, 900);
    auto* layout = new QVBoxLayout(&window);
    // The sheet sits in a real window because the notice is looked up through that window and not
    // through the sheet.
    auto* sheet = new FullPaymentSheet({.initialStudent = fullSheetStudent("s1", {"g1"}), .initialAmount = 400}, deps(),
                                       "op", &window);
    layout->addWidget(sheet);
    window.show();
    sheet->submit();
    ASSERT_TRUE(std::holds_alternative<RecordPaymentError>(record->state()));
    AppSnackBarNotice* notice = AppSnackBarHost::of(&window).current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), c.expected);
    // The count stays at zero through both languages, so the refused save has left no row behind.
    EXPECT_EQ(paymentCount(), 0);
    EXPECT_TRUE(sheet->submitButton()->isEnabled());
  }
  useLanguage("en");
}

// The payment date opens the app's own picker over the sheet, in the
// sheet's language and direction; a day picked there becomes the date.
TEST_F(FullPaymentSheetTest, ThePaymentDatePickerSpeaksTheSheetsLanguage) {
  ReduceMotion::setEnabled(true);  // the picture shows the picker at rest
  const auto clock = [] { return QDateTime(QDate(2026, 3, 20), QTime(9, 0)); };
  const struct {
    const char* name;
    const char* lang;
    QString month;
    QString year;
    QString weekday;
    Qt::LayoutDirection direction;
  } cases[] = {
      {"full", "ar", QStringLiteral(u"مارس"), QStringLiteral(u"٢٠٢٦"), QStringLiteral(u"س"), Qt::RightToLeft},
      {"quick", "ar", QStringLiteral(u"مارس"), QStringLiteral(u"٢٠٢٦"), QStringLiteral(u"س"), Qt::RightToLeft},
      {"full", "en", QStringLiteral("March"), QStringLiteral("2026"), QStringLiteral("Sun"), Qt::LeftToRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.lang);
    useLanguage(c.lang);
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(480, 900);
    auto* layout = new QVBoxLayout(&window);
    QWidget* sheet = nullptr;
    QPushButton* dateBox = nullptr;
    // Both sides are plain character pointers, so one is made a std::string to compare the text
    // and not the addresses.
    if (c.name == std::string("full")) {
      FullPaymentSheet::Dependencies d = deps();
      d.clock = clock;
      // A student with no group will do, since these cases stop at the date and never submit.
      sheet = new FullPaymentSheet({.initialStudent = fullSheetStudent("s1", {})}, std::move(d), "op", &window);
      dateBox = sheet->findChild<QPushButton*>(QStringLiteral("add-payment-date"));
    } else {
      QuickPaymentDraft draft;
      draft.student = fullSheetStudent("s1", {});
      draft.amount = 300;
      draft.currency = "EGP";
      draft.obligationId = "m3";
      sheet = new QuickRecordPaymentSheet({draft}, *record, "op", clock, &window);
      dateBox = sheet->findChild<QPushButton*>(QStringLiteral("quick-payment-date"));
    }
    layout->addWidget(sheet);
    window.show();
    ASSERT_NE(dateBox, nullptr);
    // Kept so that the end of the test can tell that a day was taken over, without knowing how the
    // date is written in each language.
    const QString before = dateBox->text();
    dateBox->click();
    AppDialog* picker = nullptr;
    // The condition assigns the pointer as it waits, so picker is set once the wait succeeds.
    ASSERT_TRUE(uikit::waitUntil([&] { return (picker = window.findChild<AppDialog*>(QStringLiteral("date-picker"))); }));
    // Over the sheet's own window, not a window of its own elsewhere.
    EXPECT_EQ(picker->window(), &window);
    ASSERT_TRUE(uikit::waitUntil([&] { return picker->isVisible(); }));
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("date-picker-calendar"));
    ASSERT_NE(calendar, nullptr);
    // Every day of the week lies across the dialog's card (its height scrolls).
    const QRect month(calendar->mapTo(picker, QPoint(0, 0)), calendar->size());
    EXPECT_GE(month.left(), picker->cardRect().left());
    EXPECT_LE(month.right(), picker->cardRect().right());
    EXPECT_EQ(calendar->layoutDirection(), c.direction);
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);  // no week numbers
    // These are the names Qt gives the buttons inside its calendar, which has no public access to
    // them. Their texts show what is drawn, including the digits of the year.
    EXPECT_EQ(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text(), c.month);
    EXPECT_EQ(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"))->text(), c.year);
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    // The first column's day name heads the week.
    EXPECT_EQ(days->model()->index(0, 0).data(Qt::DisplayRole).toString(), c.weekday);
    ASSERT_TRUE(testing::renderToPng(
        window, testing::screenshotPath(QStringLiteral("payment_date_picker_%1_%2.png").arg(c.name, c.lang))));
    // The 10th differs from the clock's 20th, so the text of the date box has to change once the
    // day is accepted.
    calendar->setSelectedDate(QDate(2026, 3, 10));
    // The last action is the one that takes the picked day over; the date box changes after this
    // click.
    static_cast<AppButton*>(picker->actions().last())->click();
    ASSERT_TRUE(uikit::waitUntil([&] { return dateBox->text() != before; }));
    EXPECT_TRUE(uikit::waitUntil([&] { return !window.findChild<AppDialog*>(QStringLiteral("date-picker")); }));
  }
  useLanguage("en");
  // Put back because the setting is global and would carry over into the tests that follow.
  ReduceMotion::setEnabled(false);
}

TEST_F(FullPaymentSheetTest, RendersInBothLanguages) {
  // Gives s1 an earlier payment in March, which is loaded into the payments state before the
  // picture is taken.
  auto row = paymentRow("old", "s1", 400);
  row.groupId = std::optional<QString>(QStringLiteral("g1"));
  row.paidAt = QDate(2026, 3, 4).startOfDay();
  c().insert(PaymentsTable::instance(), row);
  for (const char* lang : {"en", "ar"}) {
    useLanguage(lang);
    loadGroups();
    FullPaymentSheet sheet({.initialStudent = fullSheetStudent("s2", {"g1", "g2"}), .initialGroupId = "g1"}, deps(), "op");
    payments->loadPayments("s1");
    sheet.setBillingMonth(3);
    // Asserts that the picture could be made, not what it shows. The fixed size keeps the pictures
    // of both languages comparable.
    ASSERT_TRUE(testing::renderToPng(sheet, testing::screenshotPath(QStringLiteral("full_payment_sheet_%1.png").arg(lang)),
                                     {440, 1000}));
  }
  useLanguage("en");
}


// The sheet's own handle and the form's AddPaymentDragHandle stacked one
// above the other: the picture above the first text must hold one bar.
TEST_F(FullPaymentSheetTest, ThePaymentSheetsDrawOneDragHandle) {
  for (const auto& sheetCase : kPaymentSheetsUnderTest) {
    for (const char* lang : {"en", "ar"}) {
      SCOPED_TRACE(std::string(sheetCase.name) + " " + lang);
      useLanguage(lang);
      auto window = shapeWindow();
      // Opened through its launcher, so the bottom sheet around the form is there too; the form
      // alone could not show a second handle.
      AppBottomSheet* sheet = openShapeSheet(window.get(), sheetCase.sheet);
      ASSERT_NE(sheet, nullptr);
      // Starts at the full height so that the first visible label lowers it. Hidden and empty
      // labels are skipped, as they draw no text that would end the area to search.
      int firstText = sheet->height();
      for (QLabel* label : sheet->findChildren<QLabel*>())
        if (label->isVisibleTo(sheet) && !label->text().isEmpty())
          firstText = qMin(firstText, label->mapTo(sheet, QPoint(0, 0)).y());
      const QImage picture = sheet->grab().toImage();
      // A handle row differs at the centre from the same row a quarter in.
      int bars = 0;
      bool inBar = false;
      for (int y = 0; y < firstText; ++y) {
        // Counts runs of differing rows, not rows. A handle four pixels high gives four differing
        // rows in a line but adds one, at the first; a second handle after a plain row would add
        // another and make two.
        const bool bar = picture.pixel(picture.width() / 2, y) != picture.pixel(picture.width() / 4, y);
        if (bar && !inBar) ++bars;
        inBar = bar;
      }
      EXPECT_EQ(bars, 1) << "rows above the first text: " << firstText;
      sheet->dismiss();
    }
  }
  useLanguage("en");
}

// A form longer than its sheet's share opens at that share in both
// languages, only mirrored: its height may not hang on the font's line
// height. Each window is one the form overflows in both fonts.
TEST_F(FullPaymentSheetTest, ASheetOpensAtTheSameHeightInBothLanguages) {
  // Each sheet has its own window height because the forms differ in length, and a form that fits
  // would take its natural height and not its share.
  const struct {
    PaymentSheetUnderTestCase sheet;
    int windowHeight;
  } cases[] = {{kPaymentSheetsUnderTest[0], 720}, {kPaymentSheetsUnderTest[1], 600}, {kPaymentSheetsUnderTest[2], 520}};
  for (const auto& c : cases) {
    const PaymentSheetUnderTestCase& sheetCase = c.sheet;
    SCOPED_TRACE(sheetCase.name);
    QRect shape[2];
    int i = 0;
    for (const char* lang : {"ar", "en"}) {
      useLanguage(lang);
      auto window = shapeWindow(c.windowHeight);
      AppBottomSheet* sheet = openShapeSheet(window.get(), sheetCase.sheet);
      ASSERT_NE(sheet, nullptr) << lang;
      // The geometry is relative to the parent, so the top can be compared between two windows of
      // the same size. Arabic goes to index 0 and English to 1, following the order of the loop.
      shape[i++] = sheet->geometry();
      ASSERT_TRUE(testing::renderToPng(
          *window, testing::screenshotPath(QStringLiteral("payment_sheet_shape_%1_%2.png").arg(sheetCase.name, lang))));
      sheet->dismiss();
    }
    // The top, height and width must agree. The left edge is not compared.
    EXPECT_EQ(shape[1].top(), shape[0].top()) << "English against Arabic";
    EXPECT_EQ(shape[1].height(), shape[0].height()) << "English against Arabic";
    EXPECT_EQ(shape[1].width(), shape[0].width());
  }
  useLanguage("en");
}

// The payment-type and method pills of the sheet are rounded in both
// languages: their corners show the sheet, not their fill.
TEST_F(FullPaymentSheetTest, ThePillsAreRoundedAlikeInBothLanguages) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    useLanguage(lang);
    auto window = shapeWindow();
    AppBottomSheet* sheet = openShapeSheet(window.get(), PaymentSheetUnderTest::full);
    ASSERT_NE(sheet, nullptr);
    auto* types = sheet->findChild<AddPaymentCategorySection*>();
    auto* methods = sheet->findChild<AddPaymentMethodSection*>();
    ASSERT_TRUE(types && methods);
    // Two pills from each section, so both sections are held to the same rounding and, further
    // down, to the height of the first pill.
    QPushButton* pills[] = {types->pillFor(PaymentCategory::subscription), types->pillFor(PaymentCategory::session),
                            methods->pillFor("cash"), methods->pillFor("bank_transfer")};
    auto* scroll = sheet->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (QPushButton* pill : pills) {
      ASSERT_NE(pill, nullptr);
      SCOPED_TRACE(pill->text().toStdString());
      // A pill scrolled out of view would be missing from the picture of the window, so it is
      // brought in before each grab.
      scroll->ensureWidgetVisible(pill);
      const QImage shown = window->grab().toImage();
      // As the window shows it: a grab of the pill alone fills its corners.
      const QImage picture = shown.copy(QRect(pill->mapTo(window.get(), QPoint(0, 0)), pill->size()));
      const int w = picture.width();
      const int h = picture.height();
      // Taken at the middle of the top, two pixels down, where the fill lies clear of the text and
      // the rounded corners. The corners are then tried three pixels in from both edges: with a
      // radius of 12 that point lies about 12.7 from the centre of the arc, so it falls outside
      // the pill.
      const QRgb fill = picture.pixel(w / 2, 2);
      // Three pixels in from a corner lies outside any radius above 10.
      for (const QPoint corner : {QPoint(3, 3), QPoint(w - 4, 3), QPoint(3, h - 4), QPoint(w - 4, h - 4)})
        EXPECT_NE(picture.pixel(corner), fill) << "a square corner at " << corner.x() << "," << corner.y();
      EXPECT_EQ(pill->height(), pills[0]->height());
    }
    sheet->dismiss();
  }
  useLanguage("en");
}

// A switch of the look moves nothing: the sheet opened in light, with an
// amount typed in its focused field, then switched to dark, lays out as the
// same sheet opened in dark. A field sized while it has focus may not take
// another box than one sized without.
TEST_F(FullPaymentSheetTest, ASwitchToDarkKeepsEveryWidgetsGeometry) {
  // Name and place of one widget. The name pairs the widgets of two sheets, and the rectangle is
  // in the sheet's coordinates, so the two windows do not matter.
  struct Placed {
    QString name;
    QRect rect;
  };
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    // Opens the full sheet and types an amount into the focused field. A missing sheet, field or
    // focus gives null, so the test stops there instead of comparing fields that were sized
    // without focus.
    const auto openTyped = [&](QWidget* window) -> AppBottomSheet* {
      AppBottomSheet* sheet = openShapeSheet(window, PaymentSheetUnderTest::full);
      if (sheet == nullptr) return nullptr;
      // A widget reports focus only while its window is active, so the window is activated before
      // the field is asked to take it.
      window->activateWindow();
      QApplication::setActiveWindow(window);
      auto* amount = sheet->findChild<QLineEdit*>(QStringLiteral("add-payment-amount"));
      if (amount == nullptr) return nullptr;
      amount->setFocus(Qt::MouseFocusReason);
      amount->clear();
      QTest::keyClicks(amount, "35");
      testing::processEvents();
      return amount->hasFocus() ? sheet : nullptr;
    };
    // Lists the visible widgets in the order of the widget tree. Two sheets built the same way
    // give the same order, which lets the lists be compared entry by entry.
    const auto placed = [](AppBottomSheet* sheet) {
      std::vector<Placed> all;
      for (QWidget* w : sheet->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(sheet)) continue;
        const QString name = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        all.push_back({name, QRect(w->mapTo(sheet, QPoint(0, 0)), w->size())});
      }
      return all;
    };
    // Called without the second argument, which returns to the light look; the pass before this
    // one ended in dark.
    useLanguage(lang);
    auto switched = shapeWindow();
    AppBottomSheet* sheet = openTyped(switched.get());
    ASSERT_NE(sheet, nullptr);
    // The second argument turns the look dark while the sheet is open and its field still has
    // focus, which is the moment under test.
    useLanguage(lang, true);
    testing::processEvents();
    const std::vector<Placed> after = placed(sheet);
    // Read before the sheet is dismissed, since the pointer is used for the second sheet from here
    // on.
    const int switchedAmount = sheet->findChild<QLineEdit*>(QStringLiteral("add-payment-amount"))->height();
    sheet->dismiss();
    // The look is still dark at this point, so this sheet is built dark from the start and gives
    // the layout to compare with.
    auto fresh = shapeWindow();
    sheet = openTyped(fresh.get());
    ASSERT_NE(sheet, nullptr);
    const std::vector<Placed> built = placed(sheet);
    EXPECT_EQ(switchedAmount, sheet->findChild<QLineEdit*>(QStringLiteral("add-payment-amount"))->height());
    // The sizes must agree before the lists are walked by index, and each pair must carry the same
    // name, or the rectangles would belong to different widgets.
    ASSERT_EQ(after.size(), built.size());
    int moved = 0;
    for (size_t i = 0; i < after.size(); ++i) {
      ASSERT_EQ(after[i].name, built[i].name);
      // Counts each moved widget but describes no more than eight. With eleven moved, eight are
      // written out and the final check still reports eleven.
      if (after[i].rect == built[i].rect || ++moved > 8) continue;
      const QRect& a = after[i].rect;
      const QRect& b = built[i].rect;
      ADD_FAILURE() << after[i].name.toStdString() << " at " << a.x() << "," << a.y() << " " << a.width() << "x"
                    << a.height() << " after the switch, " << b.x() << "," << b.y() << " " << b.width() << "x"
                    << b.height() << " built in dark";
    }
    EXPECT_EQ(moved, 0) << "widgets placed apart";
    sheet->dismiss();
  }
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
