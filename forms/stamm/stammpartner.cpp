/*
 * Builds a list form and its detail form for one kind of partner record from a Beschreibung, which
 * supplies the tables, columns, fields, frames, references and log texts. The list shows the
 * working cursor filled by its search panel and creates the detail through detailErzeugen. The
 * detail turns the described fields into controls, and feldSetzen and feldwert carry values
 * between these and the main table's row. Saving writes into the buffered row first, then stores
 * it through speichernUndSpiegeln, and logs only after that. listeOeffnen and detailOeffnen run
 * the two forms modally; the latter borrows the session of the active form, so both work on the
 * same row.
 */
#include "forms/stamm/stammpartner.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/kleinsteuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/textbausteine.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/driver.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltk.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace stamm {

namespace {

const QColor kDeaktiv(255, 200, 200);
// Number under which the tick picture is registered in the list. The VAT column returns it for a
// set flag (0 means no picture) and druckcursorFuellen compares against it to print "Ja", so the
// three uses must agree.
constexpr int kBildMwst = 1;

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// Describes one table for the data environment: Cursor1, Cursor2 and so on by number, ordered by
// the given tag. Table buffering keeps edits in the cursor until they are saved or reverted.
vz::db::CursorObject tabellenObjekt(int nr, const QString &tabelle, const QString &tag)
{
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor%1").arg(nr);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = tabelle;
    c.order = tag;
    c.buffering = vz::db::Buffering::Table;
    return c;
}

bool istText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// A key as it is compared with stored keys: without trailing blanks.
QVariant gebunden(const QVariant &v)
{
    // Leading blanks stay significant: "  12  " becomes "  12". A key that is not text passes
    // through unchanged.
    return istText(v) ? QVariant(vz::db::trimRight(v.toString())) : v;
}

} // namespace

// ------------------------------------------------------------ shared rules

QString neueNummer(vz::db::Session &sitzung, const QString &tabelle, const QString &feld, const QString &erste)
{
    // The highest number is searched for here and not by SQL because keys are text and may hold
    // letters. Only the leading digits of a key count: from "0007", "12A" and "B99" the highest is
    // 12 and the result "13", without leading zeros. `erste` comes back only for an empty table or
    // a failed read; a table whose keys all start with letters gives "1".
    const auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT %1 FROM {%2}").arg(vz::db::Driver::quote(feld), tabelle)));
    if (!r) {
        glDatenfehler(r.error());
        return erste;
    }
    if (r->rows.isEmpty())
        return erste;
    // The digits are cut to 18 below, because the largest number of 18 digits still fits a
    // qlonglong; a longer run would make toLongLong return 0.
    static const QRegularExpression ziffern(QStringLiteral("^\\s*([0-9]+)"));
    qlonglong hoechste = 0;
    for (const QList<QVariant> &z : r->rows) {
        const auto m = ziffern.match(z.value(0).toString());
        if (m.hasMatch())
            hoechste = std::max(hoechste, m.captured(1).left(18).toLongLong());
    }
    return QString::number(hoechste + 1);
}

// Adds a number to a user's list, whose entries are separated by carriage returns. Nothing is
// returned when no change is needed, that is when the list already holds the number or "*", which
// counts as holding it. A missing separator at the end is supplied first: the entries 10 and 20
// with 30 added become 10, 20, 30, each followed by a separator. An empty list becomes the number
// and its separator.
std::optional<QString> benutzerlisteMit(const QString &liste, const QString &nummer)
{
    const QString n = nummer.trimmed();
    const QStringList zeilen = liste.split(QLatin1Char('\r'));
    for (const QString &z : zeilen) {
        const QString t = z.trimmed();
        if (t == QLatin1String("*") || t == n)
            return std::nullopt;
    }
    QString neu = liste;
    if (!neu.isEmpty() && !neu.endsWith(QLatin1Char('\r')))
        neu += QLatin1Char('\r');
    return neu + n + QLatin1Char('\r');
}

// A non-blank text in the setting replaces the title of the list and of the detail alike; `detail`
// matters only for the built-in titles.
QString titel(const Beschreibung &b, bool detail)
{
    if (b.titelSetting) {
        const QString t = ProjektUmgebung().text(s(b.titelSetting)).trimmed();
        if (!t.isEmpty())
            return t;
    }
    return s(detail ? b.detailTitel : b.titel);
}

// The VAT column goes in as the second one and moves the later columns one place to the right.
// partnerDruck counts on this order, so both must be called with the same choice, and a column
// added here needs its positions adjusted there.
QList<Listenspalte> partnerSpalten(const char *nummer, bool mwst)
{
    QList<Listenspalte> out{{"Nummer", nummer, 70}};
    if (mwst)
        out.append({"USt", "mwst", 32, Listenspalte::Mwst});
    out += {{"Anrede", "name3", 60},           {"Name 1", "name1", 170},  {"Name 2", "name2", 130},
            {"Straße", "strasse", 130},        {"PLZ", "plz", 45, Listenspalte::Plz}, {"Ort", "ort", 110},
            {"Ansprechpartner", "ansprech1", 110}, {"Telefon", "tel1", 90}, {"Fax", "tel3", 90},
            {"E-Mail", "email", 140}};
    return out;
}

// The last number of an entry is the list column, counted from 1, from which druckcursorFuellen
// takes the value. The VAT column shifts what follows by one: name1 is read from column 3 without
// it and from column 4 with it.
QList<Druckfeld> partnerDruck(const char *nummer, bool ust)
{
    QList<Druckfeld> out{{nummer, "C (10)", 1}};
    if (ust)
        out.append({"ust", "C (4)", 2, Druckfeld::JaBeiBild});
    const int v = ust ? 1 : 0;
    out += {{"anrede", "C (20)", 2 + v}, {"name1", "C (50)", 3 + v},   {"name2", "C (50)", 4 + v},
            {"strasse", "C (50)", 5 + v}, {"plz", "I", 6 + v, Druckfeld::Zahl}, {"ort", "C (50)", 7 + v},
            {"ansprech", "C (50)", 8 + v}, {"tel", "C (20)", 9 + v},     {"fax", "C (20)", 10 + v},
            {"email", "C (50)", 11 + v}};
    return out;
}

// The last number of a field is the index of its frame, here 0 for the address and 1 for the
// contact data. The detail uses it directly as an index into the description's `rahmen`, so a
// description that takes these fields must define those frames.
QList<Detailfeld> anschriftUndKontakt(const Detailfeld &nummer, bool emailRechnung)
{
    QList<Detailfeld> out{nummer,
                          {"name3", "Anrede", Feldart::Anrede, 50, 0},
                          {"name1", "Name 1", Feldart::Text, 50, 0},
                          {"name2", "Name 2", Feldart::Text, 50, 0},
                          {"strasse", "Straße", Feldart::Text, 30, 0},
                          {"plz", "PLZ / Ort", Feldart::Plz, 5, 0},
                          {"ort", "", Feldart::Text, 30, 0},
                          {"ortsteil", "Ortsteil", Feldart::Text, 30, 0},
                          {"tel1", "Tel. dienstl.", Feldart::Text, 20, 1},
                          {"tel2", "Tel. privat", Feldart::Text, 20, 1},
                          {"tel3", "Fax dienstl.", Feldart::Text, 20, 1},
                          {"telmobil", "Mobil", Feldart::Text, 20, 1},
                          {"email", "E-Mail", Feldart::Text, 150, 1}};
    if (emailRechnung)
        out.append({"email_rg", "E-Mail Rechnung", Feldart::Text, 150, 1, "E-Mail für Versand Rechnung"});
    out += {{"internet", "Internet", Feldart::Text, 50, 1},
            {"ansprech1", "Ansprechpartner 1", Feldart::Text, 50, 1},
            {"ansprech2", "Ansprechpartner 2", Feldart::Text, 50, 1}};
    return out;
}

// These fields sit in frames 3 and 4, so the description needs at least five frames. Index 2 is
// used neither here nor in anschriftUndKontakt and is free for the description's own fields.
QList<Detailfeld> bemerkungUndBank()
{
    return {{"bemerkung", "Bemerkung", Feldart::Memo, 0, 3}, {"bank", "Bank", Feldart::Text, 50, 4},
            {"blz", "BLZ", Feldart::Blz, 8, 4},              {"blzid", "BLZID", Feldart::Blzid, 6, 4},
            {"kto", "Konto-Nr.", Feldart::Text, 10, 4},      {"bic", "BIC", Feldart::Bic, 11, 4},
            {"iban", "IBAN", Feldart::Iban, 22, 4}};
}

// ------------------------------------------------------------ the list

liste::liste(const Beschreibung &b, QWidget *parent) : frmstammdaten9(s(b.form), parent), m_b(b)
{
    setObjectName(s(b.form));
    cProgrammname = s(b.form);
    setWindowTitle(titel(b, false));
    KeyTyp = QStringLiteral("C");
    KeyFeld = s(b.schluessel);
    lDruckenButton = true;
    int nr = 1;
    // The main table comes first and so becomes Cursor1; its order tag is the table name plus
    // "_1", the same that detailOeffnen uses when it opens the table itself. The further tables
    // follow from Cursor2 on.
    DataEnvironment().cursors().append(tabellenObjekt(nr++, s(b.tabelle), s(b.tabelle) + QStringLiteral("_1")));
    for (const auto &[tabelle, tag] : b.tabellen)
        DataEnvironment().cursors().append(tabellenObjekt(nr++, s(tabelle), s(tag)));
    InitialSelectedAlias = s(b.tabelle);

    // The search box below finds the panel through this object name (suchenklasse), so the name
    // has to be set before it is handed over.
    panel = vz::kl::panelErzeugen(s(b.panel), this);
    panel->setObjectName(s(b.panel) + QStringLiteral("1"));

    // The column and row rules made here are lambdas that read chkDeaktiv, which is created
    // further down. They may only run once the constructor has got past that point.
    oleListbox = listeAnlegen(listenbeschreibung());
    oleListbox->setTipstextinhalt(b.tippSpalten);
    oleListbox->setPicture(kBildMwst, QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));

    recherche = new vz::kl::gettxtrecherche(this);
    recherche->setObjectName(QStringLiteral("Gettxtrecherche1"));
    recherche->cursorname = s(b.cursor);
    recherche->suchenklasse = panel->objectName();
    recherche->methodelistboxfuellen = QStringLiteral("MaskeFuellen('A')");
    recherche->keyspalte = s(b.schluessel);
    recherche->minkeylength = 10;

    sizer = new lbsizer(this);
    sizer->setObjectName(QStringLiteral("Lbsizer1"));

    chkDeaktiv = new QCheckBox(QStringLiteral("deaktive Datensätze anzeigen"), this);
    chkDeaktiv->setObjectName(QStringLiteral("chkDeaktiv"));
    // The flag goes to the panel before the refill, so that the new working cursor is built with
    // it. The list's own row rule reads the checkbox as well.
    connect(chkDeaktiv, &QCheckBox::toggled, this, [this](bool an) {
        panel->setEigenschaft(QStringLiteral("deaktiv"), an);
        panel->cursorfuellen();
    });

    // chkAlle exists only for descriptions with `alleMarkieren`; code that uses it has to test the
    // pointer first, as MaskeFuellen does.
    if (b.alleMarkieren) {
        chkAlle = new QCheckBox(QStringLiteral("Alle markieren"), this);
        chkAlle->setObjectName(QStringLiteral("chkAlle"));
        chkAlle->setToolTip(QStringLiteral("Setzt oder entfernt alle Markierungen aus der Listbox"));
        chkAlle->setGeometry(380, 535, 200, 22);
        // Writes the mark into the first column of each row and then names the opposite action on
        // the checkbox: once all are marked it reads "Keine markieren".
        connect(chkAlle, &QCheckBox::toggled, this, [this](bool an) {
            for (int z = 0; z < oleListbox->ListCount(); ++z)
                oleListbox->setCellCheck(z, 1, an ? 1 : 0);
            chkAlle->setText(an ? QStringLiteral("Keine markieren") : QStringLiteral("Alle markieren"));
        });
        // Stores the opposite of the value reported with the click, so 1 becomes 0 and 0 becomes
        // 1.
        connect(oleListbox, &olelistbox::CheckClick, this,
                [this](int zeile, int spalte, int wert) { oleListbox->setCellCheck(zeile, spalte, wert ? 0 : 1); });
    }
    butDrucken->setToolTip(QStringLiteral("Ausgabe auf den Drucker"));
    butExcel = new cmdbutton(this);
    butExcel->setObjectName(QStringLiteral("butExcel"));
    butExcel->setCaption(QStringLiteral("E\\<xcel"));
    butExcel->setToolTip(QStringLiteral("Export nach Excel"));
    // The export takes the same way as printing; only the type "E" tells them apart.
    butExcel->setClick([this](bool) { uebersichtdrucken(QStringLiteral("E")); });
    butExcel->setEnabled(false);

    resize(1000, 600);
    Labfuehrungstext1->setGeometry(10, 12, 60, 20);
    panel->setGeometry(75, 8, 640, 28);
    recherche->setGeometry(720, 8, 150, 26);
    oleListbox->setGeometry(10, 45, 860, 480);
    chkDeaktiv->setGeometry(10, 535, 250, 22);
    sizer->setGeometry(270, 533, 90, 26);
    // The buttons stand 32 pixels apart from 45 downwards, the eighth at 45 + 7 * 32 = 269.
    int oben = 45;
    for (QWidget *knopf : std::initializer_list<QWidget *>{butNeu, butBearbeiten, butLoeschen, butKopieren,
                                                          butKeyAendern, butDrucken, butExcel, butAuswaehlen}) {
        knopf->setGeometry(880, oben, 110, 26);
        oben += 32;
    }
    Butabbrechen1->setGeometry(880, 564, 110, 26);
}

liste::~liste() = default;

// Tells whether the list runs inside the report program, ignoring case and blanks around the name.
// There butAn and butAus keep the editing buttons disabled and Loeschen refuses as well.
bool liste::imReportprogramm()
{
    return cExeReport.trimmed().toUpper() == QLatin1String("VR_REPORT");
}

// Fills the list for the way it was opened. In selection mode, search modes 1 and 3 preset the
// panel to the number choice and 2 and 4 to the name choice; otherwise the choice is "Alle". A
// preset search is always carried out, while "Alle" fills the cursor only if the panel has no
// result yet.
bool liste::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    oleListbox->setMultiSelect(Auswahl);
    panel->setEigenschaft(QStringLiteral("deaktiv"), false);
    QString wahl = QStringLiteral("Alle");
    bool beide = false;
    if (Auswahl && (SuchenModus == 1 || SuchenModus == 3)) {
        wahl = s(m_b.nummernwahl);
        beide = m_b.bisWertAuchSetzen;
    } else if (Auswahl && (SuchenModus == 2 || SuchenModus == 4)) {
        wahl = s(m_b.namenwahl);
    }
    panel->setWahl(wahl);
    if (wahl != QLatin1String("Alle")) {
        if (auto *von = qobject_cast<geteingabefeld *>(panel->vonFeld()))
            von->setText(Suchen);
        // With `bisWertAuchSetzen` a number search gets the same text as lower and upper bound. A
        // name search leaves the upper bound alone, because `beide` is set only in the number
        // branch.
        if (auto *bis = qobject_cast<geteingabefeld *>(panel->getBisWasDenn.data()); bis && beide)
            bis->setText(Suchen);
        panel->cursorfuellen();
    } else if (!panel->ergebnis()) {
        panel->cursorfuellen();
    }
    if (m_b.schriftgroesse > 0) {
        listboxfontsize = m_b.schriftgroesse;
        unmodal();
    }
    return true;
}

// Translates the description's columns into those of the base list. The constructor calls it once,
// but the lambdas run later for single rows, so they take the cursor as a parameter or look it up
// by name when they run.
frmstammdaten9::Liste liste::listenbeschreibung()
{
    const auto deaktiv = [](const vz::db::Cursor &c) { return c.flag("deaktiv"); };
    // the rows of the working cursor the panel filled; deactivated ones only
    // while "deaktive Datensätze anzeigen" is ticked
    Liste l{.quelle = [this] { return cursor(s(m_b.cursor)); },
            .zeigen = [this, deaktiv](const vz::db::Cursor &c) { return !deaktiv(c) || chkDeaktiv->isChecked(); },
            .farbe = [deaktiv](const vz::db::Cursor &c) { return deaktiv(c) ? kDeaktiv : QColor(); }};
    for (const Listenspalte &sp : m_b.spalten) {
        Spalte spalte{.kopf = s(sp.kopf), .breite = sp.breite, .feld = s(sp.feld)};
        switch (sp.art) {
        // The cell carries a picture and no text. Printing therefore cannot use its text and goes
        // by the picture (Druckfeld::JaBeiBild). The field name is captured by copy because
        // `spalte` is moved into the list afterwards.
        case Listenspalte::Mwst:
            spalte.text = [](const vz::db::Cursor &) { return QString(); };
            spalte.bild = [f = spalte.feld](const vz::db::Cursor &c) { return c.value(f).toBool() ? kBildMwst : 0; };
            break;
        case Listenspalte::Plz:
            // a row read again from the table (edited, new) shows no postcode
            // as 00000, a row of the working cursor as blank
            spalte.text = [this, f = spalte.feld](const vz::db::Cursor &c) {
                // The postcode is stored as a number and gets its leading zeros back: 1067 shows
                // as "01067". Which of the two cursors a row comes from is decided by comparing
                // the address with that of the main table.
                const qlonglong plz = c.value(f).toLongLong();
                return plz == 0 && &c != hauptTabelle() ? QString()
                                                        : QString::number(plz).rightJustified(5, QLatin1Char('0'));
            };
            break;
        // The key column is recognised by the address of the first entry, so the loop has to run
        // over m_b.spalten by reference; with copies the comparison would never match.
        case Listenspalte::Text:
            // the key as stored, the other texts trimmed
            if (&sp == &m_b.spalten.front())
                spalte.format = Spalte::Format::Wert;
            break;
        }
        l.spalten.append(std::move(spalte));
    }
    return l;
}

// The marks are cleared only in mode "A" and only after the base has filled the list, because the
// loop goes over the rows that are there then. Other modes leave them alone.
bool liste::MaskeFuellen(const QString &pcModus)
{
    const bool ok = frmstammdaten9::MaskeFuellen(pcModus);
    // a refill leaves every row unmarked
    if (chkAlle && pcModus == QLatin1String("A"))
        for (int z = 0; z < oleListbox->ListCount(); ++z)
            oleListbox->setCellCheck(z, 1, 0);
    return ok;
}

// The base sets its buttons first, then the three editing buttons are overruled: they need status
// 2 and must not run in the report program. The remaining buttons keep what the base decided.
void liste::butAn()
{
    frmstammdaten9::butAn();
    butExcel->setEnabled(true);
    const bool schreiben = nStatus == 2 && !imReportprogramm();
    butNeu->setEnabled(schreiben);
    butBearbeiten->setEnabled(schreiben);
    butLoeschen->setEnabled(schreiben);
}

// The new button is set again after the base has run, so with status 2 it stays usable even while
// the other buttons are off.
void liste::butAus()
{
    frmstammdaten9::butAus();
    butExcel->setEnabled(false);
    butNeu->setEnabled(nStatus == 2 && !imReportprogramm());
}

QList<vz::kl::KurzmenueBalken> liste::kurzmenueBalken() const
{
    return frmstammdaten9::kurzmenueBalken();
}

// Looks for rows in the referring tables that name the selected key; true means that the record
// may be deleted. Without a session, or when a query fails, the answer is false, so a deletion
// that cannot be checked does not happen. The progress text is cleared on each way out after it
// was set.
bool liste::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    glKommentar(QStringLiteral("Datenbankabhängigkeiten werden überprüft"));
    const QVariant nummer = gebunden(Key);
    QStringList gefunden;
    for (const Verweis &v : m_b.verweise) {
        // an existence query on the referring table's index
        const auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT 1 FROM {%1} WHERE %2 = ? LIMIT 1").arg(s(v.tabelle), vz::db::Driver::quote(s(v.feld))),
            {nummer}));
        if (!r) {
            glKommentar(QString());
            glDatenfehler(r.error());
            return false;
        }
        if (r->rows.isEmpty())
            continue;
        // Without `verweiseGesammelt` the first hit ends the check with its own message. Otherwise
        // the texts of all hits are collected and shown together under `verweisKopf`.
        if (!m_b.verweiseGesammelt) {
            glKommentar(QString());
            glMeldung(s(v.text) + QLatin1Char('\r') + QStringLiteral("Der Löschvorgang wird abgebrochen!"));
            return false;
        }
        gefunden.append(s(v.text));
    }
    glKommentar(QString());
    if (gefunden.isEmpty())
        return true;
    QString meldung = s(m_b.verweisKopf) + QStringLiteral("\r\r");
    for (const QString &z : gefunden)
        meldung += z + QLatin1Char('\r');
    glMeldung(meldung + QLatin1Char('\r') + QStringLiteral("Der Löschvorgang wird abgebrochen!"));
    return false;
}

bool liste::Loeschen()
{
    if (imReportprogramm())
        return false;
    // Number and name are read before the base deletes, since the row is no longer there to be
    // read when the log entry is written. schluesselSuchen has to succeed first; if it does not,
    // both stay empty.
    QString nummer, name;
    if (oleListbox->ListIndex() >= 0 && schluesselSuchen()) {
        nummer = hauptTabelle()->value(s(m_b.schluessel)).toString().trimmed();
        if (m_b.logGeloeschtMitName)
            name = hauptTabelle()->value(s(m_b.namensfeld)).toString().trimmed();
    }
    if (!frmstammdaten9::Loeschen())
        return false;
    // only a deletion that was stored is logged
    glLogPers(s(m_b.logGeloescht), nummer, name);
    return true;
}

// With `alleZeilenDerNummer` a number may own several rows, and they are deleted together;
// otherwise the base decides which records go.
QList<qint64> liste::loeschSaetze()
{
    return m_b.alleZeilenDerNummer ? saetzeDerNummer(s(m_b.schluessel)) : frmstammdaten9::loeschSaetze();
}

// Builds the print cursor from the cells of the list and not from the tables, so the output holds
// the rows shown, in the order shown. Any failure ends in false after the data error has been
// reported, or at once when there is no session.
bool liste::druckcursorFuellen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    QStringList felder;
    for (const Druckfeld &f : m_b.druck)
        felder.append(s(f.name) + QLatin1Char(' ') + s(f.definition));
    // The cursor may still be open from an earlier output and is closed before it is created again
    // under the same name.
    sitzung->close(QStringLiteral("curDrucken"));
    auto c = sitzung->createCursor(QStringLiteral("curDrucken"), felder.join(QLatin1Char(',')));
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    for (int z = 0; z < oleListbox->ListCount(); ++z) {
        vz::db::RowValues werte;
        for (const Druckfeld &f : m_b.druck) {
            const QString zelle = oleListbox->CellText(z, f.spalte);
            switch (f.art) {
            case Druckfeld::Text:
                werte.insert(s(f.name), zelle);
                break;
            case Druckfeld::Zahl:
                // The displayed text becomes a number again: "01067" is written as 1067 and a
                // blank postcode as 0.
                werte.insert(s(f.name), zelle.trimmed().toLongLong());
                break;
            case Druckfeld::JaBeiBild:
                werte.insert(s(f.name), oleListbox->CellPicture(z, f.spalte) == kBildMwst ? QStringLiteral("Ja") : QString());
                break;
            }
        }
        if (const vz::db::Status st = (*c)->append(werte); !st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    if (!(*c)->eof())
        (void)(*c)->first();
    return true;
}

// The rows are collected through a callback, so uebersichtAusgeben decides whether and when
// curDrucken is built. Afterwards the main table is selected again, whether the output worked or
// not.
bool liste::uebersichtdrucken(const QString &pcTyp)
{
    const bool ok = vz::kl::uebersichtAusgeben(*this, pcTyp, oleListbox->ListCount() == 0,
                                               [this] { return druckcursorFuellen(); }, s(m_b.logGedruckt),
                                               s(m_b.logExportiert));
    tabelleWaehlen(hauptAlias());
    return ok;
}

// The list's own detail is recognised by the form name plus "be", the same name the detail's
// constructor gives itself; case does not matter. Any other name is left to the base.
std::unique_ptr<frmstammdatendetail> liste::detailErzeugen(const QString &name)
{
    if (name.trimmed().compare(s(m_b.form) + QStringLiteral("be"), Qt::CaseInsensitive) == 0)
        return std::make_unique<detail>(m_b);
    return frmstammdaten9::detailErzeugen(name);
}

// ------------------------------------------------------------ the detail

detail::detail(const Beschreibung &b, QWidget *parent) : frmstammdatendetail(s(b.form) + QStringLiteral("be"), parent), m_b(b)
{
    setObjectName(s(b.form) + QStringLiteral("be"));
    setWindowTitle(titel(b, true));
    cProgrammname = s(b.form);
    InitialSelectedAlias = s(b.tabelle);
    KeyFeld = s(b.schluessel);
    neuerSchluessel = vz::kl::Schluesselpruefung(s(b.schluessel), b.besitzerFelder);
    // the base's two fields are not used: every field is the description's
    getNr->hide();
    // The role of the key field passes to the described field of kind Feldart::Nummer, which sets
    // lKeyFeld for itself further down.
    getNr->lKeyFeld = false;
    getBez->hide();
    Labfuehrungstext2->hide();
    Labfuehrungstext3->hide();

    // frames side by side in two columns, the fields one under the other
    struct Platz {
        int x, y;
    };
    QList<Platz> plaetze;
    QList<int> hoehen(b.rahmen.size(), 0);
    // The height of a frame is the sum of its fields, 80 for a memo and 26 for others. The same
    // steps move `zeile` forward when the controls are placed; if only one of the two is changed,
    // fields run out of their frame.
    for (const Detailfeld &f : b.felder)
        hoehen[f.rahmen] += f.art == Feldart::Memo ? 80 : 26;
    int y[2] = {40, 40};
    QList<int> spalteVon;
    // Each frame goes into the column that is shorter so far, the left one on a tie. For frames of
    // 3, 5 and 2 single-line fields (heights 78, 130, 52) the first goes left at 40 and moves that
    // column to 40 + 78 + 34 = 152. The second goes right at 40 and moves it to 204; the third
    // goes left again at 152.
    for (int r = 0; r < b.rahmen.size(); ++r) {
        const int sp = y[0] <= y[1] ? 0 : 1;
        spalteVon.append(sp);
        plaetze.append({10 + sp * 470, y[sp]});
        auto *box = new box3d(this);
        box->setGeometry(10 + sp * 470, y[sp] + 8, 460, hoehen[r] + 16);
        auto *titel = new labrahmentext(this);
        titel->setText(b.rahmen[r]);
        titel->setGeometry(20 + sp * 470, y[sp], 200, 16);
        y[sp] += hoehen[r] + 34;
    }
    QList<int> zeile(b.rahmen.size(), 20);
    for (const Detailfeld &f : b.felder) {
        const Platz p = plaetze[f.rahmen];
        const int oben = p.y + zeile[f.rahmen];
        auto *lab = new labfuehrungstext(this);
        lab->setText(s(f.beschriftung));
        lab->setGeometry(p.x + 8, oben, 120, 20);
        QWidget *w = nullptr;
        // The width follows the field length within 60 to 320 pixels: length 5 gives 47 and is
        // raised to 60, length 30 gives 222, length 50 gives 362 and is cut to 320.
        const int breite = std::min(320, std::max(60, f.laenge * 7 + 12));
        switch (f.art) {
        // The checkbox carries the caption itself. The separate label is hidden but still created,
        // so m_beschriftungen has an entry for this field too.
        case Feldart::Logisch: {
            auto *k = new getkontroll(this);
            k->setCaption(s(f.beschriftung));
            lab->hide();
            w = k;
            w->setGeometry(p.x + 130, oben, 300, 22);
            break;
        }
        case Feldart::Memo: {
            auto *m = new getmemo(this);
            m->rechtsklick = [this] { textbausteineAnhaengen(); };
            w = m;
            w->setGeometry(p.x + 8, oben, 440, 74);
            lab->hide();
            break;
        }
        case Feldart::Anrede: {
            auto *c = new QComboBox(this);
            c->setEditable(true);
            c->setMaxCount(200);
            w = c;
            w->setGeometry(p.x + 130, oben, 200, 22);
            break;
        }
        case Feldart::Suchen: {
            auto *sf = vz::kl::suchenErzeugen(s(f.klasse), this);
            w = sf;
            w->setGeometry(p.x + 130, oben, 320, 24);
            break;
        }
        case Feldart::Ustc:
            w = new getcboustc_nr(this);
            w->setGeometry(p.x + 130, oben, 250, 22);
            break;
        case Feldart::Iban:
            w = new getiban(this);
            w->setGeometry(p.x + 130, oben, 250, 22);
            break;
        case Feldart::Bic:
            w = new getbic(this);
            w->setGeometry(p.x + 130, oben, 120, 22);
            break;
        default: {
            auto *e = new geteingabefeld(this);
            switch (f.art) {
            case Feldart::Nummer:
                e->setFormat(QStringLiteral("!K"));
                e->setMaxLength(f.laenge);
                e->lKeyFeld = true;
                break;
            // Only digits up to the field's length can be typed. An empty field is allowed, and
            // feldwert turns it into 0.
            case Feldart::Plz:
            case Feldart::Blz:
            case Feldart::Tage:
                e->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(f.laenge)), e));
                break;
            // Takes up to two digits before and two after a comma or point, so the largest entry
            // is 99,99. feldwert accepts both separators.
            case Feldart::Zahl:
                e->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]{0,2}([,.][0-9]{0,2})?")), e));
                break;
            // These two are filled by code and not by typing: the BLZID by bankSuchen, the date
            // from the stored row or by MaskeInit. Without focus, Tab passes over them.
            case Feldart::Blzid:
            case Feldart::Datum:
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                break;
            default:
                e->setMaxLength(f.laenge);
                break;
            }
            w = e;
            w->setGeometry(p.x + 130, oben, breite, 22);
            break;
        }
        }
        // Object name and map key come from the field name, and feld() finds the control by that
        // key. Field names must therefore be unique within a description.
        w->setObjectName(QStringLiteral("get_") + s(f.feld));
        if (f.tipp)
            w->setToolTip(s(f.tipp));
        m_felder.insert(s(f.feld), w);
        m_beschriftungen.insert(s(f.feld), lab);
        zeile[f.rahmen] += f.art == Feldart::Memo ? 80 : 26;
    }
    // The three bank buttons exist only where the description has both fields. They take the right
    // end of the bank field, which is made 120 pixels narrower; `r` is a copy of the geometry
    // before that, so the buttons line up with its old right edge.
    if (QWidget *bank = feld(QStringLiteral("bank")); bank && feld(QStringLiteral("blz"))) {
        const QRect r = bank->geometry();
        bank->resize(r.width() - 120, r.height());
        butBanken = new cmdbutton(this);
        butBanken->setObjectName(QStringLiteral("butBanken"));
        butBanken->setCaption(QStringLiteral("Ban\\<ken"));
        butBanken->setToolTip(QStringLiteral("Suchen Bank nach BLZ oder BIC oder Bezeichnung"));
        butBanken->setGeometry(r.right() - 114, r.top(), 60, r.height());
        butBanken->setClick([this](bool) { bankSuchen(); });
        butBankLoeschen = new cmdbutton(this);
        butBankLoeschen->setObjectName(QStringLiteral("butBankLoeschen"));
        butBankLoeschen->setCaption(QStringLiteral("X"));
        butBankLoeschen->setToolTip(QStringLiteral("Bankverbindung löschen"));
        butBankLoeschen->setGeometry(r.right() - 50, r.top(), 24, r.height());
        // Clears the fields the description has and passes over the others, as the cast gives null
        // for a missing control. The change flag is set here by hand.
        butBankLoeschen->setClick([this](bool) {
            for (const char *f : {"blz", "kto", "bic", "iban", "bank"})
                if (auto *e = qobject_cast<QLineEdit *>(feld(QString::fromLatin1(f))))
                    e->clear();
            lGeaendert = true;
        });
        butBankNeu = new cmdbutton(this);
        butBankNeu->setObjectName(QStringLiteral("butBankNeu"));
        butBankNeu->setCaption(QStringLiteral("+"));
        butBankNeu->setToolTip(QStringLiteral("Neuen Datensatz anlegen"));
        butBankNeu->setGeometry(r.right() - 22, r.top(), 24, r.height());
        butBankNeu->setClick([](bool) { vz::kl::oeffneForm(QStringLiteral("stbank")); });
    }
    labDeaktiviert = new labfuehrungstext(this);
    labDeaktiviert->setText(QStringLiteral("DEAKTIVIERT"));
    labDeaktiviert->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    labDeaktiviert->setGeometry(300, 8, 150, 20);
    labDeaktiviert->hide();
    // The red label follows the checkbox, also when feldSetzen changes it. The signal comes only
    // when the state really changes, which is why MaskeInit and MaskeFuellen set the label's
    // visibility themselves as well.
    if (auto *k = qobject_cast<getkontroll *>(feld(QStringLiteral("deaktiv")))) {
        k->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
        connect(k, &QCheckBox::toggled, labDeaktiviert, &QWidget::setVisible);
    }
    for (QWidget *w : std::as_const(m_felder)) {
        if (auto *e = qobject_cast<geteingabefeld *>(w))
            connect(e, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    }
    // The separator and the save buttons go below the longer of the two columns, so the form's
    // height follows the description.
    const int unten = std::max(y[0], y[1]);
    resize(950, unten + 50);
    Lin3d2->setGeometry(5, unten, 940, 2);
    butSpeichernAbbrechen->setGeometry(730, unten + 10, 210, 30);
    Lin3d1->setGeometry(5, 30, 940, 2);
}

detail::~detail() = default;

// Does nothing unless the description has a memo named "bemerkung". The form counts as changed
// only if the returned text differs from the one shown; no result leaves everything as it was.
void detail::textbausteineAnhaengen()
{
    auto *memo = qobject_cast<getmemo *>(feld(QStringLiteral("bemerkung")));
    const auto sitzung = datensitzung();
    if (!memo || !sitzung)
        return;
    const auto text = vz::kl::textbausteineAnhaengen(*sitzung, memo->toPlainText());
    if (text && *text != memo->toPlainText()) {
        memo->setPlainText(*text);
        lGeaendert = true;
    }
}

// Opens the bank lookup with the most precise entry available and takes over the bank picked. The
// bank code comes first, then the BIC, then the bank name; with all three empty the lookup starts
// without a search text. A bank code that is empty or not a number counts as 0 and so as not
// given.
void detail::bankSuchen()
{
    auto *blz = qobject_cast<QLineEdit *>(feld(QStringLiteral("blz")));
    auto *bic = qobject_cast<QLineEdit *>(feld(QStringLiteral("bic")));
    auto *bank = qobject_cast<QLineEdit *>(feld(QStringLiteral("bank")));
    if (!blz || !bic || !bank)
        return;
    const qlonglong code = blz->text().trimmed().toLongLong();
    if (code != 0)
        vz::kl::tobankaw(1, QString::number(code).rightJustified(8, QLatin1Char('0')));
    else if (!bic->text().trimmed().isEmpty())
        vz::kl::tobankaw(2, bic->text().trimmed());
    else if (!bank->text().trimmed().isEmpty())
        vz::kl::tobankaw(3, bank->text().trimmed());
    else
        vz::kl::tobankaw(1, QString());
    projektumgebung &env = ProjektUmgebung();
    // The picked key arrives in the setting as 14 characters, 8 for the bank code and 6 for the
    // BLZID: "12345678000002" stands for 12345678 and 2. The setting is emptied straight after
    // reading so that a later lookup does not find this key. A blank key leaves the fields
    // untouched.
    const QString schluessel = env.text(QStringLiteral("toawkey")).left(14);
    env.set(QStringLiteral("toawkey"), QString());
    const auto sitzung = datensitzung();
    if (schluessel.trimmed().isEmpty() || !sitzung)
        return;
    const auto r = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"kbez\", \"ort\", \"blz\", \"blzid\", \"bic\" FROM {bank} WHERE \"blz\" = ? AND \"blzid\" = ?"),
        {schluessel.left(8).trimmed().toLongLong(), schluessel.mid(8, 6).trimmed().toLongLong()}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return; // the bank fields stay as they were
    const QList<QVariant> &z = r->rows.front();
    bank->setText(z.value(0).toString().trimmed() + QLatin1Char(' ') + z.value(1).toString().trimmed());
    blz->setText(QString::number(z.value(2).toLongLong()).rightJustified(8, QLatin1Char('0')));
    if (auto *id = qobject_cast<QLineEdit *>(feld(QStringLiteral("blzid"))))
        id->setText(QString::number(z.value(3).toLongLong()).rightJustified(6, QLatin1Char('0')));
    bic->setText(z.value(4).toString().trimmed());
    lGeaendert = true;
}

namespace {
const QString kEigeneHaupttabelle = QStringLiteral("CursorStammdetail");
}

// Adds the main table to the base's cursor objects when none of them has its alias, as happens
// when the table was opened outside this form's own environment. The entry goes to the end, and
// updateTables relies on finding it there.
QList<glCursorObjekt> detail::cursorObjekte() const
{
    QList<glCursorObjekt> out = frmstammdatendetail::cursorObjekte();
    for (const glCursorObjekt &o : out)
        if (o.alias.compare(hauptAlias(), Qt::CaseInsensitive) == 0)
            return out;
    if (hauptTabelle())
        out.append({kEigeneHaupttabelle, hauptAlias()});
    return out;
}

// Takes the added main table into the list of tables to update; otherwise the list would name the
// base's tables only. If the base returns no list, that answer is passed on unchanged.
std::optional<QStringList> detail::updateTables() const
{
    std::optional<QStringList> out = frmstammdatendetail::updateTables();
    if (out && !out->contains(kEigeneHaupttabelle)) {
        const QList<glCursorObjekt> objekte = cursorObjekte();
        if (!objekte.isEmpty() && objekte.back().name == kEigeneHaupttabelle)
            out->append(kEigeneHaupttabelle);
    }
    return out;
}

// Returns null for a field the description does not have. Callers that work with optional fields
// have to test for that.
QWidget *detail::feld(const QString &name) const
{
    return m_felder.value(name);
}

// `name` must be a field of the description: the search result is used directly, without a test
// for the end of the list. The value is the one in the control and not the stored one.
QString detail::text(const char *name) const
{
    return feldwert(*std::find_if(m_b.felder.begin(), m_b.felder.end(),
                                  [name](const Detailfeld &f) { return qstrcmp(f.feld, name) == 0; }))
        .toString();
}

bool detail::Init()
{
    // opened by name from another form: the tables it lacks are opened in its
    // session for the time the detail is open
    if (const auto sitzung = datensitzung()) {
        // Tables that are already open in the session are used as they are. Only those opened here
        // are remembered in m_eigeneTabellen, so that Unload closes these and leaves the caller's
        // alone.
        for (const auto &[tabelle, tag] : m_b.detailTabellen) {
            const QString t = s(tabelle);
            if (sitzung->cursor(t))
                continue;
            vz::db::CursorOptions o;
            o.order = s(tag);
            o.readOnly = true;
            if (auto c = sitzung->use(t, {}, o); c)
                m_eigeneTabellen.append(t);
            else
                glDatenfehler(c.error());
        }
        // Opening further tables must not leave one of them selected, so the main table is
        // selected again before the base's Init runs.
        if (!hauptAlias().isEmpty())
            tabelleWaehlen(hauptAlias());
    }
    // The variant runs before the base's Init, so it can still change the controls. If it fills
    // the salutation combo, anredenLaden keeps that list.
    if (m_b.varianten)
        m_b.varianten(*this);
    return frmstammdatendetail::Init();
}

// The base unloads first while the tables are still open; only then are the detail's own ones
// closed. Clearing the list keeps a second call from closing them again.
void detail::Unload()
{
    frmstammdatendetail::Unload();
    if (const auto sitzung = datensitzung())
        for (const QString &t : std::as_const(m_eigeneTabellen))
            sitzung->close(t);
    m_eigeneTabellen.clear();
}

// Reads a control as the value to be stored. The static casts rely on the class the constructor
// chose for the same Feldart, so a new kind has to be handled there, here and in feldSetzen.
// Postcode, bank code, BLZID and days come back as numbers, with 0 for an empty field; a date that
// cannot be read gives an invalid QDate.
QVariant detail::feldwert(const Detailfeld &f) const
{
    QWidget *w = feld(s(f.feld));
    switch (f.art) {
    case Feldart::Logisch:
        return static_cast<getkontroll *>(w)->isChecked();
    case Feldart::Memo:
        return static_cast<getmemo *>(w)->toPlainText();
    case Feldart::Anrede:
        return static_cast<QComboBox *>(w)->currentText().trimmed();
    case Feldart::Suchen:
        return static_cast<vz::kl::suchenfeld *>(w)->schluesselText().trimmed();
    case Feldart::Ustc:
        return static_cast<getcboustc_nr *>(w)->wert().toString().trimmed();
    case Feldart::Plz:
    case Feldart::Blz:
    case Feldart::Blzid:
    case Feldart::Tage:
        return static_cast<QLineEdit *>(w)->text().trimmed().toLongLong();
    case Feldart::Zahl:
        return static_cast<QLineEdit *>(w)->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    case Feldart::Datum:
        return QDate::fromString(static_cast<QLineEdit *>(w)->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    case Feldart::Nummer:
        return static_cast<QLineEdit *>(w)->text().trimmed().toUpper();
    default:
        return static_cast<QLineEdit *>(w)->text().trimmed();
    }
}

// Shows a stored value; the counterpart of feldwert. An empty QVariant resets the control, which
// is how MaskeInit clears the form: postcode and bank code become blank, the BLZID "000000", days
// "0" and decimal numbers "0,00".
void detail::feldSetzen(const Detailfeld &f, const QVariant &wert)
{
    QWidget *w = feld(s(f.feld));
    switch (f.art) {
    case Feldart::Logisch:
        static_cast<getkontroll *>(w)->setChecked(wert.toBool());
        break;
    case Feldart::Memo:
        static_cast<getmemo *>(w)->setPlainText(wert.toString());
        break;
    case Feldart::Anrede:
        static_cast<QComboBox *>(w)->setCurrentText(wert.toString().trimmed());
        break;
    // An empty key is cleared explicitly and not set as a value. Refresh follows in both cases.
    case Feldart::Suchen: {
        auto *sf = static_cast<vz::kl::suchenfeld *>(w);
        if (wert.toString().trimmed().isEmpty())
            sf->schluesselLeeren();
        else
            sf->setSchluessel(wert);
        sf->Refresh();
        break;
    }
    case Feldart::Ustc:
        static_cast<getcboustc_nr *>(w)->setWert(wert.toString().trimmed());
        break;
    case Feldart::Plz: {
        const qlonglong n = wert.toLongLong();
        static_cast<QLineEdit *>(w)->setText(n == 0 ? QString() : QString::number(n).rightJustified(5, QLatin1Char('0')));
        break;
    }
    case Feldart::Blz: {
        const qlonglong n = wert.toLongLong();
        static_cast<QLineEdit *>(w)->setText(n == 0 ? QString() : QString::number(n).rightJustified(8, QLatin1Char('0')));
        break;
    }
    case Feldart::Blzid:
        static_cast<QLineEdit *>(w)->setText(QString::number(wert.toLongLong()).rightJustified(6, QLatin1Char('0')));
        break;
    case Feldart::Tage:
        static_cast<QLineEdit *>(w)->setText(QString::number(wert.toLongLong()));
        break;
    case Feldart::Zahl:
        static_cast<QLineEdit *>(w)->setText(QLocale(QLocale::German).toString(wert.toDouble(), 'f', 2));
        break;
    case Feldart::Datum:
        static_cast<QLineEdit *>(w)->setText(wert.toDate().toString(QStringLiteral("dd.MM.yyyy")));
        break;
    default:
        static_cast<QLineEdit *>(w)->setText(wert.toString().trimmed());
        break;
    }
}

QString detail::neuenummer()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return m_b.ersteNummer;
    return neueNummer(*sitzung, s(m_b.tabelle), s(m_b.schluessel), m_b.ersteNummer);
}

// Fills the salutations once: from the fixed list of the description, or else from the different
// values stored in the main table. If that query fails the list just stays empty, and text can
// still be typed because the combo is editable.
void detail::anredenLaden()
{
    auto *c = qobject_cast<QComboBox *>(feld(QStringLiteral("name3")));
    if (!c || c->count() > 0)
        return; // filled already (or by an installation variant)
    QStringList anreden = m_b.festeAnreden;
    if (anreden.isEmpty())
        if (const auto sitzung = datensitzung()) {
            const auto r = sitzung->query(vz::db::Query(
                QStringLiteral("SELECT DISTINCT \"name3\" FROM {%1} WHERE \"name3\" <> ? ORDER BY 1").arg(s(m_b.tabelle)),
                {QString()}));
            if (r)
                for (const auto &z : r->rows)
                    if (!z.value(0).toString().trimmed().isEmpty())
                        anreden.append(z.value(0).toString().trimmed());
        }
    c->addItems(anreden);
    // A combo that gets its first entries selects the first of them; this empties the text again
    // so that no salutation is preset.
    c->setCurrentText(QString());
}

// Prepares the form for a new record. The fields are emptied first, then the defaults are set,
// because the emptying would wipe them out again. The change flag is reset at the end, so the
// presets do not count as the user's changes.
bool detail::MaskeInit()
{
    for (const Detailfeld &f : m_b.felder)
        feldSetzen(f, QVariant());
    m_ibanGelesen.clear();
    m_angehaengt = false;
    if (m_b.angelegtFeld)
        if (const auto it = std::find_if(m_b.felder.begin(), m_b.felder.end(),
                                         [this](const Detailfeld &f) { return qstrcmp(f.feld, m_b.angelegtFeld) == 0; });
            it != m_b.felder.end())
            feldSetzen(*it, vz::Clock::today());
    if (auto *k = qobject_cast<getkontroll *>(feld(QStringLiteral("mwst")))) {
        // The VAT box is ticked when the setting holds a code other than "0"; an empty setting
        // leaves it unticked.
        const QString code = vz::db::trimRight(ProjektUmgebung().text(s(m_b.mwstSetting)));
        k->setChecked(!code.isEmpty() && code != QLatin1String("0"));
    }
    anredenLaden();
    QWidget *nr = feld(s(m_b.schluessel));
    static_cast<QLineEdit *>(nr)->setText(neuenummer());
    // The proposed number can be overwritten for a new record only; MaskeFuellen locks the field
    // for a stored one.
    nr->setEnabled(true);
    nr->setFocus(Qt::OtherFocusReason);
    labDeaktiviert->hide();
    lGeaendert = false;
    return true;
}

// Shows the current row of the main table. Without an open table or a current row the fields are
// emptied in the same way as for a new record.
bool detail::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    anredenLaden();
    for (const Detailfeld &f : m_b.felder)
        feldSetzen(f, zeile ? c->value(s(f.feld)) : QVariant());
    // The IBAN as read is remembered for two later steps: testen does not check it again while it
    // is unchanged, and MaskeSpeichern compares the field with it. It stays empty when the table
    // has no such field.
    m_ibanGelesen = zeile && c->table().field(QStringLiteral("iban")) ? c->value(QStringLiteral("iban")).toString().trimmed()
                                                                     : QString();
    // a longer stored IBAN is shown whole
    if (auto *iban = qobject_cast<QLineEdit *>(feld(QStringLiteral("iban"))); iban && m_ibanGelesen.size() > iban->maxLength()) {
        // A QLineEdit cuts text at its maximum length, so the text set by feldSetzen was already
        // shortened. The limit is raised to 34, the longest IBAN the standard allows, and the text
        // is set once more.
        iban->setMaxLength(34);
        iban->setText(m_ibanGelesen);
    }
    feld(s(m_b.schluessel))->setEnabled(false);
    labDeaktiviert->setVisible(zeile && c->value(QStringLiteral("deaktiv")).toBool());
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

// Checks the entries before saving and puts the focus on the field that stopped it. The base's
// checks come first, then the number, then the name, which is required for new records only ("N").
bool detail::testen()
{
    if (!frmstammdatendetail::testen())
        return false;
    QWidget *nr = feld(s(m_b.schluessel));
    if (static_cast<QLineEdit *>(nr)->text().trimmed().isEmpty()) {
        glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
        nr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (StammdatenModus == QLatin1String("N") && text(m_b.namensfeld).trimmed().isEmpty()) {
        glMeldung(s(m_b.namensMeldung));
        feld(s(m_b.namensfeld))->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // bad entries of the checked fields
    for (const char *name : {"iban", "bic"}) {
        // Empty fields pass, as both entries are optional. The IBAN also passes while it equals
        // the stored one, so a record with an old IBAN that would fail the check can still be
        // changed in other fields.
        auto *e = qobject_cast<geteingabefeld *>(feld(QString::fromLatin1(name)));
        if (e && !e->text().trimmed().isEmpty() && !(qstrcmp(name, "iban") == 0 && e->text().trimmed() == m_ibanGelesen)
            && !e->Valid()) {
            e->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Adds the number to the list of each user who lacks it; users whose list already covers it are
// passed over. The new lists stand only in the buffer of gluser until MaskeSpeichern stores them.
// Without that table there is nothing to do and the result is true.
bool detail::benutzerlistenErgaenzen(const QString &nummer)
{
    vz::db::Cursor *user = cursor(QStringLiteral("gluser"));
    if (!user)
        return true;
    for (vz::db::Status st = user->first(); st.ok() && user->onRow(); st = user->skip(1)) {
        const auto neu = benutzerlisteMit(user->value(QStringLiteral("rechteabam")).toString(), nummer);
        if (!neu)
            continue;
        if (const vz::db::Status r = user->replace(QStringLiteral("rechteabam"), *neu); !r) {
            glDatenfehler(r.error());
            return false;
        }
    }
    return true;
}

// Writes the controls into the buffered row, stores it and logs the change. It returns false
// whenever nothing was stored, and the entries then remain in the form for another attempt.
bool detail::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    const bool neu = StammdatenModus == QLatin1String("N");
    vz::db::RowValues werte;
    for (const Detailfeld &f : m_b.felder) {
        // A description may name fields that the table does not have; they are shown but not
        // written. When a stored record is changed, its key is left out too unless
        // `nummerBeimAendernSchreiben` asks for it.
        if (!c->table().field(s(f.feld)))
            continue;
        if (!neu && !m_b.nummerBeimAendernSchreiben && qstrcmp(f.feld, m_b.schluessel) == 0)
            continue;
        QVariant v = feldwert(f);
        // a stored IBAN is kept unless a new one was typed
        if (f.art == Feldart::Iban && v.toString() == m_ibanGelesen.left(v.toString().size()) && !m_ibanGelesen.isEmpty())
            v = m_ibanGelesen;
        werte.insert(s(f.feld), v);
    }
    vz::db::Status st;
    // A new record whose save failed is still in the buffer, where an appended row has a negative
    // record number until it is stored. The next attempt overwrites this row; appending again
    // would store the record twice.
    if (neu && m_angehaengt && c->onRow() && c->recno() < 0) {
        st = c->replace(werte);
    } else if (neu) {
        st = c->append(werte);
        m_angehaengt = st.ok();
    } else if (c->onRow()) {
        st = c->replace(werte);
    }
    if (!st.ok()) {
        glDatenfehler(st.error());
        return false;
    }
    const QString nummer = text(m_b.schluessel).trimmed();
    // The revert discards list changes left from an earlier failed attempt before the question is
    // asked again. If the lists cannot be extended, the save is given up before anything is
    // stored.
    if (neu && m_b.benutzerlistenFragen && cursor(QStringLiteral("gluser"))) {
        // every user's list goes into the same save as the office
        cursor(QStringLiteral("gluser"))->revert();
        const QString frage = QStringLiteral("Soll das ") + ProjektUmgebung().text(QStringLiteral("labAbam"))
            + QStringLiteral(" jedem Benutzer zur Verfügung stehen?");
        if (glFrageJN(frage, false) && !benutzerlistenErgaenzen(nummer))
            return false;
        // The loop over the users works on another table, so the main table is selected again
        // before the save.
        tabelleWaehlen(c->alias());
    }
    // On failure the changed user lists are discarded, while the record itself stays in the buffer
    // for the next attempt.
    if (!speichernUndSpiegeln()) {
        if (vz::db::Cursor *user = cursor(QStringLiteral("gluser")); user && neu && m_b.benutzerlistenFragen)
            user->revert();
        feld(s(m_b.schluessel))->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // only a stored change is logged
    glLogPers(s(neu ? m_b.logNeu : m_b.logBearbeitet), nummer, text(m_b.namensfeld).trimmed());
    lGeaendert = false;
    return true;
}

// ------------------------------------------------------------ opening

void listeOeffnen(const Beschreibung &b, const QVariantList &args)
{
    liste form(b);
    if (!args.isEmpty()) {
        // The first argument says whether the list is opened to pick a record. Mode and search
        // text are passed on only together; of two arguments the second is ignored.
        const bool auswahl = args.value(0).toBool();
        if (args.size() >= 3)
            form.setParameter(auswahl, args.value(1).toInt(), args.value(2).toString());
        else
            form.setParameter(auswahl);
    }
    vz::ui::formRunner().runModal(form);
}

// Opens the detail without its list, on the current row of the form that is active.
void detailOeffnen(const Beschreibung &b)
{
    detail form(b);
    // in the opening form's tables, on its current row; the main table is
    // opened there for the time the detail is open when it lacks it
    auto *aufrufer = qobject_cast<frmbasisform *>(vz::kl::aktiveForm());
    std::shared_ptr<vz::db::Session> sitzung = aufrufer ? aufrufer->datensitzung() : nullptr;
    // An active form without a session counts as no caller: the detail then works in the current
    // session and gets no form through setUebersicht.
    if (!sitzung) {
        // a caller without tables of its own: the current session
        aufrufer = nullptr;
        sitzung = vz::db::currentSession();
        if (sitzung)
            form.datenumgebungImAufrufer(sitzung);
    }
    bool eigene = false;
    // The main table is opened here only if the session lacks it, with table buffering because the
    // detail writes into it. `eigene` remembers this, so that a table of the caller is not closed
    // at the end.
    if (sitzung && !sitzung->cursor(s(b.tabelle))) {
        auto c = sitzung->use(s(b.tabelle), {},
                              vz::db::CursorOptions::buffered(vz::db::Buffering::Table, s(b.tabelle) + QStringLiteral("_1")));
        if (!c) {
            glDatenfehler(c.error());
            return;
        }
        eigene = true;
    }
    if (aufrufer)
        form.setUebersicht(aufrufer);
    // runModal returns only when the detail has been closed, so the table is not closed while the
    // form still uses it.
    vz::ui::formRunner().runModal(form);
    if (eigene && sitzung)
        sitzung->close(s(b.tabelle));
}

} // namespace stamm
