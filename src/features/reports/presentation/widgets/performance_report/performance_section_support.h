#pragma once

// Pieces shared by the sections of the performance report.

#include "features/performance/domain/performance_report_period.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvi::perf_ui {

/// Arabic or English by the widget's localisations.
[[nodiscard]] QString pick(const QWidget* widget, const char16_t* arabic, const char16_t* english);
/// A column without margins holding the section's parts.
[[nodiscard]] QVBoxLayout* sectionColumn(QWidget* section, int spacing = 10);
/// A date of a chart or strip: "d", "E" or "MMM" in the widget's language.
[[nodiscard]] QString dateLabel(const QWidget* widget, const QDate& date, const QString& pattern);
/// A whole row that runs `onTap`, announced as a button.
[[nodiscard]] QWidget* tapRow(std::function<void()> onTap, QWidget* parent);

}  // namespace quorvi::perf_ui
