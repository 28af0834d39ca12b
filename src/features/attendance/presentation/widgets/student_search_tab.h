#pragma once

#include "core/error/result.h"
#include "features/students/domain/student.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLineEdit;
class QToolButton;
class QListView;
class QStandardItemModel;
class QLabel;
class QStackedWidget;
class QTimer;

namespace quorvi {

class AppLoadingIndicator;
class SearchStudentByNameUseCase;
class SearchStudentByPhoneUseCase;

/// Finds students for a text and answers once, possibly later.
using StudentSearch =
    std::function<void(const QString& text, std::function<void(Result<std::vector<Student>>)> answer)>;

/// A search answered by the name use case, or by the phone use case.
[[nodiscard]] StudentSearch studentSearchByName(std::shared_ptr<SearchStudentByNameUseCase> useCase);
[[nodiscard]] StudentSearch studentSearchByPhone(std::shared_ptr<SearchStudentByPhoneUseCase> useCase);

/// One tab of the manual student search: a search field that searches
/// 300 ms after the last keystroke, then the loading indicator, an empty
/// line or the students found. Only the answer to the latest search is
/// shown; earlier answers that arrive late are dropped.
class StudentSearchTab : public QWidget {
  Q_OBJECT
public:
  enum class Kind { name, phone };

  StudentSearchTab(Kind kind, StudentSearch search, std::function<void(const Student&)> onSelected,
                   QWidget* parent = nullptr);
  ~StudentSearchTab() override;

  static constexpr int kDebounceMs = 300;

  [[nodiscard]] QLineEdit* field() const { return field_; }
  /// Shown while the field holds text.
  [[nodiscard]] QToolButton* clearButton() const { return clearButton_; }
  [[nodiscard]] QListView* resultsView() const { return results_; }
  [[nodiscard]] const std::vector<Student>& results() const { return students_; }
  [[nodiscard]] bool isSearching() const { return searching_; }
  /// The centred line shown when there is nothing to list (empty while
  /// searching or listing).
  [[nodiscard]] QString emptyLineText() const;
  /// The avatar letters of a name: the first character of a name of at most
  /// two characters, else the first two.
  [[nodiscard]] static QString avatarLetters(const QString& name);
  /// The subtitle lines of a student's row in this tab.
  [[nodiscard]] QStringList subtitleLines(const Student& student) const;
  /// Reports the student of row `row`, as a tap does.
  void chooseRow(int row);

protected:
  void changeEvent(QEvent* event) override;

private:
  void onSearchChanged(const QString& text);
  void runSearch();
  void showResults();
  void applyTexts();

  Kind kind_;
  StudentSearch search_;
  std::function<void(const Student&)> onSelected_;
  QFrame* fieldBox_ = nullptr;
  QLabel* fieldIcon_ = nullptr;
  QLineEdit* field_ = nullptr;
  QToolButton* clearButton_ = nullptr;
  QStackedWidget* body_ = nullptr;
  AppLoadingIndicator* loading_ = nullptr;
  QLabel* empty_ = nullptr;
  QListView* results_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QTimer* debounce_ = nullptr;
  std::vector<Student> students_;
  bool searching_ = false;
  /// Rises with every search started or cancelled; an answer counts only
  /// when it belongs to the current one.
  quint64 searchSequence_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The name tab: searches by the student's name.
class NameSearchTab final : public StudentSearchTab {
  Q_OBJECT
public:
  NameSearchTab(StudentSearch search, std::function<void(const Student&)> onSelected, QWidget* parent = nullptr)
      : StudentSearchTab(Kind::name, std::move(search), std::move(onSelected), parent) {}
};

/// The phone tab: searches by the student's or the parent's phone.
class PhoneSearchTab final : public StudentSearchTab {
  Q_OBJECT
public:
  PhoneSearchTab(StudentSearch search, std::function<void(const Student&)> onSelected, QWidget* parent = nullptr)
      : StudentSearchTab(Kind::phone, std::move(search), std::move(onSelected), parent) {}
};

}  // namespace quorvi
