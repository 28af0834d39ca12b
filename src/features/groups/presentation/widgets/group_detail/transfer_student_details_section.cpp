/*
 * Builds the upper part of the transfer dialog: the student, the group they leave, a picker for
 * the new group and a row with the transfer date. The Config held here is the state; the setters
 * write to it and then update the widgets. User input goes the other way, through onGroupChanged
 * and onPickDate, and only while the section is enabled. The date row merely asks for a date, and
 * the shown one changes when setTransferDate is called.
 */
#include "features/groups/presentation/widgets/group_detail/transfer_student_details_section.h"

#include "core/theme/app_theme.h"
#include "core/utils/app_date_formatter.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "features/groups/presentation/widgets/group_detail/group_detail_text.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A full-width row that looks like a list tile: icon, title, subtitle.
class TransferDateRow final : public QAbstractButton {
public:
  explicit TransferDateRow(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("transferDateRow"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the row when the pointer enters or leaves, which the underMouse test in
    // paintEvent depends on.
    setAttribute(Qt::WA_Hover);
  }

protected:
  // Draws just the highlight for hover or keyboard focus; the icon and the texts are child widgets
  // that paint themselves over it.
  void paintEvent(QPaintEvent*) override {
    if (!underMouse() && !hasFocus()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 12, 12);
    p.fillPath(path, AppColorScheme::withOpacity(AppTheme::current().scheme.onSurface, 0.06));
  }
};

}  // namespace

TransferStudentDetailsSection::TransferStudentDetailsSection(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("TransferStudentDetailsSection"));
  const AppLocalizations& texts = AppLocalizations::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto text = [](const QString& value, AppTextStyle AppTextTheme::*role, QColor AppColorScheme::*color,
                        const char* name) { return groupDetailText(value, role, color, QLatin1String(name)); };
  column->addWidget(text(config_.studentName, &AppTextTheme::titleMedium, &AppColorScheme::onSurface, "studentName"));
  column->addSpacing(8);
  column->addWidget(text(texts.pick(u"من: ", u"From: ") + config_.fromGroupName, &AppTextTheme::bodyMedium,
                         &AppColorScheme::onSurfaceVariant, "fromGroup"));
  column->addSpacing(16);

  column->addWidget(text(texts.pick(u"المجموعة الجديدة", u"New group"), &AppTextTheme::labelLarge,
                         &AppColorScheme::onSurfaceVariant, "newGroupLabel"));
  column->addSpacing(6);
  picker_ = new QComboBox(this);
  picker_->setObjectName(QStringLiteral("newGroupPicker"));
  picker_->setAccessibleName(texts.pick(u"المجموعة الجديدة", u"New group"));
  picker_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  picker_->setMinimumHeight(44);
  // No entry is chosen until the teacher picks one.
  picker_->setPlaceholderText(texts.pick(u"المجموعة الجديدة", u"New group"));
  // Entry i of the picker is config_.groups[i], and the handler below relies on that. Sorting the
  // picker or adding an extra entry would report the wrong group.
  for (const StudentGroup& group : config_.groups) picker_->addItem(group.name, group.id);
  // Comes after the fill, since an id can only be found among entries already added.
  setSelectedGroupId(config_.selectedGroupId);
  // Qt emits activated for a user's choice, not for setCurrentIndex, so setSelectedGroupId never
  // ends up in onGroupChanged.
  connect(picker_, &QComboBox::activated, this, [this](int index) {
    if (!isEnabled() || !config_.enabled || index < 0 || index >= int(config_.groups.size())) {
      // The picker already shows the refused choice, so it is set back to the stored one.
      setSelectedGroupId(config_.selectedGroupId);
      return;
    }
    // Stored before the callback, so code called from there already finds the new selection in
    // place.
    config_.selectedGroupId = config_.groups[size_t(index)].id;
    if (config_.onGroupChanged) config_.onGroupChanged(config_.groups[size_t(index)]);
  });
  column->addWidget(picker_);
  column->addSpacing(12);

  dateRow_ = new TransferDateRow(this);
  auto* row = new QHBoxLayout(dateRow_);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(16);
  row->addWidget(
      new MaterialIconMark(MaterialIcons::calendarTodayRounded, 24, [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }), 0,
      Qt::AlignVCenter);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(2);
  titles->addWidget(
      text(texts.pick(u"تاريخ النقل", u"Transfer date"), &AppTextTheme::bodyLarge, &AppColorScheme::onSurface,
           "transferDateTitle"));
  dateSubtitle_ = text(QString(), &AppTextTheme::bodyMedium, &AppColorScheme::onSurfaceVariant, "transferDateSubtitle");
  titles->addWidget(dateSubtitle_);
  row->addLayout(titles, 1);
  connect(dateRow_, &QAbstractButton::clicked, this, [this] {
    if (config_.enabled && config_.onPickDate) config_.onPickDate();
  });
  column->addWidget(dateRow_);
  showDate();
  // Needs both the picker and the date row to exist, so it comes last.
  setInputsEnabled(config_.enabled);
}

// No id, or one that is not among the groups, gives index -1 and the placeholder shows. With ids
// "a", "b" and "c", "b" selects entry 1 and "x" gives -1, though "x" is still stored as the
// selection.
void TransferStudentDetailsSection::setSelectedGroupId(const std::optional<QString>& groupId) {
  config_.selectedGroupId = groupId;
  int index = -1;
  if (groupId) index = picker_->findData(*groupId);
  picker_->setCurrentIndex(index);
}

void TransferStudentDetailsSection::setTransferDate(const QDateTime& date) {
  config_.transferDate = date;
  showDate();
}

// The flag and the two widgets change together; the click and choice handlers check the flag as
// well.
void TransferStudentDetailsSection::setInputsEnabled(bool enabled) {
  config_.enabled = enabled;
  picker_->setEnabled(enabled);
  dateRow_->setEnabled(enabled);
}

QString TransferStudentDetailsSection::dateText() const { return dateSubtitle_->text(); }

void TransferStudentDetailsSection::showDate() {
  dateSubtitle_->setText(AppDateFormatter::date(AppLocalizations::of(this).localeName(), config_.transferDate));
}

// The date is kept as a QDateTime and not as text, so a new locale only needs it formatted again.
void TransferStudentDetailsSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) showDate();
}

}  // namespace quorvi
