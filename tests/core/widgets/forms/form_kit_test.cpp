/*
 * Checks the building blocks of the forms: choice tiles and their grid, hero and step cards, the
 * save bar, labels, price fields, and the text block that isolates brackets. Pure functions are
 * tested over a table of cases. Widget tests use a fixture whose place() puts a new widget in the
 * shared window and returns it; settle() comes before measuring when the language or a size has
 * just changed. The fixture starts in Arabic, right to left. The whole-amount tests build pages of
 * their own, because where the message lands depends on the layouts around the field.
 */
#include "core/widgets/forms/form_kit.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/filters/kit_text_block.h"
#include "core/widgets/forms/form_limits.h"
#include "core/widgets/forms/form_section_header.h"
#include "core/widgets/forms/whole_amount_field.h"
#include "core/input/whole_amount_input_formatter.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <QPushButton>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Columns are dropped until each tile reaches the minimum width, counting a gap of 8 between
// tiles. At 500 wide with a minimum of 200, three tiles would get (500 - 16) / 3, about 161, so
// two remain, each (500 - 8) / 2 = 246 wide.
TEST(FormChoiceGridTest, DropsColumnsWhileTilesWouldBeTooNarrow) {
  struct Case {
    double width;
    int columns;
    double minTile;
    FormChoiceGrid::Layout expected;
  };
  // The rows at 408 and 407 pin the boundary: a tile of exactly 200 is accepted, and one pixel
  // less leaves a single column that takes the whole width.
  const Case cases[] = {
      {500, 2, 200, {2, (500 - 8) / 2.0}},
      {300, 2, 200, {1, 300}},
      {408, 2, 200, {2, 200}},  // exactly 400 plus one gap
      {407, 2, 200, {1, 407}},
      {700, 3, 200, {3, (700 - 16) / 3.0}},
      {500, 3, 200, {2, (500 - 8) / 2.0}},
      {300, 3, 200, {1, 300}},
      {100, 3, 200, {1, 100}},  // never below one column
      {900, 1, 140, {1, 900}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormChoiceGrid::layoutFor(c.width, c.columns, c.minTile), c.expected)
        << c.width << " " << c.columns;
  }
}

class FormKitTest : public uikit::UiKitTest {};

// Finds where the digits are painted through the cursor: its rectangle at position 0 and at the
// end of the text marks both ends of the number. Both must lie in the half where reading starts,
// left in English and right in Arabic, and the first digit stays left of the last in either
// language.
TEST_F(FormKitTest, PriceFieldsKeepTheirNumberAtTheStartEdgeInBothDirections) {
  // A price field of either kind: the length limit or the whole-amount rule.
  auto* limited = place(new QLineEdit(u"150"_s));
  form_limits::limitPrice(limited);
  auto* whole = place(new QLineEdit(u"2500"_s));
  WholeAmountField::attach(whole);
  auto* centred = place(new QLineEdit(u"7"_s));
  // Centring is set before alignNumberToStart, which has to respect an alignment chosen earlier;
  // the check at the end of the loop fails if it is overwritten.
  centred->setAlignment(Qt::AlignCenter);
  form_limits::alignNumberToStart(centred);
  for (bool english : {false, true}) {
    uikit::useTheme(english, false);
    settle();
    for (QLineEdit* field : {limited, whole}) {
      SCOPED_TRACE(field->text().toStdString() + (english ? " en" : " ar"));
      // Guards the checks below: had the field not followed the language switch, its halves would
      // be judged against the wrong direction.
      ASSERT_EQ(field->layoutDirection(), english ? Qt::LeftToRight : Qt::RightToLeft);
      field->setCursorPosition(0);
      const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
      field->end(false);
      const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
      // The number stands in the start half, reading left to right.
      if (english) {
        EXPECT_LT(std::max(start, end), field->width() / 2);
      } else {
        EXPECT_GT(std::min(start, end), field->width() / 2);
      }
      EXPECT_LT(start, end);
    }
    EXPECT_TRUE(centred->alignment() & Qt::AlignHCenter);
  }
  // Both languages, as a person sees them.
  for (bool english : {false, true}) {
    uikit::useTheme(english, false);
    settle();
    ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(english ? u"price_field_start_en.png"_s
                                                                              : u"price_field_start_ar.png"_s),
                                     QSize(420, 200)));
  }
}

// A field under a form label is named by it for a screen reader (the label
// draws its text itself, so the toolkit's buddy lookup does not see it), and
// a click on the label puts the keyboard in the field.
TEST_F(FormKitTest, AFormLabelNamesItsFieldAndAClickOnItFocusesTheField) {
  auto* box = place(new QWidget);
  auto* column = new QVBoxLayout(box);
  auto* label = new FormFieldLabel(u"اسم المجموعة"_s, box);
  auto* field = new QLineEdit(box);
  auto* named = new QLineEdit(box);
  named->setAccessibleName(u"البحث"_s);
  column->addWidget(label);
  column->addWidget(field);
  column->addWidget(named);
  settle();
  // The name has to be empty before setBuddy, otherwise the match after it would not show that the
  // label supplied the name.
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(field);
  ASSERT_NE(spoken, nullptr);
  EXPECT_TRUE(spoken->text(QAccessible::Name).isEmpty());
  label->setBuddy(field);
  EXPECT_EQ(spoken->text(QAccessible::Name), u"اسم المجموعة"_s);
  EXPECT_EQ(label->buddy(), field);
  QTest::mouseClick(label, Qt::LeftButton);
  // Read from the window and not from QApplication, since QWidget::focusWidget() also answers
  // while the window is not the active one.
  EXPECT_EQ(box->window()->focusWidget(), field);
  // A field named otherwise keeps its name.
  label->setBuddy(named);
  EXPECT_EQ(named->accessibleName(), u"البحث"_s);
}

// A matched pair of brackets is wrapped in the Unicode marks first strong isolate (U+2068) and pop
// directional isolate (U+2069), so a Latin part such as (IG / American) keeps its own order inside
// an Arabic line. A bracket without its partner is left alone.
TEST(KitTextBlockTest, BracketedPartsAreIsolatedFromTheSurroundingDirection) {
  const QString fsi(QChar(0x2068));
  const QString pdi(QChar(0x2069));
  // The last row shows nesting: only the innermost pair, (c), is wrapped, and the outer brackets
  // stay plain text. The marks are invisible, so the expected strings spell them out through fsi
  // and pdi.
  const struct {
    QString text;
    QString shown;
  } cases[] = {
      {u"المرحلة الثانوية"_s, u"المرحلة الثانوية"_s},
      {u"المدارس الدولية (IG / American)"_s, u"المدارس الدولية "_s + fsi + u"(IG / American)"_s + pdi},
      {u"(A) و (ب ج)"_s, fsi + u"(A)"_s + pdi + u" و "_s + fsi + u"(ب ج)"_s + pdi},
      {u"بدون إغلاق (IG"_s, u"بدون إغلاق (IG"_s},
      {u"a) b (c)"_s, u"a) b "_s + fsi + u"(c)"_s + pdi},
      {u"a (b (c) d)"_s, u"a (b "_s + fsi + u"(c)"_s + pdi + u" d)"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KitTextBlock::isolateBrackets(c.text), c.shown) << c.text.toStdString();
  }
}

TEST_F(FormKitTest, TheGridGivesEveryTileTheSameWidthAndFlowsThem) {
  QList<QWidget*> tiles;
  for (int i = 0; i < 3; ++i) tiles << new FormChoiceTile({.title = u"نوع %1"_s.arg(i), .onTap = [] {}});
  auto* grid = new FormChoiceGrid(tiles, 2, 200);
  grid->setFixedWidth(500);
  place(grid);
  EXPECT_EQ(tiles[0]->width(), 246);
  EXPECT_EQ(tiles[1]->width(), 246);
  EXPECT_EQ(tiles[0]->y(), tiles[1]->y());
  EXPECT_GT(tiles[2]->y(), tiles[0]->y() + tiles[0]->height());  // the third starts a new row, 8 below
  EXPECT_EQ(tiles[2]->y(), tiles[0]->y() + tiles[0]->height() + 8);
  // Arabic lays the first tile at the right.
  EXPECT_GT(tiles[0]->x(), tiles[1]->x());

  // Two columns would now leave (300 - 8) / 2 = 146 per tile, under the minimum of 200, so the
  // grid falls back to one column. It has to redo its layout on a resize, not just when it is
  // built.
  grid->setFixedWidth(300);
  settle();
  EXPECT_EQ(tiles[0]->width(), 300);
}

TEST_F(FormKitTest, HeroCardSkipsBlankPillsAndLeavesOutAnEmptyPillArea) {
  // One pill is two spaces and the other a null string; neither counts as a label. The same height
  // as a card without pills shows that no spacing is left behind.
  auto* bare = place(new FormHeroCard({.glyph = QuorviGlyph::addStudent, .title = u"طالب جديد"_s, .pills = {u"  "_s, {}}}));
  EXPECT_EQ(bare->pillArea(), nullptr);
  auto* plain = place(new FormHeroCard({.glyph = QuorviGlyph::addStudent, .title = u"طالب جديد"_s}));
  EXPECT_EQ(bare->heightForWidth(400), plain->heightForWidth(400));

  // The extra view is a widget supplied by the caller. It is not listed by pills(), so the labels
  // hold just the two texts that are not blank.
  auto* withPills = place(new FormHeroCard(
      {.title = u"Omar"_s, .pills = {u"Grade 3"_s, u" "_s, u"Group A"_s}, .extraPills = {new QPushButton(u"S-001"_s)}}));
  ASSERT_NE(withPills->pillArea(), nullptr);
  QStringList labels;
  for (FormHeroPill* p : withPills->pills()) labels << p->label();
  EXPECT_EQ(labels, (QStringList{u"Grade 3"_s, u"Group A"_s}));
  EXPECT_GT(withPills->heightForWidth(400), plain->heightForWidth(400) + 12);
}

TEST_F(FormKitTest, HeroCardWithALeadingViewDrawsNoGlyphTile) {
  auto* withTile = place(new FormHeroCard({.title = u"New student"_s}));
  EXPECT_NE(withTile->glyphTile(), nullptr);
  auto* avatar = new QWidget;
  avatar->setFixedSize(52, 52);
  // A leading view takes the place of the glyph tile. The card becomes its parent, so Qt deletes
  // the view along with the card.
  auto* withLeading = place(new FormHeroCard({.title = u"Omar"_s, .leading = avatar}));
  EXPECT_EQ(withLeading->glyphTile(), nullptr);
  EXPECT_EQ(avatar->parentWidget(), withLeading);
}

TEST_F(FormKitTest, HeroPillWithoutOnTapDoesNotReact) {
  int taps = 0;
  // Without a callback the pill is a disabled widget, not an enabled one that ignores clicks. The
  // count of 1 after both clicks belongs to the second pill.
  auto* still = place(new FormHeroPill(u"Grade 3"_s));
  auto* tappable = place(new FormHeroPill(u"S-001"_s, [&] { ++taps; }, MaterialIcons::add));
  QTest::mouseClick(still, Qt::LeftButton);
  EXPECT_FALSE(still->isTappable());
  EXPECT_FALSE(still->isEnabled());
  QTest::mouseClick(tappable, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

TEST_F(FormKitTest, StepCardShowsTheCheckMarkOnceDone) {
  auto* card = place(new FormStepCard({.step = 2, .title = u"بيانات التواصل"_s, .tag = u"اختياري"_s, .done = true}));
  // The badge shows either the check mark or the step number, so its text is empty while the step
  // is done and returns once done is set back to false.
  EXPECT_TRUE(card->badgeText().isEmpty());
  card->setDone(false);
  EXPECT_EQ(card->badgeText(), u"٢"_s) << "the number in the screen's digits";
  // The tag is found by its object name and read through its accessible name, so both have to be
  // kept when the card changes.
  auto* tag = card->findChild<QWidget*>(u"form-step-tag"_s);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->accessibleName(), u"اختياري"_s);
}

// A tap only runs the callback. The checked state changes through setSelected, so the form that
// owns the choices stays the one source of what is selected.
TEST_F(FormKitTest, ChoiceTileTitleTakesTwoLinesOnlyWithoutASubtitle) {
  int taps = 0;
  auto* alone = place(new FormChoiceTile({.title = u"Monthly fee"_s, .onTap = [&] { ++taps; }}));
  auto* withSubtitle = place(new FormChoiceTile(
      {.title = u"Per session"_s, .subtitle = u"Each attended session is billed"_s, .selected = true, .multiSelect = true}));
  EXPECT_EQ(alone->titleMaxLines(), 2);
  EXPECT_EQ(withSubtitle->titleMaxLines(), 1);
  // The limit is also read from the text block itself, since titleMaxLines() alone would not show
  // that the block received it.
  EXPECT_EQ(alone->findChild<KitTextBlock*>(u"form-choice-title"_s)->maxLines(), 2);
  EXPECT_TRUE(withSubtitle->isChecked());
  EXPECT_TRUE(withSubtitle->isMultiSelect());
  QTest::mouseClick(alone, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(alone->isChecked());  // the form decides
  alone->setSelected(true);
  EXPECT_TRUE(alone->isChecked());
}

TEST_F(FormKitTest, SaveBarShowsTheHintOnlyWhenItHasText) {
  // Three spaces count as no hint, so hintLabel() is null. The taller size hint of the second bar
  // shows that a real hint adds height.
  auto* blank = place(new FormSaveBar(new QPushButton(u"حفظ"_s), u"   "_s));
  EXPECT_EQ(blank->hintLabel(), nullptr);
  auto* hinted = place(new FormSaveBar(new QPushButton(u"Save"_s), u"5 of 12 permissions granted"_s));
  ASSERT_NE(hinted->hintLabel(), nullptr);
  EXPECT_GT(hinted->sizeHint().height(), blank->sizeHint().height());
  EXPECT_LE(hinted->child()->width(), FormSaveBar::kMaxContentWidth);
}

TEST_F(FormKitTest, FieldLabelAndSectionHeaderShowTheirTexts) {
  EXPECT_EQ(place(new FormFieldLabel(u"اسم الطالب"_s))->text(), u"اسم الطالب"_s);
  EXPECT_EQ(place(new FormSectionHeader(u"طريقة احتساب الرسوم"_s, QuorviGlyph::receipt))->title(),
            u"طريقة احتساب الرسوم"_s);
}

class WholeAmountFieldTest : public uikit::UiKitTest {};

TEST_F(WholeAmountFieldTest, ARefusedCharacterStaysAsTypedWithAMessageUnderTheField) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  column->addWidget(new QLabel(u"Amount"_s, &page));
  auto* field = new QLineEdit(&page);
  column->addWidget(field);
  column->addWidget(new QPushButton(u"Confirm"_s, &page));
  WholeAmountField* rule = WholeAmountField::attach(field);
  // A second attach returns the rule already on the field instead of making another.
  EXPECT_EQ(WholeAmountField::attach(field), rule) << "attached once";
  const bool english = AppLocalizations::of(field).isEnglish();
  struct Case {
    const char* typed;
    QString shown;
    std::optional<WholeAmountRefusal> refusal;
  };
  const Case cases[] = {
      {"12.5", u"12.5"_s, WholeAmountRefusal::decimalSeparator},
      {"-50", u"-50"_s, WholeAmountRefusal::sign},
      {"12a", u"12a"_s, WholeAmountRefusal::otherCharacter},
      {"1250", u"1250"_s, std::nullopt},
  };
  // The accepted number comes after three refused ones, so it also shows that an old message is
  // cleared and its label hidden.
  for (const Case& c : cases) {
    field->clear();
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), c.shown) << c.typed << ": nothing typed is dropped";
    EXPECT_EQ(field->hasAcceptableInput(), !c.refusal) << c.typed;
    const QString expected = c.refusal ? WholeAmountInputFormatter::refusalMessage(*c.refusal, english) : QString();
    EXPECT_EQ(rule->message(), expected) << c.typed;
    ASSERT_NE(rule->messageLabel(), nullptr) << c.typed;
    // The page is never shown, so isVisible() would be false in each row; isVisibleTo() tells
    // whether the label would appear along with the page.
    EXPECT_EQ(rule->messageLabel()->isVisibleTo(&page), c.refusal.has_value()) << c.typed;
    // The caption has index 0 and the field 1, so the message takes 2 and pushes the button to 3.
    EXPECT_EQ(column->indexOf(rule->messageLabel()), 2) << "right under the field";
  }
  // Arabic-Indic digits are digits.
  field->clear();
  for (const QChar ch : u"١٢٥"_s) {  // typed one key at a time, as a keyboard does
    // The key code is 0 and the digit travels in the event's text, which is what QLineEdit
    // inserts. The field turns it into a Latin digit, so ١٢٥ reads back as 125.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(field, &press);
  }
  EXPECT_EQ(field->text(), u"125"_s);
  EXPECT_TRUE(rule->message().isEmpty());
}

TEST_F(WholeAmountFieldTest, AFieldInsideAWrapperOrOutsideABoxLayoutStillSaysWhy) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  auto* wrapper = new QWidget(&page);
  auto* grid = new QGridLayout(wrapper);
  auto* field = new QLineEdit(wrapper);
  // The field's own layout is a grid, where a row cannot simply be slipped in below it, so the
  // message goes to the box layout further out, at index 1 after the wrapper.
  grid->addWidget(field, 0, 0);
  column->addWidget(wrapper);
  WholeAmountField* rule = WholeAmountField::attach(field);
  field->setText(u"7.5"_s);
  EXPECT_EQ(column->indexOf(rule->messageLabel()), 1) << "under the wrapper that holds the field";
  EXPECT_EQ(field->text(), u"7.5"_s);

  // With no layout at all there is no place for a label, and the message becomes the field's
  // tooltip. It is also checked for being non-empty, because two empty strings would match too.
  QWidget loose;
  auto* lone = new QLineEdit(&loose);
  WholeAmountField* alone = WholeAmountField::attach(lone);
  lone->setText(u"+3"_s);
  EXPECT_EQ(lone->toolTip(), alone->message());
  EXPECT_FALSE(alone->message().isEmpty());
}

}  // namespace
}  // namespace quorvi
