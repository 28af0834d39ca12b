/*
 * Turns cloud copy metadata into JSON and back, and decides from it whether to upload, download or
 * report a conflict. Reading goes through the typed member helpers, which treat null like an
 * absent key and throw on a wrong type. The decisions are pure functions of their arguments: the
 * sync decision rests on the baseline match, and the slot choice reads the slot and time held in
 * the cloud record.
 */
#include "core/services/cloud_backup_metadata.h"

namespace quorvi {

namespace {

constexpr int kCloudVersionSlots = 5;
constexpr qint64 kCloudVersionSpacingSecs = 6 * 3600;

[[noreturn]] void cloudMetadataUnreadable(const std::string& why) {
  throw CloudMetadataFormatException("metadata.json is not readable: " + why);
}

// Text without an offset is read as local time by Qt, then converted to UTC.
std::optional<QDateTime> cloudParseUtc(const QString& text) {
  QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!at.isValid()) return std::nullopt;
  return at.toUTC();
}

// The member's value when present and not null; a wrong type makes the record unreadable.
const nlohmann::json* cloudMember(const nlohmann::json& json, const char* key) {
  // The returned pointer refers into `json`, so it is valid only while that record lives
  // unchanged.
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<qint64> cloudIntMember(const nlohmann::json& json, const char* key) {
  const nlohmann::json* value = cloudMember(json, key);
  if (!value) return std::nullopt;
  if (!value->is_number_integer()) cloudMetadataUnreadable(std::string(key) + " is not an integer");
  return value->get<qint64>();
}

std::optional<QString> cloudTextMember(const nlohmann::json& json, const char* key) {
  const nlohmann::json* value = cloudMember(json, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) cloudMetadataUnreadable(std::string(key) + " is not a text");
  return QString::fromStdString(value->get<std::string>());
}

}  // namespace

QString cloudUtcText(const QDateTime& at) { return at.toUTC().toString(Qt::ISODateWithMs); }

nlohmann::ordered_json CloudMetadata::toJson() const {
  nlohmann::ordered_json json;
  // ordered_json keeps insertion order, so reordering these assignments changes the stored record.
  json["databaseVersion"] = databaseVersion;
  json["lastModifiedTime"] = cloudUtcText(lastModifiedTime).toStdString();
  json["fileSize"] = fileSize;
  json["appVersion"] = appVersion.toStdString();
  // Unset optionals are left out rather than written as null; fromJson reads either form as none.
  if (revision) json["revision"] = *revision;
  if (deviceId) json["deviceId"] = deviceId->toStdString();
  if (deviceLabel) json["deviceLabel"] = deviceLabel->toStdString();
  if (sha256) json["sha256"] = sha256->toStdString();
  if (versionSlot) json["versionSlot"] = *versionSlot;
  if (versionAt) json["versionAt"] = cloudUtcText(*versionAt).toStdString();
  return json;
}

CloudMetadata CloudMetadata::fromJson(const nlohmann::json& json) {
  if (!json.is_object()) cloudMetadataUnreadable("not an object");
  CloudMetadata m;
  const std::optional<QString> modified = cloudTextMember(json, "lastModifiedTime");
  // The only required member; a null value counts as missing too.
  if (!modified) cloudMetadataUnreadable("lastModifiedTime is missing");
  const std::optional<QDateTime> parsed = cloudParseUtc(*modified);
  if (!parsed) cloudMetadataUnreadable("lastModifiedTime is not a time");
  m.lastModifiedTime = *parsed;
  m.databaseVersion = static_cast<int>(cloudIntMember(json, "databaseVersion").value_or(1));
  m.fileSize = cloudIntMember(json, "fileSize").value_or(0);
  m.appVersion = cloudTextMember(json, "appVersion").value_or(QStringLiteral("1.0.0"));
  m.revision = cloudIntMember(json, "revision");
  m.deviceId = cloudTextMember(json, "deviceId");
  m.deviceLabel = cloudTextMember(json, "deviceLabel");
  m.sha256 = cloudTextMember(json, "sha256");
  if (const auto slot = cloudIntMember(json, "versionSlot")) m.versionSlot = static_cast<int>(*slot);
  // Unlike lastModifiedTime, text that does not parse here gives none instead of an exception, and
  // the spacing check is then skipped.
  if (const auto at = cloudTextMember(json, "versionAt")) m.versionAt = cloudParseUtc(*at);
  return m;
}

std::optional<int> nextCloudVersionSlot(const std::optional<CloudMetadata>& cloud, bool explicitUpload,
                                        const QDateTime& nowUtc) {
  if (!explicitUpload && cloud && cloud->versionAt) {
    // 5 hours gives 18000, below 21600, so no slot; exactly 6 hours passes.
    const qint64 elapsed = cloud->versionAt->secsTo(nowUtc);
    if (elapsed < kCloudVersionSpacingSecs) return std::nullopt;  // also a versionAt in the future
  }
  const int previous = cloud && cloud->versionSlot ? *cloud->versionSlot : -1;
  // Slots run 0 to 4: none before gives 0, and 4 wraps to 0. The second modulo keeps a negative
  // stored slot in range, as -7 gives -6 % 5 = -1, then 4.
  return ((previous + 1) % kCloudVersionSlots + kCloudVersionSlots) % kCloudVersionSlots;
}

bool matchesCloudBaseline(const CloudMetadata& cloud, const std::optional<QDateTime>& baselineTime,
                          const std::optional<qint64>& baselineRevision) {
  // Equal revisions still need equal times when a baseline time exists. If either revision is
  // absent, the time alone decides.
  if (cloud.revision && baselineRevision) {
    if (*cloud.revision != *baselineRevision) return false;
    return !baselineTime || cloud.lastModifiedTime.toMSecsSinceEpoch() == baselineTime->toMSecsSinceEpoch();
  }
  // With nothing to compare against, the cloud copy counts as changed.
  if (!baselineTime) return false;
  return cloud.lastModifiedTime.toMSecsSinceEpoch() == baselineTime->toMSecsSinceEpoch();
}

CloudSyncDecision decideCloudSync(const std::optional<CloudMetadata>& cloud, bool localDirty,
                                  const std::optional<QDateTime>& baselineTime,
                                  const std::optional<qint64>& baselineRevision) {
  if (!cloud) return CloudSyncDecision::uploadNeeded;
  if (matchesCloudBaseline(*cloud, baselineTime, baselineRevision)) {
    return localDirty ? CloudSyncDecision::uploadNeeded : CloudSyncDecision::upToDate;
  }
  // A device without a baseline lands here: cloudChanged if it has no local edits, conflict if it
  // has.
  return localDirty ? CloudSyncDecision::conflict : CloudSyncDecision::cloudChanged;
}

}  // namespace quorvi
