/*
 * Prints the timetable by building the PDF first, keeping its bytes in lastDocument_, and then
 * painting the same data through a printer made for this job.
 */
#include "features/schedule/data/print/weekly_schedule_print_repository_impl.h"

#include "core/database/daos/teacher_dao.h"
#include "features/schedule/data/print/weekly_schedule_pdf_service.h"
#include "features/schedule/data/print/weekly_schedule_printer.h"

#include <stdexcept>

namespace quorvi {

WeeklySchedulePrintRepositoryImpl::WeeklySchedulePrintRepositoryImpl(Dependencies deps) : deps_(std::move(deps)) {}

QFuture<bool> WeeklySchedulePrintRepositoryImpl::print(const WeeklySchedulePrintData& data) {
  try {
    if (!deps_.pdf || !deps_.printer) throw std::runtime_error("Weekly schedule printing is not set up");
    std::optional<QString> teacherName;
    // The teacher is optional: without a source or a stored teacher the name stays empty and the
    // header has no teacher line.
    if (deps_.teachers) {
      if (const auto teacher = deps_.teachers->getTeacher()) teacherName = teacher->name;
    }
    // Built once; the printer gets the same layout painted on its pages.
    QFuture<QByteArray> built = deps_.pdf->build(data, teacherName);
    // result() rethrows a failed build, so nothing is printed then. The bytes are stored before
    // printing and remain if the printer fails.
    lastDocument_ = built.result();
    const WeeklySchedulePdfFonts fonts = deps_.pdf->loadFonts();
    const std::unique_ptr<WeeklySchedulePrinter> printer = deps_.printer();
    // The callback refers to local variables, so it must run before print returns.
    const bool printed = printer->print(data.documentName, [&](QPainter& painter, const std::function<bool()>& next) {
      WeeklySchedulePdfService::paint(painter, next, fonts, data, teacherName);
    });
    return QtFuture::makeReadyFuture(printed);
  } catch (...) {
    return QtFuture::makeExceptionalFuture<bool>(std::current_exception());
  }
}

}  // namespace quorvi
