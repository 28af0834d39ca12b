/*
 * Binds the card feature's repository, loader and renderer interfaces to their implementations, so
 * that callers depend on the interfaces alone. The preview screen's default services are filled
 * here as well, from the same factories.
 */
#include "features/student_id_card/student_id_card_wiring.h"

#include "features/student_id_card/data/card_settings_repository_impl.h"
#include "features/student_id_card/data/student_card_context_loader_impl.h"
#include "features/student_id_card/data/student_card_pdf_renderer_impl.h"
#include "features/student_id_card/presentation/student_card_output_service.h"
#include "features/student_id_card/presentation/student_card_preview_screen.h"

namespace quorvi {

std::shared_ptr<CardSettingsRepository> makeCardSettingsRepository() {
  return std::make_shared<CardSettingsRepositoryImpl>();
}

std::shared_ptr<StudentCardContextLoader> makeStudentCardContextLoader() {
  return std::make_shared<StudentCardContextLoaderImpl>();
}

std::shared_ptr<StudentCardPdfRenderer> makeStudentCardPdfRenderer() {
  return std::make_shared<StudentCardPdfRendererImpl>();
}

// Each member is tested on its own, so a caller can replace just render and still get the app's
// loader and dialogs.
void StudentCardPreviewScreen::Services::fillDefaults() {
  if (!loadContext) {
    // The lambda holds the loader by shared pointer, which keeps it alive as long as a copy of the
    // function exists.
    loadContext = [loader = makeStudentCardContextLoader()](const QList<Student>& list) {
      StudentCardContextArgs args;
      args.students = list;
      return loader->load(std::move(args));
    };
  }
  if (!render) {
    render = [renderer = makeStudentCardPdfRenderer()](const QList<Student>& students,
                                                       const std::optional<QString>& groupName,
                                                       CardPrintLayout layout) {
      return renderer->render(students, groupName, layout);
    };
  }
  if (!print) print = StudentCardOutputService::print;
  if (!save) save = StudentCardOutputService::shareOrSave;
}

}  // namespace quorvi
