#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/finance_reset_scope.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class FinanceFullPage;
class FinanceResetCubit;
class GroupsCubit;
class StudentsCubit;
class Subscription;
struct FinanceResetPreview;
struct FinanceResetResult;

/// Wipes the money records of a chosen scope: only the payments (the dues
/// stay and become unpaid) or the whole ledger of the scope. The teacher
/// picks the kind and the scope, previews the counts, may give a reason and
/// confirms; the whole ledger asks for ten presses first. Its texts are
/// Arabic in both languages, except the counting gate's.
class FinanceResetScreen final : public QWidget {
  Q_OBJECT
public:
  enum class ScopeKind { all, student, group, month, studentMonth, groupMonth };

  struct Holders {
    /// Borrowed, app-wide; not closed here.
    StudentsCubit* students = nullptr;
    GroupsCubit* groups = nullptr;
    /// Owned by the screen, closed with it.
    std::unique_ptr<FinanceResetCubit> cubit;
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    /// The container's students and groups (their loads started) and a new
    /// reset state holder.
    [[nodiscard]] static Holders fromContainer();
  };

  /// The container's holders.
  explicit FinanceResetScreen(QWidget* parent = nullptr);
  explicit FinanceResetScreen(Holders holders, QWidget* parent = nullptr);
  ~FinanceResetScreen() override;

  /// Pushes the screen as a full page over the window of `context`.
  static FinanceFullPage* push(QWidget* context);
  [[nodiscard]] static QString title();

  /// The scope the choices make; none while a student or group is missing.
  [[nodiscard]] std::optional<FinanceResetScope> buildScope() const;

  [[nodiscard]] FinanceResetCubit& cubit() const { return *holders_.cubit; }
  [[nodiscard]] int gateCount() const { return count_; }
  [[nodiscard]] ScopeKind scopeKind() const { return scope_; }

  [[nodiscard]] QRadioButton* modeButton(FinanceResetMode mode) const;
  [[nodiscard]] QRadioButton* scopeButton(ScopeKind kind) const;
  [[nodiscard]] QComboBox* studentPicker() const { return studentPicker_; }
  [[nodiscard]] QComboBox* groupPicker() const { return groupPicker_; }
  [[nodiscard]] QComboBox* monthPicker() const { return monthPicker_; }
  [[nodiscard]] QComboBox* yearPicker() const { return yearPicker_; }
  [[nodiscard]] QCheckBox* expensesBox() const { return expenses_; }
  [[nodiscard]] AppButton* previewButton() const { return previewButton_; }
  /// The state area's widgets; null while not shown.
  [[nodiscard]] QLineEdit* reasonField() const { return reason_; }
  [[nodiscard]] AppButton* executeButton() const { return execute_; }
  [[nodiscard]] AppButton* countButton() const { return countButton_; }
  [[nodiscard]] QLabel* countLabel() const { return countLabel_; }
  [[nodiscard]] QWidget* stateArea() const { return stateArea_; }

  /// As the preview button does.
  void loadPreview();

protected:
  void changeEvent(QEvent* event) override;

private:
  void build();
  QWidget* buildModeTile(FinanceResetMode mode, const QString& label, const QString& subtitle);
  void chooseMode(FinanceResetMode mode);
  void chooseScope(ScopeKind kind);
  /// A change that makes a shown preview stale: the preview goes, the
  /// count starts again.
  void dropPreview();
  void refreshChoices();
  void fillStudents();
  void fillGroups();
  void startPreview(const FinanceResetScope& scope);
  void confirmExecute(const FinanceResetPreview& preview, bool includeExpenses);
  void showState();
  QWidget* previewSection(const FinanceResetPreview& preview, bool includeExpenses);
  QWidget* successSection(const FinanceResetResult& result);
  void updateGate();

  Holders holders_;
  ScopeKind scope_ = ScopeKind::all;
  FinanceResetMode mode_ = FinanceResetMode::paymentsOnly;
  std::optional<QString> studentId_;
  std::optional<QString> groupId_;
  int month_ = 1;
  int year_ = 2000;
  bool includeExpenses_ = false;
  int count_ = 0;
  /// Kept across state changes; shown inside the preview section.
  QString reasonText_;

  std::array<QRadioButton*, 2> modeButtons_{};
  std::array<QRadioButton*, 6> scopeButtons_{};
  QWidget* studentRow_ = nullptr;
  QWidget* groupRow_ = nullptr;
  QWidget* periodRow_ = nullptr;
  QComboBox* studentPicker_ = nullptr;
  QComboBox* groupPicker_ = nullptr;
  QComboBox* monthPicker_ = nullptr;
  QComboBox* yearPicker_ = nullptr;
  QCheckBox* expenses_ = nullptr;
  AppButton* previewButton_ = nullptr;
  QVBoxLayout* stateLayout_ = nullptr;
  QWidget* stateArea_ = nullptr;
  QLineEdit* reason_ = nullptr;
  AppButton* execute_ = nullptr;
  AppButton* countButton_ = nullptr;
  QLabel* countLabel_ = nullptr;
  std::unique_ptr<Subscription> cubitChanges_;
  std::unique_ptr<Subscription> studentsChanges_;
  std::unique_ptr<Subscription> groupsChanges_;
};

}  // namespace quorvi
