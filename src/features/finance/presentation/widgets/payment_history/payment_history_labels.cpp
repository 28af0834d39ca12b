/*
 * Turns one payment entry into the words, colours and lines that a history card shows, keeping no
 * state between calls. cardTexts sits on top: it takes the allocations that effectiveAllocations
 * keeps, names them through allocationLabel and asks isPartialAllocation whether a badge is due.
 * The pointers from effectiveAllocations lead back into the entry passed in, while the other
 * functions return plain values.
 */
#include "features/finance/presentation/widgets/payment_history/payment_history_labels.h"

#include "core/utils/app_date_formatter.h"
#include "features/finance/presentation/labels/finance_labels.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace quorvi::payment_history {

QString paymentMethodLabel(const AppLocalizations& l10n, const std::optional<QString>& method) {
  const QString stored = method ? method->trimmed() : QString();
  if (stored.isEmpty()) return l10n.pick(u"دفعة مسجلة", u"Recorded payment");
  // The tests run on a lower-case copy, the whole-text one first. A stored " Vodafone Cash "
  // becomes "vodafone cash", is not equal to "cash" and is caught by the next test; a text that no
  // test knows keeps its own case.
  const QString lower = stored.toLower();
  if (lower == u"cash") return l10n.pick(u"نقدي", u"Cash");
  if (lower.contains(u"vodafone") || lower.contains(u"wallet")) return l10n.pick(u"فودافون كاش", u"Vodafone Cash");
  if (lower.contains(u"insta")) return l10n.pick(u"إنستا باي", u"InstaPay");
  if (lower.contains(u"bank")) return l10n.pick(u"تحويل بنكي", u"Bank transfer");
  return stored;
}

QString paymentHistoryWhen(QStringView languageCode, const QDateTime& time) {
  const bool arabic = languageCode.startsWith(u"ar");
  return AppDateFormatter::date(languageCode, time) + (arabic ? QStringLiteral("، ") : QStringLiteral(", ")) +
         AppDateFormatter::time(languageCode, time);
}

QString allocationLabel(const StudentPaymentAllocationEntry& allocation, const QHash<QString, QString>& groupNames,
                        const AppLocalizations& l10n) {
  std::optional<QString> groupName;
  // The due and its group id may both be absent, and the map may lack the id. The name then stays
  // unset and the resolver gets an empty optional.
  if (allocation.obligation && allocation.obligation->groupId) {
    const auto found = groupNames.constFind(*allocation.obligation->groupId);
    if (found != groupNames.constEnd()) groupName = *found;
  }
  const QString language = l10n.localeName();
  return PaymentAllocationDescriptionResolver::resolve(
      allocation, [language](const QDateTime& d) { return AppDateFormatter::date(language, d); }, groupName, l10n,
      [language](const QDateTime& m) { return AppDateFormatter::monthYear(language, m); });
}

bool isPartialAllocation(const StudentPaymentAllocationEntry& allocation) {
  if (!allocation.obligation || allocation.isDeleted) return false;
  // Both bounds are strict: on a due of 300, an allocation of 100 is partial, while 0 and 300 are
  // not.
  return allocation.allocatedOnObligation > 0 && allocation.allocatedOnObligation < allocation.obligation->adjustedAmount;
}

// The pointers refer to elements of entry.allocations, so they hold only while the entry lives and
// that list is unchanged.
std::vector<const StudentPaymentAllocationEntry*> effectiveAllocations(const StudentPaymentHistoryEntry& entry) {
  std::vector<const StudentPaymentAllocationEntry*> kept;
  for (const StudentPaymentAllocationEntry& a : entry.allocations) {
    if (a.effectiveAmount() > 0) kept.push_back(&a);
  }
  return kept;
}

QColor statusColour(const StudentPaymentHistoryEntry& entry) {
  return QColor::fromRgba(entry.isDeleted ? kDeletedColour : kNormalColour);
}

QString unallocatedCreditText(const AppLocalizations& l10n) {
  return l10n.pick(u"رصيد دائن غير مخصص", u"Unallocated credit");
}

QString legacyText(const AppLocalizations& l10n) {
  return l10n.pick(u"تفاصيل التخصيص غير متاحة لهذه الدفعة القديمة",
                   u"Allocation details are unavailable for this legacy payment");
}

CardTexts cardTexts(const StudentPaymentHistoryEntry& entry, const QHash<QString, QString>& groupNames,
                    const AppLocalizations& l10n) {
  CardTexts texts;
  const std::vector<const StudentPaymentAllocationEntry*> effective = effectiveAllocations(entry);
  if (effective.size() >= 2) {
    texts.title = l10n.pick(u"دفعة موزعة على مستحقات متعددة", u"Payment allocated to multiple dues");
  } else if (effective.size() == 1) {
    texts.title = allocationLabel(*effective.front(), groupNames, l10n);
  } else if (entry.isDeleted) {
    texts.title = l10n.pick(u"دفعة مسجلة", u"Recorded payment");
  } else if (entry.isLegacy) {
    texts.title = legacyText(l10n);
  } else {
    texts.title = unallocatedCreditText(l10n);
  }
  // Cancellation is tested before partial payment, so a deleted payment shows the cancelled badge
  // whatever its allocations hold.
  if (entry.isDeleted) {
    texts.badge = l10n.pick(u"ملغاة", u"Cancelled");
    texts.badgeColour = QColor::fromRgba(kCancelledColour);
  } else if (std::any_of(effective.begin(), effective.end(),
                         [](const StudentPaymentAllocationEntry* a) { return isPartialAllocation(*a); })) {
    texts.badge = l10n.pick(u"دفع جزئي", u"Partial payment");
    texts.badgeColour = QColor::fromRgba(kPartialColour);
  }
  // A single allocation without credit is already told by the title, so it gets no line. One
  // allocation of 200 with a credit of 50 gets a line for the 200 and the credit label.
  if (effective.size() >= 2 || entry.credit > 0) {
    for (const StudentPaymentAllocationEntry* a : effective)
      texts.lines.push_back({allocationLabel(*a, groupNames, l10n), a->effectiveAmount()});
    if (entry.credit > 0) texts.creditLabel = unallocatedCreditText(l10n);
  }
  return texts;
}

}  // namespace quorvi::payment_history
