/*
 * The part of a booking mask that lists the vehicles and machines of a booking and edits one line
 * at a time in the row of fields below the list. Rows live in the mask's draft: opening a line
 * copies its staged values into the fields, taking it over stages them again, and the list is then
 * rebuilt from the draft. In between, amounts pass through a value struct that is read from the
 * fields, calculated and shown again. The record number of the opened row, the new-or-change flag
 * and the last rates read tie these steps together. In the plan variant only vehicle and hours are
 * kept.
 */
#include "klassen/buchen/vebuchfuma.h"

#include "klassen/buchen/listenteilhilfen.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vz::kl {

using vz::buch::Fahrzeugwerte;
using vz::buch::Staging;
using vz::db::RowValues;

namespace {

const QString kAuswaehlen = QStringLiteral("Sie müssen ein/e Fahrzeug/Maschine auswählen !");
const QString kOeffnenOhneWahl = QStringLiteral("Sie müssen ein/e Fahrzeug/Maschine auswählen!");
const QString kGebucht = QStringLiteral("Diese/s Fahrzeug/Maschine haben Sie bereits gebucht!");
const QString kNichtGefunden = QStringLiteral("Dieser Datensatz kann in der temporären Tabelle nicht gefunden werden");
const QString kLoeschenOhneWahl = QStringLiteral("Sie haben kein/e Fahrzeug/Maschine ausgewählt !");
// List columns count from 1 and the row key is the last one, so this number is also the column in
// which MaskeFuellen looks up the key. The same holds for kPlanSpalten; a column added behind the
// key would break opening a line.
constexpr int kSpalten = 10;
constexpr int kPlanSpalten = 5; // the plan variant: kind, number, name, hours, key

// The ten columns of a list entry.
QStringList spalten(const QString &satzart, const QString &fumaNr, const QString &name, const Fahrzeugwerte &w,
                    const QString &schluessel)
{
    // The order must match the titles and widths set in the constructor. Columns 9 and 10, billing
    // kind and key, have width 0: they are carried along but not shown.
    return {vz::buch::schluesselfeld(satzart, 1),
            vz::buch::schluesselfeld(fumaNr, 20),
            name,
            listenbild(w.std, "###.##"),
            listenbild(w.stdsatz, "###.##"),
            listenbild(w.km, "###.##"),
            listenbild(w.kmsatz, "###.##"),
            listenbild(w.gesamt, "##,###.##") + u' ',
            QString::number(w.verrArt),
            schluessel};
}

// Reads only the stored values of a staged row. Which of the hours and km fields are enabled is
// not stored; MaskeFuellen derives that from the billing kind afterwards.
Fahrzeugwerte zeilenwerte(const RowValues &r)
{
    Fahrzeugwerte w;
    w.verrArt = r.value(QStringLiteral("pauschal")).toInt();
    w.std = r.value(QStringLiteral("anzstd")).toDouble();
    w.km = r.value(QStringLiteral("km")).toDouble();
    w.stdsatz = r.value(QStringLiteral("estdsatz")).toDouble();
    w.kmsatz = r.value(QStringLiteral("ekmsatz")).toDouble();
    w.gesamt = r.value(QStringLiteral("egesamtbg")).toDouble();
    return w;
}

} // namespace

// The plan variant is settled here: columns, click behaviour and hidden fields are fixed once,
// while the later methods ask the mask again on each call. The mask's answer must therefore stay
// the same for the life of this part.
vebuchfuma::vebuchfuma(vebuchmaske &maske) : QWidget(&maske), m_maske(maske)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(kSpalten);
    const QStringList titel{QStringLiteral("Art"),  QStringLiteral("FZG/Maschine"), QStringLiteral("Bezeichnung"),
                            QStringLiteral("Std"),  QStringLiteral("Std-Satz"),     QStringLiteral("Km"),
                            QStringLiteral("Km-Satz"), QStringLiteral("Gesamt"),    QStringLiteral("Verr.-Art"),
                            QString()};
    for (int i = 0; i < titel.size(); ++i)
        oleListbox->setColumnText(i + 1, titel.at(i));
    oleListbox->setColumnWidths(QStringLiteral("30,110,200,60,60,60,60,80,0,0"));
    connect(oleListbox, &olelistbox::DblClick, this, [this] { MaskeFuellen(); });
    if (m_maske.plan()) { // five columns; a single click opens the entry too
        oleListbox->setColumnCount(kPlanSpalten);
        for (int i = 0; i < kPlanSpalten; ++i)
            oleListbox->setColumnText(i + 1, QStringList{QStringLiteral("Art"), QStringLiteral("FZG/Maschine"),
                                                         QStringLiteral("Bezeichnung"), QStringLiteral("Dauer"),
                                                         QString()}.at(i));
        oleListbox->setColumnWidths(QStringLiteral("30,110,200,60,0"));
        connect(oleListbox, &olelistbox::Click, this, [this] { MaskeFuellen(); });
    }
    v->addWidget(oleListbox);

    auto *reihe = new QWidget(this);
    auto *h = new QHBoxLayout(reihe);
    h->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> nurLive; // what the plan variant lacks
    labFuma = new labfuehrungstext(QStringLiteral("FZG/Maschine"), reihe);
    labFuma->setObjectName(QStringLiteral("labFuma"));
    nurLive.append(labFuma);
    h->addWidget(labFuma);
    getFuma_Nr = suchenErzeugen(QStringLiteral("suchenfuma"), reihe);
    getFuma_Nr->setObjectName(QStringLiteral("getFuma_Nr"));
    getFuma_Nr->pflichtfeld = true;
    getFuma_Nr->setEigenschaft(QStringLiteral("satzart"), QStringLiteral("A"));
    // The search field's own pick runs first; only when it succeeds are the vehicle's checks and
    // rates run, and their result becomes the result of the pick.
    getFuma_Nr->eigenesKlicken = [this](int modus) {
        if (!getFuma_Nr->klassenKlicken(modus))
            return false;
        return fahrzeugGewaehlt();
    };
    h->addWidget(getFuma_Nr);
    nurLive.append(new labfuehrungstext(QStringLiteral("Verr.-Art"), reihe));
    h->addWidget(nurLive.last());
    getcboVerrArt = new getcombobox(reihe);
    getcboVerrArt->setObjectName(QStringLiteral("getcboVerrArt"));
    getcboVerrArt->setWertAlsZahl(true);
    getcboVerrArt->setSpaltenbreiten(QStringLiteral("80,0"));
    // The second column has width 0 and is the bound one, so the field's value is the number.
    // These numbers go into `pauschal` as they are, and MaskeFuellen relies on 2 meaning hours
    // without km and 3 meaning km without hours.
    getcboVerrArt->setZeilen({{QStringLiteral("Pauschal"), 1},
                              {QStringLiteral("Stunden"), 2},
                              {QStringLiteral("Km"), 3},
                              {QStringLiteral("Std+Km"), 4}});
    getcboVerrArt->setGebundeneSpalte(2);
    getcboVerrArt->setWert(2);
    connect(getcboVerrArt, &getcombobox::bestaetigt, this, [this] { verrArtGewaehlt(); });
    h->addWidget(getcboVerrArt);
    QHash<QString, labfuehrungstext *> labels;
    // Makes one amount field starting at zero. A label is made only when a text is given, and is
    // kept under the field's name so that the plan variant can recaption or hide it further down.
    auto betragsfeld = [&](const char *name, const char *label) {
        if (label) {
            labels.insert(QString::fromLatin1(name), new labfuehrungstext(QString::fromUtf8(label), reihe));
            h->addWidget(labels.value(QString::fromLatin1(name)));
        }
        auto *f = new getbetrag(reihe);
        f->setObjectName(QString::fromLatin1(name));
        f->setWert(0.0);
        h->addWidget(f);
        return f;
    };
    getStd = betragsfeld("getStd", "Std");
    getKm = betragsfeld("getKm", "Km");
    getStdSatz = betragsfeld("getStdSatz", nullptr);
    getKmSatz = betragsfeld("getKmSatz", nullptr);
    getGesamt = betragsfeld("getGesamt", nullptr);
    for (getbetrag *f : {getStd, getKm})
        connect(f, &geteingabefeld::bestaetigt, this, [this] { betragNeu(); });
    // Rates can be typed only when the setting is exactly "1". The total stays locked in any case
    // because it is calculated. zeigen later switches only the hours and km fields, so these three
    // settings last.
    const bool satzAendern = ProjektUmgebung().text(QStringLiteral("StdSatzÄndern")) == u"1";
    getStdSatz->setEnabled(satzAendern);
    getKmSatz->setEnabled(satzAendern);
    getGesamt->setEnabled(false);
    labWartung = new labfuehrungstext(QStringLiteral("Wartung"), reihe);
    labWartung->setObjectName(QStringLiteral("labWartung"));
    labWartung->setVisible(false);
    h->addWidget(labWartung);
    butUebVerLoe = new butuebverloe(reihe);
    butUebVerLoe->setObjectName(QStringLiteral("butUebVerLoe"));
    butUebVerLoe->cmdUebernehmen->setClick([this](bool) { uebernehmen(); });
    butUebVerLoe->cmdVerwerfen->setClick([this](bool) { verwerfen(); });
    butUebVerLoe->cmdLoeschen->setClick([this](bool) {
        loeschen();
        neuModus();
    });
    h->addWidget(butUebVerLoe);
    if (m_maske.plan()) {
        // vehicles with their hours only ("Dauer"): no billing kind, km, rates or total
        labels.value(QStringLiteral("getStd"))->setCaption(QStringLiteral("Dauer"));
        nurLive << getcboVerrArt << getKm << labels.value(QStringLiteral("getKm")) << getStdSatz << getKmSatz;
        fehltImPlan(nurLive);
        Cmdsuchen1 = teamknopf(reihe, QStringLiteral("totefmawneu"));
        h->addWidget(Cmdsuchen1);
    }
    v->addWidget(reihe);
    // Comes last because it sets the buttons of butUebVerLoe, which must exist by then.
    neuModus();
}

// Restricts the part to one kind. A blank kind makes the search use "A" but leaves m_satzart
// empty, which ListboxFuellen takes as no filter. With "F", only rows whose `satzart` is F stay in
// the list. The kind is stored trimmed because it is compared with trimmed values.
void vebuchfuma::setSatzart(const QString &art, const QString &label)
{
    m_satzart = art.trimmed();
    getFuma_Nr->setEigenschaft(QStringLiteral("satzart"), m_satzart.isEmpty() ? QStringLiteral("A") : m_satzart);
    labFuma->setCaption(label);
    ListboxFuellen();
}

void vebuchfuma::fahrzeugFreigeben(bool frei)
{
    getFuma_Nr->SetAll(QStringLiteral("Enabled"), frei);
    getFuma_Nr->setEnabled(frei);
}

QWidget *vebuchfuma::schluesselfeld() { return getFuma_Nr->textfeld(); }

// The kind comes from the search field's own kind entry, not from m_satzart, so it follows the
// vehicle being entered even when the part is not restricted. Without such an entry it is empty.
QString vebuchfuma::satzart() const
{
    return getFuma_Nr->artfeld() ? getFuma_Nr->artfeld()->wert().toString().trimmed() : QString();
}

// Searches the displayed list, not the draft, so the list must be up to date when this is asked.
// Rows staged as deleted are not in the list and may be booked again. Both sides are trimmed
// because the cells hold fixed-width key fields. Rows count from 0, columns from 1.
bool vebuchfuma::schonGebucht(const QString &art, const QString &fumaNr) const
{
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->CellText(i, 1).trimmed() == art.trimmed()
            && oleListbox->CellText(i, 2).trimmed() == fumaNr.trimmed())
            return true;
    return false;
}

// m_neu decides what uebernehmen does: true stages a new row, false works on the opened row
// m_satz. The row number itself is not reset here; MaskeLoeschen does that.
void vebuchfuma::neuModus()
{
    m_neu = true;
    zeilenknoepfeModus(*butUebVerLoe, true, m_maske.plan() ? 0 : 4, false);
}

void vebuchfuma::aendernModus()
{
    m_neu = false;
    zeilenknoepfeModus(*butUebVerLoe, false, m_maske.plan() ? 0 : 4, dispositionFakturiert(m_maske.entwurf()));
}

// Takes a snapshot of the fields for the calculations and is the counterpart of zeigen. The
// enabled state of hours and km travels along as flags because zeigen sets it again from the same
// struct. The default hours are passed on only when vorgabeJeVerrechnungsart is set.
Fahrzeugwerte vebuchfuma::eingabe() const
{
    Fahrzeugwerte w;
    w.verrArt = getcboVerrArt->wert().toInt();
    w.std = getStd->wert().toDouble();
    w.km = getKm->wert().toDouble();
    w.stdsatz = getStdSatz->wert().toDouble();
    w.kmsatz = getKmSatz->wert().toDouble();
    w.gesamt = getGesamt->wert().toDouble();
    w.stdAktiv = getStd->isEnabled();
    w.kmAktiv = getKm->isEnabled();
    w.pauschalEineStunde = pauschalEineStunde;
    if (vorgabeJeVerrechnungsart)
        w.stundenvorgabe = vorgabeStunden;
    return w;
}

void vebuchfuma::zeigen(const Fahrzeugwerte &w)
{
    getcboVerrArt->setWert(w.verrArt);
    getStd->setWert(w.std);
    getKm->setWert(w.km);
    getStdSatz->setWert(w.stdsatz);
    getKmSatz->setWert(w.kmsatz);
    getGesamt->setWert(w.gesamt);
    getStd->setEnabled(w.stdAktiv);
    getKm->setEnabled(w.kmAktiv);
}

// Looks up the entered vehicle by kind (1 place) and number (20 places). When it is not found, the
// result carries just kind and number and fmgpNr is left untouched, so callers start with an empty
// string there.
vz::buch::Fahrzeugstamm vebuchfuma::stamm(QString *fmgpNr) const
{
    vz::buch::Fahrzeugstamm s;
    s.satzart = satzart();
    s.fuma_nr = getFuma_Nr->schluesselText();
    if (!getFuma_Nr->suchenIn(QStringLiteral("fuma"), QStringLiteral("fuma_1"),
                              vz::buch::schluesselfeld(s.satzart, 1) + vz::buch::schluesselfeld(s.fuma_nr, 20)))
        return s;
    const vz::db::Cursor *c = getFuma_Nr->cursor(QStringLiteral("fuma"));
    auto n = [c](const char *f) { return c->value(QString::fromLatin1(f)).toInt(); };
    s.verart1_in = n("verart1_in");
    s.verart2_in = n("verart2_in");
    s.verart1_ex = n("verart1_ex");
    s.verart2_ex = n("verart2_ex");
    s.vkdat = c->value(QStringLiteral("vkdat")).toDate();
    if (fmgpNr)
        *fmgpNr = c->value(QStringLiteral("fmgp_nr")).toString();
    return s;
}

// Works out rates and default billing kind from the order's `wiesatz` (0 without an order row),
// the activity's `fmsatz2`, the vehicle's master data and the booking date. The default kind
// replaces the one in the field; a caller that wants to keep the clerk's choice has to put it
// back, as verrArtGewaehlt does.
void vebuchfuma::stdsatzermitteln()
{
    const vz::db::Cursor *auft = m_maske.entwurf().cursor(Staging::Auft);
    const int wiesatz = auft && auft->onRow() ? auft->value(QStringLiteral("wiesatz")).toInt() : 0;
    bool fmsatz2 = false;
    const QString aart = m_maske.werte().cAart_Nr;
    if (!aart.trimmed().isEmpty() && getFuma_Nr->suchenIn(QStringLiteral("aart"), QStringLiteral("aart_1"), aart))
        fmsatz2 = getFuma_Nr->cursor(QStringLiteral("aart"))->value(QStringLiteral("fmsatz2")).toBool();
    const vz::buch::Fahrzeugvorgabe v = vz::buch::fahrzeugvorgabe(wiesatz, fmsatz2, stamm(), m_maske.werte().dDispDat);
    FumaSatz = v.satz;
    m_satzGelesen = true;
    Fahrzeugwerte w = eingabe();
    w.verrArt = v.verrArt;
    vz::buch::verrechnungsartAnwenden(w, FumaSatz);
    zeigen(w);
}

// Checks a picked vehicle and fills in its rates; false rejects the pick. With abgangAblehnen a
// vehicle that is gone is refused and its number cleared, otherwise a sale is merely reported and
// the checks go on.
bool vebuchfuma::fahrzeugGewaehlt()
{
    const QString nr = getFuma_Nr->schluesselText();
    if (nr.trimmed().isEmpty())
        return false;
    if (abgangAblehnen) {
        // Without a valid booking date the check is made against today.
        const QDate tag = m_maske.werte().dDispDat.isValid() ? m_maske.werte().dDispDat : vz::Clock::today();
        if (const QString meldung = vz::buch::abgangsmeldung(stamm(), tag); !meldung.isEmpty()) {
            // no rates of a vehicle gone
            glMeldung(meldung);
            getFuma_Nr->schluesselLeeren();
            getFuma_Nr->Refresh();
            return false;
        }
    } else if (const QString meldung = vz::buch::verkaufsmeldung(stamm(), m_maske.werte().dDispDat);
               !meldung.isEmpty()) {
        // the sale warns only: the vehicle's own rates are looked up all the same
        glMeldung(meldung);
    }
    if ((m_neu || nr.trimmed() != m_offenNr) && schonGebucht(satzart(), nr)) {
        glMeldung(kGebucht);
        return false;
    }
    if (m_maske.plan()) { // no rates: the hours in whole minutes
        getStd->setWert(glTimeExact(getStd->wert().toDouble()));
        return true;
    }
    // The rates must be read before the amount is calculated, since betragNeu works with FumaSatz.
    stdsatzermitteln();
    betragNeu();
    return true;
}

void vebuchfuma::verrArtGewaehlt()
{
    if (!m_satzGelesen && !getFuma_Nr->schluesselText().trimmed().isEmpty()) {
        // an opened line: the rates of the vehicle are read now, the chosen kind stays
        const int art = getcboVerrArt->wert().toInt();
        stdsatzermitteln();
        getcboVerrArt->setWert(art);
    }
    // The fields are read again here so that the restored choice counts. If the vehicle's default
    // is 2 and the clerk picked 3, stdsatzermitteln has put 2 into the field, the line above has
    // set it back to 3, and the calculation runs with 3.
    Fahrzeugwerte w = eingabe();
    vz::buch::verrechnungsartAnwenden(w, FumaSatz);
    zeigen(w);
}

void vebuchfuma::betragNeu()
{
    if (m_maske.plan()) { // the hours in whole minutes, no total
        getStd->setWert(glTimeExact(getStd->wert().toDouble()));
        return;
    }
    Fahrzeugwerte w = eingabe();
    vz::buch::betragRechnen(w, FumaSatz);
    zeigen(w);
}

// Rebuilds the list from the staged rows. It is emptied first, so when the draft cannot be read
// the message is shown and the list stays empty.
void vebuchfuma::ListboxFuellen()
{
    oleListbox->ClearList();
    const auto werte = m_maske.entwurf().werte();
    if (!werte) {
        glMeldung(werte.error().text);
        return;
    }
    vz::db::Cursor *fumaTab = nullptr;
    for (const vz::buch::Entwurfszeile &z : werte->fuma) {
        // Deleted rows stay in the draft with their state and are only left out here. List
        // positions therefore do not match draft positions, and each entry carries its row key.
        if (z.zustand == vz::buch::zustand::Geloescht)
            continue;
        const QString art = z.text("satzart");
        if (!m_satzart.isEmpty() && art.trimmed() != m_satzart)
            continue;
        const QString nr = z.text("fuma_nr");
        QString name;
        // A vehicle without a master record is still listed, with an empty name.
        if (getFuma_Nr->suchenIn(QStringLiteral("fuma"), QStringLiteral("fuma_1"),
                                 vz::buch::schluesselfeld(art, 1) + vz::buch::schluesselfeld(nr, 20))) {
            fumaTab = getFuma_Nr->cursor(QStringLiteral("fuma"));
            name = fumaTab->value(QStringLiteral("bez1")).toString().trimmed() + u' '
                   + fumaTab->value(QStringLiteral("bez2")).toString().trimmed();
        }
        const QString schluessel = vz::buch::zeilenschluessel(vz::buch::Listenteil::Fahrzeuge, z.werte);
        if (m_maske.plan())
            oleListbox->AddItem(QStringList{vz::buch::schluesselfeld(art, 1), vz::buch::schluesselfeld(nr, 20), name,
                                            listenbild(z.zahl("anzstd"), "###.##"), schluessel}
                                    .join(olelistbox::breakchar()));
        else
            oleListbox->AddItem(spalten(art, nr, name, zeilenwerte(z.werte), schluessel).join(olelistbox::breakchar()));
    }
    butUebVerLoe->cmdUebernehmen->setEnabled(!dispositionFakturiert(m_maske.entwurf()));
}

// Empties the entry fields and returns to entering a new line: billing kind back to hours, vehicle
// field unlocked, no opened row. With m_satz at 0, loeschen refuses until a line is opened again.
void vebuchfuma::MaskeLoeschen()
{
    getFuma_Nr->schluesselLeeren();
    getFuma_Nr->setSchluessel(QString(20, u' '));
    getFuma_Nr->Refresh();
    getcboVerrArt->setWert(2);
    for (getbetrag *f : {getStd, getKm, getStdSatz, getKmSatz, getGesamt})
        f->setWert(0.0);
    // Must follow the loop, which has just set the hours to zero along with the other amounts.
    getStd->setWert(vorgabeStunden);
    labWartung->setVisible(false);
    fahrzeugFreigeben(true);
    m_satz = 0;
    neuModus();
}

// Opens the selected line by its key, not by its position. If the second of three staged rows is
// deleted, list row 1 is the third staged row, and only the key finds it.
void vebuchfuma::MaskeFuellen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0 || zeile >= oleListbox->ListCount()) {
        glMeldung(kOeffnenOhneWahl);
        return;
    }
    const QString schluessel = oleListbox->CellText(zeile, m_maske.plan() ? kPlanSpalten : kSpalten);
    const auto werte = m_maske.entwurf().werte();
    // Points into `werte` and is valid only in this call; what later steps need, the record
    // number, is copied into m_satz. A draft that cannot be read ends in the same message as a
    // missing row.
    const vz::buch::Entwurfszeile *gefunden =
        werte ? gestagteZeile(werte->fuma, vz::buch::Listenteil::Fahrzeuge, schluessel) : nullptr;
    if (!gefunden) {
        glMeldung(kNichtGefunden);
        return;
    }
    // the line opens with its staged values; the rates are read only when
    // the clerk picks a billing kind
    m_satz = gefunden->satz;
    if (getFuma_Nr->artfeld())
        getFuma_Nr->artfeld()->setWert(gefunden->text("satzart"));
    getFuma_Nr->setSchluessel(gefunden->text("fuma_nr"));
    getFuma_Nr->Refresh();
    if (m_maske.plan()) { // number, kind and hours; no rates
        getStd->setWert(gefunden->zahl("anzstd"));
        aendernModus();
        fahrzeugFreigeben(false);
        return;
    }
    // Drops the rates of the vehicle handled before, so they cannot flow into this line, and keeps
    // the staged standby rate. Clearing m_satzGelesen makes verrArtGewaehlt read the rates when
    // they are first needed.
    FumaSatz = bhFumaSatz{};
    FumaSatz.bereitschaft = gefunden->zahl("ebereitsatz");
    m_satzGelesen = false;
    Fahrzeugwerte w = zeilenwerte(gefunden->werte);
    // Kind 3 bills km only and locks the hours, kind 2 bills hours only and locks the km; kinds 1
    // and 4 leave both open.
    w.stdAktiv = w.verrArt != 3;
    w.kmAktiv = w.verrArt != 2;
    zeigen(w);
    aendernModus();
    m_offenNr = gefunden->text("fuma_nr").trimmed();
    fahrzeugFreigeben(fahrzeugWechseln);
}

// Asks the program named in the setting whether the line may be saved; without one, every line is
// allowed. The values are passed as text in a fixed order, numbers with two places and a decimal
// point whatever the locale, so 1.5 hours arrive as "1.50".
bool vebuchfuma::hookErlaubt() const
{
    const QString programm = ProjektUmgebung().text(QStringLiteral("VEAUFTFM_VorSpeichern")).trimmed();
    if (programm.isEmpty())
        return true;
    const Fahrzeugwerte w = eingabe();
    return glBedingungsprogramm(glHookOrdner(), programm,
                                {satzart(), getFuma_Nr->schluesselText().trimmed(), QString::number(w.verrArt),
                                 QString::number(w.std, 'f', 2), QString::number(w.km, 'f', 2),
                                 QString::number(w.gesamt, 'f', 2)});
}

// The plan variant's save: pnModus 2 stages a new row, any other value changes row m_satz. A
// change hands over just the hours and `ustc_nr`; a new row also gets its key fields and zeros for
// the amounts this variant does not show.
bool vebuchfuma::planSpeichern(int pnModus)
{
    if (!m_maske.testen())
        return false;
    RowValues r{{QStringLiteral("anzstd"), glTimeExact(getStd->wert().toDouble())},
                {QStringLiteral("ustc_nr"), m_maske.werte().cUstc_Nr}};
    if (pnModus == 2) { // a new line without billing kind, rates, km or amount
        QString fmgp;
        (void)stamm(&fmgp);
        r.insert(QStringLiteral("fuma_nr"), vz::buch::schluesselfeld(getFuma_Nr->schluesselText(), 20));
        r.insert(QStringLiteral("satzart"), satzart());
        r.insert(QStringLiteral("fmgp_nr"), fmgp);
        for (const char *f : {"estdsatz", "pauschal", "ebereitsatz", "km", "ekmsatz", "egesamtbg"})
            r.insert(QString::fromLatin1(f), 0);
    }
    if (!zeileStagen(m_maske.entwurf(), Staging::Fuma, pnModus == 2, r, m_satz))
        return false;
    fahrzeugFreigeben(false);
    return true;
}

// Stages the entry fields in the draft, with pnModus 2 as a new row, otherwise as a change of row
// m_satz. False means nothing was staged by this call's own checks; list and fields are left to
// uebernehmen, which renews them after success.
bool vebuchfuma::speichern(int pnModus)
{
    if (m_maske.plan())
        return planSpeichern(pnModus);
    if (!m_maske.testen())
        return false;
    bhWartenFenster(QStringLiteral("Fahrzeug/Maschine wird gespeichert"));
    // The destructor closes the waiting window on every way out, including the refusals by the
    // hook and by the staging below.
    struct Ende {
        ~Ende() { bhWartenFenster(QString(), 0); }
    } ende;
    if (hookJeZeile && !hookErlaubt())
        return false;
    Fahrzeugwerte w = eingabe();
    w.std = glTimeExact(w.std);
    RowValues r{{QStringLiteral("pauschal"), w.verrArt},   {QStringLiteral("anzstd"), w.std},
                {QStringLiteral("estdsatz"), w.stdsatz},   {QStringLiteral("km"), w.km},
                {QStringLiteral("ekmsatz"), w.kmsatz},     {QStringLiteral("egesamtbg"), w.gesamt},
                {QStringLiteral("ustc_nr"), m_maske.werte().cUstc_Nr}};
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    // Kind, number, group and standby rate are set only for a new row. A change does not hand over
    // the vehicle, which is why uebernehmen turns a changed vehicle into a new row.
    if (pnModus == 2) {
        QString fmgp;
        (void)stamm(&fmgp);
        r.insert(QStringLiteral("fuma_nr"), vz::buch::schluesselfeld(getFuma_Nr->schluesselText(), 20));
        r.insert(QStringLiteral("satzart"), satzart());
        r.insert(QStringLiteral("fmgp_nr"), fmgp);
        r.insert(QStringLiteral("ebereitsatz"), FumaSatz.bereitschaft);
    }
    if (!zeileStagen(e, Staging::Fuma, pnModus == 2, r, m_satz))
        return false;
    fahrzeugFreigeben(false);
    return true;
}

// Takes the entry over in one of three ways: a new row, a new row replacing the opened one when
// its vehicle was changed, or a change of the opened row. A refused save leaves the fields as
// typed, so the clerk can correct them.
bool vebuchfuma::uebernehmen()
{
    const QString nr = getFuma_Nr->schluesselText();
    if (nr.trimmed().isEmpty()) {
        // a form of one kind names it
        glMeldung(m_satzart == u"F"   ? QStringLiteral("Sie müssen ein Fahrzeug auswählen !")
                  : m_satzart == u"M" ? QStringLiteral("Sie müssen eine Maschine auswählen !")
                                      : kAuswaehlen);
        return false;
    }
    const QString art = satzart();
    if (m_neu) {
        if (schonGebucht(art, nr)) {
            glMeldung(kGebucht);
            return false;
        }
        if (!speichern(2))
            return false;
    } else if (fahrzeugWechseln && nr.trimmed() != m_offenNr) {
        // another vehicle: a line of its own, the opened one deleted
        if (schonGebucht(art, nr)) {
            glMeldung(kGebucht);
            return false;
        }
        // The new row is staged before the old one is deleted, so a refused save does not lose the
        // opened line. Its record number is then put back and the line stays open for another try.
        const qint64 alt = m_satz;
        m_satz = 0;
        if (!speichern(2)) {
            m_satz = alt;
            return false;
        }
        if (!zeileLoeschen(m_maske.entwurf(), Staging::Fuma, alt))
            return false;
    } else if (!speichern(1)) {
        return false;
    }
    // the list from the staged rows (keys and values as staged)
    ListboxFuellen();
    MaskeLoeschen();
    getFuma_Nr->textfeld()->setFocus();
    m_maske.entwurf().geaendert = true;
    return true;
}

void vebuchfuma::verwerfen()
{
    MaskeLoeschen();
    getFuma_Nr->textfeld()->setFocus();
}

// Deletes the opened row m_satz; a line that is merely highlighted is refused with the message.
// The list position is read up front because ListboxFuellen empties the list, and serves to place
// the selection afterwards.
bool vebuchfuma::loeschen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0 || zeile >= oleListbox->ListCount() || m_satz == 0) {
        glMeldung(kLoeschenOhneWahl);
        return false;
    }
    if (!zeileLoeschen(m_maske.entwurf(), Staging::Fuma, m_satz))
        return false;
    ListboxFuellen();
    // Selects the line that moved up, or the new last one. Deleting position 2 of three lines
    // leaves two, and min(2, 1) selects position 1.
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(std::min(zeile, oleListbox->ListCount() - 1));
    MaskeLoeschen();
    getFuma_Nr->textfeld()->setFocus();
    m_maske.entwurf().geaendert = true;
    return true;
}

// Deals with an entry that was typed but not yet taken over. An empty vehicle number means there
// is none. If a question is set and answered with no, the entry is dropped; otherwise it is taken
// over as by the button. The outcome is not returned, so a refusal shows only through its message
// and the entry still standing in the fields.
void vebuchfuma::LetzteBuchungChecken()
{
    if (getFuma_Nr->schluesselText().trimmed().isEmpty())
        return;
    if (!letzteBuchungFrage.isEmpty() && !glFrageJN(letzteBuchungFrage)) {
        // left out of the booking
        MaskeLoeschen();
        return;
    }
    uebernehmen();
}

void vebuchfuma::ListboxKorrigieren()
{
    listenschriftKorrigieren(*oleListbox);
}

// Registers the part under its name together with the function that makes it. The raw pointer
// needs no owner of its own: the constructor passes the mask as parent widget, and the mask
// deletes it with its other children.
void vebuchfumaAnmelden()
{
    listenteilAnmelden(QStringLiteral("vebuchfuma"), [](vebuchmaske &m) { return new vebuchfuma(m); });
}

} // namespace vz::kl
