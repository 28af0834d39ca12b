/*
 * Fills a one-sheet workbook with a group's attendance totals and saves it under a name stamped
 * with the time. exportTotals takes the titles and the sheet's direction from the localizations,
 * and uses fileSafeName and the clock only for the file name. A failure to get a path or to save
 * comes back as the error value.
 */
#include "features/attendance/data/attendance_totals_excel_service.h"

#include "core/utils/export_file_path.h"
#include "core/utils/percent_formatter.h"
#include "core/utils/xlsx_workbook.h"
#include "l10n/app_localizations.h"

namespace quorvi {

namespace {

// The order of these eight titles must match the cells exportTotals appends for each student.
XlsxRow attendanceTotalsExcelHeader(const AppLocalizations& l10n) {
  const auto cell = [&l10n](QStringView ar, QStringView en) { return XlsxCell::text(l10n.pick(ar, en)); };
  return {cell(u"م", u"#"),          cell(u"الطالب", u"Student"), cell(u"إجمالي الحصص", u"Total sessions"),
          cell(u"حضر", u"Attended"), cell(u"متأخر", u"Late"),     cell(u"غاب", u"Absent"),
          cell(u"بعذر", u"Excused"), cell(u"نسبة الحضور", u"Attendance rate")};
}

}  // namespace

QString AttendanceTotalsExcelService::fileSafeName(const QString& groupName) {
  QString cleaned = groupName;
  for (QChar& c : cleaned) {
    // One character for one, so "A/B: 1" becomes "A_B_ 1".
    if (QStringView(u"\\/:*?\"<>|").contains(c)) c = u'_';
  }
  return cleaned;
}

std::expected<QString, QString> AttendanceTotalsExcelService::exportTotals(
    const QString& groupName, const AppLocalizations& localizations,
    const std::vector<StudentAttendanceTotals>& totals, const std::function<QDateTime()>& now) {
  XlsxWorkbook workbook;
  // Right to left in Arabic, left to right in English; the only sheet, so
  // also the default one.
  XlsxSheet& sheet =
      workbook.addSheet(localizations.pick(u"الحضور", u"Attendance"), !localizations.isEnglish());
  workbook.setDefaultSheet(0);
  sheet.appendRow({XlsxCell::text(groupName)});
  sheet.appendRow(attendanceTotalsExcelHeader(localizations));
  qint64 position = 0;
  for (const StudentAttendanceTotals& t : totals) {
    // The number is raised before use, so the first student is 1. The rate is a text cell, already
    // rounded and formatted for the locale, not a number to calculate with.
    sheet.appendRow({XlsxCell::integer(++position), XlsxCell::text(t.studentName), XlsxCell::integer(t.total),
                     XlsxCell::integer(t.attended), XlsxCell::integer(t.late), XlsxCell::integer(t.absent),
                     XlsxCell::integer(t.excused),
                     XlsxCell::text(PercentFormatter::formatWhole(GroupAttendanceTotals::roundedRate(t.rate()),
                                                                  localizations.localeName()))});
  }
  // Only the file name uses the cleaned group name; the sheet's first row keeps it as given.
  const auto path = newDocumentFilePath(QStringLiteral("attendance_") + fileSafeName(groupName) + u'_',
                                        now().toMSecsSinceEpoch(), QStringLiteral(".xlsx"));
  if (!path) return std::unexpected(path.error());
  if (auto saved = workbook.save(*path); !saved) return std::unexpected(saved.error());
  return *path;
}

}  // namespace quorvi
