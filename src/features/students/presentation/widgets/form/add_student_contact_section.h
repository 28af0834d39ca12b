#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace quorvi {

class ContactPickerService;
class PhoneFieldWithContactPicker;

/// The student's phone, the guardian's name and the guardian's phone, on
/// the screen's controllers, which become children of the section;
/// nothing is validated here.
class AddStudentContactSection final : public QWidget {
  Q_OBJECT
public:
  struct Controllers {
    QLineEdit* phone = nullptr;
    QLineEdit* parentName = nullptr;
    QLineEdit* parentPhone = nullptr;
  };

  explicit AddStudentContactSection(Controllers controllers,
                                    std::shared_ptr<ContactPickerService> contactPicker = {},
                                    QWidget* parent = nullptr);

  [[nodiscard]] PhoneFieldWithContactPicker* phoneField() const { return phone_; }
  [[nodiscard]] PhoneFieldWithContactPicker* parentPhoneField() const { return parentPhone_; }
  [[nodiscard]] QLineEdit* parentNameField() const { return parentName_; }

private:
  PhoneFieldWithContactPicker* phone_ = nullptr;
  PhoneFieldWithContactPicker* parentPhone_ = nullptr;
  QLineEdit* parentName_ = nullptr;
};

}  // namespace quorvi
