/*
 * Builds a card that shows a collection rate as text and as a bar, with three amounts below.
 * ReportCollectionProgressModel::of() first turns the numbers into finished texts and a fill
 * fraction, and the constructor then only places them. This happens once, so new figures need a
 * new card. Colours are passed as functions instead of values, which lets the scheme be read when
 * they are called.
 */
#include "features/reports/presentation/widgets/common/report_collection_progress_card.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "features/reports/presentation/widgets/common/report_chart_support.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// A vertical rule between two columns.
class CollectionDivider final : public QWidget {
public:
  explicit CollectionDivider(QWidget* parent) : QWidget(parent) { setFixedSize(1, 30); }

protected:
  void paintEvent(QPaintEvent*) override {
    // The colour is read on each paint, so the rule keeps no copy of the theme.
    QPainter(this).fillRect(rect(), AppTheme::current().scheme.outlineVariant);
  }
};

}  // namespace

// The amounts are formatted as given: nothing checks that collected and remaining add up to
// required.
ReportCollectionProgressModel ReportCollectionProgressModel::of(double rate, qint64 required, qint64 collected,
                                                                qint64 remaining, const QString& currency,
                                                                const QString& languageCode) {
  ReportCollectionProgressModel model;
  // The text uses the raw rate and only the bar is limited, so a rate of 125 is written as such
  // beside a full bar.
  model.rateText = ReportFormatUtils::percent(rate, languageCode);
  // NaN is tested first because std::clamp would pass it through. Otherwise 42 gives 0.42, 125
  // gives 1 and -5 gives 0.
  model.fill = std::isnan(rate) ? 0 : std::clamp(rate, 0.0, 100.0) / 100;
  // The formatter takes a double, which holds whole amounts exactly up to 2^53.
  model.remainingText = ReportFormatUtils::amountWithCurrency(double(remaining), currency, languageCode);
  model.collectedText = ReportFormatUtils::amountWithCurrency(double(collected), currency, languageCode);
  model.requiredText = ReportFormatUtils::amountWithCurrency(double(required), currency, languageCode);
  return model;
}

// The language is asked of this widget while model_ is being initialised; that works because the
// QWidget base is already constructed, parent included.
ReportCollectionProgressCard::ReportCollectionProgressCard(Config config, QWidget* parent)
    : QWidget(parent),
      model_(ReportCollectionProgressModel::of(config.rate, config.required, config.collected, config.remaining,
                                               config.currency, report_ui::languageCode(this))) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Created without a parent and handed to the card, while the texts, icon and dividers below take
  // it as their parent.
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  outer->addWidget(new AppCard(body, QMargins(16, 16, 16, 16), {}, this));

  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  head->addWidget(report_ui::text(config.title, 14, 600, themetext::color(&AppColorScheme::onSurface), 1, body), 1);
  rate_ = report_ui::text(model_.rateText, 16, 800, themetext::color(&AppColorScheme::primary), 1, body);
  head->addWidget(rate_);
  head->addWidget(report_ui::materialIcon(MaterialIcons::pieChartRounded, 20, themetext::color(&AppColorScheme::primary), body));
  column->addLayout(head);
  column->addWidget(new report_chart::FillBar(
      model_.fill,
      [] {
        const AppColorScheme& s = report_ui::scheme();
        // A scheme may leave this role unset, which shows as an invalid colour; the plain surface
        // then serves as the track.
        return s.surfaceContainerHighest.isValid() ? s.surfaceContainerHighest : s.surface;
      },
      [] { return report_ui::scheme().primary; }, body));

  // The row order is also the index order of amounts_, which amountText() exposes: 0 is remaining,
  // 1 collected and 2 required. Reordering the rows changes what its callers get.
  const struct {
    QString caption;
    QString amount;
    StyledText::ColorFn color;
  } columns[3] = {
      {config.remainingLabel, model_.remainingText,
       [] {
         const AppColorScheme& s = report_ui::scheme();
         // Falls back to the secondary colour when the scheme has no tertiary one.
         return s.tertiary.isValid() ? s.tertiary : s.secondary;
       }},
      {config.collectedLabel, model_.collectedText, [] { return AppSemanticColors::of(report_ui::scheme()).paid; }},
      {config.requiredLabel, model_.requiredText, themetext::color(&AppColorScheme::onSurface)}};
  auto* stats = new QHBoxLayout();
  stats->setSpacing(8);
  for (int i = 0; i < 3; ++i) {
    // Placed before each column but the first, so three columns get two rules and none at the
    // outer edges.
    if (i > 0) stats->addWidget(new CollectionDivider(body), 0, Qt::AlignVCenter);
    auto* stat = new QVBoxLayout();
    stat->setSpacing(2);
    auto* caption = report_ui::text(columns[i].caption, 11, 500, themetext::color(&AppColorScheme::onSurfaceVariant), 1, body);
    caption->setHorizontalAlignment(Qt::AlignHCenter);
    amounts_[i] = report_ui::text(columns[i].amount, 12, 700, columns[i].color, 1, body);
    amounts_[i]->setHorizontalAlignment(Qt::AlignHCenter);
    stat->addWidget(caption);
    stat->addWidget(amounts_[i]);
    // Equal stretch shares the spare width evenly among the columns, while the dividers keep their
    // fixed width.
    stats->addLayout(stat, 1);
  }
  column->addLayout(stats);
}

}  // namespace quorvi
