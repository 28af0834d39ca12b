// A new teacher on this machine: sign-up, the profile set-up in three
// steps, the dashboard; the next start opens the dashboard; editing the
// profile shows what was saved.

#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/daos/teacher_dao.h"
#include "core/di/service_locator.h"
#include "core/startup/existing_account_probe.h"
#include "core/startup/startup_destination.h"
#include "features/teacher_profile/presentation/pages/teacher_setup_screen.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/review_row.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/stage_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/subject_picker.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_header.h"
#include "local_app_road.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;
using Text = TeacherProfileWizard::Text;

// Finds the wizard on the top page, or returns null if that page is not a `Screen` or its load
// does not end in time. Callers must assert on the result before using it. The wait matters
// because a wizard that is still loading has not filled its fields yet.
template <class Screen>
TeacherProfileWizard* roadWizard(AppRouter& router) {
  auto* screen = qobject_cast<Screen*>(router.topPage());
  if (!screen || !waitUntilRoad([&] { return !screen->wizard()->isLoading(); })) return nullptr;
  return screen->wizard();
}

// Clicks the button that moves on from a step and, on the last step, saves. Step changes are
// visible after one round of events; leaving the page takes longer, so callers wait for the route
// after a save.
void roadPrimary(TeacherProfileWizard& w) {
  QTest::mouseClick(w.footer()->primaryButton(), Qt::LeftButton);
  testing::processEvents();
}

// One long test on purpose of its order: every part relies on what the part before it stored, so
// an early failure stops the run through the ASSERT checks.
TEST(TeacherProfileRoadTest, SignUpSetUpInThreeStepsStartAgainAndEdit) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"));
  ASSERT_TRUE(app.started());
  // Without the flag the account counts as not set up, which is the state that sign-up should
  // answer with the set-up page.
  app.settings().remove(QStringLiteral("has_setup_profile"));
  AppRouter& router = app.router();
  app.window()->show();
  testing::processEvents();

  ASSERT_TRUE(testing::signUpOnTheEmailScreen(router, QStringLiteral("Mona Adel"), QStringLiteral("mona@example.com"),
                                              QStringLiteral("/teacher-setup")))
      << router.location().toStdString();

  TeacherProfileWizard* setup = roadWizard<TeacherSetupScreen>(router);
  ASSERT_NE(setup, nullptr);
  // Name and email come over from the sign-up form, so the new user does not enter them again.
  EXPECT_EQ(setup->value(Text::name), QStringLiteral("Mona Adel"));
  EXPECT_EQ(setup->value(Text::email), QStringLiteral("mona@example.com"));
  setup->field(Text::phone)->setText(QStringLiteral("01001234567"));
  roadPrimary(*setup);
  // Steps count from 0, so 1 is the second page. Getting here also shows that the first page
  // accepted its input; a refused page would keep the step at 0.
  ASSERT_EQ(setup->step(), 1);
  setup->subjectPicker()->toggle(QStringLiteral("Math"));
  // Toggled after Math, and the order counts: the stored text and the edit page are both compared
  // in this order below.
  setup->subjectPicker()->toggle(QStringLiteral(u"الفيزياء"));
  setup->stagePicker()->toggle(QStringLiteral(u"المرحلة الثانوية"));
  setup->field(Text::years)->setText(QStringLiteral("8"));
  roadPrimary(*setup);
  ASSERT_EQ(setup->step(), 2);
  setup->field(Text::centreName)->setText(QStringLiteral("Nour Centre"));
  setup->field(Text::price)->setText(QStringLiteral("150"));
  setup->field(Text::duration)->setText(QStringLiteral("90"));
  // The same button carries another label on the last step, where it saves instead of moving on.
  EXPECT_EQ(setup->footer()->primaryText(), QStringLiteral("Save and start"));
  roadPrimary(*setup);
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/dashboard"; })) << router.location().toStdString();

  // Read straight from the database instead of from the wizard, so the check covers what was
  // really written.
  const auto row = sl().get<AppDatabase>().dao<TeacherDao>().getTeacher();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, QStringLiteral("Mona Adel"));
  // Several subjects share one column, joined by the Arabic comma and a space.
  EXPECT_EQ(row->specialization, QStringLiteral(u"Math، الفيزياء"));
  EXPECT_EQ(row->defaultSessionPrice, 150);
  EXPECT_EQ(row->defaultSessionDuration, 90);

  // The next start: what the start-up reads decides the first route.
  const QString uid = app.identity().currentUser()->uid;
  // Gathers the inputs by hand from the same settings and files that the set-up has just written,
  // so the route is decided without starting the app a second time.
  StartupDestinationInputs start;
  start.hasCompletedOnboarding = app.settings().value(QStringLiteral("hasCompletedOnboarding")).toBool();
  start.uid = uid;
  start.userDatabaseExists = userDatabaseExists(uid);
  // Either of the two flags is enough to mark the profile as set up.
  start.profileFlagged = app.settings().value(QLatin1String(ExistingAccountProbe::kHasSetupProfileKey)).toBool() ||
                         app.settings().value(QLatin1String(ExistingAccountProbe::kIsSetupCompleteKey)).toBool();
  // Passed as a function, so the probe runs only if the decision asks for it.
  start.hasProfile = [&] { return ExistingAccountProbe::hasProfile(app.settings()); };
  EXPECT_EQ(resolveStartupDestination(start), QStringLiteral("/dashboard"));

  // Editing shows what was saved.
  router.push(QStringLiteral("/edit-profile"));
  // This wizard is a different object from `setup`, so the values compared below were loaded from
  // storage and not left over from typing.
  TeacherProfileWizard* edit = roadWizard<EditProfileScreen>(router);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->field(Text::name)->text(), QStringLiteral("Mona Adel"));
  EXPECT_EQ(edit->field(Text::phone)->text(), QStringLiteral("01001234567"));
  EXPECT_EQ(edit->subjects(), (QStringList{QStringLiteral("Math"), QStringLiteral(u"الفيزياء")}));
  EXPECT_EQ(edit->stages(), QStringList{QStringLiteral(u"المرحلة الثانوية")});
  EXPECT_EQ(edit->value(Text::years), QStringLiteral("8"));
  EXPECT_EQ(edit->value(Text::centreName), QStringLiteral("Nour Centre"));
  // The third header node, at index 2, jumps straight to the last step without passing through the
  // second.
  edit->header()->nodes().at(2)->click();
  testing::processEvents();
  ASSERT_EQ(edit->step(), 2);
  // The tests below read two of the four rows by position: 0 shows the name and 2 the subjects.
  ASSERT_EQ(edit->reviewRows().size(), 4);
  EXPECT_EQ(edit->reviewRows()[0]->shownValues(), QStringList{QStringLiteral("Mona Adel")});
  EXPECT_EQ(edit->reviewRows()[2]->shownValues(), (QStringList{QStringLiteral("Math"), QStringLiteral(u"الفيزياء")}));
  ASSERT_TRUE(testing::renderToPng(*app.window(), testing::screenshotPath(QStringLiteral("i44wiz_road_edit_review.png"))));

  // Saving the edit closes the page.
  roadPrimary(*edit);
  // The edit page was pushed on top of the dashboard, so closing it brings that route back.
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/dashboard"; })) << router.location().toStdString();
  app.finish();
}

}  // namespace
}  // namespace quorvi
