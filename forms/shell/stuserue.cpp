/*
 * Maintains the users of table gluser: a list on top, the fields of one user below, and buttons to
 * edit, create, copy, save, replace and delete. A chosen list row leads by its user id to the
 * record in gluser, from which maskefuellen fills the fields; userspeichern takes the way back.
 * cModus ("B" for an existing user, "N" for a new one) and the caption of labAendernNeu carry the
 * state between these steps, so they are set together by modusSetzen. Changes wait in table
 * buffers until glTableUpdate writes them, and a failure reverts them. Without vollzugriff nothing
 * can be saved, and the dependent forms open in mode "L".
 */
#include "forms/shell/stuserue.h"

#include "forms/shell/stuserueberechte.h"
#include "forms/shell/stuseruebeparameter.h"
#include "forms/shell/stuseruebevertreter.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/rowtext.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QCollator>
#include <QDir>
#include <QFileDialog>

#include <algorithm>

using vz::ohneRandBlanks;

namespace {

// Names the widget and returns it with its own type, so that it can be assigned to the member at
// once.
template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// One function object shared by all instances of the form. It starts empty, and ordnerWaehlen then
// uses the system's folder dialog.
stuserue::Ordnerwahl &ordnerwahl()
{
    static stuserue::Ordnerwahl wahl;
    return wahl;
}

// The keys of a master table in key order, each followed by a carriage
// return: the list of all works or all offices.
QString alleSchluessel(vz::db::Cursor *c, const char *feld)
{
    // Every key gets its carriage return, the last one too: the keys 01 and 02 give "01\r02\r". A
    // missing cursor or an empty table gives an empty text.
    QString out;
    if (!c || !c->first().ok())
        return out;
    while (!c->eof()) {
        out += c->text(feld) + QLatin1Char('\r');
        if (!c->skip().ok())
            break;
    }
    return out;
}

// The record numbers of the rows whose user id is `user_nr`.
vz::db::Result<QList<qint64>> zeilenDesBenutzers(vz::db::Cursor &c, const QString &user_nr)
{
    // Collects the numbers before anything is changed: replacing user_nr during the search would
    // take the row out of the very condition the search runs on.
    QList<qint64> out;
    auto gefunden = c.locate(vz::db::Condition::eq(QStringLiteral("user_nr"), user_nr));
    while (gefunden && *gefunden) {
        out.append(c.recno());
        gefunden = c.continueLocate();
    }
    // The loop ends both on "no more rows" and on an error. The error is passed on, so that a
    // half-filled list is never taken for the complete one.
    if (!gefunden)
        return gefunden.error();
    return out;
}

// The tables in which a user's rows can be handed over to another user. Each must be opened in the
// constructor and named in updateTables as well, because userloeschen reverts by way of that list.
// rechkonr is missing here on purpose of the flow: its rows are counted but never rewritten.
const char *const verweistabellen[] = {"auftkopf", "auftplan", "auft", "bestkopf", "liefkopf", "teli"};

} // namespace

// Registers the tables, then builds the widgets and connects them. Data is first read in Init,
// when the tables are open.
stuserue::stuserue(QWidget *parent) : frmbasisform(QStringLiteral("stuserue"), parent)
{
    setObjectName(QStringLiteral("stuserue"));
    setWindowTitle(QStringLiteral("Benutzerverwaltung"));
    setModal(true);
    cProgrammname = QStringLiteral("stuserue");
    InitialSelectedAlias = QStringLiteral("gluser");
    // The key does not pass through the button, so the button's state is asked here; otherwise F10
    // would try to save in read-only mode.
    F10 = [this] {
        if (butSpeichern->isEnabled())
            speichern();
    };

    // One table to open; `frei` marks a table that is opened by its file name and not through the
    // database.
    struct Tabelle {
        const char *name;
        const char *tabelle;
        const char *order;
        bool frei;
    };
    // An empty order is enough for the tables that are searched by a condition on user_nr. The
    // others are read or sought by key.
    const Tabelle tabellen[] = {
        {"Cursor1", "gluser", "user_1", false},   {"Cursor2", "pers", "pers_1", false},
        {"Cursor3", "firm", "firm_1", false},     {"Cursor4", "abam", "abam_1", false},
        {"Cursor5", "glprog", "glprog_1", false}, {"Cursor6", "glregr", "regr_1", false},
        {"Cursor7", "auftkopf", "", false},       {"Cursor8", "auftplan", "", false},
        {"Cursor9", "auft", "", true},            {"Cursor10", "bestkopf", "", false},
        {"Cursor11", "liefkopf", "", false},      {"Cursor12", "teli", "", false},
        {"Cursor13", "rechkonr", "", false},
    };
    for (const Tabelle &t : tabellen) {
        vz::db::CursorObject c;
        c.name = QString::fromLatin1(t.name);
        if (t.frei) {
            c.cursorSource = QString::fromLatin1(t.tabelle) + QStringLiteral(".dbf");
            // The free table gets its alias explicitly, so that cursor("auft") finds it under the
            // same name as in verweistabellen.
            c.alias = QString::fromLatin1(t.tabelle);
        } else {
            c.database = vz::db::kDatabaseFile;
            c.cursorSource = QString::fromLatin1(t.tabelle);
        }
        c.order = QString::fromLatin1(t.order);
        // Table buffering holds the changes of many rows at once. userloeschen needs this to stage
        // a whole hand-over and to take it back if one table refuses.
        c.buffering = vz::db::Buffering::Table;
        DataEnvironment().cursors().append(c);
    }

    resize(900, 600);

    // Never seen by the user: the panel stays hidden and disabled and serves only to select the
    // users for the list through its cursorfuellen.
    suchenUser = vz::kl::panelErzeugen(QStringLiteral("suchenuser"), this);
    suchenUser->setObjectName(QStringLiteral("suchenUser"));
    suchenUser->hide();
    suchenUser->setEnabled(false);

    oleListbox = mitName(new olelistbox(this), "oleListbox");
    oleListbox->setReadyToFill(true);
    // Several rows can be marked for passwortZuruecksetzen. The other actions work on the one
    // current row, ListIndex.
    oleListbox->setMultiSelect(true);
    oleListbox->setColumnCount(6);
    // The titles must keep the order in which listboxfuellen joins its texts, and the user id must
    // stay in column 1, from which the record is looked up.
    const char *const titel[] = {"Benutzer", "Anrede", "Name", "Net-Login", "dienstlich", "E-Mail"};
    const int breiten[] = {80, 70, 190, 100, 100, 170};
    for (int i = 0; i < 6; ++i) {
        oleListbox->setColumnText(i + 1, QString::fromUtf8(titel[i]));
        oleListbox->setColumnWidth(i + 1, breiten[i]);
    }
    oleListbox->setTipstextinhalt({4, 6});
    oleListbox->setGeometry(10, 10, 880, 220);
    // Mouse and keyboard both lead to maskefuellen. It may run more than once for one action,
    // which does no harm to the table since it only reads.
    connect(oleListbox, &olelistbox::Click, this, [this] { maskefuellen(); });
    connect(oleListbox, &olelistbox::Change, this, [this] { maskefuellen(); });
    connect(oleListbox, &olelistbox::DblClick, this, [this] { maskefuellen(); });

    boxStammdaten = mitName(new box3d(this), "boxStammdaten");
    boxStammdaten->setGeometry(10, 245, 600, 300);
    labStammdaten = mitName(new labrahmentext(QStringLiteral(" Stammdaten "), this), "labStammdaten");
    labStammdaten->setGeometry(20, 237, 90, 16);

    int y = 260;
    // Places a label and its field on the current line. y is captured by reference, so each "y +=
    // 28" moves the following calls down. The first line has y = 260: label at 20, 262 and field
    // at 115, 260; the next line starts at 288.
    auto zeile = [&](const char *name, const QString &caption, QWidget *feld, int x, int breite) {
        auto *l = mitName(new labfuehrungstext(caption, this), name);
        l->setGeometry(x, y + 2, 90, 18);
        feld->setGeometry(x + 95, y, breite, 22);
        l->setBuddy(feld);
    };
    getUser_nr = mitName(new gettext10(this), "getUser_nr");
    getUser_nr->setFormat(QStringLiteral("K!"));
    zeile("labUser_nr", QStringLiteral("Benutzer"), getUser_nr, 20, 100);
    getPasswort = mitName(new gettext10(this), "getPasswort");
    getPasswort->setFormat(QStringLiteral("K!"));
    getPasswort->setEchoMode(QLineEdit::Password);
    zeile("labPasswort", QStringLiteral("Passwort"), getPasswort, 310, 100);
    y += 28;
    getNetlogin = mitName(new gettext30(this), "getNetlogin");
    getNetlogin->setToolTip(QStringLiteral("Bei Autologin anmeldung mit hinterlegter Netzwerkkennung"));
    zeile("labNetlogin", QStringLiteral("Net-Login"), getNetlogin, 20, 190);
    y += 28;
    suchenPers = mitName(vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this), "suchenPers");
    // a person chosen: the user takes over the person's data
    suchenPers->eigenesKlicken = [this](int modus) {
        const bool ergebnis = suchenPers->klassenKlicken(modus);
        if (suchenPers->zuletztGefunden())
            personUebernehmen();
        return ergebnis;
    };
    zeile("labPers", QStringLiteral("Mitarbeiter"), suchenPers, 20, 300);
    y += 28;
    getAnrede = mitName(new gettext20(this), "getAnrede");
    zeile("labAnrede", QStringLiteral("Anrede"), getAnrede, 20, 150);
    getZimmer = mitName(new gettext20(this), "getZimmer");
    zeile("labZimmer", QStringLiteral("Zimmer"), getZimmer, 310, 150);
    y += 28;
    getName1 = mitName(new gettext30(this), "getName1");
    zeile("labName1", QStringLiteral("Name"), getName1, 20, 190);
    getName2 = mitName(new gettext30(this), "getName2");
    zeile("labName2", QStringLiteral("Vorname"), getName2, 310, 190);
    y += 28;
    getTel1 = mitName(new gettext20(this), "getTel1");
    zeile("labTel1", QStringLiteral("dienstlich"), getTel1, 20, 150);
    getTel2 = mitName(new gettext20(this), "getTel2");
    zeile("labTel2", QStringLiteral("mobil"), getTel2, 310, 150);
    y += 28;
    getFax = mitName(new gettext20(this), "getFax");
    zeile("labFax", QStringLiteral("Fax dienstl."), getFax, 20, 150);
    y += 28;
    getEmail = mitName(new geteingabefeld(this), "getEmail");
    getEmail->setMaxLaenge(255);
    zeile("labEmail", QStringLiteral("E-Mail"), getEmail, 20, 480);
    y += 28;
    getAnlapfad = mitName(new geteingabefeld(this), "getAnlapfad");
    getAnlapfad->setMaxLaenge(250);
    // The path cannot be typed. It comes from the user's record or from ordnerWaehlen.
    getAnlapfad->setReadOnly(true);
    getAnlapfad->setFocusPolicy(Qt::NoFocus);
    zeile("labAnlapfad", QStringLiteral("Anlagenpfad"), getAnlapfad, 20, 440);
    butAnlapfad = mitName(new cmddreipunkt(this), "butAnlapfad");
    butAnlapfad->setGeometry(560, y, 30, 22);
    butAnlapfad->setClick([this](bool) { ordnerWaehlen(); });
    y += 30;
    chkDeaktiv = mitName(new getkontroll(this), "chkDeaktiv");
    chkDeaktiv->setCaption(QStringLiteral("Deaktiv"));
    chkDeaktiv->setToolTip(QStringLiteral("Benutzer wird deaktiv geschaltet, und kann nicht mehr verwendet werden. "
                                          "Der Eintrag wird beim nächsten Jahresabschluss gelöscht"));
    // Here y has reached 514 (260, eight steps of 28 and one of 30), so the box ends at 534,
    // inside the frame, which ends at 545. x = 115 lines up with the fields above.
    chkDeaktiv->setGeometry(115, y, 120, 20);
    chkVorjahre = mitName(new getkontroll(this), "chkVorjahre");
    chkVorjahre->setCaption(QStringLiteral("Eintragen in Vorjahre"));
    chkVorjahre->setGeometry(310, y, 200, 20);

    // the buttons
    auto knopf = [this](const char *name, const char *caption, int x, int yy, int breite) {
        auto *b = mitName(new cmdbutton(this), name);
        b->setCaption(QString::fromUtf8(caption));
        b->setGeometry(x, yy, breite, 26);
        return b;
    };
    butBearbeiten = knopf("butBearbeiten", "b\\<earbeiten", 625, 250, 120);
    butBearbeiten->setClick([this](bool) { bearbeiten(); });
    butNeu = knopf("butNeu", "\\<neu", 625, 280, 120);
    butNeu->setClick([this](bool) { neu(); });
    butKopieren = knopf("butKopieren", "\\<kopieren", 625, 310, 120);
    butKopieren->setClick([this](bool) { kopieren(); });
    butSpeichern = knopf("butSpeichern", "\\<speichern", 625, 340, 120);
    butSpeichern->setClick([this](bool) { speichern(); });
    butLoeschen = knopf("butLoeschen", "\\<löschen / ersetzen durch", 625, 380, 160);
    butLoeschen->setClick([this](bool) { loeschen(); });
    cboErsetzen = mitName(new getcombobox(this), "cboErsetzen");
    // The second column is invisible and holds the user id. As the bound column it makes wert()
    // return the id while currentText() returns the name; ersetzenFuellen must deliver its rows in
    // that order.
    cboErsetzen->setSpaltenbreiten(QStringLiteral("200,0"));
    cboErsetzen->setGebundeneSpalte(2);
    cboErsetzen->setGeometry(625, 410, 265, 22);
    butRechte = knopf("butRechte", "\\<Rechte", 760, 250, 120);
    butRechte->setClick([this](bool) { rechte(); });
    butVertreter = knopf("butVertreter", "\\<Vertreter", 760, 280, 120);
    butVertreter->setClick([this](bool) { vertreter(); });
    butParameter = knopf("butParameter", "\\<Parameter", 760, 310, 120);
    butParameter->setClick([this](bool) { parameter(); });
    butPasswort = knopf("butPasswort", "\\<Zurücksetzen Passwort", 625, 450, 265);
    butPasswort->setToolTip(QStringLiteral("Das Passwort word zurückgesetzt. Der Benutzer kann bei der nächsten "
                                           "Anmeldung ein neues Passwort eingeben."));
    butPasswort->setClick([this](bool) { passwortZuruecksetzen(); });
    // Hidden until Init has read the setting that decides whether it appears.
    butPasswort->hide();
    butAbbrechen = knopf("butAbbrechen", "A\\<bbrechen", 770, 560, 120);
    butAbbrechen->setClick([this](bool) { Verlassen(); });

    labNurLesen = mitName(new labfuehrungstext(QStringLiteral("Nur Lesen eingeschaltet"), this), "labNurLesen");
    labNurLesen->setGeometry(20, 565, 250, 20);
    labNurLesen->hide();
    labAendernNeu = mitName(new labaendernneu(this), "labAendernNeu");
    // textneu and textkopie must differ: userspeichern recognises a copy by this caption alone.
    labAendernNeu->textneu = QStringLiteral("Neu");
    labAendernNeu->textkopie = QStringLiteral("Kopieren");
    labAendernNeu->textaendern = QStringLiteral("Bearbeiten");

    // Tab goes from left to right and then down. For the staff lookup its inner text field takes
    // part, since that is where the user types.
    setTabOrder(getUser_nr, getPasswort);
    setTabOrder(getPasswort, getNetlogin);
    setTabOrder(getNetlogin, suchenPers->textfeld());
    setTabOrder(suchenPers->textfeld(), getAnrede);
    setTabOrder(getAnrede, getZimmer);
    setTabOrder(getZimmer, getName1);
    setTabOrder(getName1, getName2);
    setTabOrder(getName2, getTel1);
    setTabOrder(getTel1, getTel2);
    setTabOrder(getTel2, getFax);
    setTabOrder(getFax, getEmail);
}

stuserue::~stuserue() = default;

// Replaces the folder dialog for all instances of the form; an empty function brings the system
// dialog back.
void stuserue::setOrdnerwahl(Ordnerwahl wahl)
{
    ordnerwahl() = std::move(wahl);
}

// The tables with references come first and gluser last, so a user's row follows the rows that
// name him. userloeschen also walks this list to revert, so a table it changes must appear here.
std::optional<QStringList> stuserue::updateTables() const
{
    return QStringList{QStringLiteral("Cursor7"),  QStringLiteral("Cursor8"),  QStringLiteral("Cursor9"),
                       QStringLiteral("Cursor10"), QStringLiteral("Cursor11"), QStringLiteral("Cursor12"),
                       QStringLiteral("Cursor1")};
}

// ------------------------------------------------------------ opening

bool stuserue::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Entering the user in former years is the default each time the form opens.
    chkVorjahre->setWert(true);
    // The button shows only if the setting is "1", and it can be pressed only with full access.
    const bool pwkrypt = ohneRandBlanks(ProjektUmgebung().text(QStringLiteral("pwkrypt"))) == QLatin1String("1");
    butPasswort->setVisible(pwkrypt);
    butPasswort->setEnabled(pwkrypt && vollzugriff());
    // For butSpeichern this is the one place that switches it. knoepfeSchalten does not touch it,
    // so it stays off for as long as the form lives.
    if (!vollzugriff()) {
        labNurLesen->show();
        for (cmdbutton *b : {butSpeichern, butNeu, butLoeschen, butKopieren, butPasswort})
            b->setEnabled(false);
    }
    // The choice must be set before cursorfuellen, which selects by it. The list has to be filled
    // before its count is asked below.
    suchenUser->setWahl(QStringLiteral("Alle"));
    suchenUser->cursorfuellen();
    // With users present the first one is shown; with an empty list the form starts in mode "N"
    // with blank fields.
    if (oleListbox->ListCount() > 0) {
        oleListbox->setListIndex(0);
        maskefuellen();
    } else {
        userneu();
    }
    ersetzenFuellen();
    return true;
}

// ------------------------------------------------------------ list and mask

QString stuserue::listeText(int zeile, int spalte) const
{
    // Rows count from 0 and columns from 1, so listeText(zeile, 1) is the user id.
    return ohneRandBlanks(oleListbox->CellText(zeile, spalte));
}

// Builds the list anew from curUser, the selection of users, and not from gluser itself.
void stuserue::listboxfuellen()
{
    // Remembers a position, not a user: after a new selection the same index may belong to someone
    // else. Callers who need a certain user look for his id afterwards.
    const int vorher = oleListbox->ListIndex();
    oleListbox->ClearList();
    vz::db::Cursor *c = cursor(QStringLiteral("curUser"));
    if (c && c->first().ok()) {
        const QChar lf = olelistbox::breakchar();
        while (!c->eof()) {
            // One text per row, its parts divided by the list's break character in the order of
            // the column titles. Surname and first name share a column, as in "Muster, Eva".
            const QString text = ohneRandBlanks(c->text("user_nr")) + lf + ohneRandBlanks(c->text("anrede")) + lf
                + ohneRandBlanks(c->text("name1")) + QStringLiteral(", ") + ohneRandBlanks(c->text("name2")) + lf
                + ohneRandBlanks(c->text("netlogin")) + lf + ohneRandBlanks(c->text("tel1")) + lf
                + ohneRandBlanks(c->text("email"));
            const int z = oleListbox->AddItem(text);
            // Deactivated users stay in the list and stand out by a light red background.
            if (c->value(QStringLiteral("deaktiv")).toBool())
                oleListbox->setListBackColor(z, QColor(255, 200, 200));
            if (!c->skip().ok())
                break;
        }
    }
    // The old position is taken up again only if the new list still reaches that far; -1 meant
    // that no row was chosen.
    if (vorher >= 0 && vorher < oleListbox->ListCount())
        oleListbox->setListIndex(vorher);
}

// Puts gluser on the record of this user, which maskefuellen, saving, deleting and the password
// reset all rely on. False means not found or failed. Only a database error gives a message here;
// what to say about a missing user is up to the caller.
bool stuserue::aufBenutzerStellen(const QString &user_nr)
{
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    const QString nr = ohneRandBlanks(user_nr);
    // An id that is empty or longer than 10 characters is turned away before any search; the input
    // field takes at most 10.
    if (!u || nr.isEmpty() || nr.size() > 10)
        return false;
    // The seek needs the key order, so it is restored if something else has changed it. The names
    // are compared without regard to case.
    if (u->order().compare(QLatin1String("user_1"), Qt::CaseInsensitive) != 0 && !u->setOrder(QStringLiteral("user_1")).ok())
        return false;
    const auto gefunden = u->seek(nr, vz::db::SeekMode::Exact, false);
    if (!gefunden) {
        glDatenfehler(gefunden.error());
        return false;
    }
    return *gefunden;
}

// With full access all seven buttons follow whether a saved user is shown. Without it the four
// changing ones stay off, while rights, deputies and parameters stay on, because those forms then
// open in mode "L".
void stuserue::knoepfeSchalten(bool benutzerGezeigt)
{
    const bool an = benutzerGezeigt && vollzugriff();
    for (cmdbutton *b : {butBearbeiten, butNeu, butKopieren, butLoeschen})
        b->setEnabled(an);
    for (cmdbutton *b : {butRechte, butVertreter, butParameter})
        b->setEnabled(vollzugriff() ? an : true);
}

// Mode and caption belong together: both "Neu" and "Kopieren" run in mode "N", and userspeichern
// tells them apart by the caption.
void stuserue::modusSetzen(const QString &modus, const QString &label)
{
    cModus = modus;
    labAendernNeu->setCaption(label);
}

// Goes from the current list row by its id to the record in gluser and from there into the fields.
// If no row is chosen or the record is gone, it returns early and leaves fields and mode as they
// were.
void stuserue::maskefuellen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0)
        return;
    if (!aufBenutzerStellen(listeText(zeile, 1)))
        return;
    const vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    knoepfeSchalten(true);
    // The id is the key of the record, so it can be typed only for a new user or a copy.
    getUser_nr->setEnabled(false);
    getUser_nr->setWert(ohneRandBlanks(u->text("user_nr")));
    // The stored password is not shown. An empty field means "unchanged" to userspeichern.
    getPasswort->setWert(QString());
    getNetlogin->setWert(ohneRandBlanks(u->text("netlogin")));
    getAnrede->setWert(ohneRandBlanks(u->text("anrede")));
    getName1->setWert(ohneRandBlanks(u->text("name1")));
    getName2->setWert(ohneRandBlanks(u->text("name2")));
    getZimmer->setWert(ohneRandBlanks(u->text("zimmer")));
    getTel1->setWert(ohneRandBlanks(u->text("tel1")));
    getTel2->setWert(ohneRandBlanks(u->text("tel2")));
    getFax->setWert(ohneRandBlanks(u->text("fax")));
    getEmail->setWert(ohneRandBlanks(u->text("email")));
    getAnlapfad->setWert(ohneRandBlanks(u->text("anlapfad")));
    chkDeaktiv->setWert(u->value(QStringLiteral("deaktiv")).toBool());
    // the staff lookup shows the linked person
    suchenPers->setSchluessel(u->text("pers_nr"));
    suchenPers->Refresh();
    // The rights are kept for a later copy, and untrimmed: their characters count by position, so
    // cutting leading blanks would shift each right to another place.
    rechteprog = u->text("rechteprog");
    rechtefunk = u->text("rechtefunk");
    rechteausw = u->text("rechteausw");
    rechteabam = u->text("rechteabam");
    rechtefirm = u->text("rechtefirm");
    // Set last, after the record was found and shown, so mode "B" goes with a user that exists.
    modusSetzen(QStringLiteral("B"), labAendernNeu->textaendern);
}

// Clears the texts and the staff lookup but not the check boxes: userneu resets chkDeaktiv itself,
// and chkVorjahre keeps what the user chose.
void stuserue::maskeloeschen()
{
    for (geteingabefeld *f : std::initializer_list<geteingabefeld *>{getUser_nr, getPasswort, getNetlogin, getAnrede,
                                                                     getName1, getName2, getZimmer, getTel1, getTel2,
                                                                     getFax, getEmail, getAnlapfad})
        f->setWert(QString());
    suchenPers->leeren();
}

// Prepares an empty mask for a new user. Nothing is added to gluser until userspeichern appends
// the row.
void stuserue::userneu()
{
    knoepfeSchalten(false);
    getUser_nr->setEnabled(true);
    chkDeaktiv->setWert(false);
    modusSetzen(QStringLiteral("N"), labAendernNeu->textneu);
    maskeloeschen();
    // Drops the rights of the user shown before, so that they cannot be carried into the new one.
    rechteprog.clear();
    rechtefunk.clear();
    rechteausw.clear();
    rechteabam.clear();
    rechtefirm.clear();
    // Works only because the field was enabled above: a disabled widget takes no focus.
    getUser_nr->setFocus();
}

// Reads the record again, which also discards typed values that were not saved.
void stuserue::bearbeiten()
{
    maskefuellen();
}

void stuserue::neu()
{
    userneu();
}

// Loads the chosen user, then turns the mask into a new one with the rights strings remembered by
// maskefuellen. Room, telephone numbers, fax, e-mail and folder stay as a starting point; id,
// password, login, person, form of address and names must be entered anew.
void stuserue::kopieren()
{
    maskefuellen();
    // In mode "N" there is no saved user to copy from.
    if (cModus != QLatin1String("B"))
        return;
    modusSetzen(QStringLiteral("N"), labAendernNeu->textkopie);
    getUser_nr->setEnabled(true);
    for (geteingabefeld *f : std::initializer_list<geteingabefeld *>{getUser_nr, getPasswort, getNetlogin, getAnrede,
                                                                     getName1, getName2})
        f->setWert(QString());
    suchenPers->leeren();
    // Until the copy is saved, the buttons that act on a saved user are off.
    knoepfeSchalten(false);
    getUser_nr->setFocus();
}

// ------------------------------------------------------------ checks and saving

bool stuserue::testen()
{
    // Trimmed and in capitals, just as userspeichern stores it: " meier " is checked as "MEIER".
    // Both places must treat the id alike, or a duplicate could slip past the check.
    const QString nr = ohneRandBlanks(getUser_nr->text()).toUpper();
    if (cModus == QLatin1String("N")) {
        const auto sitzung = datensitzung();
        if (!sitzung)
            return false;
        // There are three outcomes: an error, a user found (the id is taken), or none found.
        const auto vorhanden = glUserLesen(*sitzung, nr);
        if (!vorhanden) {
            glDatenfehler(vorhanden.error());
            return false;
        }
        if (*vorhanden) {
            glFehler(QStringLiteral("Es existiert bereits ein Benutzer mit diesem Namen!"));
            getUser_nr->setFocus();
            return false;
        }
    }
    if (nr.isEmpty()) {
        glFehler(QStringLiteral("Es muss ein Benutzername angegeben werden!"));
        getUser_nr->setFocus();
        return false;
    }
    // For an existing user an empty password is allowed and keeps the stored one.
    if (cModus == QLatin1String("N") && ohneRandBlanks(getPasswort->text()).isEmpty()) {
        glFehler(QStringLiteral("Es muss ein Passwort angegeben werden!"));
        getPasswort->setFocus();
        return false;
    }
    if (ohneRandBlanks(getName1->text()).isEmpty()) {
        glFehler(QStringLiteral("Es muss ein Nachname angegeben werden!"));
        getName1->setFocus();
        return false;
    }
    return true;
}

// Checks the fields, gathers all values and then writes them in one append or replace, followed by
// the table update. It returns true only when the update went through. speichern and
// folgeformOeffnen both use it.
bool stuserue::userspeichern()
{
    if (!vollzugriff())
        return false;
    if (!testen())
        return false;
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u)
        return false;
    const QString nr = ohneRandBlanks(getUser_nr->text()).toUpper();
    const bool neuerBenutzer = cModus == QLatin1String("N");
    // Must be read before the caption changes; it decides where the rights of the new user come
    // from.
    const bool kopie = neuerBenutzer && labAendernNeu->caption() == labAendernNeu->textkopie;

    vz::db::RowValues werte;
    // Rights are written for a new user only. When an existing user is saved they are left out of
    // the values, so what stuserueberechte manages is not overwritten.
    if (neuerBenutzer) {
        if (kopie) {
            werte.insert(QStringLiteral("rechteprog"), rechteprog);
            werte.insert(QStringLiteral("rechtefunk"), rechtefunk);
            werte.insert(QStringLiteral("rechteausw"), rechteausw);
            werte.insert(QStringLiteral("rechteabam"), rechteabam);
            werte.insert(QStringLiteral("rechtefirm"), rechtefirm);
        } else {
            // positions 245 to 254 stay blank: no right there
            const QString zweien(244, QLatin1Char('2'));
            werte.insert(QStringLiteral("rechteprog"), zweien);
            werte.insert(QStringLiteral("rechtefunk"), zweien);
            werte.insert(QStringLiteral("rechteausw"), zweien);
            // One answer covers both lists: yes stores every key of abam and firm, no stores two
            // empty texts.
            const bool alle = glFrageJN(QStringLiteral("Soll dem Benutzer das Recht für jedes Amt zugeteilt werden?"));
            werte.insert(QStringLiteral("rechteabam"), alle ? alleSchluessel(cursor(QStringLiteral("abam")), "abam_nr")
                                                            : QString());
            werte.insert(QStringLiteral("rechtefirm"), alle ? alleSchluessel(cursor(QStringLiteral("firm")), "firm_nr")
                                                            : QString());
        }
    } else if (!aufBenutzerStellen(nr)) {
        // another workstation deleted the user meanwhile
        glFehler(QStringLiteral("Der Benutzer %1 ist nicht mehr vorhanden!").arg(nr));
        return false;
    }

    const QString passwort = ohneRandBlanks(getPasswort->text());
    // Left out when nothing was typed, so that the replace does not touch the stored password.
    // What goes into the table is the hash.
    if (!passwort.isEmpty())
        werte.insert(QStringLiteral("passwort"), glPasswortHash(passwort));
    werte.insert(QStringLiteral("pers_nr"), suchenPers->schluesselText());
    werte.insert(QStringLiteral("anrede"), ohneRandBlanks(getAnrede->text()));
    werte.insert(QStringLiteral("name1"), ohneRandBlanks(getName1->text()));
    werte.insert(QStringLiteral("name2"), ohneRandBlanks(getName2->text()));
    werte.insert(QStringLiteral("zimmer"), ohneRandBlanks(getZimmer->text()));
    werte.insert(QStringLiteral("netlogin"), ohneRandBlanks(getNetlogin->text()));
    werte.insert(QStringLiteral("tel1"), ohneRandBlanks(getTel1->text()));
    werte.insert(QStringLiteral("tel2"), ohneRandBlanks(getTel2->text()));
    werte.insert(QStringLiteral("fax"), ohneRandBlanks(getFax->text()));
    werte.insert(QStringLiteral("email"), ohneRandBlanks(getEmail->text()));
    werte.insert(QStringLiteral("anlapfad"), ohneRandBlanks(getAnlapfad->text()));
    werte.insert(QStringLiteral("deaktiv"), chkDeaktiv->wert().toBool());

    vz::db::Status geschrieben;
    if (neuerBenutzer) {
        // The key is written with a new row only; an existing user keeps his id.
        werte.insert(QStringLiteral("user_nr"), nr);
        geschrieben = u->append(werte);
    } else {
        // Changes the row on which aufBenutzerStellen has put the cursor above.
        geschrieben = u->replace(werte);
    }
    // The buffer refused the values. The revert drops the half-made change, so that it is not
    // written along with the next update.
    if (!geschrieben.ok()) {
        glDatenfehler(geschrieben.error());
        glTableRevert(QStringLiteral("gluser"));
        return false;
    }
    if (!tabelleWaehlen(QStringLiteral("gluser")) || !glTableUpdate(QStringLiteral("gluser"))) {
        // nothing stays half written: the typed values stay in the fields
        glTableRevert(QStringLiteral("gluser"));
        return false;
    }
    // Stands on the saved user again, because folgeformOeffnen goes on with the current row of
    // gluser.
    aufBenutzerStellen(nr);
    glLogPers(neuerBenutzer ? QStringLiteral("Benutzer Neu angelegt ") : QStringLiteral("Benutzer geändert "),
              suchenPers->schluesselText(), ohneRandBlanks(getName1->text()));
    // An unticked box leaves the setting as it is.
    if (chkVorjahre->wert().toBool())
        ProjektUmgebung().set(QStringLiteral("toRepoSeek"), QStringLiteral("VORJAHR"));
    return true;
}

// Refills the list after saving and looks for the saved user by his id, since a new or changed
// name may have moved him to another row.
void stuserue::nachSpeichernAnzeigen(bool neuerBenutzer)
{
    const QString nr = ohneRandBlanks(getUser_nr->text()).toUpper();
    suchenUser->cursorfuellen();
    int zeile = -1;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (listeText(i, 1) == nr)
            zeile = i;
    // A new user who is not found gives the last row. With an empty list this is 0 - 1 = -1, and
    // no row is set below.
    if (zeile < 0 && neuerBenutzer)
        zeile = oleListbox->ListCount() - 1;
    if (zeile >= 0) {
        // The list allows several marked rows, so old marks are removed first; otherwise a later
        // password reset would include them.
        for (int i = 0; i < oleListbox->ListCount(); ++i)
            oleListbox->setListSelect(i, false);
        oleListbox->setListIndex(zeile);
    }
    maskefuellen();
    // Names or the number of users may have changed, so the choice of replacements is read anew.
    ersetzenFuellen();
}

void stuserue::speichern()
{
    if (!butSpeichern->isEnabled())
        return;
    // Noted now, since the mode is cleared before the value is needed.
    const bool neuerBenutzer = cModus == QLatin1String("N");
    if (!userspeichern())
        return;
    // If maskefuellen then finds no row to show, the mode is empty and not still "N".
    cModus.clear();
    nachSpeichernAnzeigen(neuerBenutzer);
}

// ------------------------------------------------------------ the dependent forms

void stuserue::folgeformOeffnen(const QString &name)
{
    // The dependent form works on the saved user, so with full access the mask is saved first, and
    // a failed save keeps the form from opening. Without full access nothing is written and the
    // current row is used as it is.
    if (vollzugriff()) {
        if (!userspeichern()) {
            glFehler(QStringLiteral("Datensatz kann nicht gespeichert werden!"));
            return;
        }
    }
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return;
    // Kept as a text, because the dependent form and the new selection may move gluser.
    const QString nr = ohneRandBlanks(u->text("user_nr"));
    // A user who was new a moment ago now exists; left at "N", the next save would be refused as a
    // duplicate.
    modusSetzen(QStringLiteral("B"), labAendernNeu->textaendern);
    const QString modus = vollzugriff() ? QStringLiteral("B") : QStringLiteral("L");
    // Each form lives only in its block: runModal returns when it is closed, and the form is gone
    // before the list is refilled. Any name other than the first two opens the parameters.
    if (name == QLatin1String("stuserueberechte")) {
        stuserueberechte form(*this, modus);
        vz::ui::formRunner().runModal(form);
    } else if (name == QLatin1String("stuseruebevertreter")) {
        stuseruebevertreter form(*this, modus);
        vz::ui::formRunner().runModal(form);
    } else {
        stuseruebeparameter form(*this, modus);
        vz::ui::formRunner().runModal(form);
    }
    // the form shows what the dependent form left
    suchenUser->cursorfuellen();
    // Looks for the same user in the refilled list; if he is no longer in it, the list's own
    // current row is shown.
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (listeText(i, 1) == nr) {
            oleListbox->setListIndex(i);
            break;
        }
    maskefuellen();
    ersetzenFuellen();
}

void stuserue::rechte()
{
    folgeformOeffnen(QStringLiteral("stuserueberechte"));
}

void stuserue::vertreter()
{
    folgeformOeffnen(QStringLiteral("stuseruebevertreter"));
}

void stuserue::parameter()
{
    folgeformOeffnen(QStringLiteral("stuseruebeparameter"));
}

// ------------------------------------------------------------ deleting and replacing

void stuserue::ersetzenFuellen()
{
    // Reads all users directly from the table and not from curUser, so a replacement can be chosen
    // whatever the list is showing.
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    const auto r = sitzung->query(
        vz::db::Query(QStringLiteral("SELECT \"user_nr\", \"name1\", \"name2\" FROM {gluser} ORDER BY \"vz_recno\"")));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    QList<QList<QVariant>> zeilen;
    // Visible name first, id second, to match the columns of cboErsetzen.
    for (const QList<QVariant> &z : r->rows)
        zeilen.append({ohneRandBlanks(z.at(1).toString()) + QLatin1Char(' ') + ohneRandBlanks(z.at(2).toString()),
                       ohneRandBlanks(z.at(0).toString())});
    QCollator deutsch(QLocale(QLocale::German, QLocale::Germany));
    // Sorts by German rules, so "Ärger" comes before "Berg" and not after "Z". The sort is stable:
    // users of the same name stay in record order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const QList<QVariant> &a, const QList<QVariant> &b) {
        return deutsch.compare(a.at(0).toString(), b.at(0).toString()) < 0;
    });
    cboErsetzen->setZeilen(zeilen);
    cboErsetzen->setListIndex(0);
    // Ends without a choice. An empty value means "delete without replacement" to loeschen and
    // userloeschen, so a preselected user would turn each deletion into a replacement.
    cboErsetzen->setWert(QString());
}

void stuserue::loeschen()
{
    if (!butLoeschen->isEnabled())
        return;
    // The question names what will happen, depending on whether a replacement is chosen.
    const bool ersetzen = !ohneRandBlanks(cboErsetzen->wert().toString()).isEmpty();
    const QString frage = ersetzen ? QStringLiteral("Soll der Benutzer ersetzt und gelöscht werden?")
                                   : QStringLiteral("Soll der Datensatz gelöscht werden?");
    if (!glFrageJN(frage))
        return;
    userloeschen();
    // Runs whatever userloeschen did, since the user may also have been kept and deactivated.
    suchenUser->cursorfuellen();
    ersetzenFuellen();
}

// Deletes the user of the current row, or first hands his records over to a replacement. Example:
// three rows in auft name him. Without a replacement they are counted, he stays and a message
// follows. With one, the three rows get the new id and his own row is removed, unless rechkonr
// still names him.
void stuserue::userloeschen()
{
    if (!vollzugriff())
        return;
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0)
        return;
    const QString d = listeText(zeile, 1);
    if (!aufBenutzerStellen(d))
        return;
    const QString r = ohneRandBlanks(cboErsetzen->wert().toString());
    const QString rName = cboErsetzen->currentText();
    const auto sitzung = datensitzung();
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!sitzung || !u)
        return;
    if (!r.isEmpty()) {
        // Ids are compared without regard to case; handing over to the same user would leave rows
        // naming the one about to be removed.
        if (r.compare(d, Qt::CaseInsensitive) == 0) {
            glFehler(QStringLiteral("Ein Benutzer kann nicht durch sich selbst ersetzt werden!"));
            return;
        }
        // The list of replacements may be older than the table, so the user is looked up again
        // before any row is given to him.
        const auto ersatz = glUserLesen(*sitzung, r);
        if (!ersatz) {
            glDatenfehler(ersatz.error());
            return;
        }
        if (!*ersatz) {
            glFehler(QStringLiteral("Der Benutzer %1 ist nicht mehr vorhanden!").arg(r));
            return;
        }
    }
    // Read before the removal, because the log entry is written when the row is gone.
    const QString persNr = u->text("pers_nr");
    const QString name1 = ohneRandBlanks(u->text("name1"));

    // Everything is staged in the buffers first and written in one step, so
    // that the user is never deleted while records still name him, and a
    // refusal of any table leaves every table as it was.
    const auto zuruecknehmen = [this] {
        // Reverts every table of updateTables, including those not yet touched. Every failure from
        // here on must go through this, or staged rows would reach the table with a later update.
        const QStringList namen = *updateTables();
        for (const QString &name : namen)
            if (const vz::db::CursorObject *o = DataEnvironment().cursorObject(name))
                if (vz::db::Cursor *c = cursor(o->effectiveAlias()))
                    c->revert();
    };
    bool bleibt = false;
    for (const char *tabelle : verweistabellen) {
        vz::db::Cursor *c = cursor(QString::fromLatin1(tabelle));
        if (!c) {
            glFehler(QStringLiteral("Die Tabelle %1 ist nicht geöffnet.").arg(QString::fromLatin1(tabelle)));
            zuruecknehmen();
            return;
        }
        if (r.isEmpty()) {
            const auto anzahl = c->count(vz::db::Condition::eq(QStringLiteral("user_nr"), d));
            if (!anzahl) {
                glDatenfehler(anzahl.error());
                zuruecknehmen();
                return;
            }
            // A single reference is enough to keep the user. The loop still visits the other
            // tables, so a table that is not open is noticed.
            if (*anzahl > 0)
                bleibt = true;
            continue;
        }
        const auto zeilen = zeilenDesBenutzers(*c, d);
        if (!zeilen) {
            glDatenfehler(zeilen.error());
            zuruecknehmen();
            return;
        }
        // auftplan holds the user's name next to his id, so both change together.
        const bool mitName = qstrcmp(tabelle, "auftplan") == 0;
        for (const qint64 recno : *zeilen) {
            vz::db::RowValues neu{{QStringLiteral("user_nr"), r}};
            if (mitName)
                neu.insert(QStringLiteral("user_name"), rName);
            // The replace works on the current row, so the cursor goes to the collected record
            // first; if that fails, nothing is replaced.
            vz::db::Status s = c->go(recno);
            if (s.ok())
                s = c->replace(neu);
            if (!s.ok()) {
                glDatenfehler(s.error());
                zuruecknehmen();
                return;
            }
        }
    }
    // Rows in rechkonr keep their user even when a replacement is chosen. One such row means that
    // he is not removed but deactivated.
    bool deaktivieren = false;
    if (vz::db::Cursor *rk = cursor(QStringLiteral("rechkonr"))) {
        const auto anzahl = rk->count(vz::db::Condition::eq(QStringLiteral("user_nr"), d));
        if (!anzahl) {
            glDatenfehler(anzahl.error());
            zuruecknehmen();
            return;
        }
        if (*anzahl > 0) {
            bleibt = true;
            deaktivieren = true;
        }
    }
    // Makes sure that gluser stands on this user and no other before the row is changed or
    // removed.
    if (!aufBenutzerStellen(d)) {
        zuruecknehmen();
        return;
    }
    // There are three cases: no reference left removes the row; a row in rechkonr sets deaktiv;
    // other references alone change nothing in gluser.
    const vz::db::Status s = bleibt ? (deaktivieren ? u->replace(QStringLiteral("deaktiv"), true) : vz::db::Status())
                                    : u->remove();
    if (!s.ok()) {
        glDatenfehler(s.error());
        zuruecknehmen();
        return;
    }
    {
        // the hand-over and the user's row in one transaction
        glFormDaten *vorher = glAktiveForm();
        // glTableUpdate gets no table name here, so this form is made the active one for the call.
        // The former one is put back before the result is looked at, so it returns after a failure
        // too.
        glSetAktiveForm(this);
        const bool geschrieben = glTableUpdate();
        glSetAktiveForm(vorher);
        if (!geschrieben) {
            zuruecknehmen();
            return;
        }
    }
    glLogPers(QStringLiteral("Benutzer gelöscht "), persNr, name1);
    if (!bleibt) {
        // The row goes from the list and the mask turns to a new user, since the fields still show
        // the one just deleted.
        oleListbox->RemoveItem(zeile);
        userneu();
        glLogbuch(r.isEmpty() ? QStringLiteral("Benutzer wurde gelöscht: ") + d
                              : QStringLiteral("Benutzer ") + d + QStringLiteral(" wurde ersetzt durch ") + r);
        return;
    }
    // Reached when references remain. A chosen hand-over and the deactivation have been written by
    // then; the message concerns the deletion alone.
    glMeldung(QStringLiteral("Der Benutzer kann nicht gelöscht werden, da noch Verweise existieren!"));
}

// ------------------------------------------------------------ personal passwords

void stuserue::passwortZuruecksetzen()
{
    // Empties the field pwkrypt of every marked user. All rows are staged first and written
    // together, so an error on one leaves the others unchanged too.
    if (!butPasswort->isEnabled() || !vollzugriff())
        return;
    if (!glFrageJN(QStringLiteral("Sollen bei den markierten Benutzern die Passwörter zurückgesetzt werden?")))
        return;
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u)
        return;
    for (int i = 0; i < oleListbox->ListCount(); ++i) {
        // Rows that are not marked, or whose user is no longer in gluser, are passed over.
        if (!oleListbox->ListSelect(i) || !aufBenutzerStellen(listeText(i, 1)))
            continue;
        const vz::db::Status s = u->replace(QStringLiteral("pwkrypt"), QString());
        if (!s.ok()) {
            glDatenfehler(s.error());
            glTableRevert(QStringLiteral("gluser"));
            return;
        }
    }
    if (!glTableUpdate(QStringLiteral("gluser"))) {
        glTableRevert(QStringLiteral("gluser"));
        return;
    }
    oleListbox->RemoveSelected();
}

// ------------------------------------------------------------ the staff lookup and the folder

void stuserue::personUebernehmen()
{
    // Copies from the row of pers on which the lookup stands. Login, room and e-mail are not taken
    // over and keep what is in the fields.
    const vz::db::Cursor *p = cursor(QStringLiteral("pers"));
    getAnrede->setWert(ohneRandBlanks(vz::db::textOnRow(p, "anrede")));
    getName1->setWert(ohneRandBlanks(vz::db::textOnRow(p, "name1")));
    getName2->setWert(ohneRandBlanks(vz::db::textOnRow(p, "name2")));
    getTel1->setWert(ohneRandBlanks(vz::db::textOnRow(p, "tel1")));
    getTel2->setWert(ohneRandBlanks(vz::db::textOnRow(p, "tel2")));
    getFax->setWert(ohneRandBlanks(vz::db::textOnRow(p, "fax")));
}

void stuserue::ordnerWaehlen()
{
    // The dialog starts at the present path. The new one stands only in the field until the user
    // is saved.
    const QString start = ohneRandBlanks(getAnlapfad->text());
    const QString gewaehlt = ordnerwahl() ? ordnerwahl()(this, start)
                                          : QFileDialog::getExistingDirectory(this, QStringLiteral("Anlagenpfad"), start);
    // An empty result means that the choice was cancelled, and the old path stays. On Windows
    // "C:/Daten/Plan" becomes "C:\Daten\Plan".
    if (!gewaehlt.isEmpty())
        getAnlapfad->setWert(QDir::toNativeSeparators(gewaehlt));
}

// Registers the form under its name. Each opening creates a new form, runs it modally and destroys
// it on closing; the arguments passed along are ignored.
void stuserueAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stuserue"), [](const QVariantList &) {
        stuserue form;
        vz::ui::formRunner().runModal(form);
    });
}
