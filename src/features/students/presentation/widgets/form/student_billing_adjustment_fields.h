#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace quorvi {

class FormSectionHeader;

/// How the student's fees are calculated: standard, a discount (percentage
/// or fixed amount, with its value) or an exemption, with the reason. The
/// value and reason are the screen's controllers (they become children of
/// the fields); the price controller is only read, to compare a fixed
/// discount with the fee.
class StudentBillingAdjustmentFields final : public QWidget {
  Q_OBJECT
public:
  struct Values {
    /// "standard", "discount" or "exempt".
    QString adjustment = QStringLiteral("standard");
    /// "percentage", "fixed" or none.
    std::optional<QString> discountType;
    QString currency = QStringLiteral("EGP");
    bool operator==(const Values&) const = default;
  };
  struct Controllers {
    QLineEdit* discountValue = nullptr;
    QLineEdit* reason = nullptr;
    /// The fee; read only.
    QLineEdit* price = nullptr;
  };

  StudentBillingAdjustmentFields(Values values, Controllers controllers, QWidget* parent = nullptr);

  void setValues(const Values& values);
  [[nodiscard]] const Values& values() const { return values_; }

  /// Runs the discount validator while a discount is chosen and shows its
  /// message; true when it passes.
  bool validate();
  [[nodiscard]] QString discountError() const;

  /// The discount validator: the message for `discountText` under a
  /// discount type, with `priceText` as the fee; empty when it passes.
  [[nodiscard]] static QString validateDiscount(const std::optional<QString>& discountType,
                                                const QString& discountText, const QString& priceText);

  [[nodiscard]] QAbstractButton* adjustmentChip(const QString& adjustment) const;
  [[nodiscard]] QAbstractButton* discountTypeChip(const QString& discountType) const;
  [[nodiscard]] QString discountSuffix() const;
  /// Whether the widget with this object name is shown.
  [[nodiscard]] bool shows(const QString& objectName) const;

Q_SIGNALS:
  void adjustmentChosen(const QString& adjustment);
  void discountTypeChosen(const QString& discountType);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refresh();

  Values values_;
  Controllers controllers_;
  FormSectionHeader* header_ = nullptr;
  QAbstractButton* standard_ = nullptr;
  QAbstractButton* discount_ = nullptr;
  QAbstractButton* exempt_ = nullptr;
  QWidget* discountBox_ = nullptr;
  QAbstractButton* percentage_ = nullptr;
  QAbstractButton* fixed_ = nullptr;
  QLabel* exemptNote_ = nullptr;
  QWidget* reasonBox_ = nullptr;
};

}  // namespace quorvi
