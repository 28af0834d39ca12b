#pragma once

class QWidget;

namespace quorvi {

class AppRouter;
struct RouteState;

/// "/finance": the finance page over the account's overview (its month
/// reloaded), a new payments workspace (`mode=overdue` shows the overdue
/// view) and exchange-rate holder, and the app-wide students and groups.
[[nodiscard]] QWidget* financeRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

/// "/reports/income-details": the income details over the account's
/// overview (its month reloaded) and a new exchange-rate holder.
[[nodiscard]] QWidget* incomeDetailsRoutePage(AppRouter& router, const RouteState& state, QWidget* parent);

}  // namespace quorvi
