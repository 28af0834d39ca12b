#pragma once

#include "features/parent_reports/domain/parent_report_enums.h"

#include <QtGlobal>

namespace quorvi {

/// The few values of the report PDF that change with its design. Colours
/// are 0xRRGGBB; the margin is in points, the same on all four sides.
struct ParentReportPdfStyle {
  quint32 textColor = 0x14213D;
  quint32 mutedColor = 0x64748B;
  qreal pageMargin = 34;

  [[nodiscard]] static ParentReportPdfStyle resolve(ParentReportTemplate design);

  friend bool operator==(const ParentReportPdfStyle&, const ParentReportPdfStyle&) = default;
};

}  // namespace quorvi
