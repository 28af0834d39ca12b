/*
 * Types into, clears and restyles the search field, and checks what it reports and how it looks.
 * Edits by the user and the clear button reach the callback, while text set by the program does
 * not, although the clear button follows the text in both cases. The last two tests compare the
 * colours of the field with the current theme, once across switches while it is shown and once for
 * fields built fresh in each look.
 */
#include "core/widgets/filters/app_search_field.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/filters/kit_buttons.h"

#include <QLineEdit>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class AppSearchFieldTest : public uikit::UiKitTest {};

TEST_F(AppSearchFieldTest, EveryEditGoesStraightToOnChanged) {
  QStringList seen;
  auto* field = place(new AppSearchField(u"ابحث عن مجموعة..."_s, [&](const QString& t) { seen << t; }));
  EXPECT_EQ(field->lineEdit()->placeholderText(), u"ابحث عن مجموعة..."_s);
  EXPECT_EQ(field->height(), 48);
  QTest::keyClicks(field->lineEdit(), u"om"_s);
  // Every keystroke is reported at once with the whole text, so "om" gives "o" and then "om";
  // there is no delay that joins them.
  EXPECT_EQ(seen, (QStringList{u"o"_s, u"om"_s}));
  QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(seen.last(), u"o"_s);
}

TEST_F(AppSearchFieldTest, ClearButtonShowsOnlyWithTextAndReportsTheEmptyTextOnce) {
  QStringList seen;
  auto* field = place(new AppSearchField(u"Search"_s, [&](const QString& t) { seen << t; }));
  EXPECT_EQ(field->clearButton(), nullptr);
  QTest::keyClicks(field->lineEdit(), u"ab"_s);
  settle();
  KitIconButton* clear = field->clearButton();
  ASSERT_NE(clear, nullptr);
  EXPECT_TRUE(clear->isVisible());
  EXPECT_EQ(clear->toolTip(), u"حذف"_s);
  // Forgets the reports from typing, so the list holds just what the click causes. A single empty
  // text is expected: clearing must not report once for the click and again for the changed text.
  seen.clear();
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_EQ(seen, QStringList{QString()});
  EXPECT_TRUE(field->text().isEmpty());
  EXPECT_EQ(field->clearButton(), nullptr);
}

TEST_F(AppSearchFieldTest, FollowsTextTheScreenSetsWithoutReportingIt) {
  int calls = 0;
  auto* field = place(new AppSearchField(u"Search"_s, [&](const QString&) { ++calls; }));
  // QLineEdit::setText() emits textChanged but not textEdited. The clear button has to follow the
  // former, while a report here would echo the screen's own text back to it.
  field->lineEdit()->setText(u"Omar"_s);
  EXPECT_NE(field->clearButton(), nullptr);
  EXPECT_EQ(calls, 0);
}

// The edit's font, colours and hint colour, set by hand from the theme, and
// the clear button's tooltip follow a language and theme switch while the
// field shows.
TEST_F(AppSearchFieldTest, FollowsALanguageAndThemeSwitchWhileShown) {
  auto* field = place(new AppSearchField(u"Search"_s, {}));
  // The clear button exists only while there is text, so without this line there would be no
  // tooltip to check below.
  field->lineEdit()->setText(u"Omar"_s);
  settle();
  uikit::acrossLanguageAndThemeSwitches(*window, u"app_search_field_switch"_s, [&](const char* when) {
    // The theme is read anew on each call, because it changes between calls.
    const AppTheme& t = AppTheme::current();
    QLineEdit* edit = field->lineEdit();
    EXPECT_EQ(edit->font().families(), t.textTheme.bodyMedium.withSize(14.5).font().families()) << when;
    // A theme may leave the hint colour unset; the field then falls back to onSurfaceVariant.
    const QColor hint = t.input.hint.isValid() ? t.input.hint : t.scheme.onSurfaceVariant;
    EXPECT_EQ(edit->palette().color(QPalette::PlaceholderText), hint) << when;
    // The text colour is set through the style sheet, unlike the hint, which sits in the palette.
    EXPECT_TRUE(edit->styleSheet().contains(t.scheme.onSurface.name())) << when;
    ASSERT_NE(field->clearButton(), nullptr);
    EXPECT_EQ(field->clearButton()->toolTip(), kitDeleteTooltip()) << when;
  });
}

// A field built in either look draws its hint in the hint colour, as one
// switched to that look does.
TEST_F(AppSearchFieldTest, AFieldBuiltInALookDrawsItsHintAsASwitchedOne) {
  // This field lives through both rounds and gets its colours by switching, while each fresh one
  // gets them while being built. Both paths must end at the same hint colour.
  auto* switched = place(new AppSearchField(u"Search"_s, {}));
  settle();
  for (bool dark : {true, false}) {
    uikit::useTheme(false, dark);
    settle();
    auto* fresh = place(new AppSearchField(u"Search"_s, {}));
    settle();
    const QColor hint = AppTheme::current().input.hint;
    EXPECT_EQ(fresh->lineEdit()->palette().color(QPalette::PlaceholderText), hint) << dark;
    EXPECT_EQ(switched->lineEdit()->palette().color(QPalette::PlaceholderText), hint) << dark;
  }
}

}  // namespace
}  // namespace quorvi
