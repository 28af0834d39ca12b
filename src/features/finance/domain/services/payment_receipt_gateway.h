#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/billing_obligation.h"

#include <QDateTime>
#include <QString>

#include <expected>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// What the receipt prompt shows of a stored payment.
struct PaymentReceiptContent {
  QString paymentId;
  QString studentName;
  /// When the payment was made, as recorded.
  QDateTime paidAt;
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
  /// Hands the written file on; false when that failed. Empty: the
  /// prompt offers it through the share service.
  std::function<bool(const QString& path)> openFile;
};

}  // namespace quorvi
