#include "features/schedule/data/print/weekly_schedule_printer.h"

#include "core/utils/pdf_text_layer.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace quorvi {

bool PdfFileWeeklySchedulePrinter::print(const QString& jobName, const PagePainter& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path_);
  printer.setDocName(jobName);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  printer.setFullPage(true);
  paintWeeklyScheduleOnPrinter(printer, paint);
  return true;
}

void paintWeeklyScheduleOnPrinter(QPrinter& printer, const WeeklySchedulePrinter::PagePainter& paint) {
  // The layout and its fonts are in points: one device unit per point.
  printer.setResolution(72);
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started");
  paint(painter, [&printer] { return printer.newPage(); });
  if (!painter.end()) throw std::runtime_error("The printed document could not be finished");
  // Printed to a PDF file (here or by the print dialog's choice): its text
  // layer reads in letters like the app's other PDFs.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    PdfTextLayer::finishFile(printer.outputFileName());
}

}  // namespace quorvi
