// The road from a student's guardian tab to a sent report through the real
// router, screens and account scope: Send report asks the report type,
// builds and saves the report, opens the preview; WhatsApp opens the chat
// link with the message and Copy puts the message on the clipboard, each
// recorded against the stored report.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_picker_sheet.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/guardian/student_guardian_report_actions.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_action_tile.h"
#include "features/student_detail/presentation/widgets/student_detail_body.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"
#include "features/students/domain/students_repository.h"

#include "local_app_road.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::waitUntilRoad;

// Searches the window's whole widget tree and returns the first visible match, or null. Hidden
// widgets of the same type are passed over, so null also means that a sheet has been closed but
// not yet deleted.
template <class T>
T* sheetRoadShown(QWidget* window) {
  for (T* w : window->findChildren<T*>())
    if (w->isVisible()) return w;
  return nullptr;
}

// Reads straight from the account's database, past repositories and cubits, so it counts what was
// really stored. It needs a query that yields one value, such as COUNT(*).
qint64 sheetRoadCount(const char* sql) { return sl().get<AppDatabase>().connection().scalar(sql)->toInt64(); }

TEST(ParentReportSheetRoadTest, TheGuardianTabSendsAReportOnWhatsAppAndCopiesIt) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  // The id exists once sign-up has finished. The group and the student both carry it, so that they
  // belong to the signed-in teacher.
  const QString teacher = storedTeacherId(app.settings());
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(teacher, u"Physics 3"_s);
  group.id = u"g-phys"_s;
  group.paymentType = u"monthly"_s;
  group.sessionPrice = 300;
  // The group began two months ago, so the current week lies well inside its running time.
  group.groupStartDate = std::optional<QDateTime>(QDate::currentDate().addMonths(-2).startOfDay());
  // The group row is written first because the student added below names g-phys among its groups.
  sl().get<AppDatabase>().connection().insert(StudentGroupsTable::instance(), group);
  Student sara;
  sara.id = u"r1"_s;
  sara.teacherId = teacher;
  sara.name = u"Sara Ali"_s;
  sara.phone = u"01010000001"_s;
  sara.parentName = u"Ali Hassan"_s;
  sara.parentPhone = u"010 1234 5678"_s;
  sara.code = u"100231"_s;
  sara.status = u"active"_s;
  sara.paymentType = u"monthly"_s;
  sara.enrollmentType = u"group"_s;
  sara.groupIds = {u"g-phys"_s};
  ASSERT_TRUE(sl().get<StudentsRepository>().addStudent(sara).has_value());
  // The group went directly into the table, past the cubit, so the cubit has to read it in.
  sl().get<GroupsCubit>().loadGroups();

  QStringList opened;
  // Takes the place of the real opener, so no browser starts. It records each address in encoded
  // form and returns true, which tells the app that the link was opened. The old opener is kept
  // because this setting is global to the process.
  const WhatsAppHelper::UrlOpener previous = WhatsAppHelper::setUrlOpener([&](const QUrl& url, auto) {
    opened << QString::fromUtf8(url.toEncoded());
    return true;
  });

  // 1. The guardian tab's Send report asks the report type.
  router.go(u"/students/r1"_s);
  StudentDetailScreen* page = nullptr;
  // The page can be on top before its student has loaded, so the wait also asks for the body,
  // which the next line uses.
  ASSERT_TRUE(waitUntilRoad([&] {
    page = qobject_cast<StudentDetailScreen*>(router.topPage());
    return page && page->view()->body();
  }));
  page->view()->body()->setCurrentTab(StudentDetailPrimaryTab::guardian);
  StudentGuardianReportActions* actions = nullptr;
  // The lambda assigns and tests in one step: a null pointer keeps the wait going, and the first
  // visible widget ends it and stays in the variable.
  ASSERT_TRUE(waitUntilRoad([&] { return (actions = sheetRoadShown<StudentGuardianReportActions>(window)); }));
  actions->sendReportTile()->activate();
  ParentReportPeriodPickerSheet* picker = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (picker = sheetRoadShown<ParentReportPeriodPickerSheet>(window)); }));
  EXPECT_EQ(picker->chosen(), ParentReportPeriodType::today);
  // The picker starts on today, so choosing this week proves that a changed choice is accepted.
  QTest::mouseClick(picker->selector()->pill(ParentReportPeriodType::thisWeek), Qt::LeftButton);
  EXPECT_TRUE(window->grab().save(testing::screenshotPath(u"parent_report_road_picker_en_light.png"_s)));
  QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);

  // 2. The week's report is built, stored as a draft and previewed.
  ReportPreviewSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (sheet = sheetRoadShown<ReportPreviewSheet>(window)); }));
  EXPECT_EQ(sheet->inputs().title, u"Sara Ali"_s);
  EXPECT_FALSE(sheet->inputs().reportText.isEmpty());
  // The preview is open and nothing has been sent yet, still exactly one snapshot row exists: the
  // report is stored before it is shown.
  EXPECT_EQ(sheetRoadCount("SELECT COUNT(*) FROM parent_daily_report_snapshots WHERE student_id = 'r1'"), 1);
  testing::processEvents();
  EXPECT_TRUE(window->grab().save(testing::screenshotPath(u"parent_report_road_preview_en_light.png"_s)));

  // 3. WhatsApp opens the guardian's chat with the message; Copy copies it.
  ASSERT_TRUE(sheet->whatsappButton()->isActive());
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] { return !opened.isEmpty(); }));
  // The stored number 010 1234 5678 loses its spaces and its leading 0 and gains the country code
  // 20, which gives 201012345678. The message follows as the text parameter.
  EXPECT_TRUE(opened.front().startsWith(u"https://wa.me/201012345678?text="_s)) << opened.front().toStdString();
  // The link opens before the sheet has finished its work, so Copy is pressed once the sheet is no
  // longer busy.
  ASSERT_TRUE(waitUntilRoad([&] { return !sheet->isBusy(); }));
  // A known marker on the clipboard makes the copy visible: the wait below ends when the text
  // differs from it, and leftovers from elsewhere cannot pass for the message.
  QGuiApplication::clipboard()->setText(u"before"_s);
  QTest::mouseClick(sheet->copyButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] { return QGuiApplication::clipboard()->text() != u"before"_s; }));
  // The name may appear in Latin or Arabic script, and either one shows that the message is about
  // this student.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(u"Sara"_s) ||
              QGuiApplication::clipboard()->text().contains(u"سارة"_s));
  EXPECT_GE(sheetRoadCount("SELECT COUNT(*) FROM parent_report_delivery_attempts"), 1);

  // The preview is the content of a bottom sheet, so closing goes through the sheet around it. The
  // wait then lets the closing finish before the app is shut down.
  AppBottomSheet::enclosing(sheet)->dismiss();
  ASSERT_TRUE(waitUntilRoad([&] { return sheetRoadShown<ReportPreviewSheet>(window) == nullptr; }));
  // Put back before the test ends, because the replacement writes into a local list that is about
  // to go away.
  WhatsAppHelper::setUrlOpener(previous);
  app.finish();
}

}  // namespace
}  // namespace quorvi
