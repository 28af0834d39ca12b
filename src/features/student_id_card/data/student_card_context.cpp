/*
 * Gathers once what the cards of a list of students need, then answers for a single student from
 * it. load reads settings, teacher and portal links on the calling thread, leaves the file checks
 * and the logo to a worker, and puts the context together on the app thread. The later lookups go
 * by student id, and photos stay paths until imagesFor is called.
 */
#include "features/student_id_card/data/student_card_context.h"

#include "core/di/async_support.h"
#include "features/settings/data/services/card_settings_service.h"
#include "features/student_id_card/data/student_card_pdf_service.h"

#include <QFileInfo>

namespace quorvi {

namespace {

// What the worker brings back, as one value.
struct StudentCardFiles {
  QHash<QString, QString> photos;
  QImage logo;
};

}  // namespace

// The content factory reads `t`, so the move into `teacher` has to run after it. Initializers run
// in the order the class declares its members, not in the order written here.
StudentCardContext::StudentCardContext(CardSettings s, std::optional<TeacherData> t, QImage logo,
                                       QHash<QString, QString> portals, QHash<QString, QString> photos)
    : settings(s),
      contentFactory(s, t),
      style(s.accentInEffect()),
      logoImage(std::move(logo)),
      portalUrls(std::move(portals)),
      photoPaths(std::move(photos)),
      teacher(std::move(t)) {}

QFuture<StudentCardContext> StudentCardContext::load(StudentCardContextArgs args) {
  try {
    const CardSettings settings = args.settings ? *args.settings : CardSettingsService::load();
    // A teacher passed in wins; loadTeacher counts only when none was given.
    const std::optional<TeacherData> teacher =
        args.teacher ? args.teacher : (args.loadTeacher ? StudentCardPdfService::loadTeacher() : std::nullopt);
    const CardContentFactory factory(settings, teacher);
    QStringList ids;
    for (const Student& s : args.students) ids << s.id;
    QHash<QString, QString> portals = StudentCardPdfService::resolvePortalUrls(ids);
    const std::optional<QString> logoPath = factory.logoPath();
    // The worker can outlive this call, so it takes copies of the students and the path rather
    // than references.
    QFuture<StudentCardFiles> files = runOnWorkerThread([students = args.students, logoPath] {
      StudentCardFiles out;
      out.photos = StudentCardPdfService::existingPhotos(students);
      if (logoPath && QFileInfo(*logoPath).isFile()) out.logo = CardImageProviders::sized(*logoPath);
      return out;
    });
    return thenOnAppThread(files, [settings, teacher, portals](const QFuture<StudentCardFiles>& done) {
      // result() rethrows what the worker threw, so no context is built from a failed load.
      StudentCardFiles result = done.result();
      return StudentCardContext(settings, teacher, std::move(result.logo), portals, std::move(result.photos));
    });
  } catch (...) {
    // A throw before the worker starts also reaches the caller through the future.
    return failedFuture<StudentCardContext>(std::current_exception());
  }
}

// Rebuilds the content factory and the style for `next` but reads no files or rows again. The logo
// stays the one already loaded, even when `next` names another.
StudentCardContext StudentCardContext::withSettings(const CardSettings& next) const {
  return StudentCardContext(next, teacher, logoImage, portalUrls, photoPaths);
}

CardContent StudentCardContext::contentFor(const Student& student, const std::optional<QString>& groupName) const {
  // A student who was not in the loaded list is in neither map and gets a card without portal link
  // or photo.
  const auto portal = portalUrls.constFind(student.id);
  // The logo counts as present only when it was decoded, not merely because a path is set.
  return contentFactory.build(groupName, !logoImage.isNull(), photoPaths.contains(student.id),
                              portal != portalUrls.constEnd() ? std::optional<QString>(*portal) : std::nullopt,
                              student);
}

CardImageProviders StudentCardContext::imagesFor(const Student& student) const {
  const auto photo = photoPaths.constFind(student.id);
  return CardImageProviders{photo != photoPaths.constEnd() ? CardImageProviders::sized(*photo) : QImage(), logoImage};
}

CardScene StudentCardContext::sceneFor(const Student& student, bool back, const std::optional<QString>& groupName) const {
  const CardContent content = contentFor(student, groupName);
  return back ? settings.design.back(content, style) : settings.design.front(content, style);
}

}  // namespace quorvi
