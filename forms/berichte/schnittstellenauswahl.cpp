/*
 * Two selection lists are set up here, each steered by a description handed to the base class
 * frmauswahl. toimexaw fills its list itself from the open cursor on imex, since a row has to pass
 * a kind filter and, by mode, a search pattern. toktdbaw gives only its description and leaves the
 * filling to the base class. schnittstellenAuswahlAnmelden enters both classes under the names
 * they also pass to their constructors.
 */
#include "forms/berichte/schnittstellenauswahl.h"

#include "klassen/projekt/auswahlanmelden.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

using vz::kl::Auswahlbeschreibung;

// ------------------------------------------------------------ toimexaw

toimexaw::toimexaw() : frmauswahl(QStringLiteral("toimexaw"))
{
    Auswahlbeschreibung b;
    b.name = QStringLiteral("toimexaw");
    b.titel = QStringLiteral("Auswahl Schnittstellen");
    b.tabellen = {QStringLiteral("imex")};
    b.breiten = QStringLiteral("90,40,250,0");
    b.kopf = {QStringLiteral("Nummer"), QStringLiteral("Typ"), QStringLiteral("Bezeichnung"), QString()};
    b.nichtGefunden = QStringLiteral("Es wurden keine Schnittstellen gefunden !");
    b.musterAnzahlen = {}; // the lookup always passes mode, text and kind
    b.mehrfach = true;
    beschreibungSetzen(b);
    // The fourth column, with width 0 and no heading, carries the key. The same position is used
    // for sorting and as the last cell in ListboxFuellen, so all three change together.
    schluesselSpalte = 4;
}

int toimexaw::ListboxFuellen()
{
    fuellenBeginnen();
    olelistbox *liste = auswahlListe();
    vz::db::Cursor *c = cursor(QStringLiteral("imex"));
    if (!liste || !c) {
        glFehler(QStringLiteral("Die Tabelle „imex“ ist nicht geöffnet."));
        return 0;
    }
    liste->setSortColumn(4);
    const QString art = argument(2).toString().trimmed().toUpper();
    vz::db::Status s = c->setOrder(QStringLiteral("imex_1"));
    if (s.ok())
        s = c->first();
    int n = 0;
    while (s.ok() && !c->eof()) {
        // Padding or cutting to exactly 10 characters puts the kind at position 11 of the key:
        // "42" with kind "E" gives "42", eight blanks, "E".
        const QString nr = c->text(QStringLiteral("imex_nr")).leftJustified(10, u' ', true);
        const QString typ = c->text(QStringLiteral("typ")).left(1);
        const QString bez = c->trimmedText(QStringLiteral("bez"));
        const bool artPasst = art.isEmpty() || typ.trimmed().toUpper() == art;
        // Mode 1 tests the padded number, so the pattern also meets its trailing blanks; modes
        // other than 1 and 2 let each row pass.
        const bool musterPasst =
            modus == 1 ? suchmuster().passt(nr.toUpper()) : modus == 2 ? suchmuster().passt(bez.toUpper()) : true;
        if (artPasst && musterPasst) {
            liste->AddItem(QStringList{nr.trimmed(), typ, bez, nr + typ}.join(
                olelistbox::breakchar()));
            ++n;
        }
        s = c->skip();
    }
    // A read error ends the loop just as the end of the table does; rows already added stay and
    // are counted in the result.
    if (!s.ok())
        glDatenfehler(s.error());
    return n;
}

// ------------------------------------------------------------ toktdbaw

Auswahlbeschreibung ktdbAuswahl()
{
    Auswahlbeschreibung b = Auswahlbeschreibung::einfach(
        QStringLiteral("toktdbaw"), QStringLiteral("ktdb"), QStringLiteral("Auswahl Datenbank"),
        QStringLiteral("Es wurden keine Import-Schnittstellen für Kontrollen gefunden !"), QStringLiteral("ktdb_nr"));
    b.tabelle.namenTag.clear(); // only the number order
    b.musterNie = true;
    return b;
}

toktdbaw::toktdbaw() : frmauswahl(QStringLiteral("toktdbaw"))
{
    beschreibungSetzen(ktdbAuswahl());
}

// Only the right side is trimmed, so leading blanks stay part of the result.
QString toktdbaw::zeilenErgebnis(int zeile) const
{
    return vz::db::trimRight(schluessel(zeile));
}

// ------------------------------------------------------------ entering

void schnittstellenAuswahlAnmelden()
{
    vz::kl::auswahlAnmelden<toimexaw>(QStringLiteral("toimexaw"));
    vz::kl::auswahlAnmelden<toktdbaw>(QStringLiteral("toktdbaw"));
}
