/*
 * Presents follow-up fields as cards that can be dragged into a new order. The model owns the
 * rows, and the delegate reads them from it by row number, both to paint and to answer clicks. A
 * drop that reaches moveRows reorders the vector and then reports both indexes, while a click on a
 * switch or the menu queues one of the delegate's actions and leaves the model as it is. Changed
 * data comes back through setFields. Painting and hit testing share one geometry function, so a
 * control reacts where it is drawn.
 */
#include "features/daily_followup/presentation/widgets/follow_up_field_list.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/material_icon.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace quorvi {

namespace {

constexpr MaterialIcon kDragHandle{0xe945};
constexpr MaterialIcon kMoreVert{0xe5d4};
constexpr int kCardMarginX = 16;
constexpr int kCardMarginY = 6;
constexpr int kPadding = 14;
constexpr int kTopRowHeight = 48;
constexpr int kSwitchRowHeight = 48;
constexpr int kSwitchWidth = 44;
constexpr int kSwitchHeight = 24;

struct FieldTag {
  QString text;
  bool flagged = false;
};

// The value kind is added unconditionally, so the list is never empty. Order matters, because
// paint stops at the first tag that doesn't fit and the later ones are dropped with it.
std::vector<FieldTag> fieldTags(const FollowUpFieldConfig& field) {
  const AppLocalizations& l = AppLocalizations::current();
  std::vector<FieldTag> tags;
  if (field.isBuiltIn) tags.push_back({l.pick(u"مدمج", u"Built-in")});
  tags.push_back({field.valueType == FollowUpFieldValueType::select ? l.pick(u"اختيار من قائمة", u"Choice list")
                                                                    : l.pick(u"نص حر", u"Free text")});
  if (field.source == FollowUpFieldSource::canonicalMonthlyDues) tags.push_back({l.pick(u"مالية", u"Financial"), true});
  return tags;
}

// A switch drawn as the theme draws its own, a little smaller.
void paintSwitch(QPainter& p, const QRectF& box, bool on, Qt::LayoutDirection direction) {
  const AppSwitchTheme& sw = AppTheme::current().switchTheme;
  const qreal radius = box.height() / 2.0;
  p.save();
  if (on) {
    p.setPen(Qt::NoPen);
    p.setBrush(sw.selectedTrack);
    p.drawRoundedRect(box, radius, radius);
  } else {
    p.setPen(QPen(sw.trackOutline, 2.0));
    p.setBrush(sw.track);
    // A pen 2 px wide straddles its path, so the outline is drawn 1 px further in, with a radius 1
    // px smaller, to stay inside the box.
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  }
  const qreal diameter = on ? 18.0 : 12.0;
  // On sits at the end side of the reading direction, off at the start side. Left to right, on
  // gives true != false, so right; right to left, on gives true != true, so left, and off goes
  // right.
  const bool atRight = on != (direction == Qt::RightToLeft);
  // QRectF::right() is left + width, unlike QRect's. For a box of 44 by 24 the radius is 12, so
  // the thumb is centred at left + 32 or left + 12.
  const qreal cx = atRight ? box.right() - radius : box.left() + radius;
  p.setPen(Qt::NoPen);
  p.setBrush(on ? sw.selectedThumb : sw.thumb);
  p.drawEllipse(QRectF(cx - diameter / 2.0, box.center().y() - diameter / 2.0, diameter, diameter));
  p.restore();
}

// Places the switch at the end of the tile and the label before it, both worked out left to right
// and mirrored within the tile. The label fades to half opacity when off.
void paintSwitchTile(QPainter& p, const QRect& tile, const QString& label, bool on, Qt::LayoutDirection direction) {
  const AppTheme& theme = AppTheme::current();
  const QRect sw = QStyle::visualRect(
      direction, tile,
      QRect(tile.right() - 8 - kSwitchWidth, tile.center().y() - kSwitchHeight / 2, kSwitchWidth, kSwitchHeight));
  paintSwitch(p, sw, on, direction);
  // The width taken off covers the switch and the room around it: a tile of 150 px leaves 150 - 24
  // - 44 = 82 px, and a longer label is elided instead of running under the switch.
  const QRect text = QStyle::visualRect(direction, tile,
                                        QRect(tile.left() + 8, tile.top(), tile.width() - 24 - kSwitchWidth, tile.height()));
  p.setFont(theme.textTheme.labelLarge.font());
  p.setPen(AppColorScheme::withOpacity(theme.scheme.onSurface, on ? 1.0 : 0.5));
  p.drawText(text, static_cast<int>(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)),
             QFontMetrics(p.font()).elidedText(label, Qt::ElideRight, text.width()));
}

}  // namespace

// The key is tested before the value type, so a field with one of these keys keeps its icon
// whatever its type. Any other key falls through to one icon for choice lists and one for
// everything else.
char16_t followUpFieldIconCodePoint(const FollowUpFieldConfig& field) {
  if (field.key == u"attendance") return 0xe174;     // how_to_reg
  if (field.key == u"memorization") return 0xea19;   // menu_book
  if (field.key == u"homework") return 0xe85d;       // assignment
  if (field.key == u"interaction") return 0xe0bf;    // forum
  if (field.key == u"exams") return 0xf04c;          // quiz
  if (field.key == u"teacher_note") return 0xf1fc;   // sticky_note_2
  if (field.key == u"monthly_dues") return 0xef63;   // payments
  return field.valueType == FollowUpFieldValueType::select ? 0xe241 : 0xe262;  // list, text_fields
}

// ---- FollowUpFieldListModel -------------------------------------------------

FollowUpFieldListModel::FollowUpFieldListModel(QObject* parent) : QAbstractListModel(parent) {}

// Picks the mildest update that fits: nothing for an equal list, dataChanged when the same ids
// stand in the same order, otherwise a reset. After a drag the rows are already in their new
// order, so a reload with that order does not reset the view.
void FollowUpFieldListModel::setFields(std::vector<FollowUpFieldConfig> fields) {
  if (fields == fields_) return;
  // Passing both end iterators makes lists of different lengths unequal, so an added or removed
  // field leads to the reset.
  const bool sameRows = std::equal(fields.begin(), fields.end(), fields_.begin(), fields_.end(),
                                   [](const FollowUpFieldConfig& a, const FollowUpFieldConfig& b) { return a.id == b.id; });
  if (sameRows) {
    // A switch or a name changed: the rows stay, so do scrolling and selection.
    fields_ = std::move(fields);
    // The list can't be empty here, since two empty lists are equal and have returned above; the
    // last row index is therefore at least 0.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    return;
  }
  beginResetModel();
  fields_ = std::move(fields);
  endResetModel();
}

int FollowUpFieldListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant FollowUpFieldListModel::data(const QModelIndex& index, int role) const {
  // The range is checked first because field() uses at(), which throws for a row outside the
  // vector.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const FollowUpFieldConfig& f = field(index.row());
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return f.name;
  if (role == Qt::UserRole) return f.id;
  return {};
}

Qt::ItemFlags FollowUpFieldListModel::flags(const QModelIndex& index) const {
  // Drops land between rows, never on one.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// Moves one row, with destinationChild counted before the row is taken out, as beginMoveRows
// expects. Anything else, such as a nested parent, several rows or an index out of range, returns
// false before the list is touched.
bool FollowUpFieldListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                      const QModelIndex& destinationParent, int destinationChild) {
  const int rows = rowCount();
  if (sourceParent.isValid() || destinationParent.isValid() || count != 1) return false;
  if (sourceRow < 0 || sourceRow >= rows || destinationChild < 0 || destinationChild > rows) return false;
  // Both targets mean "stay in place": the gap just before the row and the gap just after it.
  // beginMoveRows refuses them, so they have to be turned away before it is called.
  if (destinationChild == sourceRow || destinationChild == sourceRow + 1) return false;
  beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild);
  FollowUpFieldConfig moved = fields_[static_cast<std::size_t>(sourceRow)];
  fields_.erase(fields_.begin() + sourceRow);
  // Erasing shifts the later rows up by one, so a move down inserts one place earlier. With A B C
  // D, moving 0 to 3 leaves B C D and inserts at 2, giving B C A D; moving 3 to 1 inserts at 1,
  // giving A D B C.
  fields_.insert(fields_.begin() + (sourceRow < destinationChild ? destinationChild - 1 : destinationChild),
                 std::move(moved));
  endMoveRows();
  // Called after endMoveRows, so the callback sees the finished order and may call setFields. It
  // gets the unadjusted destination, 3 in the first example above.
  if (onMove_) onMove_(sourceRow, destinationChild);
  return true;
}

// ---- FollowUpFieldRowDelegate -----------------------------------------------

FollowUpFieldRowDelegate::FollowUpFieldRowDelegate(const FollowUpFieldListModel& model, Actions actions,
                                                   QObject* parent)
    : QStyledItemDelegate(parent), model_(model), actions_(std::move(actions)) {}

// Computes the parts for one row. At a width of 360 the card spans x 16 to 343 and its padded
// inside 30 to 329; the handle starts at 30, the badge at 62, the text at 114 and the menu at 294.
// QRect::right() is the last pixel inside, hence the + 1 wherever a neighbour or a width is
// derived from it.
FollowUpFieldRowDelegate::Geometry FollowUpFieldRowDelegate::geometry(const QRect& row, Qt::LayoutDirection direction,
                                                                      bool hasMenu) {
  Geometry g;
  g.card = row.adjusted(kCardMarginX, kCardMarginY, -kCardMarginX, -kCardMarginY);
  const QRect inner = g.card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const int top = inner.top();
  // Laid out left to right, then mirrored once.
  const auto place = [&](const QRect& r) { return QStyle::visualRect(direction, g.card, r); };
  const QRect handle(inner.left(), top + (kTopRowHeight - 24) / 2, 24, 24);
  const QRect badge(handle.right() + 1 + 8, top + 4, 40, 40);
  const QRect menu(inner.right() - 35, top + 6, 36, 36);
  const int textLeft = badge.right() + 1 + 12;
  // Without a menu the name and tags run to the inner edge: 216 px instead of 173 at a row width
  // of 360.
  const int textRight = hasMenu ? menu.left() - 8 : inner.right();
  g.handle = place(handle);
  g.badge = place(badge);
  g.menu = hasMenu ? place(menu) : QRect();
  g.name = place(QRect(textLeft, top + 2, textRight - textLeft + 1, 22));
  g.tags = place(QRect(textLeft, top + 26, textRight - textLeft + 1, 20));
  const int dividerY = top + kTopRowHeight + 10;
  // Spans the whole inner width, which is centred in the card, so mirroring would not move it.
  g.divider = QRect(inner.left(), dividerY, inner.width(), 1);
  const int half = inner.width() / 2;
  const QRect first(inner.left(), dividerY + 1, half, kSwitchRowHeight);
  // Takes what the first half leaves, so an odd width loses no pixel: 301 splits into 150 and 151.
  const QRect second(inner.left() + half, dividerY + 1, inner.width() - half, kSwitchRowHeight);
  g.enabledTile = place(first);
  g.reportTile = place(second);
  return g;
}

QSize FollowUpFieldRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // The height is the same for every row, which the view's uniform item sizes depend on. The width
  // of 360 stands in while the option has no rectangle yet.
  return {option.rect.width() > 0 ? option.rect.width() : 360, kRowHeight};
}

void FollowUpFieldRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= model_.rowCount()) return;
  const FollowUpFieldConfig& field = model_.field(index.row());
  const AppTheme& theme = AppTheme::current();
  const AppColorScheme& s = theme.scheme;
  const Qt::LayoutDirection dir = option.direction;
  // The menu is left out for built-in fields. editorEvent must pass the same condition, or clicks
  // would no longer match the drawing.
  const Geometry g = geometry(option.rect, dir, !field.isBuiltIn);
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);

  // The card.
  QPainterPath card;
  card.addRoundedRect(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(option.state & QStyle::State_MouseOver ? s.surfaceContainerLow : s.surfaceContainerLowest);
  p.drawPath(card);

  MaterialIconPainter::paint(p, g.handle, kDragHandle, s.onSurfaceVariant, dir);

  p.setPen(Qt::NoPen);
  p.setBrush(field.enabled ? s.primaryContainer : s.surfaceContainerHighest);
  p.drawEllipse(QRectF(g.badge));
  MaterialIconPainter::paint(p, QRectF(g.badge).adjusted(9, 9, -9, -9), MaterialIcon{followUpFieldIconCodePoint(field)},
                             field.enabled ? s.onPrimaryContainer : s.onSurfaceVariant, dir);

  const int textAlign = static_cast<int>(QStyle::visualAlignment(dir, Qt::AlignLeft | Qt::AlignVCenter));
  QFont nameFont = theme.textTheme.titleMedium.font();
  nameFont.setWeight(QFont::Bold);
  p.setFont(nameFont);
  p.setPen(s.onSurface);
  p.drawText(g.name, textAlign, QFontMetrics(nameFont).elidedText(field.name, Qt::ElideRight, g.name.width()));

  // Tags, from the start side.
  QFont tagFont = theme.textTheme.labelSmall.font();
  tagFont.setWeight(QFont::DemiBold);
  p.setFont(tagFont);
  const QFontMetrics tagMetrics(tagFont);
  int offset = 0;
  for (const FieldTag& tag : fieldTags(field)) {
    const int w = tagMetrics.horizontalAdvance(tag.text) + 16;
    if (offset + w > g.tags.width()) break;
    const QRect ltr(g.tags.left() + offset, g.tags.top(), w, g.tags.height());
    // Right to left, tags grow from the right edge. The + 1 makes the first box end exactly on
    // g.tags.right().
    const QRect box = dir == Qt::RightToLeft ? QRect(g.tags.right() - offset - w + 1, g.tags.top(), w, g.tags.height())
                                             : ltr;
    p.setPen(Qt::NoPen);
    p.setBrush(tag.flagged ? AppColorScheme::withOpacity(s.errorContainer, 0.5) : s.surfaceContainerHigh);
    p.drawRoundedRect(QRectF(box), 8, 8);
    p.setPen(tag.flagged ? s.onErrorContainer : s.onSurfaceVariant);
    p.drawText(box, Qt::AlignCenter, tag.text);
    offset += w + 6;
  }

  if (!g.menu.isNull()) MaterialIconPainter::paint(p, QRectF(g.menu).adjusted(6, 6, -6, -6), kMoreVert, s.onSurfaceVariant, dir);

  p.fillRect(g.divider, s.outlineVariant);
  const QRect sep(g.card.center().x(), g.enabledTile.top() + 12, 1, kSwitchRowHeight - 24);
  p.fillRect(sep, s.outlineVariant);
  const AppLocalizations& l = AppLocalizations::current();
  paintSwitchTile(p, g.enabledTile, l.pick(u"مفعّل", u"Enabled"), field.enabled, dir);
  paintSwitchTile(p, g.reportTile, l.pick(u"يظهر في التقرير", u"Shown in report"), field.includeInReport, dir);
  p.restore();
}

// Handles left-button presses, releases and double clicks on the two tiles and the menu;
// everything else goes to the base class, which leaves selecting and dragging to work as usual.
// The whole half of the card is the target, not just the drawn switch.
bool FollowUpFieldRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!index.isValid() || index.row() >= model_.rowCount()) {
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
      event->type() != QEvent::MouseButtonDblClick) {
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return QStyledItemDelegate::editorEvent(event, model, option, index);
  // A copy, not a reference: the queued call below runs later, when setFields may have replaced
  // the vector.
  const FollowUpFieldConfig field = model_.field(index.row());
  const Geometry g = geometry(option.rect, option.direction, !field.isBuiltIn);
  const QPoint at = mouse->position().toPoint();
  const bool onEnabled = g.enabledTile.contains(at);
  const bool onReport = g.reportTile.contains(at);
  const bool onMenu = !g.menu.isNull() && g.menu.contains(at);
  if (!onEnabled && !onReport && !onMenu) return QStyledItemDelegate::editorEvent(event, model, option, index);
  // The press is taken too, so a tap on a control starts no drag.
  if (event->type() != QEvent::MouseButtonRelease) return true;
  // Run after the view has finished with this event: the action reloads the rows.
  const QPoint global = mouse->globalPosition().toPoint();
  // With this as the context object, Qt drops the call if the delegate is destroyed first. The
  // three areas don't overlap, so at most one action runs, and an action that was not set is
  // skipped. The switches pass the opposite of the copied value.
  QMetaObject::invokeMethod(
      this,
      [this, field, onEnabled, onReport, onMenu, global] {
        if (onEnabled && actions_.setEnabled) actions_.setEnabled(field, !field.enabled);
        if (onReport && actions_.setIncludeInReport) actions_.setIncludeInReport(field, !field.includeInReport);
        if (onMenu && actions_.openMenu) actions_.openMenu(field, global);
      },
      Qt::QueuedConnection);
  return true;
}

// ---- FollowUpFieldListView --------------------------------------------------

FollowUpFieldListView::FollowUpFieldListView(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("followUpFieldList"));
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  // Drops stay within this list. Together with single selection this fits moveRows, which accepts
  // one row at a time.
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  setDragDropOverwriteMode(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets the view measure one row and reuse the size, so a delegate with varying heights would
  // break the layout.
  setUniformItemSizes(true);
  setMouseTracking(true);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

}  // namespace quorvi
