/*
 * Drives the finance bar's month picker, export actions and entry button through their own methods
 * and clicks, and records in local variables which callback ran. Widgets pass through place(),
 * which hands them back, and the entry button's action sheet is looked up in the fixture's window.
 * The callbacks capture those locals by reference, so the loops delete their widget before the
 * locals go out of scope.
 */
#include "features/finance/presentation/widgets/finance_bar/finance_app_bar_actions.h"
#include "features/finance/presentation/widgets/finance_bar/finance_entry_action_button.h"
#include "features/finance/presentation/widgets/finance_bar/finance_month_picker.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QProgressBar>

namespace quorvi {
namespace {

class FinanceBarTest : public uikit::UiKitTest {};

TEST_F(FinanceBarTest, FinanceMonthPickerStepsBackAlwaysAndForwardOnlyIntoAStartedMonth) {
  const QDateTime now(QDate(2026, 3, 15), QTime(10, 0));
  const struct {
    QDate shown;
    // Dereferenced for each row below, so a row must set it. An empty next means that the step
    // forward must not call back.
    std::optional<QDate> previous;
    std::optional<QDate> next;
  } cases[] = {
      {{2026, 3, 1}, QDate(2026, 2, 1), std::nullopt},
      {{2026, 2, 1}, QDate(2026, 1, 1), QDate(2026, 3, 1)},
      {{2026, 1, 1}, QDate(2025, 12, 1), QDate(2026, 2, 1)},
      {{2025, 12, 1}, QDate(2025, 11, 1), QDate(2026, 1, 1)},
  };
  for (const auto& k : cases) {
    std::vector<QDate> asked;
    auto* picker = place(new FinanceMonthPicker(k.shown, [&](const QDate& d) { asked.push_back(d); }, [now] { return now; }));
    picker->previous();
    // Both steps count from the shown month, not from the month just asked for: with February
    // shown, previous() asks for 1 January and next() still asks for 1 March.
    picker->next();
    std::vector<QDate> expected = {*k.previous};
    if (k.next) expected.push_back(*k.next);
    EXPECT_EQ(asked, expected) << k.shown.toString().toStdString();
    delete picker;
  }
}

TEST_F(FinanceBarTest, FinanceAppBarActionsAreAllDisabledWhileExporting) {
  int pdf = 0;
  auto* bar = place(new FinanceAppBarActions({[&] { ++pdf; }, [] {}, [] {}, [] {}}));
  const auto buttons = {bar->exportPdfButton(), bar->exportExcelButton(), bar->historyButton(), bar->resetButton()};
  for (auto* b : buttons) EXPECT_TRUE(b->isEnabled());
  bar->setExporting(true);
  for (auto* b : buttons) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(bar->progress()->isVisible());
  // click() does nothing on a disabled button, so the count stays 0. The same click after the
  // export brings it to 1.
  bar->exportPdfButton()->click();
  EXPECT_EQ(pdf, 0);
  bar->setExporting(false);
  for (auto* b : buttons) EXPECT_TRUE(b->isEnabled());
  EXPECT_FALSE(bar->progress()->isVisible());
  bar->exportPdfButton()->click();
  EXPECT_EQ(pdf, 1);
  EXPECT_EQ(bar->exportPdfButton()->toolTip(), "تصدير PDF");
}

TEST_F(FinanceBarTest, FinanceEntryActionButtonRunsTheChosenHandlerOnly) {
  const struct {
    const char* key;
    const char* ran;
  } cases[] = {{"finance-entry-payment-action", "payment"},
               {"finance-entry-expense-action", "expense"},
               {"finance-entry-additional-due-action", "due"},
               {nullptr, ""}};
  for (const auto& k : cases) {
    // Handlers append instead of assigning, so a second one running would show up as
    // "paymentexpense".
    QString ran;
    auto* button = place(new FinanceEntryActionButton([&] { ran += "payment"; }, [&] { ran += "expense"; },
                                                      [&] { ran += "due"; }));
    button->showActions();
    settle();
    auto* sheet = window->findChild<FinanceEntryActionSheet*>();
    ASSERT_NE(sheet, nullptr);
    if (k.key) {
      sheet->findChild<QAbstractButton*>(QString::fromLatin1(k.key))->click();
    } else {
      AppBottomSheet::enclosing(sheet)->dismiss();  // dragged away
    }
    // The result is read once the sheet is gone, so a handler that runs while it closes is counted
    // too.
    uikit::waitUntil([&] { return window->findChild<FinanceEntryActionSheet*>() == nullptr; });
    EXPECT_EQ(ran, QString::fromLatin1(k.ran));
    delete button;
  }
}

TEST_F(FinanceBarTest, AChoiceMadeAfterTheButtonIsGoneIsDropped) {
  bool ran = false;
  auto* button = place(new FinanceEntryActionButton([&] { ran = true; }, {}, {}));
  button->showActions();
  settle();
  auto* sheet = window->findChild<FinanceEntryActionSheet*>();
  ASSERT_NE(sheet, nullptr);
  // The sheet outlives the button, so its payment action can still be clicked.
  delete button;
  sheet->findChild<QAbstractButton*>("finance-entry-payment-action")->click();
  // Lets a queued callback run first; without it the flag could be false only because nothing was
  // delivered yet.
  testing::processEvents();
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quorvi
