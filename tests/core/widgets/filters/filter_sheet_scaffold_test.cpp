/*
 * Tests the filter sheet from its header up to the round trip of opening it over a window and
 * getting a value back. gradeSheet builds the content, open shows it and lets it settle, and the
 * completion callback records each close in completions and result. A value arrives when a chip
 * inside the content calls closeAppFilterSheet; a tap outside, the close button and Escape deliver
 * an empty optional. The counter is checked next to result because result starts out empty, so a
 * dismissal that reported nothing would otherwise look the same.
 */
#include "core/widgets/filters/filter_sheet_scaffold.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/filters/kit_buttons.h"

#include <QPushButton>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class FilterSheetHeaderTest : public uikit::UiKitTest {};

TEST_F(FilterSheetHeaderTest, TheResetButtonNeedsBothItsLabelAndItsAction) {
  struct Case {
    QString label;
    bool withAction;
    bool shown;
  };
  const Case cases[] = {{u"إعادة تعيين"_s, true, true}, {u"إعادة تعيين"_s, false, false}, {QString(), true, false}};
  for (const Case& c : cases) {
    // The nullptr branch becomes an empty std::function, which the header treats as having no
    // action.
    auto* header = place(new FilterSheetHeader(
        {.title = u"الفلاتر"_s, .resetLabel = c.label, .onReset = c.withAction ? std::function<void()>([] {}) : nullptr}));
    EXPECT_EQ(header->resetButton() != nullptr, c.shown);
  }
}

TEST_F(FilterSheetHeaderTest, ResetRunsItsActionAndCanBeHiddenLater) {
  int resets = 0;
  auto* header = place(new FilterSheetHeader(
      {.title = u"Filters"_s, .subtitle = u"2 active"_s, .resetLabel = u"Reset"_s, .onReset = [&] { ++resets; }}));
  EXPECT_EQ(header->subtitle(), u"2 active"_s);
  QTest::mouseClick(header->resetButton(), Qt::LeftButton);
  EXPECT_EQ(resets, 1);
  // An empty action takes the button away again even though the label stays, so resetButton() has
  // to be fetched anew after setReset.
  header->setReset(u"Reset"_s, {});
  EXPECT_EQ(header->resetButton(), nullptr);
  EXPECT_EQ(header->closeButton()->toolTip(), u"إغلاق"_s);
}

class ShowAppFilterSheetTest : public uikit::UiKitTest {
protected:
  // A sheet whose grade chips close it with the chosen grade.
  QWidget* gradeSheet(std::function<void()> onApply = {}) {
    auto* content = new QWidget;
    // content is created before its chips because the tap handler passes it on to name the sheet
    // to close. The value is a QString to match the result type that open asks for.
    auto* chips = new FilterChipRow({new FilterChoiceChip({.label = u"Grade 1"_s, .onTap = [content] {
                                       closeAppFilterSheet(content, u"grade-1"_s);
                                     }})});
    auto* column = new QVBoxLayout(content);
    column->addWidget(new FilterSection(u"Grade"_s, QuorviGlyph::grade, chips));
    return new FilterSheetScaffold({.title = u"Filters"_s,
                                    .subtitle = u"No active filters"_s,
                                    .child = content,
                                    .applyLabel = u"Show results"_s,
                                    .onApply = std::move(onApply)});
  }
  AppDialogOverlay* open(std::function<void()> onApply = {}) {
    AppDialogOverlay* overlay = showAppFilterSheet<QString>(
        window, [&] { return gradeSheet(onApply); },
        [this](std::optional<QString> v) {
          ++completions;
          result = v;
        });
    settle();
    return overlay;
  }
  FilterSheetScaffold* scaffold(AppDialogOverlay* overlay) {
    return qobject_cast<FilterSheetScaffold*>(overlay->content());
  }
  int completions = 0;
  std::optional<QString> result;
};

TEST_F(ShowAppFilterSheetTest, CompletesWithTheValueTheContentClosesWith) {
  AppDialogOverlay* overlay = open();
  auto* chip = overlay->content()->findChild<FilterChoiceChip*>();
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(result, std::optional<QString>(u"grade-1"_s));
}

TEST_F(ShowAppFilterSheetTest, DismissingCompletesWithNoValue) {
  // A tap outside.
  AppDialogOverlay* overlay = open();
  // The point (3, 3) lies in the overlay's corner, outside the centred sheet.
  QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(result, std::nullopt);
  // The header's close button.
  overlay = open();
  QTest::mouseClick(scaffold(overlay)->header()->closeButton(), Qt::LeftButton);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(result, std::nullopt);
  // Escape.
  overlay = open();
  // The key goes to the widget that holds the focus, as from a real keyboard, so Escape has to
  // work from wherever opening the sheet leaves the focus.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(result, std::nullopt);
}

TEST_F(ShowAppFilterSheetTest, TheDialogIsCentredAndAtMost460By680) {
  // The window is larger than 460 by 680 both ways, so the sheet's own limits decide its size. The
  // margin at the left is then (1300 - 460) / 2 = 420.
  window->resize(1300, 1000);
  settle();
  AppDialogOverlay* overlay = open();
  const QRect g = overlay->contentGeometry();
  EXPECT_EQ(g.width(), 460);
  EXPECT_LE(g.height(), 680);
  EXPECT_EQ(g.x(), (1300 - 460) / 2);
}

TEST_F(ShowAppFilterSheetTest, TheMainButtonIsDisabledWithoutOnApplyAndEnterRunsIt) {
  AppDialogOverlay* overlay = open();
  EXPECT_FALSE(scaffold(overlay)->applyButton()->isEnabled());
  overlay->dismiss();
  settle();

  int applied = 0;
  overlay = open([&] { ++applied; });
  QPushButton* apply = scaffold(overlay)->applyButton();
  EXPECT_TRUE(apply->isEnabled());
  EXPECT_EQ(apply->accessibleName(), u"Show results"_s);
  // The key is sent to the overlay and not to the button, so this shows that Return reaches the
  // main button without a click on it.
  QTest::keyClick(overlay, Qt::Key_Return);
  EXPECT_EQ(applied, 1);
}

TEST_F(ShowAppFilterSheetTest, ASheetWithoutAResultTypeReportsItsClose) {
  int closed = 0;
  AppDialogOverlay* overlay = showAppFilterSheet(window, [&] { return gradeSheet(); }, [&] { ++closed; });
  settle();
  overlay->dismiss();
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace quorvi
