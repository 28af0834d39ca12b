#pragma once

#include <QByteArray>
#include <QFuture>
#include <QStringView>

namespace quorvi {

class AppLocalizations;
struct ParentDailyReport;

/// Builds the A4 PDF of a parent report off the UI thread, for the screens
/// that share it.
class ParentReportPdfBuilder {
public:
  virtual ~ParentReportPdfBuilder() = default;

  /// Fails with the renderer's error when a font or image cannot be read.
  [[nodiscard]] virtual QFuture<QByteArray> build(const AppLocalizations& localizations, QStringView languageCode,
                                                  const ParentDailyReport& report) const = 0;
};

}  // namespace quorvi
