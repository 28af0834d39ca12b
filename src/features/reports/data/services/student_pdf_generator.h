#pragma once

#include "core/database/daos/exams_dao.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/services/report_pdf_service.h"
#include "features/reports/domain/attendance_report_data.h"
#include "features/reports/domain/sessions_report_data.h"
#include "features/students/domain/student.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <expected>
#include <functional>
#include <vector>

namespace quorvi {

class AppLocalizations;

/// What one detailed student report PDF shows.
struct StudentPdfInput {
  AttendanceReportData attendanceReport;
  std::vector<SessionData> periodSessions;
  std::vector<StudentExamResult> examResults;
  std::vector<Payment> periodPayments;
  /// As typed; empty gives the default title.
  QString title;
  SessionsReportData sessionsReport;
  Student student;
};

/// The detailed student report as an A4 PDF in the bundled Tajawal faces:
/// a header and a footer on every page, right to left in both languages.
/// Saved in the documents folder as Report_<name>_<ms>.pdf and opened.
class StudentPdfGenerator final {
public:
  using Clock = std::function<QDateTime()>;

  /// `fontDirectory` empty: the application's font assets.
  explicit StudentPdfGenerator(ReportPdfService::FileOpener opener = {}, QString fontDirectory = {},
                               Clock clock = [] { return QDateTime::currentDateTime(); });

  /// Builds, saves and opens the document; the saved path, or the error.
  [[nodiscard]] std::expected<QString, QString> generateAndPrintPdf(const StudentPdfInput& input,
                                                                    const AppLocalizations& localizations) const;
  /// The document's bytes.
  [[nodiscard]] std::expected<QByteArray, QString> buildPdf(const StudentPdfInput& input,
                                                            const AppLocalizations& localizations) const;

  /// The student's name made safe as part of a file name: characters a file
  /// name may not hold removed, trimmed, white-space runs as "_", "student"
  /// when nothing is left.
  [[nodiscard]] static QString fileNamePart(const QString& studentName);

private:
  ReportPdfService pdf_;
  QString fontDirectory_;
  Clock clock_;
};

}  // namespace quorvi
