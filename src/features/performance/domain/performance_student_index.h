#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace quorvi {

/// A small number for each student id, given once and kept: the dashboard
/// slices that share an index add up by these numbers instead of comparing
/// ids. Safe to use from any thread.
class PerformanceStudentIndex final {
public:
  /// The id's number, given now if it has none.
  [[nodiscard]] int place(const QString& id);
  /// The id's number, if it has one.
  [[nodiscard]] std::optional<int> find(const QString& id) const;

  /// The ids by number, and each number's rank in the order of the ids.
  struct View {
    std::vector<QString> ids;
    std::vector<int> rank;
    // The numbers by rank.
    std::vector<int> byRank;
  };
  /// Every id numbered so far; made again only once further ids came.
  [[nodiscard]] std::shared_ptr<const View> view();

private:
  mutable std::shared_mutex mutex_;
  QHash<QString, int> places_;
  std::vector<QString> ids_;
  std::shared_ptr<const View> view_;
};

}  // namespace quorvi
