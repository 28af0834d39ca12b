/*
 * Draws a dashboard card that sums up overdue student balances and opens a sheet listing them when
 * clicked. A load reads balances and student names together, through a background channel if one
 * is set up and directly otherwise, and both paths end in showBalances. That step filters and
 * sorts the result, stores it in overdue_ and names_, rewrites the texts and decides whether the
 * card is visible. Announced finance changes queue another load, while a failed read leaves the
 * stored state untouched. The sheet is built from the same stored balances and names as the card's
 * texts.
 */
#include "features/dashboard/presentation/widgets/overdue/overdue_payments_alert_widget.h"

#include "core/router/route_segment.h"
#include "core/database/daos/student_dao.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/service_locator.h"
#include "core/error/failures.h"
#include "core/theme/app_semantic_colors.h"
#include "core/theme/app_theme.h"
#include "core/utils/currency_formatter.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/dialogs/app_bottom_sheet.h"
#include "core/widgets/icons/material_icon.h"
#include "features/dashboard/presentation/widgets/overdue/overdue_payments_sheet.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvi {

namespace {

constexpr PluralTextId kOverdueLateCount{u"dashboardOverdueLateCount"};

// The Arabic forms come first, then the English. The Arabic one and two forms spell the number out
// in words, so only few and other carry {count}. No form for zero is needed on screen, because the
// widget is hidden when there are no balances.
const AppTextTable kOverdueAlertTexts(
    {},
    {
        {kOverdueLateCount.id,
         {.one = u"طالب واحد متأخر في الدفع",
          .two = u"طالبين متأخرين في الدفع",
          .few = u"{count} طلاب متأخرين في الدفع",
          .other = u"{count} طالب متأخرين في الدفع"},
         {.one = u"1 student is late paying", .other = u"{count} students are late paying"}},
    });

constexpr MaterialIcon kOverdueMoneyOffIcon{0xe25c, MaterialIconStyle::rounded};

// The amber card: a light amber fill, a stronger amber border, the whole
// surface one button.
class OverdueAlertCard final : public QAbstractButton {
public:
  explicit OverdueAlertCard(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("dashboard-overdue-card"));
    setCursor(Qt::PointingHandCursor);
    // Strong focus accepts both Tab and click, so the card can be reached and pressed from the
    // keyboard; paintEvent must therefore show the focus.
    setFocusPolicy(Qt::StrongFocus);
  }
  // The size follows the row layout that the owning widget installs on the card; the fixed sizes
  // apply only while there is no layout.
  [[nodiscard]] QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 72); }
  [[nodiscard]] QSize minimumSizeHint() const override {
    return layout() ? layout()->minimumSize() : QSize(100, 72);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const QColor amber = AppSemanticColors::of(AppTheme::current().scheme).due;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the 1 px border inside the widget. A pen is centred on its path,
    // so on a 200 px wide card the path runs from 0.5 to 199.5 and the stroke fills 0 to 1 and 199
    // to 200. Without it, half of the stroke would be clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(path, AppColorScheme::withOpacity(amber, AppTheme::current().isDark() ? 0.16 : 0.10));
    p.setPen(QPen(AppColorScheme::withOpacity(amber, 0.45), 1));
    p.drawPath(path);
    if (hasFocus()) {
      p.setPen(QPen(AppColorScheme::withOpacity(amber, 0.9), 2));
      p.drawPath(path);
    }
  }
};

// The amber circle with the crossed-out banknote.
class OverdueAlertGlyph final : public QWidget {
public:
  explicit OverdueAlertGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(44, 44); }

protected:
  void paintEvent(QPaintEvent*) override {
    const QColor amber = AppSemanticColors::of(AppTheme::current().scheme).due;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColorScheme::withOpacity(amber, 0.18));
    p.drawEllipse(QRectF(rect()));
    MaterialIconPainter::paint(p, QRectF(rect()), kOverdueMoneyOffIcon, amber, layoutDirection());
  }
};

// Decoration only: it handles no mouse events, so a press on it passes on to the card, its parent,
// and still counts as a click there.
class OverdueAlertChevron final : public QWidget {
public:
  explicit OverdueAlertChevron(QWidget* parent) : QWidget(parent) { setFixedSize(24, 24); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    MaterialIconPainter::paint(p, QRectF(rect()), MaterialIcons::chevronRight,
                               AppSemanticColors::of(AppTheme::current().scheme).due, layoutDirection());
  }
};

// Each student once, in the order of their first balance: a student owing in
// several currencies has several balances.
QStringList studentIdsOf(const std::vector<OverdueStudentBalance>& balances) {
  QStringList ids;
  // The set answers "seen before?" while the list keeps the order: balances of students a, b, a
  // give [a, b].
  QSet<QString> seen;
  seen.reserve(qsizetype(balances.size()));
  for (const OverdueStudentBalance& b : balances)
    if (!seen.contains(b.studentId)) {
      seen.insert(b.studentId);
      ids.push_back(b.studentId);
    }
  return ids;
}

}  // namespace

// Counts whole 24-hour periods, not calendar days: 36 hours late is 129600 / 86400 = 1, and 23
// hours is 0. A due time still ahead gives a negative difference, which is clamped to 0, and an
// invalid time on either side also gives 0.
qint64 overdueDaysLate(const QDateTime& oldestDue, const QDateTime& now) {
  if (!oldestDue.isValid() || !now.isValid()) return 0;
  return std::max<qint64>(0, oldestDue.secsTo(now) / 86400);
}

// Each dependency is filled only if its service is registered, so any of them may stay empty and
// the widget has to check before use. The push and clock members are not set here: the constructor
// supplies a default clock, but without push a tap on a student goes nowhere.
OverduePaymentsAlertWidget::Dependencies OverduePaymentsAlertWidget::fromContainer() {
  Dependencies deps;
  ServiceLocator& l = sl();
  if (l.isRegistered<FinanceReadRepository>()) deps.reads = l.getShared<FinanceReadRepository>();
  if (l.isRegistered<FinanceRevisionService>()) deps.revisions = &l.get<FinanceRevisionService>();
  if (deps.reads && l.isRegistered<DatabaseReadWorker>()) {
    deps.readWorker = l.getShared<DatabaseReadWorker>();
    // Works in two stages: the outer function is called by load() with the current time, and the
    // function it returns does the queries on the connection it is handed. Names are read through
    // that same connection, not through the StudentDao captured below.
    deps.overdueRead = [reads = deps.reads](const QDateTime& asOf)
        -> std::function<Result<OverdueBalancesRead>(DatabaseConnection&)> {
      auto balances = reads->overdueStudentsReadElsewhere(asOf);
      // An empty function tells load() that this read can't run elsewhere, so it falls back to the
      // direct read.
      if (!balances) return {};
      return [balances](DatabaseConnection& db) -> Result<OverdueBalancesRead> {
        auto read = balances(db);
        if (!read) return std::unexpected(read.error());
        OverdueBalancesRead out;
        out.balances = std::move(*read);
        const QStringList ids = studentIdsOf(out.balances);
        if (ids.isEmpty()) return out;
        for (const StudentData& row : db.dao<StudentDao>().getStudentsByIds(ids))
          if (!row.isDeleted) out.names.emplace(row.id, row.name);
        return out;
      };
    };
  }
  if (l.isRegistered<StudentDao>()) {
    // Held as a plain pointer inside the closure, so the DAO must outlive every widget that uses
    // these dependencies.
    StudentDao* dao = &l.get<StudentDao>();
    deps.studentNames = [dao](const QStringList& ids) -> Result<OverdueStudentNames> {
      try {
        OverdueStudentNames names;
        for (const StudentData& row : dao->getStudentsByIds(ids)) {
          if (!row.isDeleted) names.emplace(row.id, row.name);
        }
        return names;
      } catch (const std::exception& error) {
        // Turns a database exception into a failed result, which load() treats like any other
        // failed read.
        return std::unexpected(DatabaseFailure(QString::fromUtf8(error.what())));
      }
    };
  }
  return deps;
}

OverduePaymentsAlertWidget::OverduePaymentsAlertWidget(Dependencies deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("OverduePaymentsAlertWidget"));
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  // The channel needs both the worker and the read function; load() relies on this and calls
  // overdueRead without checking it whenever a channel exists.
  if (deps_.readWorker && deps_.overdueRead) channel_ = std::make_unique<DatabaseReadChannel>(deps_.readWorker);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  card_ = new OverdueAlertCard(this);
  outer->addWidget(card_);
  auto* row = new QHBoxLayout(card_);
  row->setContentsMargins(16, 14, 16, 14);
  row->setSpacing(14);
  row->addWidget(new OverdueAlertGlyph(card_), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  count_ = new StyledText(
      {}, [] { return AppTheme::current().textTheme.titleSmall.withWeight(QFont::Bold).font(); },
      [] { return AppTheme::current().scheme.onSurface; }, card_);
  count_->setObjectName(QStringLiteral("overdue-count"));
  total_ = new StyledText(
      {}, [] { return AppTheme::current().textTheme.bodyMedium.font(); },
      [] { return AppTheme::current().scheme.onSurfaceVariant; }, card_);
  total_->setObjectName(QStringLiteral("overdue-total"));
  total_->setMaxLines(2);
  texts->addWidget(count_);
  texts->addWidget(total_);
  row->addLayout(texts, 1);
  row->addWidget(new OverdueAlertChevron(card_), 0, Qt::AlignVCenter);
  connect(card_, &QAbstractButton::clicked, this, [this] { showList(); });
  // Stays hidden until a load brings balances to show, so no empty card appears while the first
  // read is pending.
  hide();

  // Without an account scope there is nothing to read or to follow.
  if (!deps_.reads) return;
  load();
  if (deps_.revisions) {
    QPointer<OverduePaymentsAlertWidget> self(this);
    // The feed speaks inside the announcing write: reload after it, once for
    // a burst of changes.
    financeSubscription_ = deps_.revisions->listen([self](const FinanceChange&) {
      // With the flag set, further changes are dropped until the queued load runs: three changes
      // in one write cause one reload.
      if (!self || self->reloadQueued_) return;
      self->reloadQueued_ = true;
      QTimer::singleShot(0, self.data(), [self] {
        if (!self) return;
        // Cleared before load(), so a change announced during the load queues another one instead
        // of being lost.
        self->reloadQueued_ = false;
        self->load();
      });
    });
  }
}

// Stops the feed and any pending read first; the callbacks also hold guarded pointers, so one that
// still arrives finds the widget gone and does nothing.
OverduePaymentsAlertWidget::~OverduePaymentsAlertWidget() {
  financeSubscription_.cancel();
  if (channel_) channel_->cancel();
}

void OverduePaymentsAlertWidget::load() {
  if (auto read = channel_ ? deps_.overdueRead(deps_.clock()) : nullptr) {
    QPointer<OverduePaymentsAlertWidget> self(this);
    channel_->read<OverdueBalancesRead>(std::move(read), [self](Result<OverdueBalancesRead> landed) {
      // A failed read keeps what is shown; the next change tries again.
      if (self && landed) self->showBalances(std::move(*landed));
    });
    return;
  }
  Result<std::vector<OverdueStudentBalance>> balances = deps_.reads->getOverdueStudents(deps_.clock());
  // A failed read keeps what is shown; the next change tries again.
  if (!balances) return;
  const QStringList ids = studentIdsOf(*balances);
  OverdueStudentNames names;
  if (!ids.isEmpty()) {
    // Balances can't be shown without names, so with no name source the card stays as it is. With
    // no ids this step is skipped and the empty result goes on to hide the card.
    if (!deps_.studentNames) return;
    Result<OverdueStudentNames> read = deps_.studentNames(ids);
    if (!read) return;
    names = std::move(*read);
  }
  showBalances(OverdueBalancesRead{std::move(*balances), std::move(names)});
}

// The single place where shown data changes. Names of deleted students were left out by the
// readers, so a balance without a name is dropped here: balances for a and b with a name only for
// a leave just a's.
void OverduePaymentsAlertWidget::showBalances(OverdueBalancesRead read) {
  OverdueStudentNames names = std::move(read.names);
  std::vector<OverdueStudentBalance> kept;
  for (OverdueStudentBalance& b : read.balances) {
    if (names.contains(b.studentId)) kept.push_back(std::move(b));
  }
  // Largest amount first; the stable sort keeps balances of equal amount in the order they were
  // read.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const OverdueStudentBalance& a, const OverdueStudentBalance& b) { return a.amount > b.amount; });
  overdue_ = std::move(kept);
  names_ = std::move(names);
  retranslate();
  setVisible(!overdue_.empty());
}

QString OverduePaymentsAlertWidget::countText() const {
  // The dashboard writes this count in Western digits in both languages.
  return AppLocalizations::of(this).pluralWestern(kOverdueLateCount, int(overdue_.size()));
}

QString OverduePaymentsAlertWidget::totalText() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  // One total per currency, in the order each first occurs.
  std::vector<std::pair<QString, qint64>> totals;
  for (const OverdueStudentBalance& b : overdue_) {
    // Amounts in different currencies are never added together: 300 in X, 200 in Y and 100 in X
    // become 400 in X and 200 in Y, joined by " + ".
    auto it = std::find_if(totals.begin(), totals.end(), [&](const auto& t) { return t.first == b.currency; });
    if (it == totals.end()) {
      totals.emplace_back(b.currency, b.amount);
    } else {
      it->second += b.amount;
    }
  }
  QStringList parts;
  for (const auto& [currency, total] : totals) {
    parts.push_back(CurrencyFormatter::formatWhole(total, currency, l10n.localeName()));
  }
  return l10n.pick(u"إجمالي المتأخر: ", u"Total overdue: ") + parts.join(QStringLiteral(" + "));
}

void OverduePaymentsAlertWidget::retranslate() {
  count_->setText(countText());
  total_->setText(totalText());
  // The card itself has no text, as the words are in child widgets, so a screen reader needs the
  // count as its name.
  card_->setAccessibleName(countText());
}

void OverduePaymentsAlertWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

AppBottomSheet* OverduePaymentsAlertWidget::openSheet() const { return sheet_; }

AppBottomSheet* OverduePaymentsAlertWidget::showList() {
  // A second tap returns the sheet already open rather than stacking another, and with nothing
  // overdue no new sheet is made.
  if (overdue_.empty() || sheet_) return sheet_;
  QPointer<OverduePaymentsAlertWidget> self(this);
  auto* content = new OverduePaymentsSheet(overdue_, names_, deps_.clock(), [self](const QString& studentId) {
    // The sheet may call back after this widget is gone, hence the guarded pointer.
    if (self && self->deps_.push) self->deps_.push(QStringLiteral("/students/") + routeSegment(studentId));
  });
  AppBottomSheet::Options options;
  options.showDragHandle = true;
  options.maxHeightFactor = 0.75;
  options.maxWidth = 640;
  sheet_ = AppBottomSheet::show(this, content, options);
  return sheet_;
}

}  // namespace quorvi
