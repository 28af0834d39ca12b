/*
 * Checks the notes repository against a real account database: the order of its live list, what a
 * write stores, how failures are reported and what deletion leaves behind. Writes return a result
 * that tests as true on success and otherwise holds the error. The live list delivers while events
 * are processed, so each check of it follows processEvents(), whereas direct queries see a write
 * immediately. A counting backup records which writes mark the account as changed.
 */
#include "features/notes/data/teacher_notes_repository_impl.h"

#include "core/database/database_connection.h"

#include "notes_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class TeacherNotesRepositoryImplTest : public NotesDatabaseFixture {
protected:
  static QStringList ids(const std::vector<TeacherNote>& notes) {
    QStringList out;
    for (const TeacherNote& n : notes) out << n.id;
    return out;
  }
};

TEST_F(TeacherNotesRepositoryImplTest, TheLiveListKeepsPinnedFirstThenNewestCreated) {
  std::vector<std::vector<TeacherNote>> lists;
  // Keeps each delivered list. Later checks read the last one, so they do not depend on how many
  // deliveries a run of writes causes.
  const Subscription sub = repository->watchAllNotes().listen([&](const auto& notes) { lists.push_back(notes); });
  processEvents();
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(lists.back().empty());

  ASSERT_TRUE(repository->addNote(makeNote(u"old"_s, 1000)));
  ASSERT_TRUE(repository->addNote(makeNote(u"mid"_s, 2000)));
  ASSERT_TRUE(repository->addNote(makeNote(u"new"_s, 3000)));
  processEvents();
  EXPECT_EQ(ids(lists.back()), (QStringList{u"new"_s, u"mid"_s, u"old"_s}));

  // Pinning moves a note to the head; among pinned notes the newest leads.
  ASSERT_TRUE(repository->togglePin(u"old"_s, true));
  processEvents();
  EXPECT_EQ(ids(lists.back()), (QStringList{u"old"_s, u"new"_s, u"mid"_s}));
  ASSERT_TRUE(repository->togglePin(u"mid"_s, true));
  processEvents();
  // Both are pinned now, and mid (2000) was created after old (1000).
  EXPECT_EQ(ids(lists.back()), (QStringList{u"mid"_s, u"old"_s, u"new"_s}));

  // An edit stamps updated_at only: the place stays.
  TeacherNote edited = lists.back()[2];
  edited.content = u"edited"_s;
  edited.updatedAt = QDateTime::fromSecsSinceEpoch(9000);
  ASSERT_TRUE(repository->updateNote(edited));
  processEvents();
  EXPECT_EQ(ids(lists.back()), (QStringList{u"mid"_s, u"old"_s, u"new"_s}));
  EXPECT_EQ(lists.back()[2].content, u"edited");

  // Unpinned, a note goes back among the others by creation time.
  ASSERT_TRUE(repository->togglePin(u"mid"_s, false));
  processEvents();
  EXPECT_EQ(ids(lists.back()), (QStringList{u"old"_s, u"new"_s, u"mid"_s}));
}

TEST_F(TeacherNotesRepositoryImplTest, EveryValueRoundTripsAndNoTitleStaysNone) {
  TeacherNote plain = makeNote(u"plain"_s, 1000);
  plain.color = QString();  // the plain palette entry
  TeacherNote full = makeNote(u"full"_s, 2000, true, u"Shopping"_s);
  full.color = u"#FFCDD2"_s;
  // Differs from the creation time of 2000, so the two stamps cannot be swapped unnoticed.
  full.updatedAt = QDateTime::fromSecsSinceEpoch(2500);
  full.isSynced = true;
  for (const TeacherNote& n : {plain, full}) {
    const auto added = repository->addNote(n);
    ASSERT_TRUE(added) << added.error().message().toStdString();
    EXPECT_EQ(*added, n);
  }
  std::vector<TeacherNote> got;
  const Subscription sub = repository->watchAllNotes().listen([&](const auto& notes) { got = notes; });
  processEvents();
  ASSERT_EQ(got.size(), 2u);
  // Added second but listed first, being pinned.
  EXPECT_EQ(got[0], full);
  EXPECT_EQ(got[1], plain);
  EXPECT_EQ(got[1].title, std::nullopt);
  EXPECT_EQ(got[1].color, std::optional<QString>(QString()));
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM teacher_notes WHERE title IS NULL AND color = ''"_s), 1);

  // Removing the title on an edit stores none.
  TeacherNote untitled = full;
  untitled.title = std::nullopt;
  ASSERT_TRUE(repository->updateNote(untitled));
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM teacher_notes WHERE id = 'full' AND title IS NULL"_s), 1);
  // Two adds and one update, each marking the backup once.
  EXPECT_EQ(backup.dirty, 3);
}

TEST_F(TeacherNotesRepositoryImplTest, AFailedWriteIsADatabaseFailureAndMarksNoBackup) {
  ASSERT_TRUE(repository->addNote(makeNote(u"n"_s, 1000)));
  ASSERT_EQ(backup.dirty, 1);

  // Two ways to be refused: an id already in the table, and a teacher who has no row. makeNote's
  // default teacher "1" does exist, so the id is the sole fault of the first.
  TeacherNote noTeacher = makeNote(u"orphan"_s, 2000);
  noTeacher.teacherId = u"missing"_s;
  for (const TeacherNote& bad : {makeNote(u"n"_s, 2000), noTeacher}) {
    const auto r = repository->addNote(bad);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().is<DatabaseFailure>()) << r.error().message().toStdString();
    EXPECT_FALSE(r.error().message().isEmpty());
  }
  EXPECT_EQ(backup.dirty, 1);
  // storedIds() reads the whole table, so this also shows that neither refused note left a row.
  EXPECT_EQ(storedIds(), QStringList{u"n"_s});
}

TEST_F(TeacherNotesRepositoryImplTest, DeletionIsSoftAndAnUnknownIdIsNoError) {
  ASSERT_TRUE(repository->addNote(makeNote(u"keep"_s, 1000)));
  ASSERT_TRUE(repository->addNote(makeNote(u"gone"_s, 2000)));
  std::vector<TeacherNote> got;
  const Subscription sub = repository->watchAllNotes().listen([&](const auto& notes) { got = notes; });
  processEvents();
  ASSERT_EQ(got.size(), 2u);

  ASSERT_TRUE(repository->deleteNote(u"gone"_s));
  processEvents();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, u"keep");
  // Asked of the table directly, because the live list leaves deleted notes out while their rows
  // remain.
  const auto row = c().selectFirst(TeacherNotesTable::instance(), "SELECT * FROM teacher_notes WHERE id = 'gone'");
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->isDeleted);
  EXPECT_TRUE(row->deletedAt.has_value());
  // Still makeNote's stamp: deletion sets deleted_at and leaves updated_at alone.
  EXPECT_EQ(row->updatedAt.toSecsSinceEpoch(), 2000);

  // A note gone meanwhile: replacing or pinning it changes nothing.
  TeacherNote ghost = makeNote(u"ghost"_s, 3000);
  // Success here means the statement ran, not that a row matched. The ids below show that updating
  // an unknown note does not insert it.
  EXPECT_TRUE(repository->updateNote(ghost));
  EXPECT_TRUE(repository->togglePin(u"ghost"_s, true));
  EXPECT_EQ(storedIds(), (QStringList{u"gone"_s, u"keep"_s}));
}

}  // namespace
}  // namespace quorvi::testing
