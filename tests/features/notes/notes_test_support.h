#pragma once

// What the notes tests share: an account database through the real
// migrations, the repository over it with a counting backup, and notes.
#include "core/database/daos/teacher_notes_dao.h"
#include "core/di/account_maintenance_services.h"
#include "features/notes/data/teacher_notes_repository_impl.h"

#include "../../core/database/daos/core_dao_fixture.h"
#include "../../core/widgets/motion/ui_kit_test_support.h"

#include <memory>

namespace quorvi::testing {

class CountingNotesBackup final : public MaintenanceCloudBackup {
public:
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { ++dirty; }
  int dirty = 0;
};

inline TeacherNote makeNote(const QString& id, qint64 createdAt, bool pinned = false,
                            std::optional<QString> title = std::nullopt) {
  TeacherNote n;
  n.id = id;
  n.teacherId = QStringLiteral("1");
  n.title = std::move(title);
  n.content = QStringLiteral("Text of ") + id;
  n.isPinned = pinned;
  n.createdAt = QDateTime::fromSecsSinceEpoch(createdAt);
  n.updatedAt = n.createdAt;
  return n;
}

class NotesDatabaseFixture : public CoreDaoFixture {
protected:
  void SetUp() override {
    CoreDaoFixture::SetUp();
    repository = std::make_shared<TeacherNotesRepositoryImpl>(db->teacherNotesDao(), &backup);
  }
  [[nodiscard]] QStringList storedIds() {
    QStringList ids;
    for (const auto& row : c().select(TeacherNotesTable::instance(), "SELECT * FROM teacher_notes ORDER BY id")) {
      ids << row.id;
    }
    return ids;
  }

  CountingNotesBackup backup;
  std::shared_ptr<TeacherNotesRepositoryImpl> repository;
};

/// The same database with the app's fonts and theme (English light),
/// motion off, and room for a shown window.
class NotesWidgetFixture : public NotesDatabaseFixture {
protected:
  void SetUp() override {
    NotesDatabaseFixture::SetUp();
    AppFonts::registerBundledFonts();
    ReduceMotion::setEnabled(true);
    uikit::useTheme(true, false);
  }
  void TearDown() override {
    window.reset();
    processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReduceMotion::setEnabled(false);
    uikit::useTheme(false, false);
    NotesDatabaseFixture::TearDown();
  }

  std::unique_ptr<QWidget> window;
};

}  // namespace quorvi::testing
