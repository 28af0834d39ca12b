#pragma once

// Offered for reuse by other features.

#include "core/error/result.h"
#include "features/finance/presentation/widgets/student_finance_section/student_finance_content_model.h"

#include <QFuture>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace quorvi {

class StudentAdditionalDuesCubit;
class StudentFinanceCubit;
class StudentPaymentsCubit;

/// One student's money for the selected month: banner, figures, statement,
/// transfers, payments and the money actions. Owns its state holders and
/// closes them with itself.
class StudentFinanceSection final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    QString studentId;
    QString studentName;
    QString currency = QStringLiteral("EGP");
    QHash<QString, QString> groupNames;
    StudentFinanceScope scope = StudentFinanceScope::all;
  };
  struct Dependencies {
    std::unique_ptr<StudentFinanceCubit> finance;
    std::unique_ptr<StudentPaymentsCubit> payments;
    /// Follows the finance changes of the student, so a paid due never
    /// keeps its old balance.
    std::unique_ptr<StudentAdditionalDuesCubit> additionalDues;
    /// Opens the add-due sheet with the student chosen; true once it issued.
    std::function<QFuture<bool>(QWidget* context, const QString& studentId, const QString& studentName)> addCharge;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
  };

  /// The state holders and reads of the account scope.
  [[nodiscard]] static Dependencies containerDependencies();

  StudentFinanceSection(Inputs inputs, Dependencies deps, QWidget* parent = nullptr);
  ~StudentFinanceSection() override;

  /// The arithmetic shown now; null unless the finance is loaded.
  [[nodiscard]] const StudentFinanceContentModel* model() const { return model_.get(); }
  [[nodiscard]] StudentFinanceCubit& finance() const { return *deps_.finance; }

private:
  void rebuild();
  QWidget* buildContent(const StudentFinanceLoaded& loaded);

  Inputs inputs_;
  Dependencies deps_;
  std::unique_ptr<StudentFinanceContentModel> model_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace quorvi
