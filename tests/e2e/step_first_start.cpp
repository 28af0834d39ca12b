// Step 1: the first start on a fresh machine. The splash, the four
// onboarding pages, sign-up with e-mail and password, the loading page
// after sign-in, the profile set-up in three steps and the dashboard.
#include "road.h"
#include "road_plan.h"
#include "road_steps.h"

#include "app/tavrin_app.h"
#include "core/widgets/buttons/app_button.h"
#include "features/auth/presentation/auth_form_field.h"
#include "features/auth/presentation/email_auth_screen.h"
#include "features/auth/presentation/login_actions_section.h"
#include "features/auth/presentation/auth_provider_button.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/splash_screen.h"
#include "features/onboarding/presentation/onboarding_screen.h"
#include "features/teacher_profile/presentation/pages/teacher_setup_screen.h"
#include "features/teacher_profile/presentation/widgets/teacher_profile_field.h"
#include "features/teacher_profile/presentation/widgets/teacher_profile_wizard.h"
#include "features/teacher_profile/presentation/widgets/wizard_blocks/wizard_footer.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quorvi::e2e {

namespace {

using Text = TeacherProfileWizard::Text;

// Looks the input up through the wizard by its Text key and types through the road. Both pointers
// are asserted before use. The fatal assertions need a void function, so the helper returns
// nothing, and a failure leaves only this helper, not the step that called it.
void typeInto(Road& road, TeacherProfileWizard& wizard, Text field, const QString& text) {
  TeacherProfileField* f = wizard.field(field);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->lineEdit(), nullptr);
  road.type(f->lineEdit(), text);
}

// Presses the footer's main button, which moves to the next wizard page or, on the last one,
// saves. A failed click returns from here only, so each caller follows with a fatal check of the
// step or the route before it goes on.
void primary(Road& road, TeacherProfileWizard& wizard) {
  ASSERT_TRUE(road.click(wizard.footer()->primaryButton())) << describe(road);
  road.settle();
}

}  // namespace

// Each screen opens from the click before it, so the blocks can't be reordered. The pointers come
// from waits and are asserted before use, and a failed ASSERT ends the step there, while a failed
// EXPECT is recorded and the walk goes on.
void stepFirstStart(Road& road) {
  const bool ar = road.arabic();
  // The splash shows the brand while start-up runs.
  SplashScreen* splash = road.waitShown<SplashScreen>({});
  ASSERT_NE(splash, nullptr) << describe(road);
  road.shot(QStringLiteral("01a_splash"));

  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/onboarding"), 20000)) << describe(road);
  auto* onboarding = road.waitShown<OnboardingScreen>();
  ASSERT_NE(onboarding, nullptr);
  road.settle();
  road.shot(QStringLiteral("01b_onboarding"));
  auto* next = road.waitShown<QWidget>(QStringLiteral("onboarding-next"));
  ASSERT_NE(next, nullptr) << describe(road);
  // Clicks at most kPageCount times and stops early once the route has left /onboarding, so the
  // button isn't clicked after its screen is gone. The same button pointer serves every page.
  for (int page = 0; page < OnboardingScreen::kPageCount && road.location() == u"/onboarding"; ++page) {
    ASSERT_TRUE(road.click(next)) << describe(road);
    road.settle();
  }
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/login"))) << describe(road);
  auto* login = road.waitShown<LoginScreen>();
  ASSERT_NE(login, nullptr);
  road.shot(QStringLiteral("01c_login"));
  ASSERT_TRUE(road.click(login->actions()->emailButton())) << describe(road);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/login/email"))) << describe(road);

  auto* email = road.waitShown<EmailAuthScreen>();
  ASSERT_NE(email, nullptr);
  // The toggle switches between the form's two modes, so it is clicked only when sign-up isn't
  // showing already; an unconditional click could turn sign-up off.
  if (!email->isSignUp()) {
    ASSERT_TRUE(road.click(email->toggleButton())) << describe(road);
  }
  ASSERT_TRUE(email->isSignUp());
  // The name and e-mail typed here are expected again in the wizard's fields and in the teachers
  // row, so all three places must use the same plan values.
  road.type(email->nameField()->edit(), plan::teacherName(ar));
  road.type(email->emailField()->edit(), QString::fromLatin1(plan::kTeacherEmail));
  road.type(email->passwordField()->edit(), QString::fromLatin1(plan::kTeacherPassword));
  road.type(email->confirmField()->edit(), QString::fromLatin1(plan::kTeacherPassword));
  road.shot(QStringLiteral("01d_sign_up"));
  ASSERT_TRUE(road.click(email->submitButton())) << describe(road);

  // A new account has no database yet: the loading page makes it, then the
  // profile set-up follows.
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/teacher-setup"), 30000)) << describe(road);
  ASSERT_FALSE(road.databasePath().isEmpty());
  auto* setup = road.waitShown<TeacherSetupScreen>();
  ASSERT_NE(setup, nullptr);
  TeacherProfileWizard* wizard = setup->wizard();
  // The wizard's values are read only after loading ends; before that the name and e-mail might
  // not be filled in yet.
  ASSERT_TRUE(road.waitUntil([&] { return !wizard->isLoading(); }));
  EXPECT_EQ(wizard->value(Text::name), plan::teacherName(ar));
  EXPECT_EQ(wizard->value(Text::email), QString::fromLatin1(plan::kTeacherEmail));
  typeInto(road, *wizard, Text::phone, QString::fromLatin1(plan::kTeacherPhone));
  road.shot(QStringLiteral("01e_profile_1"));
  primary(road, *wizard);
  // Steps count from zero: the first press leads to step 1, the second page, and the next one to
  // step 2, the last.
  ASSERT_EQ(wizard->step(), 1) << describe(road);
  // The subject is picked by its Arabic text in both languages, and the same text is expected in
  // the specialization column after the save.
  ASSERT_TRUE(road.clickText(QStringLiteral(u"الفيزياء"))) << describe(road);
  ASSERT_TRUE(road.clickText(QStringLiteral(u"المرحلة الثانوية"))) << describe(road);
  typeInto(road, *wizard, Text::years, QStringLiteral("8"));
  road.shot(QStringLiteral("01f_profile_2"));
  primary(road, *wizard);
  ASSERT_EQ(wizard->step(), 2) << describe(road);
  typeInto(road, *wizard, Text::centreName, road.text(QStringLiteral(u"مركز النور"), QStringLiteral("Nour Centre")));
  typeInto(road, *wizard, Text::price, QStringLiteral("150"));
  typeInto(road, *wizard, Text::duration, QStringLiteral("90"));
  road.shot(QStringLiteral("01g_profile_3"));
  // Taken after the typing but before the last press, so the comparison below covers what the save
  // and the opening dashboard write, not what sign-up wrote.
  const DatabaseSnapshot before = road.snapshot();
  primary(road, *wizard);
  ASSERT_TRUE(road.waitForLocation(QStringLiteral("/dashboard"), 20000)) << describe(road);
  road.settle();

  // Without a WHERE clause, the size check also catches a second teacher row. The indexes below
  // follow the column order of this SELECT.
  const QList<QVariantList> teacher =
      road.rows(QStringLiteral("SELECT name, phone, email, specialization, default_session_price, "
                               "default_session_duration FROM teachers"));
  ASSERT_EQ(teacher.size(), 1);
  EXPECT_EQ(teacher[0][0].toString(), plan::teacherName(ar));
  EXPECT_EQ(teacher[0][1].toString(), QString::fromLatin1(plan::kTeacherPhone));
  EXPECT_EQ(teacher[0][2].toString(), QString::fromLatin1(plan::kTeacherEmail));
  EXPECT_EQ(teacher[0][3].toString(), QStringLiteral(u"الفيزياء"));
  EXPECT_EQ(teacher[0][4].toLongLong(), 150);
  EXPECT_EQ(teacher[0][5].toLongLong(), 90);
  // Saving the profile writes the teacher and nothing of the teaching data.
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("teachers"), {0}},
                                                               {QStringLiteral("app_preferences"), {}},
                                                               {QStringLiteral("notification_queue"), {}},
                                                               {QStringLiteral("notification_device_state"), {}},
                                                               {QStringLiteral("sync_queue"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
  // The reminders' first run may queue the daily summaries; no lesson ones.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM notification_queue WHERE category <> 'summary'")), 0);
  // A table name can't be bound as an SQL parameter, so it is put into the text, giving for
  // example SELECT COUNT(*) FROM students. The counts are absolute, so rows written before the
  // snapshot would show up too.
  for (const char* table : {"students", "student_groups", "sessions", "billing_obligations", "payments"})
    EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;
}

}  // namespace quorvi::e2e
