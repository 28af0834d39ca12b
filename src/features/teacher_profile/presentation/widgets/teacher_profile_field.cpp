/*
 * Lays out a labelled input whose text is mirrored into a string of the owner. The constructor
 * creates either a line edit or a plain-text editor, and the other pointer stays null, so the
 * remaining methods choose by line_. Edits reach the owner through textChanged, while validate()
 * passes the text to the check and hands the message to setError(). The rounded frame is painted
 * from eventFilter(), which picks its colour from error and focus.
 */
#include "features/teacher_profile/presentation/widgets/teacher_profile_field.h"

#include "core/input/digit_input_filter.h"
#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/text_side.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// The field's leading icon, in the primary colour.
class TeacherProfileFieldIcon final : public QWidget {
public:
  TeacherProfileFieldIcon(KitIcon icon, QWidget* parent) : QWidget(parent), icon_(icon) { setFixedSize(22, 22); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour is read at each paint, so a repaint is enough after a theme change.
    icon_.paint(p, rect(), 20, AppTheme::current().scheme.primary, layoutDirection());
  }

private:
  KitIcon icon_;
};

}  // namespace

TeacherProfileField::TeacherProfileField(Config config, QString* value, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), value_(value) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  label_ = new QLabel(config_.label, this);
  label_->setWordWrap(true);
  column->addWidget(label_);

  box_ = new QWidget(this);
  // The box is a plain QWidget, so its fill and border are painted from eventFilter().
  box_->installEventFilter(this);
  auto* row = new QHBoxLayout(box_);
  // One line needs less padding because the line edit is at least 40 high: 4 + 40 + 4 makes a box
  // of 48.
  row->setContentsMargins(14, config_.lines > 1 ? 10 : 4, 14, config_.lines > 1 ? 10 : 4);
  row->setSpacing(10);
  icon_ = new TeacherProfileFieldIcon(config_.icon, box_);
  // With several lines the icon and label stay with the first line.
  row->addWidget(icon_, 0, config_.lines > 1 ? Qt::AlignTop : Qt::AlignVCenter);

  if (config_.lines > 1) {
    multi_ = new QPlainTextEdit(box_);
    multi_->setFrameShape(QFrame::NoFrame);
    // The label sits outside the field's box: a reader hears it for it.
    multi_->setAccessibleName(config_.label);
    multi_->setPlaceholderText(config_.hint);
    // Filled before textChanged is connected, so the first text is not written back to the owner.
    multi_->setPlainText(*value_);
    // Tab leaves the field, where the editor would otherwise insert a tab character.
    multi_->setTabChangesFocus(true);
    const int lineHeight = multi_->fontMetrics().lineSpacing();
    // A line spacing of 20 and 3 lines give 20 * 3 + 12 = 72.
    multi_->setFixedHeight(lineHeight * config_.lines + 12);
    multi_->installEventFilter(this);
    connect(multi_, &QPlainTextEdit::textChanged, this, [this] { *value_ = multi_->toPlainText(); });
    row->addWidget(multi_, 1);
  } else {
    line_ = new QLineEdit(box_);
    line_->setFrame(false);
    line_->setAccessibleName(config_.label);
    line_->setPlaceholderText(config_.hint);
    line_->setText(*value_);
    line_->setMinimumHeight(40);
    line_->installEventFilter(this);
    switch (config_.keyboard) {
      case Keyboard::phone:
        line_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        // Phone numbers and addresses read left to right in both languages.
        line_->setLayoutDirection(Qt::LeftToRight);
        // The side comes from the field's own direction, not from the left-to-right one just
        // forced on the editor, so the number still begins at the start of an Arabic page.
        line_->setAlignment(Qt::AlignVCenter | startSide(layoutDirection()));
        break;
      case Keyboard::email:
        line_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
        line_->setLayoutDirection(Qt::LeftToRight);
        line_->setAlignment(Qt::AlignVCenter | startSide(layoutDirection()));
        break;
      case Keyboard::number:
        line_->setInputMethodHints(Qt::ImhDigitsOnly);
        if (!line_->validator()) line_->setValidator(new DigitInputFilter(line_));
        break;
      case Keyboard::text:
        break;
    }
    connect(line_, &QLineEdit::textChanged, this, [this](const QString& text) { *value_ = text; });
    // The keyboard's action moves on to the next field.
    connect(line_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    row->addWidget(line_, 1);
  }
  column->addWidget(box_);

  below_ = new QLabel(this);
  below_->setWordWrap(true);
  column->addWidget(below_);
  // Shows the helper text, or hides the lower label when there is none.
  setError({});
  restyle();
}

bool TeacherProfileField::validate() {
  // An empty message means the text passed, so a validator must return some text to fail it.
  const QString message = config_.validator ? config_.validator(text()) : QString();
  setError(message);
  return message.isEmpty();
}

QString TeacherProfileField::text() const { return line_ ? line_->text() : multi_->toPlainText(); }

void TeacherProfileField::setText(const QString& text) {
  if (line_) {
    // Goes through the editor so that textChanged updates the owner's string too. A message
    // already shown stays until the next validate().
    line_->setText(text);
  } else {
    multi_->setPlainText(text);
  }
}

void TeacherProfileField::setError(const QString& error) {
  error_ = error;
  // The error takes the helper's place, and the helper returns when the error is cleared. With
  // neither, the label is hidden and takes no room in the column.
  const QString shown = error.isEmpty() ? config_.helper : error;
  below_->setText(shown);
  below_->setVisible(!shown.isEmpty());
  restyle();
}

void TeacherProfileField::restyle() {
  const AppTheme& theme = AppTheme::current();
  // Fixed Arabic labels and messages keep to the start of an English page.
  const Qt::Alignment start =
      Qt::AlignVCenter | startSide(layoutDirection());
  label_->setAlignment(start);
  below_->setAlignment(start);
  label_->setFont(theme.textTheme.bodySmall.withSize(12.5).withWeight(QFont::DemiBold).font());
  QPalette labelPalette = label_->palette();
  labelPalette.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
  label_->setPalette(labelPalette);

  below_->setFont(theme.textTheme.bodySmall.font());
  QPalette belowPalette = below_->palette();
  belowPalette.setColor(QPalette::WindowText, error_.isEmpty() ? theme.scheme.onSurfaceVariant : theme.scheme.error);
  below_->setPalette(belowPalette);

  // Exactly one editor exists, so multi_ is set whenever line_ is null.
  QWidget* editor = line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(multi_);
  editor->setFont(theme.textTheme.bodyLarge.withSize(15).font());
  // The box paints the field's fill; the editor stays clear over it.
  editor->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  QPalette editorPalette = editor->palette();
  editorPalette.setColor(QPalette::Text, theme.scheme.onSurface);
  editorPalette.setColor(QPalette::PlaceholderText, AppColorScheme::withOpacity(theme.scheme.onSurfaceVariant, 0.7));
  editor->setPalette(editorPalette);
  box_->update();
}

// With the further 0.5 taken off when painting, the outline runs 1.5 inside the box. Half of the
// widest pen, 1.6, is 0.8, so the stroke is not clipped.
QRect TeacherProfileField::boxRect() const { return box_->rect().adjusted(1, 1, -1, -1); }

bool TeacherProfileField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::Paint) {
    const AppColorScheme& scheme = AppTheme::current().scheme;
    QPainter p(box_);
    p.setRenderHint(QPainter::Antialiasing);
    const bool focused = (line_ && line_->hasFocus()) || (multi_ && multi_->hasFocus());
    QColor border = scheme.outlineVariant;
    double width = 1.0;
    // An error outranks focus: a focused field in error keeps the error colour.
    if (!error_.isEmpty()) {
      border = scheme.error;
      width = 1.4;
    } else if (focused) {
      border = scheme.primary;
      width = 1.6;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(path, QuorviSurfaces::field(scheme));
    p.setPen(QPen(border, width));
    p.drawPath(path);
    // False lets the box go on with its own paint event; its children are drawn afterwards, over
    // this fill.
    return false;
  }
  // Focus belongs to the editor but its border is painted on the box, which needs a repaint of its
  // own.
  if ((watched == line_ || watched == multi_) && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    box_->update();
  }
  return QWidget::eventFilter(watched, event);
}


void TeacherProfileField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The colours, fonts and alignments set by restyle() are fixed values, so they have to be worked
  // out again after these changes.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::LayoutDirectionChange) {
    // restyle() sets palettes of children only; guard against re-entry.
    if (!restyling_) {
      restyling_ = true;
      restyle();
      restyling_ = false;
    }
  }
}

}  // namespace quorvi
