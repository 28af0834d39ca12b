#pragma once

#include <QWidget>

#include <functional>

namespace quorvi {

class AppButton;

/// The save and cancel buttons of the group form. While busy the save is
/// disabled and says it is saving; cancel is disabled too.
class CreateGroupActions final : public QWidget {
  Q_OBJECT
public:
  CreateGroupActions(bool isEditing, std::function<void()> onSave, std::function<void()> onCancel,
                     QWidget* parent = nullptr);

  void setBusy(bool busy);
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] AppButton* saveButton() const { return save_; }
  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  bool editing_;
  bool busy_ = false;
  std::function<void()> onSave_;
  std::function<void()> onCancel_;
  AppButton* save_ = nullptr;
  AppButton* cancel_ = nullptr;
};

}  // namespace quorvi
