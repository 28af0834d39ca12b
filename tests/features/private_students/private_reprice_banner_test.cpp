/*
 * Drives the re-price banner over a real reconciler and the fixture's database, then checks stored
 * lesson prices, the banner's texts and the order of its callbacks. Lessons are added before the
 * banner is built, so its plan can pick them up, and apply() then runs through permission,
 * confirmation, re-pricing, reload and notice. Each callback appends to one shared event list, so
 * a test can check what happened, in which order, and what did not happen. The last tests cover
 * plural forms, screenshots and the button's place at two widths.
 */
#include "features/private_students/presentation/widgets/private_reprice_banner.h"

#include "core/access/workspace_session_service.h"
#include "core/widgets/cards/styled_text.h"
#include "l10n/app_localizations.h"

#include "../billing/lesson_dues/lesson_due_fixture.h"
#include "private_screens_test_support.h"
#include "test_support.h"
#include "workspace_test_support.h"

#include <QLocale>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// The real reconciler behind the banner's interface; `failAfter` makes the
// apply throw after re-pricing, as a failure midway would.
struct ReconcilerRepricing final : PrivateLessonRepricing {
  explicit ReconcilerRepricing(LessonDueReconciler& r) : reconciler(r) {}
  PrivateRepricePlan plan(const QString& id) override {
    // Counted before the reconciler is asked, so a test can prove that no read took place at all.
    ++planReads;
    const auto p = reconciler.privateLessonRepricePlan(id);
    return {p.sessionIds, p.price, p.currency};
  }
  int apply(const QString& id) override {
    // The re-pricing runs before the throw, so its writes are already in the database when the
    // failure reaches the banner. The failure test relies on this when it expects an empty plan
    // afterwards.
    const int n = reconciler.applyPrivateLessonReprice(id);
    if (fail) throw std::runtime_error("disk full");
    return n;
  }
  // Held by reference: the fixture's reconciler has to outlive this adapter.
  LessonDueReconciler& reconciler;
  int planReads = 0;
  bool fail = false;
};

// Sets up one per-lesson student, s1, whose stored price is 150 EGP. Lessons a test adds carry
// another price until they are re-priced, which is what puts them in the plan.
class PrivateRepriceBannerTest : public testing::LessonDueFixture {
protected:
  void SetUp() override {
    // The base runs first, because the next lines use its database and dereference its reconciler.
    LessonDueFixture::SetUp();
    setStudent(u"s1"_s, u"per_session"_s, 150, u"EGP"_s);
    repricing = std::make_unique<ReconcilerRepricing>(*reconciler);
    student.id = u"s1"_s;
    student.paymentType = u"per_session"_s;
  }
  // Builds a banner from the current `student`, so a test that needs another payment type changes
  // that member first. The callbacks capture the fixture and raw pointers into it, so the banner
  // must not outlive the test body.
  std::unique_ptr<PrivateRepriceBanner> banner() {
    PrivateRepriceBanner::Dependencies d;
    d.repricing = repricing.get();
    d.session = &session;
    d.reloadFinance = [this](const QString& id) { events << u"reload:"_s + id; };
    d.confirm = [this](QWidget*, const QString&, const QString& message, const QString&, std::function<void(bool)> answer) {
      events << u"confirm:"_s + message;
      // Answers inside the call instead of waiting for a dialog, so the whole flow is over when
      // apply() returns and tests need no event loop.
      answer(confirmAnswer);
    };
    d.showSuccess = [this](QWidget*, const QString& m) { events << u"success:"_s + m; };
    d.showError = [this](QWidget*, const QString& m) { events << u"error:"_s + m; };
    auto b = std::make_unique<PrivateRepriceBanner>(student, nullptr, [this] { events << u"after"_s; }, d);
    // Pins English, because the expected texts are English whatever the app's language is. Tests
    // for another language set it again after this call.
    b->setLocale(QLocale(QLocale::English));
    return b;
  }
  // Reads the price from the table and not from the banner, so it shows what was really written.
  // It comes back as text, hence the comparison with "150".
  QString priceOf(const QString& lesson) {
    return c().scalar("SELECT session_price FROM sessions WHERE id = ?", {lesson})->toText();
  }

  std::unique_ptr<ReconcilerRepricing> repricing;
  // Left without a context except in the refusal test; in that state apply() is let through.
  WorkspaceSessionService session;
  Student student;
  QStringList events;
  bool confirmAnswer = true;
};

TEST_F(PrivateRepriceBannerTest, OnlyPerLessonStudentsAreRead) {
  student.paymentType = u"monthly"_s;
  auto monthly = banner();
  EXPECT_EQ(repricing->planReads, 0);
  EXPECT_EQ(monthly->plan().count(), 0);
  // A banner with nothing to say takes no room in the page's layout.
  EXPECT_EQ(monthly->sizeHint(), QSize(0, 0));
}

// Four lessons go in and one stays: each of the other three meets a different reason for being
// left out.
TEST_F(PrivateRepriceBannerTest, LeavesOutAllocatedCancelledAndPreSwitchLessons) {
  addLesson({.id = u"old"_s, .student = u"s1"_s});
  addLesson({.id = u"paid"_s, .student = u"s1"_s});
  addLesson({.id = u"cancelled"_s, .student = u"s1"_s, .status = u"cancelled"_s});
  // 1 March lies before the 1 April effective date written just below, so this lesson belongs to
  // the earlier billing setup.
  addLesson({.id = u"beforeSwitch"_s, .when = testing::at(2026, 3, 1, 17, 0), .student = u"s1"_s});
  c().execute("UPDATE students SET billing_config_effective_at = ? WHERE id = 's1'", {testing::at(2026, 4, 1)});
  // Reconciling creates the due that sessionDue() looks up on the next line, so it has to come
  // before the payment. An allocation of 10 is enough to keep the lesson out.
  reconciler->reconcileSession(u"paid"_s);
  pay(u"p1"_s, 10, {{sessionDue(u"s1"_s, u"paid"_s), 10}});
  auto b = banner();
  EXPECT_EQ(b->plan().sessionIds, QStringList{u"old"_s});
  EXPECT_EQ(b->titleText(), u"1 lesson at an old price");
  // Only the start is compared, so the way the currency is written after 150 is not fixed here.
  EXPECT_TRUE(b->subtitleText().startsWith(u"Recorded before the lesson price became 150 ")) << b->subtitleText().toStdString();
}

TEST_F(PrivateRepriceBannerTest, CancelChangesNothingAndApplyShowsTheCount) {
  addLesson({.id = u"a"_s, .student = u"s1"_s});
  addLesson({.id = u"b"_s, .student = u"s1"_s});
  auto b = banner();
  ASSERT_EQ(b->plan().count(), 2);
  const QString before = priceOf(u"a"_s);
  confirmAnswer = false;
  b->apply();
  EXPECT_EQ(priceOf(u"a"_s), before);
  EXPECT_FALSE(b->isBusy());
  // One event means the flow stopped at the question: a "no" brings neither a reload nor the
  // after-callback.
  ASSERT_EQ(events.size(), 1);
  EXPECT_TRUE(events[0].startsWith(u"confirm:2 lessons will be billed at 150 ")) << events[0].toStdString();

  events.clear();
  confirmAnswer = true;
  b->apply();
  EXPECT_EQ(priceOf(u"a"_s), u"150");
  EXPECT_EQ(b->plan().count(), 0) << "the plan is read again and the banner hides";
  EXPECT_FALSE(b->isBusy());
  // The order matters: question, finance reload, after-callback, and only then the notice with the
  // count of 2.
  ASSERT_EQ(events.size(), 4);
  EXPECT_EQ(events[1], u"reload:s1");
  EXPECT_EQ(events[2], u"after");
  EXPECT_EQ(events[3], u"success:2 lessons re-priced");
}

TEST_F(PrivateRepriceBannerTest, NoNoticeWhenNothingWasRepriced) {
  addLesson({.id = u"a"_s, .student = u"s1"_s});
  auto b = banner();
  // The banner now holds a plan of one lesson, which the payment below makes out of date. apply()
  // then re-prices zero lessons.
  ASSERT_EQ(b->plan().count(), 1);
  // Paid meanwhile: nothing left to re-price.
  reconciler->reconcileSession(u"a"_s);
  pay(u"p1"_s, 5, {{sessionDue(u"s1"_s, u"a"_s), 5}});
  b->apply();
  EXPECT_FALSE(events.join(u'|').contains(u"success:"));
  // The refresh still runs after a count of zero, so the screen can catch up with the payment.
  EXPECT_TRUE(events.contains(u"after"_s));
}

TEST_F(PrivateRepriceBannerTest, AFailureClearsBusyReportsAndRefreshes) {
  addLesson({.id = u"a"_s, .student = u"s1"_s});
  auto b = banner();
  repricing->fail = true;
  // Must exist before apply(), since it has to catch what is logged during the call.
  testing::LogCapture log;
  b->apply();
  EXPECT_FALSE(b->isBusy());
  const QString all = events.join(u'|');
  EXPECT_TRUE(events.contains(u"error:The lessons could not be re-priced. Please try again."_s)) << all.toStdString();
  EXPECT_FALSE(all.contains(u"disk full")) << "the exception's text stays out of the screen";
  EXPECT_TRUE(log.contains(u"disk full"_s)) << "and goes to the log";
  EXPECT_TRUE(events.contains(u"reload:s1"_s));
  EXPECT_TRUE(events.contains(u"after"_s));
  EXPECT_FALSE(all.contains(u"success:"));
  EXPECT_EQ(b->plan().count(), 0) << "the lesson re-priced before the failure shows";

  // Lesson a already has the new price, so a second lesson is needed to give the Arabic banner
  // something to apply. `fail` is still set, so this run fails too.
  addLesson({.id = u"b"_s, .student = u"s1"_s});
  auto arabic = banner();
  arabic->setLocale(QLocale(QLocale::Arabic));
  ASSERT_EQ(arabic->plan().count(), 1);
  events.clear();
  arabic->apply();
  EXPECT_TRUE(events.contains(u"error:تعذر تحديث سعر الحصص. حاول مرة أخرى."_s)) << events.join(u'|').toStdString();
}

TEST_F(PrivateRepriceBannerTest, ARefusalShowsWhyAndWritesNothing) {
  addLesson({.id = u"a"_s, .student = u"s1"_s});
  // An active assistant who may add payments is still refused, so that permission alone does not
  // allow re-pricing.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  auto b = banner();
  const QString before = priceOf(u"a"_s);
  b->apply();
  // Comparing the whole list also proves that the refusal comes before the question: no confirm,
  // reload or after event is there.
  EXPECT_EQ(events, QStringList{u"error:"_s + WorkspacePermissionFailure::instance().message()});
  EXPECT_EQ(priceOf(u"a"_s), before);
  EXPECT_EQ(b->plan().count(), 1);
}

// In Arabic 1 and 2 are written as words without a digit, while 5 and 11 take different noun forms
// and Eastern digits. One sample per form is checked.
TEST_F(PrivateRepriceBannerTest, TitleFollowsThePluralRules) {
  const AppLocalizations& en = **lookupAppLocalizations(QLocale(QLocale::English));
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(QLocale::Arabic));
  EXPECT_EQ(PrivateRepriceBanner::titlePhrase(en, 1), u"1 lesson at an old price");
  EXPECT_EQ(PrivateRepriceBanner::titlePhrase(en, 3), u"3 lessons at an old price");
  EXPECT_EQ(PrivateRepriceBanner::titlePhrase(ar, 1), u"حصة واحدة بسعر قديم");
  EXPECT_EQ(PrivateRepriceBanner::titlePhrase(ar, 2), u"حصتان بسعر قديم");
  EXPECT_EQ(PrivateRepriceBanner::titlePhrase(ar, 5), u"٥ حصص بسعر قديم");
  EXPECT_EQ(PrivateRepriceBanner::titlePhrase(ar, 11), u"١١ حصة بسعر قديم");
}

TEST_F(PrivateRepriceBannerTest, RendersInBothLanguages) {
  addLesson({.id = u"a"_s, .student = u"s1"_s});
  addLesson({.id = u"b"_s, .student = u"s1"_s});
  testing::forEachPrivateScreenLook([&](const testing::PrivateScreenLook& look) {
    QWidget page;
    look.dress(page);
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(12, 12, 12, 12);
    auto b = banner();
    // banner() has set English, so the look has to be applied after it.
    look.dress(*b);
    b->setStudent([&] { Student s = student; s.name = look.english ? u"x"_s : u"y"_s; return s; }());
    // The layout hands the banner to `page` as its parent, which deletes it at the end of each
    // look; release() avoids a second delete.
    column->addWidget(b.release());
    column->addStretch(1);
    EXPECT_TRUE(quorvi::testing::renderToPng(
        page, quorvi::testing::screenshotPath(u"private_reprice_banner_%1.png"_s.arg(look.suffix())), QSize(560, 150)));
  });
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

// Runs four cases, two languages at two widths: 328 pixels must stack the button below the text,
// 640 must keep it beside.
TEST_F(PrivateRepriceBannerTest, TheButtonGoesUnderTheTextWhereBesideItWouldSqueezeIt) {
  addLesson({.id = u"a"_s, .student = u"s1"_s});
  addLesson({.id = u"b"_s, .student = u"s1"_s});
  for (const bool english : {true, false}) {
    testing::usePrivateScreenLook({english, false});
    // The wide page's side panel, then the overview's column.
    for (const auto& [width, stacked] : {std::pair{328, true}, std::pair{640, false}}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(english ? u"en" : u"ar").arg(width).toStdString());
      QWidget page;
      page.setLocale(english ? QLocale(QLocale::English) : QLocale(QLocale::Arabic));
      page.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      auto* column = new QVBoxLayout(&page);
      // Without margins the banner gets the full page width, so the widths in the table are the
      // banner's own, as asserted below.
      column->setContentsMargins(0, 0, 0, 0);
      auto b = banner();
      b->setLocale(page.locale());
      b->setLayoutDirection(page.layoutDirection());
      PrivateRepriceBanner* shown = b.get();
      column->addWidget(b.release());
      column->addStretch(1);
      page.resize(width, 400);
      page.show();
      // Geometry is only meaningful once the shown page has been laid out.
      testing::processEvents();
      ASSERT_EQ(shown->width(), width);
      EXPECT_EQ(shown->isStacked(), stacked);
      for (StyledText* text : shown->findChildren<StyledText*>()) {
        EXPECT_FALSE(text->isElided()) << text->shownLines().join(u'|').toStdString();
      }
      auto* apply = shown->findChild<QWidget*>(u"private-reprice-apply"_s);
      ASSERT_NE(apply, nullptr);
      // The button may sit inside nested widgets, so its corner is mapped into the banner's
      // coordinates before comparing.
      const QRect button(apply->mapTo(shown, QPoint(0, 0)), apply->size());
      EXPECT_TRUE(shown->rect().contains(button));
      // At the end of the line either way.
      const int end = english ? shown->width() - button.right() : button.left();
      // QRect::right() is the last pixel inside the button, so the English figure is one more than
      // the gap: in a 328 wide banner a right() of 315 leaves a gap of 12 and gives 13. In Arabic
      // left() is the gap itself.
      EXPECT_LE(end, 16);
    }
  }
  // The look is application-wide, so the default Arabic light is put back for later tests.
  testing::usePrivateScreenLook({});
}

}  // namespace
}  // namespace quorvi
