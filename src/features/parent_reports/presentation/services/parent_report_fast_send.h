#pragma once

// Offered for reuse by other features.

#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/report_share_service.h"
#include "features/parent_reports/presentation/widgets/report_preview_sheet.h"
#include "features/students/domain/student.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace quorvi {

class AppLocalizations;
class ParentDailyReportCubit;
struct ParentDailyReport;

/// What the fast send and the preview opener work with; `defaults()` takes
/// them from the account scope.
struct ParentReportFastSendServices {
  /// A fresh report holder; null when there is no account.
  std::function<std::shared_ptr<ParentDailyReportCubit>()> makeHolder;
  std::function<QDateTime()> now;
  std::function<QFuture<QByteArray>(const AppLocalizations&, QStringView languageCode, const ParentDailyReport&)>
      renderPdf;
  /// Shares a PDF file: saved or opened is success, a cancelled save a
  /// failure without error.
  std::function<ReportShareResult(const QByteArray& bytes, const QString& fileName)> sharePdf;
  ReportPreviewSheet::Dependencies sheet;
  /// Told each preview sheet opened (tests look at it).
  std::function<void(ReportPreviewSheet*)> sheetOpened;

  [[nodiscard]] static ParentReportFastSendServices defaults();
};

/// Builds a student's report for `periodType` (today when not told) in
/// `groupId`, or the student's first group, or none for a private student;
/// saves it as a draft and opens the preview sheet. Completes when the
/// sheet is closed, or at once after a failed build (which says so). The
/// report holder is closed after the sheet.
QFuture<void> openParentReportFastSend(QWidget* context, const Student& student,
                                       const std::optional<QString>& groupId = std::nullopt,
                                       ParentReportPeriodType periodType = ParentReportPeriodType::today,
                                       ParentReportFastSendServices services = ParentReportFastSendServices::defaults());

/// Builds and saves the report as the fast send does, then shares it as a
/// PDF file. Completes when the share is over.
QFuture<void> generateAndSharePdf(QWidget* context, ParentReportPeriodType periodType, const Student& student,
                                  const std::optional<QString>& groupId = std::nullopt,
                                  ParentReportFastSendServices services = ParentReportFastSendServices::defaults());

/// Opens the preview sheet on the report `holder` holds, its texts rendered
/// now; the sheet's sends, delivery records, PDF and portal publish run on
/// the holder, which must stay open until the returned future completes.
/// Completes at once when the holder holds no report.
QFuture<void> openCanonicalReportPreviewSheet(QWidget* context, ParentDailyReportCubit& holder,
                                              const std::optional<QString>& parentPhone,
                                              const std::optional<QString>& studentId, const QString& title,
                                              ParentReportFastSendServices services =
                                                  ParentReportFastSendServices::defaults());

/// Renders the held report as a PDF, shares the file and records the
/// attempt; nothing while the holder holds no report or is submitting. The
/// holder must stay open until the returned future completes.
QFuture<void> shareReportAsPdf(QWidget* context, ParentDailyReportCubit& holder,
                               const std::optional<QString>& parentPhone,
                               ParentReportFastSendServices services = ParentReportFastSendServices::defaults());

}  // namespace quorvi
