// The road a teacher walks on the students page through the real router,
// screens and account scope: search, filter, sort, export both files, and
// look a student up with a burst typed by the USB reader.

#include "core/di/service_locator.h"
#include "core/platform/share_service.h"
#include "core/router/app_router.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/input/barcode/usb_scanner_listener.h"
#include "features/students/domain/students_repository.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/pages/scanner_screen.h"
#include "features/students/presentation/pages/students_list_screen.h"
#include "features/students/presentation/widgets/filters/students_filter_sheet.h"
#include "features/students/presentation/widgets/list/students_list_view.h"
#include "features/students/presentation/widgets/list/students_toolbar.h"

#include "../../../core/utils/xlsx_test_reader.h"
#include "local_app_road.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::waitUntilRoad;

// Code and phone are derived from the id: "2" gives the code QR-2, which the reader types at the
// end. Only the last character of the id goes into the phone, so ids ending alike would share a
// number.
Student roadStudent(const QString& id, const QString& name, const QString& grade, const QString& status) {
  Student s;
  s.id = id;
  s.teacherId = QStringLiteral("1");
  s.name = name;
  s.code = QStringLiteral("QR-") + id;
  s.phone = QStringLiteral("0101234567") + id.right(1);
  s.grade = grade;
  s.status = status;
  s.paymentType = QStringLiteral("monthly");
  s.enrollmentType = QStringLiteral("group");
  return s;
}

// Reads the model behind the list, so the names come in row order with search, filter and sort
// applied.
QStringList shownNames(StudentsListScreen* page) {
  QStringList names;
  for (const Student& s : page->listView()->studentsModel()->students()) names << s.name;
  return names;
}

// One long walk whose stages depend on each other: the search has to be emptied before filtering,
// and the export runs while the filter is still on.
TEST(StudentsListRoadTest, SearchFilterSortExportAndLookUpByTheReader) {
  testing::useEnglishRoad();
  testing::LocalAppRoad app(QStringLiteral("/login/email"), QSize(1280, 900));
  ASSERT_TRUE(app.showAndSignUp(QStringLiteral("Mona Adel"), QStringLiteral("mona@example.com")));
  AppRouter& router = app.router();
  QWidget* window = app.window();

  auto& repository = sl().get<StudentsRepository>();
  for (const Student& s : {roadStudent("1", "Sara Ali", "Grade 10", "active"),
                           roadStudent("2", "Omar Khaled", "Grade 9", "active"),
                           roadStudent("3", "Laila Hassan", " Grade 10 ", "paused"),
                           roadStudent("4", "Adam Nabil", "Grade 9", "active")}) {
    // Students are stored before the page is opened, so its list can be expected to reach four
    // rows.
    ASSERT_TRUE(repository.addStudent(s).has_value());
  }

  router.go(QStringLiteral("/students"));
  StudentsListScreen* page = nullptr;
  // The lambda stores the pointer it finds, so page is valid once the wait succeeds. The rows get
  // a wait of their own because the page may exist before its data does.
  ASSERT_TRUE(waitUntilRoad([&] { return (page = window->findChild<StudentsListScreen*>()) != nullptr; }));
  ASSERT_TRUE(waitUntilRoad([&] { return page->listView()->studentsModel()->rowCount() == 4; }));
  // Sorted by name with nothing chosen, although Sara was added first.
  EXPECT_EQ(shownNames(page), (QStringList{"Adam Nabil", "Laila Hassan", "Omar Khaled", "Sara Ali"}));

  // Search as typed.
  QLineEdit* search = page->toolbar()->searchBar()->field()->lineEdit();
  // All four names contain an "a". Adding "l" makes "al", which is in Khaled and, ignoring case,
  // in Ali, but not in Laila Hassan or Adam Nabil.
  QTest::keyClicks(search, QStringLiteral("a"));
  EXPECT_EQ(page->listView()->studentsModel()->rowCount(), 4);
  QTest::keyClicks(search, QStringLiteral("l"));
  EXPECT_EQ(shownNames(page), (QStringList{"Omar Khaled", "Sara Ali"}));
  // Two key presses undo the two letters. A search left over would narrow the grade filter's
  // result below.
  QTest::keyClick(search, Qt::Key_Backspace);
  QTest::keyClick(search, Qt::Key_Backspace);
  EXPECT_EQ(page->listView()->studentsModel()->rowCount(), 4);

  // Filter by grade (both spellings of "Grade 10") and sort Z-A in the sheet.
  QTest::mouseClick(page->toolbar()->filterButton(), Qt::LeftButton);
  StudentsFilterSheet* sheet = nullptr;
  ASSERT_TRUE(waitUntilRoad([&] { return (sheet = window->findChild<StudentsFilterSheet*>()) != nullptr; }));
  // Looks the chip up anew at each call, from the scaffold the sheet has at that moment, so no
  // chip pointer is kept across a click.
  auto chip = [&](const QString& name) { return sheet->scaffold()->findChild<FilterChoiceChip*>(name); };
  ASSERT_NE(chip(QStringLiteral("students-filter-grade-Grade 10")), nullptr);
  QTest::mouseClick(chip(QStringLiteral("students-filter-grade-Grade 10")), Qt::LeftButton);
  testing::processEvents();
  QTest::mouseClick(chip(QStringLiteral("students-filter-sort-1")), Qt::LeftButton);
  testing::processEvents();
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("students_road_1_sheet.png"))));
  // sendEvent() delivers at once and does not take ownership, so the event can live on the stack.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(sheet->scaffold(), &escape);
  // Once this holds, the sheet is gone: neither its pointer nor the chip lambda may be used any
  // more.
  ASSERT_TRUE(waitUntilRoad([&] { return window->findChild<StudentsFilterSheet*>() == nullptr; }));
  // Laila's grade is stored with spaces around it and still matches. The choices hold although the
  // sheet was closed with Escape and not with its button.
  EXPECT_EQ(shownNames(page), (QStringList{"Sara Ali", "Laila Hassan"}));
  // Grade and sort make two.
  EXPECT_EQ(page->toolbar()->filterButton()->activeCount(), 2);
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("students_road_2_filtered.png"))));

  // Both exports take the whole roster and go where the teacher saves them.
  testing::TempDir saved;
  QStringList picked;
  // Replaces the save dialog: the suggested file name is kept, but the file goes to the temporary
  // folder. The lambda refers to local variables, so it must be uninstalled before they go out of
  // scope.
  ShareService::setSeams({[&](QWidget*, const QString& suggested, const QString&) -> std::optional<QString> {
                            const QString to = saved.filePath(QFileInfo(suggested).fileName());
                            picked << to;
                            return to;
                          },
                          [](QWidget*, const QString&) { return false; }, [](const QString&) { return true; }});
  QTest::mouseClick(page->excelButton(), Qt::LeftButton);
  QTest::mouseClick(page->pdfButton(), Qt::LeftButton);
  // Comes before the assertions, because a failed ASSERT leaves the test at once and would keep
  // the replacements installed. Both clicks must have asked for their path by now.
  ShareService::resetSeams();
  // Guards the two index reads. Excel was clicked first, so it is picked[0].
  ASSERT_EQ(picked.size(), 2);
  EXPECT_TRUE(picked[0].endsWith(u".xlsx"));
  EXPECT_TRUE(picked[1].endsWith(u".pdf"));
  const auto book = testing::readXlsx(picked[0]);
  ASSERT_TRUE(book.has_value());
  // The page shows two students at this point, yet five rows are expected for the roster of four,
  // so the export ignores the filter.
  EXPECT_EQ(book->sheets.at(0).rows(4).size(), 5u);
  QProcess info;
  // Needs the pdftotext tool on the machine; "-" sends the text to standard output. If the tool
  // can't start, the text stays empty and the name checks fail.
  info.start(QStringLiteral("pdftotext"), {picked[1], QStringLiteral("-")});
  info.waitForFinished(30000);
  const QString pdfText = QString::fromUtf8(info.readAllStandardOutput());
  for (const char* name : {"Sara Ali", "Omar Khaled", "Laila Hassan", "Adam Nabil"}) {
    EXPECT_TRUE(pdfText.contains(QString::fromLatin1(name))) << name;
  }

  // Look Omar up with the reader: a fast burst, then Enter.
  QTest::mouseClick(page->toolbar()->searchBar()->lookupButton(), Qt::LeftButton);
  ScannerScreen* scanner = nullptr;
  // The cast gives null for any other page, so the wait lasts until the scanner is on top.
  ASSERT_TRUE(waitUntilRoad([&] { return (scanner = qobject_cast<ScannerScreen*>(router.topPage())) != nullptr; }));
  ASSERT_TRUE(waitUntilRoad([&] { return scanner->listener() != nullptr; }));
  UsbScannerListener* reader = scanner->listener();
  // Sent one after another without a pause, as a reader would type. The key code is 0, so the
  // listener has just the text to go by, and the spaces around the code must not stop the match.
  for (const QChar c : QStringLiteral(" QR-2 ")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(reader, &press);
  }
  // Enter ends the burst. QR-2 is the code of student 2, hence the address awaited below.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(reader, &enter);
  ASSERT_TRUE(waitUntilRoad([&] { return router.location() == u"/students/2"; })) << router.location().toStdString();
  ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(QStringLiteral("students_road_3_lookup.png"))));
  app.finish();
}

}  // namespace
}  // namespace quorvi
