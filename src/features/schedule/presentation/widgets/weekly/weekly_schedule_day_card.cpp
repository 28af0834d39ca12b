/*
 * Builds and paints a weekly schedule day card as nested widgets: a header with a day bar and add
 * button, then a flat list of slot rows. The card sorts its rows once, then hands copies to both
 * the bar and the list model, so a row number means the same slot in the list and in the card. A
 * delete click travels from the row delegate as a row number, and the card turns it into a slot
 * id; nothing here removes the slot itself. Titles, summary, border and divider are painted by the
 * card beneath its transparent children, so the layout numbers in the constructor and the offsets
 * in the paint code must change together. Geometry is worked out left to right and then mirrored.
 */
#include "features/schedule/presentation/widgets/weekly/weekly_schedule_day_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/app_card.h"
#include "core/widgets/icons/material_icon.h"
#include "features/schedule/presentation/models/weekly_schedule_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace quorvi {

namespace {

constexpr MaterialIcon kDayCardDeleteIcon{0xe872, MaterialIconStyle::outlined};
// Used both as the layout margin and as the inset of the painted card, so that the child widgets
// land on the painted shape and the shadow has room inside the widget.
constexpr int kDayCardShadowMargin = 6;
// Must hold the painted name (12 to 38 below the card's top) and the summary (40 to 60).
constexpr int kDayCardHeaderHeight = 74;
// Added when the day has slots: the header is then 90 high and the bar takes 66 to 74, just below
// the summary.
constexpr int kDayCardBarExtra = 16;

// Reflects a left-to-right rectangle about the middle of `frame`, keeping its size. In a frame
// from 0 to 400, a box from 347 to 387 moves to 13 to 53. Both rectangles must be in the same
// coordinates.
QRectF dayCardMirror(const QRectF& logical, const QRectF& frame, Qt::LayoutDirection dir) {
  if (dir == Qt::LeftToRight) return logical;
  return {frame.left() + frame.right() - logical.right(), logical.top(), logical.width(), logical.height()};
}

// Mirrors the alignment but not the rectangle, so callers pass `r` already mirrored. Text wider
// than `r` is elided.
void dayCardText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& color,
                 Qt::LayoutDirection dir, Qt::Alignment base = Qt::AlignLeading | Qt::AlignVCenter) {
  p.setFont(font);
  p.setPen(color);
  p.drawText(r, QStyle::visualAlignment(dir, base), QFontMetricsF(font).elidedText(text, Qt::ElideRight, r.width()));
}

}  // namespace

// ---- WeeklySlotRowsModel ---------------------------------------------------

void WeeklySlotRowsModel::setRows(std::vector<WeeklySlotRow> rows) {
  // The reset pair must enclose the swap: attached views drop their indexes and read the row count
  // again afterwards.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int WeeklySlotRowsModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant WeeklySlotRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
  const WeeklySlotRow& row = rows_[size_t(index.row())];
  // The delegate paints from rowAt(), so this text serves accessibility and other readers of the
  // model rather than the painting.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row.name + QStringLiteral(" · ") + row.subtitle;
  if (role == Qt::UserRole) return row.slot.id;
  return {};
}

// ---- WeeklyScheduleItemCard ------------------------------------------------

QRectF WeeklyScheduleItemCard::deleteRect(const QRect& row, Qt::LayoutDirection direction) {
  // The one source of the button's place for painting, clicks and tooltips, so the three stay
  // aligned. QRect::right() is left + width - 1: a row from 0 and 400 wide gives 399 - 52 = 347, a
  // button from 347 to 387.
  const QRectF logical(row.right() - 12 - 40, row.center().y() - 20, 40, 40);
  return dayCardMirror(logical, QRectF(row), direction);
}

QSize WeeklyScheduleItemCard::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is independent of the width and the content, so the list can be measured before it
  // has its final width.
  return {option.rect.width(), kRowHeight};
}

void WeeklyScheduleItemCard::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  // The row is read as a whole through rowAt(), which data() does not offer; with another model
  // nothing is drawn. Returning before save() keeps the painter's state stack balanced.
  const auto* model = qobject_cast<const WeeklySlotRowsModel*>(index.model());
  if (!model) return;
  const WeeklySlotRow& row = model->rowAt(index.row());
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = option.direction;
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(option.rect);

  // The first row has no divider because the card paints its own line just above the list.
  if (index.row() > 0) {
    p.setPen(QPen(s.outlineVariant, 1));
    const QRectF divider = dayCardMirror(QRectF(r.left() + 88, r.top(), r.width() - 104, 1), r, dir);
    p.drawLine(QPointF(divider.left(), r.top() + 0.5), QPointF(divider.right(), r.top() + 0.5));
  }

  const QRectF timeCol = dayCardMirror(QRectF(r.left() + 12, r.top(), 66, r.height()), r, dir);
  const QFont timeFont = theme.textTheme.titleSmall.withWeight(QFont::Bold).font();
  // Without a period marker the time is centred over the full row height; with one, the two lines
  // stack at 12 to 34 and 34 to 52.
  if (row.periodText.isEmpty()) {
    dayCardText(p, timeCol, row.hourMinuteText, timeFont, s.onSurface, dir, Qt::AlignHCenter | Qt::AlignVCenter);
  } else {
    dayCardText(p, QRectF(timeCol.left(), r.top() + 12, timeCol.width(), 22), row.hourMinuteText, timeFont,
                s.onSurface, dir, Qt::AlignHCenter | Qt::AlignVCenter);
    dayCardText(p, QRectF(timeCol.left(), r.top() + 34, timeCol.width(), 18), row.periodText,
                theme.textTheme.labelSmall.font(), s.onSurfaceVariant, dir, Qt::AlignHCenter | Qt::AlignVCenter);
  }
  const QRectF rule = dayCardMirror(QRectF(r.left() + 82, r.center().y() - 16, 1, 32), r, dir);
  p.fillRect(rule, s.outlineVariant);

  // The 60 kept free at the end side clears the delete button: in a row 400 wide the text ends at
  // 340 and the button starts at 347. This rectangle stays unmirrored; each piece cut from it is
  // mirrored when drawn.
  QRectF column(r.left() + 94, r.top(), r.width() - 94 - 60, r.height());
  qreal x = column.left();
  if (row.dotColor) {
    p.setPen(Qt::NoPen);
    p.setBrush(*row.dotColor);
    p.drawEllipse(dayCardMirror(QRectF(x, r.top() + 20, 8, 8), r, dir));
    // The 8 wide dot plus a gap of 6. Only the name moves along; the subtitle still starts at the
    // column's edge.
    x += 14;
  }
  dayCardText(p, dayCardMirror(QRectF(x, r.top() + 12, column.right() - x, 24), r, dir), row.name,
              theme.textTheme.titleSmall.withWeight(QFont::Bold).font(), s.onSurface, dir);
  dayCardText(p, dayCardMirror(QRectF(column.left(), r.top() + 36, column.width(), 18), r, dir), row.subtitle,
              theme.textTheme.bodySmall.font(), s.onSurfaceVariant, dir);

  const QRectF del = deleteRect(option.rect, dir);
  // Shrinks the 40 square click area to a 22 square icon.
  MaterialIconPainter::paint(p, del.adjusted(9, 9, -9, -9), kDayCardDeleteIcon, s.error, dir);
  p.restore();
}

bool WeeklyScheduleItemCard::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Tests against the same rectangle that paint() used, in viewport coordinates. Other events
    // return false and stay with the view's normal handling.
    if (mouse->button() == Qt::LeftButton && deleteRect(option.rect, option.direction).contains(mouse->position())) {
      Q_EMIT deleteRequested(index.row());
      return true;
    }
  }
  return false;
}

bool WeeklyScheduleItemCard::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && deleteRect(option.rect, option.direction).contains(event->pos())) {
    QToolTip::showText(event->globalPos(), AppLocalizations::of(view).pick(u"حذف", u"Delete"), view);
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ---- WeeklyFlatListView ----------------------------------------------------

WeeklyFlatListView::WeeklyFlatListView(QWidget* parent) : QListView(parent) {
  setFrameShape(QFrame::NoFrame);
  // Both scroll bars are off because fitToRows() makes the view as tall as its content, leaving
  // the scrolling to the surrounding page.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setResizeMode(QListView::Adjust);
  // View, viewport and style sheet are all made transparent so that what the parent paints shows
  // behind the rows.
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

void WeeklyFlatListView::fitToRows() {
  if (!model() || !itemDelegate()) return;
  int total = 0;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // The width goes in before the hints are asked for, since a delegate may derive a row's height
  // from it.
  option.rect = QRect(0, 0, viewport()->width(), 0);
  for (int i = 0; i < model()->rowCount(); ++i) {
    // QListView puts its spacing around every item, hence twice per row. Three rows of 66 without
    // spacing give 198; an empty model gives 0.
    total += itemDelegate()->sizeHint(option, model()->index(i, 0)).height() + spacing() * 2;
  }
  setFixedHeight(total);
}

void WeeklyFlatListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Setting the height can trigger another resize, but at an unchanged width the same total comes
  // out and the sequence ends.
  fitToRows();
}

// ---- WeeklyDayBar ----------------------------------------------------------

WeeklyDayBar::WeeklyDayBar(std::vector<WeeklySlotRow> rows, QWidget* parent) : QWidget(parent), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("weekly-day-bar"));
  setFixedHeight(8);
}

QRectF WeeklyDayBar::segmentRect(const WeeklySlotRow& row) const {
  const qreal w = width();
  // Minutes since midnight become a share of the 960 minutes from 08:00 to 24:00, and anything
  // outside is clamped. A 90 minute slot at 10:00 (600) runs from 0.125 to 0.21875: on a bar 320
  // wide, x is 40 and the length 30.
  const qreal start = std::clamp((row.startMinutes - 480) / 960.0, 0.0, 1.0);
  const qreal end = std::clamp((row.startMinutes + row.slot.durationMinutes - 480) / 960.0, 0.0, 1.0);
  // Short slots are widened to 6 so they stay visible. The lower bound is capped at `w` because
  // std::clamp requires it not to exceed the upper one, which matters on a bar narrower than 6.
  const qreal length = std::clamp(w * (end - start), std::min(6.0, w), w);
  const QRectF logical(w * start, 0, length, height());
  return dayCardMirror(logical, QRectF(rect()), layoutDirection());
}

void WeeklyDayBar::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(s.surfaceContainerHighest);
  p.drawRoundedRect(QRectF(rect()), 4, 4);
  p.setBrush(s.primary);
  for (const WeeklySlotRow& row : rows_) p.drawRoundedRect(segmentRect(row), 4, 4);
}

// ---- WeeklyScheduleDayCard -------------------------------------------------

WeeklyScheduleDayCard::WeeklyScheduleDayCard(int dayOfWeek, QString dayName, bool isToday,
                                             std::vector<WeeklySlotRow> rows, QWidget* parent)
    : QWidget(parent), day_(dayOfWeek), dayName_(std::move(dayName)), today_(isToday), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("weekly-day-card-%1").arg(dayOfWeek));
  // Must come before the bar and the model receive their copies, as row numbers are later looked
  // up in `rows_`. Slots with equal starts keep their incoming order.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const WeeklySlotRow& a, const WeeklySlotRow& b) { return a.slot.startTime < b.slot.startTime; });
  const AppLocalizations& l10n = AppLocalizations::of(this);

  auto* column = new QVBoxLayout(this);
  // The 2 extra at the bottom hold the list off the card's lower border, which is painted at the
  // plain margin.
  column->setContentsMargins(kDayCardShadowMargin, kDayCardShadowMargin, kDayCardShadowMargin, kDayCardShadowMargin + 2);
  column->setSpacing(0);
  auto* header = new QWidget(this);
  header->setFixedHeight(kDayCardHeaderHeight + (rows_.empty() ? 0 : kDayCardBarExtra));
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(32, 0, 64, 16);
  headerColumn->addStretch(1);
  // On a day without slots the bar, the model and the list are not created, so their accessors
  // return null.
  if (!rows_.empty()) {
    bar_ = new WeeklyDayBar(rows_, header);
    headerColumn->addWidget(bar_);
  }
  column->addWidget(header);

  // The callback holds a guarded pointer instead of `this`, so it emits nothing once the card is
  // gone.
  QPointer<WeeklyScheduleDayCard> self(this);
  add_ = new AppIconButton(MaterialIcons::add, 22, l10n.pick(u"إضافة", u"Add"), [self] {
    if (self) Q_EMIT self->addRequested(self->day_);
  }, header);
  add_->setObjectName(QStringLiteral("weekly-day-add-%1").arg(dayOfWeek));

  if (!rows_.empty()) {
    model_ = new WeeklySlotRowsModel(this);
    model_->setRows(rows_);
    list_ = new WeeklyFlatListView(this);
    // Parented to the list because setItemDelegate() does not take ownership; the model is
    // parented to the card for the same reason.
    auto* delegate = new WeeklyScheduleItemCard(list_);
    list_->setItemDelegate(delegate);
    list_->setModel(model_);
    // Translates the row number into the slot's id, so listeners do not depend on this card's
    // order. It relies on the model holding the same order as `rows_`.
    connect(delegate, &WeeklyScheduleItemCard::deleteRequested, this, [this](int row) {
      if (row >= 0 && size_t(row) < rows_.size()) Q_EMIT deleteRequested(rows_[size_t(row)].slot.id);
    });
    // Leaves one pixel between header and list for the divider that paintEvent() draws there.
    column->addSpacing(1);
    column->addWidget(list_);
    list_->fitToRows();
  }
  // The add button sits at the end side of the header.
  auto placeAdd = [this, header] {
    const int x = layoutDirection() == Qt::RightToLeft ? 12 : header->width() - 12 - add_->width();
    add_->setGeometry(x, 14, AppIconButton::kSize, AppIconButton::kSize);
  };
  placeAdd();
  struct Placer : QObject {
    std::function<void()> fn;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutDirectionChange) fn();
      // The event is only observed; returning false lets the header handle it as well.
      return false;
    }
  };
  auto* placer = new Placer;
  // The header owns the filter, so the two are destroyed together.
  placer->setParent(header);
  placer->fn = placeAdd;
  header->installEventFilter(placer);
}

QString WeeklyScheduleDayCard::summaryText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (rows_.empty()) return l10n.pick(u"يوم راحة", u"Day off");
  qint64 minutes = 0;
  // Durations are simply added, so overlapping slots count in full: 60 and 90 minutes give 150
  // even if they share time.
  for (const WeeklySlotRow& r : rows_) minutes += r.slot.durationMinutes;
  return WeeklyScheduleTexts::slotCount(l10n.isEnglish(), int(rows_.size())) + QStringLiteral("  ·  ") +
         AppDateFormatter::durationLabel(l10n.localeName(), std::chrono::minutes(minutes));
}

void WeeklyScheduleDayCard::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = layoutDirection();
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kDayCardShadowMargin, kDayCardShadowMargin, -kDayCardShadowMargin,
                                              -kDayCardShadowMargin);
  const bool hasSlots = !rows_.empty();
  if (hasSlots) BoxShadowPainter::paint(p, card, AppCard::kRadius, AppCard::restingShadow(s));
  p.setPen(QPen(today_ ? AppColorScheme::withOpacity(s.primary, 0.45) : s.outlineVariant, today_ ? 1.5 : 1));
  p.setBrush(hasSlots ? QuorviSurfaces::card(s) : s.surfaceContainerLow);
  // The half pixel inset centres a one pixel border on whole pixels.
  p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), AppCard::kRadius, AppCard::kRadius);

  const QRectF accent = dayCardMirror(QRectF(card.left() + 14, card.top() + 16, 4, 42), card, dir);
  p.setPen(Qt::NoPen);
  p.setBrush(hasSlots ? s.primary : s.outlineVariant);
  p.drawRoundedRect(accent, 2, 2);

  const QFont nameFont = theme.textTheme.titleMedium.withWeight(QFont::Bold).font();
  // The 2 extra keep rounding from eliding a name that fits; the cap leaves room for the pill and
  // the add button. On a card 340 wide the cap is 200, and a name measuring 80 takes 82, so the
  // pill starts 116 from the card's start side.
  const qreal nameWidth = std::min(QFontMetricsF(nameFont).horizontalAdvance(dayName_) + 2, card.width() - 140);
  const qreal textLeft = card.left() + 26;
  dayCardText(p, dayCardMirror(QRectF(textLeft, card.top() + 12, nameWidth, 26), card, dir), dayName_, nameFont,
              hasSlots ? s.onSurface : s.onSurfaceVariant, dir);
  if (today_) {
    const QFont pillFont = theme.textTheme.labelSmall.withWeight(QFont::Bold).font();
    const QString label = l10n.pick(u"اليوم", u"Today");
    const qreal w = QFontMetricsF(pillFont).horizontalAdvance(label) + 16;
    const QRectF pill = dayCardMirror(QRectF(textLeft + nameWidth + 8, card.top() + 15, w, 20), card, dir);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(s.primary, 0.14));
    p.drawRoundedRect(pill, 10, 10);
    dayCardText(p, pill, label, pillFont, s.primary, dir, Qt::AlignCenter);
  }
  dayCardText(p, dayCardMirror(QRectF(textLeft, card.top() + 40, card.width() - 100, 20), card, dir), summaryText(),
              theme.textTheme.bodySmall.font(), s.onSurfaceVariant, dir);
  if (hasSlots && list_) {
    p.setPen(QPen(s.outlineVariant, 1));
    // The middle of the pixel row reserved above the list. It is read from the list's current
    // geometry, so it follows the header's height.
    const qreal y = list_->geometry().top() - 0.5;
    p.drawLine(QPointF(card.left(), y), QPointF(card.right(), y));
  }
}

}  // namespace quorvi
