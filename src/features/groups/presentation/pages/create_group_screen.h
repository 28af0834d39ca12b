#pragma once

#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/groups/presentation/widgets/create_group/create_group_form.h"

#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace quorvi {

class AppIconButton;
class CreateGroupCubit;
class GroupsCubit;

/// The page frame of the create and edit group screen: the app bar, the
/// form, and what a save's outcome does (the back-fill notice, closing with
/// true, or the error). Owns the form's state holder.
class CreateGroupView final : public QWidget {
  Q_OBJECT
public:
  /// `close` closes the page with a result and answers false when there is
  /// no page to go back to.
  CreateGroupView(GroupsCubit& groups, std::optional<StudentGroup> group, CreateGroupServices services,
                  std::function<bool(std::any result)> close, QWidget* parent = nullptr);
  ~CreateGroupView() override;

  [[nodiscard]] CreateGroupForm* form() const { return form_; }
  [[nodiscard]] CreateGroupCubit& cubit() const { return *cubit_; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] AppIconButton* backButton() const { return back_; }
  [[nodiscard]] bool isLeaving() const { return leaving_; }

  /// The app bar's back button.
  void goBack();

  /// Who keeps the groups state holder alive, so that a retry offered after
  /// the page has closed still reaches it.
  void setGroupsOwner(std::weak_ptr<GroupsCubit> owner) { groupsOwner_ = std::move(owner); }

  /// The notice of an edit saved whose coming dues kept their old price.
  [[nodiscard]] static QString duesNotRepricedMessage(bool english);

  /// The back-fill notice of a save that created `count` past lessons.
  [[nodiscard]] static QString backfillMessage(QStringView languageCode, int count);

protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void retranslate();
  void onGroupsState(const GroupsState& state);

  GroupsCubit& groups_;
  std::weak_ptr<GroupsCubit> groupsOwner_;
  std::optional<StudentGroup> group_;
  std::function<bool(std::any)> close_;
  std::unique_ptr<CreateGroupCubit> cubit_;
  CreateGroupForm* form_ = nullptr;
  AppIconButton* back_ = nullptr;
  QLabel* title_ = nullptr;
  bool leaving_ = false;
};

/// The routed entry of "/groups/add" and "/groups/:id/edit": edit mode when
/// a group is given.
class CreateGroupScreen final : public QWidget {
  Q_OBJECT
public:
  CreateGroupScreen(std::shared_ptr<GroupsCubit> groups, std::optional<StudentGroup> group,
                    CreateGroupServices services, std::function<bool(std::any result)> close,
                    QWidget* parent = nullptr);

  [[nodiscard]] CreateGroupView* view() const { return view_; }
  [[nodiscard]] bool isEditing() const { return editing_; }

private:
  std::shared_ptr<GroupsCubit> groups_;
  CreateGroupView* view_ = nullptr;
  bool editing_ = false;
};

}  // namespace quorvi
