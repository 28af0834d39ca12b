/*
 * Lists students' credit balances with a summary, a search field, a filter button and a sheet for
 * filtering and sorting. The cubit's state drives both the tab and the sheet: taps and typing
 * become cubit calls, and the listeners redraw from the new state. rebuild() picks one of three
 * stacked pages and, for the list page, groups the visible entries by currency into rows that the
 * model holds and the delegate paints. The delegate reads group names through a pointer into the
 * tab's Impl, so setGroups() refills that hash and repaints without touching the model. Widgets
 * must be built before the first rebuild(), which uses them without null checks.
 */
#include "features/finance/presentation/widgets/payments_tabs/credit_balances_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/finance/domain/entities/student_credit_ledger.h"
#include "features/finance/presentation/bloc/credit_balances_cubit.h"
#include "features/finance/presentation/widgets/common/finance_state_view.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_filter_bar.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "features/groups/domain/student_group.h"
#include "l10n/icu_plural_rules.h"

#include "features/finance/presentation/widgets/payments_tabs/payments_row_list_model.h"

#include "l10n/app_localizations.h"
#include "l10n/common_plural_forms.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QLocale>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <map>
#include <set>

namespace quorvi {

// Arabic has its own singular and dual wording, so counts 1 and 2 are spelled out with no digit,
// while other counts put the number first: 2 gives a phrase without a numeral, 5 starts with "5".
// English needs a special case only for 1.
QString creditPaymentCountText(int count, bool english) {
  const QString n = QString::number(count);
  if (english) return count == 1 ? QStringLiteral("1 payment has money left") : n + QStringLiteral(" payments have money left");
  if (count == 1) return QStringLiteral("دفعة واحدة بها رصيد متبقٍ");
  if (count == 2) return QStringLiteral("دفعتان بهما رصيد متبقٍ");
  return n + QStringLiteral(" دفعات بها رصيد متبقٍ");
}

// Amounts in different currencies are kept apart, and totals stay in the order their currencies
// first appear in `visible`. Entries A 100 EGP, A 20 USD and B 50 EGP give totals EGP 150 and USD
// 20 and a student count of 2. An empty input gives no totals and a count of zero.
CreditBalancesSummary creditBalancesSummary(const std::vector<StudentCreditSummary>& visible, bool english) {
  CreditBalancesSummary out;
  // A set, because a student with credit in two currencies has an entry for each but must be
  // counted once.
  std::set<QString> students;
  for (const auto& e : visible) {
    students.insert(e.studentId);
    auto it = std::ranges::find_if(out.totals, [&](const auto& t) { return t.first == e.currency; });
    if (it == out.totals.end()) out.totals.emplace_back(e.currency, e.availableCredit);
    else it->second += e.availableCredit;
  }
  // Western digits, as the sheet's other counts.
  out.studentCountText = (*lookupAppLocalizations(QLocale(english ? QLocale::English : QLocale::Arabic)))
                             ->pickPluralWestern(int(students.size()), common_plural_forms::kStudentsArabic,
                                                 {.one = u"{count} student", .other = u"{count} students"});
  return out;
}

namespace {

}  // namespace

// Named: the tab's parts, a type of the header, hold the model.
namespace credit_balances_tab_detail {

// A list item: a currency heading or one entry.
struct CreditListItem {
  // When true, only `currency` is filled and `entry` is default-constructed, so readers test this
  // flag before they use `entry`.
  bool heading = false;
  QString currency;
  StudentCreditSummary entry;
};

class CreditBalancesListModel final : public PaymentsRowListModel<CreditListItem> {
public:
  using PaymentsRowListModel::PaymentsRowListModel;

protected:
  QVariant rowData(const CreditListItem& item, int role) const override {
    // The key joins student and currency because one student can have a row under several
    // currencies; the student id alone would repeat. Headings answer with an empty key.
    if (role == Qt::UserRole)
      return item.heading ? QString() : QStringLiteral("credit-student-") + item.entry.studentId + u'-' + item.entry.currency;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
      if (item.heading) return item.currency;
      return item.entry.studentName + QStringLiteral(", ") + QString::number(item.entry.availableCredit) + u' ' +
             item.entry.currency;
    }
    return {};
  }
};

}  // namespace credit_balances_tab_detail

namespace {

using credit_balances_tab_detail::CreditBalancesListModel;
using credit_balances_tab_detail::CreditListItem;

// Paints straight from the model's items rather than through index roles. The model, the view and
// the name hash are borrowed, so they must stay at the same address for as long as rows are
// painted.
class CreditBalanceRowDelegate final : public QStyledItemDelegate {
public:
  CreditBalanceRowDelegate(CreditBalancesListModel* model, QWidget* view, const QHash<QString, QString>* names)
      : QStyledItemDelegate(view), model_(model), view_(view), names_(names) {}

  // An entry is a 96 pixel card plus an 8 pixel gap below it, which paint() takes off again;
  // change both together. Heights do not depend on the entry's content, so paint() elides or
  // leaves out text instead of growing the row.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    return model_->at(index.row()).heading ? QSize(200, 34) : QSize(200, 96 + 8);
  }

  // Positions are worked out as if for left-to-right and then mirrored by QStyle::visualRect, so
  // one set of numbers serves both directions. Every way out, including the early return for
  // headings, must restore the painter, since the view shares it between rows.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto& item = model_->at(index.row());
    const auto& scheme = AppTheme::current().scheme;
    const bool en = payments_tabs_ui::isEnglish(view_);
    const auto dir = view_->layoutDirection();
    const int align = Qt::AlignLeft | Qt::AlignVCenter;
    p->save();
    if (item.heading) {
      p->setFont(payments_tabs_ui::font(14, true));
      p->setPen(scheme.onSurfaceVariant);
      p->drawText(option.rect.adjusted(4, 0, -4, 0), align, item.currency);
      p->restore();
      return;
    }
    const auto& e = item.entry;
    const QRect card = option.rect.adjusted(0, 0, 0, -8);
    payments_tabs_ui::paintCard(*p, card, true);
    const QString amount = payments_tabs_ui::money(e.availableCredit, e.currency, view_);
    QFont af = payments_tabs_ui::font(15, true);
    // The amount is measured first and the text column gets what is left, so a long name is elided
    // instead of running under the money. With a card 400 wide and an amount 92 wide, aw is 100
    // and textWidth is 400 - 32 - 100 - 8 = 260.
    const int aw = QFontMetrics(af).horizontalAdvance(amount) + 8;
    const int textWidth = card.width() - 32 - aw - 8;
    // Gives the rectangle of one text line, `top` pixels below the card's edge. The lines start at
    // 8, 32, 50 and 68, and the last ends at 86, inside the 96 pixel card.
    auto line = [&](int top, int h) { return QStyle::visualRect(dir, card, QRect(card.left() + 16, card.top() + top, textWidth, h)); };
    QFont tf = payments_tabs_ui::font(15, true);
    p->setFont(tf);
    p->setPen(scheme.onSurface);
    p->drawText(line(8, 22), align, QFontMetrics(tf).elidedText(e.studentName, Qt::ElideRight, textWidth));
    QFont sf = payments_tabs_ui::font(12);
    p->setFont(sf);
    p->setPen(scheme.onSurfaceVariant);
    const QString latest = (en ? QStringLiteral("Latest payment: ") : QStringLiteral("آخر دفعة: ")) +
                           AppDateFormatter::date(payments_tabs_ui::languageCode(view_), e.latestPaymentAt);
    p->drawText(line(32, 18), align, latest);
    p->drawText(line(50, 18), align, creditPaymentCountText(e.contributingPaymentCount, en));
    // Shows at most two group names. Ids missing from the hash are skipped without using up a
    // place: g1, g9, g2, g3 with g9 unknown shows g1 and g2. If none is known, the line is left
    // out.
    QStringList groups;
    for (const auto& id : e.groupIds)
      if (names_->contains(id) && groups.size() < 2) groups << names_->value(id);
    if (!groups.isEmpty()) {
      p->setPen(scheme.primary);
      p->drawText(line(68, 18), align, QFontMetrics(sf).elidedText(groups.join(QStringLiteral(" • ")), Qt::ElideRight, textWidth));
    }
    // Uses the same `aw` as the text column, which keeps the two apart: in the 400 wide example
    // the text ends at 276 and the amount starts at 291.
    const QRect amountRect = QStyle::visualRect(dir, card, QRect(card.right() - aw - 8, card.top() + 20, aw, 24));
    p->setFont(af);
    p->setPen(scheme.primary);
    p->drawText(amountRect, Qt::AlignCenter, amount);
    // The chevron points to the end of the reading direction.
    const QRect chevron = QStyle::visualRect(dir, card, QRect(card.right() - aw / 2 - 18, card.top() + 50, 20, 20));
    p->setFont(MaterialIconPainter::font(18));
    p->setPen(scheme.onSurfaceVariant);
    p->drawText(chevron, Qt::AlignCenter, QString(QChar(dir == Qt::RightToLeft ? 0xe5cb : 0xe5cc)));
    p->restore();
  }

private:
  CreditBalancesListModel* model_;
  QWidget* view_;
  const QHash<QString, QString>* names_;
};

// The filter and sort sheet: a live view of the state holder.
class CreditBalancesFilterSheetContent final : public QWidget {
public:
  // Builds the controls once, with no chip selected; refresh() then sets selection, counts and
  // button texts from the state. `cubit` is kept as a pointer, also inside the tap handlers, so it
  // must outlive the sheet.
  CreditBalancesFilterSheetContent(CreditBalancesCubit& cubit, std::vector<StudentGroup> groups) : cubit_(&cubit) {
    const bool en = payments_tabs_ui::isEnglish(this);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    QList<GroupFilterOption> options;
    for (const auto& g : groups) options.append({g.id, g.name});
    dropdown_ = new GroupFilterDropdown({.groups = options, .selectedGroupId = cubit.state().groupId,
                                         .onChanged = [c = cubit_](std::optional<QString> id) { c->filterByGroup(id); },
                                         .allLabel = en ? QStringLiteral("All groups") : QStringLiteral("كل المجموعات")});
    col->addWidget(new FilterSection(en ? QStringLiteral("Filter by group") : QStringLiteral("فلترة حسب المجموعة"),
                                     QuorviGlyph::groups, dropdown_));
    // With fewer than two currencies there is nothing to choose between, so the section is left
    // out. The chips come from the state at opening; later changes alter which one is selected,
    // not which ones exist.
    const QStringList currencies = cubit.state().currencies();
    if (currencies.size() >= 2) {
      col->addWidget(new FilterSectionGap);
      QList<QWidget*> chips;
      auto* all = new FilterChoiceChip({.label = en ? QStringLiteral("All currencies") : QStringLiteral("كل العملات"),
                                        .selected = false,
                                        .onTap = [c = cubit_] { c->filterByCurrency(std::nullopt); }});
      // The empty value stands for "no currency filter" and matches what refresh() compares with
      // when the state holds no currency.
      all->setProperty("value", QString());
      chips << all;
      for (const auto& code : currencies) {
        auto* chip = new FilterChoiceChip({.label = code, .selected = false,
                                           .onTap = [c = cubit_, code] { c->filterByCurrency(code); }});
        chip->setProperty("value", code);
        chips << chip;
      }
      // The cast holds because only FilterChoiceChip objects were put in `chips`, which is typed
      // as QWidget* for the chip row.
      for (auto* w : chips) currencyChips_ << static_cast<FilterChoiceChip*>(w);
      col->addWidget(new FilterSection(en ? QStringLiteral("Currency") : QStringLiteral("العملة"), QuorviGlyph::coins,
                                       new FilterChipRow(chips)));
    }
    col->addWidget(new FilterSectionGap);
    QList<QWidget*> sortChips;
    const std::pair<CreditBalancesSort, QString> sorts[4] = {
        {CreditBalancesSort::highest, en ? QStringLiteral("Highest Amount") : QStringLiteral("أعلى مبلغ")},
        {CreditBalancesSort::lowest, en ? QStringLiteral("Lowest Amount") : QStringLiteral("أقل مبلغ")},
        {CreditBalancesSort::newest, en ? QStringLiteral("Newest") : QStringLiteral("الأحدث")},
        {CreditBalancesSort::studentName, en ? QStringLiteral("Student Name") : QStringLiteral("اسم الطالب")}};
    for (const auto& [sort, label] : sorts) {
      auto* chip = new FilterChoiceChip({.label = label, .selected = false,
                                         .onTap = [c = cubit_, s = sort] { c->changeSort(s); }});
      // The enum is stored as an int so that refresh() can find the selected chip by comparing it
      // with the state's sort.
      chip->setProperty("value", int(sort));
      sortChips << chip;
      sortChips_ << chip;
    }
    col->addWidget(new FilterSection(en ? QStringLiteral("Sort by") : QStringLiteral("ترتيب حسب"), QuorviGlyph::sort,
                                     new FilterChipRow(sortChips)));
    scaffold_ = new FilterSheetScaffold({.title = en ? QStringLiteral("Filter & sort") : QStringLiteral("التصفية والترتيب"),
                                         .child = content});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    // Comes after the dropdown, chips and scaffold are made, because refresh() dereferences them.
    // The direct call afterwards shows the current state without waiting for a change.
    sub_ = cubit.listen([this](const CreditBalancesState&) { refresh(); });
    refresh();
  }

private:
  // Tapping a chip does not select it here: the tap goes to the cubit, and the selection follows
  // when the new state arrives. That keeps the controls in step with filters changed elsewhere,
  // such as by "Clear all".
  void refresh() {
    const auto& s = cubit_->state();
    const bool en = payments_tabs_ui::isEnglish(this);
    dropdown_->setSelectedGroupId(s.groupId);
    for (auto* chip : currencyChips_) chip->setSelected(chip->property("value").toString() == s.currency.value_or(QString()));
    for (auto* chip : sortChips_) chip->setSelected(chip->property("value").toInt() == int(s.sort));
    // Ranges from 0 to 2. The sort order is not counted, so a chosen group with a changed sort
    // gives 1, and a changed sort alone gives 0 and an empty reset handler.
    const int count = int(s.groupId.has_value()) + int(s.currency.has_value());
    scaffold_->header()->setSubtitle(paymentsActiveFilterCountText(count, en));
    scaffold_->header()->setReset(en ? QStringLiteral("Clear all") : QStringLiteral("مسح الكل"),
                                  count > 0 ? std::function<void()>([c = cubit_] { c->clearFilters(); })
                                            : std::function<void()>());
    // Counts entries, not students: one student with credit in two currencies adds two. The
    // filters already took effect when tapped, so the button below only closes the sheet.
    const QString n = QString::number(s.visibleEntries().size());
    scaffold_->setApply(en ? QStringLiteral("Show ") + n + QStringLiteral(" results")
                           : QStringLiteral("عرض ") + n + QStringLiteral(" نتيجة"),
                        [this] { closeAppFilterSheet(this, true); });
  }

  CreditBalancesCubit* cubit_;
  GroupFilterDropdown* dropdown_ = nullptr;
  QList<FilterChoiceChip*> currencyChips_;
  QList<FilterChoiceChip*> sortChips_;
  FilterSheetScaffold* scaffold_ = nullptr;
  // Declared last, so it is destroyed before the other fields that its callback reads through
  // refresh().
  Subscription sub_;
};

}  // namespace

// The factory holds its own copy of `groups` but only a reference to `cubit`, so the cubit must
// live at least as long as the sheet. A later setGroups() on the tab does not reach a sheet
// already open.
AppDialogOverlay* showCreditBalancesFilterSheet(QWidget* context, CreditBalancesCubit& cubit,
                                                const std::vector<StudentGroup>& groups) {
  return showAppFilterSheet(context, [&cubit, groups] { return new CreditBalancesFilterSheetContent(cubit, groups); });
}

// The cubit is borrowed and the widgets belong to their Qt parents; deleting this struct frees
// neither.
struct CreditBalancesTab::Impl {
  CreditBalancesCubit* cubit = nullptr;
  std::vector<StudentGroup> groups;
  // The delegate holds this hash's address, so it is cleared and refilled in place, never swapped
  // for another object.
  QHash<QString, QString> groupNames;
  OpenHandler onOpen;
  QStackedLayout* stack = nullptr;
  CircularSpinner* loading = nullptr;
  QWidget* errorHost = nullptr;
  QWidget* listPage = nullptr;
  QWidget* summary = nullptr;
  AppSearchField* search = nullptr;
  FilterTriggerButton* filters = nullptr;
  QListView* list = nullptr;
  CreditBalancesListModel* model = nullptr;
  QWidget* emptyHost = nullptr;
  // Written by rebuild() to name what is on show: "loading", "error", "list", "empty" or
  // "noResults".
  QString mode;
  Subscription sub;
};

// Creates every widget once; later changes refill or show and hide them. The order at the end
// matters: setGroups() needs the list view, and rebuild() needs all of it.
CreditBalancesTab::CreditBalancesTab(CreditBalancesCubit& cubit, std::vector<StudentGroup> groups, OpenHandler onOpen,
                                     QWidget* parent)
    : QWidget(parent), impl_(new Impl) {
  impl_->cubit = &cubit;
  impl_->onOpen = std::move(onOpen);
  // Pages are addressed by position in rebuild(): 0 is the spinner, 1 the error, 2 the list.
  // Adding them in another order would show the wrong page.
  impl_->stack = new QStackedLayout(this);
  impl_->loading = new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke);
  auto* loadingPage = new QWidget;
  auto* lp = new QVBoxLayout(loadingPage);
  lp->addWidget(impl_->loading, 0, Qt::AlignCenter);
  impl_->stack->addWidget(loadingPage);
  impl_->errorHost = new QWidget;
  // The host starts with an empty layout because creditTabReplace() works on the layout it finds
  // and does not create one.
  new QVBoxLayout(impl_->errorHost);
  impl_->stack->addWidget(impl_->errorHost);

  impl_->listPage = new QWidget;
  auto* col = new QVBoxLayout(impl_->listPage);
  col->setContentsMargins(16, 12, 16, 0);
  col->setSpacing(12);
  impl_->summary = new QWidget;
  // The style sheet set in rebuild() selects by this object name, so the two strings must stay
  // equal.
  impl_->summary->setObjectName(QStringLiteral("credit-balances-summary"));
  impl_->summary->setAttribute(Qt::WA_StyledBackground, true);
  new QHBoxLayout(impl_->summary);
  col->addWidget(impl_->summary);
  auto* searchRow = new QHBoxLayout;
  impl_->search = new AppSearchField({}, [this](const QString& text) { impl_->cubit->search(text); });
  // Seeds the field from the state, so that it agrees with the list when the cubit already holds a
  // query.
  impl_->search->lineEdit()->setText(cubit.state().searchQuery);
  // The groups are read when the button is tapped, so each opening gets the latest ones. The count
  // starts at zero and is set by rebuild().
  impl_->filters = new FilterTriggerButton({.icon = MaterialIcon{0xe429}, .label = {}, .activeCount = 0,
                                            .onTap = [this] { showCreditBalancesFilterSheet(this, *impl_->cubit, impl_->groups); }});
  searchRow->addWidget(impl_->search, 1);
  searchRow->addWidget(impl_->filters);
  col->addLayout(searchRow);
  impl_->model = new CreditBalancesListModel(this);
  impl_->list = new QListView;
  impl_->list->setObjectName(QStringLiteral("credit-balances-scroll"));
  impl_->list->setModel(impl_->model);
  impl_->list->setFrameShape(QFrame::NoFrame);
  impl_->list->setSelectionMode(QAbstractItemView::NoSelection);
  impl_->list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  impl_->list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
  impl_->list->setItemDelegate(new CreditBalanceRowDelegate(impl_->model, impl_->list, &impl_->groupNames));
  // Headings are clickable as far as the view knows, so they are filtered out here. The handler
  // gets a copy of the entry, which stays valid even if opening it leads to a rebuild() that
  // replaces the rows.
  connect(impl_->list, &QListView::clicked, this, [this](const QModelIndex& index) {
    const auto& item = impl_->model->at(index.row());
    if (!item.heading && impl_->onOpen) impl_->onOpen(StudentCreditSummary(item.entry));
  });
  col->addWidget(impl_->list, 1);
  // Shares the space below the search row with the list: rebuild() shows one and hides the other,
  // so the search field stays usable when nothing matches.
  impl_->emptyHost = new QWidget;
  new QVBoxLayout(impl_->emptyHost);
  col->addWidget(impl_->emptyHost, 1);
  impl_->stack->addWidget(impl_->listPage);

  setGroups(std::move(groups));
  impl_->sub = cubit.listen([this](const CreditBalancesState&) { rebuild(); });
  rebuild();
}

// Runs before QWidget's destructor deletes the child widgets, so the subscription is destroyed
// while they still exist.
CreditBalancesTab::~CreditBalancesTab() { delete impl_; }

// A repaint is enough because names do not affect row height or order. If two groups share an id,
// the later name wins.
void CreditBalancesTab::setGroups(std::vector<StudentGroup> groups) {
  impl_->groups = std::move(groups);
  impl_->groupNames.clear();
  for (const auto& g : impl_->groups) impl_->groupNames.insert(g.id, g.name);
  impl_->list->viewport()->update();
}

QLineEdit* CreditBalancesTab::searchField() const { return impl_->search->lineEdit(); }
QString CreditBalancesTab::mode() const { return impl_->mode; }

namespace {
// Empties the host and puts `child` in, or leaves it empty for null. The old widget goes through
// deleteLater() because its own button can lead here: Retry calls load(), and a state change from
// that runs rebuild() while the click is still being handled.
void creditTabReplace(QWidget* host, QWidget* child) {
  auto* layout = host->layout();
  while (auto* item = layout->takeAt(0)) {
    if (auto* w = item->widget()) w->deleteLater();
    delete item;
  }
  if (child) layout->addWidget(child);
}
}  // namespace

// Redraws everything from the current state, on state changes and on language changes. Loading and
// error take over the page only while there are no entries, so a reload or a failed reload keeps
// the existing list on screen.
void CreditBalancesTab::rebuild() {
  const auto& s = impl_->cubit->state();
  const bool en = payments_tabs_ui::isEnglish(this);
  // Tested before the error, so a retry shows the spinner even if the state still carries the
  // previous message.
  if (s.isLoading && s.entries.empty()) {
    impl_->mode = QStringLiteral("loading");
    impl_->stack->setCurrentIndex(0);
    return;
  }
  if (s.errorMessage && s.entries.empty()) {
    impl_->mode = QStringLiteral("error");
    auto* c = impl_->cubit;
    creditTabReplace(impl_->errorHost,
                     new FinanceStateView(en ? QStringLiteral("Credit balances could not be loaded")
                                             : QStringLiteral("تعذر تحميل الأرصدة الزائدة"),
                                          {.message = *s.errorMessage,
                                           .actionLabel = en ? QStringLiteral("Retry") : QStringLiteral("إعادة المحاولة"),
                                           .onAction = [c] { c->load(); },
                                           .isError = true}));
    impl_->stack->setCurrentIndex(1);
    return;
  }
  impl_->stack->setCurrentIndex(2);
  const auto visible = s.visibleEntries();

  // Summary card: student count, then one total per currency.
  auto* summaryLayout = impl_->summary->layout();
  // takeAt() hands over ownership of the item, hence the manual delete. The trailing stretch has
  // no widget, so only its item is deleted.
  while (auto* item = summaryLayout->takeAt(0)) {
    if (auto* w = item->widget()) w->deleteLater();
    delete item;
  }
  static_cast<QHBoxLayout*>(summaryLayout)->setSpacing(24);
  ThemeApplier::followStyleSheet(impl_->summary, [](const AppTheme& t) { return QString(QStringLiteral("#credit-balances-summary{background:%1;border:1px solid %2;border-radius:16px;}")
                                    .arg(t.scheme.surfaceContainerLow.name(), t.scheme.outlineVariant.name())); });
  // Built from the visible entries, so count and totals follow the search and filters; with no
  // match the card shows zero students and no totals.
  const auto summary = creditBalancesSummary(visible, en);
  auto addSummary = [&](const QString& label, const QString& value) {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(payments_tabs_ui::label(label, 11, false, true));
    v->addWidget(payments_tabs_ui::label(value, 16, true));
    summaryLayout->addWidget(box);
  };
  addSummary(en ? QStringLiteral("Student count") : QStringLiteral("عدد الطلاب"), summary.studentCountText);
  for (const auto& [currency, total] : summary.totals)
    addSummary(en ? QStringLiteral("Total credit") : QStringLiteral("إجمالي الأرصدة"), payments_tabs_ui::money(total, currency, this));
  static_cast<QHBoxLayout*>(summaryLayout)->addStretch(1);

  impl_->search->setHintText(en ? QStringLiteral("Search for a student...") : QStringLiteral("ابحث عن طالب..."));
  impl_->filters->setToolTip(en ? QStringLiteral("Filters") : QStringLiteral("الفلاتر"));
  impl_->filters->setActiveCount(int(s.groupId.has_value()) + int(s.currency.has_value()));

  // The map sorts currencies by code, while push_back keeps the cubit's order inside each one. A
  // sort therefore ranks within a currency: USD 300, EGP 200, EGP 100 becomes EGP 200, EGP 100,
  // then USD 300.
  std::map<QString, std::vector<StudentCreditSummary>> byCurrency;
  for (const auto& e : visible) byCurrency[e.currency].push_back(e);
  std::vector<CreditListItem> items;
  for (const auto& [currency, entries] : byCurrency) {
    // Headings appear only when there are currencies to separate: three EGP entries give three
    // rows, and adding one USD entry gives six, two of them headings.
    if (byCurrency.size() >= 2) items.push_back({true, currency, {}});
    for (const auto& e : entries) items.push_back({false, currency, e});
  }
  // Done before the empty check, so a result with no entries also clears the old rows.
  impl_->model->setRows(std::move(items));

  if (!visible.empty()) {
    impl_->mode = QStringLiteral("list");
    impl_->list->show();
    impl_->emptyHost->hide();
    return;
  }
  impl_->list->hide();
  impl_->emptyHost->show();
  // Tells "no credit at all" from "the filters hide everything"; only the second offers a button
  // to clear them.
  if (s.entries.empty()) {
    impl_->mode = QStringLiteral("empty");
    creditTabReplace(impl_->emptyHost,
                     new FinanceStateView(en ? QStringLiteral("There are no credit balances right now")
                                             : QStringLiteral("لا توجد أرصدة زائدة حاليًا"),
                                          {.message = en ? QStringLiteral("Any extra student payments will appear here automatically.")
                                                         : QStringLiteral("أي مبالغ زائدة للطلاب ستظهر هنا تلقائيًا.")}));
  } else {
    impl_->mode = QStringLiteral("noResults");
    creditTabReplace(impl_->emptyHost,
                     new FinanceStateView(en ? QStringLiteral("No results match the current filters")
                                             : QStringLiteral("لا توجد نتائج مطابقة للفلاتر الحالية"),
                                          {.actionLabel = en ? QStringLiteral("Clear all") : QStringLiteral("مسح الكل"),
                                           .onAction = [this] {
                                             // The field is emptied here because rebuild() never
                                             // writes the query back into it; clearing the cubit
                                             // alone would leave the old text on show.
                                             impl_->search->lineEdit()->clear();
                                             impl_->cubit->clearAll();
                                           }}));
  }
}

void CreditBalancesTab::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are set in code, so a language switch needs a full rebuild(); the delegate looks up the
  // language each time it paints.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) rebuild();
}

}  // namespace quorvi
