#pragma once

#include "features/notes/domain/teacher_note.h"
#include "features/notes/presentation/widgets/teacher_note_card.h"

#include <QListView>

#include <vector>

namespace quorvi {

class TeacherNotesListModel;

/// The notes as a scrolling column of cards (model/view: a long notebook
/// costs no widget per note). A click on a card opens it, its pin and
/// delete buttons ask for those; Enter opens the current card.
class TeacherNotesListView final : public QListView {
  Q_OBJECT
public:
  explicit TeacherNotesListView(QWidget* parent = nullptr);
  ~TeacherNotesListView() override;

  void setNotes(const std::vector<TeacherNote>& notes);
  [[nodiscard]] const std::vector<TeacherNote>& notes() const;
  /// The card of row `row` as drawn now.
  [[nodiscard]] TeacherNoteCard cardAt(int row) const;
  /// Where the card of `row` is in the viewport.
  [[nodiscard]] QRect cardRect(int row) const;
  /// Centre of that card's pin or delete button in the viewport.
  [[nodiscard]] QPoint buttonCentre(int row, TeacherNoteCard::Part part) const;

  static constexpr int kMaxCardWidth = 760;
  static constexpr int kSpacing = 12;
  static constexpr int kBottomRoom = 96;

Q_SIGNALS:
  void openRequested(const TeacherNote& note);
  void pinRequested(const TeacherNote& note);
  void deleteRequested(const TeacherNote& note);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

private:
  friend class TeacherNoteCardDelegate;
  /// The card's rectangle inside the item's rectangle of `row` (centred, at
  /// most kMaxCardWidth wide, under the gap above it).
  [[nodiscard]] QRect cardInside(const QRect& item, int row) const;
  [[nodiscard]] int cardWidth() const;
  void relayout();

  TeacherNotesListModel* model_ = nullptr;
  QPersistentModelIndex hoveredIndex_;
  TeacherNoteCard::Part hoveredPart_ = TeacherNoteCard::Part::none;
};

}  // namespace quorvi
