#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace quorvi {

class StyledText;

/// A labelled text field of the attendance draft, one to `maxLines` lines
/// high, that reports its whole text at each change. A new text from the
/// draft replaces what is shown only while the field has no keyboard focus,
/// so what the teacher is typing is never overwritten.
class AttendanceDraftTextField final : public QWidget {
  Q_OBJECT
public:
  AttendanceDraftTextField(const QString& text, const QString& label, const QString& hint, int maxLines,
                           std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

  /// The draft's text: taken (cursor at the end) when it differs and the
  /// field is not focused.
  void setText(const QString& text);
  [[nodiscard]] QString text() const;
  [[nodiscard]] QPlainTextEdit* editor() const { return edit_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void fitLines();
  // A plain text editor starts its lines at the left in either direction;
  // the field's direction decides the side here.
  void alignToDirection();

  QPlainTextEdit* edit_ = nullptr;
  StyledText* label_ = nullptr;
  std::function<void(const QString&)> onChanged_;
  int maxLines_;
  bool syncing_ = false;
};

}  // namespace quorvi
