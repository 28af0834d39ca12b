#pragma once

#include "features/parent_reports/domain/messages/parent_report_token_map.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace quorvi {

class AppLocalizations;
struct ParentDailyReport;
struct ParentReportPeriodAggregate;
struct ParentReportFinanceSnapshot;

/// Every text a message template can show, derived once from a report as 27
/// token keys (all always present, empty when they do not apply), in the
/// current language. Pure: the same report and language give the same map.
class ParentReportTemplateTokens final {
public:
  ParentReportTemplateTokens() = delete;

  [[nodiscard]] static ParentReportTokenMap build(const AppLocalizations& localizations, QStringView languageCode,
                                                  const ParentDailyReport& report);

  // Formatting rules shared by the message texts and the PDF.
  /// yMMMd, digits localised.
  [[nodiscard]] static QString mediumDate(QStringView languageCode, const QDateTime& value);
  /// yMMMd, a space, then jm; digits localised.
  [[nodiscard]] static QString dateAndTime(QStringView languageCode, const QDateTime& value);
  /// Month and year for a month; "from – to" otherwise.
  [[nodiscard]] static QString periodLabel(QStringView languageCode, const ParentReportPeriodAggregate& aggregate);
  /// Prefix and name, each trimmed, blanks skipped, joined by one space;
  /// empty without a configuration.
  [[nodiscard]] static QString teacherDisplayName(const ParentDailyReport& report);
  /// The amount a report states as owed now: what is still open of the dues
  /// (paid parts left out), or the current cycle's outstanding amount for a
  /// session-cycle source.
  [[nodiscard]] static qint64 dueNowAmount(const ParentReportFinanceSnapshot& finance);
  /// "Excellent" (4 and above), "Average" (3) or "Weak"; none without a score.
  [[nodiscard]] static std::optional<QString> ratingWord(const AppLocalizations& localizations,
                                                         std::optional<int> score);
  /// "Excellent" (0.8 and above), "Average" (0.5 and above) or "Weak".
  [[nodiscard]] static std::optional<QString> ratioWord(const AppLocalizations& localizations,
                                                        std::optional<double> ratio);
};

}  // namespace quorvi
