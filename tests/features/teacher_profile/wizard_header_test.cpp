/*
 * Builds the wizard's header and footer from plain config values and checks what they show and
 * what they report when clicked. Each test places a widget through the fixture, reads its looks,
 * labels and buttons, clicks those buttons and compares what the callbacks recorded. Two tests
 * also give a placed widget a second config and expect the same object to follow it. The callbacks
 * write to locals of the test by reference, so those locals have to outlive the clicks.
 */
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_header.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/button_shimmer_loader.h"
#include "core/widgets/filters/kit_icon.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <QPushButton>

namespace quorvi::wizard_blocks {
namespace {

using namespace Qt::StringLiterals;

QList<StepInfo> threeSteps() {
  return {{u"Personal info"_s, KitLine::check}, {u"Subjects & stages"_s, KitLine::check},
          {u"Work & review"_s, KitLine::check}};
}

class WizardHeaderTest : public uikit::UiKitTest {};

// A node's look depends on both numbers: the current index is current, any other index up to
// maxReached is done, and the rest are pending. With current 0 and maxReached 2, nodes 1 and 2 are
// done although they come after the current step.
TEST_F(WizardHeaderTest, NodesUpToTheHighestStepReachedReportTheirTaps) {
  using L = StepNode::Look;
  struct Case {
    int current;
    int maxReached;
    QList<L> looks;
    QList<int> reported;  // what tapping nodes 0, 1, 2 in turn reports
  };
  const Case cases[] = {
      {0, 0, {L::current, L::pending, L::pending}, {0}},
      {1, 1, {L::done, L::current, L::pending}, {0, 1}},
      {0, 2, {L::current, L::done, L::done}, {0, 1, 2}},  // edit mode, back on the first step
      {1, 2, {L::done, L::current, L::done}, {0, 1, 2}},
      {2, 2, {L::done, L::done, L::current}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "current " << c.current << " max " << c.maxReached);
    // Declared inside the loop, so each case starts with an empty list.
    QList<int> reported;
    WizardHeader::Config config{u"Set up your profile"_s, u"Step 1 of 3"_s, threeSteps(), c.current, c.maxReached,
                                [&reported](int index) { reported.append(index); }, {}};
    auto* header = place(new WizardHeader(std::move(config)));
    ASSERT_EQ(header->nodes().size(), 3);
    for (int i = 0; i < 3; ++i) {
      StepNode* node = header->nodes()[i];
      EXPECT_EQ(node->look(), c.looks[i]) << "node " << i;
      EXPECT_EQ(node->isEnabled(), i <= c.maxReached) << "node " << i;
      EXPECT_EQ(node->accessibleName(), threeSteps()[i].label);
      // A node above maxReached is clicked too and must add nothing to the list. The click sits in
      // the loop that reads the looks, so node 1 is read after node 0 was tapped: a tap only
      // reports and does not move the current step.
      node->click();
    }
    EXPECT_EQ(reported, c.reported);
    // Progress counts the current step as filled and ignores maxReached: current 0 gives 1/3 even
    // when maxReached is 2, and current 2 gives 1.
    EXPECT_DOUBLE_EQ(header->targetProgress(), (c.current + 1) / 3.0);
    delete header;
  }
}

TEST_F(WizardHeaderTest, ShowsTheBackArrowOnlyWithACallbackAndFollowsNewValues) {
  int backs = 0;
  auto* header = place(new WizardHeader({u"Edit profile"_s, u"Step 1 of 3"_s, threeSteps(), 0, 0, {}, {}}));
  EXPECT_EQ(header->backButton(), nullptr);
  // The two trailing config fields are the step callback and the back callback. Only the second
  // one is filled here, and that alone makes the arrow appear on the header already placed.
  header->setConfig({u"Edit profile"_s, u"Step 2 of 3"_s, threeSteps(), 1, 1, {}, [&backs] { ++backs; }});
  settle();
  ASSERT_NE(header->backButton(), nullptr);
  EXPECT_TRUE(header->backButton()->isVisible());
  header->backButton()->click();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(header->nodes()[1]->look(), StepNode::Look::current);
  EXPECT_DOUBLE_EQ(header->shownProgress(), 2 / 3.0);  // motion is off in tests
}

class WizardFooterTest : public uikit::UiKitTest {};

TEST_F(WizardFooterTest, ShowsBackFromTheSecondStepAndTheRightPrimaryLabel) {
  uikit::useTheme(true, false);
  struct Case {
    bool first;
    bool last;
    bool back;
    QString label;
  };
  for (const Case& c : {Case{true, false, false, u"Next"_s}, Case{false, false, true, u"Next"_s},
                        Case{false, true, true, u"Save and start"_s}}) {
    // Two cases share the label Next, so the trace adds the first flag to tell them apart.
    SCOPED_TRACE(c.label.toStdString() + (c.first ? " first" : ""));
    int backs = 0;
    int primaries = 0;
    // The last-step label is passed in every case but is shown only when last is true; the other
    // two cases expect Next.
    auto* footer = place(new WizardFooter(
        {c.first, c.last, false, u"Save and start"_s, [&backs] { ++backs; }, [&primaries] { ++primaries; }}));
    footer->resize(700, footer->height());
    settle();
    EXPECT_EQ(footer->backButton() != nullptr, c.back);
    EXPECT_EQ(footer->primaryText(), c.label);
    EXPECT_EQ(footer->busyLoader(), nullptr);
    // On the first step there is no back button, so these lines would dereference null without the
    // check.
    if (c.back) {
      EXPECT_TRUE(footer->backButton()->isVisible());
      EXPECT_EQ(footer->backButton()->label(), u"Back"_s);
      // Two fifths of the row for Back, the rest for the primary button.
      EXPECT_NEAR(double(footer->backButton()->width()) / footer->primaryButton()->width(), 2.0 / 3.0, 0.02);
      footer->backButton()->click();
    }
    footer->primaryButton()->click();
    EXPECT_EQ(backs, c.back ? 1 : 0);
    EXPECT_EQ(primaries, 1);
    delete footer;
  }
}

TEST_F(WizardFooterTest, ShimmersWhileBusyAndIsDisabledWithoutAnAction) {
  // Busy and without a primary callback: the loader takes the place of the label, so the text
  // reads as empty. The second config clears both conditions, and the label and the click come
  // back.
  auto* footer = place(new WizardFooter({false, true, true, u"حفظ وابدأ"_s, [] {}, {}}));
  ASSERT_NE(footer->busyLoader(), nullptr);
  EXPECT_TRUE(footer->busyLoader()->isVisible());
  EXPECT_EQ(footer->primaryText(), QString());
  EXPECT_FALSE(footer->primaryButton()->isEnabled());

  int primaries = 0;
  footer->setConfig({false, true, false, u"حفظ وابدأ"_s, [] {}, [&primaries] { ++primaries; }});
  EXPECT_EQ(footer->busyLoader(), nullptr);
  EXPECT_EQ(footer->primaryText(), u"حفظ وابدأ"_s);
  EXPECT_TRUE(footer->primaryButton()->isEnabled());
  footer->primaryButton()->click();
  EXPECT_EQ(primaries, 1);
}

}  // namespace
}  // namespace quorvi::wizard_blocks
