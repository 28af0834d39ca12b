#pragma once

#include "features/groups/domain/group_enrollment.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QSettings;
class QVBoxLayout;

namespace quorvi {

class WorkspaceSessionService;

class AddStudentBasicInfoSection;
class AddStudentContactSection;
class AddStudentGroupSection;
class AddStudentPaymentSection;
class AddStudentSaveButton;
class FormHeroCard;
class FormStepCard;
class GroupsCubit;
class PrivateBillingStartEditor;
class PrivateBillingStartPreview;
class PrivateStudentScheduleSection;
class QuorviAvatar;
class StudentTeachingModeSection;
class StudentsCubit;
struct RecurringConflictCheckResult;

/// The one form that adds a student or edits one: numbered step cards for
/// the basics, teaching mode, groups, weekly lesson times, billing and
/// contact details, then a save that asks the billing confirmations and
/// hands the student with its lesson times to the schedule set-up.
class AddEditStudentScreen final : public QWidget {
  Q_OBJECT
public:
  /// The route's values: the student to edit (none: a new one) and a group
  /// to preselect.
  struct Arguments {
    std::optional<Student> student;
    std::optional<QString> groupId;
  };

  /// Asks a yes-or-no question; empty labels take the dialog's defaults.
  using Confirm = std::function<QFuture<bool>(QWidget* context, const QString& title, const QString& message,
                                              const QString& cancelLabel, const QString& confirmLabel)>;
  /// Shows the clashes of new weekly times; true to create them anyway.
  using ConflictDialog = std::function<QFuture<bool>(QWidget* context, const RecurringConflictCheckResult& result)>;

  struct Dependencies {
    /// Borrowed app-wide state holders; never closed here.
    StudentsCubit* students = nullptr;
    GroupsCubit* groups = nullptr;
    /// This form's own; closed with it.
    std::unique_ptr<StudentScheduleSetupCubit> setup;
    /// Where "teacher_id" is read for a new student.
    QSettings* settings = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    Confirm confirm;
    ConflictDialog conflicts;
    /// The teacher's default lesson price, a new student's first price;
    /// none: 0.
    std::function<qint64()> defaultSessionPrice;
    /// A new student's id, made once per opening.
    std::function<QString()> newStudentId;
    /// A new student's eight-digit code, made once per opening.
    std::function<QString()> newStudentCode;
    /// Closes the page with a result; false when there is nothing to go back to.
    std::function<bool(std::any result)> close;
    /// The workspace rights; none: a teacher working alone.
    const WorkspaceSessionService* session = nullptr;

    /// The account scope's state holders and the app's dialogs.
    [[nodiscard]] static Dependencies fromContainer(std::function<bool(std::any result)> close);
  };

  AddEditStudentScreen(Arguments arguments, Dependencies dependencies, QWidget* parent = nullptr);
  ~AddEditStudentScreen() override;

  [[nodiscard]] bool isEditing() const { return original_.has_value(); }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString studentCode() const { return studentCode_; }
  [[nodiscard]] StudentScheduleSetupCubit& setup() const { return *setup_; }

  /// The visible step cards, top to bottom.
  [[nodiscard]] QList<FormStepCard*> stepCards() const;
  /// The titles of the visible step cards, top to bottom.
  [[nodiscard]] const QStringList& stepTitles() const { return stepTitles_; }
  [[nodiscard]] AddStudentSaveButton* saveButton() const { return saveButton_; }
  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] QLineEdit* priceField() const { return price_; }
  [[nodiscard]] QLineEdit* discountField() const { return discountValue_; }
  [[nodiscard]] AddStudentBasicInfoSection* basicSection() const { return basic_; }
  [[nodiscard]] AddStudentGroupSection* groupSection() const { return groupSection_; }
  [[nodiscard]] AddStudentPaymentSection* paymentSection() const { return payment_; }
  [[nodiscard]] PrivateStudentScheduleSection* scheduleSection() const { return schedule_; }
  [[nodiscard]] const QString& paymentType() const { return paymentType_; }
  [[nodiscard]] const QString& currency() const { return currency_; }
  [[nodiscard]] std::optional<QString> selectedGrade() const { return selectedGrade_; }
  [[nodiscard]] const QList<QString>& selectedGroupIds() const { return selectedGroupIds_; }

  // The inputs a teacher changes, as the sections report them.
  void setPrivateEnrollment(bool on);
  void setGroupEnrollment(bool on);
  void setPaymentType(const QString& paymentType);
  void setBillingAdjustment(const QString& adjustment);
  void setGroupEnrollmentStart(const QString& groupId, const QDate& start, HistoricalBillingChoice choice);
  /// The complete new selection of groups.
  void onGroupSelectionChanged(const QList<QString>& groupIds);

  /// The save button's action.
  void saveStudent();

  /// The message for a schedule set-up failure code (`existingConflict`
  /// names `conflictingEntityName`).
  [[nodiscard]] static QString setupFailureMessage(const Failure& failure, bool english);
  /// Eight decimal digits from the system's secure random source.
  [[nodiscard]] static QString generateRandomCode();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:

  void buildSections();
  /// Lays the visible step cards out again around the same inputs.
  void rebuildSteps();
  void rebuildHero();
  /// Hands the current values to every section.
  void syncSections();
  [[nodiscard]] bool billingConfigWarning() const;
  void refreshSaveBar();
  void onGroupsState(const GroupsState& state);
  void onSetupState(const StudentScheduleSetupState& state);
  void applyGroupBilling(const StudentGroup& group);
  /// The group the billing comes from: groups loaded, no private lessons
  /// and exactly one selected group that is in the list.
  [[nodiscard]] std::optional<StudentGroup> billingGroup() const;
  [[nodiscard]] bool billingFromGroup() const;
  [[nodiscard]] bool billingPolicyChanged() const;
  [[nodiscard]] bool validateFields();
  /// The save would change weekly times, which this assistant may not.
  [[nodiscard]] bool lacksSessionsRight() const;
  [[nodiscard]] Student buildStudent() const;
  [[nodiscard]] QDate today() const;
  [[nodiscard]] bool english() const;
  [[nodiscard]] QString pick(QStringView arabic, QStringView english) const;

  // The save's steps after the form checks, each ending the save silently
  // when refused or when the screen has gone meanwhile.
  void askModelSwitch();
  void askPolicyChange();
  void askMovedStarts();
  void handOver();
  /// Asks the question; only a confirmation goes on to `next`.
  void confirmThen(const QString& title, const QString& message, void (AddEditStudentScreen::*next)(),
                   const QString& cancelLabel = {}, const QString& confirmLabel = {});

  Dependencies deps_;
  std::unique_ptr<StudentScheduleSetupCubit> setup_;
  std::optional<Student> original_;
  std::optional<QString> presetGroupId_;
  QString studentId_;
  QString studentCode_;
  bool hasPrivateEnrollment_ = true;
  bool hasGroupEnrollment_ = false;
  QList<QString> selectedGroupIds_;
  QHash<QString, GroupEnrollment> groupEnrollments_;
  std::optional<QString> selectedGrade_;
  QDate privateStartDate_;
  QString paymentType_;
  SessionCycleCollectionTiming sessionCycleCollectionTiming_ = SessionCycleCollectionTiming::after;
  bool autoRenewSessionCycle_ = false;
  QString currency_;
  QString billingAdjustment_;
  std::optional<QString> discountType_;
  bool groupBillingApplied_ = false;
  std::vector<StudentGroup> loadedGroups_;
  bool groupsLoaded_ = false;
  bool leaving_ = false;

  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* heroHolder_ = nullptr;
  FormHeroCard* hero_ = nullptr;
  QuorviAvatar* heroAvatar_ = nullptr;
  QList<FormStepCard*> cards_;
  QStringList stepTitles_;
  QLabel* title_ = nullptr;
  AddStudentSaveButton* saveButton_ = nullptr;
  // The eight editing controllers, owned here and shown by the sections.
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* parentName_ = nullptr;
  QLineEdit* parentPhone_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* sessionsPerCycle_ = nullptr;
  QLineEdit* discountValue_ = nullptr;
  QLineEdit* reason_ = nullptr;
  // The sections outlive each relayout of the cards.
  AddStudentBasicInfoSection* basic_ = nullptr;
  StudentTeachingModeSection* mode_ = nullptr;
  AddStudentGroupSection* groupSection_ = nullptr;
  PrivateStudentScheduleSection* schedule_ = nullptr;
  QWidget* billing_ = nullptr;
  AddStudentPaymentSection* payment_ = nullptr;
  QWidget* privateStart_ = nullptr;
  PrivateBillingStartEditor* privateStartEditor_ = nullptr;
  PrivateBillingStartPreview* privateStartPreview_ = nullptr;
  AddStudentContactSection* contact_ = nullptr;
};

}  // namespace quorvi
