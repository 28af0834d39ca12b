/*
 * Adapts the PDF renderer to the domain's builder interface, so that callers get a future even
 * when starting the render throws.
 */
#pragma once

#include "features/parent_reports/domain/pdf/parent_report_pdf_builder.h"

namespace quorvi {

/// ParentDailyReportPdfRenderer on a worker thread.
class ParentReportPdfBuilderImpl final : public ParentReportPdfBuilder {
public:
  [[nodiscard]] QFuture<QByteArray> build(const AppLocalizations& localizations, QStringView languageCode,
                                          const ParentDailyReport& report) const override;
};

}  // namespace quorvi
