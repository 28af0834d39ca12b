#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;

namespace quorvi {

/// The whole-amount rule on one money field: Western or Arabic-Indic digits
/// only (`WholeAmountInputFormatter`). A decimal separator, a sign or any
/// other character stays as typed, and a message right under the field says
/// why the amount is refused, until the text is a whole amount again.
class WholeAmountField final : public QObject {
  Q_OBJECT
public:
  /// Installs the rule on `field` (once; owned by the field) and returns it.
  static WholeAmountField* attach(QLineEdit* field);
  /// The rule on `field`, or none.
  [[nodiscard]] static WholeAmountField* of(const QLineEdit* field);

  /// The refusal shown now, empty when the text is acceptable.
  [[nodiscard]] QString message() const;
  [[nodiscard]] QLabel* messageLabel() const { return message_; }

private:
  explicit WholeAmountField(QLineEdit* field);
  void refresh();
  void placeMessage();

  QLineEdit* field_ = nullptr;
  QLabel* message_ = nullptr;
  bool placed_ = false;
};

}  // namespace quorvi
