#pragma once

#include "features/parent_reports/domain/image/parent_report_image_data.h"

#include <QStringView>

namespace quorvi {

class AppLocalizations;
struct ParentDailyReport;

/// Decides what the report image says: which sections have content, the
/// wording of the labels, counts, percentages, exam and money lines, notes,
/// the sign-off and the style inputs. Pure.
class ParentReportImageDataMapper final {
public:
  ParentReportImageDataMapper() = delete;

  [[nodiscard]] static ParentReportImageData fromCanonical(const AppLocalizations& localizations,
                                                           QStringView languageCode, const ParentDailyReport& report);
};

}  // namespace quorvi
