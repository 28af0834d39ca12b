#pragma once

#include "core/database/tables/scheduling_tables.h"

#include <QAbstractListModel>
#include <QMap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QListView;

namespace quorvi {

class AppBottomSheet;
struct StudentReportRowContent;

/// Makes a sheet's content under the sheet's frame.
using StudentReportSheetBuilder = std::function<QWidget*(QWidget* parent)>;

/// Opens a report list in a bottom sheet three quarters of the window high:
/// a handle, the title with a close button, a divider, then the content.
/// Returns at once; the sheet deletes itself when closed.
AppBottomSheet* showStudentReportSheet(const StudentReportSheetBuilder& builder, QWidget* context, const QString& title);

/// A lesson or homework list of the report, one row per lesson; each row's
/// texts are made the first time it is drawn.
class StudentReportRowsModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum class Kind { attendance, homework };
  StudentReportRowsModel(Kind kind, std::vector<SessionData> rows, QMap<QString, QString> groupNames,
                         const QWidget* context, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  /// The row's texts and pill, made on first use.
  [[nodiscard]] const StudentReportRowContent& contentAt(int row) const;
  /// How many rows have had their texts made.
  [[nodiscard]] int madeCount() const;

private:
  Kind kind_;
  std::vector<SessionData> rows_;
  QMap<QString, QString> groupNames_;
  QPointer<const QWidget> context_;
  mutable std::vector<std::optional<StudentReportRowContent>> made_;
};

/// Paints a row as the report's item rows look: title, subtitle, pill.
class StudentReportRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit StudentReportRowDelegate(QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  static constexpr int kRowHeight = 56;
};

/// The list view of a lessons or homework sheet.
[[nodiscard]] QListView* studentReportRowsView(StudentReportRowsModel::Kind kind, std::vector<SessionData> rows,
                                               QMap<QString, QString> groupNames, QWidget* parent);

}  // namespace quorvi
