/*
 * A label over a plain text editor whose height follows its content. Edits run through
 * textChanged, which refits the height and then reports the whole text; texts from outside enter
 * through setText, which raises syncing_ so that they are not reported back.
 */
#include "features/groups/presentation/widgets/attendance/attendance_draft_text_field.h"

#include "core/utils/text_side.h"
#include "core/widgets/cards/theme_text.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

// The maximum is raised to at least 1 because std::clamp in fitLines needs an upper bound not
// below its lower one.
AttendanceDraftTextField::AttendanceDraftTextField(const QString& text, const QString& label, const QString& hint,
                                                   int maxLines, std::function<void(const QString&)> onChanged,
                                                   QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)), maxLines_(std::max(1, maxLines)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  label_ = new StyledText(label, themetext::font(&AppTextTheme::labelMedium, std::nullopt, 600),
                          themetext::color(&AppColorScheme::onSurfaceVariant), this);
  column->addWidget(label_);
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("attendance-draft-text-field"));
  edit_->setPlaceholderText(hint);
  edit_->setTabChangesFocus(true);
  edit_->setAccessibleName(label);
  alignToDirection();
  edit_->setPlainText(text);
  column->addWidget(edit_);
  // Connected after the first text is set, so that text is not reported as a change; the first
  // height therefore needs its own fitLines call below.
  connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
    fitLines();
    if (!syncing_ && onChanged_) onChanged_(edit_->toPlainText());
  });
  fitLines();
}

void AttendanceDraftTextField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LayoutDirectionChange) alignToDirection();
}

void AttendanceDraftTextField::alignToDirection() {
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  QTextOption option = edit_->document()->defaultTextOption();
  option.setTextDirection(layoutDirection());
  option.setAlignment(startSide(rtl));
  // An unchanged option is not set again, which spares the document a new layout.
  if (option.alignment() == edit_->document()->defaultTextOption().alignment() &&
      option.textDirection() == edit_->document()->defaultTextOption().textDirection())
    return;
  edit_->document()->setDefaultTextOption(option);
}

QString AttendanceDraftTextField::text() const { return edit_->toPlainText(); }

// A text refused because of focus is not kept, so the caller has to pass it again later. An equal
// text returns early and leaves the cursor where it is.
void AttendanceDraftTextField::setText(const QString& text) {
  if (edit_->toPlainText() == text || edit_->hasFocus()) return;
  syncing_ = true;
  edit_->setPlainText(text);
  edit_->moveCursor(QTextCursor::End);
  syncing_ = false;
}

void AttendanceDraftTextField::fitLines() {
  // Grows with its text from one line to the most it may show, then scrolls.
  const int lines = std::clamp(edit_->document()->lineCount(), 1, maxLines_);
  const int lineHeight = edit_->fontMetrics().lineSpacing();
  // The theme's field padding comes on top of the frame and the margins.
  const int frame = 2 * edit_->frameWidth() + static_cast<int>(2 * edit_->document()->documentMargin()) + 28;
  // With 5 lines of text, a maximum of 3, a line spacing of 20 and a frame sum of 38, the height
  // is 3 * 20 + 38 = 98.
  edit_->setFixedHeight(lines * lineHeight + frame);
}

}  // namespace quorvi
