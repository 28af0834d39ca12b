#pragma once

#include "features/teacher_profile/presentation/widgets/teacher_profile_wizard.h"

#include <QWidget>

namespace quorvi {

/// The first-run profile set-up at "/teacher-setup": the wizard in set-up mode.
class TeacherSetupScreen final : public QWidget {
  Q_OBJECT
public:
  explicit TeacherSetupScreen(TeacherProfileWizard::Dependencies dependencies, QWidget* parent = nullptr);
  [[nodiscard]] TeacherProfileWizard* wizard() const { return wizard_; }

private:
  TeacherProfileWizard* wizard_;
};

/// Editing the profile from the settings at "/edit-profile": the wizard in
/// edit mode.
class EditProfileScreen final : public QWidget {
  Q_OBJECT
public:
  explicit EditProfileScreen(TeacherProfileWizard::Dependencies dependencies, QWidget* parent = nullptr);
  [[nodiscard]] TeacherProfileWizard* wizard() const { return wizard_; }

private:
  TeacherProfileWizard* wizard_;
};

}  // namespace quorvi
