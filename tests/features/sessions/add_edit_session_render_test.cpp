// Renders every step of the add and edit session stepper, in each mode, and
// the conflict dialog, in both languages and both themes, to look at.

#include "features/sessions/presentation/pages/add_edit_session_screen.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_date_time_step.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "features/sessions/presentation/widgets/add_edit_session/session_type_selection_step.h"
#include "core/widgets/time_slot_picker/time_slot_picker.h"
#include "core/widgets/buttons/app_button.h"
#include "features/sessions/presentation/widgets/session_conflict_dialog.h"

#include "add_edit_session_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

using testing::at;

// Puts the full screen, not the bare form, in the harness window. The harness's own open() is not
// used here, so its form and bloc stay null and the screen is this class's to delete.
class AddEditSessionRenderTest : public testing::AddEditSessionHarness {
protected:
  // The base set-up runs first, since the rows need its database. p1 and p2 are stored as
  // postponed lessons, one of a student and one of a group, and p1 is the lesson the make-up steps
  // below start from. The two UPDATE statements set a type and a length that the addLesson calls
  // do not pass.
  void SetUp() override {
    AddEditSessionHarness::SetUp();
    addLesson({u"busy"_s, at(2024, 3, 10, 10, 0), std::nullopt, u"s2"_s});
    addLesson({u"p1"_s, at(2024, 3, 5, 16, 0), std::nullopt, u"s1"_s, SessionStatus::kPostponed});
    addLesson({u"p2"_s, at(2024, 3, 4, 11, 0), u"g"_s, std::nullopt, SessionStatus::kPostponed});
    c().execute("UPDATE sessions SET session_type = 'emergency' WHERE id = 'p2'");
    c().execute("UPDATE sessions SET duration_minutes = 90 WHERE id = 'p1'");
  }

  // Deletes the screen before it, so the layout holds one at a time and a pointer from an earlier
  // call, or to that screen's form, is dead after the next. The bloc is handed over to the screen,
  // while the groups, students and repository go in as plain pointers to objects the harness
  // keeps.
  AddEditSessionScreen* openScreen(AddEditSessionInputs inputs) {
    delete screen;
    AddEditSessionScreen::Dependencies deps;
    deps.bloc = makeBloc();
    deps.groups = groups.get();
    deps.students = students.get();
    deps.sessions = repository.get();
    deps.sessionDao = &sessions();
    deps.clock = clock.fn();
    deps.newSessionId = [] { return u"new-lesson"_s; };
    screen = new AddEditSessionScreen(std::move(inputs), std::move(deps), window);
    layout->addWidget(screen);
    settle();
    return screen;
  }

  // The screen must go before the base tear-down, which deletes the window. As a child of that
  // window it would be destroyed there too, and this pointer would be left dangling.
  void TearDown() override {
    delete screen;
    screen = nullptr;
    AddEditSessionHarness::TearDown();
  }

  // Renders the whole window, so a dialog laid over it is in the picture too. The name is built
  // from the three parts: "1_type", "en" and dark give add_session_1_type_en_dark.png. A failed
  // ASSERT leaves just this helper, so the test goes on to its next picture.
  void shot(const QString& what, const char* lang, bool dark, int height = 1100) {
    const QString name = u"add_session_%1_%2_%3.png"_s.arg(what, QLatin1String(lang), dark ? u"dark"_s : u"light"_s);
    ASSERT_TRUE(testing::renderToPng(*window, testing::screenshotPath(name), QSize(900, height)));
  }

  AddEditSessionScreen* screen = nullptr;
};

// Makes four passes, two languages by two themes. What it asserts is that the pictures are
// written; their looks are for a person to judge. A wrong step still stops the run, because the
// casts and lookups would give null and the next call would go through it.
TEST_F(AddEditSessionRenderTest, EveryStepInEveryModeInBothLanguagesAndThemes) {
  for (const char* lang : {"ar", "en"}) {
    for (bool dark : {false, true}) {
      SCOPED_TRACE(std::string(lang) + (dark ? " dark" : " light"));
      // Set before the screen is opened, so that it is built in this language and theme. The first
      // argument is true for English, the second for dark.
      uikit::useTheme(QString::fromLatin1(lang) == u"en", dark);
      AddEditSessionForm* f = openScreen({})->form();
      shot(u"1_type"_s, lang, dark, 700);
      f->findChild<SessionTypeSelectionStep*>()->card(SessionType::emergency)->setFocus();
      qobject_cast<SessionFormTile*>(f->findChild<SessionTypeSelectionStep*>()->card(SessionType::emergency))->tap();
      settle();
      shot(u"2_target_groups"_s, lang, dark, 800);
      // The tap on the type card has moved the form on, so the current step is asked for again
      // with stepView(). A step pointer kept from before a tap must not be reused.
      qobject_cast<SessionFormTile*>(f->stepView()->findChild<QWidget*>(u"session-target-individual-card"_s))->tap();
      settle();
      shot(u"2_target_students"_s, lang, dark, 800);
      // s1 is the first student the harness loads. Choosing it leads on to the date and time step,
      // which the cast below relies on.
      qobject_cast<SessionFormTile*>(f->stepView()->findChild<QWidget*>(u"session-target-s1"_s))->tap();
      settle();
      shot(u"3_date_time"_s, lang, dark);
      qobject_cast<SessionDateTimeStep*>(f->stepView())->timePicker()->slotButton(660)->click();
      settle();
      shot(u"4_details"_s, lang, dark, 1200);

      // Starts over on a new screen for the make-up path. f has to be assigned again, as the old
      // form went with its screen.
      f = openScreen({})->form();
      qobject_cast<SessionFormTile*>(f->findChild<SessionTypeSelectionStep*>()->card(SessionType::makeup))->tap();
      settle();
      shot(u"2_makeup_origin"_s, lang, dark, 700);
      // This tile exists because SetUp stored p1 as postponed. Picking it leads straight to the
      // date and time step, with no target step between.
      qobject_cast<SessionFormTile*>(f->stepView()->findChild<QWidget*>(u"makeup-origin-p1"_s))->tap();
      settle();
      qobject_cast<SessionDateTimeStep*>(f->stepView())->timePicker()->slotButton(600)->click();
      settle();
      shot(u"4_makeup_details"_s, lang, dark, 1200);

      // The two-step modes: a make-up shortcut, a student, an edited make-up.
      openScreen({std::nullopt, std::nullopt, std::nullopt, u"p1"_s});
      shot(u"shortcut_makeup_date_time"_s, lang, dark);
      // The inputs are given by position: the lesson to edit, the student, a third that stays
      // empty in this test, and the id of the lesson to make up for. The student is taken from the
      // loaded state, so it is the one the form's list holds.
      openScreen({std::nullopt, loadedStudentsOf(students->state())->students.front(), std::nullopt, std::nullopt});
      shot(u"shortcut_student_date_time"_s, lang, dark);
      // This lesson lives in memory alone: no row m1 is added, and the edit form is filled from
      // the value passed in. Its origin p1 is a real row from SetUp.
      Session edited;
      edited.id = u"m1"_s;
      edited.studentId = u"s1"_s;
      edited.scheduledAt = at(2024, 3, 10, 16, 15);
      edited.durationMinutes = 90;
      edited.sessionType = SessionType::makeup;
      edited.originSessionId = u"p1"_s;
      edited.sessionPrice = 200;
      edited.notes = u"Chapter 4"_s;
      f = openScreen({edited, std::nullopt, std::nullopt, std::nullopt})->form();
      shot(u"edit_date_time"_s, lang, dark);
      qobject_cast<SessionDateTimeStep*>(f->stepView())->continueButton()->click();
      settle();
      shot(u"edit_details"_s, lang, dark, 1200);

      // Clears the window so the dialogs are drawn over an empty page. The pointer is set to null
      // because the next openScreen or TearDown deletes it again, which does nothing on null.
      delete screen;
      screen = nullptr;
      // Starts at 23:30 and lasts 60 minutes, so it ends at 00:30 the next day. The conflict below
      // runs from 23:00 to midnight, so the two share the half hour before midnight and the dialog
      // has to show times around a change of day.
      Session late;
      late.scheduledAt = at(2024, 3, 10, 23, 30);
      late.durationMinutes = 60;
      SessionConflict a;
      a.startsAt = at(2024, 3, 10, 23, 0);
      a.endsAt = at(2024, 3, 11, 0, 0);
      a.counterpartName = u"Physics"_s;
      a.source = SessionConflictSource::groupSession;
      // The copies keep a's times and differ in source, so one dialog shows a group, a private and
      // a recurring conflict together.
      SessionConflict b = a;
      b.counterpartName = u"Ali"_s;
      b.source = SessionConflictSource::privateSession;
      SessionConflict r = a;
      r.source = SessionConflictSource::recurring;
      SessionConflictDialog::show(window, {a, b, r}, late);
      settle();
      shot(u"conflict_dialog"_s, lang, dark, 800);
      // Dismissed before the next dialog is shown, so that topmost() finds the new one and the two
      // are not pictured on top of each other. The settle after the second show also clears away
      // the first.
      AppDialogOverlay::topmost(window)->dismiss();
      SessionConflictDialog::show(window, {b}, late);
      settle();
      shot(u"conflict_dialog_one"_s, lang, dark, 700);
      AppDialogOverlay::topmost(window)->dismiss();
      settle();
    }
  }
}

}  // namespace
}  // namespace quorvi
