#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"
#include "features/parent_reports/domain/parent_report_json.h"
#include "features/parent_reports/domain/parent_report_teacher_identity.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// 0xFF2563EB, the accent of reports whose settings name none.
inline constexpr qint64 kParentReportDefaultAccentColor = 4280640491;

/// The settings merged with the chosen preset when a report was built; kept
/// inside the report so later edits of either do not change it.
struct ResolvedParentReportConfig {
  ParentReportTeacherIdentity identity;
  ParentReportKind reportKind = ParentReportKind::daily;
  QString presetId;
  ParentReportTemplate reportTemplate = ParentReportTemplate::cleanModern;
  /// In force, in order, no repeats.
  std::vector<ParentReportSection> sections;
  bool showQuorviBranding = true;
  /// 32-bit ARGB.
  qint64 accentColorValue = kParentReportDefaultAccentColor;
  bool includeTeacherPhone = true;
  bool includeSignature = true;
  bool publishToPortalByDefault = false;
  bool whatsappCompactByDefault = true;
  std::optional<QString> customFooter;
  std::optional<QString> parentVisibleNote;
  /// Replaces the computed next-lesson time.
  std::optional<QDateTime> nextSessionOverride;
  std::optional<QString> messageTemplate;

  [[nodiscard]] bool includes(ParentReportSection section) const;
  /// The same configuration with only the message template replaced.
  [[nodiscard]] ResolvedParentReportConfig copyWith(std::optional<QString> newMessageTemplate) const;

  /// `template` is the document's key for `reportTemplate`.
  [[nodiscard]] ParentReportJson toJson() const;
  [[nodiscard]] static ResolvedParentReportConfig fromJson(const ParentReportJson& json);

  friend bool operator==(const ResolvedParentReportConfig&, const ResolvedParentReportConfig&) = default;
};

}  // namespace quorvi
