// The road to a private student's cycle through the real app: an
// individual monthly student moves to a prepaid session-cycle plan while
// the student page is open, and its finance tab then leads with the cycle
// card; the plan is activated through its question and the first cycle
// paid through its sheet.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/sql_value.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_payment_sheet.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_summary_card.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_section.h"
#include "features/private_students/presentation/widgets/private_student_billing_card.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_gap.h"
#include "features/student_detail/presentation/widgets/student_detail_compact_header.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include "local_app_road.h"
#include "running_animations.h"

#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>


namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::waitUntilRoad;

QString privateBillingRoadShot(const QString& what) {
  return testing::screenshotPath(u"private_billing_road_%1_en_light.png"_s.arg(what));
}

// The window at rest for its picture: nothing under it fades, slides or
// spins (a spinner shows while a read is still out).
bool privateBillingRoadSettled(const QWidget* window) {
  return !testing::hasRunningAnimation(*window);
}

TEST(PrivateBillingRoadTest, ACyclePlanIsActivatedAndPaidFromTheFinanceTab) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  const QString teacher = storedTeacherId(app.settings());
  DatabaseConnection& db = sl().get<AppDatabase>().connection();

  Student laila;
  laila.id = u"p1"_s;
  laila.teacherId = teacher;
  laila.name = u"Laila Hassan"_s;
  laila.phone = u"01012345678"_s;
  laila.code = u"200101"_s;
  laila.status = u"active"_s;
  laila.enrollmentType = u"individual"_s;
  laila.paymentType = u"monthly"_s;
  laila.sessionPrice = 600;
  laila.currency = u"EGP"_s;
  laila.sessionsPerBillingCycle = 8;
  laila.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before;
  ASSERT_TRUE(sl().get<StudentsRepository>().addStudent(laila).has_value());

  // 1. The student page's finance tab: the cycle card, a gap, the finance section.
  router.go(u"/students"_s);
  router.push(u"/students/p1"_s);
  StudentDetailScreen* page = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    page = qobject_cast<StudentDetailScreen*>(router.topPage());
    return page && page->view()->body() && page->view()->body()->header()->nameText()->text() == u"Laila Hassan";
  }));
  StudentDetailBody* body = page->view()->body();
  body->setCurrentTab(StudentDetailPrimaryTab::finance);
  testing::processEvents();
  QWidget* tab = body->tabContent(StudentDetailPrimaryTab::finance);
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->layout(), nullptr);
  ASSERT_GE(tab->layout()->count(), 3);
  auto* card = qobject_cast<PrivateStudentBillingCard*>(tab->layout()->itemAt(0)->widget());
  ASSERT_NE(card, nullptr) << "the cycle card comes first";
  auto* gap = qobject_cast<StudentDetailSectionGap*>(tab->layout()->itemAt(1)->widget());
  ASSERT_NE(gap, nullptr);
  EXPECT_NE(qobject_cast<StudentFinanceSection*>(tab->layout()->itemAt(2)->widget()), nullptr);
  // On the monthly plan the card and its gap take no room, and no cycle loads.
  EXPECT_FALSE(card->isVisible());
  EXPECT_FALSE(gap->isVisible());
  EXPECT_EQ(card->cubit(), nullptr);

  // Moved to the prepaid cycle plan while the page is open: the card shows.
  laila.paymentType = u"specific_sessions"_s;
  ASSERT_TRUE(sl().get<StudentsRepository>().updateStudent(laila).has_value());
  sl().get<StudentsCubit>().loadStudents(false);
  ASSERT_TRUE(waitUntilRoad([&] { return card->activateButton() != nullptr && card->isVisible(); }));
  EXPECT_EQ(body->tabContent(StudentDetailPrimaryTab::finance), tab) << "the same tab, told of the change";
  EXPECT_TRUE(gap->isVisible());
  EXPECT_EQ(card->messageTexts(), QStringList{u"The cycle has not been activated yet"_s});
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privateBillingRoadSettled(window); })) << "the page did not settle";
  EXPECT_TRUE(page->grab().save(privateBillingRoadShot(u"not_activated"_s)));

  // 2. "Activate cycle plan" asks, then the first cycle shows.
  card->activateButton()->click();
  ConfirmationDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    auto* overlay = AppDialogOverlay::topmost(window);
    return overlay && (dialog = qobject_cast<ConfirmationDialog*>(overlay->content()));
  }));
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privateBillingRoadSettled(window); })) << "the page did not settle";
  EXPECT_TRUE(page->window()->grab().save(privateBillingRoadShot(u"activate_question"_s)));
  dialog->confirmButton()->click();
  ASSERT_TRUE(waitUntilRoad([&] { return card->cycleCardIds().size() == 1; }));
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM billing_obligations WHERE student_id = 'p1' AND source_id = 'private:p1'")
                ->toInt64(),
            1);
  const SessionCycleSummary cycle = card->cubit()->state().summaries.front();
  EXPECT_EQ(cycle.adjustedAmount, 600);
  EXPECT_EQ(cycle.unitCount, 8);
  testing::processEvents();
  EXPECT_TRUE(page->grab().save(privateBillingRoadShot(u"activated"_s)));

  // 3. The cycle's pay button opens its sheet; paying in full shows it paid.
  auto* cycleCard = card->findChild<SessionCycleSummaryCard*>();
  ASSERT_NE(cycleCard, nullptr);
  ASSERT_NE(cycleCard->payButton(), nullptr);
  cycleCard->payButton()->click();
  SessionCyclePaymentSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    sheet = window->findChild<SessionCyclePaymentSheet*>();
    return sheet && sheet->quote().has_value();
  }));
  EXPECT_EQ(sheet->amountField()->text(), u"600"_s);
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privateBillingRoadSettled(window); })) << "the page did not settle";
  EXPECT_TRUE(page->window()->grab().save(privateBillingRoadShot(u"pay_sheet"_s)));
  sheet->submit();
  ASSERT_TRUE(waitUntilRoad([&] {
    const auto& s = card->cubit()->state();
    return !s.summaries.empty() && s.summaries.front().settlement == SessionCycleSettlement::paid;
  }));
  EXPECT_EQ(db.scalar("SELECT COALESCE(SUM(amount), 0) FROM payments WHERE student_id = 'p1' AND is_deleted = 0")
                ->toInt64(),
            600);
  testing::processEvents();
  EXPECT_TRUE(waitUntilRoad([&] { return privateBillingRoadSettled(window); })) << "the page did not settle";
  EXPECT_TRUE(page->grab().save(privateBillingRoadShot(u"paid"_s)));

  app.finish();
}

}  // namespace
}  // namespace quorvi
