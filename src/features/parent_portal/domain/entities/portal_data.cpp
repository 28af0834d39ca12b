/*
 * Reads single members out of the portal's JSON document without trusting its shape. Each getter
 * goes through portalMember and then checks the type, so a missing key, a null and a value of the
 * wrong type come back alike as "no value" and none throws.
 */
#include "features/parent_portal/domain/entities/portal_data.h"

namespace quorvi {

namespace {

// The pointer refers into `map` and is valid only while that map lives unchanged.
const PortalJson* portalMember(const PortalJson& map, const char* key) {
  if (!map.is_object()) return nullptr;
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &*it;
}

// An empty string is still a value: "" gives an empty QString, not nullopt.
std::optional<QString> portalText(const PortalJson& map, const char* key) {
  const PortalJson* value = portalMember(map, key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return QString::fromStdString(value->get<std::string>());
}

}  // namespace

// Integers and reals both pass, so 85 reads as 85.0, while the text "85" gives nullopt.
std::optional<double> PortalPerformanceSummary::real(const char* key) const {
  const PortalJson* value = portalMember(map_, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::optional<QString> PortalPerformanceSummary::category() const { return portalText(map_, "category"); }

bool PortalPerformanceSummary::hasEnoughData() const {
  const PortalJson* value = portalMember(map_, "hasEnoughData");
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::optional<double> PortalPerformanceSummary::trendPercentageChange() const {
  const PortalJson* trend = portalMember(map_, "trend");
  if (trend == nullptr || !trend->is_object()) return std::nullopt;
  const PortalJson* change = portalMember(*trend, "percentageChange");
  if (change == nullptr || !change->is_number()) return std::nullopt;
  return change->get<double>();
}

std::optional<QString> PortalPerformanceSummary::trendDirection() const {
  const PortalJson* trend = portalMember(map_, "trend");
  if (trend == nullptr || !trend->is_object()) return std::nullopt;
  return portalText(*trend, "direction");
}

std::optional<QString> PortalData::text(const char* key) const { return portalText(map_, key); }

// Copies the JSON value instead of converting it, so 150 keeps the text "150" and 150.0 keeps
// "150.0".
std::optional<PortalNumber> PortalData::number(const char* key) const {
  const PortalJson* value = portalMember(map_, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return PortalNumber(*value);
}

// The summary holds its own copy and may outlive this document.
std::optional<PortalPerformanceSummary> PortalData::performanceSummary() const {
  const PortalJson* value = portalMember(map_, "performanceSummary");
  if (value == nullptr || !value->is_object()) return std::nullopt;
  return PortalPerformanceSummary(*value);
}

}  // namespace quorvi
