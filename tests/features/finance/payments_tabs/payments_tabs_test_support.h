/*
 * Shared ground for the payments tab tests: switching language and theme, a fixture that does so
 * around each test, and builders for a payment row and a cubit. The language switch changes
 * application-wide state, so a test that calls it affects what runs next until TearDown sets
 * Arabic and light again.
 */
#pragma once

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "features/finance/presentation/bloc/payment_row.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace quorvi::payments_tabs_testing {

inline void useLanguage(const char* lang, bool dark = false) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  // The direction follows from the language and applies to the whole application, so widgets
  // without a direction of their own take it.
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  // Comes after the locale is set, because the theme is built from the notifier's value.
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

/// English, light; back to Arabic afterwards.
class PaymentsTabsTestBase : public ::testing::Test {
protected:
  void SetUp() override {
    AppFonts::registerBundledFonts();
    useLanguage("en");
  }
  void TearDown() override { useLanguage("ar"); }
};

inline PaymentRow paymentRow(const char* id, qint64 amount, const char* currency = "EGP", const char* method = "cash",
                             QDate day = QDate(2026, 3, 10)) {
  PaymentRow r;
  r.id = QString::fromLatin1(id);
  r.studentId = QStringLiteral("s-") + r.id;
  r.studentName = QStringLiteral("Student ") + r.id;
  r.studentType = QStringLiteral("group");
  r.category = QStringLiteral("subscription");
  r.targetMonth = 3;
  r.targetYear = 2026;
  r.amount = amount;
  r.currency = QString::fromLatin1(currency);
  // No conversion takes place: a row in USD carries the same number here.
  r.amountInBaseCurrency = amount;
  r.method = QString::fromLatin1(method);
  // Ten hours after the day begins, well inside it.
  r.paidAt = day.startOfDay().addSecs(10 * 3600);
  // The nested payment repeats the row's id, amount, currency and date; a test that changes one of
  // them on the row must change it here too if it needs both.
  r.payment.id = r.id;
  r.payment.amount = amount;
  r.payment.currency = r.currency;
  r.payment.paidAt = r.paidAt;
  return r;
}

inline std::unique_ptr<PaymentsManagementCubit> filtersCubit() {
  return std::make_unique<PaymentsManagementCubit>(PaymentsManagementCubit::Dependencies{});
}

}  // namespace quorvi::payments_tabs_testing
