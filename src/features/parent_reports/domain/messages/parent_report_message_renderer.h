#pragma once

#include <QString>
#include <QStringView>

namespace quorvi {

class AppLocalizations;
struct ParentDailyReport;

/// The text message of a report: its configuration's message template
/// filled from the report's tokens, or the built-in message when the
/// template is missing or blank.
class ParentReportMessageRenderer final {
public:
  ParentReportMessageRenderer() = delete;

  [[nodiscard]] static QString render(const AppLocalizations& localizations, QStringView languageCode,
                                      const ParentDailyReport& report);
};

}  // namespace quorvi
