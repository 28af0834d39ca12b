#pragma once

// Offered for reuse by other features.

#include <QString>

#include <any>
#include <functional>

class QWidget;

namespace quorvi {

/// Puts a page on top and is told when it closes (what the editor uses to
/// open the scanner or a student's page).
using PrivateLessonEditorPush =
    std::function<void(const QString& location, std::any extra, std::function<void(const std::any&)> onClosed)>;

/// Opens the attendance and follow-up editor of a private lesson (the group
/// attendance page without a group) over the whole window of `context`,
/// titled `title`; it follows the window's size and goes away when the
/// editor closes, after which `closed` runs once. The dashboard and the
/// private student's lesson views share it.
void openPrivateLessonEditor(QWidget* context, const QString& sessionId, const QString& title,
                             std::function<void()> closed, PrivateLessonEditorPush push);

}  // namespace quorvi
