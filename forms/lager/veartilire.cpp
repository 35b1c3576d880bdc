/*
 * Edits one delivery note with its invoice data: header, lines and totals. Init takes the document
 * from the opener's cursor, or creates a new header and optionally fills it from an order;
 * belegLesen loads m_kopf and m_zeilen, and kopfZeigen and gridZeigen show them. Lines are edited
 * through the entry area, with m_geladen as the index of the line being changed, and
 * summenBerechnen then derives totals and shares. The line cursor curLiBe is rewritten from
 * m_zeilen after such changes. Speichern hands the whole document to lieferscheinSpeichern; m_neu,
 * m_nurLesen and m_eingefroren decide what is open on the way.
 */
#include "forms/lager/veartilire.h"
#include "forms/lager/lagerplatzfrage.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhdmsarchiv.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/bhutil46/bhlager.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/lagerutil/lieferbelegtabellen.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>

#include <cmath>

using vz::db::RowValues;

namespace {

const QString kKopf = QStringLiteral("liefkopf");
// Handed over in toawkey by Verwerfen when a new document's header was deleted, in place of a
// document number.
const QString kGeloescht = QStringLiteral("!!!DELETED!!!");
// These masks serve twice: they are set on the entry fields, and betrag and zelleGeaendert read
// typed text back by them. kRabatt is shared by the entry field and the grid column, so both
// accept the same range.
const QString kMenge = QStringLiteral("###,###.####");
const QString kPreis = QStringLiteral("###,###.#### €");
const QString kRabatt = QStringLiteral("##.## %");
const QString kProzent = QStringLiteral("###.##");
const QString kBetrag = QStringLiteral("###,###,###.##");
const QString kSumme = QStringLiteral("###,###,###.## €");

// German notation with grouping: 1234.5 with two places becomes "1.234,50".
QString zahl(double v, int stellen)
{
    return QLocale(QLocale::German).toString(v, 'f', stellen);
}

QString euro(double v)
{
    return zahl(v, 2) + QStringLiteral(" €");
}

// Text columns are trimmed on the right because keys may come back padded with blanks. A name
// missing from the row gives an empty text, not an error.
QString feld(const RowValues &z, const char *name)
{
    return vz::db::trimRight(z.value(QString::fromLatin1(name)).toString());
}

// A missing or null value counts as 0.
double wert(const RowValues &z, const char *name)
{
    return z.value(QString::fromLatin1(name)).toDouble();
}

// A number typed into a field of mask `maske`; the message says why not.
std::optional<double> zahlNachMaske(const QString &text, const QString &maske, QString *fehler)
{
    return vz::kl::zahlLesen(text, vz::kl::zahlenbild(maske), vz::kl::Zahlzeichen{}, fehler);
}

void fehler(const vz::db::Error &e)
{
    if (e.number == int(vz::db::errc::CheckRefused))
        glMeldung(e.text);
    else
        glDatenfehler(e);
}

// An empty list can mean no rows or a failed query; ok tells them apart. The failure has been
// reported here, so callers just give up.
QList<QList<QVariant>> zeilenAbfrage(vz::db::Session &s, const QString &sql, const QList<QVariant> &werte, bool &ok)
{
    auto r = s.query(vz::db::Query(sql, werte));
    if (!r) {
        glDatenfehler(r.error());
        ok = false;
        return {};
    }
    ok = true;
    return r->rows;
}

} // namespace

veartilire::veartilire(const QVariantList &a, QWidget *parent) : frmstammdaten(QStringLiteral("veartilire"), parent)
{
    setObjectName(QStringLiteral("veartilire"));
    cProgrammname = QStringLiteral("veartilire");
    cToolBar = QStringLiteral("tbstammdatenohneblätternohneneu");
    setWindowTitle(QStringLiteral("Lieferscheine / Rechnungen"));
    setModal(true);
    InitialSelectedAlias = kKopf;
    lDruckenButtonEnabled = true;
    // The second argument is an order number. Without it this is 0, which Init takes as "not
    // opened from an order".
    m_best_nr = a.value(1).toLongLong();
    // the opener's open tables and its line cursor
    datenumgebungImAufrufer(vz::db::currentSession());

    const auto beschriftung = [this](const char *text, int x, int y, int b) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, y + 2, b, 18);
        return l;
    };
    const auto eingabe = [this](const char *name, int x, int y, int b) {
        auto *f = new geteingabefeld(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(x, y, b, 22);
        return f;
    };
    // Shows a computed or stored value: read-only and kept out of the tab order, so that
    // summenBerechnen and kopfZeigen are what changes it.
    const auto anzeige = [&](const char *name, int x, int y, int b) {
        geteingabefeld *f = eingabe(name, x, y, b);
        f->setReadOnly(true);
        f->setFocusPolicy(Qt::NoFocus);
        f->setAlignment(Qt::AlignRight);
        return f;
    };
    const auto zahlfeld = [this](const char *name, const QString &maske, int x, int y, int b) {
        auto *f = new getbetrag(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaske(maske);
        f->setWert(0.0);
        f->setGeometry(x, y, b, 22);
        return f;
    };
    const auto suchen = [this](const char *klasse, const char *name, int x, int y, int b) {
        vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), this);
        s->setObjectName(QString::fromLatin1(name));
        s->setGeometry(x, y, b, 24);
        return s;
    };
    const auto datum = [this](const char *name, int x, int y) {
        auto *d = new getdatumkalender(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setGeometry(x, y, 120, 24);
        return d;
    };

    // ---- header
    beschriftung("Lieferant", 10, 40, 90);
    getLief = suchen("suchenlief", "getLief", 100, 38, 420);
    getLief->setEigenschaft(QStringLiteral("MitNeu"), true);
    getLief->pflichtfeld = true;
    // The supplier's terms are fetched when the search has really found one. The return value
    // stays that of the search, so a failure to read the terms does not undo the choice.
    getLief->eigenesKlicken = [this](int modus) {
        const bool ok = getLief->klassenKlicken(modus);
        if (ok && getLief->zuletztGefunden())
            lieferantGewaehlt();
        return ok;
    };
    beschriftung("Intern-Nummer", 530, 40, 110);
    getNummer = anzeige("getNummer", 640, 38, 100);
    beschriftung("LS-Nr.", 10, 68, 90);
    getLsnr = eingabe("getLsnr", 100, 66, 160);
    getLsnr->setMaxLaenge(20);
    getLsnr->setToolTip(QStringLiteral("Lieferschein Nummer"));
    beschriftung("LS-Datum", 280, 68, 70);
    getLsdatum = datum("getLsdatum", 350, 66);
    beschriftung("Buchungs-Datum", 530, 68, 110);
    getBuchdatum = anzeige("getBuchdatum", 640, 66, 100);
    beschriftung("RG-Nr.", 10, 96, 90);
    getRgnr = eingabe("getRgnr", 100, 94, 160);
    getRgnr->setMaxLaenge(20);
    getRgnr->setToolTip(QStringLiteral("externe Rechnungsnummer"));
    // Without an invoice number there is no invoice date; Speichern applies the same rule to the
    // stored header.
    connect(getRgnr, &geteingabefeld::bestaetigt, this, [this] {
        if (getRgnr->text().trimmed().isEmpty())
            getRgdatum->getDatum->setDatum(QDate());
    });
    beschriftung("RG-Datum", 280, 96, 70);
    getRgdatum = datum("getRgdatum", 350, 94);
    // The process number belongs to the archive of this installation kind; elsewhere label and
    // field are created but stay hidden, so other code can use the field without a test.
    const bool archiv = vz::istInstallation(vz::Installation::DmsD3);
    beschriftung("Vorgang", 530, 96, 110)->setVisible(archiv);
    getVorg_nr = anzeige("getVorg_nr", 640, 94, 100);
    getVorg_nr->setToolTip(QStringLiteral("Eigene Bestellscheinnummer"));
    getVorg_nr->setVisible(archiv);
    labBestellung = beschriftung("", 760, 40, 200);
    labBestellung->setObjectName(QStringLiteral("labBestellung"));
    labIntegriert = beschriftung("integriert", 760, 68, 200);
    labIntegriert->setObjectName(QStringLiteral("labIntegriert"));
    labIntegriert->setVisible(false);
    labStorno = beschriftung("", 760, 96, 200);
    labStorno->setObjectName(QStringLiteral("labStorno"));

    // ---- the lines
    getgrid1 = new getgrid(this);
    getgrid1->setObjectName(QStringLiteral("getgrid1"));
    getgrid1->setColumnCount(8);
    getgrid1->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral("Art.-Nr."), QStringLiteral("Artikel"),
                                         QStringLiteral("Menge "), QStringLiteral("Rabatt %"),
                                         QStringLiteral("Einzelpreis € "), QStringLiteral("Lagerort"),
                                         QStringLiteral("Auftrag")});
    getgrid1->setGeometry(10, 126, 1100, 220);
    const int breiten[] = {40, 90, 330, 100, 70, 110, 150, 150};
    for (int i = 0; i < 8; ++i)
        getgrid1->setColumnWidth(i, breiten[i]);
    // itemChanged also fires when the code sets items or texts, hence the m_imFuellen guard in
    // gridZeigen and zelleGeaendert.
    connect(getgrid1, &QTableWidget::itemChanged, this, &veartilire::zelleGeaendert);
    connect(getgrid1, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { zeileLaden(zeile); });

    // ---- entry area
    beschriftung("Material", 10, 358, 80);
    getArti_Nr = suchen("suchenarti", "getArti_Nr", 90, 354, 450);
    // Unlike the supplier field, this one passes on the result of the follow-up: if the article
    // cannot be read, the choice counts as failed.
    getArti_Nr->eigenesKlicken = [this](int modus) {
        const bool ok = getArti_Nr->klassenKlicken(modus);
        if (ok && getArti_Nr->zuletztGefunden())
            return artikelGewaehlt();
        return ok;
    };
    getEinheit = anzeige("getEinheit", 550, 356, 80);
    cmdNeuerArtikel = new cmdbutton(this);
    cmdNeuerArtikel->setObjectName(QStringLiteral("cmdNeuerArtikel"));
    cmdNeuerArtikel->setCaption(QStringLiteral("Neu"));
    cmdNeuerArtikel->setToolTip(QStringLiteral("Neuen Artikel anlegen"));
    cmdNeuerArtikel->setGeometry(640, 354, 50, 24);
    cmdNeuerArtikel->setClick([this](bool) { neuerArtikel(); });
    beschriftung("Menge", 10, 388, 60);
    getMenge = zahlfeld("getMenge", kMenge, 90, 386, 110);
    beschriftung("Rabatt %", 210, 388, 60);
    getRabattproz = zahlfeld("getRabattproz", kRabatt, 270, 386, 70);
    beschriftung("Einzelpreis", 350, 388, 70);
    getPreis = zahlfeld("getPreis", kPreis, 420, 386, 120);
    beschriftung("Lagerort", 10, 418, 80);
    getLort = suchen("suchenlort", "getLort", 90, 416, 270);
    // The search must succeed first; then lagerortGewaehlt may still turn the place down. The
    // order field below works the same way.
    getLort->eigenesKlicken = [this](int modus) {
        if (!getLort->klassenKlicken(modus))
            return false;
        return lagerortGewaehlt();
    };
    beschriftung("Auftrag", 370, 418, 75);
    getAuft_nr = suchen("suchenauftragtext", "getAuft_nr", 445, 416, 275);
    getAuft_nr->eigenesKlicken = [this](int modus) {
        if (!getAuft_nr->klassenKlicken(modus))
            return false;
        return auftragGewaehlt();
    };
    beschriftung("Kostenstelle", 10, 448, 80);
    getKost_nr = suchen("suchenkost", "getKost_nr", 90, 446, 270);
    beschriftung("Haushaltsst.", 370, 448, 75);
    getAhst_nr = suchen("suchenhhst", "getAhst_nr", 445, 446, 275);
    getAhst_nr->setEigenschaft(QStringLiteral("typ"), QStringLiteral("B"));
    beschriftung("Bestand", 730, 388, 70);
    getBestand = anzeige("getBestand", 800, 386, 90);
    beschriftung("letzter EK", 730, 418, 70);
    getLetzterEk = anzeige("getLetzterEk", 800, 416, 90);
    beschriftung("Ø-EK", 730, 448, 70);
    getDsEk = anzeige("getDsEk", 800, 446, 90);
    cmdUebernehmen = new cmdbutton(this);
    cmdUebernehmen->setObjectName(QStringLiteral("cmdUebernehmen"));
    cmdUebernehmen->setCaption(QStringLiteral("\\<Hinzufügen"));
    cmdUebernehmen->setGeometry(1000, 354, 110, 26);
    cmdUebernehmen->setClick([this](bool) { zeileUebernehmen(); });
    cmdEntfernen = new cmdbutton(this);
    cmdEntfernen->setObjectName(QStringLiteral("cmdEntfernen"));
    cmdEntfernen->setCaption(QStringLiteral("\\<Löschen"));
    cmdEntfernen->setGeometry(1000, 384, 110, 26);
    cmdEntfernen->setEnabled(false);
    cmdEntfernen->setClick([this](bool) { zeileEntfernen(); });

    // ---- totals
    beschriftung("Fracht", 10, 488, 60);
    getFracht = zahlfeld("getFracht", kBetrag, 70, 486, 100);
    beschriftung("Versich.", 180, 488, 60);
    getVersich = zahlfeld("getVersich", kBetrag, 240, 486, 100);
    getVersich->setToolTip(QStringLiteral("Versicherung"));
    beschriftung("Netto", 350, 488, 40);
    getNetto = anzeige("getNetto", 390, 486, 140);
    beschriftung("Mwst", 540, 488, 40);
    getMwstproz = zahlfeld("getMwstproz", kProzent, 580, 486, 60);
    getMwstbetrag = zahlfeld("getMwstbetrag", kBetrag, 645, 486, 100);
    beschriftung("Gesamt", 760, 488, 50);
    getGesamt = anzeige("getGesamt", 810, 486, 150);
    beschriftung("Skonto", 10, 518, 60);
    getSkontoproz = zahlfeld("getSkontoproz", kProzent, 70, 516, 60);
    getSkontobetrag = anzeige("getSkontobetrag", 135, 516, 120);
    beschriftung("Gesamt abzgl. Skonto", 270, 518, 140);
    getAbzglSkonto = anzeige("getAbzglSkonto", 410, 516, 165);
    // The VAT amount is left out on purpose of the rule below: a recalculation would overwrite
    // what was typed there. Speichern compares that field with the computed amount instead.
    for (geteingabefeld *f : {getFracht, getVersich, getMwstproz, getSkontoproz})
        connect(f, &geteingabefeld::bestaetigt, this, [this] { summenBerechnen(); });

    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("08_LagerLiefschein.pdf"));
    Cmdhelp1->setGeometry(1078, 512, 32, 32);

    resize(1120, 555);
}

veartilire::~veartilire() = default;

// ------------------------------------------------------------ start

bool veartilire::Init()
{
    const auto sitzung = datensitzung();
    // The form works on tables its opener holds open. Without the header cursor and the line
    // cursor there is nothing to read the document number from or to write the lines to, so it
    // refuses to open.
    vz::db::Cursor *kopf = sitzung ? sitzung->cursor(kKopf) : nullptr;
    if (!kopf || !sitzung->cursor(vz::lager::Lieferbelegtabellen::kZeilencursor)) {
        glMeldung(QStringLiteral("Der Lieferschein kann nur aus der Liste der Lieferscheine geöffnet werden."));
        return false;
    }
    // the document the opener's header cursor stands on, before the base moves it
    if (kopf->onRow())
        m_nr = kopf->value(QStringLiteral("liefkopf_nr")).toLongLong();
    if (!frmstammdaten::Init())
        return false;
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    projektumgebung &env = ProjektUmgebung();
    QString modus = env.text(QStringLiteral("stammdatenmodus")).trimmed().toUpper();
    // the hand-over: "", "STOP" or the year of a new document's band
    const QString schluessel = env.text(QStringLiteral("toawkey")).trimmed();
    // The hand-over is used up once read; left standing, it could be taken by the next form as its
    // own.
    env.set(QStringLiteral("toawkey"), QString());
    // A frozen document takes the ordinary path for existing documents: "B" is neither "N" nor "L"
    // below.
    if (schluessel == u"STOP") {
        m_eingefroren = true;
        modus = QStringLiteral("B");
    }
    // Tested last, so an order number makes this a new document whatever mode the environment
    // named.
    if (m_best_nr != 0) {
        labBestellung->setText(QStringLiteral(" Bestellschein: %1").arg(m_best_nr));
        modus = QStringLiteral("N");
    }
    const bool schreiben = nStatus >= 2;
    if (modus == u"N") {
        if (!schreiben) {
            glMeldung(QStringLiteral("Sie haben nur Leserechte und können keinen Lieferschein anlegen!"));
            return false;
        }
        vz::lager::NeuerBeleg beleg;
        // The text is converted as a whole: "2024" gives 2024, an empty text gives 0. In the
        // archive installation the year keeps its default.
        if (!vz::istInstallation(vz::Installation::DmsD3))
            beleg.jahr = schluessel.toInt();
        auto nr = vz::lager::belegAnlegen(*sitzung, beleg);
        if (!nr) {
            fehler(nr.error());
            return false;
        }
        // Number and m_neu have to be set before belegLesen: it queries by m_nr, leaves m_best_nr
        // alone for a new document, and through kopfZeigen keeps the archive process in the
        // environment untouched.
        m_nr = *nr;
        m_neu = true;
        // The order is taken over after the new header has been read, because it is laid over
        // m_kopf. If either step fails, the header can still be deleted as an empty one: the
        // order's lines exist in m_zeilen but not yet in the table.
        if (!belegLesen() || (m_best_nr != 0 && !bestellungUebernehmen())) {
            // the card does not open: its new header goes again
            if (auto weg = vz::lager::leerenBelegLoeschen(*sitzung, m_nr); !weg)
                fehler(weg.error());
            return false;
        }
        // Comes after the header is shown, since it takes the supplier and a process number
        // inherited from the order out of the fields.
        archivvorgangAnlegen();
        modusAnzeigen(QStringLiteral("Neu"));
    } else {
        if (m_nr <= 0) {
            glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
            return false;
        }
        if (!belegLesen())
            return false;
        // Returning false keeps the form from opening; the caller sees the effect of the deletion
        // alone.
        if (modus == u"L") {
            // the delete and cancel path of the overview: never shown
            loeschen();
            stammdatenModus(QStringLiteral("0"));
            return false;
        }
        modusAnzeigen(QStringLiteral("Ändern"));
    }
    // Needs the flags set by belegLesen. A frozen document is not read-only in this sense; sperren
    // and the line methods test m_eingefroren separately.
    m_nurLesen = !schreiben || m_integriert || m_storniert;
    eingabeLeeren();
    // Without a reference the first calculation merely records the total. Otherwise a difference
    // from an earlier value would mark untouched lines as changed.
    m_referenz.reset();
    summenBerechnen();
    sperren();
    // closing asks the save question, except where nothing can be saved
    lGeaendert = !m_nurLesen;
    return true;
}

void veartilire::firstShown()
{
    frmstammdaten::firstShown();
    if (m_nurLesen)
        return;
    // Looks for documents of kind 4 whose delivery-note number is blank and whose status is not 9.
    // The test for NULL is needed because NULL <> 9 is not true in SQL and would drop such rows.
    // The result leads to a warning and blocks nothing.
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT COUNT(*) FROM {liefkopf} WHERE \"art\" = 4 AND (\"status\" IS NULL OR \"status\" <> 9) "
                       "AND (\"lsnr\" IS NULL OR rtrim(\"lsnr\") = '')")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.value(0).value(0).toLongLong() > 0)
        glMeldung(QStringLiteral("Zur Zeit wird eine Inventur durchgeführt!\nBedenken Sie, dass jetzt durchgeführte "
                                 "Buchungen den Lagerbestand verfälschen könnten!"));
}

// Replaces the form's state by what is stored: header, flags, lines and the set of saved
// positions, then shows it. Returns false, with the reason already reported, if a query fails or
// the header has gone in the meantime.
bool veartilire::belegLesen()
{
    vz::db::Session &s = *datensitzung();
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT * FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"), {m_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Der Beleg %1 ist nicht mehr vorhanden.").arg(m_nr));
        return false;
    }
    m_kopf.clear();
    // Field names are lowered because feld, wert and the other look-ups ask for lower-case names,
    // and the map distinguishes case.
    for (int i = 0; i < r->fields.size(); ++i)
        m_kopf.insert(r->fields.at(i).name.toLower(), r->rows.front().value(i));
    m_integriert = !feld(m_kopf, "stap_nr").isEmpty();
    // Two marks lead to the same lock: the document is itself a cancellation (storno), or it has
    // been cancelled by another (stornonr not 0). With storno false and stornonr 17 the label
    // reads "storniert", with storno true "STORNO".
    m_storniert = m_kopf.value(QStringLiteral("storno")).toBool() || m_kopf.value(QStringLiteral("stornonr")).toLongLong() != 0;
    // An order number from the opener wins; an existing document opened without one brings its
    // own.
    if (m_best_nr == 0 && !m_neu)
        m_best_nr = m_kopf.value(QStringLiteral("best_nr")).toLongLong();
    if (m_best_nr != 0)
        labBestellung->setText(QStringLiteral(" Bestellschein: %1").arg(m_best_nr));
    labIntegriert->setVisible(m_integriert);
    labStorno->setText(m_kopf.value(QStringLiteral("storno")).toBool() ? QStringLiteral("STORNO")
                       : m_storniert                                    ? QStringLiteral("storniert")
                                                                        : QString());

    bool ok = false;
    // The outer joins keep a line whose article or place no longer exists; its name is then empty.
    // The loop below reads the columns by position, so a change to the select list has to be
    // repeated there.
    const auto zeilen = zeilenAbfrage(
        s,
        QStringLiteral("SELECT b.\"posnr\", b.\"arti_nr\", a.\"bez\", b.\"menge\", b.\"epreis\", b.\"eendpreis\", "
                       "b.\"mwstproz\", b.\"rabattproz\", b.\"lort_nr\", o.\"bez\", b.\"auft_nr\", b.\"disp_nr\", "
                       "b.\"kost_nr\", b.\"ahst_nr\" FROM {liefbewe} b "
                       "LEFT JOIN {arti} a ON rtrim(a.\"arti_nr\") = rtrim(b.\"arti_nr\") "
                       "LEFT JOIN {lort} o ON rtrim(o.\"lort_nr\") = rtrim(b.\"lort_nr\") "
                       "WHERE b.\"liefkopf_nr\" = ? ORDER BY b.\"posnr\""),
        {m_nr}, ok);
    if (!ok)
        return false;
    m_zeilen.clear();
    m_gespeichert.clear();
    for (const auto &z : zeilen) {
        RowValues l;
        l.insert(QStringLiteral("posnr"), z.value(0).toInt());
        l.insert(QStringLiteral("arti_nr"), vz::db::trimRight(z.value(1).toString()));
        l.insert(QStringLiteral("arti_bez"), vz::db::trimRight(z.value(2).toString()));
        l.insert(QStringLiteral("menge"), z.value(3).toDouble());
        // The values with "alt" keep the stored state beside the edited one; Speichern brings them
        // level after a successful save.
        l.insert(QStringLiteral("mengealt"), z.value(3).toDouble());
        l.insert(QStringLiteral("epreis"), z.value(4).toDouble());
        l.insert(QStringLiteral("eendpreis"), z.value(5).toDouble());
        l.insert(QStringLiteral("eendpreisalt"), z.value(5).toDouble());
        l.insert(QStringLiteral("mwstproz"), z.value(6).toDouble());
        l.insert(QStringLiteral("rabattproz"), z.value(7).toDouble());
        l.insert(QStringLiteral("lort_nr"), vz::db::trimRight(z.value(8).toString()));
        l.insert(QStringLiteral("lort_bez"), vz::db::trimRight(z.value(9).toString()));
        l.insert(QStringLiteral("auft_nr"), vz::db::trimRight(z.value(10).toString()));
        l.insert(QStringLiteral("disp_nr"), z.value(11).toLongLong());
        l.insert(QStringLiteral("anteil"), 0.0);
        l.insert(QStringLiteral("kost_nr"), vz::db::trimRight(z.value(12).toString()));
        l.insert(QStringLiteral("ahst_nr"), vz::db::trimRight(z.value(13).toString()));
        l.insert(QStringLiteral("geaendert"), false);
        // Saved positions are remembered by number: zeileLaden locks article and place for them,
        // and sperren offers deletion when there are none.
        m_gespeichert.insert(z.value(0).toInt());
        m_zeilen.append(l);
    }
    kopfZeigen(m_kopf);
    gridZeigen();
    return true;
}

// Fills the new document from the order in memory, without writing anything. An unknown order or
// one without lines still counts as success and leaves an empty document; false means a query
// failed, and Init then deletes the header again.
bool veartilire::bestellungUebernehmen()
{
    vz::db::Session &s = *datensitzung();
    bool ok = false;
    const auto kopf = zeilenAbfrage(s,
                                    QStringLiteral("SELECT \"lief_nr\", \"efrachtbg\", \"eversbg\", \"mwstproz\", "
                                                   "\"skontoproz\", \"vorg_nr\" FROM {bestkopf} WHERE \"best_nr\" = ?"),
                                    {m_best_nr}, ok);
    if (!ok)
        return false;
    if (kopf.isEmpty())
        return true; // an empty new document that records the number
    const auto zeilen = zeilenAbfrage(
        s,
        QStringLiteral("SELECT b.\"posnr\", b.\"arti_nr\", b.\"bez\", b.\"menge\", b.\"preis\", b.\"mwstproz\", "
                       "b.\"rabattproz\", b.\"lort_nr\", o.\"bez\", b.\"auft_nr\", b.\"disp_nr\", b.\"eendpreis\", "
                       "b.\"kost_nr\", b.\"ahst_nr\" FROM {bestbewe} b "
                       "LEFT JOIN {lort} o ON rtrim(o.\"lort_nr\") = rtrim(b.\"lort_nr\") "
                       "WHERE b.\"best_nr\" = ? ORDER BY b.\"posnr\""),
        {m_best_nr}, ok);
    if (!ok)
        return false;
    if (zeilen.isEmpty())
        return true;
    // m_gespeichert is left empty, so these lines are treated as unsaved and their article and
    // place can still be changed.
    m_zeilen.clear();
    for (const auto &z : zeilen) {
        RowValues l;
        l.insert(QStringLiteral("posnr"), z.value(0).toInt());
        l.insert(QStringLiteral("arti_nr"), vz::db::trimRight(z.value(1).toString()));
        l.insert(QStringLiteral("arti_bez"), vz::db::trimRight(z.value(2).toString()));
        l.insert(QStringLiteral("menge"), z.value(3).toDouble());
        // The old values are those of the order here, not of a saved delivery note. The end price
        // starts at 0 and the order's end price goes to eendpreisalt.
        l.insert(QStringLiteral("mengealt"), z.value(3).toDouble());
        l.insert(QStringLiteral("epreis"), z.value(4).toDouble());
        l.insert(QStringLiteral("eendpreis"), 0.0);
        l.insert(QStringLiteral("eendpreisalt"), z.value(11).toDouble());
        l.insert(QStringLiteral("mwstproz"), z.value(5).toDouble());
        l.insert(QStringLiteral("rabattproz"), z.value(6).toDouble());
        l.insert(QStringLiteral("lort_nr"), vz::db::trimRight(z.value(7).toString()));
        l.insert(QStringLiteral("lort_bez"), vz::db::trimRight(z.value(8).toString()));
        l.insert(QStringLiteral("auft_nr"), vz::db::trimRight(z.value(9).toString()));
        l.insert(QStringLiteral("disp_nr"), z.value(10).toLongLong());
        l.insert(QStringLiteral("anteil"), 0.0);
        l.insert(QStringLiteral("kost_nr"), vz::db::trimRight(z.value(12).toString()));
        l.insert(QStringLiteral("ahst_nr"), vz::db::trimRight(z.value(13).toString()));
        l.insert(QStringLiteral("geaendert"), true);
        m_zeilen.append(l);
    }
    const QList<QVariant> &k = kopf.front();
    // A copy, so that m_kopf keeps the header as read from the table. The taken-over values live
    // in the fields from here on, and Speichern collects them from there.
    RowValues uebernommen = m_kopf;
    uebernommen.insert(QStringLiteral("lief_nr"), k.value(0));
    uebernommen.insert(QStringLiteral("lsdatum"), vz::Clock::today());
    uebernommen.insert(QStringLiteral("buchdatum"), vz::Clock::today());
    uebernommen.insert(QStringLiteral("efrachtbg"), k.value(1));
    uebernommen.insert(QStringLiteral("eversbg"), k.value(2));
    uebernommen.insert(QStringLiteral("mwstproz"), k.value(3));
    uebernommen.insert(QStringLiteral("skontoproz"), k.value(4));
    uebernommen.insert(QStringLiteral("vorg_nr"), k.value(5));
    const qint64 vorg = k.value(5).toLongLong();
    // Written here because kopfZeigen skips the environment for a new document. Padded to seven
    // digits: process 1234 becomes "0001234".
    if (vorg > 0)
        ProjektUmgebung().set(QStringLiteral("archivvorg"), QStringLiteral("%1").arg(vorg, 7, 10, QLatin1Char('0')));
    kopfZeigen(uebernommen);
    gridZeigen();
    return true;
}

// Opens an archive process for a new document, in the archive installation and if the order has
// not already brought one, so that order and delivery note share a process. On success the number
// goes into the field, from which Speichern stores it, and into the environment.
void veartilire::archivvorgangAnlegen()
{
    if (!vz::istInstallation(vz::Installation::DmsD3) || getVorg_nr->text().trimmed().toLongLong() != 0)
        return;
    // The document number is padded with blanks to ten places: 123 becomes seven blanks and "123".
    // Speichern hands a new number to the opener in the same form.
    const QString nr = QString::number(m_nr).rightJustified(10, u' ');
    // 0 after a failure the archive has reported; the document goes on without a process
    const qint64 vorg = bhDms_BHVorg_speichern(0, nr, QStringLiteral("Lager Vazido - Lieferschein"), QStringLiteral("1"),
                                               QStringLiteral("LS"), lieferant());
    if (vorg == 0)
        return;
    const QString text = QStringLiteral("%1").arg(vorg, 7, 10, QLatin1Char('0'));
    getVorg_nr->setWert(text);
    ProjektUmgebung().set(QStringLiteral("archivvorg"), text);
    ProjektUmgebung().set(QStringLiteral("archivdokartid"), QStringLiteral("LS") + QString::number(m_nr));
}

// Fills the header fields from the given row, which is either the stored header or the one merged
// with an order. The number comes from m_nr, not from the row. Totals are not touched;
// summenBerechnen has to follow.
void veartilire::kopfZeigen(const RowValues &kopf)
{
    getNummer->setWert(QString::number(m_nr));
    const QString lief = feld(kopf, "lief_nr");
    // Key and text are cleared together, because the search field holds them separately and an old
    // name could otherwise stay visible over an empty key.
    if (lief.isEmpty()) {
        getLief->schluesselLeeren();
        getLief->setText(QString());
    } else {
        getLief->setSchluessel(lief);
        getLief->Refresh();
    }
    getLsnr->setWert(feld(kopf, "lsnr"));
    getLsdatum->getDatum->setDatum(kopf.value(QStringLiteral("lsdatum")).toDate());
    getRgnr->setWert(feld(kopf, "rgnr"));
    getRgdatum->getDatum->setDatum(kopf.value(QStringLiteral("rgdatum")).toDate());
    const QDate buch = kopf.value(QStringLiteral("buchdatum")).toDate();
    // A missing date is shown as an empty field.
    getBuchdatum->setWert(buch.isValid() ? buch.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    getFracht->setWert(wert(kopf, "efrachtbg"));
    getVersich->setWert(wert(kopf, "eversbg"));
    getMwstproz->setWert(wert(kopf, "mwstproz"));
    getSkontoproz->setWert(wert(kopf, "skontoproz"));
    const qint64 vorg = kopf.value(QStringLiteral("vorg_nr")).toLongLong();
    getVorg_nr->setWert(vorg > 0 ? QStringLiteral("%1").arg(vorg, 7, 10, QLatin1Char('0')) : QString());
    // For a document without a process this writes "0000000", which replaces the number left by a
    // document opened before.
    if (!m_neu) // the loaded document's process, seven digits
        ProjektUmgebung().set(QStringLiteral("archivvorg"), QStringLiteral("%1").arg(vorg, 7, 10, QLatin1Char('0')));
}

// What may be typed: an open document, a frozen one (supplier, delivery-note
// and invoice fields only), or nothing.
void veartilire::sperren()
{
    // Two levels: m_nurLesen closes the header fields and with them everything else, m_eingefroren
    // closes totals and lines but leaves the header open.
    const bool kopfOffen = !m_nurLesen;
    for (QWidget *w : std::initializer_list<QWidget *>{getLief, getLsnr, getLsdatum, getRgnr, getRgdatum})
        w->setEnabled(kopfOffen);
    const bool summenOffen = kopfOffen && !m_eingefroren;
    for (QWidget *w : std::initializer_list<QWidget *>{getFracht, getVersich, getMwstproz, getMwstbetrag, getSkontoproz})
        w->setEnabled(summenOffen);
    eingabeSperren(!summenOffen);
    cmdUebernehmen->setEnabled(summenOffen);
    // Lines can be removed while the document is new; once it has been saved the button stays off.
    cmdEntfernen->setEnabled(summenOffen && m_neu);
    // The save button stays on for an integrated document although its fields are locked:
    // Speichern then answers with the reason.
    const bool speichern = nStatus >= 2 && !m_storniert;
    lSpeichernButton = lVerwerfenButton = speichern;
    lDruckenButton = true;
    lNavButton = false;
    // the toolbar deletes a document without lines only
    lLoeschenButton = nStatus >= 2 && !m_neu && !m_integriert && !m_storniert && !m_eingefroren && m_gespeichert.isEmpty();
    // The grid was first drawn by belegLesen, before m_nurLesen was known. Drawing it again gives
    // the discount cells the right edit flag.
    gridZeigen();
}

// Opens or closes the entry fields as a group. Finer rules come afterwards: artikelZahlen and
// zeileLaden shut single fields again, so this call has to precede them.
void veartilire::eingabeSperren(bool gesperrt)
{
    for (QWidget *w : std::initializer_list<QWidget *>{getArti_Nr, cmdNeuerArtikel, getMenge, getRabattproz, getPreis,
                                                       getLort, getAuft_nr, getKost_nr, getAhst_nr})
        w->setEnabled(!gesperrt);
}

// ------------------------------------------------------------ the grid

void veartilire::gridZeigen()
{
    // Setting items raises itemChanged; the flag keeps zelleGeaendert from taking the filling for
    // typed input.
    m_imFuellen = true;
    getgrid1->setRowCount(int(m_zeilen.size()));
    const bool rabattOffen = !m_nurLesen && !m_eingefroren;
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const RowValues &z = m_zeilen.at(i);
        // The order of the texts is the order of the grid's columns. A place without a name is
        // shown by its key.
        const QStringList werte{QString::number(int(wert(z, "posnr"))),
                                feld(z, "arti_nr"),
                                feld(z, "arti_bez"),
                                zahl(wert(z, "menge"), 4),
                                zahl(wert(z, "rabattproz"), 2),
                                zahl(wert(z, "epreis"), 4),
                                feld(z, "lort_bez").isEmpty() ? feld(z, "lort_nr") : feld(z, "lort_bez"),
                                feld(z, "auft_nr")};
        for (int s = 0; s < werte.size(); ++s) {
            auto *item = new QTableWidgetItem(werte.at(s));
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (rabattOffen && s == SRabatt)
                f |= Qt::ItemIsEditable;
            item->setFlags(f);
            if (s == SPos || s == SMenge || s == SRabatt || s == SPreis)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            getgrid1->setItem(i, s, item);
        }
    }
    m_imFuellen = false;
    // Written after the drawing so that curLiBe and the grid show the same lines.
    zeilenSchreiben();
}

// Creates the cursor anew and appends the lines from m_zeilen, so removed lines need no separate
// deletion. The first failed append is reported and ends the loop; the lines before it stay in the
// cursor. m_zeilen remains the source the form itself works with.
bool veartilire::zeilenSchreiben()
{
    // curLiBe holds the lines the grid shows
    auto c = vz::lager::Lieferbelegtabellen::zeilencursorAnlegen(*datensitzung());
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    for (const RowValues &z : std::as_const(m_zeilen))
        if (const vz::db::Status s = (*c)->append(z); !s) {
            glDatenfehler(s.error());
            return false;
        }
    return true;
}

// Takes over a discount typed into the grid. Grid row and index in m_zeilen are the same, which
// holds because gridZeigen fills the rows in list order.
void veartilire::zelleGeaendert(QTableWidgetItem *item)
{
    if (m_imFuellen || !item || item->column() != SRabatt)
        return;
    const int i = item->row();
    if (i < 0 || i >= m_zeilen.size())
        return;
    RowValues &z = m_zeilen[i];
    QString grund;
    const auto v = zahlNachMaske(item->text(), kRabatt, &grund);
    // Set before either setText below, since each of them would call this method again.
    m_imFuellen = true;
    if (!v) {
        glMeldung(QStringLiteral("Rabatt %: \"%1\" - %2.").arg(item->text().trimmed(), grund));
        // An unreadable entry is put back to the last valid value; line and totals stay unchanged.
        item->setText(zahl(wert(z, "rabattproz"), 2));
        m_imFuellen = false;
        return;
    }
    z.insert(QStringLiteral("rabattproz"), *v);
    z.insert(QStringLiteral("geaendert"), true);
    // The accepted number is shown in the column's own form, so 5 appears as "5,00".
    item->setText(zahl(*v, 2));
    m_imFuellen = false;
    lGeaendert = true;
    summenBerechnen();
}

// ------------------------------------------------------------ header and entry area

QString veartilire::lieferant() const
{
    // Right-trimmed because the queries compare the value with rtrim of the key column.
    return vz::db::trimRight(getLief->schluesselText());
}

// Sets cash discount and VAT rate from the supplier's record and recalculates. A supplier without
// a matching tax code still yields a row thanks to the outer join, with a null rate that becomes
// 0. If the supplier is not found, the fields keep their values.
void veartilire::lieferantGewaehlt()
{
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT l.\"skonto\", u.\"prozent\" FROM {lief} l LEFT JOIN {ustc} u "
                       "ON rtrim(u.\"ustc_nr\") = rtrim(l.\"ustc_nr\") WHERE rtrim(l.\"lief_nr\") = ?"),
        {lieferant()}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    getSkontoproz->setWert(r->rows.front().value(0).toDouble());
    getMwstproz->setWert(r->rows.front().value(1).toDouble());
    // an empty entry takes the supplier's discount
    if (m_geladen < 0 && getArti_Nr->schluesselLeer())
        getRabattproz->setWert(lieferantenRabatt());
    summenBerechnen();
}

// Returns the article's columns under lower-case names. An empty result covers a blank key, an
// unknown article and a failed query, of which the last has been reported; callers test isEmpty
// before they use it.
RowValues veartilire::artikel(const QString &arti_nr) const
{
    RowValues out;
    if (arti_nr.trimmed().isEmpty())
        return out;
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT * FROM {arti} WHERE rtrim(\"arti_nr\") = ?"), {vz::db::trimRight(arti_nr)}));
    if (!r) {
        glDatenfehler(r.error());
        return out;
    }
    if (!r->rows.isEmpty())
        for (int i = 0; i < r->fields.size(); ++i)
            out.insert(r->fields.at(i).name.toLower(), r->rows.front().value(i));
    return out;
}

// A failed query is not reported: the name is for display, and gridZeigen falls back to the key
// when it is empty.
QString veartilire::lagerortName(const QString &lort_nr) const
{
    if (lort_nr.isEmpty())
        return {};
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"bez\" FROM {lort} WHERE rtrim(\"lort_nr\") = ?"), {lort_nr}));
    if (!r || r->rows.isEmpty())
        return {};
    return vz::db::trimRight(r->rows.front().value(0).toString());
}

// Prepares the place field and the three stock figures for a newly chosen article. For a stock
// article the first place found is proposed; an article not kept in stock gets a closed, empty
// place field and zeros. If the look-up fails the place stays empty, and zeileUebernehmen will ask
// for one.
void veartilire::artikelZahlen(const RowValues &arti)
{
    const bool lager = arti.value(QStringLiteral("lager")).toBool();
    getLort->setEnabled(lager && !m_eingefroren && !m_nurLesen);
    QString lort;
    if (lager) {
        auto r = vz::lager::ersterLagerort(*datensitzung(), feld(arti, "arti_nr"));
        if (!r)
            glDatenfehler(r.error());
        else
            lort = *r;
    }
    if (lort.isEmpty()) {
        getLort->schluesselLeeren();
        getLort->setText(QString());
    } else {
        getLort->setSchluessel(lort);
        getLort->Refresh();
    }
    getBestand->setWert(zahl(lager ? wert(arti, "bestand") : 0, 4));
    getLetzterEk->setWert(zahl(lager ? wert(arti, "eespreis") : 0, 4));
    getDsEk->setWert(zahl(lager ? wert(arti, "eekdsjahr") : 0, 4));
}

// Returns false if the article cannot be read, which makes the search field treat the choice as
// failed. The figures and the unit shown beside the article are set here.
bool veartilire::artikelGewaehlt()
{
    const RowValues arti = artikel(getArti_Nr->schluesselText());
    if (arti.isEmpty())
        return false;
    artikelZahlen(arti);
    getEinheit->setWert(bheinheit(wert(arti, "einheit")).trimmed());
    return true;
}

void veartilire::neuerArtikel()
{
    if (m_nurLesen || m_eingefroren)
        return;
    projektumgebung &env = ProjektUmgebung();
    // Both values are emptied before the call: an old mode could influence the article form, and
    // an old key would afterwards look like a newly created article.
    env.set(QStringLiteral("stammdatenmodus"), QString());
    env.set(QStringLiteral("toawkey"), QString());
    vz::kl::oeffneForm(QStringLiteral("starti"));
    const QString nr = env.text(QStringLiteral("toawkey")).trimmed();
    env.set(QStringLiteral("toawkey"), QString());
    // No key came back, so no article was created and the entry area stays as it is.
    if (nr.isEmpty())
        return;
    // as for a typed key
    getArti_Nr->setText(nr);
    getArti_Nr->klicken(1);
}

// There is nothing to ask when the article is unknown or not kept in stock, or the place is empty;
// the choice then stands. Otherwise lagerplatzAbfragen decides. m_lagerplaetze goes along to it
// and later to lieferscheinSpeichern as neuePlaetze.
bool veartilire::lagerortGewaehlt()
{
    const QString arti_nr = vz::db::trimRight(getArti_Nr->schluesselText());
    const QString lort = vz::db::trimRight(getLort->schluesselText());
    const RowValues arti = artikel(arti_nr);
    if (arti.isEmpty() || !arti.value(QStringLiteral("lager")).toBool() || lort.isEmpty())
        return true;
    return lagerplatzAbfragen(*datensitzung(), getLort, arti_nr, lort, m_lagerplaetze);
}

// Status 3 refuses the order and empties the field, status 5 gives a notice and accepts it. An
// empty or unknown order number passes without a message; a failed query does not.
bool veartilire::auftragGewaehlt()
{
    const QString auft = vz::db::trimRight(getAuft_nr->schluesselText());
    if (auft.isEmpty())
        return true;
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"status\" FROM {auftkopf} WHERE rtrim(\"auft_nr\") = ?"), {auft}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty())
        return true;
    const int status = r->rows.front().value(0).toInt();
    if (status == 3) {
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
        getAuft_nr->schluesselLeeren();
        getAuft_nr->setText(QString());
        getAuft_nr->setFocus();
        return false;
    }
    if (status == 5)
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als <Arbeit erledigt> gekennzeichnet!"));
    return true;
}

// Gives 0 when no supplier is chosen, none is found or the query fails, so callers can put the
// result straight into the field.
double veartilire::lieferantenRabatt() const
{
    if (lieferant().isEmpty())
        return 0;
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"rabatt\" FROM {lief} WHERE rtrim(\"lief_nr\") = ?"), {lieferant()}));
    if (!r) {
        glDatenfehler(r.error());
        return 0;
    }
    return r->rows.isEmpty() ? 0 : r->rows.front().value(0).toDouble();
}

// Empties the entry area and presets the supplier's discount. It does not reset m_geladen or the
// button's caption; whoever ends or begins a change to a line has to do that too.
void veartilire::eingabeLeeren()
{
    getArti_Nr->schluesselLeeren();
    getArti_Nr->setText(QString());
    getArti_Nr->setTag(QString());
    getEinheit->setWert(QString());
    getMenge->setWert(0.0);
    getPreis->setWert(0.0);
    getRabattproz->setWert(lieferantenRabatt());
    for (vz::kl::suchenfeld *s : {getLort, getAuft_nr, getKost_nr, getAhst_nr}) {
        s->schluesselLeeren();
        s->setText(QString());
    }
    getBestand->setWert(zahl(0, 4));
    getLetzterEk->setWert(zahl(0, 4));
    getDsEk->setWert(zahl(0, 4));
}

// Reads the field by its own mask. On failure it names the field and the reason, puts the focus
// there and returns nothing, so callers stop without a message of their own.
std::optional<double> veartilire::betrag(geteingabefeld *f, const QString &name) const
{
    QString grund;
    const auto v = zahlNachMaske(f->text(), f->maske(), &grund);
    if (!v) {
        glMeldung(QStringLiteral("%1: \"%2\" - %3.").arg(name, f->text().trimmed(), grund));
        f->setFocus();
    }
    return v;
}

// Checks the entry area and turns it into a new line or into the changed version of the line at
// m_geladen. Nothing is written to m_zeilen until the checks and the VAT query have succeeded, so
// a false leaves line list and input as they were.
bool veartilire::zeileUebernehmen()
{
    if (m_nurLesen || m_eingefroren)
        return false;
    if (m_nr <= 0) {
        glMeldung(QStringLiteral("Sie müssen erst den Button <Neu> betätigen !"));
        return false;
    }
    const QString arti_nr = vz::db::trimRight(getArti_Nr->schluesselText());
    // For an empty number artikel returns an empty row without a query, so both conditions below
    // end in the same message.
    const RowValues arti = artikel(arti_nr);
    if (arti_nr.isEmpty() || arti.isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen einen Artikel auswählen !"));
        getArti_Nr->setFocus();
        return false;
    }
    const bool lager = arti.value(QStringLiteral("lager")).toBool();
    // A place left in the field is ignored for an article not kept in stock.
    const QString lort = lager ? vz::db::trimRight(getLort->schluesselText()) : QString();
    const QString auft = vz::db::trimRight(getAuft_nr->schluesselText());
    if (lager && lort.isEmpty()) {
        glMeldung(QStringLiteral("Dies ist ein Lagerartikel. Sie müssen einen Lagerort auswählen !"));
        getLort->setFocus();
        return false;
    }
    const auto menge = betrag(getMenge, QStringLiteral("Menge"));
    if (!menge)
        return false;
    const auto rabatt = betrag(getRabattproz, QStringLiteral("Rabatt %"));
    if (!rabatt)
        return false;
    const auto preis = betrag(getPreis, QStringLiteral("Einzelpreis"));
    if (!preis)
        return false;
    // A hint and no refusal: such a line is taken over all the same.
    if (!lager && auft.isEmpty())
        glMeldung(QStringLiteral("Sie haben weder einen Lagerort noch einne Auftrag angegeben."));
    if (*menge == 0) {
        // a stock article in stock books a value without quantity
        double bestand = 0;
        if (lager) {
            // bhArtibest takes no session argument; the scope makes the form's session the current
            // one for the length of the call.
            vz::db::CurrentSessionScope aktuell(*datensitzung());
            bestand = bhArtibest(arti_nr);
        }
        // bestand keeps its 0 for articles not kept in stock, so a zero quantity is refused there.
        // For a stock article with, say, 12 pieces on hand it passes.
        if (bestand == 0) {
            glMeldung(QStringLiteral("Sie müssen eine Menge erfassen !"));
            getMenge->setFocus();
            return false;
        }
    }
    double mwst = 0;
    // The rate comes from the article's tax code, on condition that the supplier has one at all.
    // If the article's code stands for 19 and the supplier's code is blank, the join finds no row
    // and the line gets 0.
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT u.\"prozent\" FROM {lief} l, {arti} a, {ustc} u WHERE rtrim(l.\"lief_nr\") = ? "
                       "AND rtrim(l.\"ustc_nr\") <> '' AND rtrim(a.\"arti_nr\") = ? "
                       "AND rtrim(u.\"ustc_nr\") = rtrim(a.\"ustc_nr\")"),
        {lieferant(), arti_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (!r->rows.isEmpty())
        mwst = r->rows.front().value(0).toDouble();

    const bool aendern = m_geladen >= 0 && m_geladen < m_zeilen.size();
    RowValues z;
    if (aendern) {
        // Starting from the existing line keeps its position number, disp_nr and old values, which
        // the entry area does not show.
        z = m_zeilen.at(m_geladen);
    } else {
        // The next position is the highest one plus one: after 1, 2 and 4 comes 5. Counting the
        // lines instead would give 4 a second time.
        int pos = 0;
        for (const RowValues &v : std::as_const(m_zeilen))
            pos = std::max(pos, int(wert(v, "posnr")));
        z.insert(QStringLiteral("posnr"), pos + 1);
        z.insert(QStringLiteral("mengealt"), 0.0);
        z.insert(QStringLiteral("eendpreis"), 0.0);
        z.insert(QStringLiteral("eendpreisalt"), 0.0);
        z.insert(QStringLiteral("disp_nr"), 0);
        z.insert(QStringLiteral("anteil"), 0.0);
    }
    z.insert(QStringLiteral("arti_nr"), arti_nr);
    z.insert(QStringLiteral("arti_bez"), feld(arti, "bez"));
    z.insert(QStringLiteral("menge"), *menge);
    z.insert(QStringLiteral("epreis"), *preis);
    z.insert(QStringLiteral("mwstproz"), mwst);
    z.insert(QStringLiteral("rabattproz"), *rabatt);
    z.insert(QStringLiteral("lort_nr"), lort);
    z.insert(QStringLiteral("lort_bez"), lagerortName(lort));
    z.insert(QStringLiteral("auft_nr"), auft);
    z.insert(QStringLiteral("kost_nr"), vz::db::trimRight(getKost_nr->schluesselText()));
    z.insert(QStringLiteral("ahst_nr"), vz::db::trimRight(getAhst_nr->schluesselText()));
    // Tells Speichern to pass this line on as changed.
    z.insert(QStringLiteral("geaendert"), true);
    if (aendern)
        m_zeilen[m_geladen] = z;
    else
        m_zeilen.append(z);
    // The entry area returns to adding; a remaining index would make the next article overwrite
    // this line.
    m_geladen = -1;
    cmdUebernehmen->setCaption(QStringLiteral("\\<Hinzufügen"));
    cmdUebernehmen->setEnabled(true);
    eingabeSperren(false);
    gridZeigen();
    eingabeLeeren();
    // Comes after the list is complete, since totals and shares depend on the lines as a whole. It
    // also writes curLiBe again, now with the new shares.
    summenBerechnen();
    getArti_Nr->setFocus();
    lGeaendert = true;
    return true;
}

// Brings a line into the entry area for changing. The fields are first emptied and opened, then
// filled, and at the end locked again according to how far the line has already been booked.
void veartilire::zeileLaden(int zeile)
{
    // An integrated document gets an explanation, since its save button still looks available; in
    // the other cases the double click has no effect.
    if (!lSpeichernButton || m_nurLesen || m_eingefroren || zeile < 0 || zeile >= m_zeilen.size()) {
        if (m_integriert)
            glMeldung(vz::lager::integriertMeldung());
        return;
    }
    const RowValues &z = m_zeilen.at(zeile);
    eingabeLeeren();
    eingabeSperren(false);
    const QString arti_nr = feld(z, "arti_nr");
    getArti_Nr->setSchluessel(arti_nr);
    getArti_Nr->Refresh();
    // The figures are set here and not through artikelZahlen, which would propose the article's
    // first place in place of the line's own.
    if (const RowValues arti = artikel(arti_nr); !arti.isEmpty()) {
        getBestand->setWert(zahl(arti.value(QStringLiteral("lager")).toBool() ? wert(arti, "bestand") : 0, 4));
        getLetzterEk->setWert(zahl(arti.value(QStringLiteral("lager")).toBool() ? wert(arti, "eespreis") : 0, 4));
        getDsEk->setWert(zahl(arti.value(QStringLiteral("lager")).toBool() ? wert(arti, "eekdsjahr") : 0, 4));
        getEinheit->setWert(bheinheit(wert(arti, "einheit")).trimmed());
    }
    getMenge->setWert(wert(z, "menge"));
    getRabattproz->setWert(wert(z, "rabattproz"));
    getPreis->setWert(wert(z, "epreis"));
    for (auto [s, name] : {std::pair{getLort, "lort_nr"}, std::pair{getAuft_nr, "auft_nr"},
                           std::pair{getKost_nr, "kost_nr"}, std::pair{getAhst_nr, "ahst_nr"}}) {
        const QString k = feld(z, name);
        // eingabeLeeren has already emptied the field, so a missing key needs no further step.
        if (k.isEmpty())
            continue;
        s->setSchluessel(k);
        s->Refresh();
    }
    // From here zeileUebernehmen replaces this line instead of adding one, and Speichern refuses
    // until that has happened.
    m_geladen = zeile;
    cmdUebernehmen->setCaption(QStringLiteral("\\<Ändern"));
    cmdUebernehmen->setEnabled(true);
    // Article and place of a saved line are fixed, so a change cannot move its stock to another
    // article or place. An unsaved line skips this block.
    if (m_gespeichert.contains(int(wert(z, "posnr")))) {
        getArti_Nr->setEnabled(false);
        cmdNeuerArtikel->setEnabled(false);
        getLort->setEnabled(false);
        const bool auftrag = !feld(z, "auft_nr").isEmpty();
        const bool preisNull = wert(z, "epreis") == 0;
        // A line already assigned to an order keeps order and quantity. Its price can be supplied
        // later while it is still 0: with 0,00 discount, price and button are open, with 12,50
        // they are shut.
        if (auftrag && qint64(wert(z, "disp_nr")) != 0) {
            getAuft_nr->setEnabled(false);
            getMenge->setEnabled(false);
            getRabattproz->setEnabled(preisNull);
            getPreis->setEnabled(preisNull);
            cmdUebernehmen->setEnabled(preisNull);
        }
        if (auftrag && !preisNull)
            glMeldung(QStringLiteral("Dieser Zugang wurde bereits auf einen Auftrag gebucht!\n\nZum Ändern der Buchung "
                                     "müssen Sie neue Korrekturbuchungen durchführen."));
    } else {
        // eingabeSperren(false) opened the place field for any article; it stays open for a stock
        // article.
        getLort->setEnabled(artikel(arti_nr).value(QStringLiteral("lager")).toBool());
    }
    getgrid1->setCurrentCell(zeile, SPos);
    getMenge->setFocus();
}

void veartilire::zeileEntfernen()
{
    if (!m_neu || m_nurLesen)
        return;
    // The line being edited has priority over the grid's current row. Without a current row the
    // index is -1, and the range test below skips the question.
    int zeile = m_geladen >= 0 ? m_geladen : getgrid1->currentRow();
    if (zeile >= 0 && zeile < m_zeilen.size() && glFrageJN(QStringLiteral("Wollen Sie diese Position löschen ?"))) {
        m_zeilen.removeAt(zeile);
        // Removing a line shifts the indexes behind it, so a kept m_geladen could point to a
        // different line. Position numbers are not reassigned; gaps are allowed.
        m_geladen = -1;
        cmdUebernehmen->setCaption(QStringLiteral("\\<Hinzufügen"));
        cmdUebernehmen->setEnabled(true);
        eingabeSperren(false);
        gridZeigen();
        eingabeLeeren();
        lGeaendert = true;
    }
    summenBerechnen();
}

// Reads the four header amounts the totals depend on. The first unreadable one is reported by
// betrag and ends the method, so the result is either complete or absent.
std::optional<vz::lager::Kopfwerte> veartilire::kopfwerte() const
{
    vz::lager::Kopfwerte k;
    const std::pair<geteingabefeld *, QString> felder[] = {{getFracht, QStringLiteral("Fracht")},
                                                          {getVersich, QStringLiteral("Versicherung")},
                                                          {getMwstproz, QStringLiteral("Mwst %")},
                                                          {getSkontoproz, QStringLiteral("Skonto %")}};
    // Runs parallel to felder: entry i is read from the field and stored in the target of the same
    // index.
    double *ziele[] = {&k.fracht, &k.versicherung, &k.mwstproz, &k.skontoproz};
    for (int i = 0; i < 4; ++i) {
        const auto v = betrag(felder[i].first, felder[i].second);
        if (!v)
            return std::nullopt;
        *ziele[i] = *v;
    }
    return k;
}

// Derives totals, each line's share and the shown amounts from m_zeilen and the header fields. If
// a header field is unreadable, it leaves the previous totals standing. Called after changes to
// lines, supplier or rates, and once more by Speichern.
void veartilire::summenBerechnen()
{
    const auto k = kopfwerte();
    if (!k)
        return;
    QList<vz::lager::Positionswert> posten;
    for (const RowValues &z : std::as_const(m_zeilen))
        posten.append({int(wert(z, "posnr")), wert(z, "menge"), wert(z, "epreis"), wert(z, "rabattproz"),
                       wert(z, "anteil")});
    m_summen = vz::lager::belegSummen(posten, *k);
    // One share per line, in the order of posten, hence the assignment by index.
    const QList<double> anteile = vz::lager::positionsAnteile(posten);
    for (int i = 0; i < m_zeilen.size(); ++i)
        m_zeilen[i].insert(QStringLiteral("anteil"), anteile.value(i));
    // a changed end total books every line again with its new value
    if (m_referenz && *m_referenz != m_summen.abzglSkonto)
        for (RowValues &z : m_zeilen)
            z.insert(QStringLiteral("geaendert"), true);
    // With a reference of 119.00 and a new total of 124.95 the lines are marked above, because
    // their stock values depend on the total. The new total is then the reference for the next
    // call.
    m_referenz = m_summen.abzglSkonto;
    // Replaces an amount typed over the computed one; Speichern therefore reads the field before
    // it calculates.
    getMwstbetrag->setWert(m_summen.mwstbetrag);
    getSkontobetrag->setWert(euro(m_summen.skontobetrag));
    getNetto->setWert(euro(m_summen.netto));
    getGesamt->setWert(euro(m_summen.gesamt));
    getAbzglSkonto->setWert(euro(m_summen.abzglSkonto));
    zeilenSchreiben();
}

// ------------------------------------------------------------ save, discard, delete, print

bool veartilire::geaendert()
{
    // True from the start for a document that can be edited, since Init sets the flag; closing
    // such a form thus asks the question even without input.
    return lGeaendert;
}

// Goes from refusals through checks of the input to the recalculation, then builds the complete
// document and saves it in a single call. The form's own state moves to "saved" after that call
// has succeeded; on any earlier return the form stays open with its input.
bool veartilire::Speichern()
{
    if (nStatus < 2 || m_storniert)
        return false;
    if (m_eingefroren) {
        glMeldung(vz::lager::lieferscheinEingefrorenMeldung());
        return false;
    }
    if (m_integriert) {
        glMeldung(vz::lager::integriertMeldung());
        return false;
    }
    // The entry area holds values not yet in m_zeilen, which saving now would leave out.
    if (m_geladen >= 0) {
        glMeldung(QStringLiteral("Sie müssen die aktuelle Position zuerst speichern"));
        return false;
    }
    if (lieferant().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen einen Lieferanten erfassen!"));
        getLief->setFocus();
        return false;
    }
    if (getLsnr->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Lieferscheinnummer erfassen!"));
        getLsnr->setFocus();
        return false;
    }
    const QDate lsdatum = getLsdatum->getDatum->datum();
    if (!lsdatum.isValid()) {
        glMeldung(QStringLiteral("Sie müssen ein Lieferscheindatum erfassen!"));
        getLsdatum->getDatum->setFocus();
        return false;
    }
    if (m_zeilen.isEmpty()) {
        glMeldung(QStringLiteral("Sie haben keine Positionen gebucht!"));
        getArti_Nr->setFocus();
        return false;
    }
    const auto kopf = kopfwerte();
    if (!kopf)
        return false;
    // Has to be read before summenBerechnen puts the computed amount into the field. A deviation
    // counts from half a cent: a computed 19.003 shown as 19,00 differs by 0.003 and is rounding,
    // a typed 19,01 is an override.
    const auto mwstGetippt = betrag(getMwstbetrag, QStringLiteral("Mwst"));
    if (!mwstGetippt)
        return false;
    // the totals as shown; a VAT amount typed over the computed one enters E
    const bool mwstUeberschrieben = std::abs(*mwstGetippt - m_summen.mwstbetrag) >= 0.005;
    summenBerechnen();
    vz::lager::Belegsummen summen = m_summen;
    if (mwstUeberschrieben) {
        // The typed amount goes into the local copy; m_summen keeps the computed one. The field is
        // set again because the recalculation has just replaced it.
        summen.mwstbetrag = *mwstGetippt;
        getMwstbetrag->setWert(*mwstGetippt);
    }

    // Built after the recalculation, so that the shares passed on belong to the current lines.
    QList<vz::lager::Positionswert> posten;
    for (const RowValues &z : std::as_const(m_zeilen))
        posten.append({int(wert(z, "posnr")), wert(z, "menge"), wert(z, "epreis"), wert(z, "rabattproz"),
                       wert(z, "anteil")});
    const bool netto = ProjektUmgebung().text(QStringLiteral("LagerNettopreis")).trimmed() == u"1";
    // Spreads the document's amount over the lines; the setting above decides which amount that
    // is. Value i belongs to line i, for saving as well as for updating the lines afterwards.
    const QList<double> lagerwerte = vz::lager::positionsWerte(
        posten, vz::lager::verteilbetrag(netto, summen, *kopf), vz::installation() == vz::Installation(152));

    vz::lager::Lieferscheinspeicherung beleg;
    beleg.liefkopf_nr = m_nr;
    beleg.neuerBeleg = m_neu;
    const QDate rgdatum = getRgdatum->getDatum->datum();
    beleg.kopf = {{QStringLiteral("lief_nr"), lieferant()},
                  {QStringLiteral("lsnr"), getLsnr->text().trimmed()},
                  {QStringLiteral("lsdatum"), lsdatum},
                  {QStringLiteral("rgnr"), getRgnr->text().trimmed()},
                  {QStringLiteral("rgdatum"), getRgnr->text().trimmed().isEmpty() ? QDate() : rgdatum},
                  {QStringLiteral("efrachtbg"), kopf->fracht},
                  {QStringLiteral("eversbg"), kopf->versicherung},
                  {QStringLiteral("mwstproz"), kopf->mwstproz},
                  {QStringLiteral("skontoproz"), kopf->skontoproz},
                  {QStringLiteral("best_nr"), m_best_nr},
                  {QStringLiteral("vorg_nr"), getVorg_nr->text().trimmed().toLongLong()},
                  {QStringLiteral("egesamtbg"), summen.gesamt},
                  {QStringLiteral("eskontobg"), summen.skontobetrag}};
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const RowValues &z = m_zeilen.at(i);
        vz::lager::Lieferscheinzeile l;
        l.posnr = int(wert(z, "posnr"));
        l.stand = {feld(z, "arti_nr"),         feld(z, "lort_nr"), feld(z, "auft_nr"), qint64(wert(z, "disp_nr")),
                   wert(z, "menge"),           wert(z, "epreis"),  lagerwerte.value(i)};
        l.mwstproz = wert(z, "mwstproz");
        l.rabattproz = wert(z, "rabattproz");
        l.kost_nr = feld(z, "kost_nr");
        l.ahst_nr = feld(z, "ahst_nr");
        // For a new document even an untouched line counts as changed, as none of them is stored
        // yet.
        l.geaendert = z.value(QStringLiteral("geaendert")).toBool() || m_neu;
        beleg.zeilen.append(l);
    }
    beleg.neuePlaetze = m_lagerplaetze;
    // On a failure m_neu, the changed marks and the lines stay as they are, so the user can
    // correct the input and save again.
    if (const vz::db::Status st = vz::lager::lieferscheinSpeichern(*datensitzung(), beleg); !st) {
        fehler(st.error());
        return false;
    }
    // The saved state becomes the new comparison state: old and current values are equal, and the
    // positions count as stored.
    for (int i = 0; i < m_zeilen.size(); ++i) {
        RowValues &z = m_zeilen[i];
        z.insert(QStringLiteral("eendpreis"), lagerwerte.value(i));
        z.insert(QStringLiteral("mengealt"), wert(z, "menge"));
        z.insert(QStringLiteral("eendpreisalt"), lagerwerte.value(i));
        m_gespeichert.insert(int(wert(z, "posnr")));
    }
    zeilenSchreiben();
    // Remembered because m_neu is reset before the hand-over below needs it.
    const bool warNeu = m_neu;
    m_neu = false;
    m_lagerplaetze.clear();
    // Runs while the lines still carry their changed marks; these are cleared just after it.
    nachDemSpeichern();
    for (RowValues &z : m_zeilen)
        z.insert(QStringLiteral("geaendert"), false);
    lGeaendert = false;
    // The opener receives the number of a newly created document, padded to ten places, and an
    // empty text after a change to an existing one.
    ProjektUmgebung().set(QStringLiteral("toawkey"),
                          warNeu ? QString::number(m_nr).rightJustified(10, u' ') : QString());
    stammdatenModus(QStringLiteral("0"));
    schliessen();
    return true;
}

void veartilire::nachDemSpeichern()
{
    // the lines due for an order are booked on it after the commit
    auftragsbuchungen();
}

// Leaves without saving. A new document already has a header in the table, so that is deleted
// first; if the deletion is refused, the form stays open. An existing document needs no undoing in
// its own tables, since lines and header were changed in memory.
bool veartilire::Verwerfen()
{
    if (nStatus < 2 || m_storniert)
        return false;
    if (m_neu) {
        auto weg = vz::lager::leerenBelegLoeschen(*datensitzung(), m_nr);
        if (!weg) {
            fehler(weg.error());
            return false;
        }
        m_neu = false;
        ProjektUmgebung().set(QStringLiteral("toawkey"), kGeloescht);
    }
    lGeaendert = false;
    m_lagerplaetze.clear();
    // Drops changes still pending in the buffers of the article and stock tables, so that they are
    // not written with a later save in the same session.
    datensitzung()->abandonChanges({QStringLiteral("arti"), QStringLiteral("artibest")});
    stammdatenModus(QStringLiteral("0"));
    schliessen();
    return true;
}

// Differs from loeschen by the capital letter: that one does the deleting and is also used by
// Init, this one adds the closing of the form. If nothing was deleted, the form stays.
bool veartilire::Loeschen()
{
    // the toolbar's delete path (offered for a document without lines only)
    if (!loeschen())
        return false;
    stammdatenModus(QStringLiteral("0"));
    schliessen();
    return true;
}

// Prints labels for this document. bhReport takes no arguments, so report name and document number
// have to stand in the environment before the call. Without a configured report or a document
// number it returns false.
bool veartilire::Drucken()
{
    const QString bericht = ProjektUmgebung().text(QStringLiteral("etikettendruck"));
    if (bericht.trimmed().isEmpty() || m_nr == 0)
        return false;
    ProjektUmgebung().set(QStringLiteral("torepokey"), bericht);
    ProjektUmgebung().set(QStringLiteral("toreposeek"), QString::number(m_nr));
    bhReport();
    return true;
}

bool veartilire::QueryUnload()
{
    // The base class may call Speichern or Verwerfen from its save question. Both end in
    // schliessen, which must not finish the dialog a second time while it is already closing.
    m_imSchliessen = true;
    const bool ok = frmstammdaten::QueryUnload();
    m_imSchliessen = false;
    return ok;
}

// Ends the dialog when saving, discarding or deleting was started from the form itself; during
// QueryUnload the closing under way does it.
void veartilire::schliessen()
{
    if (!m_imSchliessen)
        done(QDialog::Accepted);
}

void veartilireAnmelden()
{
    // The opener's arguments go to the constructor, which reads the order number from the second
    // one. The form lives on the stack for the length of runModal.
    vz::kl::formAnmelden(QStringLiteral("veartilire"), [](const QVariantList &argumente) {
        veartilire form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
