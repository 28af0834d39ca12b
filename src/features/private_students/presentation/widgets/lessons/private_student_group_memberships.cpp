/*
 * Builds a titled card of tappable group rows and turns a tap or key press on a row into a
 * navigation request. The constructor creates one row per group, in list order, and gives each a
 * callback that hands the group's route and the group itself to the host's push function. The rows
 * know nothing of routes: they only run the callback they were given. Content is fixed at
 * construction, so a changed group list needs a new widget.
 */
#include "features/private_students/presentation/widgets/lessons/private_student_group_memberships.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/cards/theme_text.h"
#include "features/private_students/presentation/widgets/private_student_kit.h"
#include "features/student_detail/presentation/widgets/shared/student_detail_glyph_tile.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// One group on a tappable row: glyph tile, name over grade, chevron.
class GroupMembershipRow final : public QWidget {
public:
  GroupMembershipRow(const StudentGroup& group, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("private-group-row-%1").arg(group.id));
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets the row be reached by Tab as well as by click; without focus,
    // keyPressEvent would get no keys.
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(12);
    row->addWidget(new StudentDetailGlyphTile(QuorviGlyph::groups, 36, this));
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    name_ = new StyledText(group.name, themetext::font(&AppTextTheme::titleSmall, std::nullopt, 700),
                           themetext::color(&AppColorScheme::onSurface), this);
    name_->setMaxLines(1);
    texts->addWidget(name_);
    // A missing grade and one of only spaces both end up empty here, so no second line is created
    // and grade_ stays null.
    const QString grade = group.grade.value_or(QString()).trimmed();
    if (!grade.isEmpty()) {
      grade_ = PrivateText::make(grade, PrivateText::caption(), this);
      grade_->setMaxLines(1);
      texts->addWidget(grade_);
    }
    // The stretch of 1 gives the texts the spare width, which keeps the chevron at the row's far
    // end.
    row->addLayout(texts, 1);
    row->addWidget(new PrivateForwardChevron(18, this));
    setAccessibleName(grade.isEmpty() ? group.name : group.name + QStringLiteral(", ") + grade);
  }
  [[nodiscard]] QStringList texts() const {
    QStringList out{name_->text()};
    if (grade_) out << grade_->text();
    return out;
  }

protected:
  // QWidget ignores presses by default, which would pass them on to the parent; accepting the left
  // button keeps the press with this row.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      event->accept();
      return;
    }
    QWidget::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The position is relative to the row, so dragging off it before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
      onTap_();
      return;
    }
    QWidget::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        onTap_) {
      onTap_();
      return;
    }
    QWidget::keyPressEvent(event);
  }

private:
  std::function<void()> onTap_;
  StyledText* name_ = nullptr;
  // Null when the group has no grade; check before use, as texts() does.
  StyledText* grade_ = nullptr;
};

}  // namespace

// An id "a/b" gives "/groups/a%2Fb". Percent-encoded output is plain ASCII, so the Latin-1
// conversion loses nothing.
QString PrivateStudentGroupMemberships::groupLocation(const QString& groupId) {
  // One path segment whatever the id holds: "/", "?" or "#" cannot steer the route.
  return QStringLiteral("/groups/") + QString::fromLatin1(QUrl::toPercentEncoding(groupId));
}

PrivateStudentGroupMemberships::PrivateStudentGroupMemberships(QList<StudentGroup> groups, Push push,
                                                               QWidget* parent)
    : QWidget(parent), groups_(std::move(groups)), push_(std::move(push)) {
  setObjectName(QStringLiteral("private-group-memberships"));
  const AppLocalizations& l10n = AppLocalizations::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(new PrivateSectionTitle(l10n.pick(u"المجموعات", u"Groups"), nullptr, QuorviGlyph::groups, this));
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (int i = 0; i < groups_.size(); ++i) {
    // Dividers go only between rows: three groups get two, a single group none.
    if (i > 0) {
      auto* divider = new QFrame(list);
      divider->setFixedHeight(1);
      // A plain QFrame doesn't fill itself, so the palette colour set below would not show without
      // this.
      divider->setAutoFillBackground(true);
      ThemeApplier::restyleOnApply(divider, [divider] {
        QPalette palette = divider->palette();
        // The scheme is looked up inside the callback, not captured, so every run uses the theme
        // current at that time.
        palette.setColor(QPalette::Window, AppTheme::current().scheme.outlineVariant);
        divider->setPalette(palette);
      });
      rows->addWidget(divider);
    }
    const StudentGroup group = groups_[i];
    const Push push = push_;
    // Both captures are copies, so the callback doesn't depend on this widget's members. The
    // receiver must unpack the std::any as a StudentGroup. With no push function a tap is still
    // consumed but does nothing.
    auto* row = new GroupMembershipRow(group, [push, group] {
      if (push) push(groupLocation(group.id), std::any(group));
    }, list);
    rows->addWidget(row);
    rows_ << row;
  }
  column->addWidget(new PrivateSurface(list, {}, QMargins(16, 6, 16, 6), this));
}

QList<QStringList> PrivateStudentGroupMemberships::rowTexts() const {
  QList<QStringList> out;
  // The cast holds because the constructor puts only GroupMembershipRow objects into rows_; keep
  // it that way when adding other widgets to the list.
  for (QWidget* row : rows_) out << static_cast<GroupMembershipRow*>(row)->texts();
  return out;
}

}  // namespace quorvi
