/*
 * Shows the month's name between two step buttons and works out which month a press asks for. A
 * press does not change month_ itself: it passes the first day of the neighbouring month to the
 * callback, and the label moves only when the owner answers with setSelectedMonth().
 */
#include "features/finance/presentation/widgets/finance_bar/finance_month_picker.h"

#include "core/utils/app_date_formatter.h"
#include "core/widgets/navigation/range_navigator_bar.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

FinanceMonthPicker::FinanceMonthPicker(QDate selectedMonth, ChangeMonth onChangeMonth,
                                       std::function<QDateTime()> clock, QWidget* parent)
    : QWidget(parent), month_(selectedMonth), onChangeMonth_(std::move(onChangeMonth)), clock_(std::move(clock)) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  bar_ = new RangeNavigatorBar(QString(), [this] { previous(); }, [this] { next(); },
                               l10n.pick(u"الشهر السابق", u"Previous month"), l10n.pick(u"الشهر التالي", u"Next month"),
                               nullptr, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar_);
  refreshLabel();
}

// Going to day 1 before shifting keeps the day of the month out of the result: 31 March gives 1
// February, and a day in January gives 1 December of the year before.
QDate FinanceMonthPicker::previousMonth(QDate month) { return QDate(month.year(), month.month(), 1).addMonths(-1); }

std::optional<QDate> FinanceMonthPicker::startedNextMonth(QDate month, const QDateTime& now) {
  const QDate next = QDate(month.year(), month.month(), 1).addMonths(1);
  // The comparison is strict and uses local midnight: for May, a `now` of 31 May 23:59 or exactly
  // 1 June 00:00 gives nothing, and a moment later gives 1 June.
  if (next.startOfDay() < now) return next;
  return std::nullopt;
}

void FinanceMonthPicker::setSelectedMonth(QDate month) {
  month_ = month;
  refreshLabel();
}

void FinanceMonthPicker::previous() {
  if (onChangeMonth_) onChangeMonth_(previousMonth(month_));
}

void FinanceMonthPicker::next() {
  // An empty clock falls back to the system time, since calling an empty std::function would
  // throw.
  const auto next = startedNextMonth(month_, clock_ ? clock_() : QDateTime::currentDateTime());
  if (next && onChangeMonth_) onChangeMonth_(*next);
}

void FinanceMonthPicker::refreshLabel() {
  // Noon keeps the value clear of midnight, which a daylight-saving change can skip in some time
  // zones.
  bar_->setLabel(AppDateFormatter::monthYear(AppLocalizations::of(this).localeName(),
                                             QDateTime(QDate(month_.year(), month_.month(), 1), QTime(12, 0))));
}

void FinanceMonthPicker::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refreshLabel();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
