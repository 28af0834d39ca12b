#pragma once

#include "core/bloc/cubit.h"
#include "core/widgets/cards/app_card.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"
#include "features/private_students/presentation/actions/private_student_actions.h"
#include "features/students/domain/student.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QVariantAnimation;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class StudentFinanceCubit;

/// The billing card of a private student's overview: what is owed now in
/// the words of the student's plan, the month or the current cycle, the
/// credit and the record-payment action. Follows the page's finance state
/// holder and redraws on every state it emits.
class PrivateBillingStatusCard final : public AppCard {
  Q_OBJECT
public:
  struct Dependencies {
    /// The page's finance state holder (borrowed; outlives the card).
    StudentFinanceCubit* finance = nullptr;
    /// The payment actions; an empty `reloadFinance` reloads `finance`.
    PrivateStudentActions::Dependencies actions;
    [[nodiscard]] static Dependencies fromContainer(StudentFinanceCubit* finance);
  };

  /// What the card shows now.
  enum class Shows { skeleton, error, loaded };

  static constexpr int kHeightMs = 200;

  PrivateBillingStatusCard(Student student, QHash<QString, QString> groupNames, std::function<void()> openDetails,
                           std::function<void()> afterPayment, Dependencies deps, QWidget* parent = nullptr);
  ~PrivateBillingStatusCard() override;

  void setStudent(const Student& student);
  void setGroupNames(const QHash<QString, QString>& groupNames);

  [[nodiscard]] Shows shows() const { return shows_; }
  /// The rows shown, top to bottom: "caption | value | note" for the
  /// headline, the text of a status line, "label | pill | value" of a
  /// balance line, and the button's label.
  [[nodiscard]] QStringList lines() const { return lines_; }
  /// Null unless a payment can be recorded.
  [[nodiscard]] AppButton* payButton() const;
  /// Runs the record-payment action.
  void recordPayment();

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  [[nodiscard]] QWidget* loadedContent(const StudentFinanceLoaded& loaded);
  void animateHeightFrom(int previous);

  Student student_;
  QHash<QString, QString> groupNames_;
  std::function<void()> openDetails_;
  std::function<void()> afterPayment_;
  Dependencies deps_;
  PrivateStudentActions actions_;
  Subscription changes_;
  Shows shows_ = Shows::skeleton;
  QStringList lines_;
  bool paying_ = false;
  // What the last drawing filled, so a redraw moves from there.
  double lastMonthFraction_ = 0.0;
  qint64 lastConsumed_ = 0;
  QVariantAnimation* heightAnimation_ = nullptr;
  QWidget* holder_ = nullptr;
  QVBoxLayout* holderLayout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace quorvi
