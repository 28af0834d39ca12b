#include "features/finance/presentation/widgets/common/iso_date_edit.h"

#include <QLocale>

namespace quorvi {

IsoDateEdit::IsoDateEdit(const QDateTime& value, QWidget* parent) : QDateTimeEdit(value, parent) {
  setLayoutDirection(Qt::LeftToRight);
  setLocale(QLocale::c());
  setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace quorvi
