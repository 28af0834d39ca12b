#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// How a report left the app; stored by its value name.
/// `share` covers the system share sheet, SMS and the clipboard; `image`
/// and `pdf` are the designed image or the PDF shared as a file.
enum class ParentReportDeliveryChannel { whatsapp, whatsappBusiness, telegram, share, image, pdf, parentPortal };

/// Outcome of one attempt; stored by its value name.
enum class ParentReportDeliveryStatus { appOpened, shareInitiated, failed };

[[nodiscard]] QString parentReportDeliveryChannelName(ParentReportDeliveryChannel channel);
[[nodiscard]] std::optional<ParentReportDeliveryChannel> parentReportDeliveryChannelFromName(
    const std::optional<QString>& name);
[[nodiscard]] QString parentReportDeliveryStatusName(ParentReportDeliveryStatus status);
[[nodiscard]] std::optional<ParentReportDeliveryStatus> parentReportDeliveryStatusFromName(
    const std::optional<QString>& name);

/// One attempt to deliver a report revision. Nothing links it to a stored
/// report: a report that was never saved can still be sent.
struct ParentReportDeliveryAttempt {
  QString id;
  /// The `id` of the report revision that was delivered.
  QString reportId;
  ParentReportDeliveryChannel channel = ParentReportDeliveryChannel::share;
  /// The parent's number used, when there was one.
  std::optional<QString> recipient;
  /// UTC.
  QDateTime requestedAt;
  ParentReportDeliveryStatus status = ParentReportDeliveryStatus::shareInitiated;
  /// The error text of a failed attempt.
  std::optional<QString> error;

  friend bool operator==(const ParentReportDeliveryAttempt&, const ParentReportDeliveryAttempt&) = default;
};

}  // namespace quorvi
