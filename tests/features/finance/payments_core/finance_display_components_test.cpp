/*
 * Checks the finance display widgets in two ways: static helpers and accessors are asserted
 * directly, and a whole page is drawn to PNG for both languages and both themes. financeDisplayUse
 * sets locale, layout direction and theme, which belong to the process and not to one test, so the
 * fixture puts them back after each test. The page is built anew after every switch, so its
 * widgets are created under the settings they are drawn with. The drawing test asserts that
 * renderToPng succeeds; it compares no pixels.
 */
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/common/finance_summary_surface.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/finance/presentation/widgets/common/payment_status_badge.h"

#include "core/preferences/locale_notifier.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {
namespace {

// The locale has to be set first, because the theme is then built from the value read back out of
// the notifier. Only the exact string "ar" gives a right-to-left layout; any other language is
// laid out left to right.
void financeDisplayUse(const char* lang, bool dark) {
  localeNotifier().setValue(QLocale(QString::fromLatin1(lang)));
  QApplication::setLayoutDirection(QString::fromLatin1(lang) == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), dark));
}

class FinanceDisplayComponentsTest : public ::testing::Test {
protected:
  void SetUp() override { AppFonts::registerBundledFonts(); }
  // Returns to Arabic and light whatever the test left behind; the drawing loop, for example, ends
  // on English and dark.
  void TearDown() override { financeDisplayUse("ar", false); }
};

TEST_F(FinanceDisplayComponentsTest, MoneyTextInBothLanguages) {
  struct Case {
    qint64 amount;
    const char* currency;
    const char16_t* en;
    // Null means that the row has no Arabic expectation, and the loop then skips that check
    // instead of comparing with an empty string.
    const char16_t* ar;
  };
  // Amounts are whole units: 12500 prints as 12,500 and is not divided by 100. USD turns into its
  // symbol, while a code without a known form, such as XYZ, is printed as given.
  const Case cases[] = {
      {12500, "EGP", u"12,500 EGP", u"١٢,٥٠٠ ج.م"},
      {0, "USD", u"0 $", nullptr},
      {1000000, "EGP", u"1,000,000 EGP", u"١,٠٠٠,٠٠٠ ج.م"},
      {-300, "EGP", u"-300 EGP", nullptr},
      {7, "XYZ", u"7 XYZ", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoneyText::textFor(c.amount, QString::fromLatin1(c.currency), u"en"), QString::fromUtf16(c.en));
    if (c.ar) { EXPECT_EQ(MoneyText::textFor(c.amount, QString::fromLatin1(c.currency), u"ar"), QString::fromUtf16(c.ar)); }
  }
}

TEST_F(FinanceDisplayComponentsTest, SummaryColumnsAndStateViewAction) {
  // A width of 720 is the lowest that puts four metrics in one row; one pixel less drops them to
  // two columns. A single metric gets one column.
  EXPECT_EQ(FinanceSummarySurface::columnsFor(720, 4), 4);
  EXPECT_EQ(FinanceSummarySurface::columnsFor(719, 4), 2);
  EXPECT_EQ(FinanceSummarySurface::columnsFor(300, 1), 1);

  // A label without an onAction callback makes no button, so the accessor returns null.
  FinanceStateView noAction(QStringLiteral("Empty"), {.actionLabel = QStringLiteral("Retry")});
  EXPECT_EQ(noAction.actionButton(), nullptr);
  // An error message written for the user keeps its own label. The raw exception text of the next
  // view makes it show the shared error instead.
  FinanceStateView validation(QStringLiteral("Failed"),
                              {.message = QStringLiteral("Amount exceeds available credit"), .isError = true});
  EXPECT_FALSE(validation.showsSharedError());
  ASSERT_NE(validation.messageLabel(), nullptr);
  FinanceStateView storage(QStringLiteral("Failed"),
                           {.message = QStringLiteral("SqliteException: database is locked"),
                            .actionLabel = QStringLiteral("Retry"),
                            .onAction = [] {},
                            .isError = true});
  EXPECT_TRUE(storage.showsSharedError());
}

TEST_F(FinanceDisplayComponentsTest, RendersInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      financeDisplayUse(lang, dark);
      const bool en = QString::fromLatin1(lang) == u"en";
      QWidget page;
      page.setAutoFillBackground(true);
      // The layout is given the page as parent, so the widgets added below become children of the
      // page and are deleted with it at the end of each pass.
      auto* column = new QVBoxLayout(&page);
      // Has no parent yet; addLayout below hands this row and its badges over to the page.
      auto* badges = new QHBoxLayout;
      for (auto status : {PaymentStatus::noDue, PaymentStatus::pending, PaymentStatus::partial, PaymentStatus::paid,
                          PaymentStatus::overdue, PaymentStatus::exempt, PaymentStatus::credit}) {
        badges->addWidget(new PaymentStatusBadge(status));
      }
      // Takes up the spare width so that the badges stay together at the leading edge, which is
      // the right one in Arabic.
      badges->addStretch(1);
      column->addLayout(badges);
      column->addWidget(new MoneyText(12500, QStringLiteral("EGP")));
      column->addWidget(new FinanceSummarySurface(
          en ? QStringLiteral("This month") : QStringLiteral("هذا الشهر"),
          {{en ? QStringLiteral("Collected") : QStringLiteral("تم التحصيل"), 12500, QStringLiteral("EGP"), true},
           {en ? QStringLiteral("Remaining") : QStringLiteral("المتبقي"), 3400, QStringLiteral("EGP"), false},
           {en ? QStringLiteral("Required") : QStringLiteral("المطلوب"), 15900, QStringLiteral("EGP"), false},
           {en ? QStringLiteral("Credit") : QStringLiteral("الرصيد"), 40, QStringLiteral("USD"), false}}));
      column->addWidget(new FinanceStateView(
          en ? QStringLiteral("Credit balances could not be loaded") : QStringLiteral("تعذر تحميل الأرصدة الزائدة"),
          {.message = QStringLiteral("Amount exceeds available credit"),
           .actionLabel = en ? QStringLiteral("Retry") : QStringLiteral("إعادة المحاولة"),
           .onAction = [] {},
           .isError = true}));
      column->addWidget(new FinanceStateView(
          en ? QStringLiteral("There are no credit balances right now") : QStringLiteral("لا توجد أرصدة زائدة حاليًا"),
          {}));
      // Gives names such as finance_display_components_ar_light.png. The narrow picture adds a
      // prefix, so it does not overwrite the wide one.
      const QString name = QStringLiteral("finance_display_components_%1_%2.png")
                               .arg(QString::fromLatin1(lang), dark ? QStringLiteral("dark") : QStringLiteral("light"));
      ASSERT_TRUE(testing::renderToPng(page, testing::screenshotPath(name), QSize(840, 760)));
      // Narrow: the summary's metrics two to a row.
      ASSERT_TRUE(testing::renderToPng(page, testing::screenshotPath(QStringLiteral("narrow_") + name), QSize(420, 820)));
    }
  }
}

}  // namespace
}  // namespace quorvi
