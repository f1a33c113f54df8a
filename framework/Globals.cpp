// The process-wide objects, constructed in this order before the entry function runs and
// destroyed in the reverse order after it returns.
#include "framework/vokApplication.h"

vokString versionText(u"10.1");
vokApplication theApplication;
#include "framework/vokLanguageDictionary.h"

vokLanguageDictionary theLanguageDictionary;

vokLanguageDictionary& languageDictionary()
{
    return theLanguageDictionary;
}
