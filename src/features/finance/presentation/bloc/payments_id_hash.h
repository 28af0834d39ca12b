#pragma once

#include <QString>

#include <cstddef>
#include <unordered_map>

namespace quorvi {

/// A plain FNV-1a hash of an id's UTF-16 units. The payments views index
/// thousands of short ids on every rebuild, where Qt's seeded string hash
/// costs most of the rebuild.
struct PaymentsIdHash {
  [[nodiscard]] std::size_t operator()(const QString& id) const noexcept {
    std::size_t h = 14695981039346656037ull;
    for (const QChar c : id) {
      h ^= c.unicode();
      h *= 1099511628211ull;
    }
    return h;
  }
};

/// A map from ids, hashed with PaymentsIdHash.
template <class V>
using PaymentsIdMap = std::unordered_map<QString, V, PaymentsIdHash>;

}  // namespace quorvi
