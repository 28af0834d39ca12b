#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace quorvi {

class AppSearchField;

/// Whom a new lesson is for: the group or the individual card, a search
/// field, and the matching groups or students of the provided state holders
/// (followed as they change).
class SessionTargetSelectionStep final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    bool isGroupSession = true;
    QString searchQuery;
    std::function<void(bool)> onTypeChanged;
    std::function<void(const QString&)> onSearchChanged;
    std::function<void(const StudentGroup&)> onGroupSelected;
    std::function<void(const Student&)> onStudentSelected;
  };

  SessionTargetSelectionStep(Cubit<GroupsState>& groups, Cubit<StudentsState>& students, Inputs inputs,
                             QWidget* parent = nullptr);

  /// The form's new search text; only the list follows it.
  void setSearchQuery(const QString& query);

  [[nodiscard]] AppSearchField* searchField() const { return search_; }
  [[nodiscard]] QWidget* groupCard() const { return groupCard_; }
  [[nodiscard]] QWidget* individualCard() const { return individualCard_; }
  /// The tiles listed now, each named "session-target-<id>".
  [[nodiscard]] QList<QWidget*> tiles() const;
  /// The text of the list area when nothing matches; empty otherwise.
  [[nodiscard]] QString emptyText() const;
  [[nodiscard]] bool isShowingLoading() const;

  /// The names that contain the query, case folded, untrimmed.
  [[nodiscard]] static bool nameMatches(const QString& name, const QString& query);
  /// A group's `color` read as hexadecimal ARGB made opaque; none when not one.
  [[nodiscard]] static std::optional<QColor> groupColor(const std::optional<QString>& color);

private:
  void rebuildList();

  Cubit<GroupsState>& groups_;
  Cubit<StudentsState>& students_;
  Inputs in_;
  AppSearchField* search_ = nullptr;
  QWidget* groupCard_ = nullptr;
  QWidget* individualCard_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listColumn_ = nullptr;
};

}  // namespace quorvi
