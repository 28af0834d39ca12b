#pragma once

#include <QWidget>

namespace quorvi {

class FormChoiceGrid;
class FormChoiceTile;

/// The two teaching-mode tiles (private lessons, groups); both may be on.
/// A tap reports the opposite of the value shown; the screen passes the
/// new values back through `setValues`.
class StudentTeachingModeSection final : public QWidget {
  Q_OBJECT
public:
  StudentTeachingModeSection(bool privateOn, bool groupOn, QWidget* parent = nullptr);

  void setValues(bool privateOn, bool groupOn);
  [[nodiscard]] bool privateOn() const { return private_; }
  [[nodiscard]] bool groupOn() const { return group_; }

  [[nodiscard]] FormChoiceGrid* grid() const { return grid_; }
  [[nodiscard]] FormChoiceTile* privateTile() const { return privateTile_; }
  [[nodiscard]] FormChoiceTile* groupTile() const { return groupTile_; }

Q_SIGNALS:
  void privateSwitched(bool value);
  void groupSwitched(bool value);

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  bool private_;
  bool group_;
  FormChoiceGrid* grid_ = nullptr;
  FormChoiceTile* privateTile_ = nullptr;
  FormChoiceTile* groupTile_ = nullptr;
};

}  // namespace quorvi
