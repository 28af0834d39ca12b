#pragma once

#include <QDateTime>
#include <QString>

#include <expected>
#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AppLocalizations;

/// What the payments export reads of one row of the payments list.
struct PaymentExportRow {
  QString studentName;
  /// Empty when the payment has no group.
  QString groupName;
  /// "individual" for a private student.
  QString enrollmentType;
  /// The payment's stored category text.
  QString category;
  qint64 amount = 0;
  QString currency;
  std::optional<QString> method;
  QDateTime paidAt;
  /// Reversed in full (refunded or corrected down to nothing): the status
  /// reads "Cancelled" instead of "Paid".
  bool cancelled = false;

  friend bool operator==(const PaymentExportRow&, const PaymentExportRow&) = default;
};

/// Writes the listed payments into a workbook in the documents folder: one
/// sheet in the reader's language, right to left in Arabic, a header row and
/// one row per payment in the order given.
class PaymentsExcelService final {
public:
  explicit PaymentsExcelService(std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); })
      : now_(std::move(now)) {}

  /// Answers the written file "payments_<milliseconds>.xlsx", or the reason
  /// it could not be written.
  [[nodiscard]] std::expected<QString, QString> exportPaymentsToExcel(const std::vector<PaymentExportRow>& rows,
                                                                      const AppLocalizations& localizations) const;

private:
  std::function<QDateTime()> now_;
};

}  // namespace quorvi
