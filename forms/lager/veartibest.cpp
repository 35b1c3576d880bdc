/*
 * Shows one purchase order in a modal dialog and lets the user create, copy, change, delete or
 * print it. Init reads the mode from the project environment, picks the order through the bestkopf
 * cursor of the calling list and loads header and lines. From then on m_zeilen is the working copy
 * of the lines: entry area and grid cells both write into it, and the grid and the line cursor are
 * refreshed from it. m_geladen is the index of the line held in the entry area, or -1, and
 * Speichern refuses while one is loaded. The lines reach the database when Speichern hands them
 * over together with the header in one call. In new mode the order is already stored when the form
 * appears, so Verwerfen has to delete it again.
 */
#include "forms/lager/veartibest.h"
#include "forms/lager/lagerplatzfrage.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/projekt/textbausteine.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhdmsarchiv.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/lagerutil/bestelltabellen.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QLocale>
#include <QTableWidget>

#include <cmath>
#include <optional>

using vz::db::RowValues;

namespace {

const QString kKopf = QStringLiteral("bestkopf");
// Serves quantity and unit price alike, which is why both are also written with four decimals in
// the grid.
const QString kMenge = QStringLiteral("###,###,###.####");
const QString kProzent = QStringLiteral("###.##");
const QString kBetrag = QStringLiteral("###,###,###.##");

// Writes a number the German way, with dots between thousands and a decimal comma: 1234.5 with two
// decimals becomes 1.234,50. zahlLesen is the way back.
QString zahl(double v, int stellen)
{
    return QLocale(QLocale::German).toString(v, 'f', stellen);
}

// Decides whether orders carry an archive process. Creating, process lookup, saving and discarding
// all ask here, so they have to agree on the same answer.
bool archiv()
{
    return vz::istInstallation(vz::Installation::DmsD3);
}

// Pads to seven digits, so 123 becomes 0000123. Zero or less means no process and gives an empty
// text.
QString vorgangText(qint64 vorgang)
{
    return vorgang > 0 ? QStringLiteral("%1").arg(vorgang, 7, 10, QLatin1Char('0')) : QString();
}

QString euro(double v)
{
    return zahl(v, 2) + QStringLiteral(" €");
}

// Reads German input from a grid cell: dots go as thousands separators, then the comma becomes the
// decimal point. 1.234,5 turns into 1234.5, while a typed 1.5 reads as 15. Empty text counts as 0;
// text that is no number, or an amount of 1e11 and above, yields no value, and the caller must
// restore the cell.
std::optional<double> zahlLesen(const QString &text)
{
    QString t = text.trimmed();
    // The dots must go before the comma is replaced, otherwise the new decimal point would be
    // removed as well.
    t.remove(u'.');
    t.replace(u',', u'.');
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || std::abs(v) >= 1e11)
        return std::nullopt;
    return v;
}

// Expects the lower-case column name, the form in which the rows read here keep their keys, and
// drops trailing blanks so that results can be compared and tested for empty.
QString feld(const RowValues &z, const char *name)
{
    return vz::db::trimRight(z.value(QString::fromLatin1(name)).toString());
}

double wert(const RowValues &z, const char *name)
{
    return z.value(QString::fromLatin1(name)).toDouble();
}

// A refused check brings its own text for the user and is shown as it stands; other errors take
// the general path for data errors.
void fehler(const vz::db::Error &e)
{
    if (e.number == int(vz::db::errc::CheckRefused))
        glMeldung(e.text);
    else
        glDatenfehler(e);
}

} // namespace

// Builds and connects the controls without reading an order. The arguments are not used: mode and
// order number are fetched in Init from the environment and the caller's cursor.
veartibest::veartibest(const QVariantList &, QWidget *parent) : frmstammdaten(QStringLiteral("veartibest"), parent)
{
    setObjectName(QStringLiteral("veartibest"));
    cProgrammname = QStringLiteral("veartibest");
    cToolBar = QStringLiteral("tbstammdatenohneblätternohneneu");
    setWindowTitle(QStringLiteral("Bestellschein"));
    setModal(true);
    InitialSelectedAlias = kKopf;
    lDruckenButtonEnabled = true;
    // the list's open tables and its line cursor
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
    // Display fields take no focus, so the Tab key passes over them.
    const auto anzeige = [&](const char *name, int x, int y, int b) {
        geteingabefeld *f = eingabe(name, x, y, b);
        f->setReadOnly(true);
        f->setFocusPolicy(Qt::NoFocus);
        f->setAlignment(Qt::AlignRight);
        return f;
    };
    const auto betrag = [this](const char *name, const QString &maske, int x, int y, int b) {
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

    // ---- header
    beschriftung("Lieferant", 10, 40, 90);
    getLief = suchen("suchenlief", "getLief", 100, 38, 420);
    getLief->setEigenschaft(QStringLiteral("MitNeu"), true);
    // The normal search runs first. Only after a supplier was really found may lieferantGewaehlt
    // follow, because it overwrites cash discount and VAT rate in the totals.
    getLief->eigenesKlicken = [this](int modus) {
        const bool ok = getLief->klassenKlicken(modus);
        if (ok && getLief->zuletztGefunden())
            lieferantGewaehlt();
        return ok;
    };
    beschriftung("Intern-Nummer", 530, 40, 100);
    getBest_nr = anzeige("getBest_nr", 630, 38, 80);
    beschriftung("BS-Nr.", 10, 68, 90);
    getBsnr = eingabe("getBsnr", 100, 66, 160);
    getBsnr->setMaxLaenge(20);
    getBsnr->setToolTip(QStringLiteral("Eigene Bestellscheinnummer"));
    beschriftung("BS-Datum", 280, 68, 70);
    getDatum = new getdatum(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(350, 66, 90, 22);
    // Label and number field exist everywhere but are visible only at the installation with the
    // archive, under the same condition as archiv().
    beschriftung("Vorgang", 540, 68, 90)->setVisible(vz::istInstallation(vz::Installation::DmsD3));
    getVorg_nr = anzeige("getVorg_nr", 630, 66, 80);
    getVorg_nr->setVisible(vz::istInstallation(vz::Installation::DmsD3));
    beschriftung("Kopftext", 730, 40, 80);
    getText = new getmemo(this);
    getText->setObjectName(QStringLiteral("getText"));
    getText->setGeometry(810, 38, 272, 50);
    cmdKopftext = new cmddreipunkt(this);
    cmdKopftext->setObjectName(QStringLiteral("cmdKopftext"));
    cmdKopftext->setToolTip(QStringLiteral("Textbausteine"));
    cmdKopftext->setGeometry(1086, 38, 24, 24);
    cmdKopftext->setClick([this](bool) { textbausteine(getText); });
    vz::kl::textbausteineAnbieten(getText, [this] { textbausteine(getText); });
    beschriftung("Fusstext", 730, 92, 80);
    getFusstext = new getmemo(this);
    getFusstext->setObjectName(QStringLiteral("getFusstext"));
    getFusstext->setGeometry(810, 92, 272, 50);
    cmdFusstext = new cmddreipunkt(this);
    cmdFusstext->setObjectName(QStringLiteral("cmdFusstext"));
    cmdFusstext->setToolTip(QStringLiteral("Textbausteine"));
    cmdFusstext->setGeometry(1086, 92, 24, 24);
    cmdFusstext->setClick([this](bool) { textbausteine(getFusstext); });
    vz::kl::textbausteineAnbieten(getFusstext, [this] { textbausteine(getFusstext); });

    // ---- the lines
    getgrid1 = new getgrid(this);
    getgrid1->setObjectName(QStringLiteral("getgrid1"));
    getgrid1->setColumnCount(9);
    getgrid1->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral("Art.-Nr."), QStringLiteral("Artikel"),
                                         QStringLiteral("Menge "), QStringLiteral("Einheit"),
                                         QStringLiteral("Rabatt %"), QStringLiteral("Einzelpreis € "),
                                         QStringLiteral("Lagerort"), QStringLiteral("BSNR-Lieferant")});
    getgrid1->setGeometry(10, 150, 1100, 220);
    const int breiten[] = {40, 90, 330, 90, 80, 70, 110, 120, 130};
    for (int i = 0; i < 9; ++i)
        getgrid1->setColumnWidth(i, breiten[i]);
    // Qt sends this signal for changes made by code too, so code that writes cells sets
    // m_imFuellen first.
    connect(getgrid1, &QTableWidget::itemChanged, this, &veartibest::zelleGeaendert);
    connect(getgrid1, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int spalte) {
        // A double-click in a column not named here leaves the entry area as it is.
        if (spalte <= SMenge || spalte == SRabatt || spalte == SPreis)
            zeileLaden(zeile);
    });

    // ---- entry area
    getcboArtikelart = new getcombobox(this);
    getcboArtikelart->setObjectName(QStringLiteral("getcboArtikelart"));
    getcboArtikelart->setWerteliste(QStringLiteral("LAGER,FREI"));
    getcboArtikelart->setWert(QStringLiteral("LAGER"));
    getcboArtikelart->setToolTip(QStringLiteral("LAGER Artikel oder FREIER Artikel einschalten"));
    getcboArtikelart->setGeometry(10, 380, 80, 22);
    connect(getcboArtikelart, &QComboBox::activated, this, [this](int) { artikelartGewaehlt(); });
    beschriftung("Artikel", 100, 382, 60);
    getArti_Nr = suchen("suchenarti", "getArti_Nr", 160, 378, 450);
    cmdNeuArtikel = new cmdbutton(this);
    cmdNeuArtikel->setObjectName(QStringLiteral("cmdNeuArtikel"));
    cmdNeuArtikel->setCaption(QStringLiteral("Neu"));
    cmdNeuArtikel->setToolTip(QStringLiteral("Neuen Artikel anlegen"));
    cmdNeuArtikel->setGeometry(615, 378, 40, 24);
    cmdNeuArtikel->setClick([this](bool) { neuerArtikel(); });
    // The result tells whether the input is accepted. In stock mode a found article is then read
    // by artikelGewaehlt, which can still turn the result into false; in free mode the typed text
    // stands without a lookup here.
    getArti_Nr->eigenesKlicken = [this](int modus) {
        const bool ok = getArti_Nr->klassenKlicken(modus);
        if (ok && !freierArtikel() && getArti_Nr->zuletztGefunden())
            return artikelGewaehlt();
        return ok;
    };
    beschriftung("Menge", 10, 410, 60);
    getMenge = betrag("getMenge", kMenge, 70, 408, 110);
    beschriftung("Einheit", 190, 410, 50);
    getcboEinheit = new getcboeinheit(this);
    getcboEinheit->setObjectName(QStringLiteral("getcboEinheit"));
    getcboEinheit->setGeometry(240, 408, 120, 22);
    // The unit of a stock article comes from its master record. artikelartGewaehlt opens the box
    // for free articles, which have no such record.
    getcboEinheit->setEnabled(false);
    beschriftung("Rabatt %", 370, 410, 60);
    getRabattproz = betrag("getRabattproz", kProzent, 430, 408, 60);
    beschriftung("Einzelpreis", 500, 410, 70);
    getPreis = betrag("getPreis", kMenge, 570, 408, 110);
    getPreis->setToolTip(QStringLiteral("Bei Neuanlage wird der letzte EK aus dem Artikelstamm vorgeschlagen."));
    beschriftung("Lagerort", 10, 440, 80);
    getLort = suchen("suchenlort", "getLort", 90, 438, 270);
    // After a successful search lagerortGewaehlt has the last word, since the place must also suit
    // the chosen article.
    getLort->eigenesKlicken = [this](int modus) {
        if (!getLort->klassenKlicken(modus))
            return false;
        return lagerortGewaehlt();
    };
    beschriftung("Auftrag", 370, 440, 75);
    getAuft_nr = suchen("suchenauftragtext", "getAuft_nr", 445, 438, 275);
    getAuft_nr->eigenesKlicken = [this](int modus) {
        if (!getAuft_nr->klassenKlicken(modus))
            return false;
        return auftragGewaehlt();
    };
    beschriftung("Kostenstelle", 10, 470, 80);
    getKost_nr = suchen("suchenkost", "getKost_nr", 90, 468, 270);
    beschriftung("Haushaltsst.", 370, 470, 75);
    getAhst_nr = suchen("suchenhhst", "getAhst_nr", 445, 468, 275);
    getAhst_nr->setEigenschaft(QStringLiteral("typ"), QStringLiteral("B"));
    beschriftung("BSNR-Lieferant", 730, 410, 100);
    getLiefbestnr = eingabe("getLiefbestnr", 830, 408, 160);
    getLiefbestnr->setMaxLaenge(20);
    beschriftung("Bestand", 730, 440, 70);
    getBestand = anzeige("getBestand", 800, 438, 90);
    beschriftung("letzter EK", 730, 470, 70);
    getLetzterEk = anzeige("getLetzterEk", 800, 468, 90);
    beschriftung("Ø-EK", 900, 470, 40);
    getDsEk = anzeige("getDsEk", 940, 468, 90);
    cmdUebernehmen = new cmdbutton(this);
    cmdUebernehmen->setObjectName(QStringLiteral("cmdUebernehmen"));
    cmdUebernehmen->setCaption(QStringLiteral("\\<Hinzufügen"));
    cmdUebernehmen->setGeometry(1000, 378, 110, 26);
    cmdUebernehmen->setClick([this](bool) { zeileUebernehmen(); });
    cmdEntfernen = new cmdbutton(this);
    cmdEntfernen->setObjectName(QStringLiteral("cmdEntfernen"));
    cmdEntfernen->setCaption(QStringLiteral("\\<Löschen"));
    cmdEntfernen->setGeometry(1000, 408, 110, 26);
    // Enabled by zeileLaden, because only a line held in the entry area can be removed.
    cmdEntfernen->setEnabled(false);
    cmdEntfernen->setClick([this](bool) { zeileEntfernen(); });

    // ---- totals
    beschriftung("Fracht", 10, 510, 60);
    getFracht = betrag("getFracht", kBetrag, 70, 508, 100);
    beschriftung("Versich.", 180, 510, 60);
    getVersich = betrag("getVersich", kBetrag, 240, 508, 100);
    beschriftung("Mwst", 350, 510, 40);
    getMwstproz = betrag("getMwstproz", kProzent, 390, 508, 60);
    getMwstbetrag = anzeige("getMwstbetrag", 455, 508, 100);
    beschriftung("Skonto", 565, 510, 50);
    getSkontoproz = betrag("getSkontoproz", kProzent, 615, 508, 60);
    getSkontobetrag = anzeige("getSkontobetrag", 680, 508, 100);
    beschriftung("Netto", 10, 540, 60);
    getNetto = anzeige("getNetto", 70, 538, 150);
    beschriftung("Gesamt", 240, 540, 60);
    getGesamt = anzeige("getGesamt", 300, 538, 150);
    beschriftung("Gesamt abzgl. Skonto", 470, 540, 140);
    getAbzglSkonto = anzeige("getAbzglSkonto", 615, 538, 165);
    Cmdhelp1 = new cmdhelp(this);
    Cmdhelp1->setObjectName(QStringLiteral("Cmdhelp1"));
    Cmdhelp1->setToolTip(QStringLiteral("PDF Hilfe für dieses Programm"));
    Cmdhelp1->setDokument(QStringLiteral("08_LagerBestschein.pdf"));
    Cmdhelp1->setGeometry(1078, 536, 32, 32);
    // A confirmed VAT or discount rate recalculates at once. Freight and insurance are read from
    // their fields whenever summenBerechnen runs, at the latest in Speichern.
    for (getbetrag *f : {getMwstproz, getSkontoproz})
        connect(f, &geteingabefeld::bestaetigt, this, [this] { summenBerechnen(); });

    resize(1120, 575);
}

veartibest::~veartibest() = default;

// ------------------------------------------------------------ start

bool veartibest::Init()
{
    // N creates, K copies and L deletes; any other value opens the order for changing.
    // Upper-casing makes the case of the stored mode irrelevant.
    m_modus = ProjektUmgebung().text(QStringLiteral("stammdatenmodus")).trimmed().toUpper();
    const auto sitzung = datensitzung();
    vz::db::Cursor *kopf = sitzung ? sitzung->cursor(kKopf) : nullptr;
    // Both cursors belong to the calling list. If one is missing, the form was started from
    // somewhere else and has no order to work on.
    if (!kopf || !sitzung->cursor(vz::lager::Bestelltabellen::kZeilencursor)) {
        glMeldung(QStringLiteral("Der Bestellschein kann nur aus der Liste der Bestellscheine geöffnet werden."));
        return false;
    }
    // A new order needs no selected row. The other modes take their number from the current row,
    // and the key is set before the base class runs its own Init.
    if (m_modus != u"N") {
        if (!kopf->onRow()) {
            glMeldung(QStringLiteral("Sie müssen einen Datensatz auswählen!"));
            return false;
        }
        m_nr = qint64(kopf->number(u"best_nr"));
        setInitSchluessel(m_nr);
    }
    if (!frmstammdaten::Init())
        return false;
    // These controls come from the base class and serve its record search, which has no use here;
    // they may be null, hence the test.
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1})
        if (w)
            w->hide();
    if (labAendernNeu)
        labAendernNeu->setGeometry(10, 8, 200, 20);
    // Read after the base Init has run. From 2 upwards the user may write; below that the form
    // only displays.
    const bool schreiben = nStatus >= 2;

    if (m_modus == u"N") {
        if (!schreiben) {
            glMeldung(QStringLiteral("Sie haben nur Leserechte und können keinen Bestellschein anlegen!"));
            return false;
        }
        // The order is stored right here, before anything is typed, so that it has its number from
        // the start. m_neu remembers this, and Verwerfen then deletes the record.
        auto nr = vz::lager::bestellungAnlegen(*sitzung, archiv());
        if (!nr) {
            fehler(nr.error());
            return false;
        }
        m_nr = *nr;
        m_neu = true;
        // The fresh record is read back, so a new order goes through the same path as an existing
        // one. vorgangErmitteln must follow, as it looks into the loaded header.
        if (!bestellungLaden())
            return false;
        vorgangErmitteln();
        modusAnzeigen(QStringLiteral("Neu"));
    } else {
        if (!bestellungLaden())
            return false;
        // The order is loaded first, which also proves that it still exists. Whether the user
        // agrees, declines or the deletion fails, this branch resets the mode and returns false,
        // so no editing follows.
        if (m_modus == u"L") {
            if (schreiben && glFrageJN(QStringLiteral("Wollen Sie diesen Bestellschein wirklich löschen ?"))) {
                auto weg = vz::lager::bestellungLoeschen(*sitzung, m_nr);
                if (!weg)
                    fehler(weg.error());
            }
            stammdatenModus(QStringLiteral("0"));
            return false;
        }
        if (m_modus == u"K") {
            // the copy gets its own process with its save
            m_kopf = vz::lager::bestellKopie(m_kopf);
            // Zero marks a copy that is not stored yet. m_gespeichert still holds the positions of
            // the source order, so Speichern tests for this zero before it trusts that set.
            m_nr = 0;
            kopfZeigen(m_kopf);
            modusAnzeigen(QStringLiteral("Kopieren"));
        } else {
            vorgangErmitteln();
            modusAnzeigen(QStringLiteral("Ändern"));
        }
        lGeaendert = true;
    }
    // Comes after the header is shown, because the preset discount for a new line is looked up
    // with the supplier in the header. The totals likewise need the lines and rates already in
    // place.
    eingabeLeeren();
    summenBerechnen();
    // Without write access saving, discarding and printing are all off, and so are the buttons
    // that change lines or texts below.
    lSpeichernButton = lVerwerfenButton = lDruckenButton = schreiben;
    lLoeschenButton = false;
    lNavButton = false;
    cmdUebernehmen->setEnabled(schreiben);
    cmdEntfernen->setEnabled(false);
    for (cmdbutton *b : {cmdNeuArtikel, cmdKopftext, cmdFusstext})
        b->setEnabled(schreiben);
    return true;
}

// Reads header and lines of m_nr afresh. Apart from the values shown, it fills m_gespeichert with
// the positions present in the database, by which Speichern later tells stored lines from added
// ones. Every failure is reported here, so callers just stop on false.
bool veartibest::bestellungLaden()
{
    const auto sitzung = datensitzung();
    auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT * FROM {bestkopf} WHERE \"best_nr\" = ?"), {m_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    // The list may still show an order that has meanwhile been deleted; that is reported as its
    // own case and not as a data error.
    if (r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Der Bestellschein %1 ist nicht mehr vorhanden.").arg(m_nr));
        return false;
    }
    m_kopf.clear();
    // Lower-case keys let the later lookups by name work whatever case the database reports for
    // its columns.
    for (int i = 0; i < r->fields.size(); ++i)
        m_kopf.insert(r->fields.at(i).name.toLower(), r->rows.front().value(i));
    auto c = vz::lager::Bestelltabellen::zeilenLaden(*sitzung, m_nr);
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    m_zeilen.clear();
    m_gespeichert.clear();
    vz::db::Cursor *z = *c;
    // The rows are taken into m_zeilen before gridZeigen is called, because that call sets up the
    // line cursor anew from m_zeilen.
    for (vz::db::Status s = z->first(); s.ok() && z->onRow(); s = z->skip()) {
        m_zeilen.append(z->row());
        m_gespeichert.insert(qint64(z->number(u"posnr")));
    }
    kopfZeigen(m_kopf);
    gridZeigen();
    return true;
}

// Fills the header fields from the given values alone, so it serves a loaded order and a copy
// alike. It does not calculate totals; callers do that afterwards.
void veartibest::kopfZeigen(const RowValues &kopf)
{
    const qint64 nr = kopf.value(QStringLiteral("best_nr")).toLongLong();
    getBest_nr->setWert(nr > 0 ? QString::number(nr) : QString());
    const QString lief = feld(kopf, "lief_nr");
    // A search field keeps key and visible text apart, so both are cleared. Otherwise the name of
    // an earlier supplier could stay on the screen without a key behind it.
    if (lief.isEmpty()) {
        getLief->schluesselLeeren();
        getLief->setText(QString());
    } else {
        getLief->setSchluessel(lief);
        getLief->Refresh();
    }
    getBsnr->setWert(feld(kopf, "bsnr"));
    getDatum->setDatum(kopf.value(QStringLiteral("datum")).toDate());
    getFracht->setWert(wert(kopf, "efrachtbg"));
    getVersich->setWert(wert(kopf, "eversbg"));
    getMwstproz->setWert(wert(kopf, "mwstproz"));
    getSkontoproz->setWert(wert(kopf, "skontoproz"));
    getText->setWert(kopf.value(QStringLiteral("text")).toString().trimmed());
    getFusstext->setWert(kopf.value(QStringLiteral("fusstext")).toString().trimmed());
    const qint64 vorg = kopf.value(QStringLiteral("vorg_nr")).toLongLong();
    getVorg_nr->setWert(vorg > 0 ? QStringLiteral("%1").arg(vorg, 7, 10, QLatin1Char('0')) : QString());
}

// Finds the archive process of the order in four steps, each tried only while the number is still
// 0: the environment, the loaded header, a search in the archive, and finally a new process. It
// needs m_nr and m_kopf to be set, and leaves the result in field and environment. Without an
// archive the number stays 0.
void veartibest::vorgangErmitteln()
{
    m_vorgang = 0;
    if (!archiv())
        return;
    projektumgebung &env = ProjektUmgebung();
    // The order number is padded with blanks to six characters, so 42 gets four blanks in front.
    // Search and creation must use the same text, or a process created here would not be found
    // again.
    const QString id = QString::number(m_nr).rightJustified(6);
    m_vorgang = env.text(QStringLiteral("archivvorg")).trimmed().toLongLong();
    if (m_vorgang == 0)
        m_vorgang = m_kopf.value(QStringLiteral("vorg_nr")).toLongLong();
    if (m_vorgang == 0)
        m_vorgang = bhDms_BHVorg_Lesen(id, QStringLiteral("LB"));
    if (m_vorgang == 0) // an order without process gets one
        m_vorgang = bhDms_BHVorg_speichern(0, id, QStringLiteral("Lager Vazido - Bestellung"), QStringLiteral("1"),
                                           QStringLiteral("LB"), QString());
    getVorg_nr->setWert(vorgangText(m_vorgang));
    env.set(QStringLiteral("archivvorg"), vorgangText(m_vorgang));
}

// Appends the chosen standard texts to the head or foot text. Cancelling or choosing nothing
// leaves the field untouched, as does missing write access.
void veartibest::textbausteine(getmemo *feld)
{
    const auto sitzung = datensitzung();
    if (!sitzung || nStatus < 2)
        return;
    auto texte = vz::kl::textbausteineWaehlen(*sitzung, QStringLiteral("STD_BEST"));
    if (!texte || texte->isEmpty())
        return;
    QString text = feld->wert().toString();
    // The first text replaces a blank field, later ones follow after a carriage return: a field
    // with A and the choice of B and C ends as A, B and C on separate lines.
    for (const QString &t : std::as_const(*texte))
        text = text.trimmed().isEmpty() ? t.trimmed() : text + u'\r' + t.trimmed();
    feld->setWert(text);
}

// Opens the article form and takes over the number it leaves in the environment. Free articles
// have no master record, so nothing happens in that mode.
void veartibest::neuerArtikel()
{
    if (nStatus < 2 || freierArtikel())
        return;
    projektumgebung &env = ProjektUmgebung();
    // The article form works with the same mode entry as this one, so the value is kept here and
    // put back afterwards.
    const QString modus = env.text(QStringLiteral("stammdatenmodus"));
    env.set(QStringLiteral("stammdatenmodus"), QString());
    // Emptied before the call so that an old number cannot pass for the new article, and emptied
    // again afterwards so that it is not left for another form.
    env.set(QStringLiteral("toawkey"), QString());
    vz::kl::oeffneForm(QStringLiteral("starti"));
    const QString nr = env.text(QStringLiteral("toawkey")).trimmed();
    env.set(QStringLiteral("toawkey"), QString());
    env.set(QStringLiteral("stammdatenmodus"), modus);
    if (nr.isEmpty())
        return;
    // as if typed and confirmed with Enter
    getArti_Nr->setText(nr);
    getArti_Nr->klicken(1);
}

// ------------------------------------------------------------ the grid

void veartibest::gridZeigen()
{
    // Every setItem below would otherwise reach zelleGeaendert as if the user had typed it and
    // rewrite the line cursor cell by cell.
    m_imFuellen = true;
    getgrid1->setRowCount(int(m_zeilen.size()));
    const bool eingabe = nStatus >= 2;
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const RowValues &z = m_zeilen.at(i);
        // The order must match the column headings and the column constants. A line whose storage
        // place has no name shows the number of the place instead.
        const QStringList werte{QString::number(qint64(wert(z, "posnr"))),
                                feld(z, "arti_nr"),
                                feld(z, "arti_bez"),
                                zahl(wert(z, "menge"), 4),
                                feld(z, "einheitbez"),
                                zahl(wert(z, "rabattproz"), 2),
                                zahl(wert(z, "epreis"), 4),
                                feld(z, "lort_bez").isEmpty() ? feld(z, "lort_nr") : feld(z, "lort_bez"),
                                feld(z, "liefbestnr")};
        for (int s = 0; s < werte.size(); ++s) {
            auto *item = new QTableWidgetItem(werte.at(s));
            // The columns that become editable here must be handled in zelleGeaendert, which
            // stores nothing for a column it does not know.
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (eingabe && (s == SMenge || s == SRabatt || s == SPreis || s == SLiefbestnr))
                f |= Qt::ItemIsEditable;
            item->setFlags(f);
            if (s == SPos || s == SMenge || s == SRabatt || s == SPreis)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one that was in the cell
            // before.
            getgrid1->setItem(i, s, item);
        }
    }
    m_imFuellen = false;
    zeilenSchreiben();
}

// Builds the cursor anew and fills it with all lines, instead of following single changes. On the
// first failure it reports and stops. m_zeilen is not affected, and Speichern takes its lines from
// there, not from the cursor.
bool veartibest::zeilenSchreiben()
{
    // curBestBe mirrors the lines the grid shows
    auto c = vz::lager::Bestelltabellen::zeilencursorAnlegen(*datensitzung());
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

// Carries a cell edited by the user into m_zeilen and from there into the line cursor. Row i of
// the grid is entry i of m_zeilen, which holds because gridZeigen rebuilds all rows in list order.
void veartibest::zelleGeaendert(QTableWidgetItem *item)
{
    if (m_imFuellen || !item)
        return;
    const int i = item->row();
    if (i < 0 || i >= m_zeilen.size())
        return;
    RowValues &z = m_zeilen[i];
    const int s = item->column();
    if (s == SLiefbestnr) {
        // Cut to 20 characters, the same limit the entry field sets, since a grid cell has no
        // limit of its own here.
        z.insert(QStringLiteral("liefbestnr"), item->text().trimmed().left(20));
        zeilenSchreiben();
        return;
    }
    const char *name = s == SMenge ? "menge" : s == SRabatt ? "rabattproz" : s == SPreis ? "epreis" : nullptr;
    if (!name)
        return;
    const auto v = zahlLesen(item->text());
    // Both branches below write the cell again, which would call this method a second time; the
    // flag must be back to false on each way out.
    m_imFuellen = true;
    if (!v) {
        glMeldung(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(item->text().trimmed()));
        // m_zeilen still has the last good value, so the cell returns to it after invalid input.
        item->setText(zahl(wert(z, name), s == SRabatt ? 2 : 4));
        m_imFuellen = false;
        return;
    }
    z.insert(QString::fromLatin1(name), *v);
    // Writes the number back in its standard form: a typed 5 shows as 5,00 in the discount column
    // and as 5,0000 for quantity or price.
    item->setText(zahl(*v, s == SRabatt ? 2 : 4));
    m_imFuellen = false;
    zeilenSchreiben();
    if (s != SMenge) {
        lGeaendert = true;
        summenBerechnen();
    }
}

// ------------------------------------------------------------ header and entry area

QString veartibest::lieferant() const
{
    return vz::db::trimRight(getLief->schluesselText());
}

// Presets cash discount and VAT rate from the supplier, replacing what was in the fields. The left
// join keeps a supplier whose tax code is blank or unknown; the VAT rate is then null and is shown
// as 0.
void veartibest::lieferantGewaehlt()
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
    summenBerechnen();
}

bool veartibest::freierArtikel() const
{
    return getcboArtikelart->wert().toString().trimmed() == u"FREI";
}

// Switches the entry area between both kinds. A free article has a typed description, no key and
// no storage place, and its unit is chosen by hand; a stock article takes its unit from the master
// record. zeileLaden calls this as well.
void veartibest::artikelartGewaehlt()
{
    const bool frei = freierArtikel();
    getArti_Nr->setEigenschaft(QStringLiteral("lFreierArtikel"), frei);
    if (frei) {
        getArti_Nr->schluesselLeeren();
        getLort->schluesselLeeren();
        getLort->setText(QString());
        getLort->setEnabled(false);
    } else {
        getLort->setEnabled(true);
    }
    getcboEinheit->setEnabled(frei);
    getArti_Nr->setFocus();
}

// Returns the whole master record, or an empty one if the number is blank, the article unknown or
// the query failed. An error has been shown by then, so callers need only test for empty.
RowValues veartibest::artikel(const QString &arti_nr) const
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

// An empty result means no place was found or the query failed; in the second case the error has
// already been shown.
QString veartibest::ersterLagerort(const QString &arti_nr) const
{
    auto r = vz::lager::ersterLagerort(*datensitzung(), arti_nr);
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    return *r;
}

// The name is for display only. A failed query is therefore passed over silently, and the grid
// falls back to the number.
QString veartibest::lagerortName(const QString &lort_nr) const
{
    if (lort_nr.isEmpty())
        return {};
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"bez\" FROM {lort} WHERE rtrim(\"lort_nr\") = ?"), {lort_nr}));
    if (!r || r->rows.isEmpty())
        return {};
    return vz::db::trimRight(r->rows.front().value(0).toString());
}

// Shows stock and cost prices and proposes the first storage place. An article not kept in stock
// gets zeros, and its storage place is emptied and locked.
void veartibest::artikelZahlen(const RowValues &arti)
{
    const bool lager = arti.value(QStringLiteral("lager")).toBool();
    getLort->setEnabled(lager);
    const QString lort = lager ? ersterLagerort(feld(arti, "arti_nr")) : QString();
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

// Takes over a found article: unit and stock figures from the record, then order number, quantity
// and price through bestellvorschlag. False means the record could not be read, and the click then
// counts as failed.
bool veartibest::artikelGewaehlt()
{
    const RowValues arti = artikel(getArti_Nr->schluesselText());
    if (arti.isEmpty())
        return false;
    artikelZahlen(arti);
    getcboEinheit->setWert(int(wert(arti, "einheit")));
    // What the user has already entered goes in as the starting point, so bestellvorschlag can
    // take it into account before its result is written back to the same three fields.
    vz::lager::Bestellvorschlag v{getLiefbestnr->wert().toString().trimmed(), getMenge->wert().toDouble(),
                                  getPreis->wert().toDouble()};
    v = vz::lager::bestellvorschlag(arti, lieferant(), v);
    getLiefbestnr->setWert(v.liefbestnr);
    getMenge->setWert(v.menge);
    getPreis->setWert(v.preis);
    return true;
}

// Checks the storage place against the article. Without an article, or with one not kept in stock,
// there is nothing to check and any input is accepted.
bool veartibest::lagerortGewaehlt()
{
    const QString arti_nr = vz::db::trimRight(getArti_Nr->schluesselText());
    const RowValues arti = artikel(arti_nr);
    if (arti.isEmpty() || !arti.value(QStringLiteral("lager")).toBool())
        return true;
    const QString lort = vz::db::trimRight(getLort->schluesselText());
    if (lort.isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen diesen Artikel auf einen bestimmten Lagerort buchen !"));
        // A stock article needs a place, so after the message the first known one is put in. The
        // input still counts as accepted, even if no place was found.
        const QString erster = ersterLagerort(arti_nr);
        if (!erster.isEmpty()) {
            getLort->setSchluessel(erster);
            getLort->Refresh();
        }
        return true;
    }
    // m_lagerplaetze is handed in for the answers to this question; they wait there until
    // Speichern passes them on with the order.
    return lagerplatzAbfragen(*datensitzung(), getLort, arti_nr, lort, m_lagerplaetze);
}

// Takes cost centre and budget item from the chosen order. Both fields are emptied first, so that
// nothing of an earlier order remains if the new one has no values or the number is blank.
bool veartibest::auftragGewaehlt()
{
    getKost_nr->schluesselLeeren();
    getKost_nr->setText(QString());
    getAhst_nr->schluesselLeeren();
    getAhst_nr->setText(QString());
    const QString auft = vz::db::trimRight(getAuft_nr->schluesselText());
    if (auft.isEmpty())
        return true;
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"status\", \"kost_nr\", \"uhst_nr\" FROM {auftkopf} WHERE rtrim(\"auft_nr\") = ?"), {auft}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty())
        return true;
    const QList<QVariant> &z = r->rows.front();
    // A finished order is refused and the field emptied. Status 5 below brings only a notice, and
    // the order is taken.
    if (z.value(0).toInt() == 3) {
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
        getAuft_nr->schluesselLeeren();
        getAuft_nr->setText(QString());
        getAuft_nr->setFocus();
        return false;
    }
    if (z.value(0).toInt() == 5)
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als <Arbeit erledigt> gekennzeichnet!"));
    for (auto [s, v] : {std::pair{getKost_nr, z.value(1)}, std::pair{getAhst_nr, z.value(2)}}) {
        // An empty value is skipped, which leaves the field blank as cleared above.
        const QString k = vz::db::trimRight(v.toString());
        if (k.isEmpty())
            continue;
        s->setSchluessel(k);
        s->Refresh();
    }
    return true;
}

// Prepares the entry area for the next line. It does not touch m_geladen, so callers that end the
// editing of a line reset that index themselves.
void veartibest::eingabeLeeren()
{
    getArti_Nr->schluesselLeeren();
    getArti_Nr->setText(QString());
    getArti_Nr->setTag(QString());
    getMenge->setWert(0.0);
    getPreis->setWert(0.0);
    // The discount starts with the usual rate of the supplier, not with zero. Without a supplier,
    // or if the query fails, it is 0 and no message appears.
    double rabatt = 0;
    if (!lieferant().isEmpty()) {
        auto r = datensitzung()->query(
            vz::db::Query(QStringLiteral("SELECT \"rabatt\" FROM {lief} WHERE rtrim(\"lief_nr\") = ?"), {lieferant()}));
        if (r && !r->rows.isEmpty())
            rabatt = r->rows.front().value(0).toDouble();
    }
    getRabattproz->setWert(rabatt);
    for (vz::kl::suchenfeld *s : {getLort, getAuft_nr, getKost_nr, getAhst_nr}) {
        s->schluesselLeeren();
        s->setText(QString());
    }
    getcboEinheit->setWert(0);
    getBestand->setWert(zahl(0, 4));
    getLetzterEk->setWert(zahl(0, 4));
    getDsEk->setWert(zahl(0, 4));
    // the supplier's order number keeps its value
}

// Turns the entry area into a line, either replacing the loaded one or adding a new one. All
// checks and the VAT query come first, so a refusal leaves m_zeilen and the entries as they were.
bool veartibest::zeileUebernehmen()
{
    if (nStatus < 2)
        return false;
    const bool frei = freierArtikel();
    // A free article is stored with an empty article number, and that is how zeileLaden recognises
    // it later.
    const QString arti_nr = frei ? QString() : vz::db::trimRight(getArti_Nr->schluesselText());
    const QString text = getArti_Nr->text().trimmed();
    const int einheit = getcboEinheit->wert().toInt();
    const double menge = getMenge->wert().toDouble();
    if (!frei && arti_nr.isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen einen Artikel auswählen !"));
        getArti_Nr->setFocus();
        return false;
    }
    if (frei && text.isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Bezeichnung eingeben !"));
        getArti_Nr->setFocus();
        return false;
    }
    if (frei && einheit == 0) {
        glMeldung(QStringLiteral("Sie müssen eine Mengeneinheit zuordnen !"));
        getcboEinheit->setFocus();
        return false;
    }
    if (menge == 0) {
        glMeldung(QStringLiteral("Sie müssen eine Menge erfassen !"));
        getMenge->setFocus();
        return false;
    }
    const RowValues arti = frei ? RowValues() : artikel(arti_nr);
    // The VAT rate comes from the tax code of the article, but only if the supplier has a tax code
    // at all. Otherwise it stays 0, as it does for a free article.
    double mwst = 0;
    if (!frei) {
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
    }
    RowValues z;
    // A loaded line starts from its old values, so its position and whatever has no field in the
    // entry area are kept.
    if (m_geladen >= 0 && m_geladen < m_zeilen.size()) {
        z = m_zeilen.at(m_geladen);
    } else {
        // Counts on from the last line, not from the number of lines: after positions 1, 2 and 5
        // comes 6. Once the last line is removed its number is given out again, which
        // zeileEntfernen and Speichern allow for.
        const qint64 pos = m_zeilen.isEmpty() ? 1 : qint64(wert(m_zeilen.last(), "posnr")) + 1;
        z.insert(QStringLiteral("posnr"), pos);
        z.insert(QStringLiteral("arti_nr"), arti_nr);
        z.insert(QStringLiteral("eendpreis"), 0.0);
        z.insert(QStringLiteral("disp_nr"), 0);
    }
    const QString lort = frei ? QString() : vz::db::trimRight(getLort->schluesselText());
    // The description of a stock article is fetched from the master data, so text typed into the
    // search field does not end up in the line.
    z.insert(QStringLiteral("arti_bez"), frei ? text : bhArtibez(arti_nr).trimmed());
    z.insert(QStringLiteral("menge"), menge);
    z.insert(QStringLiteral("epreis"), getPreis->wert().toDouble());
    z.insert(QStringLiteral("mwstproz"), mwst);
    z.insert(QStringLiteral("rabattproz"), getRabattproz->wert().toDouble());
    z.insert(QStringLiteral("lort_nr"), lort);
    z.insert(QStringLiteral("lort_bez"), lagerortName(lort));
    z.insert(QStringLiteral("auft_nr"), vz::db::trimRight(getAuft_nr->schluesselText()));
    z.insert(QStringLiteral("kost_nr"), vz::db::trimRight(getKost_nr->schluesselText()));
    z.insert(QStringLiteral("ahst_nr"), vz::db::trimRight(getAhst_nr->schluesselText()));
    z.insert(QStringLiteral("liefbestnr"), getLiefbestnr->wert().toString().trimmed());
    // The unit of the master record wins over the box. The box counts for a free article and when
    // the record could not be read.
    const int einh = frei || arti.isEmpty() ? einheit : int(wert(arti, "einheit"));
    z.insert(QStringLiteral("einheit"), einh);
    z.insert(QStringLiteral("einheitbez"), bheinheit(einh).trimmed());
    if (m_geladen >= 0 && m_geladen < m_zeilen.size())
        m_zeilen[m_geladen] = z;
    else
        m_zeilen.append(z);
    // From here the entry area belongs to no line. Caption, delete button and both article fields
    // go back to the state that zeileLaden had changed.
    m_geladen = -1;
    cmdUebernehmen->setCaption(QStringLiteral("\\<Hinzufügen"));
    cmdEntfernen->setEnabled(false);
    getArti_Nr->setEnabled(true);
    getcboArtikelart->setEnabled(true);
    gridZeigen();
    eingabeLeeren();
    summenBerechnen();
    getArti_Nr->setFocus();
    lGeaendert = true;
    return true;
}

// Brings a line into the entry area for changing. The order matters: clear, set the kind, load the
// article, then put the values of the line over the proposals made on the way.
void veartibest::zeileLaden(int zeile)
{
    if (nStatus < 2 || zeile < 0 || zeile >= m_zeilen.size())
        return;
    const RowValues &z = m_zeilen.at(zeile);
    eingabeLeeren();
    getLort->setEnabled(false);
    const QString arti_nr = feld(z, "arti_nr");
    getcboArtikelart->setWert(arti_nr.isEmpty() ? QStringLiteral("FREI") : QStringLiteral("LAGER"));
    // Setting the box by code does not send the activated signal, which Qt keeps for choices by
    // the user, so the switch has to be made by hand.
    artikelartGewaehlt();
    if (arti_nr.isEmpty()) {
        getArti_Nr->setText(feld(z, "arti_bez"));
    } else {
        getArti_Nr->setSchluessel(arti_nr);
        getArti_Nr->Refresh();
        const RowValues arti = artikel(arti_nr);
        if (!arti.isEmpty())
            artikelZahlen(arti);
    }
    getcboEinheit->setWert(int(wert(z, "einheit")));
    getMenge->setWert(wert(z, "menge"));
    // Replaces the usual supplier rate that eingabeLeeren has just preset.
    getRabattproz->setWert(wert(z, "rabattproz"));
    getPreis->setWert(wert(z, "epreis"));
    for (auto [s, name] : {std::pair{getAuft_nr, "auft_nr"}, std::pair{getKost_nr, "kost_nr"},
                           std::pair{getAhst_nr, "ahst_nr"}}) {
        const QString k = feld(z, name);
        if (k.isEmpty())
            continue;
        s->setSchluessel(k);
        s->Refresh();
    }
    getLiefbestnr->setWert(feld(z, "liefbestnr"));
    // From here Speichern refuses until the line has been taken over or removed.
    m_geladen = zeile;
    cmdUebernehmen->setCaption(QStringLiteral("\\<Ändern"));
    cmdEntfernen->setEnabled(true);
    // The article of a line that is already stored stays fixed, and the kind of article is fixed
    // for every loaded line.
    getArti_Nr->setEnabled(!m_gespeichert.contains(qint64(wert(z, "posnr"))));
    getcboArtikelart->setEnabled(false);
    getgrid1->setCurrentCell(zeile, SPos);
    getMenge->setFocus();
    lGeaendert = true;
}

void veartibest::zeileEntfernen()
{
    if (m_geladen >= 0 && m_geladen < m_zeilen.size()
        && glFrageJN(QStringLiteral("Wollen Sie diese Position löschen ?"))) {
        m_gespeichert.remove(qint64(wert(m_zeilen.at(m_geladen), "posnr")));
        m_zeilen.removeAt(m_geladen);
        // The index would now point at the following line or past the end, so it is reset before
        // grid and entry area are refreshed.
        m_geladen = -1;
        gridZeigen();
        eingabeLeeren();
        cmdUebernehmen->setCaption(QStringLiteral("\\<Hinzufügen"));
        getArti_Nr->setEnabled(true);
        getcboArtikelart->setEnabled(true);
        lGeaendert = true;
    }
    summenBerechnen();
    cmdEntfernen->setEnabled(false);
}

// Reads lines and header fields, lets belegSummen calculate and shows the result. It also keeps it
// in m_summen, from which Speichern takes total and cash discount.
void veartibest::summenBerechnen()
{
    QList<vz::lager::Positionswert> posten;
    for (const RowValues &z : std::as_const(m_zeilen))
        posten.append(vz::lager::Bestelltabellen::posten(z));
    vz::lager::Kopfwerte k;
    k.fracht = getFracht->wert().toDouble();
    k.versicherung = getVersich->wert().toDouble();
    k.mwstproz = getMwstproz->wert().toDouble();
    k.skontoproz = getSkontoproz->wert().toDouble();
    m_summen = vz::lager::belegSummen(posten, k);
    getMwstbetrag->setWert(zahl(m_summen.mwstbetrag, 2));
    getSkontobetrag->setWert(zahl(m_summen.skontobetrag, 2));
    getNetto->setWert(euro(m_summen.netto));
    getGesamt->setWert(euro(m_summen.gesamt));
    getAbzglSkonto->setWert(euro(m_summen.abzglSkonto));
}

// ------------------------------------------------------------ save, discard, print

bool veartibest::Speichern()
{
    if (nStatus < 2)
        return false;
    // The entry area may hold changes that are not in m_zeilen yet and would be missing from the
    // saved order.
    if (m_geladen >= 0) {
        glMeldung(QStringLiteral("Sie müssen die aktuelle Position zuerst speichern"));
        return false;
    }
    if (lieferant().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen einen Lieferanten erfassen!"));
        getLief->setFocus();
        return false;
    }
    if (!getDatum->datum().isValid()) {
        glMeldung(QStringLiteral("Sie müssen ein Bestellscheindatum erfassen!"));
        getDatum->setFocus();
        return false;
    }
    // Makes m_summen match the fields as they stand now, including freight and insurance, which do
    // not start a calculation when changed.
    summenBerechnen();
    vz::lager::Bestellspeicherung b;
    // Zero stands for a copy that has no record yet; a new order already has its number from Init.
    b.best_nr = m_nr;
    if (m_nr == 0) // a copy takes the reference and order of its source
        for (const char *f : {"az", "auft_nr"})
            b.kopf.insert(QString::fromLatin1(f), m_kopf.value(QString::fromLatin1(f)));
    b.kopf.insert(QStringLiteral("lief_nr"), lieferant());
    b.kopf.insert(QStringLiteral("bsnr"), getBsnr->wert().toString().trimmed());
    b.kopf.insert(QStringLiteral("datum"), getDatum->datum());
    b.kopf.insert(QStringLiteral("efrachtbg"), getFracht->wert().toDouble());
    b.kopf.insert(QStringLiteral("eversbg"), getVersich->wert().toDouble());
    b.kopf.insert(QStringLiteral("mwstproz"), getMwstproz->wert().toDouble());
    b.kopf.insert(QStringLiteral("skontoproz"), getSkontoproz->wert().toDouble());
    b.kopf.insert(QStringLiteral("egesamtbg"), m_summen.gesamt);
    b.kopf.insert(QStringLiteral("eskontobg"), m_summen.skontobetrag);
    b.kopf.insert(QStringLiteral("text"), getText->wert().toString());
    b.kopf.insert(QStringLiteral("fusstext"), getFusstext->wert().toString());
    // With an archive the process travels in its own structure, and 0 for a copy keeps it from
    // sharing the process of its source. Without one, the number from the loaded header is simply
    // kept.
    if (archiv())
        b.archiv = vz::lager::Bestellvorgang{m_nr == 0 ? 0 : m_vorgang,
                                             QStringLiteral("Lager Vazido - Bestellung ") + getText->wert().toString().trimmed(),
                                             lieferant()};
    else
        b.kopf.insert(QStringLiteral("vorg_nr"), m_nr == 0 ? 0 : m_kopf.value(QStringLiteral("vorg_nr")).toLongLong());
    for (const RowValues &z : std::as_const(m_zeilen)) {
        vz::lager::Bestellzeile zeile = vz::lager::Bestelltabellen::gespeicherteZeile(z);
        // a line added here is no stored line, even at a position one had
        if (m_nr == 0 || !m_gespeichert.contains(qint64(wert(z, "posnr"))))
            zeile.insert(QStringLiteral("posnr"), 0);
        b.zeilen.append(zeile);
    }
    b.lagerplaetze = m_lagerplaetze;
    qint64 vorgang = 0;
    auto r = vz::lager::bestellungSpeichern(*datensitzung(), b, &vorgang);
    // A refusal or error leaves the form open with its lines and entries. Number, flags and
    // storage places change only after success.
    if (!r) {
        fehler(r.error());
        return false;
    }
    // A copy receives its number here, while the others get their own back.
    m_nr = *r;
    if (b.archiv) {
        m_vorgang = vorgang;
        getVorg_nr->setWert(vorgangText(m_vorgang));
        ProjektUmgebung().set(QStringLiteral("archivvorg"), vorgangText(m_vorgang));
    }
    // The order is now meant to stay, so a later Verwerfen must no longer delete it.
    m_neu = false;
    m_lagerplaetze.clear();
    // Flag and mode are reset before closing, so the closing steps find an order without open
    // changes.
    lGeaendert = false;
    stammdatenModus(QStringLiteral("0"));
    schliessen();
    return true;
}

// For a new order discarding means deleting the record made in Init. If that fails, m_neu stays
// set and the form stays open, so discarding can be tried again.
bool veartibest::Verwerfen()
{
    if (nStatus < 2)
        return false;
    if (!m_neu)
        return true; // nothing changes; No to the closing question closes without saving
    // at installation 106 with the process made for it
    auto weg = vz::lager::bestellungLoeschen(*datensitzung(), m_nr, archiv() ? m_vorgang : 0);
    if (!weg) {
        glDatenfehler(weg.error());
        return false;
    }
    // vorgangErmitteln asks the environment first, so a number left there would tie the next order
    // to the process of the deleted one.
    if (archiv()) {
        m_vorgang = 0;
        ProjektUmgebung().set(QStringLiteral("archivvorg"), QString());
    }
    m_neu = false;
    lGeaendert = false;
    stammdatenModus(QStringLiteral("0"));
    schliessen();
    return true;
}

// Hands report name and order number to the report program through the environment. A copy not
// saved yet has no number and cannot be printed; without a report name or write access nothing
// happens either.
bool veartibest::Drucken()
{
    const QString bericht = ProjektUmgebung().text(QStringLiteral("etikettendruck"));
    if (nStatus < 2 || bericht.trimmed().isEmpty() || m_nr == 0)
        return false;
    // Both entries must be set before bhReport is called, which receives no arguments.
    ProjektUmgebung().set(QStringLiteral("torepokey"), bericht);
    ProjektUmgebung().set(QStringLiteral("toreposeek"), QString::number(m_nr));
    bhReport();
    return true;
}

// Marks the time in which the form is already closing. If the base class calls Speichern or
// Verwerfen meanwhile, schliessen then does nothing and the running close finishes by itself.
bool veartibest::QueryUnload()
{
    m_imSchliessen = true;
    const bool ok = frmstammdaten::QueryUnload();
    m_imSchliessen = false;
    return ok;
}

// Ends the dialog after saving or discarding, unless the call comes from within QueryUnload; done
// would then start a second close inside the first.
void veartibest::schliessen()
{
    if (!m_imSchliessen)
        done(QDialog::Accepted);
}

// Enters the form under the name by which others open it. The form is a local object of the
// function, so it lives exactly as long as the modal run and is destroyed afterwards.
void veartibestAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veartibest"), [](const QVariantList &argumente) {
        veartibest form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
