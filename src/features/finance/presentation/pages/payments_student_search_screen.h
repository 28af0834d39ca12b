#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QListView;

namespace quorvi {

class PaymentsStudentListModel;
struct TeacherPaymentStudent;

/// A full page that finds a student of the month by name, code or phone;
/// choosing "Pay" on a match calls the selection handler.
class PaymentsStudentSearchScreen final : public QWidget {
  Q_OBJECT
public:
  using SelectHandler = std::function<void(const TeacherPaymentStudent&)>;

  /// `baseCurrency` labels the previous arrears, a base-currency amount.
  PaymentsStudentSearchScreen(std::vector<TeacherPaymentStudent> students, SelectHandler onSelected,
                              QString baseCurrency = {}, QWidget* parent = nullptr);
  ~PaymentsStudentSearchScreen() override;

  [[nodiscard]] QLineEdit* searchField() const { return field_; }
  [[nodiscard]] PaymentsStudentListModel* model() const { return model_; }
  /// "hint", "list" or "noMatch".
  [[nodiscard]] QString mode() const;
  void setQuery(const QString& query);

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  struct Parts;
  void refresh();

  std::vector<TeacherPaymentStudent> students_;
  SelectHandler onSelected_;
  QString query_;
  QLineEdit* field_ = nullptr;
  QListView* list_ = nullptr;
  PaymentsStudentListModel* model_ = nullptr;
  Parts* parts_ = nullptr;
};

}  // namespace quorvi
