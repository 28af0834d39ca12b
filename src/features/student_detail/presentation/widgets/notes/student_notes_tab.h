#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "features/students/domain/student.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QPlainTextEdit;

namespace quorvi {

class ParentPortalDataSync;
class StudentsCubit;
class StyledText;

/// The card in which the teacher keeps general notes about a student: one
/// free-text field saved by an explicit button, never automatically. A save
/// writes the student as the students state holder holds it at that moment
/// with only the notes changed, so edits made elsewhere meanwhile (a group
/// transfer, say) are kept; then the student's portal data is uploaded at
/// once. Typing not saved yet is never overwritten by a reload.
class StudentNotesTab final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The account's students; borrowed, never closed.
    std::shared_ptr<StudentsCubit> students;
    /// The portal upload, looked up at each save; null (or an empty
    /// function) skips the upload.
    std::function<ParentPortalDataSync*()> portal;

    /// The account scope's students holder and portal upload.
    [[nodiscard]] static Dependencies fromServiceLocator();
  };

  StudentNotesTab(Dependencies deps, Student student, QColor accent, QWidget* parent = nullptr);
  ~StudentNotesTab() override;

  /// The host built the card again with `student`: new stored notes replace
  /// the field's text unless the teacher has typed something not saved yet.
  void setStudent(const Student& student);

  [[nodiscard]] QPlainTextEdit* field() const { return field_; }
  [[nodiscard]] QAbstractButton* saveButton() const;
  [[nodiscard]] bool hasUnsavedChanges() const { return unsaved_; }
  [[nodiscard]] bool isSaving() const { return saving_; }
  /// The notes as stored, the empty text for none.
  [[nodiscard]] const QString& storedNotes() const { return stored_; }

  static constexpr int kMinLines = 5;
  static constexpr int kMaxLines = 8;

protected:
  void changeEvent(QEvent* event) override;

private:
  void onFieldChanged();
  void applyStoredNotes(const QString& notes);
  void saveNotes();
  void finishSave(bool saved, const QString& savedNotes, const QString& error);
  void fitFieldHeight();
  void refreshButton();
  void retranslate();

  Dependencies deps_;
  Student student_;
  QColor accent_;
  QString stored_;
  bool unsaved_ = false;
  bool saving_ = false;
  // Set while the field's text is replaced by the stored notes.
  bool replacing_ = false;
  StyledText* title_ = nullptr;
  QPlainTextEdit* field_ = nullptr;
  class SaveButton;
  SaveButton* save_ = nullptr;
  Subscription studentsChanges_;
};

}  // namespace quorvi
