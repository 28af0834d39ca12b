/*
 * Copies plain report figures into the shared donut and collection cards, so the pages need not
 * know those widgets' own input types. Nothing is calculated here: totals and rates are passed on
 * as the caller computed them.
 */
#include "features/reports/presentation/pages/report_page_charts.h"

#include "features/reports/presentation/widgets/common/report_collection_progress_card.h"
#include "features/reports/presentation/widgets/common/report_donut_card.h"

namespace quorvi {

using namespace Qt::StringLiterals;

// `total` is handed over separately and not checked against the slices, so the caller keeps the
// two consistent. The order of the slices is kept.
QWidget* reportPageDonut(const std::vector<ReportPageSlice>& slices, qint64 total, const QString& currency,
                         const QString& emptyText, QWidget* parent) {
  QList<ReportDonutSlice> shares;
  shares.reserve(qsizetype(slices.size()));
  for (const ReportPageSlice& s : slices) shares.push_back(ReportDonutSlice{s.label, s.value, s.color});
  return new ReportDonutCard(std::move(shares), total, currency, emptyText, parent);
}

QWidget* reportPageCollectionCard(const ReportPageCollection& figures, bool english, QWidget* parent,
                                  bool namesCurrency) {
  ReportCollectionProgressCard::Config config;
  config.title = english ? u"Collection Rate"_s : u"نسبة التحصيل"_s;
  // For a card in USD the English title becomes "Collection Rate · USD", which tells it apart from
  // the base-currency card.
  if (namesCurrency) config.title += u" · "_s + figures.currency;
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
