#pragma once

#include "features/finance/domain/entities/billing_obligation.h"
#include "core/error/result.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QWidget>

#include <expected>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace quorvi {

class AppButton;

/// What the receipt prompt shows of a stored payment.
struct PaymentReceiptContent {
  QString paymentId;
  QString studentName;
  qint64 amount = 0;
  QString currency;
  std::vector<std::pair<BillingObligation, qint64>> allocations;
  qint64 credit = 0;
};

/// The receipt's texts in the current language, handed to the PDF writer.
struct PaymentReceiptTexts {
  QString languageCode;
  QString title, numberPrefix, date, student, method, descriptionColumn, amountColumn, total, credit, notes, footer;
  std::function<QString(const BillingObligation&)> dueLabel;
  std::function<QString(qint64, const QString&)> formatMoney;
  std::function<QString(const QDateTime&)> formatDate;
  std::function<QString(const QString&)> methodLabel;
};

/// The receipt service as the prompt uses it; registered in the container.
struct PaymentReceiptGateway {
  /// None for an unknown or deleted payment.
  std::function<Result<std::optional<PaymentReceiptContent>>(const QString& paymentId)> load;
  /// Writes the PDF and answers its path, or why it could not.
  std::function<std::expected<QString, QString>(const QString& paymentId, const PaymentReceiptTexts& texts)> buildPdf;
  /// Opens a file with its default application; false when that failed.
  std::function<bool(const QString& path)> openFile;
};

/// The short confirmation after a payment, with "Share receipt".
class PaymentReceiptPrompt final : public QWidget {
  Q_OBJECT
public:
  PaymentReceiptPrompt(PaymentReceiptContent content, PaymentReceiptGateway gateway, QWidget* parent = nullptr);

  [[nodiscard]] static PaymentReceiptTexts textsFor(bool english);

  void share();
  [[nodiscard]] AppButton* shareButton() const { return share_; }
  [[nodiscard]] AppButton* doneButton() const { return done_; }
  [[nodiscard]] QString headline() const;

private:
  PaymentReceiptContent content_;
  PaymentReceiptGateway gateway_;
  bool sharing_ = false;
  QLabel* headline_ = nullptr;
  AppButton* share_ = nullptr;
  AppButton* done_ = nullptr;
};

/// Shows the receipt prompt of a payment; nothing when no gateway is
/// registered or the payment cannot be loaded. Completes when it closes.
QFuture<void> showPaymentReceiptPrompt(QWidget* context, const QString& paymentId);

/// Closes the sheet holding `sheet` with true, then offers the receipt on
/// the window without waiting for it.
void popPaymentSheetWithReceipt(QWidget* sheet, const QString& paymentId);

}  // namespace quorvi
