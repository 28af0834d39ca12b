/*
 * Holds the Arabic and English router texts; each key matches a TextId exactly.
 */
#include "core/router/router_texts.h"

namespace quorvi {

namespace {

const AppTextTable kRouterTexts({
    {u"routerScreenNotAvailableYet", u"هذه الشاشة غير متاحة بعد", u"This screen is not available yet"},
    {u"routerBack", u"رجوع", u"Back"},
});

}  // namespace

}  // namespace quorvi
