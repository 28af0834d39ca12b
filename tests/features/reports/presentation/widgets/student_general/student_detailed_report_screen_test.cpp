// The detailed student report page: the search, the period before and after
// a student is picked, the report area, the busy export.
#include "features/reports/presentation/pages/student_detailed_report_screen.h"

#include "features/reports/presentation/widgets/student_detailed/student_detailed_report_content.h"
#include "features/reports/presentation/widgets/student_detailed/student_search_autocomplete.h"

#include "student_report_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace quorvi::testing {
namespace {

Student named(QString id, QString name) {
  Student s;
  s.id = std::move(id);
  s.name = std::move(name);
  return s;
}

TEST(StudentSearchAutocompleteTest, SuggestionsHoldTheTextIgnoringCase) {
  const std::vector<Student> list{named(u"1"_s, u"Ahmed"_s), named(u"2"_s, u"Sarah"_s), named(u"3"_s, u"Omar"_s)};
  struct Case {
    QString text;
    QStringList names;
  };
  const Case cases[] = {{u""_s, {}},
                        {u"AH"_s, {u"Ahmed"_s, u"Sarah"_s}},
                        {u"zz"_s, {}},
                        {u"ar "_s, {}},  // not trimmed
                        {u"omar"_s, {u"Omar"_s}}};
  for (const Case& c : cases) {
    QStringList got;
    for (const Student& s : StudentSearchAutocomplete::suggestions(list, c.text)) got << s.name;
    EXPECT_EQ(got, c.names) << c.text.toStdString();
  }
}

class StudentDetailedReportScreenTest : public StudentReportFixture {
protected:
  int exports = 0;
  bool exportFails = false;
  StudentDetailedReportScreen::Dependencies screenDeps() {
    StudentDetailedReportScreen::Dependencies d;
    d.makeCubit = [this] {
      return std::make_shared<StudentDetailedReportCubit>(
          StudentDetailedReportCubit::Dependencies{.getAllStudents = students, .sources = sources()});
    };
    d.pdf.run = [this](const StudentDetailedReportLoaded&, const QString&,
                       const AppLocalizations&) -> std::expected<QString, QString> {
      ++exports;
      if (exportFails) return std::unexpected(u"disk full"_s);
      return u"/tmp/x.pdf"_s;
    };
    d.clock = [] { return QDateTime(QDate(2026, 3, 20), QTime(12, 0)); };
    return d;
  }
};

TEST_F(StudentDetailedReportScreenTest, PeriodFirstThenStudentThenBusyExport) {
  auto* screen = place(new StudentDetailedReportScreen(screenDeps()));
  screen->resize(800, 1000);
  ASSERT_TRUE(uikit::waitUntil([&] { return !screen->cubit().studentList().empty(); }));
  EXPECT_EQ(screen->areaMode(), u"initial"_s);
  EXPECT_EQ(screen->exportButton(), nullptr);
  // A period before any student changes the selector only.
  screen->selectPeriod({QDate(2026, 1, 1).startOfDay(), QDate(2026, 1, 31).endOfDay()});
  settle();
  EXPECT_EQ(screen->areaMode(), u"initial"_s);
  EXPECT_EQ(screen->period().startDate().date(), QDate(2026, 1, 1));

  screen->search()->pick(screen->cubit().studentList().front());
  ASSERT_TRUE(uikit::waitUntil([&] { return screen->areaMode() == u"loaded"; }));
  ASSERT_NE(screen->exportButton(), nullptr);
  renderToPng(*screen, screenshotPath(u"student_detailed_report_ar_light.png"_s));

  // While it runs the button is disabled; after a failure it works again.
  exportFails = true;
  const auto* loaded = std::get_if<StudentDetailedReportLoaded>(&screen->cubit().state());
  ASSERT_NE(loaded, nullptr);
  screen->exportWith(*loaded, u"Centre"_s);
  EXPECT_TRUE(screen->isExporting());
  EXPECT_FALSE(screen->exportButton()->isEnabled());
  screen->exportWith(*loaded, u"Centre"_s);
  ASSERT_TRUE(uikit::waitUntil([&] { return !screen->isExporting(); }));
  EXPECT_EQ(exports, 1);
  EXPECT_TRUE(screen->exportButton()->isEnabled());

  EXPECT_EQ(StudentDetailedReportContent::statusChip(u"late"_s, true).label, u"late"_s);
  EXPECT_EQ(StudentDetailedReportContent::statusChip(u"excused"_s, false).label, u"مُعتذر"_s);
}

}  // namespace
}  // namespace quorvi::testing
