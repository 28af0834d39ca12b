#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi {

class ActiveFiltersBar;
class AppDialogOverlay;
class GroupsCubit;
class StudentsCubit;

/// The "Filter & sort" sheet of the students list: seven sections of
/// choices, each sent to the lent state holder at once; it rebuilds from
/// every state and shows nothing while the roster is not loaded. `groups`
/// is null when the account has no groups holder (no group section then).
class StudentsFilterSheet final : public QWidget {
  Q_OBJECT
public:
  StudentsFilterSheet(StudentsCubit& cubit, GroupsCubit* groups, QWidget* parent = nullptr);

  /// The sheet's frame; null while the state is not loaded.
  [[nodiscard]] QWidget* scaffold() const { return content_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();

  StudentsCubit& cubit_;
  GroupsCubit* groups_;
  QVBoxLayout* layout_ = nullptr;
  QPointer<QWidget> content_;
};

/// Opens the sheet over the window of `context` with the holders lent, not
/// handed over; `onClosed` runs once when it closes.
AppDialogOverlay* showStudentsFilterSheet(QWidget* context, StudentsCubit& cubit, GroupsCubit* groups,
                                          std::function<void()> onClosed = {});

/// The removable pills of the active filters and sort under the toolbar;
/// takes no room while none applies or the roster is not loaded.
class StudentsActiveFiltersBar final : public QWidget {
  Q_OBJECT
public:
  StudentsActiveFiltersBar(StudentsCubit& cubit, GroupsCubit* groups, QWidget* parent = nullptr);

  [[nodiscard]] ActiveFiltersBar* bar() const { return bar_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void refresh();

  StudentsCubit& cubit_;
  GroupsCubit* groups_;
  ActiveFiltersBar* bar_ = nullptr;
  QString barLanguage_;
  QStringList shownLabels_;
};

}  // namespace quorvi
