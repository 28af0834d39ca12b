#pragma once

#include <QByteArray>
#include <QFuture>
#include <QStringView>

namespace quorvi {

class AppLocalizations;
struct ParentDailyReport;

/// The A4 PDF of a parent report, daily or period, in the current
/// language and right to left for Arabic: teacher header, title bar,
/// student details, the plan's blocks in the teacher's section order, and
/// the signature footer. Embeds Tajawal Regular and Bold.
class ParentDailyReportPdfRenderer final {
public:
  ParentDailyReportPdfRenderer() = delete;

  /// Throws std::runtime_error when a font asset or an existing image file
  /// cannot be read; a missing image file is no error.
  [[nodiscard]] static QByteArray render(const AppLocalizations& localizations, QStringView languageCode,
                                         const ParentDailyReport& report);
  /// The same on a worker thread; the fonts are loaded first, here.
  [[nodiscard]] static QFuture<QByteArray> renderAsync(const AppLocalizations& localizations,
                                                       QStringView languageCode, const ParentDailyReport& report);
};

}  // namespace quorvi
