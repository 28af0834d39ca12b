#pragma once

#include "features/parent_reports/domain/canonical_facts.h"
#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/domain/parent_report_json.h"
#include "features/parent_reports/domain/presentation_overrides.h"
#include "features/parent_reports/domain/resolved_parent_report_config.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// One revision of one parent report: a frozen value built once from the
/// database. Renderers read only this value, never the live tables.
struct ParentDailyReport {
  /// The only snapshot version written and read.
  static constexpr int kSnapshotSchemaVersion = 1;

  /// This revision row (UUID v4).
  QString id;
  /// The report across its revisions (UUID v4).
  QString logicalReportId;
  /// Local: the end of the report's period (23:59:59.999 of a day).
  QDateTime reportDate;
  int revision = 1;
  CanonicalFacts facts;
  PresentationOverrides presentation;
  ParentDailyReportLifecycle lifecycle = ParentDailyReportLifecycle::draft;
  /// UTC.
  QDateTime createdAt;
  /// UTC.
  QDateTime updatedAt;
  std::optional<QDateTime> reviewedAt;
  std::optional<QDateTime> publishedAt;
  std::optional<ResolvedParentReportConfig> resolvedConfig;

  /// What copyWith may replace; a field left none keeps the old value, so a
  /// copy never clears a value back to none.
  struct Changes {
    std::optional<ParentDailyReportLifecycle> lifecycle;
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> reviewedAt;
    std::optional<QDateTime> publishedAt;
    std::optional<ResolvedParentReportConfig> resolvedConfig;
  };
  [[nodiscard]] ParentDailyReport copyWith(const Changes& changes) const;

  /// The presentation's sections, in their order, less those the facts hide.
  [[nodiscard]] std::vector<ParentReportSection> visibleSections() const;
  [[nodiscard]] bool isHiddenByFieldSettings(ParentReportSection section) const;

  /// The snapshot document.
  [[nodiscard]] ParentReportJson toJson() const;
  /// Refuses a version other than 1 (ParentReportFormatError), an unknown or
  /// missing enumeration name (ParentReportStateError) and a missing or
  /// mistyped required key (ParentReportTypeError). Never repairs.
  [[nodiscard]] static ParentDailyReport fromJson(const ParentReportJson& json);
  /// The compact snapshot text, as stored.
  [[nodiscard]] QString toSnapshotText() const;
  /// fromJson of stored text; text that is not a JSON object is refused too.
  [[nodiscard]] static ParentDailyReport fromSnapshotText(const QString& text);

  friend bool operator==(const ParentDailyReport&, const ParentDailyReport&) = default;
};

}  // namespace quorvi
