#pragma once

#include <QFuture>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QListView;
class QStackedLayout;
class QLabel;
class QAbstractButton;

namespace quorvi {

class AdditionalDuesHistoryModel;
class AdditionalDuesOverviewCubit;
class FilterChoiceChip;
class StudentsCubit;
struct StudentAdditionalDueView;

/// Every additional due on every student, with status chips and a search by
/// student or due name; a row opens the due's detail and a recorded payment
/// there reloads the list.
class AdditionalDuesHistoryScreen final : public QWidget {
  Q_OBJECT
public:
  /// Opens a due's detail; true when a payment was recorded there.
  using OpenDetail =
      std::function<QFuture<bool>(QWidget* context, const StudentAdditionalDueView& item, const QString& name)>;

  /// The account's holders: the app-wide students (loaded when still
  /// initial) and a new overview holder owned and closed by the screen.
  explicit AdditionalDuesHistoryScreen(QWidget* parent = nullptr);
  /// `students` may be null (rows show the student's id).
  AdditionalDuesHistoryScreen(std::unique_ptr<AdditionalDuesOverviewCubit> cubit, StudentsCubit* students,
                              OpenDetail openDetail, QWidget* parent = nullptr);
  ~AdditionalDuesHistoryScreen() override;

  /// Pushes the screen as a full page over `context`'s window.
  static void push(QWidget* context);

  /// The student's name from the loaded students list, else the id.
  [[nodiscard]] QString studentName(const QString& studentId) const;
  /// Opens the detail of the shown row `row` (as a tap does).
  void openRow(int row);

  [[nodiscard]] AdditionalDuesOverviewCubit& cubit() const { return *cubit_; }
  [[nodiscard]] AdditionalDuesHistoryModel* model() const { return model_; }
  [[nodiscard]] QLineEdit* searchField() const { return search_; }
  /// "loading", "error", "list" or "empty".
  [[nodiscard]] QString mode() const { return mode_; }

private:
  void onState();
  void rebuildChips();

  std::unique_ptr<AdditionalDuesOverviewCubit> cubit_;
  StudentsCubit* students_ = nullptr;
  OpenDetail openDetail_;
  AdditionalDuesHistoryModel* model_ = nullptr;
  QLineEdit* search_ = nullptr;
  QAbstractButton* filterToggle_ = nullptr;
  QWidget* chips_ = nullptr;
  QStackedLayout* stack_ = nullptr;
  QListView* list_ = nullptr;
  QLabel* message_ = nullptr;
  QWidget* progress_ = nullptr;
  QHash<QString, QString> names_;
  bool chipsShown_ = false;
  int chipsKey_ = -2;
  QString mode_ = QStringLiteral("loading");
};

}  // namespace quorvi
