/*
 * Lists additional dues across students, with a search field and a row of filter chips that can be
 * hidden. Typing and chip taps go to the cubit; its states come back through onState, which
 * refills the model and shows the progress, the message or the list. Names come from a borrowed
 * StudentsCubit through the cache names_, which is emptied on each students state before onState
 * filters again. Opening a row leads to the detail page, and a recorded payment there makes the
 * cubit load again.
 */
#include "features/finance/presentation/pages/additional_dues_history_screen.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/presentation/bloc/additional_dues_history/additional_dues_overview_cubit.h"
#include "features/finance/presentation/pages/additional_due_detail_screen.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/widgets/additional_dues_history/additional_dues_history_list.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStackedLayout>
#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

struct DuesHistoryChipLabel {
  AdditionalDuesOverviewFilter filter;
  const char16_t* arabic;
  const char16_t* english;
};

// The order here is the order on screen, and the position goes into the chip's object name: `all`
// is additional-dues-history-chip-0 and `overdue` is additional-dues-history-chip-4. Moving an
// entry therefore renames chips too.
constexpr DuesHistoryChipLabel kDuesHistoryChips[] = {
    {AdditionalDuesOverviewFilter::all, u"الكل", u"All"},
    {AdditionalDuesOverviewFilter::unpaid, u"غير مدفوع", u"Unpaid"},
    {AdditionalDuesOverviewFilter::partial, u"مدفوع جزئياً", u"Partially paid"},
    {AdditionalDuesOverviewFilter::paid, u"مدفوع", u"Paid"},
    {AdditionalDuesOverviewFilter::overdue, u"متأخر", u"Overdue"},
};

// The bar's filter icon; primary while the chips are shown.
class DuesHistoryFilterToggle final : public QAbstractButton {
public:
  explicit DuesHistoryFilterToggle(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
  }
  [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
  // The 8 pixels taken off each side leave a 24 by 24 icon in the 40 by 40 button. The colour is
  // chosen at each paint from the checked state.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(8, 8, -8, -8), MaterialIcon{0xe152},
                               isChecked() ? scheme.primary : scheme.onSurfaceVariant, layoutDirection());
  }
};

std::unique_ptr<AdditionalDuesOverviewCubit> containerOverviewCubit() {
  return sl().create<AdditionalDuesOverviewCubit>();
}

// The pointer is borrowed from the service locator and is null when no StudentsCubit is
// registered; studentName then falls back to ids. Loading is started only from the initial state,
// so students already loaded or being loaded are not asked for again.
StudentsCubit* containerStudents() {
  if (!sl().isRegistered<StudentsCubit>()) return nullptr;
  StudentsCubit& students = sl().get<StudentsCubit>();
  if (std::holds_alternative<StudentsInitial>(students.state())) students.loadStudents();
  return &students;
}

}  // namespace

// Delegates to the constructor below with the container's cubits and the real detail page.
AdditionalDuesHistoryScreen::AdditionalDuesHistoryScreen(QWidget* parent)
    : AdditionalDuesHistoryScreen(containerOverviewCubit(), containerStudents(),
                                  [](QWidget* context, const StudentAdditionalDueView& item, const QString& name) {
                                    return pushAdditionalDueDetailScreen(context, item, name);
                                  },
                                  parent) {}

// The cubit must not be null, as it is used here without a test; students and openDetail may be
// empty. The widgets and the model are made before the listeners are attached, because onState
// writes to all of them.
AdditionalDuesHistoryScreen::AdditionalDuesHistoryScreen(std::unique_ptr<AdditionalDuesOverviewCubit> cubit,
                                                         StudentsCubit* students, OpenDetail openDetail,
                                                         QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), students_(students), openDetail_(std::move(openDetail)) {
  setObjectName(QStringLiteral("AdditionalDuesHistoryScreen"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->setSpacing(10);

  auto* searchRow = new QHBoxLayout;
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("additional-dues-history-search"));
  search_->setPlaceholderText(l10n.pick(u"بحث باسم الطالب أو المستحق", u"Search by student or due name"));
  search_->setClearButtonEnabled(true);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { cubit_->setQuery(text); });
  searchRow->addWidget(search_, 1);
  filterToggle_ = new DuesHistoryFilterToggle(this);
  filterToggle_->setObjectName(QStringLiteral("additional-dues-history-filter-toggle"));
  filterToggle_->setToolTip(l10n.pick(u"تصفية", u"Filter"));
  // Only the visibility changes here; the filter stays in the cubit, so hiding the chips does not
  // clear it. rebuildChips is called directly because onState rebuilds them only when the filter
  // or the loaded state changes.
  connect(filterToggle_, &QAbstractButton::toggled, this, [this](bool shown) {
    chipsShown_ = shown;
    rebuildChips();
  });
  searchRow->addWidget(filterToggle_);
  layout->addLayout(searchRow);

  chips_ = new QWidget(this);
  auto* chipsLayout = new QHBoxLayout(chips_);
  chipsLayout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chips_);

  auto* area = new QWidget(this);
  stack_ = new QStackedLayout(area);
  progress_ = new AppLoadingIndicator(area);
  stack_->addWidget(progress_);
  message_ = new QLabel(area);
  message_->setObjectName(QStringLiteral("additional-dues-history-message"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  stack_->addWidget(message_);
  // The model asks for names through this callback instead of storing them, so it gets the current
  // ones after the students have loaded.
  model_ = new AdditionalDuesHistoryModel([this](const QString& id) { return studentName(id); }, this);
  QPointer<AdditionalDuesHistoryScreen> self(this);
  list_ = makeAdditionalDuesHistoryList(model_, [self](int row) {
    if (self) self->openRow(row);
  }, area);
  stack_->addWidget(list_);
  layout->addWidget(area, 1);

  if (students_) {
    students_->listen(this, [self](const StudentsState&) {
      if (!self) return;
      // The cache has to be emptied before onState, which filters by name and would otherwise use
      // the names of the previous students state.
      self->names_.clear();
      self->onState();
    });
  }
  // Attached before load(), so that no state sent during the load is missed.
  cubit_->listen(this, [self](const AdditionalDuesOverviewState&) {
    if (self) self->onState();
  });
  cubit_->load();
  // Shows the cubit's present state right away, whether or not load() has already reached the
  // listener.
  onState();
}

// Closes the cubit while the widgets that onState touches still exist; the QWidget base deletes
// them later.
AdditionalDuesHistoryScreen::~AdditionalDuesHistoryScreen() {
  if (cubit_) cubit_->close();
}

void AdditionalDuesHistoryScreen::push(QWidget* context) {
  const AppLocalizations& l10n = AppLocalizations::of(context);
  FinanceFullPage::push(context, l10n.pick(u"سجل المستحقات الإضافية", u"Additional dues history"),
                        new AdditionalDuesHistoryScreen(nullptr));
}

// Falls back to the id itself when there is no StudentsCubit, when its students are not loaded, or
// when the id is not among them, so a row has some text in each case.
QString AdditionalDuesHistoryScreen::studentName(const QString& studentId) const {
  if (!students_) return studentId;
  const auto* loaded = std::get_if<StudentsLoaded>(&students_->state());
  if (!loaded) return studentId;
  // An empty names_ means not built yet. The first lookup after a students state fills it, and
  // later ones are plain hash lookups rather than a walk through the list for each row.
  if (names_.isEmpty() && !loaded->students.empty()) {
    // The first student with an id names it; built once per students state.
    auto& names = const_cast<QHash<QString, QString>&>(names_);
    names.reserve(qsizetype(loaded->students.size()));
    for (const Student& s : loaded->students)
      if (!names.contains(s.id)) names.insert(s.id, s.name);
  }
  return names_.value(studentId, studentId);
}

void AdditionalDuesHistoryScreen::openRow(int row) {
  if (row < 0 || row >= model_->rowCount() || !openDetail_) return;
  // Kept as a value, because a new state can replace the model's rows while the detail page is
  // being opened.
  const StudentAdditionalDueView item = model_->at(row);
  QPointer<AdditionalDuesHistoryScreen> self(this);
  // The dues are loaded again only when the detail page reports a recorded payment; simply looking
  // at a due costs no read.
  openDetail_(this, item, model_->studentName(row)).then(this, [self](bool changed) {
    if (self && changed) self->cubit_->load();
  });
}

void AdditionalDuesHistoryScreen::rebuildChips() {
  auto* chipsLayout = static_cast<QHBoxLayout*>(chips_->layout());
  // takeAt hands over only the layout item, and the widget in it remains a child of chips_, so
  // both are deleted. This comes before the visibility test, so a hidden row keeps no old chips.
  while (QLayoutItem* child = chipsLayout->takeAt(0)) {
    delete child->widget();
    delete child;
  }
  const auto* loaded = std::get_if<AdditionalDuesOverviewLoaded>(&cubit_->state());
  // Chips need a loaded state, since the selected one is read from its filter; while loading or
  // after an error the row is hidden even with the toggle on.
  chips_->setVisible(chipsShown_ && loaded);
  if (!chipsShown_ || !loaded) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  QList<QWidget*> chips;
  int index = 0;
  for (const DuesHistoryChipLabel& c : kDuesHistoryChips) {
    QPointer<AdditionalDuesHistoryScreen> self(this);
    // Copied so that the tap handler holds the value itself and not the loop's reference.
    const AdditionalDuesOverviewFilter filter = c.filter;
    auto* chip = new FilterChoiceChip({.label = l10n.pick(c.arabic, c.english),
                                       .selected = loaded->filter == filter,
                                       .onTap = [self, filter] {
                                         if (self) self->cubit_->setFilter(filter);
                                       }});
    chip->setObjectName(QStringLiteral("additional-dues-history-chip-%1").arg(index++));
    chips << chip;
  }
  chipsLayout->addWidget(new FilterChipRow(chips, std::nullopt, chips_));
}

// Brings the whole page in line with the cubit's state. It is called by both listeners and once by
// the constructor, so it must give the same result when run again on an unchanged state.
void AdditionalDuesHistoryScreen::onState() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const AdditionalDuesOverviewState& state = cubit_->state();
  // A keystroke leaves the chips as they are.
  const auto* shownFilter = std::get_if<AdditionalDuesOverviewLoaded>(&state);
  // -1 stands for a state that is not loaded. Going from loaded to loading and back to the same
  // filter changes the key twice, so the chips are removed and then made again.
  const int chipsKey = shownFilter ? int(shownFilter->filter) : -1;
  if (chipsKey != chipsKey_) {
    chipsKey_ = chipsKey;
    rebuildChips();
  }
  QPalette pal = message_->palette();
  if (const auto* loaded = std::get_if<AdditionalDuesOverviewLoaded>(&state)) {
    // Filtering is given the name lookup because the search also covers student names, which the
    // dues are matched to by id.
    auto rows = loaded->filteredItems([this](const QString& id) { return studentName(id); });
    // Has to be read before the rows are moved into the model on the next line.
    const bool none = rows.empty();
    model_->setRows(loaded->items, std::move(rows));
    if (none) {
      mode_ = QStringLiteral("empty");
      message_->setText(l10n.pick(u"لا توجد مستحقات إضافية على الطلاب بعد", u"No additional dues on students yet"));
      pal.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
      message_->setPalette(pal);
      stack_->setCurrentWidget(message_);
    } else {
      mode_ = QStringLiteral("list");
      stack_->setCurrentWidget(list_);
    }
    return;
  }
  // Neither an error nor loading has rows to show, so the model lets go of the previous items and
  // openRow finds no valid row.
  model_->setRows(nullptr, {});
  if (std::holds_alternative<AdditionalDuesOverviewError>(state)) {
    mode_ = QStringLiteral("error");
    message_->setText(l10n.pick(u"حدث خطأ، حاول مرة أخرى", u"Something went wrong, please try again"));
    pal.setColor(QPalette::WindowText, scheme.error);
    message_->setPalette(pal);
    stack_->setCurrentWidget(message_);
    return;
  }
  // Whatever is neither loaded nor an error ends here, the state before the first load included.
  mode_ = QStringLiteral("loading");
  stack_->setCurrentWidget(progress_);
}

}  // namespace quorvi
