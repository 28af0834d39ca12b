/*
 * Builds a card that sets the period's average beside the previous one with the change between
 * them and, when the period is split into buckets, draws a bar for each bucket. The constructor
 * does all the work once: it formats every text into columns, hands these to a hand-painted chart
 * and keeps a pointer to that chart. The pointer stays null when no chart is made, and the label
 * accessor relies on that. Bar heights are worked out in unscaled units by one static function and
 * turned into pixels only while painting.
 */
#include "features/reports/presentation/widgets/performance_report/performance_trend_section.h"

#include "core/theme/screen_scaling.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"
#include "features/reports/presentation/widgets/performance_report/performance_section_support.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

using namespace Qt::StringLiterals;
using perf_ui::pick;
using report_ui::alpha;
using report_ui::scheme;

namespace {

// Heights in unscaled units: a score of 100 fills the full height, and the minimum keeps a low or
// missing score visible as a thin stub.
constexpr double kTrendFullHeight = 96;
constexpr double kTrendMinHeight = 2;

// Measures the text at the wanted size and, if it is too wide, shrinks the font in proportion:
// size 11 with text 60 wide in a space of 40 gives about 7.3. The size stops at 6, so very long
// text can still exceed the width. The test for w above zero prevents a division by zero when the
// text is empty and a very narrow column makes the width negative.
QFont trendFitted(double size, int weight, const QString& text, double width) {
  QFont f = themetext::roleFont(&AppTextTheme::bodyMedium, size, weight);
  const int w = QFontMetrics(f).horizontalAdvance(text);
  if (w > width && w > 0) f = themetext::roleFont(&AppTextTheme::bodyMedium, std::max(6.0, size * width / w), weight);
  return f;
}

// The bar chart, painted by hand: one column per bucket over a common base.
class TrendTrendBars final : public QWidget {
public:
  // The texts arrive already formatted; the average is kept as a number beside them because the
  // bar's height and colour depend on it.
  struct Column {
    QString score;
    QString rate;
    QString label;
    std::optional<double> average;
  };
  TrendTrendBars(std::vector<Column> columns, QWidget* parent) : QWidget(parent), columns_(std::move(columns)) {
    // From top to bottom: 18 for the score above the tallest bar, the scaled bar area, 1 for the
    // base line and 40 for the two lines of text below. The painting code uses the same 18 and the
    // same scaling, so these must change together.
    setMinimumHeight(int(18 + ScreenScaling::instance().h(kTrendFullHeight) + 1 + 40));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  [[nodiscard]] QSize sizeHint() const override { return {400, minimumHeight()}; }
  [[nodiscard]] const std::vector<Column>& columns() const { return columns_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& s = scheme();
    const int n = int(columns_.size());
    // Leaves before the division by the number of columns.
    if (n == 0) return;
    const double colW = double(width()) / n;
    const double full = ScreenScaling::instance().h(kTrendFullHeight);
    const double base = 18 + full;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor outline = s.outlineVariant.isValid() ? s.outlineVariant : s.onSurface;
    for (int i = 0; i < n; ++i) {
      const auto& c = columns_[std::size_t(i)];
      // The painter does not mirror by itself, so right to left is done here: with 4 columns of 50
      // in a width of 200, the first bucket starts at x = 150 instead of 0.
      const double x = rtl ? width() - (i + 1) * colW : i * colW;
      const QRectF col(x, 0, colW, height());
      // Score above the bar.
      p.setFont(trendFitted(11, 700, c.score, colW - 4));
      p.setPen(s.onSurface);
      // Converts units to pixels: a score of 50 is 48 units, which becomes 60 pixels when the
      // scaled full height is 120.
      const double h = PerformanceTrendSection::barHeight(c.average) * full / kTrendFullHeight;
      p.drawText(QRectF(x, base - h - 16, colW, 14), Qt::AlignCenter, c.score);
      // The bar: rounded top, square bottom.
      const double barW = std::min(28.0, colW * 0.6);
      const QRectF bar(x + (colW - barW) / 2, base - h, barW, h);
      QPainterPath path;
      // The corner radius never exceeds half the bar's width or its height, so the curves of a
      // stub do not cross or run below the base.
      const double r = std::min(6.0, std::min(barW / 2, h));
      path.moveTo(bar.bottomLeft());
      path.lineTo(bar.left(), bar.top() + r);
      path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
      path.lineTo(bar.right() - r, bar.top());
      path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
      path.lineTo(bar.bottomRight());
      path.closeSubpath();
      // A missing average and a very low one have the same stub height; the outline colour tells
      // the missing one apart.
      p.fillPath(path, c.average ? alpha(s.primary, 0.75) : outline);
      // Label and attendance under the base line.
      p.setFont(trendFitted(11, 700, c.label, colW - 4));
      p.setPen(s.onSurface);
      p.drawText(QRectF(x, base + 4, colW, 16), Qt::AlignCenter, c.label);
      p.setFont(themetext::roleFont(&AppTextTheme::bodySmall, 10, 400));
      p.setPen(s.onSurfaceVariant);
      p.drawText(QRectF(x, base + 20, colW, 14), Qt::AlignCenter, c.rate);
      Q_UNUSED(col);
    }
    // Drawn after the columns so that the line lies over the feet of the bars. The half pixel
    // centres the one-pixel pen on a pixel row.
    p.setPen(QPen(outline, 1));
    p.drawLine(QPointF(0, base + 0.5), QPointF(width(), base + 0.5));
  }

private:
  std::vector<Column> columns_;
};

// Uses the same colour and opacity as the bars; change both together or the legend no longer
// matches the chart.
class TrendLegendSquare final : public QWidget {
public:
  explicit TrendLegendSquare(QWidget* parent) : QWidget(parent) { setFixedSize(10, 10); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), alpha(scheme().primary, 0.75));
  }
};

}  // namespace

// The scale is absolute, not relative to the best bucket: 50 gives 48 and 100 gives 96. A score of
// 1 would give 0.96 and is raised to 2, and one above 100 stays at 96. The finite test comes first
// because clamping does not remove a NaN.
double PerformanceTrendSection::barHeight(std::optional<double> score) {
  if (!score || !std::isfinite(*score)) return kTrendMinHeight;
  return std::clamp(*score / 100.0 * kTrendFullHeight, kTrendMinHeight, kTrendFullHeight);
}

PerformanceTrendSection::PerformanceTrendSection(const PerformanceDashboard& d, QWidget* parent) : QWidget(parent) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();
  const QString lang = f.languageCode();
  const auto& o = d.overview;
  // Without buckets the card is only a comparison of two periods, so the title changes and the
  // whole chart part is skipped.
  const bool none = d.trendGranularity == PerformanceTrendGranularity::none;
  title_ = none ? pick(this, u"مقارنة الفترات", u"Period comparison") : pick(this, u"اتجاه الأداء", u"Performance trend");
  auto* column = perf_ui::sectionColumn(this);
  column->addWidget(new PerformanceSectionHeader(title_, std::nullopt, {}, {}, this));

  auto* body = new QWidget(this);
  auto* inner = perf_ui::sectionColumn(body, 16);
  auto* compare = new QHBoxLayout();
  compare->addWidget(new PerformanceInlineStat(f.previousPeriodName(d.period), f.score(o.previousAverageScore), body), 1);
  compare->addWidget(new PerformanceInlineStat(pick(this, u"الفترة الحالية", u"This period"), f.score(o.averageScore), body), 1);
  auto* change = new QVBoxLayout();
  change->setSpacing(2);
  if (o.trend) {
    change->addWidget(new PerformanceChangeChip(o.trend->currentScore - o.trend->previousScore, false, {}, body), 0,
                      Qt::AlignLeading);
  } else {
    change->addWidget(report_ui::text(u"—"_s, 14, 700, themetext::color(&AppColorScheme::onSurface), 1, body));
  }
  change->addWidget(report_ui::text(pick(this, u"التغير", u"Change"), 11, 400,
                                    themetext::color(&AppColorScheme::onSurfaceVariant), 1, body));
  compare->addLayout(change, 1);
  inner->addLayout(compare);

  if (!none) {
    // Two buckets with a score are the least that can show a trend. Buckets without one are not
    // counted here, yet they still get a column once the chart is drawn, which leaves gaps in time
    // visible.
    const auto scored = std::count_if(d.trendBuckets.begin(), d.trendBuckets.end(),
                                      [](const auto& b) { return b.averageScore.has_value(); });
    if (scored >= 2) {
      std::vector<TrendTrendBars::Column> columns;
      for (std::size_t i = 0; i < d.trendBuckets.size(); ++i) {
        const auto& b = d.trendBuckets[i];
        QString label;
        switch (d.trendGranularity) {
          case PerformanceTrendGranularity::week:
            label = (en ? u"Week "_s : u"أسبوع "_s) + f.count(int(i) + 1);
            break;
          case PerformanceTrendGranularity::month: label = perf_ui::dateLabel(this, b.start.date(), u"MMM"_s); break;
          // Up to 7 days a weekday name is unambiguous; in a longer period names would repeat, so
          // the day of the month is used.
          default: label = perf_ui::dateLabel(this, b.start.date(), d.period.dayCount() > 7 ? u"d"_s : u"E"_s); break;
        }
        // Only the shown text is rounded. The raw average goes along for the bar, so 72.4 and 71.6
        // both read 72 but differ slightly in height.
        columns.push_back({b.averageScore ? ReportFormatUtils::percent(std::round(*b.averageScore), lang) : u"—"_s,
                           b.attendanceRate ? ReportFormatUtils::percent(std::round(*b.attendanceRate), lang) : u"—"_s,
                           label, b.averageScore});
      }
      // The painted chart has no child labels for a screen reader, so its content is put into
      // words. This must be done before the columns are moved into the chart.
      QStringList spoken;
      for (const auto& c : columns) {
        spoken << c.label + u": "_s + pick(this, u"الأداء", u"Performance") + u' ' + c.score + u", "_s +
                      pick(this, u"الحضور", u"Attendance") + u' ' + c.rate;
      }
      auto* bars = new TrendTrendBars(std::move(columns), body);
      bars->setAccessibleName(spoken.join(u"; "_s));
      chart_ = bars;
      inner->addWidget(bars);
      auto* legend = new QHBoxLayout();
      legend->setSpacing(6);
      legend->addWidget(new TrendLegendSquare(body), 0, Qt::AlignVCenter);
      legend->addWidget(report_ui::text(pick(this, u"الأداء", u"Performance"), 11, 400,
                                        themetext::color(&AppColorScheme::onSurface), 1, body));
      legend->addSpacing(12);
      legend->addWidget(report_ui::text(u"% "_s + pick(this, u"الحضور", u"Attendance"), 11, 400,
                                        themetext::color(&AppColorScheme::onSurfaceVariant), 1, body));
      legend->addStretch(1);
      inner->addLayout(legend);
    } else {
      inner->addWidget(report_ui::text(pick(this, u"لا توجد بيانات كافية لعرض الاتجاه بعد.", u"Not enough data to show a trend yet."),
                                       12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 2, body));
    }
  }
  column->addWidget(new PerformanceCard(body, {}, false, std::nullopt, this));
}

// The cast of a null chart gives null, so the result is empty when no chart was built.
QStringList PerformanceTrendSection::barLabels() const {
  QStringList out;
  if (const auto* bars = dynamic_cast<const TrendTrendBars*>(chart_)) {
    for (const auto& c : bars->columns()) out << c.label;
  }
  return out;
}

}  // namespace quorvi
