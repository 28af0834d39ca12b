#include "features/finance/presentation/widgets/common/payment_status_badge.h"

#include "features/finance/presentation/labels/payment_labels.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>

namespace quorvi {

PaymentStatusBadge::PaymentStatusBadge(PaymentStatus status, QWidget* parent) : QWidget(parent), status_(status) {}
void PaymentStatusBadge::setStatus(PaymentStatus status) {
  status_ = status;
  updateGeometry();
  update();
}
QString PaymentStatusBadge::label() const { return paymentStatusLabel(status_, AppLocalizations::of(this)); }
QColor PaymentStatusBadge::toneOf(PaymentStatus) { return {}; }
QSize PaymentStatusBadge::sizeHint() const { return {80, 24}; }
void PaymentStatusBadge::paintEvent(QPaintEvent*) {}
void PaymentStatusBadge::changeEvent(QEvent* event) { QWidget::changeEvent(event); }

}  // namespace quorvi
