/*
 * Loads and saves the parent report settings and the custom presets as JSON text through one DAO,
 * with a second DAO supplying the teacher's profile as a source of defaults. The work of each
 * public method runs inside passErrorsOn, so errors come back as a failed Result instead of
 * escaping. Built-in presets live in code, not in the database: loading puts them ahead of the
 * stored ones, while saving or deleting one is refused before the DAO is touched.
 */
#include "features/parent_reports/data/parent_report_configuration_repository_impl.h"

#include "core/database/daos/parent_report_configuration_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/error/repository_guard.h"
#include "core/utils/log.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

// Matches on the id alone, so a custom preset may share a built-in's name but not its id.
bool isBuiltInPresetId(const QString& id) {
  return std::ranges::any_of(ParentReportPreset::builtIns(),
                             [&](const ParentReportPreset& builtIn) { return builtIn.id == id; });
}

// Logs the refusal and builds its failure; the caller still has to wrap it in a Result.
Failure presetRefusal(const QString& argument, const QString& message, const QString& value) {
  logEvent(u"PARENT_REPORTS", {{u"event", u"preset_refused"_s}, {u"argument", argument}, {u"value", value}});
  return ValidationFailure(message);
}

// Database and document errors reach the caller with their own text.
template <class T, class Body>
Result<T> passErrorsOn(Body&& body) {
  return guardRepository<T>(FailureKind::Database, QString(), std::forward<Body>(body));
}

}  // namespace

ParentReportConfigurationRepositoryImpl::ParentReportConfigurationRepositoryImpl(Dependencies deps)
    : deps_(std::move(deps)) {
  // Checked once here because the methods below dereference both pointers without looking again.
  if (!deps_.dao || !deps_.teachers) {
    throw std::invalid_argument("ParentReportConfigurationRepositoryImpl needs its two DAOs");
  }
}

QDateTime ParentReportConfigurationRepositoryImpl::nowUtc() const {
  // The conversion matters for an injected clock, which may hand back local time.
  return (deps_.clock ? deps_.clock() : QDateTime::currentDateTimeUtc()).toUTC();
}

Result<ParentReportSettings> ParentReportConfigurationRepositoryImpl::loadSettings() {
  return passErrorsOn<ParentReportSettings>([&] {
    // A stored row wins as a whole; the teacher's profile is not merged into it. Without a row the
    // defaults are built afresh and not saved, so they keep following the profile until the first
    // saveSettings.
    if (const auto row = deps_.dao->getConfiguration()) {
      return ParentReportSettings::fromJson(report_json::parseObject(row->settingsJson));
    }
    ParentReportSettings defaults;
    if (const auto teacher = deps_.teachers->getTeacher()) {
      defaults.identity.name = teacher->name;
      defaults.identity.subject = teacher->specialization;
      defaults.identity.centerName = teacher->centerName;
      defaults.identity.phone = teacher->phone;
      defaults.identity.logoPath = teacher->avatarPath;
    }
    return defaults;
  });
}

Result<Unit> ParentReportConfigurationRepositoryImpl::saveSettings(const ParentReportSettings& settings) {
  return passErrorsOn<Unit>([&] {
    ParentReportConfigurationsCompanion row =
        ParentReportConfigurationsCompanion::insert(report_json::compact(settings.toJson()), nowUtc());
    // The fixed id makes each save address the same single row.
    row.id = u"default"_s;
    row.schemaVersion = 1;
    deps_.dao->saveConfiguration(row);
    return Unit{};
  });
}

Result<std::vector<ParentReportPreset>> ParentReportConfigurationRepositoryImpl::loadPresets() {
  return passErrorsOn<std::vector<ParentReportPreset>>([&] {
    std::vector<ParentReportPreset> presets = ParentReportPreset::builtIns();
    for (const ParentReportPresetRow& row : deps_.dao->getCustomPresets()) {
      presets.push_back(ParentReportPreset::fromJson(report_json::parseObject(row.presetJson)));
    }
    return presets;
  });
}

Result<Unit> ParentReportConfigurationRepositoryImpl::saveCustomPreset(const ParentReportPreset& preset) {
  // A stored row under a built-in id could never be deleted again, so such a
  // copy is refused like the built-in preset itself.
  if (preset.isBuiltIn || isBuiltInPresetId(preset.id)) {
    return failed<Unit>(presetRefusal(u"preset"_s, u"Built-in preset"_s, preset.id));
  }
  return passErrorsOn<Unit>([&] {
    const QDateTime now = nowUtc();
    // A new preset gets the same instant for both stamps. A known id keeps its first creation
    // time: made on Monday and saved again on Friday, it goes out with Monday as createdAt and
    // Friday as the update stamp.
    QDateTime createdAt = now;
    for (const ParentReportPresetRow& row : deps_.dao->getCustomPresets()) {
      if (row.id == preset.id) {
        createdAt = row.createdAt;
        break;
      }
    }
    deps_.dao->savePreset(ParentReportPresetsCompanion::insert(preset.id, preset.name,
                                                              report_json::compact(preset.toJson()), createdAt, now));
    return Unit{};
  });
}

Result<Unit> ParentReportConfigurationRepositoryImpl::deleteCustomPreset(const QString& id) {
  if (isBuiltInPresetId(id)) return failed<Unit>(presetRefusal(u"id"_s, u"Built-in preset cannot be deleted"_s, id));
  return passErrorsOn<Unit>([&] {
    deps_.dao->deletePreset(id);
    return Unit{};
  });
}

}  // namespace quorvi
