/*
 * Drives the bottom sheet that adds a weekly slot to a group, from its opening values to a
 * finished or refused save. A test builds the sheet from group and deps(), sets day, time,
 * duration or price, and calls saveSchedule(). The duplicate and conflict checks read the
 * fixture's database, while the insert and the steps after it are replaced by callbacks that
 * record into steps, stored, asked and logged. The assertions compare those records, so they cover
 * the order of the steps as well as the row. Changes to group have to be made before sheet() is
 * called, as the currency test does.
 */
#include "features/groups/presentation/widgets/group_add_schedule_bottom_sheet.h"

#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"

#include "create_group_test_support.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using testing::at;

class GroupAddScheduleBottomSheetTest : public testing::CreateGroupFixture {
protected:
  // The base set-up runs first because the rows below go into the account it prepares. "own" fills
  // Sunday (day 0) from 17:00 to 18:00, which is exactly what the sheet opens with. A test that
  // expects a save to succeed therefore has to move the day or the time first.
  void SetUp() override {
    CreateGroupFixture::SetUp();
    addGroup(QStringLiteral("g"), at(2026, 1, 1));
    addGroup(QStringLiteral("other"), at(2026, 1, 1));
    addSchedule(QStringLiteral("own"), QStringLiteral("g"), std::nullopt, 0, QStringLiteral("17:00"), 60);
    group = testing::sampleGroup(QStringLiteral("g"), QStringLiteral("Group g"));
  }

  // The callbacks capture the fixture and read its fields when they are called, not when the sheet
  // is built. A test may therefore change timeAnswer, conflictAnswer, duplicateId or insertThrows
  // on an open sheet, but the sheet must not outlive the fixture.
  GroupAddScheduleBottomSheet::Dependencies deps() {
    GroupAddScheduleBottomSheet::Dependencies d;
    d.teacherId = [] { return QStringLiteral("1"); };
    d.hasDuplicateForOwner = [this](int day, int minutes, const QString& groupId, const QString& start) {
      return c().dao<RecurringSchedulesDao>().hasDuplicateForOwner(day, minutes, groupId, start);
    };
    d.hasConflict = [this](int day, int minutes, const QString& start, const QString& teacher) {
      return c().dao<RecurringSchedulesDao>().hasConflict(day, minutes, start, teacher);
    };
    d.checkConflicts = [this](const QDateTime& from, const std::vector<WeeklyScheduleSlot>& slots, const QDateTime& to,
                              const QString& teacher) { return checker->check(from, slots, to, teacher); };
    // With conflictAnswer set, the question is answered before this call returns, so the save runs
    // on within saveSchedule(). Without it the answer is parked, which holds the sheet in its
    // saving state until the test calls pendingAnswer.
    d.askConflicts = [this](QWidget*, const RecurringConflictCheckResult& result, std::function<void(bool)> answer) {
      asked.push_back(result);
      if (conflictAnswer) {
        answer(*conflictAnswer);
      } else {
        pendingAnswer = std::move(answer);
      }
    };
    // The step is noted before either failure can happen, so a refused insert still shows up in
    // steps. The row reaches stored after both failure points, and on the normal path it is not
    // written to the database, so one loop case leaves no slot behind for the next.
    d.insertSchedule = [this](RecurringSchedulesCompanion row) {
      steps << QStringLiteral("insert");
      if (duplicateId) {
        // A row whose id is taken: the database refuses it.
        row.id = QStringLiteral("own");
        c().dao<RecurringSchedulesDao>().insertSchedule(row);
      }
      if (insertThrows) throw std::runtime_error(insertThrows);
      stored.push_back(row);
    };
    d.generateSessionsForMonth = [this] { steps << QStringLiteral("generate"); };
    d.reloadWeeklySchedule = [this] { steps << QStringLiteral("reload"); };
    // Answers immediately with timeAnswer, so a test has to set that field before it calls
    // pickTime().
    d.pickers.pickTime = [this](QWidget*, QTime, const QString&, GroupFormPickers::TimeAnswer answer) {
      answer(timeAnswer);
    };
    d.clock = clock.fn();
    d.close = [this](QWidget*) { steps << QStringLiteral("close"); };
    d.log = [this](const QString& line) { logged << line; };
    return d;
  }

  std::unique_ptr<GroupAddScheduleBottomSheet> sheet() {
    auto s = std::make_unique<GroupAddScheduleBottomSheet>(group, [this] { steps << QStringLiteral("onAdded"); }, deps());
    s->resize(560, 520);
    return s;
  }

  // Gives an empty text when no notice is showing, so a comparison with the expected message fails
  // instead of dereferencing null.
  QString notice(QWidget* w) {
    AppSnackBarNotice* n = AppSnackBarHost::of(w).current();
    return n ? n->message() : QString();
  }

  StudentGroup group;
  QStringList steps;
  QStringList logged;
  std::vector<RecurringSchedulesCompanion> stored;
  // Null means that the insert does not throw; otherwise this is the text of the exception.
  const char* insertThrows = nullptr;
  bool duplicateId = false;
};

TEST_F(GroupAddScheduleBottomSheetTest, OpensOnSundayAtFivePmForAnHour) {
  auto s = sheet();
  EXPECT_EQ(s->dayBox()->currentText(), QStringLiteral("Sunday"));
  EXPECT_EQ(s->timeText(), QStringLiteral("5:00 PM"));
  EXPECT_EQ(s->durationMinutes(), 60);
  EXPECT_EQ(s->durationBox()->currentText(), QStringLiteral("60 Min"));
  EXPECT_TRUE(s->priceField()->text().isEmpty());
  // The day list starts with Sunday and ends with Saturday, so a position in it is the day number
  // used in the tests below: 0 is Sunday and 6 is Saturday.
  EXPECT_EQ(GroupAddScheduleBottomSheet::getDays(u"ar").first(), QString::fromUtf8("الأحد"));
  EXPECT_EQ(GroupAddScheduleBottomSheet::getDays(u"en").last(), QStringLiteral("Saturday"));
}

TEST_F(GroupAddScheduleBottomSheetTest, AnOverlapWithTheGroupsOwnSlotIsRefused) {
  // Added as a normal slot and then switched off by SQL, so that day 2 at 17:00 has a row that
  // must be ignored.
  addSchedule(QStringLiteral("inactive"), QStringLiteral("g"), std::nullopt, 2, QStringLiteral("17:00"));
  c().execute("UPDATE recurring_schedules SET is_active = 0 WHERE id = 'inactive'");
  // The slot to collide with is Sunday 17:00 to 18:00. 17:30 plus 30 minutes lies inside it, 16:30
  // plus 45 minutes ends at 17:15 and cuts into it, and 18:00 begins just where it ends.
  struct Case {
    int day;
    QTime time;
    int minutes;
    bool refused;
  } cases[] = {
      {0, QTime(17, 30), 30, true},
      {0, QTime(16, 30), 45, true},
      {0, QTime(18, 0), 60, false},  // touching ends do not overlap
      {1, QTime(17, 0), 60, false},
      {2, QTime(17, 0), 60, false},  // the inactive slot does not count
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.day).arg(k.time.toString()).toStdString());
    // The records belong to the fixture and outlive each sheet, so without clearing them a refused
    // case would still see the row of an earlier accepted one.
    stored.clear();
    steps.clear();
    auto s = sheet();
    s->setSelectedDay(k.day);
    timeAnswer = k.time;
    s->pickTime();
    s->setDurationMinutes(k.minutes);
    s->saveSchedule();
    EXPECT_EQ(stored.empty(), k.refused);
    EXPECT_FALSE(s->isSaving());
    if (k.refused) {
      EXPECT_EQ(notice(s.get()), QString::fromUtf16(GroupAddScheduleBottomSheet::kOwnSlotMessage));
      EXPECT_FALSE(steps.contains(QStringLiteral("close")));
    } else {
      // The order matters here: the row is inserted before the month's sessions are generated and
      // the weekly schedule is reloaded, and the owner hears of the new slot before the sheet
      // closes.
      EXPECT_EQ(steps, (QStringList{"insert", "generate", "reload", "onAdded", "close"}));
    }
  }
}

TEST_F(GroupAddScheduleBottomSheetTest, ThePriceIsAWholeNumberOfZeroOrMore) {
  struct Case {
    const char* text;
    // No value means that the text is refused and nothing is stored. An empty field is accepted
    // and stored as 0, unlike "abc" or "50.5".
    std::optional<qint64> stored;
  } cases[] = {{"", 0}, {" 75 ", 75}, {"0", 0}, {"50.5", std::nullopt}, {"abc", std::nullopt}, {"-5", std::nullopt},
               {"٥٠", 50}};  // Arabic-Indic digits read as digits
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    stored.clear();
    auto s = sheet();
    // Thursday has no slot, so the price alone decides whether the save goes through.
    s->setSelectedDay(4);
    s->priceField()->setText(QString::fromUtf8(k.text));
    s->saveSchedule();
    EXPECT_FALSE(s->isSaving());
    if (k.stored) {
      ASSERT_EQ(stored.size(), 1u);
      EXPECT_EQ(stored[0].sessionPrice.value(), *k.stored);
    } else {
      EXPECT_TRUE(stored.empty());
      EXPECT_TRUE(notice(s.get()).startsWith(QString::fromUtf8("أدخل سعر حصة صحيح")));
    }
  }
}

// 9:05 must be stored as "09:05" with its leading zero. The group's currency is trimmed, and an
// empty one falls back to EGP.
TEST_F(GroupAddScheduleBottomSheetTest, TheStoredRowWithTwoDigitHoursAndTheGroupsCurrency) {
  struct Case {
    QTime time;
    const char* currency;
    const char* start;
    const char* storedCurrency;
  } cases[] = {{QTime(9, 5), " USD ", "09:05", "USD"}, {QTime(17, 0), "", "17:00", "EGP"}};
  for (const Case& k : cases) {
    stored.clear();
    group.currency = QString::fromLatin1(k.currency);
    group.subjectId = QStringLiteral("maths");
    auto s = sheet();
    s->setSelectedDay(5);
    timeAnswer = k.time;
    s->pickTime();
    s->saveSchedule();
    ASSERT_EQ(stored.size(), 1u);
    const RecurringSchedulesCompanion& row = stored[0];
    EXPECT_EQ(row.startTime.value(), QString::fromLatin1(k.start));
    EXPECT_EQ(row.currency.value(), QString::fromLatin1(k.storedCurrency));
    EXPECT_EQ(row.dayOfWeek.value(), 5);
    EXPECT_EQ(row.durationMinutes.value(), 60);
    EXPECT_EQ(row.groupId.value(), std::optional<QString>(QStringLiteral("g")));
    EXPECT_EQ(row.subjectId.value(), std::optional<QString>(QStringLiteral("maths")));
    EXPECT_EQ(row.teacherId.value(), QStringLiteral("1"));
    // The start is a moment on Wednesday, March 18 at 10:30, although the slot is on a Friday at
    // another time. It is not moved forward to the first lesson.
    EXPECT_EQ(row.startsOn.value(), at(2026, 3, 18, 10, 30));
    // The price label names the group's own currency.
    EXPECT_TRUE(s->priceLabel().contains(CurrencyFormatter::label(QString::fromLatin1(k.storedCurrency), u"en")))
        << s->priceLabel().toStdString();
  }
}

TEST_F(GroupAddScheduleBottomSheetTest, AnotherOwnersSlotIsAskedAboutCancelKeepsTheValuesAndASecondTapWaits) {
  addSchedule(QStringLiteral("theirs"), QStringLiteral("other"), std::nullopt, 1, QStringLiteral("17:00"));
  auto s = sheet();
  s->setSelectedDay(1);
  s->priceField()->setText(QStringLiteral("80"));
  s->saveSchedule();
  ASSERT_EQ(asked.size(), 1u);
  // Every Monday of the window (March 23 to April 27) is in conflict.
  EXPECT_EQ(asked[0].occurrencesInConflict, 6);
  EXPECT_TRUE(s->isSaving());
  EXPECT_FALSE(s->priceField()->isEnabled());
  // While the answer is pending, neither a direct call nor a tap on the button may start a second
  // save; the number of questions stays at 1.
  s->saveSchedule();
  s->addButton()->click();
  EXPECT_EQ(asked.size(), 1u);
  pendingAnswer(false);
  EXPECT_TRUE(stored.empty());
  EXPECT_FALSE(s->isSaving());
  EXPECT_EQ(s->priceField()->text(), QStringLiteral("80"));
  EXPECT_EQ(s->selectedDay(), 1);
  // From here the question is answered on the spot, so the retry with the kept values finishes
  // inside saveSchedule() and stores its row.
  conflictAnswer = true;
  s->saveSchedule();
  EXPECT_EQ(stored.size(), 1u);
}

// The slot ended on February 1, so it has no lesson left in the coming weeks, yet the save still
// asks about it. The result then holds a single made-out occurrence, on Sunday, March 22, where
// the Monday conflict of the test above counted six.
TEST_F(GroupAddScheduleBottomSheetTest, AnEndedSlotSeenOnlyTeacherWideIsReportedOnTheNextSuchWeekday) {
  addSchedule(QStringLiteral("ended"), std::nullopt, QStringLiteral("s1"), 0, QStringLiteral("10:00"));
  c().execute("UPDATE recurring_schedules SET ends_on = ? WHERE id = 'ended'", {at(2026, 2, 1)});
  auto s = sheet();
  timeAnswer = QTime(10, 0);
  s->pickTime();
  conflictAnswer = false;
  s->saveSchedule();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].occurrencesChecked, 1);
  EXPECT_EQ(asked[0].occurrencesInConflict, 1);
  ASSERT_EQ(asked[0].conflicts.size(), 1u);
  EXPECT_EQ(asked[0].conflicts[0].startsAt, at(2026, 3, 22, 10, 0));
  EXPECT_EQ(asked[0].conflicts[0].endsAt, at(2026, 3, 22, 11, 0));
  EXPECT_EQ(asked[0].conflicts[0].source, SessionConflictSource::recurring);
}

TEST_F(GroupAddScheduleBottomSheetTest, AFailedSaveSaysWhyInArabicAndStaysOpen) {
  // The app language is English here, yet both expected messages are Arabic: the failure texts do
  // not follow the language setting.
  testing::useGroupsLanguage("en");
  struct Case {
    bool duplicate;
    const char* error;
    const char* message;
  } cases[] = {{true, nullptr, "هذه المجموعة لديها بالفعل موعد في هذا اليوم والوقت"},
               {false, "disk I/O error", "حدث خطأ أثناء إضافة الموعد: disk I/O error"}};
  for (const Case& k : cases) {
    steps.clear();
    duplicateId = k.duplicate;
    insertThrows = k.error;
    auto s = sheet();
    // Wednesday at 17:00 is free, so the checks before the insert pass and the failure comes from
    // the insert itself. A taken id is reported as a duplicate slot, while another error has its
    // own text appended to the message.
    s->setSelectedDay(3);
    s->saveSchedule();
    EXPECT_EQ(notice(s.get()), QString::fromUtf8(k.message));
    EXPECT_FALSE(s->isSaving());
    // The steps stop at the insert: nothing is generated or reloaded, onAdded is not called and
    // the sheet is not closed.
    EXPECT_EQ(steps, QStringList{QStringLiteral("insert")});
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_TRUE(logged.last().startsWith(QString::fromUtf8("❌ Error saving group schedule: ")));
  }
}

}  // namespace
}  // namespace quorvi
