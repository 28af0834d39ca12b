// Parent reports through the real app: the sidebar opens the centre, the
// weekly type shows a group's roster, and the group's own page opens from
// the group.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "core/layout/sidebar_destination.h"
#include "core/router/app_router.h"
#include "features/groups/domain/groups_repository.h"
#include "core/utils/whatsapp_helper.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_group_session_panel.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_quick_actions.h"
#include "features/parent_reports/presentation/pages/group_parent_reports_page.h"
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"
#include "features/students/domain/students_repository.h"

#include "local_app_road.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace parent_reports_road_test {

// Makes an active pupil of teacher "1", the same teacher the group below is given. The code
// follows from the id, so "p1" becomes "QR-p1". An empty phone is allowed and gives the roster a
// row that cannot be sent to.
Student roadPupil(const QString& id, const QString& name, const QString& phone) {
  Student s;
  s.id = id;
  s.teacherId = u"1"_s;
  s.name = name;
  s.code = u"QR-"_s + id;
  s.parentPhone = phone;
  s.status = u"active"_s;
  s.paymentType = u"monthly"_s;
  s.enrollmentType = u"group"_s;
  return s;
}

// One long walk in which each stage relies on the one before: the weekly type chosen in the centre
// is what the group page later opens on, and the roster rows checked early are clicked by index
// afterwards. Steps that finish later are awaited by polling a condition, not by a fixed delay.
TEST(ParentReportsRoadTest, SidebarCentreWeeklyRosterAndTheGroupsOwnPage) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"reports@example.com"_s));
  AppRouter& router = app.router();

  auto& students = sl().get<StudentsRepository>();
  // The pupils are stored before the group, because createGroup() is handed their ids as members.
  // Only the first has a phone, which gives the roster one row to send and one to fix.
  ASSERT_TRUE(students.addStudent(roadPupil(u"p1"_s, u"Sara Ali"_s, u"01012345678"_s)).has_value());
  ASSERT_TRUE(students.addStudent(roadPupil(u"p2"_s, u"Omar Khaled"_s, QString())).has_value());
  StudentGroup dawn;
  dawn.id = u"gd"_s;
  dawn.teacherId = u"1"_s;
  dawn.name = u"Dawn"_s;
  dawn.whatsappGroupLink = u"https://chat.whatsapp.com/AbCdEf123"_s;
  dawn.createdAt = QDateTime::currentDateTime().addDays(-30);
  ASSERT_TRUE(sl().get<GroupsRepository>().createGroup(dawn, {u"p1"_s, u"p2"_s}).has_value());
  // Both joined with the group a month ago: on the day after the weekly
  // report's weekday the centre opens on the week just ended, and a report
  // covers only students who were members in it.
  sl().get<AppDatabase>().connection().execute("UPDATE group_members SET joined_at = ? WHERE group_id = 'gd'",
                                               {dawn.createdAt});

  SidebarDestination* entry = nullptr;
  // The search is repeated on every poll, since the sidebar may not be there yet after sign-up.
  // Hidden entries with the same label are passed over, as a click needs a visible one.
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    for (auto* d : app.window()->findChildren<SidebarDestination*>()) {
      if (d->label() == u"Parent Reports"_s && d->isVisible()) entry = d;
    }
    return entry != nullptr;
  }));
  QTest::mouseClick(entry, Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntilRoad([&] { return router.location() == u"/reports/parent"_s; }))
      << router.location().toStdString();
  auto* centre = dynamic_cast<ParentReportsCenterPage*>(router.topPage());
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(testing::waitUntilRoad([&] { return centre->shownBody() == u"ready"_s; }));

  centre->periodSelector()->pill(ParentReportPeriodType::thisWeek)->click();
  // The roster is tested for null first, because it may not exist until the weekly type has taken
  // effect; the row count is read only after that.
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    return centre->roster() && centre->roster()->rosterList()->filterModel()->rowCount() == 2;
  }));
  ParentReportRosterList* list = centre->roster()->rosterList();
  // These two checks also pin the order that the later clicks depend on: Sara in row 0, and Omar,
  // who has no phone, in row 1.
  EXPECT_EQ(list->filterModel()->index(0, 0).data().toString(), u"Sara Ali"_s);
  EXPECT_EQ(list->filterModel()->index(1, 0).data(ParentReportRosterModel::PhoneUsableRole).toBool(), false);
  testing::renderToPng(*app.window(), testing::screenshotPath(u"parent_reports_road_centre_en.png"_s));

  // Sara's report opens in the preview, goes out on WhatsApp, and the
  // roster then says "Sent".
  QStringList opened;
  // Catches the link instead of opening it and reports success, so the sending goes on as if
  // WhatsApp had opened. The opener is shared beyond this test, which is why the previous one is
  // kept and put back afterwards.
  const WhatsAppHelper::UrlOpener previous = WhatsAppHelper::setUrlOpener([&](const QUrl& url, auto) {
    opened << QString::fromUtf8(url.toEncoded());
    return true;
  });
  // The starting value, without which the delivered flag seen later would not prove that this
  // sending set it.
  EXPECT_FALSE(list->filterModel()->index(0, 0).data(ParentReportRosterModel::DeliveredRole).toBool());
  // The click goes to the list's viewport, at the centre of the rectangle that rowGeometry()
  // reports for the row's button.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowGeometry(0).sendButton.center());
  ReportPreviewSheet* sheet = nullptr;
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    for (auto* s : app.window()->findChildren<ReportPreviewSheet*>()) {
      if (s->isVisible()) sheet = s;
    }
    return sheet != nullptr;
  }));
  EXPECT_EQ(sheet->inputs().title, u"Sara Ali"_s);
  // Sara counts as busy for as long as her preview is open; the wait after the dismissal expects
  // the set to be empty again.
  EXPECT_TRUE(centre->roster()->busyStudents().contains(u"p1"_s));
  testing::processEvents();
  testing::renderToPng(*app.window(), testing::screenshotPath(u"parent_reports_road_preview_en.png"_s));
  ASSERT_TRUE(sheet->whatsappButton()->isActive());
  QTest::mouseClick(sheet->whatsappButton(), Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntilRoad([&] { return !opened.isEmpty(); }));
  // The local number's leading 0 has been replaced by the country code 20, the international form
  // that wa.me links take.
  EXPECT_TRUE(opened.front().startsWith(u"https://wa.me/201012345678?text="_s)) << opened.front().toStdString();
  // The link is handed over before the sheet has finished its own work, so the dismissal waits
  // until it is no longer busy.
  ASSERT_TRUE(testing::waitUntilRoad([&] { return !sheet->isBusy(); }));
  AppBottomSheet::enclosing(sheet)->dismiss();
  // Both conditions are awaited together: closing the sheet has to release the student, and the
  // row has to show the delivery.
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    return centre->roster()->busyStudents().isEmpty() &&
           list->filterModel()->index(0, 0).data(ParentReportRosterModel::DeliveredRole).toBool();
  }));
  EXPECT_EQ(centre->roster()->batchState().sentCount(), 1);
  WhatsAppHelper::setUrlOpener(previous);
  testing::renderToPng(*app.window(), testing::screenshotPath(u"parent_reports_road_sent_en.png"_s));

  // "Fix number" leads to the student.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowGeometry(1).fixLink.center());
  // The link clicked was in row 1, so the location must carry Omar's id, p2.
  ASSERT_TRUE(testing::waitUntilRoad([&] { return router.location() == u"/students/p2"_s; }))
      << router.location().toStdString();

  // The group's own page, from the group's quick actions.
  router.go(u"/groups/gd"_s);
  GroupDetailQuickActions* actions = nullptr;
  // The widget is looked up afresh on each poll, because the group page appears only some time
  // after the router is told to go there.
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    actions = app.window()->findChild<GroupDetailQuickActions*>();
    return actions && actions->isVisible();
  }));
  // The position of the label is used as the index of the tile. indexOf() gives -1 for a missing
  // label, so the check below has to come before the cast to size_t, which would turn -1 into a
  // huge index.
  const int reportsTile = int(actions->labels().indexOf(u"Parent Reports"_s));
  ASSERT_GE(reportsTile, 0);
  QTest::mouseClick(actions->tiles()[size_t(reportsTile)], Qt::LeftButton);
  GroupParentReportsPage* page = nullptr;
  // The router's top page is a loader that wraps the real page. `page` therefore stays null until
  // the loader holds a page of the right type, and the wait ends only when that page has finished
  // loading too.
  ASSERT_TRUE(testing::waitUntilRoad([&] {
    auto* loader = dynamic_cast<GroupRouteLoader*>(router.topPage());
    page = loader ? qobject_cast<GroupParentReportsPage*>(loader->page()) : nullptr;
    return page && !page->isLoading();
  }));
  // The centre stored the weekly choice; the group page starts on it.
  EXPECT_EQ(page->periodType(), ParentReportPeriodType::thisWeek);
  ASSERT_TRUE(page->roster());
  ASSERT_TRUE(testing::waitUntilRoad([&] { return page->roster()->rosterList()->filterModel()->rowCount() == 2; }));
  page->periodSelector()->pill(ParentReportPeriodType::today)->click();
  // The daily body is the group's follow-up panel.
  auto* panel = qobject_cast<DailyFollowUpGroupSessionPanel*>(page->dailyBody());
  ASSERT_NE(panel, nullptr);
  // Only the failure part is ruled out; which other part the panel shows for today is left open.
  EXPECT_NE(panel->shownPart(), u"failure"_s);
  testing::renderToPng(*app.window(), testing::screenshotPath(u"parent_reports_road_group_en.png"_s));
  // Comes last, after the final use of the router, the window and the pages found in it.
  app.finish();
}

}  // namespace parent_reports_road_test
}  // namespace quorvi
