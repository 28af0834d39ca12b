#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

class QSettings;

namespace quorvi {

/// Where a parent report's message goes, in the order the send sheet lists them.
enum class ReportShareChannel { whatsapp, whatsappBusiness, telegram, sms, systemShare, copy };

/// How a send went: success, or an error code ("whatsapp_business_unavailable",
/// "sms_unavailable", "external_link_unavailable") or the text of the error
/// that stopped it (the platform's, when opening a link failed).
/// A dismissed share is a failure without an error.
struct ReportShareResult {
  bool success = false;
  std::optional<QString> error;

  [[nodiscard]] static ReportShareResult ok() { return {true, std::nullopt}; }
  [[nodiscard]] static ReportShareResult failed(std::optional<QString> error = std::nullopt) {
    return {false, std::move(error)};
  }
  friend bool operator==(const ReportShareResult&, const ReportShareResult&) = default;
};

/// The one place a parent report leaves the application: a message to a
/// chat app, SMS, the share stand-in or the clipboard; a rendered file to
/// the share stand-in; a group-chat link. Never throws: every outcome is a
/// ReportShareResult. Chat channels that cannot be used fall back to the
/// system share of the same text.
class ReportShareService {
public:
  static constexpr const char* kTelegramShareHostKey = "telegram/shareHost";

  /// Links open through WhatsAppHelper's one URL opener, texts are shared
  /// as WhatsAppHelper::shareText does and files through ShareService (tests
  /// answer those seams). The Telegram host is read from the settings store
  /// when not given.
  explicit ReportShareService(std::optional<QString> telegramShareHost = std::nullopt);
  virtual ~ReportShareService() = default;

  [[nodiscard]] ReportShareResult share(ReportShareChannel channel, const QString& text,
                                        const std::optional<QString>& parentPhone = std::nullopt) const;
  /// Writes the bytes to the temporary folder under `fileName` (replacing a
  /// file of that name) and shares that file; saved or opened is success,
  /// a cancelled save a failure without error.
  [[nodiscard]] ReportShareResult shareFile(const QByteArray& bytes, const QString& fileName) const;
  /// As shareFile; the other arguments do not change the outcome.
  [[nodiscard]] ReportShareResult shareFileToWhatsApp(bool business, const QByteArray& bytes,
                                                      const QString& fileName, const QString& mimeType,
                                                      const std::optional<QString>& parentPhone) const;
  /// Opens a WhatsApp group link in its canonical form; anything else (a
  /// file: link among them) fails "external_link_unavailable".
  [[nodiscard]] ReportShareResult openExternalLink(const QString& url) const;

  /// The chat number of a phone: its digits (Eastern Arabic digits read as
  /// digits), "2" put before an 11-digit number starting "01"; none for a
  /// missing or blank phone or one without digits.
  [[nodiscard]] static std::optional<QString> normalizePhone(const std::optional<QString>& phone);
  /// A normalised number of 8 to 15 digits.
  [[nodiscard]] static bool isUsablePhone(const std::optional<QString>& phone);

  // The links, byte for byte.
  /// UTF-8 bytes, each outside A-Z a-z 0-9 - . _ ~ as upper-case %XX.
  [[nodiscard]] static QByteArray encodeComponent(const QString& text);
  /// encodeComponent with the space written "+".
  [[nodiscard]] static QByteArray encodeQueryValue(const QString& text);
  [[nodiscard]] static QUrl whatsappUrl(const QString& digits, const QString& text);
  [[nodiscard]] QUrl telegramUrl(const std::optional<QString>& digits, const QString& text) const;
  [[nodiscard]] static QUrl smsUrl(const std::optional<QString>& digits, const QString& text);

  [[nodiscard]] static QString telegramShareHost(const QSettings& settings);

private:
  [[nodiscard]] ReportShareResult systemShare(const QString& text) const;

  QString telegramHost_;
};

/// File names of exported parent report PDFs.
class ParentReportFileName final {
public:
  ParentReportFileName() = delete;

  /// "<title>_<student>_<yyyy>-<MM>.pdf", sanitised.
  [[nodiscard]] static QString build(const QString& title, const QDateTime& date, const QString& studentName);
  /// Drops the characters Windows forbids and control characters, trims,
  /// turns white space into "_", collapses "_" runs, drops dots and spaces
  /// before a final ".pdf"; "parent_report.pdf" when nothing is left.
  [[nodiscard]] static QString sanitize(const QString& name);
};

}  // namespace quorvi
