#pragma once

#include "features/students/domain/student.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace quorvi {

class AppButton;
class PrivateStudentActions;

/// The guardian of a private student: the name and phone with call and
/// WhatsApp buttons, or, without a phone, a button that opens the student
/// form to add one (`afterEdit` runs once it was saved).
class PrivateGuardianCard final : public QWidget {
  Q_OBJECT
public:
  PrivateGuardianCard(Student student, std::function<void()> afterEdit,
                      std::shared_ptr<const PrivateStudentActions> actions, QWidget* parent = nullptr);

  void setStudent(const Student& student);

  [[nodiscard]] QString firstLine() const { return first_; }
  /// Empty when there is none.
  [[nodiscard]] QString secondLine() const { return second_; }
  [[nodiscard]] QString avatarName() const { return avatarName_; }
  /// Null without a phone.
  [[nodiscard]] QAbstractButton* callButton() const { return call_; }
  [[nodiscard]] QAbstractButton* whatsappButton() const { return whatsapp_; }
  /// Null with a phone.
  [[nodiscard]] AppButton* addPhoneButton() const { return addPhone_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  Student student_;
  std::function<void()> afterEdit_;
  std::shared_ptr<const PrivateStudentActions> actions_;
  QString first_;
  QString second_;
  QString avatarName_;
  QAbstractButton* call_ = nullptr;
  QAbstractButton* whatsapp_ = nullptr;
  AppButton* addPhone_ = nullptr;
};

}  // namespace quorvi
