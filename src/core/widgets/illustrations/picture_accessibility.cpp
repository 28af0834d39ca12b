/*
 * Registers a factory with Qt that gives listed picture widgets an accessibility interface with
 * the graphic role. Whether a picture is hidden is decided from its accessible name at each state
 * query, so a name set later takes effect.
 */
#include "core/widgets/illustrations/picture_accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace quorvi {

namespace {

class PictureAccessible final : public QAccessibleWidget {
public:
  explicit PictureAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // A picture without a label is decoration: assistive tools skip it.
    if (widget()->accessibleName().isEmpty()) s.invisible = true;
    return s;
  }
};

// Names are compared exactly, namespace included, so a renamed picture class must be changed here
// too. Returning null leaves the object to Qt's other factories.
QAccessibleInterface* pictureFactory(const QString& className, QObject* object) {
  static const QStringList pictures = {
      QStringLiteral("quorvi::QuorviIcon"),
      QStringLiteral("quorvi::AutoQuorviIcon"),
      QStringLiteral("quorvi::AutoQuorviMaterialIcon"),
      QStringLiteral("quorvi::QuorviIllustration"),
      QStringLiteral("quorvi::TimeOfDayGlyph"),
      QStringLiteral("quorvi::QuorviCoverArt"),
  };
  if (object && object->isWidgetType() && pictures.contains(className)) {
    return new PictureAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

void installPictureAccessibility() {
  // The static initialiser runs once, however many pictures are constructed.
  static const bool installed = [] {
    QAccessible::installFactory(pictureFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace quorvi
