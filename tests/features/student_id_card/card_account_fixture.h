#pragma once

// An opened account registered in the container as a signed-in scope
// would, with a portal page configured and the settings store in a folder
// of the test program's own.
#include "core/database/app_database.h"
#include "core/database/daos/teacher_dao.h"
#include "core/di/service_locator.h"
#include "core/platform/settings_store.h"
#include "core/services/app_link_settings.h"

// The peer's header declares the wait's default limit: it comes first.
#include "backend_peer.h"
#include "future_test_support.h"
#include "schema_fixture.h"
#include "test_support.h"

#include <QSettings>

namespace quorvi::testing {

/// Points the process's settings store at one folder for the whole program
/// (the store is opened once per process) and empties it.
inline QSettings& freshCardSettingsStore() {
  static TempDir folder;
  static const bool pointed = [] {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    return true;
  }();
  (void)pointed;
  QSettings& store = settingsStore();
  store.clear();
  store.sync();
  return store;
}

class CardAccountFixture : public SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    freshCardSettingsStore();
    db = std::shared_ptr<AppDatabase>(open().release());
    sl().pushNewScope(QStringLiteral("card-account-test"));
    sl().registerSingleton<AppDatabase>(db);
    sl().registerSingleton<TeacherDao>(std::shared_ptr<TeacherDao>(db, &db->teacherDao()));
    AppLinkSettings links;
    links.parentPortalPage = QUrl(QStringLiteral("https://portal.quorvi.test/"));
    AppLinkSettings::setCurrent(links);
  }
  void TearDown() override {
    awaitValue(sl().popScope());
    AppLinkSettings::setCurrent({});
    db.reset();
    SchemaFixture::TearDown();
  }

  void addStudent(const QString& id, const QString& name = QStringLiteral("Student")) {
    db->connection().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)", {id, name});
  }
  /// A link row with the given times (seconds since the epoch).
  void addLink(const QString& id, const QString& student, const QString& token, bool active, qint64 created,
               qint64 updated) {
    db->connection().execute(
        "INSERT INTO parent_portal_links (id, student_id, token, permissions, is_active, created_at, updated_at) "
        "VALUES (?, ?, ?, '[]', ?, ?, ?)",
        {id, student, token, active ? 1 : 0, created, updated});
  }

  std::shared_ptr<AppDatabase> db;
};

}  // namespace quorvi::testing
