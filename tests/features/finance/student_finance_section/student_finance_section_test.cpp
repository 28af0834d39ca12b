/*
 * Runs the section widget with its real cubits over in-memory data and checks that it follows
 * finance changes, switches of the look and both languages. makeSection wires the three cubits to
 * the fixture's loaded snapshot, the additional dues store and one shared revision feed, with the
 * day fixed in May 2026. To change what a living section shows, a test replaces the data,
 * publishes the student on the feed and waits until the model agrees. Widgets are looked up after
 * that wait, once the replaced body has been dropped.
 */
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"

#include "core/database/services/finance_revision_service.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/finance/domain/usecases/get_student_additional_dues.h"
#include "features/finance/presentation/bloc/additional_dues_history/student_additional_dues_cubit.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/finance/presentation/bloc/student_payments_cubit.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_summary_views.h"

#include "additional_dues_store_fake.h"
#include "finance_reads_stub.h"
#include "student_finance_content_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace quorvi {
namespace {

// The student's payments: none, read from nowhere.
class SectionPaymentsStub final : public PaymentRepository {
public:
  Result<QString> recordPayment(const RecordPaymentRequest&) override { return fail<QString>(); }
  // The one call that succeeds: an empty list is a loaded answer, not a failure. The writes fail,
  // so a section that tried one here would get an error and not a silent success.
  Result<std::vector<Payment>> getPaymentsByStudent(const QString&) override { return std::vector<Payment>{}; }
  Result<Unit> updatePayment(const Payment&, const std::optional<QString>&) override { return fail<Unit>(); }
  Result<Unit> deletePayment(const QString&, const std::optional<QString>&) override { return fail<Unit>(); }
  Result<Unit> restorePayment(const QString&, const std::optional<QString>&) override { return fail<Unit>(); }
  Result<Unit> settleCreditToObligations(const std::vector<ObligationAllocationRequest>&, const QString&,
                                         const std::optional<QString>&) override {
    return fail<Unit>();
  }
  Result<Unit> correctPayment(qint64, const QString&, const QString&, const std::optional<QString>&) override {
    return fail<Unit>();
  }
  Result<Unit> refundCredit(qint64, const QString&, const std::optional<QString>&,
                            const std::optional<QString>&) override {
    return fail<Unit>();
  }
  Result<PaymentCorrectionImpact> getCorrectionImpact(const QString&) override {
    return fail<PaymentCorrectionImpact>();
  }

private:
  template <class T>
  static Result<T> fail() {
    // std::unexpected converts to a Result of whichever type the caller returns, so one template
    // covers the writes and the correction read.
    return std::unexpected(DatabaseFailure(QStringLiteral("not written in this test")));
  }
};

class StudentFinanceSectionTest : public ::testing::Test {
protected:
  // Locale, direction and theme are application-wide, so each test starts again from English and
  // light instead of what the previous one left.
  void SetUp() override {
    AppFonts::registerBundledFonts();
    useLanguage("en");
  }

  static void useLanguage(const char* lang, bool dark = false) {
    // Goes before the theme, which is built from the notifier's value. In the other order the
    // theme would be made for the previous language.
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
  }

  std::unique_ptr<StudentFinanceSection> makeSection() {
    StudentFinanceSection::Dependencies deps;
    // The read returns whatever loaded holds when it is called and ignores the requested period,
    // so a test assigns loaded before it makes the section. The lambda captures the fixture, which
    // must outlive the section.
    deps.finance = std::make_unique<StudentFinanceCubit>(StudentFinanceCubit::Dependencies{
        .readFinance = [this](const QString&, const std::optional<QDateTime>&, bool,
                              bool) -> Result<StudentFinanceSnapshot> { return loaded.snapshot; },
        .readCycleHistory = [](const QString&) -> Result<std::vector<SessionCycleSummary>> {
          // No cycles, so the items come from the snapshot and the additional dues alone.
          return std::vector<SessionCycleSummary>{};
        },
        .ensureGroupMonthlyDues = [](int, int, const QString&) {},
        .ensurePrivateMonthlyDues = [](int, int, const QString&) {},
        .revisions = &feed,
        .clock = [] { return QDateTime(QDate(2026, 5, 16), QTime(10, 0)); }});
    deps.payments = std::make_unique<StudentPaymentsCubit>(std::make_shared<testing::FinanceReadsStub>(),
                                                           std::make_shared<SectionPaymentsStub>(), &feed);
    // The one fake is passed for both sources, so the assignments and the allocations read
    // together belong to the same set.
    deps.additionalDues = std::make_unique<StudentAdditionalDuesCubit>(
        std::make_shared<GetStudentAdditionalDues>(store, store,
                                                   [] { return QDateTime(QDate(2026, 5, 16), QTime(10, 0)); }),
        &feed);
    // The same day as the cubits' clocks, so the widget and its reads agree on which month is
    // current.
    deps.today = [] { return QDate(2026, 5, 16); };
    return std::make_unique<StudentFinanceSection>(
        StudentFinanceSection::Inputs{.studentId = testing::kSectionStudent, .studentName = "Ali"}, std::move(deps));
  }

  // Returns as soon as the condition holds; ten seconds is the limit for a failing wait, not a
  // delay.
  static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10'000); }
  /// Deletes the body a rebuild replaced (it goes with deleteLater).
  static void dropReplacedBody() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // The cubits hold its address. The section lives in the test body and is destroyed there, before
  // the fixture's members.
  FinanceRevisionService feed;
  // Tuition is settled by default, so a remaining amount in a test that keeps this comes from its
  // additional dues.
  StudentFinanceLoaded loaded = testing::sectionLoaded({{.id = "may", .amount = 500, .paid = 500}}, 5);
  testing::AdditionalDuesStoreFake store;

  // Replaces the store's content but tells no one: a section already shown needs a publish on the
  // feed to read it again.
  void useAdditionalDues(const std::vector<testing::SectionDueSpec>& dues) {
    store.assignments.clear();
    store.allocations.clear();
    for (const auto& spec : dues) {
      store.assignments.push_back(testing::sectionAdditionalDue(spec).assignment);
      // The store takes the assignment and not the view's balance, so the paid part has to arrive
      // as an allocation: 80 paid on the book becomes an allocation of 80. An unpaid due gets
      // none.
      if (spec.paid > 0)
        store.allocations.push_back(
            {.id = "al-" + spec.id, .paymentId = "p-" + spec.id, .obligationId = spec.id, .amount = spec.paid});
    }
  }
};

TEST_F(StudentFinanceSectionTest, APaidAdditionalDueLeavesTheTotalsOnTheNextFinanceChange) {
  useAdditionalDues({{.id = "book", .amount = 80}});
  auto section = makeSection();
  // The 500 of tuition are paid, so the 80 are the book's.
  ASSERT_TRUE(waitFor([&] { return section->model() && section->model()->primary().remaining == 80; }));
  EXPECT_EQ(section->model()->primary().remaining, 80);
  EXPECT_NE(section->findChild<QWidget*>("student-finance-settle"), nullptr);

  useAdditionalDues({{.id = "book", .amount = 80, .paid = 80}});
  feed.publish(testing::kSectionStudent);
  ASSERT_TRUE(waitFor([&] { return section->model() && section->model()->primary().remaining == 0; }));
  EXPECT_TRUE(section->model()->openItems.empty());
  // The old body, with its settle button, stays a child until its deferred delete runs, and
  // findChild could still find it.
  dropReplacedBody();
  EXPECT_EQ(section->findChild<QWidget*>("student-finance-settle"), nullptr);
  const auto* hero = section->findChild<StudentFinanceStatusHero*>();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->titleLabel()->text(), QStringLiteral("Paid in full"));
}

// The hero and the summary cards tint with an alpha of each look: after a
// switch and back they hold the sheets of ones built fresh in that look.
TEST_F(StudentFinanceSectionTest, TheHeroAndCardTintsFollowASwitchOfTheLook) {
  const std::vector<StudentFinanceCurrencyFigures> figures = {
      {.currency = "EGP", .totalDue = 500, .totalPaid = 200, .remaining = 300}};
  // Names each style sheet by its frame and sorts the list, so two hosts compare equal whatever
  // order their children are found in.
  const auto sheetsOf = [](QWidget& host) {
    QStringList sheets;
    for (auto* frame : host.findChildren<QFrame*>())
      if (frame->objectName() == u"studentFinanceStatusHero" || frame->objectName().startsWith(u"studentFinanceSummaryCard"))
        sheets << frame->objectName() + u'=' + frame->styleSheet();
    sheets.sort();
    return sheets;
  };
  const auto build = [&](QWidget& host) {
    auto* column = new QVBoxLayout(&host);
    column->addWidget(new StudentFinanceStatusHero(figures, true, true, &host));
    column->addWidget(new StudentFinanceSummaryGrid(figures, {}, &host));
    host.show();
    testing::processEvents();
  };
  useLanguage("en", false);
  QWidget switched;
  build(switched);
  // At least the hero and one card must be found. Two empty lists would compare equal and the loop
  // below would prove nothing.
  ASSERT_GE(sheetsOf(switched).size(), 2);
  // Dark comes first because the widgets were built in light: the first pass tests the switch and
  // the second the way back, on the same widgets.
  for (const bool dark : {true, false}) {
    useLanguage("en", dark);
    testing::processEvents();
    // Built after the look is applied, so its sheets are the reference for that look.
    QWidget fresh;
    build(fresh);
    EXPECT_EQ(sheetsOf(switched), sheetsOf(fresh)) << (dark ? "dark" : "light");
  }
}

TEST_F(StudentFinanceSectionTest, RendersBannerCasesInBothLanguagesAndThemes) {
  struct Shot {
    const char* name;
    std::vector<testing::SectionDueSpec> dues;
    std::vector<testing::SectionDueSpec> extra;
    qint64 credit;
  };
  const std::vector<Shot> shots = {
      {"two_currencies",
       {{.id = "april", .amount = 300, .month = 4}, {.id = "may", .amount = 500, .paid = 200}},
       {{.id = "Book", .amount = 40, .currency = "USD"}},
       0},
      {"no_dues_credit", {}, {}, 150},
  };
  for (const auto& shot : shots) {
    for (const char* lang : {"en", "ar"}) {
      for (const bool dark : {false, true}) {
        SCOPED_TRACE(std::string(shot.name) + lang + (dark ? " dark" : " light"));
        useLanguage(lang, dark);
        loaded = testing::sectionLoaded(shot.dues, 5, shot.credit);
        // sectionLoaded sets just the overall credit, so the credit per currency is added here.
        if (shot.credit > 0) loaded.snapshot.balance.creditByCurrency = {{"EGP", shot.credit}};
        useAdditionalDues(shot.extra);
        QScrollArea host;
        host.setWidgetResizable(true);
        // The scroll area takes the direction just set, so the Arabic pictures run from right to
        // left.
        host.setLayoutDirection(QApplication::layoutDirection());
        auto section = makeSection();
        // setWidget takes ownership, so the unique_ptr must let go first or the section would be
        // deleted twice. The raw pointer stays valid while host lives.
        auto* raw = section.release();
        host.setWidget(raw);
        host.resize(520, 900);
        host.show();
        // The item count shows when both reads have landed: two_currencies waits for 2 + 1 = 3
        // items, with April's due carried into May. The case without dues expects 0, so there any
        // model will do.
        ASSERT_TRUE(waitFor(
            [&] { return raw->model() && raw->model()->items.size() == shot.dues.size() + shot.extra.size(); }));
        // Otherwise the replaced body could still be drawn into the picture.
        dropReplacedBody();
        const QString name = QStringLiteral("student_finance_section_%1_%2_%3")
                                 .arg(QString::fromLatin1(shot.name), QString::fromLatin1(lang),
                                      dark ? QStringLiteral("dark") : QStringLiteral("light"));
        ASSERT_TRUE(testing::renderToPng(host, testing::screenshotPath(name + QStringLiteral(".png"))));
      }
    }
  }
  // The last pass leaves Arabic and dark in force for the whole application.
  useLanguage("en");
}

}  // namespace
}  // namespace quorvi
