#include "features/reports/presentation/widgets/common/report_day_navigator.h"

#include "core/utils/app_date_formatter.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>

namespace quorvi {

ReportDayNavigator::ReportDayNavigator(QDateTime date, std::function<void(const QDateTime&)> onChanged, Clock clock,
                                       DatePickerFn pickDate, QWidget* parent)
    : QWidget(parent),
      date_(std::move(date)),
      onChanged_(std::move(onChanged)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      pickDate_(pickDate ? std::move(pickDate) : DatePickerFn(showDatePicker)) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new report_ui::ControlFrame(this);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  previous_ = new report_ui::NavButton(MaterialIcons::chevronLeft, [this] { report(date_.date().addDays(-1)); }, frame);
  previous_->setObjectName(QStringLiteral("previous"));
  textArea_ = new report_ui::TapArea(8, frame);
  auto* textLayout = new QHBoxLayout(textArea_);
  textLayout->setContentsMargins(8, 4, 8, 4);
  text_ = report_ui::text({}, 13, 700, themetext::color(&AppColorScheme::onSurface), 1, textArea_);
  text_->setHorizontalAlignment(Qt::AlignHCenter);
  textLayout->addWidget(text_);
  textArea_->setOnTap([this] { pick(); });
  next_ = new report_ui::NavButton(MaterialIcons::chevronRight, [this] { report(date_.date().addDays(1)); }, frame);
  row->addWidget(previous_);
  row->addWidget(textArea_, 1);
  row->addWidget(next_);
  outer->addWidget(frame);
  refresh();
}

void ReportDayNavigator::setDate(const QDateTime& date) {
  date_ = date;
  refresh();
}

QDateTime ReportDayNavigator::today() const { return clock_().date().startOfDay(); }

void ReportDayNavigator::report(const QDate& day) {
  if (onChanged_) onChanged_(day.startOfDay());
}

void ReportDayNavigator::pick() {
  QPointer<ReportDayNavigator> self(this);
  pickDate_(this, date_.date(), QDate(2000, 1, 1), today().date(), [self](std::optional<QDate> picked) {
    if (self && picked && picked->isValid()) self->report(*picked);
  });
}

void ReportDayNavigator::refresh() {
  text_->setText(AppDateFormatter::weekdayDate(report_ui::languageCode(this), date_));
  // The arrows draw a chevron alone: their tooltips name them; the date
  // opens the picker and says the date.
  const bool en = report_ui::isEnglish(this);
  previous_->setToolTip(en ? QStringLiteral("Previous day") : QStringLiteral("اليوم السابق"));
  next_->setToolTip(en ? QStringLiteral("Next day") : QStringLiteral("اليوم التالي"));
  textArea_->setAccessibleName(text_->text());
  // A day with a time after today's midnight counts as not before today.
  next_->setEnabled(date_ < today());
  next_->update();
}

void ReportDayNavigator::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
