/*
 * Places empty states in the kit fixture's window and checks when the action button is built, how
 * the compact option changes the picture's width and the gaps, and how the picture enters. The
 * first two tests loop over their cases and delete the widget at the end of every round, so the
 * next one is laid out alone. The last test turns motion on and adds and shows the widget itself,
 * so that it can catch the entrance effect right after show().
 */
#include "core/widgets/empty_states/app_empty_state.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/motion/entrance_effect.h"

#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class AppEmptyStateTest : public uikit::UiKitTest {};

TEST_F(AppEmptyStateTest, TheActionShowsOnlyWithBothLabelAndCallback) {
  struct Case {
    QString label;
    bool callback;
    bool shown;
  };
  const Case cases[] = {{u"إضافة"_s, true, true}, {u"إضافة"_s, false, false}, {{}, true, false}, {{}, false, false}};
  for (const Case& c : cases) {
    int actions = 0;
    AppEmptyState::Options o;
    o.actionLabel = c.label;
    // Leaves onAction unset when the case has no callback, so the second case proves that a label
    // by itself yields no button.
    if (c.callback) o.onAction = [&] { ++actions; };
    auto* state = place(new AppEmptyState(EmptyIllustrationType::students, u"لا يوجد طلاب"_s, o));
    EXPECT_EQ(state->actionButton() != nullptr, c.shown);
    if (state->actionButton() != nullptr) {
      EXPECT_EQ(state->actionButton()->label(), c.label);
      EXPECT_EQ(state->actionButton()->buttonIcon().material()->codePoint, 0xe145) << "add by default";
      QTest::mouseClick(state->actionButton(), Qt::LeftButton);
      EXPECT_EQ(actions, 1);
    }
    delete state;
  }
}

TEST_F(AppEmptyStateTest, CompactUsesTheSmallerPictureAndGaps) {
  for (const bool compact : {false, true}) {
    AppEmptyState::Options o;
    o.compact = compact;
    o.message = u"أضف أول طالب"_s;
    o.actionLabel = u"إضافة"_s;
    o.onAction = [] {};
    auto* state = place(new AppEmptyState(EmptyIllustrationType::students, u"لا يوجد طلاب"_s, o));
    EXPECT_EQ(state->illustration()->width(), compact ? 168 : 208);
    // Both helpers map into the state's own coordinates, so a gap is the lower part's top minus
    // the upper part's bottom, whichever parent the parts sit in. A picture ending at 208 with a
    // title starting at 228 gives 20.
    const auto bottomOf = [state](QWidget* w) { return w->mapTo(state, QPoint(0, w->height())).y(); };
    const auto topOf = [state](QWidget* w) { return w->mapTo(state, QPoint()).y(); };
    EXPECT_EQ(topOf(state->titleText()) - bottomOf(state->illustration()), compact ? 12 : 20);
    EXPECT_EQ(topOf(state->messageText()) - bottomOf(state->titleText()), 6);
    EXPECT_EQ(topOf(state->actionButton()) - bottomOf(state->messageText()), compact ? 16 : 24);
    EXPECT_LE(state->titleText()->width(), AppEmptyState::kMaxWidth);
    delete state;
  }
}

TEST_F(AppEmptyStateTest, ThePictureFadesAndGrowsInWhenFirstShown) {
  ReduceMotion::setEnabled(false);
  auto* state = new AppEmptyState(EmptyIllustrationType::search, u"لا نتائج"_s);
  layout->addWidget(state);
  state->show();
  auto* effect = qobject_cast<EntranceEffect*>(state->illustration()->graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_LT(effect->scale(), 1.0);
  EXPECT_GE(effect->scale(), 0.96);
  // The picture drops its graphics effect once the entrance is over, so a null effect marks the
  // end.
  EXPECT_TRUE(uikit::waitUntil([&] { return state->illustration()->graphicsEffect() == nullptr; }));
}

}  // namespace
}  // namespace quorvi
