/*
 * Feeds error texts and options to the error state and checks which parts it builds. A kind comes
 * from the options or, when they name none, from the text itself; it brings a ready title, message
 * and steps, while text with no kind becomes the headline as it stands. The retry button depends
 * on the callback, and compact drops the steps, support and details. Further tests click the
 * retry, copy and support buttons and follow the effect out to the callback, the clipboard and
 * snack bar, or the opened url.
 */
#include "core/widgets/error_states/app_error_state.h"

#include "../motion/ui_kit_test_support.h"
#include "core/utils/whatsapp_helper.h"
#include "core/utils/whatsapp_settings.h"
#include "core/widgets/app_snack_bar_host.h"
#include "core/widgets/app_snack_bar_notice.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/styled_text.h"

#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QUrlQuery>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

class AppErrorStateTest : public uikit::UiKitTest {
protected:
  AppErrorState* show(const QString& message, AppErrorState::Options o = {}) {
    return place(new AppErrorState(message, o));
  }
};

TEST_F(AppErrorStateTest, KindsChooseIconAndAccent) {
  const AppColorScheme& s = AppTheme::current().scheme;
  struct Case {
    std::optional<AppErrorKind> kind;
    char16_t icon;
    QColor accent;
  };
  // The two 0xE08A00 rows expect a fixed colour instead of one read from the scheme. The nullopt
  // row is a message without a kind, which must look the same as unknown.
  const Case cases[] = {{AppErrorKind::network, 0xe648, s.primary},
                        {AppErrorKind::databaseBusy, 0xea5b, QColor(0xE08A00)},
                        {AppErrorKind::storageFull, 0xf057, QColor(0xE08A00)},
                        {AppErrorKind::database, 0xe1db, s.error},
                        {AppErrorKind::databaseCorrupt, 0xf014, s.error},
                        {AppErrorKind::unknown, 0xe001, s.error},
                        {std::nullopt, 0xe001, s.error}};
  for (const Case& c : cases) {
    EXPECT_EQ(AppErrorState::iconFor(c.kind).codePoint, c.icon);
    EXPECT_EQ(AppErrorState::accentFor(c.kind, s), c.accent);
  }
}

TEST_F(AppErrorStateTest, ATechnicalErrorIsExplainedWithStepsSupportAndDetails) {
  int retries = 0;
  AppErrorState::Options o;
  o.onRetry = [&] { ++retries; };
  // No kind is set, so network has to be found in the text. The spaces around it are there to be
  // trimmed: the details label below must show the text without them.
  auto* state = show(u"  SocketException: Failed host lookup  "_s, o);
  ASSERT_TRUE(state->effectiveKind().has_value());
  EXPECT_EQ(*state->effectiveKind(), AppErrorKind::network);
  // The expected words come from the copy table, so rewording a title or step there needs no
  // change here.
  const AppErrorCopy copy = AppErrorCopy::of(u"ar", AppErrorKind::network);
  EXPECT_EQ(state->headlineText()->text(), copy.title);
  EXPECT_EQ(state->copyMessageText()->text(), copy.message);
  ASSERT_NE(state->stepsCard(), nullptr);
  // Looks the steps up by object name because the card's heading is a StyledText too and would
  // otherwise be counted as a step.
  const auto steps = state->stepsCard()->findChildren<StyledText*>(u"step"_s);
  ASSERT_EQ(steps.size(), copy.steps.size());
  EXPECT_EQ(steps.first()->text(), copy.steps.first());
  EXPECT_EQ(state->stepsCard()->findChild<StyledText*>(u"stepsHeading"_s)->text(), u"تقدر تعمل إيه؟"_s);
  ASSERT_NE(state->retryButton(), nullptr);
  EXPECT_EQ(state->retryButton()->label(), u"إعادة المحاولة"_s);
  EXPECT_TRUE(state->retryButton()->isFullWidth());
  QTest::mouseClick(state->retryButton(), Qt::LeftButton);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(state->supportButton() != nullptr, copy.showSupport);
  ASSERT_NE(state->detailsSection(), nullptr);
  EXPECT_FALSE(state->detailsSection()->isExpanded());
  EXPECT_EQ(state->detailsSection()->detailsLabel()->text(), u"SocketException: Failed host lookup"_s);
  // The raw error stays left to right even on this Arabic page.
  EXPECT_EQ(state->detailsSection()->detailsLabel()->layoutDirection(), Qt::LeftToRight);
}

// A page that offers no Retry button never tells the teacher to tap one; a
// page that offers it keeps every step of the kind.
TEST_F(AppErrorStateTest, StepsNameRetryOnlyWhereTheButtonIsShown) {
  const AppErrorKind kinds[] = {AppErrorKind::database, AppErrorKind::storageFull, AppErrorKind::databaseBusy,
                                AppErrorKind::databaseCorrupt, AppErrorKind::network, AppErrorKind::unknown};
  for (const bool en : {false, true}) {
    // The language must be set before the widgets are built, and it has to match the one asked of
    // AppErrorCopy below, or the step texts could not be compared.
    uikit::useTheme(en, false);
    const QString retryWord = en ? u"Retry"_s : u"إعادة المحاولة"_s;
    for (const AppErrorKind kind : kinds) {
      const AppErrorCopy copy = AppErrorCopy::of(en ? u"en" : u"ar", kind);
      const auto stepsOf = [](AppErrorState* state) {
        QStringList texts;
        if (state->stepsCard())
          for (auto* step : state->stepsCard()->findChildren<StyledText*>(u"step"_s)) texts << step->text();
        return texts;
      };
      AppErrorState::Options bare;
      bare.kind = kind;
      // The kind in the options wins over the one the text would give, so the same message serves
      // all six kinds.
      auto* without = show(u"SqliteException: x"_s, bare);
      EXPECT_EQ(without->retryButton(), nullptr);
      const QStringList shown = stepsOf(without);
      EXPECT_FALSE(shown.isEmpty()) << int(kind);
      for (const QString& step : shown) {
        EXPECT_FALSE(step.contains(retryWord)) << int(kind) << " " << step.toStdString();
      }
      // Steps that don't mention Retry must survive word for word. One that does may be left out
      // or reworded; the loop above merely demands that the word is gone.
      for (const QString& step : copy.steps) {
        if (!step.contains(retryWord)) {
          EXPECT_TRUE(shown.contains(step)) << int(kind) << " " << step.toStdString();
        }
      }

      AppErrorState::Options withRetry = bare;
      withRetry.onRetry = [] {};
      auto* with = show(u"SqliteException: x"_s, withRetry);
      EXPECT_NE(with->retryButton(), nullptr);
      // With a callback the full list must come back in the same order, since whole lists are
      // compared here.
      EXPECT_EQ(stepsOf(with), copy.steps) << int(kind);
      if (kind == AppErrorKind::storageFull) {
        // Removes the state that has a retry button before the picture is taken, so the window
        // holds just the one without it. settle() lets the layout close the gap first.
        delete with;
        settle();
        testing::renderToPng(*window, testing::screenshotPath(u"app_error_state_no_retry_storage_"_s +
                                                              (en ? u"en"_s : u"ar"_s) + u".png"_s));
      } else {
        delete with;
      }
      delete without;
    }
  }
}

// A theme applied while the state shows reaches the text styled by hand.
TEST_F(AppErrorStateTest, TheDetailsFollowAThemeSwitch) {
  auto* state = show(u"SocketException: Failed host lookup"_s);
  ASSERT_NE(state->detailsSection(), nullptr);
  state->detailsSection()->setExpanded(true);
  settle();
  // The label is fetched once and used in every round, so the section has to restyle this same
  // label. Rebuilding it on a theme change would leave the pointer dangling.
  QLabel* details = state->detailsSection()->detailsLabel();
  // Dark, light, dark makes the theme change in both directions while the label is on show.
  for (const bool dark : {true, false, true}) {
    uikit::useTheme(false, dark);
    settle();
    EXPECT_EQ(details->palette().color(QPalette::WindowText), AppTheme::current().scheme.onSurfaceVariant)
        << (dark ? "dark" : "light");
    // Pixel sizes are whole numbers, so a fraction in the theme's size is cut off: 12.5 would be
    // expected as 12.
    EXPECT_EQ(details->font().pixelSize(), int(AppTheme::current().textTheme.bodySmall.size));
  }
}

TEST_F(AppErrorStateTest, RetryShowsBusyWhileRetrying) {
  AppErrorState::Options o;
  o.onRetry = [] {};
  // The busy look can be set while building, as here, or later through setRetrying(); both must
  // reach the button.
  o.isRetrying = true;
  auto* state = show(u"database is locked"_s, o);
  EXPECT_TRUE(state->retryButton()->isLoading());
  state->setRetrying(false);
  EXPECT_FALSE(state->retryButton()->isLoading());
}

TEST_F(AppErrorStateTest, AUserMessageIsShownAsItIs) {
  AppErrorState::Options o;
  o.onRetry = [] {};
  auto* state = show(u"المبلغ يجب أن يكون موجبًا."_s, o);
  // The text matches no technical error, so there is no kind and with it no steps, support or
  // details. Retry is still offered because it hangs on onRetry alone.
  EXPECT_FALSE(state->effectiveKind().has_value());
  EXPECT_EQ(state->headlineText()->text(), u"المبلغ يجب أن يكون موجبًا."_s);
  EXPECT_EQ(state->icon().codePoint, 0xe001);
  EXPECT_EQ(state->stepsCard(), nullptr);
  EXPECT_EQ(state->supportButton(), nullptr);
  EXPECT_EQ(state->detailsSection(), nullptr);
  EXPECT_NE(state->retryButton(), nullptr);
}

TEST_F(AppErrorStateTest, CompactShowsOnlyTheEssentials) {
  AppErrorState::Options o;
  o.onRetry = [] {};
  o.compact = true;
  // The same kind and a technical message would fill the details of a full-size state, so their
  // absence below is the work of compact.
  o.kind = AppErrorKind::database;
  auto* state = show(u"SqliteException(1): no such table"_s, o);
  EXPECT_NE(state->copyMessageText(), nullptr);
  EXPECT_EQ(state->stepsCard(), nullptr);
  EXPECT_EQ(state->supportButton(), nullptr);
  EXPECT_EQ(state->detailsSection(), nullptr);
  EXPECT_EQ(state->retryButton()->buttonSize(), AppButtonSize::sm);
  EXPECT_FALSE(state->retryButton()->isFullWidth());
}

TEST_F(AppErrorStateTest, BlankMessageWithAKindHasNoDetails) {
  AppErrorState::Options o;
  o.kind = AppErrorKind::storageFull;
  // Spaces alone count as no text: the headline falls back to the title of the given kind, and
  // there is nothing to put in a details section.
  auto* state = show(u"   "_s, o);
  EXPECT_EQ(state->headlineText()->text(), AppErrorCopy::of(u"ar", AppErrorKind::storageFull).title);
  EXPECT_EQ(state->detailsSection(), nullptr);
}

TEST_F(AppErrorStateTest, CopyingTheDetailsFillsTheClipboardAndSaysSo) {
  for (const bool english : {false, true}) {
    uikit::useTheme(english, false);
    AppErrorState::Options o;
    o.kind = AppErrorKind::database;
    auto* state = show(u"SqliteException(11): database disk image is malformed"_s, o);
    AppErrorDetailsSection* details = state->detailsSection();
    ASSERT_NE(details, nullptr);
    // Opens the section through its header, as a user would, because the copy button has to be
    // visible before it is clicked.
    QTest::mouseClick(details->header(), Qt::LeftButton);
    EXPECT_TRUE(details->isExpanded());
    EXPECT_TRUE(details->copyButton()->isVisible());
    EXPECT_EQ(details->copyButton()->label(), english ? u"Copy details"_s : u"نسخ التفاصيل"_s);
    QTest::mouseClick(details->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), u"SqliteException(11): database disk image is malformed"_s);
    // The notice belongs to the window's host and not to the error state. In the second round the
    // first notice may still be up, so finding the English text also shows that a new notice
    // becomes the current one straight away.
    auto* notice = AppSnackBarHost::of(window).current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->message(), english ? u"Problem details copied"_s : u"تم نسخ تفاصيل المشكلة"_s);
    delete state;
  }
}

TEST_F(AppErrorStateTest, SupportOpensTheChatWithTheDetails) {
  QUrl opened;
  // Records the url in a local instead of launching an app.
  const auto previous = WhatsAppHelper::setUrlOpener([&](const QUrl& url, WhatsAppHelper::LaunchMode) {
    opened = url;
    return true;
  });
  WhatsAppSettings settings = WhatsAppSettings::current();
  AppErrorState::Options o;
  o.kind = AppErrorKind::databaseCorrupt;
  auto* state = show(u"database disk image is malformed"_s, o);
  if (state->supportButton() == nullptr) GTEST_SKIP() << "this kind's copy offers no support";
  QTest::mouseClick(state->supportButton(), Qt::LeftButton);
  WhatsAppHelper::setUrlOpener(previous);
  // The false asks for the Arabic wording, matching the greeting checked next. The error text
  // follows after a blank line.
  const QString expected = AppErrorState::supportMessage(false, u"database disk image is malformed"_s);
  EXPECT_TRUE(expected.startsWith(u"أهلًا، ظهرت لي مشكلة في تطبيق Quorvi:\n\n"_s));
  // Compares the link only when the settings allow one to be built. The text is decoded in full
  // because the Arabic letters and line breaks are percent-encoded in the url.
  if (!WhatsAppHelper::supportChatUrl(expected, settings).isEmpty()) {
    EXPECT_EQ(QUrlQuery(opened).queryItemValue(u"text"_s, QUrl::FullyDecoded), expected);
  }
}

}  // namespace
}  // namespace quorvi
