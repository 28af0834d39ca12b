/*
 * Helpers for the month report pages: they keep sums per foreign currency and build small pieces
 * of text, colour and layout. A page first sorts lines with isBaseCurrency, collects the others
 * through addToCurrencySums, and can show the formatted results with addCurrencyLines.
 */
#include "features/reports/presentation/pages/report_page_support.h"

#include "core/widgets/cards/app_card.h"
#include "features/reports/presentation/widgets/common/report_metric_card.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace quorvi {

using namespace Qt::StringLiterals;

// Needs `sums` sorted by code, as it leaves it, because the binary search relies on that order.
// With EGP and USD present, SAR finds the position of USD and is inserted before it, starting from
// zeros; a second SAR line adds to that entry.
void addToCurrencySums(std::vector<ReportCurrencySums>& sums, const QString& currency, qint64 required,
                       qint64 collected, qint64 remaining) {
  auto it = std::lower_bound(sums.begin(), sums.end(), currency,
                             [](const ReportCurrencySums& s, const QString& c) { return s.currency < c; });
  if (it == sums.end() || it->currency != currency) it = sums.insert(it, ReportCurrencySums{currency});
  it->required += required;
  it->collected += collected;
  it->remaining += remaining;
}

bool isBaseCurrency(const QString& currency, const QString& base) { return currency.isEmpty() || currency == base; }

namespace report_page {

QColor green() { return QColor(0xFF1C9A66); }

QColor tertiaryOrSecondary() {
  const auto& s = report_ui::scheme();
  return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

QString monthName(int month, bool english) {
  static constexpr std::array<const char16_t*, 12> en = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                                         u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  static constexpr std::array<const char16_t*, 12> ar = {u"يناير", u"فبراير", u"مارس",  u"أبريل",
                                                         u"مايو",  u"يونيو",  u"يوليو", u"أغسطس",
                                                         u"سبتمبر", u"أكتوبر", u"نوفمبر", u"ديسمبر"};
  // The clamp keeps the index inside the tables: month 0 gives January and 13 gives December.
  const auto i = std::size_t(std::clamp(month - 1, 0, 11));
  return QString::fromUtf16(english ? en[i] : ar[i]);
}

QString pdfAmount(qint64 value, const QString& currency) { return QString::number(value) + u' ' + currency; }

// Does nothing when the list is empty or the card's layout is not a QVBoxLayout.
void addCurrencyLines(ReportMetricCard* card, const QStringList& lines) {
  auto* column = qobject_cast<QVBoxLayout*>(card->layout());
  if (!column || lines.isEmpty()) return;
  // Under the figure, above the label.
  int at = column->indexOf(card->valueText()) + 1;
  // `at` moves on with each insert; a fixed position would put the lines in reverse order.
  for (const QString& line : lines) {
    auto* text = report_ui::text(line, card->isCompact() ? 11 : 12, 700,
                                 themetext::color(&AppColorScheme::onSurfaceVariant), 1, card);
    text->setHorizontalAlignment(Qt::AlignHCenter);
    text->setObjectName(u"currency-line"_s);
    column->insertWidget(at++, text);
  }
}

QWidget* card(QWidget* child, QWidget* parent, int padding) {
  auto* c = new AppCard(child, QMargins(padding, padding, padding, padding), {}, parent);
  return c;
}

// The row becomes the parent of the cards, so they are deleted with it. The equal stretch of 1
// shares out the width; the pointers must not be null.
QWidget* equalRow(const std::vector<QWidget*>& cards, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  for (QWidget* c : cards) {
    c->setParent(row);
    layout->addWidget(c, 1);
  }
  return row;
}

}  // namespace report_page

}  // namespace quorvi
