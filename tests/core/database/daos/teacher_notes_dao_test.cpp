/*
 * Exercises a teacher's notes through a live query and through direct reads of the table. Writes
 * go through the DAO; the checks then either process events and look at the last list delivered,
 * or select the row by SQL to see its stored flags and times. Creation times are small fixed
 * second counts, which makes the expected order exact and any new stamp easy to tell from the old
 * one. The inserts that succeed depend on a teacher with id 1.
 */
#include "core/database/daos/teacher_notes_dao.h"
#include "core/database/database_exceptions.h"

#include "core_dao_fixture.h"

namespace quorvi::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

class TeacherNotesDaoTest : public CoreDaoFixture {
protected:
  TeacherNotesDao& dao() { return db->teacherNotesDao(); }

  // Both times get the same value, so a later difference between them shows that a write restamped
  // the note.
  void addNote(const QString& id, bool pinned, qint64 createdAt) {
    TeacherNotesCompanion n;
    n.id = id;
    n.teacherId = QStringLiteral("1");
    n.content = QStringLiteral("text ") + id;
    n.isPinned = pinned;
    n.createdAt = QDateTime::fromSecsSinceEpoch(createdAt);
    n.updatedAt = QDateTime::fromSecsSinceEpoch(createdAt);
    dao().insertNote(n);
  }
  static QStringList ids(const std::vector<TeacherNoteData>& notes) {
    QStringList out;
    for (const auto& n : notes) out << n.id;
    return out;
  }
};

TEST_F(TeacherNotesDaoTest, StreamOrdersPinnedFirstAndEmitsOnlyAfterCommits) {
  std::vector<QStringList> emitted;
  // The list is declared before the subscription and so outlives it, which the callback needs
  // because it holds the list by reference.
  const Subscription sub = dao().watchAllNotes().listen([&](const auto& notes) { emitted.push_back(ids(notes)); });
  processEvents();
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_TRUE(emitted.back().isEmpty());

  addNote(QStringLiteral("old-pinned"), true, 1000);
  addNote(QStringLiteral("new-pinned"), true, 2000);
  addNote(QStringLiteral("newest-unpinned"), false, 3000);
  processEvents();
  // Pinned notes come first, newest first within each group: 2000, then 1000, then the unpinned
  // 3000. Just the last emission is compared, so the three inserts may arrive separately or
  // together.
  EXPECT_EQ(emitted.back(), (QStringList{u"new-pinned"_s, u"old-pinned"_s, u"newest-unpinned"_s}));

  // A rolled-back write emits nothing.
  const size_t before = emitted.size();
  try {
    c().transaction([&] {
      // The exception undoes this delete, which is why the note is still listed in the later
      // expectations.
      dao().deleteNote(QStringLiteral("old-pinned"));
      throw std::runtime_error("abort");
    });
  } catch (const std::runtime_error&) {
  }
  processEvents();
  EXPECT_EQ(emitted.size(), before);

  // With all three pinned, creation time alone decides the order: 3000, 2000, 1000.
  EXPECT_EQ(dao().togglePin(QStringLiteral("newest-unpinned"), true), 1);
  processEvents();
  EXPECT_EQ(emitted.back(), (QStringList{u"newest-unpinned"_s, u"new-pinned"_s, u"old-pinned"_s}));

  EXPECT_EQ(dao().deleteNote(QStringLiteral("new-pinned")), 1);
  processEvents();
  EXPECT_EQ(emitted.back(), (QStringList{u"newest-unpinned"_s, u"old-pinned"_s}));
}

TEST_F(TeacherNotesDaoTest, DeleteIsSoftAndKeepsUpdatedAt) {
  addNote(QStringLiteral("n"), false, 1000);
  EXPECT_EQ(dao().deleteNote(QStringLiteral("n")), 1);
  const auto row = c().selectFirst(TeacherNotesTable::instance(), "SELECT * FROM teacher_notes WHERE id = 'n'");
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->isDeleted);
  EXPECT_TRUE(row->deletedAt);
  // The delete records its time in deletedAt alone.
  EXPECT_EQ(row->updatedAt.toSecsSinceEpoch(), 1000);
}

TEST_F(TeacherNotesDaoTest, TogglePinWritesTheGivenFlagAndStampsUpdatedAt) {
  addNote(QStringLiteral("n"), true, 1000);
  // The note is already pinned, so a flip would unpin it. Writing the same flag again still counts
  // as one changed row.
  EXPECT_EQ(dao().togglePin(QStringLiteral("n"), true), 1);
  const auto row = c().selectFirst(TeacherNotesTable::instance(), "SELECT * FROM teacher_notes WHERE id = 'n'");
  EXPECT_TRUE(row->isPinned);
  EXPECT_GT(row->updatedAt.toSecsSinceEpoch(), 1000);
  EXPECT_EQ(row->createdAt.toSecsSinceEpoch(), 1000);
}

TEST_F(TeacherNotesDaoTest, UnknownIdsChangeNothing) {
  EXPECT_EQ(dao().togglePin(QStringLiteral("none"), true), 0);
  EXPECT_EQ(dao().deleteNote(QStringLiteral("none")), 0);
  TeacherNotesCompanion n;
  n.id = QStringLiteral("none");
  n.teacherId = QStringLiteral("1");
  n.content = QStringLiteral("x");
  EXPECT_FALSE(dao().updateNote(n));
  // An update of an unknown id must not fall back to inserting the note.
  EXPECT_EQ(rows(QStringLiteral("teacher_notes")), 0);
}

TEST_F(TeacherNotesDaoTest, UpdateReplacesTheWholeNote) {
  addNote(QStringLiteral("n"), true, 1000);
  TeacherNotesCompanion n;
  n.id = QStringLiteral("n");
  n.teacherId = QStringLiteral("1");
  n.content = QStringLiteral("edited");
  n.title = std::optional<QString>(QStringLiteral("t"));
  EXPECT_TRUE(dao().updateNote(n));
  const auto row = c().selectFirst(TeacherNotesTable::instance(), "SELECT * FROM teacher_notes WHERE id = 'n'");
  EXPECT_EQ(row->content, u"edited");
  EXPECT_EQ(row->title, u"t");
  EXPECT_FALSE(row->isPinned);  // absent: back to its default
}

TEST_F(TeacherNotesDaoTest, BadInsertsWriteNothing) {
  TeacherNotesCompanion noContent;
  noContent.teacherId = QStringLiteral("1");
  // The absent content is reported as invalid data, while the unknown teacher below is refused by
  // SQLite when the statement runs.
  EXPECT_THROW(dao().insertNote(noContent), InvalidDataException);
  TeacherNotesCompanion noTeacher;
  noTeacher.teacherId = QStringLiteral("missing");
  noTeacher.content = QStringLiteral("x");
  EXPECT_THROW(dao().insertNote(noTeacher), SqliteException);
  EXPECT_EQ(rows(QStringLiteral("teacher_notes")), 0);
}

}  // namespace
}  // namespace quorvi::testing
