#pragma once

// An offered widget of another feature is allowed; its other parts are not.
#include "features/finance/presentation/money_label.h"
#include "features/finance/presentation/finance_page_parts.h"
