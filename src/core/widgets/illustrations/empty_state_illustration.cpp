/*
 * Turns the kind of an empty state into a scene and shows that scene's illustration as the only
 * content of the widget. The mapping is static, so it can be asked without building a widget.
 */
#include "core/widgets/illustrations/empty_state_illustration.h"

#include "core/widgets/illustrations/quorvi_illustration.h"

#include <QVBoxLayout>

namespace quorvi {

QuorviScene EmptyStateIllustration::sceneFor(EmptyIllustrationType type) {
  using E = EmptyIllustrationType;
  using S = QuorviScene;
  // There is no default case, so compilers that check enum switches can report a newly added type;
  // a value outside the enum falls through to the students scene.
  switch (type) {
    case E::students: return S::students;
    case E::groups: return S::groups;
    case E::search: return S::search;
    case E::filter: return S::filter;
    case E::schedule: return S::schedule;
    case E::payments: return S::payments;
    case E::success: return S::success;
    case E::error: return S::error;
    case E::sessionsDone: return S::sessionsDone;
    case E::notifications: return S::notifications;
    case E::reports: return S::reports;
    case E::exams: return S::exams;
    case E::notes: return S::notes;
    case E::cloud: return S::cloud;
  }
  return S::students;
}

EmptyStateIllustration::EmptyStateIllustration(EmptyIllustrationType type, qreal width,
                                               QWidget* parent)
    : QWidget(parent), illustration_(new QuorviIllustration(sceneFor(type), width, this)) {
  // Zero margins let the illustration fill the whole widget, which owns it as its parent.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(illustration_);
}

}  // namespace quorvi
