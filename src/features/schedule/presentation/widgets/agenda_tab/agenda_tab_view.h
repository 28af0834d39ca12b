#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/presentation/bloc/groups_state.h"
#include "features/students/presentation/bloc/students_state.h"
#include "features/schedule/presentation/models/agenda_timeline.h"

#include <QAbstractListModel>
#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quorvi {

class SessionsBloc;
class StyledText;
class WeeklyFlatListView;

/// The rows of a day's timeline with what they are drawn with.
class AgendaTimelineModel final : public QAbstractListModel {
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;
  void setItems(std::vector<TimelineItem> items, std::vector<StudentGroup> groups, QDateTime selectedDate,
                QDateTime now);
  [[nodiscard]] const TimelineItem& itemAt(int row) const { return items_.at(size_t(row)); }
  [[nodiscard]] const std::vector<TimelineItem>& items() const { return items_; }
  /// The first loaded group of the lesson's group id, or none.
  [[nodiscard]] std::optional<StudentGroup> groupOf(const Session& session) const;
  [[nodiscard]] const QDateTime& selectedDate() const { return selected_; }
  [[nodiscard]] const QDateTime& now() const { return now_; }
  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<TimelineItem> items_;
  std::vector<StudentGroup> groups_;
  QDateTime selected_;
  QDateTime now_;
};

/// Draws each timeline item with its component: a lesson's `TimelineRow`
/// with its `SessionTimelineCard`, a `BreakCard`, a `TimeMarker`.
class AgendaTimelineDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

/// One chip of the day strip: short weekday, day of month and a dot.
class AgendaDayChip final : public QAbstractButton {
  Q_OBJECT
public:
  AgendaDayChip(QDateTime day, bool selected, bool today, QWidget* parent = nullptr);
  [[nodiscard]] const QDateTime& day() const { return day_; }
  [[nodiscard]] bool isSelectedDay() const { return selected_; }
  [[nodiscard]] bool isToday() const { return today_; }
  [[nodiscard]] QSize sizeHint() const override { return {56, 78}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QDateTime day_;
  bool selected_;
  bool today_;
};

/// The agenda tab: the day strip over the selected day's content (the hero
/// with its counts and day sky, then the timeline; or the loading, error
/// and empty forms). It reads the page's sessions state holder and the
/// shared students and groups state holders and only reports the teacher's
/// choices through its actions.
class AgendaTabView final : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(const QDateTime& day)> selectDay;
    std::function<void()> addSession;
    std::function<void()> pickDate;
  };

  AgendaTabView(SessionsBloc& sessions, Cubit<StudentsState>& students, Cubit<GroupsState>& groups, Actions actions,
                QWidget* parent = nullptr);

  /// The selected date and the strip's anchor (none: today).
  void setSelection(const QDateTime& selected, const std::optional<QDateTime>& anchor);
  void setClock(std::function<QDateTime()> clock);
  /// Brings the anchor chip (the eighth of fifteen) near the leading edge.
  void scrollToAnchor(bool animated = true);

  [[nodiscard]] std::vector<AgendaDayChip*> chips() const;
  [[nodiscard]] QScrollArea* stripArea() const { return strip_; }
  [[nodiscard]] QString heroTitle() const;
  [[nodiscard]] QString heroSubtitle() const;
  [[nodiscard]] QWidget* heroWidget() const { return hero_; }
  /// The "Today" button; null on today's agenda.
  [[nodiscard]] QAbstractButton* backToTodayButton() const;
  [[nodiscard]] QAbstractButton* pickDateButton() const;
  [[nodiscard]] QWidget* daySky() const;
  [[nodiscard]] AgendaTimelineModel* timelineModel() const { return model_; }
  [[nodiscard]] WeeklyFlatListView* timelineView() const { return timeline_; }
  /// The error text; empty unless the load failed.
  [[nodiscard]] QString errorText() const;
  [[nodiscard]] QWidget* emptyState() const { return empty_; }
  [[nodiscard]] QWidget* loadingIndicator() const { return loading_; }

  /// The names a timeline gives its lessons, from the loaded lists.
  [[nodiscard]] TimelineNames timelineNames() const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void rebuildStrip();
  void rebuildContent();
  [[nodiscard]] QWidget* buildHero(const std::vector<Session>* sessions);
  [[nodiscard]] QDateTime now() const { return clock_(); }

  SessionsBloc& sessions_;
  Cubit<StudentsState>& students_;
  Cubit<GroupsState>& groups_;
  Actions actions_;
  std::function<QDateTime()> clock_;
  QDateTime selected_;
  std::optional<QDateTime> anchor_;
  QScrollArea* strip_ = nullptr;
  QWidget* stripRow_ = nullptr;
  QScrollArea* content_ = nullptr;
  QPointer<QWidget> hero_;
  QPointer<StyledText> heroTitle_;
  QPointer<StyledText> heroSubtitle_;
  QPointer<QLabel> error_;
  QPointer<QWidget> empty_;
  QPointer<QWidget> loading_;
  AgendaTimelineModel* model_ = nullptr;
  QPointer<WeeklyFlatListView> timeline_;
};

}  // namespace quorvi
