/*
 * Turns an error message into a view with a badge, a headline and, depending on the error kind and
 * options, advice, a retry button, a support button and foldable technical details. The
 * constructor settles the kind once; build() then creates the whole content from the kind, the
 * message and options_, and runs again when the language changes. State that must survive such a
 * rebuild therefore lives in options_, not in the child widgets. The painted helpers take colours
 * as functions or read the current theme while painting, so a repaint picks up a new theme.
 */
#include "core/widgets/error_states/app_error_state.h"

#include "core/theme/theme_applier.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/utils/whatsapp_helper.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace quorvi {

namespace {

using enum MaterialIconStyle;
inline constexpr MaterialIcon kStorage{0xe1db, rounded};
inline constexpr MaterialIcon kSdCardAlert{0xf057, rounded};
inline constexpr MaterialIcon kHourglassTop{0xea5b, rounded};
inline constexpr MaterialIcon kGppMaybe{0xf014, rounded};
inline constexpr MaterialIcon kWifiOff{0xe648, rounded};
inline constexpr MaterialIcon kErrorOutline{0xe001, rounded};
inline constexpr MaterialIcon kRefresh{0xe5d5, rounded};
inline constexpr MaterialIcon kSupportAgent{0xf0e2, rounded};
inline constexpr MaterialIcon kCode{0xe86f, rounded};
inline constexpr MaterialIcon kContentCopy{0xe14d, rounded};
inline constexpr MaterialIcon kExpandMore{0xe5cf, rounded};
inline constexpr MaterialIcon kExpandLess{0xe5ce, rounded};

// The amber of storage and busy-database errors: a fixed colour, not a role.
constexpr QRgb kWarningAmber = 0xE08A00;

bool englishFor(const QWidget* w) { return AppLocalizations::of(w).isEnglish(); }

// The round badge: the accent at 10 % ringed by a 6 px ring at 18 %.
class ErrorBadge final : public QWidget {
public:
  ErrorBadge(const MaterialIcon& icon, std::function<QColor()> accent, int size)
      : icon_(icon), accent_(std::move(accent)), size_(size) {
    setFixedSize(size, size);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The accent is asked for at each paint rather than stored, so the badge follows a theme
    // change once it is repainted.
    const QColor a = accent_();
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(a, 0.10));
    p.drawEllipse(QRectF(0, 0, size_, size_));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(AppColorScheme::withOpacity(a, 0.18), 6));
    // A pen is centred on its path, so insetting by half of its 6 px keeps the ring inside the
    // widget. At size 88 the path is 82 wide and the stroke covers the outer 6 px.
    p.drawEllipse(QRectF(3, 3, size_ - 6, size_ - 6));
    // At size 88 the icon is 39.6 px wide and starts at (88 - 39.6) / 2 = 24.2; at size 64 it is
    // 28.8 px and starts at 17.6.
    const qreal iconSize = 0.45 * size_;
    MaterialIconPainter::paint(p, QRectF((size_ - iconSize) / 2, (size_ - iconSize) / 2, iconSize, iconSize), icon_,
                               a, layoutDirection());
  }

private:
  MaterialIcon icon_;
  std::function<QColor()> accent_;
  int size_;
};

// A Material icon as a small widget.
class IconMark final : public QWidget {
public:
  IconMark(const MaterialIcon& icon, int size, std::function<QColor()> color)
      : icon_(icon), size_(size), color_(std::move(color)) {
    setFixedSize(size, size);
    // Clicks on the mark go to the widget beneath it, so pressing the code icon or the chevron
    // reaches DetailsHeader and toggles the section.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setIcon(const MaterialIcon& icon) {
    icon_ = icon;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIconPainter::paint(p, QRectF(0, 0, size_, size_), icon_, color_(), layoutDirection());
  }

private:
  MaterialIcon icon_;
  int size_;
  std::function<QColor()> color_;
};

// A box filled with a role at an opacity, with an optional border.
class FilledBox final : public QWidget {
public:
  FilledBox(std::function<QColor()> fill, std::function<QColor()> border, qreal radius)
      : fill_(std::move(fill)), border_(std::move(border)), radius_(radius) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill_());
    // An empty border function means no outline, which is how the details box uses this class;
    // calling it without the test would throw.
    if (border_) p.setPen(QPen(border_(), 1));
    else p.setPen(Qt::NoPen);
    // Half a pixel of inset keeps the 1 px border, centred on the path, from being cut off at the
    // widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
  }

private:
  std::function<QColor()> fill_;
  std::function<QColor()> border_;
  qreal radius_;
};

// The numbered step circle.
class StepNumber final : public QWidget {
public:
  explicit StepNumber(int n) : n_(n) { setFixedSize(24, 24); }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(s.primary, 0.12));
    p.drawEllipse(QRectF(0, 0, 24, 24));
    p.setFont(themetext::roleFont(&AppTextTheme::labelMedium, std::nullopt, 700));
    p.setPen(s.primary);
    p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QString::number(n_));
  }

private:
  int n_;
};

// Returns the card without a parent; the caller has to put it into a layout, which then gives it
// one. The language is fixed when the card is made, so a change of language needs a new card.
QWidget* makeStepsCard(const QStringList& steps, bool english) {
  auto* card = new FilledBox(
      [] { return AppColorScheme::withOpacity(AppTheme::current().scheme.surfaceContainerHighest, 0.5); },
      [] { return AppColorScheme::withOpacity(AppTheme::current().scheme.outlineVariant, 0.6); }, 16);
  card->setObjectName(QStringLiteral("stepsCard"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  auto* heading = new StyledText(english ? QStringLiteral("What you can do") : QStringLiteral("تقدر تعمل إيه؟"),
                                 themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                                 themetext::color(&AppColorScheme::onSurface));
  heading->setObjectName(QStringLiteral("stepsHeading"));
  column->addWidget(heading);
  column->addSpacing(12);
  for (int i = 0; i < steps.size(); ++i) {
    // The gap goes before each row but the first, so none is left over below the last step.
    if (i > 0) column->addSpacing(10);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    // Numbers start at 1 while the index starts at 0. Top alignment keeps the circle at the start
    // of a step that wraps over several lines.
    row->addWidget(new StepNumber(i + 1), 0, Qt::AlignTop);
    auto* text = new StyledText(steps[i], themetext::font(&AppTextTheme::bodyMedium),
                                themetext::color(&AppColorScheme::onSurface));
    text->setObjectName(QStringLiteral("step"));
    text->setMaxLines(0);
    text->setHeightFactor(1.5);
    row->addWidget(text, 1, Qt::AlignTop);
    column->addLayout(row);
  }
  return card;
}

// The clickable header row of the details section.
class DetailsHeader final : public QWidget {
public:
  explicit DetailsHeader(std::function<void()> toggle) : toggle_(std::move(toggle)) {
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets the header be reached by Tab as well as by click; without it the key
    // handling below would get no keys from the keyboard user.
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The toggle happens on release and only inside the header, so a user can press, drag away and
    // let go to cancel.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) toggle_();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) toggle_();
    else QWidget::keyPressEvent(e);
  }

private:
  std::function<void()> toggle_;
};

}  // namespace

// ---------------------------------------------------------------- details

AppErrorDetailsSection::AppErrorDetailsSection(const QString& details, QWidget* parent)
    : QWidget(parent), details_(details) {
  setObjectName(QStringLiteral("technicalDetails"));
  // The texts are chosen once, at construction. They still follow the language because
  // AppErrorState::build() makes a new section when it changes.
  const bool en = englishFor(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 0, 4, 0);
  column->setSpacing(0);

  // Capturing this is sound because the header becomes a child of this section through the layout
  // and is destroyed with it.
  header_ = new DetailsHeader([this] { setExpanded(!expanded_); });
  header_->setObjectName(QStringLiteral("detailsHeader"));
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(8);
  const auto variant = themetext::color(&AppColorScheme::onSurfaceVariant);
  row->addWidget(new IconMark(kCode, 18, variant));
  auto* title = new StyledText(en ? QStringLiteral("Technical details") : QStringLiteral("التفاصيل الفنية"),
                               themetext::font(&AppTextTheme::bodySmall, std::nullopt, 600), variant);
  title->setObjectName(QStringLiteral("detailsTitle"));
  row->addWidget(title, 1);
  auto* chevron = new IconMark(kExpandMore, 20, variant);
  chevron->setObjectName(QStringLiteral("detailsChevron"));
  row->addWidget(chevron);
  column->addWidget(header_);

  body_ = new QWidget();
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(0, 0, 0, 8);
  bodyColumn->setSpacing(4);
  auto* box = new FilledBox(
      [] { return AppColorScheme::withOpacity(AppTheme::current().scheme.surfaceContainerHighest, 0.6); }, {}, 12);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(12, 12, 12, 12);
  detailsLabel_ = new QLabel(details_);
  detailsLabel_->setObjectName(QStringLiteral("detailsText"));
  // Error text may contain angle brackets. Plain text shows them as they are, where QLabel's
  // automatic detection could take them for markup.
  detailsLabel_->setTextFormat(Qt::PlainText);
  detailsLabel_->setWordWrap(true);
  detailsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  detailsLabel_->setLayoutDirection(Qt::LeftToRight);
  // In a right-to-left layout Qt mirrors AlignLeft; AlignAbsolute rules that out, so the technical
  // text stays on the left in Arabic too.
  detailsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
  // This must come after detailsLabel_ is created, since restyleDetails() uses it without a null
  // check.
  ThemeApplier::restyleOnApply(this, [this] { restyleDetails(); });
  boxLayout->addWidget(detailsLabel_);
  bodyColumn->addWidget(box);

  copy_ = new AppButton(en ? QStringLiteral("Copy details") : QStringLiteral("نسخ التفاصيل"), AppButtonVariant::text,
                        AppButtonSize::sm);
  copy_->setObjectName(QStringLiteral("copyDetails"));
  copy_->setButtonIcon(kContentCopy);
  copy_->setOnPressed([this] { copyDetails(); });
  auto* copyRow = new QHBoxLayout();
  copyRow->addStretch(1);
  copyRow->addWidget(copy_);
  bodyColumn->addLayout(copyRow);
  column->addWidget(body_);
  // Hiding the body explicitly keeps it folded when the section is shown, because Qt does not show
  // an explicitly hidden child along with its parent.
  body_->setVisible(false);
}

// Sets a given state rather than flipping it, so repeated calls with the same value change
// nothing; the header's callback does the flipping by passing !expanded_.
void AppErrorDetailsSection::setExpanded(bool expanded) {
  expanded_ = expanded;
  body_->setVisible(expanded);
  if (auto* chevron = header_->findChild<QWidget*>(QStringLiteral("detailsChevron"))) {
    // IconMark has no Q_OBJECT, so qobject_cast cannot check it. The cast relies on the name
    // detailsChevron being given to an IconMark alone.
    static_cast<IconMark*>(chevron)->setIcon(expanded ? kExpandLess : kExpandMore);
  }
}

void AppErrorDetailsSection::copyDetails() {
  QPointer<AppErrorDetailsSection> self(this);
  // Copies the text given to the constructor, without headline or steps. The copy happens even if
  // the confirmation below is skipped.
  QApplication::clipboard()->setText(details_);
  // The page may have gone while the clipboard took the text.
  if (self && self->isVisible()) {
    AppSnackBar::showSuccess(self, englishFor(self) ? QStringLiteral("Problem details copied")
                                                    : QStringLiteral("تم نسخ تفاصيل المشكلة"));
  }
}

// ---------------------------------------------------------------- state

AppErrorState::AppErrorState(const QString& message, const Options& options, QWidget* parent)
    : QWidget(parent), message_(message), options_(options) {
  setObjectName(QStringLiteral("AppErrorState"));
  // A kind set by the caller wins over classifying the message. If neither yields a kind, build()
  // uses the message itself as headline and leaves out the advice, support and details.
  kind_ = options_.kind ? options_.kind : AppErrorClassifier::classify(message_);
  root_ = new QVBoxLayout(this);
  root_->setContentsMargins(0, 0, 0, 0);
  build();
}

// The details text takes the theme's colour and size: the only child styled
// by hand, so it follows every applied theme.
void AppErrorDetailsSection::restyleDetails() {
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setStyleHint(QFont::Monospace);
  // Pixel sizes are whole numbers, so the cast drops any fraction: 12.5 would become 12. The size
  // comes from the text theme, which is why the font is set again for each applied theme.
  mono.setPixelSize(int(AppTheme::current().textTheme.bodySmall.size));
  detailsLabel_->setFont(mono);
  ThemeApplier::followColor(detailsLabel_, QPalette::WindowText, [](const AppTheme& t) { return QColor(t.scheme.onSurfaceVariant); });
}

bool AppErrorState::english() const { return englishFor(this); }

MaterialIcon AppErrorState::iconFor(std::optional<AppErrorKind> kind) {
  if (!kind) return kErrorOutline;
  // With no default case, a compiler that warns about switches can point out a new kind that has
  // no icon; the return after the switch covers a value outside the listed ones.
  switch (*kind) {
    case AppErrorKind::database: return kStorage;
    case AppErrorKind::storageFull: return kSdCardAlert;
    case AppErrorKind::databaseBusy: return kHourglassTop;
    case AppErrorKind::databaseCorrupt: return kGppMaybe;
    case AppErrorKind::network: return kWifiOff;
    case AppErrorKind::unknown: return kErrorOutline;
  }
  return kErrorOutline;
}

// Storage and busy errors share the amber, a network error takes the primary colour, and the rest,
// including no kind at all, take the error colour.
QColor AppErrorState::accentFor(std::optional<AppErrorKind> kind, const AppColorScheme& scheme) {
  if (!kind) return scheme.error;
  switch (*kind) {
    case AppErrorKind::storageFull:
    // The constant has no alpha byte, but fromRgb() ignores alpha and gives an opaque colour.
    case AppErrorKind::databaseBusy: return QColor::fromRgb(kWarningAmber);
    case AppErrorKind::network: return scheme.primary;
    default: return scheme.error;
  }
}

QColor AppErrorState::accent() const { return accentFor(kind_, AppTheme::current().scheme); }
MaterialIcon AppErrorState::icon() const { return iconFor(kind_); }

QString AppErrorState::headline() const {
  // Must choose as build() does for the headline widget, title for a known kind and raw message
  // otherwise, or the two would differ.
  if (kind_) return AppErrorCopy::of(AppLocalizations::of(this).localeName(), *kind_).title;
  return message_;
}

QString AppErrorState::supportMessage(bool english, const QString& details) {
  const QString intro = english ? QStringLiteral("Hi, I ran into a problem in the Quorvi app:")
                                : QStringLiteral("أهلًا، ظهرت لي مشكلة في تطبيق Quorvi:");
  // The details follow the intro after one blank line, unchanged: "disk full" gives the intro, an
  // empty line, then "disk full".
  return intro + QStringLiteral("\n\n") + details;
}

void AppErrorState::setRetrying(bool retrying) {
  // Stored first so that a rebuild during a retry can restore the loading state. Without an
  // onRetry callback there is no button, and only the stored value changes.
  options_.isRetrying = retrying;
  if (retry_ != nullptr) retry_->setLoading(retrying);
}

void AppErrorState::changeEvent(QEvent* event) {
  // Texts are fixed when the widgets are made, so a new language means building them again. The
  // details section starts folded again after that.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) build();
  QWidget::changeEvent(event);
}

void AppErrorState::build() {
  // Deletion is put off to the event loop, as this may run while an old child is still handling an
  // event. The pointers are cleared at once, so parts that are not created again read as null
  // instead of pointing to widgets about to go.
  if (content_) content_->deleteLater();
  headline_ = copyMessage_ = nullptr;
  steps_ = nullptr;
  retry_ = support_ = nullptr;
  details_ = nullptr;

  const bool compact = options_.compact;
  const bool en = english();
  std::optional<AppErrorCopy> copy;
  if (kind_) copy = AppErrorCopy::of(AppLocalizations::of(this).localeName(), *kind_);
  // Trimming makes a message of nothing but spaces count as empty, so it gets no details section.
  const QString details = message_.trimmed();
  const std::optional<AppErrorKind> kind = kind_;
  // The kind is captured by value and the theme read on each call, so the widgets holding this
  // function depend on neither this object nor the theme in use now.
  const auto accentNow = [kind] { return accentFor(kind, AppTheme::current().scheme); };

  auto* column = new QWidget();
  column->setMaximumWidth(480);
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  auto* badge = new ErrorBadge(iconFor(kind_), accentNow, compact ? 64 : 88);
  badge->setObjectName(QStringLiteral("errorBadge"));
  col->addWidget(badge, 0, Qt::AlignHCenter);
  col->addSpacing(compact ? 16 : 24);

  if (!options_.eyebrow.isEmpty()) {
    auto* eyebrow = new StyledText(options_.eyebrow, themetext::font(&AppTextTheme::labelLarge, std::nullopt, 600),
                                   accentNow);
    eyebrow->setObjectName(QStringLiteral("eyebrow"));
    eyebrow->setHorizontalAlignment(Qt::AlignHCenter);
    col->addWidget(eyebrow);
    col->addSpacing(6);
  }

  // Without a kind there is no prepared copy, and the raw message takes the headline's place.
  headline_ = new StyledText(copy ? copy->title : message_,
                             themetext::font(compact ? &AppTextTheme::titleMedium : &AppTextTheme::titleLarge,
                                             std::nullopt, 700),
                             themetext::color(&AppColorScheme::onSurface));
  headline_->setObjectName(QStringLiteral("headline"));
  headline_->setMaxLines(0);
  headline_->setHeightFactor(1.35);
  headline_->setHorizontalAlignment(Qt::AlignHCenter);
  col->addWidget(headline_);

  if (copy) {
    col->addSpacing(10);
    copyMessage_ = new StyledText(copy->message, themetext::font(&AppTextTheme::bodyMedium),
                                  themetext::color(&AppColorScheme::onSurfaceVariant));
    copyMessage_->setObjectName(QStringLiteral("copyMessage"));
    copyMessage_->setMaxLines(0);
    copyMessage_->setHeightFactor(1.6);
    copyMessage_->setHorizontalAlignment(Qt::AlignHCenter);
    col->addWidget(copyMessage_);
    if (!compact) {
      col->addSpacing(24);
      // Without a Retry button no step may tell the user to tap it.
      steps_ = makeStepsCard(options_.onRetry ? copy->steps : copy->stepsWithoutRetry(), en);
      col->addWidget(steps_);
    }
  }

  if (options_.onRetry) {
    col->addSpacing(compact ? 16 : 24);
    retry_ = new AppButton(en ? QStringLiteral("Retry") : QStringLiteral("إعادة المحاولة"), AppButtonVariant::primary,
                           compact ? AppButtonSize::sm : AppButtonSize::md);
    retry_->setObjectName(QStringLiteral("retryButton"));
    retry_->setButtonIcon(kRefresh);
    retry_->setOnPressed(options_.onRetry);
    // Takes the state last given to setRetrying(), so a button rebuilt in the middle of a retry
    // still shows that it is loading.
    retry_->setLoading(options_.isRetrying);
    retry_->setFullWidth(!compact);
    if (compact) col->addWidget(retry_, 0, Qt::AlignHCenter);
    else col->addWidget(retry_);
  }

  // Support is offered where the copy for this kind asks for it, and never in the compact view.
  if (copy && copy->showSupport && !compact) {
    col->addSpacing(10);
    support_ = new AppButton(en ? QStringLiteral("Contact Support") : QStringLiteral("تواصل مع الدعم"),
                             AppButtonVariant::outlined, AppButtonSize::md);
    support_->setObjectName(QStringLiteral("supportButton"));
    support_->setButtonIcon(kSupportAgent);
    support_->setFullWidth(true);
    // The trimmed details are captured by value, as the local is gone by the time of the press;
    // the language is looked up at the press.
    support_->setOnPressed([this, details] { WhatsAppHelper::openSupportChat(this, supportMessage(english(), details)); });
    col->addWidget(support_);
  }

  // Once the copy's title has replaced the raw message, this section is where the full view still
  // shows it. Without a copy the message is already the headline.
  if (copy && !compact && !details.isEmpty()) {
    col->addSpacing(16);
    details_ = new AppErrorDetailsSection(details);
    col->addWidget(details_);
  }

  // Padding 24 at the sides and 32 (16 compact) above and below; the full
  // view centres the column and scrolls when it is taller than its space.
  auto* padded = new QWidget();
  auto* row = new QHBoxLayout(padded);
  const int v = compact ? 16 : 32;
  row->setContentsMargins(24, v, 24, v);
  row->addStretch(1);
  // The large stretch gives the column nearly all the width until its 480 px cap, after which the
  // side stretches share the rest. At 700 px, 652 remain inside the margins, the column takes 480
  // and about 86 go to each side.
  row->addWidget(column, 100);
  row->addStretch(1);

  if (compact) {
    // As tall as its content: the space below stays empty.
    auto* holder = new QWidget();
    auto* vbox = new QVBoxLayout(holder);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->addWidget(padded);
    vbox->addStretch(1);
    content_ = holder;
  } else {
    auto* scroll = new QScrollArea();
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget fill the viewport, which gives the stretches above and below room to
    // centre the column. When the content is taller, they shrink to nothing and the area scrolls.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* centred = new QWidget();
    centred->setAutoFillBackground(false);
    auto* vbox = new QVBoxLayout(centred);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->addStretch(1);
    vbox->addWidget(padded);
    vbox->addStretch(1);
    scroll->setWidget(centred);
    content_ = scroll;
  }
  root_->addWidget(content_);
}

}  // namespace quorvi
