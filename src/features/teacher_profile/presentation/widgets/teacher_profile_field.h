#pragma once

#include "core/widgets/filters/kit_icon.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quorvi {

/// One outlined text field of the teacher profile wizard: the label above a
/// rounded box with the icon at its start and the editor (one line, or a
/// plain-text editor for several), then the helper text or the message of
/// its check. The value lives in the owner's string: every edit writes it.
class TeacherProfileField final : public QWidget {
  Q_OBJECT
public:
  enum class Keyboard { text, phone, email, number };

  struct Config {
    KitIcon icon;
    QString label;
    QString helper;
    QString hint;
    Keyboard keyboard = Keyboard::text;
    int lines = 1;
    /// The message for a text that does not pass, or empty when it does.
    std::function<QString(const QString& text)> validator;
  };

  /// `value` is the owner's text; it must outlive the field.
  TeacherProfileField(Config config, QString* value, QWidget* parent = nullptr);

  /// Runs the check and shows its message; true when it passes (always
  /// without a check).
  bool validate();
  [[nodiscard]] QString error() const { return error_; }
  [[nodiscard]] QString text() const;
  /// Replaces the text as if typed.
  void setText(const QString& text);
  [[nodiscard]] QString label() const { return config_.label; }
  /// One of the two is null.
  [[nodiscard]] QLineEdit* lineEdit() const { return line_; }
  [[nodiscard]] QPlainTextEdit* textEdit() const { return multi_; }

  static constexpr int kRadius = 14;

protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void setError(const QString& error);
  void restyle();
  [[nodiscard]] QRect boxRect() const;

  Config config_;
  QString* value_;
  QString error_;
  QLabel* label_ = nullptr;
  QWidget* box_ = nullptr;
  QWidget* icon_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  QLabel* below_ = nullptr;
  bool restyling_ = false;
};

}  // namespace quorvi
