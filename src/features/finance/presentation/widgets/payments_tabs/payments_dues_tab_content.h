#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QAbstractItemDelegate;
class QListView;
class QScrollArea;
class QStackedLayout;

namespace quorvi {

struct TeacherPaymentStudent;
class PaymentsStudentListModel;

/// One student tab of the dues page (all, due or paid): the tab's student
/// lines as a list of compact student cards (model/view), or the tab's empty
/// state.
class PaymentsDuesTabContent final : public QWidget {
  Q_OBJECT
public:
  enum class Tab { all = 0, due = 1, paid = 2 };
  using StudentHandler = std::function<void(const TeacherPaymentStudent&)>;

  PaymentsDuesTabContent(Tab tab, StudentHandler onRecordPayment, StudentHandler onOpen,
                         QWidget* parent = nullptr);
  ~PaymentsDuesTabContent() override;

  /// The page's lines; the tab keeps those its filter lets through, in order.
  void setStudents(const std::vector<TeacherPaymentStudent>& students);
  /// Whether a line belongs on `tab`.
  [[nodiscard]] static bool shows(Tab tab, const TeacherPaymentStudent& student);

  [[nodiscard]] Tab tab() const { return tab_; }
  [[nodiscard]] PaymentsStudentListModel* model() const { return model_; }
  [[nodiscard]] QListView* listView() const { return list_; }
  [[nodiscard]] bool showsEmptyState() const;
  /// The empty state's text for `tab` in the current language.
  [[nodiscard]] static QString emptyText(Tab tab, bool english);
  /// Replaces the painting of the cards (the student payment card's delegate).
  void setRowDelegate(QAbstractItemDelegate* delegate);

protected:
  void changeEvent(QEvent* event) override;

private:
  Tab tab_;
  StudentHandler onRecordPayment_;
  StudentHandler onOpen_;
  PaymentsStudentListModel* model_ = nullptr;
  QListView* list_ = nullptr;
  QWidget* empty_ = nullptr;
  QScrollArea* emptyScroll_ = nullptr;
  QStackedLayout* stack_ = nullptr;
};

}  // namespace quorvi
