/*
 * Puts the application into a language and builds cycle summaries with known numbers for the text
 * and widget tests. The builders work on values, so they nest: withPaid(upcoming(), 100) leaves
 * 200 remaining but nothing outstanding, because that cycle is not due.
 */
#pragma once

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/finance/domain/entities/session_cycle_summary.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLocale>

namespace quorvi::session_cycle_testing {

inline void useLanguage(const char* lang, bool dark = false) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  // The theme is built from the notifier's value, so the locale has to be set first; the other way
  // round would apply the previous language's theme.
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

inline const AppLocalizations& texts(const char* lang) {
  return **lookupAppLocalizations(QLocale(QString::fromLatin1(lang)));
}

/// A group cycle of s1: 4 lessons, 300 EGP, due and unpaid unless changed.
inline SessionCycleSummary cycle(const char* id = "c1") {
  SessionCycleSummary s;
  s.id = QString::fromLatin1(id);
  s.studentId = QStringLiteral("s1");
  s.sourceId = QStringLiteral("group:g1");
  s.groupId = QStringLiteral("g1");
  s.cycleIndex = 1;
  s.lifecycle = BillingObligationLifecycle::due;
  s.unitCount = 4;
  s.consumedUnits = 4;
  s.originalAmount = 300;
  s.adjustedAmount = 300;
  s.currency = QStringLiteral("EGP");
  s.remainingAmount = 300;
  s.outstandingAmount = 300;
  s.isCurrent = true;
  s.canPay = true;
  return s;
}

/// The same cycle paid `paid` of its amount, settlement and balances kept
/// consistent.
inline SessionCycleSummary withPaid(SessionCycleSummary s, qint64 paid) {
  // Everything below is derived from lifecycle and adjustedAmount as they stand now, so changing
  // either one afterwards keeps the old results. canPayEarly is left as it was, even when the
  // cycle is paid in full.
  s.paidAmount = paid;
  // Overpaying is clamped: 350 paid of 300 leaves 0, not -50.
  s.remainingAmount = std::max<qint64>(0, s.adjustedAmount - paid);
  s.outstandingAmount = s.lifecycle == BillingObligationLifecycle::due ? s.remainingAmount : 0;
  s.settlement = paid <= 0 ? SessionCycleSettlement::unpaid
                 : paid < s.adjustedAmount ? SessionCycleSettlement::partial
                                           : SessionCycleSettlement::paid;
  s.canPay = s.lifecycle == BillingObligationLifecycle::due && s.remainingAmount >= 1 && s.adjustedAmount > 0;
  return s;
}

/// A postpaid cycle still running (2 of 4 lessons used).
inline SessionCycleSummary upcoming(SessionCycleSummary s = cycle()) {
  s.lifecycle = BillingObligationLifecycle::upcoming;
  s.consumedUnits = 2;
  s.outstandingAmount = 0;
  s.canPay = false;
  s.canPayEarly = true;
  return s;
}

}  // namespace quorvi::session_cycle_testing
