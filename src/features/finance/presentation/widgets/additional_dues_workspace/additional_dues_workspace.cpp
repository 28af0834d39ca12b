/*
 * Shows what students still owe on additional dues, from state held in the widget. load() calls
 * the loader synchronously and stores its items, totals() sums all of them for the header, and
 * shownItems() picks the rows for the list. A finished read, a new query and a change in the
 * students' state each end in rebuild(), which makes a fresh header and list and swaps them into
 * the layout. The search field stays outside that swap. Sheets and pages answer through futures,
 * and a true answer leads back to load().
 */
#include "features/finance/presentation/widgets/additional_dues_workspace/additional_dues_workspace.h"

#include "core/utils/text_side.h"
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"

#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/utils/search_text.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/empty_states/app_empty_state.h"
#include "core/widgets/scroll_foot_room.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/widgets/finance_bar/finance_entry_action_button.h"
#include "features/finance/domain/usecases/get_all_additional_dues.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/bloc/quick_payment_draft.h"
#include "features/finance/presentation/pages/additional_due_detail_screen.h"
#include "features/finance/presentation/pages/additional_dues_history_screen.h"
#include "features/finance/presentation/pages/additional_due_types_management_screen.h"
#include "features/finance/presentation/pages/finance_full_page.h"
#include "features/finance/presentation/pages/finance_panel_painter.h"
#include "features/finance/presentation/widgets/common/money_text.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Sets the font once, while the text colour goes through followColor with a rule that reads the
// theme passed to it. A null parent counts as left to right when the start side is chosen, so the
// parent's layout direction should be set before this is called.
QLabel* duesLabel(const QString& text, const AppTextStyle& style, QWidget* parent, bool bold = false,
                  bool muted = false) {
  auto* label = new QLabel(text, parent);
  QFont f = style.font();
  f.setBold(bold);
  label->setFont(f);
  ThemeApplier::followColor(label, QPalette::WindowText, [muted](const AppTheme& t) {
    return muted ? t.scheme.onSurfaceVariant : t.scheme.onSurface;
  });
  // Labels align by their text's direction: start them at the page's start side.
  label->setAlignment(Qt::AlignVCenter | startSide(parent && parent->layoutDirection() == Qt::RightToLeft));
  return label;
}

// A rounded tile; a tap outside its button opens the due.
class AdditionalDueRow final : public QWidget {
public:
  explicit AdditionalDueRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    paintFinancePanel(*this, 14, scheme.surfaceContainerLow, scheme.outlineVariant);
  }
  // Labels inside the row leave mouse events unhandled, so Qt passes a release on them up to this
  // widget and the whole tile reacts.
  void mouseReleaseEvent(QMouseEvent*) override {
    if (onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
};

}  // namespace

AdditionalDuesWorkspace::Loader AdditionalDuesWorkspace::containerLoader() {
  // The use case is created each time the loader runs, not when the loader is made, so the service
  // locator is asked again on every load.
  return [] { return sl().create<GetAllAdditionalDues>()->call(NoParams{}); };
}

AdditionalDuesWorkspace::Actions AdditionalDuesWorkspace::defaultActions() {
  Actions a;
  a.pay = [](QWidget* context, std::vector<QuickPaymentDraft> drafts) {
    return PaymentSheetLaunchers::showQuickRecordPaymentSheet(context, std::move(drafts));
  };
  a.addDue = [](QWidget* context) {
    // A sheet that ends without a value counts as "nothing added", which spares the workspace a
    // reload.
    return showAddAdditionalDueSheet(context).then([](std::optional<bool> added) { return added.value_or(false); });
  };
  a.openDetail = [](QWidget* context, const StudentAdditionalDueView& item, const QString& name) {
    return pushAdditionalDueDetailScreen(context, item, name);
  };
  // The history and saved-dues pages return no future, so closing them starts no reload from here.
  a.openHistory = [](QWidget* context) { AdditionalDuesHistoryScreen::push(context); };
  a.manageSaved = [](QWidget* context) { AdditionalDueTypesManagementScreen::push(context); };
  return a;
}

// Builds the fixed frame first, then fills it. The header and list placeholders, the search field
// and the layout must all exist before the first rebuild(), because rebuild() replaces widgets it
// expects to find there. An empty loader falls back to containerLoader(). A null students cubit is
// allowed: rows then show student ids, and payDue() does nothing.
AdditionalDuesWorkspace::AdditionalDuesWorkspace(Loader loader, StudentsCubit* students, Actions actions,
                                                 QWidget* parent)
    : QWidget(parent),
      loader_(loader ? std::move(loader) : containerLoader()),
      students_(students),
      actions_(std::move(actions)) {
  setObjectName(QStringLiteral("AdditionalDuesWorkspace"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // One column that scrolls whole: under the dues page's summary and tabs
  // the tab may be short, and a list of its own would be pressed below a row.
  column_ = new QWidget(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = transparentScrollArea(column_, this);
  outer->addWidget(scroll);
  layout_ = new QVBoxLayout(column_);
  layout_->setContentsMargins(16, 12, 16, 0);
  layout_->setSpacing(12);
  header_ = new QWidget(column_);
  layout_->addWidget(header_);
  search_ = new QLineEdit(column_);
  search_->setObjectName(QStringLiteral("additional-dues-search"));
  search_->setPlaceholderText(l10n.pick(u"بحث باسم الطالب أو المستحق", u"Search by student or due name"));
  search_->setClearButtonEnabled(true);
  // The field is created once and survives every rebuild, so focus, cursor and typed text are kept
  // while the list below changes with each keystroke.
  connect(search_, &QLineEdit::textChanged, this, &AdditionalDuesWorkspace::setQuery);
  layout_->addWidget(search_);
  list_ = new QWidget(column_);
  layout_->addWidget(list_, 1);
  // The last due scrolls clear of the screen's floating entry button.
  footRoom_ = keepScrollFootRoom(*scroll, *layout_, FinanceEntryActionButton::kRoomUnder);
  // Callbacks hold this guarded pointer instead of a bare `this`, since a sheet or page may answer
  // after the workspace has been destroyed.
  QPointer<AdditionalDuesWorkspace> self(this);
  // Students may arrive after the dues were read. Rebuilding then replaces the ids shown so far
  // with names and applies the search to those names, without reading the dues again.
  if (students_) students_->listen(this, [self](const StudentsState&) {
    if (self) self->rebuild();
  });
  // loaded_ is still false here, so this first pass puts up the "loading" state. The read itself
  // waits for the event loop, because loader_ blocks until it has a result and would otherwise
  // hold up the constructor.
  rebuild();
  QTimer::singleShot(0, this, [self] {
    if (self) self->load();
  });
}

// Reads the dues again and redraws. The result starts out as a failure, so it holds a defined
// value before the loader runs. A std::exception thrown by the loader becomes a failure with the
// exception's text, and the view treats it like a failure the loader returned.
void AdditionalDuesWorkspace::load() {
  Result<std::vector<StudentAdditionalDueView>> read = std::unexpected(DatabaseFailure(QStringLiteral("No read.")));
  try {
    read = loader_();
  } catch (const std::exception& e) {
    read = std::unexpected(DatabaseFailure(QString::fromUtf8(e.what())));
  }
  failed_ = !read;
  loaded_ = true;
  // A failed read leaves the earlier items in place. The header then keeps its last known totals
  // while the list area shows the error.
  if (read) items_ = std::move(*read);
  rebuild();
}

// Keeps the text as typed; shownItems() normalizes it at each rebuild. Only the filter changes, so
// the loader is not called.
void AdditionalDuesWorkspace::setQuery(const QString& query) {
  query_ = query;
  rebuild();
}

// Groups by currency in order of first appearance. For example, an EGP due of 100 with 40 paid and
// 60 remaining, a USD due of 50 with nothing paid, then an EGP due of 30 fully paid give EGP owed
// 60, total 130, collected 70, followed by USD owed 50, total 50, collected 0. No items give an
// empty vector.
std::vector<AdditionalDuesTotals> AdditionalDuesWorkspace::totals(const std::vector<StudentAdditionalDueView>& items) {
  std::vector<AdditionalDuesTotals> out;
  for (const StudentAdditionalDueView& item : items) {
    const QString& currency = item.assignment.obligation.currency;
    auto it = std::find_if(out.begin(), out.end(), [&](const AdditionalDuesTotals& t) { return t.currency == currency; });
    if (it == out.end()) {
      out.push_back({currency, 0, 0, 0});
      // push_back may move the vector's storage and invalidates the old end iterator, so the new
      // entry's position is taken afresh.
      it = std::prev(out.end());
    }
    it->owed += item.balance.remaining;
    it->total += item.balance.amount;
    it->collected += item.balance.paid;
  }
  return out;
}

// Falls back to the id itself when there is no cubit, when its state is not StudentsLoaded, or
// when no student has that id. Callers thus get text to show in each case. The lookup walks the
// student list from the start on every call.
QString AdditionalDuesWorkspace::studentName(const QString& studentId) const {
  if (students_) {
    if (const auto* loaded = std::get_if<StudentsLoaded>(&students_->state())) {
      for (const Student& s : loaded->students) {
        if (s.id == studentId) return s.name;
      }
    }
  }
  return studentId;
}

// Returns copies in loaded order. A query that normalizes to nothing matches every item, but the
// balance test still applies: a due of 200 that is fully paid is left out here although totals()
// counts its 200. Since studentName() can return an id, a search made before the students are
// loaded compares against ids.
std::vector<StudentAdditionalDueView> AdditionalDuesWorkspace::shownItems() const {
  const QString q = SearchText::normalize(query_);
  std::vector<StudentAdditionalDueView> out;
  for (const StudentAdditionalDueView& item : items_) {
    const bool matches = q.isEmpty() || SearchText::matchesNormalized(studentName(item.assignment.studentId), q) ||
                         SearchText::matchesNormalized(item.assignment.issue.nameSnapshot, q);
    if (matches && item.balance.remaining > 0) out.push_back(item);
  }
  return out;
}

// Opens the payment sheet with one draft for the full remaining balance, tied to this due by its
// obligation id. The draft needs a whole Student, not just an id, so the student is looked up in
// the loaded state first.
void AdditionalDuesWorkspace::payDue(const StudentAdditionalDueView& item) {
  std::optional<Student> student;
  if (students_) {
    if (const auto* loaded = std::get_if<StudentsLoaded>(&students_->state())) {
      for (const Student& s : loaded->students) {
        if (s.id == item.assignment.studentId) student = s;
      }
    }
  }
  if (!student || !actions_.pay) return;  // a student not among the loaded ones: nothing to pay for
  QuickPaymentDraft draft;
  draft.student = *student;
  draft.amount = item.balance.remaining;
  draft.currency = item.assignment.obligation.currency;
  draft.obligationId = item.assignment.obligation.id;
  QPointer<AdditionalDuesWorkspace> self(this);
  actions_.pay(this, {draft}).then(this, [self](bool saved) {
    // Reloading after a recorded payment brings in the new balances. A due with nothing remaining
    // then drops out of the list, while its amount stays in the header's total.
    if (self && saved) self->load();
  });
}

// Recreates the header and the list from the current fields and touches nothing else in the
// column. It relies on header_ and list_ being the widgets now in layout_, and keeps that true by
// storing the new ones after each swap. It starts no read, so it can run at any time after the
// constructor has set up the layout.
void AdditionalDuesWorkspace::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTextTheme& text = AppTheme::current().textTheme;
  const QString language = l10n.localeName();
  QPointer<AdditionalDuesWorkspace> self(this);

  // Header: what is owed, one figure per currency.
  auto* header = new QWidget(column_);
  header->setObjectName(QStringLiteral("additional-dues-header"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  auto* figures = new QVBoxLayout();
  figures->addWidget(duesLabel(l10n.pick(u"المتبقي على الطلاب", u"Owed by students"), text.bodyMedium, header, false, true));
  // Sums items_ and not the filtered rows, so typing in the search field leaves these figures
  // unchanged.
  std::vector<AdditionalDuesTotals> sums = totals(items_);
  // With no items there is no currency to show, so a zero EGP figure keeps the header from being
  // blank. Its total of 0 also suppresses the smaller line under it.
  if (sums.empty()) sums.push_back({QStringLiteral("EGP"), 0, 0, 0});
  for (const AdditionalDuesTotals& t : sums) {
    auto* owed = new MoneyText(t.owed, t.currency, text.headlineSmall, header);
    owed->setObjectName(QStringLiteral("additional-dues-owed-") + t.currency);
    // At the start side whatever the amount's own text direction.
    owed->setAlignment(Qt::AlignVCenter | startSide(layoutDirection()));
    figures->addWidget(owed);
    if (t.total > 0) {
      auto* mini = duesLabel(l10n.pick(u"إجمالي المستحقات", u"Total dues") + u' ' +
                                 CurrencyFormatter::format(t.total, t.currency, language) + QStringLiteral("   ") +
                                 l10n.pick(u"تم تحصيله", u"Collected") + u' ' +
                                 CurrencyFormatter::format(t.collected, t.currency, language),
                             text.bodySmall, header, false, true);
      mini->setObjectName(QStringLiteral("additional-dues-mini-") + t.currency);
      figures->addWidget(mini);
    }
  }
  headerRow->addLayout(figures, 1);
  auto* menuButton = new QToolButton(header);
  menuButton->setObjectName(QStringLiteral("additional-dues-overflow-menu"));
  menuButton->setText(QStringLiteral("⋮"));
  menuButton->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(menuButton);
  QAction* history = menu->addAction(l10n.pick(u"عرض السجل", u"View history"));
  history->setObjectName(QStringLiteral("additional-dues-view-history"));
  connect(history, &QAction::triggered, this, [self] {
    if (self && self->actions_.openHistory) self->actions_.openHistory(self);
  });
  QAction* saved = menu->addAction(l10n.pick(u"إدارة المستحقات المحفوظة", u"Manage saved dues"));
  saved->setObjectName(QStringLiteral("additional-dues-manage-saved"));
  connect(saved, &QAction::triggered, this, [self] {
    if (self && self->actions_.manageSaved) self->actions_.manageSaved(self);
  });
  menuButton->setMenu(menu);
  headerRow->addWidget(menuButton, 0, Qt::AlignTop);
  // replaceWidget() hands back the old layout item, which the caller must delete. That item does
  // not own the widget, so the old header is disposed of separately.
  delete layout_->replaceWidget(header_, header);
  header_->deleteLater();
  header_ = header;

  QWidget* list = nullptr;
  // Tested before failed_, which is also false until the first read ends. In the other order the
  // tab would look empty instead of loading.
  if (!loaded_) {
    mode_ = QStringLiteral("loading");
    list = duesLabel(QStringLiteral("…"), text.bodyMedium, column_);
  } else if (failed_) {
    mode_ = QStringLiteral("error");
    auto* error = duesLabel(l10n.pick(u"حدث خطأ، حاول مرة أخرى", u"Something went wrong, please try again"),
                            text.bodyMedium, column_);
    ThemeApplier::followColor(error, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.error); });
    error->setAlignment(Qt::AlignCenter);
    list = error;
  } else {
    const std::vector<StudentAdditionalDueView> shown = shownItems();
    // Reached when there are no dues, when all are paid, and also when the search matches none of
    // the open ones.
    if (shown.empty()) {
      mode_ = QStringLiteral("empty");
      auto* empty = new AppEmptyState(EmptyIllustrationType::payments,
                                      l10n.pick(u"لا توجد مستحقات إضافية حاليًا", u"No additional dues right now"),
                                      {.actionLabel = l10n.pick(u"إضافة مستحق", u"Add a due"),
                                       .onAction =
                                           [self] {
                                             if (!self || !self->actions_.addDue) return;
                                             self->actions_.addDue(self).then(self, [self](bool added) {
                                               if (self && added) self->load();
                                             });
                                           }},
                                      column_);
      if (empty->actionButton()) empty->actionButton()->setObjectName(QStringLiteral("additional-dues-add-button"));
      list = empty;
    } else {
      mode_ = QStringLiteral("list");
      auto* column = new QWidget(column_);
      auto* rows = new QVBoxLayout(column);
      rows->setContentsMargins(0, 0, 0, 0);
      rows->setSpacing(10);
      for (const StudentAdditionalDueView& item : shown) {
        const QString name = studentName(item.assignment.studentId);
        // The callback takes copies of the item and name, so the row keeps opening the due it
        // displays even if items_ is replaced in the meantime.
        auto* row = new AdditionalDueRow(
            [self, item, name] {
              if (!self || !self->actions_.openDetail) return;
              self->actions_.openDetail(self, item, name).then(self, [self](bool changed) {
                if (self && changed) self->load();
              });
            },
            column);
        row->setObjectName(QStringLiteral("additional-due-") + item.assignment.id);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(14, 10, 14, 10);
        auto* info = new QVBoxLayout();
        info->addWidget(duesLabel(name, text.titleSmall, row, true));
        info->addWidget(duesLabel(item.assignment.issue.nameSnapshot, text.bodySmall, row, false, true));
        line->addLayout(info, 1);
        auto* money = new QVBoxLayout();
        AppTextStyle bold = text.titleSmall;
        bold.weight = 700;
        auto* remaining = new MoneyText(item.balance.remaining, item.assignment.obligation.currency, bold, row);
        money->addWidget(remaining);
        // The row opens the due on a tap: a reader names it by what it shows.
        row->setAccessibleName(name + QStringLiteral(", ") + item.assignment.issue.nameSnapshot + QStringLiteral(", ") +
                               remaining->text());
        // Shown for part-paid dues only: an original amount of 500 with 200 paid and 300 remaining
        // reads 300, with "of 500" beneath it. An untouched due shows just its remaining amount.
        if (item.balance.paid > 0) {
          money->addWidget(duesLabel(l10n.pick(u"من أصل", u"of") + u' ' +
                                         CurrencyFormatter::format(item.assignment.obligation.originalAmount,
                                                                   item.assignment.obligation.currency, language),
                                     text.labelSmall, row, false, true));
        }
        line->addLayout(money);
        auto* pay = new AppButton(l10n.pick(u"دفع", u"Pay"), AppButtonVariant::primary, AppButtonSize::sm, row);
        pay->setObjectName(QStringLiteral("additional-due-pay-action"));
        pay->setOnPressed([self, item] {
          if (self) self->payDue(item);
        });
        line->addWidget(pay);
        rows->addWidget(row);
      }
      // Takes up spare height below the last row, so a short list stays at the top with its rows
      // at their natural height.
      rows->addStretch();
      list = column;
    }
  }
  delete layout_->replaceWidget(list_, list);
  // Deletion waits for the event loop because a handler belonging to one of the old rows or
  // buttons may still be running when a rebuild starts.
  list_->deleteLater();
  list_ = list;
  layout_->setStretchFactor(list_, 1);
}

// Delegates to the foot room set up in the constructor. It is attached to the scroll area and the
// column's layout, not to the list, so one call stays in force across rebuilds.
void AdditionalDuesWorkspace::keepClearOf(QWidget* floating) { footRoom_->setFloating(floating); }

}  // namespace quorvi
