/*
 * Converts delivery channels and statuses to the names they are stored under and back. Each reader
 * hands its list of candidates and the matching name function to valueFromStoredName, so the
 * spellings live in the switches alone and both directions agree.
 */
#include "features/parent_reports/domain/parent_report_delivery_attempt.h"

#include "core/utils/stored_enum_name.h"

namespace quorvi {

QString parentReportDeliveryChannelName(ParentReportDeliveryChannel channel) {
  using C = ParentReportDeliveryChannel;
  // No default label, so a compiler that checks switches over enums can point out an enumerator
  // added without a name.
  switch (channel) {
    case C::whatsapp: return QStringLiteral("whatsapp");
    case C::whatsappBusiness: return QStringLiteral("whatsappBusiness");
    case C::telegram: return QStringLiteral("telegram");
    case C::share: return QStringLiteral("share");
    case C::image: return QStringLiteral("image");
    case C::pdf: return QStringLiteral("pdf");
    case C::parentPortal: return QStringLiteral("parentPortal");
  }
  return QStringLiteral("share");
}

std::optional<ParentReportDeliveryChannel> parentReportDeliveryChannelFromName(const std::optional<QString>& name) {
  using C = ParentReportDeliveryChannel;
  // A channel left out of this list could still be written but would not be read back.
  return valueFromStoredName(name, {C::whatsapp, C::whatsappBusiness, C::telegram, C::share, C::image, C::pdf,
                                    C::parentPortal},
                             parentReportDeliveryChannelName);
}

QString parentReportDeliveryStatusName(ParentReportDeliveryStatus status) {
  using S = ParentReportDeliveryStatus;
  switch (status) {
    case S::appOpened: return QStringLiteral("appOpened");
    case S::shareInitiated: return QStringLiteral("shareInitiated");
    case S::failed: return QStringLiteral("failed");
  }
  // Reached only by a value outside the enumeration, which is then recorded as a failure rather
  // than a delivery.
  return QStringLiteral("failed");
}

std::optional<ParentReportDeliveryStatus> parentReportDeliveryStatusFromName(const std::optional<QString>& name) {
  using S = ParentReportDeliveryStatus;
  return valueFromStoredName(name, {S::appOpened, S::shareInitiated, S::failed}, parentReportDeliveryStatusName);
}

}  // namespace quorvi
