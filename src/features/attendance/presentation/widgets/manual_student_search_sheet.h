#pragma once

#include "features/attendance/presentation/widgets/student_search_tab.h"

#include <QWidget>

#include <functional>

class QLabel;
class QTabWidget;

namespace quorvi {

class AppBottomSheet;

/// The sheet that finds a student by name or phone for quick attendance:
/// a title and two tabs. Choosing a student closes the sheet first and then
/// reports the student.
class ManualStudentSearchSheet : public QWidget {
  Q_OBJECT
public:
  struct Searches {
    StudentSearch byName;
    StudentSearch byPhone;
    /// The search use cases of the account's registrations; a search that
    /// is not registered finds no one.
    [[nodiscard]] static Searches fromServiceLocator();
  };

  ManualStudentSearchSheet(Searches searches, std::function<void(const Student&)> onSelected,
                           QWidget* parent = nullptr);

  /// Opens the sheet over `context`'s window (78 % of its height, with a
  /// drag handle); returns the sheet, which deletes itself when closed.
  static AppBottomSheet* show(QWidget* context, std::function<void(const Student&)> onSelected);
  static AppBottomSheet* show(QWidget* context, Searches searches, std::function<void(const Student&)> onSelected);

  static constexpr double kHeightFactor = 0.78;

  [[nodiscard]] NameSearchTab* nameTab() const { return nameTab_; }
  [[nodiscard]] PhoneSearchTab* phoneTab() const { return phoneTab_; }
  [[nodiscard]] QTabWidget* tabs() const { return tabs_; }
  [[nodiscard]] QString titleText() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void choose(const Student& student);
  void applyTexts();

  std::function<void(const Student&)> onSelected_;
  QLabel* title_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  NameSearchTab* nameTab_ = nullptr;
  PhoneSearchTab* phoneTab_ = nullptr;
};

}  // namespace quorvi
