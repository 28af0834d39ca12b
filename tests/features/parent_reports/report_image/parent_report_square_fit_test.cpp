// The square that always holds its content whole: the side it lays the
// content out at, how it draws it and where a click lands.
#include "features/parent_reports/presentation/widgets/report_image/parent_report_square_fit.h"

#include "test_support.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace quorvi {
namespace square_fit_test {

/// Content of a fixed area: as tall as that area needs at each width,
/// like wrapped text. Counts how often it was measured.
class AreaContent final : public QWidget {
public:
  explicit AreaContent(double area) : area_(area) {
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override {
    ++measured;
    return int(std::ceil(area_ / w));
  }
  mutable int measured = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::blue);
  }

private:
  double area_;
};

TEST(ParentReportSquareFitTest, ContentSideFromTheMeasuredHeights) {
  struct Case {
    const char* name;
    std::function<double(double)> height;
    double side;
    int maxMeasurements;
    /// Content that gets shorter as it gets wider fits the side found.
    bool narrowsWhenWider = true;
  };
  const Case cases[] = {
      {"fits", [](double) { return 200.0; }, 360, 1},
      {"half a pixel over still fits", [](double) { return 360.5; }, 360.5, 1},
      {"720 tall at 360", [](double w) { return 360.0 * 720.0 / w; }, std::sqrt(360.0 * 720.0), 3},
      {"never fits", [](double w) { return 2 * w + 100; }, -1, 7, false},
      {"not a number", [](double) { return std::nan(""); }, 360, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> asked;
    const ParentReportSquareFit::Fit fit = ParentReportSquareFit::fitSide(360, [&](double w) {
      asked.push_back(w);
      return c.height(w);
    });
    EXPECT_LE(fit.measurements, c.maxMeasurements);
    EXPECT_EQ(fit.measurements, int(asked.size()));
    EXPECT_GE(fit.side, 360.0);
    if (c.side > 0) EXPECT_NEAR(fit.side, c.side, 0.5);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), 360.0);
    // The content always fits the side it is given.
    if (c.narrowsWhenWider && !std::isnan(c.height(fit.side))) EXPECT_LE(c.height(fit.side), fit.side + 0.5);
    // The side is at least the last height asked for.
    if (!std::isnan(c.height(asked.back()))) EXPECT_GE(fit.side, c.height(asked.back()) - 1e-9);
  }
  // 720 at 360 moves to about 509 at the first step.
  std::vector<double> asked;
  ParentReportSquareFit::fitSide(360, [&](double w) {
    asked.push_back(w);
    return 360.0 * 720.0 / w;
  });
  ASSERT_GE(asked.size(), 2u);
  EXPECT_NEAR(asked[1], 509.1, 0.1);
}

TEST(ParentReportSquareFitTest, ShortContentIsDrawnUnscaledAndLongContentSmaller) {
  auto* fitting = new AreaContent(360.0 * 300.0);
  ParentReportSquareFit small(360, fitting);
  small.resize(360, 360);
  EXPECT_EQ(small.contentSide(), 360);
  EXPECT_DOUBLE_EQ(small.scale(), 1.0);
  EXPECT_EQ(fitting->size(), QSize(360, 360));

  auto* tall = new AreaContent(360.0 * 720.0);
  ParentReportSquareFit big(360, tall);
  big.resize(360, 360);
  const int side = big.contentSide();
  EXPECT_NEAR(side, 509, 2);
  EXPECT_EQ(tall->size(), QSize(side, side));
  EXPECT_LE(tall->heightForWidth(side), side);
  EXPECT_LE(tall->measured, 7);
  EXPECT_NEAR(big.scale(), 360.0 / side, 1e-9);
  EXPECT_EQ(big.sizeHint(), QSize(360, 360));

  // The whole content is drawn into the square: blue up to its far corner.
  QImage shot(360, 360, QImage::Format_ARGB32);
  shot.fill(Qt::white);
  big.render(&shot);
  EXPECT_EQ(shot.pixelColor(358, 358), QColor(Qt::blue));
  EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::blue));
}

TEST(ParentReportSquareFitTest, ClicksHitTheContentWhereItIsDrawn) {
  // A button at the bottom of content twice as tall as the square.
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  auto* filler = new AreaContent(360.0 * 600.0);
  column->addWidget(filler);
  auto* button = new QPushButton(QStringLiteral("tap"));
  button->setFixedHeight(60);
  column->addWidget(button);
  ParentReportSquareFit fit(360, content);
  fit.setAttribute(Qt::WA_DontShowOnScreen);
  fit.resize(360, 360);
  fit.show();
  testing::processEvents();
  ASSERT_LT(fit.scale(), 1.0);

  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  // Where the button is drawn: its content centre through the scale.
  const QPointF centre = button->mapTo(content, QPointF(button->rect().center()));
  const QPoint drawn = fit.contentTransform().map(centre).toPoint();
  ASSERT_TRUE(fit.rect().contains(drawn));
  QTest::mouseClick(&fit, Qt::LeftButton, {}, drawn);
  EXPECT_EQ(clicks, 1);
  // Its unscaled place lies outside the square, and a point above the
  // drawn button (on the filler) does not press it.
  EXPECT_FALSE(fit.rect().contains(centre.toPoint()));
  QTest::mouseClick(&fit, Qt::LeftButton, {}, QPoint(drawn.x(), drawn.y() - int(60 * fit.scale())));
  EXPECT_EQ(clicks, 1);
}

}  // namespace square_fit_test
}  // namespace quorvi
