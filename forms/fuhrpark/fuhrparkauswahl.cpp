#include "forms/fuhrpark/fuhrparkauswahl.h"

#include "klassen/projekt/auswahlanmelden.h"
#include "platform/db/cursor.h"

using vz::kl::Auswahlbeschreibung;
using vz::kl::Auswahlform;
using vz::kl::Auswahltabelle;

namespace vz::fuhrpark {

namespace {

Auswahlbeschreibung liste(const char *name, const char *tabelle, const char *nr, const char *titel,
                          const char *meldung)
{
    Auswahlbeschreibung b;
    b.name = QString::fromLatin1(name);
    b.titel = QString::fromUtf8(titel);
    b.tabellen = {QString::fromLatin1(tabelle)};
    b.tabelle = Auswahltabelle::einfach(QString::fromLatin1(tabelle), QStringLiteral("bez"), QString::fromLatin1(nr));
    b.breiten = QStringLiteral("90,250");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung")};
    b.nichtGefunden = QString::fromUtf8(meldung);
    b.musterAnzahlen = {};
    return b;
}

QString satzart(const Auswahlform &f)
{
    return f.argument(2).toString().trimmed().toUpper();
}

} // namespace

Auswahlbeschreibung fmgpAuswahl()
{
    Auswahlbeschreibung b =
        liste("tofmgpaw", "fmgp", "fmgp_nr", "Auswahl Fahrzeug / Maschinen - Gruppen", "");
    b.tabelle.aufrufFilter = [](const Auswahlform &f, const vz::db::Cursor &c) {
        return c.value(QStringLiteral("satzart")).toString().trimmed().toUpper() == satzart(f);
    };
    b.nichtGefundenAus = [](const Auswahlform &f) {
        const QString art = satzart(f);
        if (art == u"F")
            return QStringLiteral("Es wurden keine Fahrzeuggruppen gefunden !");
        if (art == u"M")
            return QStringLiteral("Es wurden keine Maschinengruppen gefunden !");
        if (art == u"I")
            return QStringLiteral("Es wurden keine Inventargruppen gefunden !");
        return QString();
    };
    return b;
}

Auswahlbeschreibung tefmAuswahl()
{
    Auswahlbeschreibung b = liste("totefmawneu", "tefmkopf", "team_nr", "Auswahl Fahrzeuge-Teams",
                                  "Es wurden keine Teams gefunden !");
    b.programmname = QStringLiteral("totefmaw");
    b.musterAnzahlen = {2};
    b.sternVorn = false;
    return b;
}

Auswahlbeschreibung wartAuswahl()
{
    Auswahlbeschreibung b = liste("towartawneu", "wart", "wart_nr", "Auswahl Wartungsasrten",
                                  "Es wurden keine Wartungsarten gefunden !");
    b.tabelle.filter = [](const vz::db::Cursor &c) { return !c.value(QStringLiteral("perswart")).toBool(); };
    b.mehrfachStelle = 2;
    return b;
}

} // namespace vz::fuhrpark

void fuhrparkAuswahlAnmelden()
{
    using namespace vz::fuhrpark;
    for (const Auswahlbeschreibung &b : {fmgpAuswahl(), tefmAuswahl(), wartAuswahl()})
        vz::kl::auswahlAnmelden(b);
}
