// The release review banner and screen over the real review service: both
// follow the waiting list live.
#include "features/finance/presentation/pages/finance_release_review_screen.h"

#include "core/database/daos/finance_release_review_dao.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/finance_screen_gateways.h"
#include "features/finance/data/services/finance_release_review_service.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/widgets/finance_release_review/finance_release_review_banner.h"
#include "core/access/workspace_session_service.h"

#include "../../../core/database/daos/ledger_fixture.h"
#include "../../../core/widgets/motion/ui_kit_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Drives the banner and the screen against a test database in which one review is already waiting.
// A review is held straight through the DAO, then the service is wrapped in a gateway that the
// banner and the screen read from. Decisions are made either through the service or by clicking a
// card, and the tests then wait for the widgets to catch up before checking the rows. The screen
// is reached through the banner, so the banner must be built first.
class FinanceReleaseReviewScreenTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    LedgerFixture::SetUp();
    uikit::useTheme(false, false);
    addDue(Due{.id = u"d1"_s, .amount = 1500, .group = u"g1"_s});
    addDue(Due{.id = u"d2"_s, .student = u"s2"_s, .amount = 80});
    pay(u"p1"_s, 1500, {{u"d1"_s, 1500}});
    pay(u"p2"_s, 80, {{u"d2"_s, 80}}, std::nullopt, u"s2"_s);
    // The review held below names this lesson, and its day is what the first card prints as
    // 2026/03/05.
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at) VALUES ('l1', '1', 'g1', ?)",
                {QDateTime(QDate(2026, 3, 5), QTime(17, 0))});
    // Held before the banner exists, so the first count the banner shows is 1.
    reviews().hold(u"EGP"_s, 1500, u"d1"_s, u"l1"_s, u"s1"_s);
    service = std::make_shared<FinanceReleaseReviewService>(
        FinanceReleaseReviewService::Dependencies{.database = &c(), .revisions = &feed, .session = &session});
    window.resize(480, 640);
    // The window counts as visible after show(), which the isVisible() checks need, yet nothing
    // appears on the desktop.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* column = new QVBoxLayout(&window);
    reviewsGateway = financeReleaseReviewGateway(service);
    banner = new FinanceReleaseReviewBanner(reviewsGateway, &window);
    column->addWidget(banner);
    column->addStretch(1);
    window.show();
  }
  void TearDown() override {
    uikit::useTheme(false, false);
    LedgerFixture::TearDown();
  }
  FinanceReleaseReviewDao& reviews() { return c().dao<FinanceReleaseReviewDao>(); }
  // Needs a review row for the due, because the result is read directly.
  QString reviewOf(const QString& due) {
    return c().scalar("SELECT id FROM finance_release_reviews WHERE obligation_id = ?", {due})->toText();
  }
  // SQLite gives 1 for IS NULL while no decision is stored and 0 once the review is kept or
  // released.
  bool waiting(const QString& due) {
    return c().scalar("SELECT resolution IS NULL FROM finance_release_reviews WHERE obligation_id = ?", {due})
               ->toInt64() == 1;
  }
  // The checks here are EXPECT because a method that returns a value cannot use ASSERT. A failed
  // opening therefore comes back as null and the caller has to test for it.
  FinanceReleaseReviewScreen* openScreen() {
    FinanceFullPage* page = banner->open();
    EXPECT_NE(page, nullptr);
    auto* screen = page ? qobject_cast<FinanceReleaseReviewScreen*>(page->body()) : nullptr;
    EXPECT_TRUE(uikit::waitUntil([&] { return screen && screen->mode() != u"loading"; }));
    return screen;
  }
  // Pending events run first so that a dialog just asked for can appear. The search covers the
  // widgets of the whole application and skips hidden dialogs, so one that was answered but not
  // yet deleted is not found again. Null means no question is open.
  static ConfirmationDialog* shownDialog() {
    testing::processEvents();
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* d = qobject_cast<ConfirmationDialog*>(w); d && d->isVisible()) return d;
    }
    return nullptr;
  }

  // Members are destroyed from the last to the first: the window goes before the gateway and the
  // service, and those go before the feed and session that the service points to. Keep this order
  // when adding members.
  FinanceRevisionService feed;
  WorkspaceSessionService session;
  std::shared_ptr<FinanceReleaseReviewService> service;
  std::shared_ptr<FinanceReleaseReviewGateway> reviewsGateway;
  QWidget window;
  // Owned by the window through its Qt parent, so it is not deleted here.
  FinanceReleaseReviewBanner* banner = nullptr;
};

TEST_F(FinanceReleaseReviewScreenTest, TheBannerCountsWaitingReviewsAndHidesWhenTheyAreResolved) {
  ASSERT_TRUE(uikit::waitUntil([&] { return banner->isVisible(); }));
  EXPECT_EQ(banner->count(), 1);
  EXPECT_EQ(banner->textLabel()->text(), u"مدفوعات تحتاج مراجعة بعد تغيير من جهاز آخر: 1"_s);
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    ASSERT_TRUE(testing::renderToPng(window, testing::screenshotPath(
                                                 u"release_review_banner_%1.png"_s.arg(english ? "en" : "ar")),
                                     QSize(480, 160)));
  }
  // The decision goes through the service and not through the banner, so hiding shows that the
  // banner follows the stored reviews.
  ASSERT_EQ(service->keep(reviewOf(u"d1"_s)), Result<bool>(true));
  ASSERT_TRUE(uikit::waitUntil([&] { return !banner->isVisible(); }));
  EXPECT_EQ(banner->count(), 0);

  // Outside an account there is no service and no banner.
  EXPECT_EQ(registeredFinanceReleaseReviewService(), nullptr);
  // Without a gateway the banner stays hidden and has no page to open.
  FinanceReleaseReviewBanner none(nullptr, nullptr);
  EXPECT_TRUE(none.isHidden());
  EXPECT_EQ(none.open(), nullptr);
}

TEST_F(FinanceReleaseReviewScreenTest, TheListFollowsTheDecisionsLive) {
  // A monthly due whose student was deleted meanwhile.
  reviews().hold(u"USD"_s, 80, u"d2"_s, std::nullopt, u"gone"_s);
  FinanceReleaseReviewScreen* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  // Two cards: the review from SetUp and the one held above.
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->cards().size() == 2; }));
  const auto cards = screen->cards();
  EXPECT_EQ(cards[0]->titleLabel()->text(), u"Ali"_s);
  EXPECT_EQ(cards[0]->detailLabel()->text(), u"حصة 2026/03/05 - 1,500 EGP"_s);
  // No student row has the id "gone", so the title is empty. That review also has no lesson, so
  // its detail uses the monthly wording instead of a lesson date.
  EXPECT_EQ(cards[1]->titleLabel()->text(), QString());
  EXPECT_EQ(cards[1]->detailLabel()->text(), u"اشتراك شهري - 80 USD"_s);
  EXPECT_EQ(FinanceReleaseReviewCard::detailText(cards[0]->item(), true), u"Lesson on 2026/03/05 - 1,500 EGP"_s);
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    // A new screen is built for each language over the same gateway, so the picture does not
    // depend on the open screen changing its language.
    FinanceReleaseReviewScreen shown(reviewsGateway);
    ASSERT_TRUE(uikit::waitUntil([&] { return shown.cards().size() == 2; }));
    ASSERT_TRUE(testing::renderToPng(shown, testing::screenshotPath(
                                                u"release_review_screen_%1.png"_s.arg(english ? "en" : "ar")),
                                     QSize(480, 640)));
  }
  // The dialog title below is compared in Arabic, so the language has to be set back first.
  uikit::useTheme(false, false);

  // Cancelling the release leaves the review waiting.
  cards[1]->releaseButton()->click();
  ConfirmationDialog* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleText()->text(), u"تحويل المبلغ إلى رصيد"_s);
  dialog->cancelButton()->click();
  testing::processEvents();
  EXPECT_TRUE(waiting(u"d2"_s));

  // Continuing releases it; its card leaves with the next list.
  cards[1]->releaseButton()->click();
  ASSERT_NE(dialog = shownDialog(), nullptr);
  dialog->confirmButton()->click();
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->cards().size() == 1; }));
  EXPECT_FALSE(waiting(u"d2"_s));
  // Releasing soft-deletes the due: the row of d2 stays and its flag becomes 1.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT is_deleted FROM billing_obligations WHERE id = 'd2'"_s), QStringList{u"1"_s});

  // Keep needs no question; a second decision on the same review changes nothing.
  FinanceReleaseReviewCard* ali = screen->cards()[0];
  // The review is decided first and the card, still on screen, is clicked right after, so the
  // click reaches a review that already has its answer.
  ASSERT_EQ(service->keep(reviewOf(u"d1"_s)), Result<bool>(true));
  ali->keepButton()->click();
  EXPECT_EQ(shownDialog(), nullptr);
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->mode() == u"empty"; }));
  EXPECT_NE(screen->findChild<QLabel*>(u"finance-release-review-empty"_s), nullptr);
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT resolution FROM finance_release_reviews WHERE obligation_id = 'd1'"_s),
            QStringList{u"kept"_s});
}

}  // namespace
}  // namespace quorvi
