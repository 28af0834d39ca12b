#include "features/schedule/presentation/print/weekly_schedule_print_dialog.h"

#include <QApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <stdexcept>

namespace quorvi {

bool DialogWeeklySchedulePrinter::print(const QString& jobName, const PagePainter& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(jobName);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  printer.setFullPage(true);
  QPrintDialog dialog(&printer, parent_ ? parent_.data() : QApplication::activeWindow());
  dialog.setWindowTitle(jobName);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The layout and its fonts are in points: one device unit per point.
  printer.setResolution(72);
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started");
  paint(painter, [&printer] { return printer.newPage(); });
  if (!painter.end()) throw std::runtime_error("The printed document could not be finished");
  return true;
}

}  // namespace quorvi
