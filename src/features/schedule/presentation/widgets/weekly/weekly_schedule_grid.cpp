#include "features/schedule/presentation/widgets/weekly/weekly_schedule_grid.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace quorvi {

namespace {

constexpr qreal kGridBlockPadding = 5;
constexpr qreal kGridBlockRadius = 8;

QFont weeklyGridNameFont() { return AppTheme::current().textTheme.labelMedium.withWeight(QFont::Bold).font(); }
QFont weeklyGridSmallFont() { return AppTheme::current().textTheme.labelSmall.font(); }
QFont weeklyGridHeaderFont() { return AppTheme::current().textTheme.labelLarge.withWeight(QFont::Bold).font(); }

// The height of a line of `text`, with the fallback font's glyphs counted.
qreal weeklyGridLineHeight(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return line.isValid() ? std::max(line.height(), QFontMetricsF(font).height()) : QFontMetricsF(font).height();
}

// Up to `lines` lines of `text` at `width`, the last one elided.
QStringList weeklyGridWrap(const QString& text, const QFont& font, qreal width, int lines) {
  const QFontMetricsF metrics(font);
  if (lines <= 1 || metrics.horizontalAdvance(text) <= width) {
    return {metrics.elidedText(text, Qt::ElideRight, width)};
  }
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  first.setLineWidth(width);
  layout.endLayout();
  const int cut = first.textLength();
  QStringList out{text.left(cut).trimmed()};
  const QString rest = text.mid(cut).trimmed();
  if (!rest.isEmpty()) out << metrics.elidedText(rest, Qt::ElideRight, width);
  return out;
}

}  // namespace

WeeklyGridCanvas::WeeklyGridCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("weekly-grid-canvas"));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void WeeklyGridCanvas::setContent(std::vector<RecurringScheduleData> slots, std::vector<WeeklyGridEntry> entries,
                                  QStringList dayNames, int todayDayNumber, QStringList hourLabels) {
  slots_ = std::move(slots);
  entries_ = std::move(entries);
  entries_.resize(slots_.size());
  dayNames_ = std::move(dayNames);
  hourLabels_ = std::move(hourLabels);
  today_ = todayDayNumber;
  dayHasSlots_.assign(7, false);
  for (const RecurringScheduleData& s : slots_) {
    if (s.dayOfWeek >= 0 && s.dayOfWeek < 7) dayHasSlots_[size_t(s.dayOfWeek)] = true;
  }
  relayout(availableWidth_ > 0 ? availableWidth_ : width());
}

void WeeklyGridCanvas::relayout(qreal availableWidth) {
  availableWidth_ = availableWidth;
  geometry_ = WeeklyGridGeometry::compute(slots_, availableWidth, layoutDirection());
  blocks_.clear();
  nameLines_.clear();
  lineHeights_.clear();
  blocks_.reserve(slots_.size());
  nameLines_.reserve(slots_.size());
  lineHeights_.reserve(slots_.size());
  const QFont nameFont = weeklyGridNameFont();
  // The hour labels shrink until the widest fits the time column.
  hourFont_ = weeklyGridSmallFont();
  qreal widest = 0;
  for (int h = geometry_.firstHour; h < geometry_.lastHour; ++h) {
    widest = std::max(widest, QFontMetricsF(hourFont_).horizontalAdvance(hourLabels_.value(h)));
  }
  while (widest > WeeklyGridGeometry::kTimeColumn - 6 && hourFont_.pixelSize() > 8) {
    hourFont_.setPixelSize(hourFont_.pixelSize() - 1);
    widest = 0;
    for (int h = geometry_.firstHour; h < geometry_.lastHour; ++h) {
      widest = std::max(widest, QFontMetricsF(hourFont_).horizontalAdvance(hourLabels_.value(h)));
    }
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    const RecurringScheduleData& s = slots_[i];
    const QRectF rect = geometry_.blockRect(int(s.dayOfWeek), weeklyStartMinutes(s.startTime), int(s.durationMinutes));
    blocks_.push_back(rect);
    nameLines_.push_back(
        weeklyGridWrap(entries_[i].name, nameFont, rect.width() - 2 * kGridBlockPadding, rect.height() > 48 ? 2 : 1));
    lineHeights_.push_back(weeklyGridLineHeight(entries_[i].name, nameFont));
  }
  const QSize size(qCeil(geometry_.width()), qCeil(geometry_.height()));
  setFixedSize(size);
  updateGeometry();
  update();
}

QStringList WeeklyGridCanvas::nameLinesOf(int slot) const {
  return slot >= 0 && size_t(slot) < nameLines_.size() ? nameLines_[size_t(slot)] : QStringList();
}

bool WeeklyGridCanvas::showsTimeOf(int slot) const {
  return slot >= 0 && size_t(slot) < blocks_.size() && blocks_[size_t(slot)].height() > 40;
}

QString WeeklyGridCanvas::tooltipAt(QPointF pos) const {
  // The last block drawn is the one on top.
  for (size_t i = blocks_.size(); i-- > 0;) {
    if (blocks_[i].contains(pos)) return entries_[i].name + QStringLiteral(" · ") + entries_[i].timeText;
  }
  return {};
}

QSize WeeklyGridCanvas::sizeHint() const { return {qCeil(geometry_.width()), qCeil(geometry_.height())}; }

void WeeklyGridCanvas::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = layoutDirection();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setLayoutDirection(dir);

  // Header.
  p.setFont(weeklyGridHeaderFont());
  for (int i = 0; i < 7; ++i) {
    const int day = kWeeklyDisplayOrder[size_t(i)];
    const QRectF r = geometry_.headerRect(i);
    QColor text = dayHasSlots_[size_t(day)] ? s.onSurface : s.outline;
    if (day == today_) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(s.primary, 0.12));
      p.drawRoundedRect(r.adjusted(4, 5, -4, -5), 10, 10);
      text = s.primary;
    }
    p.setPen(text);
    p.drawText(r, Qt::AlignCenter, QFontMetricsF(p.font()).elidedText(dayNames_.value(day), Qt::ElideRight, r.width() - 8));
  }

  // Hour rows and column separators.
  const QColor line = AppColorScheme::withOpacity(s.outlineVariant, 0.7);
  p.setPen(QPen(line, 1));
  const qreal top = WeeklyGridGeometry::kHeaderHeight;
  const qreal dayLeft = dir == Qt::LeftToRight ? WeeklyGridGeometry::kTimeColumn : 0;
  const qreal dayRight = dayLeft + 7 * geometry_.columnWidth;
  for (int h = geometry_.firstHour; h < geometry_.lastHour; ++h) {
    const qreal y = top + (h - geometry_.firstHour) * WeeklyGridGeometry::kHourHeight + 0.5;
    p.drawLine(QPointF(dayLeft, y), QPointF(dayRight, y));
  }
  for (int i = 0; i <= 7; ++i) {
    const qreal x = dayLeft + i * geometry_.columnWidth + 0.5;
    p.drawLine(QPointF(x, top), QPointF(x, top + geometry_.gridHeight()));
  }

  // Hour labels, at the end side of the time column.
  p.setFont(hourFont_);
  p.setPen(s.onSurfaceVariant);
  const Qt::Alignment labelAlign = QStyle::visualAlignment(dir, Qt::AlignTrailing | Qt::AlignTop);
  for (int h = geometry_.firstHour; h < geometry_.lastHour; ++h) {
    p.drawText(geometry_.timeLabelRect(h).translated(0, 2), labelAlign, hourLabels_.value(h));
  }

  // Blocks, in list order: later ones lie over earlier ones.
  const QFont nameFont = weeklyGridNameFont();
  const QFont timeFont = weeklyGridSmallFont();
  const Qt::Alignment textAlign = QStyle::visualAlignment(dir, Qt::AlignLeading | Qt::AlignTop);
  const QColor card = QuorviSurfaces::card(s);
  const QRectF exposed = rect();
  for (size_t i = 0; i < blocks_.size(); ++i) {
    const QRectF& r = blocks_[i];
    if (!r.intersects(exposed)) continue;
    const QColor owner = entries_[i].color.isValid() ? entries_[i].color : s.primary;
    QColor tint = owner;
    tint.setAlphaF(0.14 * owner.alphaF());
    p.setPen(QPen(AppColorScheme::withOpacity(owner, 0.35 * owner.alphaF()), 1));
    p.setBrush(card);
    p.drawRoundedRect(r, kGridBlockRadius, kGridBlockRadius);
    p.setBrush(tint);
    p.drawRoundedRect(r, kGridBlockRadius, kGridBlockRadius);

    p.save();
    p.setClipRect(r.adjusted(1, 1, -1, -1));
    const QRectF inner = r.adjusted(kGridBlockPadding, kGridBlockPadding, -kGridBlockPadding, -kGridBlockPadding);
    const qreal barX = dir == Qt::LeftToRight ? inner.left() : inner.right() - 14;
    p.setPen(Qt::NoPen);
    p.setBrush(owner);
    p.drawRoundedRect(QRectF(barX, inner.top(), 14, 3), 1.5, 1.5);
    qreal y = inner.top() + 5;
    const qreal nameLine = lineHeights_[i];
    p.setFont(nameFont);
    p.setPen(s.onSurface);
    for (const QString& text : nameLines_[i]) {
      p.drawText(QRectF(inner.left(), y, inner.width(), nameLine), textAlign, text);
      y += nameLine;
    }
    if (r.height() > 40) {
      p.setFont(timeFont);
      p.setPen(s.onSurfaceVariant);
      p.drawText(QRectF(inner.left(), y, inner.width(), QFontMetricsF(timeFont).height()), textAlign,
                 entries_[i].timeText);
    }
    p.restore();
  }
}

bool WeeklyGridCanvas::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = tooltipAt(help->pos());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

void WeeklyGridCanvas::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange ||
      event->type() == QEvent::PaletteChange) {
    relayout(availableWidth_);
  }
  QWidget::changeEvent(event);
}

WeeklyScheduleGrid::WeeklyScheduleGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WeeklyScheduleGrid"));
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setAutoFillBackground(false);
  canvas_ = new WeeklyGridCanvas;
  scroll_->setWidget(canvas_);
  canvas_->installEventFilter(this);
}

void WeeklyScheduleGrid::fit() {
  const int margin = 8;
  canvas_->relayout(width() - 2 * margin);
  const int bar = canvas_->width() > width() - 2 * margin ? scroll_->horizontalScrollBar()->sizeHint().height() : 0;
  const int height = canvas_->height() + bar;
  scroll_->setGeometry(margin, margin, width() - 2 * margin, height);
  setMinimumHeight(height + 2 * margin);
}

bool WeeklyScheduleGrid::eventFilter(QObject* watched, QEvent* event) {
  // New content may change the height the page reserves for the grid.
  if (watched == canvas_ && event->type() == QEvent::Resize) {
    const int margin = 8;
    const int height = canvas_->height() + (canvas_->width() > width() - 2 * margin
                                                ? scroll_->horizontalScrollBar()->sizeHint().height()
                                                : 0);
    if (minimumHeight() != height + 2 * margin) {
      scroll_->resize(width() - 2 * margin, height);
      setMinimumHeight(height + 2 * margin);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void WeeklyScheduleGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fit();
}

void WeeklyScheduleGrid::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(QuorviSurfaces::card(s));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

}  // namespace quorvi
