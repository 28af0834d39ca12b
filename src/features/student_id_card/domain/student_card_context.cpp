/*
 * Answers, for any student, what the card says, which pictures it uses and what scene it draws,
 * from data gathered beforehand. The portal and photo tables are keyed by student id, and a
 * missing key simply means no link or no photo.
 */
#include "features/student_id_card/domain/student_card_context.h"

namespace quorvi {

// The factory copies t before teacher takes it by move. Members initialise in declaration order,
// so teacher must stay declared after contentFactory.
StudentCardContext::StudentCardContext(CardSettings s, std::optional<TeacherData> t, QImage logo,
                                       QHash<QString, QString> portals, QHash<QString, QString> photos)
    : settings(s),
      contentFactory(s, t),
      style(s.accentInEffect()),
      logoImage(std::move(logo)),
      portalUrls(std::move(portals)),
      photoPaths(std::move(photos)),
      teacher(std::move(t)) {}

// Rebuilds the factory and style but reuses the logo image and both tables; a changed logoPath
// loads no new picture here.
StudentCardContext StudentCardContext::withSettings(const CardSettings& next) const {
  return StudentCardContext(next, teacher, logoImage, portalUrls, photoPaths);
}

CardContent StudentCardContext::contentFor(const Student& student, const std::optional<QString>& groupName) const {
  const auto portal = portalUrls.constFind(student.id);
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
