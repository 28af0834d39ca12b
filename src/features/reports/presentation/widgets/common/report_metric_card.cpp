/*
 * Builds a card with a picture, a figure and a label in one centred column over a painted rounded
 * background. The compact flag picks every size once in the constructor, while paintEvent looks up
 * the theme's colours at each paint.
 */
#include "features/reports/presentation/widgets/common/report_metric_card.h"

#include "core/widgets/illustrations/auto_quorvi_icon.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The tinted rounded square behind an icon without a brand glyph.
class MetricIconTile final : public QWidget {
public:
  MetricIconTile(const HugeIcon& icon, QColor color, bool compact, QWidget* parent)
      : QWidget(parent), color_(color), radius_(compact ? 14 : 18) {
    const int edge = compact ? 52 : 72;
    setFixedSize(edge, edge);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The icon is half the tile's edge in both sizes: 26 in 52, 36 in 72.
    layout->addWidget(new AutoQuorviIcon(icon, color, compact ? 26 : 36), 0, Qt::AlignCenter);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(report_ui::alpha(color_, 0.12));
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
  }

private:
  QColor color_;
  qreal radius_;
};

}  // namespace

// Only the icon's address is kept, for icon(), so the HugeIcon has to outlive the card.
ReportMetricCard::ReportMetricCard(const HugeIcon& icon, QColor color, QString label, QString value, bool compact,
                                   QWidget* parent)
    : QWidget(parent), compact_(compact), icon_(&icon), glyph_(QuorviIcon::glyphForHugeIcon(icon)) {
  if (!compact_) setFixedWidth(kRegularWidth);
  auto* column = new QVBoxLayout(this);
  const int pad = compact_ ? 10 : 14;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(compact_ ? 4 : 8);
  // The colour reaches only the tile; a brand glyph is drawn without it.
  QWidget* picture = glyph_ ? static_cast<QWidget*>(new QuorviIcon(*glyph_, compact_ ? 56 : 76, std::nullopt, {}, this))
                            : new MetricIconTile(icon, color, compact_, this);
  column->addWidget(picture, 0, Qt::AlignHCenter);
  value_ = report_ui::text(value, compact_ ? 28 : 34, 800, themetext::color(&AppColorScheme::onSurface), 1, this);
  value_->setHorizontalAlignment(Qt::AlignHCenter);
  label_ = report_ui::text(label, compact_ ? 9.5 : 11, 500, themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
  label_->setHorizontalAlignment(Qt::AlignHCenter);
  column->addWidget(value_);
  column->addWidget(label_);
}

void ReportMetricCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(report_ui::alpha(s.outlineVariant, 0.6), 1));
  // Falls back to the plain surface colour when the scheme leaves the lowest container colour
  // unset.
  p.setBrush(s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface);
  const qreal radius = compact_ ? 16 : 22;
  // A pen 1 wide is centred on its path, so the inset of half a pixel keeps the whole border
  // inside the widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace quorvi
