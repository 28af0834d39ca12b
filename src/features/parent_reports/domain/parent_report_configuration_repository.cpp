/*
 * Loads the whole settings to return one field, and turns a failed load into a log entry carrying
 * the error text plus an empty result.
 */
#include "features/parent_reports/domain/parent_report_configuration_repository.h"

#include "core/utils/log.h"

namespace quorvi {

std::optional<int> loadWeeklyReportWeekday(ParentReportConfigurationRepository& repository) {
  const Result<ParentReportSettings> settings = repository.loadSettings();
  if (!settings) {
    logEvent(u"PARENT_REPORTS", {{u"event", QStringLiteral("weekday_unreadable")}, {u"error", settings.error().message()}});
    return std::nullopt;
  }
  return settings->weeklyReportWeekday;
}

}  // namespace quorvi
