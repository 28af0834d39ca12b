/*
 * Keeps the report centre's state by copying the current state, changing the copy and emitting it,
 * so fields an action does not touch survive. A load reads settings, presets and recent reports,
 * and publishes them together once both configuration reads have succeeded. Preset changes go to
 * the repository first and the whole preset list is then read back, while saved settings enter the
 * state as they were passed in. Failures of loading, saving and deleting share one error path that
 * leaves loaded data in place; a failed store of the period type is returned to the caller
 * instead.
 */
#include "features/parent_reports/presentation/bloc/parent_report_center_cubit.h"

#include "core/error/current_exception_text.h"
#include "features/parent_reports/domain/parent_report_configuration_repository.h"
#include "features/parent_reports/domain/parent_reports_overview_repository.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QUuid>

namespace quorvi {

ParentReportCenterCubit::ParentReportCenterCubit(Dependencies dependencies)
    : SafeEmitMixin(ParentReportCenterState{}), deps_(std::move(dependencies)) {
  // An empty std::function throws when called, so both get a default here. The checks read `deps_`
  // because the parameter has already been moved from.
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.newId) deps_.newId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
}

// `% 7` wraps the week in Qt's numbering, Monday 1 to Sunday 7: a report day of 5 matches on day
// 6, and 7 matches on day 1. On the matching day the anchor is the same time seven days earlier;
// on other days it is `now` unchanged.
QDateTime ParentReportCenterCubit::defaultPeriodAnchor(int weeklyReportWeekday, const QDateTime& now) {
  if (now.date().dayOfWeek() == (weeklyReportWeekday % 7) + 1) return now.addDays(-7);
  return now;
}

QDateTime ParentReportCenterCubit::shiftedAnchor(ParentReportPeriodType type, const QDateTime& anchor, int steps) {
  switch (type) {
    // The `LL` makes the product 64-bit, the type addDays takes, so a large step count cannot
    // overflow int.
    case ParentReportPeriodType::thisWeek: return anchor.addDays(7LL * steps);
    // QDate::addMonths keeps the day number where the month has it and takes
    // the month's last day otherwise.
    case ParentReportPeriodType::thisMonth: return anchor.date().addMonths(steps).startOfDay();
    // One step is one day here: -1 from 10 March gives 9 March at the same time of day.
    default: return anchor.addDays(steps);
  }
}

// Changes only the status and the message, so settings, presets and recent reports loaded earlier
// stay in the state beside the error.
void ParentReportCenterCubit::fail(const QString& message) {
  ParentReportCenterState next = state();
  next.status = ParentReportCenterStatus::error;
  next.errorMessage = message;
  emit(next);
}

// Loaded settings are the sign of an earlier successful load. After a first load that failed they
// are still none, so the next call tries again.
void ParentReportCenterCubit::ensureLoaded() {
  if (!state().settings) {
    load();
    return;
  }
  qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] center already loaded, skip reload");
}

void ParentReportCenterCubit::load() {
  ParentReportCenterState loading = state();
  loading.status = ParentReportCenterStatus::loading;
  loading.errorMessage.reset();
  emit(loading);
  // The repositories can report trouble as an error Result or as an exception; both end in `fail`,
  // so the state does not stay at loading.
  try {
    QElapsedTimer stopwatch;
    stopwatch.start();
    const Result<ParentReportSettings> settings = deps_.configuration->loadSettings();
    if (!settings) return fail(settings.error().message());
    const Result<std::vector<ParentReportPreset>> presets = deps_.configuration->loadPresets();
    if (!presets) return fail(presets.error().message());
    std::vector<ParentDailyReport> recent = deps_.overview->loadRecent();
    qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] center load durationMs=%1 presets=%2 recent=%3")
                              .arg(stopwatch.elapsed())
                              .arg(presets->size())
                              .arg(recent.size());
    // Copied from the state as it is now, so the search text and the selected group outlive a
    // reload, while the preset choice, period type and anchor are set anew below.
    ParentReportCenterState ready = state();
    ready.status = ParentReportCenterStatus::ready;
    ready.settings = *settings;
    ready.presets = *presets;
    ready.recentReports = std::move(recent);
    ready.selectedPresetId.reset();
    ready.selectedPeriodType = settings->lastReportPeriodType.value_or(ParentReportPeriodType::today);
    ready.periodAnchor = defaultPeriodAnchor(settings->weeklyReportWeekday, deps_.clock());
    emit(ready);
  } catch (...) {
    fail(currentExceptionText());
  }
}

std::optional<Failure> ParentReportCenterCubit::selectPeriodType(ParentReportPeriodType periodType) {
  ParentReportCenterState next = state();
  next.selectedPeriodType = periodType;
  next.selectedPresetId.reset();
  // The choice is emitted before it is stored, so the selection moves at once and stays even if
  // the store fails.
  emit(next);
  if (!state().settings) return std::nullopt;
  const ParentReportSettings updated = state().settings->copyWith({.lastReportPeriodType = periodType});
  const Result<Unit> saved = deps_.configuration->saveSettings(updated);
  if (!saved) return saved.error();
  if (isClosed()) return std::nullopt;
  // Starts from the current state again, not from `next`, so that a change made during the store
  // is not overwritten.
  ParentReportCenterState stored = state();
  stored.settings = updated;
  emit(stored);
  return std::nullopt;
}

void ParentReportCenterCubit::shiftPeriod(int steps) {
  ParentReportCenterState next = state();
  // Without an anchor the shift counts from now. Steps add up, since each shift starts from the
  // anchor the last one left.
  next.periodAnchor = shiftedAnchor(state().selectedPeriodType, state().periodAnchor.value_or(deps_.clock()), steps);
  emit(next);
}

void ParentReportCenterCubit::setSearchQuery(const QString& text) {
  ParentReportCenterState next = state();
  next.searchQuery = text;
  emit(next);
}

void ParentReportCenterCubit::selectGroup(const std::optional<QString>& groupId) {
  ParentReportCenterState next = state();
  // A none group id leaves the selected group as it was.
  if (groupId) next.selectedGroupId = groupId;
  emit(next);
}

void ParentReportCenterCubit::saveSettings(const ParentReportSettings& settings) {
  ParentReportCenterState saving = state();
  saving.status = ParentReportCenterStatus::saving;
  saving.errorMessage.reset();
  emit(saving);
  try {
    const Result<Unit> saved = deps_.configuration->saveSettings(settings);
    if (!saved) return fail(saved.error().message());
    // The new settings enter the state only after the store succeeded; until then the state keeps
    // the old ones under the saving status.
    ParentReportCenterState ready = state();
    ready.status = ParentReportCenterStatus::ready;
    ready.settings = settings;
    emit(ready);
  } catch (...) {
    fail(currentExceptionText());
  }
}

void ParentReportCenterCubit::setDefaultPreset(const ParentReportPreset& preset) {
  if (!state().settings) return;
  // Weekly and monthly presets become the default of their own period type; a preset of another
  // kind becomes the default for today. Without loaded settings there is nothing to change, hence
  // the return above.
  const ParentReportPeriodType type = preset.kind == ParentReportKind::weekly    ? ParentReportPeriodType::thisWeek
                                      : preset.kind == ParentReportKind::monthly ? ParentReportPeriodType::thisMonth
                                                                                 : ParentReportPeriodType::today;
  saveSettings(state().settings->withDefaultPreset(type, preset.id));
}

// Shared end of duplicating and editing. The list is read back after the store so the state shows
// what the repository holds, and the saved preset becomes the selected one.
void ParentReportCenterCubit::savePreset(const ParentReportPreset& preset) {
  try {
    const Result<Unit> saved = deps_.configuration->saveCustomPreset(preset);
    if (!saved) return fail(saved.error().message());
    const Result<std::vector<ParentReportPreset>> presets = deps_.configuration->loadPresets();
    if (!presets) return fail(presets.error().message());
    ParentReportCenterState ready = state();
    ready.status = ParentReportCenterStatus::ready;
    ready.presets = *presets;
    ready.selectedPresetId = preset.id;
    ready.errorMessage.reset();
    emit(ready);
  } catch (...) {
    fail(currentExceptionText());
  }
}

void ParentReportCenterCubit::duplicatePreset(const ParentReportPreset& preset, const QString& name) {
  // The new id makes this a separate preset; everything but id and name comes from the source.
  savePreset(preset.copyWith({.id = deps_.newId(), .name = name.trimmed()}));
}

void ParentReportCenterCubit::saveTemplateBody(bool includeFinance, ParentReportKind kind,
                                               const std::optional<QString>& messageTemplate, const QString& name,
                                               const std::vector<ParentReportSection>& sections,
                                               const ParentReportPreset& preset) {
  // A built-in preset is never overwritten: editing it makes a custom one.
  const QString id = preset.isBuiltIn ? deps_.newId() : preset.id;
  ParentReportPreset::Changes changes{.id = id, .name = name.trimmed(), .kind = kind, .sections = sections,
                                      .includeFinance = includeFinance, .messageTemplate = messageTemplate};
  ParentReportPreset copy = preset.copyWith(changes);
  // In a change set, none cannot be told apart from "not given", so a removed template is cleared
  // by hand to keep the source preset's text out of the copy.
  if (!messageTemplate) copy.messageTemplate.reset();
  savePreset(copy);
}

void ParentReportCenterCubit::deletePreset(const QString& presetId) {
  try {
    const Result<Unit> deleted = deps_.configuration->deleteCustomPreset(presetId);
    if (!deleted) return fail(deleted.error().message());
    const Result<std::vector<ParentReportPreset>> presets = deps_.configuration->loadPresets();
    if (!presets) return fail(presets.error().message());
    ParentReportCenterState ready = state();
    ready.status = ParentReportCenterStatus::ready;
    ready.presets = *presets;
    // The selection returns to the default preset of the settings, or to none while no settings
    // are loaded.
    ready.selectedPresetId =
        state().settings ? std::optional(state().settings->defaultPresetId) : std::optional<QString>();
    ready.errorMessage.reset();
    emit(ready);
  } catch (...) {
    fail(currentExceptionText());
  }
}

}  // namespace quorvi
