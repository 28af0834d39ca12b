#pragma once

#include <QWidget>

#include "features/students/domain/student.h"

#include <functional>
#include <vector>

class QCompleter;
class QLineEdit;
class QStandardItemModel;

namespace quorvi {

/// A search field offering the students whose name holds the typed text
/// (case ignored, the text not trimmed); picking one hands it over.
class StudentSearchAutocomplete final : public QWidget {
  Q_OBJECT
public:
  StudentSearchAutocomplete(std::vector<Student> students, std::function<void(const Student&)> onSelected,
                            QWidget* parent = nullptr);

  /// A new list; the field keeps its text.
  void setStudents(std::vector<Student> students);
  [[nodiscard]] QLineEdit* field() const { return field_; }
  [[nodiscard]] QCompleter* completer() const { return completer_; }
  /// The suggestions for `text`, in the list's order; none for an empty text.
  [[nodiscard]] static std::vector<Student> suggestions(const std::vector<Student>& students, const QString& text);
  /// Picks a suggestion as a tap would.
  void pick(const Student& student);

private:
  void refresh(const QString& text);

  std::vector<Student> students_;
  std::vector<Student> shown_;
  std::function<void(const Student&)> onSelected_;
  /// A suggestion was picked and nothing typed since.
  bool picked_ = false;
  QLineEdit* field_ = nullptr;
  QCompleter* completer_ = nullptr;
  QStandardItemModel* model_ = nullptr;
};

}  // namespace quorvi
