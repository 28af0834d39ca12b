/*
 * Wraps the owner's line edit in an AddStudentTextField, asks for a dialling keyboard and keeps
 * the input left to right, applying that again when the widget's layout direction changes.
 */
#include "features/students/presentation/widgets/form/phone_field_with_contact_picker.h"

#include "core/platform/contact_picker_service.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {

PhoneFieldWithContactPicker::PhoneFieldWithContactPicker(QLineEdit* controller, QString label, KitIcon prefixIcon,
                                                         std::shared_ptr<ContactPickerService> contactPicker,
                                                         QWidget* parent)
    : QWidget(parent), edit_(controller), icon_(prefixIcon), contactPicker_(std::move(contactPicker)) {
  setObjectName(QStringLiteral("PhoneFieldWithContactPicker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* field = new AddStudentTextField(edit_, icon_, this);
  field->setObjectName(QStringLiteral("phone-field"));
  field->setLabel(label);
  column->addWidget(field);
  // A hint for input methods such as on-screen keyboards; it installs no validator, so it does not
  // check the text.
  edit_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  restyle();
}

// Finds the field by the object name set in the constructor, so the two names must stay identical.
QString PhoneFieldWithContactPicker::label() const {
  return findChild<AddStudentTextField*>(QStringLiteral("phone-field"))->label();
}

void PhoneFieldWithContactPicker::restyle() {
  // A phone number reads left to right whatever the language, so the
  // digits and the "+" keep their order in Arabic.
  edit_->setLayoutDirection(Qt::LeftToRight);
  // Qt mirrors AlignLeft in a right-to-left widget, so the direction set above is what makes this
  // the real left edge.
  edit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void PhoneFieldWithContactPicker::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) restyle();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
