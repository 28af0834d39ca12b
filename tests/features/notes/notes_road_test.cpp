// The notes and the calculator from the real app's sidebar: signed up
// through the local identity service, the routed application and its
// desktop shell.
#include "core/layout/sidebar_destination.h"
#include "core/router/route_placeholder_page.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "features/notes/presentation/pages/teacher_notes_screen.h"
#include "features/notes/presentation/widgets/add_edit_note_bottom_sheet.h"
#include "features/notes/presentation/widgets/calculator_bottom_sheet.h"
#include "features/notes/presentation/widgets/teacher_notes_list_view.h"

#include "local_app_road.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Gives the first visible entry with this label, or null while there is none. Hidden entries with
// the same label are passed over, since a click has to land on one that is shown. Callers poll it,
// so null means "not yet" and not a failure.
SidebarDestination* notesRoadEntry(QWidget* window, const QString& label) {
  for (auto* d : window->findChildren<SidebarDestination*>()) {
    if (d->label() == label && d->isVisible()) return d;
  }
  return nullptr;
}

// Unwraps two layers: the topmost overlay holds an AppBottomSheet, and that sheet holds the W.
// Null covers no overlay, a dialog that is no bottom sheet, and a sheet with other content, so a
// poll simply goes on until the right one is on top.
template <class W>
W* notesRoadSheet(QWidget* window) {
  AppDialogOverlay* top = AppDialogOverlay::topmost(window);
  auto* sheet = top ? qobject_cast<AppBottomSheet*>(top->content()) : nullptr;
  return sheet ? qobject_cast<W*>(sheet->content()) : nullptr;
}

TEST(NotesRoadTest, TheSidebarOpensMyNotesAndTheCalculator) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(u"/login/email"_s, QSize(1280, 860));
  ASSERT_TRUE(app.showAndSignUp(u"Mona"_s, u"notes@example.com"_s));
  SidebarDestination* notes = nullptr;
  // The lambda stores what it finds in the outer pointer, so once the wait succeeds `notes` is set
  // and can be clicked; a timeout ends the test before the click.
  ASSERT_TRUE(testing::waitUntilRoad([&] { return (notes = notesRoadEntry(app.window(), u"My Notes"_s)) != nullptr; }));
  QTest::mouseClick(notes, Qt::LeftButton);
  ASSERT_TRUE(testing::waitUntilRoad([&] { return app.router().location() == u"/notes"_s; }))
      << app.router().location().toStdString();
  auto* screen = dynamic_cast<TeacherNotesScreen*>(app.router().topPage());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(testing::waitUntilRoad([&] { return screen->body() && screen->body()->objectName() == u"TeacherNotesEmpty"; }));

  // A note written in the sheet lands in the account's database.
  QTest::mouseClick(screen->addButton(), Qt::LeftButton);
  AddEditNoteBottomSheet* sheet = nullptr;
  ASSERT_TRUE(testing::waitUntilRoad([&] { return (sheet = notesRoadSheet<AddEditNoteBottomSheet>(app.window())); }));
  sheet->contentInput()->setPlainText(u"Call the parents of Sara"_s);
  QTest::mouseClick(sheet->findChild<AppButton*>(u"NoteSaveButton"_s), Qt::LeftButton);
  // list() is tested first because the body was the empty state until the note arrived.
  ASSERT_TRUE(testing::waitUntilRoad([&] { return screen->list() && screen->list()->notes().size() == 1; }));
  testing::renderToPng(*app.window(), testing::screenshotPath(u"notes_road_en.png"_s));

  // Back to the shell, then the calculator from the same quick tools.
  (void)app.router().pop();
  // Looked up afresh after the pop, since the wait must see the entry visible again.
  SidebarDestination* calculator = nullptr;
  ASSERT_TRUE(testing::waitUntilRoad(
      [&] { return (calculator = notesRoadEntry(app.window(), u"Calculator"_s)) != nullptr; }));
  QTest::mouseClick(calculator, Qt::LeftButton);
  CalculatorBottomSheet* calc = nullptr;
  ASSERT_TRUE(testing::waitUntilRoad([&] { return (calc = notesRoadSheet<CalculatorBottomSheet>(app.window())); }));
  // 7 % 3 = 1: the key takes a remainder, not a percentage.
  for (const char16_t* key : {u"7", u"%", u"3", u"="}) QTest::mouseClick(calc->key(QString::fromUtf16(key)), Qt::LeftButton);
  EXPECT_EQ(calc->result(), u"1");
  testing::renderToPng(*app.window(), testing::screenshotPath(u"notes_road_calculator_en.png"_s));
  app.finish();
}

}  // namespace
}  // namespace quorvi
