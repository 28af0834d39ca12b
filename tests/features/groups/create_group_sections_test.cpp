/*
 * Checks the sections of the create-group form one by one: grade and type, schedule, billing,
 * start date and WhatsApp link, along with the default pickers, the billing summary line and the
 * auto-renew switch. Most section tests open the whole page, act on a widget and then read the
 * cubit's state, or change the state and read the widget, so both directions of the binding are
 * covered. Date and time pickers are replaced there by answers set in the fixture, which also
 * records how each picker was opened. The real pickers run in their own tests inside a shown host
 * widget, where replies are waited for.
 */
#include "core/utils/whatsapp_group_link.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/forms/session_cycle_auto_renew_switch.h"
#include "features/groups/presentation/widgets/create_group/create_group_basic_info.h"
#include "features/groups/presentation/widgets/create_group/create_group_billing.h"
#include "features/groups/presentation/widgets/create_group/create_group_schedule.h"
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"
#include "features/groups/presentation/widgets/create_group/create_group_start_date_section.h"
#include "features/groups/presentation/widgets/create_group/create_group_whatsapp_section.h"
#include "features/groups/presentation/widgets/group_billing_summary_line.h"
#include "features/groups/presentation/widgets/group_form_pickers.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"

#include "create_group_test_support.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::at;

using CreateGroupBasicInfoTest = testing::CreateGroupFixture;
using CreateGroupScheduleTest = testing::CreateGroupFixture;
using CreateGroupBillingTest = testing::CreateGroupFixture;
using CreateGroupStartDateSectionTest = testing::CreateGroupFixture;

TEST_F(CreateGroupBasicInfoTest, TheGradeFieldAndItsPicker) {
  CreateGroupForm& form = open();
  EXPECT_EQ(form.basicInfo()->gradeFieldText(), QStringLiteral("Select Grade"));
  EXPECT_TRUE(CreateGroupGradePicker(std::nullopt, {}).highlighted().isEmpty());
  // A grade typed elsewhere shows as it is; no row is highlighted.
  cubit().updateGrade(QStringLiteral("Year 10"));
  EXPECT_EQ(form.basicInfo()->gradeFieldText(), QStringLiteral("Year 10"));
  EXPECT_TRUE(CreateGroupGradePicker(QStringLiteral("Year 10"), {}).highlighted().isEmpty());
  // Choosing a row stores the Arabic grade, in English too.
  QString picked;
  CreateGroupGradePicker picker(QStringLiteral("الصف الأول الثانوي"), [&](const QString& g) { picked = g; });
  // The highlight depends on an exact match with the stored Arabic grade, which is why "Year 10"
  // above marks no row.
  EXPECT_EQ(picker.highlighted(), QStringList{QStringLiteral("الصف الأول الثانوي")});
  picker.row(QStringLiteral("جامعي"))->click();
  EXPECT_EQ(picked, QStringLiteral("جامعي"));
  QString none;
  // Closing the picker must not call back at all, so the grade chosen earlier would survive a
  // dismissal.
  CreateGroupGradePicker closing(std::nullopt, [&](const QString& g) { none = g; });
  closing.closeButton()->click();
  EXPECT_TRUE(none.isEmpty());
  int stages = 0;
  // Adds up the grades of every stage; a grade dropped from or added to any stage changes the
  // total of 14.
  for (const auto& stage : CreateGroupBasicInfo::gradeStages()) stages += int(stage.grades.size());
  EXPECT_EQ(stages, 14);
}

TEST_F(CreateGroupBasicInfoTest, TypeTilesReportEveryTapAndStackWhenNarrow) {
  QStringList types;
  auto* info = new CreateGroupBasicInfo(new QLineEdit, std::nullopt, {}, QStringLiteral("online"),
                                        [&](const std::optional<QString>& t) { types << t.value_or(QString()); });
  std::unique_ptr<CreateGroupBasicInfo> owner(info);
  ASSERT_NE(info->typeTile(QStringLiteral("online")), nullptr);
  EXPECT_TRUE(info->typeTile(QStringLiteral("online"))->isSelected());
  // The tile is already selected, yet the tap is reported again with the same value: tapping a
  // selected tile does not clear it.
  info->typeTile(QStringLiteral("online"))->click();
  info->typeTile(QStringLiteral("private_group"))->click();
  EXPECT_EQ(types, (QStringList{"online", "private_group"}));
  // Two tiles at 140 each need 280, so 279 is one short and they stack in a single column, while
  // 300 leaves room for both.
  EXPECT_EQ(FormChoiceGrid::layoutFor(279, 2, 140).columns, 1);
  EXPECT_EQ(FormChoiceGrid::layoutFor(300, 2, 140).columns, 2);
}

TEST_F(CreateGroupScheduleTest, RowsInSelectionOrderTimesAndDurations) {
  CreateGroupForm& form = open();
  CreateGroupSchedule& schedule = *form.schedule();
  // Saturday is the first day of the week in some layouts and Monday is not, but the rows follow
  // the order of the taps and are not sorted.
  schedule.dayChip(QStringLiteral("Monday"))->click();
  schedule.dayChip(QStringLiteral("Saturday"))->click();
  EXPECT_EQ(schedule.rowDays(), (QStringList{"Monday", "Saturday"}));
  EXPECT_TRUE(schedule.rowMissesTime(QStringLiteral("Monday")));
  EXPECT_EQ(schedule.timeText(QStringLiteral("Monday")), QStringLiteral("Please select time"));
  // A day without a time starts the picker at the time of day.
  timeAnswer = QTime(18, 30);
  schedule.openTimePicker(QStringLiteral("Monday"));
  // With no time set, the picker starts at the fixture's clock, 10:30. Once Monday has its 18:30,
  // the next opening starts there instead.
  EXPECT_EQ(timePickerStarts.back(), QTime(10, 30));
  EXPECT_EQ(schedule.timeText(QStringLiteral("Monday")), QStringLiteral("6:30 PM"));
  EXPECT_FALSE(schedule.rowMissesTime(QStringLiteral("Monday")));
  EXPECT_EQ(cubit().state().selectedDaySchedules[0].second.startTime, QTime(18, 30));
  schedule.openTimePicker(QStringLiteral("Monday"));
  EXPECT_EQ(timePickerStarts.back(), QTime(18, 30));
  // A dismissed picker changes nothing.
  timeAnswer.reset();
  schedule.openTimePicker(QStringLiteral("Saturday"));
  EXPECT_TRUE(schedule.rowMissesTime(QStringLiteral("Saturday")));
  // Deselecting and selecting again forgets the time.
  schedule.dayChip(QStringLiteral("Monday"))->click();
  schedule.dayChip(QStringLiteral("Monday"))->click();
  // Monday now comes after Saturday: deselecting removes the entry, and selecting again appends a
  // new one without a time.
  EXPECT_EQ(schedule.rowDays(), (QStringList{"Saturday", "Monday"}));
  EXPECT_TRUE(schedule.rowMissesTime(QStringLiteral("Monday")));

  EXPECT_EQ(schedule.highlightedDurations(), std::vector<int>{60});
  schedule.durationTile(90)->click();
  EXPECT_EQ(cubit().state().groupDuration, 90);
  EXPECT_EQ(schedule.highlightedDurations(), std::vector<int>{90});
  // 75 minutes is a valid duration with no tile of its own, so no tile is highlighted rather than
  // the nearest one.
  cubit().updateDuration(75);
  EXPECT_TRUE(schedule.highlightedDurations().empty());
}

TEST_F(CreateGroupScheduleTest, WhileTheGroupsSchedulesLoadNoRowsShow) {
  addGroup(QStringLiteral("g"), at(2026, 1, 1));
  // Weekday 1 is Monday, and 75 minutes has no tile, which lets the last check tell a loaded
  // duration from the default 60.
  addSchedule(QStringLiteral("own"), QStringLiteral("g"), std::nullopt, 1, QStringLiteral("16:00"), 75);
  StudentGroup g = testing::sampleGroup(QStringLiteral("g"), QStringLiteral("G"));
  CreateGroupForm& form = open(g, false);
  // A day picked while the load is still pending is kept in the state but not shown yet.
  cubit().toggleDay(QStringLiteral("Friday"), true);
  EXPECT_TRUE(form.schedule()->showsLoading());
  EXPECT_TRUE(form.schedule()->rowDays().isEmpty());
  loads.advance(std::chrono::milliseconds(0));
  EXPECT_FALSE(form.schedule()->showsLoading());
  // The loaded day is added behind the one picked meanwhile, so the load merges with the user's
  // choice instead of replacing it.
  EXPECT_EQ(form.schedule()->rowDays(), (QStringList{"Friday", "Monday"}));
  EXPECT_EQ(form.schedule()->timeText(QStringLiteral("Monday")), QStringLiteral("4:00 PM"));
  EXPECT_TRUE(form.schedule()->highlightedDurations().empty());
}

TEST_F(CreateGroupBillingTest, EachBillingTypeShowsItsOwnOptions) {
  CreateGroupForm& form = open();
  CreateGroupBilling& billing = *form.billing();
  EXPECT_TRUE(billing.shows(QStringLiteral("GroupBillingFirstMonthBox")));
  EXPECT_FALSE(billing.shows(QStringLiteral("custom-first-month-amount")));
  EXPECT_FALSE(billing.shows(QStringLiteral("GroupBillingCycleBox")));
  billing.firstMonthMode()->setCurrentIndex(3);
  // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
  // the test emits it by hand to reach the handler. The currency box below needs the same.
  Q_EMIT billing.firstMonthMode()->activated(3);
  EXPECT_EQ(cubit().state().firstMonthBillingMode, FirstMonthBillingMode::customAmount);
  EXPECT_TRUE(billing.shows(QStringLiteral("custom-first-month-amount")));

  billing.billingTile(QStringLiteral("specific_sessions"))->click();
  EXPECT_EQ(cubit().state().paymentType, QStringLiteral("specific_sessions"));
  EXPECT_FALSE(billing.shows(QStringLiteral("GroupBillingFirstMonthBox")));
  EXPECT_TRUE(billing.shows(QStringLiteral("session-cycle-target-field")));
  EXPECT_TRUE(billing.shows(QStringLiteral("session-cycle-timing-selector")));
  EXPECT_TRUE(billing.shows(QStringLiteral("session-cycle-auto-renew-switch")));
  // The first-month choice stays in the state while its box is hidden, so passing through another
  // billing type does not lose it.
  EXPECT_EQ(cubit().state().firstMonthBillingMode, FirstMonthBillingMode::customAmount);
  EXPECT_EQ(billing.priceField()->label(), QStringLiteral("Cycle amount"));
  // The banner belongs to the timing the form starts with; choosing to collect before the cycle
  // takes it away.
  EXPECT_EQ(billing.bannersShown(),
            QStringList{QStringLiteral("The cycle starts automatically when the first attendance is recorded.")});
  billing.timingButton(SessionCycleCollectionTiming::before)->click();
  EXPECT_EQ(cubit().state().sessionCycleCollectionTiming, SessionCycleCollectionTiming::before);
  EXPECT_TRUE(billing.bannersShown().isEmpty());
  billing.autoRenewSwitch()->toggle()->click();
  EXPECT_TRUE(cubit().state().autoRenewSessionCycle);

  billing.billingTile(QStringLiteral("per_session"))->click();
  form.priceController()->setText(QStringLiteral("120"));
  EXPECT_EQ(billing.bannersShown(), QStringList{QStringLiteral("120 EGP will be due after each completed session")});
  // An empty price is previewed as 0, so the banner stays in place while the user retypes the
  // amount.
  form.priceController()->clear();
  EXPECT_EQ(billing.bannersShown(), QStringList{QStringLiteral("0 EGP will be due after each completed session")});
  // The language is an argument, so the Arabic preview can be checked while the app runs in
  // English. Both the digits and the currency code are localised.
  EXPECT_EQ(CreateGroupBilling::perSessionPreview(u"ar", QStringLiteral("120"), QStringLiteral("EGP")),
            QStringLiteral("سيتم احتساب ١٢٠ ج.م بعد كل حصة مكتملة"));
  billing.currencyBox()->setCurrentIndex(1);
  Q_EMIT billing.currencyBox()->activated(1);
  EXPECT_EQ(cubit().state().currency, QStringLiteral("USD"));
}

// Covers two digit sets that look alike but have separate code points: the Arabic-Indic ones in
// the first case and the extended ones, used for Persian, in the second. Both are stored as plain
// 0 to 9, so later number parsing sees one form.
TEST_F(CreateGroupBillingTest, NumberFieldsTakeArabicIndicDigits) {
  CreateGroupForm& form = open();
  struct Case {
    QString typed;
    QString kept;
  };
  for (const Case& c : {Case{QStringLiteral("١٢٠"), QStringLiteral("120")}, Case{QStringLiteral("۲۵۰"), QStringLiteral("250")},
                        Case{QStringLiteral("80"), QStringLiteral("80")}}) {
    form.priceController()->clear();
    // insert() runs the field's validator as typing does, whereas setText() bypasses it. The field
    // is cleared first because insert() adds to the text already there.
    form.priceController()->insert(c.typed);
    EXPECT_EQ(form.priceController()->text(), c.kept) << c.typed.toStdString();
    EXPECT_EQ(cubit().state().price, c.kept) << c.typed.toStdString();
  }
}

TEST_F(CreateGroupBillingTest, TheNextCycleNoticeOnlyForAnEditedCyclePlanWithNewSettings) {
  addGroup(QStringLiteral("g"), at(2026, 1, 1));
  StudentGroup g = testing::sampleGroup(QStringLiteral("g"), QStringLiteral("G"));
  g.paymentType = QStringLiteral("specific_sessions");
  g.sessionsPerBillingCycle = 8;
  g.sessionPrice = 800;
  CreateGroupForm& form = open(g);
  const QString notice = QStringLiteral("The new settings will apply to the next cycle. The current cycle will not change.");
  EXPECT_FALSE(form.billing()->bannersShown().contains(notice));
  // The notice compares with the group as it was opened, not with the previous edit: 10 differs
  // from 8 and shows it, and going back to 8 hides it.
  form.cycleController()->setText(QStringLiteral("10"));
  EXPECT_TRUE(form.billing()->bannersShown().contains(notice));
  form.cycleController()->setText(QStringLiteral("8"));
  EXPECT_FALSE(form.billing()->bannersShown().contains(notice));
  // Another billing type hides it even while the flag holds.
  cubit().updatePaymentType(QStringLiteral("monthly"));
  EXPECT_FALSE(form.billing()->bannersShown().contains(notice));
}

TEST_F(CreateGroupStartDateSectionTest, TheCustomChipAlwaysOpensThePickerUpToToday) {
  CreateGroupForm& form = open();
  EXPECT_EQ(form.startDate()->dateText(), QStringLiteral("March 1, 2026"));
  dateAnswer = QDate(2025, 9, 1);
  form.startDate()->chip(GroupStartDatePreset::custom)->click();
  // The second tap lands on a chip that is already selected and must still open the picker, as it
  // is the way to change a custom date. It starts from the date chosen the first time.
  form.startDate()->chip(GroupStartDatePreset::custom)->click();
  ASSERT_EQ(datePickerCalls.size(), 2u);
  EXPECT_EQ(datePickerCalls[0].first, QDate(1900, 1, 1));
  EXPECT_EQ(datePickerCalls[0].last, QDate(2026, 3, 18));
  EXPECT_EQ(datePickerCalls[1].initial, QDate(2025, 9, 1));
  EXPECT_EQ(cubit().state().groupStartDate, QDate(2025, 9, 1));
  EXPECT_TRUE(form.startDate()->chip(GroupStartDatePreset::custom)->isSelected());
  // Dismissed: the preset stays custom with the date it had.
  dateAnswer.reset();
  form.startDate()->chip(GroupStartDatePreset::today)->click();
  EXPECT_EQ(cubit().state().groupStartDate, QDate(2026, 3, 18));
  // Dismissing the picker does not undo the tap: the preset moves from today to custom, while the
  // date remains March 18.
  form.startDate()->chip(GroupStartDatePreset::custom)->click();
  EXPECT_EQ(cubit().state().groupStartDatePreset, GroupStartDatePreset::custom);
  EXPECT_EQ(cubit().state().groupStartDate, QDate(2026, 3, 18));
  // A start after today opens the picker at today.
  cubit().updateCustomGroupStartDate(QDate(2026, 5, 1));
  form.startDate()->chip(GroupStartDatePreset::custom)->click();
  EXPECT_EQ(datePickerCalls.back().initial, QDate(2026, 3, 18));
}

// The app's own calendar: OK answers the selected day, Cancel answers none.
TEST(GroupFormPickersTest, TheDefaultCalendarAnswersOkAndCancel) {
  // The buttons are found by their English labels, so the language is fixed before the calendar is
  // built.
  testing::useGroupsLanguage("en");
  QWidget host;
  host.resize(800, 600);
  host.show();
  std::vector<std::optional<QDate>> answers;
  const GroupFormPickers pickers = GroupFormPickers::defaults();
  for (const QString& label : {QStringLiteral("OK"), QStringLiteral("Cancel")}) {
    pickers.pickDate(&host, QDate(2026, 11, 1), QDate(1900, 1, 1), QDate(2026, 12, 7),
                     [&](std::optional<QDate> day) { answers.push_back(day); });
    auto* calendar = host.findChild<QCalendarWidget*>(QStringLiteral("GroupFormCalendar"));
    ASSERT_NE(calendar, nullptr);
    QPushButton* button = nullptr;
    // The buttons are not children of the calendar itself, so the search starts from the widget
    // that holds both.
    for (QPushButton* b : calendar->parentWidget()->findChildren<QPushButton*>())
      if (b->text() == label) button = b;
    ASSERT_NE(button, nullptr) << label.toStdString();
    EXPECT_TRUE(button->isEnabled()) << label.toStdString();
    const std::size_t before = answers.size();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.size() > before; }, 3000)) << label.toStdString();
    // Waits until the old calendar is gone; otherwise findChild could return it on the next pass,
    // and the Cancel click would go to the wrong one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.findChild<QCalendarWidget*>() == nullptr; }, 3000));
  }
  // No day was clicked, so OK answers the initial day, and Cancel gives an empty answer rather
  // than no call.
  EXPECT_EQ(answers, (std::vector<std::optional<QDate>>{QDate(2026, 11, 1), std::nullopt}));
}

// The group form's time picker keeps the app's one clock, as the private
// student's weekly picker does: a 12-hour clock has its period and takes a
// typed 20 as 8 PM.
TEST(GroupFormPickersTest, TheDefaultTimePickerKeepsTheAppsClock) {
  testing::useGroupsLanguage("ar");
  QWidget host;
  host.resize(800, 600);
  host.show();
  const GroupFormPickers pickers = GroupFormPickers::defaults();
  for (bool use24Hour : {false, true}) {
    SCOPED_TRACE(use24Hour ? "24-hour" : "12-hour");
    // The clock format is a static setting shared by every picker, so it is set before the dialog
    // is built and reset after the loop to keep later tests unaffected.
    TimeSlotPicker::setUse24HourFormat(use24Hour);
    std::optional<QTime> answer;
    pickers.pickTime(&host, QTime(14, 0), QStringLiteral("start"), [&](std::optional<QTime> t) { answer = t; });
    auto* dialog = host.findChild<TimePickerDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->pmButton() == nullptr, use24Hour);
    dialog->hourField()->setFocus();
    // Selecting the text makes the typed 20 replace the hour shown for 14:00 instead of being
    // added to it.
    dialog->hourField()->selectAll();
    QTest::keyClicks(dialog->hourField(), QStringLiteral("20"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 3000));
    // The result is 20:00 in both modes. On the 12-hour clock, 20 is beyond the dial and is read
    // as 8 PM.
    EXPECT_EQ(answer, QTime(20, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.findChild<TimePickerDialog*>() == nullptr; }, 3000));
  }
  TimeSlotPicker::setUse24HourFormat(std::nullopt);
}

TEST(CreateGroupWhatsappSectionTest, TheLinkChecksItselfOnceTyped) {
  testing::useGroupsLanguage("en");
  // The example offered to the user must itself pass the check that the field applies.
  EXPECT_TRUE(WhatsAppGroupLink::isValid(QString::fromLatin1(CreateGroupWhatsappSection::kExampleLink)));
  auto section = std::make_unique<CreateGroupWhatsappSection>(new QLineEdit);
  QLineEdit& link = *section->field()->edit();
  // setText() does not emit textEdited, while simulated key presses do. A link filled in by the
  // program therefore shows no error until the user types.
  link.setText(QStringLiteral("abc"));
  EXPECT_TRUE(section->field()->error().isEmpty());  // not typed in yet
  link.clear();
  QTest::keyClicks(&link, QStringLiteral("abc"));
  EXPECT_EQ(section->field()->error(), QStringLiteral("Enter a valid WhatsApp group invitation link"));
  link.clear();
  // Spaces alone count as an empty field, and an empty link is no error because the link is
  // optional at this point.
  QTest::keyClicks(&link, QStringLiteral("   "));
  EXPECT_TRUE(section->field()->error().isEmpty());
  section.reset();
}

// The type picks the period after the amount: a month, a session, or none for a cycle of sessions.
// An unknown type such as "other" is treated like per_session.
TEST(GroupBillingSummaryLineTest, ThePriceWithItsPeriod) {
  struct Case {
    const char* type;
    const char* lang;
    const char* text;
  } cases[] = {{"monthly", "en", "1,500 EGP / month"},
               {"per_session", "en", "1,500 EGP / session"},
               {"specific_sessions", "en", "1,500 EGP"},
               {"other", "en", "1,500 EGP / session"},
               {"monthly", "ar", "١٬٥٠٠ ج.م / شهر"}};
  for (const Case& k : cases) {
    const QString got = GroupBillingSummaryLine::summary(QString::fromLatin1(k.lang), QString::fromLatin1(k.type), 1500,
                                                         QStringLiteral("EGP"));
    const QString want = QString::fromUtf8(k.text);
    // Arabic grouping may use either comma form; compare without it.
    EXPECT_EQ(QString(got).remove(u'٬').remove(u','), QString(want).remove(u'٬').remove(u',')) << k.type << k.lang;
  }
}

TEST(SessionCycleAutoRenewSwitchTest, ShowsItsValueAndReportsTheNewOne) {
  for (const char* lang : {"en", "ar"}) {
    testing::useGroupsLanguage(lang);
    std::vector<bool> changes;
    SessionCycleAutoRenewSwitch row(true, [&](bool on) { changes.push_back(on); });
    // The billing test looks for this same object name through shows(), so a rename has to be made
    // in both places.
    EXPECT_EQ(row.objectName(), QStringLiteral("session-cycle-auto-renew-switch"));
    EXPECT_TRUE(row.value());
    EXPECT_EQ(row.title(), QString::fromUtf8(QString::fromLatin1(lang) == u"en" ? "Renew cycle automatically"
                                                                                   : "تجديد الدورة تلقائياً"));
    row.toggle()->click();
    EXPECT_EQ(changes, std::vector<bool>{false});
    // Setting the value from code must not call back: the list still holds just the one change
    // from the click. Otherwise, a state update pushed into the switch would be reported as a
    // user's choice.
    row.setValue(true);
    EXPECT_EQ(changes.size(), 1u);
  }
  testing::useGroupsLanguage("en");
}

}  // namespace
}  // namespace quorvi
