/*
 * Opens, shares and copies WhatsApp links and builds chat links from phone numbers. Opening and
 * sharing run through two replaceable handlers kept in one mutex-guarded object; they are copied
 * out under the lock and called after it is released. Exceptions from a handler are caught here
 * and turned into a failed result. Methods that take a widget watch it with a QPointer wherever a
 * handler runs first, because the page may be gone when the handler returns.
 */
#include "core/utils/whatsapp_helper.h"

#include "core/utils/log.h"
#include "core/utils/phone_number_normalizer.h"
#include "core/utils/whatsapp_group_link.h"
#include "core/widgets/app_snack_bar.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMutex>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace quorvi {

namespace {

bool defaultOpener(const QUrl& url, WhatsAppHelper::LaunchMode) {
  return QDesktopServices::openUrl(url);
}

bool copyToClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(text);
  return true;
}

QString copiedText(QWidget* context) {
  return AppLocalizations::of(context).pick(u"تم نسخ رابط مجموعة واتساب",
                                            u"WhatsApp group link copied");
}

// Desktop stand-in for the share sheet: the link goes on the clipboard, ready
// to paste into any chat or mail.
bool defaultShare(QWidget* context, const QString& text, const QString&) {
  if (!copyToClipboard(text)) return false;
  // Without a widget the copy still counts as shared; only the message is left out.
  if (context) AppSnackBar::showSuccess(context, copiedText(context));
  return true;
}

// Process-wide handlers. platformShare describes share, so both must change under the same lock;
// shareText reads them as a pair.
struct Hooks {
  QMutex mutex;
  WhatsAppHelper::UrlOpener opener = defaultOpener;
  WhatsAppHelper::ShareHandler share = defaultShare;
  // False while `share` is the clipboard stand-in.
  bool platformShare = false;
};

Hooks& whatsappHooks() {
  static Hooks h;
  return h;
}

// Returns a copy, so the caller runs the opener unlocked. QMutex is not recursive by default: an
// opener that called setUrlOpener with the lock held would deadlock.
WhatsAppHelper::UrlOpener currentOpener() {
  QMutexLocker lock(&whatsappHooks().mutex);
  return whatsappHooks().opener;
}

// The platform may refuse or throw; callers that word both the same use
// tryOpen.
WhatsAppHelper::OpenOutcome attemptOpen(const QUrl& url, WhatsAppHelper::LaunchMode mode, QString* failure = nullptr) {
  using Outcome = WhatsAppHelper::OpenOutcome;
  QString error;
  try {
    // A plain refusal returns here, unlogged and with *failure untouched; only an exception
    // reaches the log and the error text below.
    return currentOpener()(url, mode) ? Outcome::opened : Outcome::notOpened;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  } catch (...) {
    error = QStringLiteral("unknown exception");
  }
  logEvent(u"WhatsAppHelper", {{u"error", error}});
  if (failure) *failure = error;
  return Outcome::failed;
}

bool tryOpen(const QUrl& url, WhatsAppHelper::LaunchMode mode) {
  return attemptOpen(url, mode) == WhatsAppHelper::OpenOutcome::opened;
}

}  // namespace

bool WhatsAppHelper::openGroup(QWidget* context, const QString& link) {
  const QPointer<QWidget> page(context);
  const auto url = WhatsAppGroupLink::parse(link);
  // An unusable link short-circuits and never reaches the opener. The second attempt runs only
  // when the first fails; defaultOpener ignores the mode, so with it this is a plain retry.
  const bool opened = url && (tryOpen(*url, LaunchMode::externalApplication) ||
                              tryOpen(*url, LaunchMode::platformDefault));
  if (!opened && page) {
    AppSnackBar::showError(
        page, AppLocalizations::of(page).pick(
                  u"تعذر فتح مجموعة واتساب. قد يكون الرابط غير صالح أو تم إلغاؤه.",
                  u"Could not open this WhatsApp group. The link may be invalid or revoked."));
  }
  return opened;
}

void WhatsAppHelper::shareGroupLink(QWidget* context, const QString& link, const QString& groupName) {
  const QPointer<QWidget> page(context);
  const AppLocalizations& l10n = AppLocalizations::of(context);
  const QString subject = l10n.pick(u"مجموعة واتساب: ", u"WhatsApp group: ") + groupName;
  ShareHandler share;
  {
    // The scope ends before share is called, so a handler may itself replace the hooks.
    QMutexLocker lock(&whatsappHooks().mutex);
    share = whatsappHooks().share;
  }
  bool shared = false;
  try {
    shared = share(context, link.trimmed(), subject);
  } catch (...) {
    shared = false;
  }
  // Success shows nothing here, since defaultShare already shows its own message.
  if (!shared) {
    logEvent(u"WhatsAppHelper", {{u"error", QStringLiteral("share failed")}});
    if (page) {
      AppSnackBar::showError(page, AppLocalizations::of(page).pick(
                                       u"تعذرت مشاركة رابط مجموعة واتساب",
                                       u"Could not share the WhatsApp group link"));
    }
  }
}

bool WhatsAppHelper::shareText(QWidget* context, const QString& text, const QString& subject) {
  const QPointer<QWidget> page(context);
  ShareHandler share;
  bool platform = false;
  {
    QMutexLocker lock(&whatsappHooks().mutex);
    share = whatsappHooks().share;
    platform = whatsappHooks().platformShare;
  }
  bool shared = false;
  try {
    // The clipboard case goes round defaultShare, whose message speaks of a group link; the
    // wording for a copied message is chosen below.
    shared = platform ? share(context, text, subject) : copyToClipboard(text);
  } catch (...) {
    shared = false;
  }
  // With no page left, or none given, the result is returned without a message or a log entry.
  if (!page) return shared;
  const AppLocalizations& l10n = AppLocalizations::of(page);
  if (!shared) {
    logEvent(u"WhatsAppHelper", {{u"error", QStringLiteral("share failed")}});
    AppSnackBar::showError(page, l10n.pick(u"تعذرت المشاركة", u"Could not share"));
  } else if (!platform) {
    AppSnackBar::showSuccess(page, l10n.pick(u"تم نسخ الرسالة، الصقها في أي محادثة",
                                             u"Message copied; paste it into any chat"));
  }
  return shared;
}

void WhatsAppHelper::copyGroupLink(QWidget* context, const QString& link) {
  if (!copyToClipboard(link.trimmed())) {
    logEvent(u"WhatsAppHelper", {{u"error", QStringLiteral("no clipboard")}});
    return;
  }
  if (context) AppSnackBar::showSuccess(context, copiedText(context));
}

// Number and message are percent-encoded separately, so a "&" or "#" in the message stays inside
// the text parameter: "a&b" becomes "a%26b". fromEncoded takes the bytes as already encoded, so
// they are not escaped a second time.
QUrl WhatsAppHelper::chatUrl(const QString& number, const QString& message, const WhatsAppSettings& settings) {
  QByteArray encoded = "https://" + QUrl::toAce(settings.clickToChatHost) + '/' + QUrl::toPercentEncoding(number);
  if (!message.isEmpty()) encoded += "?text=" + QUrl::toPercentEncoding(message);
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QString WhatsAppHelper::chatNumberOf(QStringView phone) {
  // The canonical form reads Eastern Arabic digits too; the chat wants the
  // digits alone.
  QString digits = PhoneNumberNormalizer::normalize(phone);
  // The "+" must go before the length test below. "01012345678" has 11 digits and becomes
  // "201012345678"; "+201012345678" gives the same result, and other shapes keep their digits
  // unchanged.
  if (digits.startsWith(u'+')) digits.remove(0, 1);
  // A national Egyptian mobile number becomes its international form.
  if (digits.size() == 11 && digits.startsWith(u"01")) digits.prepend(u'2');
  return digits;
}

QUrl WhatsAppHelper::phoneChatUrl(QStringView phone, const QString& message, const WhatsAppSettings& settings) {
  return chatUrl(chatNumberOf(phone), message, settings);
}

bool WhatsAppHelper::openExternal(const QUrl& url) {
  return openExternalOutcome(url) == OpenOutcome::opened;
}

// An invalid or empty URL is notOpened without a call to the opener. *failure is written only when
// the outcome is failed, so the caller should initialise it.
WhatsAppHelper::OpenOutcome WhatsAppHelper::openExternalOutcome(const QUrl& url, QString* failure) {
  if (!url.isValid() || url.isEmpty()) return OpenOutcome::notOpened;
  return attemptOpen(url, LaunchMode::externalApplication, failure);
}

// Unlike chatNumberOf, this adds no country code: a configured "01012345678" goes into the link as
// it stands. A setting without digits gives an empty URL, which openSupportChat logs as not
// configured.
QUrl WhatsAppHelper::supportChatUrl(const QString& message, const WhatsAppSettings& settings) {
  QString number = PhoneNumberNormalizer::normalize(settings.supportNumber);
  if (number.startsWith(u'+')) number.remove(0, 1);
  if (number.isEmpty()) return {};
  return chatUrl(number, message, settings);
}

bool WhatsAppHelper::openSupportChat(QWidget* context, const QString& message) {
  const QPointer<QWidget> page(context);
  const QUrl url = supportChatUrl(message);
  if (url.isEmpty()) {
    logEvent(u"WhatsAppHelper",
             {{u"error", QStringLiteral("no support number configured")},
              {u"key", QString::fromLatin1(WhatsAppSettings::kSupportNumberKey)}});
  }
  const bool opened = url.isValid() && !url.isEmpty() && tryOpen(url, LaunchMode::externalApplication);
  // A missing number and a refused launch show the same message; only the log tells them apart.
  if (!opened && page) {
    AppSnackBar::showInfo(page, AppLocalizations::of(page).pick(u"تعذر فتح واتساب",
                                                                u"Sorry, we couldn't open WhatsApp"));
  }
  return opened;
}

WhatsAppHelper::UrlOpener WhatsAppHelper::setUrlOpener(UrlOpener opener) {
  QMutexLocker lock(&whatsappHooks().mutex);
  // The old opener is moved out and the slot refilled under one lock, so no reader meets the
  // moved-from value. An empty opener restores the default.
  UrlOpener previous = std::move(whatsappHooks().opener);
  whatsappHooks().opener = opener ? std::move(opener) : UrlOpener(defaultOpener);
  return previous;
}

WhatsAppHelper::ShareHandler WhatsAppHelper::setShareHandler(ShareHandler handler) {
  QMutexLocker lock(&whatsappHooks().mutex);
  ShareHandler previous = std::move(whatsappHooks().share);
  whatsappHooks().platformShare = static_cast<bool>(handler);
  whatsappHooks().share = handler ? std::move(handler) : ShareHandler(defaultShare);
  return previous;
}

}  // namespace quorvi
