/*
 * Checks the order of states a notes cubit emits over a real repository and database. Each state
 * is turned into a short text and appended to one list, which the tests compare as a whole.
 * Successful writes reach that list through the repository's live query, so events must be
 * processed before the result shows, while a failed write emits its error at once.
 */
#include "features/notes/presentation/bloc/teacher_notes_cubit.h"

#include "notes_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class TeacherNotesCubitTest : public NotesDatabaseFixture {
protected:
  void SetUp() override {
    NotesDatabaseFixture::SetUp();
    cubit = std::make_unique<TeacherNotesCubit>(repository);
    sub = cubit->listen([this](const TeacherNotesState& s) { states.push_back(describe(s)); });
  }
  // Undone in reverse: the listener, which writes into this fixture, goes first, then the cubit,
  // and the database under them last.
  void TearDown() override {
    sub.cancel();
    cubit.reset();
    NotesDatabaseFixture::TearDown();
  }
  // "loading", "loaded:a,b", "error:<message>".
  static QString describe(const TeacherNotesState& s) {
    if (std::holds_alternative<TeacherNotesInitial>(s)) return u"initial"_s;
    if (std::holds_alternative<TeacherNotesLoading>(s)) return u"loading"_s;
    if (const auto* e = std::get_if<TeacherNotesError>(&s)) return u"error:"_s + e->message;
    QStringList ids;
    // std::get throws on any other alternative; the three checks above have ruled those out. An
    // empty list gives "loaded:" with nothing after it.
    for (const TeacherNote& n : std::get<TeacherNotesLoaded>(s).notes) ids << n.id;
    return u"loaded:"_s + ids.join(u',');
  }

  std::unique_ptr<TeacherNotesCubit> cubit;
  Subscription sub;
  QStringList states;
};

TEST_F(TeacherNotesCubitTest, FollowsTheLiveListWithoutEmittingOnSuccessfulWrites) {
  EXPECT_EQ(describe(cubit->state()), u"initial");
  cubit->loadNotes();
  processEvents();
  EXPECT_EQ(states, (QStringList{u"loading"_s, u"loaded:"_s}));

  cubit->addNote(makeNote(u"a"_s, 1000));
  // The write itself emits nothing; the live list brings the note.
  EXPECT_EQ(states.size(), 2);
  processEvents();
  cubit->addNote(makeNote(u"b"_s, 2000));
  processEvents();
  cubit->togglePin(u"a"_s, true);
  processEvents();
  cubit->deleteNote(u"b"_s);
  processEvents();
  EXPECT_EQ(states, (QStringList{u"loading"_s, u"loaded:"_s, u"loaded:a"_s, u"loaded:b,a"_s, u"loaded:a,b"_s,
                                 u"loaded:a"_s}));

  // Loading again starts over with a fresh subscription.
  cubit->loadNotes();
  processEvents();
  // Skips the six states compared above.
  EXPECT_EQ(states.mid(6), (QStringList{u"loading"_s, u"loaded:a"_s}));
}

TEST_F(TeacherNotesCubitTest, AFailedWriteShowsItsErrorUntilTheTableChanges) {
  cubit->loadNotes();
  processEvents();
  cubit->addNote(makeNote(u"a"_s, 1000));
  processEvents();
  const int dirty = backup.dirty;

  cubit->addNote(makeNote(u"a"_s, 2000));  // the same id again
  // Loading, the empty list, the list with a, and now the error, which is there before any events
  // are processed.
  ASSERT_EQ(states.size(), 4);
  EXPECT_TRUE(states.last().startsWith(u"error:"_s)) << states.last().toStdString();
  // "error:" is six characters, so a longer text means the message is not empty.
  EXPECT_GT(states.last().size(), 6);
  EXPECT_EQ(backup.dirty, dirty);
  processEvents();
  // The refused insert changed no row, so no new list arrives to replace the error.
  EXPECT_TRUE(states.last().startsWith(u"error:"_s));

  // The subscription stayed: the next change brings the list back.
  cubit->addNote(makeNote(u"b"_s, 3000));
  processEvents();
  EXPECT_EQ(states.last(), u"loaded:b,a");
}

TEST_F(TeacherNotesCubitTest, ClosingEndsTheSubscription) {
  cubit->loadNotes();
  processEvents();
  cubit->close();
  // Written past the cubit, so the table does change; a subscription still alive would add
  // "loaded:late" to the states.
  ASSERT_TRUE(repository->addNote(makeNote(u"late"_s, 1000)));
  processEvents();
  cubit->addNote(makeNote(u"late"_s, 1000));  // fails, but a closed holder emits nothing
  EXPECT_EQ(states, (QStringList{u"loading"_s, u"loaded:"_s}));
}

}  // namespace
}  // namespace quorvi::testing
