/*
 * Supplies the selection lists for text batches and enters them in the table of forms. The lists
 * defined here are mostly data: an Auswahlbeschreibung says what to show, and the base classes do
 * the work. stapelAuswahlAnmelden has to run before one of them can be opened by name.
 */
#include "forms/stapel/stapelauswahl.h"

#include "forms/stapel/tostapkoscan.h"

#include "klassen/glauswahl/getlistbox.h"
#include "klassen/projekt/auswahlanmelden.h"
#include "platform/db/cursor.h"
#include "programs/umgebung/umgebung.h"

using vz::kl::Auswahlbeschreibung;
using vz::kl::Vergleichsfeld;

namespace vz::stapel {

// A status outside 1 to 3 gives an empty text, so such a head is still listed, with a blank last
// column.
QString stapelStatus(int status)
{
    switch (status) {
    case 1: return QStringLiteral("angelegt");
    case 2: return QStringLiteral("freigegeben");
    case 3: return QStringLiteral("gebucht");
    default: return {};
    }
}

Auswahlbeschreibung stapkoAuswahl()
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("tostapkoaw");
    b.titel = QStringLiteral("Auswahl Buchungsstapel");
    b.tabellen = {QStringLiteral("stapko")};
    b.tabelle.alias = QStringLiteral("stapko");
    b.tabelle.schluesselTag = QStringLiteral("stapko_1");
    b.tabelle.schluessel = {Vergleichsfeld::text(QStringLiteral("ascstapel"))};
    // A copy of the key fields, so schluessel must be filled before this line.
    b.tabelle.texte = b.tabelle.schluessel;
    b.tabelle.spalten = [](const vz::db::Cursor &c) {
        // The order of these three texts must match breiten and kopf below. The number is read as
        // a double and rounded, then padded on the left: 42 becomes four blanks and "42", while a
        // number of more than six digits is kept whole.
        return QStringList{c.value(QStringLiteral("ascstapel")).toString(),
                           QString::number(qRound64(c.value(QStringLiteral("stapko_nr")).toDouble()))
                               .rightJustified(6, u' '),
                           stapelStatus(c.value(QStringLiteral("status")).toInt())};
    };
    b.breiten = QStringLiteral("250,60,100");
    b.kopf = {QStringLiteral("Stapel"), QStringLiteral("Nummer"), QStringLiteral("Status")};
    b.nichtGefunden = QStringLiteral("Es wurden keine Buchungsstapel gefunden !");
    b.sternVorn = false; // mode 2 as mode 1: the beginning of the name
    b.ergebnisLeeren = true;
    return b;
}

} // namespace vz::stapel

namespace {

// No table is described here, because the rows come from files and not from the database.
Auswahlbeschreibung stapeldateien()
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("tostapelaw");
    b.titel = QStringLiteral("Auswahl Buchungsstapel");
    b.programmname = QStringLiteral("tostapelaw");
    b.nichtGefunden = QStringLiteral("Es wurden keine Stapel gefunden !");
    return b;
}

// The batch-head list: its hidden plain list takes the widths of setting ColumnsToStapkoAw.
class tostapkoaw : public frmauswahl {
public:
    tostapkoaw() : frmauswahl(QStringLiteral("tostapkoaw"))
    {
        beschreibungSetzen(vz::stapel::stapkoAuswahl());
        // Done after beschreibungSetzen, so that the setting has the last word over the widths; an
        // empty setting changes nothing.
        if (const QString breiten = ProjektUmgebung().text(QStringLiteral("ColumnsToStapkoAw")); !breiten.isEmpty())
            Getlistbox1->setColumnWidths(breiten);
    }
};

} // namespace

// The first text of the pair is the name of the setting that holds the folder, not a path; the
// second is the file pattern.
tostapelaw::tostapelaw() : dateiauswahl(stapeldateien(), {QStringLiteral("mobildatpfad"), QStringLiteral("*.txt")})
{
}

void stapelAuswahlAnmelden()
{
    vz::kl::auswahlAnmelden<tostapkoaw>(QStringLiteral("tostapkoaw"));
    vz::kl::auswahlAnmelden<tostapkoscan>(QStringLiteral("tostapkoscan"));
    vz::kl::auswahlAnmelden<tostapelaw>(QStringLiteral("tostapelaw"));
}
