/*
 * Builds the search row, the filter button and the active filter pills for the groups list,
 * together with the sheet in which filters are chosen. Controls write to the GroupsCubit, and both
 * widgets read the result back from its state: GroupSearchFilter through onState() and refresh(),
 * GroupFilterSheet through rebuild(). Neither widget holds a filter value of its own, so the row
 * and an open sheet agree because they share one state. Both keep the cubit by reference, so it
 * has to outlive them.
 */
#include "features/groups/presentation/widgets/group_search_filter.h"

#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/groups_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

// Has no case for kGroupsFilterAll: refresh() tests for it before asking for a label, and the
// sheet gives that chip its own text.
QString groupTypeFilterLabel(const AppLocalizations& l10n, const QString& value) {
  if (value == u"online") return l10n.text(groups_texts::typeOnline);
  if (value == u"private_group") return l10n.text(groups_texts::typePrivateGroup);
  return l10n.text(groups_texts::typeCenter);
}

QString groupPaymentFilterLabel(const AppLocalizations& l10n, const QString& value) {
  if (value == u"per_session") return l10n.text(groups_texts::payPerSession);
  if (value == u"specific_sessions") return l10n.text(groups_texts::paySpecific);
  return l10n.text(groups_texts::payMonthly);
}

// refresh() adds a pill under the same three conditions, so the number on the button equals the
// number of pills. With payment "monthly", every type and grade "7" the result is 2. A new filter
// has to be added in both places.
int groupActiveFilterCount(const GroupsLoaded& loaded) {
  int count = 0;
  if (loaded.filterPaymentType != kGroupsFilterAll) ++count;
  if (loaded.filterType != kGroupsFilterAll) ++count;
  // An unset grade and an empty one both mean that no grade filter is active.
  if (loaded.filterGrade && !loaded.filterGrade->isEmpty()) ++count;
  return count;
}

namespace {

// Leaves the search query as it is. The grade is cleared with nullopt, while the other two filters
// go back to kGroupsFilterAll.
void clearGroupFilters(GroupsCubit& cubit) {
  cubit.filterByPaymentType(kGroupsFilterAll.toString());
  cubit.filterByType(kGroupsFilterAll.toString());
  cubit.filterByGrade(std::nullopt);
}

}  // namespace

// ---- Search block ------------------------------------------------------------

GroupSearchFilter::GroupSearchFilter(GroupsCubit& cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
  setObjectName(QStringLiteral("GroupSearchFilter"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  // The hint stays empty here because it depends on the language; refresh() fills it in, as it
  // does the button's label and count.
  search_ = new AppSearchField(QString(), [this](const QString& text) { cubit_.search(text); }, this);
  trigger_ = new FilterTriggerButton({HugeIcons::filterHorizontal, QString(), 0, [this] {
                                        showGroupFilterSheet(this, cubit_);
                                      }},
                                     this);
  trigger_->setObjectName(QStringLiteral("groups-filter-trigger"));
  row->addWidget(search_, 1);
  row->addWidget(trigger_);
  column->addLayout(row);
  // A placeholder without texts. It has no barLanguage property, which reads back as an empty
  // string, so any non-empty locale name makes refresh() replace it with a translated bar.
  bar_ = new ActiveFiltersBar({{}, QString(), [this] { clearFilters(); }, QString()}, this);
  column->addWidget(bar_);

  // A widget created over a list that already has a query starts with that query in its field.
  if (const GroupsLoaded* loaded = loadedGroupsOf(cubit_.state());
      loaded && loaded->searchQuery && !loaded->searchQuery->isEmpty()) {
    search_->lineEdit()->setText(*loaded->searchQuery);
  }
  // Seeds what onState() compares with. Without it the first loaded state after construction would
  // look like a fresh load, and a changed query in it would not reach the field.
  if (const GroupsLoaded* loaded = loadedGroupsOf(cubit_.state())) {
    lastLoaded_ = true;
    lastQuery_ = loaded->searchQuery;
  }
  cubit_.listen(this, [this](const GroupsState& next) { onState(next); });
  refresh();
}

// Copies the query into the field only when it changed between two loaded states. A list that goes
// through a state that is not loaded keeps the typed text.
void GroupSearchFilter::onState(const GroupsState& next) {
  const GroupsLoaded* after = loadedGroupsOf(next);
  const bool bothLoaded = lastLoaded_ && after;
  const bool queryChanged = bothLoaded && lastQuery_ != after->searchQuery;
  // Stored before the field is touched, so that a state set off by setText() would be compared
  // with the new query, not the old one.
  lastLoaded_ = after != nullptr;
  lastQuery_ = after ? after->searchQuery : std::nullopt;
  if (queryChanged) {
    const QString query = after->searchQuery.value_or(QString());
    // After typing "ab" the state's query is "ab" too, and the field is left alone; setText()
    // would throw the cursor to the end. If the query is reset elsewhere, the empty string differs
    // from "ab" and the field is emptied.
    if (search_->lineEdit()->text() != query) {
      search_->lineEdit()->setText(query);
      search_->lineEdit()->setCursorPosition(int(query.size()));
    }
  }
  refresh();
}

void GroupSearchFilter::clearFilters() { clearGroupFilters(cubit_); }

// Brings texts, count and pills in line with the language and the cubit's state. It runs on
// construction, on each state and on a language change, so the setters sit behind comparisons that
// skip unchanged values.
void GroupSearchFilter::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  if (const QString hint = l10n.text(groups_texts::searchHint); search_->lineEdit()->placeholderText() != hint) {
    search_->setHintText(hint);
  }
  if (const QString label = l10n.text(groups_texts::filters); trigger_->label() != label) trigger_->setLabel(label);
  const GroupsLoaded* loaded = loadedGroupsOf(cubit_.state());
  // While nothing is loaded the widget hides and keeps its old pills; the next loaded state
  // updates them before they matter again.
  setVisible(loaded != nullptr);
  if (!loaded) return;
  if (const int count = groupActiveFilterCount(*loaded); trigger_->activeCount() != count) {
    trigger_->setActiveCount(count);
  }
  QList<ActiveFilter> pills;
  // Pill callbacks hold a QPointer, so one that runs after this widget is gone does nothing.
  QPointer<GroupSearchFilter> self(this);
  // Removing a pill only resets its filter in the cubit; the pill itself disappears when the new
  // state comes back through refresh().
  if (loaded->filterPaymentType != kGroupsFilterAll) {
    pills.append({groupPaymentFilterLabel(l10n, loaded->filterPaymentType), [self] {
                    if (self) self->cubit_.filterByPaymentType(kGroupsFilterAll.toString());
                  }});
  }
  if (loaded->filterType != kGroupsFilterAll) {
    pills.append({groupTypeFilterLabel(l10n, loaded->filterType), [self] {
                    if (self) self->cubit_.filterByType(kGroupsFilterAll.toString());
                  }});
  }
  if (loaded->filterGrade && !loaded->filterGrade->isEmpty()) {
    pills.append({*loaded->filterGrade, [self] {
                    if (self) self->cubit_.filterByGrade(std::nullopt);
                  }});
  }
  // The bar keeps its texts from its construction: a new language gets a
  // new bar, anything else only new pills.
  const QString clearAll = l10n.text(groups_texts::clearAll);
  if (bar_->property("barLanguage").toString() != l10n.localeName()) {
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(layout());
    auto* bar = new ActiveFiltersBar({{}, clearAll, [self] {
                                        if (self) self->clearFilters();
                                      },
                                      l10n.text(groups_texts::removeFilter)},
                                     this);
    bar->setProperty("barLanguage", l10n.localeName());
    // replaceWidget() hands back the old layout item, which the caller must delete; that does not
    // delete the bar. The bar goes through deleteLater(), because refresh() can be reached from a
    // callback of one of its own pills.
    delete column->replaceWidget(bar_, bar);
    bar_->hide();
    bar_->deleteLater();
    bar_ = bar;
  }
  QStringList labels;
  for (const ActiveFilter& f : pills) labels << f.label;
  // Labels stand in for the pills, whose callbacks cannot be compared. A new bar has no barPills
  // property, which reads as an empty list, so any label fills it.
  if (bar_->property("barPills").toStringList() != labels || labels.isEmpty() != bar_->pills().isEmpty()) {
    bar_->setProperty("barPills", labels);
    bar_->setFilters(pills);
  }
}

void GroupSearchFilter::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refresh();
  QWidget::changeEvent(event);
}

// ---- Filter sheet ------------------------------------------------------------

std::vector<std::pair<QString, int>> GroupFilterSheet::gradeCounts(const std::vector<StudentGroup>& groups) {
  // A vector with a linear search, not a map, keeps the grades in order of first occurrence, which
  // the stable sort then preserves for ties. Grades "7", " 8", "8 ", "9" and one unset give 7:1,
  // 8:2, 9:1, sorted to 8, 7, 9.
  std::vector<std::pair<QString, int>> counts;
  for (const StudentGroup& g : groups) {
    if (!g.grade) continue;
    const QString grade = g.grade->trimmed();
    if (grade.isEmpty()) continue;
    auto it = std::ranges::find_if(counts, [&](const auto& c) { return c.first == grade; });
    if (it == counts.end()) {
      counts.emplace_back(grade, 1);
    } else {
      ++it->second;
    }
  }
  std::ranges::stable_sort(counts, [](const auto& a, const auto& b) { return a.second > b.second; });
  return counts;
}

GroupFilterSheet::GroupFilterSheet(GroupsCubit& cubit, QWidget* parent) : QWidget(parent), cubit_(cubit) {
  setObjectName(QStringLiteral("GroupFilterSheet"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  cubit_.listen(this, [this](const GroupsState&) { rebuild(); });
  rebuild();
}

void GroupFilterSheet::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) rebuild();
  QWidget::changeEvent(event);
}

// Replaces the whole content instead of updating chips. The old content is hidden at once, since
// deleteLater() waits for the event loop and both would show until then; deleting it directly
// could destroy the chip whose click led here. Without a loaded list the sheet stays empty.
void GroupFilterSheet::rebuild() {
  if (content_) {
    content_->hide();
    content_->deleteLater();
    content_ = nullptr;
  }
  const GroupsLoaded* loaded = loadedGroupsOf(cubit_.state());
  if (!loaded) return;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Callbacks copy this pointer instead of capturing the sheet, so they depend only on the cubit
  // being alive.
  GroupsCubit* cubit = &cubit_;
  const int active = groupActiveFilterCount(*loaded);

  auto* body = new QWidget;
  auto* sections = new QVBoxLayout(body);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(0);

  // One chip per value; `current` is the state's value.
  auto chipRow = [&](const QList<std::pair<QString, QString>>& choices, const QString& current,
                     const std::function<void(const QString&)>& choose, const QList<KitIcon>& icons) {
    QList<QWidget*> chips;
    // Stays empty when the current value matches none of the choices.
    std::optional<int> selected;
    for (int i = 0; i < choices.size(); ++i) {
      const QString value = choices[i].first;
      if (value == current) selected = i;
      // `choose` and `value` are copied into the callback, as both are gone by the time the chip
      // is tapped. The icon list may be shorter than the choices; the remaining chips get an empty
      // KitIcon.
      auto* chip = new FilterChoiceChip(
          {choices[i].second, value == current, [choose, value] { choose(value); }, std::nullopt,
           i < icons.size() ? icons[i] : KitIcon()});
      chip->setObjectName(QStringLiteral("group-filter-") + (value.isEmpty() ? QStringLiteral("all-grades") : value));
      chips << chip;
    }
    return new FilterChipRow(chips, selected);
  };

  const QString all = kGroupsFilterAll.toString();
  // Icons pair with choices by position: the leading empty KitIcon belongs to the "all" chip and
  // puts calendar03 on "monthly".
  sections->addWidget(new FilterSection(
      l10n.text(groups_texts::billingType), QuorviGlyph::receipt,
      chipRow({{all, l10n.text(groups_texts::all)},
               {QStringLiteral("monthly"), groupPaymentFilterLabel(l10n, QStringLiteral("monthly"))},
               {QStringLiteral("per_session"), groupPaymentFilterLabel(l10n, QStringLiteral("per_session"))},
               {QStringLiteral("specific_sessions"), groupPaymentFilterLabel(l10n, QStringLiteral("specific_sessions"))}},
              loaded->filterPaymentType, [cubit](const QString& v) { cubit->filterByPaymentType(v); },
              {KitIcon(), HugeIcons::calendar03, HugeIcons::money01, HugeIcons::checkList})));
  sections->addWidget(new FilterSectionGap);
  sections->addWidget(new FilterSection(
      l10n.text(groups_texts::sessionType), QuorviGlyph::schedule,
      chipRow({{all, l10n.text(groups_texts::all)},
               {QStringLiteral("center"), groupTypeFilterLabel(l10n, QStringLiteral("center"))},
               {QStringLiteral("online"), groupTypeFilterLabel(l10n, QStringLiteral("online"))},
               {QStringLiteral("private_group"), groupTypeFilterLabel(l10n, QStringLiteral("private_group"))}},
              loaded->filterType, [cubit](const QString& v) { cubit->filterByType(v); }, {})));

  // Counted over all loaded groups, not the filtered ones, so choosing a filter does not change
  // the numbers. When no group has a grade the whole section is left out.
  const auto grades = gradeCounts(loaded->groups);
  if (!grades.empty()) {
    const QString currentGrade = loaded->filterGrade.value_or(QString());
    QList<QWidget*> chips;
    std::optional<int> selected;
    auto* allChip = new FilterChoiceChip(
        {l10n.text(groups_texts::allGrades), currentGrade.isEmpty(), [cubit] { cubit->filterByGrade(std::nullopt); }});
    allChip->setObjectName(QStringLiteral("group-filter-all-grades"));
    chips << allChip;
    for (const auto& [grade, count] : grades) {
      // The size before appending is the index of the coming chip: the all-grades chip is 0, so
      // the first grade is 1.
      if (grade == currentGrade) selected = int(chips.size());
      auto* chip = new FilterChoiceChip(
          {grade, grade == currentGrade, [cubit, g = grade] { cubit->filterByGrade(g); }, count});
      chip->setObjectName(QStringLiteral("group-filter-grade-") + grade);
      chips << chip;
    }
    sections->addWidget(new FilterSectionGap);
    sections->addWidget(
        new FilterSection(l10n.text(groups_texts::grade), QuorviGlyph::grade, new FilterChipRow(chips, selected)));
  }

  FilterSheetScaffold::Config config;
  config.title = l10n.text(groups_texts::filterTitle);
  // With no active filter the sheet gets neither subtitle nor reset button text.
  if (active > 0) {
    config.subtitle = l10n.pluralWestern(groups_texts::activeFilters, active);
    config.resetLabel = l10n.text(groups_texts::clearAll);
    config.onReset = [cubit] { clearGroupFilters(*cubit); };
  }
  config.glyph = QuorviGlyph::filter;
  config.child = body;
  // Shows how many groups the current filters leave; as each state rebuilds the sheet, the number
  // follows each choice.
  config.applyLabel = l10n.text(groups_texts::showGroups)
                          .replace(QStringLiteral("{count}"), QString::number(loaded->filteredGroups().size()));
  QPointer<GroupFilterSheet> self(this);
  // Only closes the sheet: the chips have already written their filters to the cubit.
  config.onApply = [self] {
    if (self) closeAppFilterSheet(self.data(), true);
  };
  auto* scaffold = new FilterSheetScaffold(std::move(config), this);
  content_ = scaffold;
  layout_->addWidget(scaffold);
}

// The factory holds the cubit by reference, so the cubit must still exist when the sheet is
// created and for as long as it is open.
AppDialogOverlay* showGroupFilterSheet(QWidget* context, GroupsCubit& cubit, std::function<void()> onClosed) {
  return showAppFilterSheet(
      context, [&cubit] { return static_cast<QWidget*>(new GroupFilterSheet(cubit)); }, std::move(onClosed));
}

}  // namespace quorvi
