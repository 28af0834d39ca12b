// The students list over the real finance reads: a payment recorded through
// the payment road changes the list's figures.
#include "features/students/presentation/bloc/students_cubit.h"

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/data/repositories/finance_read_repository_impl.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// Joins the students cubit, the finance reads and the payment repository over one database and one
// revision feed, and checks that a recorded payment reaches the shown list. The roster comes from
// a fixed use case with two students, while their dues are real rows in the ledger. Recording a
// payment publishes on the feed, the cubit hears it and reads the figures again, all within the
// call, so the assertions can follow at once. The repository and the cubit must share the same
// feed, or the list would keep its old figures.
class StudentsRosterOfTwo final : public UseCase<std::vector<Student>, NoParams> {
public:
  Result<std::vector<Student>> call(const NoParams&) override {
    std::vector<Student> roster;
    for (const char* id : {"s1", "s2"}) {
      Student s;
      s.id = QString::fromLatin1(id);
      s.teacherId = QStringLiteral("1");
      s.name = s.id == u"s1" ? QStringLiteral("Ali") : QStringLiteral("Badr");
      roster.push_back(std::move(s));
    }
    return roster;
  }
};

class StudentsCubitFinanceTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    const QDate today = QDate::currentDate();
    // Each student owes 300 for the current month. The date is taken from the system because the
    // cubit gets no clock here and asks for the figures of the present month; a fixed month would
    // stop matching.
    for (const char* student : {"s1", "s2"}) {
      auto row = BillingObligationsCompanion::insert(QString::fromLatin1(student), QStringLiteral("tuition"),
                                                     QStringLiteral("monthly_period"), QStringLiteral("Fee"), 300, 300);
      row.id = QStringLiteral("due-") + QString::fromLatin1(student);
      row.groupId = std::optional<QString>(QStringLiteral("g1"));
      row.billingMode = std::optional<QString>(QStringLiteral("monthly"));
      row.targetMonth = std::optional<qint64>(today.month());
      row.targetYear = std::optional<qint64>(today.year());
      c().insert(BillingObligationsTable::instance(), row);
    }
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    payments = std::make_unique<PaymentRepositoryImpl>(PaymentRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .session = &session, .revisions = &feed});
    StudentsCubit::Dependencies deps;
    deps.getAllStudents = std::make_shared<StudentsRosterOfTwo>();
    deps.finance = std::make_shared<FinanceReadRepositoryImpl>(
        FinanceReadRepositoryImpl::Dependencies{.database = &c(), .rates = rates.get()});
    // The same feed was handed to the payment repository above. It is the link between the two,
    // since neither knows the other.
    deps.revisions = &feed;
    cubit = std::make_unique<StudentsCubit>(std::move(deps));
  }
  // The cubit is closed before the base fixture takes the database down, so it no longer listens
  // or reads at that point.
  void TearDown() override {
    cubit->close();
    LedgerFixture::TearDown();
  }

  // The reference points into the cubit's current state, so it should be read at once and not kept
  // across a call that changes the state.
  const StudentFinanceIndicator& figuresOf(const char* id) {
    const StudentsLoaded* loaded = loadedStudentsOf(cubit->state());
    EXPECT_TRUE(loaded && loaded->financeByStudentId);
    return loaded->financeByStudentId->at(QString::fromLatin1(id));
  }
  QStringList shownIds() {
    QStringList ids;
    for (const Student& s : loadedStudentsOf(cubit->state())->filteredStudents()) ids << s.id;
    return ids;
  }

  // The feed, the session and the rates are declared before their users, so they are destroyed
  // after the repository and the cubit that hold pointers to them.
  FinanceRevisionService feed;
  WorkspaceSessionService session;
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<PaymentRepositoryImpl> payments;
  std::unique_ptr<StudentsCubit> cubit;
};

TEST_F(StudentsCubitFinanceTest, APaymentRecordedThroughThePaymentRoadChangesTheListsFigures) {
  cubit->loadStudents();
  cubit->filterByFinancialStatus(QStringLiteral("due"));
  EXPECT_EQ(figuresOf("s1").remaining, 300);
  EXPECT_EQ(figuresOf("s1").status, PaymentStatus::pending);
  EXPECT_EQ(shownIds(), (QStringList{"s1", "s2"}));  // both owe

  RecordPaymentRequest request;
  request.studentId = QStringLiteral("s1");
  request.groupId = QStringLiteral("g1");
  request.amount = 300;
  request.currency = QStringLiteral("EGP");
  request.paidAt = QDateTime::currentDateTime();
  request.method = QStringLiteral("cash");
  // The whole amount goes to the due of s1: 300 paid against 300 owed leaves 0, which moves the
  // student from pending to paid. The due of s2 is not touched.
  request.allocations = {{QStringLiteral("due-s1"), 300}};
  ASSERT_TRUE(payments->recordPayment(request).has_value());

  // The finance change renewed the figures while the due filter is on.
  EXPECT_EQ(figuresOf("s1").paid, 300);
  EXPECT_EQ(figuresOf("s1").remaining, 0);
  EXPECT_EQ(figuresOf("s1").status, PaymentStatus::paid);
  EXPECT_EQ(figuresOf("s2").remaining, 300);
  EXPECT_EQ(shownIds(), QStringList{"s2"});
  // Only the filter changes here. The figures renewed by the payment now put s1 on the other side
  // of it.
  cubit->filterByFinancialStatus(QStringLiteral("paid"));
  EXPECT_EQ(shownIds(), QStringList{"s1"});
}

}  // namespace
}  // namespace quorvi
