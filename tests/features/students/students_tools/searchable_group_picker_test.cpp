/*
 * Checks SearchableGroupPicker against four fixed groups: which rows a typed query leaves, how
 * subtitles read, which row is marked chosen and what a tap reports. Queries are sent as key
 * events to the search field, and results are read back through the picker's rows. The last two
 * tests show the picker inside an AppBottomSheet, to measure the search field's layout and to
 * check closing without a choice.
 */
#include "features/students/presentation/widgets/pickers/searchable_group_picker.h"

#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/kit_buttons.h"

#include "core/widgets/dialogs/app_bottom_sheet.h"

#include "students_tools_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace quorvi {
namespace {

// Fills just the fields these tests rely on. The grade is optional so that a missing grade and an
// empty one can both be built.
StudentGroup pickerGroup(const QString& id, const QString& name, int count, std::optional<QString> grade) {
  StudentGroup g;
  g.id = id;
  g.name = name;
  g.studentCount = count;
  g.grade = std::move(grade);
  return g;
}

// The order matters, because tests index into this list and into the rows made from it. The names
// mix letter case, scripts and spacing, and the grades include both nullopt and an empty string.
std::vector<StudentGroup> pickerGroups() {
  return {pickerGroup("g1", "Math A", 12, QStringLiteral("الصف الثالث")),
          pickerGroup("g2", "physics", 0, std::nullopt),
          pickerGroup("g3", "مجموعة الفيزياء", 5, QString()),
          pickerGroup("g4", "mathB", 3, QStringLiteral("Grade 2"))};
}

// Types the query as the user does (replacing what the field held).
void typeGroupQuery(SearchableGroupPicker& picker, const QString& text) {
  picker.searchField()->selectAll();
  // On an empty field this does nothing. For the empty query it is the whole edit, since the loop
  // below then has no characters to send.
  QTest::keyClick(picker.searchField(), Qt::Key_Backspace);
  // Sends one UTF-16 unit per event. sendEvent delivers synchronously, so the field has received
  // the whole text when this returns.
  for (const QChar c : text) {
    // Key events with the character as text: QTest only types ASCII.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(picker.searchField(), &key);
  }
}

// Includes the no-group row, so expected lists start with its title even when no group matches.
QStringList rowTitles(const SearchableGroupPicker& picker) {
  QStringList out;
  for (const auto& row : picker.rows()) out << row.title;
  return out;
}

class SearchableGroupPickerTest : public ::testing::Test {
protected:
  void SetUp() override { testing::useStudentsToolsLanguage("ar"); }
};

TEST_F(SearchableGroupPickerTest, TheQueryFiltersByNameWithTheNoGroupRowAlwaysFirst) {
  const QString none = QStringLiteral("بدون مجموعة (فردي)");
  struct Case {
    QString query;
    QStringList titles;
  } cases[] = {
      {"", {none, "Math A", "physics", "مجموعة الفيزياء", "mathB"}},
      {"MATH", {none, "Math A", "mathB"}},
      // Not trimmed: a space lists only names holding one.
      {" ", {none, "Math A", "مجموعة الفيزياء"}},
      {"الفيزياء", {none, "مجموعة الفيزياء"}},
      {"chemistry", {none}},
  };
  // One picker serves all the cases, so each query must fully replace the one before it. After
  // "MATH" leaves three rows, " " has to bring back the Arabic name that "MATH" had hidden.
  SearchableGroupPicker picker(pickerGroups(), std::nullopt, [](std::optional<StudentGroup>) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query.toStdString());
    typeGroupQuery(picker, c.query);
    EXPECT_EQ(picker.query(), c.query);
    EXPECT_EQ(rowTitles(picker), c.titles);
  }
}

TEST_F(SearchableGroupPickerTest, SubtitlesGiveTheCountAndTheGradeOrNoGrade) {
  const auto groups = pickerGroups();
  EXPECT_EQ(SearchableGroupPicker::subtitleFor(groups[0]), QStringLiteral("12 طالب • الصف الثالث"));
  EXPECT_EQ(SearchableGroupPicker::subtitleFor(groups[1]), QStringLiteral("0 طالب • بدون صف"));
  // This group's grade is present but empty, and it reads the same as the missing grade of the
  // group before it.
  EXPECT_EQ(SearchableGroupPicker::subtitleFor(groups[2]), QStringLiteral("5 طالب • بدون صف"));
}

TEST_F(SearchableGroupPickerTest, TheGivenGroupIsMarkedChosenAndTapsReportTheChoice) {
  std::vector<std::optional<QString>> chosen;
  // Stores the id, or nullopt for the no-group row, so the taps can be compared as a plain list.
  const auto record = [&](std::optional<StudentGroup> g) {
    chosen.push_back(g ? std::optional<QString>(g->id) : std::nullopt);
  };
  SearchableGroupPicker noneGiven(pickerGroups(), std::nullopt, record);
  auto rows = noneGiven.rows();
  EXPECT_TRUE(rows[0].chosen);
  EXPECT_TRUE(std::none_of(rows.begin() + 1, rows.end(), [](const auto& r) { return r.chosen; }));

  SearchableGroupPicker picker(pickerGroups(), QStringLiteral("g2"), record);
  rows = picker.rows();
  EXPECT_FALSE(rows[0].chosen);
  // Unfiltered, a group's row is its list index plus one because the no-group row comes first: g2
  // has index 1 and sits at row 2.
  EXPECT_TRUE(rows[2].chosen);
  EXPECT_EQ(rows[2].groupId, std::optional<QString>(QStringLiteral("g2")));

  typeGroupQuery(picker, QStringLiteral("math"));
  // Tap indexes count the filtered rows. With "math" these are no group, g1 and g4, so row 2 is
  // now g4 and not g2.
  picker.tapRow(2);
  picker.tapRow(0);
  EXPECT_EQ(chosen, (std::vector<std::optional<QString>>{QStringLiteral("g4"), std::nullopt}));
}

TEST_F(SearchableGroupPickerTest, TheSearchFieldsClearButtonStaysInsideItsFrame) {
  for (const char* lang : {"ar", "en"}) {
    SCOPED_TRACE(lang);
    testing::useStudentsToolsLanguage(lang);
    std::unique_ptr<QWidget> host(testing::studentsToolsHost());
    auto* picker = new SearchableGroupPicker(pickerGroups(), std::nullopt, [](std::optional<StudentGroup>) {});
    AppBottomSheet::show(host.get(), picker,
                         {.showDragHandle = true, .maxHeightFactor = SearchableGroupPicker::kHeightFactor,
                          .fillHeight = true});
    testing::processEvents();
    typeGroupQuery(*picker, QStringLiteral("ma"));
    testing::processEvents();
    auto* field = qobject_cast<AppSearchField*>(picker->searchField()->parentWidget());
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->clearButton(), nullptr);
    // Shrinks the field by one pixel on every side, so a button touching the outermost pixels
    // counts as outside.
    const QRect frame = field->rect().adjusted(1, 1, -1, -1);
    const QRect clear(field->clearButton()->mapTo(field, QPoint(0, 0)), field->clearButton()->size());
    // Inside the frame, clear of its rounded corners.
    EXPECT_TRUE(frame.contains(clear)) << clear.x() << "," << clear.y() << " " << clear.width() << "x"
                                       << clear.height() << " in " << frame.width() << "x" << frame.height();
    // Takes the smaller of the left and right gaps, so the check works whichever side the button
    // is on. A button flush with the frame would pass the contains check with a gap of 0 but fail
    // here.
    EXPECT_GE(std::min(clear.left() - frame.left(), frame.right() - clear.right()), 2);
    EXPECT_TRUE(testing::renderToPng(*host, testing::studentsToolsShot(QStringLiteral("group_picker_search"), lang, false)));
  }
  testing::useStudentsToolsLanguage("ar");
}

TEST_F(SearchableGroupPickerTest, TheCloseButtonClosesTheSheetWithoutAChoice) {
  std::unique_ptr<QWidget> host(testing::studentsToolsHost());
  int calls = 0;
  auto* picker = new SearchableGroupPicker(pickerGroups(), std::nullopt, [&](std::optional<StudentGroup>) { ++calls; });
  AppBottomSheet* sheet = AppBottomSheet::show(
      host.get(), picker, {.showDragHandle = true, .maxHeightFactor = SearchableGroupPicker::kHeightFactor,
                           .fillHeight = true});
  // Starts as a valid value so that the signal's effect shows. If finished never fired, the result
  // would stay "unset" and the isValid check below would fail.
  QVariant result = QStringLiteral("unset");
  QObject::connect(sheet, &AppBottomSheet::finished, [&](const QVariant& r) { result = r; });
  testing::processEvents();
  EXPECT_TRUE(testing::renderToPng(*host, testing::studentsToolsShot(QStringLiteral("group_picker"), "ar", false)));
  auto* close = picker->findChild<QAbstractButton*>(QStringLiteral("SearchableGroupPickerClose"));
  ASSERT_NE(close, nullptr);
  close->click();
  testing::processEvents();
  EXPECT_FALSE(result.isValid());
  // The no-group choice also reaches the callback as nullopt, so closing must make no call at all;
  // a nullopt call would read as choosing no group.
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace quorvi
