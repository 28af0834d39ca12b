// MonthlySummariesDao has no operations; this unit keeps its header compiled
// on its own.
#include "core/database/daos/monthly_summaries_dao.h"
