#include "features/schedule/presentation/widgets/weekly/weekly_schedule_grid.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "features/schedule/presentation/widgets/weekly/weekly_card_frame.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStaticText>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace quorvi {

namespace {

constexpr qreal kGridBlockPadding = 5;
constexpr qreal kGridBlockRadius = 8;
// A name line's and the time line's height, and a baseline's distance below
// its line's top, in font sizes: the design's 16 for a 12 name, 14 for an 11
// time.
constexpr qreal kGridLineFactor = 1.3;
constexpr qreal kGridTimeLineFactor = 1.2;
constexpr qreal kGridBaselineFactor = 1.0;

QFont weeklyGridNameFont() { return AppTheme::current().textTheme.labelMedium.withWeight(QFont::Bold).font(); }
QFont weeklyGridSmallFont() { return AppTheme::current().textTheme.labelSmall.font(); }

// Hundreds of short names: a name written only in scripts that read the
// same unshaped (Latin and its neighbours) skips the optional shaping
// features; Arabic and every other script keep their shaping.
QFont weeklyGridFontFor(const QString& text, const QFont& font) {
  for (QChar c : text) {
    if (c.unicode() >= 0x0590) return font;
  }
  QFont plain = font;
  plain.setStyleStrategy(QFont::PreferNoShaping);
  return plain;
}
QFont weeklyGridHeaderFont() { return AppTheme::current().textTheme.labelLarge.withWeight(QFont::Bold).font(); }

// `over` laid on `base` at `share` opacity, as one opaque colour.
QColor weeklyGridBlend(const QColor& base, const QColor& over, qreal share) {
  const qreal k = std::clamp(share, 0.0, 1.0);
  return QColor::fromRgbF(base.redF() + (over.redF() - base.redF()) * k,
                          base.greenF() + (over.greenF() - base.greenF()) * k,
                          base.blueF() + (over.blueF() - base.blueF()) * k);
}


}  // namespace

WeeklyGridShapedName WeeklyGridShapedName::shape(const QString& text, const QFont& font, qreal width, int maxLines,
                                                 Qt::LayoutDirection dir, qreal lineHeight, qreal baseline) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(dir);
  option.setAlignment(Qt::AlignAbsolute | Qt::AlignLeft);
  const bool rtl = dir == Qt::RightToLeft;
  // Right to left, a line moves to the box's right edge.
  auto placeAt = [&](QTextLine& line, qreal y) {
    // Every line's baseline sits `baseline` below its top, whatever the
    // font's own (much taller) ascent.
    line.setPosition(QPointF(rtl ? std::max<qreal>(0, width - line.naturalTextWidth()) : 0,
                             y + (baseline >= 0 ? baseline - line.ascent() : 0)));
  };
  WeeklyGridShapedName shaped;
  shaped.main = std::make_shared<QTextLayout>(text, font);
  QTextLayout& layout = *shaped.main;
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  for (int k = 0; k < maxLines; ++k) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The last allowed line takes the whole rest, to see whether it fits.
    line.setLineWidth(k + 1 == maxLines ? 100000 : width);
    line.setPosition(QPointF(0, k * lineHeight));
  }
  layout.endLayout();
  const int count = layout.lineCount();
  for (int k = 0; k + 1 < count; ++k) {
    QTextLine line = layout.lineAt(k);
    placeAt(line, k * lineHeight);
    shaped.lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  shaped.mainLines = std::max(0, count - 1);
  if (count == 0) return shaped;
  QTextLine last = layout.lineAt(count - 1);
  const qreal y = (count - 1) * lineHeight;
  if (last.naturalTextWidth() <= width) {
    placeAt(last, y);
    shaped.lines << text.mid(last.textStart(), last.textLength()).trimmed();
    shaped.mainLines = count;
    return shaped;
  }
  // Cut where the laid-out line reaches the width less the ellipsis (from
  // the right, right to left), so only the short cut text is shaped again.
  const QString ellipsis(QChar(0x2026));
  const qreal room = std::max<qreal>(0, width - QFontMetricsF(font).horizontalAdvance(ellipsis));
  const qreal natural = last.naturalTextWidth();
  const int from = last.textStart();
  const int cut = std::clamp(last.xToCursor(rtl ? natural - room : room, QTextLine::CursorBetweenCharacters), from,
                             from + last.textLength());
  const QString elided = text.mid(from, cut - from).trimmed() + ellipsis;
  shaped.elided = std::make_shared<QTextLayout>(elided, font);
  shaped.elided->setTextOption(option);
  shaped.elided->setCacheEnabled(true);
  shaped.elided->beginLayout();
  QTextLine line = shaped.elided->createLine();
  line.setLineWidth(width);
  shaped.elided->endLayout();
  placeAt(line, y);
  shaped.lines << elided;
  return shaped;
}

void WeeklyGridShapedName::draw(QPainter& painter, const QPointF& origin) const {
  if (main) {
    for (int k = 0; k < mainLines; ++k) main->lineAt(k).draw(&painter, origin);
  }
  if (elided && elided->lineCount() > 0) elided->lineAt(0).draw(&painter, origin);
}

namespace {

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
  names_.clear();
  blocks_.reserve(slots_.size());
  names_.reserve(slots_.size());
  const QFont nameFont = weeklyGridNameFont();
  const QFont timeFont = weeklyGridSmallFont();
  const Qt::LayoutDirection dir = layoutDirection();
  // One line height for every name: the taller of the two scripts' faces.
  // Lines step by the type's own size, as the design sets them: the bundled
  // Arabic face reports a far taller line than its letters take, which
  // would leave an hour's block no room for its time.
  const qreal namePx = QFontInfo(nameFont).pixelSize();
  const qreal timePx = QFontInfo(timeFont).pixelSize();
  nameLineHeight_ = std::ceil(namePx * kGridLineFactor);
  nameBaseline_ = namePx * kGridBaselineFactor;
  timeLineHeight_ = std::ceil(timePx * kGridTimeLineFactor);
  timeTextTop_ = timePx * kGridBaselineFactor - QFontMetricsF(timeFont).ascent();
  times_.clear();
  QHash<QString, WeeklyGridShapedName> shapedNames;
  // The hour labels shrink until the widest fits the time column.
  hourFont_ = weeklyGridSmallFont();
  hourFont_.setPixelSize(std::max(8, QFontInfo(hourFont_).pixelSize()));
  qreal widest = 0;
  for (int h = geometry_.firstHour; h < geometry_.lastHour; ++h) {
    widest = std::max(widest, QFontMetricsF(hourFont_).horizontalAdvance(hourLabels_.value(h)));
  }
  while (widest > WeeklyGridGeometry::kTimeColumn - 10 && hourFont_.pixelSize() > 8) {
    hourFont_.setPixelSize(hourFont_.pixelSize() - 1);
    widest = 0;
    for (int h = geometry_.firstHour; h < geometry_.lastHour; ++h) {
      widest = std::max(widest, QFontMetricsF(hourFont_).horizontalAdvance(hourLabels_.value(h)));
    }
  }
  // Slots at the same time share their day's column side by side.
  const std::vector<WeeklyGridLane> lanes = weeklyGridLanes(slots_);
  const QFontMetricsF timeMetrics(timeFont);
  shownTimes_.clear();
  shownTimes_.reserve(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    const RecurringScheduleData& s = slots_[i];
    const QRectF rect =
        geometry_.blockRect(int(s.dayOfWeek), weeklyStartMinutes(s.startTime), int(s.durationMinutes), lanes[i]);
    blocks_.push_back(rect);
    // The block shows what fits below its bar: two name lines over 48 high
    // and the time over 40, fewer name lines before the time is given up.
    const qreal room = rect.height() - kGridBlockPadding - 5 - 1;
    int maxLines = rect.height() > 48 ? 2 : 1;
    bool showsTime = rect.height() > 40;
    while (maxLines > 1 && maxLines * nameLineHeight_ + (showsTime ? timeLineHeight_ : 0) > room) --maxLines;
    if (showsTime && nameLineHeight_ + timeLineHeight_ > room) showsTime = false;
    const qreal textWidth = std::max<qreal>(0, rect.width() - 2 * kGridBlockPadding);
    // An owner's slots share a name: each name, width and line count is shaped once.
    const QString key = entries_[i].name + QChar(u'0' + maxLines) + QString::number(textWidth, 'f', 1);
    auto shaped = shapedNames.constFind(key);
    if (shaped == shapedNames.constEnd()) {
      shaped = shapedNames.insert(key, WeeklyGridShapedName::shape(entries_[i].name,
                                                                   weeklyGridFontFor(entries_[i].name, nameFont),
                                                                   textWidth, maxLines, dir, nameLineHeight_,
                                                                   nameBaseline_));
    }
    names_.push_back(*shaped);
    // A narrow block elides its time rather than drawing past its edge.
    const QString time =
        showsTime ? timeMetrics.elidedText(entries_[i].timeText, Qt::ElideRight, textWidth) : QString();
    shownTimes_.push_back(time);
    // Start times repeat: each distinct text is prepared once.
    if (showsTime && !times_.contains(time)) {
      QStaticText prepared(time);
      prepared.setTextFormat(Qt::PlainText);
      prepared.prepare(QTransform(), timeFont);
      times_.insert(time, prepared);
    }
  }
  const QSize size(qCeil(geometry_.width()), qCeil(geometry_.height()));
  setFixedSize(size);
  updateGeometry();
  update();
}

QStringList WeeklyGridCanvas::nameLinesOf(int slot) const {
  return slot >= 0 && size_t(slot) < names_.size() ? names_[size_t(slot)].lines : QStringList();
}

bool WeeklyGridCanvas::showsTimeOf(int slot) const {
  return slot >= 0 && size_t(slot) < shownTimes_.size() && !shownTimes_[size_t(slot)].isEmpty();
}

QString WeeklyGridCanvas::shownTimeOf(int slot) const {
  return slot >= 0 && size_t(slot) < shownTimes_.size() ? shownTimes_[size_t(slot)] : QString();
}

QString WeeklyGridCanvas::tooltipAt(QPointF pos) const {
  // The last block drawn is the one on top.
  for (size_t i = blocks_.size(); i-- > 0;) {
    if (blocks_[i].contains(pos)) return entries_[i].name + QStringLiteral(" · ") + entries_[i].timeText;
  }
  return {};
}

QSize WeeklyGridCanvas::sizeHint() const { return {qCeil(geometry_.width()), qCeil(geometry_.height())}; }

void WeeklyGridCanvas::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  paintGrid(p, event->rect());
}

void WeeklyGridCanvas::paintGrid(QPainter& p, const QRect& exposedRect) const {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = layoutDirection();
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

  // Hour rows and column separators: plain fills, which cost far less than
  // antialiased strokes.
  const QColor line = AppColorScheme::withOpacity(s.outlineVariant, 0.7);
  const qreal top = WeeklyGridGeometry::kHeaderHeight;
  const qreal dayLeft = dir == Qt::LeftToRight ? WeeklyGridGeometry::kTimeColumn : 0;
  const qreal dayWidth = 7 * geometry_.columnWidth;
  for (int h = geometry_.firstHour; h < geometry_.lastHour; ++h) {
    const qreal y = top + (h - geometry_.firstHour) * WeeklyGridGeometry::kHourHeight;
    p.fillRect(QRectF(dayLeft, y, dayWidth, 1), line);
  }
  for (int i = 0; i <= 7; ++i) {
    p.fillRect(QRectF(dayLeft + i * geometry_.columnWidth, top, 1, geometry_.gridHeight()), line);
  }

  // Hour labels, at the end side of the time column.
  p.setFont(hourFont_);
  p.setPen(s.onSurfaceVariant);
  const Qt::Alignment labelAlign = QStyle::visualAlignment(dir, Qt::AlignTrailing | Qt::AlignTop);
  for (int h = geometry_.firstHour; h < geometry_.lastHour; ++h) {
    p.drawText(geometry_.timeLabelRect(h).translated(0, 2), labelAlign, hourLabels_.value(h));
  }

  // Blocks, in list order: later ones lie over earlier ones. Texts were
  // measured in the layout, so each is drawn at its baseline directly.
  const QFont nameFont = weeklyGridNameFont();
  const QFont timeFont = weeklyGridSmallFont();
  const QColor card = QuorviSurfaces::card(s);
  const QRectF exposed = exposedRect;
  const bool rtl = dir == Qt::RightToLeft;
  for (size_t i = 0; i < blocks_.size(); ++i) {
    const QRectF& r = blocks_[i];
    if (!r.intersects(exposed)) continue;
    const QColor owner = entries_[i].color.isValid() ? entries_[i].color : s.primary;
    // The border and the tint blended over the card beforehand: two opaque
    // fills and no stroke per block.
    p.setPen(Qt::NoPen);
    p.setBrush(weeklyGridBlend(card, owner, 0.35 * owner.alphaF()));
    p.drawRoundedRect(r, kGridBlockRadius, kGridBlockRadius);
    // The inner fill lies on the antialiased border, which hides its edge:
    // it needs no antialiasing of its own.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(weeklyGridBlend(card, owner, 0.14 * owner.alphaF()));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), kGridBlockRadius - 1, kGridBlockRadius - 1);
    p.setRenderHint(QPainter::Antialiasing, true);

    const QRectF inner = r.adjusted(kGridBlockPadding, kGridBlockPadding, -kGridBlockPadding, -kGridBlockPadding);
    // A bar this small needs no rounding: a plain fill.
    p.fillRect(QRectF(rtl ? inner.right() - 14 : inner.left(), inner.top(), 14, 3), weeklyGridBlend(card, owner, owner.alphaF()));
    const qsizetype lineCount = names_[i].lines.size();
    const bool showsTime = !shownTimes_[i].isEmpty();
    const qreal y = inner.top() + 5;
    const qreal contentBottom = y + lineCount * nameLineHeight_ + (showsTime ? timeLineHeight_ : 0);
    // Only a block too small for its texts pays for a clip.
    const bool clip = contentBottom > r.bottom() - 1;
    if (clip) {
      p.save();
      p.setClipRect(r.adjusted(1, 1, -1, -1));
    }
    p.setPen(s.onSurface);
    p.setFont(nameFont);
    names_[i].draw(p, QPointF(inner.left(), y));
    if (showsTime) {
      const auto prepared = times_.constFind(shownTimes_[i]);
      if (prepared != times_.constEnd()) {
        const qreal w = prepared->size().width();
        p.setFont(timeFont);
        p.setPen(s.onSurfaceVariant);
        p.drawStaticText(QPointF(rtl ? inner.right() - w : inner.left(), y + lineCount * nameLineHeight_ + timeTextTop_),
                         *prepared);
      }
    }
    if (clip) p.restore();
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
  QPainter p(this);
  paintWeeklyCardFrame(p, rect());
}

}  // namespace quorvi
