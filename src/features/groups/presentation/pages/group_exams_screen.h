#pragma once

#include "core/bloc/cubit.h"
#include "core/database/tables/exam_tables.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/exams/add_exam_bottom_sheet.h"

#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QStackedWidget;

namespace quorvi {

class AppEmptyState;
class ExamsCubit;
class GroupExamsListBody;

/// A group's exams by month, newest first, under their summary card; adds
/// an exam through the add-exam sheet, deletes one after a question and
/// opens an exam's scores page.
class GroupExamsScreen final : public QWidget {
  Q_OBJECT
public:
  struct Services {
    /// Already loading the group's exams.
    std::shared_ptr<ExamsCubit> exams;
    /// Pushes a location with its extra (the scores page).
    std::function<void(const QString& location, std::any extra)> push;
    std::function<void()> onBack;
    AddExamBottomSheet::Sources sheet;
  };

  GroupExamsScreen(StudentGroup group, Services services, QWidget* parent = nullptr);
  ~GroupExamsScreen() override;

  /// "loading", "empty" or "list".
  [[nodiscard]] QString mode() const;
  [[nodiscard]] const std::vector<ExamData>& keptExams() const { return kept_; }
  [[nodiscard]] GroupExamsListBody* listBody() const { return list_; }
  [[nodiscard]] AppEmptyState* emptyState() const { return empty_; }
  /// The floating "Add exam" button; shown only over a list.
  [[nodiscard]] QAbstractButton* addButton() const { return fab_; }

  void showAddExamSheet();
  /// The delete question; "Delete" starts the deletion.
  void confirmDelete(const ExamData& exam);
  void openExam(const ExamData& exam);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void onState();
  void placeFab();

  StudentGroup group_;
  Services services_;
  std::vector<ExamData> kept_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  AppEmptyState* empty_ = nullptr;
  QWidget* listPage_ = nullptr;
  GroupExamsListBody* list_ = nullptr;
  QAbstractButton* fab_ = nullptr;
  Subscription subscription_;
};

}  // namespace quorvi
