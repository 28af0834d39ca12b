/*
 * Checks the card family by clicking, reading computed values and sampling rendered pixels: the
 * tappable card and its shadows, the avatar's initial and colours, the identity header's tag pills
 * and the ink panel. Tests built on the shared UI kit fixture mostly place their widget in its
 * window and, where the rendered layout matters, settle before measuring. The avatar test calls
 * static functions alone and needs no widget.
 */
#include "core/widgets/cards/app_card.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/quorvi_identity_header.h"
#include "core/widgets/cards/quorvi_ink_panel.h"
#include "core/widgets/cards/styled_text.h"

#include <QLabel>
#include <QTest>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class AppCardTest : public uikit::UiKitTest {};

TEST_F(AppCardTest, ATappableCardAnswersMouseAndKeyboard) {
  int taps = 0;
  auto* card = place(new AppCard(new QLabel(u"بطاقة"_s), QMargins(16, 16, 16, 16), [&] { ++taps; }));
  // (5, 5) lies within the 16 px padding, so this click lands on the card and not on its label.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(card->child(), Qt::LeftButton);  // a press on the content reaches the card
  card->setFocus();
  QTest::keyClick(card, Qt::Key_Return);
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(card->focusPolicy(), Qt::StrongFocus);
}

TEST_F(AppCardTest, WithoutOnTapItDoesNotReact) {
  auto* card = place(new AppCard(new QLabel(u"بطاقة"_s)));
  EXPECT_FALSE(card->isTappable());
  EXPECT_EQ(card->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));  // nothing to call
  EXPECT_EQ(card->child()->geometry().topLeft(), QPoint(16, 16));
}

TEST_F(AppCardTest, ShadowsFollowTheScheme) {
  const AppColorScheme& light = AppColorScheme::light();
  const AppColorScheme& dark = AppColorScheme::dark();
  const BoxShadow l = AppCard::restingShadow(light).first();
  const BoxShadow d = AppCard::restingShadow(dark).first();
  EXPECT_NEAR(l.color.alphaF(), 0.06f, 0.002);
  EXPECT_NEAR(d.color.alphaF(), 0.28f, 0.002);
  EXPECT_EQ(l.offset, QPointF(0, 4));
  EXPECT_EQ(l.blur, 16);
  const BoxShadow thumb = AppCardShadow::of(light).first();
  EXPECT_NEAR(thumb.color.alphaF(), 0.12f, 0.002);
  EXPECT_EQ(thumb.offset, QPointF(0, 3));
  EXPECT_EQ(thumb.blur, 10);
}

TEST_F(AppCardTest, TheShadowShowsBelowTheCardOnItsParent) {
  auto* card = place(new AppCard(new QLabel(u"بطاقة"_s)));
  card->setFixedHeight(80);
  settle();
  uikit::useTheme(false, true);  // the dark shadow is strong enough to see
  const QImage img = window->grab().toImage();
  // Half the width along from the bottom left corner is the middle of the lower edge, and 6 px
  // further down is where the shadow falls. The other sample, 30 px above the card, stands for the
  // bare background. Both are used as image pixels, which needs a device pixel ratio of 1.
  const QPoint below = card->geometry().bottomLeft() + QPoint(card->width() / 2, 6);
  const QPoint beside = QPoint(card->geometry().center().x(), card->geometry().top() - 30);
  EXPECT_LT(QColor(img.pixel(below)).lightness(), QColor(img.pixel(beside)).lightness());
}

TEST(QuorviAvatarTest, InitialAndPairComeFromTheTrimmedName) {
  // A pair of -1 means the index is not checked for that name, since the loop compares it only
  // from 0 up.
  struct Case {
    QString name;
    QString initial;
    int pair;
  };
  const Case cases[] = {
      {u"   "_s, u"?"_s, 0},
      {u"abc"_s, u"a"_s, 0},
      {u"  abc  "_s, u"a"_s, 0},
      {u"e\u0301lodie"_s, u"e\u0301"_s, -1},           // a letter with a combining mark
      {u"👩‍🏫 Teacher"_s, u"👩‍🏫"_s, -1},  // a combined emoji
      {u"منى"_s, u"م"_s, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuorviAvatar::initialOf(c.name), c.initial) << c.name.toStdString();
    if (c.pair >= 0) {
      EXPECT_EQ(QuorviAvatar::pairIndexOf(c.name), c.pair) << c.name.toStdString();
    }
  }
  // 96354 is what multiplying by 31 and adding the next character code gives: 97, then 97 * 31 +
  // 98 = 3105, then 3105 * 31 + 99 = 96354. Changing the hash would move names to other colour
  // pairs.
  EXPECT_EQ(QuorviAvatar::hashOf(u"abc"_s), 96354);
  EXPECT_EQ(QuorviAvatar::pairIndexOf(u"منى"_s), QuorviAvatar::pairIndexOf(u" منى "_s));
  EXPECT_EQ(QuorviAvatar::pair(0, false).first, QColor(0xE3EBFF));
  EXPECT_EQ(QuorviAvatar::pair(5, true).second, QColor(0xCFE3FF));
}

class QuorviIdentityHeaderTest : public uikit::UiKitTest {};

TEST_F(QuorviIdentityHeaderTest, BlankTagsGetNoPillAndOthersKeepTheirText) {
  auto* header = place(new QuorviIdentityHeader(new QuorviAvatar(u"سارة"_s, 56), u"سارة أحمد"_s, u"   "_s,
                                                {u"A"_s, u" "_s, u"B "_s}, AppTheme::current().scheme.primary));
  ASSERT_NE(header->tagWrap(), nullptr);
  // A tag counts as blank by its trimmed text, but one that is kept is not trimmed, so "B " keeps
  // its space.
  EXPECT_EQ(header->tagWrap()->pills(), (QStringList{u"A"_s, u"B "_s}));
  EXPECT_EQ(header->subtitleText(), nullptr) << "a blank subtitle is left out";
  // Right to left: the first pill stands at the right.
  const auto rects = header->tagWrap()->pillRects(300);
  // Asserted, not expected, so a wrong count ends the test before the rects are indexed.
  ASSERT_EQ(rects.size(), 2);
  EXPECT_GT(rects[0].left(), rects[1].left());
  EXPECT_DOUBLE_EQ(rects[0].left() - rects[1].right(), 6.0);
}

TEST_F(QuorviIdentityHeaderTest, PillsWrapOntoFurtherLines) {
  QuorviTagWrap wrap({u"مجموعة السبت"_s, u"الصف الثالث"_s, u"منتظم"_s, u"دفع شهري"_s});
  const auto rects = wrap.pillRects(150);
  ASSERT_EQ(rects.size(), 4);
  EXPECT_GT(rects.last().top(), rects.first().top());
  // At 2000 px the four pills need fewer lines than at 150 px, so the height has to shrink as the
  // width grows.
  EXPECT_GT(wrap.heightForWidth(150), wrap.heightForWidth(2000));
}

class QuorviInkPanelTest : public uikit::UiKitTest {};

TEST_F(QuorviInkPanelTest, ColoursFollowTheTheme) {
  const QuorviInkColors light = QuorviInkColors::of(AppColorScheme::light());
  EXPECT_EQ(light.background, QColor(0x16213A));
  EXPECT_EQ(light.ink, QColor(0xEFF2F8));
  EXPECT_EQ(light.accent, QColor(0x94B4FF));
  EXPECT_EQ(light.line, light.background) << "the light border does not show";
  const QuorviInkColors dark = QuorviInkColors::of(AppColorScheme::dark());
  EXPECT_EQ(dark.ink, AppColorScheme::dark().onSurface);
  EXPECT_NEAR(dark.line.alphaF(), 0.22f, 0.002);
  EXPECT_EQ(dark.background.alpha(), 255);
}

TEST_F(QuorviInkPanelTest, StatsRowOnlyWithStatsAndDotsOnlyWithout) {
  auto* bare = place(new QuorviInkPanel(u"الطلاب"_s, u"نظرة عامة"_s, QuorviScene::students, {}));
  EXPECT_FALSE(bare->hasStatsRow());
  EXPECT_TRUE(bare->showsDotGrid());
  auto* full = place(new QuorviInkPanel(u"الطلاب"_s, u"نظرة عامة"_s, QuorviScene::students,
                                        {{u"١٢"_s, u"طالب"_s}, {u"٣"_s, u"مجموعات"_s}}));
  EXPECT_TRUE(full->hasStatsRow());
  EXPECT_FALSE(full->showsDotGrid());
  EXPECT_EQ(full->titleText()->maxLines(), 2);
}

TEST_F(QuorviInkPanelTest, ALongTitleIsCutAfterTwoLines) {
  auto* panel = place(new QuorviInkPanel(
      u"عنوان طويل جدًا يمتد عبر عدة أسطر ولا ينتهي بسرعة لأنه يحكي قصة كاملة عن الطلاب والمجموعات والحصص"_s,
      u"نظرة"_s, QuorviScene::students, {}));
  // At this window width the title needs more than two lines; settle() lets the new width reach
  // the panel before the lines are read.
  window->resize(360, 600);
  settle();
  EXPECT_EQ(panel->titleText()->shownLines().size(), 2);
  EXPECT_TRUE(panel->titleText()->isElided());
}

}  // namespace
}  // namespace quorvi
