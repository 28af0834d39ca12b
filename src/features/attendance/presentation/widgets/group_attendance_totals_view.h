#pragma once

#include "features/attendance/domain/attendance_record.h"
#include "features/attendance/domain/group_attendance_totals.h"

#include <QString>
#include <QWidget>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace quorvi {

class AppLocalizations;

/// The log's "By group" tab: one group's students with their counts and
/// rates, three summary figures, a group picker, a sort menu and the export.
class GroupAttendanceTotalsView final : public QWidget {
  Q_OBJECT
public:
  /// Writes and shares the shown list; answers an error text on failure.
  using Exporter = std::function<std::expected<void, QString>(
      QWidget* parent, const QString& groupName, const AppLocalizations& l10n,
      const std::vector<StudentAttendanceTotals>& shown)>;

  explicit GroupAttendanceTotalsView(QWidget* parent = nullptr);

  /// New records or a new (trimmed) query; the chosen group and sort stay.
  void setData(const std::vector<AttendanceRecord>& records, const QString& query);
  /// The same from records already split by group (the log builds them off
  /// the UI thread).
  void setData(std::shared_ptr<const GroupAttendanceTotalsIndex> index, const QString& query);
  void setQuery(const QString& query);
  void setSort(AttendanceTotalsSort sort);
  void selectGroup(const QString& groupId);
  /// Runs the export as the button does.
  void exportShown();
  /// Replaces the default export (workbook, then the share service).
  void setExporter(Exporter exporter) { exporter_ = std::move(exporter); }

  [[nodiscard]] const std::vector<StudentAttendanceTotals>& shown() const { return shown_; }
  [[nodiscard]] QString effectiveGroupId() const { return effectiveGroup_; }
  [[nodiscard]] AttendanceTotalsSort sort() const { return sort_; }
  [[nodiscard]] bool isExporting() const { return exporting_; }
  /// The three figures as shown: students, sessions, average.
  [[nodiscard]] QStringList figures() const;
  [[nodiscard]] QToolButton* exportButton() const { return export_; }
  [[nodiscard]] QComboBox* groupPicker() const { return picker_; }
  /// True while the "No group attendance recorded yet" view shows.
  [[nodiscard]] bool isShowingEmpty() const { return showingEmpty_; }

  /// The sort's label in the current language.
  [[nodiscard]] static QString sortLabel(const AppLocalizations& l10n, AttendanceTotalsSort sort);

private:
  void rebuild();

  std::shared_ptr<const GroupAttendanceTotalsIndex> index_ = std::make_shared<GroupAttendanceTotalsIndex>();
  QString query_;
  std::optional<QString> selectedGroup_;
  QString effectiveGroup_;
  AttendanceTotalsSort sort_ = AttendanceTotalsSort::rateDesc;
  bool exporting_ = false;
  bool showingEmpty_ = false;
  std::vector<StudentAttendanceTotals> shown_;
  QStringList figures_;
  Exporter exporter_;
  QVBoxLayout* column_ = nullptr;
  QComboBox* picker_ = nullptr;
  QToolButton* export_ = nullptr;
};

}  // namespace quorvi
