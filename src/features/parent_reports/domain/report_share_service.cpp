/*
 * Sends report text, files and group links out of the application and turns each outcome into a
 * ReportShareResult. Text enters through share, which normalises the phone once, builds the
 * channel's link and opens it, or hands the text to systemShare. Files are written to the
 * temporary folder before they are shared. The Telegram host is the only state, fixed at
 * construction. ParentReportFileName separately makes file names fit for disk.
 */
#include "features/parent_reports/domain/report_share_service.h"

#include "core/platform/app_directories.h"
#include "core/platform/share_service.h"
#include "core/utils/whatsapp_group_link.h"
#include "core/utils/whatsapp_helper.h"
#include "core/utils/whatsapp_settings.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>

#include <exception>

namespace quorvi {

namespace report_share_detail {

QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

bool copyToClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(text);
  return true;
}

WhatsAppHelper::OpenOutcome openLink(const QUrl& url, QString* failure = nullptr) {
  return WhatsAppHelper::openExternalOutcome(url, failure);
}

}  // namespace report_share_detail

// The parameter hides the static function of the same name, hence the qualified call. QSettings is
// read only when no host is given, and once: a later change of the setting does not reach this
// object. A given host is used as it stands, without the trimming and default of the setting.
ReportShareService::ReportShareService(std::optional<QString> telegramShareHost)
    : telegramHost_(telegramShareHost ? *telegramShareHost : ReportShareService::telegramShareHost(QSettings())) {}

// A missing key and a blank value both give the built-in host.
QString ReportShareService::telegramShareHost(const QSettings& settings) {
  const QString host = settings.value(QLatin1String(kTelegramShareHostKey)).toString().trimmed();
  return host.isEmpty() ? QStringLiteral("t.me") : host;
}

std::optional<QString> ReportShareService::normalizePhone(const std::optional<QString>& phone) {
  if (!phone || phone->trimmed().isEmpty()) return std::nullopt;
  // Blank input has already returned, but text such as "n/a" still gets here and gives no digits,
  // so the empty result is checked again.
  const QString digits = WhatsAppHelper::chatNumberOf(*phone);
  if (digits.isEmpty()) return std::nullopt;
  return digits;
}

// Counts digits after normalising: an 11-digit number starting "01" becomes 12 and passes, while a
// 7-digit one fails. share does not call this, so a short number still goes into its links.
bool ReportShareService::isUsablePhone(const std::optional<QString>& phone) {
  const std::optional<QString> digits = normalizePhone(phone);
  return digits && digits->size() >= 8 && digits->size() <= 15;
}

QByteArray ReportShareService::encodeComponent(const QString& text) {
  // Qt leaves exactly the unreserved characters as they are and writes
  // upper-case hex.
  return QUrl::toPercentEncoding(text);
}

// The replacement cannot touch other characters: a typed "+" is already "%2B", and a typed "%20"
// has become "%2520", which does not contain "%20".
QByteArray ReportShareService::encodeQueryValue(const QString& text) {
  return encodeComponent(text).replace("%20", "+");
}

// The parts are encoded before joining, so "&", "#" or "?" in the message cannot end the text
// parameter early. fromEncoded then takes the bytes as already encoded; passing them through a
// second encoding would turn "%20" into "%2520".
QUrl ReportShareService::whatsappUrl(const QString& digits, const QString& text) {
  return QUrl::fromEncoded("https://" + QUrl::toAce(WhatsAppSettings::current().clickToChatHost) + '/' +
                               encodeComponent(digits) + "?text=" + encodeComponent(text),
                           QUrl::StrictMode);
}

// Without a number the app's own link scheme carries just the text and leaves the recipient open.
// With one, the link names the chat as "+" and the digits.
QUrl ReportShareService::telegramUrl(const std::optional<QString>& digits, const QString& text) const {
  if (!digits) return QUrl::fromEncoded("tg://msg?text=" + encodeComponent(text), QUrl::StrictMode);
  return QUrl::fromEncoded("https://" + QUrl::toAce(telegramHost_) + "/+" + encodeComponent(*digits) +
                               "?text=" + encodeComponent(text),
                           QUrl::StrictMode);
}

// A missing number leaves the recipient empty, giving "sms:?body=...". Spaces in the body are
// written "+" here, unlike the chat links, which use "%20".
QUrl ReportShareService::smsUrl(const std::optional<QString>& digits, const QString& text) {
  return QUrl::fromEncoded("sms:" + encodeComponent(digits.value_or(QString())) + "?body=" + encodeQueryValue(text),
                           QUrl::StrictMode);
}

ReportShareResult ReportShareService::systemShare(const QString& text) const {
  try {
    // The desktop has no share sheet: the text goes on the clipboard, ready
    // to paste into any app, which counts as shared.
    return WhatsAppHelper::shareText(nullptr, text) ? ReportShareResult::ok() : ReportShareResult::failed();
  } catch (const std::exception& e) {
    return ReportShareResult::failed(report_share_detail::errorText(e));
  }
}

ReportShareResult ReportShareService::share(ReportShareChannel channel, const QString& text,
                                            const std::optional<QString>& parentPhone) const {
  using namespace report_share_detail;
  using Outcome = WhatsAppHelper::OpenOutcome;
  try {
    // Normalised once for every channel; none here means missing, blank or without digits.
    const std::optional<QString> phone = normalizePhone(parentPhone);
    switch (channel) {
      case ReportShareChannel::whatsapp:
        // A WhatsApp link needs a number, so without one the text goes to the system share. The
        // same fallback follows when the link does not open.
        if (!phone) return systemShare(text);
        if (openLink(whatsappUrl(*phone, text)) == Outcome::opened) return ReportShareResult::ok();
        return systemShare(text);
      case ReportShareChannel::whatsappBusiness:
        if (!phone) return systemShare(text);
        // With a number this channel reports its code and does not fall back; only the case
        // without a number reaches the system share.
        return ReportShareResult::failed(QStringLiteral("whatsapp_business_unavailable"));
      case ReportShareChannel::telegram:
        // No phone check is needed, because telegramUrl also has a form without a number.
        if (openLink(telegramUrl(phone, text)) == Outcome::opened) return ReportShareResult::ok();
        return systemShare(text);
      case ReportShareChannel::sms: {
        QString failure;
        // SMS has no fallback to the system share: the caller gets an error for both kinds of
        // failure.
        switch (openLink(smsUrl(phone, text), &failure)) {
          case Outcome::opened: return ReportShareResult::ok();
          case Outcome::notOpened: return ReportShareResult::failed(QStringLiteral("sms_unavailable"));
          // The platform's own error says why, where a refusal cannot.
          case Outcome::failed:
            return ReportShareResult::failed(failure.isEmpty() ? QStringLiteral("sms_unavailable") : failure);
        }
        break;
      }
      case ReportShareChannel::systemShare:
        return systemShare(text);
      case ReportShareChannel::copy:
        if (copyToClipboard(text)) return ReportShareResult::ok();
        return ReportShareResult::failed(QStringLiteral("No clipboard available"));
    }
    // Reached only when no case above returned, such as a channel value outside the enum; the
    // failure carries no error text.
    return ReportShareResult::failed();
  } catch (const std::exception& e) {
    return ReportShareResult::failed(errorText(e));
  }
}

ReportShareResult ReportShareService::shareFile(const QByteArray& bytes, const QString& fileName) const {
  try {
    const QString path = QDir(AppDirectories::temporaryPath()).filePath(fileName);
    // The result is not checked here: if the folder cannot be made, opening the file below fails
    // and supplies the error.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit. The conditions
    // run in order, so a short write skips the commit and an existing file of that name stays as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
      return ReportShareResult::failed(file.errorString());
    }
    const auto outcome = ShareService::shareFile(nullptr, path, fileName);
    if (!outcome) return ReportShareResult::failed(outcome.error());
    // A cancel arrives as a valid outcome, not as an error, so it must be told apart before
    // success is returned.
    if (*outcome == ShareService::Outcome::cancelled) return ReportShareResult::failed();
    return ReportShareResult::ok();
  } catch (const std::exception& e) {
    return ReportShareResult::failed(report_share_detail::errorText(e));
  }
}

ReportShareResult ReportShareService::shareFileToWhatsApp(bool, const QByteArray& bytes, const QString& fileName,
                                                          const QString&, const std::optional<QString>&) const {
  return shareFile(bytes, fileName);
}

ReportShareResult ReportShareService::openExternalLink(const QString& url) const {
  try {
    // Only a group-chat link, rebuilt in its canonical form: an address typed
    // into a group (a file: link, a script) never reaches the URL opener.
    const std::optional<QUrl> link = WhatsAppGroupLink::parse(url);
    if (!link) return ReportShareResult::failed(QStringLiteral("external_link_unavailable"));
    if (WhatsAppHelper::openExternalOutcome(*link) == WhatsAppHelper::OpenOutcome::opened) {
      return ReportShareResult::ok();
    }
    return ReportShareResult::failed(QStringLiteral("external_link_unavailable"));
  } catch (const std::exception& e) {
    return ReportShareResult::failed(report_share_detail::errorText(e));
  }
}

// For title "Report", student "Ali" and a date in March 2025 this gives "Report_Ali_2025-03.pdf".
// The padding keeps the month at two digits, so names of one student sort by month.
QString ParentReportFileName::build(const QString& title, const QDateTime& date, const QString& studentName) {
  return sanitize(title + u'_' + studentName + u'_' + QString::number(date.date().year()).rightJustified(4, u'0') +
                  u'-' + QString::number(date.date().month()).rightJustified(2, u'0') + QStringLiteral(".pdf"));
}

// The order of steps matters. "Report: May / Ali .pdf" loses ":" and "/", then the space before
// the extension, and its remaining white space becomes single underscores: "Report_May_Ali.pdf".
// Tabs and line breaks are control characters, so they are dropped first and never become "_".
QString ParentReportFileName::sanitize(const QString& name) {
  static const QRegularExpression forbidden(QStringLiteral("[<>:\"/\\\\|?*\\x{00}-\\x{1F}]"));
  static const QRegularExpression beforeExtension(QStringLiteral("[. ]+(?=\\.pdf$)"));
  static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression underscores(QStringLiteral("_+"));
  QString out = name;
  out.remove(forbidden);
  out = out.trimmed();
  // Before white space turns "_", so "name .pdf" ends "name.pdf".
  out.remove(beforeExtension);
  out.replace(whiteSpace, QStringLiteral("_"));
  // Merges underscores already in the name with those just made from white space: "a_ b" is "a__b"
  // at this point and ends as "a_b".
  out.replace(underscores, QStringLiteral("_"));
  if (out.isEmpty() || out == u".pdf") return QStringLiteral("parent_report.pdf");
  return out;
}

}  // namespace quorvi
