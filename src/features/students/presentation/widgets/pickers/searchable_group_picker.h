#pragma once

// Offered for reuse by other features.

#include "features/groups/domain/student_group.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quorvi {

/// The body of a group-choosing sheet: a title with a close button, a search
/// field and the list of groups, led by the "no group" row. A tap reports the
/// group (or none for the "no group" row) and leaves closing the sheet to
/// the callback; the close button closes the enclosing sheet without a
/// choice.
///
///   auto* picker = new SearchableGroupPicker(groups, currentId, [](std::optional<StudentGroup> g) { ... });
///   AppBottomSheet::show(this, picker, {.maxHeightFactor = SearchableGroupPicker::kHeightFactor, .fillHeight = true});
class SearchableGroupPicker final : public QWidget {
  Q_OBJECT
public:
  using OnSelected = std::function<void(std::optional<StudentGroup> group)>;

  SearchableGroupPicker(std::vector<StudentGroup> groups, std::optional<QString> selectedGroupId,
                        OnSelected onSelected, QWidget* parent = nullptr);

  /// The share of the window's height the sheet takes.
  static constexpr double kHeightFactor = 0.70;

  /// The search text as typed (never trimmed).
  [[nodiscard]] QString query() const { return query_; }
  [[nodiscard]] QLineEdit* searchField() const { return search_; }

  /// The rows as shown, the "no group" row first.
  struct Row {
    /// None for the "no group" row.
    std::optional<QString> groupId;
    QString title;
    /// Empty for the "no group" row.
    QString subtitle;
    bool chosen = false;
  };
  [[nodiscard]] std::vector<Row> rows() const;
  /// Taps row `index` of `rows()`.
  void tapRow(int index);

  /// "<count> طالب • <grade or بدون صف>".
  [[nodiscard]] static QString subtitleFor(const StudentGroup& group);
  /// The group is listed for `query` (empty lists every group).
  [[nodiscard]] static bool matches(const StudentGroup& group, const QString& query);

private:
  void onQueryChanged(const QString& text);
  void rebuildRows();

  std::vector<StudentGroup> groups_;
  std::optional<QString> selectedGroupId_;
  OnSelected onSelected_;
  QString query_;
  QLineEdit* search_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  std::vector<Row> rows_;
};

}  // namespace quorvi
