#pragma once

#include "core/error/failures.h"
#include "features/finance/domain/entities/session_cycle_payment.h"
#include "features/finance/domain/entities/session_cycle_summary.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace quorvi {

class AppButton;
class GetSessionCyclePaymentQuote;
class RecordSessionCyclePayment;

/// Records one payment against one session cycle: what the cycle is worth,
/// what was paid and what remains, an amount (the remainder filled in) and
/// "Pay". Every attempt of one opening carries the same operation id, so a
/// repeated press after a failed or lost answer records at most one payment.
class SessionCyclePaymentSheet final : public QWidget {
  Q_OBJECT
public:
  struct Options {
    std::function<QDateTime()> clock;
    /// The opening's idempotency key; a new UUID when empty.
    QString operationId;
  };

  SessionCyclePaymentSheet(SessionCycleSummary summary, QString title,
                           std::shared_ptr<GetSessionCyclePaymentQuote> getQuote,
                           std::shared_ptr<RecordSessionCyclePayment> recordPayment, Options options = {},
                           QWidget* parent = nullptr);
  ~SessionCyclePaymentSheet() override;

  /// Shows the sheet as a scroll-controlled bottom sheet; true once a
  /// payment was recorded, false when dismissed.
  static QFuture<bool> open(QWidget* context, SessionCycleSummary summary, const QString& title,
                            std::shared_ptr<GetSessionCyclePaymentQuote> getQuote,
                            std::shared_ptr<RecordSessionCyclePayment> recordPayment);

  /// Checks the amount and records the payment.
  void submit();

  [[nodiscard]] const QString& operationId() const { return operationId_; }
  [[nodiscard]] const std::optional<SessionCyclePaymentQuote>& quote() const { return quote_; }
  [[nodiscard]] bool isSubmitting() const { return submitting_; }
  [[nodiscard]] bool hasError() const { return error_; }
  /// Whether the sheet shows only its failure text (no quote).
  [[nodiscard]] bool showsFailure() const;
  /// The text shown now in place of the form, or under the amount field: why
  /// the ledger refused, or the sheet's fixed text.
  [[nodiscard]] QString errorText() const;
  /// The form's lines, heading to note (empty without a quote).
  [[nodiscard]] QStringList formLines() const;
  [[nodiscard]] QLineEdit* amountField() const { return amount_; }
  [[nodiscard]] AppButton* payButton() const { return pay_; }

Q_SIGNALS:
  /// The payment was recorded; the enclosing sheet closes with true.
  void paymentRecorded(const QString& paymentId);

protected:
  void changeEvent(QEvent* event) override;

private:
  void loadQuote();
  void refresh();

  SessionCycleSummary summary_;
  QString title_;
  std::shared_ptr<GetSessionCyclePaymentQuote> getQuote_;
  std::shared_ptr<RecordSessionCyclePayment> recordPayment_;
  std::function<QDateTime()> clock_;
  QString operationId_;
  std::optional<SessionCyclePaymentQuote> quote_;
  bool loading_ = true;
  bool submitting_ = false;
  bool recorded_ = false;
  bool error_ = false;
  /// The last failure of the quote or of recording; a refusal of the
  /// ledger is said as its reason instead of the fixed texts.
  std::optional<Failure> failure_;

  QStackedWidget* pages_ = nullptr;
  QLabel* failureText_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* progress_ = nullptr;
  QLabel* value_ = nullptr;
  QLabel* paid_ = nullptr;
  QLabel* remaining_ = nullptr;
  QLabel* amountLabel_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLabel* amountError_ = nullptr;
  QLabel* note_ = nullptr;
  AppButton* pay_ = nullptr;
};

}  // namespace quorvi
