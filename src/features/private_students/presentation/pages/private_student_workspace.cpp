#include "features/private_students/presentation/pages/private_student_workspace.h"

#include "core/router/route_navigation.h"
#include "core/theme/app_theme.h"
#include "core/widgets/buttons/app_back_button.h"
#include "core/widgets/buttons/app_icon_button.h"
#include "core/widgets/help/page_help_button.h"
#include "core/widgets/icons/material_icon.h"
#include "core/widgets/navigation/quorvi_segmented_tab_bar.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/finance/presentation/bloc/student_finance/student_finance_cubit.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/private_students/presentation/pages/private_student_payments_tab.h"
#include "features/private_students/presentation/widgets/overview/private_student_header.h"
#include "features/private_students/presentation/widgets/overview/private_student_overview.h"
#include "l10n/app_localizations.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr char16_t kPrivateMenuMoreCodePoint = 0xe5d4;

// The overview's and the sidebar's scroll areas, drawn as the shared
// transparent one (no frame, nothing filled) but without a style sheet of
// their own: a widget style sheet restyles every widget put under it, and
// these two panes hold most of the page's widgets.
QScrollArea* privatePaneScrollArea(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

// Puts `content`, made inside the pane's viewport, into the pane.
QScrollArea* privatePaneHolding(QScrollArea* scroll, QWidget* content) {
  scroll->setWidget(content);
  content->setAutoFillBackground(false);
  content->setAttribute(Qt::WA_TranslucentBackground);
  return scroll;
}

class PrivateWorkspaceDivider final : public QWidget {
public:
  explicit PrivateWorkspaceDivider(QWidget* parent) : QWidget(parent) { setFixedWidth(1); }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), AppTheme::current().scheme.outlineVariant); }
};

}  // namespace

PrivateStudentWorkspace::TabView PrivateStudentWorkspace::Dependencies::containerPaymentsTab() {
  TabView tab;
  tab.scrolls = true;
  tab.build = [](const PrivateStudentWorkspaceData& data, const PrivateWorkspaceLinks& links, QWidget* parent) {
    return new PrivateStudentPaymentsTab(data, links, parent);
  };
  tab.update = [](QWidget* view, const PrivateStudentWorkspaceData& data) {
    static_cast<PrivateStudentPaymentsTab*>(view)->setData(data);
  };
  return tab;
}

PrivateStudentWorkspace::PrivateStudentWorkspace(PrivateStudentWorkspaceData data, Dependencies deps, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), deps_(std::move(deps)) {
  setObjectName(QStringLiteral("PrivateStudentWorkspace"));
  if (deps_.makeFinance) finance_ = deps_.makeFinance();
  StudentFinanceCubit* finance = finance_.get();
  PrivateStudentActions::Dependencies actions = deps_.actions;
  // The finance state holder is the workspace's own: the one reloaded.
  actions.reloadFinance = [finance](const QString& studentId) {
    if (finance) finance->load(studentId, true);
  };
  if (!actions.clock) actions.clock = deps_.clock;
  actions_ = std::make_shared<PrivateStudentActions>(std::move(actions));

  QPointer<PrivateStudentWorkspace> self(this);
  links_.openTab = [self](int index) {
    if (self) self->setCurrentTab(index);
  };
  links_.reloadLessons = deps_.reloadLessons;
  links_.reloadStudent = deps_.reloadStudent;
  links_.finance = finance;
  links_.scheduleSetup = deps_.scheduleSetup;
  links_.actions = actions_;
  links_.groupMemberships = deps_.groupMemberships;
  if (deps_.repriceBanner) {
    auto make = deps_.repriceBanner;
    links_.repriceBanner = [make, finance] { return make(finance); };
  }
  links_.clock = deps_.clock;
  if (finance_) finance_->load(data_.student.id);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildAppBar(column);
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("private-workspace-body"));
  // Nothing of it shows before it is laid out for its width.
  body_->hide();
  column->addWidget(body_, 1);

  stack_ = new QStackedWidget(body_);
  stack_->setObjectName(QStringLiteral("private-workspace-tabs"));
  tabViews_ = {TabView{}, deps_.sessionsTab, deps_.paymentsTab, deps_.performanceTab};
  // Tabs 1 to 3 are built when they are first shown: opening the page
  // builds the overview only.
  for (std::size_t i = 0; i < views_.size(); ++i) {
    auto* page = new QWidget;
    auto* holder = new QVBoxLayout(page);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->setSpacing(0);
    pages_[i] = page;
    stack_->addWidget(page);
  }
  connect(stack_, &QStackedWidget::currentChanged, this, [this](int index) { ensureTab(index); });
  makeTabBar(false);
  // The body is laid out for the width the workspace is given: a workspace
  // not sized yet (made inside a page the router has still to lay out)
  // waits for its first size instead of building the narrow layout first.
  if (testAttribute(Qt::WA_Resized)) applyLayout(true);
}

PrivateStudentWorkspace::~PrivateStudentWorkspace() {
  // The views follow the finance state holder: they go first.
  delete body_;
  body_ = nullptr;
  if (finance_) finance_->close();
}

QStringList PrivateStudentWorkspace::tabLabels() const {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  return {l10n.pick(u"الرئيسية", u"Overview"), l10n.pick(u"الحصص", u"Sessions"), l10n.pick(u"المدفوعات", u"Payments"),
          l10n.pick(u"الأداء", u"Performance")};
}

void PrivateStudentWorkspace::makeTabBar(bool scrollable) {
  const int index = tabBar_ ? tabBar_->currentIndex() : 0;
  delete tabBar_;
  QuorviSegmentedTabBar::Options options;
  options.scrollable = scrollable;
  options.icons = {QuorviGlyph::student, QuorviGlyph::schedule, QuorviGlyph::wallet, QuorviGlyph::chartLine};
  tabBar_ = new QuorviSegmentedTabBar(tabLabels(), options, body_);
  tabBar_->setObjectName(QStringLiteral("private-workspace-tab-bar"));
  tabBar_->setController(stack_);
  tabBar_->setCurrentIndex(index);
  tabBarScrolls_ = scrollable;
}

void PrivateStudentWorkspace::buildAppBar(QVBoxLayout* column) {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("private-workspace-app-bar"));
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(2);
  const AppLocalizations& l10n = AppLocalizations::of(this);
  std::function<void()> back = deps_.back;
  auto* backButton = new AppBackButton([back] {
    if (back) back();
  }, bar, 26);
  backButton->setObjectName(QStringLiteral("private-workspace-back"));
  setPageBackButton(backButton);
  row->addWidget(backButton);
  row->addStretch(1);
  row->addWidget(new PageHelpButton(HelpTopic::privateStudent, bar));
  more_ = new QToolButton(bar);
  more_->setObjectName(QStringLiteral("private-student-menu"));
  more_->setText(QString(QChar(kPrivateMenuMoreCodePoint)));
  more_->setFont(MaterialIconPainter::font(24));
  more_->setAutoRaise(true);
  more_->setPopupMode(QToolButton::InstantPopup);
  more_->setToolTip(l10n.pick(u"المزيد", u"More"));
  more_->setFixedSize(40, 40);
  buildMenu();
  row->addWidget(more_);
  column->addWidget(bar);
}

void PrivateStudentWorkspace::buildMenu() {
  const AppLocalizations& l10n = AppLocalizations::of(this);
  delete menu_;
  menu_ = new QMenu(more_);
  menu_->setObjectName(QStringLiteral("private-student-menu-popup"));
  QPointer<PrivateStudentWorkspace> self(this);
  const auto add = [&](const QString& value, const QString& label) {
    QAction* action = menu_->addAction(label);
    action->setData(value);
    // Queued: the push replaces what is on screen.
    connect(action, &QAction::triggered, this, [self, value] {
      QMetaObject::invokeMethod(
          self, [self, value] { if (self) self->selectMenuEntry(value); }, Qt::QueuedConnection);
    });
  };
  add(QStringLiteral("profile"), l10n.pick(u"عرض الملف الشخصي", u"View Profile"));
  // Read on every build: the member's rights may have changed meanwhile.
  if (actions_->mayEditStudents()) add(QStringLiteral("edit"), l10n.pick(u"تعديل بيانات الطالب", u"Edit student details"));
  more_->setMenu(menu_);
}

QStringList PrivateStudentWorkspace::menuValues() const {
  QStringList values;
  for (QAction* action : menu_->actions()) values << action->data().toString();
  return values;
}

QStringList PrivateStudentWorkspace::menuLabels() const {
  QStringList labels;
  for (QAction* action : menu_->actions()) labels << action->text();
  return labels;
}

void PrivateStudentWorkspace::selectMenuEntry(const QString& value) {
  if (!menuValues().contains(value)) return;
  if (value == u"profile") {
    actions_->openProfile(data_.student);
  } else if (value == u"edit") {
    // Nobody waits for the form: the students state holder brings the edit.
    actions_->editStudent(this, data_.student, {});
  }
}

void PrivateStudentWorkspace::ensureTab(int index) {
  if (index <= 0 || index >= int(views_.size()) || views_[std::size_t(index)]) return;
  const auto i = std::size_t(index);
  QWidget* view = tabViews_[i].build ? tabViews_[i].build(data_, links_, nullptr) : nullptr;
  const bool built = view != nullptr;
  if (!view) view = new QWidget;
  views_[i] = view;
  hasView_[i] = built;
  pages_[i]->layout()->addWidget(tabViews_[i].scrolls ? transparentScrollArea(view, pages_[i]) : view);
}

int PrivateStudentWorkspace::currentTab() const { return stack_->currentIndex(); }

void PrivateStudentWorkspace::setCurrentTab(int index) {
  if (index < 0 || index >= int(views_.size())) return;
  tabBar_->setCurrentIndex(index);
  ensureTab(index);
}

void PrivateStudentWorkspace::applyLayout(bool force) {
  if (!body_) return;
  // The body spans the workspace's width; a size never given is none.
  const int width = testAttribute(Qt::WA_Resized) ? this->width() : 0;
  const bool wide = width >= kWideWidth;
  const bool scrolls = width > 0 && width < kScrollingTabBarBelow;
  if (scrolls != tabBarScrolls_) makeTabBar(scrolls);
  if (!force && laidOut_ && wide == wide_) return;
  laidOut_ = true;
  wide_ = wide;
  delete body_->layout();
  delete header_;
  header_ = nullptr;
  delete sidebarPane_;
  sidebarPane_ = nullptr;
  delete divider_;
  divider_ = nullptr;
  sidebar_ = nullptr;
  if (overview_) {
    overview_->setWide(wide);
  } else {
    // Made once, for the layout it first shows in.
    QScrollArea* pane = privatePaneScrollArea(pages_[0]);
    overview_ = new PrivateStudentOverview(data_, wide, links_, pane->viewport());
    views_[0] = overview_;
    pages_[0]->layout()->addWidget(privatePaneHolding(pane, overview_));
  }
  if (wide) {
    auto* row = new QHBoxLayout(body_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QScrollArea* pane = privatePaneScrollArea(body_);
    sidebar_ = new PrivateStudentOverviewSidebar(data_, links_, pane->viewport());
    privatePaneHolding(pane, sidebar_);
    pane->setFixedWidth(kSidebarWidth);
    sidebarPane_ = pane;
    row->addWidget(pane);
    divider_ = new PrivateWorkspaceDivider(body_);
    row->addWidget(divider_);
    auto* main = new QVBoxLayout;
    main->setSpacing(0);
    main->addWidget(tabBar_);
    main->addWidget(stack_, 1);
    row->addLayout(main, 1);
  } else {
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new PrivateStudentHeader(data_.student, int(data_.groups.size()), body_);
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(16, 8, 16, 4);
    headerRow->addWidget(header_);
    column->addLayout(headerRow);
    column->addWidget(tabBar_);
    column->addWidget(stack_, 1);
  }
  body_->show();
}

void PrivateStudentWorkspace::setData(const PrivateStudentWorkspaceData& data) {
  data_ = data;
  if (header_) header_->setStudent(data_.student, int(data_.groups.size()));
  if (sidebar_) sidebar_->setData(data_);
  if (overview_) overview_->setData(data_);
  for (std::size_t i = 1; i < views_.size(); ++i)
    if (hasView_[i] && tabViews_[i].update) tabViews_[i].update(views_[i], data_);
}

void PrivateStudentWorkspace::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The first size of a workspace shown before it was sized is no width.
  if (!testAttribute(Qt::WA_Resized)) return;
  if (laidOut_) {
    applyLayout();
  } else {
    layOutSoon();
  }
}

void PrivateStudentWorkspace::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown where no layout sizes it: once the pending layouts have run, the
  // body is laid out for the size it has.
  layOutSoon();
}

void PrivateStudentWorkspace::layOutSoon() {
  if (laidOut_ || layoutQueued_) return;
  layoutQueued_ = true;
  // Two turns on: the turn that shows the page paints its app bar alone,
  // the next makes the body's many widgets and a third paints them, so no
  // one turn of the opening holds the window for long.
  QPointer<PrivateStudentWorkspace> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self) return;
        QMetaObject::invokeMethod(
            self,
            [self] {
              if (!self) return;
              self->layoutQueued_ = false;
              if (!self->laidOut_) self->applyLayout(true);
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}

void PrivateStudentWorkspace::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) {
    if (tabBar_) tabBar_->setLabels(tabLabels());
    if (menu_) buildMenu();
  }
}

}  // namespace quorvi
