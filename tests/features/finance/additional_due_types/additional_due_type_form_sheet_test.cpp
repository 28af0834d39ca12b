/*
 * Drives the due type form sheet and the tab that lists due types as real widgets, over a cubit
 * backed by an in-memory repository. The tests fill in fields found by object name, call submit()
 * or click a button, and then check the repository, the sheet's error message or the widgets on
 * show. The form tests read the repository straight after submit(), without settling, so they rely
 * on the save being complete when submit() returns. The tab tests must settle before they look at
 * the cards, because the list is rebuilt through the event loop.
 */
#include "features/finance/presentation/widgets/additional_due_types/additional_due_type_form_sheet.h"

#include "features/finance/presentation/bloc/additional_due_types/additional_due_types_cubit.h"
#include "features/finance/presentation/widgets/additional_due_types/additional_due_types_tab.h"

#include "../../../core/widgets/motion/ui_kit_test_support.h"
#include "additional_due_types_fakes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::savedDueType;

class AdditionalDueTypeFormSheetTest : public uikit::UiKitTest {
protected:
  // Declared before the cubit because members are initialised in declaration order and the cubit
  // is built from this pointer. Tests keep using it directly to seed types and to see what was
  // written.
  std::shared_ptr<testing::InMemoryAdditionalDueTypes> repo = std::make_shared<testing::InMemoryAdditionalDueTypes>();
  AdditionalDueTypesCubit cubit{repo};

  // Without an argument the sheet gets a null pointer and opens for creating; with one it opens
  // for editing. The pointer refers to this function's own parameter, so it is good only during
  // the call.
  AdditionalDueTypeFormSheet* sheet(std::optional<AdditionalDueType> existing = {}) {
    return place(new AdditionalDueTypeFormSheet(&cubit, existing ? &*existing : nullptr));
  }
  // setText replaces the whole content, so a second call overwrites the earlier values. findChild
  // gives null for an unknown object name, so renaming a field in the sheet crashes here rather
  // than failing an expectation.
  static void type(AdditionalDueTypeFormSheet* s, const QString& name, const QString& price) {
    s->findChild<QLineEdit*>("additional-due-type-name")->setText(name);
    s->findChild<QLineEdit*>("additional-due-type-price")->setText(price);
  }
};

TEST_F(AdditionalDueTypeFormSheetTest, InvalidInputShowsItsMessageAndWritesNothing) {
  // The expected messages below are in English, so the language has to be set before a sheet is
  // built.
  uikit::useTheme(true, false);
  struct Case {
    const char* name;
    const char* price;
    const char* message;
  };
  // The second row breaks both rules and expects the name message, which fixes the order of the
  // checks: name first, then price. The first row shows that a name made of spaces counts as
  // missing, and the last two that an empty price and a zero price get the same answer.
  const Case cases[] = {{"   ", "100", "Due name is required"},
                        {"", "", "Due name is required"},
                        {"Books", "", "Price must be greater than zero"},
                        {"Books", "0", "Price must be greater than zero"}};
  for (const Case& c : cases) {
    // A new sheet for each case keeps the message of one case from satisfying the next.
    auto* s = sheet();
    type(s, c.name, c.price);
    s->submit();
    EXPECT_EQ(s->errorMessage(), c.message) << c.name << "/" << c.price;
    delete s;
  }
  // Checked once after the loop: a write from any of the four cases would leave an entry here.
  EXPECT_TRUE(repo->types.empty());
}

TEST_F(AdditionalDueTypeFormSheetTest, CreatingStoresAnActiveTypeWithTrimmedFields) {
  auto* s = sheet();
  type(s, "  Books ", "٢٥٠");  // Eastern digits read as 250
  s->findChild<QComboBox*>("additional-due-type-currency")->setCurrentText("USD");
  // Notes holding nothing but spaces must be stored as no value, not as an empty string; the
  // nullopt check below depends on this input.
  s->findChild<QLineEdit*>("additional-due-type-notes")->setText("   ");
  s->submit();
  // An ASSERT, because the next line indexes the first element and an empty vector must stop the
  // test here.
  ASSERT_EQ(repo->types.size(), 1u);
  const AdditionalDueType& t = repo->types[0];
  EXPECT_FALSE(t.id.isEmpty());
  EXPECT_EQ(t.name, "Books");
  EXPECT_EQ(t.defaultAmount, 250);
  EXPECT_EQ(t.currency, "USD");
  EXPECT_EQ(t.notes, std::nullopt);
  EXPECT_TRUE(t.isActive);
  EXPECT_FALSE(t.isDeleted);
  EXPECT_TRUE(s->errorMessage().isEmpty());
}

TEST_F(AdditionalDueTypeFormSheetTest, EditingKeepsIdCreationTimeAndAnUnlistedCurrency) {
  AdditionalDueType existing = savedDueType("t1", "Books", 200, "KWD");
  // The same record goes into the repository and into the sheet, since updateType in the fake
  // replaces an entry only when it finds the id. A save that made a new id would leave "t1"
  // untouched.
  repo->types = {existing};
  auto* s = sheet(existing);
  auto* currency = s->findChild<QComboBox*>("additional-due-type-currency");
  EXPECT_EQ(currency->currentText(), "KWD");
  // The saved type's KWD is one of these six entries, so adding a currency to the form's own list
  // changes this number.
  EXPECT_EQ(currency->count(), 6);
  EXPECT_EQ(s->findChild<QLineEdit*>("additional-due-type-price")->text(), "200");
  type(s, "Books 2", "300");
  s->findChild<QCheckBox*>("additional-due-type-active")->setChecked(false);
  s->submit();
  ASSERT_EQ(repo->types.size(), 1u);
  const AdditionalDueType& t = repo->types[0];
  EXPECT_EQ(t.id, "t1");
  EXPECT_EQ(t.createdAt, existing.createdAt);
  // savedDueType gives both times the same fixed value, so this passes only if saving stamps a
  // later time, while createdAt above must come through unchanged.
  EXPECT_GT(t.updatedAt, existing.updatedAt);
  EXPECT_EQ(t.currency, "KWD");
  EXPECT_EQ(t.defaultAmount, 300);
  EXPECT_FALSE(t.isActive);
}

TEST_F(AdditionalDueTypeFormSheetTest, AFailedSaveKeepsTheSheetWithWhatWasTyped) {
  uikit::useTheme(true, false);
  // Makes the fake answer createType with the failure text "disk full". The sheet is expected to
  // show a general message instead of that text.
  repo->failWrites = true;
  auto* s = sheet();
  type(s, "Books", "100");
  s->submit();
  EXPECT_EQ(s->errorMessage(), "Something went wrong, please try again");
  EXPECT_EQ(s->findChild<QLineEdit*>("additional-due-type-name")->text(), "Books");
}

TEST_F(AdditionalDueTypeFormSheetTest, TheOpenedSheetGivesTrueWhenSavedAndFalseFromClose) {
  // The first pass saves and the second closes, both in the same window and on the same cubit, so
  // whatever the first pass leaves behind is there for the second.
  for (const bool save : {true, false}) {
    auto result = showAdditionalDueTypeFormSheet(window, &cubit);
    settle();
    auto* s = window->findChild<AdditionalDueTypeFormSheet*>();
    ASSERT_NE(s, nullptr);
    if (save) {
      type(s, "Trip", "40");
      s->submit();
    } else {
      s->findChild<QAbstractButton*>("additional-due-type-close-button")->click();
    }
    // The future may finish some time after submit() or the click, so the test waits for it. The
    // ASSERT that follows keeps result() from being called on an unfinished future, which would
    // block.
    uikit::waitUntil([&] { return result.isFinished(); });
    ASSERT_TRUE(result.isFinished());
    EXPECT_EQ(result.result(), std::optional<bool>(save));
    settle();
    // Carries out pending deleteLater() calls. A closed sheet still waiting for deletion would
    // remain a child of the window, and findChild in the next pass could return it instead of the
    // new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // One type from the saving pass and none from the closing one.
  EXPECT_EQ(repo->types.size(), 1u);
}

TEST_F(AdditionalDueTypeFormSheetTest, TheTabSearchesByNameAndHidesInactiveTypesUntilAsked) {
  repo->types = {savedDueType("t1", "Books", 200), savedDueType("t2", "Exam Fee", 75, "USD"),
                 savedDueType("t3", "Old trip", 50, "EGP", false)};
  auto* tab = place(new AdditionalDueTypesTab(&cubit));
  // Counts cards by their object name prefix. Pending deletions are carried out first, so cards
  // that a rebuild has discarded but not yet destroyed are not counted with the new ones.
  const auto cards = [&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return tab->findChildren<QWidget*>(QRegularExpression("^additional-due-type-card-")).size();
  };
  settle();
  // Three types are stored, but "Old trip" is inactive and stays out until it is asked for.
  EXPECT_EQ(cards(), 2);
  // The spaces and the lower case are deliberate: "  exam " has to find "Exam Fee", so the search
  // must trim its text and ignore case.
  tab->findChild<QLineEdit*>("additional-due-types-search")->setText("  exam ");
  settle();
  EXPECT_EQ(cards(), 1);
  tab->findChild<QLineEdit*>("additional-due-types-search")->setText("zzz");
  settle();
  EXPECT_NE(tab->findChild<QLabel*>("additional-due-types-empty"), nullptr);
  // The search is emptied before inactive types are turned on, as "zzz" would go on hiding every
  // card and the count of 3 could not be reached.
  tab->findChild<QLineEdit*>("additional-due-types-search")->clear();
  tab->setShowInactive(true);
  settle();
  EXPECT_EQ(cards(), 3);
  // An inactive type still gets a card but no assign button, so it cannot be handed out from the
  // tab.
  EXPECT_EQ(tab->findChild<QToolButton*>("additional-due-assign-button-t3"), nullptr);
  EXPECT_NE(tab->findChild<QToolButton*>("additional-due-assign-button-t1"), nullptr);
  EXPECT_TRUE(cubit.includeInactive());
}

// Renders the tab, the edit form and the create form with an error, once per language. The
// assertions cover only whether each image was produced; nothing here compares its content.
TEST_F(AdditionalDueTypeFormSheetTest, LooksInBothLanguages) {
  repo->types = {savedDueType("t1", "Books", 200), savedDueType("t2", "Exam Fee", 75, "USD"),
                 savedDueType("t3", "Old trip", 50, "EGP", false)};
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    auto* tab = place(new AdditionalDueTypesTab(&cubit));
    // Brings the inactive "Old trip" into the picture, so both kinds of card can be seen.
    tab->setShowInactive(true);
    settle();
    ASSERT_TRUE(testing::renderToPng(*tab, testing::screenshotPath(QStringLiteral("additional_due_types_tab_%1.png")
                                                                        .arg(english ? "en" : "ar")),
                                     QSize(480, 520)));
    delete tab;
    auto* edit = sheet(savedDueType("t1", "Books", 200, "KWD"));
    ASSERT_TRUE(testing::renderToPng(*edit, testing::screenshotPath(QStringLiteral("additional_due_type_form_%1.png")
                                                                         .arg(english ? "en" : "ar")),
                                     QSize(480, 460)));
    delete edit;
    auto* create = sheet();
    // Submitting the untouched form fails on the missing name, which puts the error message into
    // the picture.
    create->submit();
    ASSERT_TRUE(testing::renderToPng(*create, testing::screenshotPath(QStringLiteral("additional_due_type_form_error_%1.png")
                                                                           .arg(english ? "en" : "ar")),
                                     QSize(480, 420)));
    delete create;
  }
}

// The close button shares the title's row and stands clear of the title in
// either language.
TEST_F(AdditionalDueTypeFormSheetTest, TheCloseButtonStandsClearOfTheTitle) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    AdditionalDueTypeFormSheet* s = sheet();
    settle();
    auto* close = s->findChild<QAbstractButton*>("additional-due-type-close-button");
    ASSERT_NE(close, nullptr);
    // The heading is located by its visible text, so changing either title in the sheet also means
    // changing it here; otherwise the search below finds nothing and the ASSERT stops the test.
    const QString title = english ? u"Add New Due"_s : u"إضافة مستحق جديد"_s;
    QLabel* heading = nullptr;
    for (QLabel* l : s->findChildren<QLabel*>())
      if (l->text() == title) heading = l;
    ASSERT_NE(heading, nullptr);
    // Both rectangles are mapped into the sheet's coordinates. Their own positions are relative to
    // their parents, which may differ, and could not be compared directly.
    const QRect t(heading->mapTo(s, QPoint()), heading->size());
    const QRect c(close->mapTo(s, QPoint()), close->size());
    EXPECT_FALSE(t.intersects(c));
    // Either an accessible name or a tooltip is enough; the check fails only when both are empty.
    EXPECT_FALSE(close->accessibleName().isEmpty() && close->toolTip().isEmpty());
    delete s;
  }
}

}  // namespace
}  // namespace quorvi
