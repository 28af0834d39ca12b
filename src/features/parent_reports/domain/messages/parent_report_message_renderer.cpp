/*
 * Chooses between a report's own message template and the built-in text, so callers get a message
 * either way.
 */
#include "features/parent_reports/domain/messages/parent_report_message_renderer.h"

#include "features/parent_reports/domain/messages/parent_daily_report_text_renderer.h"
#include "features/parent_reports/domain/messages/parent_report_message_template_engine.h"
#include "features/parent_reports/domain/messages/parent_report_template_tokens.h"
#include "features/parent_reports/domain/parent_daily_report.h"

namespace quorvi {

QString ParentReportMessageRenderer::render(const AppLocalizations& localizations, QStringView languageCode,
                                            const ParentDailyReport& report) {
  // The order of the tests matters: the configuration and then its template must exist before the
  // text is read. A template of spaces or line breaks counts as missing, which avoids sending an
  // empty message.
  if (report.resolvedConfig && report.resolvedConfig->messageTemplate &&
      !report.resolvedConfig->messageTemplate->trimmed().isEmpty()) {
    return ParentReportMessageTemplateEngine::render(
        *report.resolvedConfig->messageTemplate,
        ParentReportTemplateTokens::build(localizations, languageCode, report));
  }
  return ParentDailyReportTextRenderer::render(localizations, languageCode, report);
}

}  // namespace quorvi
