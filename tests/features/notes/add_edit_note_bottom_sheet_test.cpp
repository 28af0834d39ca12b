/*
 * Drives the note sheet as a user would, filling its fields and clicking its save button, then
 * checks what the cubit and the database hold. The fixture opens the sheet in an off-screen window
 * with a fixed clock and id, so a saved note can be compared as a whole value. A save goes from
 * the sheet through the cubit to the repository, and the tests read it back from the cubit's
 * loaded state. Events are processed after opening and after saving, because the results are read
 * straight afterwards.
 */
#include "features/notes/presentation/widgets/add_edit_note_bottom_sheet.h"

#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "features/notes/presentation/bloc/teacher_notes_cubit.h"

#include "notes_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

const QDateTime kNoteNow(QDate(2026, 12, 7), QTime(16, 50));

class AddEditNoteBottomSheetTest : public NotesWidgetFixture {
protected:
  void SetUp() override {
    NotesWidgetFixture::SetUp();
    window = std::make_unique<QWidget>();
    // Lets the window count as shown, so visibility checks and clicks work, without it appearing
    // on the screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(900, 800);
    window->show();
    cubit = std::make_shared<TeacherNotesCubit>(repository);
    cubit->loadNotes();
    processEvents();
  }
  void TearDown() override {
    // The window goes first, taking the sheets it parents with it, and pending deletions run
    // before the cubit and then the base fixture are taken down.
    window.reset();
    processEvents();
    cubit.reset();
    NotesWidgetFixture::TearDown();
  }
  // Without a note the sheet creates one; with a note it edits that one. The sheet pointer is
  // renewed here, so save() acts on the sheet opened last.
  AppBottomSheet* open(std::optional<TeacherNote> note = std::nullopt) {
    AddEditNoteBottomSheet::Dependencies deps;
    deps.clock = [] { return kNoteNow; };
    deps.newId = [] { return u"new-id"_s; };
    AppBottomSheet* shown = AddEditNoteBottomSheet::show(window.get(), cubit, std::move(note), deps);
    processEvents();
    sheet = qobject_cast<AddEditNoteBottomSheet*>(shown->content());
    return shown;
  }
  void save() {
    QTest::mouseClick(sheet->findChild<QPushButton*>(u"NoteSaveButton"_s), Qt::LeftButton);
    processEvents();
  }
  // A state other than loaded gives an empty list, so check the size before taking an element.
  [[nodiscard]] std::vector<TeacherNote> shown() const {
    const auto* loaded = std::get_if<TeacherNotesLoaded>(&cubit->state());
    return loaded ? loaded->notes : std::vector<TeacherNote>{};
  }

  std::shared_ptr<TeacherNotesCubit> cubit;
  QPointer<AddEditNoteBottomSheet> sheet;
};

TEST_F(AddEditNoteBottomSheetTest, ANewNoteWithABlankTitleIsStoredWithoutOne) {
  QPointer<AppBottomSheet> s = open();
  sheet->titleInput()->setText(u"   "_s);
  sheet->contentInput()->setPlainText(u"  Bring the exam papers \n"_s);
  EXPECT_EQ(sheet->selectedColor(), std::nullopt);
  save();
  // Closing may have deleted the sheet already or just hidden it; both count as closed.
  EXPECT_TRUE(s.isNull() || !s->isVisible());
  ASSERT_EQ(shown().size(), 1u);
  const TeacherNote n = shown()[0];
  EXPECT_EQ(n, (TeacherNote{.id = u"new-id"_s, .teacherId = u"1"_s, .title = std::nullopt,
                            .content = u"Bring the exam papers"_s, .color = std::nullopt, .isPinned = false,
                            .createdAt = kNoteNow, .updatedAt = kNoteNow, .isDeleted = false,
                            .deletedAt = std::nullopt, .isSynced = false}));
  EXPECT_EQ(backup.dirty, 1);
}

// Content of blanks and line breaks counts as empty. The refusal must keep the typed title and
// store nothing, in the cubit or in the table.
TEST_F(AddEditNoteBottomSheetTest, AnEmptyContentIsRefusedAndTheSheetStays) {
  QPointer<AppBottomSheet> s = open();
  sheet->titleInput()->setText(u"Groceries"_s);
  sheet->contentInput()->setPlainText(u" \n  "_s);
  save();
  ASSERT_FALSE(s.isNull());
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(sheet->titleInput()->text(), u"Groceries");
  AppSnackBarNotice* notice = AppSnackBarHost::of(sheet).current();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->message(), u"محتوى الملاحظة مطلوب");
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM teacher_notes"_s), 0);
}

TEST_F(AddEditNoteBottomSheetTest, AnEditKeepsWhatItDoesNotChangeAndCanDropTheTitle) {
  TeacherNote stored = makeNote(u"n1"_s, 1000, true, u"Old title"_s);
  // Set so that the comparison below also shows that an edit leaves this flag as it was.
  stored.isSynced = true;
  ASSERT_TRUE(repository->addNote(stored));
  processEvents();

  open(stored);
  EXPECT_EQ(sheet->titleInput()->text(), u"Old title");
  EXPECT_EQ(sheet->contentInput()->toPlainText(), stored.content);
  EXPECT_EQ(sheet->selectedColor(), std::nullopt);  // stored without a colour: no swatch
  sheet->titleInput()->clear();
  sheet->contentInput()->setPlainText(u"New text"_s);
  // Choosing the plain entry stores an empty colour, which differs from having none: nullopt
  // selects no swatch, while the empty value selects this one when the note is opened again.
  QTest::mouseClick(sheet->swatch(QString()), Qt::LeftButton);  // the plain entry
  EXPECT_EQ(sheet->selectedColor(), std::optional<QString>(QString()));
  save();
  ASSERT_EQ(shown().size(), 1u);
  TeacherNote expected = stored;
  expected.title = std::nullopt;
  expected.content = u"New text"_s;
  expected.color = QString();
  expected.updatedAt = kNoteNow;
  EXPECT_EQ(shown()[0], expected);

  open(shown()[0]);
  EXPECT_EQ(sheet->selectedColor(), std::optional<QString>(QString()));
  QTest::mouseClick(sheet->swatch(u"#BBDEFB"_s), Qt::LeftButton);
  save();
  EXPECT_EQ(shown()[0].color, std::optional<QString>(u"#BBDEFB"_s));
}

}  // namespace
}  // namespace quorvi::testing
