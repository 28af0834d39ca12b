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

class DatabaseConnection;

/// What one payment receipt shows.
struct PaymentReceiptData {
  /// The payment id's letters and digits, the first eight, in upper case.
  QString shortId;
  /// Empty when the student row is gone.
  QString studentName;
  /// Empty without a teacher profile.
  QString teacherName;
  QString centerName;
  QString teacherPhone;
  QDateTime paidAt;
  /// Whole units of `currency`.
  qint64 amount = 0;
  QString currency;
  QString method;
  QString notes;
  /// Each due the payment still pays, with the net amount it holds there
  /// (its reversals subtracted), oldest allocation first.
  std::vector<std::pair<BillingObligation, qint64>> allocations;
  /// What the payment still holds for the student: its amount less what is
  /// allocated, refunded and corrected.
  qint64 credit = 0;

  friend bool operator==(const PaymentReceiptData&, const PaymentReceiptData&) = default;
};

/// The texts and formatters of a receipt in the reader's language.
struct PaymentReceiptLabels {
  QString title;
  QString numberPrefix;
  QString date;
  QString student;
  QString method;
  QString descriptionColumn;
  QString amountColumn;
  QString total;
  QString credit;
  QString notes;
  QString footer;
  /// The page's direction: right to left for Arabic, left to right for English.
  bool rightToLeft = true;
  /// How the payment screens name a due.
  std::function<QString(const BillingObligation&)> dueLabel;
  /// Money text of whole units in a currency.
  std::function<QString(qint64, const QString&)> formatMoney;
  /// The full date (weekday, day, month name, year).
  std::function<QString(const QDateTime&)> formatDate;
  /// The label of a stored payment method.
  std::function<QString(const QString&)> methodLabel;

  /// The receipt texts of `languageCode` ("en" English, anything else
  /// Arabic), money and dates through the shared formatters.
  [[nodiscard]] static PaymentReceiptLabels forLanguage(const QString& languageCode,
                                                        std::function<QString(const BillingObligation&)> dueLabel);
};

/// The payment receipt: load() gathers what it shows, buildPdf() draws it
/// on one A5 page in the labels' direction, into the documents folder.
class PaymentReceiptService final {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    /// Stamps the file name.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  explicit PaymentReceiptService(Dependencies dependencies);

  /// The receipt of a live payment; none for an unknown or deleted one.
  [[nodiscard]] Result<std::optional<PaymentReceiptData>> load(const QString& paymentId);
  /// Writes "receipt_<short id>_<milliseconds>.pdf" into the documents
  /// folder and answers its path, or the reason it could not.
  [[nodiscard]] std::expected<QString, QString> buildPdf(const PaymentReceiptData& data,
                                                         const PaymentReceiptLabels& labels) const;

  /// The short id of a payment id (see PaymentReceiptData).
  [[nodiscard]] static QString shortIdOf(const QString& paymentId);

private:
  Dependencies deps_;
};

}  // namespace quorvi
