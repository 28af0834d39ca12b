#pragma once

#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_painted_list.h"

#include <QAbstractListModel>
#include <QColor>

#include <functional>
#include <vector>

class QPainter;

namespace quorvi {

class ParentReportRosterFilter;

/// The label of an attendance value in the interface language.
[[nodiscard]] QString dailyFollowUpAttendanceLabel(SessionFollowUpAttendance attendance, bool english);
/// The colour of an attendance value on the follow-up screens.
[[nodiscard]] QColor dailyFollowUpAttendanceColor(SessionFollowUpAttendance attendance);

/// One student's row of a lesson's follow-up: the avatar in the attendance
/// colour, the name, up to three pills, and the send and edit buttons.
/// Rows are painted by the list's delegate (a long lesson costs no
/// widgets); this type holds what a row shows and where.
class DailyFollowUpStudentRow final {
public:
  struct Pill {
    QString text;
    QColor color;
    /// The attendance pill: bold on a tinted ground.
    bool emphasised = false;
    friend bool operator==(const Pill&, const Pill&) = default;
  };

  /// The parts of a row in its own rectangle, mirrored for right to left.
  struct Geometry {
    QRect card;
    QRect avatar;
    QRect name;
    QRect pills;
    QRect sendButton;
    QRect editButton;
  };

  /// The first user-perceived character of the trimmed name, "?" when blank.
  [[nodiscard]] static QString avatarText(const QString& studentName);
  /// The attendance pill, then the first two non-blank fields other than
  /// attendance, as "name: text".
  [[nodiscard]] static std::vector<Pill> pills(const DailyStudentReportData& report, bool english);
  /// Whether the send button can reach the parent (green) or not (grey).
  [[nodiscard]] static bool canSend(const DailyStudentReportData& report);
  [[nodiscard]] static QString sendTooltip(bool english);
  [[nodiscard]] static QString editTooltip(bool english);

  [[nodiscard]] static Geometry geometryFor(const QRect& itemRect, Qt::LayoutDirection direction);
  static void paint(QPainter& painter, const QRect& itemRect, const DailyStudentReportData& report, bool english,
                    Qt::LayoutDirection direction, const QPoint& hover);

  static constexpr int kHeight = 84;
  static constexpr int kGap = 8;
  static constexpr int kPadding = 12;
  static constexpr int kAvatar = 42;
  static constexpr int kButton = 36;
};

/// The students of a lesson, one row each.
class DailyFollowUpStudentModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { StudentIdRole = Qt::UserRole + 1 };
  using QAbstractListModel::QAbstractListModel;

  void setStudents(const std::vector<DailyStudentReportData>& students);
  void setEnglish(bool english);
  [[nodiscard]] bool english() const { return english_; }
  [[nodiscard]] const DailyStudentReportData* studentAt(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  std::vector<DailyStudentReportData> students_;
  bool english_ = false;
};


/// The list of student rows. The send button calls `send` when the parent
/// phone is usable and `noPhone` otherwise; a tap anywhere else on a row,
/// the edit button included, calls `edit`.
class DailyFollowUpStudentList final : public DailyFollowUpPaintedList {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(const DailyStudentReportData&)> send;
    std::function<void(const DailyStudentReportData&)> noPhone;
    std::function<void(const DailyStudentReportData&)> edit;
  };

  explicit DailyFollowUpStudentList(Actions actions, QWidget* parent = nullptr);

  [[nodiscard]] DailyFollowUpStudentModel* studentModel() const { return model_; }
  /// Keeps the students whose name holds the trimmed, lower-cased query.
  [[nodiscard]] ParentReportRosterFilter* filterModel() const { return filter_; }
  /// The parts of a shown row (filtered row), in viewport coordinates.
  [[nodiscard]] DailyFollowUpStudentRow::Geometry rowGeometry(int row) const;
  /// The student of a shown row; null past the end.
  [[nodiscard]] const DailyStudentReportData* shownStudent(int row) const;
  [[nodiscard]] QPoint hoverPoint() const { return hover_; }
  /// As tall as its shown rows: the view scrolls them with its summary.
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  Actions actions_;
  DailyFollowUpStudentModel* model_;
  ParentReportRosterFilter* filter_;
  QPoint hover_{-1, -1};
};

}  // namespace quorvi
