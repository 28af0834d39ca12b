#pragma once

#include "core/utils/phone_number_normalizer.h"

#include <QString>

#include <optional>

namespace quorvi {

/// Sharing of parent reports. For now only the phone rule that decides
/// whether a report can go to a parent's WhatsApp.
class ReportShareService {
public:
  virtual ~ReportShareService() = default;

  /// True when the number, normalised (ASCII digits, Eastern digits and
  /// marks handled), has 8 to 15 digits; false for none and empty.
  [[nodiscard]] static bool isUsablePhone(const std::optional<QString>& phone) {
    if (!phone) return false;
    QString digits = PhoneNumberNormalizer::normalize(*phone);
    if (digits.startsWith(u'+')) digits.remove(0, 1);
    return digits.size() >= 8 && digits.size() <= 15;
  }
};

}  // namespace quorvi
