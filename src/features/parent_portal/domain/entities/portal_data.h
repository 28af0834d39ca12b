#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace quorvi {

using PortalJson = nlohmann::ordered_json;

/// A number of the portal document as it was stored: an integer or a real.
class PortalNumber {
public:
  explicit PortalNumber(PortalJson value) : value_(std::move(value)) {}
  [[nodiscard]] double toDouble() const { return value_.get<double>(); }
  /// Its plain text form: integers as digits, reals in their shortest
  /// round-trip form ("150.0" stays a real).
  [[nodiscard]] QString text() const { return QString::fromStdString(value_.dump()); }
  friend bool operator==(const PortalNumber&, const PortalNumber&) = default;

private:
  PortalJson value_;
};

/// Read-only view of the document's `performanceSummary` map.
class PortalPerformanceSummary {
public:
  explicit PortalPerformanceSummary(PortalJson map) : map_(std::move(map)) {}

  [[nodiscard]] std::optional<double> overallScore() const { return real("overallScore"); }
  [[nodiscard]] std::optional<double> attendanceScore() const { return real("attendanceScore"); }
  [[nodiscard]] std::optional<double> dailyPerformanceScore() const { return real("dailyPerformanceScore"); }
  [[nodiscard]] std::optional<double> homeworkScore() const { return real("homeworkScore"); }
  [[nodiscard]] std::optional<double> recitationScore() const { return real("recitationScore"); }
  [[nodiscard]] std::optional<double> examScore() const { return real("examScore"); }
  [[nodiscard]] std::optional<QString> category() const;
  /// False when missing or null.
  [[nodiscard]] bool hasEnoughData() const;
  [[nodiscard]] std::optional<double> trendPercentageChange() const;
  [[nodiscard]] std::optional<QString> trendDirection() const;

  friend bool operator==(const PortalPerformanceSummary&, const PortalPerformanceSummary&) = default;

private:
  [[nodiscard]] std::optional<double> real(const char* key) const;
  PortalJson map_;
};

/// Read-only view of a student's portal data document.
class PortalData {
public:
  PortalData() : map_(PortalJson::object()) {}
  /// `map` must be a JSON object.
  explicit PortalData(PortalJson map) : map_(std::move(map)) {}

  [[nodiscard]] const PortalJson& json() const { return map_; }

  [[nodiscard]] std::optional<QString> studentName() const { return text("studentName"); }
  [[nodiscard]] std::optional<QString> teacherName() const { return text("teacherName"); }
  [[nodiscard]] std::optional<QString> groupName() const { return text("groupName"); }
  [[nodiscard]] std::optional<PortalNumber> totalSessions() const { return number("totalSessions"); }
  [[nodiscard]] std::optional<PortalNumber> totalAbsences() const { return number("totalAbsences"); }
  [[nodiscard]] std::optional<PortalNumber> totalDue() const { return number("totalDue"); }
  [[nodiscard]] std::optional<PortalNumber> totalPaid() const { return number("totalPaid"); }
  [[nodiscard]] std::optional<PortalNumber> balance() const { return number("balance"); }
  [[nodiscard]] std::optional<QString> currency() const { return text("currency"); }
  /// None when the value is not a map.
  [[nodiscard]] std::optional<PortalPerformanceSummary> performanceSummary() const;

  friend bool operator==(const PortalData&, const PortalData&) = default;

private:
  [[nodiscard]] std::optional<QString> text(const char* key) const;
  [[nodiscard]] std::optional<PortalNumber> number(const char* key) const;
  PortalJson map_;
};

}  // namespace quorvi
