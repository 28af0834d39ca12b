#pragma once

#include "core/widgets/icons/material_icon.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

class QHBoxLayout;

namespace quorvi {

class CircularSpinner;
class StyledText;

/// A Material glyph in a colour asked for at every paint, so theme changes follow.
class BackupCardGlyph final : public QWidget {
public:
  BackupCardGlyph(const MaterialIcon& icon, int size, std::function<QColor()> color, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MaterialIcon icon_;
  std::function<QColor()> color_;
};

/// The header row of a backup page card: an icon and the bold title, both in
/// `color` (the title in on-surface when `titleInColor` is false).
[[nodiscard]] QWidget* backupCardHeader(const MaterialIcon& icon, const QString& title,
                                        std::function<QColor()> color, bool titleInColor, QWidget* parent);

/// One tappable action of the backup page's cards: a rounded outlined row
/// with an icon, the title (and an optional line under it) and a chevron at
/// the end. The destructive form is tinted in the error colour; while busy a
/// small progress mark replaces the chevron and taps are ignored.
class BackupActionRow final : public QAbstractButton {
  Q_OBJECT
public:
  BackupActionRow(const MaterialIcon& icon, const QString& title, const QString& subtitle = {},
                  QWidget* parent = nullptr);

  void setDestructive(bool destructive);
  /// The icon's colour; invalid = primary (error when destructive).
  void setIconColor(QColor color);
  void setBusy(bool busy);

  [[nodiscard]] bool isDestructive() const { return destructive_; }
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;
  [[nodiscard]] CircularSpinner* spinner() const { return spinner_; }
  [[nodiscard]] QWidget* chevron() const { return chevron_; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;

  static constexpr int kRadius = 12;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  [[nodiscard]] QColor iconColor() const;

  bool destructive_ = false;
  bool busy_ = false;
  bool hovered_ = false;
  QColor iconColor_;
  QWidget* icon_ = nullptr;
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  QWidget* chevron_ = nullptr;
  CircularSpinner* spinner_ = nullptr;
};

}  // namespace quorvi
