#pragma once

#include "features/groups/presentation/widgets/add_student/group_add_student_sheets.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <vector>

class QLabel;

namespace quorvi {

/// One choice: a round badge tinted with the accent, the title over the
/// subtitle, and a chevron toward the end of the line.
class GroupAddStudentChoiceTile final : public QAbstractButton {
  Q_OBJECT
public:
  GroupAddStudentChoiceTile(GroupAddStudentAction action, QWidget* parent = nullptr);

  [[nodiscard]] GroupAddStudentAction action() const { return action_; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;
  [[nodiscard]] QColor accent() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  GroupAddStudentAction action_;
};

/// The choice sheet's content: the title and the three tiles; a tile's tap
/// closes the sheet with its action.
class GroupAddStudentChoiceBody final : public QWidget {
  Q_OBJECT
public:
  explicit GroupAddStudentChoiceBody(QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<GroupAddStudentChoiceTile*>& tiles() const { return tiles_; }
  [[nodiscard]] QString title() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  QLabel* title_ = nullptr;
  std::vector<GroupAddStudentChoiceTile*> tiles_;
};

}  // namespace quorvi
