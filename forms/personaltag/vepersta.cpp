/*
 * Shows one person's day with stamps, target and actual times, balances and account entries, and
 * lets the user correct it. CursorFuellen is the centre: it reads the whole day into m_tag, and
 * zeigen paints every field from there. Most commands change the buffered tables, call speichern,
 * which hands the day to ptTagSpeichern, and then read the day again. A changed day plan is the
 * exception: it stays in the buffers until the user saves or discards it. m_pers_nr and m_datum
 * name the day for all of this, and m_zeile is the entry picked from m_tag.zeilen, or -1.
 */
#include "forms/personaltag/vepersta.h"

#include "forms/personaltag/betaumbu.h"
#include "forms/personaltag/veperstabu.h"
#include "forms/personaltag/knoepfe_p.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtvorverarbeitung.h"
#include "programs/personaltag/aussenuhr.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {

// Brings a number to the fixed width of the key fields: "4711" becomes "4711" and six blanks, and
// a longer text is cut at the width. Comparisons and exact searches here rely on both sides having
// this form.
QString code(const QString &text, int breite = 10)
{
    return vz::db::trimRight(text).leftJustified(breite, u' ', true);
}

QLabel *anzeige(QWidget *eltern, const QString &name)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(name);
    return l;
}

QLineEdit *feld(QWidget *eltern, const char *name)
{
    auto *f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// The figure is formatted three places wider than asked, so the default 5 gives a field of 8, and
// the leading blanks are dropped again for the label.
QString stunden(double wert, int breite = 5)
{
    return bhFeldBetrag(wert, breite + 3).trimmed();
}

// The designed measures: the width of a day figure, the stamp slots (from x, each wide enough for "HH:MM"
// and the day flag), the right column (account entry, lists, commands) from x and its width.
constexpr int kZahlbreite = 70, kSlotX = 210, kSlotbreite = 52, kRechts = 555, kListenbreite = 430;

// A caption at (x, y), as wide as `breite` or as its text asks, whichever is more.
labfuehrungstext *beschriftung(QWidget *eltern, const QString &text, int x, int y, int breite = 0,
                               Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new labfuehrungstext(text, eltern);
    l->setAlignment(ausrichtung);
    l->setGeometry(x, y, std::max(breite, l->sizeHint().width()), 18);
    return l;
}

// Buttons side by side from x, 4 pixels apart, each at least `breite` wide and as wide as its caption asks;
// answers the right edge of the last.
int knopfreihe(std::initializer_list<QWidget *> knoepfe, int x, int y, int breite)
{
    int rechts = x;
    for (QWidget *b : knoepfe) {
        b->setGeometry(x, y, std::max(breite, b->sizeHint().width()), 24);
        rechts = b->geometry().right();
        // right() is the last pixel inside the button, so adding 5 leaves 4 free: a button 76 wide
        // at 555 ends at 630, and the next one starts at 635.
        x = rechts + 5;
    }
    return rechts;
}

// Writable tables are table-buffered, so changes to several rows can be collected and then saved
// or discarded together; read-only tables need no buffer.
vz::db::CursorObject tabelle(const char *name, const char *quelle, const char *alias, const char *tag, bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = QString::fromLatin1(name);
    c.alias = QString::fromLatin1(alias);
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = QString::fromLatin1(quelle);
    c.order = QString::fromLatin1(tag);
    c.readOnly = nurLesen;
    c.buffering = nurLesen ? vz::db::Buffering::None : vz::db::Buffering::Table;
    return c;
}


// Tells whether stamps are kept by the program's own clock. Init, zeigen and eventFilter all ask
// here, so display and double-click follow the same setting.
bool eigeneUhr()
{
    return ProjektUmgebung().text(QStringLiteral("zess")).trimmed() == u"99";
}

} // namespace

void veperstaAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vepersta"), [](const QVariantList &argumente) {
        vepersta form(argumente.value(0).toString(), argumente.value(1).toDate());
        vz::ui::formRunner().runModal(form);
    });
}

// The number is padded at once because m_pers_nr is used directly as a search key. An invalid day
// falls back to today.
vepersta::vepersta(const QString &pcPers_nr, const QDate &pdDatum, QWidget *parent)
    : frmstammdaten(QStringLiteral("vepersta"), parent), m_pers_nr(code(pcPers_nr)),
      m_datum(pdDatum.isValid() ? pdDatum : vz::Clock::today())
{
    setWindowTitle(QStringLiteral("Personen Tagesübersicht"));
    setModal(true);
    cProgrammname = QStringLiteral("vepersta");
    InitialSelectedAlias = QStringLiteral("zeitwert");
    auto &cursors = DataEnvironment().cursors();
    cursors.append(tabelle("Cursor1", "zeitwert", "zeitwert", "zeitwert_1", false));
    cursors.append(tabelle("Cursor2", "zeit", "zeit", "zeit_1", false));
    cursors.append(tabelle("Cursor3", "zeitstem", "zeitstem", "zeitstem_1", false));
    cursors.append(tabelle("Cursor4", "zpla", "zpla", "zpla_1", false));
    // The person table is opened twice: the writable pers is placed on the person for the
    // calculation in tagesplanSetzen, while zeigen looks up the name in mtPers and so does not
    // move the row of pers.
    cursors.append(tabelle("Cursor5", "pers", "pers", "pers_1", false));
    cursors.append(tabelle("mtPers", "pers", "mtPers", "pers_1", true));
    cursors.append(tabelle("zkto", "zkto", "zkto", "zkto_1", true));
    cursors.append(tabelle("lobe", "lobe", "lobe", "lobe_1", true));

    // ---- the head: person, day, holiday; the day plan's fields. The person field finds the day: the card's
    // search row is not shown, its mode label stands at the head's end
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    getPers_nr = feld(this, "getPers_nr");
    getPers_nr->setText(m_pers_nr.trimmed());
    connect(getPers_nr, &QLineEdit::editingFinished, this, [this] { setTag(getPers_nr->text(), m_datum); });
    labName = new labfuehrungstext(this);
    labName->setObjectName(QStringLiteral("labName"));
    getDatum = new QDateEdit(m_datum, this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    connect(getDatum, &QDateEdit::editingFinished, this, [this] { setTag(m_pers_nr, getDatum->date()); });
    labFeiertag = new labfuehrungstext(this);
    labFeiertag->setObjectName(QStringLiteral("labFeiertag"));
    beschriftung(this, QStringLiteral("Person"), 10, 12);
    getPers_nr->setGeometry(62, 10, 90, 22);
    labName->setGeometry(158, 12, 240, 18);
    beschriftung(this, QStringLiteral("Datum"), 410, 12);
    getDatum->setGeometry(455, 10, 105, 22);
    labFeiertag->setGeometry(566, 12, 200, 18);
    labAendernNeu->setGeometry(772, 12, 80, 18);

    getZtagRech = feld(this, "getZtagRech");
    // Leaving the field also ends its editing, so the text is compared with the day's model first.
    // Without that test, merely passing through the field would write the day plan and mark the
    // form as changed.
    connect(getZtagRech, &QLineEdit::editingFinished, this, [this] {
        if (code(getZtagRech->text()) != m_tag.tagesmodell)
            setTagesmodell(getZtagRech->text());
    });
    getZson1 = feld(this, "getZson1");
    getZson2 = feld(this, "getZson2");
    getZson1->setToolTip(QStringLiteral("1 Halbtag"));
    getZson2->setToolTip(QStringLiteral("2 Halbtag"));
    getZson1->setEnabled(false);
    getZson2->setEnabled(false);
    getRtag = feld(this, "getRtag");
    connect(getRtag, &QLineEdit::editingFinished, this, [this] {
        // A standby is taken only while the day has none; an existing one has to be removed by the
        // delete button first.
        if (!getRtag->text().trimmed().isEmpty() && m_tag.rtag.isEmpty())
            setBereitschaft(getRtag->text());
    });
    CmdloeschenBereitschaft = new cmdbutton(this);
    CmdloeschenBereitschaft->setObjectName(QStringLiteral("CmdloeschenBereitschaft"));
    CmdloeschenBereitschaft->setCaption(QString());
    CmdloeschenBereitschaft->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    CmdloeschenBereitschaft->setToolTip(QStringLiteral("Bereitschaft für diesen Tag löschen"));
    CmdloeschenBereitschaft->setClick([this](bool) { BereitschaftLoeschen(); });
    beschriftung(this, QStringLiteral(" Tagesmodell "), 10, 42);
    getZtagRech->setGeometry(10, 60, 110, 22);
    beschriftung(this, QStringLiteral(" Sondertag "), 126, 42);
    getZson1->setGeometry(126, 60, 90, 22);
    getZson2->setGeometry(221, 60, 90, 22);
    LabBereitschaft = beschriftung(this, QStringLiteral(" Bereitschaft "), 317, 42);
    LabBereitschaft->setObjectName(QStringLiteral("LabBereitschaft"));
    getRtag->setGeometry(317, 60, 90, 22);
    CmdloeschenBereitschaft->setGeometry(410, 60, 24, 22);

    // ---- the day figures in hours: target and actual by kind, the balances of the day and up to it
    const auto zahl = [this](QLabel *&l, const char *name, int x, int y) {
        l = anzeige(this, QString::fromLatin1(name));
        l->setGeometry(x, y, kZahlbreite, 18);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    // The three columns start at 95, 170 and 245: each is 70 wide with a gap of 5.
    const int sp[] = {95, 95 + kZahlbreite + 5, 95 + 2 * (kZahlbreite + 5)};
    beschriftung(this, QStringLiteral("Stunden"), 10, 96);
    for (const auto &[text, x] : {std::pair{"Arbeitszeit", sp[0]}, std::pair{"Pause", sp[1]}, std::pair{"Anwesend", sp[2]}})
        beschriftung(this, QString::fromLatin1(text), x, 96, kZahlbreite, Qt::AlignRight | Qt::AlignVCenter);
    beschriftung(this, QStringLiteral("Soll-zeit"), 10, 114);
    zahl(getIstSoll, "getIstSoll", sp[0], 114);
    zahl(getPauseSoll, "getPauseSoll", sp[1], 114);
    zahl(getZeitSoll, "getZeitSoll", sp[2], 114);
    beschriftung(this, QStringLiteral("Ist-Zeit"), 10, 132);
    zahl(getIstIst, "getIstIst", sp[0], 132);
    zahl(getPauseIst, "getPauseIst", sp[1], 132);
    zahl(getZeitIst, "getZeitIst", sp[2], 132);
    for (const auto &[text, x] : {std::pair{"am Tag", sp[0]}, std::pair{"Gesamt", sp[1]}})
        beschriftung(this, QString::fromLatin1(text), x, 156, kZahlbreite, Qt::AlignRight | Qt::AlignVCenter);
    beschriftung(this, QStringLiteral("Saldo"), 10, 174);
    zahl(saySaldo, "saySaldo", sp[0], 174);
    zahl(saySaldoGesamt, "saySaldoGesamt", sp[1], 174);
    beschriftung(this, QStringLiteral("Saldo 2"), 10, 192);
    zahl(saySaldo2, "saySaldo2", sp[0], 192);
    zahl(saySaldo2Gesamt, "saySaldo2Gesamt", sp[1], 192);

    // ---- the stamp grid: Kommen and Gehen stamped and corrected with the day model's target beside them;
    // Dienstgang and Pause below, shown with the in-program clock
    const auto platz = [this](QList<QLabel *> &liste, const char *name, int anzahl, int y, int taste) {
        for (int i = 1; i <= anzahl; ++i) {
            QLabel *l = anzeige(this, QString::fromLatin1(name) + QString::number(i));
            l->setGeometry(kSlotX + ((i - 1) % 6) * (kSlotbreite + 2), y + ((i - 1) / 6) * 18, kSlotbreite, 16);
            l->installEventFilter(this);
            l->setProperty("taste", taste);
            l->setProperty("slot", i);
            liste.append(l);
        }
    };
    beschriftung(this, QStringLiteral("Soll"), 150, 222);
    beschriftung(this, QStringLiteral("Kommen"), 10, 240);
    beschriftung(this, QStringLiteral("Buch"), 88, 240);
    beschriftung(this, QStringLiteral("Ist-Beg."), 88, 258);
    platz(labKoBuch, "labKoBuch", 6, 240, 1);
    platz(labKoIst, "labKoIst", 6, 258, 1);
    beschriftung(this, QStringLiteral("Gehen"), 10, 282);
    beschriftung(this, QStringLiteral("Buch"), 88, 282);
    beschriftung(this, QStringLiteral("Ist-Ende"), 88, 300);
    platz(labGeBuch, "labGeBuch", 6, 282, 2);
    platz(labGeIst, "labGeIst", 6, 300, 2);
    labKoSoll1 = anzeige(this, QStringLiteral("labKoSoll1"));
    labGeSoll1 = anzeige(this, QStringLiteral("labGeSoll1"));
    labKoSoll1->setToolTip(QStringLiteral("Soll-Beginn"));
    labGeSoll1->setToolTip(QStringLiteral("Soll-Ende"));
    labKoSoll1->setGeometry(150, 240, kSlotbreite, 16);
    labGeSoll1->setGeometry(150, 282, kSlotbreite, 16);
    QLabel *statusText = beschriftung(this, QStringLiteral("Status Zeiterfassung:"), 10, 326);
    labStatus = anzeige(this, QStringLiteral("labStatus"));
    labStatus->setGeometry(statusText->geometry().right() + 6, 326, 200, 18);
    // Everything put into m_mitUhr is shown or hidden as one group by Init.
    m_mitUhr << beschriftung(this, QStringLiteral("Dienstgang"), 10, 424) << beschriftung(this, QStringLiteral("Pause"), 10, 502);
    platz(labDiBuch, "labDiBuch", 24, 424, 3);
    platz(labPaBuch, "labPaBuch", 18, 502, 5);
    for (QLabel *l : labDiBuch + labPaBuch)
        m_mitUhr << l;

    // ---- the account entry, its commands and the lists
    getZkto_Nr = feld(this, "getZkto_Nr");
    connect(getZkto_Nr, &QLineEdit::editingFinished, this, [this] {
        // While an entry is being edited the account field is disabled and belongs to that entry,
        // so it is not checked as a new choice.
        if (getZkto_Nr->isEnabled())
            setKonto(getZkto_Nr->text());
    });
    getAuft_Nr = feld(this, "getAuft_Nr");
    getAuft_Nr->setEnabled(false);
    getWert = feld(this, "getWert");
    getWert->setToolTip(QStringLiteral("Eingabe Dezimalwert - Wert wird intern auf Minuten gerundet"));
    labFormat = anzeige(this, QStringLiteral("labFormat"));
    getText = feld(this, "getText");
    getText->setMaxLength(100);
    constexpr int R = kRechts;
    beschriftung(this, QStringLiteral("Zeitkonto"), R, 96);
    getZkto_Nr->setGeometry(R, 114, 90, 22);
    beschriftung(this, QStringLiteral("Auftrag"), R + 95, 96);
    getAuft_Nr->setGeometry(R + 95, 114, 200, 22);
    beschriftung(this, QStringLiteral("Wert"), R + 300, 96);
    getWert->setGeometry(R + 300, 114, 75, 22);
    labFormat->setGeometry(R + 378, 116, 50, 18);
    beschriftung(this, QStringLiteral("Text"), R, 146);
    getText->setGeometry(R + 40, 144, 388, 22);

    const auto knopf = [this](const char *name, const QString &text, std::function<void()> tun) {
        return vz::pt::form::knopf(this, name, text, std::move(tun));
    };
    butSpeichern = knopf("butSpeichern", QStringLiteral("\\<Speichern"), [this] { EintragSpeichern(); });
    Butloeschen = knopf("Butloeschen", QStringLiteral("\\<Löschen"), [this] { EintragLoeschen(); });
    butUmbuchen = knopf("butUmbuchen", QStringLiteral("\\<Umbuchen"), [this] { Umbuchen(); });
    butUmbuchen->setEnabled(false);
    CmdArbRb = knopf("CmdArbRb", QStringLiteral("\\<Arbeit in RB"), [this] { ArbeitInRb(); });
    CmdArbRb->setToolTip(QStringLiteral("Arbeit in Rufbereitschaft"));
    butZeitSpeichern = knopf("butZeitSpeichern", QStringLiteral("\\<Zeiten rechnen"), [this] { ZeitenRechnen(); });
    knopfreihe({butSpeichern, Butloeschen, butUmbuchen, CmdArbRb, butZeitSpeichern}, R, 174, 76);

    // the entries (column 8, hidden: the entry's number in the day, so a sorted list still edits its row) and
    // their sums per account
    lbEinzel = new olelistbox(this);
    lbEinzel->setObjectName(QStringLiteral("lbEinzel"));
    lbEinzel->setColumnCount(8);
    // List columns count from 1, hence the increment before use. The three columns without a
    // heading take the text, the standby mark and the entry number in zeigen.
    int spalte = 0;
    for (const char *t : {"Auftrag", "Konto", "Bezeichnung", "Wert", "Std:Min", "", "", ""})
        lbEinzel->setColumnText(++spalte, QString::fromUtf8(t));
    lbEinzel->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    lbEinzel->setColumnAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    connect(lbEinzel, &olelistbox::DblClick, this, [this] { EintragBearbeiten(lbEinzel->ListIndex()); });
    lbGesamt = new olelistbox(this);
    lbGesamt->setObjectName(QStringLiteral("lbGesamt"));
    lbGesamt->setColumnCount(4);
    spalte = 0;
    for (const char *t : {"Konto", "Bezeichnung", "Summe", "Std:Min"})
        lbGesamt->setColumnText(++spalte, QString::fromUtf8(t));
    lbGesamt->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    lbGesamt->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    lbGesamt->setColumnWidths(QStringLiteral("70,190,70,70"));
    lbEinzel->setGeometry(R, 206, kListenbreite, 100);
    beschriftung(this, QStringLiteral("Zeitkontensummen pro Tag"), R, 312);
    lbGesamt->setGeometry(R, 330, kListenbreite, 76);

    // ---- the stamp commands (with the in-program clock), the calendars, the help documents, the outside clock
    const struct {
        const char *name, *text;
        int taste;
        const char *modus;
    } stempel[] = {{"butKommenEinfuegen", "\\<Kommen einf", 1, "E"},   {"butGehenEinfuegen", "\\<Gehen einf", 2, "E"},
                   {"butDienstgangEinfuegen", "\\<Dienstg. einf", 3, "E"}, {"butPauseEinfuegen", "\\<Pause einf", 5, "E"},
                   {"butKommenLoeschen", "K\\<ommen lö", 1, "L"},     {"butGehenLoeschen", "G\\<ehen lö", 2, "L"},
                   {"butDienstgangLoeschen", "Dienstg. lö", 3, "L"},  {"butPauseLoeschen", "P\\<ause lö", 5, "L"}};
    for (const auto &s : stempel) {
        // The values are copied because the click runs long after this local table is gone.
        const int taste = s.taste;
        const QString modus = QString::fromLatin1(s.modus);
        cmdbutton *b = knopf(s.name, QString::fromUtf8(s.text), [this, taste, modus] { buchungen(taste, modus); });
        stempelKnoepfe.append(b);
        m_mitUhr << b;
    }
    knopfreihe({stempelKnoepfe[0], stempelKnoepfe[1], stempelKnoepfe[2], stempelKnoepfe[3]}, R, 424, 100);
    knopfreihe({stempelKnoepfe[4], stempelKnoepfe[5], stempelKnoepfe[6], stempelKnoepfe[7]}, R, 452, 100);
    butUrlaub = knopf("butUrlaub", QStringLiteral("Sondertage \\<buchen"), [this] { Kalender(QStringLiteral("befzpers")); });
    butUrlaub->setToolTip(QStringLiteral("Kalender des Mitarbeiters aufrufen und Sondertage eintragen."));
    Cmdbutton1 = knopf("Cmdbutton1", QStringLiteral("\\<Tagesmodelle buchen"), [this] { Kalender(QStringLiteral("bezmpers")); });
    Cmdbutton1->setToolTip(QStringLiteral("Tagesmodelle über den Jahreskalender des Mitarbeiters bearbeiten"));
    Cmdbutton2 = knopf("Cmdbutton2", QStringLiteral("Bereitschaften buchen"), [this] { Kalender(QStringLiteral("bermpers")); });
    knopfreihe({butUrlaub, Cmdbutton1, Cmdbutton2}, R, 58, 120);
    // the two help documents
    const auto hilfe = [this](const char *name, const QString &tip, const QString &dokument) {
        auto *b = new cmdhelp(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setDokument(dokument);
        return b;
    };
    Cmdhelp = hilfe("Cmdhelp", QStringLiteral("PDF Hilfe für dieses Programm"), QStringLiteral("06_personal_tag.pdf"));
    cmdHelpZeit = hilfe("cmdHelpZeit", QStringLiteral("PDF- Hilfe für Korrektur Zeiterfassung"),
                        QStringLiteral("06_personal_zeit.pdf"));
    // not reached by the tab key
    for (QWidget *w : std::initializer_list<QWidget *>{butZeitSpeichern, butUrlaub, Cmdbutton1, Cmdbutton2, Cmdhelp,
                                                       cmdHelpZeit})
        w->setFocusPolicy(Qt::ClickFocus);
    // the outside clock's file: at every opening and by the button (installations that take it)
    Cmdaida = knopf("Cmdaida", QStringLiteral("\\<Aida einlesen"), [this] { aidaEinlesen(); });
    Cmdaida->setToolTip(QStringLiteral("Import AIDA: ") + vz::pt::aussenuhrPfad());
    labaidaimport = new labfuehrungstext(this);
    labaidaimport->setObjectName(QStringLiteral("labaidaimport"));
    getaidafehler = new QCheckBox(QStringLiteral("Anz."), this);
    getaidafehler->setObjectName(QStringLiteral("getaidafehler"));
    getaidafehler->setToolTip(QStringLiteral("Import Aida - Fehler anzeigen"));
    const int aidaRechts = knopfreihe({Cmdaida}, R, 492, 120);
    getaidafehler->setGeometry(aidaRechts + 8, 494, std::max(60, getaidafehler->sizeHint().width()), 20);
    labaidaimport->setGeometry(R, 522, 220, 18);

    // as wide as the right column and the head ask; the help buttons at its right end
    int breite = 0;
    for (const QObject *o : children())
        if (const auto *w = qobject_cast<const QWidget *>(o); w && !w->isWindow())
            breite = std::max(breite, w->geometry().right() + 1);
    // The right column sets the lower limit: 555 + 430 + 10 gives 995. The help buttons then stand
    // at 921 and 955, each 30 wide, so the last one ends 10 pixels before the edge.
    breite = std::max(breite + 10, R + kListenbreite + 10);
    Cmdhelp->setGeometry(breite - 74, 4, 30, 30);
    cmdHelpZeit->setGeometry(breite - 40, 4, 30, 30);
    resize(breite, 600);
}

vepersta::~vepersta() = default;

// Keeps one context per session. It is built on first use and replaced when another session is
// passed, so it never works on a session other than the one asked for.
vz::mt::Kontext &vepersta::kontext(vz::db::Session &sitzung)
{
    if (!m_kontext || &m_kontext->sitzung() != &sitzung)
        m_kontext = std::make_unique<vz::mt::Kontext>(sitzung);
    return *m_kontext;
}

// Handles double-clicks on the stamp labels only; other events and objects go on to the base
// class. A stamp label's double-click counts as handled even if nothing was started.
bool vepersta::eventFilter(QObject *objekt, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick)
        if (auto *l = qobject_cast<QLabel *>(objekt); l && l->property("taste").isValid()) {
            // a switched-off stamp's labels take no double-click
            if (l->isEnabled() && eigeneUhr())
                buchungen(l->property("taste").toInt(), QStringLiteral("EL"), l->property("slot").toInt());
            return true;
        }
    return frmstammdaten::eventFilter(objekt, e);
}

// Settings and rights come first and the day is read last, so an import from the outside clock is
// already contained in what the form shows.
bool vepersta::Init()
{
    if (!frmstammdaten::Init())
        return false;
    // Set after the base Init, and once more after the base call in Verwerfen, so that both
    // buttons stay off.
    lNeuButton = false;
    lLoeschenButton = false;
    StdMin = 0;
    ArbeitInRbWert = 0;
    const bool uhr = eigeneUhr();
    // StdMin 2 means that hours are also shown as hours and minutes. Either the own clock or the
    // input setting below turns it on, while the unit for typing depends on the input setting
    // alone.
    if (uhr)
        StdMin = 2;
    // without the in-program clock the form ends below the lists: what lies lower is not shown
    resize(width(), uhr ? 600 : 416);
    for (cmdbutton *b : stempelKnoepfe)
        b->setEnabled(uhr);
    for (QWidget *w : std::as_const(m_mitUhr))
        w->setVisible(uhr);
    const bool stdMinEingabe =
        ProjektUmgebung().trimmedFlag(QStringLiteral("VEAUFTFFEingabeInStundenMinuten"));
    if (stdMinEingabe)
        StdMin = 2;
    labFormat->setText(stdMinEingabe ? QStringLiteral("HH,MM") : QStringLiteral("Std"));
    // Both layouts add up to 400: 90+60+180+70 without the "Std:Min" column, 80+50+150+60+60 with
    // it. The columns of width 0 carry data that EintragBearbeiten needs and must not be dropped.
    lbEinzel->setColumnWidths(StdMin == 0 ? QStringLiteral("90,60,180,70,0,0,0,0") : QStringLiteral("80,50,150,60,60,0,0,0"));
    // the booking and planning programs of a user linked to a staff member show that person only
    const QString programm = vz::kl::laufendesProgramm();
    if (!ProjektUmgebung().text(QStringLiteral("user_pers_nr")).trimmed().isEmpty()
        && (programm == u"VR_BUCHEN" || programm == u"VR_PLANUNG")) {
        getPers_nr->setEnabled(false);
        Cmdbutton1->setEnabled(false);
        butUrlaub->setEnabled(false);
    }
    const bool aida = vz::pt::aussenuhrAktiv();
    for (QWidget *w : std::initializer_list<QWidget *>{Cmdaida, labaidaimport, getaidafehler})
        w->setVisible(aida);
    // The import writes data, so it needs the full right (nStatus 2) both here and in
    // aidaEinlesen. Its result is ignored at opening: a file that could not be read does not keep
    // the form from showing the day.
    Cmdaida->setEnabled(aida && nStatus == 2);
    if (aida && nStatus == 2)
        (void)aussenuhrLesen();
    return CursorFuellen();
}

// The date of the last import is read from the info table after each attempt, so the label is also
// filled when this attempt read nothing. The answer tells whether the file was read.
bool vepersta::aussenuhrLesen()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    const auto erg = vz::pt::aussenuhrImportieren(s->databasePtr(), getaidafehler->isChecked());
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"aidaimport\" FROM {info}")));
    const QDateTime zuletzt = r && !r->rows.isEmpty() ? r->rows.front().value(0).toDateTime() : QDateTime();
    labaidaimport->setCaption(zuletzt.isValid() ? QStringLiteral("letzter Import: ") + zuletzt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                                : QString());
    return erg.gelesen;
}

void vepersta::aidaEinlesen()
{
    if (nStatus != 2)
        return;
    aussenuhrLesen();
    CursorFuellen(); // the day as the import left it
}

// Reads the day again and repaints the form. Without a session nothing is read and the answer is
// true, so Init does not fail for that reason; it is false only if the tables could not be opened.
bool vepersta::CursorFuellen()
{
    const auto s = datensitzung();
    if (!s)
        return true;
    // Makes the form's session the current one until the end of the method, for functions that
    // work on the current session.
    vz::db::CurrentSessionScope aktuell(s);
    if (!ptTabellenOeffnen(*s))
        return false;
    vz::mt::Kontext &k = kontext(*s);
    // m_tag is replaced as a whole. m_zeile and the hidden list column are positions in
    // m_tag.zeilen and are tied to the reading they came from.
    m_tag = ptTagLesen(k, m_pers_nr, m_datum);
    zeigen();
    return true;
}

// Only paints: all values come from m_tag, apart from the name, which is looked up here. A person
// who is not found shows "Fehlt !!!", and a blank number shows no name at all.
void vepersta::zeigen()
{
    getPers_nr->setText(m_pers_nr.trimmed());
    getDatum->setDate(m_datum);
    QString name;
    if (vz::db::Cursor *p = cursor(QStringLiteral("mtPers")); p && !m_pers_nr.trimmed().isEmpty()) {
        const auto r = p->seek(m_pers_nr, vz::db::SeekMode::Exact, false);
        name = r.ok() && *r ? p->value(QStringLiteral("name1")).toString().trimmed() + QStringLiteral(", ")
                                  + p->value(QStringLiteral("name2")).toString().trimmed()
                            : QStringLiteral("Fehlt !!!");
    }
    labName->setCaption(name);
    labFeiertag->setCaption(m_tag.feiertag);
    // Fills a row of slots and clears those without a stamp, so nothing of the previous day
    // remains. Status 1 is shown in red, and status 2 disables the label, which also blocks its
    // double-click.
    const auto slotsZeigen = [](const QList<QLabel *> &buch, const QList<QLabel *> &ist, const QList<PtStempel> &stempel) {
        for (int i = 0; i < buch.size(); ++i) {
            const PtStempel *s = i < stempel.size() ? &stempel.at(i) : nullptr;
            // value() answers a null pointer beyond the end of a list. Dienstgang and Pause pass
            // an empty second list and rely on this and on the check below.
            for (QLabel *l : {buch.value(i), ist.value(i)}) {
                if (!l)
                    continue;
                l->setText(s ? (l == buch.value(i) ? s->buch() : s->ist()) : QString());
                l->setEnabled(!s || s->status != 2);
                l->setStyleSheet(s && s->status == 1 ? QStringLiteral("color: red") : QString());
            }
        }
    };
    slotsZeigen(labKoBuch, labKoIst, m_tag.kommen);
    slotsZeigen(labGeBuch, labGeIst, m_tag.gehen);
    slotsZeigen(labDiBuch, {}, m_tag.dienstgang);
    slotsZeigen(labPaBuch, {}, m_tag.pause);
    // Without the own clock, the first slots take the start and end time of the day. This must
    // follow slotsZeigen, which would overwrite them.
    if (!eigeneUhr()) {
        labKoBuch.front()->setText(m_tag.vonUhr);
        labKoIst.front()->setText(m_tag.vonUhr);
        labGeBuch.front()->setText(m_tag.bisUhr);
        labGeIst.front()->setText(m_tag.bisUhr);
    }
    labKoSoll1->setText(m_tag.sollBeginn);
    labGeSoll1->setText(m_tag.sollEnde);
    getIstSoll->setText(stunden(m_tag.sollArbeit));
    getPauseSoll->setText(stunden(m_tag.sollPause));
    getZeitSoll->setText(stunden(m_tag.sollGesamt));
    getIstIst->setText(stunden(m_tag.istArbeit));
    getPauseIst->setText(stunden(m_tag.istPause));
    getZeitIst->setText(stunden(m_tag.istGesamt));
    saySaldo->setText(stunden(m_tag.saldo, 6));
    saySaldo2->setText(stunden(m_tag.saldo2, 6));
    saySaldoGesamt->setText(stunden(m_tag.saldoGesamt, 8));
    saySaldo2Gesamt->setText(stunden(m_tag.saldo2Gesamt, 8));
    getZtagRech->setText(m_tag.tagesmodell.trimmed());
    getZson1->setText(m_tag.zson1);
    getZson2->setText(m_tag.zson2);
    getRtag->setText(m_tag.rtag);
    // The field is open only while the day has no standby, and the delete button only while it has
    // one, so an existing number cannot be typed over.
    getRtag->setEnabled(m_tag.rtag.isEmpty());
    LabBereitschaft->setForeColor(m_tag.rtag.isEmpty() ? QColor(Qt::black) : QColor(Qt::red));
    CmdloeschenBereitschaft->setEnabled(!m_tag.rtag.isEmpty());
    labStatus->setText(m_tag.statusText);
    labStatus->setStyleSheet(m_tag.statusText.isEmpty() ? QString()
                             : m_tag.statusText == QLatin1String("in Ordnung") ? QStringLiteral("color: teal")
                                                                               : QStringLiteral("color: red"));
    const QChar t = olelistbox::breakchar();
    lbEinzel->ClearList();
    for (int r = 0; r < m_tag.zeilen.size(); ++r) {
        const PtZeile &z = m_tag.zeilen.at(r);
        // The last value is the position in m_tag.zeilen. With three entries the list carries 0, 1
        // and 2 there, and each number stays with its line when the list is sorted.
        lbEinzel->AddItem(QStringList{z.auft_nr.trimmed(), z.zkto_nr.trimmed(), z.spalte3, z.spalte4, z.spalte5, z.text,
                                      QString::number(z.in_rb), QString::number(r)}
                              .join(t));
    }
    lbGesamt->ClearList();
    for (const PtSumme &s : m_tag.summen)
        lbGesamt->AddItem(QStringList{s.zkto_nr.trimmed(), s.bez, s.spalte3, s.spalte4}.join(t));
}

// Goes to another person or day. The entry fields are emptied first, because a selected line
// belongs to the day being left.
void vepersta::setTag(const QString &pcPers_nr, const QDate &pdDatum)
{
    m_pers_nr = code(pcPers_nr);
    m_datum = pdDatum;
    eintragLeeren();
    CursorFuellen();
}

// The common way to save for nearly all commands: it gathers what the form knows, lets
// ptTagSpeichern do the work and reads the day again. After a failure the changed flag and the
// display stay as they are.
bool vepersta::speichern()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    vz::db::CurrentSessionScope aktuell(s);
    PtSpeichern a;
    a.pers_nr = m_pers_nr;
    a.datum = m_datum;
    a.ltaste = ltaste;
    a.nurLesen = nStatus != 2;
    // The buffer may hold changed rows of other people as well. Their numbers are collected before
    // the save, while changedRows still reports them, and a person can appear more than once.
    if (vz::db::Cursor *zw = cursor(QStringLiteral("zeitwert")))
        for (const qint64 satz : zw->changedRows())
            if (zw->go(satz).ok())
                a.weiterePersonen.append(zw->value(QStringLiteral("pers_nr")).toString());
    if (!ptTagSpeichern(*s, a))
        return false;
    // Cleared only after a successful save, so geaendertspeichern still sees pending changes after
    // a failed one.
    lGeaendert = false;
    CursorFuellen();
    return true;
}

// The save behind the form's own button: speichern with a notice on the screen. The notice is
// removed whether or not the save succeeded.
bool vepersta::Speichern()
{
    if (nStatus == 2)
        vz::ui::transientText().show(QStringLiteral("Daten werden gespeichert"));
    const bool ok = speichern();
    vz::ui::transientText().clear();
    return ok;
}

bool vepersta::Verwerfen()
{
    frmstammdaten::Verwerfen();
    lNeuButton = false;
    lLoeschenButton = false;
    return CursorFuellen();
}

// Runs a query that must return pers_nr and datum in this order and goes to the first row. It
// answers false both for an empty result and for an error; the error has already been shown then.
bool vepersta::tagVon(const char *sql, const QVariantList &werte)
{
    const auto s = datensitzung();
    if (!s)
        return false;
    auto r = s->query(vz::db::Query(QString::fromLatin1(sql), werte));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty())
        return false;
    m_pers_nr = code(r->rows.front().value(0).toString());
    m_datum = r->rows.front().value(1).toDate();
    // As in setTag, the selected entry is dropped before the new day is read.
    eintragLeeren();
    CursorFuellen();
    Refresh();
    return true;
}

// Pending changes are saved first, and the form stays on its day if that is refused. When no day
// is found, the buttons for moving, saving and printing are switched off and the answer is still
// true.
bool vepersta::ErsterSatz()
{
    if (!geaendertspeichern())
        return false;
    if (tagVon("SELECT pers_nr, datum FROM {zeitwert} ORDER BY pers_nr, datum LIMIT 1", {}))
        return true;
    lNavButton = false;
    lSpeichernButton = false;
    lVerwerfenButton = false;
    lLoeschenButton = false;
    lKopierenButton = false;
    lDruckenButton = false;
    return true;
}

bool vepersta::LetzterSatz()
{
    if (!geaendertspeichern())
        return false;
    tagVon("SELECT pers_nr, datum FROM {zeitwert} ORDER BY pers_nr DESC, datum DESC LIMIT 1", {});
    return true;
}

// Days are ordered by person and then by date. From person 0100 on the 5th it goes to that
// person's next day with values, and after the last one to the first day of the next person. At
// the very end the last day is loaded again.
bool vepersta::NaechsterSatz()
{
    if (!geaendertspeichern())
        return false;
    const QVariantList werte{vz::db::trimRight(m_pers_nr), vz::db::trimRight(m_pers_nr), m_datum};
    if (!tagVon("SELECT pers_nr, datum FROM {zeitwert} WHERE pers_nr > ? OR (pers_nr = ? AND datum > ?) "
                "ORDER BY pers_nr, datum LIMIT 1",
                werte))
        tagVon("SELECT pers_nr, datum FROM {zeitwert} ORDER BY pers_nr DESC, datum DESC LIMIT 1", {});
    return true;
}

// The mirror of NaechsterSatz: both columns run backwards, so LIMIT 1 takes the nearest earlier
// day. Before the first day the first one is loaded again.
bool vepersta::VorherigerSatz()
{
    if (!geaendertspeichern())
        return false;
    const QVariantList werte{vz::db::trimRight(m_pers_nr), vz::db::trimRight(m_pers_nr), m_datum};
    if (!tagVon("SELECT pers_nr, datum FROM {zeitwert} WHERE pers_nr < ? OR (pers_nr = ? AND datum < ?) "
                "ORDER BY pers_nr DESC, datum DESC LIMIT 1",
                werte))
        tagVon("SELECT pers_nr, datum FROM {zeitwert} ORDER BY pers_nr, datum LIMIT 1", {});
    return true;
}

// ---- commands ------------------------------------------------------------------

int vepersta::kontoFormat(const QString &zkto, int *typ) const
{
    // Answers the account's format and, if asked, its kind. An unknown or blank account gives
    // format 0 and kind -1, so callers can tell it from a real account only by the kind.
    vz::db::Cursor *c = cursor(QStringLiteral("zkto"));
    if (typ)
        *typ = -1;
    if (!c || zkto.trimmed().isEmpty())
        return 0;
    const auto r = c->seek(code(zkto), vz::db::SeekMode::Exact, false);
    if (!r.ok() || !*r)
        return 0;
    if (typ)
        *typ = c->value(QStringLiteral("typ")).toInt();
    return c->value(QStringLiteral("format1")).toInt();
}

// Only kind 1 is refused here. An unknown account has kind -1 and passes, and the unit label then
// follows format 0.
bool vepersta::setKonto(const QString &pcZkto_nr)
{
    int typ = -1;
    const int format = kontoFormat(pcZkto_nr, &typ);
    getZkto_Nr->setText(pcZkto_nr.trimmed());
    if (typ == 1) {
        glMeldung(QStringLiteral("Zeitkonten vom Typ Standard dürfen hier nicht gebucht werden!"));
        getZkto_Nr->clear();
        return false;
    }
    labFormat->setText(ptEinheit(
        format, StdMin == 2 && ProjektUmgebung().trimmedFlag(QStringLiteral("VEAUFTFFEingabeInStundenMinuten"))));
    return true;
}

// Puts the entry line back to "nothing selected". m_zeile must become -1 here, since
// EintragLoeschen takes any other value for a selection, and the account field opens again for a
// new entry.
void vepersta::eintragLeeren()
{
    m_zeile = -1;
    getZkto_Nr->clear();
    getAuft_Nr->clear();
    getWert->clear();
    getText->clear();
    getZkto_Nr->setEnabled(true);
    butUmbuchen->setEnabled(false);
    ArbeitInRbWert = 0;
    CmdArbRb->setStyleSheet(QString());
}

void vepersta::EintragBearbeiten(int pnZeile)
{
    bool gelesen = false;
    const int eintrag = lbEinzel->CellText(pnZeile, 8).toInt(&gelesen);
    if (!gelesen || eintrag < 0 || eintrag >= m_tag.zeilen.size())
        return;
    const PtZeile z = m_tag.zeilen.at(eintrag);
    m_zeile = eintrag; // the selected line, whatever follows
    getZkto_Nr->setText(z.zkto_nr.trimmed());
    getText->setText(z.text);
    // A line of kind 1 stays selected but its account is emptied. EintragLoeschen compares that
    // field with the line and so will not delete such a row.
    if (z.typ == 1) {
        glMeldung(QStringLiteral("Zeitkonten vom Typ Standard dürfen hier nicht gebucht werden!"));
        getZkto_Nr->clear();
        return;
    }
    // Kinds 2 and 4 are also the only ones the rebooking dialog accepts as a target.
    butUmbuchen->setEnabled(z.typ == 2 || z.typ == 4);
    const bool stdMin = ProjektUmgebung().trimmedFlag(QStringLiteral("VEAUFTFFEingabeInStundenMinuten"));
    labFormat->setText(ptEinheit(z.format, stdMin));
    getAuft_Nr->setText(z.auft_nr.trimmed());
    // The stored value is turned into the unit for typing, the reverse of ptEingabeInWert in
    // EintragSpeichern. Both must use the same setting, or saving an unchanged line would alter
    // its value.
    getWert->setText(bhFeldBetrag(ptWertInEingabe(z.wert, z.format, stdMin), 8).trimmed());
    // Account and order stay fixed while a line is edited, so saving names the same pair again.
    getZkto_Nr->setEnabled(false);
    ArbeitInRbWert = z.in_rb;
    CmdArbRb->setStyleSheet(z.in_rb == 1 ? QStringLiteral("color: red") : QString());
    lbEinzel->setListIndex(pnZeile);
}

// Checks person, account and value in turn, each with its own message, and touches the tables only
// when all have passed. After the save the fields are emptied even if it failed, whereas a refused
// check leaves them for correction.
bool vepersta::EintragSpeichern()
{
    if (m_pers_nr.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Person auswählen!"));
        return false;
    }
    if (getZkto_Nr->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen ein Zeitkonto erfassen!"));
        return false;
    }
    // an account the person rates fill (a surcharge of the bookings) is not typed here
    if (vz::db::Cursor *lobe = cursor(QStringLiteral("lobe"))) {
        // The search takes any row whose key begins with the account. The padding to 10 matters:
        // "12" followed by blanks does not match account "120", which a bare "12" would.
        const auto r = lobe->seek(code(getZkto_Nr->text()), vz::db::SeekMode::Prefix, false);
        if (r.ok() && *r) {
            glMeldung(QStringLiteral("Dieses Zeitkonto kann hier nicht bebucht werden - Automatikkonto für Auftragszuschlag"));
            return false;
        }
    }
    int typ = -1;
    const int format = kontoFormat(getZkto_Nr->text(), &typ);
    if (typ == 1) {
        glMeldung(QStringLiteral("Zeikonten vom Typ Standard dürfen hier nicht gebucht werden!"));
        return false;
    }
    const bool stdMin = ProjektUmgebung().trimmedFlag(QStringLiteral("VEAUFTFFEingabeInStundenMinuten"));
    QString fehler;
    const auto wert = ptEingabeInWert(glListVal(getWert->text()), format, stdMin, &fehler);
    if (!wert) {
        glMeldung(fehler);
        getWert->setFocus();
        return false;
    }
    const auto s = datensitzung();
    if (!s || !ptEintragSetzen(*s, m_pers_nr, m_datum, getAuft_Nr->text(), getZkto_Nr->text(), *wert, getText->text(),
                               ArbeitInRbWert))
        return false;
    const bool ok = speichern();
    eintragLeeren();
    getZkto_Nr->setFocus();
    return ok;
}

// Deletes the selected entry by its row number and not by a search for its account, because
// several rows may share an account.
bool vepersta::EintragLoeschen()
{
    if (m_zeile < 0) {
        glMeldung(QStringLiteral("Sie haben keine Position ausgewählt!"));
        return false;
    }
    int typ = -1;
    kontoFormat(getZkto_Nr->text(), &typ);
    if (typ == 1) {
        glMeldung(QStringLiteral("Zeitkonten vom Typ Standard dürfen hier nicht gelöscht werden!"));
        return false;
    }
    const auto s = datensitzung();
    if (!s)
        return false;
    // the selected line's own row, while the entry fields still name it (a refused line empties the account)
    qint64 satz = 0;
    if (m_zeile < m_tag.zeilen.size()) {
        const PtZeile &z = m_tag.zeilen.at(m_zeile);
        // Both sides are padded in the same way, 10 for the account and 30 for the order, since
        // the fields show the numbers trimmed.
        if (code(z.zkto_nr) == code(getZkto_Nr->text()) && code(z.auft_nr, 30) == code(getAuft_Nr->text(), 30))
            satz = z.satz;
    }
    vz::db::Cursor *zw = cursor(QStringLiteral("zeitwert"));
    if (satz == 0 || !zw)
        glMeldung(QStringLiteral("Fehler beim Löschen der Buchung!"));
    else if (const vz::db::Status st = zw->go(satz); !st || !zw->remove())
        glMeldung(QStringLiteral("Fehler beim Löschen der Buchung!"));
    const bool ok = speichern();
    eintragLeeren();
    getZkto_Nr->setFocus();
    return ok;
}

// Moves part of the shown value to another account. The dialog answers through the ToAwKey
// setting, which is emptied before it opens, so that an old answer is not taken for a new one, and
// again after it was read.
bool vepersta::Umbuchen()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    if (getWert->text().trimmed().isEmpty() || getZkto_Nr->text().trimmed().isEmpty())
        return false;
    // Only EintragBearbeiten can switch the button on again, so after a cancelled dialog the line
    // has to be picked once more.
    butUmbuchen->setEnabled(false);
    // Taken in the unit for typing, as the field shows it. The dialog and ptUmbuchen both get this
    // number, and ptUmbuchen also gets stdMin to interpret it.
    const double verfuegbar = glListVal(getWert->text());
    {
        betaumbu dialog(m_pers_nr, m_datum, getZkto_Nr->text(), verfuegbar);
        vz::ui::formRunner().runModal(dialog);
    }
    const auto u = ptUmbuchungLesen(ProjektUmgebung().text(QStringLiteral("ToAwKey")));
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    if (!u)
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    bool ok;
    {
        vz::db::CurrentSessionScope aktuell(s);
        vz::mt::Kontext &k = kontext(*s);
        const bool stdMin = ProjektUmgebung().trimmedFlag(QStringLiteral("VEAUFTFFEingabeInStundenMinuten"));
        ok = ptUmbuchen(k, m_pers_nr, m_datum, getAuft_Nr->text(), getZkto_Nr->text(), verfuegbar, u->zkto_nr, u->wert,
                        getText->text(), stdMin);
    }
    // A refused rebooking is not followed by a save, but the entry fields are emptied in both
    // cases.
    ok = ok && speichern();
    eintragLeeren();
    getZkto_Nr->setFocus();
    return ok;
}

// Switches the standby mark of the entry and saves it at once. Switching on replaces the text with
// the value, its unit and the words, for example a number, "Std" and "Arbeit in Rufbereitschaft";
// switching off empties the text.
bool vepersta::ArbeitInRb()
{
    if (ArbeitInRbWert == 0) {
        ArbeitInRbWert = 1;
        getText->setText(bhFeldBetrag(glListVal(getWert->text()), 8).trimmed() + u' ' + labFormat->text()
                         + QStringLiteral(" Arbeit in Rufbereitschaft"));
        CmdArbRb->setStyleSheet(QStringLiteral("color: red"));
    } else {
        ArbeitInRbWert = 0;
        getText->clear();
        CmdArbRb->setStyleSheet(QString());
    }
    return EintragSpeichern();
}

// There is no calculation of its own here: the day goes through the normal save and is shown as it
// comes back.
bool vepersta::ZeitenRechnen()
{
    if (m_pers_nr.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen eine Person auswählen!"));
        return false;
    }
    const bool ok = Speichern();
    eintragLeeren();
    return ok;
}

// Opens the stamp dialog to insert or delete. The mode "EL", sent by a double-click, lets the slot
// decide: a filled one means delete, an empty one insert.
void vepersta::buchungen(int pnTaste, const QString &pcModus, int pnSlot)
{
    PtStempelModus modus = pcModus == u"L" ? PtStempelModus::Loeschen : PtStempelModus::Einfuegen;
    // Six places, two for the hours, the colon, two for the minutes and one for the day flag. A
    // stamp "08:05" is padded to the same six.
    QString uhr = QStringLiteral("  :   ");
    if (pcModus == u"EL") {
        const QList<QLabel *> &liste = pnTaste == 1 ? labKoBuch : pnTaste == 2 ? labGeBuch : pnTaste == 3 ? labDiBuch : labPaBuch;
        const QString text = pnSlot >= 1 && pnSlot <= liste.size() ? liste.at(pnSlot - 1)->text() : QString();
        if (!text.trimmed().isEmpty()) {
            modus = PtStempelModus::Loeschen;
            uhr = text.leftJustified(6, u' ', true);
        }
    }
    {
        vz::db::CurrentSessionScope aktuell(datensitzung());
        veperstabu dialog(m_pers_nr, m_datum, pnTaste, modus, uhr);
        vz::ui::formRunner().runModal(dialog);
    }
    // speichern passes ltaste on, so the kind of stamp must be set before it. The day is saved and
    // read again however the dialog was closed.
    ltaste = pnTaste;
    speichern();
}

// Writes one field of the person's day plan and works the day out again, all in the buffers.
// Unlike most commands it does not save: it sets the changed flag and opens the discard button, so
// the user can still take the change back.
bool vepersta::tagesplanSetzen(const QString &pcFeld, const QString &pcWert)
{
    const auto s = datensitzung();
    vz::db::Cursor *zpla = cursor(QStringLiteral("zpla"));
    if (!s || !zpla)
        return false;
    vz::db::CurrentSessionScope aktuell(s);
    // The key is the number padded to 10 followed by the date as text. Without the padding the
    // date would move to the left and the row would not be found.
    const auto r = zpla->seek(m_pers_nr + vz::db::xDtos(m_datum), vz::db::SeekMode::Exact, false);
    // An existing row has just this field replaced. A missing one is added with person, day and
    // the field, so each day has its plan row only once something was entered.
    const vz::db::Status st = r.ok() && *r ? zpla->replace(pcFeld, code(pcWert))
                                           : zpla->append({{QStringLiteral("pers_nr"), m_pers_nr},
                                                           {QStringLiteral("datum"), m_datum},
                                                           {pcFeld, code(pcWert)}});
    if (!st)
        return glDatenfehler(st.error()) && false;
    {
        // the day's standard accounts again, in the form's buffers
        vz::mt::Kontext &k = kontext(*s);
        // The calculation is given the alias pers, so that cursor is placed on the person first.
        if (vz::db::Cursor *p = cursor(QStringLiteral("pers")))
            (void)p->seek(m_pers_nr, vz::db::SeekMode::Exact, false);
        mtVorverarbeitung(k, QStringLiteral("pers"), m_pers_nr, m_datum, QStringLiteral("zeitwert"));
    }
    lGeaendert = true;
    lVerwerfenButton = true;
    CursorFuellen();
    Refresh();
    return true;
}

// An empty number is padded to ten blanks like any other, so clearing the field clears the model
// in the plan row.
bool vepersta::setTagesmodell(const QString &pcZtag_nr)
{
    return tagesplanSetzen(QStringLiteral("ztag_nr"), pcZtag_nr);
}

// The standby number is kept in the third special-day field of the same plan row.
bool vepersta::setBereitschaft(const QString &pcRtag_nr)
{
    return tagesplanSetzen(QStringLiteral("zson_nr3"), pcRtag_nr);
}

// Removes the standby and saves at once. The account comes from m_tag.delZkto as last read, so the
// day must have been loaded before.
bool vepersta::BereitschaftLoeschen()
{
    const auto s = datensitzung();
    if (!s || !ptBereitschaftLoeschen(*s, m_pers_nr, m_datum, m_tag.delZkto))
        return false;
    const bool ok = speichern();
    eintragLeeren();
    return ok;
}

// Saves the day first, since the calendar forms work on the same person, and does not open the
// calendar if that fails. The day is read again only when the calendar answers true; a missing
// answer counts as no change.
bool vepersta::Kalender(const QString &pcForm)
{
    if (!speichern())
        return false;
    const auto antwort = vz::kl::oeffneFormWert(pcForm, {m_pers_nr, true, m_datum});
    if (antwort && antwort->toBool())
        CursorFuellen();
    return true;
}
