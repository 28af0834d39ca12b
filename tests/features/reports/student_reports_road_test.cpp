// The student reports through the real app: the student page's Report tab
// shows the student's general report; the app started on
// "/reports/students/<id>" shows the page, whose Export PDF writes
// its PDF and whose Share report opens the parent report preview;
// "/reports/student-detailed" finds the student by typing, changes the
// period and exports.
#include "app/launch_location.h"
#include "app/routed_application.h"
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/pages/student_detailed_report_screen.h"
#include "features/reports/presentation/pages/student_general_report_screen.h"
#include "features/reports/presentation/widgets/student_detailed/student_search_autocomplete.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_body.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_content.h"
#include "features/reports/presentation/widgets/student_general/student_report_header_card.h"
#include "core/platform/share_service.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"
#include "features/students/domain/students_repository.h"

#include "backend_peer_wait.h"
#include "local_app_road.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::waitUntilRoad;

// One sign-up, one window and one student, r1, serve all three parts, so the order is fixed: the
// student must be stored before any page looks it up. The lambdas given to waitUntilRoad do two
// jobs. They poll, and they also fill the pointer that the next lines dereference, which is why
// nearly every wait is an ASSERT: going on after a timeout could mean using a null pointer.
TEST(StudentReportsRoadTest, ReportTabPageAndDetailedReport) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  // Read after the sign-up, so that the student below is stored under the account that is signed
  // in.
  const QString teacher = storedTeacherId(app.settings());
  Student s;
  s.id = u"r1"_s;
  s.teacherId = teacher;
  s.name = u"Sara Ali"_s;
  s.phone = u"01010000001"_s;
  s.status = u"active"_s;
  s.paymentType = u"monthly"_s;
  s.enrollmentType = u"individual"_s;
  ASSERT_TRUE(sl().get<StudentsRepository>().addStudent(s).has_value());

  // 1. The student page's Report tab holds the embedded report.
  router.go(u"/students/r1"_s);
  StudentDetailScreen* page = nullptr;
  // While another page is on top, qobject_cast gives null and the poll goes on. The body is part
  // of the condition because the next line uses it at once.
  ASSERT_TRUE(waitUntilRoad([&] {
    page = qobject_cast<StudentDetailScreen*>(router.topPage());
    return page && page->view()->body();
  }));
  StudentDetailBody* body = page->view()->body();
  body->setCurrentTab(StudentDetailPrimaryTab::report);
  StudentGeneralReportContent* tab = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    tab = qobject_cast<StudentGeneralReportContent*>(body->tabContent(StudentDetailPrimaryTab::report));
    return tab && tab->mode() == u"loaded";
  }));
  EXPECT_EQ(tab->body()->headerCard(), nullptr) << "embedded: no header";
  EXPECT_NE(tab->body()->academicCard(), nullptr);
  // The mode already reads "loaded" here, yet the future is awaited too, for up to ten seconds,
  // before the picture is taken.
  ASSERT_TRUE(testing::waitForFuture(tab->loaded(), std::chrono::seconds(10)));
  EXPECT_TRUE(page->grab().save(testing::screenshotPath(u"student_reports_road_tab_en_light.png"_s)));

  // 2. The app started with the report's location (as a link handed to the
  // program): the routed page with its header.
  RoutedApplication* before = app.window()->findChild<RoutedApplication*>();
  // The list has the shape of a program's arguments: the name first, then the location. The result
  // is optional, and an empty one fails the next line, so `*start` is reached only with a value.
  const std::optional<QString> start = launchLocation({QByteArray("tavrin"), QByteArray("/reports/students/r1")});
  ASSERT_EQ(start, u"/reports/students/r1"_s);
  // The second application widget is built in the same window before the first is deleted.
  // `router` is still the one asked for pages afterwards, while `page`, `body` and `tab` from part
  // 1 are not read again. A child added to a window already on screen stays hidden until show() is
  // called.
  auto* routed = new RoutedApplication(*start, app.window());
  delete before;
  routed->resize(app.window()->size());
  routed->show();
  StudentGeneralReportScreen* report = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    report = qobject_cast<StudentGeneralReportScreen*>(router.topPage());
    return report && report->content()->mode() == u"loaded";
  }));
  EXPECT_EQ(router.location(), u"/reports/students/r1"_s);
  ASSERT_NE(report->content()->body()->headerCard(), nullptr);
  ASSERT_TRUE(testing::waitForFuture(report->content()->loaded(), std::chrono::seconds(10)));
  EXPECT_TRUE(report->grab().save(testing::screenshotPath(u"student_reports_road_page_en_light.png"_s)));

  // Export PDF, clicked, saves the student's report where the teacher picks.
  QString pdf;
  // The first callback takes the place of the save dialog: it notes the suggested path and returns
  // it as the teacher's choice, so nothing waits for a person. It writes to `pdf` by reference, so
  // `pdf` must outlive it. Locals are destroyed in reverse order, so the guard declared below
  // resets the seams first, also when an ASSERT leaves the test early.
  ShareService::setSeams({[&pdf](QWidget*, const QString& suggested, const QString&) -> std::optional<QString> {
                            pdf = suggested;
                            return suggested;
                          },
                          [](QWidget*, const QString&) { return false; }, {}});
  const auto resetShare = qScopeGuard([] { ShareService::resetSeams(); });
  StudentReportHeaderCard* header = report->content()->body()->headerCard();
  QTest::mouseClick(header->exportButton(), Qt::LeftButton);
  // A path and an existing file are not enough, since a file can exist while it is still being
  // written. The size is read only once isExporting() is false.
  ASSERT_TRUE(waitUntilRoad([&] { return !pdf.isEmpty() && QFileInfo::exists(pdf) && !report->content()->isExporting(); }));
  EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(u"student-report_"_s)) << pdf.toStdString();
  EXPECT_GT(QFileInfo(pdf).size(), 1000);

  // Share report opens today's parent report preview for the student.
  header = report->content()->body()->headerCard();
  QTest::mouseClick(header->shareButton(), Qt::LeftButton);
  ReportPreviewSheet* preview = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    // Hidden sheets are passed over; with several visible ones the last found would be taken.
    for (ReportPreviewSheet* sheet : app.window()->findChildren<ReportPreviewSheet*>())
      if (sheet->isVisible()) preview = sheet;
    return preview != nullptr;
  }));
  EXPECT_TRUE(app.window()->grab().save(testing::screenshotPath(u"student_reports_road_share_en_light.png"_s)));
  QTest::keyClick(preview, Qt::Key_Escape);
  // The share has to be over before the router leaves this page for part 3.
  ASSERT_TRUE(waitUntilRoad([&] { return !report->content()->isSharing(); }));

  // 3. The detailed report: typing finds the student, a click on the
  // suggestion loads the report, the period menu changes it, and Export
  // writes the PDF.
  router.go(u"/reports/student-detailed"_s);
  StudentDetailedReportScreen* detailed = nullptr;
  // Typing waits for the student list, which the suggestions are matched against.
  ASSERT_TRUE(waitUntilRoad([&] {
    detailed = qobject_cast<StudentDetailedReportScreen*>(router.topPage());
    return detailed && !detailed->cubit().studentList().empty();
  }));
  QLineEdit* field = detailed->search()->field();
  field->setFocus();
  // Key events, not setText(): a completer attached to a line edit reacts to edits by the user.
  // The odd capitals check that case is ignored, as "sAR" has to find "Sara Ali".
  QTest::keyClicks(field, u"sAR"_s);
  QAbstractItemView* popup = detailed->search()->completer()->popup();
  ASSERT_TRUE(waitUntilRoad([&] { return popup->isVisible() && popup->model()->rowCount() == 1; }));
  const QModelIndex first = popup->model()->index(0, 0);
  EXPECT_EQ(first.data().toString(), u"Sara Ali"_s);
  // An item view takes its mouse events on the viewport, and visualRect() is in viewport
  // coordinates.
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(first).center());
  ASSERT_TRUE(waitUntilRoad([&] { return detailed->areaMode() == u"loaded"; }));
  ASSERT_TRUE(detailed->selectedStudent().has_value());
  EXPECT_EQ(detailed->selectedStudent()->id, u"r1"_s);
  EXPECT_NE(detailed->exportButton(), nullptr);
  EXPECT_TRUE(detailed->grab().save(testing::screenshotPath(u"student_reports_road_detailed_en_light.png"_s)));

  const QDateTime monthStart = detailed->period().startDate();
  QTest::mouseClick(detailed->periodSelector()->dropDown(), Qt::LeftButton);
  QMenu* menu = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    for (QMenu* m : detailed->findChildren<QMenu*>())
      if (m->isVisible()) menu = m;
    return menu != nullptr;
  }));
  // The enum value serves as an index, so the menu's actions must keep the order of
  // PeriodSelectorWidget::Item; a separator would count as an action too. value() gives null for
  // an index out of range, which the next line catches.
  QAction* year = menu->actions().value(int(PeriodSelectorWidget::Item::year));
  ASSERT_NE(year, nullptr);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(year).center());
  ASSERT_TRUE(waitUntilRoad([&] {
    return detailed->period().startDate() != monthStart && detailed->areaMode() == u"loaded";
  }));
  EXPECT_EQ(detailed->period().startDate().date(), QDate(QDate::currentDate().year(), 1, 1));
  // Maps the selector's own parameters back to a menu item, so the control has to agree with the
  // screen's period.
  EXPECT_EQ(detailed->periodSelector()->itemFor(detailed->periodSelector()->params()), PeriodSelectorWidget::Item::year);

  // The folder may already hold such files, so the export is proved by the difference: two names
  // before must become three after.
  const QStringList pdfsBefore = QDir(AppDirectories::documentsPath()).entryList({u"Report_*.pdf"_s});
  bool exported = false;
  // Connected before the click, so the signal cannot be missed. A failed export reports false,
  // leaves `exported` false and ends in the timeout below.
  QObject::connect(detailed, &StudentDetailedReportScreen::exportFinished, detailed,
                   [&exported](bool ok) { exported = ok; });
  QTest::mouseClick(detailed->exportButton(), Qt::LeftButton);
  QLineEdit* title = nullptr;
  // The button first asks for a title. The field is looked up by object name under the whole
  // window, at any depth, and counts only once it is visible.
  ASSERT_TRUE(waitUntilRoad([&] {
    title = app.window()->findChild<QLineEdit*>(u"exportTitleField"_s);
    return title && title->isVisible();
  }));
  QTest::keyClicks(title, u"Nour Centre"_s);
  auto* confirm = app.window()->findChild<QAbstractButton*>(u"exportConfirm"_s);
  ASSERT_NE(confirm, nullptr);
  QTest::mouseClick(confirm, Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] { return exported; }));
  const QStringList pdfsAfter = QDir(AppDirectories::documentsPath()).entryList({u"Report_*.pdf"_s});
  ASSERT_EQ(pdfsAfter.size(), pdfsBefore.size() + 1);
  // The space in the name becomes an underscore in the file name: "Sara Ali" gives
  // "Report_Sara_Ali_" and then the rest.
  EXPECT_TRUE(pdfsAfter.filter(u"Report_Sara_Ali_"_s).size() == 1) << pdfsAfter.join(u", "_s).toStdString();
  EXPECT_EQ(detailed->titleText(), u"Nour Centre"_s);
}

}  // namespace
}  // namespace quorvi
