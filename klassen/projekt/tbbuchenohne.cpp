/*
 * Places its own button order on the empty base; the names must stay those that tbbuchen::Refresh
 * looks up, or the mirroring misses the button.
 */
#include "klassen/projekt/tbbuchenohne.h"

tbbuchenohne::tbbuchenohne(QWidget *parent) : tbbuchen(parent, OhneKnoepfe{})
{
    setObjectName(QStringLiteral("tbbuchenohne"));
    trenner();
    trenner();
    knopfAnlegen<cmdneu>(QStringLiteral("Cmdneu"));
    trenner();
    knopfAnlegen<cmdspeichern>(QStringLiteral("Cmdspeichern"));
    knopfAnlegen<cmdverwerfen>(QStringLiteral("Cmdverwerfen"));
    knopfAnlegen<cmdloeschen>(QStringLiteral("Cmdloeschen"));
    tourKnopfAnlegen();
    knopfAnlegen<cmdfaktura>(QStringLiteral("cmdFakturieren"));
}
