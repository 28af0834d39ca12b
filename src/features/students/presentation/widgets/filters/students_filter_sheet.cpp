/*
 * Builds the students filter sheet and the bar of active filter pills, both drawn from the
 * students cubit and an optional groups cubit. Choices are not held locally: a chip calls the
 * cubit at once, and the listeners redraw the widgets when a new state is announced. The sheet
 * replaces its whole content on each redraw, while the bar swaps only its pills unless the
 * language changed. Both widgets keep using the cubits they were given, so these must outlive
 * them.
 */
#include "features/students/presentation/widgets/filters/students_filter_sheet.h"

#include "core/utils/arabic_numerals.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/students/presentation/widgets/filters/students_filter_options.h"
#include "features/students/presentation/widgets/list/students_list_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

namespace quorvi {

namespace {

namespace tx = students_list_texts;

// The (id, name) of the groups holder's loaded groups; none without a holder.
std::optional<QList<GroupFilterOption>> studentsSheetGroupOptions(GroupsCubit* groups) {
  // None and an empty list mean different things to the sheet: none drops the group section, while
  // an empty list, from a holder whose groups are not loaded, still shows the dropdown.
  if (!groups) return std::nullopt;
  QList<GroupFilterOption> options;
  if (const GroupsLoaded* loaded = loadedGroupsOf(groups->state())) {
    for (const StudentGroup& g : loaded->groups) options.append({g.id, g.name});
  }
  return options;
}

// A row of value chips; `current` is the state's value.
FilterChipRow* studentsSheetChipRow(const QString& prefix, const QList<std::pair<QString, QString>>& choices,
                                    const QString& current, const std::function<void(const QString&)>& choose) {
  QList<QWidget*> chips;
  // Stays none when the current value matches no choice; then no chip is marked as chosen.
  std::optional<int> selected;
  for (int i = 0; i < choices.size(); ++i) {
    const QString value = choices[i].first;
    if (value == current) selected = i;
    // The callback holds its own copies of `choose` and `value`, because the chip is clicked long
    // after this function and its arguments are gone.
    auto* chip = new FilterChoiceChip({choices[i].second, value == current, [choose, value] { choose(value); }});
    chip->setObjectName(prefix + value);
    chips << chip;
  }
  return new FilterChipRow(chips, selected);
}

}  // namespace

StudentsFilterSheet::StudentsFilterSheet(StudentsCubit& cubit, GroupsCubit* groups, QWidget* parent)
    : QWidget(parent), cubit_(cubit), groups_(groups) {
  setObjectName(QStringLiteral("StudentsFilterSheet"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // Both listeners lead to the same full rebuild, so any announced change, including one made by a
  // chip of this sheet, refreshes selections, counts and the button text together.
  cubit_.listen(this, [this](const StudentsState&) { rebuild(); });
  if (groups_) groups_->listen(this, [this](const GroupsState&) { rebuild(); });
  rebuild();
}

// The texts are fetched once while the content is built, so a new language needs a rebuild to
// show.
void StudentsFilterSheet::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

void StudentsFilterSheet::rebuild() {
  // A rebuild can be set off by a chip inside the old content. Deleting that content at once could
  // destroy the chip during its own click, so it is hidden now and deleted once control is back in
  // the event loop.
  if (content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
  }
  const StudentsLoaded* loaded = loadedStudentsOf(cubit_.state());
  // With no loaded state the old content is already gone, so the sheet stays blank until a loaded
  // state triggers the next rebuild.
  if (!loaded) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  StudentsCubit* cubit = &cubit_;
  const int active = studentsActiveCount(*loaded);
  const QString all = kStudentsFilterAll.toString();

  auto* body = new QWidget;
  auto* sections = new QVBoxLayout(body);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(0);
  auto add = [&](const QString& title, QuorviGlyph glyph, QWidget* child, const QString& info = {}) {
    // The gap goes in before every section but the first: the first call adds one widget, the
    // second adds a gap and a section, making three. Optional sections can therefore be skipped
    // without leaving a stray gap.
    if (sections->count() > 0) sections->addWidget(new FilterSectionGap);
    sections->addWidget(new FilterSection(title, glyph, child, info));
  };
  auto options = [&](const QStringList& values, QString (*label)(const AppLocalizations&, const QString&)) {
    // The "All" choice leads each row and carries the cubit's neutral value, so picking it clears
    // that filter through the same callback as the other chips. Three values give a row of four
    // chips.
    QList<std::pair<QString, QString>> out{{all, l10n.text(tx::all)}};
    for (const QString& v : values) out.append({v, label(l10n, v)});
    return out;
  };

  add(l10n.text(tx::sectionType), QuorviGlyph::students,
      studentsSheetChipRow(QStringLiteral("students-filter-type-"),
                           options({QStringLiteral("group_only"), QStringLiteral("private_only"), QStringLiteral("hybrid")},
                                   studentEnrollmentLabel),
                           loaded->filterEnrollmentType, [cubit](const QString& v) { cubit->filterByEnrollmentType(v); }));

  if (const auto groupOptions = studentsSheetGroupOptions(groups_)) {
    auto* dropdown = new GroupFilterDropdown(
        {*groupOptions, loaded->filterGroupId, [cubit](std::optional<QString> id) { cubit->filterByGroup(id); },
         l10n.text(tx::allGroups)});
    dropdown->setObjectName(QStringLiteral("students-filter-group"));
    add(l10n.text(tx::sectionGroup), QuorviGlyph::groups, dropdown);
  }

  // Counted over all loaded students, not the filtered ones, so the choices and their counts stay
  // put while filters change. A roster without any usable grade gets no grade section.
  const std::vector<StudentGradeChoice> grades = studentGradeChoices(loaded->students);
  if (!grades.empty()) {
    // A missing grade filter and an empty one become the same value, and both mark the all-grades
    // chip.
    const QString currentGrade = loaded->filterGrade.value_or(QString());
    QList<QWidget*> chips;
    std::optional<int> selected;
    // Arabic in both languages.
    auto* allChip = new FilterChoiceChip(
        {QStringLiteral("جميع الصفوف"), currentGrade.isEmpty(), [cubit] { cubit->filterByGrade(std::nullopt); }});
    allChip->setObjectName(QStringLiteral("students-filter-grade-all"));
    chips << allChip;
    for (const StudentGradeChoice& g : grades) {
      // The size is read before the chip is appended, so it equals the chip's own index. The
      // all-grades chip holds index 0, which gives the first grade 1.
      if (g.grade == currentGrade) selected = int(chips.size());
      // The grade is copied into the callback because `grades` is a local that ends with this
      // rebuild.
      auto* chip = new FilterChoiceChip(
          {g.grade, g.grade == currentGrade, [cubit, grade = g.grade] { cubit->filterByGrade(grade); }, g.count});
      chip->setObjectName(QStringLiteral("students-filter-grade-") + g.grade);
      chips << chip;
    }
    add(l10n.text(tx::sectionGrade), QuorviGlyph::grade, new FilterChipRow(chips, selected));
  }

  add(l10n.text(tx::sectionFinancial), QuorviGlyph::wallet,
      studentsSheetChipRow(QStringLiteral("students-filter-finance-"),
                           options({QStringLiteral("paid"), QStringLiteral("due"), QStringLiteral("exempt"),
                                    QStringLiteral("discount")},
                                   studentFinancialLabel),
                           loaded->filterFinancialStatus, [cubit](const QString& v) { cubit->filterByFinancialStatus(v); }),
      l10n.text(tx::financialInfo));
  add(l10n.text(tx::sectionBilling), QuorviGlyph::receipt,
      studentsSheetChipRow(QStringLiteral("students-filter-payment-"),
                           options({QStringLiteral("monthly"), QStringLiteral("per_session")}, studentPaymentLabel),
                           loaded->filterPaymentType, [cubit](const QString& v) { cubit->filterByPaymentType(v); }));
  add(l10n.text(tx::sectionStatus), QuorviGlyph::checklist,
      studentsSheetChipRow(QStringLiteral("students-filter-status-"),
                           options({QStringLiteral("active"), QStringLiteral("paused"), QStringLiteral("stopped")},
                                   studentStatusLabel),
                           loaded->filterStatus, [cubit](const QString& v) { cubit->filterByStatus(v); }));

  QList<QWidget*> sortChips;
  std::optional<int> sortSelected;
  for (StudentSortOption option : {StudentSortOption::nameAsc, StudentSortOption::nameDesc, StudentSortOption::newest,
                                   StudentSortOption::oldest, StudentSortOption::highestDue,
                                   StudentSortOption::lowestDue}) {
    const bool on = option == loaded->sortBy;
    if (on) sortSelected = int(sortChips.size());
    auto* chip = new FilterChoiceChip({studentSortLabel(l10n, option), on, [cubit, option] { cubit->setSortBy(option); }});
    // The name is built from the enumerator's number, so reordering the enum renames these chips
    // for whatever looks them up by object name.
    chip->setObjectName(QStringLiteral("students-filter-sort-%1").arg(int(option)));
    sortChips << chip;
  }
  add(l10n.text(tx::sectionSort), QuorviGlyph::sort, new FilterChipRow(sortChips, sortSelected));

  FilterSheetScaffold::Config config;
  config.title = l10n.text(tx::sheetTitle);
  config.glyph = QuorviGlyph::filter;
  // With nothing active, the subtitle, reset label and reset action keep the config's defaults.
  if (active > 0) {
    config.subtitle = l10n.plural(tx::activeFilters, active);
    config.resetLabel = l10n.text(tx::clearAll);
    config.onReset = [cubit] { cubit->clearFilters(); };
  }
  config.child = body;
  // The button previews the result: it shows how many students pass the current filters, in the
  // locale's digits, and is recomputed on every rebuild.
  config.applyLabel = l10n.text(tx::showPrefix) +
                      ArabicNumerals::localize(QString::number(loaded->filteredStudents().size()), l10n.localeName()) +
                      l10n.text(tx::showSuffix);
  // The guarded pointer turns null when the sheet is destroyed, so a late apply does nothing. The
  // filters already took effect when chosen; applying only closes the sheet with true.
  QPointer<StudentsFilterSheet> self(this);
  config.onApply = [self] {
    if (self) closeAppFilterSheet(self.data(), true);
  };
  auto* scaffold = new FilterSheetScaffold(std::move(config), this);
  content_ = scaffold;
  layout_->addWidget(scaffold);
}

AppDialogOverlay* showStudentsFilterSheet(QWidget* context, StudentsCubit& cubit, GroupsCubit* groups,
                                          std::function<void()> onClosed) {
  // The sheet is created inside the factory, which holds references to the cubits rather than
  // copies; both must stay alive while the sheet is open.
  return showAppFilterSheet(
      context, [&cubit, groups] { return static_cast<QWidget*>(new StudentsFilterSheet(cubit, groups)); },
      std::move(onClosed));
}

// ---- Active filters bar -------------------------------------------------------

StudentsActiveFiltersBar::StudentsActiveFiltersBar(StudentsCubit& cubit, GroupsCubit* groups, QWidget* parent)
    : QWidget(parent), cubit_(cubit), groups_(groups) {
  setObjectName(QStringLiteral("StudentsActiveFiltersBar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  cubit_.listen(this, [this](const StudentsState&) { refresh(); });
  // Group names can arrive after the filter was set. Listening here lets the group pill change
  // from the generic text to the real name without any change in the students state.
  if (groups_) groups_->listen(this, [this](const GroupsState&) { refresh(); });
  refresh();
}

void StudentsActiveFiltersBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  QWidget::changeEvent(event);
}

void StudentsActiveFiltersBar::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  StudentsCubit* cubit = &cubit_;
  // The shared bar keeps its texts from its construction: a new language
  // gets a new bar, anything else only new pills.
  if (!bar_ || barLanguage_ != l10n.localeName()) {
    auto* bar = new ActiveFiltersBar({{},
                                      l10n.text(students_list_texts::clearAll),
                                      [cubit] {
                                        // The sort has a pill of its own in this bar, so clearing
                                        // everything also puts the order back to name A-Z.
                                        cubit->clearFilters();
                                        cubit->setSortBy(StudentSortOption::nameAsc);
                                      },
                                      l10n.text(students_list_texts::removeFilter)},
                                     this);
    if (bar_) {
      // The new bar takes the old one's place in the layout. replaceWidget() hands the old layout
      // item to the caller, hence the delete; that item does not own the bar, which is removed
      // separately below. The bar's own deletion is deferred because one of its buttons may have
      // led here.
      delete layout()->replaceWidget(bar_, bar);
      bar_->hide();
      bar_->deleteLater();
    } else {
      layout()->addWidget(bar);
    }
    bar_ = bar;
    barLanguage_ = l10n.localeName();
    // The new bar starts without pills, so the remembered labels are emptied to match it before
    // the comparison below.
    shownLabels_.clear();
  }
  const StudentsLoaded* loaded = loadedStudentsOf(cubit_.state());
  // Without a loaded state the list is empty, which removes pills left from an earlier state.
  const QList<ActiveFilter> pills =
      loaded ? studentsActiveFilters(*loaded, l10n, cubit_, studentsSheetGroupOptions(groups_)) : QList<ActiveFilter>{};
  QStringList labels;
  for (const ActiveFilter& f : pills) labels << f.label;
  // Pills are replaced only when their texts differ, so a state change that affects no pill leaves
  // the bar untouched. Going from the grade "5" alone to "5" plus a status changes the list and
  // updates it. The second test catches a bar whose emptiness disagrees with the labels.
  if (labels != shownLabels_ || labels.isEmpty() != bar_->pills().isEmpty()) {
    shownLabels_ = labels;
    bar_->setFilters(pills);
  }
}

}  // namespace quorvi
