#pragma once

#include "core/database/tables/exam_tables.h"
#include "features/groups/domain/student_group.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace quorvi {

class AppSearchField;
class ExamSectionTitle;
class ExamSummaryCard;

/// One exam of the group's list: date block, name, total and lesson-link
/// pills, a delete button and a chevron. A tap opens it, a long press or the
/// delete button asks to delete it.
class ExamListItem final : public QWidget {
  Q_OBJECT
public:
  ExamListItem(ExamData exam, std::function<void(const ExamData&)> onOpen,
               std::function<void(const ExamData&)> onDelete, QWidget* parent = nullptr);
  [[nodiscard]] const ExamData& exam() const { return exam_; }
  /// Texts of the pills, in order.
  [[nodiscard]] QStringList pillTexts() const { return pills_; }
  static constexpr int kLongPressMs = 500;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  ExamData exam_;
  std::function<void(const ExamData&)> onOpen_;
  std::function<void(const ExamData&)> onDelete_;
  QStringList pills_;
  QTimer longPress_;
  bool longPressed_ = false;
};

/// The group's exams under their summary card: a search field from five
/// exams on, month headers with their counts, and the items.
class GroupExamsListBody final : public QWidget {
  Q_OBJECT
public:
  GroupExamsListBody(std::function<void(const ExamData&)> onOpen, std::function<void(const ExamData&)> onDelete,
                     QWidget* parent = nullptr);

  /// Newest first, as the state holder gives them.
  void setExams(std::vector<ExamData> exams);
  void setQuery(const QString& query);
  [[nodiscard]] const std::vector<ExamData>& exams() const { return exams_; }
  /// The exams shown for the query, in order.
  [[nodiscard]] std::vector<ExamData> shownExams() const;
  /// Month header titles and counts as shown.
  [[nodiscard]] std::vector<std::pair<QString, QString>> monthHeaders() const;
  [[nodiscard]] bool hasSearchField() const;
  [[nodiscard]] QLineEdit* searchField() const;
  [[nodiscard]] ExamSummaryCard* summaryCard() const { return summary_; }
  [[nodiscard]] std::vector<ExamListItem*> items() const;

  static constexpr int kMaxWidth = 900;

private:
  void rebuild();
  void rebuildSummary();

  std::function<void(const ExamData&)> onOpen_;
  std::function<void(const ExamData&)> onDelete_;
  std::vector<ExamData> exams_;
  QString query_;
  QVBoxLayout* column_ = nullptr;
  ExamSummaryCard* summary_ = nullptr;
  AppSearchField* search_ = nullptr;
  QWidget* entries_ = nullptr;
  QVBoxLayout* entriesColumn_ = nullptr;
  std::vector<ExamSectionTitle*> headers_;
  std::vector<ExamListItem*> items_;
};

}  // namespace quorvi
