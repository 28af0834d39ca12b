#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace quorvi {

class AppIconButton;

/// A full page pushed over the whole window: a bar with a back button and
/// the title, then the body. It follows the window's size and closes on
/// back or Escape; `closed` is emitted once, then the page deletes itself.
class FinanceFullPage final : public QWidget {
  Q_OBJECT
public:
  /// Shows `body` (taking ownership) over the window of `context`.
  static FinanceFullPage* push(QWidget* context, const QString& title, QWidget* body);

  void setTitle(const QString& title);
  [[nodiscard]] QString title() const;
  [[nodiscard]] QWidget* body() const { return body_; }
  [[nodiscard]] AppIconButton* backButton() const { return back_; }

  /// The page that holds `widget`, or null.
  [[nodiscard]] static FinanceFullPage* enclosing(const QWidget* widget);
  /// Closes the page (as back does).
  void pop();

Q_SIGNALS:
  void closed();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  FinanceFullPage(const QString& title, QWidget* body, QWidget* parent);

  QLabel* title_ = nullptr;
  AppIconButton* back_ = nullptr;
  QWidget* body_ = nullptr;
  bool closing_ = false;
};

}  // namespace quorvi
