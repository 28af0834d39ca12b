/*
 * Shows one group's weekly schedules as a column whose single content widget is swapped whenever
 * the phase changes. Construction and retry both go through reload(), which shows the loading
 * panel, queues the read on the event loop and then shows the empty, failed or listed form. show()
 * builds each form from phase_, schedules_ and error_, so a language change can redraw the list
 * without reading again. A row's delete button leads to deleteSchedule(), which asks first, then
 * removes through the injected dependency and tells the host.
 */
#include "features/groups/presentation/widgets/group_schedules_list.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/theme/quorvi_surfaces.h"
#include "core/utils/log.h"
#include "core/widgets/app_snack_bar.h"
#include "core/widgets/dialogs/confirmation_dialog.h"
#include "core/widgets/error_states/app_error_state.h"
#include "core/widgets/icons/huge_icon.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "features/groups/presentation/groups_texts.h"
#include "features/schedule/presentation/widgets/slot_time_text.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvi {

namespace {

// A rounded panel: tinted for the loading and empty forms, a card for a row.
class ScheduleListPanel final : public QWidget {
public:
  ScheduleListPanel(bool tinted, QWidget* parent) : QWidget(parent), tinted_(tinted) {}

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Tinted panels have no outline; cards get a one pixel line.
    p.setPen(tinted_ ? Qt::NoPen : QPen(s.outlineVariant, 1));
    p.setBrush(tinted_ ? AppColorScheme::withOpacity(s.primary, 0.06) : QuorviSurfaces::card(s));
    // The half pixel inset centres the one pixel outline on the pixel grid; without it, half of
    // the line would fall outside the widget and be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }

private:
  bool tinted_;
};

// A stroke icon in a round tinted badge, or bare; pressable when given an action.
class ScheduleListIcon final : public QAbstractButton {
public:
  ScheduleListIcon(const HugeIcon& icon, int size, bool badge, bool danger, QWidget* parent)
      : QAbstractButton(parent), icon_(icon), badge_(badge), danger_(danger) {
    setFixedSize(size, size);
    // The danger flag also decides whether the icon can be pressed: such an icon takes focus by
    // Tab or click, while the others stay out of the focus chain.
    setFocusPolicy(danger ? Qt::StrongFocus : Qt::NoFocus);
    if (danger) setCursor(Qt::PointingHandCursor);
    // A bare badge is a picture: clicks pass it and a reader skips it.
    else setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const AppColorScheme& s = AppTheme::current().scheme;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = danger_ ? s.error : s.primary;
    // A badge has its disc permanently; a bare icon gets one only under the pointer.
    if (badge_ || underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(AppColorScheme::withOpacity(tone, 0.12));
      p.drawEllipse(QRectF(rect()));
    }
    // A quarter is left free on each side, so the drawing takes half the widget: at size 40 the
    // inset is 10 and the icon 20 wide.
    const qreal inset = width() * 0.25;
    HugeIconPainter::paint(p, QRectF(rect()).adjusted(inset, inset, -inset, -inset), icon_, tone);
  }
  // The disc depends on underMouse(), so entering and leaving must each ask for a repaint or the
  // hover state would show late.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

private:
  // Held by reference, not copied: the icon passed in must outlive the widget, so don't pass a
  // temporary.
  const HugeIcon& icon_;
  bool badge_;
  bool danger_;
};

// Takes the colour as a pointer to a scheme member instead of a fixed QColor, so the lambda can
// look the role up in whichever theme it is handed.
QLabel* scheduleListLabel(const QString& text, const AppTextStyle& style, QColor AppColorScheme::*role,
                          QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(style.font());
  ThemeApplier::followColor(label, QPalette::WindowText, [role](const AppTheme& theme) { return theme.scheme.*role; });
  return label;
}

}  // namespace

GroupSchedulesList::GroupSchedulesList(QString groupId, std::function<void()> onDeleted, Dependencies deps,
                                       QWidget* parent)
    : QWidget(parent), groupId_(std::move(groupId)), onDeleted_(std::move(onDeleted)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("GroupSchedulesList"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // deleteSchedule() calls confirm without testing it, so a default is filled in here when the
  // host gives none.
  if (!deps_.confirm) {
    deps_.confirm = [](QWidget* context, std::function<void(bool)> answer) {
      const AppLocalizations& l10n = AppLocalizations::of(context);
      // The dialog answers later through a future. Passing context to then() ties the continuation
      // to that widget, so it does not run once the widget is gone.
      ConfirmationDialog::show(context, l10n.text(groups_texts::deleteScheduleTitle),
                               l10n.text(groups_texts::deleteScheduleMessage), l10n.text(groups_texts::cancel),
                               l10n.text(groups_texts::remove), true)
          .then(context, [answer](bool yes) { answer(yes); });
    };
  }
  // Only queues the read: the constructor returns with the phase still loading, and the result
  // arrives once the event loop runs.
  reload();
}

void GroupSchedulesList::reload() {
  show(Phase::loading);
  // The loading panel is on screen before the read.
  QTimer::singleShot(0, this, [this] {
    try {
      // Without a read function the list counts as empty. If the read throws, the assignment never
      // happens and schedules_ keeps its earlier rows.
      schedules_ = deps_.read ? deps_.read(groupId_) : std::vector<RecurringScheduleData>{};
      show(schedules_.empty() ? Phase::empty : Phase::listed);
    } catch (const std::exception& e) {
      // Kept in a member because the error view is built from it again after a language change.
      error_ = QString::fromUtf8(e.what());
      logEvent(u"GroupSchedulesList", {{u"groupId", groupId_}, {u"readFailed", error_}});
      show(Phase::failed);
    }
  });
}

QString GroupSchedulesList::startTimeLabel(QStringView languageCode, const QString& startTime) {
  return slotStartTimeText(languageCode, startTime);
}

void GroupSchedulesList::deleteSchedule(const QString& scheduleId) {
  // The answer may come long after this call returns, so the callback holds a guarded pointer
  // instead of this; a list destroyed meanwhile makes it do nothing.
  QPointer<GroupSchedulesList> self(this);
  deps_.confirm(this, [self, scheduleId](bool yes) {
    if (!yes || !self) return;
    try {
      self->deps_.remove(scheduleId);
      // Runs only if remove did not throw. schedules_ and the visible rows are left as they are,
      // so this callback is the host's cue to bring a new list.
      if (self->onDeleted_) self->onDeleted_();
    } catch (const std::exception& e) {
      logEvent(u"GroupSchedulesList", {{u"scheduleId", scheduleId}, {u"deleteFailed", QString::fromUtf8(e.what())}});
      // Tested again because the calls above run host code, which may have destroyed the list.
      if (self) AppSnackBar::showInfo(self, AppLocalizations::of(self).text(groups_texts::deleteScheduleFailed));
    }
  });
}

void GroupSchedulesList::show(Phase phase) {
  phase_ = phase;
  if (content_) {
    // Hidden at once so the layout stops giving it space, but deleted later: retry gets here from
    // a callback of the very error view being replaced, and an immediate delete would destroy it
    // while its own code is still running.
    content_->hide();
    content_->deleteLater();
  }
  const AppLocalizations& l10n = AppLocalizations::of(this);
  const AppTheme& theme = AppTheme::current();
  QWidget* next = nullptr;
  if (phase == Phase::failed) {
    QPointer<GroupSchedulesList> self(this);
    AppErrorState::Options options;
    options.compact = true;
    options.onRetry = [self] {
      if (self) self->reload();
    };
    next = new AppErrorState(error_, options, this);
  } else if (phase == Phase::loading || phase == Phase::empty) {
    auto* panel = new ScheduleListPanel(true, this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(10);
    if (phase == Phase::loading) {
      column->addWidget(new AppLoadingIndicator(panel), 0, Qt::AlignHCenter);
    } else {
      column->addWidget(new ScheduleListIcon(HugeIcons::calendar03, 44, false, false, panel), 0, Qt::AlignHCenter);
      QLabel* text = scheduleListLabel(l10n.text(groups_texts::schedulesEmpty), theme.textTheme.bodyMedium,
                                       &AppColorScheme::onSurfaceVariant, panel);
      text->setObjectName(QStringLiteral("GroupSchedulesEmptyText"));
      text->setWordWrap(true);
      text->setAlignment(Qt::AlignCenter);
      column->addWidget(text);
    }
    next = panel;
  } else {
    auto* rows = new QWidget(this);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const RecurringScheduleData& schedule : schedules_) {
      auto* card = new ScheduleListPanel(false, rows);
      card->setObjectName(QStringLiteral("GroupScheduleRow-") + schedule.id);
      auto* row = new QHBoxLayout(card);
      row->setContentsMargins(14, 12, 10, 12);
      row->setSpacing(12);
      row->addWidget(new ScheduleListIcon(HugeIcons::calendar03, 40, true, false, card));
      auto* texts = new QVBoxLayout;
      texts->setSpacing(2);
      // The day indexes a table of weekday texts, so only 0 to 6 may reach it; a stored 7 is shown
      // as the plain number "7".
      const bool known = schedule.dayOfWeek >= 0 && schedule.dayOfWeek <= 6;
      texts->addWidget(scheduleListLabel(known ? l10n.text(groups_texts::weekdays[schedule.dayOfWeek])
                                               : QString::number(schedule.dayOfWeek),
                                         theme.textTheme.titleSmall.withWeight(QFont::Bold), &AppColorScheme::onSurface, card));
      // The minutes text is joined directly to the number, so any space between them has to come
      // from the translation.
      texts->addWidget(scheduleListLabel(l10n.text(groups_texts::scheduleDuration) + QStringLiteral(": ") +
                                             QString::number(schedule.durationMinutes) +
                                             l10n.text(groups_texts::scheduleMinutes),
                                         theme.textTheme.bodySmall, &AppColorScheme::onSurfaceVariant, card));
      // The stretch gives the texts all spare width, which keeps the time and the delete button at
      // the row's end.
      row->addLayout(texts, 1);
      QLabel* time = scheduleListLabel(startTimeLabel(l10n.localeName(), schedule.startTime),
                                       theme.textTheme.labelLarge.withWeight(QFont::DemiBold), &AppColorScheme::primary, card);
      time->setObjectName(QStringLiteral("GroupScheduleTime"));
      time->setContentsMargins(12, 6, 12, 6);
      ThemeApplier::followStyleSheet(time, [](const AppTheme& t) {
        // HexArgb keeps the alpha in the colour's name; the default format drops it and the pill
        // would be painted opaque.
        return QStringLiteral("QLabel { background: %1; border-radius: 12px; }")
            .arg(AppColorScheme::withOpacity(t.scheme.primary, 0.10).name(QColor::HexArgb));
      });
      row->addWidget(time, 0, Qt::AlignVCenter);
      auto* remove = new ScheduleListIcon(HugeIcons::calendarRemove02, 36, false, true, card);
      remove->setObjectName(QStringLiteral("GroupScheduleDelete"));
      remove->setToolTip(l10n.text(groups_texts::remove));
      // The click handler needs its own copy, since the loop's reference points into schedules_,
      // which a later reload replaces.
      const QString id = schedule.id;
      connect(remove, &QAbstractButton::clicked, this, [this, id] { deleteSchedule(id); });
      row->addWidget(remove);
      column->addWidget(card);
    }
    next = rows;
  }
  content_ = next;
  layout_->addWidget(next);
  next->show();
}

void GroupSchedulesList::changeEvent(QEvent* event) {
  // Texts are fixed when a form is built, so it is rebuilt in the new language from the stored
  // state. While loading this is skipped: the queued read will build its form with the new texts
  // anyway.
  if (event->type() == QEvent::LanguageChange && phase_ != Phase::loading) show(phase_);
  QWidget::changeEvent(event);
}

}  // namespace quorvi
