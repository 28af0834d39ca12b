#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;

namespace quorvi {

class AppButton;
class CircularSpinner;
class PortalCubit;

/// The add-student sheet's content: the student's code and the parent's
/// phone, verified by the backend before the student is linked.
class PortalAddStudentForm final : public QWidget {
  Q_OBJECT
public:
  explicit PortalAddStudentForm(std::shared_ptr<PortalCubit> cubit, QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* codeField() const { return code_; }
  [[nodiscard]] QLineEdit* phoneField() const { return phone_; }
  [[nodiscard]] AppButton* submitButton() const { return submit_; }
  [[nodiscard]] bool isSubmitting() const { return submitting_; }

  void submit();

private:
  void setSubmitting(bool submitting);

  std::shared_ptr<PortalCubit> cubit_;
  QLineEdit* code_;
  QLineEdit* phone_;
  AppButton* submit_;
  CircularSpinner* spinner_;
  bool submitting_ = false;
};

}  // namespace quorvi
