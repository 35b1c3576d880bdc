/*
 * Edits the plans of one order: a list on top, a mask for one plan below. kurzplanZeile turns the
 * values of a plan into cells, pictures and a colour; listboxfuellen fills the list with them, and
 * the hidden last cell carries the key that maskefuellen and markiertePlaene read back. cModus and
 * cPlan_nr tell whether the mask holds a new plan or a stored one, and speichern writes
 * accordingly. Speichern, Drucken and Anlagen go through speichern first, whereas Termin and
 * Status change the marked rows and Loeschen the plan in the mask.
 */
#include "forms/planung/beplankost.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/textbausteine.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/planutil/plandialoge.h"
#include "programs/planutil/planmaske.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

using vz::db::Query;
using vz::db::RowValues;
using vz::db::Session;

namespace {

// Environment slot through which the opened dialogs hand back their answer; ergebnisLesen reads
// and empties it.
const QString kToAwKey = QStringLiteral("toawkey");
const QString kTerminLeer = QStringLiteral("Es ist kein Termin hinterlegt. \r\n\r\n Wollen Sie die Disposition dennoch "
                                           "speichern?\r\n");

// The six budgets in the order of the mask.
const char *const kBudgets[6] = {"epersplanbg", "efuhrplanbg", "emasplanbg", "ematplanbg", "efesplanbg", "efreplanbg"};

// Formats a number with the given picture, drops the blanks around it and puts two blanks behind
// it.
QString links(double wert, QStringView bild)
{
    return mtZahlbild(wert, bild).trimmed() + QStringLiteral("  ");
}

void beschriftung(QWidget *form, const QString &text, int x, int y, int breite = 110)
{
    auto *l = new labfuehrungstext(text, form);
    l->setGeometry(x, y + 3, breite, 18);
}

// A number field: the value with two decimals and the decimal comma, then
// the unit of its picture ("Std", "€"); read back with glListVal.
QLineEdit *zahlfeld(QWidget *form, const char *name, const QString &einheit, int x, int y, int breite)
{
    auto *f = new QLineEdit(form);
    f->setObjectName(QString::fromLatin1(name));
    // The unit is kept as a property because zahlZeigen takes it from the field, so it has to be
    // set before the first zahlZeigen call below.
    f->setProperty("einheit", einheit);
    f->setAlignment(Qt::AlignRight);
    f->setGeometry(x, y, breite, 22);
    Plankosten::zahlZeigen(f, 0);
    return f;
}

cmdbutton *knopf(QWidget *form, const char *name, const QString &caption, const QString &tip, int x, int y,
                 std::function<void()> tun)
{
    auto *b = new cmdbutton(form);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    b->setClick([tun = std::move(tun)](bool) { tun(); });
    b->setGeometry(x, y, 100, 28);
    return b;
}

// Takes the answer of a dialog out of the shared slot. Emptying it at once keeps an old answer
// from being taken for that of the next dialog, for instance when Status is opened after Termin
// and then cancelled.
QString ergebnisLesen()
{
    const QString r = ProjektUmgebung().text(kToAwKey);
    ProjektUmgebung().set(kToAwKey, QString());
    return r;
}

} // namespace

// Works on values alone, without session or widget. The current day comes in as a parameter, so
// one fill of the list judges all rows by the same day. The order of the cells is the column order
// of oleListe; the first three stay empty because listboxfuellen puts pictures there.
KurzplanZeile kurzplanZeile(const KurzplanWerte &w, const QDate &heute)
{
    KurzplanZeile z;
    // A found name is cut to 15 characters, so number "12" with "Grünfläche mähen Nord" gives "12
    // Grünfläche mähe". A number without a record is kept and followed by 15 blanks.
    QString aart;
    if (!w.aart_nr.trimmed().isEmpty())
        aart = w.aart_nr.trimmed() + u' '
               + (w.aartBez ? w.aartBez->left(15) : QString(15, u' '));
    // No number leaves the cell empty, a found person shows the name, and a number without a
    // record shows as "17 -----".
    QString person;
    if (!w.anpers_nr.trimmed().isEmpty())
        person = w.personName ? *w.personName : w.anpers_nr.trimmed() + QStringLiteral(" -----");
    // The key stands last: the order number fills the first 20 characters and the plan number
    // follows. The other methods cut the key at that position.
    z.zellen = {QString(),
                QString(),
                QString(),
                w.bisplandat.isValid() ? w.bisplandat.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                links(w.plananzstd, u"###.##"),
                glMemofilter(w.text.left(250)),
                aart,
                links(w.menge, u"###,###.##"),
                QString(),
                links(w.budgetSumme, u"###,###.##"),
                vz::db::trimRight(w.user_name),
                person,
                vz::plan::planSchluessel(w.auft_nr, w.plan_nr)};
    // The picture number is not the status number: status 7 shows picture 8 and status 9 picture
    // 2, and a status other than 1, 7 or 9 gets 0.
    z.statusBild = w.planstatus == 1 ? 1 : w.planstatus == 7 ? 8 : w.planstatus == 9 ? 2 : 0;
    z.anlageBild = w.anlage ? 4 : 0;
    // A plan counts as late from the day after its date: one dated the 10th gets picture 5 on the
    // 11th, not yet on the 10th. Plans with status 9 or without a date are left out.
    z.terminBild = w.bisplandat.isValid() && w.bisplandat < heute && w.planstatus != 9 ? 5 : 0;
    // A priority without a case, such as 2, leaves farbe unset, and listboxfuellen then sets no
    // colour for the row.
    switch (w.wichtig) {
    case 0: z.farbe = QColor(131, 139, 139); break;
    case 1: z.farbe = QColor(0, 0, 0); break;
    case 3: z.farbe = QColor(255, 0, 0); break;
    default: break;
    }
    // Built from the finished cells, so the date at index 3 and the filtered text at index 5 must
    // keep their places in the list above.
    z.tooltip = z.zellen.at(3) + u' ' + z.zellen.at(5);
    return z;
}

// Builds the widgets; the data is read in Init. poHaupt may be null: the cast then yields no
// session and the form uses the current one. m_haupt is kept because Init copies two labels from
// it.
Plankosten::Plankosten(QObject *poHaupt, const QString &pcAuft_nr, QWidget *parent)
    : frmbasisform(QStringLiteral("beplankost"), parent), auft_nr(pcAuft_nr), m_haupt(poHaupt)
{
    setObjectName(QStringLiteral("beplankost"));
    setWindowTitle(QStringLiteral("Planung Auftrag (KURZ)"));
    setModal(true);
    cProgrammname = QStringLiteral("beplankost");
    std::shared_ptr<Session> sitzung;
    if (auto *daten = dynamic_cast<glFormDaten *>(poHaupt))
        sitzung = daten->datensitzung();
    datenumgebungImAufrufer(sitzung ? sitzung : vz::db::currentSession());

    labAuft_nr = new QLabel(this);
    labAuft_nr->setObjectName(QStringLiteral("labAuft_nr"));
    labAuft_nr->setGeometry(10, 8, 160, 20);
    labAuftText = new QLabel(this);
    labAuftText->setObjectName(QStringLiteral("labAuftText"));
    labAuftText->setGeometry(175, 8, 620, 20);
    beschriftung(this, QStringLiteral("Planung Nr.:"), 10, 32, 80);
    labPlan_nr = new QLabel(QStringLiteral("0"), this);
    labPlan_nr->setObjectName(QStringLiteral("labPlan_nr"));
    labPlan_nr->setGeometry(95, 35, 60, 18);
    labModus = new QLabel(QStringLiteral("NEU"), this);
    labModus->setObjectName(QStringLiteral("labModus"));
    labModus->setStyleSheet(QStringLiteral("color: red"));
    labModus->setGeometry(160, 35, 100, 18);

    oleListe = new olelistbox(this);
    oleListe->setObjectName(QStringLiteral("oleListe"));
    oleListe->setColumnCount(13);
    // Width 0 hides columns 9 and 13. The last one holds the row key, so it must stay filled
    // although it is not seen.
    oleListe->setColumnWidths(QStringLiteral("20,20,20,75,55,250,120,70,0,80,110,130,0"));
    oleListe->setMultiSelect(true);
    oleListe->setGeometry(10, 58, 790, 200);
    // a click, a double click, Enter and the arrow keys load the row
    connect(oleListe, &olelistbox::Click, this, [this] { maskefuellen(); });
    connect(oleListe, &olelistbox::DblClick, this, [this] { maskefuellen(); });
    connect(oleListe, &olelistbox::Change, this, [this] { maskefuellen(); });
    chkErledigt = new QCheckBox(QStringLiteral("erledigte anzeigen"), this);
    chkErledigt->setObjectName(QStringLiteral("chkErledigt"));
    chkErledigt->setFocusPolicy(Qt::NoFocus);
    chkErledigt->setGeometry(10, 262, 160, 20);
    // Toggling has to read the plans again, since finished ones are dropped while the list is
    // filled and are not kept aside.
    connect(chkErledigt, &QCheckBox::toggled, this, [this] { listboxfuellen(); });

    int y = 290;
    beschriftung(this, QStringLiteral(" Termin "), 10, y);
    getTermin = new getdatumkalender(this);
    getTermin->setObjectName(QStringLiteral("getTermin"));
    getTermin->setGeometry(125, y, 130, 22);
    beschriftung(this, QStringLiteral("Dauer"), 270, y, 50);
    getDauer = zahlfeld(this, "getDauer", QStringLiteral("Std"), 320, y, 90);
    // The typed text is parsed, put through glTimeExact and written back with two decimals and the
    // unit. setText does not emit editingFinished, so the handler does not trigger itself.
    connect(getDauer, &QLineEdit::editingFinished, this, [this] {
        zahlZeigen(getDauer, glTimeExact(zahlLesen(getDauer)));
    });
    y += 28;
    beschriftung(this, QStringLiteral(" Tätigkeit "), 10, y);
    getAart = vz::kl::suchenErzeugen(QStringLiteral("suchenaart"), this);
    getAart->setObjectName(QStringLiteral("getAart"));
    getAart->setGeometry(125, y, 290, 22);
    // The search field's own handling runs first, and only a found activity goes on to set unit
    // and quantity. Its result is passed on unchanged.
    getAart->eigenesKlicken = [this](int modus) {
        const bool gefunden = getAart->klassenKlicken(modus);
        if (gefunden)
            aartGefunden();
        return gefunden;
    };
    beschriftung(this, QStringLiteral(" Menge "), 425, y, 60);
    getMenge = zahlfeld(this, "getMenge", QString(), 490, y, 110);
    getMenge->setMaxLength(15);
    // Starts locked; aartGefunden opens it for an activity whose unit is not 0.
    getMenge->setEnabled(false);
    beschriftung(this, QStringLiteral(" Einheit "), 610, y, 60);
    getcboEinheit = new getcboeinheit(this);
    getcboEinheit->setObjectName(QStringLiteral("getcboEinheit"));
    getcboEinheit->setEnabled(false);
    getcboEinheit->setGeometry(675, y, 125, 22);
    y += 28;
    beschriftung(this, QStringLiteral(" Text "), 10, y);
    txtText = new QPlainTextEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->setGeometry(125, y, 675, 60);
    vz::kl::textbausteineAnbieten(txtText, [this] { textbausteine(); });
    y += 66;
    beschriftung(this, QStringLiteral("Verantwortlicher MItarbeiter"), 10, y, 190);
    getPers = vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this);
    getPers->setObjectName(QStringLiteral("getPers"));
    getPers->setGeometry(200, y, 240, 22);
    beschriftung(this, QStringLiteral("Vertreter"), 450, y, 65);
    getPers2 = vz::kl::suchenErzeugen(QStringLiteral("suchenpers"), this);
    getPers2->setObjectName(QStringLiteral("getPers2"));
    getPers2->setGeometry(520, y, 280, 22);
    y += 28;
    auto *labOrt = new labfuehrungstext(QStringLiteral("Hiweise zur Durchführung /Einsatz-Ort"), this);
    labOrt->setWordWrap(true);
    labOrt->setGeometry(10, y, 112, 48);
    txtEinsatzort = new QPlainTextEdit(this);
    txtEinsatzort->setObjectName(QStringLiteral("txtEinsatzort"));
    txtEinsatzort->setToolTip(QStringLiteral("Einsatzort / Hinweise zur Ausführung"));
    txtEinsatzort->setGeometry(125, y, 675, 48);
    y += 54;
    beschriftung(this, QStringLiteral("Priorität"), 10, y);
    cboWichtig = new getcombobox(this);
    cboWichtig->setObjectName(QStringLiteral("cboWichtig"));
    cboWichtig->setSpaltenbreiten(QStringLiteral("100,0"));
    cboWichtig->setGebundeneSpalte(2);
    cboWichtig->setWertAlsZahl(true);
    // Pairs of text and number. The bound second column supplies the value, so "Hoch" is stored as
    // 3; there is no entry for 2.
    cboWichtig->setWerteliste(QStringLiteral("Niedrig,0,Normal,1,Hoch,3"));
    cboWichtig->setToolTip(QStringLiteral("Priorität auswählen"));
    cboWichtig->setGeometry(125, y, 120, 22);
    chkFolgejahr = new QCheckBox(QStringLiteral("Folgejahr"), this);
    chkFolgejahr->setObjectName(QStringLiteral("chkFolgejahr"));
    chkFolgejahr->setFocusPolicy(Qt::NoFocus);
    chkFolgejahr->setToolTip(QStringLiteral("Diese Planung wird beim Jahreswechsel in die Folgejahre übernommen."));
    chkFolgejahr->setGeometry(260, y, 100, 22);
    y += 30;
    beschriftung(this, QStringLiteral(" Kalkulation "), 10, y);
    const char *const namen[6] = {"getPersonen", "getFahrzeuge", "getMaschinen", "getMaterial", "getFestpreise",
                                  "getFremdrechnung"};
    const QString titel[6] = {QStringLiteral("Personen"), QStringLiteral("Fahrzeuge"), QStringLiteral("Maschinen"),
                              QStringLiteral("Material"), QString(), QStringLiteral("Fremdrechnung")};
    // Places the fields in two rows of three. For i = 4 this gives x = 125 + 1 * 225 = 350 and the
    // second row at y + 26. The order of the names has to match kBudgets, because the fields are
    // filled and saved by index.
    for (int i = 0; i < 6; ++i) {
        const int x = 125 + (i % 3) * 225, zy = y + (i / 3) * 26;
        if (!titel[i].isEmpty())
            beschriftung(this, titel[i], x, zy, 95);
        getBudget[i] = zahlfeld(this, namen[i], QStringLiteral("€"), x + 97, zy, 113);
        // Init unlocks these fields when the installation check for PlanAbschlussFrage holds;
        // otherwise they only display the stored amounts.
        getBudget[i]->setEnabled(false);
    }
    y += 56;
    beschriftung(this, QStringLiteral("Rest-Budget"), 10, y);
    getRest = zahlfeld(this, "getRest", QStringLiteral("€"), 125, y, 140);
    getRest->setEnabled(false);
    beschriftung(this, QStringLiteral("Rest-Budget"), 280, y, 85);
    getRestMat = zahlfeld(this, "getRestMat", QStringLiteral("€"), 370, y, 140);
    getRestMat->setEnabled(false);

    y += 34;
    butSpeichern = knopf(this, "butSpeichern", QStringLiteral("\\<Speichern"), QStringLiteral("Speichern"), 10, y,
                         [this] { Speichern(); });
    butNeu = knopf(this, "butNeu", QStringLiteral("\\<Neu"), QStringLiteral("Maske löschen für neue Planung"), 115, y,
                   [this] { Neu(); });
    butDrucken = knopf(this, "butDrucken", QStringLiteral("\\<Drucken"), QStringLiteral("Speicherung und Drucken"),
                       220, y, [this] { Drucken(); });
    butLoeschen = knopf(this, "butLoeschen", QStringLiteral("\\<Löschen"), QStringLiteral("Löschen Planung"), 325, y,
                        [this] { Loeschen(); });
    butTermin = knopf(this, "butTermin", QStringLiteral("\\<Termin"),
                      QStringLiteral("Eintragen neuer Ausfürhungstermin für markierte, nicht erledgite Planungen "),
                      430, y, [this] { Termin(); });
    butStatus = knopf(this, "butStatus", QStringLiteral("Stat\\<us"), QStringLiteral("Status ändern"), 535, y,
                      [this] { Status(); });
    butAnlagen = knopf(this, "butAnlagen", QStringLiteral("\\<Anlagen"), QStringLiteral("Anlagen bearbeiten"), 640,
                       y, [this] { Anlagen(); });
    // No stored plan is loaded yet; maskefuellen enables the button once a row has been read.
    butAnlagen->setEnabled(false);
    butAbbrechen = knopf(this, "butAbbrechen", QStringLiteral("A\\<bbrechen"), QString(), 700, y + 34,
                         [this] { Abbrechen(); });
    resize(810, y + 72);
}

Plankosten::~Plankosten() = default;

// Writes the value in German notation and appends the unit if the field has one: 1234.5 with "€"
// becomes "1.234,50 €". zahlLesen passes this whole text, unit included, to glListVal.
void Plankosten::zahlZeigen(QLineEdit *feld, double wert)
{
    const QString einheit = feld->property("einheit").toString();
    feld->setText(QLocale(QLocale::German, QLocale::Germany).toString(wert, 'f', 2)
                  + (einheit.isEmpty() ? QString() : u' ' + einheit));
}

double Plankosten::zahlLesen(const QLineEdit *feld)
{
    return glListVal(feld->text());
}

// Opens the cursors that the session lacks and notes each one right after opening, so that Unload
// closes these and leaves the opener's alone. A cursor that is already there is used as it is,
// with the order and buffering it was opened with.
bool Plankosten::tabellenOeffnen()
{
    auto s = datensitzung();
    if (!s)
        return false;
    struct T {
        const char *tabelle, *tag;
        bool gepuffert;
    };
    // the plan tables as the plan forms open them; the text blocks and the
    // devices of the web mirror where the opener lacks them
    static const T tabellen[] = {{"auftplan", "auftplan_1", true}, {"auftanla", "auftanla_1", true},
                                 {"auftplar", "auftplar_1", true}, {"auft", "auft_1", true},
                                 {"teba", "teba_1", false},         {"mob_unit", nullptr, false}};
    for (const T &t : tabellen) {
        const QString alias = QString::fromLatin1(t.tabelle);
        if (s->cursor(alias))
            continue;
        vz::db::CursorOptions o;
        // mob_unit has no tag and is opened with the default options. teba is ordered but
        // unbuffered; the four plan and order tables get table buffering.
        if (t.tag)
            o = vz::db::CursorOptions::ordered(QString::fromLatin1(t.tag),
                                               t.gepuffert ? vz::db::Buffering::Table : vz::db::Buffering::None);
        auto c = s->use(alias, alias, o);
        if (!c) {
            glDatenfehler(c.error());
            return false;
        }
        m_eigeneTabellen.append(alias);
    }
    return true;
}

// An order without a header record is no error: the method returns true and m_kopf keeps its
// initial values. Only a failed query refuses the opening. The values read here prefill new plans,
// and the address and cost fields go into each saved plan.
bool Plankosten::kopfLesen()
{
    auto s = datensitzung();
    auto r = s->query(Query(QStringLiteral("SELECT \"auft_text\", \"aart_nr\", \"einsatzort\", \"orts_nr\", \"stra_nr\", "
                                           "\"obje_nr\", \"kost_nr\", \"firm_nr\", \"typ\" FROM {auftkopf} WHERE "
                                           "\"auft_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                            {vz::db::trimRight(auft_nr)}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty())
        return true;
    const auto &z = r->rows.first();
    m_kopf.text = z.value(0).toString();
    m_kopf.aart_nr = vz::db::trimRight(z.value(1).toString());
    m_kopf.einsatzort = z.value(2).toString().trimmed();
    // Taken over unconverted, unlike its neighbours, and written the same way by speichern.
    m_kopf.orts_nr = z.value(3);
    m_kopf.stra_nr = vz::db::trimRight(z.value(4).toString());
    m_kopf.obje_nr = vz::db::trimRight(z.value(5).toString());
    m_kopf.kost_nr = vz::db::trimRight(z.value(6).toString());
    m_kopf.firm_nr = vz::db::trimRight(z.value(7).toString());
    m_kopf.typ = z.value(8).toBool();
    return true;
}

// Session, tables and header come first, because maskeinit prefills the mask from m_kopf. Each of
// these steps, like plan_TempPlanCreate below, can refuse the opening by returning false.
bool Plankosten::Init()
{
    if (!frmbasisform::Init())
        return false;
    auto s = datensitzung();
    if (!s || !tabellenOeffnen() || !kopfLesen())
        return false;
    labAuft_nr->setText(auft_nr.trimmed());
    labAuftText->setText(glMemofilter(m_kopf.text.left(250)));
    getcboEinheit->listeLesen();
    if (const vz::db::Status st = plan_TempPlanCreate(*s); !st) {
        glDatenfehler(st.error());
        return false;
    }
    listboxfuellen();
    maskeinit();
    if (vz::istInstallation(vz::Installation::PlanAbschlussFrage)) {
        for (auto *b : getBudget)
            b->setEnabled(true);
        // The remaining budgets are not calculated here but copied from the labels of the same
        // names on the opener. A label that is missing there leaves the field at 0,00. The copy is
        // made once, at opening, and speichern does not store these two values.
        if (!m_kopf.typ && m_haupt) {
            auto rest = [this](const char *name, QLineEdit *ziel) {
                if (auto *l = m_haupt->findChild<QLabel *>(QString::fromLatin1(name)))
                    zahlZeigen(ziel, glListVal(l->text()));
            };
            rest("getRest", getRest);
            rest("getRestMat", getRestMat);
        }
    }
    // Read once here; Status passes it on to plan_StatusSetzen.
    AnfrageErledigen = vz::istInstallation(vz::Installation::PlanAnfrageErledigen);
    // butNeu is not in this list because it only resets the mask and stores nothing.
    if (nStatus == 1)
        for (auto *b : {butSpeichern, butDrucken, butLoeschen, butTermin, butStatus, butAnlagen})
            b->setEnabled(false);
    return true;
}

void Plankosten::Unload()
{
    // Closes just the cursors noted by tabellenOeffnen, since the session may belong to the
    // opener. Clearing the names keeps a second call from closing them again.
    if (auto s = datensitzung())
        for (const QString &alias : std::as_const(m_eigeneTabellen))
            s->close(alias);
    m_eigeneTabellen.clear();
    frmbasisform::Unload();
}

// ------------------------------------------------------------ the list

void Plankosten::listboxfuellen()
{
    // Rebuilds list, tooltips and selection from the database. The list is cleared before the
    // query runs, so after a failed query it is empty.
    auto s = datensitzung();
    if (!s)
        return;
    const int vorher = oleListe->ListIndex();
    // The selection is remembered by key and not by row number, because new, deleted or filtered
    // plans shift the rows.
    const QString vorherSchluessel = vorher >= 0 ? oleListe->CellText(vorher, 13) : QString();
    oleListe->ClearList();
    m_tipps.clear();
    oleListe->setToolTip(QString());
    // The subqueries use MIN and COUNT so that each plan yields one row even if its number occurs
    // several times in aart or pers, where a join would multiply it. The counts tell a missing
    // record from one with an empty name.
    auto r = s->query(Query(
        QStringLiteral(
            "SELECT p.\"plan_nr\", p.\"planstatus\", p.\"wichtig\", p.\"bisplandat\", p.\"plananzstd\", p.\"text\", "
            "p.\"aart_nr\", (SELECT MIN(a.\"bez\") FROM {aart} a WHERE a.\"aart_nr\" = p.\"aart_nr\"), "
            "(SELECT COUNT(*) FROM {aart} a WHERE a.\"aart_nr\" = p.\"aart_nr\"), p.\"menge\", "
            "p.\"epersplanbg\", p.\"efuhrplanbg\", p.\"emasplanbg\", p.\"ematplanbg\", p.\"efesplanbg\", "
            "p.\"efreplanbg\", p.\"user_name\", p.\"anpers_nr\", "
            "(SELECT MIN(e.\"name1\") FROM {pers} e WHERE e.\"pers_nr\" = p.\"anpers_nr\"), "
            "(SELECT MIN(e.\"name2\") FROM {pers} e WHERE e.\"pers_nr\" = p.\"anpers_nr\"), "
            "(SELECT COUNT(*) FROM {pers} e WHERE e.\"pers_nr\" = p.\"anpers_nr\"), "
            "(SELECT COUNT(*) FROM {auftanla} n WHERE n.\"auft_nr\" = p.\"auft_nr\" AND n.\"plan_nr\" = p.\"plan_nr\") "
            "FROM {auftplan} p WHERE p.\"auft_nr\" = ? ORDER BY p.\"plan_nr\""),
        {vz::db::trimRight(auft_nr)}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    const QDate heute = vz::Clock::today();
    const QString brk = olelistbox::breakchar();
    for (const auto &z : r->rows) {
        KurzplanWerte w;
        w.auft_nr = auft_nr;
        w.plan_nr = z.value(0).toInt();
        w.planstatus = z.value(1).toInt();
        // Finished plans are skipped before anything is added to the list or to m_tipps, so both
        // keep the same index.
        if (w.planstatus == 9 && !chkErledigt->isChecked())
            continue;
        w.wichtig = z.value(2).toInt();
        w.bisplandat = z.value(3).toDate();
        w.plananzstd = z.value(4).toDouble();
        w.text = z.value(5).toString();
        w.aart_nr = z.value(6).toString();
        // Only a count above 0 sets the name; left unset, it tells kurzplanZeile that the record
        // is missing.
        if (z.value(8).toInt() > 0)
            w.aartBez = z.value(7).toString();
        w.menge = z.value(9).toDouble();
        // Columns 10 to 15 are the six budgets, from epersplanbg to efreplanbg. Amounts of 100 and
        // 50 with four zeros add up to 150 in the list.
        for (int i = 10; i <= 15; ++i)
            w.budgetSumme += z.value(i).toDouble();
        w.user_name = z.value(16).toString();
        w.anpers_nr = z.value(17).toString();
        if (z.value(20).toInt() > 0)
            w.personName = z.value(18).toString().trimmed() + QStringLiteral(", ") + z.value(19).toString().trimmed();
        w.anlage = z.value(21).toInt() > 0;
        const KurzplanZeile k = kurzplanZeile(w, heute);
        const int i = oleListe->AddItem(k.zellen.join(brk));
        oleListe->setCellPicture(i, 1, k.statusBild);
        oleListe->setCellPicture(i, 2, k.anlageBild);
        oleListe->setCellPicture(i, 3, k.terminBild);
        if (k.farbe)
            oleListe->setListForeColor(i, *k.farbe);
        m_tipps.append(k.tooltip);
    }
    // If the plan is no longer listed, for instance because it was finished and the box is not
    // ticked, no row is selected again.
    if (!vorherSchluessel.isEmpty())
        for (int i = 0; i < oleListe->ListCount(); ++i)
            if (oleListe->CellText(i, 13) == vorherSchluessel) {
                oleListe->setListIndex(i);
                oleListe->setToolTip(m_tipps.value(i));
                break;
            }
}

// The plan number starts at position 20 of the hidden key, so a key ending in "    12" gives 12.
// The order number is left out because the rows belong to one order, and the callers add auft_nr
// themselves.
QList<int> Plankosten::markiertePlaene() const
{
    QList<int> out;
    for (int i = 0; i < oleListe->ListCount(); ++i)
        if (oleListe->ListSelect(i))
            out.append(oleListe->CellText(i, 13).mid(20).trimmed().toInt());
    return out;
}

// ------------------------------------------------------------ the mask

void Plankosten::maskefuellen()
{
    // Loads the current row into the mask and switches to editing. The record is read afresh by
    // its key, since the cells of the list hold only shortened and formatted text. Without a
    // current row nothing happens.
    const int zeile = oleListe->ListIndex();
    auto s = datensitzung();
    if (zeile < 0 || !s)
        return;
    // the list's tooltip shows the current row's end day and text
    oleListe->setToolTip(m_tipps.value(zeile));
    const QString schluessel = oleListe->CellText(zeile, 13);
    const int plan = schluessel.mid(20).trimmed().toInt();
    auto r = s->query(Query(QStringLiteral("SELECT \"aart_nr\", \"menge\", \"einheit\", \"text\", \"anpers_nr\", "
                                           "\"anpers_nr2\", \"bisplandat\", \"plananzstd\", \"epersplanbg\", "
                                           "\"efuhrplanbg\", \"emasplanbg\", \"ematplanbg\", \"efesplanbg\", "
                                           "\"efreplanbg\", \"einsatzort\", \"wichtig\", \"folgejahr\" FROM {auftplan} "
                                           "WHERE \"auft_nr\" = ? AND \"plan_nr\" = ?"),
                            {vz::db::trimRight(schluessel.left(20)), plan}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // The plan may have been deleted since the list was filled. Mode, plan number and mask then
    // stay as they were.
    if (r->rows.isEmpty())
        return;
    const auto &z = r->rows.first();
    cModus = QStringLiteral("B");
    labModus->setText(QStringLiteral("Bearbeiten"));
    // From here on auft_nr holds the 20 characters of the key, and the queries strip trailing
    // blanks again with trimRight. cPlan_nr keeps its leading blanks, as in "    12", and is
    // trimmed wherever it is converted to a number.
    auft_nr = schluessel.left(20);
    cPlan_nr = schluessel.mid(20, 6);
    labPlan_nr->setText(cPlan_nr);
    getAart->setSchluessel(vz::db::trimRight(z.value(0).toString()));
    zahlZeigen(getMenge, z.value(1).toDouble());
    getcboEinheit->setWert(z.value(2).toInt());
    txtText->setPlainText(z.value(3).toString());
    getPers->setSchluessel(vz::db::trimRight(z.value(4).toString()));
    getPers2->setSchluessel(vz::db::trimRight(z.value(5).toString()));
    getTermin->getDatum->setDatum(z.value(6).toDate());
    zahlZeigen(getDauer, z.value(7).toDouble());
    // Columns 8 to 13 follow the order of getBudget. A column inserted before them in the SELECT
    // would shift this offset and the fixed indexes below.
    for (int i = 0; i < 6; ++i)
        zahlZeigen(getBudget[i], z.value(8 + i).toDouble());
    txtEinsatzort->setPlainText(z.value(14).toString());
    cboWichtig->setWert(z.value(15).toInt());
    chkFolgejahr->setChecked(z.value(16).toBool());
    butAnlagen->setEnabled(nStatus != 1);
}

// Prepares the mask for a new plan, with today as date, activity and place from the order header,
// and priority 1 (Normal). The empty cPlan_nr makes Loeschen refuse. cModus has to be set along
// with it, since speichern decides by cModus alone whether it creates a plan.
void Plankosten::maskeinit()
{
    cModus = QStringLiteral("N");
    labModus->setText(QStringLiteral("NEU"));
    cPlan_nr.clear();
    labPlan_nr->setText(QStringLiteral("0"));
    getTermin->getDatum->setDatum(vz::Clock::today());
    zahlZeigen(getDauer, 0.0);
    getAart->setSchluessel(m_kopf.aart_nr);
    zahlZeigen(getMenge, 0.0);
    getcboEinheit->setWert(0);
    txtText->clear();
    for (auto *b : getBudget)
        zahlZeigen(b, 0.0);
    cboWichtig->setWert(1);
    chkFolgejahr->setChecked(false);
    txtEinsatzort->setPlainText(m_kopf.einsatzort);
    getTermin->getDatum->setFocus();
}

// Returns the unit of an activity, or 0 when the number is empty, unknown or cannot be read. If
// several records share the number, the one with the lowest vz_recno counts.
int Plankosten::aartEinheit(const QString &aart)
{
    auto s = datensitzung();
    if (!s || aart.isEmpty())
        return 0;
    auto r = s->query(Query(QStringLiteral("SELECT \"einheit\" FROM {aart} WHERE \"aart_nr\" = ? ORDER BY \"vz_recno\" "
                                           "LIMIT 1"),
                            {aart}));
    return r && !r->rows.isEmpty() ? r->rows.first().value(0).toInt() : 0;
}

// The unit decides whether a quantity can be entered. An activity with unit 3 opens getMenge and
// selects 3; one with unit 0 locks the field and resets both, so that the quantity of the previous
// activity is not saved with it.
void Plankosten::aartGefunden()
{
    const int einheit = aartEinheit(getAart->schluesselText().trimmed());
    getMenge->setEnabled(einheit != 0);
    if (einheit != 0) {
        getcboEinheit->setWert(einheit);
    } else {
        zahlZeigen(getMenge, 0.0);
        getcboEinheit->setWert(0);
    }
}

void Plankosten::textbausteine()
{
    // No result leaves the text untouched. Otherwise the returned text replaces the whole content,
    // which was handed in as its starting point.
    if (auto s = datensitzung())
        if (auto text = vz::kl::textbausteineAnhaengen(*s, txtText->toPlainText()))
            txtText->setPlainText(*text);
}

// ------------------------------------------------------------ storing

bool Plankosten::speichern()
{
    // Stores the mask and shows its own messages, so callers just stop on false. The mode is left
    // alone: after a new plan cModus is still "N", and the caller must reset the mask, as
    // Speichern does, or switch to "B", as Anlagen does. Otherwise the next save would create a
    // second plan.
    auto s = datensitzung();
    if (!s)
        return false;
    const QDate termin = getTermin->getDatum->datum();
    // A missing date is accepted after the question. A refusal leads back to the date field before
    // anything has been written.
    if (!termin.isValid() && !glFrageJN(kTerminLeer, false)) {
        getTermin->getDatum->setFocus();
        return false;
    }
    const bool neu = cModus != u"B";
    const int plan = cPlan_nr.trimmed().toInt();
    // Start and end get the same day, as the mask has a single date. Address and cost fields come
    // from the header read at opening, not from the mask.
    RowValues w{{QStringLiteral("auft_nr"), auft_nr},
                {QStringLiteral("plan_nr"), neu ? 0 : plan},
                {QStringLiteral("vonplandat"), termin},
                {QStringLiteral("bisplandat"), termin},
                {QStringLiteral("plananzstd"), zahlLesen(getDauer)},
                {QStringLiteral("text"), txtText->toPlainText()},
                {QStringLiteral("einheit"), getcboEinheit->wert().toInt()},
                {QStringLiteral("menge"), zahlLesen(getMenge)},
                {QStringLiteral("orts_nr"), m_kopf.orts_nr},
                {QStringLiteral("stra_nr"), m_kopf.stra_nr},
                {QStringLiteral("obje_nr"), m_kopf.obje_nr},
                {QStringLiteral("kost_nr"), m_kopf.kost_nr},
                {QStringLiteral("firm_nr"), m_kopf.firm_nr},
                {QStringLiteral("einsatzort"), txtEinsatzort->toPlainText()},
                {QStringLiteral("aart_nr"), getAart->schluesselText().trimmed()},
                {QStringLiteral("anpers_nr"), getPers->schluesselText().trimmed()},
                {QStringLiteral("anpers_nr2"), getPers2->schluesselText().trimmed()},
                {QStringLiteral("wichtig"), cboWichtig->wert().toInt()},
                {QStringLiteral("folgejahr"), chkFolgejahr->isChecked()}};
    // The amounts are written even while the fields are locked, so a stored plan gets back what
    // maskefuellen showed, in two decimals.
    for (int i = 0; i < 6; ++i)
        w.insert(QString::fromLatin1(kBudgets[i]), zahlLesen(getBudget[i]));
    auto nr = plan_MaskeSpeichern(*s, neu, auft_nr, plan, w);
    if (!nr) {
        glSpeicherfehlerMelden(nr.error());
        return false;
    }
    // The number 0 is not a database error but means that the plan no longer exists. The mask
    // stays filled.
    if (*nr == 0) {
        glMeldung(planNichtMehrVorhanden(auft_nr, plan));
        return false;
    }
    // A new plan takes its number from the result, padded to six characters: 12 becomes "    12",
    // the form that maskefuellen cuts from the key. The answer slot is emptied so that nothing
    // left in it is later read as the answer of a dialog.
    if (neu) {
        ergebnisLesen();
        cPlan_nr = QString::number(*nr).rightJustified(6, u' ');
    }
    labPlan_nr->setText(cPlan_nr);
    glspeichern();
    return true;
}

void Plankosten::Speichern()
{
    // After a refused save the entries remain for correction. The list is refilled before the mask
    // is reset, so the mask ends up ready for a new plan even though listboxfuellen selects the
    // old row again.
    if (!speichern())
        return;
    listboxfuellen();
    maskeinit();
}

void Plankosten::Neu()
{
    maskeinit();
}

void Plankosten::Drucken()
{
    // Saving comes first because a new plan has no number until then, and the report key below
    // needs one.
    if (!speichern())
        return;
    if (cPlan_nr.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte übernhemen Sie die Planung, die gedruckt werden soll!"));
        return;
    }
    auto &env = ProjektUmgebung();
    const QString karte = env.text(QStringLiteral("AuftragskarteDispo")).trimmed();
    if (!karte.isEmpty()) {
        env.set(QStringLiteral("toRepoKey"), karte);
        // The search key is "DISP", then the order number in 20 characters and the plan number
        // behind it. Both slots are filled just for the bhReport call and emptied right after it.
        env.set(QStringLiteral("toRepoSeek"),
                QStringLiteral("DISP") + vz::plan::planSchluessel(auft_nr, cPlan_nr.trimmed().toInt()));
        bhReport();
        env.set(QStringLiteral("toRepoKey"), QString());
        env.set(QStringLiteral("toRepoSeek"), QString());
    } else {
        glMeldung(QStringLiteral("Es ist kein Standardauftragszettel in den Einstellungen hinterlegt!"));
    }
    // Runs with or without a configured sheet, because the plan has been stored in either case.
    listboxfuellen();
    maskeinit();
}

void Plankosten::Loeschen()
{
    auto s = datensitzung();
    if (!s)
        return;
    // The plan in the mask is deleted, not the marked rows. An empty number means that the mask
    // holds a plan that has not been stored.
    if (cPlan_nr.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte übernhemen Sie die Planung, die gelöscht werden soll!"));
        return;
    }
    if (!glFrageJN(QStringLiteral("Sollen die Plandaten tatsächlich gelöscht werden?"), false))
        return;
    // attachments, material lines and the plan in one level; the web copy
    // leaves the devices after the commit
    if (const vz::db::Status st = plan_Loeschen(*s, {{auft_nr, cPlan_nr.trimmed().toInt()}}); !st) {
        glSpeicherfehlerMelden(st.error());
        return;
    }
    // The mask must not go on holding the deleted number, since a save in mode "B" would look for
    // a plan that is gone.
    maskeinit();
    listboxfuellen();
}

void Plankosten::Termin()
{
    auto s = datensitzung();
    if (!s)
        return;
    vz::kl::oeffneForm(QStringLiteral("veauftplte"));
    // There are three outcomes: an error is reported, an empty value ends without a change, and a
    // pair of dates is applied.
    const auto termin = vz::plan::planTerminLesen(ergebnisLesen());
    if (!termin) {
        glSpeicherfehlerMelden(termin.error());
        return;
    }
    if (!termin->has_value())
        return;
    const QDate von = (*termin)->von;
    const QDate bis = (*termin)->bis;
    QList<vz::plan::Plan> plaene;
    // The marked rows count here, whatever plan the mask shows. They all get the same dates in one
    // call, and without a marked row nothing is written.
    for (int p : markiertePlaene())
        plaene.append({auft_nr, p});
    if (plaene.isEmpty())
        return;
    if (const vz::db::Status st = plan_TermineSetzen(*s, plaene, von, bis); !st) {
        glSpeicherfehlerMelden(st.error());
        return;
    }
    listboxfuellen();
}

void Plankosten::Status()
{
    auto s = datensitzung();
    if (!s)
        return;
    vz::kl::oeffneForm(QStringLiteral("veauftplab"));
    // An empty or non-numeric answer converts to 0, which counts as no choice.
    const int status = ergebnisLesen().trimmed().toInt();
    if (status == 0)
        return;
    QList<vz::plan::Plan> plaene;
    for (int p : markiertePlaene())
        plaene.append({auft_nr, p});
    if (plaene.isEmpty())
        return;
    if (const vz::db::Status st = plan_StatusSetzen(*s, plaene, status, AnfrageErledigen); !st) {
        glSpeicherfehlerMelden(st.error());
        return;
    }
    // The refill applies the filter again, so plans just set to 9 disappear unless finished ones
    // are shown.
    listboxfuellen();
}

void Plankosten::Anlagen()
{
    // Attachments are filed under a plan number, so the plan is stored first; a refused save opens
    // nothing.
    if (!speichern())
        return;
    // The plan now exists, so the next save has to update it instead of creating another.
    cModus = QStringLiteral("B");
    labModus->setText(QStringLiteral("Bearbeiten"));
    vz::kl::oeffneForm(QStringLiteral("veanlagen"),
                       {QStringLiteral("AUFTANFRPLAN"), true, auft_nr, cPlan_nr.trimmed().toInt()});
    // The refill counts the attachments again and so updates the picture in the second column.
    listboxfuellen();
}

void Plankosten::Abbrechen()
{
    Verlassen();
}

void beplankostAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("bePlanKost"), [](const QVariantList &a) {
        // The form is a local object and lives until runModal has returned. Missing arguments give
        // a null card and an empty order number, because value() returns an invalid QVariant
        // beyond the end of the list.
        Plankosten form(a.value(0).value<QObject *>(), a.value(1).toString());
        vz::ui::formRunner().runModal(form);
    });
}
