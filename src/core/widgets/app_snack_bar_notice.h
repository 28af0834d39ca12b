#pragma once

#include "core/error/app_error_kind.h"
#include "core/widgets/app_snack_bar.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class QPalette;
class QPushButton;

namespace quorvi {

class SnackBarBadge;
class SnackBarText;

/// The colours of one notice. Taken from the type and from whether the
/// page's palette is dark.
struct SnackBarColors {
  QColor accent;
  QColor background;
  QColor title;
  QColor message;
  bool dark = false;

  [[nodiscard]] static SnackBarColors of(SnackBarType type, const QPalette& palette);
};

/// What one notice shows.
struct SnackBarContent {
  SnackBarType type = SnackBarType::info;
  QString title;
  QString message;
  /// Empty for a notice without an action.
  QString actionLabel;
  std::function<void()> onAction;
  /// Set when the texts are the copy of an error kind, so they follow a
  /// language change.
  std::optional<AppErrorKind> errorKind;
};

/// One floating notice: a rounded card with the type's badge, the title and
/// the message (at most three lines), and an optional action.
class AppSnackBarNotice final : public QWidget {
  Q_OBJECT
public:
  explicit AppSnackBarNotice(SnackBarContent content, QWidget* parent = nullptr);
  ~AppSnackBarNotice() override;

  [[nodiscard]] SnackBarType type() const { return content_.type; }
  [[nodiscard]] const QString& title() const { return content_.title; }
  [[nodiscard]] const QString& message() const { return content_.message; }
  [[nodiscard]] const QString& actionLabel() const { return content_.actionLabel; }
  [[nodiscard]] bool hasAction() const { return !content_.actionLabel.isEmpty(); }
  /// An untitled notice: only the message (and the action, if any).
  [[nodiscard]] bool isPlain() const { return content_.title.isEmpty() && !content_.errorKind; }

  /// The space around the card kept for its shadow; the card itself is the
  /// widget's rect shrunk by this on every side.
  static constexpr int kShadowPadding = 6;

Q_SIGNALS:
  /// The user pressed the action or swiped the notice away.
  void dismissRequested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void applyColors();
  void applyTexts();
  void triggerAction();

  SnackBarContent content_;
  SnackBarColors colors_;
  SnackBarBadge* badge_ = nullptr;
  SnackBarText* titleText_ = nullptr;
  SnackBarText* messageText_ = nullptr;
  QPushButton* actionButton_ = nullptr;
  std::optional<QPoint> pressPos_;
  bool acted_ = false;
};

}  // namespace quorvi
