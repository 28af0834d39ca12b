#include "core/startup/existing_account_probe.h"

#include "core/database/app_database.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/migration/seed_data.h"
#include "core/database/user_database_health.h"
#include "core/utils/log.h"

#include <QSettings>

#include <exception>

namespace quorvi {

namespace {

bool flagged(const QSettings& settings) {
  return settings.value(QLatin1String(ExistingAccountProbe::kHasSetupProfileKey)).toBool() ||
         settings.value(QLatin1String(ExistingAccountProbe::kIsSetupCompleteKey)).toBool();
}

bool databaseHasProfile(AppDatabase& db) {
  // Every new database starts with a teacher row named by the placeholder;
  // only a name the teacher gave counts, so a new account meets the set-up.
  if (const auto teacher = db.teacherDao().getTeacher();
      teacher && teacher->name.trimmed().size() >= 2 && teacher->name.trimmed() != defaultTeacherName()) {
    return true;
  }
  // Deleted rows count too: someone who once added a student has set up.
  const auto rows = db.connection().scalar(
      "SELECT (SELECT COUNT(*) FROM students) + (SELECT COUNT(*) FROM student_groups)");
  return rows && rows->toInt64() > 0;
}

}  // namespace

bool ExistingAccountProbe::hasProfile(QSettings& settings, const std::function<AppDatabase*()>& database) {
  try {
    if (flagged(settings)) return true;
    const auto& lookup = database ? database : userDatabaseHooks().registeredDatabase;
    AppDatabase* db = lookup ? lookup() : nullptr;
    if (!db || !databaseHasProfile(*db)) return false;
    settings.setValue(QLatin1String(kHasSetupProfileKey), true);
    settings.setValue(QLatin1String(kIsSetupCompleteKey), true);
    return true;
  } catch (const std::exception& e) {
    logEvent(u"Startup", {{u"profileProbe", QStringLiteral("failed")}, {u"error", QString::fromUtf8(e.what())}});
    return false;
  } catch (...) {
    logEvent(u"Startup", {{u"profileProbe", QStringLiteral("failed")}});
    return false;
  }
}

}  // namespace quorvi
