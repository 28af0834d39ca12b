/*
 * Builds the filter sheet once and afterwards only brings it up to date. A tap on a chip or a
 * choice in the dropdown calls the payments cubit and changes nothing in the sheet itself; the
 * cubit's next state then reaches rebuild, which sets the selection, section visibility, result
 * count and header from it. Filters therefore take effect while the sheet is open, and the apply
 * button just closes it. The rows given at construction serve the count and the list of
 * currencies.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_filter_sheet.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/filters/group_filter_dropdown.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/domain/entities/finance_enums.h"
#include "l10n/app_localizations.h"
#include "features/finance/presentation/bloc/payments_management_cubit.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_student_filter_bar.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "features/groups/presentation/bloc/groups_cubit.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace quorvi {

namespace {

PaymentFilterOption<QString> filterSheetOption(const char* value, const QString& label) {
  return {QString::fromLatin1(value), label};
}

QString filterSheetPick(bool english, const char* en, const QString& ar) { return english ? QString::fromUtf8(en) : ar; }

// Two of the states carry groups: the loaded one and the one after a successful operation. Any
// other state gives an empty list, so the dropdown has no groups to offer until one of these two
// arrives.
std::vector<StudentGroup> filterSheetLoadedGroups(const GroupsState& state) {
  if (const auto* loaded = std::get_if<GroupsLoaded>(&state)) return loaded->groups;
  if (const auto* done = std::get_if<GroupOperationSuccess>(&state)) return done->groups;
  return {};
}

QLocale filterSheetLocale(bool english) {
  return english ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(QLocale::Arabic, QLocale::Egypt);
}

}  // namespace

// The first text of an option is the value sent to the cubit, the second is only shown. An empty
// value means no filter: the chip callback turns it into nullopt, and rebuild turns nullopt back
// into an empty text to find the "All" chip.
std::vector<PaymentFilterOption<QString>> PaymentsFilterOptions::methods(bool en) {
  return {filterSheetOption("", filterSheetPick(en, "All", QStringLiteral("الكل"))),
          filterSheetOption("cash", filterSheetPick(en, "Cash", QStringLiteral("نقدي"))),
          filterSheetOption("instapay", filterSheetPick(en, "InstaPay", QStringLiteral("إنستا باي"))),
          filterSheetOption("vodafone_cash", filterSheetPick(en, "Vodafone Cash", QStringLiteral("فودافون كاش"))),
          filterSheetOption("bank_transfer", filterSheetPick(en, "Bank transfer", QStringLiteral("تحويل بنكي")))};
}

// Here "all" is a value of its own and is sent as it stands, because the student type in the state
// is a plain text and not an optional.
std::vector<PaymentFilterOption<QString>> PaymentsFilterOptions::studentTypes(bool en) {
  return {filterSheetOption("all", filterSheetPick(en, "All", QStringLiteral("الكل"))),
          filterSheetOption("group", filterSheetPick(en, "Groups", QStringLiteral("مجموعات"))),
          filterSheetOption("individual", filterSheetPick(en, "Private", QStringLiteral("برايفت")))};
}

std::vector<PaymentFilterOption<QString>> PaymentsFilterOptions::categories(bool en) {
  return {filterSheetOption("", filterSheetPick(en, "All", QStringLiteral("الكل"))),
          filterSheetOption("subscription", filterSheetPick(en, "Monthly subscription", QStringLiteral("اشتراك شهري"))),
          filterSheetOption("session", filterSheetPick(en, "Session", QStringLiteral("حصة"))),
          filterSheetOption("private_session", filterSheetPick(en, "Private session", QStringLiteral("حصة برايفت"))),
          filterSheetOption("review", filterSheetPick(en, "Review", QStringLiteral("مراجعة"))),
          filterSheetOption("notebook", filterSheetPick(en, "Notebook", QStringLiteral("مذكرة"))),
          filterSheetOption("exam", filterSheetPick(en, "Exam", QStringLiteral("امتحان"))),
          filterSheetOption("registration_fee", filterSheetPick(en, "Registration fee", QStringLiteral("رسوم تسجيل"))),
          filterSheetOption("package", filterSheetPick(en, "Package", QStringLiteral("باقة"))),
          filterSheetOption("other", filterSheetPick(en, "Other", QStringLiteral("أخرى")))};
}

std::vector<PaymentFilterOption<QString>> PaymentsFilterOptions::billingModes(bool en) {
  return {filterSheetOption("", filterSheetPick(en, "All", QStringLiteral("الكل"))),
          filterSheetOption("monthly", filterSheetPick(en, "Monthly", QStringLiteral("شهري"))),
          filterSheetOption("per_session", filterSheetPick(en, "Per Session", QStringLiteral("بالحصة"))),
          filterSheetOption("prepaid_session_package",
                            filterSheetPick(en, "Prepaid session package", QStringLiteral("باقة حصص مدفوعة مقدمًا"))),
          filterSheetOption("postpaid_session_cycle", filterSheetPick(en, "Every N sessions", QStringLiteral("كل عدد حصص")))};
}

// The numbers are cast straight to PaymentStatusFilter, so they must keep in step with that enum:
// choosing "Partial" sends PaymentStatusFilter(2), and rebuild compares the state's filter as an
// int with the same numbers.
std::vector<PaymentFilterOption<int>> PaymentsFilterOptions::statuses(bool en) {
  return {{0, filterSheetPick(en, "All", QStringLiteral("الكل"))},
          {1, filterSheetPick(en, "Paid", QStringLiteral("مدفوعة"))},
          {2, filterSheetPick(en, "Partial", QStringLiteral("دفع جزئي"))},
          {3, filterSheetPick(en, "Pending", QStringLiteral("معلقة"))},
          {4, filterSheetPick(en, "Overdue", QStringLiteral("متأخرة"))}};
}

// ------------------------------------------------------------------ sheet

struct PaymentsFilterSheet::Impl {
  // The rows as they were when the sheet was made; later changes to the caller's list do not reach
  // the count.
  std::vector<PaymentRow> rows;
  PaymentsManagementCubit* cubit = nullptr;
  GroupsCubit* groups = nullptr;
  FilterSheetScaffold* scaffold = nullptr;
  // Both arrays are indexed by the integer value of Section. The section with value 0 gets no gap
  // widget, so gaps[0] stays null and has to be tested before use.
  QWidget* sections[9] = {};
  QWidget* gaps[9] = {};
  // Chip rows: each chip carries its option value in the "value" property.
  QList<FilterChoiceChip*> statusChips, billingChips, purposeChips, studentTypeChips, methodChips, currencyChips,
      monthChips, yearChips;
  FilterChoiceChip* dateAll = nullptr;
  FilterChoiceChip* dateChip = nullptr;
  QWidget* yearRow = nullptr;
  GroupFilterDropdown* groupDropdown = nullptr;
  QStringList currencies;
  Subscription stateSub;
  Subscription groupsSub;
};

namespace {

// Each chip gets its own copy of the callback and value. The value is also stored as a property,
// which filterSheetSelect later compares with the state, so the two must stay the same.
template <class T>
QList<FilterChoiceChip*> filterSheetChips(const std::vector<PaymentFilterOption<T>>& options,
                                          std::function<void(const T&)> onChoose) {
  QList<FilterChoiceChip*> chips;
  for (const auto& o : options) {
    auto* chip = new FilterChoiceChip({.label = o.label, .selected = false, .onTap = [onChoose, v = o.value] { onChoose(v); }});
    chip->setProperty("value", QVariant::fromValue(o.value));
    chips.append(chip);
  }
  return chips;
}

FilterChipRow* filterSheetRow(const QList<FilterChoiceChip*>& chips) {
  // A list of chip pointers does not convert to a list of widget pointers as a whole, so the
  // pointers are copied over one at a time.
  QList<QWidget*> widgets(chips.begin(), chips.end());
  return new FilterChipRow(widgets);
}

// Sets every chip in the row, on or off, so an earlier selection never lingers. When no chip
// carries the current value, the whole row ends up unselected.
template <class T>
void filterSheetSelect(const QList<FilterChoiceChip*>& chips, const T& current) {
  for (auto* chip : chips) chip->setSelected(chip->property("value").value<T>() == current);
}

std::optional<QString> filterSheetEmptyToNull(const QString& v) {
  return v.isEmpty() ? std::nullopt : std::optional<QString>(v);
}

}  // namespace

// Controls are made unselected, and in part without labels, then filled by the rebuild at the end.
// The chip callbacks keep a plain pointer to the cubit, so the cubit must outlive the sheet.
PaymentsFilterSheet::PaymentsFilterSheet(std::vector<PaymentRow> rows, PaymentsManagementCubit& cubit,
                                         GroupsCubit* groups, QWidget* parent)
    : QWidget(parent), impl_(new Impl) {
  impl_->rows = std::move(rows);
  impl_->cubit = &cubit;
  impl_->groups = groups;
  // The set drops duplicates and sorts: rows in USD, EGP and USD give EGP, USD.
  std::set<QString> codes;
  for (const auto& r : impl_->rows) codes.insert(r.currency);
  for (const auto& c : codes) impl_->currencies << c;

  const bool en = payments_tabs_ui::isEnglish(this);
  auto* c = &cubit;
  auto* content = new QWidget;
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  // The layout follows the order of the calls below, while rebuild walks the arrays in Section
  // order to find the first visible one. The two orders must agree, or the wrong section loses its
  // gap.
  auto add = [&](Section s, const QString& title, QuorviGlyph glyph, QWidget* child) {
    const int i = int(s);
    if (i > 0) {
      impl_->gaps[i] = new FilterSectionGap;
      col->addWidget(impl_->gaps[i]);
    }
    auto* section = new FilterSection(title, glyph, child);
    impl_->sections[i] = section;
    col->addWidget(section);
  };

  impl_->statusChips = filterSheetChips<int>(PaymentsFilterOptions::statuses(en), [c](const int& v) {
    c->changeStatusFilter(PaymentStatusFilter(v));
  });
  add(Section::status, filterSheetPick(en, "Status", QStringLiteral("الحالة")), QuorviGlyph::checklist,
      filterSheetRow(impl_->statusChips));
  impl_->billingChips = filterSheetChips<QString>(PaymentsFilterOptions::billingModes(en), [c](const QString& v) {
    c->changeBillingModeFilter(filterSheetEmptyToNull(v));
  });
  add(Section::billingType, filterSheetPick(en, "Billing Type", QStringLiteral("نظام الحساب")), QuorviGlyph::calculator,
      filterSheetRow(impl_->billingChips));
  impl_->purposeChips = filterSheetChips<QString>(PaymentsFilterOptions::categories(en), [c](const QString& v) {
    c->changeCategoryFilter(filterSheetEmptyToNull(v));
  });
  add(Section::purpose, filterSheetPick(en, "Payment Purpose", QStringLiteral("نوع الدفعة")), QuorviGlyph::receipt,
      filterSheetRow(impl_->purposeChips));
  impl_->studentTypeChips = filterSheetChips<QString>(PaymentsFilterOptions::studentTypes(en), [c](const QString& v) {
    c->changeStudentTypeFilter(v);
  });
  add(Section::studentType, filterSheetPick(en, "Student Type", QStringLiteral("نوع الطالب")), QuorviGlyph::students,
      filterSheetRow(impl_->studentTypeChips));

  impl_->groupDropdown = new GroupFilterDropdown(
      {.groups = {}, .selectedGroupId = std::nullopt,
       .onChanged = [c](std::optional<QString> id) { c->changeGroupFilter(id); },
       .allLabel = filterSheetPick(en, "All Groups", QStringLiteral("كل المجموعات"))});
  impl_->groupDropdown->setObjectName(QStringLiteral("payments-filter-group"));
  add(Section::group, filterSheetPick(en, "Group", QStringLiteral("المجموعة")), QuorviGlyph::groups, impl_->groupDropdown);

  // Period: "All" and the twelve months; the years only once a month is chosen.
  auto* period = new QWidget;
  auto* periodCol = new QVBoxLayout(period);
  periodCol->setContentsMargins(0, 0, 0, 0);
  periodCol->setSpacing(8);
  const QLocale locale = filterSheetLocale(en);
  const int currentYear = QDate::currentDate().year();
  {
    auto* all = new FilterChoiceChip({.label = filterSheetPick(en, "All", QStringLiteral("الكل")), .selected = false,
                                      .onTap = [c] { c->changePeriod(std::nullopt, std::nullopt); }});
    // 0 is no month number, so it can stand for "All"; rebuild uses the same 0 when the state has
    // no month. Tapping this chip clears the year along with the month.
    all->setProperty("value", 0);
    impl_->monthChips.append(all);
    for (int m = 1; m <= 12; ++m) {
      auto* chip = new FilterChoiceChip({.label = locale.standaloneMonthName(m, QLocale::LongFormat), .selected = false,
                                         .onTap = [c, m, currentYear] {
                                           // The year is read when the chip is tapped, not when it
                                           // is made. With 2028 chosen, tapping March sends 3 and
                                           // 2028; with no year chosen, it sends 3 and the current
                                           // year.
                                           c->changePeriod(m, c->state().periodYear.value_or(currentYear));
                                         }});
      chip->setProperty("value", m);
      impl_->monthChips.append(chip);
    }
    periodCol->addWidget(filterSheetRow(impl_->monthChips));
    // Five years, newest first: a current year of 2030 gives 2030 down to 2026. The chip stores
    // the number itself, since the label's digits depend on the language.
    for (int y = currentYear; y > currentYear - 5; --y) {
      const QString digits = ArabicNumerals::localize(QString::number(y), en ? u"en" : u"ar");
      auto* chip = new FilterChoiceChip({.label = digits, .selected = false, .onTap = [c, y] {
                                           c->changePeriod(c->state().periodMonth, y);
                                         }});
      chip->setProperty("value", y);
      impl_->yearChips.append(chip);
    }
    impl_->yearRow = filterSheetRow(impl_->yearChips);
    periodCol->addWidget(impl_->yearRow);
  }
  add(Section::period, filterSheetPick(en, "Period", QStringLiteral("الفترة")), QuorviGlyph::schedule, period);

  impl_->methodChips = filterSheetChips<QString>(PaymentsFilterOptions::methods(en), [c](const QString& v) {
    c->changeMethodFilter(filterSheetEmptyToNull(v));
  });
  add(Section::method, filterSheetPick(en, "Payment Method", QStringLiteral("طريقة الدفع")), QuorviGlyph::creditCard,
      filterSheetRow(impl_->methodChips));

  // Payment date: "All" and the range chip.
  impl_->dateAll = new FilterChoiceChip({.label = filterSheetPick(en, "All", QStringLiteral("الكل")), .selected = false,
                                         .onTap = [c] { c->changePaymentDateRange(std::nullopt, std::nullopt); }});
  // The guard turns null once the sheet is destroyed, so a late tap does not open a picker on a
  // dead parent.
  QPointer<PaymentsFilterSheet> self(this);
  impl_->dateChip = new FilterChoiceChip(
      {.label = {}, .selected = false,
       .onTap =
           [self, c] {
             if (!self) return;
             const auto& s = c->state();
             std::optional<PaymentDateRange> initial;
             // The picker starts from an earlier range only when both ends are set.
             if (s.paymentDateFrom && s.paymentDateTo) initial = PaymentDateRange{*s.paymentDateFrom, *s.paymentDateTo};
             const int year = QDate::currentDate().year();
             // In 2030 the picker allows 1 January 2020 to 31 December 2031. Its callback holds
             // the cubit and not the sheet, so a range can still be applied after the sheet is
             // gone.
             PaymentDateRangePicker::pick(self, QDate(year - 10, 1, 1), QDate(year + 1, 12, 31), initial,
                                          [c](std::optional<PaymentDateRange> range) {
                                            // No range leaves the present filter alone; clearing
                                            // it is the job of the "All" chip.
                                            if (range) c->changePaymentDateRange(range->start, range->end);
                                          });
           },
       .icon = MaterialIcon{0xe935}});
  impl_->dateChip->setObjectName(QStringLiteral("payments-filter-date"));
  add(Section::paymentDate, filterSheetPick(en, "Payment date", QStringLiteral("تاريخ الدفع")), QuorviGlyph::schedule,
      new FilterChipRow({impl_->dateAll, impl_->dateChip}));

  std::vector<PaymentFilterOption<QString>> currencyOptions{
      filterSheetOption("", filterSheetPick(en, "All", QStringLiteral("الكل")))};
  // Currency codes have no translation here, so the code is both value and label.
  for (const auto& code : impl_->currencies) currencyOptions.push_back({code, code});
  impl_->currencyChips = filterSheetChips<QString>(currencyOptions, [c](const QString& v) {
    c->changeCurrencyFilter(filterSheetEmptyToNull(v));
  });
  add(Section::currency, filterSheetPick(en, "Currency", QStringLiteral("العملة")), QuorviGlyph::coins,
      filterSheetRow(impl_->currencyChips));
  col->addStretch(1);

  // The apply label and action stay empty here because the label contains the result count;
  // rebuild supplies both.
  impl_->scaffold = new FilterSheetScaffold({.title = filterSheetPick(en, "Filters", QStringLiteral("الفلاتر")),
                                             .glyph = QuorviGlyph::filter,
                                             .child = content,
                                             .applyLabel = {},
                                             .onApply = {}});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(impl_->scaffold);

  // The subscriptions come after all controls are made, since rebuild uses sections, chips and
  // scaffold without testing them for null. Without a groups cubit there is nothing to listen to
  // and the dropdown stays without groups.
  impl_->stateSub = cubit.listen([this](const PaymentsManagementState&) { rebuild(); });
  if (groups) impl_->groupsSub = groups->listen([this](const GroupsState&) { rebuild(); });
  rebuild();
}

// Ends the two subscriptions, whose callbacks use this sheet, before the base class destroys the
// child widgets. The chips belong to the widget tree, so only the lists of pointers go with Impl.
PaymentsFilterSheet::~PaymentsFilterSheet() { delete impl_; }

AppDialogOverlay* PaymentsFilterSheet::open(QWidget* context, std::vector<PaymentRow> rows,
                                            PaymentsManagementCubit& cubit, GroupsCubit* groups,
                                            std::function<void()> onClosed) {
  // A lambda's captures are const, so the rows sit behind a shared pointer from which they can
  // still be moved. The factory can serve one sheet only: a second call would find the rows moved
  // away.
  auto shared = std::make_shared<std::vector<PaymentRow>>(std::move(rows));
  return showAppFilterSheet(
      context, [shared, &cubit, groups] { return new PaymentsFilterSheet(std::move(*shared), cubit, groups); },
      std::move(onClosed));
}

QStringList PaymentsFilterSheet::currencies() const { return impl_->currencies; }

// Which sections apply depends on the workspace mode, the student type and the currencies. In
// credits mode with one currency and student type "all", the result is student type, group, method
// and payment date. In outstanding mode with the same choices it is status, billing type, purpose,
// student type, group and period.
std::vector<PaymentsFilterSheet::Section> PaymentsFilterSheet::visibleSections() const {
  const auto& s = impl_->cubit->state();
  const auto mode = s.workspaceMode;
  const bool dues = mode == PaymentsWorkspaceMode::outstanding || mode == PaymentsWorkspaceMode::overdue;
  const bool notCredits = mode != PaymentsWorkspaceMode::credits;
  const bool money = mode == PaymentsWorkspaceMode::transactions || mode == PaymentsWorkspaceMode::credits;
  std::vector<Section> out;
  if (dues) out.push_back(Section::status);
  if (dues) out.push_back(Section::billingType);
  if (notCredits) out.push_back(Section::purpose);
  out.push_back(Section::studentType);
  // Private students are not picked by group, so this type hides the group section.
  if (s.studentTypeFilter != u"individual") out.push_back(Section::group);
  if (notCredits) out.push_back(Section::period);
  if (money) out.push_back(Section::method);
  if (money) out.push_back(Section::paymentDate);
  // With a single currency there is nothing to choose between.
  if (impl_->currencies.size() >= 2) out.push_back(Section::currency);
  return out;
}

int PaymentsFilterSheet::resultCount() const {
  // Counted over the month's rows, as the history list filters them.
  return int(impl_->cubit->state().visibleRows(impl_->rows).size());
}

QString PaymentsFilterSheet::headerText() const {
  return paymentsActiveFilterCountText(impl_->cubit->state().activeFilterCount(), payments_tabs_ui::isEnglish(this));
}

// The forms for one and two spell the number out in words in Arabic, so only the others insert the
// count. In English, 1 gives "Show 1 result" and 5 gives "Show 5 results".
QString PaymentsFilterSheet::buttonText() const {
  return AppLocalizations::of(this).pickPluralWestern(resultCount(),
                                                      {.one = u"عرض نتيجة واحدة",
                                                       .two = u"عرض نتيجتين",
                                                       .few = u"عرض {count} نتائج",
                                                       .other = u"عرض {count} نتيجة"},
                                                      {.one = u"Show 1 result", .other = u"Show {count} results"});
}

// Copies the cubit's state into the controls and never changes the cubit. It runs on every notice
// from either cubit, so a filter change made directly from here would call it again without end.
void PaymentsFilterSheet::rebuild() {
  const auto& s = impl_->cubit->state();
  const bool en = payments_tabs_ui::isEnglish(this);
  const auto visible = visibleSections();
  bool first = true;
  for (int i = 0; i < 9; ++i) {
    const bool shown = std::ranges::find(visible, Section(i)) != visible.end();
    impl_->sections[i]->setVisible(shown);
    // The first visible section gets no gap above it. In credits mode that is the student type, so
    // its gap is hidden while the gap of the group section below it is shown.
    if (impl_->gaps[i]) impl_->gaps[i]->setVisible(shown && !first);
    if (shown) first = false;
  }
  filterSheetSelect<int>(impl_->statusChips, int(s.statusFilter));
  // A null QString equals an empty one, so an unset filter selects the "All" chip, whose value is
  // empty. The purpose, method and currency rows rely on the same match.
  filterSheetSelect<QString>(impl_->billingChips, s.billingModeFilter.value_or(QString()));
  filterSheetSelect<QString>(impl_->purposeChips, s.categoryFilter.value_or(QString()));
  filterSheetSelect<QString>(impl_->studentTypeChips, s.studentTypeFilter);
  filterSheetSelect<QString>(impl_->methodChips, s.methodFilter.value_or(QString()));
  filterSheetSelect<QString>(impl_->currencyChips, s.currencyFilter.value_or(QString()));
  filterSheetSelect<int>(impl_->monthChips, s.periodMonth.value_or(0));
  // A state without a year selects the current year. The row is hidden until a month is chosen, so
  // this shows only beside a month.
  filterSheetSelect<int>(impl_->yearChips, s.periodYear.value_or(QDate::currentDate().year()));
  impl_->yearRow->setVisible(s.periodMonth.has_value());

  QList<GroupFilterOption> options;
  if (impl_->groups)
    for (const auto& g : filterSheetLoadedGroups(impl_->groups->state())) options.append({g.id, g.name});
  impl_->groupDropdown->setGroups(options);
  impl_->groupDropdown->setSelectedGroupId(s.groupFilter);

  const bool ranged = s.paymentDateFrom && s.paymentDateTo;
  impl_->dateAll->setSelected(!s.paymentDateFrom);
  impl_->dateChip->setSelected(ranged);
  if (ranged) {
    const QString lang = payments_tabs_ui::languageCode(this);
    // The formatter is given date-times, so each day is passed as its first moment.
    impl_->dateChip->setLabel(AppDateFormatter::weekdayShortMonthDay(lang, s.paymentDateFrom->startOfDay()) +
                              QStringLiteral(" – ") +
                              AppDateFormatter::weekdayShortMonthDay(lang, s.paymentDateTo->startOfDay()));
  } else {
    // Puts the plain title back, or the chip would keep showing a range that has been cleared.
    impl_->dateChip->setLabel(filterSheetPick(en, "Payment date", QStringLiteral("تاريخ الدفع")));
  }

  impl_->scaffold->header()->setSubtitle(headerText());
  auto* cubit = impl_->cubit;
  // The reset action is an empty function when no filter is active. When one is, it captures the
  // cubit pointer and not the sheet.
  impl_->scaffold->header()->setReset(filterSheetPick(en, "Clear all", QStringLiteral("مسح الكل")),
                                      s.hasActiveFilters() ? std::function<void()>([cubit] { cubit->clearFilters(); })
                                                           : std::function<void()>());
  // Set again on each pass because the count in the label changes with the filters.
  impl_->scaffold->setApply(buttonText(), [this] { closeAppFilterSheet(this, true); });
}

void PaymentsFilterSheet::changeEvent(QEvent* event) { QWidget::changeEvent(event); }

}  // namespace quorvi
