#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/finance_enums.h"

#include <QWidget>

namespace quorvi {

/// A due's or a student's payment status as a coloured pill: icon and
/// label in the status's tone, over the tone at 10 % with a 30 % border.
class PaymentStatusBadge : public QWidget {
  Q_OBJECT
public:
  explicit PaymentStatusBadge(PaymentStatus status, QWidget* parent = nullptr);

  void setStatus(PaymentStatus status);
  [[nodiscard]] PaymentStatus status() const { return status_; }
  /// The label in the widget's language.
  [[nodiscard]] QString label() const;
  /// The tone of `status` under the current theme.
  [[nodiscard]] static QColor toneOf(PaymentStatus status);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  PaymentStatus status_;
};

}  // namespace quorvi
