/*
 * Chooses the Arabic or English text for payment methods, purposes and statuses. Method and
 * purpose names are passed on to shared functions that take a language flag, while the notes field
 * and status texts are picked here by switch.
 */
#include "features/finance/presentation/labels/payment_labels.h"

#include "l10n/app_localizations.h"

namespace quorvi {

// The texts themselves live with the enumerations, where the exports read
// them too; these choose the language from the localisations.
QString paymentMethodLabel(const std::optional<QString>& method, const AppLocalizations& l10n) {
  // The bool argument selects the other overload, so this does not call itself. The flag is true
  // for every language that is not English.
  return paymentMethodLabel(method, !l10n.isEnglish());
}

QString PaymentCategoryUi::label(PaymentCategory category, const AppLocalizations& l10n) {
  return paymentCategoryLabel(category, !l10n.isEnglish());
}

QString PaymentCategoryUi::notesLabel(PaymentCategory category, const AppLocalizations& l10n) {
  switch (category) {
    // The one purpose whose notes label is not marked optional; notesHint gives its extra text for
    // the same purpose only.
    case PaymentCategory::other: return l10n.pick(u"وصف الدفعة *", u"Payment description *");
    case PaymentCategory::notebook: return l10n.pick(u"اسم المذكرة (اختياري)", u"Notebook name (optional)");
    case PaymentCategory::review: return l10n.pick(u"المادة أو الموضوع (اختياري)", u"Subject or topic (optional)");
    case PaymentCategory::session:
    case PaymentCategory::privateSession:
    case PaymentCategory::exam: return l10n.pick(u"وصف مختصر (اختياري)", u"Short description (optional)");
    case PaymentCategory::subscription:
    case PaymentCategory::registrationFee:
    // These purposes share the general notes label after the switch, as would a value outside the
    // enumeration.
    case PaymentCategory::package: break;
  }
  return l10n.pick(u"ملاحظات (اختياري)", u"Notes (optional)");
}

std::optional<QString> PaymentCategoryUi::notesHint(PaymentCategory category, const AppLocalizations& l10n) {
  if (category != PaymentCategory::other) return std::nullopt;
  return l10n.pick(u"اكتب وصفًا مختصرًا لهذه الدفعة", u"Write a short description for this payment");
}

QString paymentStatusLabel(PaymentStatus status, const AppLocalizations& l10n) {
  switch (status) {
    case PaymentStatus::noDue: return l10n.pick(u"لا توجد مستحقات", u"No dues");
    case PaymentStatus::pending: return l10n.pick(u"مستحق", u"Due");
    case PaymentStatus::partial: return l10n.pick(u"مدفوع جزئيًا", u"Partially paid");
    case PaymentStatus::paid: return l10n.pick(u"مدفوع", u"Paid");
    case PaymentStatus::overdue: return l10n.pick(u"متأخر", u"Overdue");
    case PaymentStatus::exempt: return l10n.pick(u"معفي", u"Exempt");
    // Credit takes its text from the last return, which keeps a return on every path.
    case PaymentStatus::credit: break;
  }
  return l10n.pick(u"رصيد لصالح الطالب", u"Student credit");
}

}  // namespace quorvi
