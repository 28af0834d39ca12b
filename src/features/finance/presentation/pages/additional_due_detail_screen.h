#pragma once

// Offered for reuse by other features.

#ifndef Q_MOC_RUN
#include "features/finance/domain/entities/additional_due_entities.h"
#include "core/database/tables/ledger_tables.h"
#include "core/error/result.h"
#include "features/finance/presentation/widgets/payment_sheets/record_payment_sheet.h"
#endif

#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

/// One payment's part of the due: what it still puts on it and when it was paid.
struct AdditionalDuePaymentEntry {
  qint64 amount = 0;
  QDateTime paidAt;
  friend bool operator==(const AdditionalDuePaymentEntry&, const AdditionalDuePaymentEntry&) = default;
};

/// One additional due of one student: what is left, what was paid, its
/// dates, the payments that went to it and a way to record one more.
class AdditionalDueDetailScreen final : public QWidget {
  Q_OBJECT
public:
  struct Reads {
    std::function<Result<std::vector<PaymentAllocation>>(const QStringList& obligationIds)> allocations;
    std::function<Result<std::vector<Payment>>(const QString& studentId)> payments;
    /// The due as stored now; nothing when it cannot be read.
    std::function<std::optional<StudentAdditionalDueView>(const StudentAdditionalDueView& item)> due;
    /// Opens the record payment sheet; true after a recorded payment.
    std::function<QFuture<bool>(QWidget* context, RecordPaymentSheet::Inputs inputs)> recordPayment;
  };

  /// The account's repositories and sheet.
  [[nodiscard]] static Reads containerReads();

  AdditionalDueDetailScreen(StudentAdditionalDueView item, QString studentName, Reads reads = containerReads(),
                            QWidget* parent = nullptr);

  /// The payments that still put something on the due, newest first;
  /// allocations without their payment or taken back in full are left out.
  [[nodiscard]] static std::vector<AdditionalDuePaymentEntry> historyOf(
      const std::vector<PaymentAllocation>& allocations, const std::vector<Payment>& payments);

  /// Opens the record payment sheet for this due (as the button does).
  void recordPayment();
  /// What the next record sheet is given.
  [[nodiscard]] RecordPaymentSheet::Inputs recordInputs() const;

  [[nodiscard]] const StudentAdditionalDueView& item() const { return item_; }
  [[nodiscard]] const std::vector<AdditionalDuePaymentEntry>& history() const { return history_; }
  /// True once a payment was recorded here.
  [[nodiscard]] bool changed() const { return changed_; }

  [[nodiscard]] static QString title(bool english);

private:
  void loadHistory();
  void rebuild();

  StudentAdditionalDueView item_;
  QString studentName_;
  Reads reads_;
  std::vector<AdditionalDuePaymentEntry> history_;
  bool historyLoading_ = true;
  bool changed_ = false;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

/// Pushes the detail page over `context`'s window; true when a payment was
/// recorded while it was open.
QFuture<bool> pushAdditionalDueDetailScreen(QWidget* context, const StudentAdditionalDueView& item,
                                            const QString& studentName);

}  // namespace quorvi
