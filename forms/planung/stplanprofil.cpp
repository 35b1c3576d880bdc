/*
 * Builds a modal dialog for one recurring series, keeps one of four patterns current and passes
 * the input on to be checked and stored. A click on a pattern box goes to musterGeklickt, which
 * notes the letter in m_muster, puts inputs back to their start values and has eingabenFreigeben
 * unlock the row of that pattern. Speichern collects the inputs of all four rows, so m_muster
 * alone tells which of them count. Closing goes through Verlassen, either after a successful store
 * or on cancelling.
 */
#include "forms/planung/stplanprofil.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/planutil/planserie.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// The order of `eintraege` carries meaning: Speichern stores the index plus 1, so inserting or
// moving an entry changes what is stored.
QComboBox *liste(QWidget *eltern, const char *name, const QStringList &eintraege)
{
    auto *c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(eintraege);
    return c;
}

// The lower limit is fixed at 1, so neither an interval nor a day of the month can be entered as
// 0; `bis` is the upper limit.
getspinner *zahl(QWidget *eltern, const char *name, int bis)
{
    auto *s = new getspinner(eltern);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(0);
    s->setRange(1, bis);
    s->setWert(1);
    return s;
}

// Sunday comes first, in step with cboWoTag: index 0 is Sunday and 6 is Saturday, which
// arbeitstageGeklickt relies on to detect a weekend.
const QStringList kWochentage = {QStringLiteral("Sonntag"),    QStringLiteral("Montag"),  QStringLiteral("Dienstag"),
                                 QStringLiteral("Mittwoch"),   QStringLiteral("Donnerstag"),
                                 QStringLiteral("Freitag"),    QStringLiteral("Samstag")};

} // namespace

stplanprofil::stplanprofil(QWidget *parent) : frmbasisform(QStringLiteral("stplanprofil"), parent)
{
    setObjectName(QStringLiteral("stplanprofil"));
    cProgrammname = QStringLiteral("stplanpro");
    setWindowTitle(QStringLiteral("Planung Serie"));
    setModal(true);
    // The form takes the session that is current while it is being constructed, so it has to be
    // created while its opener's session is active.
    datenumgebungImAufrufer(vz::db::currentSession());

    auto text = [this](const QString &t, int x, int y, int breite) {
        auto *l = new labfuehrungstext(t, this);
        l->setGeometry(x, y, breite, 20);
        return l;
    };
    text(QStringLiteral("Profil-Nr"), 10, 12, 90);
    getProfNr = new getnummer(this);
    getProfNr->setObjectName(QStringLiteral("getProfNr"));
    getProfNr->setGeometry(104, 10, 110, 22);
    text(QStringLiteral("Bezeichnung"), 10, 40, 90);
    getBez = new geteingabefeld(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setMaxLength(100);
    getBez->setGeometry(104, 38, 360, 22);

    // Creates the tick box and title of one pattern row and hands both back through the
    // references. The handler copies the pointer after it has been assigned, so it stays usable
    // once this lambda has returned. `clicked` does not fire for setChecked, so musterGeklickt can
    // set the boxes without calling itself.
    auto zeile = [this, &text](const char *name, const QString &titel, int y, QCheckBox *&box, QLabel *&lab) {
        box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(10, y, 20, 22);
        lab = text(titel, 32, y + 1, 70);
        text(QStringLiteral("Alle"), 104, y + 1, 30);
        connect(box, &QCheckBox::clicked, this, [this, box](bool an) { musterGeklickt(box, an); });
    };
    zeile("chkTage", QStringLiteral("Tage"), 74, chkTage, labTage);
    spnTaAlle = zahl(this, "spnTaAlle", 31);
    spnTaAlle->setGeometry(136, 74, 50, 22);
    text(QStringLiteral("Tage"), 192, 75, 40);
    zeile("chkWochen", QStringLiteral("Wochen"), 102, chkWochen, labWochen);
    spnWoSerie = zahl(this, "spnWoSerie", 52);
    spnWoSerie->setGeometry(136, 102, 50, 22);
    text(QStringLiteral("Wochen"), 192, 103, 50);
    cboWoTag = liste(this, "cboWoTag",
                     {QStringLiteral("Sonntags"), QStringLiteral("Montags"), QStringLiteral("Dienstags"),
                      QStringLiteral("Mittwochs"), QStringLiteral("Donnerstags"), QStringLiteral("Freitags"),
                      QStringLiteral("Samstags")});
    cboWoTag->setGeometry(246, 102, 120, 22);
    zeile("chkMonate", QStringLiteral("Monate"), 130, chkMonate, labMonate);
    spnMoSerie = zahl(this, "spnMoSerie", 12);
    spnMoSerie->setGeometry(136, 130, 50, 22);
    text(QStringLiteral("Monate, jeden"), 192, 131, 90);
    cboMoWoNr = liste(this, "cboMoWoNr",
                      {QStringLiteral("ersten"), QStringLiteral("zweiten"), QStringLiteral("dritten"),
                       QStringLiteral("vierten"), QStringLiteral("letzten")});
    cboMoWoNr->setGeometry(284, 130, 80, 22);
    cboMoWoTag = liste(this, "cboMoWoTag", kWochentage);
    cboMoWoTag->setGeometry(370, 130, 100, 22);
    zeile("chkJahre", QStringLiteral("Jahre"), 158, chkJahre, labJahre);
    spnJaSerie = zahl(this, "spnJaSerie", 10);
    spnJaSerie->setGeometry(136, 158, 50, 22);
    text(QStringLiteral("Jahre, am"), 192, 159, 60);
    spnJaTag = zahl(this, "spnJaTag", 31);
    spnJaTag->setGeometry(256, 158, 50, 22);
    text(QStringLiteral("."), 308, 159, 8);
    cboJaMonat = liste(this, "cboJaMonat",
                       {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
                        QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"),
                        QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("Oktober"),
                        QStringLiteral("November"), QStringLiteral("Dezember")});
    cboJaMonat->setGeometry(318, 158, 110, 22);

    text(QStringLiteral("Beginn:"), 10, 194, 60);
    getBeginn = new getdatumkalender(this);
    getBeginn->setObjectName(QStringLiteral("getBeginn"));
    getBeginn->setGeometry(72, 192, 120, 24);
    text(QStringLiteral("Ende:"), 210, 194, 40);
    getEnde = new getdatumkalender(this);
    getEnde->setObjectName(QStringLiteral("getEnde"));
    getEnde->setGeometry(252, 192, 120, 24);
    chkArbTage = new QCheckBox(QStringLiteral("gilt nur an Arbeitstagen"), this);
    chkArbTage->setObjectName(QStringLiteral("chkArbTage"));
    chkArbTage->setGeometry(10, 224, 220, 22);
    connect(chkArbTage, &QCheckBox::clicked, this, [this](bool an) { arbeitstageGeklickt(an); });

    butSpeichern = new cmdbutton(this);
    butSpeichern->setObjectName(QStringLiteral("butSpeichern"));
    butSpeichern->setCaption(QStringLiteral("\\<Speichern"));
    butSpeichern->setGeometry(260, 256, 100, 26);
    butSpeichern->setClick([this](bool) { Speichern(); });
    butAbbrechen = new cmdbutton(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setCaption(QStringLiteral("Abbrechen"));
    butAbbrechen->setGeometry(366, 256, 100, 26);
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    resize(480, 292);
}

stplanprofil::~stplanprofil() = default;

bool stplanprofil::Init()
{
    if (!frmbasisform::Init())
        return false;
    getProfNr->setEnabled(true);
    getProfNr->setText(QString());
    chkArbTage->setChecked(false);
    getBeginn->getDatum->setDatum(vz::Clock::today());
    getEnde->getDatum->setDatum(vz::Clock::today());
    chkTage->setChecked(true);
    // setChecked emits no `clicked`, so musterGeklickt does not run here. Box, letter and unlocked
    // row have to be brought into step by hand.
    m_muster = QStringLiteral("T");
    eingabenFreigeben(chkTage);
    // This choice holds until a pattern box is ticked; musterGeklickt then puts the list back to
    // index 0, Sunday.
    cboMoWoTag->setCurrentIndex(1); // "Montag" at opening
    // Speichern tests the same status again, so it also refuses when it is called without the
    // button.
    butSpeichern->setEnabled(nStatus == 2);
    return true;
}

// Unlocks the inputs of the row that belongs to `box` and locks those of the other rows. With
// nullptr no row matches, so all of them are locked.
void stplanprofil::eingabenFreigeben(QCheckBox *box)
{
    const QList<std::pair<QCheckBox *, QList<QWidget *>>> zeilen = {
        {chkTage, {labTage, spnTaAlle}},
        {chkWochen, {labWochen, spnWoSerie, cboWoTag}},
        {chkMonate, {labMonate, spnMoSerie, cboMoWoNr, cboMoWoTag}},
        {chkJahre, {labJahre, spnJaSerie, spnJaTag, cboJaMonat}},
    };
    for (const auto &[b, eingaben] : zeilen)
        for (QWidget *w : eingaben)
            w->setEnabled(b == box);
}

// `an` is the state after the click. Ticking one box unticks the others, much like radio buttons,
// except that the current one can be unticked; Speichern then still uses the letter last noted.
void stplanprofil::musterGeklickt(QCheckBox *box, bool an)
{
    if (!an) {
        // the ticked box clicked again: every input off, the pattern stays
        eingabenFreigeben(nullptr);
        return;
    }
    for (QCheckBox *b : {chkTage, chkWochen, chkMonate, chkJahre})
        b->setChecked(b == box);
    m_muster = box == chkTage ? QStringLiteral("T")
               : box == chkWochen ? QStringLiteral("W")
               : box == chkMonate ? QStringLiteral("M")
                                  : QStringLiteral("J");
    for (getspinner *s : {spnTaAlle, spnMoSerie, spnJaSerie, spnJaTag})
        s->setWert(1);
    for (QComboBox *c : {cboWoTag, cboMoWoNr, cboMoWoTag, cboJaMonat})
        c->setCurrentIndex(0);
    eingabenFreigeben(box);
    // A monthly series has to start on the first of a month, so the begin is moved there: on 17
    // May it becomes 1 May. The other patterns leave the date as it is.
    if (box == chkMonate) {
        const QDate heute = vz::Clock::today();
        getBeginn->getDatum->setDatum(QDate(heute.year(), heute.month(), 1));
    }
}

// Gives a reminder at the moment the flag is ticked; the tick is kept and no value is altered.
// Daily and yearly patterns have no weekday to look at, so they pass without a message.
void stplanprofil::arbeitstageGeklickt(bool an)
{
    if (!an)
        return;
    const auto wochenende = [](const QComboBox *c) { return c->currentIndex() == 0 || c->currentIndex() == 6; };
    QComboBox *liste = nullptr;
    // Only the list of the current pattern counts. With pattern W and "Samstags" (index 6) the
    // focus goes to cboWoTag, while a Sunday standing in cboMoWoTag is ignored.
    if (m_muster == u"W" && wochenende(cboWoTag))
        liste = cboWoTag;
    else if (m_muster == u"M" && wochenende(cboMoWoTag))
        liste = cboMoWoTag;
    if (!liste)
        return;
    glMeldung(QStringLiteral("Bitte einen Arbeitstag auswählen"));
    liste->setFocus(Qt::OtherFocusReason);
}

bool stplanprofil::Speichern()
{
    if (nStatus != 2)
        return false;
    vz::plan::Planprofil p;
    // Trimmed and upper-cased, " ab1 " becomes "AB1". The message for a taken number is compared
    // further down using this same spelling.
    p.prof_nr = getProfNr->text().trimmed().toUpper();
    p.bez = getBez->text();
    p.muster = m_muster;
    p.taAlle = int(spnTaAlle->value());
    p.woSerie = int(spnWoSerie->value());
    // The lists count from 0 and the profile from 1: "Montags" at index 1 becomes 2, "letzten" at
    // index 4 becomes 5 and "Dezember" at index 11 becomes 12.
    p.woTag = cboWoTag->currentIndex() + 1;
    p.moSerie = int(spnMoSerie->value());
    p.moWoNr = cboMoWoNr->currentIndex() + 1;
    p.moWoTag = cboMoWoTag->currentIndex() + 1;
    p.jaSerie = int(spnJaSerie->value());
    p.jaTag = int(spnJaTag->value());
    p.jaMonat = cboJaMonat->currentIndex() + 1;
    p.vonDat = getBeginn->getDatum->datum();
    p.bisDat = getEnde->getDatum->datum();
    p.arbTage = chkArbTage->isChecked();
    const QList<vz::plan::Profilfehler> fehler = vz::plan::planProfilPruefen(p);
    // All problems found are shown one after the other before the save is refused, and the input
    // stays in place for correction.
    for (const vz::plan::Profilfehler &f : fehler) {
        vz::ui::transientText().showAndWait(f.meldung);
        if (f.feld == u"vondat")
            getBeginn->getDatum->setFocus(Qt::OtherFocusReason);
    }
    if (!fehler.isEmpty())
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    if (const vz::db::Status st = vz::plan::plan_ProfilSpeichern(*s, p); !st) {
        // A taken number is recognised by comparing the message text, so the wording must come
        // from planProfilVergeben on both sides; any other error is reported without moving the
        // focus.
        const bool vergeben = st.error().text == vz::plan::planProfilVergeben(p.prof_nr);
        glSpeicherfehlerMelden(st.error());
        if (vergeben)
            getProfNr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Verlassen();
    return true;
}

void stplanprofil::Abbrechen()
{
    Verlassen();
}

void stplanprofilAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stplanprofil"), [](const QVariantList &) {
        // The form lives on the stack of this call, so it exists only until runModal returns. The
        // arguments are not used.
        stplanprofil f;
        vz::ui::formRunner().runModal(f);
    });
}
