/*
 * Shows the session types as selectable cards and switches their arrangement with the available
 * width. The constructor builds the wide form; resizeEvent compares each new width with the limit
 * and has buildCards replace all cards when the form changes. A tap only reports the type through
 * the callback: the selected type is set at construction, and the highlight stays with it.
 */
#include "features/sessions/presentation/widgets/add_edit_session/session_type_selection_step.h"

#include "core/widgets/cards/theme_text.h"
#include "features/sessions/domain/session.h"
#include "features/sessions/presentation/widgets/add_edit_session/add_edit_session_kit.h"
#include "features/sessions/presentation/widgets/session_type_badge.h"

#include <QPainter>
#include "l10n/app_localizations.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace quorvi {

namespace {

inline constexpr MaterialIcon kTypeCardCheckIcon{0xe86c, MaterialIconStyle::rounded};

// The type's own icon, from the badge, in the type's colour.
class SessionTypeCardIcon final : public QWidget {
public:
  SessionTypeCardIcon(QString type, int size, QWidget* parent) : QWidget(parent), type_(std::move(type)) {
    setFixedSize(size, size);
    // Clicks on the icon pass through to the card beneath, which holds the tap callback.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour is looked up at each paint, so a repaint is enough to pick up a changed one.
    SessionTypeBadge::paintIcon(painter, rect(), type_, SessionTypeBadge::color(this, type_));
  }

private:
  QString type_;
};

struct SessionTypeOption {
  QString type;
  QString title;
  QString subtitle;
};

// The order of this list is the order of the cards on screen. The texts are picked when the list
// is made, and each buildCards makes it anew.
QList<SessionTypeOption> sessionTypeOptions(const AppLocalizations& t) {
  return {
      {SessionType::regular, t.pick(u"حصة عادية", u"Regular session"),
       t.pick(u"حصة ضمن الجدول المعتاد للمجموعة", u"A session within the group's usual schedule")},
      {SessionType::emergency, t.pick(u"حصة طارئة", u"Emergency session"),
       t.pick(u"حصة إضافية لمرة واحدة خارج الجدول المعتاد", u"A one-time extra session outside the usual schedule")},
      {SessionType::makeup, t.pick(u"حصة تعويضية", u"Makeup session"),
       t.pick(u"تعويض عن حصة تم تأجيلها أو إلغاؤها", u"Replacement for a postponed session")},
  };
}

// One option: tinted and outlined in the type's colour when selected.
QWidget* sessionTypeCard(const SessionTypeOption& option, bool selected, bool compact,
                         std::function<void()> onTap, QWidget* parent) {
  const QString type = option.type;
  // The parent is kept as a raw pointer inside the card's look. This holds because the card is a
  // child of that same widget and does not outlive it.
  auto accent = [type, parent] { return SessionTypeBadge::color(parent, type); };
  SessionFormTile::Look look;
  if (selected) {
    look.fill = [accent] {
      QColor c = accent();
      c.setAlphaF(0.10f);
      return c;
    };
    look.border = accent;
    look.borderWidth = 2;
  } else {
    // An unselected card leaves borderWidth at the default of Look; only the selected one sets it
    // to 2.
    look.fill = themetext::color(&AppColorScheme::surfaceContainerLowest);
    look.border = themetext::color(&AppColorScheme::outlineVariant, 0.5);
  }
  auto* card = new SessionFormTile(look, std::move(onTap), parent);
  card->setObjectName(QStringLiteral("session-type-") + type);
  card->setAccessibleName(option.title);
  // Both labels start without a parent. The card takes them over when their layout is attached to
  // it, which in the compact form happens at addLayout.
  auto* title = sessionFormText(option.title, &AppTextTheme::titleSmall, &AppColorScheme::onSurface, 700, 2);
  auto* subtitle = sessionFormText(option.subtitle, &AppTextTheme::bodySmall, &AppColorScheme::onSurfaceVariant, 0, 3);
  auto* icon = new SessionTypeCardIcon(type, compact ? 26 : 32, card);
  if (compact) {
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    // The check mark appears only in the compact row; in the wide form the tint and outline alone
    // show the selection.
    if (selected) row->addWidget(new SessionFormIcon(kTypeCardCheckIcon, 22, accent, card), 0, Qt::AlignVCenter);
  } else {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 18, 14, 18);
    column->setSpacing(8);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    title->setHorizontalAlignment(Qt::AlignHCenter);
    subtitle->setHorizontalAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addWidget(subtitle);
    // Cards side by side share the height of the tallest, so the stretch takes up the spare space
    // below shorter texts and keeps their content at the top.
    column->addStretch(1);
  }
  return card;
}

}  // namespace

SessionTypeSelectionStep::SessionTypeSelectionStep(QString selectedType,
                                                   std::function<void(const QString&)> onTypeSelected, QWidget* parent)
    : QWidget(parent), selected_(std::move(selectedType)), onSelected_(std::move(onTypeSelected)) {
  setObjectName(QStringLiteral("SessionTypeSelectionStep"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  const AppLocalizations& texts = AppLocalizations::of(parent != nullptr ? parent : this);
  column->addWidget(sessionFormText(texts.pick(u"نوع الحصة", u"Session type"), &AppTextTheme::titleMedium,
                                    &AppColorScheme::onSurface, 700, 1));
  cardBox_ = new QWidget(this);
  column->addWidget(cardBox_);
  column->addStretch(1);
  buildCards(false);
}

QWidget* SessionTypeSelectionStep::card(const QString& type) const {
  return cardBox_->findChild<QWidget*>(QStringLiteral("session-type-") + type);
}

void SessionTypeSelectionStep::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool compact = event->size().width() < kWideFrom;
  // Rebuilds only when the limit is crossed: going from 500 to 481 keeps the cards, 479 makes them
  // compact, and exactly 480 is still wide. A step first laid out narrow is therefore built twice.
  if (compact != compact_) buildCards(compact);
}

void SessionTypeSelectionStep::buildCards(bool compact) {
  compact_ = compact;
  // Only direct children are taken, since the labels and icons inside a card go with it. Hiding
  // comes first because deleteLater leaves the cards in place until the event loop runs.
  for (QWidget* old : cardBox_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    old->hide();
    old->deleteLater();
  }
  // A widget can hold one layout, and a second one would not be installed, so the old one has to
  // go before the new direction is set. Deleting a layout does not delete the widgets it arranged.
  delete cardBox_->layout();
  QBoxLayout* box = compact ? static_cast<QBoxLayout*>(new QVBoxLayout(cardBox_))
                            : static_cast<QBoxLayout*>(new QHBoxLayout(cardBox_));
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(compact ? 10 : 12);
  const AppLocalizations& texts = AppLocalizations::of(this);
  for (const SessionTypeOption& option : sessionTypeOptions(texts)) {
    // The lambda needs its own copy, as the option belongs to a temporary list that ends with the
    // loop.
    const QString type = option.type;
    QWidget* card = sessionTypeCard(option, type == selected_, compact,
                                    [this, type] {
                                      if (onSelected_) onSelected_(type);
                                    },
                                    cardBox_);
    // Equal stretch shares the width evenly where the contents allow: at 480, two gaps of 12 leave
    // 456, or 152 for each of the three cards.
    box->addWidget(card, 1);
  }
  built_ = true;
}

}  // namespace quorvi
