#pragma once

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quorvi {

class AppButton;
class PaymentMethodPicker;
class PaymentRateRequestBox;
class RecordPaymentCubit;
struct QuickPaymentDraft;
struct RecordPaymentRequest;

/// Records a payment from prepared drafts of one student (one per group or
/// currency): the teacher picks the group, confirms or changes the amount,
/// the date and a note.
class QuickRecordPaymentSheet final : public QWidget {
  Q_OBJECT
public:
  using DatePicker = std::function<void(QWidget* context, QDate initial, QDate first, QDate last,
                                        std::function<void(QDate)> picked)>;

  /// `operationId` is the opening's idempotency key, sent on every submit.
  QuickRecordPaymentSheet(std::vector<QuickPaymentDraft> drafts, RecordPaymentCubit& cubit, QString operationId,
                          std::function<QDateTime()> clock = {}, QWidget* parent = nullptr);
  ~QuickRecordPaymentSheet() override;

  /// Shows the sheet; it owns `cubit`. True after a recorded payment.
  static QFuture<bool> open(QWidget* context, std::vector<QuickPaymentDraft> drafts,
                            std::unique_ptr<RecordPaymentCubit> cubit, const QString& operationId);

  void selectDraft(const QString& obligationId);
  void setPaymentDate(const QDate& day);
  void selectDate();
  void submit();
  void setDatePicker(DatePicker picker) { picker_ = std::move(picker); }

  [[nodiscard]] const QuickPaymentDraft* selectedDraft() const;
  [[nodiscard]] const QString& operationId() const { return operationId_; }
  [[nodiscard]] QLineEdit* amountField() const { return amount_; }
  [[nodiscard]] QComboBox* groupSelector() const { return groups_; }
  [[nodiscard]] PaymentMethodPicker* methodPicker() const;
  [[nodiscard]] AppButton* confirmButton() const { return confirm_; }
  /// The validation texts shown now (amount, group), empty when none.
  [[nodiscard]] QString amountError() const;
  [[nodiscard]] QString groupError() const;
  [[nodiscard]] QString periodText() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  struct Impl;
  std::unique_ptr<Impl> d_;
  RecordPaymentCubit& cubit_;
  QString operationId_;
  DatePicker picker_;
  QLineEdit* amount_ = nullptr;
  QComboBox* groups_ = nullptr;
  AppButton* confirm_ = nullptr;
};

}  // namespace quorvi
