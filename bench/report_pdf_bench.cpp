// The generic report PDF: a 3,000-row table (the attendance log of a busy
// month) in Arabic, laid out, painted and finished, against 3 s.
#include "median_reporter.h"

#include "core/services/report_pdf_service.h"
#include "core/theme/app_fonts.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

using namespace quorvi;

ReportPdfRequest benchRequest() {
  ReportPdfRequest r;
  r.title = u"تقرير الحضور"_s;
  r.periodLabel = u"الفترة"_s;
  r.periodValue = u"مارس ٢٠٢٦"_s;
  r.generatedLabel = u"تاريخ الإنشاء"_s;
  r.generatedValue = u"٢٠ مارس ٢٠٢٦"_s;
  r.isArabic = true;
  // These figures are fixed text, not totals of the rows below, so changing the row count leaves
  // them as they are.
  r.kpis = {{u"إجمالي الحصص"_s, u"3000"_s}, {u"نسبة الحضور"_s, u"87%"_s}, {u"الغياب"_s, u"390"_s}};
  PdfTable table;
  table.title = u"سجل الحضور"_s;
  table.headers = {u"الطالب"_s, u"المجموعة"_s, u"التاريخ"_s, u"الحالة"_s, u"ملاحظات"_s};
  const QString statuses[] = {u"حاضر"_s, u"غائب"_s, u"متأخر"_s, u"بعذر"_s};
  for (int i = 0; i < 3000; ++i) {
    // Each row follows from i alone, so every run lays out the same text. For i = 2999 that is
    // student 3000, group 200, 2026-03-04 (2999 % 28 = 3, plus 1, padded to two digits), the
    // fourth status and an empty note. Every seventh row carries a note, 429 in all.
    table.rows.push_back({u"الطالب رقم %1 محمد"_s.arg(i + 1), u"المجموعة %1"_s.arg(i % 200 + 1),
                          u"2026-03-%1 16:00"_s.arg(i % 28 + 1, 2, 10, QChar(u'0')), statuses[i % 4],
                          i % 7 == 0 ? u"تأخر عشر دقائق بسبب المواصلات"_s : QString()});
  }
  r.tables = {table};
  return r;
}

void BM_BuildReportPdf3000Rows(benchmark::State& state) {
  // Built on the first call and reused, outside the timed loop, so that only buildReportPdf is
  // measured.
  static const ReportPdfRequest request = benchRequest();
  const ReportPdfService service;
  for (auto _ : state) {
    auto bytes = service.buildReportPdf(request);
    if (!bytes) {
      state.SkipWithError(bytes.error().toUtf8().constData());
      break;
    }
    benchmark::DoNotOptimize(bytes->size());
  }
}

void quietReportPdfBench(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  qInstallMessageHandler(quietReportPdfBench);
  // Needs the QGuiApplication above, and has to come before the first layout.
  AppFonts::registerBundledFonts();
  // Both 3000 values are targets in milliseconds, not row counts.
  return quorvi::bench::runAgainstTarget(argc, argv, "Report PDF: buildReportPdf of a 3,000-row table",
                                        {{"BM_BuildReportPdf3000Rows", BM_BuildReportPdf3000Rows, 3000}}, 3000);
}
