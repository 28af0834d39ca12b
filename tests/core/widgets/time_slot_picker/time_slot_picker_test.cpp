/*
 * Checks the slot grid, the conflict rule and the labels of TimeSlotPicker through its static
 * functions, then drives the picker and its TimePickerDialog with clicks and keys. Slots and busy
 * ranges count minutes since midnight, while the callbacks and the dialog use QTime, so a click on
 * slot 510 reports QTime(8, 30). In the picker's tests a clicked slot or a confirmed dialog ends
 * in `picked`, and the picker shows a new selection only once it is passed back in. The dialog's
 * own tests type into its fields and read the result from time(), its texts or its callback.
 */
#include "core/widgets/time_slot_picker/time_slot_picker.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/time_slot_picker/time_picker_dialog.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QSpinBox>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using Lines = TimeSlotPicker::Lines;

// Both ends are included when the steps land on `to`: range(480, 690) gives 480, 510 and so on to
// 690, eight slots from 8:00 to 11:30.
QList<int> range(int from, int to, int step = 30) {
  QList<int> out;
  for (int m = from; m <= to; m += step) out.append(m);
  return out;
}

TEST(TimeSlotPickerLinesTest, TheGridEndsWhenTheLessonWouldPassTheEndHour) {
  struct Case {
    int duration;
    std::optional<QTime> selected;
    // Two lists of start minutes, split at noon: 719 belongs to the first and 720 to the second.
    Lines expected;
  };
  // A grid slot is kept while its start plus the duration is at most 23:00, minute 1380: 90
  // minutes allow 1290 as the last start, and 900 allow just 480. A selected time off the grid is
  // added in its place even where the lesson would pass that end, as 1365 with 180 minutes does.
  const Case cases[] = {
      {60, std::nullopt, {range(480, 690), range(720, 1320)}},        // 8:00 .. 22:00
      {90, std::nullopt, {range(480, 690), range(720, 1290)}},        // last slot 21:30
      {900, std::nullopt, {{480}, {}}},                               // exactly one slot
      {901, std::nullopt, {{}, {}}},                                  // none
      {60, QTime(7, 15), {QList<int>{435} + range(480, 690), range(720, 1320)}},
      {60, QTime(9, 0), {range(480, 690), range(720, 1320)}},         // on the grid: not added twice
      {60, QTime(12, 0), {range(480, 690), range(720, 1320)}},
      {60, QTime(11, 59), {range(480, 690) + QList<int>{719}, range(720, 1320)}},
      {180, QTime(22, 45), {range(480, 690), range(720, 1200) + QList<int>{1365}}},
      {901, QTime(12, 10), {{}, {730}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeSlotPicker::buildLines(8, 23, 30, c.duration, c.selected), c.expected) << c.duration;
  }
}

TEST(TimeSlotPickerLinesTest, OnlyOverlapsConflictNotTouches) {
  // To clash, each range has to start strictly before the other ends, so 480-540 is free beside
  // 540-600: 540 is not less than 540.
  const QList<TimeRange> busy = {{540, 600}};  // 9:00-10:00
  EXPECT_TRUE(TimeSlotPicker::hasConflict(busy, 510, 570));   // 8:30-9:30
  EXPECT_FALSE(TimeSlotPicker::hasConflict(busy, 480, 540));  // 8:00-9:00 touches
  EXPECT_FALSE(TimeSlotPicker::hasConflict(busy, 600, 660));  // 10:00-11:00 touches
  EXPECT_TRUE(TimeSlotPicker::hasConflict(busy, 550, 560));   // inside
  EXPECT_TRUE(TimeSlotPicker::hasConflict(busy, 500, 700));   // around
  EXPECT_FALSE(TimeSlotPicker::hasConflict({}, 0, 1440));
}

TEST(TimeSlotPickerLinesTest, LabelsFollowTheLanguageAndTheClock) {
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(QLocale::Arabic));
  const AppLocalizations& en = **lookupAppLocalizations(QLocale(QLocale::English));
  EXPECT_EQ(TimeSlotPicker::formatMinutes(480, en, true), u"08:00"_s);
  EXPECT_EQ(TimeSlotPicker::formatMinutes(1290, ar, true), u"٢١:٣٠"_s);
  // The 12-hour text is checked at its two ends, which leaves open what stands between the digits
  // and the marker.
  const QString en12 = TimeSlotPicker::formatMinutes(1290, en, false);
  EXPECT_TRUE(en12.startsWith(u"9:30"_s)) << en12.toStdString();
  EXPECT_TRUE(en12.endsWith(u"PM"_s)) << en12.toStdString();
  const QString ar12 = TimeSlotPicker::formatMinutes(480, ar, false);
  EXPECT_TRUE(ar12.contains(u"٨:٠٠"_s)) << ar12.toStdString();
  EXPECT_TRUE(ar12.contains(u"ص"_s)) << ar12.toStdString();
}

class TimeSlotPickerTest : public uikit::UiKitTest {
protected:
  void SetUp() override {
    UiKitTest::SetUp();
    // The format is set on the class and not on one picker, so each test starts again from the
    // 12-hour clock.
    TimeSlotPicker::setUse24HourFormat(false);
  }
  // The fixed clock, 16:20:33, gives the dialog its time when nothing is selected; the dialog then
  // reads 16:20, without the seconds.
  TimeSlotPicker* picker(int duration, std::optional<QTime> selected, QList<TimeRange> busy = {}) {
    return place(new TimeSlotPicker({.busyRanges = std::move(busy),
                                     .durationMinutes = duration,
                                     .selectedTime = selected,
                                     .onSelected = [this](QTime t) { picked.append(t); },
                                     .clock = [] { return QTime(16, 20, 33); }}));
  }
  // Null both when no overlay is open and when the topmost one holds another widget, so a null
  // result also serves as the check that the dialog has closed.
  TimePickerDialog* openDialog() {
    AppDialogOverlay* overlay = AppDialogOverlay::topmost(window);
    return overlay == nullptr ? nullptr : qobject_cast<TimePickerDialog*>(overlay->content());
  }
  QList<QTime> picked;
};

TEST_F(TimeSlotPickerTest, TheClockFollowsTheAppsLanguageLikeTheSheetsTimes) {
  // With no value set, the format follows the app's language; the last line of the test puts the
  // 12-hour setting back.
  TimeSlotPicker::setUse24HourFormat(std::nullopt);
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    uikit::useTheme(english, false);
    const QString code = english ? u"en"_s : u"ar"_s;
    // What the rest of the app writes for 13:00 in this language.
    const QString sheetTime = AppDateFormatter::time(code, QDateTime(QDate(2026, 3, 9), QTime(13, 0)));
    // The text for 13:00 holds a 13, in either script, only on a 24-hour clock, as a 12-hour one
    // writes 1. Slot 780 below is that same 13:00.
    EXPECT_EQ(TimeSlotPicker::use24HourFormat(), sheetTime.contains(u"13"_s) || sheetTime.contains(u"١٣"_s));
    TimeSlotPicker* p = picker(60, std::nullopt);
    ASSERT_NE(p->slotButton(780), nullptr);
    EXPECT_EQ(p->slotButton(780)->text(), sheetTime);
  }
  TimeSlotPicker::setUse24HourFormat(false);
}

TEST_F(TimeSlotPickerTest, MarksConflictingSlotsButLetsThemBePicked) {
  // With 60-minute lessons and 9:00 to 10:00 busy, a start at 8:30 or 9:30 overlaps, while 8:00
  // ends just as the busy range begins and 10:00 begins as it ends.
  TimeSlotPicker* p = picker(60, std::nullopt, {{540, 600}});
  ASSERT_NE(p->slotButton(480), nullptr);
  EXPECT_EQ(p->slotButton(480)->state(), TimeSlotButton::State::free);
  EXPECT_EQ(p->slotButton(510)->state(), TimeSlotButton::State::conflicting);
  EXPECT_EQ(p->slotButton(570)->state(), TimeSlotButton::State::conflicting);
  EXPECT_EQ(p->slotButton(600)->state(), TimeSlotButton::State::free);
  EXPECT_EQ(p->slotButton(480)->objectName(), u"time-slot-480"_s);
  EXPECT_EQ(p->slotButton(480)->height(), 48);

  QTest::mouseClick(p->slotButton(510), Qt::LeftButton);
  ASSERT_EQ(picked, QList<QTime>{QTime(8, 30)});
  // The picker does not change its own look; the caller passes the time back.
  EXPECT_EQ(p->slotButton(510)->state(), TimeSlotButton::State::conflicting);
  // Selection outranks conflict: the slot still overlaps the busy range, yet its state becomes
  // selected.
  p->setSelectedTime(QTime(8, 30));
  EXPECT_EQ(p->slotButton(510)->state(), TimeSlotButton::State::selected);
  EXPECT_TRUE(p->slotButton(510)->isChecked());
}

TEST_F(TimeSlotPickerTest, AnOffGridTimeGetsTheFirstMorningSlot) {
  uikit::useTheme(true, false);
  TimeSlotPicker* p = picker(60, QTime(7, 15));
  const QList<TimeSlotButton*> slots = p->slotButtons();
  ASSERT_FALSE(slots.isEmpty());
  // 7:15 is minute 435, before the grid's first slot at 480, so it leads the morning line.
  EXPECT_EQ(slots.first()->minutes(), 435);
  EXPECT_EQ(slots.first()->state(), TimeSlotButton::State::selected);
  EXPECT_EQ(slots.first()->text(), TimeSlotPicker::formatMinutes(435, AppLocalizations::current(), false));
  EXPECT_EQ(p->findChild<QWidget*>(u"time-slot-morning-title"_s)->accessibleName(), u"Morning"_s);
  EXPECT_EQ(p->findChild<QWidget*>(u"time-slot-afternoon-title"_s)->accessibleName(), u"Afternoon"_s);
}

TEST_F(TimeSlotPickerTest, ALessonTooLongForTheDayShowsOnlyTheMessage) {
  // From 8:00, 901 minutes would end at 23:01, one minute past the end, so no slot is left. The
  // manual entry and the section titles are then left out too.
  TimeSlotPicker* p = picker(901, std::nullopt);
  EXPECT_TRUE(p->slotButtons().isEmpty());
  auto* message = p->findChild<QLabel*>(u"time-slot-empty"_s);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), u"لا يوجد أوقات متاحة لهذه المدة"_s);
  EXPECT_EQ(p->findChild<QAbstractButton*>(u"time-slot-manual"_s), nullptr);
  EXPECT_EQ(p->findChild<QWidget*>(u"time-slot-morning-title"_s), nullptr);

  // This is a whole new config, with the fields not named here at their defaults. 900 minutes end
  // at 23:00 exactly, so 8:00 comes back alone, and the afternoon, being empty, gets no title.
  p->setConfig({.durationMinutes = 900});
  ASSERT_EQ(p->slotButtons().size(), 1);
  EXPECT_EQ(p->slotButtons().first()->minutes(), 480);
  EXPECT_EQ(p->findChild<QWidget*>(u"time-slot-afternoon-title"_s), nullptr);
}

TEST_F(TimeSlotPickerTest, ManualEntryPassesTheConfirmedTimeOnUnchecked) {
  // Busy from 23:20 to 23:50, so the 23:40 typed below (minute 1420) lies inside it, and its
  // 60-minute lesson would also run past midnight.
  TimeSlotPicker* p = picker(60, QTime(9, 0), {{1400, 1430}});
  QAbstractButton* manual = p->findChild<QAbstractButton*>(u"time-slot-manual"_s);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->text(), u"إدخال الوقت يدوياً"_s);
  QTest::mouseClick(manual, Qt::LeftButton);
  settle();
  TimePickerDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->time(), QTime(9, 0));
  // Typed in: past the grid and into a busy range.
  dialog->hourField()->selectAll();
  QTest::keyClicks(dialog->hourField(), u"11"_s);
  dialog->minuteField()->selectAll();
  QTest::keyClicks(dialog->minuteField(), u"40"_s);
  // A typed 11 keeps the half of the day the dialog opened in, here the morning, so PM has to be
  // pressed to make it 23.
  QTest::mouseClick(dialog->pmButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->time(), QTime(23, 40));
  QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
  EXPECT_EQ(picked, QList<QTime>{QTime(23, 40)});
}

TEST_F(TimeSlotPickerTest, CancellingTheTimePickerChangesNothing) {
  TimeSlotPicker* p = picker(60, std::nullopt);
  p->enterTimeManually();
  settle();
  TimePickerDialog* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->time(), QTime(16, 20));  // the clock's time without a selection
  QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(openDialog(), nullptr);

  p->enterTimeManually();
  settle();
  // Sent to whatever holds the focus, so the dialog must have taken it on opening for Escape to
  // reach it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(openDialog(), nullptr);
  EXPECT_TRUE(picked.isEmpty());
}

TEST_F(TimeSlotPickerTest, TheTimePickerShowsTheLanguagesDigitsOnEitherClock) {
  TimePickerDialog twelve(QTime(19, 5), false);
  EXPECT_EQ(twelve.hourField()->text(), u"٠٧"_s);
  EXPECT_EQ(twelve.minuteField()->text(), u"٠٥"_s);
  EXPECT_TRUE(twelve.pmButton()->isChecked());
  EXPECT_EQ(twelve.pmButton()->text(), u"م"_s);
  // Half past midnight reads 12 on a 12-hour clock; taking the time back must give hour 0 and not
  // 12.
  TimePickerDialog midnight(QTime(0, 30), false);
  EXPECT_EQ(midnight.hourField()->text(), u"١٢"_s);
  EXPECT_EQ(midnight.time(), QTime(0, 30));
  TimePickerDialog day(QTime(19, 5), true);
  // The 24-hour dialog has no AM button, and its accessor returns null.
  EXPECT_EQ(day.amButton(), nullptr);
  EXPECT_EQ(day.hourField()->value(), 19);
  EXPECT_EQ(day.time(), QTime(19, 5));
}

TEST_F(TimeSlotPickerTest, EnterConfirmsTheTimePicker) {
  TimeSlotPicker* p = picker(60, QTime(10, 30));
  p->enterTimeManually();
  settle();
  ASSERT_NE(openDialog(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(picked, QList<QTime>{QTime(10, 30)});
}

TEST_F(TimeSlotPickerTest, SlotColoursFollowTheState) {
  // Both sides read the current theme, so the test pins which colour role each state uses and no
  // fixed colour.
  const AppColorScheme& s = AppTheme::current().scheme;
  EXPECT_EQ(TimeSlotButton::colorsFor(TimeSlotButton::State::selected).fill, s.primary);
  EXPECT_EQ(TimeSlotButton::colorsFor(TimeSlotButton::State::conflicting).fill, s.errorContainer);
  EXPECT_EQ(TimeSlotButton::colorsFor(TimeSlotButton::State::conflicting).label, s.onErrorContainer);
  EXPECT_EQ(TimeSlotButton::colorsFor(TimeSlotButton::State::free).fill, s.surfaceContainerLowest);
  EXPECT_NEAR(TimeSlotButton::colorsFor(TimeSlotButton::State::free).border.alphaF(), 0.4, 0.01);
}

class TimePickerDialogTest : public uikit::UiKitTest {};

// Types as a keyboard does, Arabic digits included (QTest's key clicks take
// ASCII only).
void typeIntoPicker(QWidget* to, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClicks(to, QString(c));
      continue;
    }
    // The digit travels in the event's text, since the key code says nothing about it.
    QTest::sendKeyEvent(QTest::Press, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Its texts and digits follow a language switch while it shows, and the big
// digits' font, set by hand from the theme, the theme applied with it.
TEST_F(TimePickerDialogTest, FollowsALanguageAndThemeSwitchWhileShown) {
  AppDialogOverlay::Options options;
  options.maxWidth = 328;
  auto* dialog = new TimePickerDialog(QTime(19, 5), false);
  AppDialogOverlay::open(window, dialog, options);
  settle();
  // The expected texts are chosen by the language current at each call, so the checks rely on no
  // order of switches.
  uikit::acrossLanguageAndThemeSwitches(*window, u"time_picker_dialog_switch"_s, [&](const char* when) {
    const bool english = AppLocalizations::current().isEnglish();
    EXPECT_EQ(dialog->titleLabel()->text(), english ? u"Select time"_s : u"اختيار الوقت"_s) << when;
    EXPECT_EQ(dialog->okButton()->text(), english ? u"OK"_s : u"حسنًا"_s) << when;
    EXPECT_EQ(dialog->cancelButton()->text(), english ? u"Cancel"_s : u"إلغاء"_s) << when;
    EXPECT_EQ(dialog->pmButton()->text(), english ? u"PM"_s : u"م"_s) << when;
    EXPECT_EQ(dialog->hourField()->text(), english ? u"07"_s : u"٠٧"_s) << when;
    EXPECT_EQ(dialog->minuteField()->text(), english ? u"05"_s : u"٠٥"_s) << when;
    // Only the texts change with the language; the time stays 19:05 although the hour box shows 7
    // in both.
    EXPECT_EQ(dialog->time(), QTime(19, 5)) << when;
    const QFont big = AppTheme::current().textTheme.displaySmall.font();
    EXPECT_EQ(dialog->hourField()->font().families(), big.families()) << when;
    // Digits alone say nothing to a screen reader: each box has its name.
    EXPECT_EQ(dialog->hourField()->accessibleName(), english ? u"Hour"_s : u"الساعة"_s) << when;
    EXPECT_EQ(dialog->minuteField()->accessibleName(), english ? u"Minute"_s : u"الدقيقة"_s) << when;
  });
}


// A typed hour is the hour meant: on a 12-hour clock 20 is 8 PM at once and
// 0 is 12 AM; an hour or minute no clock has is refused with a message and
// OK keeps the dialog open, never taking another time.
TEST_F(TimePickerDialogTest, ATypedHourIsTakenAsTypedOrRefused) {
  struct Case {
    bool use24Hour;
    QTime initial;
    // An empty hour or minute leaves that field untouched, so its part of `initial` stays: 9:15
    // with only the hour 20 typed becomes 20:15.
    const char16_t* hour;
    const char16_t* minute;
    std::optional<QTime> expected;  // none: refused
    // Written in Western digits. On 12-hour rows 13 to 23 and 0 are rewritten, 13 as 01 and 0 as
    // 12; null skips the check, as on the refused rows.
    const char16_t* shownHour;
  } cases[] = {
      {false, QTime(14, 0), u"20", u"", QTime(20, 0), u"08"},
      {false, QTime(9, 15), u"20", u"", QTime(20, 15), u"08"},
      {false, QTime(9, 15), u"٢٠", u"", QTime(20, 15), u"08"},
      {false, QTime(19, 0), u"13", u"30", QTime(13, 30), u"01"},
      {false, QTime(19, 0), u"00", u"", QTime(0, 0), u"12"},
      {false, QTime(9, 0), u"11", u"", QTime(11, 0), u"11"},
      {false, QTime(21, 0), u"7", u"", QTime(19, 0), u"7"},  // a 1 to 12 stays as typed
      {true, QTime(9, 0), u"20", u"05", QTime(20, 5), u"20"},
      {false, QTime(9, 0), u"25", u"", std::nullopt, nullptr},
      {true, QTime(9, 0), u"24", u"", std::nullopt, nullptr},
      {true, QTime(9, 0), u"", u"75", std::nullopt, nullptr},
  };
  uikit::useTheme(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 hour=%3 minute=%4")
                     .arg(c.use24Hour ? u"24h"_s : u"12h"_s, c.initial.toString(), QString::fromUtf16(c.hour),
                          QString::fromUtf16(c.minute))
                     .toStdString());
    std::optional<QTime> confirmed;
    // Only the callback writes `confirmed`, so a value still empty after OK means the entry was
    // refused.
    AppDialogOverlay* overlay = TimePickerDialog::open(window, c.initial, c.use24Hour, [&](QTime t) { confirmed = t; });
    ASSERT_NE(overlay, nullptr);
    settle();
    auto* dialog = qobject_cast<TimePickerDialog*>(overlay->content());
    ASSERT_NE(dialog, nullptr);
    // isVisibleTo() asks whether the label would show along with the dialog, so the answer does
    // not hang on the dialog being on screen.
    EXPECT_FALSE(dialog->messageLabel()->isVisibleTo(dialog));
    if (*c.hour != 0) {
      // Selecting all makes the typed digits replace the shown ones instead of joining them.
      dialog->hourField()->setFocus();
      dialog->hourField()->selectAll();
      typeIntoPicker(dialog->hourField(), QString::fromUtf16(c.hour));
      settle();
    }
    if (c.shownHour != nullptr) {
      // Shown as taken before the field is left.
      EXPECT_EQ(ArabicNumerals::toWestern(dialog->hourField()->text()), QString::fromUtf16(c.shownHour));
      // Such an hour also settles the half of the day: 20 typed at 9:15 turns AM to PM before OK
      // is pressed, and 00 typed at 19:00 turns PM to AM. A typed 7 at 21:00 leaves PM as it was.
      if (!c.use24Hour && c.expected) {
        EXPECT_EQ(dialog->pmButton()->isChecked(), c.expected->hour() >= 12);
      }
    }
    if (*c.minute != 0) {
      dialog->minuteField()->setFocus();
      dialog->minuteField()->selectAll();
      typeIntoPicker(dialog->minuteField(), QString::fromUtf16(c.minute));
    }
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    settle();
    if (c.expected) {
      EXPECT_EQ(confirmed, c.expected);
      EXPECT_EQ(AppDialogOverlay::topmost(window), nullptr);
    } else {
      EXPECT_EQ(confirmed, std::nullopt);
      // The same overlay must still be on top, so the dialog was kept and not opened anew.
      // Cancelling it below clears the window for the next row.
      ASSERT_EQ(AppDialogOverlay::topmost(window), overlay);
      EXPECT_TRUE(dialog->messageLabel()->isVisibleTo(dialog));
      EXPECT_FALSE(dialog->messageLabel()->text().isEmpty());
      QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
      settle();
    }
  }
}

TEST_F(TimePickerDialogTest, TheRefusalSaysWhatAClockTakes) {
  for (bool english : {false, true}) {
    uikit::useTheme(english, false);
    // This dialog runs on a 12-hour clock, yet its message names 0 to 23, because those hours are
    // accepted as typed. It stands outside an overlay, so its size is set by hand.
    TimePickerDialog dialog(QTime(9, 0), false);
    dialog.resize(328, 260);
    dialog.hourField()->setFocus();
    dialog.hourField()->selectAll();
    QTest::keyClicks(dialog.hourField(), u"27"_s);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.messageLabel()->text(),
              english ? u"Enter an hour from 0 to 23 and minutes from 0 to 59."_s
                      : u"أدخل ساعة من ٠ إلى ٢٣ ودقائق من ٠ إلى ٥٩."_s);
    // Each language has its own picture name, so the second pass does not overwrite the first.
    testing::renderToPng(dialog, testing::screenshotPath(english ? u"time_picker_refused_en.png"_s : u"time_picker_refused_ar.png"_s));
  }
}

}  // namespace
}  // namespace quorvi
