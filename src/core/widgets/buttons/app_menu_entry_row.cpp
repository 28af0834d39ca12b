/*
 * Shows one menu entry as a widget: a child label supplies the text, while the icon and hover
 * highlight are painted directly in the space the layout margins leave free. Hover events only
 * request a repaint, and a left release inside the row closes the parent menu and then triggers
 * the action.
 */
#include "core/widgets/buttons/app_menu_entry_row.h"

#include "core/theme/app_theme.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace quorvi {

AppMenuEntryRow::AppMenuEntryRow(QAction* action, const MaterialIcon& icon, const QString& label,
                                 std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), action_(action), icon_(icon), iconColor_(color) {
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  // The label starts at 42: the icon is painted from 14 to 34, which leaves a gap of 8.
  row->setContentsMargins(14 + 28, 10, 18, 10);
  label_ = new QLabel(label, this);
  label_->setFont(AppTheme::current().textTheme.bodyMedium.font());
  if (color) {
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, *color);
    label_->setPalette(pal);
  }
  row->addWidget(label_, 1);
  if (layoutDirection() == Qt::RightToLeft) row->setContentsMargins(18, 10, 14 + 28, 10);
}

void AppMenuEntryRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  if (underMouse()) painter.fillRect(rect(), AppColorScheme::withOpacity(scheme.onSurface, 0.06));
  const QRect logical(14, (height() - 20) / 2, 20, 20);
  // Mirrors the icon for right-to-left: in a row 200 wide it moves from x = 14 to x = 166.
  const QRect box = QStyle::visualRect(layoutDirection(), rect(), logical);
  MaterialIconPainter::paint(painter, QRectF(box), icon_, iconColor_.value_or(scheme.onSurfaceVariant),
                             layoutDirection());
}

bool AppMenuEntryRow::event(QEvent* event) {
  if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
  return QWidget::event(event);
}

void AppMenuEntryRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (auto* menu = qobject_cast<QMenu*>(parentWidget())) menu->close();
  // The menu is closed before the action's handlers run. action_ is a QPointer, so an action
  // destroyed by then is skipped.
  if (action_) action_->trigger();
}

}  // namespace quorvi
