/*
 * Asks the user to confirm an action that the assistant wants to run, showing its name and
 * arguments in readable form. The constructor turns the tool call into rows of label and value,
 * taking resolved details where given and the raw arguments otherwise. One test, isDestructive(),
 * selects the badge, the title, its colour and the confirm button, so these agree with each other.
 * The two callbacks go straight to the buttons; the sheet neither runs the tool nor closes itself.
 * Colours and fonts are applied in restyle(), and the background is drawn in paintEvent().
 */
#include "features/ai_assistant/presentation/widgets/tool_confirmation_sheet.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/buttons/app_button.h"
#include "core/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <map>

namespace quorvi {

namespace {

constexpr MaterialIcon kSheetWarningIcon{0xe002, MaterialIconStyle::rounded};
constexpr MaterialIcon kSheetCheckIcon{0xe86c, MaterialIconStyle::rounded};

/// The round badge above the title.
class ToolSheetBadge final : public QWidget {
public:
  explicit ToolSheetBadge(bool destructive, QWidget* parent) : QWidget(parent), destructive_(destructive) {
    setFixedSize(64, 64);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    // One tone serves both the faint disc and the icon on it. The inset of 14 leaves an icon of 36
    // pixels in the badge of 64.
    const QColor tone = destructive_ ? s.error : s.primary;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor disc = tone;
    disc.setAlphaF(0.12);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(rect());
    MaterialIconPainter::paint(p, QRectF(rect()).adjusted(14, 14, -14, -14),
                               destructive_ ? kSheetWarningIcon : kSheetCheckIcon, tone, Qt::RightToLeft);
  }

private:
  bool destructive_;
};

/// The text of an argument's value: texts as they are, numbers in decimal.
QString sheetValueText(const nlohmann::ordered_json& v) {
  if (v.is_null()) return QStringLiteral("null");
  // Strings are taken out before the general case because dump() would put them in quotes and
  // escape them. Numbers, arrays and objects do go through dump(): 150 becomes "150" and a list of
  // 1 and 2 becomes "[1,2]".
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  return QString::fromStdString(v.dump());
}

}  // namespace

// The table is built at the first call and matched by the exact name. A tool that is not listed is
// shown under its raw name, so adding one without an entry here still works but shows the
// technical name.
QString ToolConfirmationSheet::toolDisplayName(const QString& toolName) {
  static const std::map<QString, QString> names = {
      {QStringLiteral("add_student"), QStringLiteral("إضافة طالب")},
      {QStringLiteral("update_student"), QStringLiteral("تعديل بيانات طالب")},
      {QStringLiteral("delete_student"), QStringLiteral("حذف طالب")},
      {QStringLiteral("create_group"), QStringLiteral("إنشاء مجموعة")},
      {QStringLiteral("add_student_to_group"), QStringLiteral("إضافة طالب لمجموعة")},
      {QStringLiteral("create_session"), QStringLiteral("إنشاء حصة")},
      {QStringLiteral("reschedule_session"), QStringLiteral("تأجيل حصة")},
      {QStringLiteral("cancel_session"), QStringLiteral("إلغاء حصة")},
      {QStringLiteral("mark_attendance"), QStringLiteral("تسجيل حضور")},
      {QStringLiteral("mark_payment"), QStringLiteral("تسجيل دفعة")},
  };
  const auto it = names.find(toolName);
  return it == names.end() ? toolName : it->second;
}

// Same fallback as for tool names: a key without an entry is returned unchanged.
QString ToolConfirmationSheet::argumentDisplayName(const QString& argument) {
  static const std::map<QString, QString> names = {
      {QStringLiteral("name"), QStringLiteral("الاسم")},
      {QStringLiteral("student_id"), QStringLiteral("معرف الطالب")},
      {QStringLiteral("group_id"), QStringLiteral("معرف المجموعة")},
      {QStringLiteral("session_id"), QStringLiteral("معرف الحصة")},
      {QStringLiteral("phone"), QStringLiteral("التليفون")},
      {QStringLiteral("grade"), QStringLiteral("الصف")},
      {QStringLiteral("session_price"), QStringLiteral("سعر الحصة")},
      {QStringLiteral("amount"), QStringLiteral("المبلغ")},
      {QStringLiteral("currency"), QStringLiteral("العملة")},
      {QStringLiteral("status"), QStringLiteral("الحالة")},
      {QStringLiteral("date"), QStringLiteral("التاريخ")},
      {QStringLiteral("time"), QStringLiteral("الوقت")},
      {QStringLiteral("new_date"), QStringLiteral("التاريخ الجديد")},
      {QStringLiteral("new_time"), QStringLiteral("الوقت الجديد")},
      {QStringLiteral("reason"), QStringLiteral("السبب")},
  };
  const auto it = names.find(argument);
  return it == names.end() ? argument : it->second;
}

ToolConfirmationSheet::ToolConfirmationSheet(ToolCall toolCall, std::vector<ToolArgumentDisplay> details,
                                             std::function<void()> onConfirm, std::function<void()> onCancel,
                                             QWidget* parent)
    : QWidget(parent), toolCall_(std::move(toolCall)) {
  setLayoutDirection(Qt::RightToLeft);
  // Needed for the rounded upper corners: the area outside the shape drawn in paintEvent() stays
  // see-through.
  setAttribute(Qt::WA_TranslucentBackground);
  // The shown values: the resolved ones when given, else each argument as it is.
  if (details.empty() && toolCall_.arguments.is_object()) {
    // The ordered JSON type keeps the arguments in the order they were put in, and the rows follow
    // it. Arguments that are not an object add no rows, which leaves just the row with the
    // operation.
    for (const auto& [key, value] : toolCall_.arguments.items())
      details.push_back(ToolArgumentDisplay{QString::fromStdString(key), sheetValueText(value)});
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 28, 24, 24);
  column->setSpacing(16);

  badge_ = new ToolSheetBadge(isDestructive(), this);
  column->addWidget(badge_, 0, Qt::AlignHCenter);
  title_ = new QLabel(titleText(), this);
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(title_);

  details_ = new QWidget(this);
  details_->setObjectName(QStringLiteral("toolSheetDetails"));
  auto* rows = new QVBoxLayout(details_);
  rows->setContentsMargins(16, 12, 16, 12);
  rows->setSpacing(10);
  // The only place that makes a row, so labels_, values_ and rows_ grow together and the same
  // index means the same row in all three.
  const auto addRow = [&](const QString& label, const QString& value) {
    auto* row = new QWidget(details_);
    // Label at the line's end (the right), the value beside it.
    row->setLayoutDirection(Qt::LeftToRight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto* v = new QLabel(value, row);
    v->setWordWrap(true);
    // AlignAbsolute is needed because Qt mirrors AlignRight in a right-to-left widget; without it
    // the value would move to the left, away from its label.
    v->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    v->setLayoutDirection(Qt::RightToLeft);
    auto* l = new QLabel(label, row);
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    // The value takes the remaining width and wraps within it, while the label keeps its natural
    // width.
    h->addWidget(v, 1);
    h->addWidget(l, 0);
    rows->addWidget(row);
    labels_ << l;
    values_ << v;
    // A plain text copy of the row for rowTexts(). A key "notes" that has no entry in the table,
    // with the value "x", gives "notes: x".
    rows_ << label + u' ' + value;
  };
  // The operation comes first and is added for every call, so the list of rows is never empty.
  addRow(QStringLiteral("العملية:"), toolDisplayName(toolCall_.name));
  for (const ToolArgumentDisplay& d : details) addRow(argumentDisplayName(d.key) + u':', d.value);
  column->addWidget(details_);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(12);
  cancel_ = new AppButton(QStringLiteral("إلغاء"), AppButtonVariant::outlined, AppButtonSize::lg, this);
  // For a destructive call the button names the consequence and takes the danger look, in place of
  // the neutral confirmation.
  confirm_ = new AppButton(isDestructive() ? QStringLiteral("حذف نهائي") : QStringLiteral("تأكيد"),
                           isDestructive() ? AppButtonVariant::danger : AppButtonVariant::primary, AppButtonSize::lg,
                           this);
  // The callbacks are moved into the buttons and the sheet keeps no copy, so they cannot be used
  // after these lines.
  cancel_->setOnPressed(std::move(onCancel));
  confirm_->setOnPressed(std::move(onConfirm));
  cancel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  confirm_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Equal stretch together with the expanding size policy makes both buttons the same width,
  // whatever the length of their texts.
  buttons->addWidget(cancel_, 1);
  buttons->addWidget(confirm_, 1);
  column->addLayout(buttons);

  // Comes last because restyle() uses the title, the details box and the collected labels without
  // null tests.
  ThemeApplier::restyleOnApply(this, [this] { restyle(); });
}

QString ToolConfirmationSheet::titleText() const {
  return isDestructive() ? QStringLiteral("تأكيد عملية خطيرة") : QStringLiteral("تأكيد العملية");
}

QStringList ToolConfirmationSheet::rowTexts() const { return rows_; }

void ToolConfirmationSheet::restyle() {
  const AppColorScheme& s = AppTheme::current().scheme;
  QFont titleFont = font();
  titleFont.setPixelSize(18);
  titleFont.setBold(true);
  title_->setFont(titleFont);
  QPalette tp = title_->palette();
  tp.setColor(QPalette::WindowText, isDestructive() ? s.error : s.onSurface);
  title_->setPalette(tp);
  // The selector names this one widget, so the background and the rounding do not spread to the
  // rows and labels inside it.
  details_->setStyleSheet(QStringLiteral("#toolSheetDetails { background: %1; border-radius: 14px; }")
                              .arg(s.surfaceContainerHigh.name(QColor::HexArgb)));
  for (QLabel* l : labels_) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, s.onSurfaceVariant);
    l->setPalette(p);
  }
  for (QLabel* v : values_) {
    // Starts from the value's own font and not from the sheet's, so only the weight changes and
    // running it again has no further effect.
    QFont f = v->font();
    f.setBold(true);
    v->setFont(f);
    QPalette p = v->palette();
    p.setColor(QPalette::WindowText, s.onSurface);
    v->setPalette(p);
  }
  // The background and the handle are drawn by hand from the scheme, so they take the new colours
  // only with a repaint.
  update();
}

void ToolConfirmationSheet::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  const qreal radius = 24;
  QPainterPath path;
  // The outline runs from the lower left, up and across, to the lower right. Each upper corner is
  // a curve with the corner itself as control point, and the lower corners stay square. At a width
  // of 400 the straight top edge reaches from 24 to 376.
  path.moveTo(r.left(), r.bottom());
  path.lineTo(r.left(), r.top() + radius);
  path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
  path.lineTo(r.right() - radius, r.top());
  path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
  path.lineTo(r.right(), r.bottom());
  path.closeSubpath();
  p.fillPath(path, s.surface);
  // The drag handle.
  QColor handle = s.onSurface;
  handle.setAlphaF(0.2);
  p.setPen(Qt::NoPen);
  p.setBrush(handle);
  // The handle is centred, 40 wide, and lies between 10 and 14 from the top. The layout's upper
  // margin of 28 keeps the badge clear of it.
  p.drawRoundedRect(QRectF(r.center().x() - 20, 10, 40, 4), 2, 2);
}

}  // namespace quorvi
