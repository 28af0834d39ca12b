/*
 * Shows the groups as painted cards in a list view that takes the height of its rows instead of
 * scrolling. The model holds the groups, the delegate sizes and paints the rows, and the view
 * turns mouse input into the callbacks in `actions_`. A real card widget exists only inside a
 * swipe pane, which lies over its row while the delegate leaves that row unpainted. A press
 * records where it began, a move may turn it into a drag that opens the pane, and a release counts
 * as a tap only without such a drag. New groups or a new size close the pane, because it is placed
 * once, when it opens.
 */
#include "features/groups/presentation/widgets/groups_list.h"

#include "core/theme/app_theme.h"
#include "core/widgets/glassmorphism/glass_slidable_action.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/swipe/swipe_action_pane.h"
#include "features/groups/presentation/groups_texts.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "l10n/app_localizations.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace quorvi {

// ---- Model -------------------------------------------------------------------

void GroupsListModel::setGroups(std::vector<StudentGroup> groups) {
  beginResetModel();
  groups_ = std::move(groups);
  endResetModel();
}

// The pointer leads into `groups_` and holds only until the next setGroups. Null covers an invalid
// index too, whose row is -1.
const StudentGroup* GroupsListModel::groupAt(int row) const {
  if (row < 0 || row >= int(groups_.size())) return nullptr;
  return &groups_[size_t(row)];
}

int GroupsListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : int(groups_.size());
}

QVariant GroupsListModel::data(const QModelIndex& index, int role) const {
  const StudentGroup* group = groupAt(index.row());
  if (!group) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return group->name;
  if (role == kGroupRole) return group->id;
  return {};
}

// ---- Delegate ----------------------------------------------------------------

GroupCardDelegate::GroupCardDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}

QSize GroupCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const int width = view_->viewport()->width();
  // The gap lies under a row of cards; the last row has none, so the list
  // ends with its cards.
  const auto* list = static_cast<const GroupsList*>(view_);
  const int columns = list->columns();
  const int rows = index.model() ? index.model()->rowCount() : 1;
  // Compares lines of cards, not items: with 7 groups in 3 columns only index 6 has 6 / 3 == 6 / 3
  // and drops the gap, while indexes 3 to 5 give 1 and keep it.
  const bool lastRow = index.row() / columns == (rows - 1) / columns;
  const int height = GroupCard::kHeight + (lastRow ? 0 : GroupsList::kGap);
  if (width >= GroupsList::kWrapWidth) return {GroupCard::kWideWidth + GroupsList::kGap, height};
  return {std::max(1, width), height};
}

QRect GroupCardDelegate::cardRect(const QRect& itemRect) const {
  // The same width test as in sizeHint; if the two differed, cards would no longer fit their rows.
  const bool wide = view_->viewport()->width() >= GroupsList::kWrapWidth;
  QRect card(itemRect.topLeft(), QSize(wide ? GroupCard::kWideWidth : itemRect.width(), GroupCard::kHeight));
  // The gap belongs to the end side of the row's rectangle.
  if (wide && view_->layoutDirection() == Qt::RightToLeft) card.moveRight(itemRect.right());
  return card;
}

void GroupCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const auto* model = qobject_cast<const GroupsListModel*>(index.model());
  const StudentGroup* group = model ? model->groupAt(index.row()) : nullptr;
  if (!group) return;
  // The open pane draws this card itself, so a painted one would show through underneath as the
  // pane's card slides.
  if (const auto* list = qobject_cast<const GroupsList*>(view_); list && list->paneRow() == index.row()) return;
  GroupCard::paint(*painter, QRectF(cardRect(option.rect)), *group, AppLocalizations::of(view_),
                   view_->layoutDirection(), bool(option.state & QStyle::State_MouseOver));
}

// ---- View --------------------------------------------------------------------

GroupsList::GroupsList(Actions actions, QWidget* parent)
    : QListView(parent), actions_(std::move(actions)), model_(new GroupsListModel(this)),
      delegate_(new GroupCardDelegate(this)) {
  setObjectName(QStringLiteral("GroupsList"));
  setModel(model_);
  setItemDelegate(delegate_);
  setFrameShape(QFrame::NoFrame);
  setViewMode(QListView::ListMode);
  // Left-to-right flow with wrapping makes the grid; below kWrapWidth an item is as wide as the
  // viewport, so each gets a line of its own.
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  // The last row is shorter by the gap under the others.
  setUniformItemSizes(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void GroupsList::setGroups(std::vector<StudentGroup> groups) {
  // Goes first, as the pane belongs to a row of the old groups.
  closeActions();
  model_->setGroups(std::move(groups));
  relayout();
}

int GroupsList::columnsFor(int width) const {
  if (width < kWrapWidth) return 1;
  // Every card counts with its gap, the last in a line too, as in sizeHint: with 380-wide cards,
  // 791 gives one column and 792 gives two.
  return std::max(1, width / (GroupCard::kWideWidth + kGap));
}

int GroupsList::columns() const { return columnsFor(viewport()->width()); }

bool GroupsList::isWrapping() const { return viewport()->width() >= kWrapWidth; }

int GroupsList::heightForWidth(int width) const {
  const int n = model_->rowCount();
  // Without this, no rows would give a height of -kGap.
  if (n == 0) return 0;
  // Rounds up: 7 groups in 3 columns make (7 + 2) / 3 = 3 rows. One gap is then taken off,
  // matching the shorter last row of sizeHint.
  const int rows = (n + columnsFor(width) - 1) / columnsFor(width);
  return rows * (GroupCard::kHeight + kGap) - kGap;
}

QSize GroupsList::sizeHint() const { return {GroupCard::kWideWidth, heightForWidth(std::max(1, width()))}; }

QSize GroupsList::minimumSizeHint() const { return {0, 0}; }

QRect GroupsList::cardRectOf(int row) const {
  const QModelIndex index = model_->index(row);
  if (!index.isValid()) return {};
  return delegate_->cardRect(visualRect(index));
}

void GroupsList::relayout() {
  scheduleDelayedItemsLayout();
  updateGeometry();
  const int wanted = heightForWidth(width());
  // A changed height leads back here through resizeEvent; the comparison ends that round once the
  // height fits the width.
  if (height() != wanted) setFixedHeight(wanted);
}

void GroupsList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  closeActions();
  relayout();
  // Lays out now rather than in the pass relayout has scheduled, so item rectangles already match
  // the new width when the resize returns.
  doItemsLayout();
}

void GroupsList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange ||
      event->type() == QEvent::PaletteChange) {
    // The pane's texts, colours and direction were fixed when it opened, so it is closed; painted
    // cards look these up at each paint and need only a repaint.
    closeActions();
    viewport()->update();
  }
  QListView::changeEvent(event);
}

SwipeActionPane* GroupsList::openActions(int row) {
  const StudentGroup* found = model_->groupAt(row);
  if (!found) return nullptr;
  closeActions();
  // The callbacks below keep this copy, since they run later, when the model may hold other
  // groups.
  const StudentGroup group = *found;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  auto* card = new GroupCard(group);
  card->setLayoutDirection(layoutDirection());
  // Turns null when the list is destroyed, so an action that fires afterwards does nothing.
  QPointer<GroupsList> self(this);
  QList<GlassSlidableAction*> paneActions{
      new GlassSlidableAction(HugeIcons::noteEdit, l10n.text(groups_texts::edit), scheme.primary,
                              [self, group] {
                                if (self && self->actions_.edit) self->actions_.edit(group);
                              }),
      new GlassSlidableAction(HugeIcons::calendarRemove02, l10n.text(groups_texts::remove), scheme.error,
                              [self, group] {
                                if (self && self->actions_.remove) self->actions_.remove(group);
                              }),
  };
  auto* pane = new SwipeActionPane(card, paneActions, 0.5, viewport());
  pane->setObjectName(QStringLiteral("GroupSwipePane-") + group.id);
  pane->setGeometry(cardRectOf(row));
  pane->show();
  pane->open();
  connect(pane, &SwipeActionPane::openChanged, this, [this, pane](bool open) {
    if (open) return;
    // The pane is still emitting its signal here, so its deletion has to wait for the event loop.
    pane->deleteLater();
    // Only the current pane is forgotten: one that reports closing late must not clear its
    // successor.
    if (pane_ == pane) pane_ = nullptr;
    viewport()->update();
  });
  pane_ = pane;
  paneRow_ = row;
  viewport()->update();
  return pane;
}

SwipeActionPane* GroupsList::openPane() const { return pane_; }

// `pane_` decides, because `paneRow_` keeps its old value when a pane closes by itself.
int GroupsList::paneRow() const { return pane_ ? paneRow_ : -1; }

void GroupsList::closeActions() {
  if (!pane_) return;
  // Deferred, as the call may come from one of the pane's own actions, for instance when an edit
  // leads to setGroups. `pane_` is cleared by hand below because the object lives on until then.
  pane_->deleteLater();
  pane_->hide();
  pane_ = nullptr;
  paneRow_ = -1;
  viewport()->update();
}

void GroupsList::tapAt(const QPoint& viewportPos) {
  const QModelIndex index = indexAt(viewportPos);
  const StudentGroup* group = model_->groupAt(index.row());
  if (!group) return;
  const QRect card = delegate_->cardRect(visualRect(index));
  // A row's rectangle includes the gap, and a tap there opens nothing.
  if (!card.contains(viewportPos)) return;
  // Tested before the card as a whole, which would otherwise take the button's taps as well.
  if (const auto button = GroupCard::whatsappButtonRect(QRectF(card), *group, layoutDirection());
      button && button->contains(viewportPos)) {
    if (actions_.openWhatsApp) actions_.openWhatsApp(*group->whatsappGroupLink);
    return;
  }
  if (actions_.open) actions_.open(*group);
}

void GroupsList::mousePressEvent(QMouseEvent* event) {
  closeActions();
  pressPos_ = event->position().toPoint();
  // A press with another button, or beside the rows, leaves -1, which rules out both drag and tap.
  pressRow_ = event->button() == Qt::LeftButton ? indexAt(pressPos_).row() : -1;
  dragged_ = false;
  event->accept();
}

void GroupsList::mouseMoveEvent(QMouseEvent* event) {
  if (pressRow_ >= 0 && !dragged_ && (event->buttons() & Qt::LeftButton)) {
    const int dx = event->position().toPoint().x() - pressPos_.x();
    // Toward the start side reveals the pane at the end side.
    const bool towardStart = layoutDirection() == Qt::RightToLeft ? dx > 0 : dx < 0;
    // In a left-to-right layout a move from x 200 to 170 gives -30 and opens the pane;
    // right-to-left needs +30. `dragged_` then keeps it to one opening per press and stops the
    // release from being a tap.
    if (std::abs(dx) > 24 && towardStart) {
      dragged_ = true;
      openActions(pressRow_);
    }
  }
  QListView::mouseMoveEvent(event);
}

void GroupsList::mouseReleaseEvent(QMouseEvent* event) {
  // A tap may stray a little: 3 across and 4 down make 7 and count, 4 and 4 make 8 and do not.
  const bool tap = event->button() == Qt::LeftButton && pressRow_ >= 0 && !dragged_ &&
                   (event->position().toPoint() - pressPos_).manhattanLength() < 8;
  pressRow_ = -1;
  event->accept();
  if (tap) tapAt(event->position().toPoint());
}

// The second press of a double click arrives here instead of in mousePressEvent, so `pressRow_`
// stays -1 and the release after it is not a second tap.
void GroupsList::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void GroupsList::contextMenuEvent(QContextMenuEvent* event) {
  const int row = indexAt(event->pos()).row();
  // Unlike a tap, this also accepts the gap of a row, since only the row is looked up.
  if (row >= 0) openActions(row);
  event->accept();
}

}  // namespace quorvi
