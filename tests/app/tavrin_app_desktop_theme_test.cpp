// The desktop's light or dark setting switching the app while a payment
// sheet is open and half filled: the app's own root under the mode
// "system", the setting from a fake desktop portal on a bus of the test's
// own. The sheet keeps what was typed and chosen, and draws as the same
// sheet opened fresh in the new look and filled the same.
#include "core/theme/app_theme.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "desktop_theme_road.h"
#include "features/finance/presentation/widgets/payment_sheets/add_payment_sections.h"
#include "features/finance/presentation/widgets/payment_sheets/full_payment_sheet.h"
#include "route_walker.h"
#include "test_support.h"
#include "theme_switch_shots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// What the half-filled sheet holds.
struct PaymentSheetInput {
  std::optional<QString> student;
  QString amount;
  QString date;
  QString currency;
  friend bool operator==(const PaymentSheetInput&, const PaymentSheetInput&) = default;
};

class TavrinAppDesktopThemeTest : public ::testing::TestWithParam<bool> {
protected:
  // Finance, the entry button, a payment: the sheet, or null when it did
  // not open.
  static FullPaymentSheet* openPaymentSheet(QWidget& window) {
    auto* entry = window.findChild<QAbstractButton*>(u"finance-entry-action-button"_s);
    if (!entry || !entry->isVisible()) return nullptr;
    QTest::mouseClick(entry, Qt::LeftButton);
    QAbstractButton* payment = nullptr;
    if (!QTest::qWaitFor([&] { return (payment = window.findChild<QAbstractButton*>(u"finance-entry-payment-action"_s)) != nullptr; }, 10000))
      return nullptr;
    testing::processEvents();
    QTest::mouseClick(payment, Qt::LeftButton);
    FullPaymentSheet* sheet = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              sheet = window.findChild<FullPaymentSheet*>();
              return sheet && sheet->isVisible() && !window.findChild<QAbstractButton*>(u"finance-entry-payment-action"_s);
            },
            10000))
      return nullptr;
    return sheet;
  }

  // A student chosen from the menu, the amount 35 typed, yesterday picked.
  static void fill(FullPaymentSheet& sheet, const QString& studentName) {
    auto* section = sheet.findChild<AddPaymentStudentSection*>();
    ASSERT_NE(section, nullptr);
    QComboBox* menu = section->studentMenu();
    int index = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (int i = 0; i < menu->count() && index < 0; ++i)
            if (menu->itemText(i).startsWith(studentName)) index = i;
          return index >= 0;
        },
        10000))
        << "the menu never offered " << studentName.toStdString();
    menu->setCurrentIndex(index);
    Q_EMIT menu->activated(index);
    testing::processEvents();
    sheet.setPaymentDate(QDate::currentDate().addDays(-1));
    sheet.amountField()->clear();
    QTest::keyClicks(sheet.amountField(), u"35"_s);
    testing::processEvents();
  }

  static PaymentSheetInput inputOf(const FullPaymentSheet& sheet) {
    PaymentSheetInput in;
    if (sheet.chosenStudent()) in.student = sheet.chosenStudent()->id;
    in.amount = sheet.amountField()->text();
    if (const auto* date = sheet.findChild<AddPaymentDateSection*>()) in.date = date->shownText();
    in.currency = sheet.currency();
    return in;
  }
};

TEST_P(TavrinAppDesktopThemeTest, AHalfFilledPaymentSheetKeepsItsInputAndDrawsAsOpenedFreshInTheDesktopsNewLook) {
  const bool english = GetParam();
  const QString lang = english ? u"en"_s : u"ar"_s;
  testing::DesktopThemeRoad road;
  QUORVI_START_DESKTOP_ROAD(road, false);
  testing::RouteWalker::Options options;
  options.english = english;
  options.makeWindow = road.window();
  testing::RouteWalker walker(options);
  ASSERT_TRUE(walker.start());
  ASSERT_NE(road.app(), nullptr);
  ASSERT_FALSE(AppTheme::current().scheme.isDark());
  QWidget& window = *walker.window();
  walker.router().go(u"/finance"_s);
  (void)testing::RouteWalker::settled(window, u"finance"_s);
  const QString studentName = english ? u"Ahmed Ali"_s : u"أحمد علي"_s;

  QPointer<FullPaymentSheet> sheet = openPaymentSheet(window);
  ASSERT_NE(sheet, nullptr) << "the payment sheet did not open";
  fill(*sheet, studentName);
  ASSERT_FALSE(::testing::Test::HasFailure());
  const PaymentSheetInput typed = inputOf(*sheet);
  ASSERT_TRUE(typed.student.has_value()) << "no student was chosen";
  ASSERT_EQ(typed.student, walker.account().student);
  ASSERT_FALSE(typed.amount.isEmpty());
  (void)testing::RouteWalker::settled(window, u"payment sheet"_s);

  // To dark (1), then back to light through "no preference" (0) on the
  // light palette, then light again (2) after dark once more.
  const uint steps[] = {1u, 0u, 1u, 2u};
  for (const uint step : steps) {
    const QString state = u"%1_payment_sheet_portal_%2"_s.arg(lang).arg(step);
    SCOPED_TRACE(state.toStdString());
    const AppColorScheme before = AppTheme::current().scheme;
    road.switchTo(step);
    EXPECT_TRUE(testing::themeSwitchColourLeftovers(before, AppTheme::current().scheme).isEmpty())
        << testing::themeSwitchColourLeftovers(before, AppTheme::current().scheme).join(u'\n').toStdString();
    ASSERT_TRUE(sheet) << "the switch closed the sheet";
    EXPECT_TRUE(inputOf(*sheet) == typed) << "the sheet lost its input: amount \""
                                         << inputOf(*sheet).amount.toStdString() << "\", date \""
                                         << inputOf(*sheet).date.toStdString() << "\"";
    const testing::ThemeSwitchShot switched =
        testing::themeSwitchShot(window, testing::RouteWalker::settled(window, state + u" switched"_s));

    // The same sheet opened fresh in this look and filled the same.
    AppDialogOverlay::topmost(&window)->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet && !AppDialogOverlay::topmost(&window); }, 10000))
        << "the sheet did not close";
    (void)testing::RouteWalker::settled(window, u"finance"_s);
    sheet = openPaymentSheet(window);
    ASSERT_NE(sheet, nullptr) << "the payment sheet did not open again";
    fill(*sheet, studentName);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_TRUE(inputOf(*sheet) == typed);
    const testing::ThemeSwitchShot fresh =
        testing::themeSwitchShot(window, testing::RouteWalker::settled(window, state + u" fresh"_s));
    const QString fault =
        testing::themeSwitchDifference(switched, fresh, testing::screenshotPath(u"tavrin_app_desktop_theme"_s), state);
    EXPECT_TRUE(fault.isEmpty()) << "the switched sheet does not draw as opened fresh: " << fault.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TavrinAppDesktopThemeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "Arabic"; });

}  // namespace
}  // namespace quorvi
