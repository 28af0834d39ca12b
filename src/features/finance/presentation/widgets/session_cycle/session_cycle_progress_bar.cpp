/*
 * Paints a cycle's progress as a rounded track with a filled part on top. The share is computed
 * from the stored summary on each use, so a new summary needs only a repaint.
 */
#include "features/finance/presentation/widgets/session_cycle/session_cycle_progress_bar.h"

#include "core/theme/app_theme.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_texts.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace quorvi {

// A height of zero or less becomes 1, so the bar keeps at least one pixel.
SessionCycleProgressBar::SessionCycleProgressBar(SessionCycleSummary summary, int barHeight, QWidget* parent)
    : QWidget(parent), summary_(std::move(summary)), barHeight_(std::max(1, barHeight)) {
  setObjectName(QStringLiteral("session-cycle-progress"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(barHeight_);
}

void SessionCycleProgressBar::setSummary(SessionCycleSummary summary) {
  summary_ = std::move(summary);
  update();
}

double SessionCycleProgressBar::value() const { return SessionCycleTexts::progress(summary_); }

QColor SessionCycleProgressBar::fillColor() const {
  const AppColorScheme& s = AppTheme::current().scheme;
  return value() >= 1.0 ? s.secondary : s.primary;
}

void SessionCycleProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal radius = barHeight_ / 2.0;
  const QRectF track(0, (height() - barHeight_) / 2.0, width(), barHeight_);
  p.setBrush(AppTheme::current().scheme.surfaceContainerHighest);
  p.drawRoundedRect(track, radius, radius);
  const double v = value();
  if (v <= 0.0) return;
  // Filled from the reading start: the right edge in Arabic.
  const QRect logical(0, int(track.top()), int(track.width() * v), barHeight_);
  // Mirrors the fill in a right-to-left layout: at width 200 and value 0.25 the logical part from
  // 0 to 50 is drawn from 150 to 200.
  const QRect fill = QStyle::visualRect(layoutDirection(), rect(), logical);
  p.setBrush(fillColor());
  p.drawRoundedRect(QRectF(fill), radius, radius);
}

}  // namespace quorvi
