/*
 * Splits the add-payment form into section widgets, with the shared looks kept in
 * AddPaymentStyles. Values flow down through setters such as setValue and setCurrency, and the
 * user's choices come back up as Qt signals. FullPaymentSheet turns those signals into changes of
 * its own fields and then calls the setters again, so the sheet holds the form's state. The amount
 * and the note are exceptions: they stay in their editors and are read from there when needed.
 */
#pragma once

#include "core/bloc/cubit.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/domain/student.h"
#include "features/students/presentation/bloc/students_state.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quorvi {

// A forward declaration is enough for the pointers held here. Code that treats an AppButton as a
// QWidget, as FullPaymentSheet::submitButton does, has to include the full class itself.
class AppButton;

/// A calendar limited to `first`..`last`; `picked` only when a day is chosen.
void showAddPaymentDatePicker(QWidget* context, QDate initial, QDate first, QDate last,
                              std::function<void(QDate)> picked);

/// Shared looks of the add-payment sections.
class AddPaymentStyles final {
public:
  // Deleted because the class only groups static helpers and has no state to construct.
  AddPaymentStyles() = delete;
  /// A small primary-coloured icon glyph and a short bold label.
  [[nodiscard]] static QWidget* sectionLabel(const QString& iconGlyph, const QString& text, QWidget* parent);
  /// Rounded filled field; primary outline 1.5 wide when focused.
  static void fieldDecoration(QWidget* field);
  /// A rounded choice chip.
  [[nodiscard]] static QPushButton* pill(const QString& text, QWidget* parent);
  static void setPillSelected(QPushButton* pill, bool selected);
};

/// A short rounded bar at the top of the form.
class AddPaymentDragHandle final : public QWidget {
  Q_OBJECT
public:
  explicit AddPaymentDragHandle(QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

class AddPaymentTitle final : public QWidget {
  Q_OBJECT
public:
  AddPaymentTitle(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
  void setTexts(const QString& title, const QString& subtitle);

private:
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};

/// The searchable student menu and, for a student in groups, the group.
class AddPaymentStudentSection final : public QWidget {
  Q_OBJECT
public:
  AddPaymentStudentSection(Cubit<StudentsState>* students, Cubit<GroupsState>* groups, QWidget* parent = nullptr);
  // Either argument may be empty: the sheet passes no student before one is selected, and no group
  // until one is chosen or a default applies.
  void setValue(const std::optional<Student>& student, const std::optional<QString>& groupId);
  /// The text of a student's menu entry: name, a space, "(code)".
  [[nodiscard]] static QString entryText(const Student& student);
  /// A group's label: name · price currency, digits of the language.
  [[nodiscard]] static QString groupLabel(const StudentGroup& group, bool english);
  [[nodiscard]] QComboBox* studentMenu() const { return studentMenu_; }
  [[nodiscard]] QComboBox* groupMenu() const { return groupMenu_; }
  [[nodiscard]] QLabel* singleGroupLine() const { return singleGroup_; }

Q_SIGNALS:
  // Carries the whole Student, not just an id, because the receiver reads its currency, enrollment
  // type, session price and group ids.
  void studentChosen(const Student& student);
  // Carries only the id; the receiver looks the group up in its own loaded list.
  void groupChanged(const QString& groupId);

private:
  void rebuildStudents();
  void rebuildGroups();

  Cubit<StudentsState>* students_ = nullptr;
  Cubit<GroupsState>* groups_ = nullptr;
  std::optional<Student> student_;
  std::optional<QString> groupId_;
  std::vector<Student> entries_;
  bool updating_ = false;
  QComboBox* studentMenu_ = nullptr;
  QComboBox* groupMenu_ = nullptr;
  QLabel* singleGroup_ = nullptr;
  QLabel* groupLabel_ = nullptr;
  Subscription studentsSub_;
  Subscription groupsSub_;
};

class AddPaymentAmountSection final : public QWidget {
  Q_OBJECT
public:
  explicit AddPaymentAmountSection(QWidget* parent = nullptr);
  void setCurrency(const QString& currency);
  [[nodiscard]] QLineEdit* amountField() const { return amount_; }
  [[nodiscard]] QComboBox* currencyMenu() const { return currency_; }
  /// The offered codes, in order.
  [[nodiscard]] static const QStringList& currencies();

Q_SIGNALS:
  void currencyChanged(const QString& code);
  // Carries no value: the receiver reads amountField() when it needs the number, so the amount
  // exists in one place.
  void amountChanged();

private:
  QLineEdit* amount_ = nullptr;
  QComboBox* currency_ = nullptr;
};

class AddPaymentCategorySection final : public QWidget {
  Q_OBJECT
public:
  explicit AddPaymentCategorySection(QWidget* parent = nullptr);
  // The type and its warning travel together because the warning depends on the type. The sheet
  // passes an empty string when there is no duplicate.
  void setValue(PaymentCategory type, const QString& warning);
  [[nodiscard]] QString warningText() const;
  [[nodiscard]] QPushButton* pillFor(PaymentCategory type) const;

Q_SIGNALS:
  void paymentTypeChosen(PaymentCategory type);

private:
  QLabel* label_ = nullptr;
  QPushButton* pills_[3] = {};
  QWidget* warningBox_ = nullptr;
  QLabel* warning_ = nullptr;
};

class AddPaymentDateSection final : public QWidget {
  Q_OBJECT
public:
  using DatePicker = std::function<void(QWidget* context, QDate initial, QDate first, QDate last,
                                        std::function<void(QDate)> picked)>;
  // The current time comes from `clock`, so the caller can fix it; FullPaymentSheet passes the
  // same clock that supplies its default payment date.
  explicit AddPaymentDateSection(std::function<QDateTime()> clock, QWidget* parent = nullptr);
  void setDate(const QDateTime& date);
  // Replaces the calendar with any function shaped like showAddPaymentDatePicker. The day comes
  // back through a callback, not a return value, so a picker may answer later or not at all.
  void setPicker(DatePicker picker) { picker_ = std::move(picker); }
  /// Opens the picker (1 January 2020 to now).
  void pick();
  [[nodiscard]] QString shownText() const;

Q_SIGNALS:
  // Carries a day without a time; the sheet stores it as the start of that day.
  void datePicked(const QDate& day);

private:
  std::function<QDateTime()> clock_;
  DatePicker picker_;
  QDateTime date_;
  QLabel* label_ = nullptr;
  QPushButton* box_ = nullptr;
};

class AddPaymentPeriodSection final : public QWidget {
  Q_OBJECT
public:
  explicit AddPaymentPeriodSection(std::function<QDateTime()> clock, QWidget* parent = nullptr);
  // Months count from 1, as in QDate: March 2025 is 3 and 2025.
  void setValue(int month, int year);
  [[nodiscard]] QComboBox* monthMenu() const { return month_; }
  [[nodiscard]] QComboBox* yearMenu() const { return year_; }

Q_SIGNALS:
  // Must be the calendar number, not a zero-based menu index: December is 12. The sheet ignores
  // values outside 1 to 12.
  void monthChanged(int month);
  void yearChanged(int year);

private:
  std::function<QDateTime()> clock_;
  bool updating_ = false;
  QLabel* label_ = nullptr;
  QComboBox* month_ = nullptr;
  QComboBox* year_ = nullptr;
};

class AddPaymentMethodSection final : public QWidget {
  Q_OBJECT
public:
  explicit AddPaymentMethodSection(QWidget* parent = nullptr);
  // Methods are identified by string, not by an enum. The string from methodChosen goes unchanged
  // into the payment request.
  void setMethod(const QString& method);
  [[nodiscard]] QPushButton* pillFor(const QString& method) const;

Q_SIGNALS:
  void methodChosen(const QString& method);

private:
  QLabel* label_ = nullptr;
  std::vector<QPushButton*> pills_;
};

class AddPaymentNotesSection final : public QWidget {
  Q_OBJECT
public:
  explicit AddPaymentNotesSection(QWidget* parent = nullptr);
  void setPaymentType(PaymentCategory type);
  // Exposes the editor because the sheet takes the note from it while building the request, not on
  // each keystroke.
  [[nodiscard]] QPlainTextEdit* notesField() const { return notes_; }

Q_SIGNALS:
  void notesChanged(const QString& text);

private:
  QLabel* label_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
};

class AddPaymentActionButtons final : public QWidget {
  Q_OBJECT
public:
  explicit AddPaymentActionButtons(const QString& submitLabel, QWidget* parent = nullptr);
  // Expects the final answer: the sheet passes false both while required data is missing and while
  // a save is running.
  void setCanSubmit(bool can);
  [[nodiscard]] AppButton* submitButton() const { return submit_; }
  [[nodiscard]] AppButton* cancelButton() const { return cancel_; }

Q_SIGNALS:
  void submitPressed();
  void cancelPressed();

private:
  AppButton* cancel_ = nullptr;
  AppButton* submit_ = nullptr;
};

}  // namespace quorvi
