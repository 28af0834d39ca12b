#include "features/reports/presentation/widgets/common/report_donut_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/theme/theme_applier.h"
#include "core/utils/arabic_numerals.h"
#include "features/reports/presentation/widgets/common/report_chart_support.h"
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

#include <cmath>

namespace quorvi {

namespace {

class DonutLegendDot final : public QWidget {
public:
  DonutLegendDot(QColor color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(8, 8); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(QRectF(rect()));
  }

private:
  QColor color_;
};

}  // namespace

ReportDonutModel ReportDonutModel::of(const QList<ReportDonutSlice>& slices, qint64 total,
                                      const QString& languageCode) {
  ReportDonutModel model;
  for (const ReportDonutSlice& slice : slices) model.sum += slice.value;
  model.empty = model.sum <= 0;
  if (model.empty) return model;
  for (int i = 0; i < slices.size(); ++i) {
    const ReportDonutSlice& slice = slices[i];
    if (slice.value > 0) model.sections.append(i);
    const double share = std::round(slice.value / model.sum * 100);
    model.legend.append({slice.label, slice.color,
                         ArabicNumerals::localize(QString::number(share, 'f', 0) + QLatin1Char('%'), languageCode)});
  }
  model.centreAmount = ReportFormatUtils::amount(double(total), languageCode);
  return model;
}

ReportDonutCard::ReportDonutCard(QList<ReportDonutSlice> slices, qint64 total, QString currency, QString emptyText,
                                 QWidget* parent)
    : QWidget(parent), slices_(std::move(slices)),
      model_(ReportDonutModel::of(slices_, total, report_ui::languageCode(this))) {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  if (model_.empty) {
    root->addWidget(new ReportEmptyState(std::move(emptyText), this));
    return;
  }
  auto* line = new QHBoxLayout();
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(16);
  root->addLayout(line);

  auto* ring = new QWidget(this);
  ring->setFixedSize(kRing, kRing);
  auto* stack = new QGridLayout(ring);
  stack->setContentsMargins(0, 0, 0, 0);
  view_ = report_chart::makeView(kRing, ring);
  view_->setFixedWidth(kRing);
  auto* series = new QPieSeries();
  series->setPieSize(1.0);
  series->setHoleSize(double(kRing / 2 - kThickness) / (kRing / 2));
  for (int index : model_.sections) {
    QPieSlice* section = series->append(QString(), slices_[index].value);
    section->setColor(slices_[index].color);
    section->setLabelVisible(false);
  }
  view_->chart()->addSeries(series);
  stack->addWidget(view_, 0, 0);
  auto* middle = new QWidget(ring);
  middle->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* middleColumn = new QVBoxLayout(middle);
  middleColumn->setContentsMargins(kThickness + 4, 0, kThickness + 4, 0);
  middleColumn->setSpacing(0);
  middleColumn->addStretch(1);
  amount_ = report_ui::text(model_.centreAmount, 14, 800, themetext::color(&AppColorScheme::onSurface), 1, middle);
  amount_->setHorizontalAlignment(Qt::AlignHCenter);
  currency_ = report_ui::text(currency, 10, 500, themetext::color(&AppColorScheme::onSurfaceVariant), 1, middle);
  currency_->setHorizontalAlignment(Qt::AlignHCenter);
  middleColumn->addWidget(amount_);
  middleColumn->addWidget(currency_);
  middleColumn->addStretch(1);
  stack->addWidget(middle, 0, 0);
  line->addWidget(ring, 0, Qt::AlignVCenter);

  auto* legend = new QVBoxLayout();
  legend->setSpacing(8);
  legend->addStretch(1);
  for (const ReportDonutModel::LegendLine& entry : model_.legend) {
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addWidget(new DonutLegendDot(entry.color, this), 0, Qt::AlignVCenter);
    row->addWidget(report_ui::text(entry.label, 12, 400, themetext::color(&AppColorScheme::onSurface), 1, this), 1);
    row->addWidget(report_ui::text(entry.share, 12, 700, themetext::color(&AppColorScheme::onSurface), 1, this));
    legend->addLayout(row);
  }
  legend->addStretch(1);
  line->addLayout(legend, 1);
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
}

void ReportDonutCard::restyle() {
  // The gap between sections is a border in the surface the donut sits on.
  const QColor gap = QuorviSurfaces::card(AppTheme::current().scheme);
  for (QAbstractSeries* series : view_->chart()->series()) {
    for (QPieSlice* section : static_cast<QPieSeries*>(series)->slices()) {
      section->setBorderColor(gap);
      section->setBorderWidth(2);
    }
  }
}

}  // namespace quorvi
