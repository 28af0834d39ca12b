#pragma once

#include <QString>

namespace quorvi {

/// Builds the application's router at `initialLocation` with the app's route
/// table and redirect, the refresh signal being the identity service's
/// sign-in changes and `accountScopeRevision`, and makes it `appRouter()`.
/// A second call changes nothing (the first router and its initial location
/// stay).
void initializeAppRouter(const QString& initialLocation);

}  // namespace quorvi
