/*
 * Shows a search pill, a filter button and the active filters for a student list, and lets a sheet
 * edit the group type and group. Values travel in a loop: the owner supplies them through `Config`
 * or `setValues()`, `refresh()` redraws from `config_`, and user changes leave through the
 * handlers without being written to `config_`. The sheet works on its own `Selection` and returns
 * it on "Apply", after which `applySelection()` reports only what differs. A group id counts only
 * while its group is in the given list, so count, pills and sheet all read it through
 * `selectedGroupId()`.
 */
#include "features/finance/presentation/widgets/payments_tabs/payments_student_filter_bar.h"

#include "core/theme/app_theme.h"
#include "core/widgets/filters/filter_choice_chip.h"
#include "core/widgets/filters/filter_section.h"
#include "core/widgets/filters/filter_sheet_scaffold.h"
#include "core/widgets/filters/filter_trigger_button.h"
#include "core/widgets/forms/kit_flow_layout.h"
#include "core/widgets/icons/material_icon.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_tabs_ui.h"
#include "features/groups/domain/student_group.h"
#include "l10n/icu_plural_rules.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

// The values are language-independent keys that the bar stores, compares and reports; only the
// labels follow `english`. "all" is the no-filter key that `activeCount()`, the sheet and both
// `refresh()` methods test for literally, so it cannot be renamed here alone.
std::vector<std::pair<QString, QString>> paymentsGroupTypeOptions(bool english) {
  return {{QStringLiteral("all"), english ? QStringLiteral("All types") : QStringLiteral("كل الأنواع")},
          {QStringLiteral("center"), english ? QStringLiteral("Center") : QStringLiteral("سنتر")},
          {QStringLiteral("online"), english ? QStringLiteral("Online") : QStringLiteral("أونلاين")},
          {QStringLiteral("private_group"), english ? QStringLiteral("Private group") : QStringLiteral("مجموعة برايفت")},
          {QStringLiteral("private_student"), english ? QStringLiteral("Private") : QStringLiteral("برايفت")}};
}

// Arabic needs the plural category, since 1 and 2 are written as words without a digit. For
// example, 2 takes the dual form, 3 gives "3 فلاتر مفعّلة" and 11 falls to the default with "11
// فلترًا مفعّلًا". Zero and negative counts give an empty string.
QString paymentsActiveFilterCountText(int count, bool english) {
  if (count <= 0) return {};
  const QString n = QString::number(count);
  if (english) return count == 1 ? QStringLiteral("1 active filter") : n + QStringLiteral(" active filters");
  // Built on the first Arabic call and then reused; English returns before reaching it.
  static const IcuPluralRules arabic("ar");
  switch (arabic.select(count)) {
    case PluralCategory::one: return QStringLiteral("فلتر واحد مفعّل");
    case PluralCategory::two: return QStringLiteral("فلتران مفعّلان");
    case PluralCategory::few: return n + QStringLiteral(" فلاتر مفعّلة");
    default: return n + QStringLiteral(" فلترًا مفعّلًا");
  }
}

namespace {

// The rounded search pill: one tap target, no text input of its own.
class PaymentsSearchPill final : public QAbstractButton {
public:
  explicit PaymentsSearchPill(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("payments-search-button"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(48);
  }
  QSize sizeHint() const override { return {220, 48}; }
  QSize minimumSizeHint() const override { return {120, 48}; }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& scheme = AppTheme::current().scheme;
    QPainter p(this);
    payments_tabs_ui::paintRoundedSurface(p, QRectF(rect()), 24, scheme.surfaceContainerLowest, scheme.outlineVariant);
    const auto dir = layoutDirection();
    // Rectangles are laid out left to right and mirrored by `visualRect`. In a 220 px pill the
    // icon sits at x = 14, or at x = 182 when the layout runs right to left.
    const QRect icon = QStyle::visualRect(dir, rect(), QRect(14, 12, 24, 24));
    p.setFont(MaterialIconPainter::font(22));
    p.setPen(scheme.onSurfaceVariant);
    p.drawText(icon, Qt::AlignCenter, QString(QChar(0xe8b6)));
    // The text starts 8 px after the icon box, which ends at 38, and stops 14 px before the far
    // edge: at 220 px it is 160 px wide, from 46 to 206. Longer text is elided to that width.
    const QRect textRect = QStyle::visualRect(dir, rect(), QRect(46, 0, width() - 60, height()));
    QFont f = payments_tabs_ui::font(14);
    p.setFont(f);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(f).elidedText(text(), Qt::ElideRight, textRect.width()));
  }
};

// The sheet's local copy of the two filters; "Apply" hands it back.
class PaymentsStudentFilterSheetContent final : public QWidget {
public:
  PaymentsStudentFilterSheetContent(std::vector<StudentGroup> groups, PaymentsStudentFilterBar::Selection initial)
      : groups_(std::move(groups)), selection_(std::move(initial)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool en = payments_tabs_ui::isEnglish(this);
    content_ = new QWidget;
    auto* col = new QVBoxLayout(content_);
    col->setContentsMargins(0, 0, 0, 0);
    typeChips_ = new QWidget;
    auto* typeFlow = new KitFlowLayout(8, 8, typeChips_);
    for (const auto& [value, label] : paymentsGroupTypeOptions(en)) {
      // The key is copied into the callback because the option list lives only as long as this
      // loop, while the chip can be tapped much later.
      auto* chip = new FilterChoiceChip({.label = label, .selected = false, .onTap = [this, v = value] {
                                           selection_.groupType = v;
                                           refresh();
                                         }});
      // `refresh()` decides from this property whether the chip is selected, so it must hold the
      // same key that the tap stores.
      chip->setProperty("value", value);
      typeFlow->addWidget(chip);
    }
    col->addWidget(new FilterSection(en ? QStringLiteral("Group type") : QStringLiteral("نوع المجموعة"),
                                     QuorviGlyph::groups, typeChips_));
    // With no groups the section is left out and `groupChips_` stays null, which `refresh()`
    // checks for.
    if (!groups_.empty()) {
      col->addWidget(new FilterSectionGap);
      groupChips_ = new QWidget;
      auto* groupFlow = new KitFlowLayout(8, 8, groupChips_);
      // This chip deliberately carries no "value" property: `refresh()` takes the missing value as
      // "no group chosen" and selects the chip when `groupId` is absent.
      auto* all = new FilterChoiceChip({.label = en ? QStringLiteral("All groups") : QStringLiteral("كل المجموعات"),
                                        .selected = false,
                                        .onTap = [this] {
                                          selection_.groupId.reset();
                                          refresh();
                                        }});
      groupFlow->addWidget(all);
      for (const auto& g : groups_) {
        auto* chip = new FilterChoiceChip({.label = g.name, .selected = false, .onTap = [this, id = g.id] {
                                             selection_.groupId = id;
                                             refresh();
                                           }});
        chip->setProperty("value", g.id);
        groupFlow->addWidget(chip);
      }
      col->addWidget(new FilterSection(en ? QStringLiteral("Group") : QStringLiteral("المجموعة"), QuorviGlyph::groups,
                                       groupChips_));
    }
    // Only "Apply" passes `selection_` on. Until then every tap changes just this widget's copy,
    // and the bar's handlers are not called.
    scaffold_ = new FilterSheetScaffold({.title = en ? QStringLiteral("Filters") : QStringLiteral("الفلاتر"),
                                         .child = content_,
                                         .applyLabel = en ? QStringLiteral("Apply") : QStringLiteral("تطبيق"),
                                         .onApply = [this] { closeAppFilterSheet(this, selection_); }});
    layout->addWidget(scaffold_);
    // Must come last: it writes to the scaffold's header and walks the chips, and it gives the
    // chips their first selected state, as all are created unselected.
    refresh();
  }

  // The sheet's height is the scaffold's, which measures its scrolling body;
  // this holder's layout alone would take the body's plain size hint and
  // leave the chips that wrap under the foot of the sheet.
  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override { return scaffold_->heightForWidth(width); }

private:
  // True exactly when the count worked out in `refresh()` is above 0; a change to what counts as a
  // filter has to be made in both.
  [[nodiscard]] bool hasAny() const { return selection_.groupId.has_value() || selection_.groupType != u"all"; }

  // Brings chips, subtitle and reset action in line with `selection_`. Every change to
  // `selection_` after construction must be followed by this call, since the chips do not select
  // themselves here.
  void refresh() {
    const bool en = payments_tabs_ui::isEnglish(this);
    for (auto* chip : typeChips_->findChildren<FilterChoiceChip*>())
      chip->setSelected(chip->property("value").toString() == selection_.groupType);
    if (groupChips_) {
      for (auto* chip : groupChips_->findChildren<FilterChoiceChip*>()) {
        const QVariant v = chip->property("value");
        // An absent `groupId` never equals a string, so with no group chosen only the "All groups"
        // chip is selected.
        chip->setSelected(v.isValid() ? selection_.groupId == v.toString() : !selection_.groupId.has_value());
      }
    }
    // Ranges from 0 to 2: "online" with a group gives 2, "all" without a group gives 0 and so an
    // empty subtitle.
    const int count = int(selection_.groupId.has_value()) + int(selection_.groupType != u"all");
    scaffold_->header()->setSubtitle(paymentsActiveFilterCountText(count, en));
    if (hasAny()) {
      scaffold_->header()->setReset(en ? QStringLiteral("Clear all") : QStringLiteral("مسح الكل"), [this] {
        // The default `Selection` has no group and the type "all". This clears the sheet only; the
        // bar hears of it on "Apply".
        selection_ = {};
        refresh();
      });
    } else {
      scaffold_->header()->setReset(en ? QStringLiteral("Clear all") : QStringLiteral("مسح الكل"), {});
    }
  }

  std::vector<StudentGroup> groups_;
  PaymentsStudentFilterBar::Selection selection_;
  QWidget* content_ = nullptr;
  QWidget* typeChips_ = nullptr;
  // Null when the sheet was built without groups.
  QWidget* groupChips_ = nullptr;
  FilterSheetScaffold* scaffold_ = nullptr;
};

}  // namespace

// Builds the widgets with empty label, count and filters, then lets `refresh()` fill them from
// `config_`. That call needs `pill_`, `filterButton_` and `active_` to exist, so it stays at the
// end.
PaymentsStudentFilterBar::PaymentsStudentFilterBar(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->setSpacing(0);
  auto* line = new QHBoxLayout;
  line->setSpacing(10);
  auto* pill = new PaymentsSearchPill(this);
  connect(pill, &QAbstractButton::clicked, this, [this] {
    if (config_.onSearch) config_.onSearch();
  });
  pill_ = pill;
  filterButton_ = new FilterTriggerButton({.icon = MaterialIcon{0xe429}, .label = {}, .activeCount = 0,
                                           .onTap = [this] { openSheet(); }},
                                          this);
  filterButton_->setObjectName(QStringLiteral("payments-filter-button"));
  line->addWidget(pill_, 1);
  line->addWidget(filterButton_);
  layout->addLayout(line);
  const bool en = payments_tabs_ui::isEnglish(this);
  active_ = new ActiveFiltersBar({.filters = {},
                                  .clearAllLabel = en ? QStringLiteral("Clear all") : QStringLiteral("مسح الكل"),
                                  .onClearAll = {},
                                  .removeTooltip = en ? QStringLiteral("Remove filter") : QStringLiteral("إزالة الفلتر")},
                                 this);
  layout->addWidget(active_);
  refresh();
}

PaymentsStudentFilterBar::~PaymentsStudentFilterBar() = default;

// All three values are stored before the single `refresh()`, because the group id is looked up in
// the new list. Calls no handler, so an owner may call it in answer to one without causing a loop.
void PaymentsStudentFilterBar::setValues(std::vector<StudentGroup> groups, std::optional<QString> groupId,
                                         QString groupType) {
  config_.groups = std::move(groups);
  config_.groupId = std::move(groupId);
  config_.groupType = std::move(groupType);
  refresh();
}

std::optional<QString> PaymentsStudentFilterBar::selectedGroupId() const {
  // A group that is not (or no longer) loaded counts as no group.
  if (!config_.groupId) return std::nullopt;
  // With groups "g1" and "g2", a stored id "g7" yields no group. The stored id itself is left as
  // it is.
  const bool known = std::ranges::any_of(config_.groups, [&](const StudentGroup& g) { return g.id == *config_.groupId; });
  return known ? config_.groupId : std::nullopt;
}

// From 0 to 2; a group id missing from the list adds nothing, which keeps the number equal to the
// pills shown.
int PaymentsStudentFilterBar::activeCount() const {
  return int(config_.groupType != u"all") + int(selectedGroupId().has_value());
}

// From type "all" and group "g1", a result of "online" without a group calls both handlers, while
// an unchanged result calls neither. The group is compared after the type handler has run, so a
// `setValues()` made inside that handler is already taken into account.
void PaymentsStudentFilterBar::applySelection(const Selection& selection) {
  if (selection.groupType != config_.groupType && config_.onGroupTypeChanged) config_.onGroupTypeChanged(selection.groupType);
  if (selection.groupId != selectedGroupId() && config_.onGroupChanged) config_.onGroupChanged(selection.groupId);
}

QWidget* PaymentsStudentFilterBar::buildSheet(const std::vector<StudentGroup>& groups, Selection initial) {
  return new PaymentsStudentFilterSheetContent(groups, std::move(initial));
}

void PaymentsStudentFilterBar::openSheet() {
  // Uses the checked id, so a group that is not in the list opens the sheet on "All groups".
  const Selection initial{selectedGroupId(), config_.groupType};
  // The sheet gets copies, so a `setValues()` while it is open does not alter what it shows.
  auto groups = config_.groups;
  // The bar may be destroyed before the sheet's result arrives; the guarded pointer then reads
  // null and the result is dropped. An absent result changes nothing either.
  QPointer<PaymentsStudentFilterBar> self(this);
  showAppFilterSheet<Selection>(
      this, [groups, initial] { return buildSheet(groups, initial); },
      [self](std::optional<Selection> result) {
        if (self && result) self->applySelection(*result);
      });
}

void PaymentsStudentFilterBar::refresh() {
  const bool en = payments_tabs_ui::isEnglish(this);
  // The header knows the pill only as a `QWidget`, as its class is local to this file. The
  // constructor always stores a `PaymentsSearchPill`, which makes the cast valid.
  auto* pill = static_cast<QAbstractButton*>(pill_);
  pill->setText(en ? QStringLiteral("Search for a student") : QStringLiteral("ابحث عن طالب"));
  pill->setAccessibleName(pill->text());
  filterButton_->setLabel(en ? QStringLiteral("Filters") : QStringLiteral("الفلاتر"));
  filterButton_->setActiveCount(activeCount());
  QList<ActiveFilter> filters;
  if (config_.groupType != u"all") {
    // A type outside the option list still gets a removable pill, labelled with its raw key.
    QString label = config_.groupType;
    for (const auto& [value, text] : paymentsGroupTypeOptions(en))
      if (value == config_.groupType) label = text;
    filters.append({label, [this] {
                      if (config_.onGroupTypeChanged) config_.onGroupTypeChanged(QStringLiteral("all"));
                    }});
  }
  if (const auto id = selectedGroupId()) {
    const auto it = std::ranges::find_if(config_.groups, [&](const StudentGroup& g) { return g.id == *id; });
    // `it` is never the end here, because `selectedGroupId()` returns only ids found in this same
    // list.
    filters.append({it->name, [this] {
                      if (config_.onGroupChanged) config_.onGroupChanged(std::nullopt);
                    }});
  }
  active_->setFilters(filters);
  // Both handlers are called without comparing values, so one may be told of a filter that was
  // already clear. The group goes first here, unlike in `applySelection()`.
  active_->setOnClearAll([this] {
    if (config_.onGroupChanged) config_.onGroupChanged(std::nullopt);
    if (config_.onGroupTypeChanged) config_.onGroupTypeChanged(QStringLiteral("all"));
  });
  update();
}

// The pill, button and type labels are plain strings chosen by language, so they have to be set
// again when it changes.
void PaymentsStudentFilterBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) refresh();
}

}  // namespace quorvi
