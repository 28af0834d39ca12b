#pragma once

#include "features/notes/domain/teacher_note.h"
#include "features/notes/presentation/bloc/teacher_notes_state.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;

namespace quorvi {

class AppButton;
class StyledText;
class TeacherNotesCubit;
class TeacherNotesListView;

/// "My Notes": the teacher's notes as coloured cards, pinned first, with
/// adding, editing, pinning and deleting. Owns its state holder, which it
/// starts at once and closes when it goes away.
class TeacherNotesScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    std::unique_ptr<TeacherNotesCubit> cubit;
    std::function<void()> back;
    /// A new state holder from the account scope.
    [[nodiscard]] static Dependencies defaults(std::function<void()> back);
  };

  explicit TeacherNotesScreen(Dependencies dependencies, QWidget* parent = nullptr);
  ~TeacherNotesScreen() override;

  [[nodiscard]] TeacherNotesCubit& cubit() const { return *cubit_; }
  /// The body now shown (loading, error, empty view or the list).
  [[nodiscard]] QWidget* body() const { return body_; }
  [[nodiscard]] TeacherNotesListView* list() const { return list_; }
  [[nodiscard]] AppButton* addButton() const { return add_; }

  /// The sheet, empty or with `note`.
  void openSheet(const std::optional<TeacherNote>& note);
  void confirmDelete(const TeacherNote& note);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  enum class BodyKind { none, loading, error, empty, list };
  void render(const TeacherNotesState& state);
  void setBody(QWidget* body, BodyKind kind);
  void placeAddButton();
  void retranslate();

  std::shared_ptr<TeacherNotesCubit> cubit_;
  std::function<void()> back_;
  StyledText* title_ = nullptr;
  QWidget* bodyHost_ = nullptr;
  QWidget* body_ = nullptr;
  BodyKind kind_ = BodyKind::none;
  TeacherNotesListView* list_ = nullptr;
  AppButton* add_ = nullptr;
};

}  // namespace quorvi
