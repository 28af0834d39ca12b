/*
 * Lists the groups under a search field and reports the tapped one through a callback. The
 * constructor builds the fixed parts once; each edit of the search text goes through
 * onQueryChanged() to rebuildRows(), which recomputes `rows_` and replaces the row widgets to
 * match. A row widget knows only its index, and tapRow() turns that index back into a group, so
 * `rows_` and the widgets must always change together. The selected id is fixed at construction: a
 * tap reports a choice but does not move the check mark.
 */
#include "features/students/presentation/widgets/pickers/searchable_group_picker.h"

#include "core/theme/app_theme.h"
#include "core/utils/search_text.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kGroupPickerPersonIcon{0xe7fd, MaterialIconStyle::rounded};
constexpr MaterialIcon kGroupPickerGroupIcon{0xf233, MaterialIconStyle::rounded};

// One row of the list: avatar, title and subtitle, and a check when chosen.
class SearchableGroupPickerRow final : public QWidget {
public:
  // The row keeps its own copy of the data, so it doesn't depend on `rows_`, which is cleared on
  // the next rebuild. Text colours are taken from the theme here, whereas the avatar, frame and
  // check read it at each paint.
  SearchableGroupPickerRow(const SearchableGroupPicker::Row& row, MaterialIcon icon, std::function<void()> onTap,
                           QWidget* parent)
      : QWidget(parent), row_(row), icon_(icon), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("SearchableGroupPickerRow"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(row_.subtitle.isEmpty() ? 60 : 68);
    const AppColorScheme& s = AppTheme::current().scheme;
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(12);
    // Room for the painted avatar and its gap.
    line->addSpacing(kAvatar + 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(attendanceLabel(row_.title, 15, row_.chosen, s.onSurface, this));
    if (!row_.subtitle.isEmpty()) texts->addWidget(attendanceLabel(row_.subtitle, 13, false, s.onSurfaceVariant, this));
    line->addLayout(texts, 1);
    // Reserves the width of the check that paintEvent() draws, so a long title can't run under it.
    if (row_.chosen) line->addSpacing(kCheck);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (row_.chosen) {
      p.setPen(QPen(s.primary, 1.2));
      p.setBrush(AppColorScheme::withOpacity(s.primary, 0.10));
    } else {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::NoBrush);
    }
    // For a row that isn't chosen both pen and brush are off, so this call draws nothing.
    p.drawRoundedRect(box, 12, 12);
    // Logical places, mirrored once for right to left.
    const QRect avatar = QStyle::visualRect(layoutDirection(), rect(),
                                            QRect(12, (height() - kAvatar) / 2, kAvatar, kAvatar));
    // The chosen branch left a primary-coloured pen set; without this reset the avatar circle
    // would get an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(row_.chosen ? s.primary : s.surfaceContainerHighest);
    p.drawEllipse(avatar);
    MaterialIconPainter::paint(p, avatar, icon_, row_.chosen ? s.onPrimary : s.onSurfaceVariant, layoutDirection());
    if (row_.chosen) {
      // The check ends 12 px before the trailing edge, matching the layout's margin. In a row 300
      // wide its logical x is 300 - 12 - 24 = 264; right to left, visualRect() mirrors that to 12.
      const QRect check = QStyle::visualRect(layoutDirection(), rect(),
                                             QRect(width() - 12 - kCheck, (height() - kCheck) / 2, kCheck, kCheck));
      MaterialIconPainter::paint(p, check, MaterialIcons::checkCircleRounded, s.primary, layoutDirection());
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Releasing outside the row cancels the tap. The callback comes last, so no member of the row
    // is touched after it returns.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

private:
  static constexpr int kAvatar = 40;
  static constexpr int kCheck = 24;
  SearchableGroupPicker::Row row_;
  MaterialIcon icon_;
  std::function<void()> onTap_;
};

}  // namespace

SearchableGroupPicker::SearchableGroupPicker(std::vector<StudentGroup> groups, std::optional<QString> selectedGroupId,
                                             OnSelected onSelected, QWidget* parent)
    : QWidget(parent),
      groups_(std::move(groups)),
      selectedGroupId_(std::move(selectedGroupId)),
      onSelected_(std::move(onSelected)) {
  setObjectName(QStringLiteral("SearchableGroupPicker"));
  const AppColorScheme& s = AppTheme::current().scheme;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(12);

  // The texts are one in both languages.
  auto* titleRow = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("اختر المجموعة"), this);
  QFont tf = title->font();
  tf.setPixelSize(18);
  tf.setBold(true);
  title->setFont(tf);
  title->setStyleSheet(QStringLiteral("color:%1").arg(s.onSurface.name()));
  titleRow->addWidget(title, 1);
  auto* close = new AppIconButton(MaterialIcons::close, 22, QStringLiteral("إغلاق"),
                                  [this] { AppBottomSheet::closeEnclosing(this); }, this);
  close->setObjectName(QStringLiteral("SearchableGroupPickerClose"));
  titleRow->addWidget(close);
  column->addLayout(titleRow);

  // The callback ends in rebuildRows(), which uses `list_`. That is assigned only further down, so
  // the field must not report text before the constructor has got there.
  auto* field = new AppSearchField(QStringLiteral("ابحث عن مجموعة..."),
                                   [this](const QString& text) { onQueryChanged(text); }, this);
  search_ = field->lineEdit();
  column->addWidget(field);

  auto* listHost = new QWidget;
  listHost->setObjectName(QStringLiteral("SearchableGroupPickerList"));
  list_ = new QVBoxLayout(listHost);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(6);
  // The list host is created without a parent and handed over here; the row widgets are later
  // parented to it, not to the picker.
  QScrollArea* scroll = transparentScrollArea(listHost, this);
  column->addWidget(scroll, 1);

  rebuildRows();
}

// A missing grade and an empty one read the same. With 12 students and no grade the result is "12
// طالب • بدون صف".
QString SearchableGroupPicker::subtitleFor(const StudentGroup& group) {
  const QString grade = group.grade.value_or(QString());
  return QString::number(group.studentCount) + QStringLiteral(" طالب • ") +
         (grade.isEmpty() ? QStringLiteral("بدون صف") : grade);
}

bool SearchableGroupPicker::matches(const StudentGroup& group, const QString& query) {
  return SearchText::matches(group.name, query);
}

std::vector<SearchableGroupPicker::Row> SearchableGroupPicker::rows() const { return rows_; }

void SearchableGroupPicker::tapRow(int index) {
  // An index outside the current rows, or an empty callback, makes the tap do nothing.
  if (index < 0 || index >= int(rows_.size()) || !onSelected_) return;
  const Row& row = rows_[size_t(index)];
  if (!row.groupId) {
    onSelected_(std::nullopt);
    return;
  }
  // The row holds only the id, so the full group is looked up again. Should two groups share an
  // id, the first one is reported.
  for (const StudentGroup& group : groups_) {
    if (group.id == *row.groupId) {
      onSelected_(group);
      return;
    }
  }
}

void SearchableGroupPicker::onQueryChanged(const QString& text) {
  query_ = text;
  rebuildRows();
}

void SearchableGroupPicker::rebuildRows() {
  rows_.clear();
  // This row is added before the filter runs, so clearing the choice stays possible whatever is
  // typed. It is marked chosen only when no id was given.
  rows_.push_back({std::nullopt, QStringLiteral("بدون مجموعة (فردي)"), QString(), !selectedGroupId_.has_value()});
  for (const StudentGroup& group : groups_) {
    if (!matches(group, query_)) continue;
    // If the selected id belongs to no listed group, or the search hides that group, no row
    // carries the check.
    rows_.push_back({group.id, group.name, subtitleFor(group), selectedGroupId_ && *selectedGroupId_ == group.id});
  }
  clearLayoutWidgets(list_);
  QWidget* host = list_->parentWidget();
  for (int i = 0; i < int(rows_.size()); ++i) {
    const MaterialIcon icon = rows_[size_t(i)].groupId ? kGroupPickerGroupIcon : kGroupPickerPersonIcon;
    // Capturing the index is enough because these widgets are replaced whenever `rows_` is. With
    // groups A, B, C and a search that leaves only C, index 1 means C, since index 0 is the "no
    // group" row.
    list_->addWidget(new SearchableGroupPickerRow(rows_[size_t(i)], icon, [this, i] { tapRow(i); }, host));
  }
  // The stretch takes the leftover height, so a short list stays at the top instead of spreading
  // over the sheet.
  list_->addStretch(1);
}

}  // namespace quorvi
