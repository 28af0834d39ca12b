// The daily follow-up through the real app: the parent reports centre's
// daily tab shows the follow-up home, a lesson card opens its follow-up
// page, a send there and on the group attendance page asks the preset and
// previews the report (stored as a draft), the settings hub opens the
// follow-up fields, and a group's parent reports page shows its lesson.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/di/service_locator.h"
#include "core/layout/sidebar_destination.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_group_session_panel.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_home_page.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_page.h"
#include "features/daily_followup/presentation/pages/daily_follow_up_settings_screen.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_card.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_session_view.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_student_row.h"
#include "features/daily_followup/presentation/widgets/follow_up_field_list.h"
#include "features/dashboard/presentation/widgets/quick_actions/quick_action_card.h"
#include "features/groups/domain/groups_repository.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_attendance_screen.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_quick_actions.h"
#include "features/parent_reports/presentation/pages/group_parent_reports_page.h"
#include "features/parent_reports/presentation/pages/parent_report_settings_hub_page.h"
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"
#include "features/parent_reports/presentation/widgets/center/parent_report_roster_list.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_preset_selector.h"
#include "features/students/domain/students_repository.h"
#include "l10n/display_language.h"

#include "local_app_road.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using testing::waitUntilRoad;

// Finds the first descendant of this kind that is on screen. Hidden ones are passed over because
// pages left behind can stay alive under the window, and a plain findChild could return one of
// those. The answer is null while none is visible, which lets a wait poll this directly.
template <class T>
T* followUpRoadShown(QWidget* window) {
  for (T* w : window->findChildren<T*>())
    if (w->isVisible()) return w;
  return nullptr;
}

// The result is dereferenced without a check, so the query must give a row. A COUNT(*) does so
// even when nothing matches, and then reads 0.
qint64 followUpRoadCount(const QString& sql) {
  return sl().get<AppDatabase>().connection().scalar(sql.toUtf8().constData())->toInt64();
}

// An active, monthly paying group student. The code is built from the id, so p1 becomes "FU-p1"
// and two pupils with different ids never share a code.
Student followUpRoadPupil(const QString& teacher, const QString& id, const QString& name, const QString& phone) {
  Student s;
  s.id = id;
  s.teacherId = teacher;
  s.name = name;
  s.code = u"FU-"_s + id;
  s.parentPhone = phone;
  s.status = u"active"_s;
  s.paymentType = u"monthly"_s;
  s.enrollmentType = u"group"_s;
  return s;
}

// The preset question answered with its first choice, then the preview;
// null when either never came.
ReportPreviewSheet* followUpRoadPresetThenPreview(QWidget* window) {
  // The predicate assigns and tests in one step, so the pointer is already set when the wait
  // succeeds. The polls repeat the search because the sheet opens some time after the click that
  // asked for it.
  ParentReportPresetSelectorSheet* presets = nullptr;
  if (!waitUntilRoad([&] { return (presets = followUpRoadShown<ParentReportPresetSelectorSheet>(window)); }))
    return nullptr;
  // An EXPECT, as the ASSERT macros return without a value and can't stand in a function that
  // returns a pointer.
  EXPECT_FALSE(presets->presets().empty());
  QTest::mouseClick(presets->useButton(), Qt::LeftButton);
  ReportPreviewSheet* preview = nullptr;
  // The wait's own answer isn't looked at: after a timeout the last poll has left the pointer
  // null, and each caller asserts on that.
  waitUntilRoad([&] { return (preview = followUpRoadShown<ReportPreviewSheet>(window)); });
  return preview;
}

// Waits for the sheet to finish its work before dismissing it, then until no preview is visible.
// Without the second wait the next send could find this old sheet and check the wrong report. A
// failed ASSERT here ends only this helper, not the test that called it.
void followUpRoadClose(QWidget* window, ReportPreviewSheet* preview) {
  ASSERT_TRUE(waitUntilRoad([&] { return !preview->isBusy(); }));
  AppBottomSheet::enclosing(preview)->dismiss();
  ASSERT_TRUE(waitUntilRoad([&] { return followUpRoadShown<ReportPreviewSheet>(window) == nullptr; }));
}

// Looks a student up by id, so the test doesn't depend on how the list sorts its rows. Rows that
// give no student are skipped, and -1 means the student isn't shown.
int followUpRoadRowOf(DailyFollowUpStudentList* list, const QString& studentId) {
  for (int r = 0; r < list->filterModel()->rowCount(); ++r) {
    const DailyStudentReportData* s = list->shownStudent(r);
    if (s && s->studentId == studentId) return r;
  }
  return -1;
}

// One long walk through a single running app: each step starts from the account, group "gd" and
// lesson L1 made at the top, and from wherever the step before left the router. Steps can't be
// reordered freely, since the draft counts in step 3 rely on what has been sent so far.
TEST(DailyFollowUpRoadTest, TheCentreHomeLessonPageSendsSettingsAndTheGroupPanel) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"followup@example.com"_s));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  // Read after the sign-up, so that the pupils, the group and the lesson below all belong to the
  // account that is signed in.
  const QString teacher = storedTeacherId(app.settings());

  // A group of two with a WhatsApp group and a lesson today.
  auto& students = sl().get<StudentsRepository>();
  // Both pupils are stored before the group, which is created with their ids as its members.
  ASSERT_TRUE(students.addStudent(followUpRoadPupil(teacher, u"p1"_s, u"Sara Ali"_s, u"01012345678"_s)).has_value());
  ASSERT_TRUE(students.addStudent(followUpRoadPupil(teacher, u"p2"_s, u"Omar Khaled"_s, u"01098765432"_s)).has_value());
  StudentGroup dawn;
  dawn.id = u"gd"_s;
  dawn.teacherId = teacher;
  dawn.name = u"Dawn"_s;
  // The group preview in step 3 must carry exactly this link.
  dawn.whatsappGroupLink = u"https://chat.whatsapp.com/AbCdEf12345"_s;
  // Dated a month back, so the group is older than its lesson today.
  dawn.createdAt = QDateTime::currentDateTime().addDays(-30);
  ASSERT_TRUE(sl().get<GroupsRepository>().createGroup(dawn, {u"p1"_s, u"p2"_s}).has_value());
  DatabaseConnection& db = sl().get<AppDatabase>().connection();
  // Written straight into the table with no attendance rows, which is why the home card is
  // expected to read "Not recorded". The start is half past midnight, so for a run at any later
  // hour the lesson has already begun today.
  db.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status) "
             "VALUES ('L1', ?, 'gd', ?, 60, 'scheduled')",
             {teacher, QDateTime(QDate::currentDate(), QTime(0, 30))});

  // 1. The sidebar's Parent Reports, then the daily tab: the follow-up home.
  SidebarDestination* entry = nullptr;
  // The entry is matched by its English label and must be visible. It stays null until one is
  // found, so the click below has a real target.
  ASSERT_TRUE(waitUntilRoad([&] {
    for (auto* d : window->findChildren<SidebarDestination*>())
      if (d->label() == u"Parent Reports"_s && d->isVisible()) entry = d;
    return entry != nullptr;
  }));
  QTest::mouseClick(entry, Qt::LeftButton);
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/reports/parent"_s; })) << router.location().toStdString();
  // A different page on top gives null here, which the next line turns into a clear failure
  // instead of a crash.
  auto* centre = dynamic_cast<ParentReportsCenterPage*>(router.topPage());
  ASSERT_NE(centre, nullptr);
  QTest::mouseClick(centre->periodSelector()->pill(ParentReportPeriodType::today), Qt::LeftButton);
  DailyFollowUpHomeView* home = nullptr;
  // The daily body is fetched again on each poll, since the tap on the pill may not have put the
  // home in place yet. Reaching the "list" part means the lessons have been read, so the model can
  // be searched afterwards.
  ASSERT_TRUE(waitUntilRoad([&] {
    home = qobject_cast<DailyFollowUpHomeView*>(centre->dailyBody());
    return home && home->isVisible() && home->body()->shownPart() == u"list"_s;
  })) << (home ? home->body()->shownPart().toStdString() : "no home");
  DailyFollowUpHomeList* cards = home->body()->list();
  // The card's row is found by its lesson id and not assumed to be the first. It stays -1 when no
  // row carries L1, and the failure then prints all the texts shown.
  int cardRow = -1;
  for (int r = 0; r < cards->homeModel()->rowCount(); ++r) {
    if (cards->homeModel()->index(r).data(DailyFollowUpHomeListModel::SessionIdRole).toString() == u"L1"_s) cardRow = r;
  }
  ASSERT_GE(cardRow, 0) << cards->homeModel()->shownTexts().join(u" | "_s).toStdString();
  EXPECT_TRUE(cards->homeModel()->shownTexts().contains(u"Dawn · Not recorded"_s))
      << cards->homeModel()->shownTexts().join(u" | "_s).toStdString();
  testing::processEvents();
  testing::renderToPng(*window, testing::screenshotPath(u"daily_follow_up_road_home_en.png"_s));

  // 2. A tap on the card opens the lesson's follow-up page.
  const QRect card = cards->visualRect(cards->model()->index(cardRow, 0));
  // An item view takes its mouse events on the viewport, and visualRect is in viewport
  // coordinates, so the click goes there and not to the list widget.
  QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, card.center());
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/reports/parent/daily-followup/session/L1"_s; }))
      << router.location().toStdString();
  auto* page = qobject_cast<DailyFollowUpPage*>(router.topPage());
  ASSERT_NE(page, nullptr);
  // The page is on top before its lesson has been read. Counting rows or asking for row geometry
  // has to wait for the list part.
  ASSERT_TRUE(waitUntilRoad([&] { return page->view()->shownPart() == u"list"_s; })) << page->view()->shownPart().toStdString();
  EXPECT_EQ(page->titleText()->text(), u"Dawn"_s);
  DailyFollowUpStudentList* rows = page->view()->studentList();
  ASSERT_EQ(rows->filterModel()->rowCount(), 2);
  testing::processEvents();
  testing::renderToPng(*window, testing::screenshotPath(u"daily_follow_up_road_page_en.png"_s));

  // 3. Sara's send: the preset, then her preview over a stored draft.
  const int sara = followUpRoadRowOf(rows, u"p1"_s);
  ASSERT_GE(sara, 0);
  // The send button is a rectangle within the row, so the click is aimed at its centre as the
  // list's own geometry reports it.
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowGeometry(sara).sendButton.center());
  ReportPreviewSheet* preview = followUpRoadPresetThenPreview(window);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->inputs().title, u"Sara Ali"_s);
  EXPECT_FALSE(preview->inputs().reportText.isEmpty());
  // Exactly one, as this is the first send in the account. The draft is stored by the time the
  // preview shows, without the report being sent on.
  EXPECT_EQ(followUpRoadCount(u"SELECT COUNT(*) FROM parent_daily_report_snapshots WHERE student_id = 'p1'"_s), 1);
  testing::processEvents();
  testing::renderToPng(*window, testing::screenshotPath(u"daily_follow_up_road_preview_en.png"_s));
  followUpRoadClose(window, preview);

  // The group send: the preset, then the group's message for its chat.
  ASSERT_TRUE(page->view()->groupSendBar()->isVisible());
  // This send covers the whole lesson, so the preview is titled with the group's name and not a
  // student's.
  QTest::mouseClick(page->view()->groupSendBar(), Qt::LeftButton);
  preview = followUpRoadPresetThenPreview(window);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->inputs().isGroupReport);
  EXPECT_EQ(preview->inputs().title, u"Dawn"_s);
  // An absent link turns into an empty string, so it fails as a readable mismatch instead of
  // reading an empty optional.
  EXPECT_EQ(preview->inputs().whatsappGroupLink.value_or(QString()), u"https://chat.whatsapp.com/AbCdEf12345"_s);
  // Omar hasn't been sent anything on his own yet, so a snapshot for p2 can only come from the
  // group send. It shows that the group send stores drafts for its students too.
  EXPECT_GE(followUpRoadCount(u"SELECT COUNT(*) FROM parent_daily_report_snapshots WHERE student_id = 'p2'"_s), 1);
  followUpRoadClose(window, preview);

  // 4. Omar's edit opens the group attendance page on this lesson; its
  // quick send and its group send go the same way.
  const int omar = followUpRoadRowOf(rows, u"p2"_s);
  // The list from step 2 is still in use: the sheets opened over the page and closed again, with
  // no navigation in between.
  ASSERT_GE(omar, 0);
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowGeometry(omar).editButton.center());
  GroupAttendanceScreen* attendance = nullptr;
  // The router's top page is a loader that holds the real page. Its inner page can be missing or
  // of another kind while the group is read, so both casts are repeated until the attendance
  // screen is there.
  ASSERT_TRUE(waitUntilRoad([&] {
    auto* loader = dynamic_cast<GroupRouteLoader*>(router.topPage());
    attendance = loader ? qobject_cast<GroupAttendanceScreen*>(loader->page()) : nullptr;
    return attendance != nullptr;
  })) << router.location().toStdString();
  // Only the path and the start of the query are compared; the parameters that follow are left
  // open.
  EXPECT_TRUE(router.location().startsWith(u"/groups/gd/attendance?"_s)) << router.location().toStdString();
  QAbstractButton* quickSend = nullptr;
  // The button's object name ends in the student's id, so this is Omar's own button. It is looked
  // up on each poll because the rows can appear after the screen itself.
  ASSERT_TRUE(waitUntilRoad([&] {
    quickSend = window->findChild<QAbstractButton*>(u"attendance-quick-send-p2"_s);
    return quickSend && quickSend->isVisible();
  }));
  testing::processEvents();
  testing::renderToPng(*window, testing::screenshotPath(u"daily_follow_up_road_attendance_en.png"_s));
  QTest::mouseClick(quickSend, Qt::LeftButton);
  preview = followUpRoadPresetThenPreview(window);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->inputs().title, u"Omar Khaled"_s);
  followUpRoadClose(window, preview);
  // Looked up once without waiting, as the student rows of this screen are already visible by now.
  auto* groupSend = window->findChild<QAbstractButton*>(u"attendance-group-whatsapp-button"_s);
  ASSERT_NE(groupSend, nullptr);
  ASSERT_TRUE(groupSend->isVisible());
  QTest::mouseClick(groupSend, Qt::LeftButton);
  preview = followUpRoadPresetThenPreview(window);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->inputs().isGroupReport);
  followUpRoadClose(window, preview);

  // 5. The centre's settings: the hub's "Visible fields and order" opens
  // the follow-up field settings.
  router.go(u"/reports/parent"_s);
  // Taken afresh from the router, since navigating away and back may have given the centre another
  // page object than the one held from step 1.
  ASSERT_TRUE(waitUntilRoad([&] { return (centre = dynamic_cast<ParentReportsCenterPage*>(router.topPage())); }));
  QTest::mouseClick(centre->settingsButton(), Qt::LeftButton);
  ParentReportSettingsHubPage* hub = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (hub = dynamic_cast<ParentReportSettingsHubPage*>(router.topPage())); }))
      << router.location().toStdString();
  // The hub can be on top before its rows are, so the click waits for the row to be visible.
  ASSERT_TRUE(waitUntilRoad([&] { return hub->fieldsRow()->isVisible(); }));
  QTest::mouseClick(hub->fieldsRow(), Qt::LeftButton);
  DailyFollowUpSettingsScreen* settings = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (settings = dynamic_cast<DailyFollowUpSettingsScreen*>(router.topPage())); }))
      << router.location().toStdString();
  EXPECT_EQ(router.location(), u"/settings/daily-followup"_s);
  EXPECT_EQ(settings->titleText()->text(), u"Daily Follow-up Settings"_s);
  // The title is there at once but the fields are read separately. Waiting for rows keeps the
  // picture from showing an empty list.
  ASSERT_TRUE(waitUntilRoad([&] { return settings->listModel()->rowCount() > 0; }));
  testing::processEvents();
  testing::renderToPng(*window, testing::screenshotPath(u"daily_follow_up_road_settings_en.png"_s));

  // 6. The group's own parent reports page, daily: the lesson panel.
  router.go(u"/groups/gd"_s);
  GroupDetailQuickActions* actions = nullptr;
  // The quick actions appear only once the group's detail page is up, so the search is repeated
  // until they are visible.
  ASSERT_TRUE(waitUntilRoad([&] {
    actions = window->findChild<GroupDetailQuickActions*>();
    return actions && actions->isVisible();
  }));
  // Labels and tiles run in the same order, so the label's index picks the tile. A missing label
  // gives -1, which is caught before it is cast to an unsigned index.
  const int reportsTile = int(actions->labels().indexOf(u"Parent Reports"_s));
  ASSERT_GE(reportsTile, 0);
  QTest::mouseClick(actions->tiles()[size_t(reportsTile)], Qt::LeftButton);
  GroupParentReportsPage* groupPage = nullptr;
  // Waits for the loader to deliver the page and then for the page's own loading to end, so that
  // the tap on the period lands on a finished page.
  ASSERT_TRUE(waitUntilRoad([&] {
    auto* loader = dynamic_cast<GroupRouteLoader*>(router.topPage());
    groupPage = loader ? qobject_cast<GroupParentReportsPage*>(loader->page()) : nullptr;
    return groupPage && !groupPage->isLoading();
  }));
  QTest::mouseClick(groupPage->periodSelector()->pill(ParentReportPeriodType::today), Qt::LeftButton);
  DailyFollowUpGroupSessionPanel* panel = nullptr;
  // Two levels have to settle: the panel must move on to its "session" part, and the lesson view
  // inside it must then reach its list.
  ASSERT_TRUE(waitUntilRoad([&] {
    panel = qobject_cast<DailyFollowUpGroupSessionPanel*>(groupPage->dailyBody());
    return panel && panel->shownPart() == u"session"_s && panel->sessionView() &&
           panel->sessionView()->shownPart() == u"list"_s;
  })) << (panel ? panel->shownPart().toStdString() : "no panel");
  // L1 is the group's only lesson, and the panel has selected it without a tap from the test.
  EXPECT_EQ(panel->selectedSessionId().value_or(QString()), u"L1"_s);
  EXPECT_EQ(panel->sessionView()->studentList()->filterModel()->rowCount(), 2);
  testing::processEvents();
  testing::renderToPng(*window, testing::screenshotPath(u"daily_follow_up_road_group_panel_en.png"_s));

  // 7. Switched to Arabic as the app switches: the centre's daily tab and
  // the lesson page follow, right to left.
  followDisplayLanguage();
  localeNotifier().setValue(QLocale(u"ar"_s));
  // The theme is built from the locale set just above, so this order matters: applied first, it
  // would still be the English one.
  ThemeApplier::apply(*qApp, AppTheme::forLocale(localeNotifier().value(), false));
  ASSERT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
  // The kept pages are built again in Arabic first.
  testing::processEvents();
  router.go(u"/reports/parent"_s);
  ASSERT_TRUE(waitUntilRoad([&] { return (centre = dynamic_cast<ParentReportsCenterPage*>(router.topPage())); }));
  QTest::mouseClick(centre->periodSelector()->pill(ParentReportPeriodType::today), Qt::LeftButton);
  // The home is read again through the centre, as the pointer from step 1 may belong to the
  // English page.
  ASSERT_TRUE(waitUntilRoad([&] {
    home = qobject_cast<DailyFollowUpHomeView*>(centre->dailyBody());
    return home && home->isVisible() && home->body()->shownPart() == u"list"_s;
  }));
  // A list can already be shown while its model still holds the former language. The texts are
  // checked and the picture taken only after the model has turned to "ar".
  EXPECT_TRUE(waitUntilRoad([&] { return home->body()->list()->homeModel()->languageCode() == u"ar"_s; }));
  testing::processEvents();
  // Nobody has touched the group filter, so it shows its "all groups" choice, now in Arabic.
  EXPECT_EQ(home->body()->groupDropdown()->shownText(), u"الكل"_s);
  testing::renderToPng(*window, testing::screenshotPath(u"daily_follow_up_road_home_ar.png"_s));
  cards = home->body()->list();
  // Searched again because the rows belong to a new list; the row number from step 1 means nothing
  // here.
  cardRow = -1;
  for (int r = 0; r < cards->homeModel()->rowCount(); ++r) {
    if (cards->homeModel()->index(r).data(DailyFollowUpHomeListModel::SessionIdRole).toString() == u"L1"_s) cardRow = r;
  }
  ASSERT_GE(cardRow, 0);
  QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(cards->model()->index(cardRow, 0)).center());
  ASSERT_TRUE(waitUntilRoad([&] {
    page = qobject_cast<DailyFollowUpPage*>(router.topPage());
    return page && page->view()->shownPart() == u"list"_s;
  })) << router.location().toStdString();
  // The group's name is the teacher's own data, so it stays "Dawn" in Arabic.
  EXPECT_EQ(page->titleText()->text(), u"Dawn"_s);
  testing::processEvents();
  testing::renderToPng(*window, testing::screenshotPath(u"daily_follow_up_road_page_ar.png"_s));
  // The locale is shared by the whole process, so English is put back for whatever test runs next.
  testing::useEnglishRoad();
  app.finish();
}

}  // namespace
}  // namespace quorvi
