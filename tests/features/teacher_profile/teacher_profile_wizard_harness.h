/*
 * Builds a real wizard whose every outside dependency is a value or a recorder that the test can
 * reach. A test sets the public fields and may prepare rows with `sql`, then calls `open`, and
 * afterwards reads the recorded pops, routes and notices.
 */
#pragma once

// The real wizard over a temporary account database, settings file and
// documents folder, shown in an offscreen window, with its navigation and
// image picker recorded.
#include "core/database/app_database.h"
#include "core/platform/app_directories.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "features/teacher_profile/presentation/widgets/teacher_profile_wizard.h"
#include "recording_image_picker.h"
#include "test_support.h"

#include <QSettings>
#include <QVBoxLayout>
#include <QWidget>

#include <any>
#include <memory>

namespace quorvi::testing {

class TeacherProfileWizardHarness {
public:
  // Members are initialized before this body runs, so the documents path already points to the
  // temporary folder when the database is opened.
  TeacherProfileWizardHarness() {
    db = AppDatabase::forUser(QStringLiteral("teacher1"));
    db->connection().ensureOpen();
  }
  ~TeacherProfileWizardHarness() {
    // The wizard is a child of the window, and both have an owning pointer. Deleting it first
    // removes it from the window; the other way round it would be deleted twice. The database
    // closes last because the wizard may use it until then.
    wizard.reset();
    window.reset();
    db->close();
  }

  void sql(const char* statement) { db->connection().execute(statement); }

  /// Opens the wizard in `mode` and waits for its load.
  TeacherProfileWizard& open(TeacherProfileWizardMode mode) {
    TeacherProfileWizard::Dependencies d;
    // Asked anew at each call, so a test can set `databaseGone` after `open` to make the database
    // vanish in the middle of its work.
    d.database = [this]() -> AppDatabase* { return databaseGone ? nullptr : db.get(); };
    d.settings = &settings;
    d.currentUser = [this] { return user; };
    d.imagePicker = picker;
    d.documentsFolder = [this] { return dir.path(); };
    // A fixed clock makes any name or timestamp derived from it predictable.
    d.nowMs = [] { return qint64(1700000000123); };
    d.canPop = [this] { return canPop; };
    d.pop = [this](std::any result) {
      ++pops;
      // A pop without a result counts as false; a result of another type than bool would make the
      // cast throw.
      poppedWithTrue = result.has_value() && std::any_cast<bool>(result);
    };
    d.go = [this](const QString& location) { wentTo << location; };
    window = std::make_unique<QWidget>();
    window->resize(size);
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    wizard = std::make_unique<TeacherProfileWizard>(mode, std::move(d), window.get());
    column->addWidget(wizard.get());
    window->show();
    processEvents(5);
    return *wizard;
  }

  [[nodiscard]] QString snackMessage() const {
    AppSnackBarNotice* notice = AppSnackBarHost::of(window.get()).current();
    return notice ? notice->message() : QString();
  }

  // `documents` and `settings` take their paths from `dir`, so it has to stay the first member.
  TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
  std::unique_ptr<AppDatabase> db;
  std::optional<IdentityUser> user;
  std::shared_ptr<RecordingImagePicker> picker = std::make_shared<RecordingImagePicker>();
  bool databaseGone = false;
  bool canPop = true;
  int pops = 0;
  bool poppedWithTrue = false;
  QStringList wentTo;
  QSize size{900, 900};
  std::unique_ptr<QWidget> window;
  std::unique_ptr<TeacherProfileWizard> wizard;
};

}  // namespace quorvi::testing
