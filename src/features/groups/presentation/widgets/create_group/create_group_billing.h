#pragma once

// Offered for reuse by other features.

#include "features/billing/domain/session_cycle_collection_timing.h"
#include "features/groups/domain/student_group.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvi {

class CreateGroupTextField;
class FormChoiceGrid;
class FormChoiceTile;
class SessionCycleAutoRenewSwitch;

/// Step 3: the billing type, the price and currency, and the options of the
/// chosen type (the cycle size, timing and renewal; the first month). It
/// shows the form's state and reports each choice; its fields are the
/// form's controllers.
class CreateGroupBilling final : public QWidget {
  Q_OBJECT
public:
  struct Values {
    QString paymentType;
    SessionCycleCollectionTiming timing = SessionCycleCollectionTiming::after;
    FirstMonthBillingMode firstMonthMode = FirstMonthBillingMode::remainingSessions;
    bool autoRenew = false;
    QString currency;
    /// Set by the form when an edit changes a cycle plan's settings.
    bool nextCycleNotice = false;
    bool operator==(const Values&) const = default;
  };
  struct Actions {
    std::function<void(const QString&)> updatePaymentType;
    std::function<void(SessionCycleCollectionTiming)> updateSessionCycleCollectionTiming;
    std::function<void(FirstMonthBillingMode)> updateFirstMonthBillingMode;
    std::function<void(bool)> updateAutoRenewSessionCycle;
    std::function<void(const QString&)> updateCurrency;
  };
  struct Controllers {
    QLineEdit* price = nullptr;
    QLineEdit* sessionsPerBillingCycle = nullptr;
    QLineEdit* customFirstMonthAmount = nullptr;
  };

  CreateGroupBilling(Values values, Actions actions, Controllers controllers, QWidget* parent = nullptr);

  void setValues(const Values& values);

  /// The currencies offered, in order.
  [[nodiscard]] static const QStringList& currencies();
  /// The preview line of a per-lesson group for a price as typed.
  [[nodiscard]] static QString perSessionPreview(QStringView languageCode, const QString& priceText,
                                                 const QString& currency);

  [[nodiscard]] FormChoiceTile* billingTile(const QString& value) const;
  [[nodiscard]] QComboBox* firstMonthMode() const { return firstMonth_; }
  [[nodiscard]] QComboBox* currencyBox() const { return currency_; }
  [[nodiscard]] QPushButton* timingButton(SessionCycleCollectionTiming timing) const;
  [[nodiscard]] SessionCycleAutoRenewSwitch* autoRenewSwitch() const { return autoRenew_; }
  [[nodiscard]] CreateGroupTextField* priceField() const { return priceField_; }
  /// The texts of the preview banners shown, in order.
  [[nodiscard]] QStringList bannersShown() const;
  /// Whether the widget with this object name is shown in the section.
  [[nodiscard]] bool shows(const QString& objectName) const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();
  void refresh();

  Values values_;
  Actions actions_;
  Controllers controllers_;
  QLabel* typeLabel_ = nullptr;
  FormChoiceGrid* grid_ = nullptr;
  std::vector<FormChoiceTile*> tiles_;
  QWidget* cycleBox_ = nullptr;
  CreateGroupTextField* cycleField_ = nullptr;
  QLabel* cycleNote_ = nullptr;
  QWidget* firstMonthBox_ = nullptr;
  QLabel* firstMonthLabel_ = nullptr;
  QComboBox* firstMonth_ = nullptr;
  CreateGroupTextField* customAmountField_ = nullptr;
  CreateGroupTextField* priceField_ = nullptr;
  QComboBox* currency_ = nullptr;
  QLabel* perSessionBanner_ = nullptr;
  QWidget* timingBox_ = nullptr;
  QLabel* timingLabel_ = nullptr;
  QPushButton* before_ = nullptr;
  QPushButton* after_ = nullptr;
  QLabel* afterBanner_ = nullptr;
  QLabel* nextCycleBanner_ = nullptr;
  SessionCycleAutoRenewSwitch* autoRenew_ = nullptr;
  QLabel* pricingNote_ = nullptr;
};

}  // namespace quorvi
