/*
 * Builds the two profile pages for the router. Both get the same dependencies, made of the
 * container's services and three callbacks that lead back to the router, and differ only in the
 * screen class they create.
 */
#include "features/teacher_profile/presentation/pages/teacher_profile_routes.h"

#include "core/router/app_router.h"
#include "features/teacher_profile/presentation/pages/teacher_setup_screen.h"

#include <QPointer>

namespace quorvi {

namespace {

TeacherProfileWizard::Dependencies teacherProfileRouteDependencies(AppRouter& router) {
  // The callbacks live on inside the wizard; once the router is gone, the first answers false and
  // the other two do nothing.
  QPointer<AppRouter> guard(&router);
  return TeacherProfileWizard::Dependencies::fromContainer(
      [guard] { return guard && guard->canPop(); },
      [guard](std::any result) {
        if (guard) guard->pop(std::move(result));
      },
      [guard](const QString& location) {
        if (guard) guard->go(location);
      });
}

}  // namespace

QWidget* teacherSetupRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new TeacherSetupScreen(teacherProfileRouteDependencies(router), parent);
}

QWidget* editProfileRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new EditProfileScreen(teacherProfileRouteDependencies(router), parent);
}

}  // namespace quorvi
