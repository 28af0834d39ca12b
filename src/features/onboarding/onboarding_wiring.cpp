// The application's wiring of the welcome pages: the store their completion
// is written to.

#include "features/onboarding/onboarding_wiring.h"

#include "core/router/route_navigation.h"
#include "features/onboarding/data/onboarding_completion_store.h"
#include "features/onboarding/presentation/onboarding_screen.h"

namespace quorvi {

QWidget* onboardingRoutePage(AppRouter& router, const RouteState&, QWidget* parent) {
  return new OnboardingScreen(goThrough(router), writeOnboardingCompleted, parent);
}

}  // namespace quorvi
