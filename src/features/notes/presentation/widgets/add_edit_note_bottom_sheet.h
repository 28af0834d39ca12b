#pragma once

#include "features/notes/domain/teacher_note.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace quorvi {

class AppBottomSheet;
class AppButton;
class TeacherNotesCubit;

/// The sheet in which a note is written: without a note it creates one,
/// with one it edits it. Saving hands the note to the screen's state holder
/// and closes at once; a failed write reaches the screen as its error.
class AddEditNoteBottomSheet final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// A new random UUID (version 4).
    std::function<QString()> newId;
  };

  /// The palette in the strip's order: the plain entry (the empty text)
  /// first, then the fourteen pastel colours.
  [[nodiscard]] static const QStringList& palette();

  AddEditNoteBottomSheet(std::weak_ptr<TeacherNotesCubit> cubit, std::optional<TeacherNote> note,
                         Dependencies dependencies, QWidget* parent = nullptr);

  static AppBottomSheet* show(QWidget* context, std::weak_ptr<TeacherNotesCubit> cubit,
                              std::optional<TeacherNote> note, Dependencies dependencies);
  static AppBottomSheet* show(QWidget* context, std::weak_ptr<TeacherNotesCubit> cubit,
                              std::optional<TeacherNote> note);

  [[nodiscard]] QLineEdit* titleInput() const { return titleController_; }
  [[nodiscard]] QPlainTextEdit* contentInput() const { return contentController_; }
  /// The chosen palette entry, none before any choice (or for a note
  /// stored without a colour).
  [[nodiscard]] const std::optional<QString>& selectedColor() const { return selectedColor_; }
  void selectColor(const QString& entry);
  /// The round swatch of a palette entry.
  [[nodiscard]] QWidget* swatch(const QString& entry) const;

  void saveNote();

private:
  void finish();

  std::weak_ptr<TeacherNotesCubit> cubit_;
  std::optional<TeacherNote> note_;
  Dependencies deps_;
  QLineEdit* titleController_ = nullptr;
  QPlainTextEdit* contentController_ = nullptr;
  std::optional<QString> selectedColor_;
  QList<QWidget*> swatches_;
  bool finished_ = false;
};

}  // namespace quorvi
