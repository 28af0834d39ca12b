#pragma once

#include <QWidget>

namespace quorvi {

/// The input box every field of the student form sits in: 12-pixel rounded
/// corners, a one-pixel outline-variant border, 16 by 4 inner margins, and
/// the surface-container fill in the dark theme (the lowest one in the
/// light theme). It follows the current theme.
class AddStudentInputContainer final : public QWidget {
  Q_OBJECT
public:
  /// Takes ownership of `child`.
  explicit AddStudentInputContainer(QWidget* child, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return child_; }
  /// The fill for a brightness of the current theme.
  [[nodiscard]] static QColor fillFor(bool dark);

  static constexpr int kRadius = 12;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* child_;
};

}  // namespace quorvi
