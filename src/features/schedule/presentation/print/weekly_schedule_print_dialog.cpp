/*
 * Asks for a printer through the system dialog and paints the timetable on it once the user
 * accepts.
 */
#include "features/schedule/presentation/print/weekly_schedule_print_dialog.h"

#include <QApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace quorvi {

bool DialogWeeklySchedulePrinter::print(const QString& jobName, const PagePainter& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(jobName);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  printer.setFullPage(true);
  // The dialog edits this same printer, so the layout set above is just the starting choice. If
  // the parent widget is gone, the active window takes its place.
  QPrintDialog dialog(&printer, parent_ ? parent_.data() : QApplication::activeWindow());
  dialog.setWindowTitle(jobName);
  if (dialog.exec() != QDialog::Accepted) return false;
  paintWeeklyScheduleOnPrinter(printer, paint);
  return true;
}

}  // namespace quorvi
