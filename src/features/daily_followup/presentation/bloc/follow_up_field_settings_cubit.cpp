/*
 * Keeps the field settings list in step with the stored definitions. Changes go through write,
 * which runs one DAO step, logs an exception and answers false, or on success calls load to read
 * the active definitions again. The list therefore comes from storage after a successful change,
 * and reorder alone also shows its result beforehand.
 */
#include "features/daily_followup/presentation/bloc/follow_up_field_settings_cubit.h"

#include "core/database/app_database.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/di/async_support.h"

#include <QDebug>
#include <QStringList>
#include <QUuid>

#include <exception>

namespace quorvi {

FollowUpFieldSettingsCubit::FollowUpFieldSettingsCubit(AppDatabase& database)
    : FollowUpFieldSettingsCubit(database.followUpFieldDao()) {}

// Only a reference is kept, so the DAO must outlive this cubit.
FollowUpFieldSettingsCubit::FollowUpFieldSettingsCubit(FollowUpFieldDao& fields)
    : SafeEmitMixin(FollowUpFieldSettingsState{}), fields_(fields) {}

QString FollowUpFieldSettingsCubit::newCustomKey() {
  return QStringLiteral("custom_") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
}

void FollowUpFieldSettingsCubit::load() {
  // The three-argument copyWith replaces the error, here with none; the two-argument form would
  // keep the old one.
  emit(state().copyWith(FollowUpFieldSettingsStatus::loading, std::nullopt, std::nullopt));
  try {
    std::vector<FollowUpFieldConfig> fields;
    for (const FollowUpFieldDefinitionData& row : fields_.getActiveDefinitions()) {
      fields.push_back(FollowUpFieldConfig::fromRow(row));
    }
    emit(state().copyWith(FollowUpFieldSettingsStatus::ready, std::move(fields)));
  } catch (...) {
    const QString error = errorText(std::current_exception());
    qWarning().noquote() << "[DAILY_FOLLOWUP] field_settings_load failed=" << error;
    emit(state().copyWith(FollowUpFieldSettingsStatus::failure, std::nullopt, error));
  }
}

bool FollowUpFieldSettingsCubit::write(const char* action, const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    qWarning().noquote() << "[DAILY_FOLLOWUP] field_settings_write action=" << action
                         << "failed=" << errorText(std::current_exception());
    return false;
  }
  // Outside the try because load turns its own errors into a failure state. True therefore means
  // the step succeeded, even if this reload did not.
  load();
  return true;
}

bool FollowUpFieldSettingsCubit::reorder(int oldIndex, int newIndex) {
  std::vector<FollowUpFieldConfig> fields = state().fields;
  const int count = static_cast<int>(fields.size());
  // newIndex may equal count, which means a drop behind the last field.
  if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex > count) return false;
  FollowUpFieldConfig moved = fields[oldIndex];
  fields.erase(fields.begin() + oldIndex);
  // Taking the field out shifts the later ones down by one. In A B C D, moving 0 to 3 gives target
  // 2 and B C A D; moving 3 to 1 keeps target 1 and gives A D B C.
  const int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
  fields.insert(fields.begin() + target, std::move(moved));
  QStringList ids;
  // The ids are collected before the emit below moves the fields away.
  for (const FollowUpFieldConfig& field : fields) ids << field.id;
  // Shown at once; the stored order follows.
  emit(state().copyWith(std::nullopt, std::move(fields)));
  return write("reorder", [&] { fields_.reorder(ids); });
}

bool FollowUpFieldSettingsCubit::addCustomField(const QString& name, const std::vector<FollowUpFieldOption>& options,
                                                FollowUpFieldValueType valueType) {
  return write("add", [&] {
    fields_.addCustomField(newCustomKey(), name, options, followUpFieldValueTypeName(valueType));
  });
}

bool FollowUpFieldSettingsCubit::updateCustomField(const QString& id, const QString& name,
                                                   const std::vector<FollowUpFieldOption>& options) {
  return write("update", [&] { fields_.updateCustomField(id, name, options); });
}

bool FollowUpFieldSettingsCubit::archiveCustomField(const QString& id) {
  return write("archive", [&] { fields_.archive(id); });
}

bool FollowUpFieldSettingsCubit::setEnabled(const QString& id, bool enabled) {
  return write("enable", [&] { fields_.setEnabled(id, enabled); });
}

bool FollowUpFieldSettingsCubit::setIncludeInReport(const QString& id, bool includeInReport) {
  return write("include_in_report", [&] { fields_.setIncludeInReport(id, includeInReport); });
}

}  // namespace quorvi
