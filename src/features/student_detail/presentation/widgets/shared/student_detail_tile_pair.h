#pragma once

#include <QWidget>

namespace quorvi {

class StudentDetailActionTile;

/// Two action tiles side by side, each half the width.
class StudentDetailTilePair final : public QWidget {
  Q_OBJECT
public:
  StudentDetailTilePair(StudentDetailActionTile* first, StudentDetailActionTile* second,
                        QWidget* parent = nullptr);

  [[nodiscard]] StudentDetailActionTile* first() const { return first_; }
  [[nodiscard]] StudentDetailActionTile* second() const { return second_; }

  static constexpr int kSpacing = 12;

private:
  StudentDetailActionTile* first_;
  StudentDetailActionTile* second_;
};

}  // namespace quorvi
