/*
 * Names the tables, columns and words with which the shared cycle card handles on-call models.
 */
#include "forms/stamm/strmod.h"

Zyklusart rufbereitschaftsmodellArt()
{
    Zyklusart a;
    a.form = QStringLiteral("strmod");
    a.titel = QStringLiteral("Rufbereitschaftsmodelle");
    a.tabelle = QStringLiteral("rmod");
    a.tagetabelle = QStringLiteral("rmodtage");
    a.schluessel = QStringLiteral("rmod_nr");
    a.tagfeld = QStringLiteral("rtag_nr");
    a.verweis = QStringLiteral("rtag");
    a.verweisschluessel = QStringLiteral("rtag_nr");
    // The form strtag refuses this text as a number of rtag, so it cannot be mistaken for a day
    // kind.
    a.ohneWert = QStringLiteral("KEINE RB");
    a.wort = QStringLiteral("Rufbereitschaftsmodell");
    a.tagWort = QStringLiteral("der Rufbereitschaftstag");
    return a;
}
