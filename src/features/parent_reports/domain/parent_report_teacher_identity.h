#pragma once

#include "features/parent_reports/domain/parent_report_json.h"

#include <QString>

#include <optional>

namespace quorvi {

/// Who a parent report is from. Part of the settings and of every report's
/// configuration.
struct ParentReportTeacherIdentity {
  /// A title written before the name, joined to it with one space.
  std::optional<QString> prefix;
  /// The empty text when no name is stored.
  QString name;
  std::optional<QString> subject;
  std::optional<QString> centerName;
  std::optional<QString> phone;
  /// Path of a logo image file.
  std::optional<QString> logoPath;
  /// Path of a signature image file.
  std::optional<QString> signaturePath;

  [[nodiscard]] ParentReportJson toJson() const;
  /// A missing name reads as the empty text.
  [[nodiscard]] static ParentReportTeacherIdentity fromJson(const ParentReportJson& json);

  friend bool operator==(const ParentReportTeacherIdentity&, const ParentReportTeacherIdentity&) = default;
};

}  // namespace quorvi
