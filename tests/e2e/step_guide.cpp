// Month step 8: the guide. On the first group's page, with its students tab
// open, the floating guide button opens the guide, which names the page and
// the tab; a question typed in Arabic finds the same walkthroughs with and
// without its diacritics; "Ask me" hands over to the assistant's chat, which
// opens on an empty conversation. Nothing is written.
#include "month_steps.h"
#include "road.h"
#include "road_plan.h"
#include "road_steps.h"

#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "features/ai_assistant/presentation/pages/chat_page.h"
#include "features/ai_assistant/presentation/widgets/chat_empty_state.h"
#include "features/ai_assistant/presentation/widgets/chat_input_parts.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/quorvi_guide/presentation/quorvi_guide_launcher.h"
#include "features/quorvi_guide/presentation/quorvi_guide_sheet.h"
#include "features/quorvi_guide/presentation/widgets/quorvi_guide_bubbles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace guide_step {

/// The guide's answers on the Ask me tab, top to bottom, by their cards'
/// names ("guide-howto-…", "guide-page-answer-…").
QStringList shownAnswers(const QuorviGuideSheet& sheet) {
  QWidget* body = sheet.body();
  if (body == nullptr || body->objectName() != u"tab-ask") return {};
  QList<QWidget*> cards;
  for (QWidget* w : body->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (!w->isVisible()) continue;
    if (name.startsWith(u"guide-howto-") || (name.startsWith(u"guide-page-answer-") && name != u"guide-page-answer-steps"))
      cards << w;
  }
  std::stable_sort(cards.begin(), cards.end(),
                   [body](QWidget* a, QWidget* b) { return a->mapTo(body, QPoint()).y() < b->mapTo(body, QPoint()).y(); });
  QStringList out;
  for (QWidget* w : cards) out << w->objectName();
  return out;
}

/// Types the question into the Ask me field and waits out the typing pause.
bool askGuide(Road& road, QuorviGuideSheet& sheet, const QString& question) {
  road.type(sheet.questionField(), question);
  return road.waitUntil([&] { return !sheet.isSearching() && sheet.query() == question.trimmed() && !sheet.isTransitioning(); },
                        5000);
}

}  // namespace guide_step

void stepGuide(Road& road) {
  using namespace guide_step;
  const bool ar = road.arabic();
  const DatabaseSnapshot before = road.snapshot();

  openGroupDetail(road, plan::groupA(ar));
  if (::testing::Test::HasFatalFailure()) return;
  const QString groupPage = road.location();
  auto* detail = road.waitShown<GroupDetailScreen>();
  ASSERT_NE(detail, nullptr) << describe(road);
  QuorviSegmentedTabBar* tabs = detail->tabBar();
  const QString studentsTab = road.text(QStringLiteral(u"الطلاب"), QStringLiteral("Students"));
  const int tab = int(tabs->labels().indexOf(studentsTab));
  ASSERT_GE(tab, 0) << tabs->labels().join(u',').toStdString();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRects().at(tab).center().toPoint());
  road.settle();
  ASSERT_EQ(tabs->currentIndex(), tab);

  // The floating button, once the page has settled under it.
  QuorviGuideLauncher* launcher = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    for (QuorviGuideLauncher* l : road.allShown<QuorviGuideLauncher>())
      if (l->isButtonVisible() && l->face() != nullptr && l->face()->isVisible()) launcher = l;
    return launcher != nullptr;
  })) << describe(road);
  road.shot(QStringLiteral("m08a_group_page"));
  ASSERT_TRUE(road.click(launcher->face())) << describe(road);
  QPointer<QuorviGuideSheet> sheet = road.waitShown<QuorviGuideSheet>();
  ASSERT_NE(sheet.data(), nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !sheet->isTransitioning(); })) << describe(road);

  // It explains this page and the tab that is open.
  EXPECT_EQ(sheet->page(), GuidePage::groupDetail);
  EXPECT_EQ(sheet->openTabs(), QStringList{studentsTab});
  EXPECT_EQ(sheet->tab(), QuorviGuideSheet::Tab::page);
  const QString sentence =
      ar ? QStringLiteral(u"أهلاً! إنت في «تفاصيل المجموعة»، تبويب «الطلاب». شرحه أول حاجة تحت.")
         : QStringLiteral(u"Hi! You're on «Group details», in the «Students» tab. It's explained first below.");
  EXPECT_EQ(sheet->speech().first, sentence);
  EXPECT_EQ(sheet->header()->speech(), sentence);
  QStringList chips;
  for (QLabel* chip : sheet->findChildren<QLabel*>(QStringLiteral("guide-open-tab-chip")))
    if (chip->isVisible()) chips << chip->text();
  EXPECT_EQ(chips, QStringList{studentsTab});
  road.settle();
  road.waitUntil([&] { return !sheet->header()->isTyping(); });
  road.shot(QStringLiteral("m08b_guide_this_page"));

  // Ask me: an Arabic question, then the same with its diacritics.
  ASSERT_TRUE(road.click(road.shown<QWidget>(QStringLiteral("guide-tab-ask")))) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return sheet->tab() == QuorviGuideSheet::Tab::ask && sheet->questionField() != nullptr &&
                                          sheet->questionField()->isVisible() && !sheet->isTransitioning(); }))
      << describe(road);
  ASSERT_TRUE(askGuide(road, *sheet, QStringLiteral(u"إزاي أسجل الحضور؟"))) << describe(road);
  const QStringList plain = shownAnswers(*sheet);
  ASSERT_FALSE(plain.isEmpty()) << describe(road);
  EXPECT_EQ(plain.first(), QStringLiteral("guide-howto-recordAttendance")) << plain.join(u' ').toStdString();
  EXPECT_EQ(sheet->speech().first, road.text(QStringLiteral(u"لقيتلك دول"), QStringLiteral("Here's what I found")));
  road.settle();
  road.waitUntil([&] { return !sheet->header()->isTyping(); });
  road.shot(QStringLiteral("m08c_guide_answers"));
  ASSERT_TRUE(askGuide(road, *sheet, QStringLiteral(u"إزاي أسجِّل الحُضُور؟"))) << describe(road);
  EXPECT_EQ(shownAnswers(*sheet), plain);
  road.settle();
  road.waitUntil([&] { return !sheet->header()->isTyping(); });
  road.shot(QStringLiteral("m08d_guide_answers_diacritics"));

  // The hand-off: the sheet closes and the chat opens, empty.
  ASSERT_TRUE(road.click(road.shown<QWidget>(QStringLiteral("guide-ask-ai")))) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/chat"))) << describe(road);
  EXPECT_TRUE(road.waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); })) << describe(road);
  auto* chat = road.waitShown<ChatPage>();
  ASSERT_NE(chat, nullptr) << describe(road);
  ASSERT_TRUE(road.waitUntil([&] { return !chat->isSpinnerShown(); })) << describe(road);
  EXPECT_TRUE(chat->bubbleTexts().isEmpty()) << chat->bubbleTexts().join(u'\n').toStdString();
  // The empty state shows on a turn of the event loop after the history lands.
  EXPECT_TRUE(road.waitUntil([&] { return chat->emptyState() != nullptr && chat->emptyState()->isVisible(); }))
      << describe(road);
  EXPECT_TRUE(chat->inputBar()->text().isEmpty());
  road.settle();
  road.shot(QStringLiteral("m08e_chat_from_guide"));
  ASSERT_TRUE(road.click(road.shown<QWidget>(QStringLiteral("chatBackButton")))) << describe(road);
  EXPECT_TRUE(road.waitForLocation(groupPage)) << describe(road);
  road.settle();
  ASSERT_TRUE(returnToDashboard(road)) << describe(road);

  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("sync_queue"), {}},
                                                              {QStringLiteral("sessions"), {}},
                                                              {QStringLiteral("app_preferences"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e
