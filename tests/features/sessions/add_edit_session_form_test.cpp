/*
 * Drives the add/edit session form through its steps by pressing tiles, time slots and buttons,
 * then checks what the form shows, what it writes to the sessions table and how it closes. A test
 * opens the form with some starting values, walks forward with the choose helpers and ends at the
 * save button of the details step. Results are read back from three sides: the form's own widgets,
 * the rows in the database, and the records kept of closings, messages and reopened lessons. The
 * helpers rely on order, since the type, target, time and save gestures act on the step that holds
 * their widget.
 */
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_form.h"

#include "core/utils/app_date_formatter.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"
#include "features/sessions/presentation/widgets/add_edit_session/makeup_origin_picker_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_date_time_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_details_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_stepper.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_target_selection_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_type_selection_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "features/sessions/presentation/widgets/session_conflict_dialog.h"

#include "add_edit_session_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using testing::at;
using Step = AddEditSessionForm::Step;

class AddEditSessionFormTest : public testing::AddEditSessionHarness {
protected:
  // Tiles and buttons are pressed through different calls, and a widget of neither kind is not
  // pressed at all. A null widget fails the test, but the fatal assertion returns from this helper
  // only, so the calling test runs on to its next line. Settling afterwards lets the form finish
  // moving before the next step is looked up.
  void tap(QWidget* w) {
    ASSERT_NE(w, nullptr);
    if (auto* tile = qobject_cast<SessionFormTile*>(w)) {
      tile->tap();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->click();
    }
    settle();
  }
  void chooseType(const QString& type) { tap(step<SessionTypeSelectionStep>()->card(type)); }
  // Tiles are found by object name, so id "g" looks for "session-target-g". Returning with the tap
  // ends the loop at once, because the tap may move the form on to another step. Running out of
  // tiles fails the test with the id that was sought.
  void chooseTarget(const QString& id) {
    for (QWidget* tile : step<SessionTargetSelectionStep>()->tiles()) {
      if (tile->objectName() == u"session-target-"_s + id) return tap(tile);
    }
    FAIL() << "no tile " << id.toStdString();
  }
  // The time is given in minutes after midnight: 600 is 10:00 and 1020 is 17:00.
  void chooseTime(int minutes) {
    auto* dateTime = step<SessionDateTimeStep>();
    ASSERT_NE(dateTime, nullptr);
    tap(dateTime->timePicker()->slotButton(minutes));
  }
  // This goes through the real button, and a disabled Qt button ignores click(). Tests that must
  // reach the save logic without the button call saveSession() on the form instead.
  void pressSave() { tap(step<SessionDetailsStep>()->saveButton()); }
  /// Adds a postponed lesson of Ali, or of group "g".
  void addPostponed(const QString& id, const QDateTime& when, bool group = false) {
    // Exactly one owner is set: the group id when group is true, otherwise the student id.
    addLesson({id, when, group ? std::optional<QString>(u"g"_s) : std::nullopt,
               group ? std::nullopt : std::optional<QString>(u"s1"_s), SessionStatus::kPostponed});
    // Length, currency and billing type are set on the stored row after it is added. The 90
    // minutes matter later: a make-up opened from this lesson is expected to take over that
    // duration.
    c().execute("UPDATE sessions SET duration_minutes = 90, currency = 'KWD', billing_type = 'per_session' WHERE id = ?",
                {id});
  }
  std::optional<SessionData> row(const QString& id) { return sessions().getSessionById(id); }
};

// The inputs are, in order, a lesson to edit, a student, a date and the id of the lesson to make
// up for. A date alone still leaves type and target open, so all four steps stay; a lesson, a
// student or an origin id settles them and leaves two.
TEST_F(AddEditSessionFormTest, TheExtraValueDecidesTheSteps) {
  addPostponed(u"p1"_s, at(2024, 3, 5, 16, 0));
  Session edited = privateLesson(u"e1"_s, at(2024, 3, 12, 9, 0));
  Student ali = testing::scheduleStudent(u"s1"_s, u"Ali"_s);
  struct Case {
    const char* name;
    AddEditSessionInputs inputs;
    QList<Step> steps;
    bool header;
  };
  const QList<Step> full{Step::type, Step::target, Step::dateTime, Step::details};
  const QList<Step> two{Step::dateTime, Step::details};
  const Case cases[] = {
      {"none", {}, full, true},
      {"a date", {std::nullopt, std::nullopt, at(2024, 4, 1, 8, 0), std::nullopt}, full, true},
      {"a make-up", {std::nullopt, std::nullopt, std::nullopt, u"p1"_s}, two, false},
      {"a make-up and a date", {std::nullopt, std::nullopt, at(2024, 4, 1), u"p1"_s}, two, false},
      {"a student", {std::nullopt, ali, std::nullopt, std::nullopt}, two, false},
      {"a lesson", {edited, std::nullopt, std::nullopt, std::nullopt}, two, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    open(k.inputs);
    EXPECT_EQ(form->visibleSteps(), k.steps);
    EXPECT_EQ(form->currentStep(), k.steps.first());
    // The stepper header is expected only with the four-step flow; the two-step flow hides it.
    EXPECT_EQ(form->stepper()->isVisibleTo(window), k.header);
  }
  // Picking "makeup" swaps the beneficiary for the origin picker, already loaded.
  open({});
  EXPECT_EQ(form->stepper()->headline(), u"Step 1 of 4 Session type"_s);
  chooseType(SessionType::makeup);
  // The count stays at four: the origin picker takes the place of the target step.
  EXPECT_EQ(form->visibleSteps(), (QList<Step>{Step::type, Step::makeupOrigin, Step::dateTime, Step::details}));
  ASSERT_NE(step<MakeupOriginPickerStep>(), nullptr);
  // The single card is the postponed lesson p1 added at the top of the test.
  EXPECT_EQ(step<MakeupOriginPickerStep>()->cards().size(), 1);
  // The date of the map is the date-time step's day.
  open({std::nullopt, std::nullopt, at(2024, 4, 1, 8, 0), std::nullopt});
  chooseType(SessionType::regular);
  chooseTarget(u"g"_s);
  EXPECT_EQ(step<SessionDateTimeStep>()->dateText(), u"Monday, April 1, 2024"_s);
}

TEST_F(AddEditSessionFormTest, TheFullStepperMovesOnByItselfAndChipsOnlyLeadBack) {
  open({});
  chooseType(SessionType::emergency);
  ASSERT_NE(step<SessionTargetSelectionStep>(), nullptr);
  chooseTarget(u"g"_s);
  ASSERT_EQ(form->currentStep(), Step::dateTime);
  // Choosing the group has already filled in its price, before the price step is reached.
  EXPECT_EQ(form->priceField()->text(), u"150"_s);
  QStringList chips;
  // Each chip is flattened to "name=tooltip", so one comparison covers number, order and text. On
  // the third step there are two chips, since the current step gets none.
  for (QWidget* chip : form->stepper()->chips()) chips << chip->objectName() + u'=' + chip->toolTip();
  EXPECT_EQ(chips, (QStringList{u"session-step-chip-0=Session type"_s, u"session-step-chip-1=Beneficiary"_s}));
  chooseTime(600);  // a time moves on at once
  ASSERT_EQ(form->currentStep(), Step::details);
  EXPECT_EQ(step<SessionDetailsStep>()->summaryValue(0), u"Physics"_s);
  // No date was passed in, so the lesson falls on the form's starting day, 10 March 2024, and slot
  // 600 gives 10:00.
  EXPECT_EQ(step<SessionDetailsStep>()->summaryValue(2), AppDateFormatter::time(u"en", at(2024, 3, 10, 10, 0)));
  EXPECT_EQ(form->stepper()->chips().size(), 3);
  // Back to the type through its chip: every value stays.
  tap(form->stepper()->chips().first());
  EXPECT_EQ(form->currentStep(), Step::type);
  chooseType(SessionType::regular);
  EXPECT_EQ(form->stepper()->chips().size(), 1);  // later chips are never shown
  // Going back from the target step returns to the type step; going back from the first step
  // closes the form with false, meaning nothing was saved.
  form->goBack();
  settle();
  EXPECT_EQ(form->currentStep(), Step::type);
  form->goBack();
  EXPECT_EQ(closed, QList<bool>{false});
}

TEST_F(AddEditSessionFormTest, ThePriceStepShowsTheAppsDateAndTimeAndTheLessonsCurrency) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "ar");
    // The language is switched before the form opens, so its widgets are built in that language.
    uikit::useTheme(english, false);
    const QString lang = english ? u"en"_s : u"ar"_s;
    open({});
    chooseType(SessionType::emergency);
    chooseTarget(u"g"_s);  // billed in SAR
    chooseTime(600);
    ASSERT_EQ(form->currentStep(), Step::details);
    const SessionDetailsStep* details = step<SessionDetailsStep>();
    const QDateTime lesson = at(2024, 3, 10, 10, 0);
    EXPECT_EQ(details->summaryValue(1), AppDateFormatter::date(lang, lesson));
    EXPECT_EQ(details->summaryValue(2), AppDateFormatter::time(lang, lesson));
    // A hyphen would betray a raw date such as 2024-03-10 instead of the formatted one.
    EXPECT_FALSE(details->summaryValue(1).contains(u'-'));
    EXPECT_TRUE(details->priceLabel().contains(CurrencyFormatter::label(u"SAR", lang))) << details->priceLabel().toStdString();
    // The label must name the group's SAR and must not mention the pound.
    EXPECT_FALSE(details->priceLabel().contains(u"جنيه"_s));
    ASSERT_TRUE(testing::renderToPng(*form, testing::screenshotPath(u"add_session_price_step_%1.png"_s.arg(lang)),
                                     QSize(520, 1100)));
  }
  // Puts English back, which the texts expected by the other tests depend on.
  uikit::useTheme(true, false);
}

TEST_F(AddEditSessionFormTest, PriceChips) {
  Session edited = privateLesson(u"e1"_s, at(2024, 3, 12, 9, 0));
  // The price of 80 differs from the 0 expected of the default chip, so the last table row shows
  // that the chip does not return to the edited lesson's own price.
  edited.sessionPrice = 80;
  struct Case {
    const char* name;
    enum { group, makeup, edit } mode;
    const char* price;
    int delta;
    const char* expected;
  };
  // The delta picks the chip: 0 is the default price and -999 is free. Results stay within 0 and
  // 9999, so 5 - 10 gives 0 and 9990 + 20 gives 9999. A fraction is rounded after adding, 150.5 +
  // 10 = 160.5 becoming 161, and text that is no number counts as 0, so "abc" + 10 gives 10.
  const Case cases[] = {
      {"+10 on 95", Case::group, "95", 10, "105"},     {"-10 on 5", Case::group, "5", -10, "0"},
      {"+20 on 9990", Case::group, "9990", 20, "9999"}, {"free", Case::group, "150", -999, "0"},
      {"+10 on 150.5", Case::group, "150.5", 10, "161"}, {"+10 on text", Case::group, "abc", 10, "10"},
      {"default of a group", Case::group, "7", 0, "150"}, {"default of a make-up", Case::makeup, "7", 0, "0"},
      {"default when editing", Case::edit, "7", 0, "0"},
  };
  addPostponed(u"p1"_s, at(2024, 3, 5, 16, 0));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.mode == Case::group) {
      open({});
      chooseType(SessionType::regular);
      chooseTarget(u"g"_s);
      chooseTime(600);
    } else if (k.mode == Case::makeup) {
      open({std::nullopt, std::nullopt, std::nullopt, u"p1"_s});
      chooseTime(600);
    } else {
      open({edited, std::nullopt, std::nullopt, std::nullopt});
      EXPECT_EQ(form->priceField()->text(), u"80"_s);
      chooseTime(600);
    }
    ASSERT_NE(step<SessionDetailsStep>(), nullptr);
    // The typed text replaces the price the form filled in, so the chip starts from the table's
    // value.
    form->priceField()->setText(QString::fromLatin1(k.price));
    tap(step<SessionDetailsStep>()->priceChip(k.delta));
    EXPECT_EQ(form->priceField()->text(), QString::fromLatin1(k.expected));
  }
}

TEST_F(AddEditSessionFormTest, ANewLessonTakesItsOwnersCurrencyAndAWholePrice) {
  // A group lesson in the group's currency at the group's price.
  open({});
  // With no owner chosen yet the price starts at 0.
  EXPECT_EQ(form->priceField()->text(), u"0"_s);
  chooseType(SessionType::emergency);
  chooseTarget(u"g"_s);
  chooseTime(600);
  pressSave();
  std::optional<SessionData> saved = row(u"new-lesson"_s);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->currency, u"SAR"_s);
  EXPECT_EQ(saved->groupId, u"g"_s);
  EXPECT_EQ(saved->studentId, std::nullopt);
  EXPECT_EQ(saved->sessionPrice, 150);
  EXPECT_EQ(saved->billingType, u"monthly"_s);
  EXPECT_EQ(saved->sessionType, u"emergency"_s);
  EXPECT_EQ(saved->billingCycleTargetSessions, std::nullopt);
  EXPECT_EQ(closed, QList<bool>{true});
  EXPECT_EQ(successes, QStringList{SessionsBloc::kAddedText});

  // A student's lesson in the student's currency; Arabic-Indic digits are a whole number too.
  c().execute("DELETE FROM sessions");
  Student ali = loadedStudentsOf(students->state())->students.front();
  open({std::nullopt, ali, std::nullopt, std::nullopt});
  EXPECT_EQ(form->priceField()->text(), u"120"_s);
  chooseTime(660);
  // The text itself must be a whole number: "0.0" and "1e3" are refused although their values are
  // whole. A refused save writes nothing and stays on the details step, so the next text can be
  // tried in the same form.
  for (const char* bad : {"150.5", "0.0", "-5", "abc", " ", "1e3"}) {
    SCOPED_TRACE(bad);
    form->priceField()->setText(QString::fromLatin1(bad));
    pressSave();
    EXPECT_EQ(snack(), u"Enter the session price as a whole number (0 or more)"_s);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 0);
  }
  form->priceField()->setText(u"١٢٠"_s);
  pressSave();
  saved = row(u"new-lesson"_s);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->currency, u"USD"_s);
  EXPECT_EQ(saved->studentId, u"s1"_s);
  EXPECT_EQ(saved->groupId, std::nullopt);
  EXPECT_EQ(saved->sessionPrice, 120);
}

// The Extended Arabic-Indic digits some keyboards give make a whole price too.
TEST_F(AddEditSessionFormTest, ExtendedArabicDigitsMakeAWholePrice) {
  Student ali = loadedStudentsOf(students->state())->students.front();
  open({std::nullopt, ali, std::nullopt, std::nullopt});
  chooseTime(660);
  // These digits read 12.5, so the fraction is refused in this script as well.
  form->priceField()->setText(u"۱۲.۵"_s);
  pressSave();
  EXPECT_EQ(snack(), u"Enter the session price as a whole number (0 or more)"_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 0);
  // The middle digit is Arabic-Indic and the outer two are Extended Arabic-Indic; mixed in one
  // text they still read 125.
  form->priceField()->setText(u"۱٢۵"_s);
  pressSave();
  const std::optional<SessionData> saved = row(u"new-lesson"_s);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sessionPrice, 125);
}

TEST_F(AddEditSessionFormTest, AMissingTimeOrOriginSendsNothing) {
  // The id matches no stored lesson, yet the form opens on the date-time step as it does for a
  // real origin.
  open({std::nullopt, std::nullopt, std::nullopt, u"missing"_s});
  EXPECT_FALSE(step<SessionDateTimeStep>()->continueButton()->isEnabled());
  // Saving is called directly because no time is chosen and the way on is disabled. The time is
  // checked before the origin, so the origin message appears only once a time is set.
  form->saveSession();
  EXPECT_EQ(snack(), u"Select the session time"_s);
  chooseTime(600);
  pressSave();
  EXPECT_EQ(snack(), u"Select the session you want to make up for"_s);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 0);
}

TEST_F(AddEditSessionFormTest, AnOriginWithAMakeupOpensTheDuplicateDialog) {
  addPostponed(u"p1"_s, at(2024, 3, 5, 16, 0));
  addLesson({u"m1"_s, at(2024, 3, 14, 16, 0), std::nullopt, u"s1"_s});
  // Turns m1 into the make-up of p1, so the origin is already used when the form opens for it.
  c().execute("UPDATE sessions SET session_type = 'makeup', origin_session_id = 'p1', is_makeup = 1 WHERE id = 'm1'");
  open({std::nullopt, std::nullopt, std::nullopt, u"p1"_s});
  EXPECT_EQ(form->durationMinutes(), 90);
  EXPECT_EQ(form->priceField()->text(), u"0"_s);
  EXPECT_EQ(step<SessionDateTimeStep>()->headerName(), u"Ali"_s);
  chooseTime(600);
  pressSave();
  auto* dialog = overlay() != nullptr ? qobject_cast<ConfirmationDialog*>(overlay()->content()) : nullptr;
  ASSERT_NE(dialog, nullptr);
  // Only p1 and m1 are there: the dialog came up instead of a write.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 2);
  EXPECT_EQ(dialog->confirmButton()->label(), u"View session"_s);
  dialog->confirmButton()->click();
  uikit::waitUntil([&] { return !reopenedFor.isEmpty(); }, 1000);
  // Confirming leads to the existing make-up m1, not to the origin p1.
  EXPECT_EQ(reopenedFor, QStringList{u"m1"_s});

  // Editing that make-up never asks.
  std::optional<Session> m1 = *repository->getSessionById(u"m1"_s);
  ASSERT_TRUE(m1);
  open({*m1, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(step<SessionDateTimeStep>()->headerName(), u"Ali"_s);
  // Only the time changes: 1020 is 17:00, and the lesson keeps its day, 14 March.
  chooseTime(1020);
  pressSave();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(row(u"m1"_s)->scheduledAt, at(2024, 3, 14, 17, 0));
  EXPECT_EQ(closed.last(), true);
}

TEST_F(AddEditSessionFormTest, AConflictIsAskedAndConfirmedOnceWithTheSameLesson) {
  addLesson({u"busy"_s, at(2024, 3, 10, 10, 0), std::nullopt, u"s2"_s});
  Student ali = loadedStudentsOf(students->state())->students.front();
  open({std::nullopt, ali, std::nullopt, std::nullopt});
  // Slot 570 is 9:30, half an hour before the busy lesson at 10:00. It is marked as conflicting
  // but can still be chosen, and the lesson in the way belongs to another student.
  ASSERT_EQ(step<SessionDateTimeStep>()->timePicker()->slotButton(570)->state(), TimeSlotButton::State::conflicting);
  chooseTime(570);
  form->notesField()->setPlainText(u"bring the workbook"_s);
  QStringList states;
  Subscription watch = bloc->listen([&](const SessionsState& s) {
    if (std::holds_alternative<SessionsLoading>(s)) {
      // The save is off while the write runs, and a second press sends nothing.
      states << (step<SessionDetailsStep>()->saveButton()->isEnabled() ? u"loading, save on"_s : u"loading"_s);
      // The listener runs in the middle of the save, so this is a true second press during the
      // write. Had it sent anything, the lists compared below would hold extra entries.
      form->saveSession();
    } else if (const auto* w = std::get_if<SessionConflictWarning>(&s)) {
      states << u"conflict "_s + w->session.id;
    } else if (std::holds_alternative<SessionActionSuccess>(s)) {
      states << u"success"_s;
    }
  });

  pressSave();
  EXPECT_EQ(states, (QStringList{u"loading"_s, u"conflict new-lesson"_s}));
  // The overlay is looked up afresh on each call, since the dialog is closed and later opened
  // again.
  auto dialogShown = [&] {
    return overlay() != nullptr ? qobject_cast<SessionConflictDialog*>(overlay()->content()) : nullptr;
  };
  ASSERT_NE(dialogShown(), nullptr);
  dialogShown()->cancelButton()->click();
  uikit::waitUntil([&] { return overlay() == nullptr; }, 1000);
  settle();
  // Only the busy lesson is stored; cancelling keeps the form open with the notes as typed.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 1);
  ASSERT_EQ(form->currentStep(), Step::details);
  EXPECT_EQ(form->notesField()->toPlainText(), u"bring the workbook"_s);
  EXPECT_TRUE(closed.isEmpty());

  // Asked again, then confirmed: written once, under the same id, with no second check.
  states.clear();
  pressSave();
  ASSERT_NE(dialogShown(), nullptr);
  // Drops the loading and conflict states of the second press, so the list holds only what the
  // confirmation causes.
  states.clear();
  dialogShown()->addAnywayButton()->click();
  uikit::waitUntil([&] { return !closed.isEmpty(); }, 1000);
  EXPECT_EQ(states, (QStringList{u"loading"_s, u"success"_s}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE id = 'new-lesson'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 2);
  EXPECT_EQ(row(u"new-lesson"_s)->notes, u"bring the workbook"_s);
  // One id serves both presses and the confirmation. It is asked for once per form, which is what
  // keeps a repeated save from becoming a different lesson.
  EXPECT_EQ(idsAsked, 1);
}

TEST_F(AddEditSessionFormTest, ARetryAfterAWrittenLessonNeverWritesASecond) {
  // The lesson of an earlier press is already stored under this form's id.
  Student ali = loadedStudentsOf(students->state())->students.front();
  open({std::nullopt, ali, std::nullopt, std::nullopt});
  chooseTime(840);
  // The row is added after the form is open and lies at 8:00, six hours before the chosen 14:00,
  // so the clash is over the id and not the time.
  addLesson({u"new-lesson"_s, at(2024, 3, 10, 8, 0), std::nullopt, u"s1"_s});
  pressSave();
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions"), 1);
  // The write fails on the existing id and ends in an error state. The form stays open on the
  // details step with a message shown and the save button enabled again.
  EXPECT_TRUE(std::holds_alternative<SessionsError>(bloc->state()));
  EXPECT_FALSE(snack().isEmpty());
  EXPECT_TRUE(closed.isEmpty());
  ASSERT_EQ(form->currentStep(), Step::details);
  EXPECT_TRUE(step<SessionDetailsStep>()->saveButton()->isEnabled());
}

}  // namespace
}  // namespace quorvi
