#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLineEdit;
class QListView;
class QStackedWidget;

namespace quorvi {

class AppButton;
class StudentsCubit;
struct Student;

/// The picker's rows: the loaded students whose lower-cased name contains
/// the query, in the loaded order, ticked when picked. Picks survive a
/// query that hides them.
class AdditionalDueStudentPickerModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { keyRole = Qt::UserRole + 1, idRole };

  AdditionalDueStudentPickerModel(QStringList selected, bool single, QObject* parent = nullptr);

  void setStudents(const std::vector<Student>& students);
  /// Takes the text trimmed and lower-cased.
  void setQuery(const QString& text);
  void toggle(const QString& id);

  [[nodiscard]] const QStringList& selected() const { return selected_; }
  [[nodiscard]] QString idAt(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

Q_SIGNALS:
  void selectionChanged();

private:
  void refilter();

  struct Entry {
    QString id;
    QString name;
    QString lowered;
  };
  std::vector<Entry> all_;
  std::vector<int> shown_;
  QStringList selected_;
  QSet<QString> picked_;
  bool single_;
  QString query_;
};

/// The student picker: a search field, the tick list over the shared
/// students holder (which it loads and never closes) and Confirm.
class AdditionalDueStudentPicker final : public QWidget {
  Q_OBJECT
public:
  AdditionalDueStudentPicker(StudentsCubit* students, const QStringList& initial, bool single,
                             QWidget* parent = nullptr);

  [[nodiscard]] AdditionalDueStudentPickerModel* model() const { return model_; }
  [[nodiscard]] QLineEdit* searchField() const { return search_; }
  /// True while the students are not loaded (the progress mark shows).
  [[nodiscard]] bool isWaiting() const;

  /// Called with the picked ids on Confirm.
  std::function<void(const QStringList&)> onConfirm;

private:
  void takeStudents();

  StudentsCubit* students_;
  AdditionalDueStudentPickerModel* model_;
  QLineEdit* search_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QListView* list_ = nullptr;
  AppButton* confirm_ = nullptr;
};

}  // namespace quorvi
