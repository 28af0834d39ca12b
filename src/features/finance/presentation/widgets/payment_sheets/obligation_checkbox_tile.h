#pragma once

#include "features/finance/domain/entities/billing_obligation.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;

namespace quorvi {

/// A tick-box row of one due: its payment-target label in bold, then its
/// source label, a middle dot and what remains of it. Tinted while ticked.
class ObligationCheckboxTile final : public QWidget {
  Q_OBJECT
public:
  ObligationCheckboxTile(BillingObligation obligation, ObligationBalance balance, bool ticked,
                         QHash<QString, QString> groupNames, QWidget* parent = nullptr);

  void setTicked(bool ticked);
  [[nodiscard]] bool isTicked() const { return ticked_; }
  [[nodiscard]] const BillingObligation& obligation() const { return obligation_; }
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString subtitleText() const;

Q_SIGNALS:
  void toggled(const QString& obligationId, bool ticked);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  BillingObligation obligation_;
  ObligationBalance balance_;
  QHash<QString, QString> groupNames_;
  bool ticked_ = false;
  QCheckBox* box_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};

}  // namespace quorvi
