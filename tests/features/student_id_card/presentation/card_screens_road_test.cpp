// The three ways to the ID cards through the real router, screens and
// account scope: a group's "Export barcodes (PDF)" opens the preview that
// prints and saves; a student's page shows the card and shares it as an
// image; Profile, "Student Card Settings" saves a design that the next
// preview and PDF use.
#include "core/database/app_database.h"
#include "core/database/database_connection.h"
#include "core/database/tables/student_tables.h"
#include "core/di/service_locator.h"
#include "core/platform/settings_store.h"
#include "core/platform/share_service.h"
#include "core/preferences/teacher_id_setting.h"
#include "core/router/app_router.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/widgets/group_detail/header/group_detail_app_bar.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/groups/presentation/pages/group_detail_screen.h"
#include "features/student_id_card/data/card_settings_service.h"
#include "features/settings/presentation/card_settings/card_settings_screen.h"
#include "features/settings/presentation/card_settings/card_settings_tabs.h"
#include "features/settings/presentation/profile_screen.h"
#include "features/settings/presentation/settings_components/settings_tile.h"
#include "features/student_detail/presentation/pages/student_detail_screen.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_barcode_card.h"
#include "features/student_id_card/data/student_card_pdf_service.h"
#include "features/student_id_card/engine/card_scene_view.h"
#include "features/student_id_card/presentation/student_card_output_service.h"
#include "features/student_id_card/presentation/student_card_preview_screen.h"
#include "features/settings/presentation/settings_components/settings_page_bar.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/buttons/output_action_button.h"
#include "core/widgets/print_recipients/print_recipient_selection_sheet.h"
#include "features/students/domain/students_repository.h"

#include "local_app_road.h"

#include <QAbstractButton>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;
using testing::waitUntilRoad;

// Searches all descendants of the window and gives the first visible one, or null. Hidden widgets
// of the same type, such as pages kept in the background, are passed over. The window owns the
// result, so it must not be kept once its page may have closed.
template <class T>
T* cardRoadShown(QWidget* window) {
  for (T* w : window->findChildren<T*>())
    if (w->isVisible()) return w;
  return nullptr;
}

// Builds an active, monthly paying member of the test's group. Phone and code end in the last
// character of the id ("r1" gives code "100231"), so ids that end alike would share both.
Student cardRoadMember(const QString& teacherId, const QString& id, const QString& name) {
  Student s;
  s.id = id;
  s.teacherId = teacherId;
  s.name = name;
  s.phone = u"0101000000"_s + id.right(1);
  s.code = u"10023"_s + id.right(1);
  s.status = u"active"_s;
  s.paymentType = u"monthly"_s;
  s.enrollmentType = u"group"_s;
  // Must be the id the test gives its group, or the group page would list no students.
  s.groupIds = {u"g-phys"_s};
  return s;
}

QString cardRoadShot(const QString& what) { return testing::screenshotPath(u"card_road_%1_en_light.png"_s.arg(what)); }

// Goes to the group page by route, clicks its export button and waits for the preview to finish
// loading. It is called before and after the design changes and gives null when the button never
// becomes ready or no preview opens.
StudentCardPreviewScreen* openGroupPreview(AppRouter& router, QWidget* window) {
  router.go(u"/groups/g-phys"_s);
  QAbstractButton* button = nullptr;
  // The route's page is a loader that gets its detail screen later, so both are looked up again on
  // each poll. The button may be visible before the students have arrived, so the click also waits
  // until the cubit has students for this group.
  if (!waitUntilRoad([&] {
        auto* loader = qobject_cast<GroupRouteLoader*>(router.topPage());
        auto* detail = loader ? qobject_cast<GroupDetailScreen*>(loader->page()) : nullptr;
        button = detail ? detail->findChild<QAbstractButton*>(u"group-detail-export-cards"_s) : nullptr;
        return button && button->isVisible() && !GroupDetailAppBar::groupStudents(sl().get<StudentsCubit>().state(),
                                                                                  u"g-phys"_s).empty();
      }))
    return nullptr;
  button->click();
  StudentCardPreviewScreen* preview = nullptr;
  // Looked up again on each poll, so the pointer is never one from before the preview was shown.
  waitUntilRoad([&] {
    preview = cardRoadShown<StudentCardPreviewScreen>(window);
    return preview && preview->isLoaded();
  });
  return preview;
}

// The view's width is a floating-point number and is rounded to whole pixels for comparison. -1
// means that no card is drawn yet, which can't equal a real width.
int drawnCardWidth(StudentDetailBarcodeCard* card) {
  auto* view = card->cardBoundary() ? card->cardBoundary()->findChild<CardSceneView*>() : nullptr;
  return view ? int(std::lround(view->cardWidth())) : -1;
}

// Waits for the recipient sheet and confirms it without touching the selection it opened with.
// False means that no sheet appeared.
bool continueRecipients(QWidget* window) {
  PrintRecipientSelectionSheet* sheet = nullptr;
  if (!waitUntilRoad([&] { return (sheet = cardRoadShown<PrintRecipientSelectionSheet>(window)) != nullptr; }))
    return false;
  QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
  return true;
}

// One run through the app in three parts that build on each other: the first preview shows the
// design before any change, the student page shares a card, and the saved design must then appear
// in a second preview. The order can't be changed without changing the expected texts.
TEST(StudentCardScreensRoadTest, GroupPreviewStudentCardAndSettingsFromTheRunningApp) {
  // The card settings live in the process's settings store: one of this test's own.
  testing::TempDir store;
  // QSettings applies a new path only to objects created afterwards, so this comes before anything
  // opens the store. The folder is declared ahead of the app and is therefore removed after it.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.path());
  settingsStore().clear();
  settingsStore().sync();
  // Set before the app starts, since the summaries checked below are English texts.
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(u"Mona Adel"_s, u"mona@example.com"_s));
  AppRouter& router = app.router();
  QWidget* window = app.window();
  // The id exists only after signing up, and the group and students below have to carry it to
  // belong to this account.
  const QString teacher = storedTeacherId(app.settings());
  StudentGroupsCompanion group = StudentGroupsCompanion::insert(teacher, u"Physics 3"_s);
  // A fixed id, so the route and the students' group list can name the group.
  group.id = u"g-phys"_s;
  group.paymentType = u"monthly"_s;
  group.sessionPrice = 300;
  // Counted from today, so the group has already started whenever the test is run.
  group.groupStartDate = std::optional<QDateTime>(QDate::currentDate().addMonths(-2).startOfDay());
  sl().get<AppDatabase>().connection().insert(StudentGroupsTable::instance(), group);
  auto& repository = sl().get<StudentsRepository>();
  for (const Student& s : {cardRoadMember(teacher, u"r1"_s, u"Sara Ali"_s),
                           cardRoadMember(teacher, u"r2"_s, u"Omar Khaled"_s)})
    ASSERT_TRUE(repository.addStudent(s).has_value());
  // The group was written straight into the database, past the cubit, so both lists are loaded
  // again before a page relies on them.
  sl().get<GroupsCubit>().loadGroups();
  sl().get<StudentsCubit>().loadStudents();

  testing::TempDir out;
  const QString printed = out.filePath(u"printed.pdf"_s);
  const QString saved = out.filePath(u"saved.pdf"_s);
  // Replaces the system dialogs, which would wait for a person. The functions hold references to
  // local paths, so they are reset before the test ends.
  StudentCardOutputService::Seams seams;
  // Stands for a print dialog that was accepted: the printer is set to write a PDF, so the printed
  // result can be found as a file. True lets the printing go on.
  seams.printDialog = [&](QWidget*, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setResolution(150);
    return true;
  };
  seams.pickSavePath = [&](QWidget*, const QString&) { return std::optional<QString>(saved); };
  StudentCardOutputService::setSeams(seams);

  // 1. The group page's "Export barcodes (PDF)" opens the preview; Print and Save work.
  StudentCardPreviewScreen* preview = openGroupPreview(router, window);
  ASSERT_NE(preview, nullptr);
  // Two cards for the two students added above, in the design used before any card settings are
  // saved.
  EXPECT_EQ(preview->summaryText(), u"2 cards · Horizon design"_s);
  EXPECT_TRUE(window->grab().save(cardRoadShot(u"group_preview"_s)));
  QTest::mouseClick(preview->printButton(), Qt::LeftButton);
  ASSERT_TRUE(continueRecipients(window));
  // The file can exist while it is still being written, so the wait also covers the end of the
  // work.
  ASSERT_TRUE(waitUntilRoad([&] { return QFile::exists(printed) && !preview->busy(); }));
  // The sheet has to be gone before saving opens one again; otherwise the next step could find
  // this one and click it a second time.
  ASSERT_TRUE(waitUntilRoad([&] { return cardRoadShown<PrintRecipientSelectionSheet>(window) == nullptr; }));
  QTest::mouseClick(preview->saveButton(), Qt::LeftButton);
  ASSERT_TRUE(continueRecipients(window));
  ASSERT_TRUE(waitUntilRoad([&] { return QFile::exists(saved) && !preview->busy(); }));
  EXPECT_TRUE(QFile(saved).size() > 1000);
  // Its back closes it.
  preview->bar()->backButton()->click();
  // Waits until the preview is gone, so the later search can't meet this one.
  ASSERT_TRUE(waitUntilRoad([&] { return cardRoadShown<StudentCardPreviewScreen>(window) == nullptr; }));

  // 2. The student page shows the card and shares it as an image.
  const QString shared = out.filePath(u"shared.png"_s);
  ShareService::Seams share;
  share.pickSaveLocation = [&](QWidget*, const QString&, const QString&) { return std::optional<QString>(shared); };
  // Declines to open the saved image, which would start another program.
  share.askToOpen = [](QWidget*, const QString&) { return false; };
  ShareService::setSeams(share);
  router.go(u"/students/r1"_s);
  StudentDetailBarcodeCard* card = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] {
    card = cardRoadShown<StudentDetailBarcodeCard>(window);
    return card && card->isLoaded();
  }));
  // Loaded data does not mean a drawn card: the view is built and laid out after that, so its size
  // is waited for before it is measured and grabbed.
  ASSERT_TRUE(waitUntilRoad([&] {
    QWidget* drawn = card->cardBoundary();
    return drawn && drawn->isVisible() && drawn->height() > 100 && drawn->findChild<CardSceneView*>();
  }));
  EXPECT_EQ(drawnCardWidth(card), StudentDetailBarcodeCard::kLandscapeWidth);
  testing::processEvents();
  EXPECT_TRUE(card->grab().save(cardRoadShot(u"student_card"_s)));
  card->shareCardImage();
  ASSERT_TRUE(waitUntilRoad([&] { return QFile::exists(shared) && !card->isSharing(); }));
  // The share functions hold a reference to the local path above and aren't needed any more.
  ShareService::resetSeams();

  // 3. Profile, "Student Card Settings" opens the page; a saved design shows in the next preview and PDF.
  router.go(u"/profile"_s);
  ProfileScreen* profile = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (profile = cardRoadShown<ProfileScreen>(window)) != nullptr; }));
  profile->cardSettingsTile()->tap();
  CardSettingsScreen* settings = nullptr;
  // The tile only starts the navigation; the page is ready for clicks once it is on top and its
  // settings have been read.
  ASSERT_TRUE(waitUntilRoad([&] {
    settings = qobject_cast<CardSettingsScreen*>(router.topPage());
    return settings && settings->isLoaded();
  }));
  EXPECT_EQ(router.location(), u"/card-settings"_s);
  EXPECT_TRUE(window->grab().save(cardRoadShot(u"card_settings"_s)));
  // The tiles are indexed by the design's enum value, so their order has to follow that of
  // CardDesign.
  settings->designTab()->designTiles()[int(CardDesign::orbit)]->click();
  EXPECT_TRUE(settings->isDirty());
  QTest::mouseClick(settings->saveButton(), Qt::LeftButton);
  // Saving closes the page, so its disappearance marks the end of the save. Only then is the store
  // read back.
  ASSERT_TRUE(waitUntilRoad([&] { return qobject_cast<CardSettingsScreen*>(router.topPage()) == nullptr; }));
  EXPECT_EQ(CardSettingsService::load().design, CardDesign::orbit);

  // Opened from the start again, since the old preview is closed and a new one has to pick up the
  // saved design.
  preview = openGroupPreview(router, window);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->summaryText(), u"2 cards · Orbit design"_s);
  // No design is passed in, so the orbit design found in the job can only come from the saved
  // settings.
  const CardPrintJob job = StudentCardPdfService::prepare(preview->students(), u"Physics 3"_s, CardPrintLayout::a4Sheet);
  EXPECT_EQ(job.design, CardDesign::orbit);
  preview->bar()->backButton()->click();
  // The functions refer to paths that end with this test, so the service gets its own ones back
  // before the app is shut down.
  StudentCardOutputService::resetSeams();
  app.finish();
}

}  // namespace
}  // namespace quorvi
