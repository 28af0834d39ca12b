#pragma once

#include "core/utils/whatsapp_settings.h"

#include <QString>
#include <QStringView>
#include <QUrl>

#include <functional>

class QWidget;

namespace quorvi {

/// Opens a WhatsApp group link or the support chat, shares or copies a group
/// link, and reports failures as notices on the calling page. `context` is a
/// widget of that page: it gives the language of the texts, and notices are
/// skipped once it is gone. Nothing here throws to its caller.
class WhatsAppHelper final {
public:
  WhatsAppHelper() = delete;

  /// Desktop platforms have one way to open a link; the mode is kept so an
  /// opener can tell a first try from the fallback.
  enum class LaunchMode { externalApplication, platformDefault };
  using UrlOpener = std::function<bool(const QUrl& url, LaunchMode mode)>;
  /// Hands `text` with `subject` to the platform's share function; false on
  /// failure.
  using ShareHandler =
      std::function<bool(QWidget* context, const QString& text, const QString& subject)>;

  /// True when the canonical group link was opened; otherwise shows the open
  /// error and gives false. An invalid link launches nothing.
  static bool openGroup(QWidget* context, const QString& link);

  /// Shares the trimmed link with the subject "WhatsApp group: <name>".
  static void shareGroupLink(QWidget* context, const QString& link, const QString& groupName);

  /// Hands `text` to the platform's share function; the desktop stand-in
  /// puts it on the clipboard and says the text was copied. A failure shows
  /// an error notice; false then.
  static bool shareText(QWidget* context, const QString& text, const QString& subject = {});

  /// Puts the trimmed link on the clipboard and says so.
  static void copyGroupLink(QWidget* context, const QString& link);

  /// Opens WhatsApp on a chat with the support number, the message typed
  /// in. False (after an information notice) when it could not be opened,
  /// also when no support number is configured.
  static bool openSupportChat(QWidget* context, const QString& message);

  /// The click-to-chat link of the support number with `message` as its
  /// percent-encoded `text` parameter; empty when no number is configured.
  [[nodiscard]] static QUrl supportChatUrl(const QString& message,
                                           const WhatsAppSettings& settings = WhatsAppSettings::current());

  /// The click-to-chat link of `number` (digits, international form) with
  /// `message` as its percent-encoded `text` parameter.
  [[nodiscard]] static QUrl chatUrl(const QString& number, const QString& message,
                                    const WhatsAppSettings& settings = WhatsAppSettings::current());

  /// The chat number of a stored phone: its digits only (Eastern Arabic
  /// digits read as theirs), with "2" put in
  /// front of an 11-digit national mobile number starting "01".
  [[nodiscard]] static QString chatNumberOf(QStringView phone);

  /// The click-to-chat link of a stored phone (chatNumberOf), with
  /// `message`, when not empty, as its percent-encoded `text` parameter.
  /// Every chat with a student or a guardian goes through this one rule.
  [[nodiscard]] static QUrl phoneChatUrl(QStringView phone, const QString& message = {},
                                         const WhatsAppSettings& settings = WhatsAppSettings::current());

  /// Opens `url` in an external application through the URL opener; false
  /// when it could not be opened. Shows nothing.
  static bool openExternal(const QUrl& url);

  /// How an attempt to open an address went: opened; refused by the
  /// platform (also an empty or invalid address); or the platform failed.
  enum class OpenOutcome { opened, notOpened, failed };
  /// As openExternal, telling a refusal from a failure, for pages that word
  /// the two differently; `failure`, when given, receives the platform's
  /// error text of a failure. Shows nothing.
  static OpenOutcome openExternalOutcome(const QUrl& url, QString* failure = nullptr);

  /// Replace the platform hooks (tests, or a platform share service); each
  /// gives back the previous one. Null restores the default.
  static UrlOpener setUrlOpener(UrlOpener opener);
  static ShareHandler setShareHandler(ShareHandler handler);
};

}  // namespace quorvi
