#pragma once

#include <QWidget>

namespace quorvi {

/// The 1 px line between two rows of a settings card, in the outline-variant
/// colour, starting 62 px from the start edge (under the row titles, not the
/// icons).
class SettingsDivider final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kIndent = 62;

  explicit SettingsDivider(QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override { return {kIndent + 1, 1}; }
  /// The painted line in this widget's coordinates.
  [[nodiscard]] QRect lineRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvi
