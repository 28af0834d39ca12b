#include "core/widgets/buttons/tooltip_button_names.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace quorvi {

namespace {

// Marks a name that came from the tooltip, so a later tooltip replaces it
// and a name the owner set is never touched.
constexpr char kNamedByTooltip[] = "quorviNamedByTooltip";

class TooltipButtonNamer final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::ToolTipChange && type != QEvent::Polish && type != QEvent::Show) return false;
    // A one-line field that shows only its placeholder is known by it.
    if (auto* field = qobject_cast<QLineEdit*>(watched)) {
      const bool ours = field->property(kNamedByTooltip).toBool();
      if ((field->accessibleName().isEmpty() || ours) && !field->placeholderText().isEmpty()) {
        field->setAccessibleName(field->placeholderText());
        field->setProperty(kNamedByTooltip, true);
      }
      return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->text().isEmpty()) return false;
    const bool ours = button->property(kNamedByTooltip).toBool();
    if (!button->accessibleName().isEmpty() && !ours) return false;
    if (button->toolTip().isEmpty() && !ours) return false;
    button->setAccessibleName(button->toolTip());
    button->setProperty(kNamedByTooltip, true);
    return false;
  }
};

}  // namespace

void nameControlsByWhatTheyShow(QCoreApplication& app) {
  static QPointer<TooltipButtonNamer> installed;
  if (installed) return;
  installed = new TooltipButtonNamer(&app);
  app.installEventFilter(installed);
}

}  // namespace quorvi
