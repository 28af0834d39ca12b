/*
 * Assembles a StudentCardContext in two stages: settings, teacher and portal links on the calling
 * thread, then photo checks and logo decoding on a worker. The parts are joined on the app thread.
 */
#include "features/student_id_card/data/student_card_context_loader_impl.h"

#include "core/di/async_support.h"
#include "features/student_id_card/data/card_settings_service.h"
#include "features/student_id_card/data/student_card_pdf_service.h"

#include <QFileInfo>

namespace quorvi {

namespace {

struct StudentCardFiles {
  QHash<QString, QString> photos;
  QImage logo;
};

}  // namespace

QFuture<StudentCardContext> StudentCardContextLoaderImpl::load(StudentCardContextArgs args) {
  try {
    // Settings passed in are used as they are, without reading the store.
    const CardSettings settings = args.settings ? *args.settings : CardSettingsService::load();
    const std::optional<TeacherData> teacher =
        args.teacher ? args.teacher : (args.loadTeacher ? StudentCardPdfService::loadTeacher() : std::nullopt);
    const CardContentFactory factory(settings, teacher);
    QStringList ids;
    for (const Student& s : args.students) ids << s.id;
    QHash<QString, QString> portals = StudentCardPdfService::resolvePortalUrls(ids);
    // The factory serves here only to settle which logo path applies; the context makes its own.
    const std::optional<QString> logoPath = factory.logoPath();
    QFuture<StudentCardFiles> files = runOnWorkerThread([students = args.students, logoPath] {
      StudentCardFiles out;
      out.photos = StudentCardPdfService::existingPhotos(students);
      // Without a logo file the image stays null, which the context reads as no logo.
      if (logoPath && QFileInfo(*logoPath).isFile()) out.logo = CardImageProviders::sized(*logoPath);
      return out;
    });
    return thenOnAppThread(files, [settings, teacher, portals](const QFuture<StudentCardFiles>& done) {
      StudentCardFiles result = done.result();
      return StudentCardContext(settings, teacher, std::move(result.logo), portals, std::move(result.photos));
    });
  } catch (...) {
    // Callers get every failure of the first stage as a failed future, never as a throw.
    return failedFuture<StudentCardContext>(std::current_exception());
  }
}

// Gives nullopt both when no teacher DAO is registered and when the read fails, as the service
// logs the error and goes on.
std::optional<TeacherData> StudentCardContextLoaderImpl::loadTeacher() { return StudentCardPdfService::loadTeacher(); }

}  // namespace quorvi
