// "/sessions/add" in an opened account: the page the route builds from its
// extra value, over the account's own state holders.
#include "core/router/app_router.h"
#include "core/router/route_table.h"
#include "features/sessions/presentation/pages/add_edit_session_screen.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_stepper.h"

#include "../../core/router/routed_app_window.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "account_scope_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using Step = AddEditSessionForm::Step;

// Opens one route twice. With no extra value the page is the four-step add form; with a Session as
// the extra it is the two-step edit form, filled from that lesson.
TEST(AddEditSessionRouteTest, TheExtraValueOpensAddOrEdit) {
  uikit::useTheme(true, false);
  // Declared before the window so that it is destroyed after it: the pages must be gone before the
  // account they work on.
  testing::OpenedAccountScope scope(u"route-teacher"_s);
  testing::RoutedAppWindow app(u"/sessions/today"_s, QSize(900, 1000));
  AppRouter& router = app.router;

  router.push(u"/sessions/add"_s);
  testing::processEvents();
  auto* add = qobject_cast<AddEditSessionScreen*>(router.topPage());
  ASSERT_NE(add, nullptr) << router.location().toStdString() << " "
                          << (router.topPage() ? router.topPage()->metaObject()->className() : "none");
  EXPECT_EQ(add->title(), u"Session Scheduling Assistant"_s);
  EXPECT_EQ(add->form()->visibleSteps(), (QList<Step>{Step::type, Step::target, Step::dateTime, Step::details}));
  // Back from the first step leaves the page.
  add->form()->goBack();
  testing::processEvents();
  // Objects given to deleteLater may outlive processEvents when no event loop is running, so their
  // deletion is forced here before the top page is looked at.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(qobject_cast<AddEditSessionScreen*>(router.topPage()), nullptr);

  // Passed as a value and not stored first. Its 45 minutes are what the form is expected to show
  // below.
  Session lesson;
  lesson.id = u"l1"_s;
  lesson.studentId = u"s1"_s;
  lesson.scheduledAt = QDateTime(QDate(2024, 3, 12), QTime(9, 30));
  lesson.durationMinutes = 45;
  router.push(u"/sessions/add"_s, lesson);
  testing::processEvents();
  auto* edit = qobject_cast<AddEditSessionScreen*>(router.topPage());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->title(), u"Edit Session"_s);
  EXPECT_EQ(edit->form()->visibleSteps(), (QList<Step>{Step::dateTime, Step::details}));
  EXPECT_EQ(edit->form()->durationMinutes(), 45);
  // isVisibleTo asks whether the stepper would show if the page did, so the result does not hang
  // on the window's own state.
  EXPECT_FALSE(edit->form()->stepper()->isVisibleTo(edit));
  router.pop();
  testing::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The theme and language outlast this test, so they are put back for the next one.
  uikit::useTheme(false, false);
}

}  // namespace
}  // namespace quorvi
