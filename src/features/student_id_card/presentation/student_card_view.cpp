/*
 * Builds a card widget from the scene, font and images the context yields for one student and
 * side, and can later point the same widget at another student, side or context.
 */
#include "features/student_id_card/presentation/student_card_view.h"

#include "features/student_id_card/engine/card_scene_view.h"
#include "l10n/app_localizations.h"

namespace quorvi {

CardSceneView* StudentCardView::create(const StudentCardContext& context, const Student& student,
                                       const std::optional<QString>& groupName, bool back, std::optional<int> width,
                                       bool shadow, QWidget* parent) {
  auto* view = new CardSceneView(context.sceneFor(student, back, groupName), context.settings.fontInEffect(),
                                 context.imagesFor(student), width, shadow, parent);
  view->setObjectName(QStringLiteral("StudentCardView"));
  view->setAccessibleName(AppLocalizations::current().pick(u"بطاقة الطالب", u"Student card"));
  return view;
}

void StudentCardView::update(CardSceneView& view, const StudentCardContext& context, const Student& student,
                             const std::optional<QString>& groupName, bool back) {
  // Font, images and scene are all set again because each is derived from the context; width,
  // shadow and accessible name stay as create set them.
  view.setCardFont(context.settings.fontInEffect());
  view.setImages(context.imagesFor(student));
  view.setScene(context.sceneFor(student, back, groupName));
}

}  // namespace quorvi
