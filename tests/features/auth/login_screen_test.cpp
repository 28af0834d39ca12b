#include "features/auth/presentation/login_screen.h"

#include "core/config/app_environment.h"
#include "core/widgets/rive/quorvi_rive_button.h"
#include "features/auth/presentation/auth_provider_button.h"
#include "features/auth/presentation/login_actions_section.h"

#include <QFuture>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

TEST(LoginScreenTest, ContinueWithGoogleIsOfferedOnlyWhenItCanWork) {
  struct Case {
    const char* name;
    bool withSignIn;
    bool settingsMissing;
    bool offered;
  };
  const Case cases[] = {
      {"no Google sign-in at all", false, false, false},
      {"a build without the Google settings", true, true, false},
      {"a build with them", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginScreen::Dependencies d;
    if (c.withSignIn) d.signInWithGoogle = [] { return QFuture<IdentityUser>(); };
    d.checkGoogleSettings = [missing = c.settingsMissing] {
      if (missing) AppEnvironment::assertNotEmpty(QStringLiteral("GOOGLE_DESKTOP_CLIENT_ID"), QString());
    };
    LoginScreen screen(d);
    screen.resize(1280, 800);
    screen.show();
    EXPECT_EQ(screen.googleOffered(), c.offered);
    EXPECT_EQ(screen.actions()->googleButton()->isVisible(), c.offered);
    EXPECT_TRUE(screen.actions()->emailButton()->isVisible()) << "e-mail is always there";
  }
}

}  // namespace
}  // namespace quorvi
