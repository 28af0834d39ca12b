/*
 * Assembles the student page and keeps it in step with its data. The constructor creates an empty
 * host page for each tab; the tab's content is built into it when the tab first becomes current.
 * One index links the tab list, the services, the hosts, the contents and the stacked pages, so
 * their orders must agree. New data goes to the built contents, while the other tabs read it when
 * they are built.
 */
#include "features/student_detail/presentation/widgets/student_detail_body.h"

#include "core/widgets/clear_layout.h"
#include "core/widgets/page_loading.h"
#include "core/widgets/transparent_scroll_area.h"
#include "features/student_detail/presentation/widgets/student_detail_compact_header.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvi {

namespace {

constexpr int kStudentDetailMaxWidth = 960;

// A vertically scrolling page named by its key, so each tab keeps its own
// offset; the content column is centred at a limited width.
QScrollArea* studentDetailScrollPage(const QString& key, QWidget* parent, QVBoxLayout** host) {
  auto* column = new QWidget;
  *host = new QVBoxLayout(column);
  (*host)->setContentsMargins(0, 0, 0, 0);
  (*host)->setSpacing(0);
  QScrollArea* scroll = centredScrollPage(column, kStudentDetailMaxWidth, parent);
  scroll->setObjectName(key);
  return scroll;
}

}  // namespace

StudentDetailBody::StudentDetailBody(StudentDetailData data, Services services, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), services_(std::move(services)) {
  setObjectName(QStringLiteral("StudentDetailBody"));
  // The group label reads "Loading..." until the groups are there.
  setPageLoading(this, data_.groupsLoading);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  topHost_ = new QVBoxLayout;
  topHost_->setContentsMargins(0, 0, 0, 0);
  topHost_->setSpacing(0);
  column_->addLayout(topHost_);
  rebuildTop();

  tabBar_ = new StudentDetailPrimaryTabBar(this);
  column_->addWidget(tabBar_);
  pages_ = new QStackedWidget(this);
  // Pages are added in tab order, so stack index i is also the index into hosts_, scrollPages_ and
  // contents_.
  for (std::size_t i = 0; i < kStudentDetailPrimaryTabs.size(); ++i) {
    const StudentDetailPrimaryTab tab = kStudentDetailPrimaryTabs[i];
    if (services_.tabs[i].scrolls) {
      scrollPages_[i] = studentDetailScrollPage(studentDetailTabKey(tab), pages_, &hosts_[i]);
      pages_->addWidget(scrollPages_[i]);
    } else {
      // A page that does not scroll leaves its scrollPages_ entry null, and tabScrollPage()
      // returns that.
      auto* page = new QWidget(pages_);
      hosts_[i] = new QVBoxLayout(page);
      hosts_[i]->setContentsMargins(0, 0, 0, 0);
      pages_->addWidget(page);
    }
  }
  column_->addWidget(pages_, 1);
  tabBar_->setController(pages_);
  // Tearing down the pages can change the current index too, so the slot checks that the body
  // still exists.
  QPointer<StudentDetailBody> self(this);
  connect(pages_, &QStackedWidget::currentChanged, this, [self](int index) {
    if (self) self->ensureBuilt(index);
  });
  // The stack made its first page current when it was added, before the connection above, so no
  // signal will build tab 0.
  ensureBuilt(0);
}

void StudentDetailBody::rebuildTop() {
  clearLayoutWidgets(topHost_);
  // The bar and header are replaced, not updated, so pointers taken from topBar() or header()
  // earlier must not be kept.
  topBar_ = new StudentDetailTopBar(data_.student, services_.topBar, this);
  topHost_->addWidget(topBar_);
  auto* headerRow = new QHBoxLayout;
  headerRow->setContentsMargins(16, 4, 16, 8);
  header_ = new StudentDetailCompactHeader(data_.student, data_.groupLabel, this);
  header_->setMaximumWidth(kStudentDetailMaxWidth);
  headerRow->addWidget(header_);
  topHost_->addLayout(headerRow);
}

void StudentDetailBody::setData(const StudentDetailData& data) {
  if (data == data_) return;
  // Compared before data_ is overwritten; a change in other fields leaves the bar and header in
  // place.
  const bool topChanged = data.student != data_.student || data.groupLabel != data_.groupLabel;
  data_ = data;
  setPageLoading(this, data_.groupsLoading);
  // The bar reads the member's rights again with the new student.
  if (topChanged) rebuildTop();
  for (std::size_t i = 0; i < contents_.size(); ++i) {
    // A tab not built yet needs nothing, since its build function will see the new data_.
    if (!contents_[i] || !services_.tabs[i].update) continue;
    if (!services_.tabs[i].update(contents_[i], data_)) placeContent(int(i));
  }
}

StudentDetailPrimaryTab StudentDetailBody::currentTab() const {
  // An empty stack reports -1, which is clamped to the first tab.
  return kStudentDetailPrimaryTabs[std::size_t(qBound(0, pages_->currentIndex(), 4))];
}

void StudentDetailBody::setCurrentTab(StudentDetailPrimaryTab tab) { tabBar_->setCurrentIndex(int(tab)); }

QWidget* StudentDetailBody::tabContent(StudentDetailPrimaryTab tab) const { return contents_[std::size_t(tab)]; }

QScrollArea* StudentDetailBody::tabScrollPage(StudentDetailPrimaryTab tab) const {
  return contents_[std::size_t(tab)] ? scrollPages_[std::size_t(tab)].data() : nullptr;
}

void StudentDetailBody::ensureBuilt(int index) {
  if (index < 0 || index >= int(contents_.size()) || contents_[std::size_t(index)]) return;
  placeContent(index);
}

void StudentDetailBody::placeContent(int index) {
  const auto i = std::size_t(index);
  clearLayoutWidgets(hosts_[i]);
  const TabContent& tab = services_.tabs[i];
  QWidget* host = hosts_[i]->parentWidget();
  QWidget* content = tab.build ? tab.build(*this, host) : nullptr;
  // Even without a builder a blank widget is stored, because a null entry would count as not built
  // and be tried again.
  if (!content) content = new QWidget(host);
  contents_[i] = content;
  hosts_[i]->addWidget(content);
  // Takes the spare height, so short content stays at the top of its page.
  if (tab.scrolls) hosts_[i]->addStretch(1);
}

void StudentDetailBody::openLesson(const Session& session, std::function<void(bool)> done) {
  // Stays empty when the session has no group or its group is not in data_.groups; the editor is
  // still asked to open.
  std::optional<StudentGroup> group;
  for (const StudentGroup& candidate : data_.groups) {
    if (session.groupId && candidate.id == *session.groupId) {
      group = candidate;
      break;
    }
  }
  if (!services_.openLessonEditor) {
    if (done) done(false);
    return;
  }
  QPointer<StudentDetailBody> self(this);
  services_.openLessonEditor(this, group, session, data_.student, [self, done = std::move(done)](bool closed) {
    // Gone meanwhile (the student deleted, the page left): nothing to reload.
    if (closed && self && self->services_.reloadSessions) self->services_.reloadSessions(self->data_.student);
    if (done) done(closed);
  });
}

}  // namespace quorvi
