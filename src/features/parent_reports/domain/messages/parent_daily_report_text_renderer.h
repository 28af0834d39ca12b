#pragma once

#include <QString>
#include <QStringView>

namespace quorvi {

class AppLocalizations;
struct ParentDailyReport;

/// The built-in parent message, used when no message template is set: the
/// full form (a headed block per section) or the compact one (a line per
/// section), by the report's layout preference. In Arabic every digit of
/// the message comes out Eastern Arabic.
class ParentDailyReportTextRenderer final {
public:
  ParentDailyReportTextRenderer() = delete;

  [[nodiscard]] static QString render(const AppLocalizations& localizations, QStringView languageCode,
                                      const ParentDailyReport& report);

  /// "Due now: " (or the next-cycle wording) and the amount; empty without a
  /// finance snapshot. Shared with the image data and the PDF.
  [[nodiscard]] static QString moneyLine(const AppLocalizations& localizations, QStringView languageCode,
                                         const ParentDailyReport& report);
};

}  // namespace quorvi
