#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/domain/parent_report_json.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// What kind of report a preset makes, which sections it shows, whether it
/// includes money and which message template it uses.
struct ParentReportPreset {
  /// "built_in_daily" for the built-in preset; a UUID v4 for custom ones.
  QString id;
  /// For the built-in preset a label key ("full"); for custom ones the teacher's text.
  QString name;
  ParentReportKind kind = ParentReportKind::daily;
  /// In order; may be empty.
  std::vector<ParentReportSection> sections;
  /// Stored, not used when a report's configuration is resolved.
  ParentReportTemplate reportTemplate = ParentReportTemplate::cleanModern;
  bool isBuiltIn = false;
  bool includeFinance = false;
  std::optional<QString> messageTemplate;

  /// Fields to replace; the design is kept and the copy is always a custom
  /// preset, also when copying the built-in one.
  struct Changes {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<ParentReportKind> kind;
    std::optional<std::vector<ParentReportSection>> sections;
    std::optional<bool> includeFinance;
    std::optional<QString> messageTemplate;
  };
  [[nodiscard]] ParentReportPreset copyWith(const Changes& changes) const;

  /// The fixed list of built-in presets: the one "built_in_daily".
  [[nodiscard]] static const std::vector<ParentReportPreset>& builtIns();
  /// The message template of the built-in preset (60 lines).
  [[nodiscard]] static const QString& builtInMessageTemplate();

  /// `template` is the document's key for `reportTemplate`.
  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ParentReportPreset fromJson(const ParentReportJson& json);

  friend bool operator==(const ParentReportPreset&, const ParentReportPreset&) = default;
};

}  // namespace quorvi
