/*
 * Lets the user reorder report sections by dragging and switch each one on or off. The editor
 * holds no decisions of its own: a drop or a toggle goes out through a callback, and setSections()
 * brings the resulting order and visible set back in. Rows are kept in a map by section and
 * positioned by hand in placeRows(), not by a layout, so that one can follow the pointer while the
 * others leave a gap. The whole drag runs in eventFilter(), which watches the grip of each row.
 * While dragged_ is set, the other paths leave row positions alone.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_sections_editor.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_properties.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_expansion_tile.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"
#include "l10n/app_localizations.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

constexpr int kSectionGripWidth = 36;

QColor sectionsDisabledText() { return AppColorScheme::withOpacity(AppTheme::current().scheme.onSurface, 0.38); }

/// The count of sections switched on, in a small rounded badge.
class SectionsCountBadge final : public QWidget {
public:
  explicit SectionsCountBadge(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }
  // updateGeometry() lets the layout give the badge a new width, and update() repaints it even
  // when the width stays the same.
  void setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
  }
  [[nodiscard]] const QString& text() const { return text_; }
  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics fm(font());
    // 16 pixels of padding with a floor of 24: text 7 wide gives 24 by 24, a circle once the
    // corners are rounded by half the height, while text 20 wide gives a pill of 36 by 24.
    return {qMax(24, fm.horizontalAdvance(text_) + 16), 24};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(s.primaryContainer);
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.setFont(font());
    painter.setPen(s.onPrimaryContainer);
    painter.drawText(rect(), Qt::AlignCenter, text_);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateGeometry();
    QWidget::changeEvent(event);
  }

private:
  // Hides QWidget::font(), so measuring in sizeHint() and drawing in paintEvent() use the same
  // theme font.
  [[nodiscard]] QFont font() const { return themetext::roleFont(&AppTextTheme::labelMedium, std::nullopt, 700); }
  QString text_;
};

}  // namespace

QString parentReportTemplateSectionLabel(const AppLocalizations& l, ParentReportSection section) {
  using S = ParentReportSection;
  // There is no default case, so a compiler that checks enum switches can point out a section
  // added without a label. A value outside the enum yields an empty string.
  switch (section) {
    case S::summary: return l.pick(u"ملخص الفترة", u"Period summary");
    case S::attendance: return l.pick(u"الحضور", u"Attendance");
    case S::homework: return l.pick(u"الواجب", u"Homework");
    case S::recitation: return l.pick(u"التسميع", u"Recitation");
    case S::exams: return l.pick(u"الامتحانات", u"Exams");
    case S::grades: return l.pick(u"الدرجات", u"Grades");
    case S::performance: return l.pick(u"الأداء", u"Performance");
    case S::finance: return l.pick(u"المستحقات الشهرية", u"Monthly dues");
    case S::nextSession: return l.pick(u"الحصة القادمة", u"Next session");
    case S::teacherNote: return l.pick(u"ملاحظة المعلم", u"Teacher note");
    case S::parentNote: return l.pick(u"ملاحظة لولي الأمر", u"Parent note");
  }
  return {};
}

ParentReportTemplateSectionRow::ParentReportTemplateSectionRow(ParentReportSection section,
                                                               std::function<void(bool)> setVisible, QWidget* parent)
    : QWidget(parent), section_(section), setVisible_(std::move(setVisible)) {
  setAttribute(Qt::WA_StyledBackground, false);
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 8, 0);
  row->setSpacing(4);

  grip_ = new QWidget(this);
  grip_->setObjectName(QStringLiteral("sectionGrip"));
  grip_->setFixedSize(kSectionGripWidth, kHeight);
  grip_->setCursor(Qt::OpenHandCursor);
  auto* gripIcon = new TemplateEditorIcon(TemplateEditorIcons::dragIndicator, 20,
                                          [] { return AppTheme::current().scheme.onSurfaceVariant; }, grip_);
  // The icon has no layout and is centred by hand: (36 - 20) / 2 = 8 across and (52 - 20) / 2 = 16
  // down.
  gripIcon->move((kSectionGripWidth - 20) / 2, (kHeight - 20) / 2);
  row->addWidget(grip_);

  label_ = new StyledText({}, themetext::font(&AppTextTheme::bodyLarge), {}, this);
  // The colour is worked out on demand from the switch. The null check is needed because the label
  // is created before switch_.
  label_->setColorFn([this] { return switch_ != nullptr && switch_->isChecked() ? AppTheme::current().scheme.onSurface
                                                                                : sectionsDisabledText(); });
  row->addWidget(label_, 1, Qt::AlignVCenter);

  switch_ = new QCheckBox(this);
  switch_->setProperty(themeprop::kCheckStyle, themeprop::kSwitch);
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  // Runs for changes made by the user; setOn() blocks this signal. The label is repainted here
  // because its colour depends on the switch.
  connect(switch_, &QCheckBox::toggled, this, [this](bool on) {
    label_->update();
    if (setVisible_) setVisible_(on);
  });
  retranslate();
}

// Applies a state that comes from outside. Blocking the signal keeps setVisible_ from being called
// back for a change the owner already knows, which could otherwise loop through setSections(). The
// blocked signal would also have repainted the label, so that is done by hand.
void ParentReportTemplateSectionRow::setOn(bool on) {
  if (switch_->isChecked() == on) return;
  const QSignalBlocker block(switch_);
  switch_->setChecked(on);
  label_->update();
}

bool ParentReportTemplateSectionRow::isOn() const { return switch_->isChecked(); }
QString ParentReportTemplateSectionRow::label() const { return label_->text(); }
QColor ParentReportTemplateSectionRow::labelColor() const { return label_->currentColor(); }

QSize ParentReportTemplateSectionRow::sizeHint() const { return {240, kHeight}; }

void ParentReportTemplateSectionRow::retranslate() {
  label_->setText(parentReportTemplateSectionLabel(AppLocalizations::of(this), section_));
  switch_->setAccessibleName(label_->text());
}

void ParentReportTemplateSectionRow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

void ParentReportTemplateSectionRow::paintEvent(QPaintEvent*) {
  if (!lifted_) return;
  // The row being dragged floats over the others.
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(s.outlineVariant, 1));
  painter.setBrush(s.surfaceContainerHigh);
  // The half-pixel inset centres the 1 pixel border on whole pixels and keeps it inside the
  // widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

ParentReportTemplateSectionsEditor::ParentReportTemplateSectionsEditor(
    std::function<void(int, int)> reorder, std::function<void(ParentReportSection, bool)> setVisibility,
    QWidget* parent)
    : QWidget(parent), reorder_(std::move(reorder)), setVisibility_(std::move(setVisibility)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  list_ = new QWidget();
  // The rows have no layout, so the filter watches the list's resize events to give them its new
  // width.
  list_->installEventFilter(this);
  tile_ = new ParentReportTemplateExpansionTile(std::nullopt, list_, this);
  badge_ = new SectionsCountBadge(nullptr);
  tile_->setTrailing(badge_);
  column->addWidget(tile_);
  retranslate();
}

// Brings rows, switches and badge in line with the given state. Existing rows are reused, missing
// ones created and those no longer in the order removed. The order should name each section once,
// because the height counts its entries while rows_ holds one row per section.
void ParentReportTemplateSectionsEditor::setSections(const std::vector<ParentReportSection>& order,
                                                     const std::set<ParentReportSection>& visible) {
  order_ = order;
  for (ParentReportSection section : order_) {
    auto it = rows_.find(section);
    if (it == rows_.end()) {
      auto* row = new ParentReportTemplateSectionRow(
          section, [this, section](bool on) { if (setVisibility_) setVisibility_(section, on); }, list_);
      row->grip()->installEventFilter(this);
      // A child added to a parent that is already visible stays hidden until it is shown
      // explicitly.
      row->show();
      it = rows_.emplace(section, row).first;
    }
    it->second->setOn(visible.contains(section));
  }
  for (auto it = rows_.begin(); it != rows_.end();) {
    if (std::find(order_.begin(), order_.end(), it->first) == order_.end()) {
      // Deletion is deferred because this call may come from a signal of the very row being
      // removed, for example when its switch was toggled and the owner answered with a new order.
      it->second->deleteLater();
      it = rows_.erase(it);
    } else {
      ++it;
    }
  }
  // The count comes from the given set, so the badge changes when the owner calls setSections(),
  // not at the moment a switch is toggled.
  visibleCount_ = int(visible.size());
  static_cast<SectionsCountBadge*>(badge_)->setText(QString::number(visibleCount_));
  // With no layout to measure the rows, the list height is set directly: 11 sections of 52 pixels
  // make 572.
  list_->setFixedHeight(int(order_.size()) * ParentReportTemplateSectionRow::kHeight);
  // During a drag the rows keep their places, so the lifted one does not jump away from the
  // pointer; the next move or the release places them.
  if (dragged_ == nullptr) placeRows();
}

std::vector<ParentReportTemplateSectionRow*> ParentReportTemplateSectionsEditor::rows() const {
  std::vector<ParentReportTemplateSectionRow*> out;
  // at() relies on setSections() having made a row for each entry of order_.
  for (ParentReportSection section : order_) out.push_back(rows_.at(section));
  return out;
}

ParentReportTemplateSectionRow* ParentReportTemplateSectionsEditor::row(ParentReportSection section) const {
  const auto it = rows_.find(section);
  return it == rows_.end() ? nullptr : it->second;
}

QString ParentReportTemplateSectionsEditor::badgeText() const {
  return static_cast<const SectionsCountBadge*>(badge_)->text();
}

// Stacks the rows by their place in order_ and skips the one being dragged. A draggedTo of 0 or
// more leaves that slot free. With A, B, C, D and A dragged to slot 2, B goes to slot 0, C to 1
// and D to 3. The indices still follow order_, so the dragged row keeps its old index until the
// drop is accepted.
void ParentReportTemplateSectionsEditor::placeRows(int draggedTo) {
  const int h = ParentReportTemplateSectionRow::kHeight;
  const int w = list_->width();
  int slot = 0;
  for (int i = 0; i < int(order_.size()); ++i) {
    ParentReportTemplateSectionRow* r = rows_.at(order_[size_t(i)]);
    r->setIndex(i);
    if (r == dragged_) continue;
    if (draggedTo >= 0 && slot == draggedTo) ++slot;  // the gap where the dragged row would land
    r->setGeometry(0, slot * h, w, h);
    ++slot;
  }
}

bool ParentReportTemplateSectionsEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_) {
    if (event->type() == QEvent::Resize && dragged_ == nullptr) placeRows();
    return QWidget::eventFilter(watched, event);
  }
  auto* grip = qobject_cast<QWidget*>(watched);
  auto* row = grip != nullptr ? qobject_cast<ParentReportTemplateSectionRow*>(grip->parentWidget()) : nullptr;
  // Only the grip of a row starts a drag; other watched objects go on to the base class.
  if (row == nullptr || row->grip() != grip) return QWidget::eventFilter(watched, event);
  const int h = ParentReportTemplateSectionRow::kHeight;
  const int count = int(order_.size());
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      // The grip lifts the row at once, without a long press.
      dragged_ = row;
      // Global coordinates are needed because the grip moves along with its row, which would shift
      // local positions under a still pointer.
      dragStartY_ = qRound(mouse->globalPosition().y());
      dragTarget_ = row->index();
      row->lifted_ = true;
      // Raised above its siblings so that it is drawn over the rows it passes.
      row->raise();
      row->update();
      grip->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (dragged_ != row) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int dy = qRound(mouse->globalPosition().y()) - dragStartY_;
      // The row follows the pointer but stays within the list. Its target is the slot that holds
      // its middle, so it changes after half a row: from index 1, dy 25 gives y 77 and (77 + 26) /
      // 52 = 1, while dy 26 gives y 78 and slot 2.
      const int y = std::clamp(row->index() * h + dy, 0, (count - 1) * h);
      row->move(0, y);
      dragTarget_ = std::clamp((y + h / 2) / h, 0, count - 1);
      placeRows(dragTarget_);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (dragged_ != row) break;
      // Both indices are read before the callback, since setSections() may renumber the rows while
      // it runs.
      const int from = row->index();
      const int to = dragTarget_;
      // Cleared before reorder_ is called, because setSections() does not place rows while
      // dragged_ is set.
      dragged_ = nullptr;
      dragTarget_ = -1;
      row->lifted_ = false;
      row->update();
      grip->setCursor(Qt::OpenHandCursor);
      // The target is the index after the move: from 0 to 2 turns A, B, C, D into B, C, A, D. A
      // drop on the old slot is not reported.
      if (to != from && to >= 0 && reorder_) reorder_(from, to);
      // Snaps the lifted row into its slot, or back to its old one if the owner did not change the
      // order.
      placeRows();
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void ParentReportTemplateSectionsEditor::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  tile_->setTitle(l.pick(u"محتوى التقرير وترتيبه", u"Report content and order"));
  tile_->setSubtitle(l.pick(u"اختياري: حدّد ما يظهر في ملف PDF أو الصورة",
                            u"Optional: choose what appears in the PDF or image"));
}

void ParentReportTemplateSectionsEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
