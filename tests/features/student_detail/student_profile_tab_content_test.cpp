// The Student tab: which basic rows show and how they are separated, the join
// date, the billing lines per group or independent, the month's lessons in
// local time, in-place updates, and screenshots.
#include "core/database/app_database.h"
#include "core/database/daos/session_dao.h"
#include "core/platform/app_directories.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/cards/styled_text.h"
#include "features/student_detail/presentation/widgets/profile/student_basic_info_card.h"
#include "features/student_detail/presentation/widgets/profile/student_billing_row.h"
#include "features/student_detail/presentation/widgets/profile/student_detail_pill.h"
#include "features/student_detail/presentation/widgets/profile/student_financial_status_rows.h"
#include "features/student_detail/presentation/widgets/profile/student_profile_tab_content.h"
#include "features/private_students/presentation/widgets/lessons/lesson_period_summary.h"
#include "features/sessions/data/session_local_data_source.h"
#include "features/sessions/data/sessions_repository_impl.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "l10n/app_localizations.h"

#include "profile_test_support.h"
#include "text_ink.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using profiletest::group;
using profiletest::lesson;
using profiletest::student;

// Goes through shownLabel, the text a row displays, so the rows can be checked without building a
// widget for them.
QStringList rowLabels(const std::vector<StudentBasicInfoRowData>& rows) {
  QStringList out;
  for (const StudentBasicInfoRowData& row : rows) out << StudentBasicInfoRow::shownLabel(row.label);
  return out;
}

// Base of the billing, financial status and tab suites further down, which all inherit its SetUp.
// The English expectations there rely on it; a test that needs Arabic or dark colours calls
// useTheme itself before it builds its widgets.
class StudentBasicInfoCardTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    // The first argument selects English, the second the dark theme, so this is English and light.
    uikit::useTheme(true, false);
  }
};

// Compares the label texts in order, so a row in the wrong place fails just as a missing one does.
// The bare student keeps only the name and the group: an empty phone and an unset grade or code
// give no row at all, not a row with a blank value.
TEST_F(StudentBasicInfoCardTest, RowsLeaveOutAbsentValuesWithOneDividerBetweenEachPair) {
  Student full = student(u"s1"_s, u"Omar Adel"_s);
  full.phone = u"01012345678"_s;
  full.grade = u"Grade 3"_s;
  full.code = u"100234"_s;
  Student bare = student(u"s2"_s, u"Laila"_s);
  bare.phone = u""_s;  // empty counts as absent
  bare.grade = std::nullopt;
  struct Case {
    Student student;
    QStringList labels;
  } cases[] = {
      {full, {u"Student Name"_s, u"Phone Number"_s, u"Grade"_s, u"Group"_s, u"Code"_s}},
      {bare, {u"Student Name"_s, u"Group"_s}},
  };
  for (const Case& c : cases) {
    auto* card = place(new StudentBasicInfoCard(c.student, u"Math A"_s, {}));
    QStringList shown;
    for (StudentBasicInfoRow* row : card->rows()) shown << row->labelText()->text();
    EXPECT_EQ(shown, c.labels);
    // Dividers stand between rows, not after the last one: five rows need 4, the bare student's
    // two rows need 1.
    EXPECT_EQ(card->dividers().size(), c.labels.size() - 1);
    delete card;
  }
  // The phone row shows the display form, laid out left to right.
  const std::vector<StudentBasicInfoRowData> rows = StudentBasicInfoCard::rowsFor(full, u"Math A"_s, AppLocalizations::current());
  // The indices follow the full student's order of name, phone, grade, group, code, so 1 is the
  // phone and 3 the group. U+200E, the left-to-right mark, is part of the value itself; a
  // comparison with the plain digits would fail.
  EXPECT_EQ(rows[1].value, QString(QChar(0x200E)) + u"010 1234 5678"_s);
  EXPECT_TRUE(rows[1].valueLeftToRight);
  EXPECT_EQ(rows[3].value, u"Math A"_s);
  // Arabic labels lose their colons too.
  uikit::useTheme(false, false);
  // The localizations are fetched anew here because the language has just changed; the rows built
  // above still hold English labels.
  EXPECT_EQ(rowLabels(StudentBasicInfoCard::rowsFor(full, u"x"_s, AppLocalizations::current())),
            (QStringList{u"اسم الطالب"_s, u"رقم الهاتف"_s, u"الصف"_s, u"المجموعة"_s, u"الكود"_s}));
}

// A value starts at the row's start edge (the right in Arabic), also a phone
// number laid out left to right.
class StudentBasicInfoRowTest : public uikit::UiKitTest {};

TEST_F(StudentBasicInfoRowTest, TheValueStartsAtTheStartEdge) {
  // Runs four combinations of language and value. The Arabic row with a phone number is the
  // telling one: its text runs left to right, yet it has to begin at the right edge like the
  // Arabic text around it.
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    for (const bool phone : {false, true}) {
      StudentBasicInfoRowData data;
      data.label = english ? u"Group"_s : u"المجموعة"_s;
      data.value = phone ? QString(QChar(0x200E)) + u"010 1234 5678"_s : (english ? u"Math A"_s : u"مجموعة أ"_s);
      data.valueLeftToRight = phone;
      auto* row = place(new StudentBasicInfoRow(data));
      StyledText* value = row->valueText();
      const QImage image = testing::renderAsOnScreen(*value);
      // Measured on the rendered pixels, since the widget's rectangle says nothing about where the
      // glyphs land inside it. The last argument is true for Arabic, where the start edge is the
      // right one. A glyph may bring a little blank space of its own, so a gap of 0 to 3 pixels
      // passes.
      const int gap = testing::inkGapFromStart(image, value->rect(), !english);
      const std::string shown = (english ? "en: " : "ar: ") + data.value.toStdString();
      EXPECT_GE(gap, 0) << shown;
      EXPECT_LE(gap, 3) << shown << " starts " << gap << " px from the start edge";
      delete row;
    }
  }
}

// Checks an order of preference, not the overall minimum. The first case has a start date of 1
// September 2025, earlier than both enrolments, and still expects 5 January 2026; the second
// expects that start date although the creation on 20 August lies before it.
TEST_F(StudentBasicInfoCardTest, TheJoinDateIsTheEarliestEnrolmentElseTheStartElseTheCreation) {
  const QDateTime march = QDate(2026, 3, 10).startOfDay();
  const QDateTime january = QDate(2026, 1, 5).startOfDay();
  const QDateTime start = QDate(2025, 9, 1).startOfDay();
  const QDateTime created = QDate(2025, 8, 20).startOfDay();
  Student twoGroups = student(u"s"_s, u"A"_s);
  // The later enrolment stands under the first key, so taking the first entry instead of the
  // earliest would give 10 March and fail.
  twoGroups.groupEnrollments = {{u"g1"_s, {u"g1"_s, march}}, {u"g2"_s, {u"g2"_s, january}}};
  twoGroups.startDate = start;
  Student started = student(u"s"_s, u"A"_s);
  started.startDate = start;
  started.createdAt = created;
  Student createdOnly = student(u"s"_s, u"A"_s);
  createdOnly.createdAt = created;
  struct Case {
    Student student;
    std::optional<QDateTime> joined;
  } cases[] = {{twoGroups, january}, {started, start}, {createdOnly, created}, {student(u"s"_s, u"A"_s), std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(StudentBasicInfoCard::joinDate(c.student), c.joined);

  auto* card = place(new StudentBasicInfoCard(twoGroups, u"Math A، Physics"_s, {}));
  // The badge is looked up by its object name, and findChild gives null when there is none. That
  // makes the same lookup serve below to show that a student without dates has no badge.
  StudentDetailPill* badge = card->findChild<StudentDetailPill*>(u"student-group-join-date"_s);
  ASSERT_NE(badge, nullptr);
  // The expected text comes from the shared formatter, so this checks which date is shown and
  // leaves its format open.
  EXPECT_EQ(badge->text(), AppDateFormatter::date(u"en", january));
  delete card;
  // Without any date the group row has no badge.
  card = place(new StudentBasicInfoCard(student(u"s"_s, u"A"_s), u"Math A"_s, {}));
  EXPECT_EQ(card->findChild<StudentDetailPill*>(u"student-group-join-date"_s), nullptr);
  delete card;
}

// Billing lines come from the groups only if the student belongs to some and they were handed
// over; otherwise there is a single line for the student's own plan. The three cases change one of
// these conditions at a time.
TEST_F(StudentBasicInfoCardTest, BillingLinesFollowTheGroupsOrTheStudentsOwnPlan) {
  Student grouped = student(u"s"_s, u"A"_s);
  grouped.groupIds = {u"g1"_s, u"g2"_s};
  grouped.currency = u"EGP"_s;
  const QList<StudentGroup> groups{group(u"g1"_s, u"Math A"_s, u"monthly"_s, 400),
                                   group(u"g2"_s, u"Physics"_s, u"per_session"_s, 25, u"USD"_s)};
  const AppLocalizations& en = AppLocalizations::current();
  // The one line expected for a plan of the student's own, with the mode, price and currency of a
  // student as the student() helper builds it. Two cases share it: group ids without loaded
  // groups, and loaded groups without group ids.
  const StudentBillingEntry independent{u"per_session"_s, 150, u"EGP"_s, u"Independent billing (individual student)"_s};
  struct Case {
    Student student;
    QList<StudentGroup> groups;
    std::vector<StudentBillingEntry> entries;
  } cases[] = {
      {grouped,
       groups,
       {{u"monthly"_s, 400, u"EGP"_s, u"From group settings: Math A"_s},
        {u"per_session"_s, 25, u"USD"_s, u"From group settings: Physics"_s}}},
      // The groups could not be loaded: the student's own plan.
      {grouped, {}, {independent}},
      // An individual student: groups handed over do not count.
      {student(u"s"_s, u"A"_s), groups, {independent}},
  };
  // Entries are compared in order, so the lines have to follow the order of the groups handed
  // over.
  for (const Case& c : cases) EXPECT_EQ(StudentBasicInfoCard::billingEntries(c.student, c.groups, en), c.entries);

  auto* card = place(new StudentBasicInfoCard(grouped, u"Math A، Physics"_s, groups));
  ASSERT_EQ(card->billingRows().size(), 2);
  // Row 1 is Physics, the second group. Its per_session mode, price of 25 and currency USD end up
  // as one text, with the currency shown as a sign and not as its code.
  EXPECT_EQ(card->billingRows()[1]->mainText()->text(), u"Per Session · 25 $"_s);
  delete card;
}

// Adds only a suite name to its base; the English light theme still comes from the inherited
// SetUp.
class StudentBillingRowTest : public StudentBasicInfoCardTest {};

// Two tables: the first maps stored modes to labels, the second checks the lines of a whole row.
// Three different stored modes share "Every N sessions", and an unknown mode such as "weekly" or
// an empty one falls back to "Per Session".
TEST_F(StudentBillingRowTest, ModeLabelsExemptionAndDiscountLines) {
  const AppLocalizations& en = AppLocalizations::current();
  struct ModeCase {
    QString mode;
    QString label;
  } modes[] = {{u"monthly"_s, u"Monthly"_s},
               {u"specific_sessions"_s, u"Every N sessions"_s},
               {u"prepaid_session_package"_s, u"Every N sessions"_s},
               {u"postpaid_session_cycle"_s, u"Every N sessions"_s},
               {u"per_session"_s, u"Per Session"_s},
               {u"weekly"_s, u"Per Session"_s},
               {u""_s, u"Per Session"_s}};
  for (const ModeCase& c : modes) EXPECT_EQ(StudentBillingRow::modeLabel(c.mode, en), c.label) << c.mode.toStdString();

  Student exempt = student(u"s"_s, u"A"_s);
  exempt.billingAdjustment = student_values::kExempt;
  Student discounted = student(u"s"_s, u"A"_s);
  discounted.billingAdjustment = student_values::kDiscount;
  discounted.discountType = student_values::kPercentage;
  // A percentage, since the type is kPercentage: 25 % of 400 is 100, which leaves the 300 EGP
  // expected below.
  discounted.discountValue = 25;
  struct Case {
    Student student;
    QString main;
    std::optional<QString> discount;
  } cases[] = {
      {student(u"s"_s, u"A"_s), u"Monthly · 400 EGP"_s, std::nullopt},
      // Only the exemption: no mode, no price, no discount.
      {exempt, u"Exempt from payment"_s, std::nullopt},
      // The group's full price, then the student's own discount on it.
      {discounted, u"Monthly · 400 EGP"_s, u"After discount: 300 EGP"_s},
  };
  for (const Case& c : cases) {
    // Mode, price, currency and caption are the same for all three cases, so any difference in the
    // row comes from the student's billing adjustment alone.
    auto* row = place(new StudentBillingRow(c.student, u"monthly"_s, 400, u"EGP"_s, u"From group settings: Math A"_s));
    EXPECT_EQ(row->mainText()->text(), c.main);
    // discountText() is null when the row has no discount line. Turning it into an optional keeps
    // a missing line distinct from one that is present but empty.
    EXPECT_EQ(row->discountText() ? std::optional<QString>(row->discountText()->text()) : std::nullopt, c.discount);
    // The caption stays in all cases, also for the exempt student whose mode and price are gone.
    EXPECT_EQ(row->captionText()->text(), u"From group settings: Math A"_s);
    if (c.student.billingAdjustment == student_values::kExempt) {
      // rgb() reports an opaque alpha, which is why the expected colour begins with FF.
      EXPECT_EQ(row->mainText()->currentColor().rgb(), 0xFFE08E0B);
    }
    if (row->discountText()) {
      EXPECT_EQ(row->discountText()->currentColor().rgb(), 0xFF1C9A66);
    }
    delete row;
  }
}

class StudentFinancialStatusRowsTest : public StudentBasicInfoCardTest {};

// The separator is the Arabic comma, U+060C. Blanks around a name are trimmed on both sides, and a
// text without a comma becomes a single chip, not an empty list.
TEST_F(StudentFinancialStatusRowsTest, GroupChipsSplitAtTheArabicCommaAndPlainValuesFollowTheTheme) {
  EXPECT_EQ(StudentFinancialStatusRows::groupChipTexts(u"  Math A  "_s), QStringList{u"Math A"_s});
  EXPECT_EQ(StudentFinancialStatusRows::groupChipTexts(u"Math A،  Physics ، Chem"_s),
            (QStringList{u"Math A"_s, u"Physics"_s, u"Chem"_s}));
  for (const bool dark : {false, true}) {
    uikit::useTheme(true, dark);
    StudentFinancialStatusLines lines;
    lines.groupValue = u"Math A، Physics"_s;
    lines.attendanceValue = u"Present"_s;
    // Only attendance gets a colour of its own. The total paid is left without one, so the two
    // values cover both ways a value's colour is chosen.
    lines.attendanceColor = QColor(0xFF1C9A66);
    lines.totalPaidValue = u"200 EGP"_s;
    auto* rows = place(new StudentFinancialStatusRows(lines));
    ASSERT_EQ(rows->groupChips().size(), 2);
    EXPECT_EQ(rows->groupChips()[1]->text(), u"Physics"_s);
    EXPECT_EQ(rows->valueText(StudentFinancialStatusRows::attendance)->currentColor().rgb(), 0xFF1C9A66);
    // Without a colour of its own a value takes the normal text colour.
    const QColor plain = rows->valueText(StudentFinancialStatusRows::totalPaid)->currentColor();
    EXPECT_EQ(plain, AppTheme::current().scheme.onSurface);
    // Guards the comparison above: if useTheme had no effect, both sides there could agree on the
    // wrong colour. Normal text has to be light on dark and dark on light, with 128 as the middle
    // of the 0 to 255 lightness range.
    EXPECT_EQ(dark, plain.lightness() > 128);
    // One literal for both passes of the loop: the label's colour does not change with the theme,
    // unlike the plain value's.
    EXPECT_EQ(rows->labelText(StudentFinancialStatusRows::finance)->currentColor().rgb(), 0xFF7D889D);
    delete rows;
  }
}

class StudentProfileTabContentTest : public StudentBasicInfoCardTest {
protected:
  // Starts from the registered dependencies and replaces the two that tests count: building the
  // quick actions and opening the certificate composer. An empty `now` leaves the clock from the
  // service locator in place; tests that depend on the month pass a fixed one.
  StudentProfileTabContent* make(std::function<QDateTime()> now = {}) {
    StudentProfileTabContent::Dependencies deps = StudentProfileTabContent::Dependencies::fromServiceLocator();
    if (now) deps.now = std::move(now);
    deps.makeQuickActions = [this](const Student& s, QWidget* parent) {
      ++quickActionBuilds;
      // Parented to the widget passed in, so Qt deletes the label together with that parent.
      return new QLabel(u"actions for "_s + s.name, parent);
    };
    deps.openCertificateComposer = [this](const CertificateComposerArgs&) { ++composerOpens; };
    return place(new StudentProfileTabContent(deps));
  }
  // Both counters add up over all tabs made within one test and start at zero in the next, because
  // gtest creates a new fixture object for each test.
  int quickActionBuilds = 0;
  int composerOpens = 0;
};

TEST_F(StudentProfileTabContentTest, TheMonthCountsLocalDatesSoTheLastEveningOfLastMonthStaysOut) {
  // Has to come before the first local QDateTime below: the conversions to UTC depend on the zone
  // in force when they run.
  profiletest::ScopedZone cairo("Africa/Cairo");
  // Shortly after midnight on the 1st in Cairo, still the 30th in UTC.
  const QDateTime now = QDateTime(QDate(2026, 12, 1), QTime(0, 30));
  // The times are given in UTC, where the month's edges look different. Cairo is two hours ahead
  // in winter, so dec1 at 00:15 is 22:15 on 30 November in UTC, and jan1 at 00:30 is 22:30 on 31
  // December. Filtering by UTC date would drop dec1 and let jan1 in.
  const QList<Session> lessons{
      lesson(u"nov30"_s, QDateTime(QDate(2026, 11, 30), QTime(20, 0)).toUTC(), u"attended"_s),
      lesson(u"dec1"_s, QDateTime(QDate(2026, 12, 1), QTime(0, 15)).toUTC(), u"absent"_s),
      lesson(u"dec31"_s, QDateTime(QDate(2026, 12, 31), QTime(23, 30)).toUTC(), u"scheduled"_s),
      lesson(u"jan1"_s, QDateTime(QDate(2027, 1, 1), QTime(0, 30)).toUTC(), u"scheduled"_s),
  };
  StudentProfileTabContent* tab = make([now] { return now; });
  tab->setData(student(u"s"_s, u"Omar"_s), u"فردي"_s, {}, lessons);
  QStringList ids;
  for (const Session& s : tab->monthSessions()) ids << s.id;
  EXPECT_EQ(ids, (QStringList{u"dec1"_s, u"dec31"_s}));
  ASSERT_NE(tab->thisMonthHeader(), nullptr);
  EXPECT_EQ(tab->thisMonthHeader()->titleText()->text(), u"This month"_s);
  EXPECT_EQ(tab->thisMonthHeader()->subtitleText()->text(), AppDateFormatter::monthYear(u"en", now));
  // The block's summary counts this month's lessons only: one absent, one ahead.
  ASSERT_NE(tab->thisMonthSummary(), nullptr);
  EXPECT_EQ(tab->thisMonthSummary()->counts(), (LessonPeriodCounts{0, 1, 0, 1}));
  EXPECT_EQ(tab->thisMonthSummary()->rateText(), u"0%"_s);
}

// At noon: this morning's lesson is over unrecorded, the 4 PM one and the
// month's later ones are ahead. The page's list holds a group lesson only
// once the student's attendance is taken, so the upcoming ones are read apart.
TEST_F(StudentProfileTabContentTest, TheMonthCountsTheGroupLessonsStillAheadAsUpcoming) {
  const QDateTime noon(QDate(2026, 12, 16), QTime(12, 0));
  // December 2026 unless stated otherwise; only jan6 overrides the month and year.
  auto day = [](int d, int h, int month = 12, int year = 2026) { return QDateTime(QDate(year, month, d), QTime(h, 0)); };
  testing::TempDir folder;
  // Declared before the database, so it is in place when the database opens. Locals are destroyed
  // in reverse order, so the database goes first, then this path, then the folder.
  ScopedDocumentsPath documents(folder.path());
  AppDatabase database(u"profileUid"_s, AppDatabaseOptions{});
  DatabaseConnection& db = database.connection();
  db.ensureOpen();
  // Teacher '1' is also the id the data source below gets from its lambda, so the rows and the
  // source belong to the same teacher.
  db.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Omar'), ('s2', '1', 'Laila')");
  db.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date) VALUES ('g', '1', 'Math A', ?)",
             {QDateTime(QDate(2026, 9, 1), QTime(0, 0))});
  db.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g', 's1', ?), ('g', 's2', ?)",
             {QDateTime(QDate(2026, 9, 1), QTime(0, 0)), QDateTime(QDate(2026, 9, 1), QTime(0, 0))});
  // Covers the ways a lesson can count: dec2 absent, morning attended, ten past but not recorded,
  // four, dec23 and dec30 still ahead, jan6 outside the month. The lesson at ten may appear in no
  // count.
  const struct {
    const char* id;
    QDateTime at;
    const char* attendance;  // of s1; null: not taken
  } lessons[] = {
      {"dec2", day(2, 16), "absent"},     {"morning", day(16, 9), "attended"}, {"ten", day(16, 10), nullptr},
      {"four", day(16, 16), nullptr},     {"dec23", day(23, 16), nullptr},     {"dec30", day(30, 16), nullptr},
      {"jan6", day(6, 16, 1, 2027), nullptr},
  };
  for (const auto& l : lessons) {
    // All lessons are stored as 'scheduled', also those already over, so the status alone cannot
    // tell which ones are upcoming; the time and the attendance rows have to.
    db.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status) VALUES (?, '1', 'g', ?, "
               "'scheduled')",
               {QString::fromLatin1(l.id), l.at});
    if (l.attendance)
      db.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES (?, ?, 's1', ?)",
                 {QString::fromLatin1(l.id) + u":s1"_s, QString::fromLatin1(l.id), QString::fromLatin1(l.attendance)});
  }
  // Someone else's attendance on the 23rd does not make it recorded for Omar.
  db.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) "
             "VALUES ('dec23:s2', 'dec23', 's2', 'absent')");
  // The source and the repository get the same fixed noon as the tab further down. With differing
  // clocks they could disagree on which lessons are past.
  SessionLocalDataSourceImpl source(db, db.dao<SessionDao>(), [] { return u"1"_s; }, [noon] { return noon; });
  SessionsRepositoryImpl repository({.local = &source, .now = [noon] { return noon; }});
  // What the page hands over: the student's lessons with their attendance.
  const Result<std::vector<Session>> listed =
      repository.getSessionsByStudent(u"s1"_s, true, true, std::nullopt, std::nullopt);
  // An ASSERT, because the result is dereferenced below and that needs a value.
  ASSERT_TRUE(listed.has_value());
  Student omar = student(u"s1"_s, u"Omar"_s);
  omar.groupIds = {u"g"_s};

  StudentProfileTabContent::Dependencies deps;
  deps.now = [noon] { return noon; };
  std::vector<std::pair<QDateTime, QDateTime>> asked;
  // Records the range it is asked for and then queries the real repository, so the counts rest on
  // the actual query. It captures by reference: `asked` and `repository` have to live as long as
  // the tab may call it.
  deps.scheduledGroupLessons = [&](const QString& id, const QDateTime& from, const QDateTime& to) {
    asked.emplace_back(from, to);
    return repository.getScheduledGroupSessionsWithoutAttendance(id, from, to);
  };
  auto* tab = place(new StudentProfileTabContent(deps));
  tab->setData(omar, u"Math A"_s, {}, QList<Session>(listed->begin(), listed->end()));

  ASSERT_NE(tab->thisMonthSummary(), nullptr);
  // Attended this morning, absent on the 2nd, ahead at 4 PM, on the 23rd and the 30th.
  EXPECT_EQ(tab->thisMonthSummary()->counts(), (LessonPeriodCounts{1, 1, 0, 3}));
  // Tile 3 belongs to the fourth count, the lessons ahead.
  EXPECT_EQ(tab->thisMonthSummary()->tileLabels().value(3), u"Upcoming 3"_s);
  ASSERT_EQ(asked.size(), 1u);
  // The range begins now, not at the start of the month, which keeps the unrecorded lesson at ten
  // out. It ends at midnight on 1 January, so jan6 is out as well.
  EXPECT_EQ(asked[0], std::pair(noon, QDateTime(QDate(2027, 1, 1), QTime(0, 0))));
  uikit::useTheme(false, false);
  // The same data is set again after the language switch, before the label is read; the number is
  // then expected in Arabic digits too.
  tab->setData(omar, u"Math A"_s, {}, QList<Session>(listed->begin(), listed->end()));
  EXPECT_EQ(tab->thisMonthSummary()->tileLabels().value(3), u"قادمة ٣"_s);

  // Once the 4 PM lesson has been taken it is no longer ahead: recounted, not added twice.
  db.execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) "
             "VALUES ('four:s1', 'four', 's1', 'late')");
  const Result<std::vector<Session>> again =
      repository.getSessionsByStudent(u"s1"_s, true, true, std::nullopt, std::nullopt);
  tab->setData(omar, u"Math A"_s, {}, QList<Session>(again->begin(), again->end()));
  // 'late' counts as attended, so that count goes from 1 to 2 while upcoming drops from 3 to 2,
  // and the total stays at 5. The clock still says noon, so it is the recorded attendance, not the
  // time, that takes the 4 PM lesson off the upcoming ones.
  EXPECT_EQ(tab->thisMonthSummary()->counts(), (LessonPeriodCounts{2, 1, 0, 2}));

  // A failed read counts what the list holds.
  deps.scheduledGroupLessons = [](const QString&, const QDateTime&, const QDateTime&) {
    return failed<std::vector<Session>>(DatabaseFailure(u"disk gone"_s));
  };
  auto* failing = place(new StudentProfileTabContent(deps));
  failing->setData(omar, u"Math A"_s, {}, QList<Session>(again->begin(), again->end()));
  // The three recorded lessons from the list remain. The two upcoming ones came only from the
  // separate read, so its failure turns them into 0 without emptying the block.
  EXPECT_EQ(failing->thisMonthSummary()->counts(), (LessonPeriodCounts{2, 1, 0, 0}));
}

// One tab goes through all cases, so the ID card has to disappear when the code does and come back
// with the last student. An empty code counts like none.
TEST_F(StudentProfileTabContentTest, SectionsInOrderWithTheIdCardOnlyForAStudentWithACode) {
  StudentProfileTabContent* tab = make();
  Student withCode = student(u"s"_s, u"Omar"_s);
  withCode.code = u"100234"_s;
  Student blankCode = withCode;
  blankCode.code = u""_s;
  struct Case {
    Student student;
    bool idCard;
  } cases[] = {{withCode, true}, {blankCode, false}, {student(u"s"_s, u"Omar"_s), false}, {withCode, true}};
  for (const Case& c : cases) {
    tab->setData(c.student, u"Math A"_s, {}, {});
    settle();
    EXPECT_EQ(tab->barcodeCard() != nullptr, c.idCard);
    ASSERT_NE(tab->quickActions(), nullptr);
    ASSERT_NE(tab->basicInfoCard(), nullptr);
    ASSERT_NE(tab->certificateCard(), nullptr);
    // Top to bottom: quick actions, this month, basic info, certificate, ID card.
    std::vector<int> tops{tab->quickActions()->mapTo(tab, QPoint()).y(),
                          tab->thisMonthHeader()->mapTo(tab, QPoint()).y(),
                          tab->basicInfoCard()->mapTo(tab, QPoint()).y(),
                          tab->certificateCard()->mapTo(tab, QPoint()).y()};
    if (tab->barcodeCard()) tops.push_back(tab->barcodeCard()->mapTo(tab, QPoint()).y());
    // is_sorted accepts equal neighbours, so adjacent_find rules them out: tops of 0, 120, 120 are
    // sorted but would mean two sections at the same height.
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()) && std::adjacent_find(tops.begin(), tops.end()) == tops.end());
  }
  // Relies on the loop having ended with a student set. click() runs its handlers before it
  // returns, so the counter can be read right away.
  tab->certificateCard()->createButton()->click();
  EXPECT_EQ(composerOpens, 1);
}

// Three calls on one tab: first data, the same student with a new lesson, then a changed name.
// Comparing pointers shows whether a widget was kept, and the load and build counters show whether
// its content was made again.
TEST_F(StudentProfileTabContentTest, NewDataUpdatesInPlaceAndKeepsTheIdCardsSide) {
  StudentProfileTabContent* tab = make();
  Student omar = student(u"s"_s, u"Omar"_s);
  omar.code = u"Q-1"_s;
  tab->setData(omar, u"Math A"_s, {}, {});
  StudentDetailBarcodeCard* card = tab->barcodeCard();
  ASSERT_NE(card, nullptr);
  // Turning the card is state of the widget that setData knows nothing of, so a card replaced by a
  // new one would lose it. Turning it does not load again either, as the count of 1 shows.
  card->showBack(true);
  EXPECT_EQ(card->loadCount(), 1);

  // The same student again (a reload of the page): nothing rebuilt.
  QWidget* actions = tab->quickActions();
  // make() was called without a clock, so the lesson uses the current time to fall into the month
  // the tab shows.
  tab->setData(omar, u"Math A"_s, {}, {lesson(u"l"_s, QDateTime::currentDateTime(), u"attended"_s)});
  EXPECT_EQ(tab->quickActions(), actions);
  EXPECT_EQ(tab->barcodeCard(), card);
  EXPECT_EQ(card->loadCount(), 1);
  EXPECT_EQ(tab->monthSessions().size(), 1);

  // The student was edited elsewhere: same card, same side, loaded again.
  Student renamed = omar;
  renamed.name = u"Omar Adel"_s;
  tab->setData(renamed, u"Math A"_s, {}, {});
  EXPECT_EQ(tab->barcodeCard(), card);
  EXPECT_TRUE(card->showsBack());
  EXPECT_EQ(card->loadCount(), 2);
  // One build for the first data and one for the new name; the reload in between added none. The
  // ID card is kept across the rename, while the quick actions are built again.
  EXPECT_EQ(quickActionBuilds, 2);
  EXPECT_EQ(tab->basicInfoCard()->rows().first()->valueText()->text(), u"Omar Adel"_s);
}

// No reference images are compared: the test fails only if a picture cannot be rendered and
// written. The students differ in what they fill in, from two groups with a discount to an exempt
// student without phone, code or dates.
TEST_F(StudentProfileTabContentTest, ScreenshotsOfAGroupAnIndividualAndABareStudent) {
  Student grouped = student(u"g"_s, u"Omar Adel Mahmoud"_s);
  grouped.phone = u"01012345678"_s;
  grouped.grade = u"Grade 3"_s;
  grouped.code = u"100234"_s;
  grouped.groupIds = {u"g1"_s, u"g2"_s};
  grouped.groupEnrollments = {{u"g1"_s, {u"g1"_s, QDate(2026, 2, 1).startOfDay()}}};
  grouped.billingAdjustment = student_values::kDiscount;
  grouped.discountType = student_values::kPercentage;
  grouped.discountValue = 10;
  const QList<StudentGroup> groups{group(u"g1"_s, u"Math A"_s, u"monthly"_s, 400),
                                   group(u"g2"_s, u"Physics"_s, u"specific_sessions"_s, 900)};
  Student individual = student(u"i"_s, u"Laila Hassan"_s);
  // Written with the country prefix, whereas the grouped student's phone has the local form, so
  // the pictures show both.
  individual.phone = u"+201012345678"_s;
  individual.code = u"Q-7"_s;
  individual.startDate = QDate(2025, 10, 4).startOfDay();
  Student bare = student(u"b"_s, u"Youssef"_s);
  bare.billingAdjustment = student_values::kExempt;
  struct Shot {
    const char* name;
    Student student;
    QString label;
    QList<StudentGroup> groups;
  } shots[] = {{"group", grouped, u"Math A، Physics"_s, groups},
               {"individual", individual, u"فردي"_s, {}},
               {"bare", bare, u"فردي"_s, {}}};
  // Two languages, two themes and three students give 12 files, named like
  // profile_group_en_dark.png.
  for (const bool english : {false, true}) {
    for (const bool dark : {false, true}) {
      uikit::useTheme(english, dark);
      for (const Shot& shot : shots) {
        // Made after useTheme and anew for each picture, so no tab carries over texts or colours
        // from the previous language or theme.
        StudentProfileTabContent* tab = make();
        tab->setData(shot.student, shot.label, shot.groups, {});
        window->resize(460, 1700);
        settle();
        // The whole window is rendered, not just the tab, which is why the tab is deleted before
        // the next one is placed.
        EXPECT_TRUE(testing::renderToPng(
            *window, profiletest::shotPath(u"profile_%1_%2_%3.png"_s.arg(QString::fromLatin1(shot.name),
                                                                        english ? u"en"_s : u"ar"_s,
                                                                        dark ? u"dark"_s : u"light"_s))));
        delete tab;
      }
    }
  }
}

}  // namespace
}  // namespace quorvi
