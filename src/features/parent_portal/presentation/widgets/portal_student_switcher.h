#pragma once

#include <QPushButton>

#include <memory>

class QMenu;

namespace quorvi {

class PortalCubit;
struct LinkedStudent;

/// The app bar's student switcher: the current student's name and a down
/// chevron; its menu lists the linked students and "add another student".
/// Shown only while a session is known (loaded or switching).
class PortalStudentSwitcher final : public QPushButton {
  Q_OBJECT
public:
  static constexpr auto kAddNewValue = "add_new";

  explicit PortalStudentSwitcher(std::shared_ptr<PortalCubit> cubit, QWidget* parent = nullptr);

  /// The linked student whose token is the current one, else the first;
  /// null without linked students.
  [[nodiscard]] const LinkedStudent* currentStudent() const;
  /// The menu as it was last opened (null before).
  [[nodiscard]] QMenu* menu() const { return menu_; }
  /// Acts on a menu entry's value: a student's token or kAddNewValue.
  void choose(const QString& value);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void refresh();
  void openMenu();

  std::shared_ptr<PortalCubit> cubit_;
  QMenu* menu_ = nullptr;
};

}  // namespace quorvi
