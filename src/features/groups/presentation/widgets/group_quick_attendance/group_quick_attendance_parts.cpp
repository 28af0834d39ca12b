/*
 * Builds the pieces of the quick attendance sheet: title row, search field with scan button,
 * result rows, history list and the card of the selected student. The first four are laid out once
 * in their constructors and report taps through the functions they were given. The card is
 * different: it keeps the rating and homework choice itself, receives the checking, marking and
 * earlier-status values through setFlags, and remakes its body from all of these after each
 * change. A mark button then sends its status with the current rating and homework to the card's
 * mark action. Status strings tie the parts together, choosing labels and colours and identifying
 * the buttons.
 */
#include "features/groups/presentation/widgets/group_quick_attendance/group_quick_attendance_parts.h"

#include "core/theme/app_theme.h"
#include "core/theme/fixed_color.h"
#include "core/theme/theme_applier.h"
#include "core/utils/arabic_numerals.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/filters/app_search_field.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/icons/material_icon_mark.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/attendance/presentation/widgets/attendance_badges.h"

#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr MaterialIcon kQuickScanIcon{0xf206, MaterialIconStyle::rounded};
constexpr MaterialIcon kQuickInfoIcon{0xe88e, MaterialIconStyle::rounded};
constexpr MaterialIcon kQuickResetIcon{0xf053, MaterialIconStyle::rounded};

QLabel* quickLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent) {
  QLabel* label = attendanceLabel(text, pixelSize, bold, color, parent);
  // Wrapping is on by default here; a caller that needs a single line has to switch it off again.
  label->setWordWrap(true);
  return label;
}

/// A pill label: the text in a fixed `color` (an attendance status) on a
/// 12 % tint of it, both kept through a light or dark switch.
QLabel* quickBadge(const QString& text, const QColor& color, QWidget* parent) {
  auto* badge = new QLabel(text, parent);
  QColor tint = color;
  tint.setAlphaF(0.12);
  // The tint is written with its alpha included, since the 12 % would be lost in a plain RGB
  // colour.
  badge->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:10px;padding:3px 10px;"
                                      "font-weight:700;font-size:12px}")
                           .arg(fixedColorCss(tint, QColor::HexArgb), fixedColorCss(color)));
  return badge;
}

/// What a screen reader calls star `n` of the rating row: the rating it
/// gives, out of five, in the language's digits.
QString starName(int n) {
  const AppLocalizations& l10n = AppLocalizations::current();
  const QString digits = ArabicNumerals::localize(QString::number(n), l10n.localeName());
  const QString five = ArabicNumerals::localize(u"5", l10n.localeName());
  // Both placeholders are filled in one call, so star 3 reads "Rating 3 of 5" and the Arabic text
  // can order them as it needs.
  return l10n.pick(u"تقييم %1 من %2", u"Rating %1 of %2").arg(digits, five);
}

/// A tappable row of the results.
class QuickAttendanceResultRow final : public QAbstractButton {
public:
  QuickAttendanceResultRow(const Student& student, QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // paintEvent never draws this text; the visible name is the label added below.
    setText(student.name);
    const AppColorScheme& s = AppTheme::current().scheme;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(quickLabel(student.name, 14, true, s.onSurface, this));
    // A missing code and an empty one are treated alike: both show "No barcode".
    const bool hasCode = student.code && !student.code->isEmpty();
    texts->addWidget(quickLabel(hasCode ? *student.code : AppLocalizations::current().pick(u"بدون باركود", u"No barcode"), 12, false,
                                s.onSurfaceVariant, this));
    row->addLayout(texts, 1);
    row->addWidget(new MaterialIconMark(MaterialIcons::arrowForward, 18, [](const AppTheme& t) { return t.scheme.onSurfaceVariant; }, {}, this));
    // Mouse events pass through the labels and the icon to the row, so a click anywhere on it
    // counts. This has to come after the last child is added, because findChildren only reaches
    // those that exist.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The results list adds up these hints to decide how tall it should be.
  [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
  // Draws just the hover background; the labels and the icon on top paint themselves.
  void paintEvent(QPaintEvent*) override {
    if (!underMouse()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::current().scheme.surfaceContainerHigh);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
  }
  // paintEvent asks underMouse only when it runs, so entering and leaving must each request a
  // repaint.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
};

}  // namespace

// ---- header ------------------------------------------------------------------

GroupQuickAttendanceHeader::GroupQuickAttendanceHeader(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent) {
  const AppColorScheme& s = AppTheme::current().scheme;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The stretch factor given to the title below leaves the close button its natural width at the
  // end of the row.
  QLabel* title = quickLabel(AppLocalizations::current().pick(u"تسجيل حضور سريع بالباركود / الاسم", u"Quick attendance by barcode / name"), 17, true, s.onSurface, this);
  title->setObjectName(QStringLiteral("quick-attendance-title"));
  row->addWidget(title, 1);
  auto* close = new AppIconButton(MaterialIcons::close, 22, AppLocalizations::current().pick(u"إغلاق", u"Close"),
                                  std::move(onClose), this);
  close->setObjectName(QStringLiteral("quick-attendance-close"));
  close_ = close;
  row->addWidget(close);
}

// ---- search ------------------------------------------------------------------

GroupQuickAttendanceSearchField::GroupQuickAttendanceSearchField(std::function<void(const QString&)> onChanged,
                                                                 std::function<void()> onScan, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  field_ = new AppSearchField(AppLocalizations::current().pick(u"ابحث باسم الطالب للتسجيل...", u"Search a student's name to record..."), std::move(onChanged), this);
  field_->lineEdit()->setObjectName(QStringLiteral("quick-attendance-search"));
  row->addWidget(field_, 1);
  auto* scan = new AppIconButton(kQuickScanIcon, 24, AppLocalizations::current().pick(u"مسح الباركود", u"Scan barcode"),
                                 std::move(onScan), this);
  scan->setObjectName(QStringLiteral("quick-attendance-scan"));
  scan_ = scan;
  row->addWidget(scan);
}

// Gives the sheet direct access to the input, which it clears on selection and focuses after a
// selection is cleared.
QLineEdit* GroupQuickAttendanceSearchField::lineEdit() const { return field_->lineEdit(); }

GroupQuickAttendanceSearchResults::GroupQuickAttendanceSearchResults(const std::vector<Student>& students,
                                                                     std::function<void(const Student&)> onSelect,
                                                                     QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget;
  auto* list = new QVBoxLayout(inner);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(2);
  for (const Student& student : students) {
    auto* row = new QuickAttendanceResultRow(student, inner);
    // Each row holds its own copy of the student, so a click does not depend on the caller's
    // vector still existing.
    connect(row, &QAbstractButton::clicked, this, [onSelect, student] {
      if (onSelect) onSelect(student);
    });
    rows_.push_back(row);
    list->addWidget(row);
  }
  list->addStretch(1);
  QScrollArea* scroll = transparentScrollArea(inner, this);
  scroll->setMaximumHeight(kMaxHeight);
  // Measured after the rows are in, so the hint covers them all. With a limit of, say, 200 pixels,
  // rows needing 120 give a list of 120, while rows needing 500 give 200 and scroll.
  scroll->setFixedHeight(std::min(kMaxHeight, inner->sizeHint().height()));
  column->addWidget(scroll);
}

// ---- history -----------------------------------------------------------------

GroupQuickAttendanceHistoryList::Badge GroupQuickAttendanceHistoryList::badgeFor(const QString& status) {
  // Label and colour are chosen together, so the two cannot disagree within a badge. A status
  // other than these two, "attended" among them, gets the green "Present".
  if (status == u"absent") return {AppLocalizations::current().pick(u"غياب", u"Absent"), QColor::fromRgba(kAttendanceRed)};
  if (status == u"excused") return {AppLocalizations::current().pick(u"اعتذر", u"Excused"), QColor::fromRgba(kAttendanceAmber)};
  return {AppLocalizations::current().pick(u"حضور", u"Present"), QColor::fromRgba(kAttendanceGreen)};
}

GroupQuickAttendanceHistoryList::GroupQuickAttendanceHistoryList(
    const std::vector<GroupQuickAttendanceHistoryEntry>& entries, QWidget* parent)
    : QWidget(parent) {
  const AppColorScheme& s = AppTheme::current().scheme;
  // No taller than what it holds: where the sheet is shorter than the
  // window, the room of a box left blank would be blank to scroll to.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Without entries the message replaces the scroll area altogether, and the constructor ends
  // here.
  if (entries.empty()) {
    QLabel* empty = quickLabel(AppLocalizations::current().pick(u"لا يوجد طلاب تم تسجيلهم بعد في هذه الجلسة", u"No students recorded in this lesson yet"), 13, false,
                               s.onSurfaceVariant, this);
    empty->setObjectName(QStringLiteral("quick-attendance-history-empty"));
    empty->setAlignment(Qt::AlignCenter);
    column->addWidget(empty, 1);
    return;
  }
  auto* inner = new QWidget;
  auto* list = new QVBoxLayout(inner);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(6);
  for (const GroupQuickAttendanceHistoryEntry& entry : entries) {
    auto* row = new QWidget(inner);
    row->setObjectName(QStringLiteral("quick-attendance-history-entry"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(quickLabel(entry.name, 14, true, s.onSurface, row));
    texts->addWidget(quickLabel(AppLocalizations::current().pick(u"الوقت: ", u"Time: ") + entry.time, 12, false, s.onSurfaceVariant, row));
    line->addLayout(texts, 1);
    // The entry stores the raw status; the text and colour are worked out here, each time the list
    // is built.
    const Badge badge = badgeFor(entry.status);
    QLabel* pill = quickBadge(badge.label, badge.color, row);
    pill->setObjectName(QStringLiteral("quick-attendance-history-badge"));
    line->addWidget(pill, 0, Qt::AlignVCenter);
    list->addWidget(row);
  }
  QScrollArea* scroll = transparentScrollArea(inner, this);
  // As in the results list, the height follows the rows up to the limit, and beyond it the list
  // scrolls.
  scroll->setFixedHeight(std::min(kMaxHeight, inner->sizeHint().height()));
  column->addWidget(scroll);
}

// ---- selected student --------------------------------------------------------

GroupQuickAttendanceSelectedStudentCard::GroupQuickAttendanceSelectedStudentCard(Student student, MarkAction onMark,
                                                                                 std::function<void()> onClear,
                                                                                 QWidget* parent)
    : QWidget(parent), student_(std::move(student)), onMark_(std::move(onMark)), onClear_(std::move(onClear)) {
  // The style sheet below selects the card by this name. Renaming one without the other would lose
  // the background and border.
  setObjectName(QStringLiteral("quick-attendance-selected-card"));
  // A QWidget subclass needs this attribute for its style sheet background to be painted.
  setAttribute(Qt::WA_StyledBackground);
  const AppColorScheme& s = AppTheme::current().scheme;
  // Selecting by object name keeps the border on the card itself; a rule without a selector would
  // also reach its child widgets.
  ThemeApplier::followStyleSheet(this, [](const AppTheme& t) { return QString(QStringLiteral("#quick-attendance-selected-card{background:%1;border:1px solid %2;border-radius:16px}")
                    .arg(t.scheme.surfaceContainerLow.name(), t.scheme.outlineVariant.name())); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 10);
  column->setSpacing(10);

  auto* who = new QHBoxLayout;
  who->setSpacing(12);
  who->addWidget(new QuorviAvatar(student_.name, 44, this));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(quickLabel(student_.name, 16, true, s.onSurface, this));
  const bool hasCode = student_.code && !student_.code->isEmpty();
  const AppLocalizations& l10n = AppLocalizations::current();
  QLabel* code = quickLabel(l10n.pick(u"كود الطالب: ", u"Student code: ") +
                                (hasCode ? *student_.code : l10n.pick(u"غير متوفر", u"Not available")),
                            13, false, s.onSurfaceVariant, this);
  code->setObjectName(QStringLiteral("quick-attendance-student-code"));
  names->addWidget(code);
  who->addLayout(names, 1);
  column->addLayout(who);

  // Only this inner widget is remade by rebuild. The name, the code and the clear button around it
  // are created once and stay.
  body_ = new QWidget(this);
  bodyColumn_ = new QVBoxLayout(body_);
  bodyColumn_->setContentsMargins(0, 0, 0, 0);
  bodyColumn_->setSpacing(10);
  column->addWidget(body_);

  auto* clear = new QPushButton(AppLocalizations::current().pick(u"إلغاء التحديد وتغيير الطالب", u"Clear the selection and change student"), this);
  clear->setObjectName(QStringLiteral("quick-attendance-clear"));
  clear->setCursor(Qt::PointingHandCursor);
  clear->setFlat(true);
  ThemeApplier::followStyleSheet(clear, [](const AppTheme& t) { return QString(QStringLiteral("QPushButton{color:%1;border:none;padding:6px;font-weight:600}").arg(t.scheme.primary.name())); });
  // The card does not clear itself; it only reports the tap, and the owner decides what happens to
  // it.
  connect(clear, &QPushButton::clicked, this, [this] {
    if (onClear_) onClear_();
  });
  auto* clearRow = new QHBoxLayout;
  clearRow->addStretch(1);
  clearRow->addWidget(new MaterialIconMark(kQuickResetIcon, 18, [](const AppTheme& t) { return t.scheme.primary; }, {}, this));
  clearRow->addWidget(clear);
  clearRow->addStretch(1);
  column->addLayout(clearRow);
  clear_ = clear;
  // Comes last because rebuild fills bodyColumn_, which has to exist. The card starts out with the
  // values its fields hold until setFlags is called.
  rebuild();
}

// Null whenever the body shows no earlier status, which includes the time while it is being
// checked.
QLabel* GroupQuickAttendanceSelectedStudentCard::earlierStatusBadge() const { return earlier_; }

// Used for the "Already recorded" badge. A status outside the three known ones is called "Unknown"
// instead of being passed off as one of them.
QString GroupQuickAttendanceSelectedStudentCard::statusLabel(const QString& status) {
  if (status == u"attended") return AppLocalizations::current().pick(u"حضور", u"Present");
  if (status == u"absent") return AppLocalizations::current().pick(u"غياب", u"Absent");
  if (status == u"excused") return AppLocalizations::current().pick(u"عذر", u"Excused");
  return AppLocalizations::current().pick(u"غير معروف", u"Unknown");
}

// Follows the same cases as statusLabel, so an unknown status goes with grey.
QColor GroupQuickAttendanceSelectedStudentCard::statusColor(const QString& status) {
  if (status == u"attended") return QColor::fromRgba(kAttendanceGreen);
  if (status == u"absent") return QColor::fromRgba(kAttendanceRed);
  if (status == u"excused") return QColor::fromRgba(kAttendanceAmber);
  return QColor::fromRgba(kAttendanceGrey);
}

// Takes all three values at once so that the body is remade a single time. The rating and homework
// choice are left alone and survive, for example, a failed mark.
void GroupQuickAttendanceSelectedStudentCard::setFlags(bool checking, bool marking,
                                                       const std::optional<QString>& earlierStatus) {
  checking_ = checking;
  marking_ = marking;
  earlierStatus_ = earlierStatus;
  rebuild();
}

void GroupQuickAttendanceSelectedStudentCard::setRating(int stars) {
  // Values outside 1 to 5 are ignored, as is any change while the card is checking or marking. No
  // value takes a rating away: tapping another star replaces it, tapping the same one keeps it.
  if (stars < 1 || stars > 5 || checking_ || marking_) return;
  rating_ = stars;
  rebuild();
}

void GroupQuickAttendanceSelectedStudentCard::tapHomework(bool done) {
  if (checking_ || marking_) return;
  // Tapping the chosen answer again withdraws it. From no choice, "Done" gives true and a second
  // "Done" gives none again; from true, "Not done" gives false. An empty optional never equals
  // false, so a first tap on "Not done" counts as a choice.
  homeworkDone_ = homeworkDone_ == done ? std::nullopt : std::optional<bool>(done);
  rebuild();
}

// Finds a button by the status stored on it, not by its label, which changes with the language.
// Gives null for an unknown status and while the body shows a spinner instead of the buttons.
QPushButton* GroupQuickAttendanceSelectedStudentCard::markButton(const QString& status) const {
  for (const QPointer<QPushButton>& button : marks_) {
    if (button && button->property("status").toString() == status) return button;
  }
  return nullptr;
}

QPushButton* GroupQuickAttendanceSelectedStudentCard::buildMarkButton(const QString& status, const QString& label,
                                                                      const QColor& color, QWidget* parent) {
  // An empty optional equals no status, so without an earlier status all the buttons stay active.
  const bool current = earlierStatus_ == status;
  auto* button = new QPushButton(current ? AppLocalizations::current().pick(u"محدد: ", u"Selected: ") + label : label, parent);
  button->setObjectName(QStringLiteral("quick-attendance-mark-") + status);
  // markButton reads this property back, so the name has to be the same in both places.
  button->setProperty("status", status);
  button->setMinimumHeight(42);
  button->setCursor(Qt::PointingHandCursor);
  if (current) {
    // The earlier status cannot be written again: tinted and disabled.
    QColor tint = color;
    tint.setAlphaF(0.10);
    button->setEnabled(false);
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:2px solid %2;border-radius:10px;"
                                         "font-weight:700;padding:6px}")
                              .arg(fixedColorCss(tint, QColor::HexArgb), fixedColorCss(color)));
  } else {
    // Solid colour with white text, and a slightly darker shade of the same colour under the
    // mouse.
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%3;border:none;border-radius:10px;"
                                         "font-weight:700;padding:6px}QPushButton:hover{background:%2}")
                              .arg(fixedColorCss(color), fixedColorCss(color.darker(110)), fixedColorCss(Qt::white)));
    // Only a button that can be used is connected; the disabled one has no action at all.
    connect(button, &QPushButton::clicked, this, [this, status] {
      // The rating and homework are read at the click, so the mark carries the choices as they
      // stand then. The flags are tested again so that a click during a check or a running mark is
      // ignored.
      if (onMark_ && !marking_ && !checking_) onMark_(status, rating_, homeworkDone_);
    });
  }
  return button;
}

// Remakes the body from the current values. Checking takes precedence and shows just a spinner;
// otherwise an earlier status is shown first, followed by either the inputs or, during a mark, a
// spinner in their place.
void GroupQuickAttendanceSelectedStudentCard::rebuild() {
  clearLayoutWidgets(bodyColumn_);
  // The buttons and the badge of the previous body are forgotten along with it; markButton and
  // earlierStatusBadge must only give out widgets of the present one.
  marks_.clear();
  earlier_ = nullptr;
  const AppColorScheme& s = AppTheme::current().scheme;
  if (checking_) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(new CircularSpinner(18, 2.0, body_));
    QLabel* waiting = quickLabel(AppLocalizations::current().pick(u"جاري التحقق من الحالة...", u"Checking the status..."), 13, false, s.onSurfaceVariant, body_);
    waiting->setObjectName(QStringLiteral("quick-attendance-checking"));
    // Undoes the wrapping of quickLabel: between two stretches the text should stay on one line
    // beside the spinner.
    waiting->setWordWrap(false);
    row->addWidget(waiting);
    row->addStretch(1);
    bodyColumn_->addLayout(row);
    // No mark buttons yet: until the check ends it is not known which of them has to be disabled.
    return;
  }
  if (earlierStatus_) {
    const QColor color = statusColor(*earlierStatus_);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new MaterialIconMark(kQuickInfoIcon, 16, color, QColor(), body_));
    // The same colour serves icon, text and tint, so the row reads as one sign of the earlier
    // status.
    QLabel* badge = quickBadge(AppLocalizations::current().pick(u"مسجل مسبقاً: ", u"Already recorded: ") + statusLabel(*earlierStatus_), color, body_);
    badge->setObjectName(QStringLiteral("quick-attendance-earlier-status"));
    row->addWidget(badge);
    row->addStretch(1);
    bodyColumn_->addLayout(row);
    // Kept for earlierStatusBadge; the next rebuild resets it.
    earlier_ = badge;
  }
  if (!marking_) {
    bodyColumn_->addWidget(quickLabel(AppLocalizations::current().pick(u"حالة الواجب", u"Homework status"), 14, true, s.onSurface, body_));
    auto* homework = new QHBoxLayout;
    homework->setSpacing(0);
    // The checked look is what shows the homework choice, as both buttons are otherwise the same.
    const QString segment = QStringLiteral(
        "QPushButton{border:1px solid %1;padding:8px 12px;color:%2;background:transparent;font-weight:600}"
        "QPushButton:checked{background:%3;color:%4;border-color:%3}")
                                .arg(s.outline.name(), s.onSurface.name(), s.secondaryContainer.name(),
                                     s.onSecondaryContainer.name());
    for (const bool done : {true, false}) {
      auto* b = new QPushButton(done ? AppLocalizations::current().pick(u"منجز", u"Done") : AppLocalizations::current().pick(u"لم ينجز", u"Not done"), body_);
      b->setObjectName(done ? QStringLiteral("quick-attendance-homework-done")
                            : QStringLiteral("quick-attendance-homework-not-done"));
      b->setCheckable(true);
      // The checked state comes from the stored choice, not from the button's own toggling. With
      // no choice made both comparisons are false, and neither button is checked.
      b->setChecked(homeworkDone_ == done);
      b->setStyleSheet(segment);
      b->setCursor(Qt::PointingHandCursor);
      connect(b, &QPushButton::clicked, this, [this, done] { tapHomework(done); });
      homework->addWidget(b, 1);
    }
    bodyColumn_->addLayout(homework);
    bodyColumn_->addWidget(quickLabel(AppLocalizations::current().pick(u"أداء التسميع / التقييم (اختياري)", u"Recitation / rating (optional)"), 14, true, s.onSurface, body_));
    auto* stars = new QHBoxLayout;
    stars->setSpacing(2);
    stars->addStretch(1);
    for (int n = 1; n <= 5; ++n) {
      // Stars up to the rating are filled: a rating of 3 fills stars 1, 2 and 3 and leaves 4 and 5
      // empty. Without a rating all five are empty.
      auto* star = new AttendanceRatingStar(rating_ && *rating_ >= n, QColor::fromRgba(kAttendanceAmber), 36, body_);
      star->setObjectName(QStringLiteral("quick-attendance-star-%1").arg(n));
      // The stars carry no text, so the spoken name is the only thing that tells them apart for a
      // screen reader.
      star->setAccessibleName(starName(n));
      connect(star, &QAbstractButton::clicked, this, [this, n] { setRating(n); });
      stars->addWidget(star);
    }
    stars->addStretch(1);
    bodyColumn_->addLayout(stars);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The status strings are what the mark action receives. They have to match those in
    // statusLabel, statusColor and badgeFor, and the earlier status is compared with them to find
    // the button to disable.
    const struct {
      const char* status;
      const char16_t* arabic;
      const char16_t* english;
      QRgb color;
    } kinds[] = {{"attended", u"حضور", u"Present", kAttendanceGreen},
                 {"absent", u"غياب", u"Absent", kAttendanceRed},
                 {"excused", u"اعتذر", u"Excused", kAttendanceAmber}};
    for (const auto& kind : kinds) {
      QPushButton* b = buildMarkButton(QString::fromLatin1(kind.status),
                                       AppLocalizations::current().pick(kind.arabic, kind.english),
                                       QColor::fromRgba(kind.color), body_);
      // Remembered in display order for markButton.
      marks_.emplace_back(b);
      buttons->addWidget(b, 1);
    }
    bodyColumn_->addLayout(buttons);
    // The spinner below belongs to a running mark alone.
    return;
  }
  // Reached only while a mark is being written or confirmed. The inputs are absent, so the values
  // already sent cannot be changed, and an earlier-status badge above stays visible.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* spinner = new CircularSpinner(24, 2.5, body_);
  spinner->setObjectName(QStringLiteral("quick-attendance-marking"));
  row->addWidget(spinner);
  row->addStretch(1);
  bodyColumn_->addLayout(row);
}

}  // namespace quorvi
