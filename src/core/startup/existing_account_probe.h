#pragma once

#include <functional>

class QSettings;

namespace quorvi {

class AppDatabase;

/// Decides whether the signed-in teacher already has a profile.
class ExistingAccountProbe {
public:
  static constexpr const char* kHasSetupProfileKey = "has_setup_profile";
  static constexpr const char* kIsSetupCompleteKey = "is_setup_complete";

  ExistingAccountProbe() = delete;

  /// True when either settings flag is set, or the account database holds a
  /// teacher whose trimmed name has at least 2 characters and is not the
  /// placeholder a new database starts with, or any student or
  /// group row (deleted ones too). A true answer is stored in both flags.
  /// Any error gives false. `database` gives the registered account
  /// database, or null; by default the one of the account scope.
  [[nodiscard]] static bool hasProfile(QSettings& settings,
                                       const std::function<AppDatabase*()>& database = {});
};

}  // namespace quorvi
