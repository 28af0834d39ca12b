/*
 * Shows the guardian portal as a fixed app bar above one body widget that follows the cubit's
 * state. The constructor subscribes, opens the session and draws; from then on each state change
 * runs showState, which replaces the body. Guardian input does not pass through the body: the
 * switcher in the app bar holds the cubit for that.
 */
#include "features/parent_portal/presentation/pages/parent_portal_screen.h"

#include "core/theme/app_theme.h"
#include "core/widgets/cards/styled_text.h"
#include "core/widgets/cards/theme_text.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"
#include "features/parent_portal/presentation/widgets/portal_content_view.h"
#include "features/parent_portal/presentation/widgets/portal_status_views.h"
#include "features/parent_portal/presentation/widgets/portal_student_switcher.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvi {

namespace {

/// The app bar: the page title and the switcher at its end.
class PortalAppBar final : public QWidget {
public:
  PortalAppBar(QWidget* action, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PortalAppBar"));
    setFixedHeight(64);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    auto* title = new StyledText(QStringLiteral("بوابة ولي الأمر"),
                                 themetext::font(&AppTextTheme::titleLarge, std::nullopt, 700),
                                 themetext::color(&AppColorScheme::onSurface), this);
    title->setObjectName(QStringLiteral("PortalAppBarTitle"));
    row->addWidget(title, 1);
    // Adding the switcher to this row reparents it from the screen to the bar.
    row->addWidget(action, 0);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), AppTheme::current().scheme.surface);
  }
};

}  // namespace

ParentPortalScreen::ParentPortalScreen(QString token, std::shared_ptr<PortalCubit> cubit, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)) {
  setObjectName(QStringLiteral("ParentPortalScreen"));
  // An Arabic page in both languages; the performance cards set their own direction.
  setLayoutDirection(Qt::RightToLeft);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  switcher_ = new PortalStudentSwitcher(cubit_, this);
  layout_->addWidget(new PortalAppBar(switcher_, this));
  // Subscribed before initSession, which emits PortalLoading before it returns.
  cubit_->listen(this, [this](const PortalState&) { showState(); });
  cubit_->initSession(token);
  // Draws the state reached so far; if the listener has already built the loading view, the kind
  // check returns early.
  showState();
}

// The switcher was given the cubit too, so the cubit is closed explicitly here instead of relying
// on the last reference going away. This runs before QWidget's destructor deletes the child
// widgets.
ParentPortalScreen::~ParentPortalScreen() { cubit_->close(); }

void ParentPortalScreen::showState() {
  const PortalState& state = cubit_->state();
  // The index is the position in PortalState: loading is 1, loaded 2, switching 3. A second 1 in a
  // row keeps its view, but 2 after 2 rebuilds because the data may differ. The initial -1 matches
  // no state, so the first call draws.
  const int kind = static_cast<int>(state.index());
  // Loading and error views do not change within their kind.
  if (kind == shownKind_ && !std::holds_alternative<PortalLoaded>(state) &&
      !std::holds_alternative<PortalError>(state)) {
    return;
  }
  shownKind_ = kind;
  // No body widget drives the state holder, so the old one can go at once.
  delete body_.data();
  QWidget* next = std::visit(
      [this, &state](const auto& s) -> QWidget* {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, PortalError>) {
          return new PortalErrorView(s.message, this);
        } else if constexpr (std::is_same_v<S, PortalLoaded> || std::is_same_v<S, PortalSwitchingStudent>) {
          // Takes the whole variant, since one view serves both the loaded and the switching
          // state.
          return new PortalContentView(state, this);
        } else if constexpr (std::is_same_v<S, PortalLoading>) {
          return new PortalLoadingView(this);
        } else {
          return new QWidget(this);
        }
      },
      state);
  body_ = next;
  // The stretch gives the body all the height below the bar. The deleted body left the layout by
  // itself.
  layout_->addWidget(next, 1);
}

void ParentPortalScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), AppTheme::current().scheme.surface);
}

}  // namespace quorvi
