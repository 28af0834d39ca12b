/*
 * Turns one store check into at most one dialog on screen. start() runs the checker and passes a
 * successful result to present(), which picks texts by language, builds the message and buttons,
 * and shows them over the host. A failed check ends in a log entry. The blocked flag decides
 * whether the user can put the update off.
 */
#include "core/services/update_alert.h"

#include "core/platform/future_support.h"
#include "core/utils/arabic_numerals.h"
#include "core/utils/log.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/app_dialog_overlay.h"

#include <QDesktopServices>
#include <QFutureWatcher>
#include <QWidget>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kSystemUpdateRounded{0xf072, MaterialIconStyle::rounded};

struct UpdateTexts {
  QString title;
  QString body;
  QString required;
  QString update;
  QString later;
};

// The alert speaks the checker's language, not the application's.
UpdateTexts textsFor(const QString& languageCode) {
  if (languageCode == u"en") {
    return {QStringLiteral("Update available"), QStringLiteral("Quorvi %1 is available; you have %2."),
            QStringLiteral("This update is required to keep using Quorvi."), QStringLiteral("Update now"),
            QStringLiteral("Later")};
  }
  // Fallback for every code other than "en", so "fr" also gets the Arabic texts. In both languages
  // %1 is the store version and %2 the installed one.
  return {QStringLiteral("يتوفر تحديث جديد"), QStringLiteral("الإصدار %1 من Quorvi متاح الآن، والإصدار المثبت لديك %2."),
          QStringLiteral("هذا التحديث مطلوب لمتابعة استخدام Quorvi."), QStringLiteral("تحديث الآن"),
          QStringLiteral("لاحقًا")};
}

}  // namespace

UpdateAlert::UpdateAlert(QWidget* host, StoreVersionChecker& checker, QObject* parent)
    : QObject(parent),
      host_(host),
      checker_(checker),
      languageCode_(checker.languageCode()),
      opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

void UpdateAlert::start() {
  if (started_) return;
  // Set before the check runs, so a failed check is not repeated by a later start().
  started_ = true;
  QFuture<StoreVersionStatus> check;
  // A checker may throw from check() itself instead of returning a failed future; both paths log
  // the same state and show nothing.
  try {
    check = checker_.check();
  } catch (...) {
    logEvent(u"UpdateAlert", {{u"state", QStringLiteral("noUpdateKnown")},
                              {u"reason", describeException(std::current_exception())}});
    return;
  }
  onFinished(check, this, [this](const QFuture<StoreVersionStatus>& done) {
    if (const std::exception_ptr error = futureException(done)) {
      logEvent(u"UpdateAlert", {{u"state", QStringLiteral("noUpdateKnown")}, {u"reason", describeException(error)}});
      return;
    }
    present(done.result());
  });
}

void UpdateAlert::present(const StoreVersionStatus& status) {
  // The host may be destroyed while the check is pending, which clears the QPointer. A dialog
  // still on screen is kept rather than stacked with a second one.
  if (!status.updateAvailable || !host_ || dialog_) return;
  const UpdateTexts texts = textsFor(languageCode_);
  // The two-argument arg() fills both places in one pass, so a percent sign inside a version is
  // not taken for a placeholder.
  QString body = texts.body.arg(ArabicNumerals::localize(status.storeVersion, languageCode_),
                                ArabicNumerals::localize(status.installedVersion, languageCode_));
  if (status.blocked) body += u'\n' + texts.required;
  auto* message = new StyledText(body, themetext::font(&AppTextTheme::bodyMedium),
                                 themetext::color(&AppColorScheme::onSurfaceVariant));
  message->setObjectName(QStringLiteral("message"));
  message->setMaxLines(0);
  message->setHeightFactor(1.5);
  message->setHorizontalAlignment(Qt::AlignHCenter);

  QList<QWidget*> actions;
  if (!status.blocked) {
    auto* later = new AppButton(texts.later, AppButtonVariant::outlined, AppButtonSize::md);
    later->setObjectName(QStringLiteral("laterButton"));
    later->setOnPressed([later] { AppDialog::closeWith(later, QStringLiteral("later")); });
    actions << later;
  }
  auto* update = new AppButton(texts.update, AppButtonVariant::primary, AppButtonSize::md);
  update->setObjectName(QStringLiteral("updateButton"));
  update->setDefault(true);
  // Copied because the button is pressed after present() has returned, when the status reference
  // may no longer be valid.
  const QUrl link = status.storeLink;
  const bool blocked = status.blocked;
  update->setOnPressed([this, update, link, blocked] {
    // Only a valid https link reaches the opener. Any other outcome is logged, and an optional
    // update's dialog still closes.
    const bool opened = link.isValid() && link.scheme() == u"https" && opener_ && opener_(link);
    if (!opened) logEvent(u"UpdateAlert", {{u"state", QStringLiteral("storePageNotOpened")}});
    // A required update keeps the dialog up until the app is replaced.
    if (!blocked) AppDialog::closeWith(update, QStringLiteral("update"));
  });
  actions << update;

  auto* dialog = new AppDialog(kSystemUpdateRounded, AppTheme::current().scheme.primary, texts.title, message, actions);
  dialog->setObjectName(QStringLiteral("UpdateAlertDialog"));
  // Uses the same "en" test as textsFor(), so the layout direction matches the chosen texts.
  if (languageCode_ != u"en") dialog->setLayoutDirection(Qt::RightToLeft);
  dialog_ = AppDialog::show(host_, dialog, /*barrierDismissible=*/!blocked);
}

}  // namespace quorvi
