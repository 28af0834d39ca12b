/*
 * Stacks the payment repository, exchange rate service and record use case on the ledger fixture's
 * database, so that sheet tests can check stored rows. A recording goes from the sheet to the
 * cubit, through the use case into the lossy repository and on to the real one. The lossy layer
 * counts record calls and can turn one successful write into a failure. Each layer is handed the
 * one below by pointer or reference, so SetUp builds them from the inside out and the members are
 * declared in that order.
 */
#pragma once

#include "core/database/daos/exchange_rates_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/usecases/record_allocated_payment.h"
#include "features/finance/presentation/bloc/record_payment_cubit.h"
#include "core/access/workspace_session_service.h"

#include "../../../core/database/daos/ledger_credit_fixture.h"
#include "test_support.h"

#include <QApplication>

#include <memory>

namespace quorvi::testing {

/// A due of student s1 as the sheets receive it.
inline BillingObligation sheetDue(const QString& id, const QString& currency = QStringLiteral("EGP")) {
  // Amount, group and source type keep their defaults; what is still owed reaches the sheet
  // separately, as balances.
  BillingObligation o;
  o.id = id;
  o.studentId = QStringLiteral("s1");
  o.description = QStringLiteral("Fee ") + id;
  o.currency = currency;
  return o;
}

/// The real payment road over a temp database. `answerFailureOnce` makes
/// the next write succeed in the ledger but answer a failure, as when the
/// answer is lost: the sheet must retry under the same operation id.
class PaymentSheetsFixture : public LedgerCreditFixture {
protected:
  class LossyPaymentRepository final : public PaymentRepository {
  public:
    explicit LossyPaymentRepository(PaymentRepository& inner) : inner_(inner) {}
    bool answerFailureOnce = false;
    int recordCalls = 0;
    Result<QString> recordPayment(const RecordPaymentRequest& r) override {
      // Counted before the write, so refused attempts and retries count too, and a count of 0
      // proves that the sheet stopped the submit itself.
      ++recordCalls;
      auto done = inner_.recordPayment(r);
      // The flag is only read and cleared when the inner write succeeded: a refused write leaves
      // it armed. After one use it is off again, so a retry gets the real answer of the ledger.
      if (done && std::exchange(answerFailureOnce, false))
        return std::unexpected(Failure(DatabaseFailure(QStringLiteral("database is locked"))));
      return done;
    }
    Result<std::vector<Payment>> getPaymentsByStudent(const QString& s) override { return inner_.getPaymentsByStudent(s); }
    Result<Unit> updatePayment(const Payment& p, const std::optional<QString>& op) override { return inner_.updatePayment(p, op); }
    Result<Unit> deletePayment(const QString& id, const std::optional<QString>& op) override { return inner_.deletePayment(id, op); }
    Result<Unit> restorePayment(const QString& id, const std::optional<QString>& op) override { return inner_.restorePayment(id, op); }
    Result<Unit> settleCreditToObligations(const std::vector<ObligationAllocationRequest>& a, const QString& id,
                                           const std::optional<QString>& op) override {
      // The flag is shared by recording, settling, correcting and refunding: the first of them to
      // succeed uses it up. Update, delete and restore pass straight through and leave it alone.
      auto done = inner_.settleCreditToObligations(a, id, op);
      if (done && std::exchange(answerFailureOnce, false))
        return std::unexpected(Failure(DatabaseFailure(QStringLiteral("database is locked"))));
      return done;
    }
    Result<Unit> correctPayment(qint64 amount, const QString& id, const QString& reason,
                                const std::optional<QString>& op) override {
      auto done = inner_.correctPayment(amount, id, reason, op);
      if (done && std::exchange(answerFailureOnce, false))
        return std::unexpected(Failure(DatabaseFailure(QStringLiteral("database is locked"))));
      return done;
    }
    Result<Unit> refundCredit(qint64 amount, const QString& id, const std::optional<QString>& reason,
                              const std::optional<QString>& op) override {
      auto done = inner_.refundCredit(amount, id, reason, op);
      if (done && std::exchange(answerFailureOnce, false))
        return std::unexpected(Failure(DatabaseFailure(QStringLiteral("database is locked"))));
      return done;
    }
    Result<PaymentCorrectionImpact> getCorrectionImpact(const QString& id) override { return inner_.getCorrectionImpact(id); }

  private:
    // Borrowed, so the wrapped repository must outlive this one.
    PaymentRepository& inner_;
  };

  void SetUp() override {
    LedgerCreditFixture::SetUp();
    AppFonts::registerBundledFonts();
    useLanguage("en");
    // No manual rate is set here. A test that pays in a currency without a rate first meets the
    // missing rate, then supplies it through the sheet.
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    repository = std::make_unique<PaymentRepositoryImpl>(PaymentRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .session = &session, .revisions = &feed});
    lossy = std::make_unique<LossyPaymentRepository>(*repository);
  }

  static void useLanguage(const char* lang, bool dark = false) {
    // The locale is set before the theme, which reads it back from the notifier. Locale, direction
    // and theme belong to the whole application, so a test that leaves them changed affects
    // whatever runs next.
    localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
    QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
    ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
  }

  /// A new state holder over the real road (through the lossy seam).
  std::unique_ptr<RecordPaymentCubit> newRecordCubit() {
    // The use case gets the lossy repository, never the real one directly. The callback stores a
    // typed rate in the same service the repository was given, so the next attempt can find it. It
    // captures the fixture, so the cubit must not outlive it.
    return std::make_unique<RecordPaymentCubit>(std::make_shared<RecordAllocatedPayment>(*lossy),
                                                [this](const QString& f, const QString& t, double r) {
                                                  rates->setManualRate(f, t, r);
                                                });
  }

  qint64 paymentCount() { return c().scalar("SELECT COUNT(*) FROM payments")->toInt64(); }
  qint64 allocatedTo(const QString& due) {
    // Without allocations SUM gives NULL; COALESCE makes that 0, so an untouched due reads as 0.
    return c().scalar("SELECT COALESCE(SUM(amount), 0) FROM payment_allocations WHERE obligation_id = ?", {due})
        ->toInt64();
  }

  // Members are destroyed in reverse order, so the lossy wrapper goes before the repository it
  // refers to, and that one before the rates, session and feed it was given. Moving a declaration
  // changes this.
  FinanceRevisionService feed;
  WorkspaceSessionService session;
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<PaymentRepositoryImpl> repository;
  std::unique_ptr<LossyPaymentRepository> lossy;
};

}  // namespace quorvi::testing
