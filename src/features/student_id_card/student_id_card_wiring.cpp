#include "features/student_id_card/student_id_card_wiring.h"

#include "core/di/service_locator.h"
#include "features/student_id_card/data/card_settings_repository_impl.h"
#include "features/student_id_card/data/student_card_context_loader_impl.h"
#include "features/student_id_card/data/student_card_pdf_renderer_impl.h"
#include "features/student_id_card/presentation/student_card_output_service.h"
#include "features/student_id_card/presentation/student_card_preview_screen.h"

namespace quorvi {

void registerStudentIdCardServices(ServiceLocator& l) {
  l.registerLazySingleton<CardSettingsRepository>([] { return std::make_shared<CardSettingsRepositoryImpl>(); });
  l.registerLazySingleton<StudentCardContextLoader>([] { return std::make_shared<StudentCardContextLoaderImpl>(); });
  l.registerLazySingleton<StudentCardPdfRenderer>([] { return std::make_shared<StudentCardPdfRendererImpl>(); });
}

void StudentCardPreviewScreen::Services::fillDefaults() {
  if (!loadContext) {
    loadContext = [loader = std::make_shared<StudentCardContextLoaderImpl>()](const QList<Student>& list) {
      StudentCardContextArgs args;
      args.students = list;
      return loader->load(std::move(args));
    };
  }
  if (!render) {
    render = [renderer = std::make_shared<StudentCardPdfRendererImpl>()](
                 const QList<Student>& students, const std::optional<QString>& groupName, CardPrintLayout layout) {
      return renderer->render(students, groupName, layout);
    };
  }
  if (!print) print = StudentCardOutputService::print;
  if (!save) save = StudentCardOutputService::shareOrSave;
}

}  // namespace quorvi
