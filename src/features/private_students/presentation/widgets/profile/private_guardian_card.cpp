/*
 * Shows a private student's guardian as an avatar, up to two lines of text and the actions that
 * fit the data. The constructor, setStudent() and a language change all go through rebuild(),
 * which throws the old widgets away and makes new ones from student_. Whether a phone is on file
 * decides the actions: call and chat buttons with one, a button that opens the student form
 * without one. A saved form is only reported through afterEdit_; the card shows the new data once
 * its owner passes them to setStudent().
 */
#include "features/private_students/presentation/widgets/profile/private_guardian_card.h"

#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/illustrations/quorvi_icon.h"
#include "features/private_students/presentation/actions/private_student_actions.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A round icon button with one glyph, its tooltip the label.
class PrivateGuardianIconButton final : public QAbstractButton {
public:
  PrivateGuardianIconButton(QuorviGlyph glyph, const QString& label, QWidget* parent)
      : QAbstractButton(parent), glyph_(glyph) {
    setToolTip(label);
    // The button draws a glyph and no text, so assistive tools need the label as its name.
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& scheme = AppTheme::current().scheme;
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? scheme.surfaceContainerHighest : scheme.surfaceContainerHigh);
    // The inset of 1 keeps the smoothed edge of the circle inside the widget. The glyph below is
    // inset by 10 on each side, which leaves it 20 by 20 in the 40 by 40 button.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    QuorviIcon::paintGlyph(p, QRectF(rect()).adjusted(10, 10, -10, -10), glyph_, QuorviIcon::defaultTone(glyph_),
                           scheme.brightness);
  }

private:
  QuorviGlyph glyph_;
};

}  // namespace

PrivateGuardianCard::PrivateGuardianCard(Student student, std::function<void()> afterEdit,
                                         std::shared_ptr<const PrivateStudentActions> actions, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), afterEdit_(std::move(afterEdit)), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("private-guardian-card"));
  // rebuild() casts layout() to a QVBoxLayout without a check, so this column must be in place
  // before the first rebuild and must keep its type.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  rebuild();
}

void PrivateGuardianCard::setStudent(const Student& student) {
  // An equal student keeps the present widgets, so a repeated update does not replace a button in
  // use.
  if (student == student_) return;
  student_ = student;
  rebuild();
}

void PrivateGuardianCard::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  clearLayoutWidgets(column);
  // The old buttons leave with the cleared layout. Resetting all three pointers keeps the
  // accessors from returning them, as each pass below sets either the first two or the last one.
  call_ = whatsapp_ = nullptr;
  addPhone_ = nullptr;
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // Trimming makes a name or phone of blanks count the same as an absent one.
  const QString name = student_.parentName.value_or(QString()).trimmed();
  const QString phone = student_.parentPhone.value_or(QString()).trimmed();
  const bool hasPhone = !phone.isEmpty();
  column->addWidget(new PrivateSectionTitle(l10n.pick(u"ولي الأمر", u"Guardian"), nullptr, QuorviGlyph::parents, this));

  auto* body = new QWidget;
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  avatarName_ = name.isEmpty() ? QStringLiteral("?") : name;
  row->addWidget(new QuorviAvatar(avatarName_, 44, body));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // The first line falls back from name to phone to a dash. With both, it is the name and the
  // phone goes below; with a phone alone, the phone moves up and there is no second line; with
  // neither, the dash stands above the no-phone note.
  first_ = !name.isEmpty() ? name : (hasPhone ? phone : QStringLiteral("—"));
  auto* first = new StyledText(first_, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 600),
                               themetext::color(&AppColorScheme::onSurface), body);
  first->setObjectName(QStringLiteral("private-guardian-name"));
  // A phone on the first line still reads left to right.
  if (name.isEmpty() && hasPhone) first->setForceLeftToRight(true);
  texts->addWidget(first);
  // Cleared because a phone without a name sets no second line, and the text of the previous build
  // would otherwise remain.
  second_.clear();
  if (!hasPhone) {
    second_ = l10n.pick(u"لا يوجد رقم هاتف لولي الأمر", u"No parent phone number on file");
  } else if (!name.isEmpty()) {
    second_ = phone;
  }
  if (!second_.isEmpty()) {
    auto* second = PrivateText::make(second_, PrivateText::caption(), body);
    second->setObjectName(QStringLiteral("private-guardian-phone"));
    // Phone numbers read left to right in both languages.
    if (hasPhone) second->setForceLeftToRight(true);
    texts->addWidget(second);
  }
  // The stretch lets the texts take the spare width and keeps the buttons at the end of the row.
  row->addLayout(texts, 1);
  std::shared_ptr<const PrivateStudentActions> actions = actions_;
  if (hasPhone) {
    auto* call = new PrivateGuardianIconButton(QuorviGlyph::phone, l10n.pick(u"اتصال بولي الأمر", u"Call guardian"), body);
    call->setObjectName(QStringLiteral("private-call-guardian"));
    // The number is captured by value, so the button dials the one it was built with, whatever
    // happens to student_.
    connect(call, &QAbstractButton::clicked, this, [phone] { PrivateStudentActions::call(phone); });
    auto* chat = new PrivateGuardianIconButton(QuorviGlyph::whatsapp,
                                               l10n.pick(u"واتساب ولي الأمر", u"WhatsApp guardian"), body);
    chat->setObjectName(QStringLiteral("private-whatsapp-guardian"));
    connect(chat, &QAbstractButton::clicked, this, [phone] { PrivateStudentActions::whatsapp(phone); });
    row->addWidget(call);
    row->addWidget(chat);
    call_ = call;
    whatsapp_ = chat;
  } else {
    addPhone_ = new AppButton(l10n.pick(u"إضافة رقم ولي الأمر", u"Add parent phone"), AppButtonVariant::text,
                              AppButtonSize::sm, body);
    addPhone_->setObjectName(QStringLiteral("private-add-guardian-phone"));
    // The form answers later, and the card may be gone by then; the guarded pointer turns null in
    // that case and the answer is dropped.
    QPointer<PrivateGuardianCard> self(this);
    addPhone_->setOnPressed([self] {
      // Without actions the button still shows, but a press does nothing.
      if (!self || !self->actions_) return;
      self->actions_->editStudent(self, self->student_, [self](bool saved) {
        // A form closed without saving changes nothing, and the callback itself may be empty.
        if (saved && self && self->afterEdit_) self->afterEdit_();
      });
    });
    row->addWidget(addPhone_);
  }
  column->addWidget(new PrivateSurface(body, {}, QMargins(14, 14, 14, 14), this));
}

void PrivateGuardianCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are picked while building, so another language needs a full rebuild, not a repaint.
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) rebuild();
}

}  // namespace quorvi
