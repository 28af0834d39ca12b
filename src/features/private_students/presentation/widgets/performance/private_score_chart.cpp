/*
 * Draws a card with a title and a line chart of lesson scores, and moves the line to its new
 * heights when the lessons change. setLessons filters and sorts the lessons into points_ and keeps
 * a starting height for each in from_, while the animation carries progress_ from 0 to 1.
 * pointPositions blends the two heights by progress_, and paintEvent draws the positions it
 * returns. The reading direction is looked up at paint time, so a change of direction needs a
 * repaint but no new points.
 */
#include "features/private_students/presentation/widgets/performance/private_score_chart.h"

#include "core/theme/app_theme.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/motion/reduce_motion.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVariantAnimation>

#include <algorithm>

namespace quorvi {

namespace {

constexpr int kScoreChartTitleHeight = 40;
constexpr int kScoreChartGutter = 28;
constexpr int kScoreChartBottom = 26;
constexpr int kScoreChartPadding = 16;
constexpr int kScoreChartAnimationMs = 250;

}  // namespace

PrivateScoreChart::PrivateScoreChart(std::vector<Session> lessons, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("private-score-chart"));
  animation_ = new QVariantAnimation(this);
  animation_->setDuration(kScoreChartAnimationMs);
  animation_->setEasingCurve(QEasingCurve::Linear);
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    progress_ = v.toDouble();
    update();
  });
  setLessons(std::move(lessons));
}

// Lessons without a score are dropped here, which is why the rest of the class reads
// performanceScore from points_ without checking it. The stable sort keeps two lessons with the
// same start time in the order they came in.
std::vector<Session> PrivateScoreChart::scored(const std::vector<Session>& lessons) {
  std::vector<Session> out;
  for (const Session& s : lessons) {
    if (s.performanceScore) out.push_back(s);
  }
  std::stable_sort(out.begin(), out.end(), [](const Session& a, const Session& b) { return a.scheduledAt < b.scheduledAt; });
  return out;
}

void PrivateScoreChart::setLessons(std::vector<Session> lessons) {
  std::vector<Session> next = scored(lessons);
  // An unchanged list must not restart the movement. Two empty lists still go on, so that a chart
  // built without scored lessons reaches setVisible and hides.
  if (next == points_ && !points_.empty()) return;
  // The drawn line moves from where it stood (the baseline for new points).
  std::vector<double> from(next.size(), 0.0);
  for (std::size_t i = 0; i < next.size() && i < points_.size(); ++i) {
    // This is the height drawn at this moment: a point on its way from 2 to 4 at progress 0.5
    // hands over 3. Points are matched by their place in the list, not by lesson.
    from[i] = from_.empty() ? double(*points_[i].performanceScore)
                            : from_[i] + (double(*points_[i].performanceScore) - from_[i]) * progress_;
  }
  // The old points_ and from_ feed the loop above, so they are replaced after it.
  points_ = std::move(next);
  from_ = std::move(from);
  // This comes before the isVisible test below, which depends on it.
  setVisible(points_.size() >= 2);
  refresh();
  if (ReduceMotion::enabled() || !isVisible()) {
    // A running animation would overwrite the 1.0 at its next tick, so it is stopped first. The
    // constructor also takes this branch, as the widget is not on screen yet, and the line stands
    // at its final heights at once.
    animation_->stop();
    progress_ = 1.0;
  } else {
    progress_ = 0.0;
    animation_->start();
  }
  update();
}

QString PrivateScoreChart::lang() const {
  return AppLocalizations::of(this).isEnglish() ? QStringLiteral("en") : QStringLiteral("ar");
}

QString PrivateScoreChart::accessibleValue() const {
  QStringList parts;
  for (const Session& s : points_) parts << QString::number(*s.performanceScore) + QStringLiteral("/5");
  return ArabicNumerals::localize(parts.join(QStringLiteral(", ")), lang());
}

void PrivateScoreChart::refresh() {
  const QString title = AppLocalizations::of(this).pick(u"درجات الحصص", u"Lesson scores");
  title_ = title;
  setAccessibleName(title);
  setAccessibleDescription(accessibleValue());
}

// At the hinted 320 by 230 in left-to-right layout the plot runs from x 44 to 296 and from y 48 to
// 188, so one score step is 28 pixels high.
QRectF PrivateScoreChart::plotRect() const {
  const QRectF inner = QRectF(rect()).adjusted(kScoreChartPadding, kScoreChartTitleHeight + 8, -kScoreChartPadding,
                                               -kScoreChartPadding - kScoreChartBottom);
  // The y labels take a gutter at the start of the reading direction.
  return yLabelsOnRight() ? inner.adjusted(8, 0, -kScoreChartGutter, 0) : inner.adjusted(kScoreChartGutter, 0, -8, 0);
}

std::vector<QPointF> PrivateScoreChart::pointPositions() const {
  std::vector<QPointF> out;
  const QRectF plot = plotRect();
  const std::size_t n = points_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Right-to-left layout mirrors the index: of three points the oldest, i = 0, gets x = 2 and
    // lands on the right edge. The output order stays oldest first, so out[i] still belongs to
    // points_[i].
    const std::size_t x = yLabelsOnRight() ? n - 1 - i : i;
    const double target = double(*points_[i].performanceScore);
    const double from = i < from_.size() ? from_[i] : 0.0;
    // The bound keeps a score outside 0 to 5 on the edge of the plot instead of outside it.
    const double y = qBound(0.0, from + (target - from) * progress_, 5.0);
    // A single point has no span to divide by, so it is centred.
    const double fx = n > 1 ? double(x) / double(n - 1) : 0.5;
    out.emplace_back(plot.left() + fx * plot.width(), plot.bottom() - y / 5.0 * plot.height());
  }
  return out;
}

void PrivateScoreChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // The card.
  p.setPen(QPen(scheme.outlineVariant, 1));
  p.setBrush(scheme.isDark() ? scheme.surfaceContainer : scheme.surfaceContainerLowest);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  p.setPen(scheme.onSurface);
  p.setFont(themetext::roleFont(&AppTextTheme::titleSmall, std::nullopt, 700));
  const QRect titleBox(kScoreChartPadding, 12, qMax(0, width() - 2 * kScoreChartPadding), 24);
  p.drawText(titleBox, int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)), title_);
  // The code below needs at least one position for front() and back().
  if (points_.size() < 2) return;

  const QRectF plot = plotRect();
  const QString language = lang();
  QFont labelFont = themetext::roleFont(&AppTextTheme::labelSmall);
  p.setFont(labelFont);
  // Dashed lines and the y labels at every whole score.
  for (int v = 0; v <= 5; ++v) {
    const qreal y = plot.bottom() - v / 5.0 * plot.height();
    QPen dash(scheme.outlineVariant, 1, Qt::DashLine);
    dash.setDashPattern({4, 4});
    p.setPen(dash);
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(scheme.onSurfaceVariant);
    const QRectF label = yLabelsOnRight() ? QRectF(plot.right() + 6, y - 9, kScoreChartGutter - 6, 18)
                                          : QRectF(plot.left() - kScoreChartGutter, y - 9, kScoreChartGutter - 6, 18);
    // Each label hugs the plot, on whichever side the labels stand.
    p.drawText(label, int(visualSide(!yLabelsOnRight()) | Qt::AlignVCenter),
               ArabicNumerals::localize(QString::number(v), language));
  }
  const std::vector<QPointF> at = pointPositions();
  // The day of the month under each point.
  for (std::size_t i = 0; i < at.size(); ++i) {
    const QString day =
        ArabicNumerals::localize(QString::number(points_[i].scheduledAt.toLocalTime().date().day()), language);
    p.drawText(QRectF(at[i].x() - 20, plot.bottom() + 6, 40, 18), Qt::AlignCenter, day);
  }
  // The area under the line, then the line, then the points.
  QPainterPath line;
  // In right-to-left layout the positions run from right to left; after the sort front() is the
  // left end and back() the right end. The day labels above need the unsorted list, whose indexes
  // match points_.
  std::vector<QPointF> ordered = at;
  std::sort(ordered.begin(), ordered.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  line.moveTo(ordered.front());
  for (std::size_t i = 1; i < ordered.size(); ++i) line.lineTo(ordered[i]);
  QPainterPath area = line;
  area.lineTo(ordered.back().x(), plot.bottom());
  area.lineTo(ordered.front().x(), plot.bottom());
  area.closeSubpath();
  // The fade spans the whole plot rather than the height of the line, so a low line has a paler
  // area beneath it.
  QLinearGradient fade(QPointF(0, plot.top()), QPointF(0, plot.bottom()));
  fade.setColorAt(0, AppColorScheme::withOpacity(scheme.primary, 0.22));
  fade.setColorAt(1, AppColorScheme::withOpacity(scheme.primary, 0.0));
  p.setPen(Qt::NoPen);
  p.setBrush(fade);
  p.drawPath(area);
  p.setPen(QPen(scheme.primary, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(line);
  p.setPen(QPen(scheme.primary, 2));
  // The circles come last and are filled with the surface colour, so the line does not show
  // through them.
  p.setBrush(scheme.surface);
  for (const QPointF& pt : at) p.drawEllipse(pt, 4, 4);
}

void PrivateScoreChart::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LocaleChange ||
      event->type() == QEvent::LanguageChange) {
    // The title and the spoken scores are stored text and must be made again; the day and axis
    // labels are localised on each paint.
    refresh();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace quorvi
