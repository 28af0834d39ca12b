#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace quorvi {

class KitIconButton;

/// The search field of list screens: one line, a magnifier before the text
/// and a clear button while there is text. Every edit goes straight to
/// `onChanged` with the whole text (no delay of its own); the clear button
/// empties the field and then reports "". The line edit plays the part of
/// the screen's text controller: the screen may set its text, and the field
/// follows it.
class AppSearchField final : public QWidget {
  Q_OBJECT
public:
  AppSearchField(const QString& hintText, std::function<void(const QString&)> onChanged,
                 QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* lineEdit() const { return edit_; }
  [[nodiscard]] QString text() const;
  void setHintText(const QString& hint);
  /// Null while the field is empty.
  [[nodiscard]] KitIconButton* clearButton() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kHeight = 48;
  static constexpr int kRadius = 12;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void applyStyle();

  QLineEdit* edit_ = nullptr;
  KitIconButton* clear_ = nullptr;
  std::function<void(const QString&)> onChanged_;
};

}  // namespace quorvi
