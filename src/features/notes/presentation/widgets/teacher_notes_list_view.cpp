/*
 * Shows notes as a scrolling list of painted cards and turns clicks and Enter into signals; it
 * changes no note itself. The model keeps a copy of the notes, and the view builds a temporary
 * card from a row whenever one is needed. The delegate uses such cards to measure, paint and
 * hit-test. The view tracks the hovered row and part, which the delegate reads when painting.
 * Measuring, painting and hit testing must agree on the card's width and its place inside the
 * item, so they share the same helpers.
 */
#include "features/notes/presentation/widgets/teacher_notes_list_view.h"

#include "core/theme/app_theme.h"
#include "l10n/app_localizations.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace quorvi {

// A flat model whose roles carry only plain text, title first. The cards are not painted from
// these roles but from the stored notes, which the view reads by row.
class TeacherNotesListModel final : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;

  // A list has no children, so any valid parent has zero rows.
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(notes_.size());
  }
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= int(notes_.size())) return {};
    const TeacherNote& n = notes_[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
      return n.title && !n.title->isEmpty() ? *n.title + u'\n' + n.content : n.content;
    }
    return {};
  }
  void setNotes(const std::vector<TeacherNote>& notes) {
    // Same ids in the same order (an edit): repaint in place, so the
    // scroll position and the current card stay.
    const bool sameRows = notes.size() == notes_.size() &&
                          std::equal(notes.begin(), notes.end(), notes_.begin(),
                                     [](const TeacherNote& a, const TeacherNote& b) { return a.id == b.id; });
    // Only ids and their order count. Going from 1, 2, 3 to 3, 1, 2 is a reset even if no note was
    // edited.
    if (sameRows) {
      notes_ = notes;
      // An empty list has no first or last index to report.
      if (!notes_.empty()) Q_EMIT dataChanged(index(0), index(int(notes_.size()) - 1));
      return;
    }
    // The vector may be replaced only between these two calls, since the view drops its old
    // indexes and the current card on a reset.
    beginResetModel();
    notes_ = notes;
    endResetModel();
  }
  [[nodiscard]] const std::vector<TeacherNote>& notes() const { return notes_; }

private:
  std::vector<TeacherNote> notes_;
};

// Holds no state besides the view, which it reads as a friend for the hover fields and the card's
// placement.
class TeacherNoteCardDelegate final : public QStyledItemDelegate {
public:
  explicit TeacherNoteCardDelegate(TeacherNotesListView* view) : QStyledItemDelegate(view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TeacherNoteCard card = view_->cardAt(index.row());
    const bool hovered = view_->hoveredIndex_ == index;
    // The current row is outlined only while the list itself has keyboard focus.
    const bool focused = (option.state & QStyle::State_HasFocus) && view_->hasFocus();
    card.paint(*painter, view_->cardInside(option.rect, index.row()), view_->layoutDirection(),
               hovered ? view_->hoveredPart_ : TeacherNoteCard::Part::none, focused);
  }

  // The gap is part of the item and lies above the card, as the card's placement expects. A card
  // 140 high gives an item of 152, or 248 for the last row.
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const int card = view_->cardAt(index.row()).geometry(view_->cardWidth()).height;
    // The last card leaves room under it for the floating add button.
    const bool last = index.row() == view_->model()->rowCount() - 1;
    return {view_->viewport()->width(),
            TeacherNotesListView::kSpacing + card + (last ? TeacherNotesListView::kBottomRoom : 0)};
  }

  bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    // The card owns a copy of the note, so the reference sent with a signal stays valid even if a
    // directly connected slot replaces the list.
    const TeacherNoteCard card = view_->cardAt(index.row());
    const TeacherNoteCard::Part part =
        card.partAt(view_->cardInside(option.rect, index.row()), mouse->position().toPoint(), view_->layoutDirection());
    // Emitted after the event: a handler may open a sheet or a dialog.
    const TeacherNote note = card.note();
    switch (part) {
      case TeacherNoteCard::Part::pin: Q_EMIT view_->pinRequested(note); return true;
      case TeacherNoteCard::Part::remove: Q_EMIT view_->deleteRequested(note); return true;
      case TeacherNoteCard::Part::card: Q_EMIT view_->openRequested(note); return true;
      // The release fell in the gap or beside the card, so it is left to the default handling.
      case TeacherNoteCard::Part::none: return false;
    }
    return false;
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    const TeacherNoteCard card = view_->cardAt(index.row());
    const TeacherNoteCard::Part part = card.partAt(view_->cardInside(option.rect, index.row()), event->pos(), view_->layoutDirection());
    const AppLocalizations& l10n = AppLocalizations::of(view);
    QString tip;
    if (part == TeacherNoteCard::Part::pin) {
      tip = card.note().isPinned ? l10n.pick(u"إلغاء التثبيت", u"Unpin") : l10n.pick(u"تثبيت", u"Pin");
    } else if (part == TeacherNoteCard::Part::remove) {
      tip = l10n.pick(u"حذف", u"Delete");
    }
    // Over the card's body or outside it, a tip still showing from a button is taken down.
    // Returning true also keeps the default tooltip from being used.
    if (tip.isEmpty()) {
      QToolTip::hideText();
      return true;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
  }

private:
  TeacherNotesListView* view_;
};

TeacherNotesListView::TeacherNotesListView(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("TeacherNotesList"));
  // The model and the delegate are children of the view, so Qt deletes them with it.
  model_ = new TeacherNotesListModel(this);
  setModel(model_);
  setItemDelegate(new TeacherNoteCardDelegate(this));
  setFrameShape(QFrame::NoFrame);
  // Cards are tall and differ in height; scrolling by whole items would jump by a card at a time.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalScrollBar()->setSingleStep(24);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without selection the arrow keys still move the current card, which is what Enter opens.
  setSelectionMode(QAbstractItemView::NoSelection);
  setResizeMode(QListView::Adjust);
  // Heights differ with the text, so each row has to be measured.
  setUniformItemSizes(false);
  setMouseTracking(true);
  // Without tracking, move events arrive only while a button is held and hovering would not work.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  // The gap is already counted in the item's height; spacing here would add to it.
  setSpacing(0);
}

TeacherNotesListView::~TeacherNotesListView() = default;

void TeacherNotesListView::setNotes(const std::vector<TeacherNote>& notes) {
  // The hovered row may hold another note afterwards, so hovering starts afresh with the next
  // mouse move.
  hoveredIndex_ = QPersistentModelIndex();
  hoveredPart_ = TeacherNoteCard::Part::none;
  model_->setNotes(notes);
  // Needed even when the rows stay the same, because an edited text can change its card's height.
  relayout();
}

const std::vector<TeacherNote>& TeacherNotesListView::notes() const { return model_->notes(); }

// Built anew on each call from the current theme and language, so a change of either leaves no
// stale card behind. The row is not checked and must be within the list.
TeacherNoteCard TeacherNotesListView::cardAt(int row) const {
  return TeacherNoteCard(model_->notes()[size_t(row)], AppTheme::current().scheme,
                         AppLocalizations::of(this).localeName());
}

// A viewport of 1000 gives 760, one of 360 gives 328, and one narrower than the margins gives 0
// rather than a negative width.
int TeacherNotesListView::cardWidth() const {
  return std::max(0, std::min(kMaxCardWidth, viewport()->width() - 2 * 16));
}

// In an item 1000 wide the card starts at x 120. The height comes from the card and not from the
// item, which keeps the extra room under the last card out of the clickable area.
QRect TeacherNotesListView::cardInside(const QRect& item, int row) const {
  const int width = cardWidth();
  const int left = item.left() + (item.width() - width) / 2;
  return {left, item.top() + kSpacing, width, cardAt(row).geometry(width).height};
}

// The item's rectangle already includes the scroll offset, so the result changes as the list
// scrolls.
QRect TeacherNotesListView::cardRect(int row) const { return cardInside(visualRect(model_->index(row)), row); }

QPoint TeacherNotesListView::buttonCentre(int row, TeacherNoteCard::Part part) const {
  const QRect card = cardRect(row);
  const TeacherNoteCard::Geometry g = cardAt(row).geometry(card.width());
  const QRect local(0, 0, card.width(), g.height);
  // Any part other than the pin gives the delete button.
  const QRect box = QStyle::visualRect(layoutDirection(), local, part == TeacherNoteCard::Part::pin ? g.pin : g.remove);
  return box.center() + card.topLeft();
}

void TeacherNotesListView::relayout() {
  // Card heights follow the width: ask the delegate again.
  scheduleDelayedItemsLayout();
}

void TeacherNotesListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  relayout();
}

// Language and font changes can alter line counts and heights, so the rows are measured again; the
// repaint covers changes that leave the sizes alone, such as mirroring or colours.
void TeacherNotesListView::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange ||
      event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
    relayout();
    viewport()->update();
  }
}

void TeacherNotesListView::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
    Q_EMIT openRequested(model_->notes()[size_t(currentIndex().row())]);
    return;
  }
  QListView::keyPressEvent(event);
}

// Works out the hovered part on each move. Leaving the viewport keeps the empty values set here,
// which clears the hover mark.
bool TeacherNotesListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
    QPersistentModelIndex index;
    TeacherNoteCard::Part part = TeacherNoteCard::Part::none;
    if (event->type() == QEvent::MouseMove) {
      const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
      index = indexAt(pos);
      if (index.isValid()) part = cardAt(index.row()).partAt(cardRect(index.row()), pos, layoutDirection());
      // In the gaps between cards the row is dropped too, so moving about there equals the cleared
      // state and causes no repaint.
      if (part == TeacherNoteCard::Part::none) index = QPersistentModelIndex();
    }
    // Repaints only when the row or the part changes, not on every mouse move.
    if (index != hoveredIndex_ || part != hoveredPart_) {
      hoveredIndex_ = index;
      hoveredPart_ = part;
      viewport()->setCursor(part == TeacherNoteCard::Part::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
      viewport()->update();
    }
  }
  // The event still goes to the base class, which handles clicks, painting and scrolling.
  return QListView::viewportEvent(event);
}

}  // namespace quorvi
