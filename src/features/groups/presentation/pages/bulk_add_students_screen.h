#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/groups/domain/group_enrollment.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/pages/bulk_add_students_screen_rows.h"
#include "features/students/domain/bulk_student_add_result.h"
#include "features/students/presentation/widgets/form/student_form_pickers.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppButton;
class StudentsCubit;
class StyledText;

namespace bulk_add {
class AddRowButton;
class JoinDateCard;
class PasteListCard;
class ReviewSummaryBar;
class SectionHeader;
class StudentDraftCard;
}  // namespace bulk_add

/// Creates many new students at once, all joined to one group from one
/// date: rows typed with the keyboard or pasted as a list, each checked
/// against the list and the stored students before one press saves the
/// ready ones. Closes with the BulkStudentAddResult when any was added.
class BulkAddStudentsScreen final : public QWidget {
  Q_OBJECT
public:
  using AddStudentsBulk =
      std::function<Result<BulkStudentAddResult>(const QString& groupId, const std::vector<Student>& students)>;

  struct Dependencies {
    /// The account's students state holder; never closed here.
    std::shared_ptr<StudentsCubit> students;
    /// Taken at save time.
    AddStudentsBulk addStudentsBulk;
    /// The settings store's "teacher_id", or empty.
    std::function<QString()> teacherId;
    /// Codes of every stored student, deleted ones included.
    std::function<QSet<QString>()> storedCodes;
    /// Eight random digits; the default draws from the system generator.
    std::function<QString()> drawCode;
    StudentFormClock clock;
    StudentFormDatePicker pickDate;
    /// The clipboard's plain text.
    std::function<QString()> clipboardText;
    /// Closes the page with its result.
    std::function<void(const BulkStudentAddResult&)> close;
    std::function<void()> onBack;

    /// The repository, settings and stored codes of the account's container.
    [[nodiscard]] static Dependencies fromContainer(std::function<void(const BulkStudentAddResult&)> close,
                                                    std::function<void()> onBack);
  };

  BulkAddStudentsScreen(StudentGroup group, Dependencies dependencies, QWidget* parent = nullptr);
  ~BulkAddStudentsScreen() override;

  [[nodiscard]] const StudentGroup& group() const { return group_; }
  [[nodiscard]] const std::vector<bulk_add::DraftRow>& rows() const { return rows_; }
  [[nodiscard]] const GroupEnrollment& enrollment() const { return enrollment_; }
  [[nodiscard]] bool isSaving() const { return saving_; }
  [[nodiscard]] bool isLoading() const;
  [[nodiscard]] QString title() const;
  [[nodiscard]] bulk_add::StudentDraftCard* card(const QString& rowId) const;
  [[nodiscard]] bulk_add::StudentDraftCard* cardAt(int position) const;
  [[nodiscard]] bulk_add::JoinDateCard* joinDateCard() const { return joinDate_; }
  [[nodiscard]] bulk_add::PasteListCard* pasteCard() const { return paste_; }
  [[nodiscard]] bulk_add::ReviewSummaryBar* summaryBar() const { return summary_; }
  [[nodiscard]] bulk_add::SectionHeader* studentsHeader() const { return header_; }
  [[nodiscard]] QWidget* addRowButton() const;
  [[nodiscard]] AppButton* headerAddRowButton() const { return headerAddRow_; }

  /// Eight digits not in `usedCodes` (leading zeros kept), added to it.
  [[nodiscard]] static QString generateUniqueCode(QSet<QString>& usedCodes, const std::function<QString()>& draw);
  /// Eight digits, each drawn uniformly from the system's secure generator.
  [[nodiscard]] static QString drawEightDigitCode();

protected:
  void changeEvent(QEvent* event) override;

private:
  void onStudentsState();
  void rebuild();
  [[nodiscard]] std::vector<Student> existingStudents() const;
  [[nodiscard]] bool canRemove(const bulk_add::DraftRow& row) const;
  void addRowAndFocus();
  void removeRow(const QString& rowId);
  void focusNextRow(const QString& rowId);
  void pasteFromClipboard();
  void importPastedLines();
  void handleSave();
  void finishSave(const Result<BulkStudentAddResult>& result, int skippedByPage);
  [[nodiscard]] bool joinsToday() const;
  bulk_add::StudentDraftCard* makeCard(const bulk_add::DraftRow& row);
  void retranslate();

  StudentGroup group_;
  Dependencies deps_;
  std::vector<bulk_add::DraftRow> rows_;
  GroupEnrollment enrollment_;
  bool pasteExpanded_ = true;
  bool saving_ = false;
  Subscription subscription_;

  StyledText* title_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* content_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* cardsColumn_ = nullptr;
  bulk_add::JoinDateCard* joinDate_ = nullptr;
  bulk_add::PasteListCard* paste_ = nullptr;
  bulk_add::SectionHeader* header_ = nullptr;
  AppButton* headerAddRow_ = nullptr;
  bulk_add::AddRowButton* addRow_ = nullptr;
  bulk_add::ReviewSummaryBar* summary_ = nullptr;
  QHash<QString, bulk_add::StudentDraftCard*> cards_;
};

}  // namespace quorvi
