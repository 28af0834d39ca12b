/*
 * Supplies, draws and handles taps on the student payment cards of a list. The model holds the
 * rows, and the delegate reads whole rows from it by row number rather than through item roles.
 * Painting and tap handling share `payRect()` and the same payable test, so the "Pay" button
 * reacts exactly where and when it is drawn. Taps go out through the two handlers given at
 * construction.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_student_list.h"

#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "features/finance/presentation/labels/payment_labels.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "l10n/app_localizations.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quorvi {

void PaymentsStudentListModel::setStudents(std::vector<TeacherPaymentStudent> students) {
  // A model reset makes attached views drop their selection and current item, so an identical list
  // is ignored.
  if (students == rows()) return;
  setRows(std::move(students));
}

// Offers only the name and the id; amounts and status reach the card through `model_->at()`, not
// through a role.
QVariant PaymentsStudentListModel::rowData(const TeacherPaymentStudent& s, int role) const {
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return s.student.name;
  if (role == Qt::UserRole) return s.student.id;
  return {};
}

// The view becomes the QObject parent and deletes the delegate with it. `model` is not owned and
// must be the view's own model: rows are looked up by `index.row()`, which a sorting or filtering
// proxy would shift.
PaymentsStudentCardDelegate::PaymentsStudentCardDelegate(PaymentsStudentListModel* model, QWidget* view, Handler onPay,
                                                         Handler onOpen)
    : QStyledItemDelegate(view), model_(model), view_(view), onPay_(std::move(onPay)), onOpen_(std::move(onOpen)) {}

// The gap below each card is part of the row's height; painting and hit testing both take it off
// again.
QSize PaymentsStudentCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {240, kCardHeight + kGap};
}

// Takes the full row rectangle, gap included. For a card from x = 0 with a width of 300, `right()`
// is 299, so the button starts at 299 - 12 - 72 = 215; right to left, it is mirrored to x = 13.
QRect PaymentsStudentCardDelegate::payRect(const QRect& item) const {
  const QRect card = item.adjusted(0, 0, 0, -kGap);
  const QRect logical(card.right() - 12 - 72, card.top() + (card.height() - 34) / 2, 72, 34);
  return QStyle::visualRect(view_->layoutDirection(), card, logical);
}

void PaymentsStudentCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto& s = model_->at(index.row());
  const auto& scheme = AppTheme::current().scheme;
  const auto semantic = AppSemanticColors::of(scheme);
  const bool en = payments_tabs_ui::isEnglish(view_);
  const auto dir = view_->layoutDirection();
  const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
  payments_tabs_ui::paintCard(*p, card);
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  const int align = Qt::AlignLeft | Qt::AlignVCenter;
  const PaymentStatus status = s.displayStatus();
  // Kept for any status not named below.
  QColor tone = scheme.onSurfaceVariant;
  if (status == PaymentStatus::paid) tone = semantic.paid;
  else if (status == PaymentStatus::overdue) tone = semantic.overdue;
  else if (status == PaymentStatus::pending || status == PaymentStatus::partial) tone = semantic.due;
  else if (status == PaymentStatus::credit) tone = semantic.credit;

  // Start: a status dot, the name and the group; end: the amount and "Pay".
  const QRect dot = QStyle::visualRect(dir, card, QRect(card.left() + 14, card.top() + 20, 10, 10));
  p->setPen(Qt::NoPen);
  p->setBrush(tone);
  p->drawEllipse(dot);
  const bool payable = s.hasPayableAmount();
  // Space held at the end of the card: 96 is the 72 px button with 12 px on both sides, 16 is a
  // plain margin when there is no button.
  const int endWidth = payable ? 96 : 16;
  // A payable row shows everything still owed: 200 remaining, 50 arrears and 30 additional dues
  // give 280. Otherwise it shows the credit if there is one, else the amount paid.
  const QString amount = payments_tabs_ui::money(payable ? s.remaining + s.previousArrears + s.additionalDuesRemaining
                                                         : (s.credit > 0 ? s.credit : s.paid),
                                                 s.currency, view_);
  QFont af = payments_tabs_ui::font(14, true);
  const int amountWidth = QFontMetrics(af).horizontalAdvance(amount) + 6;
  const int textStart = card.left() + 34;
  // The amount takes its full width first and the name and subtitle share what is left, elided to
  // fit. On a 400 px payable card with an `amountWidth` of 70, that leaves 400 - 34 - 96 - 70 - 16
  // = 184.
  const int textWidth = card.width() - 34 - endWidth - amountWidth - 16;
  QFont nf = payments_tabs_ui::font(15, true);
  const QRect nameRect = QStyle::visualRect(dir, card, QRect(textStart, card.top() + 10, textWidth, 24));
  p->setFont(nf);
  p->setPen(scheme.onSurface);
  p->drawText(nameRect, align, QFontMetrics(nf).elidedText(s.student.name, Qt::ElideRight, nameRect.width()));
  QFont sf = payments_tabs_ui::font(12);
  QString sub = paymentStatusLabel(status, AppLocalizations::of(view_));
  if (const auto g = s.groupLabel()) sub += QStringLiteral(" · ") + *g;
  const QRect subRect = QStyle::visualRect(dir, card, QRect(textStart, card.top() + 38, textWidth, 20));
  p->setFont(sf);
  p->setPen(scheme.onSurfaceVariant);
  p->drawText(subRect, align, QFontMetrics(sf).elidedText(sub, Qt::ElideRight, subRect.width()));
  const QRect amountRect =
      QStyle::visualRect(dir, card, QRect(card.right() - endWidth - amountWidth, card.top(), amountWidth, card.height()));
  p->setFont(af);
  // Follows the kind of amount shown, not the status, so it can differ from the dot's colour.
  p->setPen(payable ? semantic.overdue : (s.credit > 0 ? semantic.credit : semantic.paid));
  p->drawText(amountRect, Qt::AlignCenter, amount);
  if (payable) {
    const QRect pay = payRect(option.rect);
    QPainterPath path;
    path.addRoundedRect(QRectF(pay), 12, 12);
    p->fillPath(path, scheme.primary);
    p->setPen(scheme.onPrimary);
    p->setFont(payments_tabs_ui::font(13, true));
    p->drawText(pay, Qt::AlignCenter, en ? QStringLiteral("Pay") : QStringLiteral("دفع"));
  }
  p->restore();
}

// Acts on release only. Returning false leaves the event to the view, as happens for a release in
// the gap below the card.
bool PaymentsStudentCardDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease || !index.isValid()) return false;
  const auto pos = static_cast<QMouseEvent*>(event)->position().toPoint();
  const TeacherPaymentStudent student = model_->at(index.row());  // a handler may replace the rows
  // Tested before the card, which contains the button. A hit counts as handled even without a pay
  // handler, so it never opens the student; on a row with nothing payable the same spot belongs to
  // the card.
  if (student.hasPayableAmount() && payRect(option.rect).contains(pos)) {
    if (onPay_) onPay_(student);
    return true;
  }
  if (onOpen_ && option.rect.adjusted(0, 0, 0, -kGap).contains(pos)) {
    onOpen_(student);
    return true;
  }
  return false;
}

}  // namespace quorvi
