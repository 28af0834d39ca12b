#pragma once

#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/daily_followup/presentation/widgets/daily_follow_up_painted_list.h"

#include <QAbstractListModel>
#include <QColor>
#include <QDate>

#include <functional>
#include <vector>

class QPainter;

namespace quorvi {

/// One lesson of the follow-up home: its time, title, kind, status and a
/// completion ring. Cards are painted by the home list's delegate; this
/// type holds their rules and texts.
class DailyFollowUpSessionCard final {
public:
  /// A group lesson with a roster, all recorded; a private lesson once its
  /// status is other than "scheduled". More recorded than listed students
  /// (a member who left keeps an attendance row) still counts as complete.
  [[nodiscard]] static bool isComplete(const DailyFollowUpSessionSummary& session);
  [[nodiscard]] static QColor statusColor(const DailyFollowUpSessionSummary& session);
  /// "Complete", "5/12 ready" (a group lesson partly recorded) or "Not recorded".
  [[nodiscard]] static QString statusText(const DailyFollowUpSessionSummary& session, const QString& languageCode);
  /// 0..1; clamped, so a ring is never more than full.
  [[nodiscard]] static double ringValue(const DailyFollowUpSessionSummary& session);
  /// The 12-hour time without one leading zero ("9:05") and its marker.
  [[nodiscard]] static QString timeText(const QDateTime& at, const QString& languageCode);
  [[nodiscard]] static QString periodText(const QDateTime& at, const QString& languageCode);
  [[nodiscard]] static QString kindText(const DailyFollowUpSessionSummary& session, const QString& languageCode);

  static void paint(QPainter& painter, const QRect& itemRect, const DailyFollowUpSessionSummary& session,
                    const QString& languageCode, Qt::LayoutDirection direction, bool hovered);

  static constexpr int kHeight = 84;
  static constexpr int kGap = 8;
};

/// The day bucket of a lesson in recent mode: 0 today, 1 yesterday, 2 this week.
[[nodiscard]] int dailyFollowUpBucketFor(const QDateTime& sessionDate, const QDate& today);
[[nodiscard]] QString dailyFollowUpBucketLabel(int bucket, const QString& languageCode);

/// The rows of the home's list: day headers (recent mode) and lesson cards.
class DailyFollowUpHomeListModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { KindRole = Qt::UserRole + 1, SessionIdRole };
  struct Row {
    bool header = false;
    /// Headers: the bucket, its complete lessons and all its lessons.
    int bucket = 0;
    int complete = 0;
    int total = 0;
    /// Cards: the lesson.
    DailyFollowUpSessionSummary session;
  };

  using QAbstractListModel::QAbstractListModel;

  /// Grouped by day bucket (in order of first appearance) or flat.
  void setSessions(const std::vector<DailyFollowUpSessionSummary>& sessions, bool grouped, const QDate& today);
  void setLanguage(const QString& languageCode);
  [[nodiscard]] const QString& languageCode() const { return language_; }
  [[nodiscard]] const Row* rowAt(int row) const;

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  /// "Today 1/2" for a header, "title · status" for a card.
  [[nodiscard]] QStringList shownTexts() const;

private:
  std::vector<Row> rows_;
  QString language_ = QStringLiteral("ar");
};

/// The home's list; a tap on a card opens its lesson.
class DailyFollowUpHomeList final : public DailyFollowUpPaintedList {
  Q_OBJECT
public:
  DailyFollowUpHomeList(std::function<void(const DailyFollowUpSessionSummary&)> onOpen, QWidget* parent = nullptr);

  [[nodiscard]] DailyFollowUpHomeListModel* homeModel() const { return model_; }
  [[nodiscard]] int hoveredRow() const { return hovered_; }
  /// Opens the lesson of a card row, as a tap does.
  void activateRow(int row);

  static constexpr int kHeaderHeight = 40;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  std::function<void(const DailyFollowUpSessionSummary&)> onOpen_;
  DailyFollowUpHomeListModel* model_;
  int hovered_ = -1;
};

}  // namespace quorvi
