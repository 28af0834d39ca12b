/*
 * Provides the building blocks of the form's inputs: a number parser, factories for labels, notes
 * and error lines, a themed icon, and a text field that arranges them around a line edit supplied
 * by the caller. The field creates its label, suffix, helper and error line up front and keeps
 * them hidden; a setter given a non-empty text shows its line, and an empty text hides it again.
 * Colours and fonts of the field are set in restyle(), which runs at the end of construction and
 * on each palette change.
 */
#include "features/students/presentation/widgets/form/add_student_text_field.h"

#include "core/theme/app_theme.h"
#include "core/utils/text_side.h"
#include "features/students/presentation/widgets/form/add_student_input_container.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/forms/whole_amount_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quorvi {

// Spaces around the number are ignored, so " 25 " gives 25. An empty text, "2.5", "1,000" and a
// number too large for 64 bits give no value. "-5" gives -5, so limits are up to the caller.
std::optional<qint64> addStudentWholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

namespace {

// A label that keeps to the start of the layout whatever its text's own
// direction, so an Arabic-only label sits on the left in English.
class AddStudentStartLabel final : public QLabel {
public:
  explicit AddStudentStartLabel(QWidget* parent) : QLabel(parent) { align(); }

protected:
  void changeEvent(QEvent* event) override {
    // The alignment is a fixed value worked out from the direction, so it has to be set again when
    // the direction changes.
    if (event->type() == QEvent::LayoutDirectionChange) align();
    QLabel::changeEvent(event);
  }

private:
  void align() {
    setAlignment(Qt::AlignVCenter | startSide(layoutDirection()));
  }
};

}  // namespace

QLabel* addStudentFieldLabel(QWidget* parent) {
  auto* label = new AddStudentStartLabel(parent);
  restyleAddStudentFieldLabel(*label);
  return label;
}

// Separate from the factory so that AddStudentTextField::restyle() can apply the same look to an
// existing label. Only the text colour is replaced; the rest of the label's palette is kept.
void restyleAddStudentFieldLabel(QLabel& label) {
  const AppTheme& theme = AppTheme::current();
  label.setFont(theme.textTheme.bodySmall.withSize(12).withWeight(QFont::DemiBold).font());
  QPalette pal = label.palette();
  pal.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
  label.setPalette(pal);
}

QLabel* addStudentErrorLine(QWidget* parent) {
  auto* line = new QLabel(parent);
  line->setObjectName(QStringLiteral("AddStudentFieldError"));
  line->setWordWrap(true);
  // Starts hidden and so takes no room in the layout until setAddStudentError() gives it a text.
  line->hide();
  const AppTheme& theme = AppTheme::current();
  line->setFont(theme.textTheme.bodySmall.font());
  ThemeApplier::restyleOnApply(line, [line] {
    QPalette pal = line->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().scheme.error);
    line->setPalette(pal);
  });
  return line;
}

void setAddStudentError(QLabel& line, const QString& error) {
  line.setText(error);
  line.setVisible(!error.isEmpty());
}

QLabel* addStudentNote(QWidget* parent, bool primary) {
  auto* note = new QLabel(parent);
  note->setWordWrap(true);
  const AppTheme& theme = AppTheme::current();
  note->setFont(theme.textTheme.bodySmall.font());
  QPalette pal = note->palette();
  pal.setColor(QPalette::WindowText, primary ? theme.scheme.primary : theme.scheme.onSurfaceVariant);
  note->setPalette(pal);
  return note;
}

AddStudentFieldIcon::AddStudentFieldIcon(KitIcon icon, int size, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size) {
  setFixedSize(size, size);
}

void AddStudentFieldIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The colour is looked up at each paint, so the icon needs no restyling of its own.
  icon_.paint(p, QRectF(rect()), size_, AppColorScheme::withOpacity(AppTheme::current().scheme.primary, 0.8),
              layoutDirection());
}

// edit must not be null, as it is used without a check. It is moved into this field's widget tree,
// whose parent then deletes it unless it is given another parent first.
AddStudentTextField::AddStudentTextField(QLineEdit* edit, KitIcon prefixIcon, QWidget* parent)
    : QWidget(parent), edit_(edit), icon_(prefixIcon) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  auto* inner = new QWidget;
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 6, 0, 6);
  row->setSpacing(10);
  // Without an icon no view is created, so iconView_ may stay unset and the texts begin at the
  // box's edge.
  if (!icon_.isNull()) {
    iconView_ = new AddStudentFieldIcon(icon_, 20, inner);
    row->addWidget(iconView_, 0, Qt::AlignVCenter);
  }
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  label_ = addStudentFieldLabel(inner);
  label_->hide();
  texts->addWidget(label_);
  edit_->setParent(inner);
  edit_->setFrame(false);
  // setParent() hides a widget, so the edit must be shown again explicitly.
  edit_->show();
  texts->addWidget(edit_);
  row->addLayout(texts, 1);
  suffix_ = new QLabel(inner);
  suffix_->setObjectName(QStringLiteral("AddStudentFieldSuffix"));
  suffix_->hide();
  row->addWidget(suffix_, 0, Qt::AlignVCenter);
  box_ = new AddStudentInputContainer(inner, this);
  column->addWidget(box_);

  helper_ = addStudentNote(this);
  helper_->hide();
  column->addWidget(helper_);
  error_ = addStudentErrorLine(this);
  column->addWidget(error_);
  // Has to come last, since it uses the label, suffix and error line created above.
  restyle();
}

void AddStudentTextField::setLabel(const QString& label) {
  label_->setText(label);
  label_->setVisible(!label.isEmpty());
  // The visible label is a separate widget, so its text is also given to the edit for screen
  // readers.
  edit_->setAccessibleName(label);
}

void AddStudentTextField::setHint(const QString& hint) { edit_->setPlaceholderText(hint); }

void AddStudentTextField::setSuffix(const QString& suffix) {
  suffix_->setText(suffix);
  suffix_->setVisible(!suffix.isEmpty());
}

void AddStudentTextField::setHelper(const QString& helper) {
  helper_->setText(helper);
  helper_->setVisible(!helper.isEmpty());
}

void AddStudentTextField::setError(const QString& error) { setAddStudentError(*error_, error); }

void AddStudentTextField::setNumeric() {
  // Refused characters stay visible with a message; never silently dropped.
  WholeAmountField::attach(edit_);
}

QString AddStudentTextField::label() const { return label_->text(); }
// isHidden() tells whether the suffix itself was hidden. isVisible() would also be false while a
// parent is not on screen, and a suffix that is set would then read as empty.
QString AddStudentTextField::suffix() const { return suffix_->isHidden() ? QString() : suffix_->text(); }
QString AddStudentTextField::error() const { return error_->isHidden() ? QString() : error_->text(); }

void AddStudentTextField::restyle() {
  const AppTheme& theme = AppTheme::current();
  restyleAddStudentFieldLabel(*label_);
  edit_->setFont(theme.textTheme.bodyLarge.font());
  QPalette pal = edit_->palette();
  // Keeps the edit's own background clear, so the fill painted by the surrounding box shows
  // through.
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Text, theme.scheme.onSurface);
  pal.setColor(QPalette::PlaceholderText, AppColorScheme::withOpacity(theme.scheme.onSurfaceVariant, 0.75));
  edit_->setPalette(pal);
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 2px 0; }"));
  suffix_->setFont(theme.textTheme.bodyMedium.withWeight(QFont::DemiBold).font());
  QPalette sp = suffix_->palette();
  sp.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
  suffix_->setPalette(sp);
  QPalette ep = error_->palette();
  ep.setColor(QPalette::WindowText, theme.scheme.error);
  error_->setPalette(ep);
}

void AddStudentTextField::changeEvent(QEvent* event) {
  // restyle() changes the palettes of the child widgets and not of this one, so it does not set
  // off this event again.
  if (event->type() == QEvent::PaletteChange) restyle();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
