#pragma once

#include "core/widgets/illustrations/quorvi_illustration_scenes.h"

#include <QWidget>

namespace quorvi {

class QuorviIllustration;

/// The pictures of empty states; each shows the scene of the same name.
enum class EmptyIllustrationType {
  students, groups, search, filter, schedule, payments, success, error, sessionsDone,
  notifications, reports, exams, notes, cloud,
};

/// The picture of an empty state: the illustration of the type's scene.
class EmptyStateIllustration final : public QWidget {
  Q_OBJECT

public:
  EmptyStateIllustration(EmptyIllustrationType type, qreal width, QWidget* parent = nullptr);

  /// The scene shown for a type.
  [[nodiscard]] static QuorviScene sceneFor(EmptyIllustrationType type);
  [[nodiscard]] const QuorviIllustration& illustration() const { return *illustration_; }

private:
  QuorviIllustration* illustration_;
};

}  // namespace quorvi
