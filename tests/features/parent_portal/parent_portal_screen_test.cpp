/*
 * Puts the real portal screen, with a cubit and repository over the simulated backend, into a
 * window and compares the texts and widgets a guardian would see. Opening a screen starts an
 * asynchronous load, so tests wait for the cubit's state first, then let the widgets settle, and
 * only then read the body. The body is a loading, content or error view according to the state,
 * and the switcher above it changes students or opens the sheet for adding one. Some tests build
 * the content and error views directly, without a screen, to check how documents and codes turn
 * into text.
 */
#include "features/parent_portal/presentation/pages/parent_portal_screen.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"
#include "features/parent_portal/presentation/widgets/portal_add_student_form.h"
#include "features/parent_portal/presentation/widgets/portal_content_view.h"
#include "features/parent_portal/presentation/widgets/portal_status_views.h"
#include "features/parent_portal/presentation/widgets/portal_student_switcher.h"

#include "guardian_portal_test_support.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::GuardianPortalRig;
using testing::PeerJson;

class ParentPortalScreenTest : public uikit::UiKitTest {
protected:
  // The window goes while the rig is still alive, because the screen's cubit works on the rig's
  // repository. The pointer is cleared so that the base class does not meet a deleted window.
  void TearDown() override {
    delete window;
    window = nullptr;
    UiKitTest::TearDown();
  }

  // Returns before any data has arrived; callers wait with loadedWith or for an error state.
  ParentPortalScreen* open(const QString& token) {
    screen = place(new ParentPortalScreen(token, std::make_shared<PortalCubit>(rig.repository)));
    return screen;
  }
  // Waits up to ten seconds and gives false on timeout. The name is compared as well as the state,
  // since after adding a student the cubit first reports Loaded for the former one.
  bool loadedWith(const QString& name) {
    return uikit::waitUntil(
        [&] {
          const auto* loaded = std::get_if<PortalLoaded>(&screen->cubit().state());
          return loaded != nullptr && loaded->data.studentName() == name;
        },
        10000);
  }
  // Gives an empty list when the body is some other view, so a wrong body shows as a failed
  // comparison and not as a null access.
  QStringList contentTexts() {
    settle();
    auto* content = qobject_cast<PortalContentView*>(screen->body());
    return content != nullptr ? content->shownTexts() : QStringList{};
  }
  // Does not settle by itself; callers do so after the state has changed, before the body is read.
  QString errorText() {
    auto* view = qobject_cast<PortalErrorView*>(screen->body());
    return view != nullptr ? view->shownText() : QString();
  }
  // Takes the same route as the menu's last entry. The result is null when no form appeared, so
  // callers check it before use.
  PortalAddStudentForm* openAddSheet() {
    screen->switcher()->choose(QString::fromLatin1(PortalStudentSwitcher::kAddNewValue));
    settle();
    return window->findChild<PortalAddStudentForm*>();
  }

  GuardianPortalRig rig;
  ParentPortalScreen* screen = nullptr;
};

// These empty subclasses share the helpers above and give the tests suite names of their own.
class PortalContentViewTest : public ParentPortalScreenTest {};
class PortalErrorViewTest : public ParentPortalScreenTest {};
class PortalStudentSwitcherTest : public ParentPortalScreenTest {};
class PortalAddStudentFormTest : public ParentPortalScreenTest {};

TEST_F(ParentPortalScreenTest, ShowsTheStudentsDataInArabicAndThePerformanceInTheLanguage) {
  // English interface, light theme. The expected texts then show which labels stay Arabic and
  // which follow the language.
  uikit::useTheme(true, false);
  screen = new ParentPortalScreen(u"tok-omar"_s, std::make_shared<PortalCubit>(rig.repository));
  // Read before the screen is placed and before events run, so the load cannot have finished yet.
  EXPECT_TRUE(qobject_cast<PortalLoadingView*>(screen->body()) != nullptr);
  place(screen);
  ASSERT_TRUE(loadedWith(u"عمر خالد"_s));
  // The performance line is derived: 84.5 is shown as 85, veryGood as "Very good", and the change
  // of -12.4 as a down arrow with 12%, without a minus. The missing exam score becomes a sentence,
  // while the other three scores show as percentages.
  EXPECT_EQ(contentTexts(), (QStringList{
                                u"أهلاً بك، ولي أمر عمر خالد"_s,
                                u"البيانات الأساسية"_s, u"المعلم: أ. سامح"_s, u"المجموعة: تالتة ثانوي"_s,
                                u"الحضور"_s, u"إجمالي الحصص: 12"_s, u"الغياب: 2"_s,
                                u"المالية"_s, u"المطلوب: 600 EGP"_s, u"المدفوع: 450 EGP"_s, u"المتبقي: 150 EGP"_s,
                                u"Overall performance"_s, u"85 / 100 (Very good) ↓ 12%"_s,
                                u"Performance breakdown"_s, u"Attendance: 92%"_s, u"Teacher rating: 80%"_s,
                                u"Homework: 75%"_s, u"Exams: No exams this period"_s,
                            }));
  auto* title = screen->findChild<StyledText*>(u"PortalAppBarTitle"_s);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), u"بوابة ولي الأمر"_s);
}

TEST_F(PortalContentViewTest, CardsFollowWhatTheDocumentHolds) {
  struct Case {
    const char* name;
    PeerJson document;
    QStringList expected;
  };
  // A bare document keeps the greeting and basic card, with "-" for teacher and group, and drops
  // the other cards. A missing name or currency leaves its separating space behind, hence the
  // trailing blanks. Without an overall score the overall card goes, together with its
  // not-enough-data note, but the breakdown stays. Scores are rounded: 66.6 gives 67, 59.4 gives
  // 59, and a change of 7.6 gives 8. An unknown category shows "-", and a flat trend without a
  // percentage adds nothing.
  const std::vector<Case> cases = {
      {"bare document", PeerJson::object(),
       {u"أهلاً بك، ولي أمر "_s, u"البيانات الأساسية"_s, u"المعلم: -"_s, u"المجموعة: -"_s}},
      {"money without a currency, real numbers kept as written",
       PeerJson{{"studentName", "س"}, {"totalDue", 100}, {"totalPaid", 20.5}, {"balance", 79.5}},
       {u"أهلاً بك، ولي أمر س"_s, u"البيانات الأساسية"_s, u"المعلم: -"_s, u"المجموعة: -"_s, u"المالية"_s,
        u"المطلوب: 100 "_s, u"المدفوع: 20.5 "_s, u"المتبقي: 79.5 "_s}},
      {"performance without a score or trend, not enough data",
       PeerJson{{"studentName", "س"},
                {"performanceSummary", {{"examScore", 66.6}, {"hasEnoughData", false}}}},
       {u"أهلاً بك، ولي أمر س"_s, u"البيانات الأساسية"_s, u"المعلم: -"_s, u"المجموعة: -"_s, u"تفاصيل الأداء"_s,
        u"الاختبارات: ٦٧٪"_s}},
      {"unknown category, flat trend, not enough data",
       PeerJson{{"performanceSummary",
                 {{"overallScore", 59.4}, {"category", "legendary"}, {"trend", {{"direction", "flat"}}}}}},
       {u"أهلاً بك، ولي أمر "_s, u"البيانات الأساسية"_s, u"المعلم: -"_s, u"المجموعة: -"_s, u"الأداء العام"_s,
        u"٥٩ / ١٠٠ (-)"_s, u"البيانات غير كافية بعد لتقييم دقيق"_s, u"تفاصيل الأداء"_s,
        u"الاختبارات: لا توجد اختبارات في هذه الفترة"_s}},
      {"rising trend in Arabic",
       PeerJson{{"performanceSummary",
                 {{"overallScore", 90}, {"category", "excellent"}, {"hasEnoughData", true},
                  {"trend", {{"percentageChange", 7.6}, {"direction", "up"}}}}}},
       {u"أهلاً بك، ولي أمر "_s, u"البيانات الأساسية"_s, u"المعلم: -"_s, u"المجموعة: -"_s, u"الأداء العام"_s,
        u"٩٠ / ١٠٠ (ممتاز) ↑ ٨٪"_s, u"تفاصيل الأداء"_s, u"الاختبارات: لا توجد اختبارات في هذه الفترة"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built directly from a state, with no backend. No language is chosen here; the Arabic words
    // and digits expected are those of the fixture's starting language.
    PortalContentView view(PortalLoaded{GuardianSession{}, PortalData(c.document)});
    EXPECT_EQ(view.shownTexts(), c.expected);
  }
  // While switching, nothing of the former student remains on view.
  PortalContentView switching(PortalSwitchingStudent{});
  EXPECT_TRUE(switching.shownTexts().isEmpty());
}

TEST_F(PortalErrorViewTest, NamesTheFailure) {
  // Two codes have their own sentence; the other two show the general error text with the code
  // appended.
  const std::vector<std::pair<QString, QString>> cases = {
      {u"PORTAL_NOT_FOUND"_s, u"تم إلغاء صلاحية الوصول لهذا الطالب من قبل المعلم، أو الرابط غير صحيح."_s},
      {u"SESSION_NOT_FOUND"_s, u"انتهت صلاحية جلستك. افتح رابط أي طالب للمتابعة."_s},
      {u"FAILED_TO_SWITCH"_s, u"حدث خطأ: FAILED_TO_SWITCH"_s},
      {u"SESSION_EXPIRED"_s, u"حدث خطأ: SESSION_EXPIRED"_s},
  };
  for (const auto& [message, text] : cases) EXPECT_EQ(PortalErrorView(message).shownText(), text);
}

TEST_F(ParentPortalScreenTest, EmptyTokenEndsInTheBackendsRefusal) {
  // An empty token (the bare "/p/") is the backend's to refuse.
  open(QString());
  ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<PortalError>(screen->cubit().state()); }, 10000));
  settle();
  EXPECT_EQ(errorText(), u"تم إلغاء صلاحية الوصول لهذا الطالب من قبل المعلم، أو الرابط غير صحيح."_s);
  // No student was ever loaded, so there is nothing to switch between.
  EXPECT_FALSE(screen->switcher()->isVisible());
}

TEST_F(PortalStudentSwitcherTest, MarksTheCurrentStudentAndSwitches) {
  // Links Mona to the stored session before the screen exists. When the screen then opens Omar's
  // link under the same session, the list holds both.
  rig.await(rig.repository->initGuardianSession(u"tok-mona"_s));
  open(u"tok-omar"_s);
  ASSERT_TRUE(loadedWith(u"عمر خالد"_s));
  settle();
  PortalStudentSwitcher* switcher = screen->switcher();
  EXPECT_TRUE(switcher->isVisible());
  EXPECT_EQ(switcher->text(), u"عمر خالد"_s);

  switcher->click();
  ASSERT_NE(switcher->menu(), nullptr);
  const QList<QAction*> actions = switcher->menu()->actions();
  QStringList entries;
  // Flattens an entry to text|token, plus |✓ when checked, so one comparison covers label, value,
  // mark and order.
  for (QAction* action : actions) {
    entries << action->text() + u'|' + action->data().toString() + (action->isChecked() ? u"|✓"_s : u""_s);
  }
  // Students come in the order they were linked, not with the current one first, and the add entry
  // closes the menu.
  EXPECT_EQ(entries, (QStringList{u"منى خالد|tok-mona"_s, u"عمر خالد|tok-omar|✓"_s, u"إضافة طالب آخر|add_new"_s}));
  switcher->menu()->close();

  rig.peer.clearRequests();
  // Choosing the student already shown must not cost a request.
  switcher->choose(u"tok-omar"_s);
  EXPECT_EQ(rig.peer.requestCount(), 0);
  switcher->choose(u"tok-mona"_s);
  ASSERT_TRUE(loadedWith(u"منى خالد"_s));
  settle();
  EXPECT_EQ(switcher->text(), u"منى خالد"_s);
  // value(0) gives an empty string for an empty list, where indexing would be out of range.
  EXPECT_EQ(contentTexts().value(0), u"أهلاً بك، ولي أمر منى خالد"_s);

  // The link was revoked meanwhile: the switch fails and says so.
  rig.portal.setActive(u"tok-omar"_s, false);
  switcher->choose(u"tok-omar"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<PortalError>(screen->cubit().state()); }, 10000));
  settle();
  EXPECT_EQ(errorText(), u"حدث خطأ: FAILED_TO_SWITCH"_s);
  EXPECT_FALSE(switcher->isVisible());
}

TEST_F(PortalAddStudentFormTest, VerifiesThenClosesAndSwitches) {
  open(u"tok-omar"_s);
  ASSERT_TRUE(loadedWith(u"عمر خالد"_s));
  PortalAddStudentForm* form = openAddSheet();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->submitButton()->label(), u"إضافة الطالب"_s);

  // A blank field: nothing is sent.
  rig.peer.clearRequests();
  // The code is valid and the phone is three spaces, so the refusal is due to the phone alone:
  // whitespace counts as blank.
  form->codeField()->setText(u"1002"_s);
  form->phoneField()->setText(u"   "_s);
  form->submit();
  EXPECT_FALSE(form->isSubmitting());
  EXPECT_EQ(rig.peer.requestCount(), 0);

  // A wrong phone: the sheet stays with the snack bar.
  form->phoneField()->setText(u"0100"_s);
  form->submit();
  // Holds as soon as submit returns. The button is inactive during the check, which keeps a second
  // tap from sending the form twice.
  EXPECT_TRUE(form->isSubmitting());
  EXPECT_FALSE(form->submitButton()->isInteractive());
  ASSERT_TRUE(uikit::waitUntil([&] { return !form->isSubmitting(); }, 10000));
  AppSnackBarNotice* notice = AppSnackBarHost::of(window).current();
  ASSERT_NE(notice, nullptr);
  // The guardian reads a general sentence; the backend's code does not appear in it.
  EXPECT_EQ(notice->message(), u"تعذر التحقق من بيانات الطالب."_s);
  EXPECT_NE(AppBottomSheet::enclosing(form), nullptr);
  EXPECT_TRUE(form->submitButton()->isInteractive());

  // The right values, typed with spaces around them.
  QPointer<PortalAddStudentForm> guard(form);
  // The spaces must be gone before sending, since the backend matches the number without them.
  form->phoneField()->setText(u" 01012345678 "_s);
  form->submit();
  // The guard turns null when the form is destroyed, which shows that the sheet closed. The plain
  // form pointer must not be used after this.
  ASSERT_TRUE(uikit::waitUntil([&] { return guard.isNull(); }, 10000));
  // The switch to the added student follows without another action by the guardian.
  ASSERT_TRUE(loadedWith(u"منى خالد"_s));
  settle();
  EXPECT_EQ(screen->switcher()->text(), u"منى خالد"_s);
}

// Renders three images for each of the four language and theme pairs, then one error image. It
// checks that the images are written, not how they look.
TEST_F(ParentPortalScreenTest, Screenshots) {
  window->resize(420, 820);
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
      const QString suffix = (english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      // A null pointer in the first round, where delete does nothing; afterwards it removes the
      // former screen so that the window holds one at a time.
      delete screen;
      open(u"tok-omar"_s);
      ASSERT_TRUE(loadedWith(u"عمر خالد"_s));
      settle();
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"portal_content_"_s + suffix + u".png"_s)));
      screen->switcher()->click();
      settle();
      ASSERT_NE(screen->switcher()->menu(), nullptr);
      EXPECT_TRUE(testing::renderToPng(*screen->switcher()->menu(),
                                       testing::screenshotPath(u"portal_switcher_menu_"_s + suffix + u".png"_s)));
      screen->switcher()->menu()->close();
      PortalAddStudentForm* form = openAddSheet();
      ASSERT_NE(form, nullptr);
      // The condition never holds, so this simply runs events for 100 ms to let the sheet move on;
      // the false result is expected.
      uikit::waitUntil([] { return false; }, 100);
      EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"portal_add_student_"_s + suffix + u".png"_s)));
      AppBottomSheet::enclosing(form)->dismiss();
      settle();
      // Destroys objects still waiting in deleteLater, so a dismissed form left in that queue
      // cannot be the one openAddSheet finds in the next round.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The last round left English and dark set, which is why the error image is named en_dark.
  delete screen;
  open(u"unknown"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return std::holds_alternative<PortalError>(screen->cubit().state()); }, 10000));
  settle();
  EXPECT_TRUE(testing::renderToPng(*window, testing::screenshotPath(u"portal_error_en_dark.png"_s)));
}

}  // namespace
}  // namespace quorvi
