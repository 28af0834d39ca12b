#pragma once

// What every screen benchmark sets up before its runs: offscreen, the
// bundled fonts, no motion and the Arabic light theme.
#include "median_reporter.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_applier.h"
#include "core/widgets/motion/reduce_motion.h"

#include <QApplication>
#include <QLocale>

namespace quorvi::bench {

inline int runScreenBench(int argc, char** argv, const char* title, const std::vector<TargetedBenchmark>& runs,
                          double targetMs) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  AppFonts::registerBundledFonts();
  ReduceMotion::setEnabled(true);
  ThemeApplier::apply(app, AppTheme::forLocale(QLocale(QStringLiteral("ar")), false));
  return runAgainstTarget(argc, argv, title, runs, targetMs);
}

}  // namespace quorvi::bench
