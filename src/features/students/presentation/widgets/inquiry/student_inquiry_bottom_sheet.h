#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/student_finance_indicator.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace quorvi {

class AppBottomSheet;
class AppIconButton;
class DatabaseConnection;

/// What the inquiry sheet reads. `fromContainer()` takes the account
/// scope's repositories and database; tests give their own.
struct StudentInquiryServices {
  std::function<Result<std::vector<Student>>()> loadStudents;
  /// The names of the `student_groups` rows with these ids (deleted ones
  /// too), in the order the query returns them.
  std::function<Result<QStringList>(const QStringList& groupIds)> groupNames;
  /// The student's lessons scheduled in [from, to).
  std::function<Result<std::vector<Session>>(const QString& studentId, bool includeIndividualSessions,
                                             bool includeGroupSessions, const QDateTime& from, const QDateTime& to)>
      sessionsByStudent;
  /// Finance indicators of one calendar month (1 to 12).
  std::function<Result<std::map<QString, StudentFinanceIndicator>>(int month, const QStringList& studentIds,
                                                                   int year)>
      studentIndicators;
  /// The local time the month is taken from.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  /// Reads one code and tells the callback (nothing when left by back);
  /// empty opens the scanner page over the window.
  std::function<void(QWidget* context, std::function<void(std::optional<QString>)> onCode)> openScanner;

  [[nodiscard]] static StudentInquiryServices fromContainer();
  /// The group-name read of `fromContainer`, over `database`.
  [[nodiscard]] static Result<QStringList> groupNamesIn(DatabaseConnection& database, const QStringList& groupIds);
};

/// The quick student inquiry: find a student by name, phone or code (typed
/// or scanned) and see this month's lessons and finance indicator in the
/// student information card. It reads everything itself and writes nothing.
class StudentInquiryBottomSheet final : public QWidget {
  Q_OBJECT
public:
  explicit StudentInquiryBottomSheet(StudentInquiryServices services, QWidget* parent = nullptr);
  ~StudentInquiryBottomSheet() override;

  /// Opens the sheet over `context`'s window (85 % of its height) with the
  /// container's services; the sheet deletes itself when closed.
  static AppBottomSheet* show(QWidget* context);
  static AppBottomSheet* show(QWidget* context, StudentInquiryServices services);

  static constexpr double kHeightFactor = 0.85;

  enum class View { loading, searching, details };
  [[nodiscard]] View view() const;

  [[nodiscard]] QLineEdit* searchField() const { return search_; }
  [[nodiscard]] const std::vector<Student>& results() const { return results_; }
  [[nodiscard]] const std::optional<Student>& selectedStudent() const { return selected_; }
  [[nodiscard]] const std::optional<QString>& groupLabel() const { return groupLabel_; }
  [[nodiscard]] const std::optional<std::vector<Session>>& monthLessons() const { return monthLessons_; }
  [[nodiscard]] const std::optional<StudentFinanceIndicator>& financeIndicator() const { return indicator_; }
  /// The centred text of the searching view with no results.
  [[nodiscard]] QString emptyText() const;
  /// The shown information card, or null.
  [[nodiscard]] QWidget* infoCard() const { return card_; }

  /// The month of `now`: its first day at 00:00 and the next month's.
  [[nodiscard]] static std::pair<QDateTime, QDateTime> monthBounds(const QDateTime& now);

  /// Runs the search for `text` as typed.
  void onSearchChanged(const QString& text);
  /// Reads a code and selects the student it names exactly.
  void openScanner();
  /// Handles a code read by the scanner (nothing when left by back).
  void onScannedCode(const std::optional<QString>& code);
  /// Shows `student`'s details once they are loaded.
  void selectStudent(const Student& student);
  /// The clear button: empties the field and leaves the details.
  void clear();

protected:
  void changeEvent(QEvent* event) override;

private:
  void loadAllStudents();
  void loadDetails(quint64 token);
  void rebuild();
  void rebuildResults();
  void applyTexts();

  StudentInquiryServices services_;
  std::vector<Student> allStudents_;
  std::vector<Student> results_;
  std::optional<Student> selected_;
  bool studentsLoading_ = true;
  bool detailsLoading_ = false;
  std::optional<QString> groupLabel_;
  std::optional<std::vector<Session>> monthLessons_;
  std::optional<StudentFinanceIndicator> indicator_;
  /// Raised by every selection and clear; a load of an older one is dropped.
  quint64 selectionToken_ = 0;
  bool settingText_ = false;

  QLabel* title_ = nullptr;
  QLineEdit* search_ = nullptr;
  AppIconButton* closeButton_ = nullptr;
  AppIconButton* clearButton_ = nullptr;
  AppIconButton* scanButton_ = nullptr;
  QStackedLayout* body_ = nullptr;
  QWidget* loadingView_ = nullptr;
  QWidget* resultsView_ = nullptr;
  QVBoxLayout* resultsList_ = nullptr;
  QLabel* emptyLabel_ = nullptr;
  QWidget* detailsView_ = nullptr;
  QVBoxLayout* detailsColumn_ = nullptr;
  QLabel* monthCaption_ = nullptr;
  QPointer<QWidget> card_;
};

}  // namespace quorvi
