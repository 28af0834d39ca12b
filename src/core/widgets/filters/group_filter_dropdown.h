#pragma once

#include <QComboBox>
#include <QList>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace quorvi {

/// A group as the dropdown offers it.
struct GroupFilterOption {
  QString id;
  QString name;
  bool operator==(const GroupFilterOption&) const = default;
};

/// Picks one group, or all groups when an "all" entry is offered. It shows
/// the group that its inputs name and reports a choice through `onChanged`
/// (the group id, or nothing for "all"); the screen then passes the new
/// selection back. Highlighted while a group, not "all", is shown.
class GroupFilterDropdown final : public QComboBox {
  Q_OBJECT
public:
  /// The reserved value of the "all" entry; it never reaches `onChanged`.
  static constexpr const char16_t* kAllValue = u"__all__";

  struct Config {
    QList<GroupFilterOption> groups;
    std::optional<QString> selectedGroupId;
    std::function<void(std::optional<QString>)> onChanged;
    std::optional<QString> allLabel;
  };

  explicit GroupFilterDropdown(Config config, QWidget* parent = nullptr);
  ~GroupFilterDropdown() override;

  void setSelectedGroupId(std::optional<QString> id);
  void setGroups(QList<GroupFilterOption> groups);
  /// Renames the "all" entry (a language switch); nothing without one.
  void setAllLabel(const QString& label);

  /// The entry shown for these inputs: the selected group when listed, else
  /// "__all__" with an "all" entry, else nothing without groups, else the
  /// first group.
  [[nodiscard]] static std::optional<QString> shownValue(const QList<GroupFilterOption>& groups,
                                                         const std::optional<QString>& selectedGroupId,
                                                         bool hasAllEntry);
  [[nodiscard]] std::optional<QString> shownValue() const;
  [[nodiscard]] bool isHighlighted() const;
  /// The text of the entry shown; empty when nothing is shown.
  [[nodiscard]] QString shownText() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  /// Opens the list of entries, styled by the theme.
  void showPopup() override;

  static constexpr int kHeight = 48;
  static constexpr int kMenuMaxHeight = 360;
  static constexpr int kAnimationMs = 160;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild(bool animate = true);
  void choose(int index);
  void styleMenu();

  Config config_;
  double highlight_ = 0;
  QVariantAnimation* animation_ = nullptr;
};

}  // namespace quorvi
