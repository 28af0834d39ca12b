#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"

#include <QString>

namespace quorvi {

class AppLocalizations;
struct ParentReportPreset;

/// A report kind in the current language.
[[nodiscard]] QString parentReportKindLabel(const AppLocalizations& localizations, ParentReportKind kind);

/// A preset's name in the current language: the built-in names ("full",
/// "daily", ...) are matched exactly, case included; any other name is the
/// teacher's own text and shown as it is.
[[nodiscard]] QString parentReportPresetLabel(const AppLocalizations& localizations, const ParentReportPreset& preset);

}  // namespace quorvi
