#include "features/finance/presentation/widgets/common/iso_date_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace quorvi {

namespace {
constexpr char16_t kIsoDateLri = 0x2066;
constexpr char16_t kIsoDatePdi = 0x2069;

bool isIsoDateDirectionMark(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
}  // namespace

QString isolateLeftToRight(const QString& text) { return QChar(kIsoDateLri) + text + QChar(kIsoDatePdi); }

QString withoutDirectionMarks(QString text) {
  text.removeIf(isIsoDateDirectionMark);
  return text;
}

IsoDateEdit::IsoDateEdit(const QDateTime& value, QWidget* parent) : QDateTimeEdit(value, parent) {
  setLocale(QLocale::c());
  // The marks are literals of the format, so the edit parses and steps its
  // sections with them in place.
  setDisplayFormat(QStringLiteral("'%1'yyyy-MM-dd'%2'").arg(QChar(kIsoDateLri), QChar(kIsoDatePdi)));
}

QValidator::State IsoDateEdit::validate(QString& input, int& pos) const {
  // Typed or pasted text without the marks gets them back around the date.
  int marksBefore = 0;
  for (int i = 0; i < std::min<int>(pos, int(input.size())); ++i) marksBefore += isIsoDateDirectionMark(input[i]);
  input = isolateLeftToRight(withoutDirectionMarks(input));
  pos = std::clamp(pos - marksBefore + 1, 1, int(input.size()) - 1);
  return QDateTimeEdit::validate(input, pos);
}

void IsoDateEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    const QString selected = lineEdit()->selectedText();
    if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(withoutDirectionMarks(selected));
    event->accept();
    return;
  }
  QDateTimeEdit::keyPressEvent(event);
}

}  // namespace quorvi
