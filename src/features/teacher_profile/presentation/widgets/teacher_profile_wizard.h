#pragma once

#include "core/platform/identity_user.h"
#include "features/teacher_profile/domain/teacher_profile_wizard_mode.h"
#include "features/teacher_profile/presentation/widgets/teacher_profile_field.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QSettings;
class QVBoxLayout;

namespace quorvi {

class AppDatabase;
class ImagePicker;

namespace wizard_blocks {
class AvatarPicker;
class CountBadge;
class ReviewRow;
class StagePicker;
class SubjectPicker;
class WizardFooter;
class WizardHeader;
}  // namespace wizard_blocks

/// The teacher's own profile in three steps (personal details; subjects and
/// stages; work and review), saved into the one `teachers` row and the
/// settings. In set-up mode the save also writes the default session price,
/// duration and currency, marks the profile as set up and goes to the
/// dashboard; in edit mode it pops the page with true.
class TeacherProfileWizard final : public QWidget {
  Q_OBJECT
public:
  struct Dependencies {
    /// The signed-in account's database, or null.
    std::function<AppDatabase*()> database;
    QSettings* settings = nullptr;
    /// The identity service's current user, if any.
    std::function<std::optional<IdentityUser>()> currentUser;
    std::shared_ptr<ImagePicker> imagePicker;
    /// The application documents folder (throws when there is none).
    std::function<QString()> documentsFolder;
    /// Milliseconds since the Unix epoch.
    std::function<qint64()> nowMs;
    /// Whether the page can be popped, popping it with a result, and
    /// replacing the whole navigation stack with a location.
    std::function<bool()> canPop;
    std::function<void(std::any result)> pop;
    std::function<void(const QString& location)> go;

    /// The open account scope, the process's settings and identity service,
    /// the desktop image picker; navigation as given.
    [[nodiscard]] static Dependencies fromContainer(std::function<bool()> canPop, std::function<void(std::any)> pop,
                                                    std::function<void(const QString&)> go);
  };

  /// The nine edited texts.
  enum class Text { name, phone, email, years, bio, centreName, address, price, duration };
  static constexpr int kTextCount = 9;
  static constexpr int kStepCount = 3;
  static constexpr int kMaxBodyWidth = 680;

  TeacherProfileWizard(TeacherProfileWizardMode mode, Dependencies dependencies, QWidget* parent = nullptr);
  ~TeacherProfileWizard() override;

  [[nodiscard]] TeacherProfileWizardMode mode() const { return mode_; }
  [[nodiscard]] bool isEdit() const { return mode_ == TeacherProfileWizardMode::edit; }
  [[nodiscard]] bool isLoading() const { return loading_; }
  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] int step() const { return step_; }
  [[nodiscard]] int maxStep() const { return maxStep_; }
  [[nodiscard]] bool subjectError() const { return subjectError_; }
  [[nodiscard]] const QStringList& subjects() const { return subjects_; }
  [[nodiscard]] const QStringList& stages() const { return stages_; }
  [[nodiscard]] const std::optional<QString>& avatarPath() const { return avatarPath_; }
  [[nodiscard]] const std::optional<QString>& teacherId() const { return teacherId_; }
  [[nodiscard]] QString value(Text text) const { return texts_[static_cast<size_t>(text)]; }

  /// The title and subtitle of the header ("Step N of 3").
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;
  [[nodiscard]] QString primaryLabel() const;

  // The views of the step on screen; null when not shown.
  [[nodiscard]] wizard_blocks::WizardHeader* header() const { return header_; }
  [[nodiscard]] wizard_blocks::WizardFooter* footer() const { return footer_; }
  [[nodiscard]] TeacherProfileField* field(Text text) const { return fields_[static_cast<size_t>(text)]; }
  [[nodiscard]] wizard_blocks::AvatarPicker* avatarPicker() const { return avatar_; }
  [[nodiscard]] wizard_blocks::SubjectPicker* subjectPicker() const { return subjectPicker_; }
  [[nodiscard]] wizard_blocks::StagePicker* stagePicker() const { return stagePicker_; }
  [[nodiscard]] QList<wizard_blocks::ReviewRow*> reviewRows() const { return reviewRows_; }
  /// The titles of the section cards on screen, top to bottom.
  [[nodiscard]] QStringList sectionTitles() const { return sectionTitles_; }

  // What the user does.
  /// A header step node, or the back button (step − 1).
  void goTo(int target);
  /// "Next", or on the last step the save.
  void onPrimary();
  /// The header's back arrow.
  void onBack();
  /// The back key: false when the route may pop (step 0); otherwise it
  /// shows the step before and refuses the pop.
  bool handleSystemBack();
  void pickAvatar();

Q_SIGNALS:
  /// The load ended (whether it read anything or not).
  void loaded();
  /// A save ended; `ok` tells whether it was written.
  void saveFinished(bool ok);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void load();
  void rebuild();
  void refreshChrome();
  void placeParts();
  void buildStep();
  QWidget* buildPersonalStep(QWidget* parent);
  QWidget* buildTeachingStep(QWidget* parent);
  QWidget* buildWorkStep(QWidget* parent);
  TeacherProfileField* makeField(Text text, TeacherProfileField::Config config, QWidget* parent);
  bool validateStep(int index);
  bool validatePersonalForm();
  /// After a refused step: the first field in error comes into view with
  /// the keyboard on it.
  void revealFirstError();
  void save();
  void onSubjectsChanged();
  [[nodiscard]] QString pick(QStringView arabic, QStringView english) const;
  [[nodiscard]] QString& text(Text t) { return texts_[static_cast<size_t>(t)]; }

  TeacherProfileWizardMode mode_;
  Dependencies deps_;
  std::array<QString, kTextCount> texts_;
  QStringList subjects_;
  QStringList stages_;
  std::optional<QString> teacherId_;
  std::optional<QString> avatarPath_;
  int step_ = 0;
  int maxStep_ = 0;
  bool loading_ = true;
  bool saving_ = false;
  bool subjectError_ = false;
  bool validatePersonalWhenShown_ = false;

  QVBoxLayout* column_ = nullptr;
  QWidget* loadingView_ = nullptr;
  wizard_blocks::WizardHeader* header_ = nullptr;
  wizard_blocks::WizardFooter* footer_ = nullptr;
  QWidget* sheet_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  std::array<TeacherProfileField*, kTextCount> fields_{};
  wizard_blocks::AvatarPicker* avatar_ = nullptr;
  wizard_blocks::SubjectPicker* subjectPicker_ = nullptr;
  wizard_blocks::StagePicker* stagePicker_ = nullptr;
  wizard_blocks::CountBadge* subjectCount_ = nullptr;
  wizard_blocks::CountBadge* stageCount_ = nullptr;
  QList<wizard_blocks::ReviewRow*> reviewRows_;
  QStringList sectionTitles_;
};

}  // namespace quorvi
