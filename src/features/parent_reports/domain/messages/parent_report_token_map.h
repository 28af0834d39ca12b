#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace quorvi {

/// Token key to display text, in insertion order. A key that is not in the
/// map reads as the empty text.
class ParentReportTokenMap {
public:
  using Entry = std::pair<QString, QString>;

  /// Replaces the value of a known key, else appends the key.
  void set(const QString& key, QString value) {
    for (Entry& entry : entries_) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(key, std::move(value));
  }
  [[nodiscard]] QString value(QStringView key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return entry.second;
    }
    return {};
  }
  [[nodiscard]] bool contains(QStringView key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return true;
    }
    return false;
  }
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

  friend bool operator==(const ParentReportTokenMap&, const ParentReportTokenMap&) = default;

private:
  std::vector<Entry> entries_;
};

}  // namespace quorvi
