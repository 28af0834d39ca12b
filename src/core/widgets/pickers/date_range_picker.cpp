/*
 * Shows two stacked month calendars, a summary line and Cancel and Save buttons, and turns day
 * clicks into a start and an end date. A click goes to chooseDay, which updates the two optional
 * dates in Impl, rewrites the summary, enables Save for a complete range only and repaints both
 * months. The months keep no copy of the range: while painting they ask isPicked through a
 * callback, so both show the same days. Save hands the range to the enclosing filter sheet through
 * confirm, while Cancel closes that sheet with an invalid QVariant.
 */
#include "core/widgets/pickers/date_range_picker.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/pickers/date_picker.h"
#include "l10n/app_localizations.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvi {

namespace date_range_picker_detail {

// A month whose picked days are painted here: the application's style sheet
// paints item backgrounds itself, so a date text format never showed.
class RangeMonth final : public QCalendarWidget {
public:
  using QCalendarWidget::QCalendarWidget;
  // Asked while a day of the shown month is painted; when it is empty or says no, the day keeps
  // the calendar's stock look.
  std::function<bool(QDate)> picked;
  // The calendar cannot know that the answers of `picked` have changed, so its cells must be
  // redrawn by hand; updateCells is protected, hence this public way in.
  void repaintDays() { updateCells(); }

protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
    const AppColorScheme& s = AppTheme::current().scheme;
    const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
    // The days of the months around belong to the other calendar.
    if (!inMonth) {
      painter->save();
      painter->setPen(AppColorScheme::withOpacity(s.onSurfaceVariant, 0.35));
      painter->drawText(rect, Qt::AlignCenter, locale().toString(date.day()));
      painter->restore();
      // Leaving before `picked` is asked keeps the highlight off these faint days even when they
      // lie in the range.
      return;
    }
    if (!picked || !picked(date)) {
      QCalendarWidget::paintCell(painter, rect, date);
      return;
    }
    // The calendar goes on to paint other cells with this painter, so the brush, bold font and pen
    // must not outlive the cell.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(s.primaryContainer);
    // The inset keeps neighbouring picked days apart as separate tiles: a cell of 40 by 30 gets a
    // tile of 38 by 26.
    painter->drawRoundedRect(QRectF(rect).adjusted(1, 2, -1, -2), 8, 8);
    QFont bold = painter->font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(s.onPrimaryContainer);
    painter->drawText(rect, Qt::AlignCenter, locale().toString(date.day()));
    painter->restore();
  }
};

}  // namespace date_range_picker_detail

// The picker's state. `start` without `end` is a half-made choice, and `end` is never set without
// `start`. The widgets belong to Qt's parent tree, so deleting Impl frees none of them.
struct DateRangePicker::Impl {
  QDate first;
  QDate last;
  date_range_picker_detail::RangeMonth* firstMonth = nullptr;
  date_range_picker_detail::RangeMonth* secondMonth = nullptr;
  QLabel* summary = nullptr;
  QPushButton* ok = nullptr;
  std::optional<QDate> start;
  std::optional<QDate> end;
};

DateRangePicker::DateRangePicker(QDate first, QDate last, std::optional<DateRange> initial, QWidget* parent)
    : QWidget(parent), impl_(new Impl) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  setObjectName(QStringLiteral("date-range-picker"));
  impl_->first = first;
  impl_->last = last;
  // An initial range with one invalid date counts as none. The dates are taken as given, so
  // `start` must not be after `end` for isPicked to match any day.
  if (initial && initial->start.isValid() && initial->end.isValid()) {
    impl_->start = initial->start;
    impl_->end = initial->end;
  }
  // The filter sheet that holds the picker is transparent: the picker draws
  // its own card. The two months scroll when the window is too short for
  // them; the buttons stay below.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 16, 16, 16);
  outer->setSpacing(8);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("date-range-picker-months"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* months = new QWidget(scroll);
  months->setObjectName(QStringLiteral("date-range-picker-months-content"));
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#date-range-picker-months-content { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(months);
  outer->addWidget(scroll, 1);
  auto* layout = new QVBoxLayout(months);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  impl_->summary = new QLabel(months);
  QFont summaryFont = impl_->summary->font();
  summaryFont.setPixelSize(15);
  summaryFont.setBold(true);
  impl_->summary->setFont(summaryFont);
  layout->addWidget(impl_->summary);
  const QLocale locale =
      l10n.isEnglish() ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(QLocale::Arabic, QLocale::Egypt);
  auto makeCalendar = [&](QDate shown) {
    auto* cal = new date_range_picker_detail::RangeMonth(months);
    cal->picked = [this](QDate d) { return isPicked(d); };
    // The calendar emits `clicked` only for days inside this range; chooseDay itself does not
    // compare a day with `first` or `last`.
    cal->setDateRange(first, last);
    // paintCell takes its digits from this locale, so hand-painted days match the calendar's own.
    cal->setLocale(locale);
    nameCalendarNavigation(*cal);
    // Arabic short day names are the whole names: seven of them do not fit
    // the sheet's width, so the months show one letter a day.
    cal->setHorizontalHeaderFormat(l10n.isEnglish() ? QCalendarWidget::ShortDayNames
                                                    : QCalendarWidget::SingleLetterDayNames);
    // The app's style pads header sections for data tables; through the
    // month's hidden headers that made every day about 140 wide, so the
    // month overflowed the sheet and a click landed on another day.
    if (auto* days = cal->findChild<QTableView*>()) {
      days->horizontalHeader()->setMinimumSectionSize(1);
      days->verticalHeader()->setMinimumSectionSize(1);
    }
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->setGridVisible(false);
    cal->setCurrentPage(shown.year(), shown.month());
    connect(cal, &QCalendarWidget::clicked, this, [this](QDate d) { chooseDay(d); });
    layout->addWidget(cal);
    return cal;
  };
  // The lower calendar opens on the month of the start, or of today, and the upper one a month
  // before. A start of 31 March 2024 gives 29 February for the upper one, as addMonths clamps the
  // day, so no month is skipped. After that each calendar pages on its own.
  const QDate shown = impl_->start.value_or(QDate::currentDate());
  impl_->firstMonth = makeCalendar(shown.addMonths(-1));
  impl_->secondMonth = makeCalendar(shown);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(l10n.pick(u"إلغاء", u"Cancel"), this);
  impl_->ok = new QPushButton(l10n.pick(u"حفظ", u"Save"), this);
  impl_->ok->setDefault(true);
  buttons->addWidget(cancel);
  buttons->addWidget(impl_->ok);
  outer->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, [this] { closeAppFilterSheet(this, QVariant()); });
  connect(impl_->ok, &QPushButton::clicked, this, [this] { confirm(); });
  // An invalid day picks nothing but still fills the summary, the Save state and the cells from
  // `initial`. It has to come last, because chooseDay uses both calendars, the label and the
  // button.
  chooseDay(QDate());
}

DateRangePicker::~DateRangePicker() { delete impl_; }

void DateRangePicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QuorviSurfaces::card(AppTheme::current().scheme));
  painter.drawRoundedRect(QRectF(rect()), FilterSheetScaffold::kRadius, FilterSheetScaffold::kRadius);
}

QDate DateRangePicker::firstDate() const { return impl_->first; }
QDate DateRangePicker::lastDate() const { return impl_->last; }

// A start alone gives nothing, which is what keeps Save disabled and makes confirm do nothing
// between the two taps.
std::optional<DateRange> DateRangePicker::range() const {
  if (!impl_->start || !impl_->end) return std::nullopt;
  return DateRange{*impl_->start, *impl_->end};
}

// Taps on 10, 5 and 20 March show the cases: 10 becomes the start, 5 is earlier and makes the
// range 5 to 10, and 20 finds a complete range, so it starts a new one without an end.
void DateRangePicker::chooseDay(QDate day) {
  if (day.isValid()) {
    // First tap: the start; second: the end (an earlier day becomes the start).
    if (!impl_->start || impl_->end) {
      impl_->start = day;
      impl_->end.reset();
    } else if (day < *impl_->start) {
      // The old start has to move to the end before it is overwritten.
      impl_->end = impl_->start;
      impl_->start = day;
    } else {
      // A second tap on the same day lands here too and gives a range of one day.
      impl_->end = day;
    }
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const QString lang = l10n.localeName();
  auto text = [&](const std::optional<QDate>& d) {
    return d ? AppDateFormatter::mediumDate(lang, d->startOfDay()) : l10n.pick(u"تاريخ النهاية", u"End date");
  };
  impl_->summary->setText(impl_->start ? text(impl_->start) + QStringLiteral(" – ") + text(impl_->end)
                                       : l10n.pick(u"اختر الفترة", u"Select range"));
  impl_->ok->setEnabled(range().has_value());
  for (auto* cal : {impl_->firstMonth, impl_->secondMonth}) cal->repaintDays();
}

bool DateRangePicker::isPicked(QDate day) const {
  if (!impl_->start || !day.isValid()) return false;
  // While the end is missing the start stands in for it, so exactly one day matches.
  return day >= *impl_->start && day <= impl_->end.value_or(*impl_->start);
}

void DateRangePicker::confirm() {
  if (const auto r = range()) closeAppFilterSheet(this, *r);
}

// The dates are captured by value, so the factory does not depend on this call's arguments still
// being alive when it runs.
void DateRangePicker::pick(QWidget* context, QDate first, QDate last, std::optional<DateRange> initial,
                           std::function<void(std::optional<DateRange>)> done) {
  showAppFilterSheet<DateRange>(
      context, [first, last, initial] { return new DateRangePicker(first, last, initial); }, std::move(done));
}

}  // namespace quorvi
