/*
 * Holds the splash's strings in one file-local table, each row giving the key, the Arabic text and
 * the English text, with keys matching splash_texts.h.
 */
#include "features/auth/presentation/splash_texts.h"

namespace quorvi {

namespace {

const AppTextTable kSplashTexts({
    {u"splashStartupFailure", u"تعذّر على Quorvi إكمال بدء التشغيل. بياناتك آمنة؛ حاول مرة أخرى.",
     u"Quorvi could not finish starting. Your data is safe; please try again."},
    {u"splashRetry", u"إعادة المحاولة", u"Retry"},
    {u"splashLongWait", u"نجهّز مساحة عملك…", u"Preparing your workspace…"},
    {u"splashBrandLabel", u"Quorvi", u"Quorvi"},
});

}  // namespace

}  // namespace quorvi
