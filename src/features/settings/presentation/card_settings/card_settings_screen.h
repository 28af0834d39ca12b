#pragma once

#include "core/bloc/cubit.h"
#include "core/database/tables/core_tables.h"
#include "core/platform/image_picker.h"
#include "core/startup/delay_scheduler.h"
#include "features/student_id_card/domain/card_settings.h"
#include "features/student_id_card/domain/student_card_context.h"

#include <QFuture>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVariantAnimation;

namespace quorvi {

class CardContentTab;
class CircularSpinner;
class CardDesignTab;
class CardDetailsTab;
class CardSettingsPreview;
class QuorviSegmentedTabBar;
class SettingsPageBar;

/// The page where the teacher edits how every ID card looks, with a live
/// sample card, saved with one button. Unsaved edits are guarded on leaving.
class CardSettingsScreen final : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWideBreakpoint = 980;
  static constexpr int kTextDelayMs = 220;
  static constexpr quint32 kDirtyColour = 0xFFE07A1F;
  static constexpr quint32 kCleanColour = 0xFF2E7D32;
  /// The dot's colour and the bar's elevation follow the state over this.
  static constexpr int kSaveBarMs = 200;

  struct Dependencies {
    DelayScheduler delay;
    std::shared_ptr<ImagePicker> imagePicker;
    std::function<CardSettings()> loadSettings;
    std::function<void(const CardSettings&)> saveSettings;
    std::function<std::optional<TeacherData>()> loadTeacher;
    std::function<QFuture<StudentCardContext>(StudentCardContextArgs)> loadContext;
    std::function<QString(const QString&)> persistLogo;
    /// Closes the page: true after a save, nothing after a plain leave.
    std::function<void(std::optional<bool> result)> close;
    /// Asks the leave question; true to leave. The kit's dialog by default.
    std::function<QFuture<bool>(QWidget* context, const QString& title, const QString& message,
                                const QString& keepEditing, const QString& leave)>
        confirmLeave;
    [[nodiscard]] static Dependencies defaults(std::function<void(std::optional<bool>)> close);
    /// Sets the empty card and logo members to the app's own.
    void fillDefaults();
  };

  explicit CardSettingsScreen(Dependencies deps, QWidget* parent = nullptr);
  ~CardSettingsScreen() override;

  // State, for tests and the guide.
  [[nodiscard]] const CardSettings& settings() const { return settings_; }
  [[nodiscard]] bool isDirty() const { return dirty_; }
  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] bool isLoaded() const { return cardContext_.has_value(); }
  [[nodiscard]] bool showsBack() const { return showBack_; }
  [[nodiscard]] bool isWide() const { return wide_; }
  [[nodiscard]] const std::optional<StudentCardContext>& cardContext() const { return cardContext_; }
  /// brand, subject, teacher phone, second phone, address, contact link, note.
  [[nodiscard]] QWidget* field(int index) const { return fields_[std::size_t(index)]; }
  [[nodiscard]] QString fieldText(int index) const;
  void setFieldText(int index, const QString& text);
  [[nodiscard]] QPushButton* saveButton() const { return saveButton_; }
  [[nodiscard]] QLabel* statusLabel() const { return status_; }
  [[nodiscard]] QWidget* saveBar() const { return saveBar_; }
  [[nodiscard]] QColor dotColour() const;
  /// The colour the dot draws now (mid-way while it changes).
  [[nodiscard]] QColor shownDotColour() const;
  /// 0 flat to 1 raised (mid-way while it changes).
  [[nodiscard]] double saveBarElevation() const { return elevation_; }
  [[nodiscard]] CircularSpinner* saveSpinner() const { return saveSpinner_; }
  [[nodiscard]] SettingsPageBar* bar() const { return bar_; }
  [[nodiscard]] QuorviSegmentedTabBar* tabBar() const { return tabBar_; }
  [[nodiscard]] QStackedWidget* tabViews() const { return tabViews_; }
  [[nodiscard]] CardDesignTab* designTab() const { return designTab_; }
  [[nodiscard]] CardContentTab* contentTab() const { return contentTab_; }
  [[nodiscard]] CardDetailsTab* detailsTab() const { return detailsTab_; }
  [[nodiscard]] CardSettingsPreview* preview() const { return preview_; }
  [[nodiscard]] QWidget* errorView() const { return error_; }

  /// The page's actions.
  void update(const CardSettings& settings);
  void pickLogo();
  void removeLogo();
  void save();
  /// A back request: closes at once while clean, asks first while dirty.
  void requestBack();
  /// A pop of the page's route from outside: true lets it close (nothing
  /// unsaved); while dirty it asks as requestBack does and answers false.
  [[nodiscard]] bool allowPop();
  void setShowBack(bool back);
  /// Loads again after a failed load.
  void reload();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void load();
  [[nodiscard]] CardSettings withTexts(CardSettings settings) const;
  void onTextChanged();
  void reloadImages(const CardSettings& settings);
  void rebuildBody();
  void refreshViews();
  void refreshSaveBar();
  void applyElevation(double level);
  /// Runs a pending keystroke delay now.
  void settleTyping();
  void showError(const QString& error);
  [[nodiscard]] QString t(QStringView arabic, QStringView english) const;

  Dependencies deps_;
  CardSettings settings_;
  std::optional<StudentCardContext> cardContext_;
  std::optional<TeacherData> teacherRow_;
  std::array<QWidget*, 7> fields_{};
  Subscription textDebounce_;
  bool showBack_ = false;
  bool saving_ = false;
  bool dirty_ = false;
  bool populating_ = true;
  bool wide_ = false;
  bool closed_ = false;
  bool asking_ = false;
  bool textPending_ = false;
  double elevation_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  SettingsPageBar* bar_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* error_ = nullptr;
  QWidget* content_ = nullptr;
  QuorviSegmentedTabBar* tabBar_ = nullptr;
  QStackedWidget* tabViews_ = nullptr;
  CardDesignTab* designTab_ = nullptr;
  CardContentTab* contentTab_ = nullptr;
  CardDetailsTab* detailsTab_ = nullptr;
  CardSettingsPreview* preview_ = nullptr;
  QWidget* saveBar_ = nullptr;
  QWidget* dot_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  CircularSpinner* saveSpinner_ = nullptr;
  QVariantAnimation* raise_ = nullptr;
};

}  // namespace quorvi
