/*
 * Names the texts of the group payments page as compile-time ids, so that callers use a checked
 * C++ name instead of a string key. The wording lives in the table of the .cpp file, tied to these
 * ids by the key string alone: a key changed on one side still compiles but no longer finds its
 * row.
 */
#pragma once

#include "l10n/app_text_registry.h"

namespace quorvi::group_payments_texts {

inline constexpr TextId title{u"groupPaymentsTitle"};
inline constexpr TextId history{u"groupPaymentsHistory"};
inline constexpr TextId searchHint{u"groupPaymentsSearchHint"};
inline constexpr TextId filterAll{u"groupPaymentsFilterAll"};
inline constexpr TextId filterDue{u"groupPaymentsFilterDue"};
inline constexpr TextId filterPaid{u"groupPaymentsFilterPaid"};
inline constexpr TextId filterAdditional{u"groupPaymentsFilterAdditional"};
inline constexpr TextId scopeRemaining{u"groupPaymentsScopeRemaining"};
inline constexpr TextId scopeAll{u"groupPaymentsScopeAll"};
inline constexpr TextId emptyGroup{u"groupPaymentsEmptyGroup"};
inline constexpr TextId emptySearch{u"groupPaymentsEmptySearch"};
inline constexpr TextId emptyFilters{u"groupPaymentsEmptyFilters"};
// The wording contains {name}, which the caller has to fill in before showing it.
inline constexpr TextId recorded{u"groupPaymentsRecorded"};
inline constexpr TextId loadError{u"groupPaymentsLoadError"};
inline constexpr TextId retry{u"groupPaymentsRetry"};
// Uses the summary key, not the one of filterPaid or statusPaid; the three read alike today but
// can be reworded separately.
inline constexpr TextId paid{u"groupPaymentsSummaryPaid"};
// Carries the placeholder {p}; monthDue below carries {month}.
inline constexpr TextId collected{u"groupPaymentsCollected"};
inline constexpr TextId monthDue{u"groupPaymentsMonthDue"};
inline constexpr TextId previousArrears{u"groupPaymentsPreviousArrears"};
inline constexpr TextId totalOutstanding{u"groupPaymentsTotalOutstanding"};
inline constexpr TextId previousMonth{u"groupPaymentsPreviousMonth"};
inline constexpr TextId nextMonth{u"groupPaymentsNextMonth"};
inline constexpr TextId statusDue{u"groupPaymentsStatusDue"};
inline constexpr TextId statusOverdue{u"groupPaymentsStatusOverdue"};
inline constexpr TextId statusPaid{u"groupPaymentsStatusPaid"};
inline constexpr TextId statusCredit{u"groupPaymentsStatusCredit"};
inline constexpr TextId statusNoDue{u"groupPaymentsStatusNoDue"};
inline constexpr TextId statusExempt{u"groupPaymentsStatusExempt"};
inline constexpr TextId pay{u"groupPaymentsPay"};
// Carries the placeholder {n} for the count.
inline constexpr TextId transactions{u"groupPaymentsTransactions"};
inline constexpr TextId noTransactions{u"groupPaymentsNoTransactions"};
inline constexpr TextId unknownStudent{u"groupPaymentsUnknownStudent"};
inline constexpr TextId billingCardSoon{u"groupPaymentsBillingCardSoon"};
inline constexpr TextId additionalSoon{u"groupPaymentsAdditionalSoon"};

}  // namespace quorvi::group_payments_texts
