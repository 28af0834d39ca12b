#pragma once

// What every screen benchmark sets up before its runs: offscreen, the
// bundled fonts, no motion and the Arabic light theme.
#include "median_reporter.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QWidget>

namespace quorvi::bench {

/// Lays out and paints one frame of `w` into an image, as the first show would.
inline void firstPaint(QWidget& w) {
  w.resize(1280, 900);
  w.setAttribute(Qt::WA_DontShowOnScreen);
  w.show();
  QImage frame(w.size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&frame);
  w.render(&p);
}

inline int runScreenBench(int argc, char** argv, const char* title, const std::vector<TargetedBenchmark>& runs,
                          double targetMs) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  pinLocalTimeZoneLookups();
  QApplication app(argc, argv);
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  return runAgainstTarget(argc, argv, title, runs, targetMs);
}

}  // namespace quorvi::bench
