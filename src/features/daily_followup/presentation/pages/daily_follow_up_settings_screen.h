#pragma once

#include "features/daily_followup/presentation/bloc/follow_up_field_settings_cubit.h"
#include "features/daily_followup/presentation/widgets/follow_up_field_editor_sheet.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace quorvi {

class AppButton;
class AppIconButton;
class FollowUpFieldListModel;
class FollowUpFieldListView;
class StyledText;

/// The follow-up field settings: the fields in order, each with its
/// switches, reordered by dragging; custom fields are added, edited and
/// archived here.
class DailyFollowUpSettingsScreen final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// A new state holder for this screen, closed with it.
    std::function<std::unique_ptr<FollowUpFieldSettingsCubit>()> makeCubit;
    std::function<void()> onBack;
    std::function<QFuture<std::optional<FollowUpFieldEditorResult>>(QWidget* context,
                                                                     const std::optional<FollowUpFieldConfig>& existing)>
        openEditor;
    /// Whether the teacher agreed to archive.
    std::function<QFuture<bool>(QWidget* context)> confirmArchive;

    /// The account scope's state holder and the real sheet and dialog.
    [[nodiscard]] static Dependencies defaults(std::function<void()> onBack);
  };

  explicit DailyFollowUpSettingsScreen(Dependencies deps, QWidget* parent = nullptr);
  ~DailyFollowUpSettingsScreen() override;

  [[nodiscard]] FollowUpFieldSettingsCubit* cubit() const { return cubit_.get(); }
  [[nodiscard]] FollowUpFieldListView* listView() const { return list_; }
  [[nodiscard]] FollowUpFieldListModel* listModel() const { return model_; }
  [[nodiscard]] StyledText* titleText() const { return title_; }
  [[nodiscard]] StyledText* hintText() const { return hint_; }
  [[nodiscard]] AppButton* addButton() const { return add_; }
  [[nodiscard]] AppButton* retryButton() const { return retry_; }
  /// Which body shows: 0 loading, 1 error, 2 list.
  [[nodiscard]] int bodyIndex() const;

  /// The actions of the add button and a row's menu.
  void openAddEditor();
  void openEditEditor(const FollowUpFieldConfig& field);
  void askArchive(const FollowUpFieldConfig& field);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void render(const FollowUpFieldSettingsState& state);
  void placeAddButton();
  void reportWriteFailure(bool ok);
  void openMenu(const FollowUpFieldConfig& field, const QPoint& at);

  Dependencies deps_;
  std::unique_ptr<FollowUpFieldSettingsCubit> cubit_;
  StyledText* title_ = nullptr;
  QStackedWidget* body_ = nullptr;
  StyledText* hint_ = nullptr;
  FollowUpFieldListModel* model_ = nullptr;
  FollowUpFieldListView* list_ = nullptr;
  AppButton* retry_ = nullptr;
  AppButton* add_ = nullptr;
};

}  // namespace quorvi
