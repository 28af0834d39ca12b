#pragma once

// The finance enumerations and the strings they are stored under. Reading
// never fails: older synonyms map to today's value and any other string to
// one named fallback value.
#include <QString>
#include <QStringView>

#include <optional>

namespace quorvi {

/// What a due's money is for (`billing_obligations.category`).
enum class FinanceCategory { tuition, book, exam, registration, materials, review, other };

/// The billing plan that produced a tuition due.
enum class BillingMode { monthly, perSession, prepaidSessionPackage, postpaidSessionCycle };

/// Which kind of producer made a due.
enum class BillingSourceType { monthlyPeriod, session, package, cycle, additionalDue, manualCharge };

/// The purpose of a payment (`payments.category`).
enum class PaymentCategory {
  subscription,
  session,
  privateSession,
  review,
  notebook,
  exam,
  registrationFee,
  package,
  other
};

enum class BillingObligationLifecycle { upcoming, due, cancelled };

enum class BillingDiscountType { percentage, fixed };

/// Computed, never stored.
enum class PaymentStatus { pending, paid, partial, overdue, noDue, exempt, credit };

/// Where a due's month lies relative to a viewed month.
enum class ObligationPeriodRelation { previous, current, future, unspecified };

/// A due's status as seen from a viewed month.
enum class ObligationPeriodStatus { due, overdue, paid, upcoming };

/// The string a writer stores for each value.
[[nodiscard]] QString toStorage(FinanceCategory value);
[[nodiscard]] QString toStorage(BillingMode value);
[[nodiscard]] QString toStorage(BillingSourceType value);
[[nodiscard]] QString toStorage(PaymentCategory value);
[[nodiscard]] QString toStorage(BillingObligationLifecycle value);
[[nodiscard]] QString toStorage(BillingDiscountType value);

/// Lenient reading of a stored string (exact, case-sensitive match):
/// `fromStorage<FinanceCategory>(u"books")` is `book`.
template <class E>
[[nodiscard]] E fromStorage(QStringView text);

template <>
[[nodiscard]] FinanceCategory fromStorage<FinanceCategory>(QStringView text);
template <>
[[nodiscard]] BillingMode fromStorage<BillingMode>(QStringView text);
template <>
[[nodiscard]] BillingSourceType fromStorage<BillingSourceType>(QStringView text);
template <>
[[nodiscard]] PaymentCategory fromStorage<PaymentCategory>(QStringView text);
template <>
[[nodiscard]] BillingObligationLifecycle fromStorage<BillingObligationLifecycle>(QStringView text);

/// A discount type, or none for any string outside the two (none included).
[[nodiscard]] std::optional<BillingDiscountType> discountTypeFromStorage(const std::optional<QString>& text);

/// The purposes a lesson payment may be recorded for.
[[nodiscard]] bool isCurrentLesson(PaymentCategory category);

/// The label the screens show for a payment purpose.
[[nodiscard]] QString paymentCategoryLabel(PaymentCategory category, bool arabic);
/// The label of a stored payment method; unknown ones read "Unspecified".
[[nodiscard]] QString paymentMethodLabel(const std::optional<QString>& method, bool arabic);

}  // namespace quorvi
