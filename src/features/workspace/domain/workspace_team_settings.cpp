/*
 * Converts the team settings to and from their stored JSON text and builds changed copies of them.
 * Decoding is tolerant: a missing or mistyped field falls back on its own, while text that is no
 * JSON object, or a preset of the wrong type, gives the defaults as a whole. Encoding does not
 * check ranges; the limits on minutes, days and validity are applied when the text is read back.
 */
#include "features/workspace/domain/workspace_team_settings.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quorvi {

namespace {

using TeamSettingsJson = nlohmann::json;

// Only a real JSON boolean counts; 1 or "true" gives the fallback.
bool teamSettingsBool(const TeamSettingsJson& object, const char* key, bool fallback) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

/// A number truncated toward zero and clamped, or the fallback when the key
/// is missing or holds no number.
int teamSettingsMinute(const TeamSettingsJson& object, const char* key, int fallback, int low, int high) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::clamp(fallback, low, high);
  const double value = std::trunc(it->get<double>());
  // NaN compares false with both bounds, so std::clamp would pass it on to the int conversion,
  // which is undefined for it.
  if (std::isnan(value)) return std::clamp(fallback, low, high);
  // Clamping happens while the value is still a double, so a huge number cannot overflow the int.
  // With the end minute's range of 1 to 1440, 1500.9 is cut to 1500 and becomes 1440.
  return int(std::clamp(value, double(low), double(high)));
}

int teamSettingsValidity(const TeamSettingsJson& object) {
  const auto it = object.find("default_invite_validity_days");
  if (it == object.end() || !it->is_number()) return 7;
  const double value = std::trunc(it->get<double>());
  // Only the listed validities are accepted, with no rounding to the nearest: 3.8 is cut to 3 and
  // kept, while 5 gives 7.
  for (int allowed : {1, 3, 7, 30}) {
    if (value == allowed) return allowed;
  }
  return 7;
}

std::set<int> teamSettingsDays(const TeamSettingsJson& object) {
  const auto it = object.find("access_days");
  if (it == object.end() || !it->is_array()) return WorkspaceTeamSettings::defaults().accessDays;
  std::set<int> days;
  for (const TeamSettingsJson& item : *it) {
    if (!item.is_number()) continue;
    const double day = std::trunc(item.get<double>());
    // The range is tested after truncation, so 7.9 counts as 7 and 0.5 is dropped. [1, 1, 9, "x"]
    // yields just day 1.
    if (day >= 1 && day <= 7) days.insert(int(day));
  }
  // An empty array, or one without a usable day, reads as the default days.
  return days.empty() ? WorkspaceTeamSettings::defaults().accessDays : days;
}

}  // namespace

const WorkspaceTeamSettings& WorkspaceTeamSettings::defaults() {
  static const WorkspaceTeamSettings settings;
  return settings;
}

WorkspaceTeamSettings WorkspaceTeamSettings::copyWith(const Changes& c) const {
  WorkspaceTeamSettings next = *this;
  if (c.defaultInviteValidityDays) next.defaultInviteValidityDays = *c.defaultInviteValidityDays;
  if (c.defaultPreset) next.defaultPreset = c.defaultPreset;
  // Runs after the assignment above, so clearing wins when a change both gives a preset and clears
  // it.
  if (c.clearDefaultPreset) next.defaultPreset.reset();
  if (c.notifyOnJoinRequest) next.notifyOnJoinRequest = *c.notifyOnJoinRequest;
  if (c.notifyOnPayments) next.notifyOnPayments = *c.notifyOnPayments;
  if (c.notifyOnStudentChanges) next.notifyOnStudentChanges = *c.notifyOnStudentChanges;
  if (c.notifyOnAttendance) next.notifyOnAttendance = *c.notifyOnAttendance;
  if (c.accessHoursEnabled) next.accessHoursEnabled = *c.accessHoursEnabled;
  // The given days replace the old set; they are not merged into it.
  if (c.accessDays) next.accessDays = *c.accessDays;
  if (c.accessStartMinute) next.accessStartMinute = *c.accessStartMinute;
  if (c.accessEndMinute) next.accessEndMinute = *c.accessEndMinute;
  return next;
}

QString encodeWorkspaceTeamSettings(const WorkspaceTeamSettings& s) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["default_invite_validity_days"] = s.defaultInviteValidityDays;
  if (s.defaultPreset) {
    out["default_preset"] = secretary_role_preset::id(*s.defaultPreset).toStdString();
  } else {
    // No preset is written as an explicit null, because decoding takes a missing key to mean
    // reception.
    out["default_preset"] = nullptr;
  }
  out["notify_on_join_request"] = s.notifyOnJoinRequest;
  out["notify_on_payments"] = s.notifyOnPayments;
  out["notify_on_student_changes"] = s.notifyOnStudentChanges;
  out["notify_on_attendance"] = s.notifyOnAttendance;
  out["access_hours_enabled"] = s.accessHoursEnabled;
  nlohmann::ordered_json days = nlohmann::ordered_json::array();
  for (int day : s.accessDays) days.push_back(day);  // a std::set is ascending
  out["access_days"] = days;
  out["access_start_minute"] = s.accessStartMinute;
  out["access_end_minute"] = s.accessEndMinute;
  return QString::fromStdString(out.dump());
}

WorkspaceTeamSettings decodeWorkspaceTeamSettings(const QString& text) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches.
  const TeamSettingsJson object = TeamSettingsJson::parse(text.toStdString(), nullptr, false);
  if (object.is_discarded() || !object.is_object()) return WorkspaceTeamSettings::defaults();
  WorkspaceTeamSettings s;
  // Four cases: a missing key gives reception, null gives no preset, a string is looked up by id,
  // and any other type rejects the whole record.
  const auto preset = object.find("default_preset");
  if (preset == object.end()) {
    s.defaultPreset = SecretaryRolePreset::reception;
  } else if (preset->is_null()) {
    s.defaultPreset.reset();
  } else if (preset->is_string()) {
    s.defaultPreset = secretary_role_preset::fromId(QString::fromStdString(preset->get<std::string>()));
  } else {
    return WorkspaceTeamSettings::defaults();
  }
  s.defaultInviteValidityDays = teamSettingsValidity(object);
  s.notifyOnJoinRequest = teamSettingsBool(object, "notify_on_join_request", true);
  s.notifyOnPayments = teamSettingsBool(object, "notify_on_payments", true);
  s.notifyOnStudentChanges = teamSettingsBool(object, "notify_on_student_changes", false);
  s.notifyOnAttendance = teamSettingsBool(object, "notify_on_attendance", false);
  s.accessHoursEnabled = teamSettingsBool(object, "access_hours_enabled", false);
  s.accessDays = teamSettingsDays(object);
  s.accessStartMinute = teamSettingsMinute(object, "access_start_minute", 480, 0, 1439);
  // The end may be 1440, the midnight that closes the day, while the start stops at 1439. The
  // fallbacks 480 and 1320 are 08:00 and 22:00.
  s.accessEndMinute = teamSettingsMinute(object, "access_end_minute", 1320, 1, 1440);
  return s;
}

}  // namespace quorvi
