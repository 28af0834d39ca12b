#pragma once

#include "features/students/domain/student.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace quorvi {

class AppSearchField;

/// One mark written since the sheet opened.
struct GroupQuickAttendanceHistoryEntry {
  QString name;
  /// The stored status written.
  QString status;
  /// Hours and minutes in the current language.
  QString time;

  friend bool operator==(const GroupQuickAttendanceHistoryEntry&, const GroupQuickAttendanceHistoryEntry&) = default;
};

/// The title and the close button (the sheet draws the grab handle).
class GroupQuickAttendanceHeader final : public QWidget {
  Q_OBJECT
public:
  GroupQuickAttendanceHeader(std::function<void()> onClose, QWidget* parent = nullptr);
  [[nodiscard]] QAbstractButton* closeButton() const { return close_; }

private:
  QAbstractButton* close_ = nullptr;
};

/// The name search with the scanner button at its end.
class GroupQuickAttendanceSearchField final : public QWidget {
  Q_OBJECT
public:
  GroupQuickAttendanceSearchField(std::function<void(const QString&)> onChanged, std::function<void()> onScan,
                                  QWidget* parent = nullptr);
  [[nodiscard]] QLineEdit* lineEdit() const;
  [[nodiscard]] QAbstractButton* scanButton() const { return scan_; }

private:
  AppSearchField* field_ = nullptr;
  QAbstractButton* scan_ = nullptr;
};

/// The matching students, at most 180 pixels high and scrolling; a tap on a
/// row selects its student.
class GroupQuickAttendanceSearchResults final : public QWidget {
  Q_OBJECT
public:
  GroupQuickAttendanceSearchResults(const std::vector<Student>& students,
                                    std::function<void(const Student&)> onSelect, QWidget* parent = nullptr);
  [[nodiscard]] const std::vector<QAbstractButton*>& rows() const { return rows_; }

  static constexpr int kMaxHeight = 180;

private:
  std::vector<QAbstractButton*> rows_;
};

/// The marks of this sheet, newest first, as tall as they are up to 180
/// pixels and scrolling beyond; with none, the line that says so.
class GroupQuickAttendanceHistoryList final : public QWidget {
  Q_OBJECT
public:
  explicit GroupQuickAttendanceHistoryList(const std::vector<GroupQuickAttendanceHistoryEntry>& entries,
                                           QWidget* parent = nullptr);

  /// The badge's label and colour of a written status.
  struct Badge {
    QString label;
    QColor color;
  };
  [[nodiscard]] static Badge badgeFor(const QString& status);

  static constexpr int kMaxHeight = 180;
};

/// The student being recorded: who it is, the earlier status, the homework
/// choice and rating, and the three mark buttons. Made afresh for each
/// selection, so its rating and homework start empty every time.
class GroupQuickAttendanceSelectedStudentCard final : public QWidget {
  Q_OBJECT
public:
  using MarkAction =
      std::function<void(const QString& status, std::optional<int> rating, std::optional<bool> homeworkDone)>;

  GroupQuickAttendanceSelectedStudentCard(Student student, MarkAction onMark, std::function<void()> onClear,
                                          QWidget* parent = nullptr);

  /// What the sheet tells the card; redraws it.
  void setFlags(bool checking, bool marking, const std::optional<QString>& earlierStatus);

  [[nodiscard]] const Student& student() const { return student_; }
  [[nodiscard]] std::optional<int> rating() const { return rating_; }
  [[nodiscard]] std::optional<bool> homeworkDone() const { return homeworkDone_; }
  /// Star `stars` (1 to 5) tapped.
  void setRating(int stars);
  /// A tap on a homework segment: the other one switches, the chosen one
  /// clears the choice.
  void tapHomework(bool done);

  /// The mark button of a status; null while it is not shown.
  [[nodiscard]] QPushButton* markButton(const QString& status) const;
  [[nodiscard]] QAbstractButton* clearButton() const { return clear_; }
  /// The earlier-status badge; null when none is shown.
  [[nodiscard]] QLabel* earlierStatusBadge() const;

  /// "حضور", "غياب", "عذر", else "غير معروف".
  [[nodiscard]] static QString statusLabel(const QString& status);
  [[nodiscard]] static QColor statusColor(const QString& status);

private:
  void rebuild();
  QPushButton* buildMarkButton(const QString& status, const QString& label, const QColor& color, QWidget* parent);

  Student student_;
  MarkAction onMark_;
  std::function<void()> onClear_;
  bool checking_ = true;
  bool marking_ = false;
  std::optional<QString> earlierStatus_;
  std::optional<int> rating_;
  std::optional<bool> homeworkDone_;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyColumn_ = nullptr;
  QPointer<QLabel> earlier_;
  std::vector<QPointer<QPushButton>> marks_;
  QAbstractButton* clear_ = nullptr;
};

}  // namespace quorvi
