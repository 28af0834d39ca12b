/*
 * Tests the student inquiry sheet: searching, scanning, loading one student's details and the
 * texts, names and icon it draws. open() shows it over a host window with the fakes from
 * services(), which serve a fixed list of students and log lesson and finance requests. Selecting
 * a student, by hand or by scan, starts a load that reads lessons first and the finance report
 * after; a test runs the event loop before it looks at the details. The sidebar test instead goes
 * through the shell's default environment, without these fakes.
 */
#include "features/students/presentation/widgets/inquiry/student_inquiry_bottom_sheet.h"

#include "app/shell/desktop_shell.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/student_detail/presentation/widgets/student_detail_info_card.h"

#include "students_tools_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

namespace quorvi {
namespace {

using testing::FixedClock;

Student inquiryStudent(const QString& id, const QString& name, std::optional<QString> phone, std::optional<QString> code,
                       QStringList groups, const QString& enrollment) {
  Student s;
  s.id = id;
  s.name = name;
  s.phone = std::move(phone);
  s.code = std::move(code);
  s.groupIds = std::move(groups);
  s.enrollmentType = enrollment;
  return s;
}

// One request for lessons as the fake received it; the defaulted comparison lets a test check the
// full sequence at once, month bounds included.
struct LessonsCall {
  QString studentId;
  bool individual;
  bool group;
  QDateTime from;
  QDateTime to;
  friend bool operator==(const LessonsCall&, const LessonsCall&) = default;
};

class StudentInquiryBottomSheetTest : public ::testing::Test {
protected:
  void SetUp() override { testing::useStudentsToolsLanguage("en"); }

  StudentInquiryServices services() {
    StudentInquiryServices s;
    s.loadStudents = [this] { return Result<std::vector<Student>>(students); };
    // Ids it doesn't know add no name, so a student whose one group is "g9" gets an empty list and
    // not an error.
    s.groupNames = [](const QStringList& ids) -> Result<QStringList> {
      QStringList names;
      for (const QString& id : ids) {
        if (id == u"g1") names << QStringLiteral("Math A");
        if (id == u"g2") names << QStringLiteral("الفيزياء");
      }
      return names;
    };
    s.sessionsByStudent = [this](const QString& id, bool individual, bool group, const QDateTime& from,
                                 const QDateTime& to) -> Result<std::vector<Session>> {
      // Logged before the hook runs, so the order of lessonCalls stays the order of the requests
      // even when the hook starts another selection.
      lessonCalls.push_back({id, individual, group, from, to});
      // Lets a test act in the middle of a load, after the lessons were asked for and before they
      // are returned.
      if (duringLessons) duringLessons(id);
      Session absent;
      absent.id = id + QStringLiteral("-l1");
      // The one lesson is returned whatever the range asked for; its id carries the student's id,
      // which shows whose load delivered it.
      absent.scheduledAt = QDateTime(QDate(2026, 12, 3), QTime(16, 0));
      absent.status = QStringLiteral("absent");
      return std::vector<Session>{absent};
    };
    s.studentIndicators = [this](int month, const QStringList& ids,
                                 int year) -> Result<std::map<QString, StudentFinanceIndicator>> {
      // Logged as month/year:ids, such as "12/2026:s-a", and before the failure check, so failed
      // reads are logged as well.
      indicatorCalls << QStringLiteral("%1/%2:%3").arg(month).arg(year).arg(ids.join(u','));
      if (indicatorFails) return std::unexpected(DatabaseFailure(QStringLiteral("report failed")));
      std::map<QString, StudentFinanceIndicator> out;
      for (const QString& id : ids) {
        StudentFinanceIndicator in;
        in.studentId = id;
        in.baseCurrency = QStringLiteral("EGP");
        // Only this student owes anything: 600 less 200 paid leaves 400. The others keep the
        // default amounts, which the card shows as "No dues".
        if (id == u"s-a") {
          in.amount = 600;
          in.paid = 200;
          in.remaining = 400;
          in.status = PaymentStatus::partial;
        }
        // The report succeeds but lacks this student, a different case from the failure above.
        if (id != u"s-gone") out.emplace(id, in);
      }
      return out;
    };
    s.now = clock.fn();
    // Calls back at once with nextScan; nullopt stands for leaving the scanner without a code.
    s.openScanner = [this](QWidget*, std::function<void(std::optional<QString>)> onCode) { onCode(nextScan); };
    return s;
  }

  // The former host goes when the new one is set, so a sheet from an earlier open() is no longer
  // valid unless its host was moved out first.
  StudentInquiryBottomSheet* open() {
    host.reset(testing::studentsToolsHost());
    AppBottomSheet* sheet = StudentInquiryBottomSheet::show(host.get(), services());
    testing::processEvents();
    return qobject_cast<StudentInquiryBottomSheet*>(sheet->content());
  }

  QStringList resultIds(const StudentInquiryBottomSheet& sheet) {
    QStringList out;
    for (const Student& s : sheet.results()) out << s.id;
    return out;
  }

  // The tests depend on these details: two names start with "mona" in different case, "mona  ali"
  // has a double space, two codes share "Q-", and "s-b" has neither phone nor group.
  std::vector<Student> students{
      inquiryStudent("s-a", "Ahmed Samir", "01011112222", "Q-100", {"g1", "g2"}, student_values::kGroup),
      inquiryStudent("s-b", "Mona Adel", std::nullopt, "Q-200", {}, student_values::kIndividual),
      inquiryStudent("s-c", "mona  ali", "01099998888", "x-7", {"g1"}, student_values::kIndividual),
      inquiryStudent("s-gone", "Gone Student", std::nullopt, std::nullopt, {"g9"}, student_values::kIndividual),
  };
  // The last day of December, late evening.
  FixedClock clock{QDateTime(QDate(2026, 12, 31), QTime(22, 30))};
  std::vector<LessonsCall> lessonCalls;
  QStringList indicatorCalls;
  bool indicatorFails = false;
  std::function<void(const QString&)> duringLessons;
  std::optional<QString> nextScan;
  std::unique_ptr<QWidget> host;
};

TEST_F(StudentInquiryBottomSheetTest, SearchMatchesNamesPhonesAndCodesFoldedAlike) {
  StudentInquiryBottomSheet* sheet = open();
  struct Case {
    // Listed in the order of students, since the comparison is sensitive to order.
    QString text;
    QStringList ids;
  } cases[] = {
      {"MONA", {"s-b", "s-c"}},
      {"  ", {"s-c"}},  // spaces are searched as typed
      {"0109", {"s-c"}},
      {"Q-", {"s-a", "s-b"}},
      {"X-7", {"s-c"}},  // codes are folded like every search
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    sheet->onSearchChanged(c.text);
    EXPECT_EQ(resultIds(*sheet), c.ids);
  }
  EXPECT_EQ(sheet->view(), StudentInquiryBottomSheet::View::searching);
}

TEST_F(StudentInquiryBottomSheetTest, DetailsOfAStudentWithDuesAndOfOneWithout) {
  StudentInquiryBottomSheet* sheet = open();
  // Start of day in local time, like the fake clock, so the expected bounds hold in whatever time
  // zone the test runs.
  const QDateTime december = QDate(2026, 12, 1).startOfDay();
  const QDateTime january = QDate(2027, 1, 1).startOfDay();

  sheet->selectStudent(students[0]);
  // Checked before the event loop runs: the loading view and the name in the search field must be
  // there as soon as selectStudent() returns.
  EXPECT_EQ(sheet->view(), StudentInquiryBottomSheet::View::loading);
  EXPECT_EQ(sheet->searchField()->text(), QStringLiteral("Ahmed Samir"));
  testing::processEvents();
  ASSERT_EQ(sheet->view(), StudentInquiryBottomSheet::View::details);
  // Names of "g1" and "g2" in the order of the student's groupIds, joined with an Arabic comma
  // even though the language is English.
  EXPECT_EQ(sheet->groupLabel(), std::optional<QString>(QStringLiteral("Math A، الفيزياء")));
  auto* card = qobject_cast<StudentDetailInfoCard*>(sheet->infoCard());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->financeText(), QStringLiteral("Amount due: 400 EGP"));
  // The fake's single lesson has the status "absent", so it counts here.
  EXPECT_EQ(card->absences().size(), 1u);

  sheet->selectStudent(students[1]);
  testing::processEvents();
  ASSERT_EQ(sheet->view(), StudentInquiryBottomSheet::View::details);
  // A private student without groups gets this fixed label in place of group names.
  EXPECT_EQ(sheet->groupLabel(), std::optional<QString>(QStringLiteral("فردي")));
  // Fetched again because the card belongs to the details of one selection; the earlier pointer is
  // not reused.
  card = qobject_cast<StudentDetailInfoCard*>(sheet->infoCard());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->financeText(), QStringLiteral("No dues"));

  // Only group lessons for the group student, only private ones for the
  // private student; the month runs into January of the next year.
  EXPECT_EQ(lessonCalls, (std::vector<LessonsCall>{{"s-a", false, true, december, january},
                                                    {"s-b", true, false, december, january}}));
  EXPECT_EQ(indicatorCalls, (QStringList{"12/2026:s-a", "12/2026:s-b"}));
}

TEST_F(StudentInquiryBottomSheetTest, AScanSelectsTheExactMatchByCodePhoneOrId) {
  // A scan is trimmed and must equal a code, phone or id in full. "Q-" is only the start of two
  // codes, so nobody is selected and it becomes a search that lists both.
  struct Case {
    QString scanned;
    std::optional<QString> selected;
  } cases[] = {
      {"  Q-200 ", "s-b"},
      {"01011112222", "s-a"},
      {"s-c", "s-c"},
      {"Q-", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scanned.toStdString());
    // A new sheet for each case, so a selection left from the previous scan can't pass for this
    // one's.
    StudentInquiryBottomSheet* sheet = open();
    nextScan = c.scanned;
    sheet->openScanner();
    testing::processEvents();
    EXPECT_EQ(sheet->selectedStudent() ? std::optional<QString>(sheet->selectedStudent()->id) : std::nullopt,
              c.selected);
    if (!c.selected) {
      EXPECT_EQ(sheet->searchField()->text(), QStringLiteral("Q-"));
      EXPECT_EQ(resultIds(*sheet), (QStringList{"s-a", "s-b"}));
    }
  }
  // Back from the scanner changes nothing.
  StudentInquiryBottomSheet* sheet = open();
  sheet->onSearchChanged(QStringLiteral("mona"));
  nextScan.reset();
  sheet->openScanner();
  EXPECT_EQ(resultIds(*sheet), (QStringList{"s-b", "s-c"}));
}

TEST_F(StudentInquiryBottomSheetTest, ASecondSelectionDuringALoadNeverShowsTheFirstStudentsData) {
  StudentInquiryBottomSheet* sheet = open();
  duringLessons = [&](const QString& id) {
    // Runs inside the first student's load. The check on the id keeps the second load, which
    // passes through the same hook, from selecting again.
    if (id == u"s-a") sheet->selectStudent(students[1]);
  };
  sheet->selectStudent(students[0]);
  testing::processEvents();
  ASSERT_EQ(sheet->view(), StudentInquiryBottomSheet::View::details);
  EXPECT_EQ(sheet->selectedStudent()->id, QStringLiteral("s-b"));
  EXPECT_EQ(sheet->groupLabel(), std::optional<QString>(QStringLiteral("فردي")));
  // Label, finance and lessons are checked one by one, because a late result of the first load
  // could overwrite just one of them.
  EXPECT_EQ(sheet->financeIndicator()->studentId, QStringLiteral("s-b"));
  ASSERT_TRUE(sheet->monthLessons().has_value());
  EXPECT_EQ(sheet->monthLessons()->front().id, QStringLiteral("s-b-l1"));
  // The first load stopped before its finance read.
  EXPECT_EQ(indicatorCalls, QStringList{"12/2026:s-b"});
}

TEST_F(StudentInquiryBottomSheetTest, AFailedOrMissingIndicatorShowsNoCard) {
  StudentInquiryBottomSheet* sheet = open();
  sheet->selectStudent(students[3]);  // the report has no row for this student
  testing::processEvents();
  // Without an indicator the sheet goes back to searching and does not show details that lack the
  // finance part.
  EXPECT_EQ(sheet->view(), StudentInquiryBottomSheet::View::searching);
  EXPECT_EQ(sheet->infoCard(), nullptr);
  EXPECT_EQ(sheet->emptyText(), QStringLiteral("لم يتم العثور على نتائج"));

  indicatorFails = true;
  sheet->selectStudent(students[0]);
  testing::processEvents();
  EXPECT_EQ(sheet->view(), StudentInquiryBottomSheet::View::searching);
  // Clearing drops the selection and turns the "no results" text back into the prompt to start
  // searching.
  sheet->clear();
  EXPECT_EQ(sheet->selectedStudent(), std::nullopt);
  EXPECT_EQ(sheet->emptyText(), QStringLiteral("ابدأ البحث بكتابة اسم الطالب أو مسح الباركود"));
}

TEST_F(StudentInquiryBottomSheetTest, TheSidebarToolOpensTheSheetAndAMissingRepositoryFindsNothing) {
  host.reset(testing::studentsToolsHost());
  const DesktopShellEnvironment shell = DesktopShellEnvironment::defaults();
  // The entry is a callable that could be empty, so it is checked before the call.
  ASSERT_TRUE(shell.openStudentInquiry);
  shell.openStudentInquiry(host.get());
  testing::processEvents();
  AppDialogOverlay* overlay = AppDialogOverlay::topmost(host.get());
  ASSERT_NE(overlay, nullptr);
  // The shell's call hands back no sheet, so it is found by type inside the topmost overlay.
  auto* sheet = overlay->findChild<StudentInquiryBottomSheet*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->view(), StudentInquiryBottomSheet::View::searching);
  sheet->onSearchChanged(QStringLiteral("a"));
  EXPECT_TRUE(sheet->results().empty());
}

// The icon buttons are named in the app's language; the search hint is the
// sheet's one text in both languages.
TEST_F(StudentInquiryBottomSheetTest, TheIconButtonsAreNamedInTheAppsLanguage) {
  const struct {
    const char* lang;
    QStringList names;
  } cases[] = {{"ar", {QStringLiteral("إغلاق"), QStringLiteral("مسح"), QStringLiteral("مسح الباركود")}},
               {"en", {QStringLiteral("Close"), QStringLiteral("Clear"), QStringLiteral("Scan barcode")}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    testing::useStudentsToolsLanguage(c.lang);
    StudentInquiryBottomSheet* sheet = open();
    QStringList names;
    for (const char* name : {"StudentInquiryClose", "StudentInquiryClear", "StudentInquiryScan"}) {
      auto* button = sheet->findChild<QAbstractButton*>(QString::fromLatin1(name));
      ASSERT_NE(button, nullptr) << name;
      names << button->accessibleName();
    }
    EXPECT_EQ(names, c.names);
    // Same Arabic hint in both rounds, unlike the button names.
    EXPECT_EQ(sheet->searchField()->placeholderText(), QStringLiteral("ابحث بالاسم، الهاتف، أو الباركود..."));
  }
  testing::useStudentsToolsLanguage("en");
}

// The search field's magnifier draws in the look switched to as in a sheet
// opened in it.
TEST_F(StudentInquiryBottomSheetTest, TheSearchIconFollowsASwitchOfTheLook) {
  const auto iconOf = [](StudentInquiryBottomSheet* sheet) {
    auto* field = sheet->findChild<QWidget*>(QStringLiteral("StudentInquirySearch"));
    return field != nullptr ? field->findChild<MaterialIconMark*>() : nullptr;
  };
  testing::useStudentsToolsLanguage("en", false);
  MaterialIconMark* switched = iconOf(open());
  ASSERT_NE(switched, nullptr);
  // Takes the first window out of the fixture. Otherwise the next open() would delete it, and
  // `switched` would point to a destroyed icon.
  std::unique_ptr<QWidget> switchedHost = std::move(host);
  // The theme changes while the first sheet is still open, so its icon has to follow; the second
  // sheet is built in the dark look from the start.
  testing::useStudentsToolsLanguage("en", true);
  MaterialIconMark* fresh = iconOf(open());
  ASSERT_NE(fresh, nullptr);
  // Pixels are compared, so an icon that kept its light colour would differ from the fresh one.
  EXPECT_EQ(switched->grab().toImage(), fresh->grab().toImage());
  testing::useStudentsToolsLanguage("en");
}

TEST_F(StudentInquiryBottomSheetTest, MonthBoundsRollDecemberIntoJanuary) {
  // Called without a sheet, one minute before the year ends: the start stays in December 2026 and
  // the end moves to 1 January 2027.
  const auto [from, to] = StudentInquiryBottomSheet::monthBounds(QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
  EXPECT_EQ(from, QDate(2026, 12, 1).startOfDay());
  EXPECT_EQ(to, QDate(2027, 1, 1).startOfDay());
}

TEST_F(StudentInquiryBottomSheetTest, Screenshots) {
  for (const char* lang : {"ar", "en"}) {
    for (const bool dark : {false, true}) {
      testing::useStudentsToolsLanguage(lang, dark);
      StudentInquiryBottomSheet* sheet = open();
      sheet->selectStudent(students[0]);
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(*host, testing::studentsToolsShot(QStringLiteral("inquiry_details"), lang, dark)));
      sheet->clear();
      // The text is set for the picture, and the search is then called directly so the results
      // don't depend on the field's signals.
      sheet->searchField()->setText(QStringLiteral("mona"));
      sheet->onSearchChanged(QStringLiteral("mona"));
      testing::processEvents();
      EXPECT_TRUE(testing::renderToPng(*host, testing::studentsToolsShot(QStringLiteral("inquiry_results"), lang, dark)));
    }
  }
}

}  // namespace
}  // namespace quorvi
