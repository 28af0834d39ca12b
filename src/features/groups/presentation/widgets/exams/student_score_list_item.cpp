/*
 * Draws one student's exam card and keeps its percentage, colours and enabled fields in step with
 * the typed score and the absent flag. Every change of the score text, and every setAbsent call,
 * ends in refresh(), which asks percent() for the value and rebuilds the badge from it. Painting
 * reads the same state again through bandColor(), so nothing derived is stored apart from the
 * badge. Taps on the pill and the share button only leave as signals: the card changes its own
 * attendance state when the host calls setAbsent.
 */
#include "features/groups/presentation/widgets/exams/student_score_list_item.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/cards/quorvi_avatar.h"
#include "core/widgets/cards/theme_text.h"
#include "core/widgets/icons/material_icon.h"
#include "features/groups/domain/exams/exam_score_format.h"
#include "features/groups/presentation/widgets/exams/exam_kit.h"
#include "features/groups/presentation/widgets/exams/exam_scores_overview.h"
#include "l10n/app_localizations.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

// Opaque ARGB, the same in light and dark themes. The red is shared by the pill and by the absent
// card's fill, border and band, so a change here moves them together.
constexpr QRgb kScoreCardRed = 0xFFD33A3A;
constexpr QRgb kScoreCardGreen = 0xFF1C9A66;

QFont scoreCardFont(double size, int weight) { return themetext::roleFont(&AppTextTheme::bodyMedium, size, weight); }

}  // namespace

// --- ExamAttendanceToggle

ExamAttendanceToggle::ExamAttendanceToggle(bool absent, bool locked, QWidget* parent)
    : QAbstractButton(parent), absent_(absent), locked_(locked) {
  setObjectName(QStringLiteral("exam-presence"));
  setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
  // It draws its label itself: a screen reader hears the same text.
  setAccessibleName(label());
  // Locking does not disable the button, so it still emits clicked. The tooltip says why nothing
  // happens, and the owning card drops the tap.
  if (locked) {
    setToolTip(AppLocalizations::of(parent ? parent : this)
                   .pick(u"الحضور/الغياب في هذا الامتحان يتبع حضور الجلسة المرتبطة به تلقائيًا — لتغييره افتح شاشة حضور الجلسة",
                         u"Attendance for this exam follows the linked session's attendance automatically — change it "
                         u"from the session attendance screen"));
  }
}

void ExamAttendanceToggle::setAbsent(bool absent) {
  if (absent_ == absent) return;
  absent_ = absent;
  setAccessibleName(label());
  // The two words differ in width and sizeHint() measures the current one, so the layout has to
  // ask again or the new word keeps the old word's room.
  updateGeometry();
  update();
}

QString ExamAttendanceToggle::label() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  return absent_ ? l10n.pick(u"غائب", u"Absent") : l10n.pick(u"حاضر", u"Present");
}

// Adds up the same steps that paintEvent lays out, so the two must change together. A word 30 wide
// gives 8 + 18 + 6 + 30 + 12 = 74, and 92 when locked, where the extra 18 is a gap of 4 plus the
// 14 wide lock.
QSize ExamAttendanceToggle::sizeHint() const {
  const QFontMetricsF fm(scoreCardFont(12, 700));
  return QSize(int(std::ceil(8 + 18 + 6 + fm.horizontalAdvance(label()) + (locked_ ? 18 : 0) + 12)), 30);
}

void ExamAttendanceToggle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppColorScheme& scheme = AppTheme::current().scheme;
  const QColor ink = QColor::fromRgba(absent_ ? kScoreCardRed : kScoreCardGreen);
  const QRectF r = rect();
  p.setPen(Qt::NoPen);
  p.setBrush(AppColorScheme::withOpacity(ink, scheme.isDark() ? 0.2 : 0.12));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Everything is placed from the leading edge, and right-to-left mirrors it by hand. In a pill 74
  // wide the glyph spans 8 to 26, or 48 to 66 when mirrored; the text and then the lock are placed
  // from it.
  const QRectF glyph(rtl ? r.right() - 8 - 18 : r.left() + 8, r.center().y() - 9, 18, 18);
  const QuorviGlyph g = absent_ ? QuorviGlyph::absent : QuorviGlyph::present;
  QuorviIcon::paintGlyph(p, glyph, g, QuorviIcon::defaultTone(g), scheme.brightness);
  const QFont font = scoreCardFont(12, 700);
  p.setFont(font);
  p.setPen(ink);
  const double textWidth = QFontMetricsF(font).horizontalAdvance(label());
  const QRectF text(rtl ? glyph.left() - 6 - textWidth : glyph.right() + 6, r.top(), textWidth, r.height());
  p.drawText(text, Qt::AlignVCenter | Qt::AlignHCenter, label());
  if (locked_) {
    const QRectF lock(rtl ? text.left() - 4 - 14 : text.right() + 4, r.center().y() - 7, 14, 14);
    MaterialIconPainter::paint(p, lock, ExamIcons::lock, ink, layoutDirection());
  }
}

// --- StudentScoreListItem

StudentScoreListItem::StudentScoreListItem(Student student, qint64 total, bool lessonLinked, QString scoreText,
                                           QString notesText, bool absent, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), total_(total), linked_(lessonLinked), absent_(absent) {
  // The student argument was moved into the member by the initialiser list, so the body reads
  // student_ only.
  setObjectName(QStringLiteral("score-") + student_.id);
  const AppLocalizations& l10n = AppLocalizations::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 12, 14, 12);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(new QuorviAvatar(student_.name, 34, this));
  top->addWidget(new StyledText(student_.name, themetext::font(&AppTextTheme::titleMedium, std::nullopt, 700),
                                themetext::color(&AppColorScheme::onSurface), this),
                 1);
  // Holds the badge's place between the name and the pill, so refresh() can delete and recreate
  // the badge without touching the row.
  badgeSlot_ = new QWidget(this);
  auto* slotLayout = new QHBoxLayout(badgeSlot_);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  top->addWidget(badgeSlot_);
  presence_ = new ExamAttendanceToggle(absent_, linked_, this);
  // The pill is not checkable and does not flip on a click. A linked exam's tap stops here.
  connect(presence_, &QAbstractButton::clicked, this, [this] {
    if (!linked_) Q_EMIT presenceTapped();
  });
  top->addWidget(presence_);
  auto* share = new ExamGlyphButton(QuorviGlyph::whatsapp, 22, l10n.pick(u"مشاركة مع ولي الأمر", u"Share with parent"), this);
  share->setObjectName(QStringLiteral("exam-score-share"));
  connect(share, &QAbstractButton::clicked, this, [this] { Q_EMIT shareTapped(); });
  share_ = share;
  top->addWidget(share_);
  column->addLayout(top);

  auto* fields = new QHBoxLayout;
  fields->setSpacing(10);
  auto* scoreBox = new QVBoxLayout;
  scoreBox->setSpacing(4);
  scoreLabel_ = new StyledText({}, themetext::font(&AppTextTheme::bodySmall, std::nullopt, 600),
                               themetext::color(&AppColorScheme::onSurfaceVariant), this);
  scoreBox->addWidget(scoreLabel_);
  auto* scoreRow = new QHBoxLayout;
  scoreRow->setSpacing(6);
  score_ = new QLineEdit(scoreText, this);
  score_->setObjectName(QStringLiteral("exam-score-field"));
  score_->setPlaceholderText(l10n.pick(u"مثال: 18.5", u"e.g. 18.5"));
  score_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  scoreRow->addWidget(score_, 1);
  suffix_ = new StyledText(QStringLiteral("/ ") + QString::number(total_),
                           themetext::font(&AppTextTheme::bodyMedium, std::nullopt, 600),
                           themetext::color(&AppColorScheme::onSurfaceVariant), this);
  // Keeps the slash before the number in an Arabic layout too.
  suffix_->setForceLeftToRight(true);
  scoreRow->addWidget(suffix_);
  scoreBox->addLayout(scoreRow);
  fields->addLayout(scoreBox, 2);
  auto* notesBox = new QVBoxLayout;
  notesBox->setSpacing(4);
  notesBox->addWidget(new StyledText(l10n.pick(u"ملاحظات", u"Notes"), themetext::font(&AppTextTheme::bodySmall, std::nullopt, 600),
                                     themetext::color(&AppColorScheme::onSurfaceVariant), this));
  notes_ = new QLineEdit(notesText, this);
  notes_->setObjectName(QStringLiteral("exam-notes-field"));
  notes_->setAccessibleName(l10n.pick(u"ملاحظات", u"Notes"));
  notes_->setPlaceholderText(l10n.pick(u"ممتاز / غير مستعد", u"Excellent / not ready"));
  notesBox->addWidget(notes_);
  fields->addLayout(notesBox, 3);
  column->addLayout(fields);

  // Also fires when the host sets or clears the text in code. The initial text was set before this
  // connection, hence the direct refresh(), which must come after all the widgets it touches
  // exist.
  connect(score_, &QLineEdit::textChanged, this, [this] { refresh(); });
  refresh();
}

void StudentScoreListItem::setAbsent(bool absent) {
  // The flag goes first because refresh() reads it. The score text is left alone: percent()
  // ignores it while absent and counts it again once present.
  absent_ = absent;
  presence_->setAbsent(absent);
  refresh();
}

std::optional<double> StudentScoreListItem::percent() const {
  if (absent_ || total_ <= 0) return std::nullopt;
  const auto v = ExamScoresOverview::parseScore(score_->text());
  if (!v) return std::nullopt;
  // With a total of 20, a score of 18.5 gives 92.5, and 25 would give 125 but is held at 100. The
  // check on the total above also rules out a division by zero.
  return std::clamp(*v / double(total_) * 100.0, 0.0, 100.0);
}

QColor StudentScoreListItem::bandColor() const {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  // Has to come before percent(), which is also empty for an absent student and would lead to the
  // neutral outline colour instead of red.
  if (absent_) return QColor::fromRgba(kScoreCardRed);
  const auto p = percent();
  if (!p) return scheme.outline;
  return examBandColor(*p, scheme.primary);
}

void StudentScoreListItem::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  scoreLabel_->setText(absent_ ? l10n.pick(u"معفى (غائب)", u"Exempt (absent)") : l10n.pick(u"الدرجة", u"Score"));
  score_->setAccessibleName(scoreLabel_->text());
  suffix_->setVisible(!absent_);
  score_->setEnabled(!absent_);
  const auto p = percent();
  // An unchanged percentage keeps its badge, as when 18 becomes 18.0. Otherwise the badge is
  // deleted at once, so a pointer taken from badge() must not be kept across a score or attendance
  // change.
  if (badge_ && (!p || badge_->percent() != *p)) {
    delete badge_;
    badge_ = nullptr;
  }
  if (p && !badge_) {
    badge_ = new ExamPercentBadge(*p, badgeSlot_);
    badgeSlot_->layout()->addWidget(badge_);
  }
  badgeSlot_->setVisible(p.has_value());
  // The band is painted by the card itself, so a new percentage needs a repaint even when no child
  // widget changed.
  update();
}

void StudentScoreListItem::paintEvent(QPaintEvent*) {
  const AppColorScheme& scheme = AppTheme::current().scheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px border on whole pixels and keeps it inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor red = QColor::fromRgba(kScoreCardRed);
  const QColor card = QuorviSurfaces::card(scheme);
  const QColor fill = absent_ ? themetext::flatten(AppColorScheme::withOpacity(red, 0.05), card) : card;
  p.setPen(QPen(absent_ ? AppColorScheme::withOpacity(red, 0.35) : scheme.outlineVariant, 1));
  p.setBrush(fill);
  p.drawRoundedRect(r, 16, 16);
  // The state band along the leading edge.
  QPainterPath clip;
  // The band is a plain 6 px rectangle; without this clip its square corners would stick out of
  // the card's rounded ones.
  clip.addRoundedRect(r, 16, 16);
  p.setClipPath(clip);
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  p.setPen(Qt::NoPen);
  p.setBrush(bandColor());
  p.drawRect(QRectF(rtl ? r.right() - 6 : r.left(), r.top(), 6, r.height()));
}

}  // namespace quorvi
