#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace quorvi {

class AppLocalizations;
struct ParentDailyReport;

/// One message for a group chat holding the reports of several students,
/// headed by the first report's date and teacher. An empty list gives the
/// empty text.
class ParentReportGroupTextRenderer final {
public:
  ParentReportGroupTextRenderer() = delete;

  [[nodiscard]] static QString render(const QString& groupName, const AppLocalizations& localizations,
                                      QStringView languageCode, const std::vector<ParentDailyReport>& reports);
};

}  // namespace quorvi
