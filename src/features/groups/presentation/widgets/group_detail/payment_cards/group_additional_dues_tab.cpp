/*
 * Shows the additional dues of a group as one card per row and starts the payment, detail and
 * add-due flows from them. The tab draws its whole body again from the cubit's state and its own
 * inputs whenever one of them changes. A card only reports taps through callbacks, and the tab
 * turns these into calls on its replaceable actions, which answer with futures. An answer that
 * says something changed makes the cubit load again, and the new state comes back through the same
 * redraw.
 */
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_additional_dues_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/finance/domain/entities/additional_due_entities.h"
#include "features/finance/presentation/actions/payment_sheet_launchers.h"
#include "features/finance/presentation/pages/additional_due_detail_screen.h"
#include "features/finance/presentation/widgets/add_additional_due/add_additional_due_sheet.h"
#include "features/finance/presentation/widgets/session_cycle/session_cycle_label_alignment.h"
#include "features/groups/presentation/bloc/group_additional_dues_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payment_cards/group_payment_cards_body.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_views.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QScrollArea>
#include <QScreen>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The widget is used only to find the locale, so the amount follows the language in force where it
// is shown.
QString groupDueMoney(qint64 amount, const QString& currency, const QWidget* widget) {
  return CurrencyFormatter::format(amount, currency, AppLocalizations::of(widget).localeName());
}

// `role` names the text's colour in the scheme, read again on every theme
// switch; none keeps the label's own.
QLabel* groupDueLabel(const QString& text, QWidget* parent, double scale = 1.0, QFont::Weight weight = QFont::Normal,
                      QColor AppColorScheme::*role = nullptr) {
  // The scale multiplies the point size the label starts with: 10pt at 0.85 gives 8.5pt. A scale
  // of exactly 1.0 leaves the size alone.
  auto* label = new QLabel(text, parent);
  QFont f = label->font();
  if (scale != 1.0) f.setPointSizeF(f.pointSizeF() * scale);
  f.setWeight(weight);
  label->setFont(f);
  // The colour is held as a pointer to a scheme member, not as a colour, so the same lambda gives
  // the right value for whichever theme it is handed.
  if (role)
    ThemeApplier::followStyleSheet(
        label, [role](const AppTheme& t) { return QStringLiteral("color: %1;").arg((t.scheme.*role).name()); });
  return label;
}

// A label over a whole amount; only the emphasised one is in the primary colour.
QWidget* groupDueAmount(const QString& label, qint64 amount, const QString& currency, bool emphasis, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(groupDueLabel(label, box, 0.85, QFont::Normal, &AppColorScheme::onSurfaceVariant));
  column->addWidget(groupDueLabel(groupDueMoney(amount, currency, parent), box, 1.0,
                                  emphasis ? QFont::ExtraBold : QFont::DemiBold,
                                  emphasis ? &AppColorScheme::primary : &AppColorScheme::onSurface));
  return box;
}

}  // namespace

// English has a special form only for 1, so 0 gives "0 additional dues". Arabic has fixed wordings
// without a digit for 1 and 2, and every other count is the number followed by the same words.
QString groupAdditionalDuesCountText(int count, const AppLocalizations& l10n) {
  if (l10n.isEnglish()) {
    return count == 1 ? QStringLiteral("1 additional due") : QString::number(count) + QStringLiteral(" additional dues");
  }
  if (count == 1) return QStringLiteral("مستحق إضافي واحد");
  if (count == 2) return QStringLiteral("مستحقان إضافيان");
  return QString::number(count) + QStringLiteral(" مستحقات إضافية");
}

GroupAdditionalDueStudentCard::GroupAdditionalDueStudentCard(QString studentName,
                                                             std::vector<StudentAdditionalDueView> views,
                                                             std::function<void()> onPay,
                                                             std::function<void()> onDetails, QWidget* parent)
    : QWidget(parent),
      studentName_(std::move(studentName)),
      views_(std::move(views)),
      onPay_(std::move(onPay)),
      onDetails_(std::move(onDetails)) {
  setObjectName(QStringLiteral("group-additional-due-card"));
  setCursor(Qt::PointingHandCursor);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 14, 16, 14);
  layout_->setSpacing(8);
  // The layout must exist by now, because rebuild() starts by emptying it. The same method serves
  // the first build and later ones.
  rebuild();
}

GroupAdditionalDueStudentCard::~GroupAdditionalDueStudentCard() = default;

std::vector<std::pair<QString, QString>> GroupAdditionalDueStudentCard::figures() const { return figures_; }
QString GroupAdditionalDueStudentCard::subtitle() const { return subtitle_; }

void GroupAdditionalDueStudentCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The labels and the accessible name hold finished strings, so a new language needs them made
  // again. A change of direction also needs a rebuild, since the alignment of the name and
  // subtitle is set there.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) rebuild();
}

void GroupAdditionalDueStudentCard::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // The release has to fall inside the card, so a press that is dragged off and let go elsewhere
  // opens nothing. Other mouse buttons are ignored.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onDetails_) onDetails_();
}

void GroupAdditionalDueStudentCard::paintEvent(QPaintEvent*) {
  // The colours are read on each paint and not stored, so a repaint is enough to pick up another
  // theme.
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(scheme.outlineVariant, 1));
  painter.setBrush(scheme.surface);
  // The half-pixel inset keeps the one-pixel outline inside the widget: a card 200 wide is drawn
  // from 0.5 to 199.5, so the stroke covers whole pixels and is not cut at the edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// Empties the card and builds it again from studentName_ and views_, refreshing figures_,
// subtitle_ and both button pointers on the way. Widgets are children of the card, so taking their
// layout items away does not delete them. They need their own deleteLater(), which also lets a
// widget still handling an event finish first.
void GroupAdditionalDueStudentCard::rebuild() {
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    // The amounts and the buttons sit in nested layouts, so their widgets are reached one level
    // down. That depth is enough: each amount is a single box that owns its two labels. A deeper
    // layout added to the card would need this loop extended.
    if (QLayout* l = item->layout()) {
      while (QLayoutItem* inner = l->takeAt(0)) {
        if (QWidget* w = inner->widget()) w->deleteLater();
        delete inner;
      }
    }
    delete item;
  }
  // Both pointers name widgets that are now due for deletion. They stay null unless this build
  // makes the buttons again, which is what detailsButton() and payButton() report.
  details_ = nullptr;
  pay_ = nullptr;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // A row with a blank student, made only to reuse its sums, currency and choice of payable views.
  // The student's name comes from studentName_.
  GroupAdditionalDueRow row{{}, views_};

  auto* name = groupDueLabel(studentName_, this, 1.0, QFont::Bold);
  // The ignored width lets the card become narrower than the name. Without it a long name would
  // set the card's minimum width. The text itself is cut at 600 pixels, whatever the card's width.
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  name->setText(name->fontMetrics().elidedText(studentName_, Qt::ElideRight, 600));
  layout_->addWidget(name);
  // A single due is named by its issue. Otherwise the subtitle is a count, so three views give "3
  // additional dues".
  subtitle_ = views_.size() == 1 ? views_.front().assignment.issue.nameSnapshot
                                 : groupAdditionalDuesCountText(int(views_.size()), l10n);
  auto* sub = groupDueLabel(subtitle_, this, 0.9, QFont::Normal, &AppColorScheme::onSurfaceVariant);
  sub->setWordWrap(true);
  // Leaves room for two lines and 2 pixels to spare: with a line spacing of 16 the limit is 34. A
  // longer wrapped name does not make the card taller.
  sub->setMaximumHeight(sub->fontMetrics().lineSpacing() * 2 + 2);
  layout_->addWidget(sub);
  // A Latin name or due name still starts at the reading start of an Arabic card.
  alignSessionCycleLabelToStart(name);
  alignSessionCycleLabelToStart(sub);

  figures_.clear();
  const QString currency = row.currency();
  struct Figure {
    QString label;
    qint64 amount;
    bool emphasis;
  };
  std::vector<Figure> figures;
  // One due shows original, paid and remaining; several show only the total and the remaining.
  // Remaining must stay last in both lists, because the accessible name below takes the last
  // figure as what is left.
  if (views_.size() == 1) {
    figures = {{l10n.pick(u"المبلغ الأصلي", u"Original amount"), row.expected(), false},
               {l10n.pick(u"المدفوع", u"Paid"), row.paid(), false},
               {l10n.pick(u"المتبقي", u"Remaining"), row.remaining(), true}};
  } else {
    figures = {{l10n.pick(u"إجمالي المستحقات", u"Total dues"), row.expected(), false},
               {l10n.pick(u"المتبقي", u"Remaining"), row.remaining(), true}};
  }
  auto* amounts = new QHBoxLayout;
  amounts->setSpacing(24);
  for (const auto& figure : figures) {
    // Kept beside the labels with the same formatted text, so figures() returns what the card
    // shows without searching its widgets.
    figures_.emplace_back(figure.label, groupDueMoney(figure.amount, currency, this));
    amounts->addWidget(groupDueAmount(figure.label, figure.amount, currency, figure.emphasis, this));
  }
  amounts->addStretch(1);
  layout_->addLayout(amounts);
  // A tap opens the student's dues: a reader names the card by the student,
  // the due and what is left.
  QString spoken = studentName_;
  // With one due this gives "<student>, <due>, Remaining: <amount>". With several the count is
  // left out and the student is followed directly by the remaining total.
  if (views_.size() == 1) spoken += QStringLiteral(", ") + subtitle_;
  if (!figures_.empty()) spoken += QStringLiteral(", ") + figures_.back().first + QStringLiteral(": ") + figures_.back().second;
  setAccessibleName(spoken);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // With a single due there is nothing to choose from, and a tap on the card already leads to it,
  // so the button appears only from two dues up.
  if (views_.size() > 1) {
    details_ = new AppButton(l10n.pick(u"عرض التفاصيل", u"Show Details"), AppButtonVariant::outlined,
                             AppButtonSize::sm, this);
    details_->setObjectName(QStringLiteral("group-additional-due-details"));
    details_->setOnPressed([this] {
      if (onDetails_) onDetails_();
    });
    buttons->addWidget(details_);
  }
  // Both conditions count: a card with nothing payable has no Pay button, and neither has one made
  // without a payment callback.
  if (!row.payableViews().empty() && onPay_) {
    pay_ = new AppButton(l10n.pick(u"دفع", u"Pay"), AppButtonVariant::primary, AppButtonSize::sm, this);
    pay_->setObjectName(QStringLiteral("group-additional-due-pay"));
    pay_->setOnPressed([this] {
      if (onPay_) onPay_();
    });
    buttons->addWidget(pay_);
  }
  // The button row has no owner until it is added to the card's layout. When neither button was
  // made it is deleted here, or it would leak on every rebuild.
  if (details_ || pay_) layout_->addLayout(buttons);
  else delete buttons;
}

// Returns at once with a future that is answered when the sheet finishes. A tapped row closes the
// sheet with its index as the result, and the handler turns that index back into a view.
QFuture<std::optional<StudentAdditionalDueView>> showGroupAdditionalDuesDetailsSheet(
    QWidget* context, const std::vector<StudentAdditionalDueView>& views, const QString& title) {
  const AppLocalizations& l10n = AppLocalizations::of(context);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("group-additional-dues-details-sheet"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 8, 20, 16);
  column->setSpacing(6);
  column->addWidget(groupDueLabel(title, content, 1.3, QFont::ExtraBold));
  column->addWidget(groupDueLabel(groupAdditionalDuesCountText(int(views.size()), l10n), content, 0.9, QFont::Normal,
                                  &AppColorScheme::onSurfaceVariant));
  auto* line = new QFrame(content);
  line->setFrameShape(QFrame::HLine);
  ThemeApplier::followStyleSheet(line, [](const AppTheme& t) { return QString(QStringLiteral("color: %1;").arg(t.scheme.outlineVariant.name())); });
  column->addWidget(line);

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  for (std::size_t i = 0; i < views.size(); ++i) {
    const StudentAdditionalDueView& view = views[i];
    const QString currency = view.assignment.obligation.currency;
    // The button has no text of its own. It serves as the clickable surface, and the labels are
    // laid out inside it.
    auto* tile = new AppButton(QString(), AppButtonVariant::text, AppButtonSize::lg, list);
    tile->setObjectName(QStringLiteral("group-additional-due-detail-row"));
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(8, 6, 8, 6);
    auto* texts = new QVBoxLayout;
    auto* name = groupDueLabel(view.assignment.issue.nameSnapshot, tile, 1.0, QFont::DemiBold, &AppColorScheme::onSurface);
    name->setWordWrap(true);
    alignSessionCycleLabelToStart(name);
    texts->addWidget(name);
    texts->addWidget(groupDueLabel(l10n.pick(u"المدفوع", u"Paid") + QStringLiteral(": ") +
                                       groupDueMoney(view.balance.paid, currency, context),
                                   tile, 0.9, QFont::Normal, &AppColorScheme::onSurfaceVariant));
    tileRow->addLayout(texts, 1);
    // Amounts are whole units, so 1 is the smallest open balance. A due at 0 is still listed and
    // can be tapped, but its figure takes the muted colour.
    const bool open = view.balance.remaining >= 1;
    auto* remaining = groupDueLabel(groupDueMoney(view.balance.remaining, currency, context), tile, 1.0,
                                    QFont::ExtraBold, open ? &AppColorScheme::primary : &AppColorScheme::onSurfaceVariant);
    remaining->setObjectName(QStringLiteral("group-additional-due-detail-remaining"));
    tileRow->addWidget(remaining);
    // Labels lying over the button would otherwise be the target of the click. Being transparent
    // to the mouse, they let the press reach the tile. This must come after all labels are added,
    // as it covers only those present.
    for (QLabel* label : tile->findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The height is taken from the inner layout because the button's own text is empty. A name
    // that wraps to more lines at a narrow width is not part of this hint.
    tile->setMinimumHeight(tileRow->sizeHint().height());
    // The index is sent as an int because the finished handler reads it with toInt(). It refers to
    // the order of views, which the handler holds as its own copy.
    tile->setOnPressed([tile, i] { AppBottomSheet::closeEnclosing(tile, QVariant::fromValue(int(i))); });
    rows->addWidget(tile);
  }
  rows->addStretch(1);
  auto* scroll = new QScrollArea(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = 0.72;
  options.fillHeight = true;
  AppBottomSheet* sheet = AppBottomSheet::show(context, content, options);
  // The promise is shared because it must outlive this function: the finished handler holds it
  // until the sheet closes. It has to be started before a result is added.
  auto promise = std::make_shared<QPromise<std::optional<StudentAdditionalDueView>>>();
  promise->start();
  QObject::connect(sheet, &AppBottomSheet::finished, sheet, [promise, views](const QVariant& result) {
    std::optional<StudentAdditionalDueView> chosen;
    bool ok = false;
    const int index = result.toInt(&ok);
    // A dismissed sheet gives no valid number, and the future then completes with an empty
    // optional, so whoever waits on it still gets an answer. The range is checked too: with three
    // views, index 2 gives the last one and 3 gives none.
    if (result.isValid() && ok && index >= 0 && std::size_t(index) < views.size()) chosen = views[std::size_t(index)];
    promise->addResult(chosen);
    promise->finish();
  });
  return promise->future();
}

// Connects each action to the app's own screens. The tab calls nothing else to leave the page, so
// passing other Actions replaces every destination.
GroupAdditionalDuesTab::Actions GroupAdditionalDuesTab::defaultActions() {
  Actions actions;
  actions.openDetail = [](QWidget* context, const StudentAdditionalDueView& view, const QString& studentName) {
    return pushAdditionalDueDetailScreen(context, view, studentName);
  };
  actions.pickDue = [](QWidget* context, const std::vector<StudentAdditionalDueView>& views, const QString& title) {
    return showGroupAdditionalDuesDetailsSheet(context, views, title);
  };
  actions.pay = [](QWidget* context, const GroupAdditionalDueRow& row,
                   const std::vector<StudentAdditionalDueView>& payable, const QString& groupId,
                   const QString& groupName) {
    // One payable due opens the quick sheet with the amount already set to what remains: a due of
    // 300 with 100 paid starts at 200. The list must not be empty, since front() is read in both
    // paths; pay() checks that before it calls.
    if (payable.size() == 1) {
      const StudentAdditionalDueView& view = payable.front();
      QuickPaymentDraft draft;
      draft.student = row.student;
      draft.amount = view.balance.remaining;
      draft.currency = view.assignment.obligation.currency;
      draft.obligationId = view.assignment.obligation.id;
      draft.groupId = groupId;
      draft.groupName = groupName;
      return PaymentSheetLaunchers::showQuickRecordPaymentSheet(context, {draft});
    }
    RecordPaymentSheet::Inputs inputs;
    inputs.studentId = row.student.id;
    inputs.studentName = row.student.name;
    // The first due's currency stands for the whole payment, so the dues passed together must
    // share one.
    inputs.currency = payable.front().assignment.obligation.currency;
    // The two lists are filled in step: the balance at an index belongs to the obligation at the
    // same index.
    for (const auto& view : payable) {
      inputs.obligations.push_back(view.assignment.obligation);
      inputs.balances.push_back(view.balance);
    }
    return PaymentSheetLaunchers::showRecordPaymentSheet(context, std::move(inputs));
  };
  actions.addDue = [](QWidget* context, const QString& groupId, const QString& groupName) {
    // The sheet may close without an answer. That counts as false, so the caller does not load
    // again for nothing.
    return showAddAdditionalDueSheet(context, {.preselectedGroupId = groupId, .preselectedGroupName = groupName})
        .then([](const std::optional<bool>& issued) { return issued.value_or(false); });
  };
  return actions;
}

GroupAdditionalDuesTab::GroupAdditionalDuesTab(Inputs inputs, GroupAdditionalDuesCubit* cubit, Actions actions,
                                               QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), cubit_(cubit), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("group-additional-dues-tab"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The holder is the section's: borrowed, never loaded first nor closed here.
  if (cubit_) cubit_->listen(this, [this](const GroupAdditionalDuesState&) { rebuild(); });
  // Draws whatever state the cubit already holds, so the tab has a body without waiting for the
  // next change. The layout has to be in place before this call.
  rebuild();
}

GroupAdditionalDuesTab::~GroupAdditionalDuesTab() = default;

// Like the two setters below, this filters the views already loaded again and asks the cubit for
// nothing.
void GroupAdditionalDuesTab::setStudents(std::vector<Student> students) {
  inputs_.students = std::move(students);
  rebuild();
}

void GroupAdditionalDuesTab::setSearchText(const QString& text) {
  inputs_.searchText = text;
  rebuild();
}

void GroupAdditionalDuesTab::setShowAll(bool showAll) {
  inputs_.showAll = showAll;
  rebuild();
}

std::vector<GroupAdditionalDueStudentCard*> GroupAdditionalDuesTab::cards() const {
  std::vector<GroupAdditionalDueStudentCard*> found;
  if (!body_) return found;
  // The search starts at the current body and goes through all levels, because the cards sit
  // inside the scroll area's list. In the message and loading states it finds none.
  for (auto* card : body_->findChildren<GroupAdditionalDueStudentCard*>()) found.push_back(card);
  return found;
}

// Goes to the due directly when the row has one, and through the picker otherwise. Both ways end
// in the same lambda, which opens the detail screen and loads again only if that screen reports a
// change.
void GroupAdditionalDuesTab::openDetails(const GroupAdditionalDueRow& row) {
  QPointer<GroupAdditionalDuesTab> self(this);
  // The row may be an element of rows_, which rebuild() clears while a sheet is open. The name is
  // therefore copied, and the callbacks keep no reference to the row.
  const QString name = row.student.name;
  const auto open = [self, name](const std::optional<StudentAdditionalDueView>& chosen) {
    // Three cases stop here: the picker was dismissed, the tab was deleted meanwhile (the QPointer
    // is then null), or no detail action was given.
    if (!chosen || !self || !self->actions_.openDetail) return;
    self->actions_.openDetail(self, *chosen, name).then(self, [self](bool changed) {
      if (changed && self && self->cubit_) self->cubit_->load(true);
    });
  };
  if (row.views.size() == 1) {
    open(row.views.front());
  } else if (actions_.pickDue) {
    actions_.pickDue(this, row.views, name).then(this, open);
  }
}

// Takes only the payable views, so settled dues in the row do not reach the payment sheet. Without
// any, no sheet opens.
void GroupAdditionalDuesTab::pay(const GroupAdditionalDueRow& row) {
  const auto payable = row.payableViews();
  if (payable.empty() || !actions_.pay) return;
  QPointer<GroupAdditionalDuesTab> self(this);
  actions_.pay(this, row, payable, inputs_.groupId, inputs_.groupName).then(this, [self](bool paid) {
    // A cancelled payment changes nothing, so the list is left as it is. The card's figures are
    // not adjusted here; they change when the cubit reports its newly loaded state.
    if (paid && self && self->cubit_) self->cubit_->load(true);
  });
}

void GroupAdditionalDuesTab::addDue() {
  if (!actions_.addDue) return;
  QPointer<GroupAdditionalDuesTab> self(this);
  actions_.addDue(this, inputs_.groupId, inputs_.groupName).then(this, [self](bool issued) {
    if (issued && self && self->cubit_) self->cubit_->load(true);
  });
}

// Chooses one of four bodies from the state: an error with Retry, the cards, an empty message, or
// the loading indicator. The whole body is replaced each time, so the scroll area and its cards
// are new objects after every call, and pointers from cards() should not be kept.
void GroupAdditionalDuesTab::rebuild() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Cleared before the state is looked at, so rows() is empty while loading or after an error and
  // never shows rows from an earlier load.
  rows_.clear();
  QWidget* next = nullptr;
  // The state is copied into a local, and the loaded pointer below points into that copy, so it
  // stays valid to the end of the method. Without a cubit a default state is used.
  const GroupAdditionalDuesState state = cubit_ ? cubit_->state() : GroupAdditionalDuesState{};
  if (std::holds_alternative<GroupAdditionalDuesError>(state)) {
    next = new GroupPaymentsMessageState(QStringLiteral("warning"),
                                         l10n.pick(u"حدث خطأ، حاول مرة أخرى", u"Something went wrong, please try again"),
                                         {}, l10n.pick(u"إعادة المحاولة", u"Retry"), [this] {
                                           if (cubit_) cubit_->load();
                                         });
  } else if (const auto* loaded = std::get_if<GroupAdditionalDuesLoaded>(&state)) {
    rows_ = groupAdditionalDueRows(loaded->views, inputs_.students, inputs_.searchText, inputs_.showAll);
    if (!rows_.empty()) {
      auto* scroll = new QScrollArea;
      scroll->setObjectName(QStringLiteral("group-additional-dues-list"));
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      auto* list = new QWidget;
      auto* column = new QVBoxLayout(list);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(10);
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        const GroupAdditionalDueRow& row = rows_[i];
        // The callbacks hold the position and look the row up when tapped. Rows and cards are made
        // in the same pass, so card i belongs to rows_[i]; sorting or filtering rows_ afterwards
        // would break that.
        column->addWidget(new GroupAdditionalDueStudentCard(
            row.student.name, row.views, [this, i] { pay(rows_.at(i)); }, [this, i] { openDetails(rows_.at(i)); },
            list));
      }
      column->addStretch(1);
      scroll->setWidget(list);
      // The search is tested first, so an unmatched name does not claim that the group has no
      // dues. Text made only of spaces counts as no search and leads to the message with the add
      // button.
      next = scroll;
    } else if (!inputs_.searchText.trimmed().isEmpty()) {
      next = new GroupPaymentsMessageState(
          QStringLiteral("search"), l10n.pick(u"لا يوجد طلاب يطابقون هذا البحث.", u"No students match this search."));
    } else {
      next = new GroupPaymentsMessageState(
          QStringLiteral("receipt"),
          l10n.pick(u"لا توجد مستحقات إضافية لهذه المجموعة", u"No additional dues for this group"),
          l10n.pick(u"يمكنك إضافة مستحقات مثل الكتب والمذكرات والامتحانات من نظام المستحقات الإضافية.",
                    u"Add dues for books, notes, or exams from Additional Dues."),
          l10n.pick(u"إضافة مستحق إضافي", u"Add additional due"), [this] { addDue(); });
    }
  } else {
    next = new AppLoadingIndicator;
  }
  // Every branch above sets the body, so it is not null here. A new state needs its own widget
  // too.
  next->setParent(this);
  swapGroupPaymentCardsBody(layout_, body_, next);
}

}  // namespace quorvi
