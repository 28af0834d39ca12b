/*
 * Puts dues, fee categories and payment allocations into Arabic or English words.
 * localizedDescription is the common base: it turns a stored description key into words and hands
 * other text back unchanged, and the target label, the source label and the allocation resolver
 * build on it or fall back to it. The resolver looks at the due's source type and billing mode
 * first, so it can say more than the key does. The functions keep no state, and callers may pass
 * their own month and date formatters.
 */
#include "features/finance/presentation/labels/finance_labels.h"

#include "core/utils/app_date_formatter.h"
#include "features/finance/domain/entities/student_payment_history.h"
#include "l10n/app_localizations.h"

#include <QDate>
#include <QSet>

namespace quorvi {

namespace {

// Numbers joined into these texts stay in Western digits in both languages.
QString financeLabelNumber(qint64 n) { return QString::number(n); }

// The day is fixed at 1 because the month formatter takes a date. A month outside 1 to 12 gives an
// invalid date-time, so callers pass a real calendar month.
QDateTime financeLabelMonthOf(qint64 year, qint64 month) { return QDate(int(year), int(month), 1).startOfDay(); }

QString financeMonthlyDescription(const BillingObligation& due, const AppLocalizations& l10n,
                                  const FinanceMonthLabel& monthLabel) {
  // The month is named only when the formatter, the month and the year are all there. Month 3 of
  // 2025 becomes "Subscription for " plus the formatter's text for 1 March 2025; otherwise the
  // general name below is used.
  if (monthLabel && due.targetMonth && due.targetYear) {
    return l10n.pick(u"اشتراك شهر ", u"Subscription for ") +
           monthLabel(financeLabelMonthOf(*due.targetYear, *due.targetMonth));
  }
  return l10n.pick(u"مصروف دروس شهري", u"Monthly tuition");
}

}  // namespace

QString localizedDescription(const BillingObligation& due, const AppLocalizations& l10n,
                             const FinanceMonthLabel& monthLabel) {
  // Keys are compared exactly, so wording that differs from a key in any character counts as the
  // teacher's own text and reaches the last return.
  if (due.description == obligation_description_key::monthlyTuition) {
    return financeMonthlyDescription(due, l10n, monthLabel);
  }
  if (due.description == obligation_description_key::sessionTuition) {
    return l10n.pick(u"مصروف الحصة", u"Session tuition");
  }
  if (due.description == obligation_description_key::sessionPackage) {
    return l10n.pick(u"باقة حصص مدفوعة مقدمًا", u"Prepaid session package");
  }
  if (due.description == obligation_description_key::sessionCycle) {
    // Index 4 reads "Cycle 4"; a due without an index gets the general name.
    if (due.billingCycleIndex) return l10n.pick(u"الدورة ", u"Cycle ") + financeLabelNumber(*due.billingCycleIndex);
    return l10n.pick(u"دورة محاسبة الحصص", u"Session billing cycle");
  }
  return due.description;
}

QString paymentTargetLabel(const BillingObligation& due, const AppLocalizations& l10n) {
  const QString code = l10n.localeName();
  // The lambda holds `code` by reference, which is fine because it is used only during this call.
  QString text = localizedDescription(
      due, l10n, [&code](const QDateTime& month) { return AppDateFormatter::monthYear(code, month); });
  // The date hangs on the description key, not on the category, so a due with the teacher's own
  // wording gets no date even when it has one.
  if (due.description == obligation_description_key::sessionTuition && due.dueDate) {
    text += QStringLiteral(" \u00B7 ") + AppDateFormatter::weekdayDate(code, *due.dueDate);
  }
  return text;
}

QString localizedLabel(FinanceCategory category, const AppLocalizations& l10n) {
  switch (category) {
    case FinanceCategory::tuition: return l10n.pick(u"مصروف الحصة", u"Session tuition");
    case FinanceCategory::book: return l10n.pick(u"كتاب / مذكرة", u"Book / Material");
    case FinanceCategory::exam: return l10n.pick(u"امتحان", u"Exam");
    case FinanceCategory::registration: return l10n.pick(u"رسوم تسجيل", u"Registration Fee");
    case FinanceCategory::materials: return l10n.pick(u"مواد تعليمية", u"Materials");
    case FinanceCategory::review: return l10n.pick(u"مراجعة", u"Review");
    // Leaves the switch for the last return, which also serves a value outside the enumeration.
    case FinanceCategory::other: break;
  }
  return l10n.pick(u"مدفوعات أخرى", u"Other Charges");
}

QString localizedSourceLabel(const BillingObligation& due, const AppLocalizations& l10n,
                             const QMap<QString, QString>& groupNames) {
  if (due.groupId && groupNames.contains(*due.groupId)) {
    return l10n.pick(u"من إعدادات المجموعة: ", u"From group settings: ") + groupNames.value(*due.groupId);
  }
  // Reached also when the due has a group that is not in `groupNames`. Such a due must not read as
  // independent, so the group id is tested again and the due falls through to its description.
  if (!due.groupId && due.category == FinanceCategory::tuition) {
    return l10n.pick(u"حساب مستقل (طالب فردي)", u"Independent billing (individual student)");
  }
  return localizedDescription(due, l10n);
}

std::optional<BillingObligation> attributedObligation(const QString& paymentId,
                                                      const std::vector<PaymentAllocation>& allocations,
                                                      const QHash<QString, BillingObligation>& obligations) {
  // A set, so several allocations to one due count once. Fully reversed allocations are left out:
  // with 100 of 100 reversed on due A and 50 live on due B, only B remains and is returned.
  QSet<QString> dues;
  for (const auto& a : allocations) {
    if (a.paymentId == paymentId && a.amount - a.reversedAmount > 0) dues.insert(a.obligationId);
  }
  if (dues.size() != 1) return std::nullopt;
  const auto it = obligations.constFind(*dues.cbegin());
  // A due that is missing from the map gives no result, just as no due or several dues do.
  if (it == obligations.cend()) return std::nullopt;
  return *it;
}

QString PaymentAllocationDescriptionResolver::resolve(const StudentPaymentAllocationEntry& entry,
                                                      const FinanceDateLabel& sessionDate,
                                                      const std::optional<QString>& groupName,
                                                      const AppLocalizations& l10n,
                                                      const FinanceMonthLabel& monthLabel) {
  if (!entry.obligation) return l10n.pick(u"المستحق المرتبط لم يعد متاحًا", u"The linked due is no longer available");
  const BillingObligation& due = *entry.obligation;
  const auto mode = due.billingMode;
  const auto source = due.sourceType;
  const auto isMode = [&mode](BillingMode m) { return mode && *mode == m; };
  QString base;
  // The order of the branches matters, since either the source type or the mode is enough to
  // match. A due with a session source but a monthly mode is worded as monthly.
  if (source == BillingSourceType::monthlyPeriod || isMode(BillingMode::monthly)) {
    if (due.targetMonth && due.targetYear && monthLabel) {
      base = l10n.pick(u"اشتراك شهر ", u"Subscription for ") +
             monthLabel(financeLabelMonthOf(*due.targetYear, *due.targetMonth));
    } else {
      base = localizedDescription(due, l10n);
    }
  } else if (source == BillingSourceType::session || isMode(BillingMode::perSession)) {
    // The formatter may be empty, and calling an empty std::function throws, so it is tested
    // together with the date.
    if (!due.dueDate || !sessionDate) {
      base = localizedDescription(due, l10n);
    } else if (!due.groupId) {
      base = l10n.pick(u"حصة خاصة • ", u"Private session • ") + sessionDate(*due.dueDate);
    } else {
      base = l10n.pick(u"حصة ", u"Session on ") + sessionDate(*due.dueDate);
    }
  } else if (source == BillingSourceType::cycle || isMode(BillingMode::postpaidSessionCycle)) {
    if (!due.billingCycleIndex) {
      base = localizedDescription(due, l10n);
    } else {
      const qint64 n = *due.billingCycleIndex;
      base = l10n.pick(u"الدورة ", u"Cycle ") + financeLabelNumber(n);
      // Cycle numbers count from 1. With 8 sessions a cycle, cycle 3 runs from 8 * 2 + 1 = 17 to 8
      // * 3 = 24. A count of zero or less gives no range, only the cycle number.
      if (due.unitCountSnapshot && *due.unitCountSnapshot > 0) {
        const qint64 u = *due.unitCountSnapshot;
        base += l10n.pick(u" • الحصص ", u" • sessions ") + financeLabelNumber(u * (n - 1) + 1) +
                l10n.pick(u" إلى ", u" to ") + financeLabelNumber(u * n);
      }
    }
  } else if (source != BillingSourceType::package && !isMode(BillingMode::prepaidSessionPackage)) {
    const QString own = due.description.trimmed();
    // Text that starts with "finance." is taken for a stored key and is not shown; the category
    // then names the due.
    if (!own.isEmpty() && !own.startsWith(u"finance.")) {
      base = own;
    } else if (due.category != FinanceCategory::other) {
      base = localizedLabel(due.category, l10n);
    } else {
      base = l10n.pick(u"رسوم إضافية", u"Additional fee");
    }
  } else if (!due.unitCountSnapshot) {
    // Only packages get this far. Without a session count there is nothing to add to the
    // description.
    base = localizedDescription(due, l10n);
  } else if (!due.billingCycleIndex) {
    base = l10n.pick(u"باقة ", u"Package of ") + financeLabelNumber(*due.unitCountSnapshot) +
           l10n.pick(u" حصص", u" sessions");
  } else {
    // Index 2 with 8 sessions reads "Package 2 • 8 sessions"; without the index it is "Package of
    // 8 sessions".
    base = l10n.pick(u"الباقة ", u"Package ") + financeLabelNumber(*due.billingCycleIndex) + QStringLiteral(" • ") +
           financeLabelNumber(*due.unitCountSnapshot) + l10n.pick(u" حصص", u" sessions");
  }
  // Trimming serves only the test for a blank name; the name itself is added as it was given.
  if (groupName && !groupName->trimmed().isEmpty()) return base + QStringLiteral(" • ") + *groupName;
  return base;
}

}  // namespace quorvi
