/*
 * Turns a status code into its short text by position: 1 gives "angel.", 10 "storn.", 0 and 11 an
 * empty string.
 */
#include "programs/anfrageutil/anfrage.h"

namespace vz::anfr {

QString statusKurztext(int status)
{
    static const char *const texte[] = {"angel.",  "frei1.", "freig.", "expor.",   "übern.",
                                        "in Arb.", "erl.",   "abgel.", "Arb.erl.", "storn."};
    if (status < 1 || status > 10)
        return {};
    return QString::fromUtf8(texte[status - 1]);
}

} // namespace vz::anfr
