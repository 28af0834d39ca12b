/*
 * Stacks the student's phone, the guardian's name and the guardian's phone on line edits supplied
 * by the caller. The two phones are wrapped in fields that share one contact picker, and the name
 * gets a plain text field. The section keeps no text of its own, so values are read from the
 * caller's line edits.
 */
#include "features/students/presentation/widgets/form/add_student_contact_section.h"

#include "core/widgets/icons/material_icon.h"
#include "features/students/presentation/widgets/form/add_student_form_texts.h"
#include "features/students/presentation/widgets/form/add_student_text_field.h"
#include "features/students/presentation/widgets/form/phone_field_with_contact_picker.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvi {

namespace sftexts = add_student_form_texts;

namespace {

constexpr MaterialIcon kContactPhoneIcon{0xe0cd, MaterialIconStyle::filled};
constexpr MaterialIcon kContactPersonPinIcon{0xe55a, MaterialIconStyle::filled};
constexpr MaterialIcon kContactFamilyIcon{0xe7fb, MaterialIconStyle::filled};

}  // namespace

// All three controllers must be set: their struct defaults are null, but they are used here
// unchecked. The picker may be left out, in which case both phone fields receive an empty pointer.
AddStudentContactSection::AddStudentContactSection(Controllers controllers,
                                                   std::shared_ptr<ContactPickerService> contactPicker,
                                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("AddStudentContactSection"));
  // The labels are the same in both languages.
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  controllers.phone->setObjectName(QStringLiteral("student-phone-field"));
  // Passes the same shared pointer as the guardian's field below, so both use one service and
  // share its ownership.
  phone_ = new PhoneFieldWithContactPicker(controllers.phone, l10n.text(sftexts::studentPhone), kContactPhoneIcon,
                                           contactPicker, this);
  column->addWidget(phone_);
  // The bare line edit is kept here, not its wrapper, because parentNameField() hands out the
  // edit. The phone accessors return the wrapping fields instead.
  parentName_ = controllers.parentName;
  parentName_->setObjectName(QStringLiteral("parent-name-field"));
  auto* nameField = new AddStudentTextField(parentName_, kContactPersonPinIcon, this);
  nameField->setLabel(l10n.text(sftexts::parentName));
  column->addWidget(nameField);
  controllers.parentPhone->setObjectName(QStringLiteral("parent-phone-field"));
  parentPhone_ = new PhoneFieldWithContactPicker(controllers.parentPhone, l10n.text(sftexts::parentPhone),
                                                 kContactFamilyIcon, contactPicker, this);
  column->addWidget(parentPhone_);
}

}  // namespace quorvi
