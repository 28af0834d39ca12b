#pragma once

#include <QString>

#include <variant>

namespace quorvi {

/// Nothing has run yet.
struct StartupInitial {
  friend bool operator==(const StartupInitial&, const StartupInitial&) = default;
};

/// An initialisation is being waited for.
struct StartupLoading {
  friend bool operator==(const StartupLoading&, const StartupLoading&) = default;
};

/// Initialisation finished; the first route is known.
struct StartupReady {
  QString destination;
  friend bool operator==(const StartupReady&, const StartupReady&) = default;
};

/// The last wait ended in a time-out or an error.
struct StartupFailure {
  friend bool operator==(const StartupFailure&, const StartupFailure&) = default;
};

/// The routed application is being shown.
struct StartupLaunching {
  QString destination;
  friend bool operator==(const StartupLaunching&, const StartupLaunching&) = default;
};

using StartupState =
    std::variant<StartupInitial, StartupLoading, StartupReady, StartupFailure, StartupLaunching>;

}  // namespace quorvi
