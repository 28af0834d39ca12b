#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace quorvi {
class KitFlowLayout;
}

namespace quorvi::wizard_blocks {

class StageTile;

/// The stage chooser: a grid of tiles, the 8 presets first, then the
/// selected stages that are not exactly a preset. Three columns when more
/// than 520 px are available, else two.
///
/// As with the subject picker, `selected` points at the owner's list (which
/// must outlive the picker): a tap changes it in place (exact text: case and
/// spaces count) and then calls `onChanged`.
class StagePicker final : public QWidget {
  Q_OBJECT
public:
  StagePicker(QStringList* selected, std::function<void()> onChanged, QWidget* parent = nullptr);
  ~StagePicker() override;

  /// Shows the owner's list again.
  void rebuild();
  /// Removes the first entry exactly equal to `text`, or appends it; then
  /// calls back.
  void toggle(const QString& text);

  [[nodiscard]] QStringList options() const { return optionsFor(*selected_); }
  [[nodiscard]] QList<StageTile*> tiles() const { return tiles_; }
  /// The columns at the current width.
  [[nodiscard]] int columns() const { return columnsFor(width()); }

  /// The presets in order, then the selected stages that are not exactly a
  /// preset, in theirs.
  [[nodiscard]] static QStringList optionsFor(const QStringList& selected);
  [[nodiscard]] static int columnsFor(double width);
  /// (width − (columns − 1) × gap) / columns.
  [[nodiscard]] static double tileWidthFor(double width);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

  static constexpr int kGap = 10;
  static constexpr int kWideThreshold = 520;

private:
  void rebuildTiles();

  QStringList* selected_;
  std::function<void()> onChanged_;
  KitFlowLayout* flow_ = nullptr;
  QList<StageTile*> tiles_;
};

}  // namespace quorvi::wizard_blocks
