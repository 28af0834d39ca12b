/*
 * Draws seven day columns, each with a slot count, a box of time bars and a weekday name. The
 * constructor derives one minutes window from all entries, and barSpan scales every bar against
 * it, so equal heights in different boxes mean equal times. The entries and the window are set
 * once, at construction; each paint counts and groups the entries again for every day.
 */
#include "features/schedule/presentation/widgets/weekly/weekly_week_strip.h"

#include "core/theme/app_theme.h"
#include "features/schedule/presentation/widgets/weekly/weekly_card_frame.h"
#include "core/utils/app_date_formatter.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

namespace quorvi {

WeeklyWeekStrip::WeeklyWeekStrip(std::vector<Entry> entries, std::array<int, 7> displayOrder, int todayDayNumber,
                                 QWidget* parent)
    : QWidget(parent), entries_(std::move(entries)), order_(displayOrder), today_(todayDayNumber) {
  setObjectName(QStringLiteral("weekly-week-strip"));
  std::vector<std::pair<int, int>> spans;
  spans.reserve(entries_.size());
  for (const Entry& e : entries_) spans.emplace_back(e.startMinutes, e.durationMinutes);
  window_ = weeklyStripWindow(spans);
  setMinimumHeight(sizeHint().height());
}

// With a window from 8:00 that spans 480 minutes, a 60-minute slot at 10:00 gets top (600 - 480) *
// 112 / 480 = 28 and height 14. A 15-minute slot would be 3.5 high and is raised to 5 to stay
// visible. Only the height is clamped, not the top, and dayOfWeek plays no part.
std::pair<qreal, qreal> WeeklyWeekStrip::barSpan(const Entry& entry) const {
  const qreal span = window_.spanMinutes;
  const qreal top = (entry.startMinutes - window_.firstHour * 60) * kBoxHeight / span;
  const qreal height = std::clamp(entry.durationMinutes * kBoxHeight / span, 5.0, kBoxHeight);
  return {top, height};
}

// Day 0 is Sunday, so day 3 gives 18 November 2026, a Wednesday; only the weekday of the date
// matters.
QString WeeklyWeekStrip::shortName(int dayOfWeek) const {
  // 15 November 2026 is a Sunday.
  const QDate day = QDate(2026, 11, 15).addDays(dayOfWeek);
  return AppDateFormatter::weekdayShort(AppLocalizations::of(this).localeName(), day.startOfDay());
}

void WeeklyWeekStrip::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool rtl = layoutDirection() == Qt::RightToLeft;

  paintWeeklyCardFrame(p, rect());

  const qreal columnWidth = (width() - 24) / 7.0;
  const QFont countFont = theme.textTheme.labelMedium.font();
  const QFont nameFont = theme.textTheme.labelSmall.font();
  const qreal boxTop = 32;
  for (int i = 0; i < 7; ++i) {
    const int day = order_[size_t(i)];
    // Mirrors the place only: day still comes from order_[i], so the first day shown lands
    // rightmost when right to left.
    const int position = rtl ? 6 - i : i;
    const qreal cx = 12 + columnWidth * (position + 0.5);
    const bool today = day == today_;
    int count = 0;
    for (const Entry& e : entries_) count += e.dayOfWeek == day ? 1 : 0;

    QFont cf = countFont;
    QFont nf = nameFont;
    if (today) {
      cf.setBold(true);
      nf.setBold(true);
    }
    const QColor text = today ? s.primary : s.onSurfaceVariant;
    p.setPen(text);
    p.setFont(cf);
    p.drawText(QRectF(cx - columnWidth / 2, 8, columnWidth, 20), Qt::AlignCenter, QString::number(count));

    const QRectF box(cx - kBoxWidth / 2, boxTop, kBoxWidth, kBoxHeight);
    p.setPen(today ? QPen(s.primary, 1.5) : Qt::NoPen);
    p.setBrush(s.surfaceContainerHigh);
    p.drawRoundedRect(box, 8, 8);
    p.setPen(Qt::NoPen);
    const QColor bar = today ? s.primary : AppColorScheme::withOpacity(s.primary, 0.55);
    p.save();
    // Cuts off whatever part of a bar passes the box. The clip is set after the outline is drawn
    // and undone by restore, or the weekday name below the box would vanish.
    p.setClipRect(box);
    // A busy day has hundreds of slots at the same few times: each distinct
    // bar is drawn once, as opaque as its copies laid over each other.
    std::map<std::pair<int, int>, int> copies;
    for (const Entry& e : entries_)
      if (e.dayOfWeek == day) ++copies[{e.startMinutes, e.durationMinutes}];
    for (const auto& [span, n] : copies) {
      const auto [top, height] = barSpan(Entry{day, span.first, span.second});
      QColor layered = bar;
      // Each copy lets through 1 - alpha of what lies under it. At alpha 0.55, two copies give 1 -
      // 0.45 * 0.45 = 0.7975.
      layered.setAlphaF(float(1.0 - std::pow(1.0 - bar.alphaF(), n)));
      p.setBrush(layered);
      p.drawRoundedRect(QRectF(box.left() + 4, box.top() + top, kBoxWidth - 8, height), 2.5, 2.5);
    }
    p.restore();

    p.setPen(text);
    p.setFont(nf);
    p.drawText(QRectF(cx - columnWidth / 2, box.bottom() + 6, columnWidth, 18), Qt::AlignCenter,
               QFontMetricsF(nf).elidedText(shortName(day), Qt::ElideRight, columnWidth));
  }
}

}  // namespace quorvi
