#pragma once

#include "core/platform/share_service.h"
#include "features/students/domain/student.h"

#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <any>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppLocalizations;
class GroupsCubit;
class StudentsCubit;
class StudentsListView;
class StudentsToolbar;
class WorkspaceSessionService;
class WorkspaceStudentsStatusStrip;

/// The roster page of "/students": the header with the exports, the
/// workspace notices, the search and filter toolbar, the cards and the add
/// button. It reads everything from the app-wide students state holder,
/// which it borrows and never closes, and writes nothing itself.
class StudentsListScreen final : public QWidget {
  Q_OBJECT
public:
  using ExportResult = std::expected<QString, QString>;

  struct Services {
    std::shared_ptr<StudentsCubit> students;
    /// None: the account has no groups holder.
    std::shared_ptr<GroupsCubit> groups;
    /// None: no workspace is known.
    const WorkspaceSessionService* session = nullptr;
    /// One students sync run; empty runs none.
    std::function<QFuture<void>()> syncNow;
    /// The outbox rows of the students table, and an object whose
    /// `pendingCountChanged(int)` tells of changes (may be null).
    std::function<int()> pendingCount;
    QObject* pendingCountSource = nullptr;
    /// The pulled students rows that could not be applied here and why;
    /// the source above also tells `pullFailedCountChanged(int)`.
    std::function<int()> pullFailedCount;
    std::function<QString()> pullError;
    /// The run of a refresh the teacher asked for, which also retries the
    /// rows set aside; empty: syncNow.
    std::function<QFuture<void>()> syncManually;
    /// Opens a location above the shell and is told its result.
    std::function<void(const QString& location, std::function<void(const std::any&)> onResult)> push;
    /// The written spreadsheet of the roster, or the error.
    std::function<ExportResult(const std::vector<Student>&, const AppLocalizations&)> exportExcel;
    /// The written PDF of the roster given one group name per student id.
    std::function<ExportResult(const std::vector<Student>&, const AppLocalizations&, const QHash<QString, QString>&)>
        exportPdf;
    /// Hands a file to the user; by default the platform's share service.
    std::function<std::expected<ShareService::Outcome, QString>(QWidget*, const QString&, const QString&)> share;
  };

  explicit StudentsListScreen(Services services, QWidget* parent = nullptr);
  ~StudentsListScreen() override;

  [[nodiscard]] StudentsToolbar* toolbar() const { return toolbar_; }
  [[nodiscard]] StudentsListView* listView() const { return list_; }
  [[nodiscard]] WorkspaceStudentsStatusStrip* statusStrip() const { return strip_; }
  /// The export buttons; null while hidden.
  [[nodiscard]] QAbstractButton* pdfButton() const;
  [[nodiscard]] QAbstractButton* excelButton() const;
  [[nodiscard]] QAbstractButton* refreshButton() const { return refresh_; }
  /// Null while the teacher may not add students.
  [[nodiscard]] QAbstractButton* addButton() const;
  /// What the body shows: "loading", "error", "nothing", "cards",
  /// "noStudents", "noFilterMatch" or "notFound".
  [[nodiscard]] QString bodyState() const { return bodyState_; }
  /// The widget the body shows now.
  [[nodiscard]] QWidget* bodyView() const;

  /// The group name given to each student in the PDF: the first of its
  /// groups with a known, non-empty name.
  [[nodiscard]] static QHash<QString, QString> groupNamesFor(const std::vector<Student>& students,
                                                             const GroupsCubit* groups);
  /// The roster student a scanned text names (trimmed; code, phone or id).
  [[nodiscard]] static std::optional<Student> lookUp(const std::vector<Student>& roster, const QString& scanned);

  void exportStudents();
  void exportStudentsToPdf();
  /// Opens the scanner and then the student it names.
  void openScannerForLookup();
  /// Waits for a sync run, then reloads.
  void refresh();
  void openAddStudent();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void onState();
  void rebuildBody();
  void refreshHeader();
  void refreshAddButton();
  void retranslate();
  void placeAddButton();
  void loadAndSync();
  void checkLeftOverFilters();
  void openStudent(const Student& student);

  Services services_;
  StudentsCubit& cubit_;
  bool checkedLeftOverFilters_ = false;
  QString bodyState_;
  QLabel* title_ = nullptr;
  QAbstractButton* pdf_ = nullptr;
  QAbstractButton* excel_ = nullptr;
  QAbstractButton* refresh_ = nullptr;
  WorkspaceStudentsStatusStrip* strip_ = nullptr;
  StudentsToolbar* toolbar_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* loading_ = nullptr;
  QPointer<QWidget> message_;
  StudentsListView* list_ = nullptr;
  QAbstractButton* add_ = nullptr;
};

}  // namespace quorvi
