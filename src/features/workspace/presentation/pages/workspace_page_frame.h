#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace quorvi {

/// Marks the screen whose state holder pushed team pages share: they close
/// when it goes.
inline constexpr char kWorkspaceAnchorProperty[] = "workspaceTeamAnchor";

class AppIconButton;
class StyledText;

/// The bar of a team screen: the way back at the leading edge, the bold
/// title, and room for actions at the end.
class WorkspaceScreenBar final : public QWidget {
  Q_OBJECT
public:
  WorkspaceScreenBar(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);
  void setTitle(const QString& title);
  [[nodiscard]] QString title() const;
  [[nodiscard]] QHBoxLayout* actions() const { return actions_; }
  [[nodiscard]] AppIconButton* backButton() const { return back_; }

private:
  StyledText* title_ = nullptr;
  AppIconButton* back_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
};

/// A team screen pushed over the whole window, over its opener: the bar,
/// then the body. Back or Escape closes it; it also goes when `owner` (the
/// screen whose state holder it shares) goes.
class WorkspaceFullPage final : public QWidget {
  Q_OBJECT
public:
  static WorkspaceFullPage* push(QWidget* context, const QString& title, QWidget* body);

  [[nodiscard]] WorkspaceScreenBar* bar() const { return bar_; }
  [[nodiscard]] QWidget* body() const { return body_; }
  /// The page that holds `widget`, or null.
  [[nodiscard]] static WorkspaceFullPage* enclosing(const QWidget* widget);
  /// The pages open over the window of `context`, bottom first.
  [[nodiscard]] static QList<WorkspaceFullPage*> openOver(const QWidget* context);
  void pop();

Q_SIGNALS:
  void closed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  WorkspaceFullPage(const QString& title, QWidget* body, QWidget* parent);

  WorkspaceScreenBar* bar_ = nullptr;
  QWidget* body_ = nullptr;
  bool closing_ = false;
};

/// Paints the page background of the current theme.
class WorkspaceScreen : public QWidget {
  Q_OBJECT
public:
  explicit WorkspaceScreen(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvi
