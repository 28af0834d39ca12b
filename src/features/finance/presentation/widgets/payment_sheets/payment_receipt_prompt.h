#pragma once

#include "features/finance/domain/services/payment_receipt_gateway.h"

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
