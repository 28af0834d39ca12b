#pragma once

// Small pieces shared by the month report pages.
#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace quorvi {

class ReportMetricCard;

/// Sums of lines in one currency other than the base one: never added to
/// the base-currency figures, shown apart with their own code.
struct ReportCurrencySums {
  QString currency;
  qint64 required = 0;
  qint64 collected = 0;
  qint64 remaining = 0;
  friend bool operator==(const ReportCurrencySums&, const ReportCurrencySums&) = default;
};

/// Adds one line's amounts to the sums of its currency, kept in code order.
void addToCurrencySums(std::vector<ReportCurrencySums>& sums, const QString& currency, qint64 required,
                       qint64 collected, qint64 remaining);

/// Whether a line's currency is the base one (a line without one is).
[[nodiscard]] bool isBaseCurrency(const QString& currency, const QString& base);

namespace report_page {

/// Green of money received.
[[nodiscard]] QColor green();
/// The scheme's tertiary colour, or its secondary one without a tertiary.
[[nodiscard]] QColor tertiaryOrSecondary();
/// "Jan".."Dec" or "يناير".."ديسمبر" for month 1..12 (clamped).
[[nodiscard]] QString monthName(int month, bool english);
/// A plain integer, a space and the code: the PDFs' amounts.
[[nodiscard]] QString pdfAmount(qint64 value, const QString& currency);
/// Small lines under a metric card's figure, one per other currency.
void addCurrencyLines(ReportMetricCard* card, const QStringList& lines);
/// The standard card surface around `child`.
[[nodiscard]] QWidget* card(QWidget* child, QWidget* parent, int padding = 12);
/// Equal-width cards in one row.
[[nodiscard]] QWidget* equalRow(const std::vector<QWidget*>& cards, QWidget* parent);

}  // namespace report_page

}  // namespace quorvi
