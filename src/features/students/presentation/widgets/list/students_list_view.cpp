/*
 * Shows the students as a QListView of painted cards. The model owns the students, the delegate
 * turns a row into a card picture, and the view chooses between one column and a wrapping grid by
 * its own width. Setting students resets the model, after which the view asks the delegate for
 * sizes and painting again. Card pictures are kept in the application-wide QPixmapCache, and a
 * click is resolved to a student through the model before the callback runs.
 */
#include "features/students/presentation/widgets/list/students_list_view.h"

#include "core/theme/app_theme.h"
#include "features/students/presentation/widgets/list/student_card.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>

namespace quorvi {

// ---- Model -------------------------------------------------------------------

void StudentsListModel::setStudents(std::vector<Student> students) {
  // The vector is replaced between the two reset calls so that attached views drop their old
  // indexes. Pointers from studentAt refer into the old vector and must not be kept across this
  // call.
  beginResetModel();
  students_ = std::move(students);
  endResetModel();
}

const Student* StudentsListModel::studentAt(int row) const {
  // This also covers row -1 of an invalid index, so data and the delegate only have to test for
  // null.
  if (row < 0 || row >= int(students_.size())) return nullptr;
  return &students_[size_t(row)];
}

int StudentsListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : int(students_.size());
}

QVariant StudentsListModel::data(const QModelIndex& index, int role) const {
  const Student* student = studentAt(index.row());
  if (!student) return {};
  // The delegate draws from the Student itself; this text serves accessibility tools and the
  // view's keyboard search.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return student->name;
  if (role == kStudentIdRole) return student->id;
  return {};
}

// ---- Delegate ----------------------------------------------------------------

StudentCardDelegate::StudentCardDelegate(StudentsListView* view) : QStyledItemDelegate(view), view_(view) {}

QSize StudentCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  if (view_->isGrid()) {
    // The gap is part of the cell, so a card of 380 by 112 takes 396 by 128. cardRect takes off
    // again what is added here.
    return {StudentCard::kWideWidth + StudentsListView::kGap, StudentCard::kHeight + StudentsListView::kGap};
  }
  return {std::max(1, view_->viewport()->width()), StudentCard::kHeight + StudentsListView::kGap};
}

QRect StudentCardDelegate::cardRect(const QRect& itemRect) const {
  const bool grid = view_->isGrid();
  QRect card(itemRect.topLeft(), QSize(grid ? StudentCard::kWideWidth : itemRect.width(), StudentCard::kHeight));
  // The gap belongs to the end side of the row's rectangle.
  if (grid && view_->layoutDirection() == Qt::RightToLeft) card.moveRight(itemRect.right());
  return card;
}

void StudentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const StudentsListModel*>(index.model());
  const Student* student = model ? model->studentAt(index.row()) : nullptr;
  if (!student) return;
  const QRect card = cardRect(option.rect);
  const bool hovered = option.state & QStyle::State_MouseOver;
  const AppLocalizations& l10n = AppLocalizations::of(view_);
  const qreal ratio = view_->devicePixelRatioF();
  // Each card is drawn once into a cached picture: scrolling and typing in
  // the search field repaint the same cards many times over.
  const AppTheme& theme = AppTheme::current();
  // A change in any of these values gives a new key and so a new picture; the old one stays until
  // the cache needs room. The student's id is not included, so students with equal values share a
  // picture.
  const size_t hash = qHashMulti(0, student->name, student->grade.value_or(QString()), student->enrollmentType,
                                 student->paymentType, student->groupIds.size(), card.width(), card.height(),
                                 int(view_->layoutDirection()), hovered, l10n.localeName(), theme.family,
                                 theme.scheme.isDark(), theme.scheme.primary.rgba(), ratio);
  const QString key = QStringLiteral("student-card-") + QString::number(quint64(hash), 36);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    // The pixmap is sized in device pixels: a card of 380 by 112 at ratio 2 becomes 760 by 224.
    // Setting the ratio lets the card still be painted in logical units.
    picture = QPixmap((QSizeF(card.size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, and the area outside the rounded corners must stay
    // see-through.
    picture.fill(Qt::transparent);
    QPainter cardPainter(&picture);
    // Painted at the origin, so the same picture fits wherever the row is scrolled to.
    StudentCard::paint(cardPainter, QRectF(QPointF(0, 0), QSizeF(card.size())), *student, l10n,
                       view_->layoutDirection(), hovered);
    cardPainter.end();
    QPixmapCache::insert(key, picture);
  }
  painter->drawPixmap(card.topLeft(), picture);
}

// ---- View --------------------------------------------------------------------

StudentsListView::StudentsListView(std::function<void(const Student&)> onOpen, QWidget* parent)
    : QListView(parent), onOpen_(std::move(onOpen)), model_(new StudentsListModel(this)),
      delegate_(new StudentCardDelegate(this)) {
  setObjectName(QStringLiteral("StudentsListView"));
  setModel(model_);
  setItemDelegate(delegate_);
  setFrameShape(QFrame::NoFrame);
  setViewMode(QListView::ListMode);
  setResizeMode(QListView::Adjust);
  // Lets the view measure one row for all of them, which holds because sizeHint ignores the index.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalScrollBar()->setSingleStep(24);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  // Room for a few screens of cached cards.
  QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 40 * 1024));
  applyLayoutMode();
  connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
    // The student passed on lives in the model, so the callback may use the reference only until
    // the next setStudents.
    const Student* student = model_->studentAt(index.row());
    if (student && onOpen_) onOpen_(*student);
  });
}

void StudentsListView::setStudents(std::vector<Student> students) { model_->setStudents(std::move(students)); }

QRect StudentsListView::cardRectOf(int row) const {
  const QModelIndex index = model_->index(row);
  if (!index.isValid()) return {};
  return delegate_->cardRect(visualRect(index));
}

void StudentsListView::applyLayoutMode() {
  // grid_ remembers the mode last applied, while isGrid answers for the current width; resizeEvent
  // compares the two.
  grid_ = isGrid();
  // The narrow list lays out one card under the other; the grid wraps.
  setFlow(grid_ ? QListView::LeftToRight : QListView::TopToBottom);
  setWrapping(grid_);
  scheduleDelayedItemsLayout();
}

void StudentsListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Shrinking from 700 to 640 leaves grid_ true while isGrid is false, so the mode is switched. A
  // grid that stays a grid is left to the Adjust resize mode.
  if (grid_ != isGrid()) {
    applyLayoutMode();
  } else if (!grid_) {
    // Full-width cards follow the width.
    scheduleDelayedItemsLayout();
  }
}

void StudentsListView::updateGeometries() {
  // The base class sets the scroll range itself, so it must run before the range is replaced
  // below.
  QListView::updateGeometries();
  QScrollBar* bar = verticalScrollBar();
  if (model_->rowCount() == 0) return;
  // Room under the last card for the floating button; none is needed while
  // the cards and the room fit without scrolling.
  const int content = contentsSize().height();
  // Ten rows in one column are 1280 high; in a viewport of 600 the range ends at 1280 + 100 - 600
  // = 780. A negative result becomes 0, which means no scrolling.
  bar->setRange(0, std::max(0, content + kBottomRoom - viewport()->height()));
}

void StudentsListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange ||
      event->type() == QEvent::PaletteChange) {
    // Repainting is enough here, as locale, direction and dark mode are part of the picture key.
    viewport()->update();
  }
  QListView::changeEvent(event);
}

}  // namespace quorvi
