/*
 * Builds the billing part of the group form and shows or hides its boxes to match the payment
 * type. The constructor creates every control once, retranslate fills in the texts and remakes the
 * type tiles, and refresh derives visibility, selections and the price preview from values_ and
 * the price edit. User choices go out through actions_, and values_ changes only when the owner
 * calls setValues. Typing a price, clicking a timing button and a palette change lead back to
 * refresh, so it must be able to run repeatedly and needs all the controls to exist.
 */
#include "features/groups/presentation/widgets/create_group/create_group_billing.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_properties.h"
#include "core/theme/theme_applier.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/forms/form_kit.h"
#include "core/widgets/forms/session_cycle_auto_renew_switch.h"
#include "core/widgets/icons/huge_icon.h"
#include "features/groups/presentation/create_group_texts.h"
#include "features/groups/presentation/widgets/create_group/create_group_settings_styles.h"
#include "l10n/app_localizations.h"
#include "core/widgets/forms/whole_amount_field.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvi {

namespace texts = create_group_texts;

namespace {

// The value is what is stored and reported; the two text ids are looked up again whenever the
// tiles are remade.
struct BillingTypeOption {
  QString value;
  TextId label;
  TextId caption;
  QuorviGlyph glyph;
};

// setValues matches tiles_[i] with entry i, so this order must be the one the tiles are built in.
// refresh also compares the monthly and specific_sessions strings literally, so a renamed value
// must change there too.
const std::vector<BillingTypeOption>& billingTypeOptions() {
  static const std::vector<BillingTypeOption> options{
      {QStringLiteral("monthly"), texts::billMonthly, texts::billMonthlyCaption, QuorviGlyph::receipt},
      {QStringLiteral("per_session"), texts::billPerSession, texts::billPerSessionCaption, QuorviGlyph::coins},
      {QStringLiteral("specific_sessions"), texts::billSpecific, texts::billSpecificCaption, QuorviGlyph::history},
  };
  return options;
}

// The position in this array is the index in the combo box, and kFirstMonthTexts follows the same
// order: index 2 is fullMonth with the text firstFull. A new mode has to be added to both arrays
// and to the loops and the index check that count to 4.
constexpr FirstMonthBillingMode kFirstMonthModes[] = {FirstMonthBillingMode::proratedByDays,
                                                      FirstMonthBillingMode::remainingSessions,
                                                      FirstMonthBillingMode::fullMonth,
                                                      FirstMonthBillingMode::customAmount};
constexpr TextId kFirstMonthTexts[] = {texts::firstProrated, texts::firstRemaining, texts::firstFull,
                                       texts::firstCustom};

// The tinted note of the billing section (`_PreviewBanner`).
class CreateGroupPreviewBanner final : public QLabel {
public:
  explicit CreateGroupPreviewBanner(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setMargin(12);
    restyle();
  }
  // The colour is copied from the theme into the palette, so it has to be read again when the
  // palette changes; changeEvent does that.
  void restyle() {
    const AppTheme& theme = AppTheme::current();
    setFont(theme.textTheme.bodyMedium.withSize(13).withWeight(QFont::DemiBold).font());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme.scheme.primary);
    setPalette(pal);
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    {
      // The inner block ends this painter before QLabel::paintEvent opens its own, as a widget can
      // have only one active painter at a time. The tint is drawn first so that the text lies on
      // top.
      QPainter p(this);
      paintCreateGroupBox(p, QRectF(rect()), 12,
                          AppColorScheme::withOpacity(AppTheme::current().scheme.primaryContainer, 0.35));
    }
    QLabel::paintEvent(event);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::PaletteChange) restyle();
    QLabel::changeEvent(event);
  }
};

// Names the caller's edit, attaches the whole amount handling and returns the same pointer, so the
// call can be nested in the making of a text field.
QLineEdit* billingNumericField(QLineEdit* edit, const char* key) {
  edit->setObjectName(QString::fromLatin1(key));
  WholeAmountField::attach(edit);
  return edit;
}

}  // namespace

// The order is the order in the combo box, and the first code is the one shown when no currency is
// set.
const QStringList& CreateGroupBilling::currencies() {
  static const QStringList codes{QStringLiteral("EGP"), QStringLiteral("USD"), QStringLiteral("SAR"),
                                 QStringLiteral("EUR"), QStringLiteral("AED"), QStringLiteral("KWD"),
                                 QStringLiteral("GBP")};
  return codes;
}

// Static, so it needs no built form: language, price text and currency all come in as arguments.
QString CreateGroupBilling::perSessionPreview(QStringView languageCode, const QString& priceText,
                                              const QString& currency) {
  bool ok = false;
  qint64 amount = priceText.trimmed().toLongLong(&ok);
  // Text that is not a whole number counts as 0, including an empty field. " 150 " is trimmed and
  // gives 150, while "12.5" fails to parse and gives 0.
  if (!ok) amount = 0;
  const AppLocalizationsLookup lookup = lookupAppLocalizations(QLocale(languageCode.toString()));
  // If the lookup has nothing for the language, the current texts are used instead.
  const AppLocalizations& l10n = lookup ? **lookup : AppLocalizations::current();
  return l10n.text(texts::perSessionPreview)
      .replace(QStringLiteral("{amount}"), CurrencyFormatter::formatWhole(amount, currency, languageCode));
}

// The three edits in controllers come from the caller and must not be null, since they are named
// and connected here. Controls are created without texts, and the closing retranslate supplies
// them.
CreateGroupBilling::CreateGroupBilling(Values values, Actions actions, Controllers controllers, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), actions_(std::move(actions)), controllers_(controllers) {
  setObjectName(QStringLiteral("CreateGroupBilling"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  typeLabel_ = createGroupSmallLabel(this);
  column->addWidget(typeLabel_);
  // An empty grid that holds the place in the column until retranslate replaces it with one that
  // has tiles.
  grid_ = new FormChoiceGrid({}, 3, 170, this);
  column->addWidget(grid_);

  cycleBox_ = new QWidget(this);
  cycleBox_->setObjectName(QStringLiteral("GroupBillingCycleBox"));
  auto* cycleColumn = new QVBoxLayout(cycleBox_);
  cycleColumn->setContentsMargins(0, 0, 0, 0);
  cycleColumn->setSpacing(6);
  cycleField_ = new CreateGroupTextField(billingNumericField(controllers_.sessionsPerBillingCycle,
                                                             "session-cycle-target-field"),
                                         HugeIcons::calendar01, cycleBox_);
  cycleColumn->addWidget(cycleField_);
  cycleNote_ = new QLabel(cycleBox_);
  cycleNote_->setWordWrap(true);
  cycleColumn->addWidget(cycleNote_);
  column->addWidget(cycleBox_);

  firstMonthBox_ = new QWidget(this);
  firstMonthBox_->setObjectName(QStringLiteral("GroupBillingFirstMonthBox"));
  auto* firstColumn = new QVBoxLayout(firstMonthBox_);
  firstColumn->setContentsMargins(0, 0, 0, 0);
  firstColumn->setSpacing(6);
  firstMonthLabel_ = createGroupSmallLabel(firstMonthBox_);
  firstColumn->addWidget(firstMonthLabel_);
  firstMonth_ = new QComboBox(firstMonthBox_);
  firstMonth_->setObjectName(QStringLiteral("first-month-billing-mode"));
  // Items are added with empty texts so that retranslate can later set each one by index without
  // touching the mode stored as its data.
  for (int i = 0; i < 4; ++i) firstMonth_->addItem(QString(), int(kFirstMonthModes[i]));
  // activated is sent for a user's choice and not for setCurrentIndex, so refresh can select an
  // item without reporting it back.
  connect(firstMonth_, &QComboBox::activated, this, [this](int index) {
    if (actions_.updateFirstMonthBillingMode && index >= 0 && index < 4) {
      actions_.updateFirstMonthBillingMode(kFirstMonthModes[index]);
    }
  });
  firstColumn->addWidget(firstMonth_);
  customAmountField_ = new CreateGroupTextField(
      billingNumericField(controllers_.customFirstMonthAmount, "custom-first-month-amount"), HugeIcons::moneyBag02,
      firstMonthBox_);
  firstColumn->addWidget(customAmountField_);
  column->addWidget(firstMonthBox_);

  auto* priceRow = new QHBoxLayout;
  priceRow->setSpacing(10);
  priceField_ = new CreateGroupTextField(billingNumericField(controllers_.price, "group-price-field"),
                                         HugeIcons::moneyBag02, this);
  priceRow->addWidget(priceField_, 2, Qt::AlignBottom);
  currency_ = new QComboBox(this);
  currency_->setObjectName(QStringLiteral("group-currency"));
  connect(currency_, &QComboBox::activated, this, [this](int index) {
    // The code is read from the item's data, which also covers a stored code added at the end of
    // the offered ones.
    if (actions_.updateCurrency && index >= 0) actions_.updateCurrency(currency_->itemData(index).toString());
  });
  priceRow->addWidget(currency_, 1, Qt::AlignBottom);
  column->addLayout(priceRow);
  // Keeps the per-session preview in step with the price as it is typed, without waiting for the
  // owner to call setValues.
  connect(controllers_.price, &QLineEdit::textChanged, this, [this] { refresh(); });

  perSessionBanner_ = new CreateGroupPreviewBanner(this);
  perSessionBanner_->setObjectName(QStringLiteral("GroupPerSessionPreview"));
  column->addWidget(perSessionBanner_);

  timingBox_ = new QWidget(this);
  timingBox_->setObjectName(QStringLiteral("GroupBillingTimingBox"));
  auto* timingColumn = new QVBoxLayout(timingBox_);
  timingColumn->setContentsMargins(0, 0, 0, 0);
  timingColumn->setSpacing(8);
  timingLabel_ = createGroupSmallLabel(timingBox_);
  timingColumn->addWidget(timingLabel_);
  auto* selector = new QWidget(timingBox_);
  selector->setObjectName(QStringLiteral("session-cycle-timing-selector"));
  auto* segments = new QHBoxLayout(selector);
  segments->setContentsMargins(0, 0, 0, 0);
  segments->setSpacing(0);
  before_ = new QPushButton(selector);
  after_ = new QPushButton(selector);
  for (QPushButton* b : {before_, after_}) {
    b->setProperty(themeprop::kButtonStyle, themeprop::button::kSegment);
    b->setCheckable(true);
    // The buttons do not switch each other off; refresh sets both from values_.timing.
    b->setAutoExclusive(false);
    segments->addWidget(b, 1);
  }
  before_->setObjectName(QStringLiteral("session-cycle-timing-before"));
  after_->setObjectName(QStringLiteral("session-cycle-timing-after"));
  connect(before_, &QPushButton::clicked, this, [this] {
    if (actions_.updateSessionCycleCollectionTiming)
      actions_.updateSessionCycleCollectionTiming(SessionCycleCollectionTiming::before);
    // A click has already flipped the button's own checked state, so it is set again from values_.
    // Clicking "before" when it is already chosen would otherwise leave it unchecked. If the owner
    // calls setValues inside the action, the new timing is what gets shown here.
    refresh();
  });
  connect(after_, &QPushButton::clicked, this, [this] {
    if (actions_.updateSessionCycleCollectionTiming)
      actions_.updateSessionCycleCollectionTiming(SessionCycleCollectionTiming::after);
    refresh();
  });
  timingColumn->addWidget(selector);
  afterBanner_ = new CreateGroupPreviewBanner(timingBox_);
  afterBanner_->setObjectName(QStringLiteral("GroupCycleAfterBanner"));
  timingColumn->addWidget(afterBanner_);
  nextCycleBanner_ = new CreateGroupPreviewBanner(timingBox_);
  nextCycleBanner_->setObjectName(QStringLiteral("GroupNextCycleBanner"));
  timingColumn->addWidget(nextCycleBanner_);
  // The switch starts with the given value and only forwards changes; refresh sets it again from
  // values_ later.
  autoRenew_ = new SessionCycleAutoRenewSwitch(values_.autoRenew, [this](bool on) {
    if (actions_.updateAutoRenewSessionCycle) actions_.updateAutoRenewSessionCycle(on);
  }, timingBox_);
  timingColumn->addWidget(autoRenew_);
  column->addWidget(timingBox_);

  auto* infoRow = new QHBoxLayout;
  infoRow->setSpacing(8);
  infoRow->addWidget(new CreateGroupIconView(HugeIcons::informationCircle, 18,
                                             [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, this));
  pricingNote_ = new QLabel(this);
  pricingNote_->setWordWrap(true);
  infoRow->addWidget(pricingNote_, 1);
  column->addLayout(infoRow);

  // Must stay last, because it ends in refresh and together they touch controls from every block
  // above.
  retranslate();
}

// Takes over the owner's state as a whole and brings the controls in line with it.
void CreateGroupBilling::setValues(const Values& values) {
  // Compared before values_ is overwritten, as afterwards the old type is gone. The tiles are
  // touched only when the type differs, while everything else is updated on each call.
  const bool typeChanged = values.paymentType != values_.paymentType;
  values_ = values;
  if (typeChanged) {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
      tiles_[i]->setSelected(billingTypeOptions()[i].value == values_.paymentType);
    }
  }
  refresh();
}

// Runs at construction and on each language change, and finishes with refresh because some texts,
// such as the price label and the preview, depend on the values as well as on the language.
void CreateGroupBilling::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  typeLabel_->setText(l10n.text(texts::billingType));
  // The kit's tiles take their texts when made.
  QList<QWidget*> tiles;
  // The old tiles are about to be released with their grid, so no pointer to them may remain in
  // the list.
  tiles_.clear();
  for (const BillingTypeOption& option : billingTypeOptions()) {
    FormChoiceTile::Config config;
    config.glyph = option.glyph;
    config.title = l10n.text(option.label);
    config.subtitle = l10n.text(option.caption);
    config.selected = option.value == values_.paymentType;
    // The handler is kept by the tile, and the guarded pointer turns null if this section is
    // destroyed first.
    QPointer<CreateGroupBilling> self(this);
    const QString value = option.value;
    config.onTap = [self, value] {
      if (self && self->actions_.updatePaymentType) self->actions_.updatePaymentType(value);
    };
    auto* tile = new FormChoiceTile(config);
    tile->setObjectName(QStringLiteral("group-billing-") + option.value);
    tiles_.push_back(tile);
    tiles << tile;
  }
  auto* grid = new FormChoiceGrid(tiles, 3, 170, this);
  // The returned layout item belongs to the caller and is deleted here; the old grid itself is
  // hidden at once and released later by the event loop.
  delete layout()->replaceWidget(grid_, grid);
  grid_->hide();
  grid_->deleteLater();
  grid_ = grid;

  cycleField_->setTexts(l10n.text(texts::cycleSizeLabel), QStringLiteral("8"));
  cycleNote_->setText(l10n.text(texts::cycleSizeNote));
  firstMonthLabel_->setText(l10n.text(texts::firstMonthBilling));
  // Only the text changes, so the mode stored with each item and the current choice survive a
  // language change.
  for (int i = 0; i < 4; ++i) firstMonth_->setItemText(i, l10n.text(kFirstMonthTexts[i]));
  customAmountField_->setTexts(l10n.text(texts::firstAmount), QStringLiteral("0"));
  timingLabel_->setText(l10n.text(texts::collectionTiming));
  before_->setText(l10n.text(texts::timingBefore));
  after_->setText(l10n.text(texts::timingAfter));
  afterBanner_->setText(l10n.text(texts::cycleStartsOnAttendance));
  nextCycleBanner_->setText(l10n.text(texts::nextCycleNotice));
  pricingNote_->setText(l10n.text(texts::pricingApplied));
  refresh();
}

// Reads values_ and the price edit and never writes to values_, so it can be called at any time
// after construction.
void CreateGroupBilling::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  const QString& type = values_.paymentType;
  const bool cycles = type == u"specific_sessions";
  const bool monthly = type == u"monthly";
  cycleBox_->setVisible(cycles);
  firstMonthBox_->setVisible(monthly);
  // Needs both conditions: a custom amount mode left over from a monthly choice does not bring the
  // field back under another type.
  customAmountField_->setVisible(monthly && values_.firstMonthMode == FirstMonthBillingMode::customAmount);
  {
    // Selecting an item from code would emit index signals; they are held back until this block
    // ends.
    const QSignalBlocker block(firstMonth_);
    for (int i = 0; i < 4; ++i) {
      if (kFirstMonthModes[i] == values_.firstMonthMode) firstMonth_->setCurrentIndex(i);
    }
  }
  priceField_->setTexts(
      l10n.text(monthly ? texts::monthlyFee : cycles ? texts::cycleAmount : texts::sessionPrice), QStringLiteral("0"));
  {
    // A stored code outside the offered ones is offered too, so it shows.
    const QSignalBlocker block(currency_);
    QStringList codes = currencies();
    if (!values_.currency.isEmpty() && !codes.contains(values_.currency)) codes.append(values_.currency);
    if (currency_->count() != codes.size()) {
      currency_->clear();
      for (const QString& code : codes) currency_->addItem(code, code);
    }
    // An empty currency is not found and gives -1, which becomes 0, so the first code is shown.
    // "SAR" gives index 2.
    currency_->setCurrentIndex(std::max<qsizetype>(0, codes.indexOf(values_.currency)));
  }
  // Any type other than the two compared above is treated as per session, an unknown or empty one
  // included.
  perSessionBanner_->setVisible(!monthly && !cycles);
  // The text is kept current even while the banner is hidden, so it is right as soon as the type
  // changes.
  perSessionBanner_->setText(perSessionPreview(l10n.localeName(), controllers_.price->text(), values_.currency));
  timingBox_->setVisible(cycles);
  before_->setChecked(values_.timing == SessionCycleCollectionTiming::before);
  after_->setChecked(values_.timing == SessionCycleCollectionTiming::after);
  // This looks at the timing alone; under other payment types the banner is hidden along with
  // timingBox_, its parent. The next cycle banner below relies on the same box.
  afterBanner_->setVisible(values_.timing == SessionCycleCollectionTiming::after);
  nextCycleBanner_->setVisible(values_.nextCycleNotice);
  autoRenew_->setValue(values_.autoRenew);
  // The styles are applied on each pass because refresh is also the answer to a palette change.
  for (QLabel* label : {typeLabel_, firstMonthLabel_, timingLabel_}) restyleCreateGroupSmallLabel(*label);
  for (QLabel* note : {cycleNote_, pricingNote_}) {
    note->setFont(theme.textTheme.bodySmall.font());
    ThemeApplier::followColor(note, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
  }
}

// Searches by the object name set in retranslate, so "monthly" looks for "group-billing-monthly";
// a value outside the offered ones gives null.
FormChoiceTile* CreateGroupBilling::billingTile(const QString& value) const {
  for (FormChoiceTile* tile : tiles_) {
    if (tile->objectName() == QStringLiteral("group-billing-") + value) return tile;
  }
  return nullptr;
}

QPushButton* CreateGroupBilling::timingButton(SessionCycleCollectionTiming timing) const {
  return timing == SessionCycleCollectionTiming::before ? before_ : after_;
}

// Returns the texts in the fixed order per session, after, next cycle.
QStringList CreateGroupBilling::bannersShown() const {
  QStringList out;
  for (QLabel* banner : {perSessionBanner_, afterBanner_, nextCycleBanner_}) {
    // isVisibleTo also takes the parents up to this section into account, and works before the
    // form itself is on screen. With monthly billing and the timing "after", the after banner is
    // not listed because its box is hidden.
    if (banner->isVisibleTo(this)) out << banner->text();
  }
  return out;
}

// False both for a name that no child has and for a child that is hidden, directly or through its
// box.
bool CreateGroupBilling::shows(const QString& objectName) const {
  auto* w = findChild<QWidget*>(objectName);
  return w && w->isVisibleTo(this);
}

// A new language needs new tiles and texts, and retranslate already includes refresh. For a new
// palette refresh alone is enough, as the tiles can stay.
void CreateGroupBilling::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  if (event->type() == QEvent::PaletteChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
