/*
 * Builds a clickable header row above a body widget and shows or hides that body. Clicks and
 * outside callers both go through setExpanded, which changes the flag, then the body's visibility,
 * then emits expandedChanged; the chevron listens to that signal rather than to the click. The
 * texts, icons and trailing widget lie inside the header button and let the mouse through, so a
 * press on them lands on the button.
 */
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_expansion_tile.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/parent_reports/presentation/widgets/template_editor/parent_report_template_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kExpansionHeaderMinHeight = 56;

/// The tappable header row; children take no clicks, so the whole row does.
class TemplateExpansionHeader final : public QAbstractButton {
public:
  explicit TemplateExpansionHeader(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(kExpansionHeaderMinHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }

protected:
  // Draws just a faint rounded tint under the mouse or with keyboard focus; the texts and icons
  // are child widgets that paint themselves on top.
  void paintEvent(QPaintEvent*) override {
    if (!underMouse() && !hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColorScheme::withOpacity(AppTheme::current().scheme.onSurface, 0.05));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
  }
  // The tint depends on underMouse(), so entering and leaving must both ask for a repaint, or it
  // would appear late or linger.
  void enterEvent(QEnterEvent* e) override {
    update();
    QAbstractButton::enterEvent(e);
  }
  void leaveEvent(QEvent* e) override {
    update();
    QAbstractButton::leaveEvent(e);
  }
};

QWidget* expansionPassClicks(QWidget* w) {
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  return w;
}

}  // namespace

// The body must not be null: it is reparented to the tile here, which then owns it.
ParentReportTemplateExpansionTile::ParentReportTemplateExpansionTile(std::optional<MaterialIcon> leading, QWidget* body,
                                                                     QWidget* parent)
    : QWidget(parent), body_(body) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new TemplateExpansionHeader(this);
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(12, 8, 8, 8);
  row->setSpacing(12);
  if (leading) {
    row->addWidget(new TemplateEditorIcon(*leading, 22, [] { return AppTheme::current().scheme.primary; }, header_),
                   0, Qt::AlignVCenter);
  }
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  title_ = new StyledText({}, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                          themetext::color(&AppColorScheme::onSurface), header_);
  subtitle_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall),
                             themetext::color(&AppColorScheme::onSurfaceVariant), header_);
  subtitle_->setMaxLines(2);
  subtitle_->hide();
  texts->addWidget(expansionPassClicks(title_));
  texts->addWidget(expansionPassClicks(subtitle_));
  // Stretch 1 gives the texts the spare width, which keeps the trailing box and the chevron at the
  // row's end.
  row->addLayout(texts, 1);
  trailingBox_ = new QWidget(header_);
  trailingBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* trailingRow = new QHBoxLayout(trailingBox_);
  trailingRow->setContentsMargins(0, 0, 0, 0);
  trailingBox_->hide();
  row->addWidget(trailingBox_, 0, Qt::AlignVCenter);
  auto* chevron = new TemplateEditorIcon(TemplateEditorIcons::expandMore, 24,
                                         [] { return AppTheme::current().scheme.onSurfaceVariant; }, header_);
  row->addWidget(chevron, 0, Qt::AlignVCenter);

  column->addWidget(header_);
  body_->setParent(this);
  column->addWidget(body_);
  // An explicit hide is needed: a child that was never hidden on purpose would appear together
  // with the tile.
  body_->setVisible(false);

  connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
  // The chevron is the connection's context object, so the lambda cannot run after the chevron is
  // destroyed.
  connect(this, &ParentReportTemplateExpansionTile::expandedChanged, chevron, [chevron](bool open) {
    chevron->setIcon(open ? TemplateEditorIcons::expandLess : TemplateEditorIcons::expandMore);
  });
}

void ParentReportTemplateExpansionTile::setTitle(const QString& title) {
  title_->setText(title);
  // The header button has no text of its own, so a screen reader needs the title as its name.
  header_->setAccessibleName(title);
}

void ParentReportTemplateExpansionTile::setSubtitle(const QString& subtitle) {
  subtitle_->setText(subtitle);
  subtitle_->setVisible(!subtitle.isEmpty());
}

// Adds to the box without removing what is there, so a second call places another widget beside
// the first. Clicks on the trailing widget toggle the tile.
void ParentReportTemplateExpansionTile::setTrailing(QWidget* trailing) {
  trailing->setParent(trailingBox_);
  trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
  trailingBox_->layout()->addWidget(trailing);
  trailingBox_->show();
}

void ParentReportTemplateExpansionTile::setExpanded(bool expanded) {
  // Stops repeated signals: two setExpanded(true) calls on a closed tile emit once. The flag is
  // set before the signal, so listeners that ask isExpanded() get the new state.
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  body_->setVisible(expanded);
  Q_EMIT expandedChanged(expanded);
}

QString ParentReportTemplateExpansionTile::title() const { return title_->text(); }
QString ParentReportTemplateExpansionTile::subtitle() const { return subtitle_->text(); }

}  // namespace quorvi
