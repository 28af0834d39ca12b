/*
 * Shows the current student's name as a button and opens a menu to switch to another student or
 * add one. The cubit's state is the source for everything: a change runs refresh, and the menu and
 * choose read the session from it anew. Each opening builds a new menu of self-painted entries,
 * whose actions carry a student's token or the add value as data. A click closes the menu and
 * triggers the action, and its data reaches choose, which opens the add form or asks the cubit to
 * switch.
 */
#include "features/parent_portal/presentation/widgets/portal_student_switcher.h"

#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"
#include "features/parent_portal/presentation/widgets/portal_add_student_form.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QWidgetAction>

namespace quorvi {

namespace {

constexpr MaterialIcon kSwitcherChevron{0xe313, MaterialIconStyle::rounded};
constexpr MaterialIcon kSwitcherCheck{0xe5ca, MaterialIconStyle::rounded};
constexpr MaterialIcon kSwitcherAdd{0xe145, MaterialIconStyle::rounded};
constexpr int kSwitcherIconSize = 20;

// The result points into the given state, so it must not be kept across a state change. Null means
// that the state carries no session.
const GuardianSession* switcherSession(const PortalState& state) {
  if (const auto* loaded = std::get_if<PortalLoaded>(&state)) return &loaded->session;
  if (const auto* switching = std::get_if<PortalSwitchingStudent>(&state)) return &switching->session;
  return nullptr;
}

/// One menu entry: an optional leading icon, the label, and an optional
/// check mark at the entry's end.
class PortalSwitcherEntry final : public QWidget {
public:
  PortalSwitcherEntry(QAction* action, const QString& label, std::optional<MaterialIcon> leading, bool checked,
                      std::optional<QColor> color, QWidget* parent)
      : QWidget(parent), action_(action), leading_(leading), checked_(checked), color_(color), label_(label) {
    setMouseTracking(true);
    // Makes Qt send the hover events that event() turns into repaints; the tint drawn under the
    // mouse depends on them.
    setAttribute(Qt::WA_Hover);
    setMinimumSize(200, 44);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    if (underMouse()) p.fillRect(rect(), AppColorScheme::withOpacity(scheme.onSurface, 0.06));
    const QColor ink = color_.value_or(scheme.onSurface);
    // Positions are worked out left to right and mirrored by visualRect only when drawn. In an
    // entry 200 wide the text starts at 16, or at 44 after a leading icon (16 + 20 + 8); a check
    // mark moves its right edge from 183 to 155.
    QRect text = rect().adjusted(16, 0, -16, 0);
    if (leading_) {
      const QRect box(16, (height() - kSwitcherIconSize) / 2, kSwitcherIconSize, kSwitcherIconSize);
      MaterialIconPainter::paint(p, QRectF(QStyle::visualRect(layoutDirection(), rect(), box)), *leading_, ink,
                                 layoutDirection());
      text.setLeft(text.left() + kSwitcherIconSize + 8);
    }
    if (checked_) {
      const QRect box(width() - 16 - kSwitcherIconSize, (height() - kSwitcherIconSize) / 2, kSwitcherIconSize,
                      kSwitcherIconSize);
      MaterialIconPainter::paint(p, QRectF(QStyle::visualRect(layoutDirection(), rect(), box)), kSwitcherCheck,
                                 scheme.primary, layoutDirection());
      text.setRight(text.right() - kSwitcherIconSize - 8);
    }
    QFont font = AppTheme::current().textTheme.bodyLarge.font();
    // A colour of its own also makes the label heavier, which sets the add entry apart from the
    // students.
    if (color_) font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(ink);
    const QRect shown = QStyle::visualRect(layoutDirection(), rect(), text);
    p.drawText(shown, Qt::AlignVCenter | startSide(layoutDirection()),
               QFontMetrics(font).elidedText(label_, Qt::ElideRight, shown.width()));
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QWidget::event(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release outside the entry does nothing, so a press can be cancelled by dragging away.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The menu closes before the action runs, so it is no longer open when the handler brings up
    // the bottom sheet. The action is held by a QPointer and is skipped if it is gone by then.
    if (auto* menu = qobject_cast<QMenu*>(parentWidget())) menu->close();
    if (action_) action_->trigger();
  }
  [[nodiscard]] QSize sizeHint() const override {
    const QFont font = AppTheme::current().textTheme.bodyLarge.font();
    // Room for both icons is always reserved, used or not: a label 150 wide asks for 150 + 32 + 56
    // = 238, while one of 100 comes to 188 and is raised to 200.
    return {qMax(200, QFontMetrics(font).horizontalAdvance(label_) + 32 + 2 * (kSwitcherIconSize + 8)), 44};
  }

private:
  QPointer<QAction> action_;
  std::optional<MaterialIcon> leading_;
  bool checked_;
  std::optional<QColor> color_;
  QString label_;
};

QWidgetAction* switcherEntry(QMenu* menu, const QString& label, const QString& value,
                             std::optional<MaterialIcon> leading, bool checked, std::optional<QColor> color) {
  // The menu owns the action, so deleting the menu removes its entries as well. The entry widget
  // paints its own copy of the label; the data is what choose receives later.
  auto* action = new QWidgetAction(menu);
  action->setText(label);
  action->setData(value);
  action->setCheckable(true);
  action->setChecked(checked);
  action->setDefaultWidget(new PortalSwitcherEntry(action, label, leading, checked, color, menu));
  menu->addAction(action);
  return action;
}

}  // namespace

PortalStudentSwitcher::PortalStudentSwitcher(std::shared_ptr<PortalCubit> cubit, QWidget* parent)
    : QPushButton(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("PortalStudentSwitcher"));
  setCursor(Qt::PointingHandCursor);
  setFlat(true);
  connect(this, &QPushButton::clicked, this, &PortalStudentSwitcher::openMenu);
  cubit_->listen(this, [this](const PortalState&) { refresh(); });
  // Sets text and visibility from the state that already stands, without waiting for a change.
  refresh();
}

// Falls back to the first linked student when no token matches, so the button has a name whenever
// the list is not empty. The pointer leads into the session's list and is meant for immediate use.
const LinkedStudent* PortalStudentSwitcher::currentStudent() const {
  const GuardianSession* session = switcherSession(cubit_->state());
  if (session == nullptr || session->linkedStudents.isEmpty()) return nullptr;
  for (const LinkedStudent& student : session->linkedStudents) {
    if (cubit_->currentToken() == student.token) return &student;
  }
  return &session->linkedStudents.front();
}

void PortalStudentSwitcher::refresh() {
  setVisible(switcherSession(cubit_->state()) != nullptr);
  const LinkedStudent* current = currentStudent();
  setText(current != nullptr ? current->studentName : QString());
  // The size hint follows the length of the name, so the layout has to ask for it again after a
  // switch.
  updateGeometry();
  update();
}

void PortalStudentSwitcher::openMenu() {
  const GuardianSession* session = switcherSession(cubit_->state());
  if (session == nullptr) return;
  // The old menu is deleted here and not when it closes, so menu() can still return it after
  // closing.
  delete menu_;
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PortalStudentMenu"));
  menu_->setLayoutDirection(Qt::RightToLeft);
  const LinkedStudent* current = currentStudent();
  for (const LinkedStudent& student : session->linkedStudents) {
    // Entries are compared by token, the same key that currentStudent uses, so the check mark and
    // the button's name agree.
    const bool isCurrent = current != nullptr && current->token == student.token;
    switcherEntry(menu_, student.studentName, student.token, std::nullopt, isCurrent, std::nullopt);
  }
  // This entry carries kAddNewValue where the others carry a token. Both arrive at choose as plain
  // strings, so no token may equal that value.
  switcherEntry(menu_, QStringLiteral("إضافة طالب آخر"), QString::fromLatin1(kAddNewValue), kSwitcherAdd, false,
                AppTheme::current().scheme.primary);
  connect(menu_, &QMenu::triggered, this, [this](QAction* action) { choose(action->data().toString()); });
  // Opens at the button's lower edge, from the right corner in a right-to-left layout and from the
  // left one otherwise.
  menu_->popup(mapToGlobal(QPoint(isRightToLeft() ? width() : 0, height())));
}

void PortalStudentSwitcher::choose(const QString& value) {
  if (value == QLatin1String(kAddNewValue)) {
    AppBottomSheet::show(window(), new PortalAddStudentForm(cubit_),
                         AppBottomSheet::Options{.showDragHandle = true, .maxWidth = 560, .maxHeightFactor = 0.9});
    return;
  }
  // Picking the student already shown ends here and starts no new switch.
  if (cubit_->currentToken() == value) return;
  const GuardianSession* session = switcherSession(cubit_->state());
  if (session == nullptr) return;
  // The value is looked up in the session as it is now, since the state may have changed while the
  // menu was open. A token that is no longer linked is ignored.
  for (const LinkedStudent& student : session->linkedStudents) {
    if (student.token == value) {
      cubit_->switchStudent(student.studentId, student.token);
      // Leaves the loop at once, because the switch may replace the session that it walks through.
      return;
    }
  }
}

QSize PortalStudentSwitcher::sizeHint() const {
  // Must be the font that paintEvent uses, or the measured width would not suit the drawn name. A
  // name 100 wide gives 106 + 20 + 4 + 24 = 154; the cap of 220 limits the button to 268.
  const QFont font = themetext::roleFont(&AppTextTheme::titleSmall, std::nullopt, 700);
  // A little slack: whole-pixel advances can fall short of the drawn text.
  const int textWidth = qMin(QFontMetrics(font).horizontalAdvance(text()) + 6, 220);
  return {textWidth + kSwitcherIconSize + 4 + 24, 40};
}

void PortalStudentSwitcher::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  if (underMouse() || isDown()) {
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(scheme.primary, 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
  }
  // The 12 pixels on each side are the 24 that sizeHint adds.
  const QRect inner = rect().adjusted(12, 0, -12, 0);
  // Name first, chevron after it, in reading order.
  const QRect chevron = QStyle::visualRect(layoutDirection(), inner,
                                           QRect(inner.right() - kSwitcherIconSize + 1, inner.top(),
                                                 kSwitcherIconSize, inner.height()));
  // Leaves out the icon and a gap of 4, matching sizeHint: at a width of 154 the inner part is 130
  // and the label 106, just what was asked for, so only names over the cap or a squeezed button
  // get shortened.
  const QRect label = QStyle::visualRect(layoutDirection(), inner,
                                         QRect(inner.left(), inner.top(), inner.width() - kSwitcherIconSize - 4,
                                               inner.height()));
  const QFont font = themetext::roleFont(&AppTextTheme::titleSmall, std::nullopt, 700);
  p.setFont(font);
  p.setPen(scheme.onSurface);
  p.drawText(label, Qt::AlignVCenter | startSide(layoutDirection()),
             QFontMetrics(font).elidedText(text(), Qt::ElideRight, label.width()));
  MaterialIconPainter::paint(p, QRectF(chevron), kSwitcherChevron, scheme.onSurface, layoutDirection());
}

}  // namespace quorvi
