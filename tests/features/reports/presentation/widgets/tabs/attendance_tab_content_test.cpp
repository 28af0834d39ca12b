// The attendance page's body: rates, the most-absent students and the log.
#include "features/reports/presentation/widgets/tabs/attendance_tab_content.h"

#include "core/widgets/cards/styled_text.h"
#include "features/reports/presentation/widgets/common/kpi_card.h"

#include "../../../../../core/widgets/motion/ui_kit_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Builds a log row at a fixed time. The id is joined from name and status before either is moved
// from, which holds because braced initializers are evaluated in order; placing id after them
// would read emptied strings.
DetailedAttendanceLog tabLogRow(QString name, QString status, std::optional<QString> notes = std::nullopt) {
  return DetailedAttendanceLog{.id = name + status,
                               .date = QDateTime(QDate(2026, 3, 5), QTime(16, 30)),
                               .studentName = std::move(name),
                               .status = std::move(status),
                               .notes = std::move(notes)};
}

// With no objectName it returns the text of each StyledText under root, which suits checks that a
// text appears somewhere; with a name it returns just those labels, in child order.
QStringList tabTextsOf(QWidget* root, const QString& objectName = {}) {
  QStringList out;
  for (StyledText* t : root->findChildren<StyledText*>())
    if (objectName.isEmpty() || t->objectName() == objectName) out << t->text();
  return out;
}

class AttendanceTabContentTest : public uikit::UiKitTest {};

TEST_F(AttendanceTabContentTest, TheTenStudentsWithTheMostAbsences) {
  AttendanceReportData data;
  // Student i has i absences and a zero-padded name, for example "Student 03". The counts rise
  // with i, so the expected order, highest first, is the reverse of this loop.
  for (int i = 1; i <= 12; ++i)
    data.absencesByStudent[u"id%1"_s.arg(i)] = {u"Student %1"_s.arg(i, 2, 10, QChar(u'0')), i};
  const auto top = AttendanceTabContent::topAbsences(data);
  // Ten of twelve are kept, with counts 12 down to 3; students 01 and 02 fall off the end.
  ASSERT_EQ(top.size(), 10u);
  EXPECT_EQ(top.front(), (AttendanceTabContent::AbsenceLine{u"Student 12"_s, 12}));
  EXPECT_EQ(top.back(), (AttendanceTabContent::AbsenceLine{u"Student 03"_s, 3}));

  auto* tab = place(new AttendanceTabContent(data));
  const auto lines = tab->findChildren<QWidget*>(u"absenceLine"_s);
  EXPECT_EQ(lines.size(), 10);
  // No useTheme call comes before this, so the text is expected in the language the fixture starts
  // with, Arabic, including its digits.
  EXPECT_TRUE(tabTextsOf(tab).contains(u"١٢ مرة"_s));
  EXPECT_FALSE(tabTextsOf(tab).contains(u"Student 02"_s));
}

TEST_F(AttendanceTabContentTest, TwoStudentsOfOneNameKeepALineEach) {
  AttendanceReportData data;
  // Absences are keyed by student id, so two students called Omar stay apart. Grouping by name
  // would merge them into one line of 5.
  data.absencesByStudent[u"o1"_s] = {u"Omar"_s, 3};
  data.absencesByStudent[u"o2"_s] = {u"Omar"_s, 2};
  EXPECT_EQ(AttendanceTabContent::topAbsences(data),
            (std::vector<AttendanceTabContent::AbsenceLine>{{u"Omar"_s, 3}, {u"Omar"_s, 2}}));
  auto* tab = place(new AttendanceTabContent(data));
  EXPECT_EQ(tab->findChildren<QWidget*>(u"absenceLine"_s).size(), 2);
}

TEST_F(AttendanceTabContentTest, StatusLabelsNotesAndRates) {
  AttendanceReportData data;
  // 87.25 lies exactly halfway between two one-decimal values, so it shows the rounding direction:
  // 87.3, not the 87.2 that rounding to even would give.
  data.attendanceRate = 87.25;
  data.absenceRate = 12.75;
  // The four rows cover each state of the notes: missing, filled, spaces only, and present but
  // empty.
  data.logs = {tabLogRow(u"Mona"_s, u"late"_s), tabLogRow(u"Omar"_s, u"absent"_s, u"sick"_s),
               tabLogRow(u"Sara"_s, u"excused"_s, u"   "_s), tabLogRow(u"Ali"_s, u"attended"_s, u""_s)};
  data.absencesByStudent[u"o1"_s] = {u"Omar"_s, 1};
  uikit::useTheme(true, false);
  auto* tab = place(new AttendanceTabContent(data));
  tab->resize(700, 900);
  settle();
  // Late and attended share the label Present, because a late student did come; the log therefore
  // doesn't tell the two apart.
  EXPECT_EQ(tabTextsOf(tab, u"logStatus"_s), (QStringList{u"Present"_s, u"Absent"_s, u"Excused"_s, u"Present"_s}));
  // Only empty notes are hidden; spaces are shown as they are.
  EXPECT_EQ(tabTextsOf(tab, u"logNotes"_s), (QStringList{u"sick"_s, u"   "_s}));
  const auto statuses = tab->findChildren<StyledText*>(u"logStatus"_s);
  // The first row is the late one, so this also shows that late takes the green that the student
  // report uses for attended.
  EXPECT_EQ(statuses.front()->currentColor(), QColor(0x1C9A66));
  auto* attended = tab->findChild<KpiCard*>(u"attendanceRateCard"_s);
  ASSERT_NE(attended, nullptr);
  EXPECT_EQ(attended->titleText()->text(), u"Total Attendance Rate"_s);
  EXPECT_EQ(attended->valueText()->text(), u"87.3%"_s);
  EXPECT_EQ(tab->findChild<KpiCard*>(u"absenceRateCard"_s)->titleText()->text(), u"Absence Rate"_s);
  testing::renderToPng(*tab, testing::screenshotPath(u"attendance_tab_en_light.png"_s));
  uikit::useTheme(false, true);
  // A new tab is built after the switch rather than reusing the first, so the Arabic checks don't
  // rely on an existing tab following a language change.
  auto* arabic = place(new AttendanceTabContent(data));
  arabic->resize(700, 900);
  settle();
  EXPECT_EQ(arabic->findChild<KpiCard*>(u"attendanceRateCard"_s)->titleText()->text(), u"نسبة الحضور الكلية"_s);
  // This page words excused differently in Arabic from the student report's attendanceStatusLabel,
  // so the two labels can't be swapped for one another.
  EXPECT_EQ(tabTextsOf(arabic, u"logStatus"_s), (QStringList{u"حاضر"_s, u"غائب"_s, u"مستأذن"_s, u"حاضر"_s}));
  // Arabic replaces more than the digits: the decimal separator and the percent sign are its own
  // characters too.
  EXPECT_EQ(arabic->findChild<KpiCard*>(u"attendanceRateCard"_s)->valueText()->text(), u"٨٧٫٣٪"_s);
  testing::renderToPng(*arabic, testing::screenshotPath(u"attendance_tab_ar_dark.png"_s));
  // The other two pairs of language and theme.
  for (const auto& [english, dark] : {std::pair{true, true}, std::pair{false, false}}) {
    uikit::useTheme(english, dark);
    auto* shown = place(new AttendanceTabContent(data));
    shown->resize(700, 900);
    settle();
    testing::renderToPng(*shown, testing::screenshotPath(u"attendance_tab_"_s + (english ? u"en"_s : u"ar"_s) +
                                                         (dark ? u"_dark.png"_s : u"_light.png"_s)));
  }
}

TEST_F(AttendanceTabContentTest, APeriodWithoutLogRows) {
  // Without data the absence panel is left out entirely, while the log keeps its heading and shows
  // a notice in place of its rows.
  auto* tab = place(new AttendanceTabContent(AttendanceReportData{}));
  EXPECT_TRUE(tab->findChildren<QWidget*>(u"absencePanel"_s).isEmpty());
  EXPECT_TRUE(tab->findChildren<QWidget*>(u"logItem"_s).isEmpty());
  const QStringList texts = tabTextsOf(tab);
  EXPECT_EQ(tabTextsOf(tab, u"emptyLogText"_s), QStringList{u"لا توجد سجلات في هذه الفترة"_s});
  EXPECT_TRUE(texts.contains(u"السجل الكامل للحضور والغياب"_s));
}

}  // namespace
}  // namespace quorvi
