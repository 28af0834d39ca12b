/*
 * Checks two steps of the form for adding or editing a session as live widgets. The date and time
 * cases feed a day's lessons, a duration and a chosen time into one widget, then read back slot
 * states and the ends of each slot line. Slots are written as minutes since midnight, so 600 is
 * 10:00. The fixture fixes the clock at 10 March 2024, 12:00, and gathers reported times in a list
 * that outlasts each rebuilt widget.
 */
#include "features/sessions/presentation/widgets/add_edit_session/session_date_time_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_type_selection_step.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"

#include "../../core/widgets/motion/ui_kit_test_support.h"
#include "daos/lesson_fixture.h"

#include <QSpinBox>

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using testing::at;
using State = TimeSlotButton::State;

Session dayLesson(const QString& id, const QDateTime& when, std::optional<int> minutes) {
  Session s;
  s.id = id;
  s.studentId = u"s1"_s;
  s.scheduledAt = when;
  s.durationMinutes = minutes;
  return s;
}

class SessionDateTimeStepTest : public uikit::UiKitTest {
protected:
  // Replaces the step on show, so a pointer from an earlier call is dead once this returns; on the
  // first call the pointer is null and the delete does nothing. A clock or onTimeSelected set by
  // the caller is overwritten.
  SessionDateTimeStep* build(SessionDateTimeStep::Inputs in) {
    delete shown;
    in.clock = [] { return at(2024, 3, 10, 12, 0); };
    in.onTimeSelected = [this](QTime t) { picked << t; };
    shown = place(new SessionDateTimeStep(std::move(in)));
    return shown;
  }
  SessionDateTimeStep* shown = nullptr;
  QList<QTime> picked;
};

TEST_F(SessionDateTimeStepTest, BusyRangesAndSlots) {
  TimeSlotPicker::setUse24HourFormat(true);
  const Session ten = dayLesson(u"ten"_s, at(2024, 3, 12, 10, 0), 60);
  const Session edited = dayLesson(u"edited"_s, at(2024, 3, 12, 14, 0), 60);
  const Session open = dayLesson(u"open"_s, at(2024, 3, 12, 18, 0), std::nullopt);
  struct Case {
    const char* name;
    std::vector<Session> day;
    bool editing;
    int minutes;
    std::optional<QTime> selected;
    std::vector<std::pair<int, State>> slots;
    int firstMorning;
    int lastMorning;
    int lastAfternoon;
  };
  // A lesson at 10:00 for an hour blocks 600 to 660. With 45 minutes, 540 ends at 585 and is free,
  // 570 would end at 615 and conflicts, and 660 starts as the lesson ends and is free. The last
  // slot must end by 23:00: 120 minutes allow 1260 (21:00), 30 allow 1350 (22:30). A time entered
  // outside the usual hours joins its line, 420 at the front or 1410 at the back.
  const Case cases[] = {
      {"45 minutes before a lesson at ten", {ten}, false, 45, std::nullopt,
       {{540, State::free}, {570, State::conflicting}, {600, State::conflicting}, {630, State::conflicting},
        {660, State::free}},
       480, 690, 1320},
      {"60 minutes end exactly at ten", {ten}, false, 60, std::nullopt,
       {{540, State::free}, {570, State::conflicting}, {660, State::free}}, 480, 690, 1320},
      {"30 minutes reach 22:30", {}, false, 30, std::nullopt, {}, 480, 690, 1350},
      {"120 minutes stop at 11:30 and 21:00", {}, false, 120, std::nullopt, {}, 480, 690, 1260},
      {"07:00 entered by hand", {}, false, 60, QTime(7, 0), {{420, State::selected}}, 420, 690, 1320},
      {"23:30 entered by hand", {}, false, 60, QTime(23, 30), {{1410, State::selected}}, 480, 690, 1410},
      {"an edited lesson is not busy against itself", {ten, edited}, true, 60, QTime(14, 0),
       {{840, State::selected}, {570, State::conflicting}, {810, State::free}}, 480, 690, 1320},
      {"no duration blocks an hour", {open}, false, 30, std::nullopt,
       {{1050, State::free}, {1080, State::conflicting}, {1110, State::conflicting}, {1140, State::free}}, 480, 690,
       1350},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SessionDateTimeStep::Inputs in;
    in.selectedDate = at(2024, 3, 12);
    in.durationMinutes = k.minutes;
    in.selectedTime = k.selected;
    in.daySessions = k.day;
    // Without the editing session, an hour from 13:30 would run into the stored lesson at 14:00,
    // and slot 810 could not be free.
    if (k.editing) in.editingSession = edited;
    TimeSlotPicker* picker = build(std::move(in))->timePicker();
    ASSERT_NE(picker, nullptr);
    for (const auto& [minutes, state] : k.slots) {
      ASSERT_NE(picker->slotButton(minutes), nullptr) << minutes;
      EXPECT_EQ(picker->slotButton(minutes)->state(), state) << minutes;
    }
    const TimeSlotPicker::Lines lines = TimeSlotPicker::buildLines(8, 23, 30, k.minutes, k.selected);
    EXPECT_EQ(lines.morning.first(), k.firstMorning);
    EXPECT_EQ(lines.morning.last(), k.lastMorning);
    EXPECT_EQ(lines.afternoon.last(), k.lastAfternoon);
  }
  // The format is a static setting and would carry over into later tests.
  TimeSlotPicker::setUse24HourFormat(std::nullopt);
}

TEST_F(SessionDateTimeStepTest, TheRangesLeaveOutOnlyTheEditedLesson) {
  const Session a = dayLesson(u"a"_s, at(2024, 3, 12, 9, 15), 45);
  const Session b = dayLesson(u"b"_s, at(2024, 3, 12, 23, 30), std::nullopt);
  // 09:15 plus 45 minutes gives 555 to 600; 23:30 has no duration, counts as 60 minutes and ends
  // at 1470.
  EXPECT_EQ(SessionDateTimeStep::busyRangesFor({a, b}, std::nullopt),
            (QList<TimeRange>{{555, 600}, {1410, 1470}}));  // not clipped at midnight
  EXPECT_EQ(SessionDateTimeStep::busyRangesFor({a, b}, a), (QList<TimeRange>{{1410, 1470}}));
}

TEST_F(SessionDateTimeStepTest, ContinueWaitsForATimeAndTheDatePickerReportsItsChoice) {
  QList<QDate> asked;
  QList<QDateTime> changed;
  SessionDateTimeStep::Inputs in;
  in.selectedDate = at(2024, 1, 20, 12, 0);  // further back than 30 days
  in.onDateChanged = [&](const QDateTime& d) { changed << d; };
  in.pickDate = [&](QWidget*, QDate initial, QDate first, QDate last, std::function<void(QDate)> pick) {
    asked << initial << first << last;
    pick(QDate(2024, 3, 20));
  };
  SessionDateTimeStep* step = build(std::move(in));
  EXPECT_FALSE(step->continueButton()->isEnabled());
  step->openDatePicker();
  // Thirty days before the fixed clock is 9 February, later than the selected 20 January, so the
  // lower limit moves back to the selected date. The upper limit lies a year after the clock.
  EXPECT_EQ(asked, (QList<QDate>{QDate(2024, 1, 20), QDate(2024, 1, 20), QDate(2025, 3, 10)}));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.first().date(), QDate(2024, 3, 20));

  SessionDateTimeStep::Inputs chosen;
  chosen.selectedDate = at(2024, 3, 12);
  chosen.selectedTime = QTime(9, 0);
  chosen.onContinue = [] {};
  // This build deletes the first step, so the lines below go through shown, not step.
  EXPECT_TRUE(build(std::move(chosen))->continueButton()->isEnabled());
  // A time entered by hand goes through the time picker dialog.
  shown->timePicker()->enterTimeManually();
  settle();
  auto* overlay = AppDialogOverlay::topmost(window);
  ASSERT_NE(overlay, nullptr);
  auto* dialog = overlay->findChild<TimePickerDialog*>();
  ASSERT_NE(dialog, nullptr);
  // 07:00 differs from the 09:00 already selected, so the reported time can only come from the
  // dialog.
  dialog->setTime(QTime(7, 0));
  dialog->okButton()->click();
  uikit::waitUntil([&] { return !picked.isEmpty(); }, 1000);
  EXPECT_EQ(picked, QList<QTime>{QTime(7, 0)});
}

class SessionTypeSelectionStepTest : public uikit::UiKitTest {};

TEST_F(SessionTypeSelectionStepTest, SideBySideFrom480PixelsStackedBelow) {
  for (const auto& [width, compact] : {std::pair{480, false}, std::pair{479, true}}) {
    SessionTypeSelectionStep step(SessionType::makeup, {});
    // Lets show() lay the widget out without a window appearing; running the events then brings
    // the new width to the layout before positions are read.
    step.setAttribute(Qt::WA_DontShowOnScreen);
    step.show();
    step.resize(width, 400);
    testing::processEvents();
    EXPECT_EQ(step.isCompact(), compact) << width;
    ASSERT_NE(step.card(SessionType::makeup), nullptr);
    const bool sideBySide = step.card(SessionType::regular)->y() == step.card(SessionType::makeup)->y();
    EXPECT_EQ(sideBySide, !compact) << width;
  }
}

}  // namespace
}  // namespace quorvi
