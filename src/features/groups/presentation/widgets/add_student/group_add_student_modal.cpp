/*
 * Lets the user search the students, tick several and add them to one group with a chosen
 * enrolment start. The model holds the students, the search and the ticked ids; the delegate
 * paints each row and turns a click into a check-state change on the model. The view feeds the
 * model from the students cubit in render(), while refresh() picks the body page and updates the
 * button after every tick, search or state change. submit() locks the model and the inputs, hands
 * the ticked ids to the groups cubit and closes the sheet on success. The view's widgets must all
 * exist before the first retranslate() and render().
 */
#include "features/groups/presentation/widgets/add_student/group_add_student_modal.h"

#include "core/theme/app_theme.h"
#include "core/utils/search_text.h"
#include "core/utils/text_side.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/form/group_enrollment_start_editor.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

GroupAddStudentCandidatesModel::GroupAddStudentCandidatesModel(QString groupId, QObject* parent)
    : QAbstractListModel(parent), groupId_(std::move(groupId)) {}

// shown_ holds indexes into students_, so both have to change within the same reset. The ticks are
// kept by id and are not touched here, so they survive a reload of the students.
void GroupAddStudentCandidatesModel::setStudents(std::vector<Student> students) {
  beginResetModel();
  students_ = std::move(students);
  refilter();
  endResetModel();
}

// The text is trimmed and normalised before the comparison, so typing a trailing space, for
// example, causes no reset and the list keeps its scroll position.
void GroupAddStudentCandidatesModel::setSearch(const QString& text) {
  const QString search = SearchText::normalize(text.trimmed());
  if (search == search_) return;
  beginResetModel();
  search_ = search;
  refilter();
  endResetModel();
}

// Maps rows to students: if the first and third of three students match, shown_ is {0, 2} and row
// 1 is students_[2]. Call it only between beginResetModel() and endResetModel(), because it
// changes the row count.
void GroupAddStudentCandidatesModel::refilter() {
  shown_.clear();
  for (int i = 0; i < int(students_.size()); ++i) {
    if (SearchText::matchesNormalized(students_[i].name, search_)) shown_.push_back(i);
  }
}

// Ignored while locked, for members of the group, and when the tick already has the wanted state.
// The last check keeps an id from entering selected_ twice and avoids needless signals. A student
// hidden by the search stays ticked, as the filter never touches selected_.
void GroupAddStudentCandidatesModel::setTicked(const QString& id, bool ticked) {
  if (locked_) return;
  for (const Student& s : students_) {
    if (s.id == id && s.groupIds.contains(groupId_)) return;  // already a member
  }
  if (ticked == selected_.contains(id)) return;
  if (ticked) {
    selected_.append(id);
  } else {
    selected_.removeAll(id);
  }
  // The id is not mapped back to its row, so the check state of all shown rows is announced. With
  // no rows there is no valid index to announce.
  if (!shown_.empty()) Q_EMIT dataChanged(index(0), index(int(shown_.size()) - 1), {Qt::CheckStateRole});
  Q_EMIT selectionChanged();
}

// No roles are named in the signal, because the lock changes the flags of the rows and not a
// single piece of data.
void GroupAddStudentCandidatesModel::setLocked(bool locked) {
  locked_ = locked;
  if (!shown_.empty()) Q_EMIT dataChanged(index(0), index(int(shown_.size()) - 1));
}

// Returns null for a row out of range, which includes the -1 of an invalid index. The pointer is
// into students_ and is good only until the next setStudents().
const Student* GroupAddStudentCandidatesModel::studentAt(int row) const {
  if (row < 0 || row >= int(shown_.size())) return nullptr;
  return &students_[shown_[row]];
}

// A flat list has rows only under the invalid root index.
int GroupAddStudentCandidatesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(shown_.size());
}

QVariant GroupAddStudentCandidatesModel::data(const QModelIndex& index, int role) const {
  const Student* s = studentAt(index.row());
  if (!index.isValid() || !s) return {};
  const bool member = s->groupIds.contains(groupId_);
  switch (role) {
    case Qt::DisplayRole:
      return s->name;
    case Qt::CheckStateRole:
      // Members show as ticked although their ids are not in selected_, so they do not count
      // towards the number on the add button.
      return member || selected_.contains(s->id) ? Qt::Checked : Qt::Unchecked;
    case keyRole:
      return QStringLiteral("groupAddStudentTile-") + s->id;
    case idRole:
      return s->id;
    case memberRole:
      return member;
    case subtitleRole: {
      const AppLocalizations& l10n = AppLocalizations::current();
      if (member) return l10n.pick(u"الطالب موجود بالفعل في هذه المجموعة", u"Student is already in this group");
      if (s->phone && !s->phone->isEmpty()) return *s->phone;
      return l10n.pick(u"لا يوجد رقم هاتف", u"No phone number");
    }
    default:
      return {};
  }
}

// Members and locked rows lose both the enabled and the checkable flag. The delegate reads the
// first to dim the box and the second to ignore clicks, and setData() refuses rows that are not
// enabled.
Qt::ItemFlags GroupAddStudentCandidatesModel::flags(const QModelIndex& index) const {
  const Student* s = studentAt(index.row());
  if (!index.isValid() || !s) return Qt::NoItemFlags;
  if (s->groupIds.contains(groupId_) || locked_) return Qt::ItemNeverHasChildren;
  return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

// True means that the request was accepted, even if the tick already had that state.
bool GroupAddStudentCandidatesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const Student* s = studentAt(index.row());
  if (role != Qt::CheckStateRole || !s || !(flags(index) & Qt::ItemIsEnabled)) return false;
  // A cleared value counts as unticked.
  setTicked(s->id, value.isValid() && value.toInt() == Qt::Checked);
  return true;
}

// The viewport's width makes a row fill the list exactly, without the scroll bar's share.
QSize GroupStudentSelectionTile::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  return {view ? view->viewport()->width() : option.rect.width(), kHeight};
}

// Mirrors icon, text and box for right-to-left. In a 360 wide row at x = 0 the content runs from 8
// to 351. Left to right the icon starts at 8, the box at 327 and the text at 55 with a width of
// 260; right to left the icon starts at 315, the box at 12 and the text at 43, again 260 wide.
void GroupStudentSelectionTile::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const QWidget* view = option.widget;
  if (!view) return;
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const AppTextTheme& type = AppTheme::current().textTheme;
  const bool rtl = option.direction == Qt::RightToLeft;
  const bool enabled = index.flags() & Qt::ItemIsEnabled;
  const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  const QRect r = option.rect.adjusted(8, 0, -8, 0);
  // The view uses the same painter for the other rows, so the changes made here are undone at the
  // end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  // The person icon at the start, the check box at the end.
  constexpr int icon = 36;
  const QRect iconRect(rtl ? r.right() - icon : r.left(), r.center().y() - icon / 2, icon, icon);
  painter->setPen(Qt::NoPen);
  painter->setBrush(AppColorScheme::withOpacity(scheme.primary, 0.12));
  painter->drawEllipse(iconRect);
  painter->setBrush(scheme.primary);
  painter->drawEllipse(QRectF(iconRect.center().x() - 5, iconRect.top() + 8, 10, 10));
  painter->drawChord(QRectF(iconRect.center().x() - 10, iconRect.top() + 20, 20, 18), 0, 180 * 16);

  constexpr int box = 20;
  const QRect boxRect(rtl ? r.left() + 4 : r.right() - 4 - box, r.center().y() - box / 2, box, box);
  QPainterPath boxPath;
  boxPath.addRoundedRect(QRectF(boxRect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  // Only the box is dimmed for a member or a locked row; name and subtitle keep their colours.
  const QColor accent = enabled ? scheme.primary : AppColorScheme::withOpacity(scheme.onSurface, 0.38);
  if (ticked) {
    painter->fillPath(boxPath, accent);
    painter->setPen(QPen(scheme.onPrimary, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF a(boxRect.left() + 5, boxRect.center().y());
    const QPointF b(boxRect.left() + 9, boxRect.bottom() - 5);
    const QPointF c(boxRect.right() - 4, boxRect.top() + 5);
    painter->drawPolyline(QList<QPointF>{a, b, c});
  } else {
    painter->setPen(QPen(accent, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(boxPath);
  }

  const int start = rtl ? boxRect.right() + 12 : iconRect.right() + 12;
  const int end = rtl ? iconRect.left() - 12 : boxRect.left() - 12;
  const QRect text(start, r.top() + 8, end - start, r.height() - 16);
  const Qt::Alignment align = Qt::AlignVCenter | startSide(rtl);
  QFont title = type.bodyLarge.font();
  title.setBold(true);
  painter->setFont(title);
  painter->setPen(scheme.onSurface);
  const QRect top(text.left(), text.top(), text.width(), text.height() / 2);
  painter->drawText(top, align, painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                                  top.width()));
  painter->setFont(type.bodySmall.font());
  painter->setPen(scheme.onSurfaceVariant);
  const QRect bottom(text.left(), top.bottom(), text.width(), text.height() / 2);
  painter->drawText(bottom, align, index.data(GroupAddStudentCandidatesModel::subtitleRole).toString());
  painter->restore();
}

// A left release anywhere in the row toggles it, not just one on the box. For a member or a locked
// row the release is consumed without effect. The new state goes through setData(), so the model's
// own checks still apply.
bool GroupStudentSelectionTile::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem&, const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  if (!(index.flags() & Qt::ItemIsUserCheckable)) return true;
  const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

namespace {

// The name becomes the page's object name, which bodyName() reports. Without a child the page is
// simply blank.
QWidget* addStudentCentred(QWidget* child, const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  auto* layout = new QVBoxLayout(page);
  layout->addStretch(1);
  if (child) layout->addWidget(child, 0, Qt::AlignCenter);
  layout->addStretch(1);
  return page;
}

QLabel* addStudentCentredLabel() {
  auto* label = new QLabel;
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

}  // namespace

GroupAddStudentModalView::GroupAddStudentModalView(StudentGroup group, std::shared_ptr<StudentsCubit> students,
                                                   std::shared_ptr<GroupsCubit> groups, Options options,
                                                   QWidget* parent)
    : QWidget(parent),
      group_(std::move(group)),
      students_(std::move(students)),
      groups_(std::move(groups)),
      options_(std::move(options)) {
  setObjectName(QStringLiteral("groupAddStudentModal"));
  // The start defaults to the beginning of today by the injected clock, and past months to reports
  // only, until the editor reports another choice.
  enrollment_ = GroupEnrollment{.groupId = group_.id,
                                .enrollmentDate = options_.clock().date().startOfDay(),
                                .historicalBillingChoice = HistoricalBillingChoice::reportsOnly};

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  title_ = new QLabel;
  QFont bold = AppTheme::current().textTheme.titleMedium.font();
  bold.setBold(true);
  title_->setFont(bold);
  close_ = new AppButton(QStringLiteral("✕"), AppButtonVariant::text, AppButtonSize::sm);
  close_->setObjectName(QStringLiteral("groupAddStudentClose"));
  close_->setOnPressed([this] { AppBottomSheet::closeEnclosing(this); });
  header->addWidget(title_, 1);
  header->addWidget(close_);
  column->addLayout(header);

  // model_ is created further down. The callback reads the member when it runs, so it must not run
  // before the constructor has set it.
  search_ = new AppSearchField(QString(), [this](const QString& text) { model_->setSearch(text); refresh(); },
                               this);
  column->addWidget(search_);
  editor_ = new GroupEnrollmentStartEditor(
      group_, enrollment_, options_.clock,
      options_.pickDate ? options_.pickDate : defaultStudentFormDatePicker(), this);
  // The editor shows what it is given back: the chosen start, and the
  // question about past months when that start lies before this month.
  connect(editor_, &GroupEnrollmentStartEditor::enrollmentChanged, this, [this](const GroupEnrollment& e) {
    enrollment_ = e;
    editor_->setEnrollment(e);
  });
  column->addWidget(editor_);

  model_ = new GroupAddStudentCandidatesModel(group_.id, this);
  connect(model_, &GroupAddStudentCandidatesModel::selectionChanged, this, [this] { refresh(); });
  body_ = new QStackedWidget(this);
  loading_ = addStudentCentred(new AppLoadingIndicator, QStringLiteral("loading"));
  error_ = addStudentCentredLabel();
  error_->setObjectName(QStringLiteral("error"));
  none_ = addStudentCentredLabel();
  none_->setObjectName(QStringLiteral("none"));
  nothing_ = addStudentCentred(nullptr, QStringLiteral("nothing"));
  list_ = new QListView;
  list_->setObjectName(QStringLiteral("list"));
  list_->setModel(model_);
  // A view does not own its delegate, so the list is made its parent.
  list_->setItemDelegate(new GroupStudentSelectionTile(list_));
  // All rows have the same height, so the view can measure one instead of asking for each.
  list_->setUniformItemSizes(true);
  // The row width follows the viewport, so rows have to be laid out again when the list is
  // resized.
  list_->setResizeMode(QListView::Adjust);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setFrameShape(QFrame::NoFrame);
  // Ticks live in the model; the view's own selection would be a second, conflicting one.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  for (QWidget* page : {loading_, static_cast<QWidget*>(error_), static_cast<QWidget*>(none_), nothing_,
                        static_cast<QWidget*>(list_)}) {
    body_->addWidget(page);
  }
  column->addWidget(body_, 1);

  add_ = new AppButton(QString(), AppButtonVariant::primary, AppButtonSize::lg);
  add_->setObjectName(QStringLiteral("groupAddStudentSubmit"));
  add_->setFullWidth(true);
  column->addWidget(add_);

  // The listener calls render() and not refresh(), because a new state can bring other students.
  subscription_ = students_->listen([this](const StudentsState&) { render(); });
  retranslate();
  render();
}

GroupAddStudentModalView::~GroupAddStudentModalView() = default;

QLineEdit* GroupAddStudentModalView::searchField() const { return search_->lineEdit(); }

// Gives "loading", "error", "none", "nothing" or "list", the object names set in the constructor.
QString GroupAddStudentModalView::bodyName() const { return body_->currentWidget()->objectName(); }

// Asks for a fixed share of the window's height. When the view is itself the window there is
// nothing to measure against, and 560 is used.
QSize GroupAddStudentModalView::sizeHint() const {
  const QWidget* top = window();
  const int height = top && top != this ? int(top->height() * kOpenFactor) : 560;
  return {QWidget::sizeHint().width(), height};
}

// Resets the model from the cubit's state. Ticks and searches call refresh() directly instead,
// since a reset on each of them would disturb the list. In a state without loaded students the
// model is emptied, but the ticked ids stay.
void GroupAddStudentModalView::render() {
  const StudentsState& state = students_->state();
  if (const StudentsLoaded* loaded = loadedStudentsOf(state)) {
    model_->setStudents(loaded->students);
  } else {
    model_->setStudents({});
  }
  refresh();
}

// Chooses the body page and sets the button from the cubit's state, the model and submitting_. It
// leaves the model alone, so it can be called from the model's own signal without a loop.
void GroupAddStudentModalView::refresh() {
  const StudentsState& state = students_->state();
  if (std::holds_alternative<StudentsLoading>(state)) {
    body_->setCurrentWidget(loading_);
  } else if (const auto* error = std::get_if<StudentsError>(&state)) {
    error_->setText(error->message);
    body_->setCurrentWidget(error_);
  } else if (loadedStudentsOf(state)) {
    // No rows can mean no students at all or none that match the search; both show the same page.
    body_->setCurrentWidget(model_->rowCount() == 0 ? static_cast<QWidget*>(none_) : list_);
  } else {
    body_->setCurrentWidget(nothing_);
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  add_->setLabel(l10n.pick(u"إضافة المحددين (", u"Add selected (") + QString::number(model_->selected().size()) +
                 u')');
  add_->setLoading(submitting_);
  // Without a handler a press does nothing. submit() repeats the same test, so a call from
  // elsewhere cannot start an empty or a second submission either.
  if (submitting_ || model_->selected().isEmpty()) {
    add_->setOnPressed({});
  } else {
    add_->setOnPressed([this] { submit(); });
  }
  search_->setEnabled(!submitting_);
  editor_->setEnabled(!submitting_);
}

// Runs one batch for all ticked students. The lock comes before the call, so the ticked ids and
// the enrolment cannot be edited while it runs.
void GroupAddStudentModalView::submit() {
  if (submitting_ || model_->selected().isEmpty()) return;
  submitting_ = true;
  model_->setLocked(true);
  refresh();
  // The view may be destroyed during the call, so no member is touched after it until self has
  // been checked.
  QPointer<GroupAddStudentModalView> self(this);
  const std::optional<GroupMembershipBatchResult> result =
      groups_->addStudentsToGroup(group_.id, model_->selected(), enrollment_);
  if (!self) return;
  submitting_ = false;
  model_->setLocked(false);
  // On failure the sheet stays open with the ticks kept, so the user can try again. The cubit's
  // own message is preferred, with a general one as the fallback.
  if (!result) {
    refresh();
    const AppLocalizations& l10n = AppLocalizations::of(this);
    AppSnackBar::showError(this, groups_->lastMembershipError().value_or(
                                     l10n.pick(u"تعذرت إضافة الطلاب المحددين", u"Could not add the selected students")));
    return;
  }
  // The result is stored before the sheet closes, so it is there for whoever reacts to the
  // closing. The value true tells a success from the close button, which passes no value.
  result_ = result;
  refresh();
  AppBottomSheet::closeEnclosing(this, true);
}

// Ends with refresh() because the button's label contains the count and is built there.
void GroupAddStudentModalView::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.pick(u"إضافة طالب للمجموعة", u"Add Student to Group"));
  search_->setHintText(l10n.pick(u"ابحث عن طالب...", u"Search for a student..."));
  none_->setText(l10n.pick(u"لا يوجد طلاب", u"No students found"));
  close_->setToolTip(l10n.pick(u"إغلاق", u"Close"));
  refresh();
}

void GroupAddStudentModalView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

}  // namespace quorvi
