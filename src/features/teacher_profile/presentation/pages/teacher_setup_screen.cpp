/*
 * Wraps one wizard in each of two screens that differ only in mode and object name. The shared
 * helper fills the screen with the wizard and returns it for the screen to keep.
 */
#include "features/teacher_profile/presentation/pages/teacher_setup_screen.h"

#include <QVBoxLayout>

namespace quorvi {

namespace {

// Runs from the member initialisers, where the QWidget base is already built, so `screen` can take
// a layout and children.
TeacherProfileWizard* teacherProfileScreenContent(QWidget* screen, TeacherProfileWizardMode mode,
                                                  TeacherProfileWizard::Dependencies dependencies) {
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  auto* wizard = new TeacherProfileWizard(mode, std::move(dependencies), screen);
  column->addWidget(wizard);
  // Focus given to the screen goes to the wizard, whose keyPressEvent() handles Escape and Back.
  screen->setFocusProxy(wizard);
  return wizard;
}

}  // namespace

TeacherSetupScreen::TeacherSetupScreen(TeacherProfileWizard::Dependencies dependencies, QWidget* parent)
    : QWidget(parent),
      wizard_(teacherProfileScreenContent(this, TeacherProfileWizardMode::setup, std::move(dependencies))) {
  setObjectName(QStringLiteral("TeacherSetupScreen"));
}

EditProfileScreen::EditProfileScreen(TeacherProfileWizard::Dependencies dependencies, QWidget* parent)
    : QWidget(parent),
      wizard_(teacherProfileScreenContent(this, TeacherProfileWizardMode::edit, std::move(dependencies))) {
  setObjectName(QStringLiteral("EditProfileScreen"));
}

}  // namespace quorvi
