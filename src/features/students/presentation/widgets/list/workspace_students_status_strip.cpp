/*
 * Stacks up to three notices, each a tinted pill with an icon and a wrapping line of text, and
 * hides itself when none applies. Two counts and the session's current context decide what shows:
 * the count setters and the session's contextChanged signal lead to refresh(), which sets texts,
 * visibility and label colours together. The pills paint themselves from the current theme, while
 * their labels are plain QLabels that refresh() has to recolour. The pill getters report what the
 * last refresh() decided.
 */
#include "features/students/presentation/widgets/list/workspace_students_status_strip.h"

#include "core/theme/app_theme.h"
#include "core/widgets/icons/material_icon.h"
#include "features/students/presentation/widgets/list/students_list_texts.h"
#include "core/access/permission_service.h"
#include "core/access/workspace_session_service.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace quorvi {

namespace {

// The round icon at the start of a pill.
class StudentsStripIcon final : public QWidget {
public:
  StudentsStripIcon(char16_t codePoint, QWidget* parent) : QWidget(parent), codePoint_(codePoint) {
    setFixedSize(18, 18);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    MaterialIconPainter::paint(p, QRectF(rect()), MaterialIcon{codePoint_}, AppTheme::current().scheme.primary,
                               Qt::LeftToRight);
  }

private:
  char16_t codePoint_;
};

// A rounded tinted pill holding an icon and a line of text.
class StudentsStripPill final : public QWidget {
public:
  // `text` is an out parameter: the new label is written into the caller's pointer, so the strip
  // can change its text later, while the pill stays its parent and owner.
  StudentsStripPill(char16_t icon, QLabel*& text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 7, 12, 7);
    row->setSpacing(8);
    row->addWidget(new StudentsStripIcon(icon, this));
    text = new QLabel(this);
    text->setWordWrap(true);
    row->addWidget(text, 1);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppColorScheme::withOpacity(s.primary, 0.22), 1));
    p.setBrush(AppColorScheme::withOpacity(s.primary, 0.08));
    // The half-pixel inset keeps the 1 px border inside the widget. At a width of 100 the outline
    // runs from 0.5 to 99.5, so the pen covers 0 to 100 and no edge is clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

}  // namespace

// A missing context or another role is answered before permissions are looked at. An assistant
// with view alone gives true; view plus edit gives false, and so does having no view permission.
bool isReadOnlyStudentsAssistant(const std::optional<WorkspaceContext>& context) {
  if (!context || context->role != WorkspaceRole::assistant) return false;
  const PermissionService permissions;
  return permissions.can(*context, WorkspacePermission::viewStudents) &&
         !permissions.can(*context, WorkspacePermission::createStudents) &&
         !permissions.can(*context, WorkspacePermission::editStudents) &&
         !permissions.can(*context, WorkspacePermission::deleteStudents);
}

WorkspaceStudentsStatusStrip::WorkspaceStudentsStatusStrip(const WorkspaceSessionService* session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("WorkspaceStudentsStatusStrip"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  readOnly_ = new StudentsStripPill(0xe8f5, readOnlyText_, this);  // visibility_off
  readOnly_->setObjectName(QStringLiteral("students-read-only-pill"));
  syncing_ = new StudentsStripPill(0xe2c3, syncingText_, this);  // cloud_upload
  syncing_->setObjectName(QStringLiteral("students-syncing-pill"));
  failed_ = new StudentsStripPill(0xe2c1, failedText_, this);  // cloud_off
  failed_->setObjectName(QStringLiteral("students-pull-failed-pill"));
  column->addWidget(readOnly_);
  column->addWidget(syncing_);
  column->addWidget(failed_);
  // With `this` as the context object the connection ends with the strip, so the lambda can't run
  // on a destroyed widget.
  if (session_) connect(session_, &WorkspaceSessionService::contextChanged, this, [this] { refresh(); });
  refresh();
}

void WorkspaceStudentsStatusStrip::setPendingCount(int count) {
  if (pending_ == count) return;
  pending_ = count;
  refresh();
}

void WorkspaceStudentsStatusStrip::setPullFailedCount(int count) {
  if (pullFailed_ == count) return;
  pullFailed_ = count;
  refresh();
}

// The error only feeds the tooltip. Whether the failure pill shows depends on the count alone, so
// no refresh() is needed here.
void WorkspaceStudentsStatusStrip::setPullError(const QString& error) {
  pullError_ = error;
  failed_->setToolTip(error);
}

// isVisibleTo(this) asks whether the pill would show once the strip does, so the answer holds even
// while the window or a parent is still hidden.
QWidget* WorkspaceStudentsStatusStrip::pullFailedPill() const { return failed_->isVisibleTo(this) ? failed_ : nullptr; }

QString WorkspaceStudentsStatusStrip::pullFailedText() const { return failedText_->text(); }

QWidget* WorkspaceStudentsStatusStrip::readOnlyPill() const { return readOnly_->isVisibleTo(this) ? readOnly_ : nullptr; }

QWidget* WorkspaceStudentsStatusStrip::syncingPill() const { return syncing_->isVisibleTo(this) ? syncing_ : nullptr; }

QString WorkspaceStudentsStatusStrip::syncingText() const { return syncingText_->text(); }

// Needs all three pills and labels to exist, so the constructor calls it last. Texts are set for
// hidden pills too, which means syncingText() and pullFailedText() return a string even at a count
// of 0.
void WorkspaceStudentsStatusStrip::refresh() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const bool readOnly = session_ && isReadOnlyStudentsAssistant(session_->context());
  readOnlyText_->setText(l10n.text(students_list_texts::readOnly));
  syncingText_->setText(l10n.plural(students_list_texts::syncing, pending_));
  failedText_->setText(l10n.plural(students_list_texts::pullFailed, pullFailed_));
  readOnly_->setVisible(readOnly);
  syncing_->setVisible(pending_ > 0);
  failed_->setVisible(pullFailed_ > 0);
  setVisible(readOnly || pending_ > 0 || pullFailed_ > 0);
  for (QLabel* label : {readOnlyText_, syncingText_, failedText_}) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, AppTheme::current().scheme.onSurface);
    label->setPalette(pal);
    label->setFont(AppTheme::current().textTheme.bodySmall.font());
  }
}

void WorkspaceStudentsStatusStrip::changeEvent(QEvent* event) {
  // A language change needs new texts and a palette change needs new label colours; refresh()
  // covers both.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) refresh();
  QWidget::changeEvent(event);
}

}  // namespace quorvi
