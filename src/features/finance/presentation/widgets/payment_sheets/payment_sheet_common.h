#pragma once

#include "features/finance/presentation/bloc/record_payment_cubit.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class AppButton;

/// The four stored payment methods, in the order the sheets offer them.
[[nodiscard]] const QStringList& paymentSheetMethods();
/// "Cash" / "نقدي" ... for a stored method; other texts unchanged.
[[nodiscard]] QString paymentSheetMethodLabel(const QString& method, bool english);

/// Makes `label` bold (or `weight`) and `factor` times its size.
void emphasizePaymentSheetText(QWidget* label, double factor, int weight = 700);

/// The whole amount typed in a field, or none when it is empty, unreadable
/// or too large for qint64.
[[nodiscard]] std::optional<qint64> paymentSheetAmount(const QLineEdit* field);
/// Puts the whole-amount input rule on an amount field, with its text
/// selected when it takes focus (selectPaymentSheetAmountOnFocus).
void usePaymentSheetAmountInput(QLineEdit* field);
/// The field's whole text is selected when it takes focus by click or Tab,
/// so typing replaces a prefilled amount instead of adding to it.
void selectPaymentSheetAmountOnFocus(QLineEdit* field);
/// Why the field's amount cannot be recorded ("Enter a valid amount", an
/// amount of 0, a refused character), or empty when it can.
[[nodiscard]] QString paymentSheetAmountProblem(const QLineEdit* field, bool english);
/// Whether the field shows, under itself, why its text is refused (a
/// decimal point, a sign, a letter): a sheet then does not say it again.
[[nodiscard]] bool paymentSheetAmountSaysItsRefusal(const QLineEdit* field);

/// The payment method list ("Payment Method").
class PaymentMethodPicker final : public QWidget {
  Q_OBJECT
public:
  explicit PaymentMethodPicker(QWidget* parent = nullptr);
  [[nodiscard]] QString method() const;
  void setMethod(const QString& method);
  void retranslate(bool english);
  [[nodiscard]] QComboBox* combo() const { return combo_; }

Q_SIGNALS:
  void methodChosen(const QString& method);

private:
  QLabel* label_ = nullptr;
  QComboBox* combo_ = nullptr;
};

/// Shown when the ledger knows no rate for the payment's currency: says so
/// and takes the rate in place; "Save rate and record" hands on a rate that
/// can be kept, and says under the field why any other cannot.
class PaymentRateRequestBox final : public QWidget {
  Q_OBJECT
public:
  explicit PaymentRateRequestBox(QWidget* parent = nullptr);
  /// Shows the box for `pair`, or hides it.
  void ask(const std::optional<MissingExchangeRate>& pair, bool english);
  [[nodiscard]] const std::optional<MissingExchangeRate>& pair() const { return pair_; }
  [[nodiscard]] QLineEdit* rateField() const { return rate_; }
  [[nodiscard]] AppButton* applyButton() const { return apply_; }
  [[nodiscard]] QString messageText() const;

  /// The rate typed ("48.5", "٤٨٫٥"), or none.
  [[nodiscard]] std::optional<double> typedRate() const;
  /// Why the rate typed cannot be kept, shown under the field; empty hides it.
  void setProblem(const QString& problem);
  /// The reason shown under the field, or empty.
  [[nodiscard]] QString problemText() const;

Q_SIGNALS:
  void rateEntered(const QString& from, const QString& to, double rate);

private:
  std::optional<MissingExchangeRate> pair_;
  bool english_ = false;
  QLabel* message_ = nullptr;
  QLineEdit* rate_ = nullptr;
  QLabel* problem_ = nullptr;
  AppButton* apply_ = nullptr;
};

/// The outcome listener every payment entry sheet shares: on success it
/// closes `sheet` with true and offers the receipt; on a refusal of the
/// ledger it says why in the sheet's language (a missing rate goes to
/// `onMissingRate`, which asks for it in place), and on any other error
/// "The finance change could not be saved.". Every error is logged.
void listenToPaymentOutcome(QWidget* sheet, RecordPaymentCubit& cubit,
                            std::function<void(const MissingExchangeRate&)> onMissingRate = {});

/// The fixed error text of a failed payment record.
[[nodiscard]] QString paymentSaveFailedText(bool english);

/// Fills `sheet` with a frameless scroll area and answers the column of
/// its body, the parent for the sheet's controls.
[[nodiscard]] QVBoxLayout* paymentSheetScrollColumn(QWidget* sheet, int top = 4);
/// Gives `sheet` its state holder: closed and deleted with the sheet.
RecordPaymentCubit& ownPaymentSheetCubit(QWidget* sheet, std::unique_ptr<RecordPaymentCubit> cubit);

/// Shows `content` as a scroll-controlled bottom sheet; completes with true
/// when the content closes its sheet with true, false otherwise. The sheet
/// draws a drag handle unless the content holds an AddPaymentDragHandle.
QFuture<bool> openPaymentSheet(QWidget* context, QWidget* content, double heightFactor = 0.9);

}  // namespace quorvi
