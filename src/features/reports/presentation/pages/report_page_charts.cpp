#include "features/reports/presentation/pages/report_page_charts.h"

#if __has_include("features/reports/presentation/widgets/common/report_donut_card.h")
#include "features/reports/presentation/widgets/common/report_collection_progress_card.h"
#include "features/reports/presentation/widgets/common/report_donut_card.h"
#define QUORVI_REPORT_CHARTS 1
#else
#include "features/reports/presentation/widgets/common/report_empty_state.h"
#include "features/reports/presentation/widgets/common/report_format_utils.h"

#include <QLabel>
#endif

namespace quorvi {

using namespace Qt::StringLiterals;

#ifndef QUORVI_REPORT_CHARTS
// Interim drawings until the chart components are in.
struct ReportDonutSlice {
  QString label;
  double value = 0;
  QColor color;
};
class ReportDonutCard final : public QLabel {
public:
  ReportDonutCard(QList<ReportDonutSlice> slices, qint64 total, QString currency, QString, QWidget* parent)
      : QLabel(parent) {
    QString t = ReportFormatUtils::amount(double(total), u"en") + u' ' + currency;
    for (const auto& s : slices) t += u"\n"_s + s.label + u": "_s + QString::number(s.value);
    setText(t);
  }
};
class ReportCollectionProgressCard final : public QLabel {
public:
  struct Config {
    QString title;
    double rate = 0;
    qint64 required = 0, collected = 0, remaining = 0;
    QString currency, requiredLabel, collectedLabel, remainingLabel;
  };
  ReportCollectionProgressCard(Config c, QWidget* parent) : QLabel(parent) {
    setText(c.title + u' ' + QString::number(c.rate) + u"% "_s + QString::number(c.required) + u' ' + c.currency);
  }
};
#endif

QWidget* reportPageDonut(const std::vector<ReportPageSlice>& slices, qint64 total, const QString& currency,
                         const QString& emptyText, QWidget* parent) {
  QList<ReportDonutSlice> shares;
  shares.reserve(qsizetype(slices.size()));
  for (const ReportPageSlice& s : slices) shares.push_back(ReportDonutSlice{s.label, s.value, s.color});
  return new ReportDonutCard(std::move(shares), total, currency, emptyText, parent);
}

QWidget* reportPageCollectionCard(const ReportPageCollection& figures, bool english, QWidget* parent) {
  ReportCollectionProgressCard::Config config;
  config.title = english ? u"Collection Rate"_s : u"نسبة التحصيل"_s;
  config.rate = figures.rate;
  config.required = figures.required;
  config.collected = figures.collected;
  config.remaining = figures.remaining;
  config.currency = figures.currency;
  config.requiredLabel = english ? u"Required"_s : u"المطلوب"_s;
  config.collectedLabel = english ? u"Collected"_s : u"المحصل"_s;
  config.remainingLabel = english ? u"Remaining"_s : u"المتبقي"_s;
  return new ReportCollectionProgressCard(std::move(config), parent);
}

}  // namespace quorvi
