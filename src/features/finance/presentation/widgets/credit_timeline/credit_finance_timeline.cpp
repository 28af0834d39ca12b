/*
 * Flattens a student's credit ledger into dated money events and draws them as one list, newest
 * first. The static builder reads nothing but its arguments, so the events can be computed without
 * a widget. The constructor calls it once and turns each event into a row, so a changed ledger
 * needs a new widget. An event's amount stays unsigned until its row is built, where the incoming
 * flag decides the sign.
 */
#include "features/finance/presentation/widgets/credit_timeline/credit_finance_timeline.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/credit_timeline/credit_views.h"
#include "features/finance/presentation/widgets/payment_history/payment_history_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

// One payment yields one event for itself, one per allocation, one per reversal and one more if it
// is deleted. A deleted payment with two allocations and one refund therefore gives five.
std::vector<CreditTimelineEvent> CreditFinanceTimeline::events(const StudentCreditLedger& ledger,
                                                              const AppLocalizations& l10n) {
  std::vector<CreditTimelineEvent> out;
  const bool english = l10n.isEnglish();
  for (const CreditPaymentTrace& trace : ledger.payments) {
    // The prefix keeps keys apart when ids coincide, as they do for a payment and its
    // cancellation, which both use the trace id.
    out.push_back({QStringLiteral("payment:") + trace.id, trace.paidAt, l10n.pick(u"تم تسجيل دفعة", u"Payment recorded"),
                   trace.amount, trace.currency, true, payment_history::icons::cash});
    for (const CreditAllocationTrace& a : trace.allocations) {
      const QString due = creditDueLabel(a.obligationDescription, l10n);
      // Allocations and reversals are shown in the currency of the payment they belong to.
      out.push_back({QStringLiteral("allocation:") + a.id, a.createdAt,
                     english ? QStringLiteral("Used to pay ") + due : QStringLiteral("تم استخدام المبلغ لسداد ") + due,
                     a.amount, trace.currency, false, payment_history::icons::receipt});
    }
    for (const CreditReversalTrace& r : trace.reversals) {
      const bool refund = r.kind == CreditReversalKind::refund;
      out.push_back({QStringLiteral("reversal:") + r.id, r.createdAt,
                     refund ? l10n.pick(u"تم تسجيل استرداد", u"Refund recorded")
                            : l10n.pick(u"تم تصحيح دفعة مسجلة بالخطأ", u"Mistaken payment corrected"),
                     r.amount, trace.currency, false, refund ? payment_history::icons::undo : payment_history::icons::edit});
    }
    if (trace.isDeleted) {
      // The cancellation is added beside the original payment event, which stays in the list.
      // Without a deletion time it is placed at the payment's creation time.
      out.push_back({QStringLiteral("cancelled:") + trace.id, trace.deletedAt.value_or(trace.createdAt),
                     l10n.pick(u"تم إلغاء الدفعة", u"Payment cancelled"), 0, trace.currency, false,
                     payment_history::icons::close});
    }
  }
  // The sort must be stable: events with the same time keep the order they were pushed in, so a
  // payment stays above its own allocations, reversals and cancellation.
  std::stable_sort(out.begin(), out.end(),
                   [](const CreditTimelineEvent& a, const CreditTimelineEvent& b) { return a.time > b.time; });
  return out;
}

CreditFinanceTimeline::CreditFinanceTimeline(const StudentCreditLedger& ledger, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CreditFinanceTimeline"));
  const AppTheme& theme = AppTheme::current();
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  const std::vector<CreditTimelineEvent> all = events(ledger, l10n);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (all.empty()) {
    // Hiding explicitly keeps the widget hidden when its parent is shown later. The early return
    // leaves the layout empty and the row count at zero.
    setVisible(false);
    return;
  }
  column->addWidget(payment_history::textLabel(l10n.pick(u"السجل المالي", u"Financial timeline"),
                                               theme.textTheme.titleMedium, this, true));
  const QString language = l10n.localeName();
  for (const CreditTimelineEvent& event : all) {
    auto* row = new QWidget(this);
    // The event key doubles as the row's object name, so a single row can be looked up.
    row->setObjectName(event.key);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(12);
    line->addWidget(new MaterialIconMark(event.icon, 22, [](const AppTheme& t) { return t.scheme.primary; },
                                         [](const AppTheme& t) { return payment_history::tinted(t.scheme.primary, 0.10); }, row),
                    0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(payment_history::textLabel(event.title, theme.textTheme.bodyMedium, row, true));
    const QString when = AppDateFormatter::dateTime(language, event.time);
    texts->addWidget(payment_history::textLabel(when, theme.textTheme.bodySmall, row, false,
                                                &AppColorScheme::onSurfaceVariant));
    line->addLayout(texts, 1);
    QString spoken = event.title + QStringLiteral(", ") + when;
    // The zero amount of a cancellation ends here: its row gets no money text and its spoken name
    // stops after the date.
    if (event.amount > 0) {
      // A payment of 500 is shown as 500, a refund of 200 as -200.
      const qint64 signedAmount = event.incoming ? event.amount : -event.amount;
      auto* money = new MoneyText(signedAmount, event.currency, theme.textTheme.bodyMedium, row);
      money->setObjectName(QStringLiteral("credit-timeline-amount"));
      line->addWidget(money);
      // Taken from the money widget itself, so the spoken amount matches the one on screen.
      spoken += QStringLiteral(", ") + money->text();
    }
    // One unit for assistive technologies.
    row->setAccessibleName(spoken);
    row->setFocusPolicy(Qt::NoFocus);
    column->addWidget(row);
    ++rows_;
  }
}

}  // namespace quorvi
