#pragma once

#include "core/widgets/filters/kit_icon.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace quorvi {

class ContactPickerService;

/// A phone-number field in the form's input box: the owner's controller
/// (it becomes a child of the field)
/// with the phone keyboard, the label and the leading icon. Numbers read
/// left to right in both languages. The desktop contact picker offers
/// nothing, so the field has no picking action.
class PhoneFieldWithContactPicker final : public QWidget {
  Q_OBJECT
public:
  PhoneFieldWithContactPicker(QLineEdit* controller, QString label, KitIcon prefixIcon,
                              std::shared_ptr<ContactPickerService> contactPicker = {},
                              QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* edit() const { return edit_; }
  [[nodiscard]] QString label() const;
  [[nodiscard]] const KitIcon& prefixIcon() const { return icon_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void restyle();

  QLineEdit* edit_;
  KitIcon icon_;
  std::shared_ptr<ContactPickerService> contactPicker_;
};

}  // namespace quorvi
