/*
 * Draws students' additional dues as cards in one list view, without creating a widget per row.
 * The model holds pointers to the rows and shares ownership of the vector behind them; the
 * delegate looks each row up by number and paints name, due, status badge and amount. Positions
 * are worked out left to right and then mirrored for Arabic. makeAdditionalDuesHistoryList joins
 * model, view and delegate and passes clicks on as row numbers.
 */
#include "features/finance/presentation/widgets/additional_dues_history/additional_dues_history_list.h"

#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/finance/presentation/widgets/common/payment_status_badge.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyledItemDelegate>

namespace quorvi {

namespace {

// A row is 68 + 8 = 76 pixels high; paint() takes the 8 off again at the bottom, which leaves the
// space between cards.
constexpr int kDuesHistoryCardHeight = 68;
constexpr int kDuesHistoryGap = 8;

class AdditionalDuesHistoryDelegate final : public QStyledItemDelegate {
public:
  // One badge serves all rows, so its first status is just a start value that paint() replaces. It
  // is a member without a parent, destroyed with the delegate.
  AdditionalDuesHistoryDelegate(AdditionalDuesHistoryModel* model, QWidget* view)
      : QStyledItemDelegate(view), model_(model), view_(view), badge_(PaymentStatus::pending) {
    badge_.setAttribute(Qt::WA_DontShowOnScreen);
  }

  // The size is the same for each row, which the view's uniform item sizes setting depends on.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {240, kDuesHistoryCardHeight + kDuesHistoryGap};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const StudentAdditionalDueView& item = model_->at(index.row());
    const auto& scheme = AppTheme::current().scheme;
    const auto dir = view_->layoutDirection();
    const QRect card = option.rect.adjusted(0, 0, 0, -kDuesHistoryGap);
    payments_tabs_ui::paintCard(*p, card);
    // The view uses the same painter for the following rows, so font, pen and render hint must be
    // put back at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);

    // Direction and status are set before sizeHint() is read, so the measurement belongs to this
    // row and not to the one painted before.
    badge_.setLayoutDirection(dir);
    badge_.setStatus(item.balance.status);
    const QSize badgeSize = badge_.sizeHint();
    const QString amount = payments_tabs_ui::money(item.assignment.obligation.originalAmount,
                                                   item.assignment.obligation.currency, view_);
    const QFont af = payments_tabs_ui::font(14, true);
    // The end column fits the wider of badge and amount, and the text gets the rest. With a card
    // of 400, a badge of 70 and an amount of 90, endWidth is 94 and textWidth is 400 - 32 - 94 -
    // 12 = 262. On a very narrow card the width stops at 0 instead of going negative.
    const int endWidth = std::max(badgeSize.width(), QFontMetrics(af).horizontalAdvance(amount)) + 4;
    const int textStart = card.left() + 16;
    const int textWidth = std::max(0, card.width() - 32 - endWidth - 12);
    const int align = int(startSide(dir) | Qt::AlignVCenter);

    const QFont nf = payments_tabs_ui::font(15, true);
    p->setFont(nf);
    p->setPen(scheme.onSurface);
    // visualRect mirrors the box inside the card for right-to-left: in that 400 wide card, a box
    // 16 from the left edge ends up 16 from the right edge.
    p->drawText(QStyle::visualRect(dir, card, QRect(textStart, card.top() + 10, textWidth, 24)), align,
                QFontMetrics(nf).elidedText(model_->studentName(index.row()), Qt::ElideRight, textWidth));
    const QFont sf = payments_tabs_ui::font(13);
    p->setFont(sf);
    p->setPen(scheme.onSurfaceVariant);
    p->drawText(QStyle::visualRect(dir, card, QRect(textStart, card.top() + 36, textWidth, 20)), align,
                QFontMetrics(sf).elidedText(item.assignment.issue.nameSnapshot, Qt::ElideRight, textWidth));

    const int endLeft = card.right() - 16 - endWidth;
    const QRect badgeRect =
        QStyle::visualRect(dir, card, QRect(endLeft + endWidth - badgeSize.width(), card.top() + 10, badgeSize.width(),
                                            badgeSize.height()));
    badge_.resize(badgeSize);
    // The badge draws itself into a clear pixmap, so only the pill shows.
    const qreal ratio = view_->devicePixelRatioF();
    // The pixmap is sized in device pixels to stay sharp: at a ratio of 2, a 70 by 24 badge gets
    // 140 by 48 pixels and is still drawn as 70 by 24.
    QPixmap pill(badgeSize * ratio);
    pill.setDevicePixelRatio(ratio);
    pill.fill(Qt::transparent);
    badge_.render(&pill, QPoint(), QRegion(), QWidget::DrawChildren);
    p->drawPixmap(badgeRect.topLeft(), pill);
    p->setFont(af);
    p->setPen(scheme.onSurface);
    const QRect amountRect = QStyle::visualRect(dir, card, QRect(endLeft, card.top() + 36, endWidth, 22));
    p->drawText(amountRect, endSide(dir) | Qt::AlignVCenter, amount);
    p->restore();
  }

private:
  AdditionalDuesHistoryModel* model_;
  QWidget* view_;
  mutable PaymentStatusBadge badge_;
};

}  // namespace

AdditionalDuesHistoryModel::AdditionalDuesHistoryModel(NameLookup nameOf, QObject* parent)
    : QAbstractListModel(parent), nameOf_(std::move(nameOf)) {}

// The rows point into the vector held by `owner`, so the two must belong together and are replaced
// together. Between the two moves rows_ may hold dangling pointers; nothing reads them before the
// reset ends.
void AdditionalDuesHistoryModel::setRows(std::shared_ptr<const std::vector<StudentAdditionalDueView>> owner,
                                         std::vector<const StudentAdditionalDueView*> rows) {
  beginResetModel();
  owner_ = std::move(owner);
  rows_ = std::move(rows);
  endResetModel();
}

// Without a lookup function the student's id stands in for the name.
QString AdditionalDuesHistoryModel::studentName(int row) const {
  const QString& id = at(row).assignment.studentId;
  return nameOf_ ? nameOf_(id) : id;
}

// The cards are not drawn from this text; it serves accessibility and other readers of the model,
// as the name and the due joined by a dot.
QVariant AdditionalDuesHistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return studentName(index.row()) + QStringLiteral(" · ") + at(index.row()).assignment.issue.nameSnapshot;
  return {};
}

QListView* makeAdditionalDuesHistoryList(AdditionalDuesHistoryModel* model, std::function<void(int row)> onOpen,
                                         QWidget* parent) {
  auto* list = new QListView(parent);
  list->setObjectName(QStringLiteral("additional-dues-history-list"));
  list->setModel(model);
  list->setUniformItemSizes(true);
  list->setFrameShape(QFrame::NoFrame);
  // Rows cannot be selected, but the clicked signal is still sent, and that is what opens a row.
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
  list->setCursor(Qt::PointingHandCursor);
  // The view takes ownership of neither delegate nor model. The delegate is freed as the list's
  // child, while the model belongs to the caller and must outlive the painting.
  list->setItemDelegate(new AdditionalDuesHistoryDelegate(model, list));
  // The row number is valid only for the model's present rows; after setRows() the same number can
  // mean another due, so it should be resolved at once.
  QObject::connect(list, &QListView::clicked, list, [open = std::move(onOpen)](const QModelIndex& index) {
    if (open && index.isValid()) open(index.row());
  });
  return list;
}

}  // namespace quorvi
