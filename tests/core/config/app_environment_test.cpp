/*
 * Checks that a setting without a value is reported as a ConfigurationError whose text begins with
 * the setting's name, first with given values and then through the getters.
 */
#include "core/config/app_environment.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(AppEnvironmentTest, EmptyValueIsRefusedNamingTheSetting) {
  for (const char* name : {"QUORVI_API_BASE_URL", "GOOGLE_DESKTOP_CLIENT_ID", "GOOGLE_DESKTOP_CLIENT_SECRET"}) {
    // Three spaces must be refused just like the empty string.
    for (const char* value : {"", "   "}) {
      try {
        AppEnvironment::assertNotEmpty(QString::fromLatin1(name), QString::fromLatin1(value));
        // Reached only when nothing was thrown; the failure is not fatal, so the remaining pairs
        // still run.
        ADD_FAILURE() << name << " accepted an empty value";
      } catch (const ConfigurationError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromLatin1(name) + " is empty - make sure "))
            << e.what();
      }
    }
  }
  EXPECT_NO_THROW(AppEnvironment::assertNotEmpty("GOOGLE_DESKTOP_CLIENT_ID", "client.apps.example.com"));
}

// The getters check at the moment they are asked, whatever this build was
// configured with: either a value, or the error naming the setting.
TEST(AppEnvironmentTest, RequiredGettersGiveAValueOrTheNamedError) {
  // The getter is passed as a callable so that it runs inside the try; called at the call site,
  // its error would escape the catch.
  const auto expectValueOrNamedError = [](const char* name, const auto& get) {
    try {
      EXPECT_FALSE(get().isEmpty()) << name;
    } catch (const ConfigurationError& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromLatin1(name))) << e.what();
    }
  };
  expectValueOrNamedError("QUORVI_API_BASE_URL", [] { return AppEnvironment::quorviApiBaseUrl(); });
  expectValueOrNamedError("GOOGLE_DESKTOP_CLIENT_ID", [] { return AppEnvironment::desktopGoogleClientId(); });
  expectValueOrNamedError("GOOGLE_DESKTOP_CLIENT_SECRET",
                          [] { return AppEnvironment::desktopGoogleClientSecret(); });
}

}  // namespace
}  // namespace quorvi
