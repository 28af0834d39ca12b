/*
 * Builds a card that explains a single payment from its ledger trace, top to bottom in one
 * constructor, and paints the rounded panel behind it. One classification of the trace drives both
 * the icon and the wording of the status chip, and the wording is used again in the accessible
 * name. Optional parts appear only when the trace has something for them. The contents are fixed
 * at construction, so a changed trace needs a new card; only the panel colours are read again on
 * each paint.
 */
#include "features/finance/presentation/widgets/credit_timeline/credit_payment_trace_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/finance/presentation/labels/payment_labels.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_views.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

// Exactly one status applies to a payment. The values are listed in the order in which
// creditTraceStatusOf tests them.
enum class CreditTraceStatus { cancelled, refunded, notUsed, usedInFull, partiallyUsed };

// The first matching test wins, so the order carries meaning. Deletion outranks everything, and a
// refund is tested before use: a payment with 700 allocated, 300 refunded and nothing remaining
// reads as refunded, not as used in full.
CreditTraceStatus creditTraceStatusOf(const CreditPaymentTrace& trace) {
  if (trace.isDeleted) return CreditTraceStatus::cancelled;
  const bool refunded = std::any_of(trace.reversals.begin(), trace.reversals.end(),
                                    [](const CreditReversalTrace& r) { return r.kind == CreditReversalKind::refund; });
  // A refund alone is not enough. While money remains, the payment falls through to the tests on
  // how much was used.
  if (refunded && trace.remainingAmount() == 0) return CreditTraceStatus::refunded;
  if (trace.allocatedAmount == 0) return CreditTraceStatus::notUsed;
  // Zero and anything below it count as used in full. With 1000 paid, 400 allocated and 600
  // remaining, this test fails and the payment is partially used.
  if (trace.remainingAmount() < 1) return CreditTraceStatus::usedInFull;
  return CreditTraceStatus::partiallyUsed;
}

// The switch has no default, so a compiler can warn when a new status lacks an icon. The return
// after it covers values outside the enumeration.
MaterialIcon creditTraceIconOf(CreditTraceStatus status) {
  switch (status) {
    case CreditTraceStatus::cancelled: return payment_history::icons::blocked;
    case CreditTraceStatus::refunded: return payment_history::icons::undo;
    case CreditTraceStatus::notUsed: return payment_history::icons::wallet;
    case CreditTraceStatus::usedInFull: return payment_history::icons::checkCircle;
    case CreditTraceStatus::partiallyUsed: return payment_history::icons::receipt;
  }
  return payment_history::icons::wallet;
}

}  // namespace

// Shares its classification with the chip's icon, so the two cannot disagree. A new status needs a
// case both here and in creditTraceIconOf.
QString CreditPaymentTraceCard::statusText(const CreditPaymentTrace& trace, const AppLocalizations& l10n) {
  switch (creditTraceStatusOf(trace)) {
    case CreditTraceStatus::cancelled: return l10n.pick(u"ملغي", u"Cancelled");
    case CreditTraceStatus::refunded: return l10n.pick(u"مسترد", u"Refunded");
    case CreditTraceStatus::notUsed: return l10n.pick(u"غير مستخدم", u"Not used");
    case CreditTraceStatus::usedInFull: return l10n.pick(u"مستخدم بالكامل", u"Used in full");
    case CreditTraceStatus::partiallyUsed: return l10n.pick(u"مستخدم جزئيًا", u"Partially used");
  }
  return {};
}

CreditPaymentTraceCard::CreditPaymentTraceCard(const CreditPaymentTrace& trace,
                                               const QHash<QString, QString>& groupNames, Manage manage,
                                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("credit-trace-") + trace.id);
  const AppTheme& theme = AppTheme::current();
  const AppTextTheme& text = theme.textTheme;
  const AppColorScheme& scheme = theme.scheme;
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const QString language = l10n.localeName();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 12);
  column->setSpacing(6);

  auto* top = new QHBoxLayout();
  // This is a copy, so the heavier weight stays on this card and does not reach the shared text
  // theme.
  AppTextStyle big = text.headlineSmall;
  big.weight = 700;
  auto* amount = new MoneyText(trace.amount, trace.currency, big, this);
  amount->setObjectName(QStringLiteral("credit-trace-amount"));
  top->addWidget(amount);
  top->addStretch();
  const QString status = statusText(trace, l10n);
  auto* chip = new payment_history::FilledPanel(scheme.surfaceContainerHigh, 14, this);
  chip->setObjectName(QStringLiteral("credit-trace-status"));
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(10, 4, 12, 4);
  chipRow->setSpacing(6);
  chipRow->addWidget(new MaterialIconMark(creditTraceIconOf(creditTraceStatusOf(trace)), 16, [](const AppTheme& t) { return t.scheme.primary; }, {}, chip));
  QLabel* statusLabel = payment_history::textLabel(status, text.labelMedium, chip, true);
  // Keeps the status on one line, so the chip does not grow taller by wrapping.
  statusLabel->setWordWrap(false);
  statusLabel->setObjectName(QStringLiteral("credit-trace-status-text"));
  chipRow->addWidget(statusLabel);
  top->addWidget(chip);
  column->addLayout(top);

  column->addWidget(payment_history::textLabel(l10n.pick(u"سُجلت في ", u"Recorded ") +
                                                   AppDateFormatter::dateTime(language, trace.paidAt),
                                               text.bodySmall, this, false, &AppColorScheme::onSurfaceVariant));
  QString purpose = PaymentCategoryUi::label(fromStorage<PaymentCategory>(trace.category), l10n);
  // The group is added only when the payment has one and the map holds a non-empty name for it. A
  // missing name leaves the category alone rather than showing a raw id.
  if (trace.groupId) {
    const auto name = groupNames.constFind(*trace.groupId);
    if (name != groupNames.constEnd() && !name->isEmpty()) purpose += QStringLiteral(" • ") + *name;
  }
  QLabel* purposeLabel = payment_history::textLabel(purpose, text.bodyMedium, this);
  purposeLabel->setObjectName(QStringLiteral("credit-trace-purpose"));
  column->addWidget(purposeLabel);
  column->addWidget(payment_history::textLabel(l10n.pick(u"طريقة الدفع", u"Payment Method") + QStringLiteral(": ") +
                                                   paymentMethodLabel(trace.method, l10n),
                                               text.bodySmall, this, false, &AppColorScheme::onSurfaceVariant));
  column->addWidget(new CreditTraceMoneyRow(l10n.pick(u"المستخدم من هذه الدفعة", u"Used from this payment"),
                                            trace.allocatedAmount, trace.currency, false, this));
  auto* remaining = new CreditTraceMoneyRow(l10n.pick(u"المتبقي من هذه الدفعة", u"Remaining from this payment"),
                                            trace.remainingAmount(), trace.currency, true, this);
  remaining->setObjectName(QStringLiteral("credit-trace-remaining"));
  column->addWidget(remaining);
  // Without reversed money the row is left out instead of showing a zero.
  if (trace.reversedAmount > 0) {
    auto* reversed = new CreditTraceMoneyRow(l10n.pick(u"المبالغ المستردة أو المصححة", u"Refunded or corrected"),
                                             trace.reversedAmount, trace.currency, false, this);
    reversed->setObjectName(QStringLiteral("credit-trace-reversed"));
    column->addWidget(reversed);
  }
  // The choice depends on the list of allocations, not on the allocated total that the status
  // uses.
  if (!trace.allocations.empty()) {
    column->addWidget(new CreditAllocationExpansion(trace, this));
  } else {
    QLabel* unused = payment_history::textLabel(l10n.pick(u"لم يتم استخدام هذه الدفعة بعد",
                                                          u"This payment has not been used yet"),
                                                text.bodySmall, this, false, &AppColorScheme::onSurfaceVariant);
    unused->setObjectName(QStringLiteral("credit-trace-unused"));
    column->addWidget(unused);
  }
  if (trace.notes && !trace.notes->trimmed().isEmpty())
    column->addWidget(payment_history::textLabel(*trace.notes, text.bodySmall, this));

  auto* idBody = new QWidget();
  // The body is created without a parent and so has none to inherit a direction from. Setting it
  // explicitly also makes it survive a later change of parent.
  idBody->setLayoutDirection(l10n.layoutDirection());
  auto* idRow = new QVBoxLayout(idBody);
  idRow->setContentsMargins(0, 0, 0, 0);
  QLabel* id = payment_history::textLabel(l10n.pick(u"معرّف الدفعة", u"Payment ID") + QStringLiteral(": ") + trace.id,
                                          text.bodySmall, idBody, false, &AppColorScheme::onSurfaceVariant);
  // Lets the id be selected with the mouse and copied.
  id->setTextInteractionFlags(Qt::TextSelectableByMouse);
  idRow->addWidget(id);
  column->addWidget(new CreditCollapsibleSection(l10n.pick(u"تفاصيل تقنية", u"Technical details"), idBody, this));

  // Only a payment that still holds money and is not deleted can be managed. Otherwise the button
  // is never created and manageButton() stays null.
  if (trace.remainingAmount() > 0 && !trace.isDeleted) {
    auto* row = new QHBoxLayout();
    row->addStretch();
    manage_ = new QPushButton(l10n.pick(u"إدارة هذه الدفعة", u"Manage this payment"), this);
    manage_->setObjectName(QStringLiteral("credit-trace-manage"));
    manage_->setFlat(true);
    manage_->setCursor(Qt::PointingHandCursor);
    ThemeApplier::followColor(manage_, QPalette::ButtonText, [](const AppTheme& t) { return QColor(t.scheme.primary); });
    manage_->setIcon({});
    QPointer<CreditPaymentTraceCard> self(this);
    // The trace is captured by value because the constructor's reference may be gone by the time
    // of a click. The callback therefore receives the payment as it was when the card was built.
    // An empty callback makes the click do nothing.
    connect(manage_, &QPushButton::clicked, this, [self, manage, trace] {
      if (self && manage) manage(trace);
    });
    // The icon is a separate widget beside the button, so clicking it does not trigger the
    // button's action.
    row->addWidget(new MaterialIconMark(payment_history::icons::settings, 18, [](const AppTheme& t) { return t.scheme.primary; }, {}, this));
    row->addWidget(manage_);
    column->addLayout(row);
  }
  // One unit for assistive technologies: status, amount in plain digits, code.
  setAccessibleName(status + QStringLiteral(", ") + QString::number(trace.amount) + u' ' + trace.currency);
}

// The fill comes first, because filling after the stroke would cover the inner half of the border.
// The painter has no brush set, so drawing the path adds only the outline.
void CreditPaymentTraceCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // A one pixel pen is centred on its path, so the path is moved in by half a pixel to keep the
  // whole stroke inside the widget. At a width of 300 it runs from 0.5 to 299.5 and the stroke
  // covers 0 to 300; without the inset the outer half would be clipped.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  p.fillPath(path, scheme.surfaceContainerLow);
  p.setPen(QPen(scheme.outlineVariant, 1));
  p.drawPath(path);
}

}  // namespace quorvi
