/*
 * Draws the parent reports page from the state of a shared cubit. An outer stack switches between
 * spinner, failure pane and ready column; within the ready column an inner stack switches between
 * the daily body and the student roster. Period, search, group and paging input goes to the cubit,
 * and showState redraws from what the cubit emits. The two inner bodies are built when first
 * needed and then reused. The page's visible texts are set in retranslate, so a language change
 * refills the same widgets.
 */
#include "features/parent_reports/presentation/pages/parent_reports_center_page.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "core/widgets/motion/circular_spinner.h"
#include "features/parent_reports/presentation/widgets/parent_report_period_selector.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kCenterSettingsIcon{0xe8b8, MaterialIconStyle::filled};
constexpr int kCenterMaxWidth = 720;

QString centerSettingsFailedText(const AppLocalizations& l10n) {
  return l10n.pick(u"تعذّر تحميل إعدادات تقارير ولي الأمر", u"Could not load Parent Reports settings");
}

// The intro: one line between a parents glyph and a send glyph on a soft
// gradient of the primary container colour.
class ParentReportsCenterIntro final : public QWidget {
public:
  explicit ParentReportsCenterIntro(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ParentReportsCenterIntro"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(new QuorviIcon(QuorviGlyph::parents, 36, std::nullopt, {}, this));
    text = new StyledText(QString(), themetext::font(&AppTextTheme::titleSmall, 15, 600),
                          themetext::color(&AppColorScheme::onPrimaryContainer), this);
    text->setMaxLines(2);
    row->addWidget(text, 1, Qt::AlignVCenter);
    row->addWidget(new QuorviIcon(QuorviGlyph::send, 30, std::nullopt, {}, this));
  }
  // Left empty here and open to the page, which keeps the pointer as intro_ and fills in the line
  // from retranslate.
  StyledText* text = nullptr;

protected:
  void paintEvent(QPaintEvent*) override {
    // The scheme is read on every paint, so a theme change shows with the next repaint and no
    // colour has to be stored.
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    // The gradient runs from the top left to the bottom right corner and fades on the way: from
    // 0.9 to 0.35 opacity in a light scheme, from 0.55 to 0.2 in a dark one.
    fill.setColorAt(0, AppColorScheme::withOpacity(s.primaryContainer, s.isDark() ? 0.55 : 0.9));
    fill.setColorAt(1, AppColorScheme::withOpacity(s.primaryContainer, s.isDark() ? 0.2 : 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 18, 18);
  }
};

QWidget* centerSpinnerPane(QWidget* parent) {
  auto* pane = new QWidget(parent);
  auto* c = new QVBoxLayout(pane);
  c->addStretch(1);
  c->addWidget(new CircularSpinner(CircularSpinner::kStandardSize, CircularSpinner::kStandardStroke, pane), 0,
               Qt::AlignCenter);
  c->addStretch(1);
  return pane;
}

}  // namespace

ParentReportsCenterPage::ParentReportsCenterPage(std::shared_ptr<ParentReportCenterCubit> cubit,
                                                 Dependencies dependencies, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), deps_(std::move(dependencies)) {
  setObjectName(QStringLiteral("ParentReportsCenterPage"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setFixedHeight(60);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 6, 12, 6);
  auto* back = new AppBackButton([this] {
    if (deps_.onBack) deps_.onBack();
  }, bar, 24);
  // The button is always created but hidden when no onBack was given; the check inside its handler
  // covers a press in that case.
  back->setVisible(static_cast<bool>(deps_.onBack));
  setPageBackButton(back);
  barRow->addWidget(back);
  title_ = new StyledText(QString(), themetext::font(&AppTextTheme::titleLarge, 20, 700),
                          themetext::color(&AppColorScheme::onSurface), bar);
  title_->setObjectName(QStringLiteral("ParentReportsCenterTitle"));
  barRow->addWidget(title_, 1);
  barRow->addWidget(new PageHelpButton(HelpTopic::parentReports, bar));
  auto* settings = new AppIconButton(kCenterSettingsIcon, 24, l10n.pick(u"إعدادات التقارير", u"Report settings"),
                                     [this] {
                                       if (deps_.push) deps_.push(QStringLiteral("/reports/parent/settings"));
                                     },
                                     bar);
  settings->setObjectName(QStringLiteral("ParentReportsSettingsButton"));
  settings_ = settings;
  barRow->addWidget(settings);
  column->addWidget(bar);

  pages_ = new QStackedWidget(this);
  loadingPane_ = centerSpinnerPane(pages_);
  pages_->addWidget(loadingPane_);

  failedPane_ = new QWidget(pages_);
  auto* f = new QVBoxLayout(failedPane_);
  f->addStretch(1);
  // Created without text, like the title and the retry button; the retranslate call near the end
  // of the constructor fills them in.
  failedText_ = new StyledText(QString(), themetext::font(&AppTextTheme::bodyLarge, 15, 600),
                               themetext::color(&AppColorScheme::onSurface), failedPane_);
  failedText_->setHorizontalAlignment(Qt::AlignHCenter);
  failedText_->setMaxLines(3);
  f->addWidget(failedText_);
  retry_ = new AppButton(QString(), AppButtonVariant::outlined, AppButtonSize::md, failedPane_);
  retry_->setObjectName(QStringLiteral("ParentReportsCenterRetry"));
  retry_->setOnPressed([this] { cubit_->load(); });
  f->addWidget(retry_, 0, Qt::AlignHCenter);
  f->addStretch(1);
  pages_->addWidget(failedPane_);

  // The ready column, at most 720 wide, centred.
  ready_ = new QWidget(pages_);
  auto* outer = new QHBoxLayout(ready_);
  outer->setContentsMargins(16, 4, 16, 12);
  auto* inner = new QWidget(ready_);
  inner->setMaximumWidth(kCenterMaxWidth);
  // Up to 720 wide; the rest is shared evenly on both sides.
  outer->addStretch(1);
  // The stretch of 1000 against 1 on both sides gives the column nearly all the width until its
  // maximum stops it. A page 1032 wide leaves 1000 after the margins: the column takes 720 and
  // about 140 remain on either side. A page 400 wide leaves 368, and the column gets nearly all of
  // it.
  outer->addWidget(inner, 1000);
  outer->addStretch(1);
  inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* c = new QVBoxLayout(inner);
  c->setContentsMargins(0, 0, 0, 0);
  c->setSpacing(12);
  auto* intro = new ParentReportsCenterIntro(inner);
  intro_ = intro->text;
  c->addWidget(intro);
  // Starts from the cubit's period, so the choice made on an earlier visit is already marked when
  // the page opens.
  selector_ = new ParentReportPeriodSelector(
      cubit_->state().selectedPeriodType,
      [this](ParentReportPeriodType type) {
        // A returned failure means that the chosen period could not be stored for the next time.
        // It is logged and not shown to the user.
        if (const std::optional<Failure> failed = cubit_->selectPeriodType(type)) {
          qDebug().noquote() << QStringLiteral("[PARENT_REPORTS] center last period not stored: %1").arg(failed->message());
        }
      },
      true, inner);
  c->addWidget(selector_);
  // The query is trimmed on its way to the cubit while the field keeps what was typed, so a field
  // holding nothing but spaces counts as an empty search.
  search_ = new AppSearchField(QString(), [this](const QString& text) { cubit_->setSearchQuery(text.trimmed()); }, inner);
  search_->setObjectName(QStringLiteral("ParentReportsCenterSearch"));
  // Set once from the holder: later changes elsewhere do not rewrite it.
  search_->lineEdit()->setText(cubit_->state().searchQuery);
  c->addWidget(search_);
  body_ = new QStackedWidget(inner);
  c->addWidget(body_, 1);
  pages_->addWidget(ready_);
  column->addWidget(pages_, 1);

  // Must come after all the widgets exist, because it writes to the title, failure text, retry
  // button, intro, search field and settings button without null checks.
  retranslate();
  cubit_->listen(this, [this](const ParentReportCenterState& state) { showState(state); });
  // Takes over the current status before the first showState. If the cubit is already in error
  // when the page opens, the body shows that state but no snack bar appears for an error that is
  // not new.
  lastStatus_ = cubit_->state().status;
  showState(cubit_->state());
}

// Only the two special panes are tested, so "ready" is the answer for anything else.
QString ParentReportsCenterPage::shownBody() const {
  if (pages_->currentWidget() == loadingPane_) return QStringLiteral("loading");
  if (pages_->currentWidget() == failedPane_) return QStringLiteral("failed");
  return QStringLiteral("ready");
}

void ParentReportsCenterPage::showState(const ParentReportCenterState& state) {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Reports the step into the error status, not the status itself. Error followed by error shows
  // one notice; error, loading, error, as after a failed retry, shows a second one.
  if (state.status == ParentReportCenterStatus::error && lastStatus_ != ParentReportCenterStatus::error) {
    AppSnackBar::showError(this, centerSettingsFailedText(l10n));
  }
  lastStatus_ = state.status;
  // Returns before the selector and the bodies are touched. They stay in their stacks behind the
  // spinner and are brought up to date by the next state that gets past here.
  if (state.status == ParentReportCenterStatus::initial || state.status == ParentReportCenterStatus::loading) {
    pages_->setCurrentWidget(loadingPane_);
    return;
  }
  // Reached with an error before any settings were read. An error with settings present goes on to
  // the ready column, so the page stays usable.
  if (!state.settings) {
    pages_->setCurrentWidget(failedPane_);
    return;
  }
  pages_->setCurrentWidget(ready_);
  selector_->setSelected(state.selectedPeriodType);
  const bool daily = state.selectedPeriodType == ParentReportPeriodType::today;
  // The search text belongs to the roster, so the field is hidden for the daily period. The query
  // itself stays in the cubit and applies again when a roster returns.
  search_->setVisible(!daily);
  if (daily) {
    if (!daily_) {
      // Built on the first daily state and then reused, so switching periods keeps what the body
      // holds. Without a factory an empty widget takes its place, which gives the stack something
      // to show.
      daily_ = deps_.dailyBody ? deps_.dailyBody(body_) : new QWidget(body_);
      daily_->setObjectName(QStringLiteral("daily"));
      body_->addWidget(daily_);
    }
    body_->setCurrentWidget(daily_);
    return;
  }
  // Without an anchor in the state the roster is placed at the present moment, read anew for each
  // state.
  const QDateTime anchor = state.periodAnchor.value_or(QDateTime::currentDateTime());
  const int weekEndsOn = state.settings->weeklyReportWeekday;
  // roster_ is a QPointer, so it is null before the first roster and again if the widget has been
  // destroyed; both cases build a new one from the full current state.
  if (!roster_) {
    ParentReportPeriodStudentsView::Inputs inputs;
    inputs.periodType = state.selectedPeriodType;
    inputs.anchor = anchor;
    inputs.weekEndsOn = weekEndsOn;
    inputs.searchQuery = state.searchQuery;
    // The group is passed only at creation. Later states update the period and the query, and the
    // group picked in the roster is not overwritten.
    inputs.initialGroupId = state.selectedGroupId;
    roster_ = new ParentReportPeriodStudentsView(std::move(inputs), deps_.roster, body_);
    roster_->setObjectName(QStringLiteral("period"));
    body_->addWidget(roster_);
  } else {
    // The one roster follows the type and the anchor in place and keeps its
    // group.
    roster_->setPeriod(state.selectedPeriodType, anchor, weekEndsOn);
    roster_->setSearchQuery(state.searchQuery);
  }
  // The roster's callbacks hold the cubit weakly, so they do not extend its life. After the cubit
  // is gone, paging and group picks do nothing.
  std::weak_ptr<ParentReportCenterCubit> weak = cubit_;
  roster_->setOnPrevious([weak] {
    if (auto c = weak.lock()) c->shiftPeriod(-1);
  });
  roster_->setOnNext([weak] {
    if (auto c = weak.lock()) c->shiftPeriod(1);
  });
  roster_->setOnGroupSelected([weak](const QString& id) {
    if (auto c = weak.lock()) c->selectGroup(id);
  });
  body_->setCurrentWidget(roster_);
}

void ParentReportsCenterPage::retranslate() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  title_->setText(l10n.pick(u"تقارير أولياء الأمور", u"Parent Reports"));
  failedText_->setText(centerSettingsFailedText(l10n));
  retry_->setLabel(l10n.pick(u"إعادة المحاولة", u"Retry"));
  intro_->setText(l10n.pick(u"تابع طلابك وشارك التقارير بسهولة", u"Follow up with students and share reports easily"));
  // Changes the hint alone; the query the user typed is left as it is.
  search_->setHintText(l10n.pick(u"ابحث عن طالب...", u"Search for a student..."));
  settings_->setToolTip(l10n.pick(u"إعدادات التقارير", u"Report settings"));
  // Repaints the page as well, since this also runs on a palette change, where the texts are the
  // same but the background colour may differ.
  update();
}

void ParentReportsCenterPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
  QWidget::changeEvent(event);
}

void ParentReportsCenterPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The page fills its own background with the scheme's surface colour, read at paint time so that
  // it follows the theme.
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

}  // namespace quorvi
