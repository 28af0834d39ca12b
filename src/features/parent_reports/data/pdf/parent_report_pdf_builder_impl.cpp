#include "features/parent_reports/data/pdf/parent_report_pdf_builder_impl.h"

#include "core/di/async_support.h"
#include "features/parent_reports/data/pdf/parent_daily_report_pdf_renderer.h"

namespace quorvi {

QFuture<QByteArray> ParentReportPdfBuilderImpl::build(const AppLocalizations& localizations, QStringView languageCode,
                                                      const ParentDailyReport& report) const {
  try {
    return ParentDailyReportPdfRenderer::renderAsync(localizations, languageCode, report);
  } catch (...) {
    // A font that cannot be loaded fails the build, not the caller.
    return failedFuture<QByteArray>(std::current_exception());
  }
}

}  // namespace quorvi
