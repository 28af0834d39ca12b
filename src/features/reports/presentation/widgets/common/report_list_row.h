#pragma once

#include "features/reports/presentation/widgets/common/report_line_list.h"
#include "features/reports/presentation/widgets/common/report_widget_support.h"

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class AutoQuorviMaterialIcon;
class StyledText;

/// One line of a report list: a leading view, the title with an optional
/// subtitle, and at the end either a badge pill or the value. With an
/// action the row is tappable and ends with a chevron toward the line's end.
class ReportListRow final : public report_ui::TapArea {
  Q_OBJECT
public:
  struct Config {
    QWidget* leading = nullptr;
    QString title;
    std::optional<QString> subtitle;
    QString value;
    std::optional<QColor> valueColor;
    std::optional<QString> badge;
    std::optional<QColor> badgeColor;
    std::function<void()> onTap;
  };

  explicit ReportListRow(Config config, QWidget* parent = nullptr);

  [[nodiscard]] StyledText* titleText() const { return title_; }
  /// Null without a subtitle.
  [[nodiscard]] StyledText* subtitleText() const { return subtitle_; }
  /// Null when a badge is shown.
  [[nodiscard]] StyledText* valueText() const { return value_; }
  /// The badge's text, empty without one.
  [[nodiscard]] QString badgeText() const { return badge_.value_or(QString()); }
  /// Null without an action.
  [[nodiscard]] AutoQuorviMaterialIcon* chevron() const { return chevron_; }

private:
  StyledText* title_ = nullptr;
  StyledText* subtitle_ = nullptr;
  StyledText* value_ = nullptr;
  std::optional<QString> badge_;
  AutoQuorviMaterialIcon* chevron_ = nullptr;
};

/// What one painted report list line shows: the letter avatar's name and
/// colour, then the same texts and colours as a `ReportListRow`.
struct ReportListRowData {
  QString avatarName;
  QColor avatarColor;
  QString title;
  std::optional<QString> subtitle;
  QString value;
  std::optional<QColor> valueColor;
  std::optional<QString> badge;
  std::optional<QColor> badgeColor;
};

/// The lines of a long report list, for a `ReportListRowsView`.
class ReportListRowsModel final : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { TitleRole = Qt::DisplayRole, SubtitleRole = Qt::UserRole + 1, ValueRole, BadgeRole };

  explicit ReportListRowsModel(std::vector<ReportListRowData> rows, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] const ReportListRowData& rowAt(int row) const { return rows_.at(size_t(row)); }

private:
  std::vector<ReportListRowData> rows_;
};

/// Paints a line exactly as a `ReportListRow` without an action lays it
/// out: avatar, a gap of 12, title over subtitle, a gap of 8, then the badge
/// pill or the value, mirrored in right-to-left.
class ReportListRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit ReportListRowDelegate(QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  /// The height of every line, from the current theme's fonts.
  [[nodiscard]] static int rowHeight();
};

/// A long report list of `ReportListRow` lines drawn through model/view,
/// bounded to `maxVisibleRows` lines as a `ReportBoundedListView`.
class ReportListRowsView final : public ReportBoundedListView {
  Q_OBJECT
public:
  explicit ReportListRowsView(std::vector<ReportListRowData> rows, int maxVisibleRows = kDefaultVisibleRows,
                              QWidget* parent = nullptr);

  [[nodiscard]] ReportListRowsModel* rows() const { return model_; }

  static constexpr int kDefaultVisibleRows = 8;

private:
  ReportListRowsModel* model_;
};

}  // namespace quorvi
