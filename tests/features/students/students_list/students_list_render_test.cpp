// Renders the students list in both languages and both themes, to look at.

#include "features/students/presentation/widgets/filters/students_filter_sheet.h"
#include "features/students/presentation/widgets/list/workspace_students_status_strip.h"

#include "students_list_test_support.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::listStudent;

// Widgets dropped for deletion go before the picture is taken.
bool studentsRender(QWidget& widget, const QString& path, QSize size) {
  // deleteLater() only posts an event, so a replaced widget could still be a child and be painted.
  // The null receiver flushes such events for all objects of this thread.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return testing::renderToPng(widget, path, size);
}

QString studentsShot(const QString& what, const char* lang, bool dark) {
  // For example, "grid", "ar" and true give students_list_grid_ar_dark.png. Language and theme in
  // the name keep the four passes from overwriting each other.
  return testing::screenshotPath(QStringLiteral("students_list_%1_%2_%3.png")
                                     .arg(what, QLatin1String(lang), dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

// Names follow the language, but grades stay Arabic in both, so the grade filter used below
// matches either roster. A null grade becomes a student without one.
std::vector<Student> sampleStudents(bool arabic) {
  auto s = [&](const char* id, const char* ar, const char* en, const char* grade) {
    return listStudent(QString::fromLatin1(id), QString::fromUtf8(arabic ? ar : en),
                       grade ? std::optional<QString>(QString::fromUtf8(grade)) : std::nullopt);
  };
  std::vector<Student> out{
      s("s1", "سارة أحمد محمود عبد الرحمن الشربيني", "Sara Ahmed Mahmoud Abdelrahman El-Sherbiny", "الصف الثالث الإعدادي"),
      s("s2", "عمر خالد", "Omar Khaled", "الصف الأول الثانوي"),
      s("s3", "ليلى حسن", "Laila Hassan", nullptr),
      s("s4", "نور الدين", "Nour Eldin", "الصف الثالث الإعدادي"),
      s("s5", "يوسف سامي", "Youssef Samy", "الصف الثاني الثانوي"),
  };
  // Changes three students by index, so reordering the list above would move these billing and
  // enrolment variants to other people.
  out[1].enrollmentType = QStringLiteral("individual");
  out[1].groupIds = {QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("g3")};
  out[1].paymentType = QStringLiteral("specific_sessions");
  out[2].enrollmentType = QStringLiteral("individual");
  out[2].paymentType = QStringLiteral("per_session");
  out[4].paymentType = QStringLiteral("postpaid_session_cycle");
  return out;
}

// Seven pictures for each of four language and theme pairs, 28 in all. The test fails if a picture
// can't be rendered; how it looks is left to the eye.
TEST(StudentsListRenderTest, ListEmptyStatesAndFilterSheetInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      // Set before harness and screen are built, so both start in this language and theme.
      testing::useGroupsLanguage(lang, dark);
      const bool arabic = QString::fromLatin1(lang) == u"ar";
      {
        testing::StudentsListHarness h(sampleStudents(arabic));
        StudentsListScreen screen(h.services());
        screen.statusStrip()->setPendingCount(2);
        ASSERT_TRUE(studentsRender(screen, studentsShot(QStringLiteral("grid"), lang, dark), QSize(1100, 800)));
        ASSERT_TRUE(studentsRender(screen, studentsShot(QStringLiteral("column"), lang, dark), QSize(560, 900)));
        // Matches s1 and s4, so the filtered picture has two students to show.
        h.cubit->filterByGrade(QString::fromUtf8("الصف الثالث الإعدادي"));
        h.cubit->setSortBy(StudentSortOption::newest);
        ASSERT_TRUE(studentsRender(screen, studentsShot(QStringLiteral("filtered"), lang, dark), QSize(1100, 700)));
        StudentsFilterSheet sheet(*h.cubit, nullptr);
        ASSERT_TRUE(studentsRender(sheet, studentsShot(QStringLiteral("filter_sheet"), lang, dark), QSize(460, 680)));
        // The steps build on each other. With grade and sort still set, "zzz" gives the picture
        // for filters without a match; clearing the filters then leaves the search alone to find
        // nothing.
        h.cubit->search(QStringLiteral("zzz"));
        ASSERT_TRUE(studentsRender(screen, studentsShot(QStringLiteral("no_filter_match"), lang, dark), QSize(1100, 700)));
        h.cubit->clearFilters();
        ASSERT_TRUE(studentsRender(screen, studentsShot(QStringLiteral("not_found"), lang, dark), QSize(1100, 700)));
      }
      {
        // A second harness in its own scope, so no student or filter from the first block reaches
        // this picture.
        testing::StudentsListHarness h;
        StudentsListScreen screen(h.services());
        ASSERT_TRUE(studentsRender(screen, studentsShot(QStringLiteral("no_students"), lang, dark), QSize(1100, 700)));
      }
    }
  }
  // The last pass ended in English, so Arabic is put back for tests that follow.
  testing::useGroupsLanguage("ar");
}

}  // namespace
}  // namespace quorvi
