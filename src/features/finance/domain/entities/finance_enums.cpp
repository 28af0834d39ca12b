/*
 * Maps the finance enumerations to stored strings and back, and gives display labels for payment
 * purposes and methods. Five enumerations share one scheme: a table of value and spelling pairs,
 * searched by text when reading and by value when writing. Several spellings may lead to one
 * value, so reading an old synonym and writing it again changes the string to the written form.
 * The discount type stands apart, with its two strings compared directly and no fallback value.
 */
#include "features/finance/domain/entities/finance_enums.h"

#include <array>
#include <utility>

namespace quorvi {

namespace {

// One accepted spelling of a value. The text is a view of a string literal, which lives as long as
// the program, so the tables can be constexpr and own nothing.
template <class E>
struct FinanceEnumSpelling {
  E value;
  QStringView text;
};

// Written forms first, then the synonyms each value also reads as.
constexpr std::array kFinanceCategorySpellings{
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::tuition, u"tuition"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::book, u"book"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::exam, u"exam"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::registration, u"registration"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::materials, u"materials"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::review, u"review"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::other, u"other"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::tuition, u"subscription"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::tuition, u"monthly_fee"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::tuition, u"session"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::tuition, u"per_session"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::tuition, u"private_session"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::tuition, u"package"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::book, u"books"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::book, u"notebook"},
    FinanceEnumSpelling<FinanceCategory>{FinanceCategory::registration, u"registration_fee"},
};

// Order matters for values listed twice. Stored "package" reads as prepaidSessionPackage, and
// writing that value finds "prepaid_session_package" first, so moving the synonym up would change
// what is stored.
constexpr std::array kBillingModeSpellings{
    FinanceEnumSpelling<BillingMode>{BillingMode::monthly, u"monthly"},
    FinanceEnumSpelling<BillingMode>{BillingMode::perSession, u"per_session"},
    FinanceEnumSpelling<BillingMode>{BillingMode::prepaidSessionPackage, u"prepaid_session_package"},
    FinanceEnumSpelling<BillingMode>{BillingMode::postpaidSessionCycle, u"postpaid_session_cycle"},
    FinanceEnumSpelling<BillingMode>{BillingMode::prepaidSessionPackage, u"package"},
    FinanceEnumSpelling<BillingMode>{BillingMode::postpaidSessionCycle, u"specific_sessions"},
};

// No synonyms here: "package" and "cycle" are the written forms, unlike in the billing modes,
// where "package" is only read.
constexpr std::array kBillingSourceTypeSpellings{
    FinanceEnumSpelling<BillingSourceType>{BillingSourceType::monthlyPeriod, u"monthly_period"},
    FinanceEnumSpelling<BillingSourceType>{BillingSourceType::session, u"session"},
    FinanceEnumSpelling<BillingSourceType>{BillingSourceType::package, u"package"},
    FinanceEnumSpelling<BillingSourceType>{BillingSourceType::cycle, u"cycle"},
    FinanceEnumSpelling<BillingSourceType>{BillingSourceType::additionalDue, u"additional_due"},
    FinanceEnumSpelling<BillingSourceType>{BillingSourceType::manualCharge, u"manual_charge"},
};

// Shares words with the finance categories but maps them differently: "session" stays a value of
// its own here while it reads as tuition there, and "book" reads as notebook here but as book
// there. A string must therefore be read with the enumeration of its own column.
constexpr std::array kPaymentCategorySpellings{
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::subscription, u"subscription"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::session, u"session"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::privateSession, u"private_session"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::review, u"review"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::notebook, u"notebook"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::exam, u"exam"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::registrationFee, u"registration_fee"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::package, u"package"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::other, u"other"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::subscription, u"monthly_fee"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::subscription, u"tuition"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::session, u"per_session"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::notebook, u"book"},
    FinanceEnumSpelling<PaymentCategory>{PaymentCategory::notebook, u"books"},
};

// These strings are both written and read, so changing one would make rows already stored under it
// read as the fallback, `due`.
constexpr std::array kLifecycleSpellings{
    FinanceEnumSpelling<BillingObligationLifecycle>{BillingObligationLifecycle::upcoming, u"upcoming"},
    FinanceEnumSpelling<BillingObligationLifecycle>{BillingObligationLifecycle::due, u"due"},
    FinanceEnumSpelling<BillingObligationLifecycle>{BillingObligationLifecycle::cancelled, u"cancelled"},
};

// Returns the first row whose text matches exactly, so a text must not appear twice in one table
// with different values. Empty text matches no row and gives the caller's fallback.
template <class E, size_t N>
E financeEnumRead(const std::array<FinanceEnumSpelling<E>, N>& spellings, QStringView text, E fallback) {
  for (const auto& s : spellings)
    if (s.text == text) return s.value;
  return fallback;
}

// The first spelling of a value is the one written.
template <class E, size_t N>
QString financeEnumWrite(const std::array<FinanceEnumSpelling<E>, N>& spellings, E value) {
  // Scans from the top, which is what makes table order decide the written form: tuition has seven
  // spellings, and "tuition" wins because it comes first.
  for (const auto& s : spellings)
    if (s.value == value) return s.text.toString();
  // Reached only when a value has no row, and gives a null string. A new enum value needs its row
  // in the table, or it would be stored without a name.
  return {};
}

}  // namespace

QString toStorage(FinanceCategory value) { return financeEnumWrite(kFinanceCategorySpellings, value); }
QString toStorage(BillingMode value) { return financeEnumWrite(kBillingModeSpellings, value); }
QString toStorage(BillingSourceType value) { return financeEnumWrite(kBillingSourceTypeSpellings, value); }
QString toStorage(PaymentCategory value) { return financeEnumWrite(kPaymentCategorySpellings, value); }
QString toStorage(BillingObligationLifecycle value) { return financeEnumWrite(kLifecycleSpellings, value); }
QString toStorage(BillingDiscountType value) {
  return value == BillingDiscountType::percentage ? QStringLiteral("percentage") : QStringLiteral("fixed");
}

// An unknown category keeps its due but counts as `other`, so the original string is lost if the
// value is written back.
template <>
FinanceCategory fromStorage<FinanceCategory>(QStringView text) {
  return financeEnumRead(kFinanceCategorySpellings, text, FinanceCategory::other);
}
// There is no neutral billing mode, so unknown text becomes perSession; a caller cannot tell it
// from a stored "per_session".
template <>
BillingMode fromStorage<BillingMode>(QStringView text) {
  return financeEnumRead(kBillingModeSpellings, text, BillingMode::perSession);
}
template <>
BillingSourceType fromStorage<BillingSourceType>(QStringView text) {
  return financeEnumRead(kBillingSourceTypeSpellings, text, BillingSourceType::manualCharge);
}
template <>
PaymentCategory fromStorage<PaymentCategory>(QStringView text) {
  return financeEnumRead(kPaymentCategorySpellings, text, PaymentCategory::other);
}
// Unknown text gives `due`, never `cancelled`, so an unreadable lifecycle does not cancel a
// charge.
template <>
BillingObligationLifecycle fromStorage<BillingObligationLifecycle>(QStringView text) {
  return financeEnumRead(kLifecycleSpellings, text, BillingObligationLifecycle::due);
}

// An empty optional equals neither string, so it needs no check of its own. Returning none rather
// than a fallback keeps "no discount type" apart from a real one.
std::optional<BillingDiscountType> discountTypeFromStorage(const std::optional<QString>& text) {
  if (text == QStringLiteral("percentage")) return BillingDiscountType::percentage;
  if (text == QStringLiteral("fixed")) return BillingDiscountType::fixed;
  return std::nullopt;
}

bool isCurrentLesson(PaymentCategory category) {
  return category == PaymentCategory::subscription || category == PaymentCategory::session ||
         category == PaymentCategory::privateSession;
}

// The switch has no default, so a compiler can warn when a new purpose lacks a label; until then
// it would show as "Other".
QString paymentCategoryLabel(PaymentCategory category, bool arabic) {
  switch (category) {
    case PaymentCategory::subscription: return arabic ? QStringLiteral("اشتراك شهري") : QStringLiteral("Monthly subscription");
    case PaymentCategory::session: return arabic ? QStringLiteral("حصة") : QStringLiteral("Session");
    case PaymentCategory::privateSession: return arabic ? QStringLiteral("حصة برايفت") : QStringLiteral("Private session");
    case PaymentCategory::review: return arabic ? QStringLiteral("مراجعة") : QStringLiteral("Review");
    case PaymentCategory::notebook: return arabic ? QStringLiteral("مذكرة") : QStringLiteral("Notebook");
    case PaymentCategory::exam: return arabic ? QStringLiteral("امتحان") : QStringLiteral("Exam");
    case PaymentCategory::registrationFee: return arabic ? QStringLiteral("رسوم تسجيل") : QStringLiteral("Registration fee");
    case PaymentCategory::package: return arabic ? QStringLiteral("باقة") : QStringLiteral("Package");
    case PaymentCategory::other: break;
  }
  return arabic ? QStringLiteral("أخرى") : QStringLiteral("Other");
}

QString paymentMethodLabel(const std::optional<QString>& method, bool arabic) {
  // A missing method becomes a null string, which matches no name below and ends at the last
  // label. Matching is case-sensitive, so "Cash" also ends there, while "vodafone" and
  // "vodafone_cash" share one label.
  const QString m = method.value_or(QString());
  if (m == u"cash") return arabic ? QStringLiteral("نقدي") : QStringLiteral("Cash");
  if (m == u"instapay") return arabic ? QStringLiteral("إنستا باي") : QStringLiteral("InstaPay");
  if (m == u"vodafone_cash" || m == u"vodafone")
    return arabic ? QStringLiteral("فودافون كاش") : QStringLiteral("Vodafone Cash");
  if (m == u"bank_transfer") return arabic ? QStringLiteral("تحويل بنكي") : QStringLiteral("Bank transfer");
  return arabic ? QStringLiteral("غير محدد") : QStringLiteral("Unspecified");
}

}  // namespace quorvi
