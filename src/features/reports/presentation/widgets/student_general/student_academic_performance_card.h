#pragma once

// The academic card of the general student report: four tabs (attendance,
// exams, homework, notes), each a preview of the newest rows with a View all
// action, and the rows the report's sheets reuse.

// Qt first: moc cannot read the database headers before a Qt one.
#include <QWidget>

#include "core/database/daos/exams_dao.h"
#include "core/database/tables/scheduling_tables.h"
#include "features/performance/domain/performance_results.h"
#include "features/students/domain/student.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QVBoxLayout;

namespace quorvi {

struct HugeIcon;
struct StudentExamsStats;
struct StudentHomeworkStats;
class StyledText;

enum class StudentAcademicTab { attendance, exams, homework, notes };

struct StudentAcademicTabItem {
  StudentAcademicTab tab = StudentAcademicTab::attendance;
  QString label;
  const HugeIcon* icon = nullptr;
};

/// What one lesson or homework row shows: a title, a subtitle and a pill.
struct StudentReportRowContent {
  QString title;
  QString subtitle;
  QString pillLabel;
  QColor pillColor;
  const HugeIcon* pillIcon = nullptr;
};

/// A strip of equal segments; icons only when each is at least 72 wide.
class StudentAcademicTabs final : public QWidget {
  Q_OBJECT
public:
  StudentAcademicTabs(std::vector<StudentAcademicTabItem> items, StudentAcademicTab selected,
                      std::function<void(StudentAcademicTab)> onSelected, QWidget* parent = nullptr);

  void setSelected(StudentAcademicTab tab);
  [[nodiscard]] StudentAcademicTab selected() const { return selected_; }
  [[nodiscard]] bool showsIcons() const;
  /// The segment's area in widget coordinates (mirrored in right to left).
  [[nodiscard]] QRect segmentRect(int index) const;
  [[nodiscard]] const std::vector<StudentAcademicTabItem>& items() const { return items_; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;
  static constexpr int kIconMinSegment = 72;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void nameBySelection();

  std::vector<StudentAcademicTabItem> items_;
  StudentAcademicTab selected_;
  std::function<void(StudentAcademicTab)> onSelected_;
};

/// A text of at most three lines with an ellipsis, and a Show more / Show
/// less toggle only when it needs more. Measured at each width.
class StudentExpandableText final : public QWidget {
  Q_OBJECT
public:
  explicit StudentExpandableText(QString text, QWidget* parent = nullptr);

  [[nodiscard]] bool isExpanded() const { return expanded_; }
  /// Whether the text needs more than three lines at the current width.
  [[nodiscard]] bool hasToggle() const { return overflows_; }
  [[nodiscard]] QString toggleText() const;
  void toggle();

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  static constexpr int kMaxLines = 3;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  struct Measure {
    int lines = 0;
    int bodyHeight = 0;
  };
  [[nodiscard]] Measure measure(int width) const;
  [[nodiscard]] QFont bodyFont() const;
  [[nodiscard]] QFont toggleFont() const;
  [[nodiscard]] QRect toggleRect() const;

  QString text_;
  bool expanded_ = false;
  bool overflows_ = false;
};

/// A recorded lesson: its label, date and attendance pill.
class StudentAttendanceSessionRow final : public QWidget {
  Q_OBJECT
public:
  StudentAttendanceSessionRow(const SessionData& row, const QMap<QString, QString>& groupNames,
                              QWidget* parent = nullptr);
  [[nodiscard]] static StudentReportRowContent content(const SessionData& row, const QMap<QString, QString>& groupNames,
                                                       const QWidget* context);
};

/// A homework row: done, not done, or the assignment's text.
class StudentHomeworkRow final : public QWidget {
  Q_OBJECT
public:
  StudentHomeworkRow(const SessionData& row, const QMap<QString, QString>& groupNames, QWidget* parent = nullptr);
  [[nodiscard]] static StudentReportRowContent content(const SessionData& row, const QMap<QString, QString>& groupNames,
                                                       const QWidget* context);
};

/// An exam result: absent, not graded, or the score over the maximum with
/// its percentage.
class StudentExamResultRow final : public QWidget {
  Q_OBJECT
public:
  explicit StudentExamResultRow(const StudentExamResult& result, QWidget* parent = nullptr);
  /// Whole scores without decimals, else their shortest form.
  [[nodiscard]] static QString scoreText(double score);
};

class StudentAttendanceTabView final : public QWidget {
  Q_OBJECT
public:
  StudentAttendanceTabView(double attendanceRate, const std::vector<SessionData>& rows,
                           const QMap<QString, QString>& groupNames, std::function<void()> onViewAll,
                           QWidget* parent = nullptr);
  /// Whether the ring stands beside the rows (at least 330 wide).
  [[nodiscard]] bool ringBeside() const { return beside_; }
  static constexpr int kPreview = 4;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void arrange(bool beside);
  QWidget* rows_ = nullptr;
  QWidget* ring_ = nullptr;
  QBoxLayout* box_ = nullptr;
  bool beside_ = false;
};

class StudentExamsTabView final : public QWidget {
  Q_OBJECT
public:
  StudentExamsTabView(const std::vector<StudentExamResult>& exams, const StudentExamsStats& stats,
                      std::function<void()> onViewAll, QWidget* parent = nullptr);
  static constexpr int kPreview = 3;
};

class StudentHomeworkTabView final : public QWidget {
  Q_OBJECT
public:
  StudentHomeworkTabView(const std::vector<SessionData>& rows, const StudentHomeworkStats& stats,
                         const QMap<QString, QString>& groupNames, std::function<void()> onViewAll,
                         QWidget* parent = nullptr);
  /// The completion rate shown: the given one, else done ÷ (done + not done), else none.
  [[nodiscard]] static std::optional<double> shownCompletion(const StudentHomeworkStats& stats);
  static constexpr int kPreview = 3;
};

class StudentNotesTabView final : public QWidget {
  Q_OBJECT
public:
  /// `notesEditor` makes the student's general notes editor; none leaves it out.
  using NotesEditor = std::function<QWidget*(const Student& student, QWidget* parent)>;
  StudentNotesTabView(const Student& student, const std::vector<SessionData>& evaluatedRows,
                      const QMap<QString, QString>& groupNames, const NotesEditor& notesEditor,
                      QWidget* parent = nullptr);
  static constexpr int kNoteRows = 3;
};

/// The last card of the general report.
class StudentAcademicPerformanceCard final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    Student student;
    double attendanceRate = 0;
    std::optional<StudentPerformanceResult> overallPerformance;
    std::vector<SessionData> recordedRows;
    std::vector<SessionData> homeworkRows;
    std::vector<SessionData> evaluatedRows;
    std::vector<StudentExamResult> exams;
    QMap<QString, QString> groupNames;
    std::function<void()> onViewAllSessions;
    std::function<void()> onViewAllExams;
    std::function<void()> onViewAllHomework;
    StudentNotesTabView::NotesEditor notesEditor;
  };

  explicit StudentAcademicPerformanceCard(Inputs inputs, QWidget* parent = nullptr);

  /// New data; the active tab stays.
  void setInputs(Inputs inputs);
  void selectTab(StudentAcademicTab tab);
  [[nodiscard]] StudentAcademicTab activeTab() const { return activeTab_; }
  [[nodiscard]] StudentAcademicTabs* tabs() const { return tabs_; }
  [[nodiscard]] QWidget* activeView() const { return view_; }

  /// The figures the exams tab shows: the all-time exam score as the average when there is one.
  [[nodiscard]] static StudentExamsStats examsStats(const std::vector<StudentExamResult>& exams,
                                                    const std::optional<StudentPerformanceResult>& overall);
  /// The homework tab's figures: the completion rate is the all-time homework score or none.
  [[nodiscard]] static StudentHomeworkStats homeworkStats(const std::vector<SessionData>& rows,
                                                          const std::optional<StudentPerformanceResult>& overall);

protected:
  void changeEvent(QEvent* event) override;

private:
  QWidget* buildActiveTab();
  void rebuild();
  void rebuildView();

  Inputs inputs_;
  StudentAcademicTab activeTab_ = StudentAcademicTab::attendance;
  QVBoxLayout* column_ = nullptr;
  StyledText* title_ = nullptr;
  StudentAcademicTabs* tabs_ = nullptr;
  QWidget* view_ = nullptr;
};

}  // namespace quorvi
