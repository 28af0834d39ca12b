#pragma once

#include "core/router/route_table.h"

#include <QString>

#include <any>
#include <functional>

class QAbstractButton;
class QWidget;

namespace quorvi {

class AppRouter;

/// The property that marks a page's way back (see setPageBackButton).
inline constexpr char kPageBackProperty[] = "quorviPageBack";

/// Marks `button` as the way back of the page that holds it: Escape on that
/// page clicks it, so the key does what the button does (asks first, steps
/// back through a form). A page without one is closed by Escape. A button
/// without a text or tooltip is named "Back" in the screen's language.
void setPageBackButton(QAbstractButton* button);

/// Lets `page` hold a pop of its route (a page with unsaved edits asks
/// first): `allowPop` answers true to let the page close, false when the page
/// took the request itself. Lives as long as the page.
void setPopGuard(QWidget* page, std::function<bool()> allowPop);
/// What the pop guard of `page` answers; true without one.
[[nodiscard]] bool popAllowed(QWidget* page);

// What route pages hand their screens to move on: each call reaches the
// router only while it lives.

/// Closes the top full-window page; one reached without a page below goes
/// to `home`.
[[nodiscard]] std::function<void()> popOrGo(AppRouter& router, QString home = QStringLiteral("/dashboard"));

/// Replaces the current location.
[[nodiscard]] std::function<void(const QString&)> goThrough(AppRouter& router);

/// Puts a page on top, handing its result to `onResult`.
[[nodiscard]] std::function<void(const QString&, std::any, std::function<void(const std::any&)>)> pushThrough(
    AppRouter& router);

/// The page of a route whose screen comes later, closed by its back button
/// unless `withBack` is false (a branch root needs no way back).
[[nodiscard]] PageBuilder placeholderPage(bool withBack = true);

}  // namespace quorvi
