#pragma once

// Offered for reuse by other features.

#include "core/widgets/filters/kit_icon.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace quorvi {

class AddStudentInputContainer;

/// A text field of the student form: the label over the owner's line edit
/// with a leading icon and an optional trailing suffix, framed by the input
/// box, then an optional helper line and the error line under the box.
/// The line edit becomes a child of the field (the owner keeps reading
/// and writing it; it goes with the field).
class AddStudentTextField final : public QWidget {
  Q_OBJECT
public:
  AddStudentTextField(QLineEdit* edit, KitIcon prefixIcon, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setHint(const QString& hint);
  void setSuffix(const QString& suffix);
  void setHelper(const QString& helper);
  void setError(const QString& error);
  /// Digits only, numeric keyboard.
  void setNumeric();

  [[nodiscard]] QLineEdit* edit() const { return edit_; }
  [[nodiscard]] QString label() const;
  [[nodiscard]] QString suffix() const;
  [[nodiscard]] QString error() const;
  [[nodiscard]] AddStudentInputContainer* box() const { return box_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void restyle();

  QLineEdit* edit_;
  KitIcon icon_;
  AddStudentInputContainer* box_ = nullptr;
  QLabel* label_ = nullptr;
  QWidget* iconView_ = nullptr;
  QLabel* suffix_ = nullptr;
  QLabel* helper_ = nullptr;
  QLabel* error_ = nullptr;
};

/// A field's text read as a whole number, or none (empty, a sign alone,
/// letters, too large).
[[nodiscard]] std::optional<qint64> addStudentWholeNumber(const QString& text);

/// A small muted label above a control inside an input box.
[[nodiscard]] QLabel* addStudentFieldLabel(QWidget* parent);
/// Restyles a label made by `addStudentFieldLabel`, or an error line, for
/// the current theme.
void restyleAddStudentFieldLabel(QLabel& label);
/// An error line under a field (hidden while empty).
[[nodiscard]] QLabel* addStudentErrorLine(QWidget* parent);
void setAddStudentError(QLabel& line, const QString& error);
/// A small note in the muted colour (or the primary one).
[[nodiscard]] QLabel* addStudentNote(QWidget* parent, bool primary = false);

/// A leading icon of a field, in the primary colour slightly faded.
class AddStudentFieldIcon final : public QWidget {
  Q_OBJECT
public:
  AddStudentFieldIcon(KitIcon icon, int size, QWidget* parent = nullptr);
  [[nodiscard]] const KitIcon& icon() const { return icon_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  KitIcon icon_;
  int size_;
};

}  // namespace quorvi
