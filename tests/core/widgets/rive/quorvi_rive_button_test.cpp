/*
 * Checks the animated button, the sync loader, the loading indicator and its shimmer, both with an
 * animation runtime and without one. FakeRuntime takes the runtime's place through setInstance(),
 * which owns it from then on, while the tests keep a raw pointer to read its inputs and counters.
 * The widgets load their file from the event loop, so the tests wait for isReady() or for a logged
 * failure. Without a usable file the widgets fall back to a plain button or a standard spinner.
 * Controllers point into the fake, so widgets have to be deleted before it.
 */
#include "core/widgets/rive/quorvi_rive_button.h"

#include "../motion/ui_kit_test_support.h"
#include "core/widgets/motion/circular_spinner.h"
#include "core/widgets/motion/shimmer.h"
#include "core/theme/screen_scaling.h"
#include "core/widgets/rive/app_loading_indicator.h"
#include "core/widgets/rive/asset_bundle.h"
#include "core/widgets/rive/quorvi_sync_loader.h"
#include "logo_test_support.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <map>

namespace quorvi {
using namespace Qt::StringLiterals;
namespace {

// Qt takes a plain function as message handler, which cannot carry an object, so the handler finds
// the current capture through this pointer. While it is null, messages are dropped.
QStringList* riveCapturedLog = nullptr;
void captureRiveLog(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (riveCapturedLog != nullptr) riveCapturedLog->append(text);
}

// Collects the debug log while it lives.
class LogCapture {
public:
  // `lines` is declared before `previous_` and so exists when the handler goes in. A message
  // between that and setting the pointer is dropped by the null check. Use one capture at a time:
  // the destructor clears the pointer and does not bring back an earlier capture.
  LogCapture() : previous_(qInstallMessageHandler(captureRiveLog)) { riveCapturedLog = &lines; }
  ~LogCapture() {
    // The old handler returns first, so no new message is sent to `lines` while it is being
    // destroyed.
    qInstallMessageHandler(previous_);
    riveCapturedLog = nullptr;
  }
  // Matches the start of a line, so "Failed to load" counts failures of any file, and a longer
  // prefix those of a single one.
  [[nodiscard]] int count(const QString& prefix) const {
    return int(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); }));
  }
  QStringList lines;

private:
  QtMessageHandler previous_;
};

// A runtime whose files have one state machine with the given inputs.
class FakeRuntime final : public VectorAnimationRuntime {
public:
  // The value lives in the runtime's map, where a test can read what a widget has set.
  struct Input final : VectorAnimationBoolInput {
    bool v = false;
    [[nodiscard]] bool value() const override { return v; }
    void setValue(bool value) override { v = value; }
  };
  struct Controller final : VectorAnimationController {
    // Both pointers lead into the FakeRuntime that made the controller, so the runtime must
    // outlive it: the destructor still writes to the counter.
    std::map<QString, Input>* inputs;
    int* released;
    explicit Controller(std::map<QString, Input>* i, int* r) : inputs(i), released(r) {}
    ~Controller() override { ++*released; }
    VectorAnimationBoolInput* boolInput(const QString& name) override {
      // Looks the name up without adding it, so an input the file lacks gives null. Elements of a
      // std::map stay in place, so the pointer returned stays valid when other inputs are added.
      auto it = inputs->find(name);
      return it == inputs->end() ? nullptr : &it->second;
    }
    void paint(QPainter&, const QRectF&, AnimationFit) override {}
  };

  QString stateMachine;
  std::map<QString, Input> inputs;
  int loads = 0;
  int released = 0;
  bool decodes = true;

  std::expected<std::shared_ptr<VectorAnimationFile>, QString> loadAsset(const QString&) override {
    ++loads;
    // A null file inside a successful result: the asset was read but did not decode. This differs
    // from the error text that makeController() returns.
    if (!decodes) return std::shared_ptr<VectorAnimationFile>();
    return std::make_shared<VectorAnimationFile>();
  }
  std::expected<std::unique_ptr<VectorAnimationController>, QString> makeController(VectorAnimationFile&,
                                                                                     const QString& name) override {
    // Only the one state machine name is known. Any other gives an error, which lets a test play a
    // file with the wrong content.
    if (name != stateMachine) return std::unexpected(u"no state machine named "_s + name);
    return std::make_unique<Controller>(&inputs, &released);
  }
};

class QuorviRiveButtonTest : public uikit::UiKitTest {
protected:
  void TearDown() override {
    // The widgets go first: their controllers point into the runtime.
    uikit::UiKitTest::TearDown();
    // Removes the fake, so that the next test starts without it.
    VectorAnimationRuntime::setInstance(nullptr);
  }
  FakeRuntime* installFake(const QString& stateMachine, QStringList inputs) {
    auto fake = std::make_unique<FakeRuntime>();
    fake->stateMachine = stateMachine;
    // Indexing the map is enough to create the input, with its value false.
    for (const QString& i : inputs) fake->inputs[i];
    FakeRuntime* raw = fake.get();
    // The runtime is owned elsewhere from here on. The raw pointer stays good until another
    // instance is set, which TearDown does.
    VectorAnimationRuntime::setInstance(std::move(fake));
    return raw;
  }
  QuorviRiveButton* makeButton(int* taps, bool loading = false) {
    auto* b = new QuorviRiveButton([taps] { ++*taps; }, new QLabel(u"Google"_s), loading);
    return place(b);
  }
};

TEST_F(QuorviRiveButtonTest, WithoutTheAnimationItIsAPlainButtonAndLogsOnce) {
  // Starts before the button exists, so that the message of its load is caught. No fake is
  // installed here, so the load fails.
  LogCapture log;
  int taps = 0;
  QuorviRiveButton* button = makeButton(&taps);
  QTest::mouseClick(button, Qt::LeftButton);  // before the load has run
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(uikit::waitUntil([&] { return log.count(u"Failed to load button.riv: "_s) == 1; }));
  testing::processEvents();
  EXPECT_FALSE(button->isReady());
  EXPECT_EQ(button->faceRect().size(), QSize(300, 56));
  const QImage face = button->grab().toImage();
  // Sampled 6 pixels below the top of the 56-pixel face, to read its fill and not the label.
  // Making a QColor from a pixel drops the alpha, so only red, green and blue are compared.
  EXPECT_EQ(QColor(face.pixel(button->faceRect().left() + 40, button->faceRect().top() + 6)), QColor(0x254F9D));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(log.count(u"Failed to load button.riv: "_s), 1) << "no second attempt";
}

TEST_F(QuorviRiveButtonTest, PressesDriveTheInputOnlyWhileNotBusy) {
  FakeRuntime* fake = installFake(u"ButtonStateMachine"_s, {u"isPressed"_s});
  int taps = 0;
  QuorviRiveButton* button = makeButton(&taps);
  ASSERT_TRUE(uikit::waitUntil([&] { return button->isReady(); }));
  // Press and release are sent separately, so the input can be read while the button is held down.
  QTest::mousePress(button, Qt::LeftButton);
  EXPECT_TRUE(button->pressInputValue());
  QTest::mouseRelease(button, Qt::LeftButton);
  EXPECT_FALSE(button->pressInputValue());
  EXPECT_EQ(taps, 1);

  // A press that leaves the button is cancelled: no tap.
  QTest::mousePress(button, Qt::LeftButton);
  // The release lies 20 pixels outside the button on both axes.
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
  EXPECT_FALSE(button->pressInputValue());
  EXPECT_EQ(taps, 1);

  button->setLoading(true);
  QTest::mousePress(button, Qt::LeftButton);
  // While busy, a press does not reach the animation at all, so there is nothing for the release
  // to undo.
  EXPECT_FALSE(button->pressInputValue());
  QTest::mouseRelease(button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // A press begun before busy and cancelled while busy still resets the input.
  button->setLoading(false);
  QTest::mousePress(button, Qt::LeftButton);
  button->setLoading(true);
  // The button became busy between press and release. If the release were ignored for that reason,
  // the input would stay true and the animation would stay pressed.
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
  EXPECT_FALSE(button->pressInputValue());
  // Still the one tap from the start: the others were released outside the button or came while it
  // was busy.
  EXPECT_EQ(taps, 1);
  delete button;
  // One controller was made and it went with the button. The fake can still be read, as only
  // TearDown removes it.
  EXPECT_EQ(fake->released, 1);
}

TEST_F(QuorviRiveButtonTest, BusyShowsTheWhiteSpinnerAndReportsDisabled) {
  int taps = 0;
  QuorviRiveButton* button = makeButton(&taps, true);
  EXPECT_TRUE(button->spinner()->isVisible());
  EXPECT_EQ(button->spinner()->size(), QSize(22, 22));
  EXPECT_DOUBLE_EQ(button->spinner()->strokeWidth(), 2.4);
  EXPECT_EQ(button->spinner()->indicatorColor(), QColor(Qt::white));
  // Busy from construction on, so the label is hidden at once, with no fade from a visible state.
  EXPECT_DOUBLE_EQ(button->labelOpacity(), 0.0);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::Button);
  EXPECT_TRUE(a->state().disabled);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(taps, 0);

  // SetUp turned motion off, which would skip the fade. It has to be on before setLoading() starts
  // one.
  ReduceMotion::setEnabled(false);
  QElapsedTimer clock;
  // Started before the change, so the time measured covers the whole fade. The limit of 150 leaves
  // 30 ms below the 180 for the coarseness of timers.
  clock.start();
  button->setLoading(false);
  // Read before the event loop runs again: the label must begin to fade in, not jump to full.
  EXPECT_LT(button->labelOpacity(), 1.0);
  EXPECT_TRUE(uikit::waitUntil([&] { return button->labelOpacity() == 1.0 && !button->spinner()->isVisible(); }));
  EXPECT_GE(clock.elapsed(), 150) << "the cross-fade takes 180 ms";
  // The same interface as before: its state is worked out on each call, so it follows the button.
  EXPECT_FALSE(a->state().disabled);
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(taps, 1);
}

TEST_F(QuorviRiveButtonTest, AFileWithoutTheStateMachineCountsAsFailed) {
  LogCapture log;
  // The file loads, but asking for the button's state machine returns an error. That must end in
  // the same logged failure as a missing file.
  installFake(u"SomethingElse"_s, {});
  int taps = 0;
  QuorviRiveButton* button = makeButton(&taps);
  EXPECT_TRUE(uikit::waitUntil([&] { return log.count(u"Failed to load button.riv: "_s) == 1; }));
  EXPECT_FALSE(button->isReady());
  // The loader logs its own file the same way.
  place(new QuorviSyncLoader(40));
  EXPECT_TRUE(uikit::waitUntil([&] { return log.count(u"Failed to load loading.riv: "_s) == 1; }));
}

TEST_F(QuorviRiveButtonTest, AButtonRemovedBeforeItsLoadChangesNothing) {
  LogCapture log;
  FakeRuntime* fake = installFake(u"ButtonStateMachine"_s, {u"isPressed"_s});
  int taps = 0;
  auto* gone = new QuorviRiveButton([&] { ++taps; }, new QLabel(u"Google"_s));
  // Added by hand, as place() would run the event loop and with it the load that must still be
  // waiting when the button is deleted.
  layout->addWidget(gone);
  gone->show();  // starts the load, which has not run yet
  delete gone;
  testing::processEvents();
  // The load still runs once after the button is gone, but its result must not be used for a
  // deleted widget.
  EXPECT_EQ(fake->loads, 1);
  EXPECT_EQ(fake->released, 0) << "no controller was made";
  fake->decodes = false;  // a file that does not decode is dropped quietly
  QuorviRiveButton* quiet = makeButton(&taps);
  // Nothing to wait for here: a dropped file neither makes the button ready nor logs a line, so
  // the events are simply run.
  testing::processEvents();
  EXPECT_FALSE(quiet->isReady());
  EXPECT_EQ(log.count(u"Failed to load"_s), 0);
}

class QuorviSyncLoaderTest : public uikit::UiKitTest {
protected:
  void TearDown() override {
    // The widgets go first: their controllers point into the runtime.
    uikit::UiKitTest::TearDown();
    VectorAnimationRuntime::setInstance(nullptr);
  }
};

TEST_F(QuorviSyncLoaderTest, FallsBackToTheStandardSpinnerCentred) {
  auto* loader = place(new QuorviSyncLoader(40));
  // No fake is installed, so the animation cannot be used and the spinner has to stay.
  testing::processEvents();
  EXPECT_EQ(loader->size(), QSize(40, 40));
  CircularSpinner* spinner = loader->fallback();
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_EQ(spinner->geometry().center(), loader->rect().center());
  EXPECT_EQ(spinner->indicatorColor(), AppTheme::current().scheme.primary);
  // The tolerance leaves room for an alpha rounded to 8 bits: 0.12 becomes 31 / 255, about 0.1216.
  EXPECT_NEAR(spinner->trackColor().alphaF(), 0.12f, 0.002);
}

TEST_F(QuorviSyncLoaderTest, SetsItsBusyInputWhenReady) {
  auto fake = std::make_unique<FakeRuntime>();
  fake->stateMachine = u"LoadingStateMachine"_s;
  // Creates the input with the value false, so the true found below was set by the loader.
  fake->inputs[u"isLoading"_s];
  FakeRuntime* raw = fake.get();
  VectorAnimationRuntime::setInstance(std::move(fake));
  auto* loader = place(new QuorviSyncLoader(30));
  ASSERT_TRUE(uikit::waitUntil([&] { return loader->isReady(); }));
  EXPECT_TRUE(raw->inputs[u"isLoading"_s].v);
  EXPECT_FALSE(loader->fallback()->isVisible());
}

class AppLoadingIndicatorTest : public uikit::UiKitTest {};

TEST_F(AppLoadingIndicatorTest, LogoAndShimmerFollowTheTheme) {
  // The argument says whether the theme is dark, and the file names run the other way: the light
  // theme takes logo_dark.png.
  EXPECT_EQ(AppLoadingIndicator::logoAssetFor(false), u"assets/images/logo_dark.png"_s);
  EXPECT_EQ(AppLoadingIndicator::logoAssetFor(true), u"assets/images/logo_light.png"_s);
  auto* indicator = place(new AppLoadingIndicator());
  EXPECT_EQ(indicator->shimmer()->base(), QColor(0xE0E0E0));
  EXPECT_EQ(indicator->shimmer()->highlight(), QColor(0xF5F5F5));
  // The same indicator must change its colours while it is shown: fixed greys in light, colours of
  // the scheme in dark.
  uikit::useTheme(false, true);
  EXPECT_EQ(indicator->shimmer()->base(), AppTheme::current().scheme.surfaceContainerHighest);
  EXPECT_EQ(indicator->shimmer()->highlight(), AppTheme::current().scheme.surfaceContainer);
}

TEST_F(AppLoadingIndicatorTest, DrawsTheThemesLogoFileInItsBoxUnderTheShimmer) {
  // Draws a new indicator onto a transparent image. DrawChildren without the window background
  // leaves each unpainted pixel at alpha 0, which the comparisons below depend on. hasLogo() is
  // read before the indicator is deleted.
  const auto drawAlone = [this] {
    auto* indicator = place(new AppLoadingIndicator());
    indicator->setFixedSize(200, 160);
    settle();
    QImage image(indicator->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    indicator->render(&image, {}, {}, QWidget::DrawChildren);
    const bool hasLogo = indicator->hasLogo();
    delete indicator;
    return std::pair(image, hasLogo);
  };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    uikit::useTheme(false, dark);
    const QImage file(AssetBundle::filePath(AppLoadingIndicator::logoAssetFor(dark)));
    ASSERT_FALSE(file.isNull()) << "the logo is in the bundle";
    const int side = int(std::lround(ScreenScaling::instance().w(AppLoadingIndicator::kLogoBox)));
    // The indicator is 200 by 160 and the logo box sits in its middle: a side of 100, for example,
    // would start at (50, 30).
    const QRect box((200 - side) / 2, (160 - side) / 2, side, side);
    QImage expected = file.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centred in the box when the file is not square.
    QImage fitted(side, side, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. The margins beside a logo that is not square have to
    // count as empty.
    fitted.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the image is finished before it is
    // compared.
    QPainter(&fitted).drawImage((side - expected.width()) / 2, (side - expected.height()) / 2, expected);

    const auto [with, withLogo] = drawAlone();
    EXPECT_TRUE(withLogo);
    EXPECT_LT(testing::inkMismatch(with, box, fitted), 0.02) << "the drawn shape is the logo's";
    int outside = 0;
    for (int y = 0; y < with.height(); ++y) {
      // Counts each pixel outside the box with any alpha at all, so even a faint edge would show
      // up.
      for (int x = 0; x < with.width(); ++x) outside += !box.contains(x, y) && qAlpha(with.pixel(x, y)) > 0;
    }
    EXPECT_EQ(outside, 0) << "nothing is drawn outside the box";
    // The shape takes the shimmer's colours, not the file's ink.
    const auto [base, highlight] = AppLoadingIndicator::shimmerColorsFor(dark);
    const QColor ink = QColor::fromRgba(with.pixel(box.x() + side / 4, box.y() + side * 3 / 8));  // on the board
    // Only an opaque pixel gives the drawn colour itself. A blended one would make the limits
    // below meaningless.
    ASSERT_EQ(ink.alpha(), 255);
    // The sample may lie no further from the base than the highlight does, plus 2 for rounding.
    // With 224 and 245, that is at most 23 away from 224.
    EXPECT_LE(std::abs(ink.red() - base.red()), std::abs(highlight.red() - base.red()) + 2);
    EXPECT_LE(std::abs(ink.blue() - base.blue()), std::abs(highlight.blue() - base.blue()) + 2);

    // Lives to the end of this pass, so the second indicator is drawn without the bundle, and the
    // next brightness finds its logo file again.
    testing::WithoutAssetBundle missing;
    const auto [without, withoutLogo] = drawAlone();
    EXPECT_FALSE(withoutLogo);
    EXPECT_GT(testing::inkMismatch(without, box, fitted), 0.1) << "the stand-in mark is drawn instead";
    EXPECT_NE(with, without);
  }
}

TEST(ShimmerTest, TheBandSweepsLeftToRightInBothLanguages) {
  // The box runs from 10 to 110, so the strip is 300 wide. gradientAt() takes no layout direction,
  // which is why one pair of phases covers both languages.
  const QRectF box(10, 0, 100, 20);
  const QLinearGradient start = Shimmer::gradientAt(box, 0.0, Qt::gray, Qt::white);
  const QLinearGradient end = Shimmer::gradientAt(box, 1.0, Qt::gray, Qt::white);
  // The band (the middle of a strip three times as wide) lies just before the
  // box at the start and just past it at the end.
  const auto bandCentre = [](const QLinearGradient& g) { return (g.start().x() + g.finalStop().x()) / 2; };
  // Half the band is 0.15 * 300 = 45 wide. At phase 0 its centre must be left of 11 - 45 = -34,
  // and at phase 1 right of 109 + 45 = 154, so the band is outside the box at both ends of a
  // sweep.
  EXPECT_LT(bandCentre(start) + 0.15 * 300, box.left() + 1);
  EXPECT_GT(bandCentre(end) - 0.15 * 300, box.right() - 1);
  EXPECT_EQ(start.stops().size(), 5);
  // The middle one of the five stops carries the highlight, so the band is brightest at its
  // centre.
  EXPECT_EQ(start.stops()[2], QGradientStop(0.5, QColor(Qt::white)));
}

TEST(ShimmerTest, RunsWhileShownAndStandsStillWithReduceMotion) {
  // There is no fixture here to set the motion, so the test sets it itself and leaves it at the
  // value UiKitTest also ends with.
  ReduceMotion::setEnabled(false);
  QWidget w;
  w.setAttribute(Qt::WA_DontShowOnScreen);
  auto* shimmer = new Shimmer(&w, Qt::gray, Qt::white);
  // Creating the shimmer is not enough: it starts when its widget is shown.
  EXPECT_FALSE(shimmer->isRunning());
  w.show();
  EXPECT_TRUE(shimmer->isRunning());
  w.setLayoutDirection(Qt::RightToLeft);
  EXPECT_TRUE(shimmer->isRunning());
  ReduceMotion::setEnabled(true);
  EXPECT_FALSE(shimmer->isRunning());
  // Standing still means halfway through the sweep, with the band in the middle of the box.
  EXPECT_DOUBLE_EQ(shimmer->phase(), 0.5);
  w.hide();
  // Motion is allowed again while the widget is hidden. That alone must not restart the animation,
  // as nobody could see it.
  ReduceMotion::setEnabled(false);
  EXPECT_FALSE(shimmer->isRunning());
}

}  // namespace
}  // namespace quorvi
