/*
 * Paints a metric card with a tinted icon disc, an optional progress ring, a value and a title.
 * The two helper widgets draw their own circles, while KpiCard lays them out and paints the
 * shadow, border and background itself. Enter and leave events flip one hover flag and ask for a
 * repaint, and both the border and the shadow read that flag.
 */
#include "features/reports/presentation/widgets/common/kpi_card.h"

#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/illustrations/auto_quorvi_icon.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

using report_ui::alpha;

// The tinted circle behind the card's icon.
class KpiIconDisc final : public QWidget {
public:
  KpiIconDisc(const HugeIcon& icon, QColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(44, 44);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AutoQuorviIcon(icon, color, 24), 0, Qt::AlignCenter);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(color_, 0.15));
    p.drawEllipse(QRectF(rect()));
  }

private:
  QColor color_;
};

// The 44-wide progress ring with its percent in the middle.
class KpiProgressRing final : public QWidget {
public:
  KpiProgressRing(double progress, QColor color, QWidget* parent)
      : QWidget(parent), progress_(progress), color_(color) {
    setFixedSize(44, 44);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4-wide pen is centred on the ellipse's edge, so an inset of 2 keeps the whole stroke
    // inside the 44 by 44 widget.
    const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
    QPen track(alpha(color_, 0.2), 4);
    track.setCapStyle(Qt::RoundCap);
    p.setPen(track);
    p.drawEllipse(ring);
    // Only the arc is clamped, not the text: 1.25 draws a full ring around "125%". Qt counts arc
    // angles counterclockwise in sixteenths of a degree, so a progress of 0.25 gives a span of
    // -1440.
    const double shown = std::clamp(progress_, 0.0, 1.0);
    if (shown > 0) {
      QPen arc(color_, 4);
      arc.setCapStyle(Qt::RoundCap);
      p.setPen(arc);
      // From twelve o'clock, clockwise.
      p.drawArc(ring, 90 * 16, -int(std::lround(shown * 360 * 16)));
    }
    QFont f = themetext::roleFont(&AppTextTheme::labelSmall, 11, 700);
    p.setFont(f);
    p.setPen(AppTheme::current().scheme.onSurface);
    p.drawText(rect(), Qt::AlignCenter, KpiCard::progressText(progress_));
  }

private:
  double progress_;
  QColor color_;
};

}  // namespace

KpiCard::KpiCard(QString title, QString value, QColor color, const HugeIcon& icon, std::optional<double> progress,
                 QWidget* parent)
    : QWidget(parent), color_(color), progress_(progress) {
  setAttribute(Qt::WA_Hover);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(new KpiIconDisc(icon, color, this), 0, Qt::AlignVCenter);
  top->addStretch(1);
  // The stretch above pushes the ring to the far end of the row; with no progress value the disc
  // stands alone.
  if (progress_) top->addWidget(new KpiProgressRing(*progress_, color, this), 0, Qt::AlignVCenter);
  column->addLayout(top);
  value_ = report_ui::text(value, 22, 800, themetext::color(&AppColorScheme::onSurface), 1, this);
  title_ = report_ui::text(title, 12.5, 600, themetext::color(&AppColorScheme::onSurfaceVariant), 1, this);
  auto* figures = new QVBoxLayout;
  figures->setSpacing(2);
  figures->addWidget(value_);
  figures->addWidget(title_);
  column->addLayout(figures);
}

// Cuts the fraction off instead of rounding, so 0.999 gives "99%". NaN and infinity give "0%",
// because casting them to an integer is undefined.
QString KpiCard::progressText(double progress) {
  const double percent = std::trunc(progress * 100);
  return QString::number(std::isfinite(percent) ? qint64(percent) : 0) + u'%';
}

QString KpiCard::ringText() const { return progress_ ? progressText(*progress_) : QString(); }

QColor KpiCard::borderColor() const { return alpha(color_, hovered_ ? 0.5 : 0.15); }

void KpiCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The box leaves more room at the bottom, 4 against 1 at the top, because the shadow is the same
  // shape moved down by 3. The shadow then ends 1 above the widget's lower edge.
  const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -4);
  // A soft shadow under the card, stronger while hovered.
  p.setPen(Qt::NoPen);
  p.setBrush(alpha(color_, hovered_ ? 0.15 : 0.05));
  p.drawRoundedRect(box.translated(0, 3), 20, 20);
  p.setPen(QPen(borderColor(), 1.5));
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(box, 20, 20);
}

void KpiCard::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void KpiCard::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace quorvi
