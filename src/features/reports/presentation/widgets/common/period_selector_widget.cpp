#include "features/reports/presentation/widgets/common/period_selector_widget.h"

#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalBlocker>

namespace quorvi {

namespace {

QDateTime endOfDay(const QDate& day) { return QDateTime(day, QTime(23, 59, 59)); }

// The calendar glyph of "Custom 📅", dropped where no font can draw it.
QString customText(bool english, const QFont& font) {
  static const QString calendar = QString::fromUcs4(U"\U0001F4C5");
  const QString base = english ? QStringLiteral("Custom") : QStringLiteral("مخصص");
  if (!QFontMetricsF(font).inFontUcs4(0x1F4C5)) {
    QFont emoji(QStringLiteral("Noto Color Emoji"));
    if (!QFontMetricsF(emoji).inFontUcs4(0x1F4C5)) return base;
  }
  return base + u' ' + calendar;
}

}  // namespace

ReportPeriodPresets ReportPeriodPresets::fromClock(std::function<QDateTime()> clock) {
  if (!clock) clock = [] { return QDateTime::currentDateTime(); };
  ReportPeriodPresets p;
  p.thisWeek = [clock] {
    const QDate today = clock().date();
    // Weekdays run Monday 1 … Sunday 7, so a Sunday starts its own week.
    return ReportPeriodRange{today.addDays(-(today.dayOfWeek() % 7)).startOfDay(), endOfDay(today)};
  };
  p.thisMonth = [clock] {
    const QDate today = clock().date();
    const QDate first(today.year(), today.month(), 1);
    return ReportPeriodRange{first.startOfDay(), endOfDay(first.addMonths(1).addDays(-1))};
  };
  p.lastMonths = [clock] {
    const QDate today = clock().date();
    const QDate first(today.year(), today.month(), 1);
    return ReportPeriodRange{first.addMonths(-3).startOfDay(), endOfDay(first.addMonths(1).addDays(-1))};
  };
  p.thisYear = [clock] {
    const int year = clock().date().year();
    return ReportPeriodRange{QDate(year, 1, 1).startOfDay(), endOfDay(QDate(year, 12, 31))};
  };
  return p;
}

PeriodSelectorWidget::PeriodSelectorWidget(ReportPeriodRange params,
                                           std::function<void(const ReportPeriodRange&)> onChanged,
                                           ReportPeriodPresets presets, DateRangePickerFn pickRange, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      onChanged_(std::move(onChanged)),
      presets_(std::move(presets)),
      pickRange_(pickRange ? std::move(pickRange) : DateRangePickerFn(DateRangePicker::pick)) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new report_ui::ControlFrame(this);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(12, 4, 8, 4);
  row->setSpacing(8);
  row->addWidget(new AutoQuorviMaterialIcon(MaterialIcons::calendarTodayRounded, 20, report_ui::scheme().primary, frame),
                 0, Qt::AlignVCenter);
  combo_ = new QComboBox(frame);
  combo_->setObjectName(QStringLiteral("period-selector-drop-down"));
  combo_->setFrame(false);
  combo_->setMaximumWidth(110);
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  combo_->setFont(themetext::roleFont(&AppTextTheme::bodyMedium, 14, 600));
  row->addWidget(combo_, 0, Qt::AlignVCenter);
  outer->addWidget(frame);
  // `activated` also fires for the item already shown, which re-opens the
  // range picker for a custom period.
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index <= int(Item::custom)) choose(Item(index));
  });
  refresh();
}

void PeriodSelectorWidget::setParams(const ReportPeriodRange& params) {
  params_ = params;
  refresh();
}

bool PeriodSelectorWidget::isSamePeriod(const ReportPeriodRange& a, const ReportPeriodRange& b) {
  const QDate as = a.startDate.date(), bs = b.startDate.date();
  const QDate ae = a.endDate.date(), be = b.endDate.date();
  return as == bs && ae.year() == be.year() && ae.month() == be.month();
}

PeriodSelectorWidget::Item PeriodSelectorWidget::itemFor(const ReportPeriodRange& params) const {
  const std::pair<Item, const std::function<ReportPeriodRange()>*> presets[] = {
      {Item::week, &presets_.thisWeek},
      {Item::month, &presets_.thisMonth},
      {Item::threeMonths, &presets_.lastMonths},
      {Item::year, &presets_.thisYear}};
  for (const auto& [item, preset] : presets) {
    if (*preset && isSamePeriod(params, (*preset)())) return item;
  }
  return Item::custom;
}

QStringList PeriodSelectorWidget::itemTexts() const {
  if (report_ui::isEnglish(this)) {
    return {QStringLiteral("This Week"), QStringLiteral("This Month"), QStringLiteral("3 Months"),
            QStringLiteral("1 Year"), customText(true, combo_->font())};
  }
  return {QStringLiteral("هذا الأسبوع"), QStringLiteral("هذا الشهر"), QStringLiteral("٣ أشهر"), QStringLiteral("سنة"),
          customText(false, combo_->font())};
}

QString PeriodSelectorWidget::shownText() const { return combo_->currentText(); }

void PeriodSelectorWidget::choose(Item item) {
  const std::function<ReportPeriodRange()>* preset = nullptr;
  switch (item) {
    case Item::week: preset = &presets_.thisWeek; break;
    case Item::month: preset = &presets_.thisMonth; break;
    case Item::threeMonths: preset = &presets_.lastMonths; break;
    case Item::year: preset = &presets_.thisYear; break;
    case Item::custom: break;
  }
  // The shown item stays the owner's until it hands a new period back.
  refresh();
  if (preset) {
    if (*preset && onChanged_) onChanged_((*preset)());
    return;
  }
  QPointer<PeriodSelectorWidget> self(this);
  pickRange_(this, QDate(2020, 1, 1), QDate(2100, 1, 1), DateRange{params_.startDate.date(), params_.endDate.date()},
             [self](std::optional<DateRange> range) {
               if (!self || !range || !range->start.isValid() || !range->end.isValid()) return;
               if (self->onChanged_) self->onChanged_({range->start.startOfDay(), endOfDay(range->end)});
             });
}

void PeriodSelectorWidget::refresh() {
  const QSignalBlocker block(combo_);
  const QStringList texts = itemTexts();
  combo_->clear();
  combo_->addItems(texts);
  combo_->setCurrentIndex(int(itemFor(params_)));
}

void PeriodSelectorWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
