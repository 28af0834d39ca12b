/*
 * Shows a strip of period chips above a heading that names the current period and what it is
 * compared with. The period is fixed at construction: choiceFor finds the chip to highlight, and
 * the heading texts are built once. A tap works out a new period, or opens the date range picker
 * for a custom one, and hands it to onChanged_. The bar does not change its own highlight or
 * heading after that.
 */
#include "features/reports/presentation/widgets/performance_report/performance_period_bar.h"

#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"
#include "features/reports/presentation/widgets/performance_report/performance_components.h"
#include "features/reports/presentation/widgets/performance_report/performance_format.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

using namespace Qt::StringLiterals;
using report_ui::alpha;
using report_ui::scheme;

namespace {

// Draws its highlight from the value given at construction; a click emits clicked() but does not
// toggle it.
class PeriodBarPeriodChip final : public QAbstractButton {
public:
  PeriodBarPeriodChip(const QString& label, bool selected, QWidget* parent) : QAbstractButton(parent), selected_(selected) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
  }
  [[nodiscard]] bool isSelectedChip() const { return selected_; }
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics m(chipFont());
    // Leaves more room than paintEvent needs: a label 50 px wide asks for 82, of which 82 - 24 =
    // 58 is open to text, so a label is elided only when the chip is narrower than its hint.
    return {m.horizontalAdvance(text()) + 32, 36};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px outline inside the widget and centred on whole pixels.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const auto& s = scheme();
    if (selected_) {
      p.setPen(Qt::NoPen);
      p.setBrush(s.primary);
    } else {
      p.setPen(QPen(s.outlineVariant, 1));
      // Falls back to the plain surface colour when the scheme has no valid lowest container
      // colour.
      p.setBrush(s.surfaceContainerLowest.isValid() ? s.surfaceContainerLowest : s.surface);
    }
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // The pressed tint goes over the fill but before the text, so the label keeps its full colour.
    if (isDown()) {
      p.setPen(Qt::NoPen);
      p.setBrush(alpha(s.onSurface, 0.08));
      p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
    p.setFont(chipFont());
    p.setPen(selected_ ? s.onPrimary : s.onSurfaceVariant);
    p.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter,
               QFontMetrics(chipFont()).elidedText(text(), Qt::ElideRight, width() - 24));
  }

private:
  static QFont chipFont() { return themetext::roleFont(&AppTextTheme::labelLarge, 13, 700); }
  bool selected_;
};

// The rounded square with the period's icon.
class PeriodBarPeriodMark final : public QWidget {
public:
  PeriodBarPeriodMark(MaterialIcon icon, QWidget* parent) : QWidget(parent), icon_(icon) { setFixedSize(44, 44); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(scheme().primary, 0.12));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    // The inset of 11 on each side leaves a 22 px icon in the 44 px square.
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(11, 11, -11, -11), icon_, scheme().primary,
                               layoutDirection());
  }

private:
  MaterialIcon icon_;
};

}  // namespace

// Compares the period with ones freshly computed from the clock, so the answer depends on the
// current time. The first match wins, and whatever matches none of them counts as custom.
PerformancePeriodBar::Choice PerformancePeriodBar::choiceFor(const PerformanceReportPeriod& period,
                                                             const Clock& clock) {
  if (period == PerformanceReportPeriod::today(clock)) return Choice::today;
  if (period == PerformanceReportPeriod::currentWeek(clock)) return Choice::thisWeek;
  if (period == PerformanceReportPeriod::currentMonth(clock)) return Choice::thisMonth;
  if (period == PerformanceReportPeriod::previousMonth(clock)) return Choice::lastMonth;
  return Choice::custom;
}

// An empty clock or picker is replaced by the system time or the standard picker. selected_ is
// computed from the members period_ and clock_, not from the moved-from parameters, so both must
// be declared before it in the class.
PerformancePeriodBar::PerformancePeriodBar(PerformanceReportPeriod period,
                                           std::function<void(const PerformanceReportPeriod&)> onChanged, Clock clock,
                                           DateRangePickerFn picker, QWidget* parent)
    : QWidget(parent),
      period_(std::move(period)),
      onChanged_(std::move(onChanged)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      picker_(picker ? std::move(picker) : DateRangePickerFn(&DateRangePicker::pick)),
      selected_(choiceFor(period_, clock_)) {
  const PerformanceFormat f = PerformanceFormat::of(this);
  const bool en = f.isEnglish();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the strip grow to the viewport's width, where the trailing stretch keeps the chips
  // together at the leading side; when they need more room, the strip scrolls sideways.
  scroller->setWidgetResizable(true);
  scroller->setFixedHeight(44);
  scroller->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
  auto* strip = new QWidget(scroller);
  strip->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(8);
  const std::pair<const char16_t*, const char16_t*> labels[] = {
      {u"اليوم", u"Today"}, {u"هذا الأسبوع", u"This week"}, {u"هذا الشهر", u"This month"},
      {u"الشهر الماضي", u"Last month"}, {u"مخصص", u"Custom"}};
  // The index ties three things together: the label, the Choice value and the position of the
  // chip. A new choice has to be added at the same place in the labels and the enum, and the loop
  // bound raised.
  for (int i = 0; i < 5; ++i) {
    auto* chip = new PeriodBarPeriodChip(QString::fromUtf16(en ? labels[i].second : labels[i].first), i == int(selected_), strip);
    const auto choice = Choice(i);
    connect(chip, &QAbstractButton::clicked, this, [this, choice] {
      // Computed at the tap: the day may have changed since the build.
      switch (choice) {
        case Choice::today: onChanged_(PerformanceReportPeriod::today(clock_)); break;
        case Choice::thisWeek: onChanged_(PerformanceReportPeriod::currentWeek(clock_)); break;
        case Choice::thisMonth: onChanged_(PerformanceReportPeriod::currentMonth(clock_)); break;
        case Choice::lastMonth: onChanged_(PerformanceReportPeriod::previousMonth(clock_)); break;
        case Choice::custom: pickCustom(); break;
      }
    });
    row->addWidget(chip);
    chips_.push_back(chip);
  }
  row->addStretch(1);
  scroller->setWidget(strip);
  scroller->viewport()->setAutoFillBackground(false);
  // Has to follow setWidget(), which turns the automatic background fill on for the widget it
  // receives.
  strip->setAutoFillBackground(false);
  column->addWidget(scroller);

  const auto kind = period_.kind();
  // Periods that are neither a day nor a week get the month icon.
  const MaterialIcon icon = kind == PerformanceReportPeriodKind::day    ? MaterialIcons::todayRounded
                            : kind == PerformanceReportPeriodKind::week ? MaterialIcons::dateRangeRounded
                                                                        : MaterialIcons::calendarMonthRounded;
  // The order is title, period, comparison; the labels below and the three text getters rely on
  // these indexes.
  head_ = {f.reportTitle(period_), f.periodLabel(period_), f.comparedWith(period_)};
  auto* headRow = new QHBoxLayout();
  headRow->setSpacing(12);
  headRow->addWidget(new PeriodBarPeriodMark(icon, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(report_ui::text(head_[0], 12, 700, themetext::color(&AppColorScheme::primary), 1, this));
  texts->addWidget(report_ui::text(head_[1], 20, 700, themetext::color(&AppColorScheme::onSurface), 1, this));
  texts->addWidget(report_ui::text(head_[2], 12, 400, themetext::color(&AppColorScheme::onSurfaceVariant), 2, this));
  headRow->addLayout(texts, 1);
  column->addLayout(headRow);
}

// value() gives an empty string for an index that is not in the list, where operator[] would be
// out of bounds.
QString PerformancePeriodBar::titleText() const { return head_.value(0); }
QString PerformancePeriodBar::periodText() const { return head_.value(1); }
QString PerformancePeriodBar::comparedText() const { return head_.value(2); }

void PerformancePeriodBar::pickCustom() {
  const DateRange initial{period_.start().date(), period_.end().date()};
  // The callback takes a copy of the handler and not this, so an answer that arrives after the bar
  // is gone does not reach into it.
  auto onChanged = onChanged_;
  picker_(this, firstPickableDate(), lastPickableDate(clock_()), initial,
          [onChanged](std::optional<DateRange> range) {
            // An empty range means no dates were chosen; the current period then stays and nothing
            // is reported.
            if (!range || !onChanged) return;
            // Both ends are passed as the start of their day: choosing 3 to 9 March gives the
            // first moment of the 3rd and the first moment of the 9th, not the end of the 9th.
            onChanged(PerformanceReportPeriod::custom(range->start.startOfDay(), range->end.startOfDay()));
          });
}

}  // namespace quorvi
