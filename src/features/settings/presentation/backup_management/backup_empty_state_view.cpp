/*
 * Sets a compact empty-state widget in a padded column and paints a rounded panel behind it. The
 * texts are picked once in the constructor, while the panel's colour is read from the theme at
 * each paint.
 */
#include "features/settings/presentation/backup_management/backup_empty_state_view.h"

#include "core/theme/app_theme.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

BackupEmptyStateView::BackupEmptyStateView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BackupEmptyStateView"));
  const AppLocalizations& l10n = AppLocalizations::current();
  AppEmptyState::Options options;
  options.message = l10n.pick(u"اضغط على الزر أدناه لإنشاء نسخة احتياطية جديدة", u"Tap the button below to create a new backup");
  options.compact = true;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 20, 16, 24);
  state_ = new AppEmptyState(EmptyIllustrationType::cloud, l10n.pick(u"لا توجد نسخ احتياطية بعد", u"No Backups Yet"),
                             options, this);
  column->addWidget(state_);
}

// Child widgets are drawn after their parent, so the panel ends up beneath state_.
void BackupEmptyStateView::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 20, 20);
  // A scheme may leave surfaceContainerLowest unset, which shows as an invalid colour; the plain
  // surface colour then fills the panel.
  p.fillPath(shape, scheme.surfaceContainerLowest.isValid() ? scheme.surfaceContainerLowest : scheme.surface);
}

}  // namespace quorvi
