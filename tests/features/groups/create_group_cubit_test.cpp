/*
 * Tests the state holder behind the form that creates or edits a group, over a real schedules
 * table and a recording groups repository. A test builds the form with a fixed clock, usually
 * calls init, and then advances a manual scheduler, because the schedules arrive only when that
 * scheduler runs. Edits go in through the update methods and come out as state, as a validation
 * message, as schedule slots or as a saved group. The order of edits and load matters: what is
 * typed before the load lands is merged with the stored rows.
 */
#include "features/groups/presentation/bloc/create_group_cubit.h"

#include "core/database/daos/recurring_schedules_dao.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "groups_cubit_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using ms = std::chrono::milliseconds;
using testing::at;

// The position is the weekday number, with Sunday as 0, and both helpers below depend on that
// order.
const QStringList kEnglishDays{QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                               QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                               QStringLiteral("Saturday")};

// A number outside 0 to 6 falls back to Monday, so the list is never read out of range.
QString englishDayOf(int weekday) {
  return weekday >= 0 && weekday < 7 ? kEnglishDays[weekday] : kEnglishDays[1];
}
// The reverse of englishDayOf, with the same fallback: an unknown name gives 1, Monday.
int weekdayOfEnglish(const QString& name) {
  const qsizetype i = kEnglishDays.indexOf(name);
  return i < 0 ? 1 : int(i);
}

// Also the normal form of a link: the edit test saves the same invitation in mixed case with a
// final slash and expects exactly this text.
const QString kValidLink = QStringLiteral("https://chat.whatsapp.com/AbCdEfGhIj12");

// Brings together the database, the groups state holder, the clock and the delayed loads. The
// group "g" is the one being edited, while "other" owns schedules that must not end up in its
// form.
class CreateGroupCubitTest : public testing::LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(QStringLiteral("g"), at(2026, 1, 1));
    addGroup(QStringLiteral("other"), at(2026, 1, 1));
    groups = std::make_unique<GroupsCubit>(h.dependencies());
  }

  // Writes the row directly with SQL, so a test can store values such as an inactive row or the
  // malformed time "1800". Ids count up as rs1, rs2 and so on, in the order of the calls.
  void addSchedule(const QString& group, int day, const QString& start, int minutes, bool active = true) {
    c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, "
                "duration_minutes, starts_on, is_active) VALUES (?, '1', ?, ?, ?, ?, ?, ?)",
                {QStringLiteral("rs%1").arg(++scheduleCount), group, day, start, minutes, at(2026, 1, 1), active});
  }

  /// A form over the account's schedules, its clock at `now`.
  std::unique_ptr<CreateGroupCubit> form(const QDateTime& now = at(2026, 3, 18, 10, 30)) {
    // The clock must be set before the form is built, because a new form takes its start date from
    // it: 18 March gives 1 March.
    clock.set(now);
    return std::make_unique<CreateGroupCubit>(*groups, c().dao<RecurringSchedulesDao>(), clock.fn(), loads.scheduler());
  }

  /// A form opened on `group`, its schedules loaded.
  std::unique_ptr<CreateGroupCubit> openedOn(const StudentGroup& group) {
    auto cubit = form();
    cubit->init(group, englishDayOf);
    // A step of zero milliseconds is enough to run the waiting load; without it the form would
    // still be loading.
    loads.advance(ms(0));
    return cubit;
  }

  static StudentGroup groupG() {
    StudentGroup g = testing::sampleGroup(QStringLiteral("g"), QStringLiteral("Group g"));
    g.groupStartDate = QDate(2026, 1, 1).startOfDay();
    return g;
  }

  // Gives the slots as text, each as weekday@time/minutes, so 1@18:00/90 is Monday at 18:00 for 90
  // minutes. The order is that of the form's days.
  static QString slotsOf(const CreateGroupCubit& cubit) {
    return testing::GroupsCubitHarness::describeSlots(cubit.buildScheduleSlots(weekdayOfEnglish));
  }

  // Declared before groups, which is built from its dependencies, so it is destroyed after it.
  testing::GroupsCubitHarness h;
  std::unique_ptr<GroupsCubit> groups;
  testing::ManualDelayScheduler loads;
  int scheduleCount = 0;
};

// Of the two stored schedules only the active one is loaded. It belongs to another group, so it
// shows up among the existing schedules but selects no day in the new form.
TEST_F(CreateGroupCubitTest, ANewGroupStartsFromTheDefaultsAndLoadsTheAccountsSchedules) {
  addSchedule(QStringLiteral("other"), 0, QStringLiteral("09:00"), 60);
  addSchedule(QStringLiteral("other"), 2, QStringLiteral("09:00"), 60, false);
  auto cubit = form();
  CreateGroupFormState expected;
  expected.groupStartDate = QDate(2026, 3, 1);
  EXPECT_EQ(cubit->state(), expected);

  cubit->init(std::nullopt, englishDayOf);
  // init only queues the load, so callers see the loading flag first and the schedules later.
  EXPECT_TRUE(cubit->state().isLoadingSchedules) << "the load is under way when init returns";
  loads.advance(ms(0));
  EXPECT_FALSE(cubit->state().isLoadingSchedules);
  ASSERT_EQ(cubit->state().existingSchedules.size(), 1u) << "active schedules of any owner";
  EXPECT_TRUE(cubit->state().selectedDaySchedules.empty());
}

// A default price below zero becomes "0", just like a missing one, while 150 is shown as it is.
// For an edited group the default is ignored: its own 80 stays even though 150 is passed in.
TEST_F(CreateGroupCubitTest, ANewGroupStartsWithTheTeachersDefaultPriceAndAnEditedOneKeepsItsOwn) {
  const struct {
    qint64 defaultPrice;
    QString expected;
  } cases[] = {{0, QStringLiteral("0")}, {-5, QStringLiteral("0")}, {150, QStringLiteral("150")}};
  for (const auto& c : cases) {
    auto cubit = form();
    cubit->init(std::nullopt, englishDayOf, c.defaultPrice);
    loads.advance(ms(0));
    EXPECT_EQ(cubit->state().price, c.expected) << c.defaultPrice;
  }
  StudentGroup edited = groupG();
  edited.sessionPrice = 80;
  auto cubit = form();
  cubit->init(edited, englishDayOf, 150);
  loads.advance(ms(0));
  EXPECT_EQ(cubit->state().price, QStringLiteral("80"));
}

// Each message is a short tag naming its rule, so a case shows which rule answered. No message
// means that the form may be saved.
TEST_F(CreateGroupCubitTest, ValidationAnswersTheFirstRuleTheFormBreaks) {
  const CreateGroupValidationMessages messages{
      QStringLiteral("name"), QStringLiteral("negative"), QStringLiteral("price"), QStringLiteral("cycle"),
      QStringLiteral("link"), [](const QString& day) { return QStringLiteral("time:") + day; }};
  struct Case {
    const char* label;
    std::function<void(CreateGroupCubit&)> edit;
    std::optional<QString> message;
  };
  // Every edit starts from a monthly form named "Chemistry" with price 0. That price is accepted
  // for monthly and per-lesson groups but not for a cycle group, which is why the cases about the
  // cycle size first set it to 400, leaving the size as the only fault.
  const Case cases[] = {
      {"a valid monthly form at price 0", [](auto&) {}, std::nullopt},
      {"blank name", [](auto& f) { f.updateName(QStringLiteral("   ")); }, QStringLiteral("name")},
      {"blank name before a bad price",
       [](auto& f) {
         f.updateName(QString());
         f.updatePrice(QStringLiteral("x"));
       },
       QStringLiteral("name")},
      {"price not a number", [](auto& f) { f.updatePrice(QStringLiteral("12a")); }, QStringLiteral("price")},
      {"price with decimals", [](auto& f) { f.updatePrice(QStringLiteral("1.5")); }, QStringLiteral("price")},
      {"empty price", [](auto& f) { f.updatePrice(QString()); }, QStringLiteral("price")},
      {"negative price", [](auto& f) { f.updatePrice(QStringLiteral("-5")); }, QStringLiteral("negative")},
      {"price with blanks around it", [](auto& f) { f.updatePrice(QStringLiteral("  150 ")); }, std::nullopt},
      {"per-lesson price 0", [](auto& f) { f.updatePaymentType(QStringLiteral("per_session")); }, std::nullopt},
      {"cycle price 0",
       [](auto& f) {
         f.updatePaymentType(QStringLiteral("specific_sessions"));
         f.updateSessionsPerBillingCycle(QStringLiteral("8"));
       },
       QStringLiteral("price")},
      {"cycle size 0",
       [](auto& f) {
         f.updatePaymentType(QStringLiteral("specific_sessions"));
         f.updatePrice(QStringLiteral("400"));
         f.updateSessionsPerBillingCycle(QStringLiteral("0"));
       },
       QStringLiteral("cycle")},
      {"empty cycle size",
       [](auto& f) {
         f.updatePaymentType(QStringLiteral("specific_sessions"));
         f.updatePrice(QStringLiteral("400"));
       },
       QStringLiteral("cycle")},
      {"a cycle size a monthly group does not use", [](auto& f) { f.updateSessionsPerBillingCycle(QStringLiteral("0")); },
       std::nullopt},
      {"custom first month without an amount",
       [](auto& f) { f.updateFirstMonthBillingMode(FirstMonthBillingMode::customAmount); }, QStringLiteral("price")},
      {"custom first month of 0",
       [](auto& f) {
         f.updateFirstMonthBillingMode(FirstMonthBillingMode::customAmount);
         f.updateCustomFirstMonthAmount(QStringLiteral("0"));
       },
       std::nullopt},
      {"negative custom first month",
       [](auto& f) {
         f.updateFirstMonthBillingMode(FirstMonthBillingMode::customAmount);
         f.updateCustomFirstMonthAmount(QStringLiteral("-1"));
       },
       QStringLiteral("price")},
      {"custom first month of a per-lesson group",
       [](auto& f) {
         f.updatePaymentType(QStringLiteral("per_session"));
         f.updateFirstMonthBillingMode(FirstMonthBillingMode::customAmount);
       },
       std::nullopt},
      {"a link of blanks", [](auto& f) { f.updateWhatsappLink(QStringLiteral("   ")); }, std::nullopt},
      {"a link that is no group invitation",
       [](auto& f) { f.updateWhatsappLink(QStringLiteral("https://example.com/AbCdEfGhIj12")); },
       QStringLiteral("link")},
      {"a group invitation", [](auto& f) { f.updateWhatsappLink(kValidLink); }, std::nullopt},
      {"days without a time name the first selected",
       [](auto& f) {
         // Thursday is selected first but has a time, and Monday comes earlier in the week but was
         // selected last. The answer is Tuesday, so the rule follows the order of selection and
         // not the calendar.
         f.toggleDay(QStringLiteral("Thursday"), true);
         f.updateStartTime(QStringLiteral("Thursday"), QTime(17, 0));
         f.toggleDay(QStringLiteral("Tuesday"), true);
         f.toggleDay(QStringLiteral("Monday"), true);
       },
       QStringLiteral("time:Tuesday")},
  };
  for (const Case& c : cases) {
    auto cubit = form();
    // A valid name comes first, since a blank one would answer before the rule that the case is
    // about. The edit runs afterwards and may blank it again.
    cubit->updateName(QStringLiteral("Chemistry"));
    c.edit(*cubit);
    EXPECT_EQ(cubit->validate(messages), c.message) << c.label;
  }
}

// The preset is worked out from the date when a group is opened, and the date from the preset when
// the user picks one. On 1 March both named presets fit the same date, and the start of the month
// wins.
TEST_F(CreateGroupCubitTest, TheStartDatePresetFollowsTheDateByTheClock) {
  struct OpenCase {
    QDateTime now;
    QDate start;
    GroupStartDatePreset preset;
  };
  const OpenCase opened[] = {
      {at(2026, 3, 18, 10), QDate(2026, 3, 1), GroupStartDatePreset::startOfMonth},
      {at(2026, 3, 18, 23, 59), QDate(2026, 3, 18), GroupStartDatePreset::today},
      {at(2026, 3, 18, 10), QDate(2026, 2, 1), GroupStartDatePreset::custom},
      {at(2026, 3, 18, 10), QDate(2026, 3, 19), GroupStartDatePreset::custom},
      {at(2026, 3, 1, 8), QDate(2026, 3, 1), GroupStartDatePreset::startOfMonth},
  };
  for (const OpenCase& c : opened) {
    auto cubit = form(c.now);
    StudentGroup g = groupG();
    g.groupStartDate = c.start.startOfDay();
    cubit->init(g, englishDayOf);
    // Checked without advancing the load, because the date and its preset come from the group
    // itself and are set by the time init returns.
    EXPECT_EQ(cubit->state().groupStartDatePreset, c.preset) << c.start.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(cubit->state().groupStartDate, c.start);
  }

  struct ChoiceCase {
    GroupStartDatePreset choice;
    QDate date;
  };
  const ChoiceCase chosen[] = {
      {GroupStartDatePreset::startOfMonth, QDate(2026, 3, 1)},
      {GroupStartDatePreset::today, QDate(2026, 3, 18)},
      {GroupStartDatePreset::custom, QDate(2026, 5, 5)},
  };
  for (const ChoiceCase& c : chosen) {
    auto cubit = form();
    // Puts a date in place that neither named preset gives, so the next step must really change
    // it. Choosing custom afterwards keeps this 5 May.
    cubit->updateCustomGroupStartDate(QDate(2026, 5, 5));
    EXPECT_EQ(cubit->state().groupStartDatePreset, GroupStartDatePreset::custom);
    cubit->updateGroupStartDatePreset(c.choice);
    EXPECT_EQ(cubit->state().groupStartDatePreset, c.choice);
    EXPECT_EQ(cubit->state().groupStartDate, c.date);
  }
}

TEST_F(CreateGroupCubitTest, TheLoadMergesIntoTheFormAndKeepsAWeekdaysFurtherSlots) {
  // Row, id and weekday order agree, so the order read is this one.
  addSchedule(QStringLiteral("g"), 1, QStringLiteral("16:00"), 60);
  // A second slot on the same weekday. The form shows one time per day, so the row read last,
  // 18:00, is shown and 16:00 is kept as a further slot.
  addSchedule(QStringLiteral("g"), 1, QStringLiteral("18:00"), 90);
  // The time is stored with seconds here and must still be read as 10:00.
  addSchedule(QStringLiteral("g"), 3, QStringLiteral("10:00:00"), 45);
  addSchedule(QStringLiteral("g"), 5, QStringLiteral("12:00"), 60, false);
  addSchedule(QStringLiteral("other"), 0, QStringLiteral("09:00"), 30);

  auto cubit = form();
  cubit->init(groupG(), englishDayOf);
  // The user picks days before the load lands.
  cubit->toggleDay(QStringLiteral("Sunday"), true);
  cubit->toggleDay(QStringLiteral("Monday"), true);
  // This choice is lost: Monday has stored rows, so the load replaces 7:00 with 18:00. Sunday has
  // none in this group and stays as the user picked it.
  cubit->updateStartTime(QStringLiteral("Monday"), QTime(7, 0));
  // The load replaces this as well, with the 45 minutes of the Wednesday row.
  cubit->updateDuration(120);
  loads.advance(ms(0));

  const DayScheduleMap expected{
      {QStringLiteral("Sunday"), DaySchedule{}},
      {QStringLiteral("Monday"), DaySchedule{QTime(18, 0), {{1, QStringLiteral("16:00"), 60}}, 90}},
      {QStringLiteral("Wednesday"), DaySchedule{QTime(10, 0), {}, 45}},
  };
  EXPECT_EQ(cubit->state().selectedDaySchedules, expected);
  EXPECT_EQ(cubit->state().groupDuration, 45) << "the duration of the row read last";
  // Counts the active rows of both groups, three of "g" and one of "other"; the inactive Friday
  // row is left out.
  EXPECT_EQ(cubit->state().existingSchedules.size(), 4u);
  EXPECT_FALSE(cubit->state().isLoadingSchedules);

  // Each edit is applied to a freshly opened form, so the expected slots differ from the untouched
  // ones by that edit alone.
  struct Case {
    const char* label;
    std::function<void(CreateGroupCubit&)> edit;
    QString slots;
  };
  // Each slot keeps its own minutes until the teacher changes the duration.
  const Case cases[] = {
      {"untouched", [](auto&) {}, QStringLiteral("[1@18:00/90 1@16:00/60 3@10:00/45]")},
      {"the same time set again",
       [](auto& f) { f.updateStartTime(QStringLiteral("Monday"), QTime(18, 0)); },
       QStringLiteral("[1@18:00/90 1@16:00/60 3@10:00/45]")},
      {"a new duration for the shown slots", [](auto& f) { f.updateDuration(30); },
       QStringLiteral("[1@18:00/30 1@16:00/60 3@10:00/30]")},
      {"the shown duration set again", [](auto& f) { f.updateDuration(45); },
       QStringLiteral("[1@18:00/90 1@16:00/60 3@10:00/45]")},
      {"the day's time changed", [](auto& f) { f.updateStartTime(QStringLiteral("Monday"), QTime(19, 0)); },
       QStringLiteral("[1@19:00/90 3@10:00/45]")},
      {"a day added", [](auto& f) {
         // The new day has no stored minutes of its own, so it takes the form's duration, 45, and
         // goes to the end of the list.
         f.toggleDay(QStringLiteral("Friday"), true);
         f.updateStartTime(QStringLiteral("Friday"), QTime(8, 0));
       }, QStringLiteral("[1@18:00/90 1@16:00/60 3@10:00/45 5@08:00/45]")},
      {"the day selected again", [](auto& f) { f.toggleDay(QStringLiteral("Monday"), true); },
       QStringLiteral("[3@10:00/45]")},
      {"the day removed", [](auto& f) { f.toggleDay(QStringLiteral("Monday"), false); },
       QStringLiteral("[3@10:00/45]")},
  };
  // A further slot lives as long as its day's time: moving Monday to 19:00 drops the 16:00 slot
  // but keeps the 90 minutes. Changing the duration to 30 reaches the shown slots only, so 16:00
  // keeps its 60, and setting the 45 already shown changes nothing.
  for (const Case& c : cases) {
    auto edited = openedOn(groupG());
    c.edit(*edited);
    EXPECT_EQ(slotsOf(*edited), c.slots) << c.label;
  }
}

// The slots follow the order of selection, so Saturday, day 6, comes before Tuesday, day 2. Hours
// and minutes are padded to two digits: 9 and 5 give 09:05.
TEST_F(CreateGroupCubitTest, SlotsCarryTheTimeAsHoursAndMinutes) {
  auto cubit = form();
  cubit->toggleDay(QStringLiteral("Saturday"), true);
  cubit->updateStartTime(QStringLiteral("Saturday"), QTime(18, 30));
  cubit->toggleDay(QStringLiteral("Tuesday"), true);
  cubit->updateStartTime(QStringLiteral("Tuesday"), QTime(9, 5));
  cubit->toggleDay(QStringLiteral("Friday"), true);
  // Thursday was never selected, so this call must neither store a time nor select the day.
  cubit->updateStartTime(QStringLiteral("Thursday"), QTime(8, 0));
  cubit->updateDuration(75);
  EXPECT_EQ(slotsOf(*cubit), QStringLiteral("[6@18:30/75 2@09:05/75]"))
      << "a day without a time gives no slot; an unselected day takes no time";

  // Selecting a day that is already selected resets it: its time is cleared, but its place in the
  // list stays.
  cubit->toggleDay(QStringLiteral("Saturday"), true);
  EXPECT_EQ(cubit->state().selectedDaySchedules.front(), (std::pair{QStringLiteral("Saturday"), DaySchedule{}}))
      << "selected again: still first, without its time";
}

// One unreadable time stops the whole merge, so the valid Monday row selects no day either. The
// form keeps the Sunday picked by the user and stops loading.
TEST_F(CreateGroupCubitTest, AFailedLoadEndsTheLoadingAndKeepsTheForm) {
  addSchedule(QStringLiteral("g"), 1, QStringLiteral("16:00"), 60);
  // Without a colon this text is no time for the form, although the table accepts it.
  addSchedule(QStringLiteral("g"), 2, QStringLiteral("1800"), 60);
  auto cubit = form();
  cubit->init(groupG(), englishDayOf);
  cubit->toggleDay(QStringLiteral("Sunday"), true);
  loads.advance(ms(0));
  EXPECT_FALSE(cubit->state().isLoadingSchedules);
  EXPECT_EQ(cubit->state().selectedDaySchedules, (DayScheduleMap{{QStringLiteral("Sunday"), DaySchedule{}}}));
  EXPECT_EQ(cubit->state().existingSchedules.size(), 2u) << "what was read stays published";

  // Closed before the load lands: the late result changes nothing.
  auto closed = form();
  closed->init(groupG(), englishDayOf);
  // The load is still waiting at this point; advancing the scheduler afterwards must not publish
  // anything into the closed form.
  closed->close();
  loads.advance(ms(0));
  EXPECT_TRUE(closed->state().existingSchedules.empty());
}

// Covers the step from typed text to stored values: blanks around the name and price are cut, and
// a link of blanks becomes no link.
TEST_F(CreateGroupCubitTest, SavingANewGroupHandsTheParsedFormToTheGroupsStateHolder) {
  auto cubit = form();
  cubit->init(std::nullopt, englishDayOf);
  loads.advance(ms(0));
  cubit->updateName(QStringLiteral("  Chemistry "));
  cubit->updatePrice(QStringLiteral(" 150 "));
  cubit->updateWhatsappLink(QStringLiteral("   "));
  // This size and the custom amount below are typed on purpose although a monthly group with the
  // default first month uses neither. Both must be dropped on saving.
  cubit->updateSessionsPerBillingCycle(QStringLiteral("8"));
  cubit->updateCustomFirstMonthAmount(QStringLiteral("50"));
  cubit->toggleDay(QStringLiteral("Monday"), true);
  cubit->updateStartTime(QStringLiteral("Monday"), QTime(18, 30));
  // No group is passed, which makes this a creation. The slots are built by the caller, because
  // turning day names into numbers needs the language of the page.
  cubit->saveValidated(std::nullopt, cubit->buildScheduleSlots(weekdayOfEnglish));

  ASSERT_EQ(h.repository->created.size(), 1u);
  const StudentGroup& g = h.repository->created[0];
  EXPECT_EQ(g.name, QStringLiteral("Chemistry"));
  EXPECT_EQ(g.sessionPrice, 150);
  EXPECT_EQ(g.whatsappGroupLink, std::nullopt);
  EXPECT_EQ(g.sessionsPerBillingCycle, std::nullopt) << "a monthly group has no cycle size";
  EXPECT_EQ(g.customFirstMonthAmount, std::nullopt) << "only a custom first month has an amount";
  EXPECT_EQ(g.firstMonthBillingMode, FirstMonthBillingMode::remainingSessions);
  EXPECT_EQ(g.color, QStringLiteral("ff254f9d"));
  EXPECT_EQ(g.groupStartDate, QDate(2026, 3, 1).startOfDay());
  // The first schedules are created with the id of the new group, its start date and its price.
  // The slot lasts 60 minutes because the test never sets a duration, so that is the form's
  // default.
  EXPECT_TRUE(h.calls.contains(QStringLiteral("createInitial(EGP,%1,2026-03-01,150,[1@18:30/60],1)").arg(g.id)));
}

// Values the form does not show, such as the subject and the inactive flag, must come through a
// save unchanged. A missing colour or icon gets the default, and so does a colour like "blue" that
// cannot be read as hexadecimal.
TEST_F(CreateGroupCubitTest, SavingAnEditedGroupKeepsItsOwnValues) {
  struct Case {
    const char* label;
    std::optional<QString> color;
    std::optional<QString> icon;
    QString savedColor;
    QString savedIcon;
  };
  const Case cases[] = {
      {"its colour and icon", QStringLiteral("ff112233"), QStringLiteral("science"), QStringLiteral("ff112233"),
       QStringLiteral("science")},
      {"no colour or icon", std::nullopt, std::nullopt, QStringLiteral("ff254f9d"), QStringLiteral("class")},
      {"a colour that is not hexadecimal", QStringLiteral("blue"), std::nullopt, QStringLiteral("ff254f9d"),
       QStringLiteral("class")},
  };
  for (const Case& c : cases) {
    StudentGroup g = groupG();
    g.color = c.color;
    g.icon = c.icon;
    g.subjectId = QStringLiteral("sub-1");
    g.isActive = false;
    g.paymentType = QStringLiteral("specific_sessions");
    g.sessionPrice = 400;
    g.sessionsPerBillingCycle = 8;
    // Saving lowers the case of scheme and host and drops the final slash, while the code at the
    // end keeps its capitals.
    g.whatsappGroupLink = QStringLiteral("HTTPS://Chat.WhatsApp.com/AbCdEfGhIj12/");
    h.repository->groups = {g};
    // The repository outlives the loop pass, so without this the second case would find two
    // updates and fail the size check.
    h.repository->updated.clear();
    auto cubit = openedOn(g);
    cubit->saveValidated(g, cubit->buildScheduleSlots(weekdayOfEnglish));

    ASSERT_EQ(h.repository->updated.size(), 1u) << c.label;
    const StudentGroup& saved = h.repository->updated[0];
    EXPECT_EQ(saved.id, g.id);
    EXPECT_EQ(saved.subjectId, g.subjectId);
    EXPECT_FALSE(saved.isActive);
    EXPECT_EQ(saved.color, c.savedColor) << c.label;
    EXPECT_EQ(saved.icon, c.savedIcon) << c.label;
    EXPECT_EQ(saved.sessionPrice, 400);
    EXPECT_EQ(saved.sessionsPerBillingCycle, 8);
    EXPECT_EQ(saved.whatsappGroupLink, kValidLink);
    EXPECT_EQ(saved.groupStartDate, g.groupStartDate);
  }
}

}  // namespace
}  // namespace quorvi
