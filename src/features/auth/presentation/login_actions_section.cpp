/*
 * Builds the column of sign-in choices: provider buttons, a divider, the e-mail button and a note
 * on terms. The callbacks in actions_ decide which providers appear, and presses are passed on to
 * them. The owner reports progress through setLoading(), which blocks the other choices while one
 * sign-in runs. Widgets are made without texts or final colours; retranslate() and recolor() fill
 * these in at the end of construction and again on language or palette changes.
 */
#include "features/auth/presentation/login_actions_section.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/rive/quorvi_rive_button.h"
#include "features/auth/presentation/auth_icons.h"
#include "features/auth/presentation/auth_provider_button.h"
#include "features/auth/presentation/auth_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// Holds no alpha byte, which is fine for QColor(QRgb): that constructor ignores alpha and gives an
// opaque colour.
constexpr QRgb kGoogleGlyphColor = 0x3B82F0;

// The Google mark on its small white disc (the glyph stands in for the
// brand image, which this build does not bundle).
class GoogleMarkDisc final : public QWidget {
public:
  explicit GoogleMarkDisc(QWidget* parent) : QWidget(parent) { setFixedSize(30, 30); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dark theme gets a faint shadow, drawn first so that the disc covers most of it. It lies
    // one pixel lower, from y 2 to 30, and so just fits the 30 pixel widget.
    if (AppTheme::current().isDark()) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, 50));
      p.drawEllipse(QRectF(1, 2, 28, 28));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, 28, 28));
    QFont font = AppTheme::current().textTheme.titleMedium.font();
    font.setFamily(QStringLiteral("Inter"));
    // A fixed pixel size replaces the theme's, so the letter keeps its proportion to the fixed
    // disc.
    font.setPixelSize(18);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(kGoogleGlyphColor));
    p.drawText(QRectF(1, 1, 28, 28), Qt::AlignCenter, QStringLiteral("G"));
  }
};

// A thin line with "or" in its middle.
QWidget* loginDivider(StyledText* text, QWidget* parent) {
  // Adding text to this layout makes it a child of the row, so hiding the row hides the text too.
  // The equal stretch of the two lines keeps it centred.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  auto line = [row] {
    auto* l = new QFrame(row);
    l->setFrameShape(QFrame::HLine);
    l->setFixedHeight(1);
    // The colour is given as a function of the theme and not as a finished string, so it can be
    // worked out again for another theme.
    ThemeApplier::followStyleSheet(l, [](const AppTheme& t) { return QString(QStringLiteral("background-color: %1; border: none;")
                         .arg(t.scheme.outlineVariant.name())); });
    return l;
  };
  layout->addWidget(line(), 1);
  layout->addWidget(text);
  layout->addWidget(line(), 1);
  return row;
}

}  // namespace

LoginActionsSection::LoginActionsSection(Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The layout adds no gaps of its own. They are inserted by hand below, because a fixed spacing
  // would remain even beside a hidden button.
  column->setSpacing(0);

  auto* face = new QWidget;
  auto* faceRow = new QHBoxLayout(face);
  faceRow->setContentsMargins(0, 0, 0, 0);
  faceRow->setSpacing(12);
  faceRow->addStretch(1);
  faceRow->addWidget(new GoogleMarkDisc(face));
  googleLabel_ = new QLabel(face);
  QFont labelFont = AppTheme::current().textTheme.titleMedium.font();
  labelFont.setPixelSize(17);
  labelFont.setWeight(QFont::DemiBold);
  googleLabel_->setFont(labelFont);
  googleLabel_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  faceRow->addWidget(googleLabel_);
  faceRow->addStretch(1);
  // Lets clicks on the disc and the label fall through to the button beneath them.
  face->setAttribute(Qt::WA_TransparentForMouseEvents);
  google_ = new QuorviRiveButton(
      [this] {
        // Inert while the Apple sign-in runs.
        if (appleLoading_ || googleLoading_) return;
        if (actions_.onGoogle) actions_.onGoogle();
      },
      face, false, this);
  google_->setObjectName(QStringLiteral("login-google-button"));
  // Lifts any width limits the button has set for itself, so the expanding policy can fill the
  // column.
  google_->setMinimumWidth(0);
  google_->setMaximumWidth(QWIDGETSIZE_MAX);
  google_->setFixedHeight(56);
  google_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  column->addWidget(google_);
  // Without Google's build settings the button could never work: not offered.
  google_->setVisible(static_cast<bool>(actions_.onGoogle));

  if (actions_.onApple) {
    // The gap belongs between two providers; when Apple stands alone there is none above it.
    if (actions_.onGoogle) column->addSpacing(12);
    // apple_ is made only when there is a handler, so the other methods test it before use.
    // google_ always exists and is merely hidden.
    apple_ = new AuthProviderButton({}, auth_icons::apple, Qt::black, Qt::white, std::nullopt,
                                    [this] {
                                      if (actions_.onApple) actions_.onApple();
                                    },
                                    this);
    apple_->setObjectName(QStringLiteral("login-apple-button"));
    column->addWidget(apple_);
  }

  orText_ = new StyledText({}, themetext::font(&AppTextTheme::bodyMedium),
                           themetext::color(&AppColorScheme::onSurfaceVariant), this);
  QWidget* divider = loginDivider(orText_, this);
  // "or" only stands between a provider and the e-mail.
  if (actions_.onGoogle || actions_.onApple) {
    column->addSpacing(18);
    column->addWidget(divider);
    column->addSpacing(18);
  } else {
    divider->hide();
  }

  // The two invalid colours are placeholders until recolor() runs below.
  email_ = new AuthProviderButton({}, auth_icons::mail, QColor(), QColor(), std::nullopt,
                                  [this] {
                                    if (actions_.onEmail) actions_.onEmail();
                                  },
                                  this);
  email_->setObjectName(QStringLiteral("login-email-button"));
  column->addWidget(email_);
  column->addSpacing(22);

  terms_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall),
                          themetext::color(&AppColorScheme::onSurfaceVariant), this);
  terms_->setObjectName(QStringLiteral("loginTerms"));
  terms_->setHorizontalAlignment(Qt::AlignHCenter);
  terms_->setMaxLines(3);
  column->addWidget(terms_);

  // Both calls use email_, and retranslate() also uses terms_, so they must follow the creation of
  // all widgets.
  recolor();
  retranslate();
}

// Apple and e-mail are disabled while either sign-in runs. Google is not disabled here; its press
// handler reads the two stored flags instead. With (true, false) Google shows loading, and the
// other two are disabled without a loading mark.
void LoginActionsSection::setLoading(bool googleLoading, bool appleLoading) {
  googleLoading_ = googleLoading;
  appleLoading_ = appleLoading;
  google_->setLoading(googleLoading);
  const bool idle = !googleLoading && !appleLoading;
  if (apple_) {
    apple_->setLoading(appleLoading);
    apple_->setEnabled(idle);
  }
  email_->setEnabled(idle);
}

void LoginActionsSection::retranslate() {
  const AppLocalizations& l = AppLocalizations::of(this);
  googleLabel_->setText(l.text(auth_texts::continueWithGoogle));
  if (apple_) apple_->setLabel(l.text(auth_texts::continueWithApple));
  orText_->setText(l.text(auth_texts::orDivider));
  email_->setLabel(l.text(auth_texts::continueWithEmail));
  terms_->setText(l.text(auth_texts::termsNote));
}

void LoginActionsSection::recolor() {
  const AppColorScheme& s = AppTheme::current().scheme;
  email_->setColors(s.surface, s.onSurface, s.outline);
  if (apple_) {
    const bool dark = AppTheme::current().isDark();
    // The pair is swapped with the theme: white with black content on dark, black with white
    // content on light, so the button stands out on both.
    apple_->setColors(dark ? Qt::white : Qt::black, dark ? Qt::black : Qt::white, std::nullopt);
  }
}

void LoginActionsSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  // The Google label needs no part in this, as its white is fixed in the constructor.
  if (event->type() == QEvent::PaletteChange) recolor();
}

}  // namespace quorvi
