/*
 * Turns a cycle summary into the words, badge tone and bar fraction that the cycle views show. The
 * functions keep no state and read only their arguments, so the same summary and language give the
 * same result. Both count texts go through the plural rules of the localizations.
 */
#include "features/finance/presentation/widgets/session_cycle/session_cycle_texts.h"

#include "features/finance/domain/entities/session_cycle_summary.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace quorvi {

namespace {

constexpr PluralTextId kSessionCycleUnpaidCycles{u"sessionCycleUnpaidCycles"};

// Keyed by the id that unpaidCycles() passes on; a mismatch would leave that lookup without its
// forms. Only the Arabic entry has a form for two.
const AppTextTable kSessionCycleCountTexts(
    {}, {{kSessionCycleUnpaidCycles.id,
          {.one = u"دورة واحدة غير مدفوعة", .two = u"دورتان غير مدفوعتين", .other = u"{count} دورات غير مدفوعة"},
          {.one = u"1 unpaid cycle", .other = u"{count} unpaid cycles"}}});

}  // namespace

CycleBadgeLook SessionCycleTexts::badge(const SessionCycleSummary& s, const AppLocalizations& l10n) {
  if (s.exempt) return {l10n.pick(u"معفى", u"Exempt"), CycleBadgeTone::muted};
  // Both amounts must be 0: an original of 300 discounted to 0 is not "No price set" and falls
  // through to the later rules.
  if (s.adjustedAmount == 0 && s.originalAmount == 0) return {l10n.pick(u"بدون سعر", u"No price set"), CycleBadgeTone::muted};
  if (s.lifecycle == BillingObligationLifecycle::cancelled) return {l10n.pick(u"ملغاة", u"Cancelled"), CycleBadgeTone::muted};
  // Tested before due, so a settled cycle never reads "Due now".
  if (s.settlement == SessionCycleSettlement::paid)
    return {l10n.pick(u"مدفوعة بالكامل", u"Paid in full"), CycleBadgeTone::paid};
  // A partly paid cycle that is due stops here, which leaves the "early" wording below to cycles
  // not yet due.
  if (s.lifecycle == BillingObligationLifecycle::due) return {l10n.pick(u"مستحق الآن", u"Due now"), CycleBadgeTone::due};
  if (s.settlement == SessionCycleSettlement::partial)
    return {l10n.pick(u"دفع جزئي مبكر", u"Early partial payment"), CycleBadgeTone::open};
  return {l10n.pick(u"غير مستحقة بعد", u"Not due yet"), CycleBadgeTone::open};
}

std::optional<QString> SessionCycleTexts::actionLabel(const SessionCycleSummary& s, bool hasPayCallback,
                                                      const AppLocalizations& l10n) {
  if (!hasPayCallback || s.remainingAmount <= 0) return std::nullopt;
  const bool nothingPaid = s.paidAmount < 1;
  // Early payment wins when both flags are set.
  if (s.canPayEarly)
    return nothingPaid ? l10n.pick(u"دفع مبكر", u"Pay early") : l10n.pick(u"استكمال الدفع", u"Complete payment");
  if (s.canPay) return nothingPaid ? l10n.pick(u"دفع", u"Pay") : l10n.pick(u"استكمال الدفع", u"Complete payment");
  return std::nullopt;
}

qint64 SessionCycleTexts::lessonsLeft(const SessionCycleSummary& s) {
  // Size 8 with 10 consumed gives -2, shown as 0. The inner max keeps the upper bound from falling
  // below 0, which std::clamp requires.
  return std::clamp<qint64>(s.unitCount - s.consumedUnits, 0, std::max<qint64>(s.unitCount, 0));
}

QString SessionCycleTexts::lessonsLeftText(const SessionCycleSummary& s, const AppLocalizations& l10n) {
  return l10n.sessionCycleSessionsLeft(int(lessonsLeft(s)));
}

QString SessionCycleTexts::unpaidCycles(int count, const AppLocalizations& l10n) {
  return l10n.pluralWestern(kSessionCycleUnpaidCycles, count);
}

double SessionCycleTexts::progress(const SessionCycleSummary& s) {
  if (s.unitCount <= 0) return 0.0;
  // Converted before dividing, since integers would turn 3 / 8 into 0 instead of 0.375.
  return std::clamp(double(s.consumedUnits) / double(s.unitCount), 0.0, 1.0);
}

}  // namespace quorvi
