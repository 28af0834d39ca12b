#pragma once

#include "features/attendance/presentation/bloc/attendance_log_cubit.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;
class QVBoxLayout;

namespace quorvi {

class AppLocalizations;

class AppSearchField;
class AttendanceLogList;
class GroupAttendanceTotalsView;
class QuorviSegmentedTabBar;

/// The attendance log page: today's rows, the full history (each grouped by
/// day under a strip of status counts) and the per-group totals, filtered by
/// one student-name search.
class AttendanceLogView final : public QWidget {
  Q_OBJECT
public:
  AttendanceLogView(std::shared_ptr<AttendanceLogCubit> cubit, std::function<void()> onBack, QWidget* parent = nullptr);

  /// The stored (trimmed) query.
  [[nodiscard]] const QString& query() const { return query_; }
  void setQuery(const QString& text);
  [[nodiscard]] QuorviSegmentedTabBar* tabBar() const { return tabs_; }
  [[nodiscard]] AppSearchField* searchField() const { return search_; }
  /// Null unless loaded.
  [[nodiscard]] AttendanceLogList* todayList() const { return today_; }
  [[nodiscard]] AttendanceLogList* allList() const { return all_; }
  [[nodiscard]] GroupAttendanceTotalsView* totalsView() const { return totals_; }
  /// The current body: loading, error, loaded or nothing.
  [[nodiscard]] QWidget* body() const { return body_; }
  /// The empty text a list tab shows now; empty while it lists rows.
  [[nodiscard]] QString emptyTextOf(int tab) const;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void showState(const AttendanceLogState& state);
  // The full log landing after the first view: the same widgets take it.
  void showFullLog(const AttendanceLogLoaded& loaded);
  void applyQuery();

  std::shared_ptr<AttendanceLogCubit> cubit_;
  QString query_;
  QVBoxLayout* column_ = nullptr;
  QuorviSegmentedTabBar* tabs_ = nullptr;
  QPointer<QWidget> body_;
  AppSearchField* search_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  AttendanceLogList* today_ = nullptr;
  AttendanceLogList* all_ = nullptr;
  QWidget* todayEmpty_ = nullptr;
  QWidget* allEmpty_ = nullptr;
  QStackedWidget* todayStack_ = nullptr;
  QStackedWidget* allStack_ = nullptr;
  GroupAttendanceTotalsView* totals_ = nullptr;
  QStackedWidget* totalsStack_ = nullptr;
  // False while only the first view of the full log is shown.
  bool complete_ = true;
};

/// The route's screen: a new state holder from the container, loaded at once.
class AttendanceLogScreen final : public QWidget {
  Q_OBJECT
public:
  /// The labels of the log's three tabs (the first two read Arabic in English too).
  [[nodiscard]] static QStringList tabLabels(const AppLocalizations& l10n);
  AttendanceLogScreen(std::shared_ptr<AttendanceLogCubit> cubit, std::function<void()> onBack, QWidget* parent = nullptr);
  ~AttendanceLogScreen() override;
  [[nodiscard]] AttendanceLogView* view() const { return view_; }
  [[nodiscard]] AttendanceLogCubit& cubit() const { return *cubit_; }

private:
  std::shared_ptr<AttendanceLogCubit> cubit_;
  AttendanceLogView* view_ = nullptr;
};

}  // namespace quorvi
