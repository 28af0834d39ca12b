/*
 * Copies a report, filters its sections and converts it to and from its stored JSON snapshot. The
 * text functions only wrap toJson and fromJson, so the two must agree on every key. Reading checks
 * the version before any other field and throws on the first bad value, so a caller never receives
 * a half-filled report.
 */
#include "features/parent_reports/domain/parent_daily_report.h"

#include <algorithm>

namespace quorvi {

// Starts from a full copy and overwrites only what is given. Identity, revision, facts and
// presentation cannot be changed this way, and updatedAt moves only when the caller passes it.
ParentDailyReport ParentDailyReport::copyWith(const Changes& changes) const {
  using namespace report_json;
  ParentDailyReport copy = *this;
  if (changes.lifecycle) copy.lifecycle = *changes.lifecycle;
  if (changes.updatedAt) copy.updatedAt = *changes.updatedAt;
  if (changes.reviewedAt) copy.reviewedAt = changes.reviewedAt;
  if (changes.publishedAt) copy.publishedAt = changes.publishedAt;
  if (changes.resolvedConfig) copy.resolvedConfig = changes.resolvedConfig;
  return copy;
}

std::vector<ParentReportSection> ParentDailyReport::visibleSections() const {
  using namespace report_json;
  std::vector<ParentReportSection> visible;
  // Hiding wins over the presentation's choice. Order and any repeated sections are kept as they
  // stand.
  for (const ParentReportSection section : presentation.visibleSections) {
    if (!isHiddenByFieldSettings(section)) visible.push_back(section);
  }
  return visible;
}

bool ParentDailyReport::isHiddenByFieldSettings(ParentReportSection section) const {
  using namespace report_json;
  return std::ranges::find(facts.hiddenSections, section) != facts.hiddenSections.end();
}

ParentReportJson ParentDailyReport::toJson() const {
  using namespace report_json;
  ParentReportJson json = ParentReportJson::object();
  // Written from the constant that fromJson compares with, so raising it makes snapshots stored
  // under the old number unreadable.
  json["snapshotSchemaVersion"] = kSnapshotSchemaVersion;
  json["id"] = text(id);
  json["logicalReportId"] = text(logicalReportId);
  json["reportDate"] = date(reportDate);
  json["revision"] = revision;
  json["facts"] = facts.toJson();
  json["presentation"] = presentation.toJson();
  json["lifecycle"] = text(parentDailyReportLifecycleName(lifecycle));
  json["createdAt"] = date(createdAt);
  json["updatedAt"] = date(updatedAt);
  json["reviewedAt"] = date(reviewedAt);
  json["publishedAt"] = date(publishedAt);
  // Without a configuration the key is still written, holding a JSON null.
  json["resolvedConfig"] = resolvedConfig ? resolvedConfig->toJson() : ParentReportJson();
  return json;
}

ParentDailyReport ParentDailyReport::fromJson(const ParentReportJson& json) {
  using namespace report_json;
  requireObject(json, "snapshot");
  const ParentReportJson& version = member(json, "snapshotSchemaVersion");
  // The type test comes first, so get is not tried on a value of another kind. The text "1" and
  // the decimal 1.0 are refused like any other version.
  if (!(version.is_number_integer() && version.get<std::int64_t>() == kSnapshotSchemaVersion)) {
    // The stored value as text; a string keeps its own characters, no quotes.
    const QString stored = version.is_string() ? QString::fromStdString(version.get<std::string>())
                                               : QString::fromStdString(version.dump());
    throw ParentReportFormatError(QStringLiteral("Unsupported parent report snapshot version: ") + stored);
  }
  ParentDailyReport report;
  report.id = requiredText(json, "id");
  report.logicalReportId = requiredText(json, "logicalReportId");
  report.reportDate = requiredDate(json, "reportDate");
  report.revision = static_cast<int>(requiredInteger(json, "revision"));
  report.facts = CanonicalFacts::fromJson(requiredObject(json, "facts"));
  report.presentation = PresentationOverrides::fromJson(requiredObject(json, "presentation"));
  report.lifecycle = requiredName<ParentDailyReportLifecycle>(json, "lifecycle", parentDailyReportLifecycleFromName);
  report.createdAt = requiredDate(json, "createdAt");
  report.updatedAt = requiredDate(json, "updatedAt");
  report.reviewedAt = optionalDate(json, "reviewedAt");
  report.publishedAt = optionalDate(json, "publishedAt");
  // The configuration is the only nested object that may be absent; facts and presentation are
  // required.
  if (const ParentReportJson* config = optionalObject(json, "resolvedConfig")) {
    report.resolvedConfig = ResolvedParentReportConfig::fromJson(*config);
  }
  return report;
}

QString ParentDailyReport::toSnapshotText() const { return report_json::compact(toJson()); }

ParentDailyReport ParentDailyReport::fromSnapshotText(const QString& text) { return fromJson(report_json::parseObject(text)); }

}  // namespace quorvi
