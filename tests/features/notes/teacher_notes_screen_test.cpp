/*
 * Drives the notes screen as a user would, with mouse clicks on a shown window, over a real
 * repository and database. A click reaches the cubit and then the repository, and the live list
 * brings the change back to the screen, so each step is followed by settle() before anything is
 * checked. Dialogs and sheets are found through the topmost overlay. The last test also renders
 * the screen and its sheet to images in both languages and themes.
 */
#include "features/notes/presentation/pages/teacher_notes_screen.h"

#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/error_states/app_error_state.h"
#include "features/notes/presentation/bloc/teacher_notes_cubit.h"
#include "features/notes/presentation/widgets/add_edit_note_bottom_sheet.h"
#include "features/notes/presentation/widgets/teacher_notes_list_view.h"

#include "notes_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class TeacherNotesScreenTest : public NotesWidgetFixture {
protected:
  // Builds a fresh window, screen and cubit over the fixture's repository, so notes stored
  // beforehand are listed. A window from an earlier call is destroyed here together with its
  // screen, which makes pointers taken from it invalid.
  TeacherNotesScreen* openScreen(bool english = true, QSize size = {1000, 720}) {
    window = std::make_unique<QWidget>();
    // The window counts as shown, so visibility checks and clicks work, without appearing on the
    // desktop.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->setLocale(english ? QLocale(QLocale::English) : QLocale(QLocale::Arabic));
    window->setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
    window->resize(size);
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    TeacherNotesScreen::Dependencies deps;
    deps.cubit = std::make_unique<TeacherNotesCubit>(repository);
    deps.back = [this] { ++backs; };
    screen = new TeacherNotesScreen(std::move(deps), window.get());
    column->addWidget(screen);
    window->show();
    QApplication::setActiveWindow(window.get());
    processEvents(4);
    return screen;
  }
  // Lets queued work run: live list deliveries, sheets opening or closing and the rebuilding of
  // the body.
  void settle() { processEvents(4); }
  // Null when nothing is open or when something other than a question is on top. Ask again after
  // each step instead of keeping the pointer, as answering closes the dialog.
  ConfirmationDialog* question() const {
    AppDialogOverlay* top = AppDialogOverlay::topmost(window.get());
    return top != nullptr ? qobject_cast<ConfirmationDialog*>(top->content()) : nullptr;
  }
  // One layer deeper than question(): the overlay holds the bottom sheet, and that holds the note
  // form.
  AddEditNoteBottomSheet* sheet() const {
    AppDialogOverlay* top = AppDialogOverlay::topmost(window.get());
    if (top == nullptr) return nullptr;
    auto* bottom = qobject_cast<AppBottomSheet*>(top->content());
    return bottom ? qobject_cast<AddEditNoteBottomSheet*>(bottom->content()) : nullptr;
  }
  // Empty also when the body is no list, as in the empty and error states; check list() first
  // where the difference matters.
  QStringList listed() const {
    QStringList ids;
    if (screen->list()) {
      for (const TeacherNote& n : screen->list()->notes()) ids << n.id;
    }
    return ids;
  }
  // Stores four notes that differ in pin, title, colour, length and script. A failed ASSERT in
  // here leaves this helper but not the calling test.
  void addSamples() {
    TeacherNote pinned = makeNote(u"pinned"_s, 5000, true, u"Parents' meeting"_s);
    pinned.content = u"Thursday 6 pm: results of the monthly test and the trip."_s;
    pinned.color = u"#FFF9C4"_s;
    TeacherNote plain = makeNote(u"plain"_s, 4000);
    plain.content = u"Ask Omar about the missed homework."_s;
    plain.color = QString();
    // Five lines, one more than a card shows.
    TeacherNote longNote = makeNote(u"long"_s, 3000, false, u"Revision plan"_s);
    longNote.content = u"1. Algebra review\n2. Geometry sheet\n3. Past paper 2024\n4. Mock exam\n5. Corrections"_s;
    longNote.color = u"#BBDEFB"_s;
    TeacherNote arabic = makeNote(u"arabic"_s, 2000, false, u"ملاحظة"_s);
    arabic.content = u"إحضار أوراق الامتحان يوم الأحد، وتذكير أولياء الأمور بموعد الرحلة."_s;
    arabic.color = u"#C8E6C9"_s;
    // Written over the last days, a few hours apart.
    const QDateTime base(QDate(2026, 12, 1), QTime(8, 0));
    // Taken by value because the elements of the braced list are const and the stamps are
    // rewritten. The small numbers become offsets of 30 seconds each: 5000 is 41 h 40 min after
    // the base, 4000 is 33 h 20 min, so the notes lie 8 h 20 min apart and keep their order.
    for (TeacherNote n : {pinned, plain, longNote, arabic}) {
      n.createdAt = n.updatedAt = base.addSecs(n.createdAt.toSecsSinceEpoch() * 30);
      ASSERT_TRUE(repository->addNote(n));
    }
  }

  TeacherNotesScreen* screen = nullptr;
  int backs = 0;
};

TEST_F(TeacherNotesScreenTest, AnEmptyNotebookInvitesTheFirstNoteAndTheButtonOpensTheSheet) {
  openScreen();
  auto* empty = qobject_cast<AppEmptyState*>(screen->body());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->titleText()->text(), u"No notes found. Add your first note now!");
  EXPECT_EQ(screen->addButton()->label(), u"Add Note");
  EXPECT_TRUE(screen->addButton()->isVisible());

  QTest::mouseClick(screen->addButton(), Qt::LeftButton);
  settle();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->findChild<StyledText*>(u"NoteSheetHeading"_s)->text(), u"Add Note");
  sheet()->contentInput()->setPlainText(u"First note"_s);
  QTest::mouseClick(sheet()->findChild<AppButton*>(u"NoteSaveButton"_s), Qt::LeftButton);
  settle();
  // Saving closes the sheet, and the new note turns the empty state into a list.
  EXPECT_EQ(sheet(), nullptr);
  ASSERT_NE(screen->list(), nullptr);
  ASSERT_EQ(screen->list()->notes().size(), 1u);
  EXPECT_EQ(screen->list()->notes()[0].content, u"First note");
}

TEST_F(TeacherNotesScreenTest, CardsOpenPinAndDeleteAfterTheQuestion) {
  addSamples();
  openScreen();
  ASSERT_NE(screen->list(), nullptr);
  EXPECT_EQ(listed(), (QStringList{u"pinned"_s, u"plain"_s, u"long"_s, u"arabic"_s}));

  // The pin of the last card pins it: it moves among the pinned, newest first.
  TeacherNotesListView* list = screen->list();
  // The click goes to the viewport at a point the view works out for the button, as pin and trash
  // are parts of a card and not widgets. Index 3 is "arabic".
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->buttonCentre(3, TeacherNoteCard::Part::pin));
  settle();
  EXPECT_EQ(listed(), (QStringList{u"pinned"_s, u"arabic"_s, u"plain"_s, u"long"_s}));
  // Unpins "pinned". It now heads the unpinned notes because it was created last, and "arabic" is
  // left as the sole pinned one.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->buttonCentre(0, TeacherNoteCard::Part::pin));
  settle();
  EXPECT_EQ(listed(), (QStringList{u"arabic"_s, u"pinned"_s, u"plain"_s, u"long"_s}));

  // Delete asks first, its buttons in Arabic; cancel keeps the note.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->buttonCentre(2, TeacherNoteCard::Part::remove));
  settle();
  ASSERT_NE(question(), nullptr);
  EXPECT_EQ(question()->cancelButton()->label(), u"إلغاء");
  EXPECT_EQ(question()->confirmButton()->label(), u"حذف");
  EXPECT_TRUE(question()->isDestructive());
  question()->cancelButton()->click();
  settle();
  EXPECT_EQ(listed().size(), 4);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->buttonCentre(2, TeacherNoteCard::Part::remove));
  settle();
  ASSERT_NE(question(), nullptr);
  question()->confirmButton()->click();
  settle();
  EXPECT_EQ(listed(), (QStringList{u"arabic"_s, u"pinned"_s, u"long"_s}));
  // The row stays in the table, marked as deleted.
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM teacher_notes WHERE id = 'plain' AND is_deleted = 1"_s), 1);

  // A tap on the card opens it in the sheet.
  const QRect card = list->cardRect(2);
  // This offset from the corner falls on the card's body, clear of its pin and trash buttons.
  // Index 2 is now "long", titled "Revision plan".
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, card.topLeft() + QPoint(40, 30));
  settle();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->findChild<StyledText*>(u"NoteSheetHeading"_s)->text(), u"Edit Note");
  EXPECT_EQ(sheet()->titleInput()->text(), u"Revision plan");
  EXPECT_TRUE(sheet()->contentInput()->toPlainText().endsWith(u"5. Corrections"_s));
}

TEST_F(TeacherNotesScreenTest, AFailedWriteReplacesTheListWithItsError) {
  addSamples();
  openScreen();
  // Goes through the cubit, which turns the failure into an error state; the repository would just
  // return it to the caller.
  screen->cubit().addNote(makeNote(u"pinned"_s, 9000));  // an id already taken
  settle();
  auto* error = qobject_cast<AppErrorState*>(screen->body());
  ASSERT_NE(error, nullptr);
  // There is nothing to press: the list returns with the next change to the table, made below.
  EXPECT_EQ(error->retryButton(), nullptr);
  ASSERT_TRUE(repository->addNote(makeNote(u"next"_s, 9000)));
  settle();
  ASSERT_NE(screen->list(), nullptr);
  // "next" is unpinned and its stamp of 9000 seconds after the epoch is older than all samples, so
  // the pinned note still leads.
  EXPECT_EQ(listed().first(), u"pinned");
}

TEST_F(TeacherNotesScreenTest, LooksInBothLanguagesAndThemes) {
  addSamples();
  for (const bool dark : {false, true}) {
    for (const bool english : {true, false}) {
      // Set before the screen is built, so that its widgets are created in this language and
      // theme.
      uikit::useTheme(english, dark);
      openScreen(english, {1000, 760});
      const QString look = (english ? u"en"_s : u"ar"_s) + (dark ? u"_dark"_s : u"_light"_s);
      EXPECT_EQ(screen->findChild<StyledText*>(u"TeacherNotesTitle"_s)->text(), english ? u"My Notes"_s : u"ملاحظاتي"_s);
      renderToPng(*window, screenshotPath(u"teacher_notes_"_s + look + u".png"_s));
      // Index 2 is the long note, so the sheet is pictured with a title, a colour and several
      // lines.
      screen->openSheet(screen->list()->notes()[2]);
      settle();
      renderToPng(*window, screenshotPath(u"teacher_note_sheet_"_s + look + u".png"_s));
      // Takes the open sheet down with the window, before the next pass changes the theme.
      window.reset();
      settle();
    }
  }
  // The empty notebook in Arabic.
  uikit::useTheme(false, false);
  // Deleted through the repository while no window is open; the screen built next finds no notes
  // and starts on its empty state.
  for (const QString& id : {u"pinned"_s, u"plain"_s, u"long"_s, u"arabic"_s}) ASSERT_TRUE(repository->deleteNote(id));
  openScreen(false);
  renderToPng(*window, screenshotPath(u"teacher_notes_empty_ar.png"_s));
}

}  // namespace
}  // namespace quorvi::testing
