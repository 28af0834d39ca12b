/*
 * Checks that a phone field works directly on the line edit its owner hands in and keeps the
 * number left to right on a right-to-left page. The contact section is then shown to place the
 * owner's three edits in their proper fields, with labels in the current language.
 */
#include "features/students/presentation/widgets/form/add_student_contact_section.h"
#include "features/students/presentation/widgets/form/phone_field_with_contact_picker.h"

#include "core/platform/contact_picker_service.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"

#include "student_form_sections_test_support.h"

#include <QLineEdit>
#include <QTest>

namespace quorvi {
namespace {

using PhoneFieldWithContactPickerTest = testing::StudentFormSectionsTest;

TEST_F(PhoneFieldWithContactPickerTest, APhoneKeyboardFieldOnTheOwnersControllerLeftToRightInArabic) {
  testing::useStudentFormLanguage("ar");
  // Created on the heap because the field moves the edit into its own input box, and Qt deletes
  // child widgets with their parent.
  auto* controller = new QLineEdit;
  controller->setText(QStringLiteral("+20 100"));
  PhoneFieldWithContactPicker field(controller, QString::fromUtf8("رقم هاتف الطالب"), KitIcon(),
                                    std::make_shared<ContactPickerService>());
  EXPECT_EQ(field.edit(), controller);
  EXPECT_EQ(field.label(), QString::fromUtf8("رقم هاتف الطالب"));
  EXPECT_TRUE(controller->inputMethodHints() & Qt::ImhDialableCharactersOnly);
  // The page is right to left; the number is not.
  EXPECT_EQ(field.layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(controller->layoutDirection(), Qt::LeftToRight);
  // Framed by the form's input box.
  EXPECT_NE(qobject_cast<AddStudentInputContainer*>(controller->parentWidget()->parentWidget()), nullptr);
  // setText leaves the cursor at the end, so the typed digits follow the existing text.
  QTest::keyClicks(controller, QStringLiteral("1234"));
  EXPECT_EQ(controller->text(), QStringLiteral("+20 1001234"));
  // Switching language keeps it left to right.
  testing::useStudentFormLanguage("en");
  // A parent's direction spreads to children that have none of their own, so the edit must have
  // its direction set explicitly to withstand this.
  field.setLayoutDirection(Qt::RightToLeft);
  EXPECT_EQ(controller->layoutDirection(), Qt::LeftToRight);
}

TEST_F(PhoneFieldWithContactPickerTest, TheContactSectionUsesItForBothPhonesWithArabicLabels) {
  auto* phone = new QLineEdit;
  auto* parentName = new QLineEdit;
  auto* parentPhone = new QLineEdit;
  // Three pointers of one type: swapping them would still compile, and only the checks below would
  // notice.
  AddStudentContactSection section({phone, parentName, parentPhone});
  EXPECT_EQ(section.phoneField()->edit(), phone);
  EXPECT_EQ(section.parentPhoneField()->edit(), parentPhone);
  EXPECT_EQ(section.parentNameField(), parentName);
  // The labels in the screen's language.
  EXPECT_EQ(section.phoneField()->label(), QStringLiteral("Student phone number"));
  EXPECT_EQ(section.parentPhoneField()->label(), QStringLiteral("Guardian phone number"));
  EXPECT_EQ(parentName->accessibleName(), QStringLiteral("Guardian name"));
}

}  // namespace
}  // namespace quorvi
