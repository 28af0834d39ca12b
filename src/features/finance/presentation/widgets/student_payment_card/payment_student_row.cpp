/*
 * Paints each student of a payments list as a card and turns mouse releases on it into pay or open
 * calls. No widgets exist per row: the view asks sizeHint for the height, paint draws into that
 * rectangle, and editorEvent works out again from the same rectangle what was hit. The three
 * therefore have to agree on the insets, on kGap and on payRect. Positions are computed left to
 * right and then mirrored for right-to-left views. Row data comes straight from the list model by
 * row number, so the indexes must belong to that model and not to a proxy over it.
 */
#include "features/finance/presentation/widgets/student_payment_card/payment_student_row.h"

#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_list.h"
#include "l10n/app_localizations.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace quorvi {

namespace {

// Fixed in light and dark alike, unlike the muted and credit colours, which come from the scheme.
const QColor kStudentCardAmber(0xFFE08E0B);
const QColor kStudentCardRed(0xFFD33A3A);
const QColor kStudentCardGreen(0xFF1C9A66);

// Sized in pixels because the card's rectangles are fixed pixel heights. The family is read from
// the current theme at each call, so a theme change shows with the next paint.
QFont studentCardFont(int pixels, bool bold = false) {
  QFont f = AppTheme::current().textTheme.bodyMedium.font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

}  // namespace

// Pending and partial look the same on purpose of this mapping: both read as a payment due. An
// unknown status falls back to "No dues" in the muted colour.
PaymentStudentStatusStyle paymentStudentStatusStyle(const TeacherPaymentStudent& student, const AppColorScheme& scheme,
                                                    bool english) {
  const auto pick = [english](const char16_t* ar, const char16_t* en) {
    return QString::fromUtf16(english ? en : ar);
  };
  switch (student.displayStatus()) {
    case PaymentStatus::pending:
    case PaymentStatus::partial:
      return {pick(u"عليه دفع", u"Payment due"), kStudentCardAmber};
    case PaymentStatus::overdue:
      return {pick(u"متأخر", u"Overdue"), kStudentCardRed};
    case PaymentStatus::paid:
      return {pick(u"تم الدفع", u"Paid"), kStudentCardGreen};
    case PaymentStatus::exempt:
      return {pick(u"معفي", u"Exempt"), scheme.onSurfaceVariant};
    case PaymentStatus::credit:
      return {pick(u"رصيد لصالح الطالب", u"Student credit"), scheme.primary};
    case PaymentStatus::noDue:
    default:
      return {pick(u"لا توجد مستحقات", u"No dues"), scheme.onSurfaceVariant};
  }
}

// The view becomes the delegate's parent and so deletes it. The model is only pointed to and must
// stay alive as long as rows are painted or clicked.
PaymentStudentRow::PaymentStudentRow(PaymentsStudentListModel* model, QWidget* view, QString baseCurrency,
                                     Handler onPay, Handler onOpen)
    : QStyledItemDelegate(view),
      model_(model),
      view_(view),
      baseCurrency_(std::move(baseCurrency)),
      onPay_(std::move(onPay)),
      onOpen_(std::move(onOpen)) {}

// Asked by both paint and editorEvent, so the button is drawn exactly where a click on it counts.
bool PaymentStudentRow::canRecordPayment(const TeacherPaymentStudent& student) {
  return student.hasPayableAmount() && student.displayStatus() != PaymentStatus::exempt;
}

// The base currency is read at each call, so a value given to setBaseCurrency shows once the row
// is painted again.
QString PaymentStudentRow::arrearsText(const TeacherPaymentStudent& student) const {
  if (student.previousArrears <= 0) return {};
  const AppLocalizations& l10n = AppLocalizations::of(view_);
  // Arrears are kept in the base currency, whatever the line's currency.
  return l10n.pick(u"متأخر سابق", u"Previous arrears") + u' ' +
         MoneyText::textFor(student.previousArrears, baseCurrency_, l10n.localeName());
}

// With 200 remaining the card shows 200; with nothing remaining and 300 paid it shows 300, which
// paint colours green by the same test.
QString PaymentStudentRow::amountText(const TeacherPaymentStudent& student) const {
  const QString language = AppLocalizations::of(view_).localeName();
  return MoneyText::textFor(student.remaining > 0 ? student.remaining : student.paid, student.currency, language);
}

// For an item at 0, 0 that is 360 by 82, the card runs from x 16 to 343 and the button from 275 to
// 330, 12 pixels inside the card's end. The offset of 21 centres its 32 pixels in the plain height
// of 74; on a taller card with arrears it stays level with the amount.
QRect PaymentStudentRow::payRect(const QRect& item) const {
  const QRect card = item.adjusted(16, 0, -16, -kGap);
  const QRect logical(card.right() - 12 - 56, card.top() + 21, 56, 32);
  return QStyle::visualRect(view_->layoutDirection(), card, logical);
}

// A plain row takes 74 + 8 = 82 pixels and one with arrears 74 + 20 + 8 = 102. Heights differ
// between rows, so the view must not treat them as uniform. The arrears test has to match the one
// in paint, or the extra line would have no room.
QSize PaymentStudentRow::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const bool arrears = index.isValid() && model_->at(index.row()).previousArrears > 0;
  return {280, kCardHeight + (arrears ? kArrearsLine : 0) + kGap};
}

void PaymentStudentRow::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const TeacherPaymentStudent& s = model_->at(index.row());
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const AppLocalizations& l10n = AppLocalizations::of(view_);
  const Qt::LayoutDirection dir = view_->layoutDirection();
  const QRect card = option.rect.adjusted(16, 0, -16, -kGap);
  const auto style = paymentStudentStatusStyle(s, scheme, l10n.isEnglish());
  const bool canPay = canRecordPayment(s);
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half pixel inset puts the one pixel border on whole pixels, which keeps it sharp under
  // antialiasing.
  path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  p->fillPath(path, scheme.surfaceContainerLow);
  p->setPen(QPen(scheme.outlineVariant, 1));
  p->drawPath(path);

  // Avatar: the name's first character on the status colour at 14 %.
  const QRect avatar = QStyle::visualRect(dir, card, QRect(card.left() + 12, card.top() + 19, 34, 34));
  p->setPen(Qt::NoPen);
  p->setBrush(AppColorScheme::withOpacity(style.colour, 0.14));
  p->drawEllipse(avatar);
  const QString trimmed = s.student.name.trimmed();
  // A character outside the basic plane takes two QChars, and cutting after the first would leave
  // half of it. A blank name gives "?".
  const QString initial = trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(trimmed.at(0).isHighSurrogate() ? 2 : 1);
  p->setFont(studentCardFont(15, true));
  p->setPen(style.colour);
  p->drawText(avatar, Qt::AlignCenter, initial);

  const int align = startSide(dir) | Qt::AlignVCenter;
  const QString amount = amountText(s);
  const QFont amountFont = studentCardFont(14, true);
  const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount) + 8;
  // With the button, 80 is its 56 pixels plus 12 on either side; without it only the margin of 12
  // remains.
  const int endWidth = canPay ? 80 : 12;
  const int textStart = card.left() + 56;
  // What is left after avatar, amount and button: a card 328 wide with an amount of 70 and a
  // button leaves 328 - 56 - 80 - 70 - 12 = 110. The floor of 40 keeps the width positive on very
  // narrow cards.
  const int textWidth = std::max(40, card.width() - 56 - endWidth - amountWidth - 12);
  const QFont nameFont = studentCardFont(15, true);
  const QRect nameRect = QStyle::visualRect(dir, card, QRect(textStart, card.top() + 12, textWidth, 24));
  p->setFont(nameFont);
  p->setPen(scheme.onSurface);
  p->drawText(nameRect, align, QFontMetrics(nameFont).elidedText(s.student.name, Qt::ElideRight, nameRect.width()));

  // Status dot and label, then the group (or the grade).
  const QRect dot = QStyle::visualRect(dir, card, QRect(textStart, card.top() + 45, 6, 6));
  p->setPen(Qt::NoPen);
  p->setBrush(style.colour);
  p->drawEllipse(dot);
  // The group's label is preferred and the grade stands in when there is none; text that is blank
  // after trimming draws nothing.
  QString detail = s.groupLabel().value_or(s.student.grade.value_or(QString())).trimmed();
  const QFont small = studentCardFont(12, true);
  const QRect statusRect = QStyle::visualRect(dir, card, QRect(textStart + 10, card.top() + 38, textWidth - 10, 20));
  p->setFont(small);
  p->setPen(style.colour);
  const QString statusText = style.label;
  p->drawText(statusRect, align, statusText);
  if (!detail.isEmpty()) {
    // Measured in the bold font the status was drawn with, so that the detail begins right behind
    // it. The status is drawn whole and only the detail is shortened.
    const int used = QFontMetrics(small).horizontalAdvance(statusText);
    const QRect groupRect =
        QStyle::visualRect(dir, card, QRect(textStart + 10 + used, card.top() + 38, textWidth - 10 - used, 20));
    p->setFont(studentCardFont(12));
    p->setPen(scheme.onSurfaceVariant);
    p->drawText(groupRect, align,
                QFontMetrics(p->font()).elidedText(QStringLiteral("  ·  ") + detail, Qt::ElideRight, groupRect.width()));
  }
  if (s.previousArrears > 0) {
    // This line lies below the amount, which ends 53 pixels down, so it may use the amount's width
    // as well. It ends at 80, inside the 94 of a card with arrears.
    const QRect arrearsRect = QStyle::visualRect(dir, card, QRect(textStart, card.top() + 62, textWidth + amountWidth, 18));
    p->setFont(studentCardFont(12, true));
    p->setPen(scheme.error);
    p->drawText(arrearsRect, align, arrearsText(s));
  }

  const QRect amountRect = QStyle::visualRect(
      dir, card, QRect(card.right() - endWidth - amountWidth, card.top() + 21, amountWidth, 32));
  p->setFont(amountFont);
  p->setPen(s.remaining > 0 ? scheme.onSurface : kStudentCardGreen);
  p->drawText(amountRect, Qt::AlignCenter, amount);
  if (canPay) {
    // The same rectangle that editorEvent tests; a radius of 16 on a height of 32 gives round
    // ends.
    const QRect pay = payRect(option.rect);
    QPainterPath button;
    button.addRoundedRect(QRectF(pay), 16, 16);
    p->fillPath(button, scheme.secondaryContainer);
    p->setPen(scheme.onSecondaryContainer);
    p->setFont(studentCardFont(13, true));
    p->drawText(pay, Qt::AlignCenter, l10n.pick(u"دفع", u"Pay"));
  }
  p->restore();
}

bool PaymentStudentRow::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease || !index.isValid()) return false;
  const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
  const TeacherPaymentStudent student = model_->at(index.row());  // a handler may replace the rows
  // Checked before the card as a whole, which contains the button: the other way round a click on
  // the button would open the student. The click is used up even without a pay handler. If nothing
  // can be paid, the same spot opens the card.
  if (canRecordPayment(student) && payRect(option.rect).contains(pos)) {
    if (onPay_) onPay_(student);
    return true;
  }
  // The insets of the painted card, so clicks in the side margins or in the gap between two cards
  // do nothing.
  if (onOpen_ && option.rect.adjusted(16, 0, -16, -kGap).contains(pos)) {
    onOpen_(student);
    return true;
  }
  return false;
}

}  // namespace quorvi
