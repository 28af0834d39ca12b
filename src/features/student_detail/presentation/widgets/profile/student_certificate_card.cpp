/*
 * Draws a tinted card with a short invitation, a button and an illustration. The card keeps its
 * own copy of the student, and a click turns that copy into composer arguments and hands them to
 * the callback given at construction. The background is painted by hand so that its gradient
 * follows the theme and the layout direction.
 */
#include "features/student_detail/presentation/widgets/profile/student_certificate_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/widgets/illustrations/quorvi_illustration.h"
#include "features/certificates/domain/certificate_composer_args.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_section_header.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {
constexpr int kCertificateArtWidth = 110;
}  // namespace

StudentCertificateCard::StudentCertificateCard(Student student, OpenComposer openComposer, QWidget* parent)
    : QWidget(parent), student_(std::move(student)), openComposer_(std::move(openComposer)) {
  setObjectName(QStringLiteral("StudentCertificateCard"));
  const AppLocalizations& l10n = AppLocalizations::current();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(12);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new StudentDetailSectionHeader(QuorviGlyph::certificate,
                                                   l10n.pick(u"الشهادات والتكريم", u"Certificates & Awards"), {},
                                                   nullptr, this));
  // The name stands in the middle of the sentence, so each language builds its own whole text
  // instead of sharing a prefix. The text is fixed at construction.
  const QString message =
      l10n.isEnglish()
          ? QStringLiteral("Design a certificate of appreciation for ") + student_.name +
                QStringLiteral(", then print it or send it to the parent.")
          : QStringLiteral("صمّم شهادة تقدير باسم ") + student_.name + QStringLiteral("، واطبعها أو ابعتها لولي الأمر.");
  message_ = StudentDetailText::make(message, StudentDetailText::label(), 3, this);
  message_->setObjectName(QStringLiteral("certificateMessage"));
  column->addWidget(message_);
  button_ = new QPushButton(l10n.pick(u"إنشاء شهادة", u"Create certificate"), this);
  button_->setObjectName(QStringLiteral("createCertificateButton"));
  button_->setProperty("buttonStyle", QStringLiteral("filled"));
  button_->setCursor(Qt::PointingHandCursor);
  // The arguments are built at click time from the stored student. An empty callback is allowed,
  // and the click then does nothing; calling an empty std::function would throw.
  connect(button_, &QPushButton::clicked, this, [this] {
    if (openComposer_) openComposer_(composerArgs(student_));
  });
  column->addWidget(button_, 0, Qt::AlignLeading);
  // Takes up the spare height, so header, message and button stay together at the top when the
  // illustration is taller.
  column->addStretch(1);
  row->addLayout(column, 1);
  row->addWidget(new QuorviIllustration(QuorviScene::certificate, kCertificateArtWidth, this), 0, Qt::AlignVCenter);
}

// Only the student id is set; the other fields keep the defaults of CertificateComposerArgs.
CertificateComposerArgs StudentCertificateCard::composerArgs(const Student& student) {
  CertificateComposerArgs args;
  args.studentId = student.id;
  return args;
}

void StudentCertificateCard::paintEvent(QPaintEvent*) {
  const AppColorScheme& s = AppTheme::current().scheme;
  const QColor card = QuorviSurfaces::card(s);
  // A scheme without a valid tertiary colour falls back to secondary for the tint.
  const QColor accent = s.tertiary.isValid() ? s.tertiary : s.secondary;
  // From the card surface at the start side to the surface tinted 8 % at the end.
  const QColor tinted = QColor::fromRgbF(float(card.redF() * 0.92 + accent.redF() * 0.08),
                                         float(card.greenF() * 0.92 + accent.greenF() * 0.08),
                                         float(card.blueF() * 0.92 + accent.blueF() * 0.08));
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Painter coordinates do not mirror with the layout, so the end points are swapped by hand for
  // right to left.
  QLinearGradient gradient(rtl ? QPointF(width(), 0) : QPointF(0, 0), rtl ? QPointF(0, 0) : QPointF(width(), 0));
  gradient.setColorAt(0, card);
  gradient.setColorAt(1, tinted);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.outlineVariant, 1));
  p.setBrush(gradient);
  // The 1 px pen is centred on the outline, so the half-pixel inset keeps the whole stroke inside
  // the widget.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

}  // namespace quorvi
