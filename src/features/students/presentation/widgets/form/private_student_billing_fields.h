#pragma once

#include "features/billing/domain/session_cycle_collection_timing.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quorvi {

class AddStudentTextField;
class SessionCycleAutoRenewSwitch;

/// The private billing plan: the plan, the cycle size (cycle plans only),
/// the price with its currency, and for cycle plans the collection timing
/// and the automatic renewal. The price and cycle size are the screen's
/// controllers (they become children of the fields); every other choice is
/// reported.
class PrivateStudentBillingFields final : public QWidget {
  Q_OBJECT
public:
  struct Values {
    /// "monthly", "per_session" or "specific_sessions".
    QString plan = QStringLiteral("per_session");
    SessionCycleCollectionTiming timing = SessionCycleCollectionTiming::after;
    bool billingConfigWarning = false;
    bool autoRenew = false;
    QString currency = QStringLiteral("EGP");
    bool operator==(const Values&) const = default;
  };
  struct Controllers {
    QLineEdit* price = nullptr;
    QLineEdit* sessionsPerCycle = nullptr;
  };

  PrivateStudentBillingFields(Values values, Controllers controllers, QWidget* parent = nullptr);

  void setValues(const Values& values);
  [[nodiscard]] const Values& values() const { return values_; }

  /// Runs the price and (cycle plans only) cycle-size validators and shows
  /// their messages; true when all pass.
  bool validate();
  [[nodiscard]] QString priceError() const;
  [[nodiscard]] QString cycleError() const;

  /// The currencies offered, in order.
  [[nodiscard]] static const QStringList& currencies();
  /// The price validator for a plan: the message, empty when it passes.
  [[nodiscard]] static QString validatePrice(const QString& plan, const QString& text);
  /// The cycle-size validator: the message, empty when it passes.
  [[nodiscard]] static QString validateCycleSize(const QString& text);

  [[nodiscard]] QRadioButton* planOption(const QString& plan) const;
  [[nodiscard]] QRadioButton* timingOption(SessionCycleCollectionTiming timing) const;
  [[nodiscard]] QComboBox* currencyBox() const { return currency_; }
  [[nodiscard]] SessionCycleAutoRenewSwitch* autoRenewSwitch() const { return autoRenew_; }
  /// The price field's label, which follows the plan.
  [[nodiscard]] QString priceLabel() const;
  /// Whether the widget with this object name is shown.
  [[nodiscard]] bool shows(const QString& objectName) const;

Q_SIGNALS:
  void planChosen(const QString& plan);
  void timingChosen(SessionCycleCollectionTiming timing);
  void autoRenewChanged(bool value);
  void currencyChosen(const QString& currency);

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refresh();

  Values values_;
  Controllers controllers_;
  QRadioButton* monthly_ = nullptr;
  QRadioButton* perSession_ = nullptr;
  QRadioButton* specific_ = nullptr;
  QWidget* cycleBox_ = nullptr;
  AddStudentTextField* cycleField_ = nullptr;
  QLabel* cycleNote_ = nullptr;
  AddStudentTextField* priceField_ = nullptr;
  QLabel* currencyLabel_ = nullptr;
  QComboBox* currency_ = nullptr;
  QWidget* timingBox_ = nullptr;
  QLabel* timingTitle_ = nullptr;
  QRadioButton* before_ = nullptr;
  QRadioButton* after_ = nullptr;
  QLabel* afterNote_ = nullptr;
  QLabel* warning_ = nullptr;
  SessionCycleAutoRenewSwitch* autoRenew_ = nullptr;
};

}  // namespace quorvi
