#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace quorvi {

/// The indexes grouped by the text key `keyOf` gives each, groups in the
/// order their key is first met and indexes in their given order.
template <class KeyOf>
[[nodiscard]] std::vector<std::vector<size_t>> groupInFirstMetOrder(const std::vector<size_t>& indexes, KeyOf&& keyOf) {
  QHash<QString, size_t> groupOfKey;
  std::vector<std::vector<size_t>> groups;
  for (size_t i : indexes) {
    const QString key = keyOf(i);
    const auto found = groupOfKey.constFind(key);
    if (found == groupOfKey.cend()) {
      groupOfKey.insert(key, groups.size());
      groups.push_back({i});
    } else {
      groups[*found].push_back(i);
    }
  }
  return groups;
}

/// 0, 1, … count − 1.
[[nodiscard]] inline std::vector<size_t> allIndexes(size_t count) {
  std::vector<size_t> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = i;
  return out;
}

}  // namespace quorvi
