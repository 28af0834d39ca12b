// The student reports through the real app: the student page's Report tab
// shows the student's general report; "/reports/students/<id>" shows the
// page, whose Export PDF writes student_report.pdf; "/reports/student-detailed"
// finds the student and loads a report.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/reports/presentation/bloc/student_detailed_report/student_detailed_report_cubit.h"
#include "features/reports/presentation/pages/student_detailed_report_screen.h"
#include "features/reports/presentation/pages/student_general_report_screen.h"
#include "features/reports/presentation/widgets/student_detailed/student_search_autocomplete.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_body.h"
#include "features/reports/presentation/widgets/student_general/student_general_report_content.h"
#include "features/reports/presentation/widgets/student_general/student_report_header_card.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/student_detail_view.h"
#include "features/students/domain/students_repository.h"

#include "backend_peer_wait.h"
#include "local_app_road.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::waitUntilRoad;

TEST(StudentReportsRoadTest, ReportTabPageAndDetailedReport) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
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
  ASSERT_TRUE(testing::waitForFuture(tab->loaded(), std::chrono::seconds(10)));
  EXPECT_TRUE(page->grab().save(testing::screenshotPath(u"student_reports_road_tab_en_light.png"_s)));

  // 2. The routed page with its header; Export PDF writes the file.
  router.go(u"/reports/students/r1"_s);
  StudentGeneralReportScreen* report = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    report = qobject_cast<StudentGeneralReportScreen*>(router.topPage());
    return report && report->content()->mode() == u"loaded";
  }));
  EXPECT_EQ(router.location(), u"/reports/students/r1"_s);
  ASSERT_NE(report->content()->body()->headerCard(), nullptr);
  ASSERT_TRUE(testing::waitForFuture(report->content()->loaded(), std::chrono::seconds(10)));
  EXPECT_TRUE(report->grab().save(testing::screenshotPath(u"student_reports_road_page_en_light.png"_s)));
  const QString pdf = QDir(AppDirectories::documentsPath()).filePath(u"student_report.pdf"_s);
  QFile::remove(pdf);
  ASSERT_TRUE(testing::waitForFuture(report->content()->exportReport(), std::chrono::seconds(60)));
  EXPECT_TRUE(QFileInfo::exists(pdf));

  // 3. The detailed report finds the student and loads a report.
  router.go(u"/reports/student-detailed"_s);
  StudentDetailedReportScreen* detailed = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    detailed = qobject_cast<StudentDetailedReportScreen*>(router.topPage());
    return detailed && !detailed->cubit().studentList().empty();
  }));
  const auto found = StudentSearchAutocomplete::suggestions(detailed->cubit().studentList(), u"sAR"_s);
  ASSERT_EQ(found.size(), 1u);
  detailed->search()->pick(found.front());
  ASSERT_TRUE(waitUntilRoad([&] { return detailed->areaMode() == u"loaded"; }));
  EXPECT_NE(detailed->exportButton(), nullptr);
  EXPECT_TRUE(detailed->grab().save(testing::screenshotPath(u"student_reports_road_detailed_en_light.png"_s)));
}

}  // namespace
}  // namespace quorvi
