/*
 * Shows a month between two arrow buttons and asks its owner to change it. An arrow calls step,
 * which only reports the wanted month; the display changes when the owner answers with setMonth,
 * which calls refresh.
 */
#include "features/reports/presentation/widgets/common/report_month_navigator.h"

#include "core/utils/app_date_formatter.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QEvent>
#include <QHBoxLayout>

namespace quorvi {

ReportMonthNavigator::ReportMonthNavigator(QDateTime month, std::function<void(const QDateTime&)> onChanged,
                                           QWidget* parent)
    : QWidget(parent), month_(std::move(month)), onChanged_(std::move(onChanged)) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new report_ui::ControlFrame(this);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  previous_ = new report_ui::NavButton(MaterialIcons::chevronLeft, [this] { step(-1); }, frame);
  previous_->setObjectName(QStringLiteral("previous"));
  text_ = report_ui::text({}, 13, 700, themetext::color(&AppColorScheme::onSurface), 1, frame);
  text_->setHorizontalAlignment(Qt::AlignHCenter);
  next_ = new report_ui::NavButton(MaterialIcons::chevronRight, [this] { step(1); }, frame);
  row->addWidget(previous_);
  row->addWidget(text_, 1);
  row->addWidget(next_);
  outer->addWidget(frame);
  // Needs both buttons and the text to exist, so it comes last.
  refresh();
}

// Does not call onChanged_, so the owner can call this from inside that callback without a loop.
void ReportMonthNavigator::setMonth(const QDateTime& month) {
  month_ = month;
  refresh();
}

void ReportMonthNavigator::step(int months) {
  // Counting from the first day avoids the clamping of addMonths in shorter months: from 31 March,
  // step(1) goes by way of 1 March and reports 1 April.
  const QDate first(month_.date().year(), month_.date().month(), 1);
  if (onChanged_) onChanged_(first.addMonths(months).startOfDay());
}

void ReportMonthNavigator::refresh() {
  text_->setText(AppDateFormatter::monthYear(report_ui::languageCode(this), month_));
  // The arrows draw a chevron alone: their tooltips name them.
  const bool en = report_ui::isEnglish(this);
  previous_->setToolTip(en ? QStringLiteral("Previous month") : QStringLiteral("الشهر السابق"));
  next_->setToolTip(en ? QStringLiteral("Next month") : QStringLiteral("الشهر التالي"));
}

void ReportMonthNavigator::changeEvent(QEvent* event) {
  // The month's name and the tooltips depend on the language, so they are set again when it
  // changes.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
