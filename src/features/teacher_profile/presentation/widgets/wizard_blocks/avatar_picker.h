#pragma once

#include "features/teacher_profile/presentation/widgets/wizard_blocks/block_button.h"

#include <QPixmap>
#include <QString>

#include <optional>

namespace quorvi::wizard_blocks {

/// The round profile photo with a camera badge: the image at `path` when a
/// file is there (looked at when the path is set), else a person icon. A
/// tap anywhere on the circle runs `onTap`; picking the image is the
/// owner's job. Announced as a button with `accessibleLabel`.
class AvatarPicker final : public BlockButton {
  Q_OBJECT
public:
  AvatarPicker(std::optional<QString> path, const QString& accessibleLabel, std::function<void()> onTap,
               QWidget* parent = nullptr);

  void setPath(std::optional<QString> path);
  [[nodiscard]] const std::optional<QString>& path() const { return path_; }
  /// True when the photo is shown (a readable image file was found).
  [[nodiscard]] bool showsPhoto() const { return !photo_.isNull(); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
  [[nodiscard]] bool hitButton(const QPoint& pos) const override;

  static constexpr int kDiameter = 112;
  static constexpr int kRing = 4;
  static constexpr int kBadge = 34;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::optional<QString> path_;
  QPixmap photo_;
};

}  // namespace quorvi::wizard_blocks
