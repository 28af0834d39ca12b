/*
 * Shows a group's students for a month as painted cards in a scrolling list, under a header widget
 * that occupies item 0. The list turns its inputs into rows and passes them to the model; the
 * delegate sizes and paints the items and sends a tap on a card's pay area to record. The model
 * holds pointers to students inside the list's inputs, so replacing the inputs must be followed at
 * once by a refill. With no rows, a single message item follows the header.
 */
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_student_list.h"

#include "core/di/async_support.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <unordered_map>

namespace quorvi {

namespace gpt = group_payments_texts;

// The students run parallel to the rows, one pointer for each row in the same order. They are
// borrowed and must live until the next call.
void GroupPaymentsRowModel::setRows(std::vector<GroupPaymentRow> rows, std::vector<const Student*> students,
                                    QString emptyMessage, bool emptyForSearch) {
  // Items after the header go and come back; the header item (and the widget
  // the view holds on it) stays.
  const int old = rowCount() - 1;
  // With 3 rows the model has 4 items, so old is 3 and items 1 to 3 are removed. A model reset
  // would be shorter, but it would make the view drop its header widget.
  if (old > 0) {
    beginRemoveRows({}, 1, old);
    rows_.clear();
    students_.clear();
    endRemoveRows();
  }
  // At least one item goes in, the message item when there are no rows.
  const int next = std::max<int>(1, int(rows.size()));
  beginInsertRows({}, 1, next);
  rows_ = std::move(rows);
  students_ = std::move(students);
  emptyMessage_ = std::move(emptyMessage);
  emptyForSearch_ = emptyForSearch;
  endInsertRows();
}

int GroupPaymentsRowModel::rowCount(const QModelIndex& parent) const {
  // The header plus the rows, or plus one message item: 5 rows give 6 items and no rows give 2.
  // Items have no children.
  return parent.isValid() ? 0 : 1 + std::max<int>(1, int(rows_.size()));
}

QVariant GroupPaymentsRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Kind kind = kindAt(index.row());
  // Answered before the other roles because the delegate asks every item for its kind, the header
  // included.
  if (role == kindRole) return int(kind);
  // Stops the header and message items here, as they have no row or student to read.
  if (kind != Kind::row) return role == Qt::DisplayRole && kind == Kind::empty ? QVariant(emptyMessage_) : QVariant();
  const GroupPaymentRow& row = rowAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case nameRole: return studentAt(index.row()).name;
    case statusRole: return int(row.line.status);
    // Cards are painted, not built from widgets, so this text is how a screen reader learns the
    // name and status.
    case Qt::AccessibleTextRole:
      return studentAt(index.row()).name + u' ' + GroupPaymentStudentCard::statusLabel(row.line.status);
    default: return {};
  }
}

GroupPaymentsRowModel::Kind GroupPaymentsRowModel::kindAt(int item) const {
  if (item == 0) return Kind::header;
  return rows_.empty() ? Kind::empty : Kind::row;
}

GroupMonthPaymentsStudentList::GroupMonthPaymentsStudentList(Inputs inputs, QWidget* header, QWidget* parent)
    : QListView(parent), inputs_(std::move(inputs)), model_(new GroupPaymentsRowModel(this)), header_(header) {
  setObjectName(QStringLiteral("group-payments-student-list"));
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  // The header, the message and the cards differ in height, so the view has to ask for each size.
  setUniformItemSizes(false);
  setResizeMode(QListView::Adjust);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
  verticalScrollBar()->setSingleStep(24);
  setModel(model_);
  setItemDelegate(new GroupPaymentStudentCardDelegate(this, [this](int item) { record(item); }));
  refill();
  // Comes after setModel, as the widget is attached to a model index. The view takes ownership of
  // the header from here on.
  if (header_) setIndexWidget(model_->index(0), header_);
}

void GroupMonthPaymentsStudentList::update(Inputs inputs) {
  inputs_ = std::move(inputs);
  refill();
}

// A group without students wins over a search, since no query could find anyone there. A query of
// just spaces counts as no search.
QString GroupMonthPaymentsStudentList::emptyMessage(bool groupHasStudents, const QString& searchQuery) {
  const AppLocalizations& l10n = AppLocalizations::current();
  if (!groupHasStudents) return l10n.text(gpt::emptyGroup);
  if (!searchQuery.trimmed().isEmpty()) return l10n.text(gpt::emptySearch);
  return l10n.text(gpt::emptyFilters);
}

void GroupMonthPaymentsStudentList::refill() {
  std::vector<GroupPaymentRow> rows = GroupPaymentRows::buildRows(inputs_.groupId, inputs_.searchQuery,
                                                                  inputs_.snapshots, inputs_.students,
                                                                  inputs_.selectedFilter);
  std::unordered_map<QString, const Student*> byId;
  byId.reserve(inputs_.students.size());
  // The map points into inputs_.students, not into copies. If an id occurs twice, the first
  // student is kept.
  for (const Student& s : inputs_.students) byId.emplace(s.id, &s);
  std::vector<const Student*> students;
  students.reserve(rows.size());
  // Built before the rows are moved away below. The rows come from the same students, so each id
  // is expected in the map; at would throw on one that isn't.
  for (const GroupPaymentRow& row : rows) students.push_back(byId.at(row.line.studentId));
  model_->setRows(std::move(rows), std::move(students),
                  emptyMessage(!inputs_.students.empty(), inputs_.searchQuery),
                  !inputs_.searchQuery.trimmed().isEmpty());
  // Row and header heights may have changed with the new content.
  doItemsLayout();
}

// Opens the payment for a card and completes when nothing is left to wait for. A header, a message
// item or an empty openPayment completes at once. After a saved payment it shows the success
// message, then waits for onRecorded.
QFuture<void> GroupMonthPaymentsStudentList::record(int item) {
  if (item < 1 || model_->kindAt(item) != GroupPaymentsRowModel::Kind::row || !inputs_.openPayment)
    return readyFuture();
  const GroupPaymentRow& row = model_->rowAt(item);
  // A copy, as the list may be refilled while the payment is open and the model's pointers would
  // then lead to other data.
  const Student student = model_->studentAt(item);
  const GroupPaymentAction action = GroupPaymentsServices::actionFor(row.line, inputs_.groupName, *row.snapshot,
                                                                     student, inputs_.selectedMonth);
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  // The payment can outlast the list, so the handler checks a guarded pointer instead of using
  // this.
  QPointer<GroupMonthPaymentsStudentList> self(this);
  // Copied so that the handler doesn't depend on inputs_, which an update may replace in the
  // meantime.
  auto onRecorded = inputs_.onRecorded;
  whenFinished(inputs_.openPayment(this, action), [self, promise, onRecorded, name = student.name](QFuture<bool> f) {
    bool saved = false;
    // A cancelled future may carry neither an error nor a result, so the result count is checked
    // before result is read.
    if (!futureError(f) && f.resultCount() > 0) saved = f.result();
    // Only while the page is still shown.
    if (!saved || !self || !self->isVisible()) {
      promise->finish();
      return;
    }
    QString text = AppLocalizations::of(self).text(gpt::recorded);
    text.replace(QStringLiteral("{name}"), name);
    AppSnackBar::showSuccess(self, text);
    if (!onRecorded) {
      promise->finish();
      return;
    }
    // The returned future stays open until the owner's own work after the payment is done.
    whenFinished(onRecorded(), [promise](const QFuture<void>&) { promise->finish(); });
  });
  return promise->future();
}

void GroupMonthPaymentsStudentList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Item widths come from the viewport, and the header's height may depend on its width, so the
  // hints are asked for again.
  doItemsLayout();
}

void GroupMonthPaymentsStudentList::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  // The message text is stored in the model as a finished string, so refilling is what translates
  // it.
  if (event->type() == QEvent::LanguageChange) refill();
}

GroupPaymentStudentCardDelegate::GroupPaymentStudentCardDelegate(GroupMonthPaymentsStudentList* list,
                                                                 std::function<void(int)> onPay)
    : QStyledItemDelegate(list), list_(list), onPay_(std::move(onPay)) {}

QSize GroupPaymentStudentCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  // Follows the viewport but never goes under 200: a viewport of 150 gives 200, one of 360 gives
  // 360.
  const int width = std::max(200, list_->viewport()->width());
  const auto kind = GroupPaymentsRowModel::Kind(index.data(GroupPaymentsRowModel::kindRole).toInt());
  if (kind == GroupPaymentsRowModel::Kind::header) {
    QWidget* header = list_->header();
    if (!header) return {width, 0};
    const int h = header->hasHeightForWidth() ? header->heightForWidth(width) : header->sizeHint().height();
    // The gap below an item is part of its height; paint, updateEditorGeometry and editorEvent
    // take it off again.
    return {width, h + GroupPaymentStudentCard::kGap};
  }
  // Tall enough for what paint draws: the symbol from 20 to 76 and the message from 80 to 140.
  if (kind == GroupPaymentsRowModel::Kind::empty) return {width, 160};
  return {width, GroupPaymentStudentCard::kHeight + GroupPaymentStudentCard::kGap};
}

void GroupPaymentStudentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  const auto kind = GroupPaymentsRowModel::Kind(index.data(GroupPaymentsRowModel::kindRole).toInt());
  // The header is a real widget that paints itself.
  if (kind == GroupPaymentsRowModel::Kind::header) return;
  const auto& scheme = AppTheme::current().scheme;
  if (kind == GroupPaymentsRowModel::Kind::empty) {
    const GroupPaymentsRowModel* model = list_->rowModel();
    painter->save();
    painter->setPen(scheme.onSurfaceVariant);
    painter->setFont(payments_tabs_ui::font(40));
    const QRect r = option.rect;
    // A magnifier with a cross for a search, a group of people otherwise.
    painter->drawText(QRect(r.left(), r.top() + 20, r.width(), 56), Qt::AlignCenter,
                      model->emptyForSearch() ? QStringLiteral("🔍✕") : QStringLiteral("👥"));
    painter->setFont(payments_tabs_ui::font(14));
    painter->drawText(QRect(r.left() + 16, r.top() + 80, r.width() - 32, 60), Qt::AlignHCenter | Qt::TextWordWrap,
                      model->emptyMessage());
    painter->restore();
    return;
  }
  const QRect card = option.rect.adjusted(0, 0, 0, -GroupPaymentStudentCard::kGap);
  const GroupPaymentsRowModel* model = list_->rowModel();
  GroupPaymentStudentCard::paint(*painter, card, model->studentAt(index.row()), model->rowAt(index.row()).line,
                                 list_->selectedMonth(), option.palette, list_->layoutDirection());
}

void GroupPaymentStudentCardDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                           const QModelIndex&) const {
  // The view also places its index widgets through this method, so this keeps the header clear of
  // the gap below it.
  editor->setGeometry(option.rect.adjusted(0, 0, 0, -GroupPaymentStudentCard::kGap));
}

bool GroupPaymentStudentCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  const auto kind = GroupPaymentsRowModel::Kind(index.data(GroupPaymentsRowModel::kindRole).toInt());
  // Checked before the status is read: other kinds return no status, which toInt would turn into
  // 0.
  if (kind != GroupPaymentsRowModel::Kind::row) return false;
  const auto status = PaymentStatus(index.data(GroupPaymentsRowModel::statusRole).toInt());
  if (!GroupPaymentStudentCard::hasPayAction(status)) return false;
  // The same card rectangle and layout direction as in paint, so the area that reacts is the one
  // drawn. A change to one needs the same change in the other.
  const QRect card = option.rect.adjusted(0, 0, 0, -GroupPaymentStudentCard::kGap);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (!GroupPaymentStudentCard::payRect(card, list_->layoutDirection()).contains(mouse->position().toPoint()))
    return false;
  if (onPay_) onPay_(index.row());
  // True marks the release as handled; each refusal above returns false and leaves the event to
  // the view.
  return true;
}

}  // namespace quorvi
