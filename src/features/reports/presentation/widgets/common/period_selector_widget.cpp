/*
 * Maps a report period to one of five drop-down items and turns the user's choice into a new
 * period for the owner. A tap opens the menu, the picked action goes to choose(), and that calls
 * onChanged_ with a preset's range or with the dates from the range picker. The widget does not
 * adopt that range itself: the owner passes it back through setParams(), and refresh() then works
 * out the item and its text again. The menu, the texts and the enum are linked by position, so
 * their order must stay the same.
 */
#include "features/reports/presentation/widgets/common/period_selector_widget.h"

#include "features/reports/domain/report_params.h"

#include "core/widgets/illustrations/auto_quorvi_material_icon.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QMenu>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPointer>

namespace quorvi {

namespace {

// Ends on the same second as the presets do, so a picked range and a preset cover a last day
// alike.
QDateTime endOfDay(const QDate& day) { return QDateTime(day, QTime(23, 59, 59)); }

// The calendar glyph of "Custom 📅", dropped where no font can draw it.
QString customText(bool english) {
  static const QString calendar = QString::fromUcs4(U"\U0001F4C5");
  // Tested once, on the first call, and kept for the life of the process. The code point lies
  // above U+FFFF, hence the Ucs4 calls instead of a single QChar.
  static const bool drawable = QFontMetricsF(QFont(QStringLiteral("Noto Color Emoji"))).inFontUcs4(0x1F4C5);
  const QString base = english ? QStringLiteral("Custom") : QStringLiteral("مخصص");
  return drawable ? base + u' ' + calendar : base;
}

}  // namespace

ReportPeriodPresets ReportPeriodPresets::fromClock(std::function<QDateTime()> clock) {
  // An empty clock would throw when a preset is called, so the system time stands in for it.
  if (!clock) clock = [] { return QDateTime::currentDateTime(); };
  // The report parameters' own presets, so the selector and the reports agree.
  const auto range = [](const ReportParams& params) {
    return ReportPeriodRange{params.startDate(), params.endDate()};
  };
  ReportPeriodPresets p;
  // Each preset holds its own copies of the clock and the helper, so it outlives this function.
  // The clock is read on every call: a selector left open past midnight moves on to the new day.
  p.thisWeek = [clock, range] { return range(ReportParams::thisWeek(clock)); };
  p.thisMonth = [clock, range] { return range(ReportParams::thisMonth(clock)); };
  p.lastMonths = [clock, range] { return range(ReportParams::lastMonths(clock)); };
  p.thisYear = [clock, range] { return range(ReportParams::thisYear(clock)); };
  return p;
}

// An empty pickRange falls back to the standard picker, so choose() can call pickRange_ without a
// check. refresh() comes last because it writes to shown_ and dropDown_, which must exist by then.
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
  row->addWidget(report_ui::materialIcon(MaterialIcons::calendarTodayRounded, 20, themetext::color(&AppColorScheme::primary), frame),
                 0, Qt::AlignVCenter);
  // A drop-down without underline: the shown item's text and a down chevron,
  // at most 110 wide.
  dropDown_ = new report_ui::TapArea(8, frame);
  dropDown_->setObjectName(QStringLiteral("period-selector-drop-down"));
  dropDown_->setMaximumWidth(110);
  auto* inner = new QHBoxLayout(dropDown_);
  inner->setContentsMargins(4, 2, 0, 2);
  inner->setSpacing(2);
  shown_ = new StyledText({}, [] {
    QFont f = themetext::roleFont(&AppTextTheme::bodyMedium, 14, 600);
    // The calendar of "Custom 📅" comes from the emoji face.
    QStringList families = f.families();
    // Appended at the end, so the text face still draws the letters and the emoji face serves only
    // the glyphs it lacks.
    families << QStringLiteral("Noto Color Emoji");
    f.setFamilies(families);
    return f;
  }, themetext::color(&AppColorScheme::onSurface), dropDown_);
  inner->addWidget(shown_, 1);
  inner->addWidget(report_ui::materialIcon(MaterialIcons::expandMoreRounded, 24, themetext::color(&AppColorScheme::onSurface),
                                           dropDown_));
  dropDown_->setOnTap([this] { openMenu(); });
  row->addWidget(dropDown_, 0, Qt::AlignVCenter);
  outer->addWidget(frame);
  refresh();
}

// Does not call onChanged_, so the owner can call this from inside that callback without starting
// a loop.
void PeriodSelectorWidget::setParams(const ReportPeriodRange& params) {
  params_ = params;
  refresh();
}

// Times of day are ignored and the end is compared by month only, as a week's end moves with
// today: 9 to 12 March and 9 to 15 March count as the same period.
bool PeriodSelectorWidget::isSamePeriod(const ReportPeriodRange& a, const ReportPeriodRange& b) {
  const QDate as = a.startDate.date(), bs = b.startDate.date();
  const QDate ae = a.endDate.date(), be = b.endDate.date();
  return as == bs && ae.year() == be.year() && ae.month() == be.month();
}

PeriodSelectorWidget::Item PeriodSelectorWidget::itemFor(const ReportPeriodRange& params) const {
  // Order decides ties. When a month begins on a Sunday, as June 2025 does, week and month share
  // their start day and end month, so on 3 June the range 1 to 30 June yields week.
  const std::pair<Item, const std::function<ReportPeriodRange()>*> presets[] = {
      {Item::week, &presets_.thisWeek},
      {Item::month, &presets_.thisMonth},
      {Item::threeMonths, &presets_.lastMonths},
      {Item::year, &presets_.thisYear}};
  for (const auto& [item, preset] : presets) {
    // An unset preset is skipped, since calling an empty std::function throws.
    if (*preset && isSamePeriod(params, (*preset)())) return item;
  }
  return Item::custom;
}

// Positions must follow the Item enum: refresh() indexes this list with an Item, and openMenu()
// casts a position back to one.
QStringList PeriodSelectorWidget::itemTexts() const {
  if (report_ui::isEnglish(this)) {
    return {QStringLiteral("This Week"), QStringLiteral("This Month"), QStringLiteral("3 Months"),
            QStringLiteral("1 Year"), customText(true)};
  }
  return {QStringLiteral("هذا الأسبوع"), QStringLiteral("هذا الشهر"), QStringLiteral("٣ أشهر"), QStringLiteral("سنة"),
          customText(false)};
}

QString PeriodSelectorWidget::shownText() const { return shown_->text(); }

QWidget* PeriodSelectorWidget::dropDown() const { return dropDown_; }

QMenu* PeriodSelectorWidget::openMenu() {
  auto* menu = new QMenu(this);
  // The menu deletes itself once closed, so the returned pointer is good only while it is open.
  // popup() below returns at once and does not wait for a choice.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QStringList texts = itemTexts();
  for (int i = 0; i < texts.size(); ++i) {
    QAction* action = menu->addAction(texts[i]);
    action->setCheckable(true);
    action->setChecked(i == int(itemFor(params_)));
    // Also the item already shown: choosing custom again re-opens the picker.
    connect(action, &QAction::triggered, this, [this, i] { choose(Item(i)); });
  }
  menu->popup(dropDown_->mapToGlobal(QPoint(0, dropDown_->height())));
  return menu;
}

// Never changes params_. A preset is reported before this returns, while a custom range is
// reported from the picker's callback.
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
  // The picker may answer after this widget is gone; the guarded pointer then reads null and the
  // answer is dropped.
  QPointer<PeriodSelectorWidget> self(this);
  pickRange_(this, QDate(2020, 1, 1), QDate(2100, 1, 1), DateRange{params_.startDate.date(), params_.endDate.date()},
             [self](std::optional<DateRange> range) {
               if (!self || !range || !range->start.isValid() || !range->end.isValid()) return;
               // Whole days are reported: picking 5 to 7 March gives the start of 5 March up to
               // 23:59:59 on 7 March.
               if (self->onChanged_) self->onChanged_({range->start.startOfDay(), endOfDay(range->end)});
             });
}

void PeriodSelectorWidget::refresh() {
  shown_->setText(itemTexts()[int(itemFor(params_))]);
  // The drop-down draws the chosen period: a screen reader hears it.
  dropDown_->setAccessibleName(shown_->text());
}

void PeriodSelectorWidget::changeEvent(QEvent* event) {
  // The item texts depend on the language, so the shown text and the accessible name are rebuilt.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
