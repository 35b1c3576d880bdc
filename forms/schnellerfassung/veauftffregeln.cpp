// The quick entry's rules wired into its fields: times, pauses and grid
// surcharges, the entry date's presets, the staff and vehicle rates. The
// rules themselves are widget-free (programs/buchutil/schnellerfassung*);
// this file moves values between them and the controls.

#include "forms/schnellerfassung/veauftff.h"

#include "forms/fuhrpark/zahlfeld.h"
#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/uiwidgets/farbtext.h"
#include "platform/uiwidgets/sizer.h"
#include "programs/buchutil/schnellerfassungtageskonten.h"
#include "programs/buchutil/schnellerfassungzuschlaege.h"
#include "programs/buchutil/personregeln.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeitwert.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/satzregeln.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/umgebung/umgebung.h"

#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/dataenvironment.h"
#include "platform/core/clock.h"

#include <QKeyEvent>
#include <QStyle>

using vz::buch::Schnellzeiten;
using vz::buch::Zuschlagsslots;

namespace {

// Shared by the time fields and the pause field, which show it instead of computing when the newer
// time rules find no valid from-date.
const QString kDatumFehlt = QStringLiteral("Bitte geben Sie ein gültiges Datum ein!");

} // namespace

bool schnellerfassung::stundenMinuten() const
{
    // Read from the environment at each call, not cached; the same answer steers the reading of
    // the duration, the vehicle hours and the conversion of stored hours in fumanachlesen.
    return ProjektUmgebung().trimmedFlag("VEAUFTFFEingabeInStundenMinuten");
}

// Hooks the handlers of this form into the fields' own leave checks. A handler that returns false
// keeps the focus in its field; one that returns true lets it go, even after a message.
void schnellerfassung::regelnVerbinden()
{
    // Has to come first: it creates getZkto_Fehl, which gets its own handler at the end of this
    // method.
    tageskontenAnlegen();
    getZeitVon->zusatzValid = [this] { return zeitfeldVerlassen(); };
    getZeitBis->zusatzValid = [this] { return zeitfeldVerlassen(); };
    getPause->zusatzValid = [this] { return pauseVerlassen(); };
    getAnzStd->zusatzValid = [this] { return dauerVerlassenPruefen(); };
    // The slot index is captured by value, because the handlers run long after the loop variable
    // is gone.
    for (int i = 0; i < 6; ++i)
        getFumaStd[std::size_t(i)]->zusatzValid = [this, i] { return fahrzeugstundenVerlassen(i); };
    for (int i = 0; i < 5; ++i) {
        // Each slot starts with the picture of format 0, so that zuschlagswertVerlassen has a
        // picture to go by before an account was ever chosen.
        m_zuschlagsbild[std::size_t(i)] = vz::buch::mengenbild(0);
        getZkto[std::size_t(i)]->zusatzValid = [this, i] { return zuschlagskontoVerlassen(i); };
        getZktoWert[std::size_t(i)]->zusatzValid = [this, i] { return zuschlagswertVerlassen(i); };
    }
    getZkto_Fehl->zusatzValid = [this] { return fehlkontoVerlassen(); };
}

// ------------------------------------------------------------ surcharge slots

Zuschlagsslots schnellerfassung::zuschlagsslots() const
{
    // A snapshot of the slots as the controls show them. Callers change the copy and write it back
    // with zuschlagsslotsSetzen, or compare it with a computed result as zeitenrechnen does.
    Zuschlagsslots z;
    for (std::size_t i = 0; i < z.size(); ++i)
        z[i] = {getZkto[i]->text().trimmed(), getZktoWert[i]->wert().toDouble(), getZktoBetrag[i]->wert().toDouble()};
    return z;
}

// The counterpart of zuschlagsslots. It writes every slot, empty ones included, so an account
// removed by a rule disappears from the form too.
void schnellerfassung::zuschlagsslotsSetzen(const Zuschlagsslots &z)
{
    for (std::size_t i = 0; i < z.size(); ++i) {
        getZkto[i]->setText(z[i].zkto_nr.trimmed());
        // Only the quantity is rounded here, 2.666 becoming 2.67; the amount is passed on as it
        // comes. A later snapshot reads the rounded quantity back.
        getZktoWert[i]->setWert(glRound(z[i].menge, 2));
        getZktoBetrag[i]->setWert(z[i].betrag);
    }
}

// ------------------------------------------------------------ times and pauses

std::optional<vz::db::RowValues> schnellerfassung::taetigkeit() const
{
    const QString aart = getAart->text().trimmed();
    // The lookup goes through the context, so a missing one gives the same empty result as a
    // missing activity; zeitenrechnen then works without an activity account.
    if (aart.isEmpty() || !m_kontext)
        return std::nullopt;
    return m_kontext->stammzeile(QStringLiteral("aart"), QStringLiteral("aart_1"), aart, true);
}

// Returns true on every path: a missing date is reported but does not hold the user in the time
// field, since the date has to be entered elsewhere.
bool schnellerfassung::zeitfeldVerlassen()
{
    // the clock-time test of the field has passed; without a date nothing is computed
    if (!getVonDatum->datum().isValid() && !m_optionen.aeltereZeitregeln) {
        glMeldung(kDatumFehlt);
        return true;
    }
    // False says that the pause was not typed by the user; the computation receives this as
    // pauseGetippt.
    zeitenrechnen(false);
    return true;
}

// Same date condition as for the time fields, but the computation is told that the pause comes
// from the user.
bool schnellerfassung::pauseVerlassen()
{
    if (!getVonDatum->datum().isValid() && !m_optionen.aeltereZeitregeln) {
        glMeldung(kDatumFehlt);
        return true;
    }
    // whole minutes in both modes
    getPause->setWert(glTimeExact(getPause->wert().toDouble()));
    zeitenrechnen(true);
    return true;
}

// A duration typed by hand does not go through zeitenrechnen. It is handed to the vehicle and
// surcharge slots directly, and the changed copies are written back to the controls.
bool schnellerfassung::dauerVerlassenPruefen()
{
    // the hours-field test (hours.minutes mode) has passed or was switched off
    const double dauer = getAnzStd->wert().toDouble();
    // Only number and hours are filled in, as only the hours are written back below; the kind and
    // kilometres of these copies are not the form's values.
    vz::buch::Fahrzeugslots fahrzeuge;
    for (std::size_t i = 0; i < fahrzeuge.size(); ++i) {
        fahrzeuge[i].fuma_nr = slotNummer(int(i));
        fahrzeuge[i].std = getFumaStd[i]->wert().toDouble();
    }
    Zuschlagsslots zuschlaege = zuschlagsslots();
    // The first flag, which concerns the vehicles, is set only if three things hold: the
    // installation's setting, the change mode and the newer time rules. In a new entry it is false
    // whatever the setting says.
    vz::buch::dauerVerlassen(dauer, stundenMinuten(), fahrzeuge, zuschlaege,
                             m_anlage.dauerNichtInFahrzeuge && m_modus == Modus::Aendern && !m_optionen.aeltereZeitregeln,
                             m_optionen.aeltereZeitregeln);
    // Slots without a vehicle are left out, so hours standing in an empty slot are not
    // overwritten.
    for (std::size_t i = 0; i < fahrzeuge.size(); ++i)
        if (fahrzeuge[i].belegt())
            getFumaStd[i]->setWert(fahrzeuge[i].std);
    zuschlagsslotsSetzen(zuschlaege);
    return true;
}

// Collects the fields into one value, warns of overlaps, lets the widget-free rule compute, and
// writes pause, duration and surcharges back. z keeps the state before the computation, r the one
// after it; comparing the two tells which surcharge slots need a redraw.
void schnellerfassung::zeitenrechnen(bool plPause)
{
    const QDate datum = getVonDatum->datum();
    Schnellzeiten z;
    z.von = getZeitVon->text();
    z.bis = getZeitBis->text();
    z.pause = getPause->wert().toDouble();
    z.dauer = getAnzStd->wert().toDouble();
    z.stdMin = stundenMinuten();
    z.pauseDezimal = m_optionen.pauseDezimal;
    z.pauseGetippt = plPause;
    // The setting counts only under the newer time rules; with the older ones the surcharges are
    // not cleared by it.
    z.zuschlaegeLeeren = !m_optionen.aeltereZeitregeln && ProjektUmgebung().trimmedFlag("VeauftffZktoDel");
    z.zpau1 = m_zeitvorgaben.zpau1;
    z.zpau2 = m_zeitvorgaben.zpau2;
    z.zsonZras = m_zeitvorgaben.zsonZras;
    // Without an activity the account stays empty, and the exception for slot 1 of the older form
    // further down does not apply.
    if (const auto a = taetigkeit())
        z.aartZkto = a->value(QStringLiteral("zkto_nr")).toString().trimmed();
    z.pers_nr = pers_nr;
    z.datum = datum;
    z.zuschlaege = zuschlagsslots();
    // the overlap with the day's listed bookings, once per entry
    if (!m_hinweisZeit && vz::buch::zeitGefuellt(z.von) && vz::buch::zeitGefuellt(z.bis)) {
        // The list on the form can hold several days, so only rows with the from-date of this
        // entry are compared.
        QList<vz::buch::Tageszeit> tag;
        if (vz::db::Cursor *b = datensitzung()->cursor(QStringLiteral("curBuchen")))
            for (vz::db::Status s = b->first(); s && b->onRow(); s = b->skip())
                if (b->value(QStringLiteral("datum")).toDate() == datum)
                    tag.append({b->value(QStringLiteral("vonuhr")).toString(), b->value(QStringLiteral("vonuhrfv")).toString(),
                                b->value(QStringLiteral("bisuhr")).toString(), b->value(QStringLiteral("bisuhrfv")).toString()});
        // Both times are brought to six characters, five for the clock time and one for a marker.
        // A start of "08:00" becomes "08:00 " with a blank marker; the end takes the first
        // character that bisKennung derives from both times.
        const QString von = z.von.trimmed().left(5) + u' ';
        const QString bis = z.bis.trimmed().left(5) + vz::buch::bisKennung(z.von, z.bis).left(1);
        if (vz::buch::zeitueberschneidung(tag, von, bis)) {
            glMeldung(vz::buch::kZeitueberschneidung);
            m_hinweisZeit = !m_optionen.aeltereZeitregeln; // the older form tells it at every computation
        }
    }
    // Tested only here, so the overlap is reported even without a context; the fields then keep
    // what was typed.
    if (!m_kontext)
        return;
    vz::buch::Schnellzeitergebnis r = vz::buch::schnellZeitenrechnen(*m_kontext, z);
    // the older form keeps slot 1 for the activity's account without giving it the duration
    if (m_optionen.aeltereZeitregeln && !z.aartZkto.isEmpty())
        r.zuschlaege[0].menge = z.zuschlaege[0].menge;
    // a single time is taken for both
    if (!vz::buch::zeitGefuellt(z.von) && vz::buch::zeitGefuellt(z.bis))
        getZeitVon->setText(z.bis.trimmed());
    else if (vz::buch::zeitGefuellt(z.von) && !vz::buch::zeitGefuellt(z.bis))
        getZeitBis->setText(z.von.trimmed());
    // From here on the controls hold the result, while z still holds the values from before the
    // computation.
    getPause->setWert(r.pause);
    getAnzStd->setWert(r.dauer);
    zuschlagsslotsSetzen(r.zuschlaege);
    // each slot the grids filled is redrawn; the quick entry works the
    // amounts out after every computation, the older form when slot 1 was
    // redrawn
    bool betraege = !m_optionen.aeltereZuschlagsregeln;
    // The redraw stands on the left of the "or" on purpose: with betraege in front, the short
    // circuit would skip the redraw of the remaining slots as soon as one had asked for the
    // amounts.
    for (std::size_t i = 0; i < r.zuschlaege.size(); ++i)
        if (r.zuschlaege[i].belegt()
            && (r.zuschlaege[i].zkto_nr != z.zuschlaege[i].zkto_nr || r.zuschlaege[i].menge != z.zuschlaege[i].menge))
            betraege = zuschlagsslotAuffrischen(int(i)) || betraege;
    // Run once after the loop, however many slots asked for it, because it looks up the rate and
    // works out all the slots together.
    if (betraege)
        zuschlagsbetraegeermitteln();
    // Set after every completed computation, even if the result equals what stood in the fields.
    lGeaendert = true;
}

// Fetches the presets that zeitenrechnen later passes on (zpau1, zpau2, zsonZras) for the person
// and the from-date. If context, person, date or the person's row is missing, the former presets
// stay in force and the day figures are not reloaded.
void schnellerfassung::ermittlezeitvorgaben()
{
    const QDate datum = getVonDatum->datum();
    if (!m_kontext || pers_nr.isEmpty() || !datum.isValid())
        return;
    vz::db::Cursor *pers = datensitzung()->cursor(QStringLiteral("pers"));
    if (!pers || !pers->setOrder(QStringLiteral("pers_1")))
        return;
    // The seek places the cursor on the person; the rule below gets only the alias "pers" and no
    // number, so it depends on this position.
    if (auto gefunden = pers->seek(pers_nr); !gefunden || !*gefunden)
        return;
    // The former presets go in as an argument and are then replaced as a whole by the result.
    m_zeitvorgaben = vz::buch::zeitvorgaben(*m_kontext, QStringLiteral("pers"), datum, m_zeitvorgaben);
    if (m_zeitvorgaben.feiertag)
        glBeep();
    TagesZeitkonten();
}

// ------------------------------------------------------------ rates

int schnellerfassung::wiesatz(const QString &auftNr) const
{
    return vz::buch::auftragWiesatz(*datensitzung(), auftNr);
}

// Person and day are parameters, while order and activity come from the form, so the rate can be
// asked for someone other than the person shown. An empty result means that no rate was found,
// which is not the same as a rate of 0.
std::optional<double> schnellerfassung::stundensatzFuer(const QString &persNr, const QDate &tag) const
{
    return vz::buch::stundensatzermitteln(wiesatz(getAuftrag->text()), getAart->text().trimmed(), persNr, tag);
}

void schnellerfassung::stundensatzZeigen()
{
    const QDate tag = getVonDatum->datum();
    if (pers_nr.isEmpty() || !tag.isValid() || getAuftrag->text().trimmed().isEmpty())
        return;
    // If no rate is found the field is not touched, so the rate shown before stays and
    // zuschlagsbetraegeAmSatz goes on computing with it.
    if (const auto satz = stundensatzFuer(pers_nr, tag))
        getStdSatz->setWert(*satz);
}

// ------------------------------------------------------------ day accounts

void schnellerfassung::tageskontenAnlegen()
{
    // display only: disabled, no tab stop
    // each label before its field, the fields in one row; the day figures (from Soll) as wide as keeps their
    // captions and their widest values whole down to three quarters of the form's width (the smallest office
    // screens against the quick entry's designed width)
    constexpr double kBisFaktor = 0.75;
    // Creates one display field, with its label in front if it has a caption, and returns the
    // field's right edge. The caller adds the gap and passes the sum as the next x, so a field
    // that needs more room pushes all later ones to the right.
    const auto anzeige = [this](geteingabefeld *&f, const char *name, const char *caption, const char *maske, int x,
                                int breite, bool ganz = true) {
        f = new Zahlfeld(this, QString::fromLatin1(maske));
        f->setObjectName(QString::fromLatin1(name));
        f->setEnabled(false);
        f->setFocusPolicy(Qt::NoFocus);
        int feldX = x;
        if (*caption) {
            auto *l = new labfuehrungstext(QString::fromUtf8(caption), this);
            // Day figures get a label width measured from the text within the limit kBisFaktor;
            // with ganz false the label's plain size hint is enough.
            const int labelbreite =
                ganz ? sizer::textbreite(l->font(), l->text(), 0, kBisFaktor) : l->sizeHint().width();
            l->setGeometry(x, 322, labelbreite, 20);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Three pixels separate label and field. Without a caption the field starts at x
            // itself, which puts a total right behind its balance.
            feldX = x + labelbreite + 3;
        }
        if (ganz) {
            // the widest value of the picture, inside the frame and the margins a line edit keeps
            const QString breitester = u'-' + QString::fromLatin1(maske).replace(u'#', u'8').replace(u'.', u',');
            const int rand = f->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, f) + 2;
            // The width passed in is a minimum. For the picture "###.##" the text measured is
            // "-888,88", for "#####.##" it is "-88888,88"; the field grows beyond 45 or 55 only if
            // that text needs more.
            breite = std::max(breite, sizer::textbreite(f->font(), breitester, rand, kBisFaktor));
        }
        f->setGeometry(feldX, 322, breite, 20);
        return feldX + breite;
    };
    // The row starts right of the clocking label placed further down, which ends at 290 + 110 =
    // 400.
    int x = 420;
    x = anzeige(saySoll, "saySoll", "Soll", "###.##", x, 45) + 12;
    x = anzeige(sayAnwesend, "sayAnwesend", "Anwesend", "###.##", x, 45) + 12;
    x = anzeige(sayGestempelt, "sayGestempelt", "anw. ZE", "###.##", x, 45) + 12;
    // The gap is 3 here instead of 12, so that the balance and its uncaptioned total read as a
    // pair; the same holds for the second balance.
    x = anzeige(saySaldo, "saySaldo", "Saldo", "###.##", x, 45) + 3;
    x = anzeige(saySaldoGesamt, "saySaldoGesamt", "", "#####.##", x, 55) + 12;
    x = anzeige(saySaldo2, "saySaldo2", "Saldo 2", "###.##", x, 45) + 3;
    anzeige(saySaldo2Gesamt, "saySaldo2Gesamt", "", "#####.##", x, 55);
    rahmenFehlzeit = new QFrame(this);
    rahmenFehlzeit->setObjectName(QStringLiteral("rahmenFehlzeit"));
    // Spans x from 8 to 208 and so encloses the missing time, which starts at 12, and its account,
    // which ends at 136 + 70 = 206.
    rahmenFehlzeit->setGeometry(8, 320, 200, 24);
    rahmenFehlzeit->setAutoFillBackground(true);
    // Puts the coloured frame behind its sibling widgets; otherwise it could cover the fields that
    // stand on it.
    rahmenFehlzeit->lower();
    anzeige(getFehl, "getFehl", "Fehlzeit", "###.## Std", 12, 70, false);
    // Unlike the figures beside it this field stays enabled: choosing another account here starts
    // the transfer in fehlkontoVerlassen.
    getZkto_Fehl = new geteingabefeld(this);
    getZkto_Fehl->setObjectName(QStringLiteral("getZkto_Fehl"));
    getZkto_Fehl->setGeometry(136, 322, 70, 20);
    // Every label made here starts hidden. TagesZeitkonten shows the special-day labels once it
    // knows the day.
    const auto label = [this](labfuehrungstext *&l, const char *name, const char *caption, int x, int breite) {
        l = new labfuehrungstext(QString::fromUtf8(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, 322, breite, 20);
        l->hide();
    };
    label(labU1, "labU1", "U", 212, 30);
    label(labDazwischen, "labDazwischen", "/", 244, 8);
    label(labU2, "labU2", "U", 254, 30);
    label(LabVonBisZeitstem, "LabVonBisZeitstem", "  :   -   :  ", 290, 110);
    LabVonBisZeitstem->setToolTip(QStringLiteral("Buchungszeiten Zeiterfassungsgerät"));
    // Has to follow the creation, because the helper above hides the label.
    LabVonBisZeitstem->setVisible(ProjektUmgebung().text("zess").trimmed() == QLatin1String("99"));
}

// Reloads everything on the form that depends on person and day: the person line, the day figures,
// the missing time with its colour, the special days and the clocking times. It also runs after
// each save of the day accounts, so that the form shows the stored state.
void schnellerfassung::TagesZeitkonten()
{
    // Reset before the checks, so that an early return does not leave the mark of the day shown
    // before.
    m_sondertag = false;
    const QDate datum = getVonDatum->datum();
    if (pers_nr.isEmpty() || !datum.isValid())
        return;
    // Padding the number to 11 characters makes the names start in the same column, whatever the
    // length of a shorter number.
    labPerson->setText(vz::buch::personenzeile(pers_nr.leftJustified(11) + personName(pers_nr), vz::datumText(datum)));
    const vz::buch::Tagesanzeige a = vz::buch::tagesanzeigeLesen(
        pers_nr, datum, ProjektUmgebung().text(QStringLiteral("zkto_fehl")),
        ProjektUmgebung().text(QStringLiteral("veauftpeColorZeitkonten")));
    for (const auto &[feld, wert] : std::initializer_list<std::pair<geteingabefeld *, double>>{
             {saySoll, a.soll}, {sayAnwesend, a.anwesend}, {sayGestempelt, a.gestempelt}, {saySaldo, a.saldo},
             {saySaldo2, a.saldo2}, {saySaldoGesamt, a.saldoGesamt}, {saySaldo2Gesamt, a.saldo2Gesamt},
             {getFehl, a.fehl}})
        feld->setWert(wert);
    getZkto_Fehl->setText(a.fehlKonto);
    QPalette p = rahmenFehlzeit->palette();
    // The fixed orange steps in if the colour text gives no colour.
    p.setColor(QPalette::Window, vz::ui::farbeAusText(a.rahmenfarbe).value_or(QColor(250, 170, 112)));
    rahmenFehlzeit->setPalette(p);
    // the person's special days of the date
    QString tage(20, u' ');
    if (vz::db::Cursor *pers = datensitzung()->cursor(QStringLiteral("pers")); pers && m_kontext)
        if (pers->setOrder(QStringLiteral("pers_1")))
            if (auto f = pers->seek(pers_nr); f && *f)
                tage = mtSondertag(*m_kontext, QStringLiteral("pers"), datum).leftJustified(20, u' ');
    // The rule splits the day text and asks back for each code it needs. A code without a row, or
    // a missing context, gives an empty answer instead of an error; if the person was not found,
    // the text is just 20 blanks.
    const vz::buch::Sondertage st = vz::buch::sondertage(tage, [this](const QString &code) {
        std::optional<vz::buch::Sondertagsart> art;
        if (m_kontext)
            if (const auto z = m_kontext->stammzeile(QStringLiteral("zson"), QStringLiteral("zson_1"), code, true))
                art = vz::buch::Sondertagsart{z->value(QStringLiteral("zbez")).toString(),
                                              z->value(QStringLiteral("bez")).toString(),
                                              z->value(QStringLiteral("color")).toString()};
        return art;
    });
    // Caption, tip and colour are set only on a label that is shown; a hidden one keeps its old
    // ones, which nobody sees.
    for (const auto &[lab, l] : std::initializer_list<std::pair<labfuehrungstext *, vz::buch::Sondertagslabel>>{
             {labU1, st.u1}, {labU2, st.u2}}) {
        lab->setVisible(l.sichtbar);
        if (!l.sichtbar)
            continue;
        lab->setCaption(l.caption);
        lab->setToolTip(l.tip);
        lab->setForeColor(vz::ui::farbeAusText(l.farbe).value_or(QColor(0, 255, 0)));
    }
    labDazwischen->setVisible(st.dazwischen);
    m_sondertag = st.vorhanden();
    if (const auto stempel = vz::buch::stempelzeile(ProjektUmgebung().text("zess").trimmed(), pers_nr, datum))
        LabVonBisZeitstem->setCaption(*stempel);
}

// Person and date are parameters, so the totals can be computed for a day other than the one
// shown; the reload at the end of the save still shows the form's own person and date.
bool schnellerfassung::ZeitkontenSummenBerechnen(const QString &persNr, const QDate &datum)
{
    return personentagSpeichern(
        persNr, [&] { return vz::buch::zeitkontenSummenBerechnen(persNr, datum, m_optionen.speichern.saldenBisTag); });
}

// The common frame for changes to a person's day accounts: open a transaction, lock the person's
// time values, run the step, write the buffered tables, commit. It returns true only if all of
// these succeeded. Database errors of the transaction are reported here; a refused lock or a step
// that returns false gives no message from this method.
bool schnellerfassung::personentagSpeichern(const QString &persNr, const std::function<bool()> &schritt)
{
    auto s = datensitzung();
    const QStringList tabellen{QStringLiteral("zeitwert"), QStringLiteral("pers")};
    bool ok = false;
    {
        // Lives in a block of its own, so that the transaction is over before the buffers are
        // dropped and the figures are read again.
        vz::db::Transaction t(*s);
        if (!t.ok()) {
            glDatenfehler(t.status().error());
        } else if (m_kontext && mtZeitwertSperren(*m_kontext, persNr) && schritt()) {
            // Reached only if the context exists, the lock was granted and the step succeeded,
            // tested in that order; the step can therefore rely on both context and lock. The
            // commit follows only a successful update, and its status replaces that of the update.
            vz::db::Status st = s->tableUpdate(tabellen, vz::db::SaveLevel::Caller);
            if (st)
                st = t.commit();
            if (st)
                ok = true;
            else
                glDatenfehler(st.error());
        }
        // Covers a failed lock, step, update or commit; the test for an open transaction leaves
        // out one that never began or has already ended.
        if (!ok && t.isOpen())
            t.abandon();
    }
    // Abandoning the transaction undoes the database side only. The buffered rows of both tables
    // have to be dropped too, or a later save could write them after all.
    if (!ok)
        s->abandonChanges(tabellen);
    // Runs after a failure as well, so the figures return to what is stored.
    TagesZeitkonten();
    return ok;
}

// ------------------------------------------------------------ vehicle slots

vz::kl::suchenfeld *schnellerfassung::fahrzeugslotAnlegen(int slot, const QRect &geo)
{
    const QString n = QString::number(slot + 1);
    // each slot reads through an unbuffered handle of its own
    vz::db::CursorObject handle = vz::kl::tabellenObjekt("fuma", "fuma", "fuma_1", true);
    // Slot 0 reads through "fuma1", slot 5 through "fuma6". With a shared alias, a search in one
    // slot would move the row the others stand on.
    handle.alias = QStringLiteral("fuma") + n;
    DataEnvironment().cursors().append(handle);
    vz::kl::suchenfeld *f = vz::kl::suchenErzeugen(QStringLiteral("suchenfuma"), this);
    f->setObjectName(QStringLiteral("getFM") + n);
    // Has to be the alias given to the handle above, as this property ties the field to its own
    // cursor.
    f->setEigenschaft(QStringLiteral("fumaalias"), handle.alias);
    f->setEigenschaft(QStringLiteral("satzart"), QStringLiteral("A"));
    f->pflichtfeld = true;
    f->setGeometry(geo);
    // The class's search runs first, as an argument; fahrzeugGesucht then decides whether its find
    // is accepted.
    f->eigenesKlicken = [this, slot, f](int modus) { return fahrzeugGesucht(slot, f->klassenKlicken(modus), modus); };
    // the form's keys come first (Enter in an empty slot takes the entry over)
    f->textfeld()->installEventFilter(this);
    // Tied to the first slot so that the single cost vehicle field is created along with the
    // slots, but not six times.
    if (slot == 0)
        kostenfahrzeugAnlegen();
    return f;
}

// Without a number the kind counts as empty, even if the kind field still holds one from an
// earlier search.
QString schnellerfassung::slotSatzart(int slot) const
{
    const vz::kl::suchenfeld *f = getFM[std::size_t(slot)];
    return f->schluesselLeer() ? QString() : f->artfeld()->wert().toString().trimmed();
}

QString schnellerfassung::slotNummer(int slot) const
{
    return getFM[std::size_t(slot)]->schluesselText().trimmed();
}

vz::buch::Fahrzeugslot schnellerfassung::fahrzeugslot(int slot) const
{
    const std::size_t i = std::size_t(slot);
    return {slotSatzart(slot), slotNummer(slot), getFumaStd[i]->wert().toDouble(), getFumaKm[i]->wert().toDouble()};
}

// Kind and number are either both set or both emptied. Hours and kilometres are written in both
// cases, so the caller decides through f what an emptied slot shows.
void schnellerfassung::fahrzeugslotSetzen(int slot, const vz::buch::Fahrzeugslot &f)
{
    const std::size_t i = std::size_t(slot);
    vz::kl::suchenfeld *feld = getFM[i];
    if (f.belegt()) {
        feld->artfeld()->setWert(f.satzart.trimmed());
        feld->setSchluessel(f.fuma_nr.trimmed());
    } else {
        feld->artfeld()->setWert(QString());
        feld->schluesselLeeren();
    }
    feld->Refresh();
    feld->textfeld()->setCursorPosition(0); // the number first
    getFumaStd[i]->setWert(f.std);
    getFumaKm[i]->setWert(f.km);
}

// Returns the message for a vehicle that may no longer be booked, or an empty text. f is passed by
// reference and goes into the check as such, so callers that refuse the vehicle write f back to
// the slot.
QString schnellerfassung::fahrzeugAbgang(vz::buch::Fahrzeugslot &f) const
{
    vz::buch::Fahrzeugstamm stamm;
    stamm.satzart = f.satzart;
    stamm.fuma_nr = f.fuma_nr;
    // If the query fails or finds no row, the date in stamm stays invalid and the check runs with
    // that.
    if (auto r = datensitzung()->query(
            vz::db::Query(QStringLiteral("SELECT \"vkdat\" FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"),
                          {f.satzart, f.fuma_nr.trimmed()}));
        r && !r->rows.isEmpty())
        stamm.vkdat = r->rows.first().value(0).toDate();
    return vz::buch::abgangPruefen(f, stamm, getVonDatum->datum(), vz::Clock::today());
}

// Takes the outcome of the class's search and applies the rules of the quick entry to the slot.
// The result is true only if a vehicle was found and not refused.
bool schnellerfassung::fahrzeugGesucht(int slot, bool gefunden, int suchmodus)
{
    vz::kl::suchenfeld *feld = getFM[std::size_t(slot)];
    vz::buch::Fahrzeugslot f = fahrzeugslot(slot);
    // A successful search does not count as long as the slot holds no vehicle.
    gefunden = gefunden && f.belegt();
    const double km = f.km;
    vz::buch::slotGesucht(f, gefunden, suchmodus, getAnzStd->wert().toDouble());
    if (m_optionen.aeltereFahrzeugregeln)
        f.km = km; // the older form never sets the kilometres to 0
    if (gefunden) {
        feld->textfeld()->setToolTip(feld->text());
        if (const QString m = fahrzeugAbgang(f); !m.isEmpty()) {
            fahrzeugslotSetzen(slot, f);
            glMeldung(m);
            return false;
        }
        // Number and kind already stand in the field after the search, so only the hours are
        // written; the kilometres shown stay.
        getFumaStd[std::size_t(slot)]->setWert(f.std);
        return true;
    }
    // Nothing found: the slot is written back the way slotGesucht left it.
    fahrzeugslotSetzen(slot, f);
    return false;
}

// Translates a key into a rule and carries it out. True means that the key is used up; false
// leaves it to the normal handling of the field.
bool schnellerfassung::fahrzeugtaste(int slot, QKeyEvent *e)
{
    const int k = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Stays empty for keys without a rule, among them Shift+Tab and Ctrl+Tab, which therefore keep
    // their usual effect.
    std::optional<vz::buch::Slottaste> taste;
    if (enter)
        taste = ctrl ? vz::buch::Slottaste::CtrlEnter : vz::buch::Slottaste::Enter;
    else if (k == Qt::Key_Tab && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        taste = vz::buch::Slottaste::Tab;
    else if (k == Qt::Key_Delete)
        taste = vz::buch::Slottaste::Entf;
    if (!taste)
        return false;
    vz::kl::suchenfeld *feld = getFM[std::size_t(slot)];
    // The event is handed straight to the text field's event() instead of being sent, so it does
    // not pass the event filter that this form has installed on the field.
    if (*taste == vz::buch::Slottaste::Entf) {
        // the field takes the key first; an empty text then empties this
        // slot and every later one
        static_cast<QObject *>(feld->textfeld())->event(e);
        if (feld->text().trimmed().isEmpty()) {
            // The rule works on the whole set, so all six slots are read even if the key was
            // pressed in a later one.
            vz::buch::Fahrzeugslots alle;
            for (int i = 0; i < 6; ++i)
                alle[std::size_t(i)] = fahrzeugslot(i);
            const vz::buch::Fahrzeugslots vorher = alle;
            // The rule counts slots from 1, the form from 0. Delete in slot index 2 passes 3, and
            // the loop below writes the indexes 2 to 5 back.
            vz::buch::slotsAbLeeren(alle, slot + 1);
            if (m_optionen.aeltereFahrzeugregeln)
                for (std::size_t i = 0; i < alle.size(); ++i)
                    alle[i].km = vorher[i].km;
            for (int i = slot; i < 6; ++i)
                fahrzeugslotSetzen(i, alle[std::size_t(i)]);
        }
        return true;
    }
    // The rule needs only the key and whether the text is empty; its answer can ask for zeroing
    // and for a take-over or a search, which are carried out in this order.
    const vz::buch::Slotaktion a = vz::buch::slottaste(*taste, feld->text().trimmed().isEmpty());
    if (a.nullen) {
        getFumaStd[std::size_t(slot)]->setWert(0.0);
        if (!m_optionen.aeltereFahrzeugregeln)
            getFumaKm[std::size_t(slot)]->setWert(0.0);
    }
    // In read-only state nothing is taken over, but the key is used up all the same.
    if (a.uebernehmen) {
        // the key is consumed: the focus stays where the take-over puts it
        if (!nurLesen())
            uebernehmen(true);
        return true;
    }
    if (a.suchmodus == 2) {
        // the text search consumes its key
        feld->klicken(2);
        return true;
    }
    // The slot is looked at again after the search, because its key field tells whether a vehicle
    // is in it now.
    if (a.suchmodus == 1) {
        feld->klicken(1);
        // a slot that still holds its vehicle leaves the key to the lookup
        // class (which looks the complete text up again and moves on)
        if (!feld->schluesselLeer())
            return false;
    }
    // an empty slot: the key moves the focus on
    focusNextPrevChild(true);
    return true;
}

// ------------------------------------------------------------ the cost vehicle

namespace {
const QString kKostenfahrzeugTip = QStringLiteral(
    "Buchen der Kosten auf dieses Fahrzeug. Nummer+<ENTER> = Suchen nach FZG,   Text+<STRG+ENTER> = Suchen nach FZG");

// The Base role is the fill colour of a text field. The palette is copied, changed and set again,
// so the other colours stay.
void hintergrund(geteingabefeld *f, const QColor &farbe)
{
    QPalette p = f->palette();
    p.setColor(QPalette::Base, farbe);
    f->setPalette(p);
}
} // namespace

void schnellerfassung::kostenfahrzeugAnlegen()
{
    getFuma_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenfuma"), this);
    getFuma_Nr->setObjectName(QStringLiteral("getFuma_Nr"));
    getFuma_Nr->setGeometry(600, 460, 220, 22);
    getFuma_Nr->textfeld()->setToolTip(kKostenfahrzeugTip);
    getFuma_Nr->eigenesKlicken = [this](int modus) { return kostenfahrzeugKlicken(modus); };
    // The class's refresh comes first; the tip it sets would otherwise replace the fixed one.
    getFuma_Nr->eigenesRefresh = [this] {
        getFuma_Nr->klassenRefresh();
        getFuma_Nr->textfeld()->setToolTip(kKostenfahrzeugTip); // the fixed help, not the vehicle
    };
    // until the activity enables it
    getFuma_Nr->setEnabled(false);
}

// The number alone decides: without it the kind is dropped as well, so no kind stays behind
// without a vehicle.
void schnellerfassung::kostenfahrzeugSetzen(const QString &satzart, const QString &fumaNr)
{
    if (fumaNr.trimmed().isEmpty()) {
        getFuma_Nr->artfeld()->setWert(QString());
        getFuma_Nr->schluesselLeeren();
    } else {
        getFuma_Nr->artfeld()->setWert(satzart.trimmed());
        getFuma_Nr->setSchluessel(fumaNr.trimmed());
    }
    getFuma_Nr->Refresh();
}

// Unlike the slots, this field has no hours to fill. A failed search leads to a message only if
// the rule objects to the empty or unknown number, and just then the focus goes back to the field.
bool schnellerfassung::kostenfahrzeugKlicken(int modus)
{
    const bool gefunden = getFuma_Nr->klassenKlicken(modus) && !getFuma_Nr->schluesselLeer();
    if (!gefunden) {
        vz::buch::Kostenfahrzeug k;
        k.aktiv = true;
        // The requirement was remembered by kostenfahrzeugNachTaetigkeit, so it is the one of the
        // activity chosen last.
        k.pflicht = m_kostenfahrzeugPflicht && !m_optionen.aeltereFahrzeugregeln;
        if (const QString m = vz::buch::kostenfahrzeugPruefen(k, getFuma_Nr->schluesselText()); !m.isEmpty()) {
            glMeldung(m);
            getFuma_Nr->textfeld()->setFocus();
        }
        return false;
    }
    // a vehicle gone before the from-date is refused as in the slots
    vz::buch::Fahrzeugslot f{getFuma_Nr->artfeld()->wert().toString().trimmed(), getFuma_Nr->schluesselText().trimmed()};
    if (const QString m = fahrzeugAbgang(f); !m.isEmpty()) {
        // Emptied before the message appears, so the refused vehicle is gone from the field while
        // the user reads it.
        kostenfahrzeugSetzen({}, {});
        glMeldung(m);
        return false;
    }
    return true;
}

// Adapts the cost vehicle to the activity: whether it is used, which kind it takes and whether it
// is mandatory. If it is used, the order's vehicle is proposed and replaces what stood in the
// field.
void schnellerfassung::kostenfahrzeugNachTaetigkeit(const QString &fumabuch)
{
    // Back to white first, so that the colour of a former activity with a mandatory vehicle does
    // not stay.
    hintergrund(getFuma_Nr->textfeld(), QColor(255, 255, 255));
    vz::buch::Kostenfahrzeug k = vz::buch::kostenfahrzeug(fumabuch);
    if (m_optionen.aeltereFahrzeugregeln && k.aktiv) {
        // the older form: the kind as stored, never mandatory nor coloured
        k.satzart = fumabuch.trimmed().left(1);
        k.pflicht = false;
    }
    // Kept for kostenfahrzeugKlicken, which has no access to the activity's setting when it runs.
    m_kostenfahrzeugPflicht = k.pflicht;
    // only a mandatory cost vehicle keeps the focus while it is empty
    getFuma_Nr->pflichtfeld = k.pflicht;
    if (!k.aktiv) {
        kostenfahrzeugSetzen({}, {});
        getFuma_Nr->setEnabled(false);
        return;
    }
    if (k.pflicht)
        hintergrund(getFuma_Nr->textfeld(), QColor(255, 230, 230));
    getFuma_Nr->setEigenschaft(QStringLiteral("satzart"), k.satzart);
    getFuma_Nr->setEnabled(true);
    // no planned disposition is prepared here: the order's vehicle (none: empty)
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"satzart\", \"fuma_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"), {getAuftrag->text().trimmed()}));
    // A failed query and an order without a row are treated alike: the field is emptied and keeps
    // no vehicle of another order.
    if (r && !r->rows.isEmpty())
        kostenfahrzeugSetzen(r->rows.first().value(0).toString(), r->rows.first().value(1).toString());
    else
        kostenfahrzeugSetzen({}, {});
}

// Only warns: the return value is true in every case, so the hours typed stay and the focus moves
// on.
bool schnellerfassung::fahrzeugstundenVerlassen(int slot)
{
    // While this mark is set the check is skipped, so a focus change caused by the take-over
    // brings up no warning.
    if (m_fokusNachUebernahme)
        return true;
    vz::buch::Fahrzeugslot f = fahrzeugslot(slot);
    if (f.belegt() && f.satzart.isEmpty())
        f.satzart = QStringLiteral("F");
    // Padded with blanks to 20 characters; a number that is longer already is not cut.
    f.fuma_nr = f.fuma_nr.leftJustified(20);
    // the older form has no limit per vehicle and day and shows the first text on its own
    QString warnung = vz::buch::stundenwarnung(
        f, getAnzStd->wert().toDouble(), stundenMinuten(),
        m_optionen.aeltereFahrzeugregeln ? QStringLiteral("0") : ProjektUmgebung().text(QStringLiteral("VEAUFTFFStundenProFuma")),
        getVonDatum->datum());
    if (m_optionen.aeltereFahrzeugregeln)
        while (warnung.endsWith(u'\r'))
            warnung.chop(1);
    if (!warnung.isEmpty())
        glMeldung(warnung);
    return true;
}

// Fills the vehicle slots from the stored vehicles of one booking. It first makes sure that the
// booking is still in the day list, by order number and disposition number, and stops with a
// message if it is not.
void schnellerfassung::fumanachlesen(const QString &satzart, const QString &auftNr, int dispNr)
{
    bool gelistet = false;
    if (vz::db::Cursor *b = datensitzung()->cursor(QStringLiteral("curBuchen")))
        for (vz::db::Status s = b->first(); s && b->onRow() && !gelistet; s = b->skip())
            gelistet = b->value(QStringLiteral("auft_nr")).toString().trimmed() == auftNr.trimmed() &&
                       b->value(QStringLiteral("disp_nr")).toInt() == dispNr;
    if (!gelistet) {
        glMeldung(QStringLiteral("Buchung für Update Fahrzeuge wurde gelöscht!"));
        return;
    }
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"satzart\", \"fuma_nr\", \"anzstd\", \"km\" FROM {auftfuma} WHERE \"satzart\" = ? AND "
                       "\"auft_nr\" = ? AND \"disp_nr\" = ? ORDER BY \"fuma_nr\", \"satzart\", \"lfd_nr\""),
        {satzart, auftNr.trimmed(), dispNr}));
    if (!r)
        return;
    // Rows beyond the sixth have no slot and are not shown. With two rows, only the slots 0 and 1
    // are written and the others keep their content.
    for (int i = 0; i < 6 && i < r->rows.size(); ++i) {
        const QList<QVariant> &z = r->rows.at(i);
        // Stored hours are converted to the way of entry that is set, so that they can be edited
        // like typed ones.
        fahrzeugslotSetzen(i, {z.value(0).toString(), z.value(1).toString(),
                               vz::buch::stundenEingabe(z.value(2).toDouble(), stundenMinuten()), z.value(3).toDouble()});
    }
}

// ------------------------------------------------------------ surcharges and missing time

void schnellerfassung::zuschlagsbetraegeermitteln()
{
    const QDate datum = getVonDatum->datum();
    if (pers_nr.isEmpty() || !datum.isValid())
        return;
    // The rate goes into its field first, because the amounts are computed from the value shown
    // there.
    stundensatzZeigen();
    zuschlagsbetraegeAmSatz();
}

// Computes with the rate that stands in the field, without looking it up again;
// zuschlagsbetraegeermitteln is the variant that fetches the rate before.
void schnellerfassung::zuschlagsbetraegeAmSatz()
{
    const QDate datum = getVonDatum->datum();
    if (pers_nr.isEmpty() || !datum.isValid())
        return;
    const Zuschlagsslots z = zuschlagsbetraegeFuer(pers_nr, datum, getStdSatz->wert().toDouble());
    for (std::size_t i = 0; i < z.size(); ++i)
        getZktoBetrag[i]->setWert(z[i].betrag);
}

// Tells whether a change in a slot makes the amounts be computed. The newer rules say yes for
// every slot. The older ones split it: a redraw counts for the first slot only, a lookup for the
// later ones. Slot index 2 thus gives false on a redraw and true on a lookup, index 0 the reverse.
bool schnellerfassung::betraegeBei(int slot, bool nachschlagen) const
{
    if (!m_optionen.aeltereZuschlagsregeln)
        return true;
    return nachschlagen ? slot > 0 : slot == 0;
}

// Brings quantity and picture of one slot in line with its account. It only reports whether
// amounts are due and does not compute them, so a caller can go through several slots and compute
// once.
bool schnellerfassung::zuschlagsslotAuffrischen(int slot)
{
    const std::size_t i = std::size_t(slot);
    const QString konto = getZkto[i]->text().trimmed();
    if (konto.isEmpty()) {
        getZktoWert[i]->setWert(0.0);
        m_zuschlagsbild[i] = vz::buch::mengenbild(0);
        // With the first slot empty, the remembered activity account is forgotten;
        // zuschlagskontoLeer would otherwise still be given it.
        if (slot == 0 && !m_optionen.aeltereZuschlagsregeln)
            m_aartZkto.clear();
        return false;
    }
    // Format 0 also serves an account that is not found, so the slot has a picture in any case.
    int format = 0;
    if (m_kontext)
        if (const auto k = m_kontext->stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), konto, true))
            format = k->value(QStringLiteral("format1")).toInt();
    m_zuschlagsbild[i] = m_optionen.aeltereZuschlagsregeln && format == 7 ? QStringLiteral("##### ")
                                                                          : vz::buch::mengenbild(format);
    return betraegeBei(slot, false);
}

void schnellerfassung::Refresh()
{
    // The base class goes first, so that the slots are redrawn from the refreshed fields.
    frmstammdaten::Refresh();
    bool betraege = false;
    for (int i = 0; i < 5; ++i)
        betraege = zuschlagsslotAuffrischen(i) || betraege;
    if (betraege)
        zuschlagsbetraegeermitteln();
}

// The slots and the order come from the form; person, day and rate are parameters. The same entry
// can thus be valued for another person or day.
Zuschlagsslots schnellerfassung::zuschlagsbetraegeFuer(const QString &persNr, const QDate &tag, double satz) const
{
    // the older form knows no forestry condition
    return vz::buch::zuschlagsbetraegeFuer(*datensitzung(), zuschlagsslots(), getAuftrag->text(),
                                           m_anlage.zuschlagNurForst && !m_optionen.speichern.zuschlaegeJeTag, persNr, tag, satz);
}

// Run on leaving an account field. A chosen account determines picture and quantity, where the
// duration goes in as decimal hours whatever the way of entry; an emptied one falls back to the
// rule for empty slots.
bool schnellerfassung::zuschlagskontoVerlassen(int slot, bool nachschlagen)
{
    const std::size_t i = std::size_t(slot);
    vz::buch::Zuschlagsslot z{getZkto[i]->text().trimmed(), getZktoWert[i]->wert().toDouble(),
                              getZktoBetrag[i]->wert().toDouble()};
    if (z.belegt()) {
        int format = 0;
        if (m_kontext)
            if (const auto k = m_kontext->stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), z.zkto_nr, true))
                format = k->value(QStringLiteral("format1")).toInt();
        m_zuschlagsbild[i] = vz::buch::zuschlagskontoWaehlen(z, format, vz::buch::stundenDezimal(
                                                                         getAnzStd->wert().toDouble(), stundenMinuten()));
        if (m_optionen.aeltereZuschlagsregeln && format == 7)
            m_zuschlagsbild[i] = QStringLiteral("##### "); // no "KM" in the older form
    } else {
        // This rule counts slots from 1 as well, and it gets the activity's account to work with.
        m_zuschlagsbild[i] = vz::buch::zuschlagskontoLeer(z, slot + 1, m_aartZkto);
    }
    getZktoWert[i]->setWert(glRound(z.menge, 2));
    if (z.belegt() && betraegeBei(slot, nachschlagen))
        zuschlagsbetraegeermitteln();
    return true;
}

// The only handler here that can refuse: under the older surcharge rules, a quantity whose picture
// ends in "Std" has to pass the hours test. Otherwise the value is adjusted to the picture and
// accepted.
bool schnellerfassung::zuschlagswertVerlassen(int slot)
{
    const std::size_t i = std::size_t(slot);
    if (m_optionen.aeltereZuschlagsregeln && m_zuschlagsbild[i].trimmed().endsWith(QLatin1String("Std")) &&
        !vz::buch::stundenwertPruefen(getZktoWert[i]->wert().toDouble()))
        return false; // refused, the focus stays
    getZktoWert[i]->setWert(
        glRound(vz::buch::zuschlagswertPruefen(m_zuschlagsbild[i], getZktoWert[i]->wert().toDouble()), 2));
    lGeaendert = true;
    return true;
}

bool schnellerfassung::fehlkontoVerlassen()
{
    // only a chosen account: passing the field changes nothing
    if (getZkto_Fehl->text() == getZkto_Fehl->textBeimEintritt())
        return true;
    const QString konto = getZkto_Fehl->text().trimmed();
    const QString zktoFehl = ProjektUmgebung().text(QStringLiteral("zkto_fehl")).trimmed();
    const QDate datum = getVonDatum->datum();
    // The question comes only if the rule asks for it with the chosen and the configured account,
    // and if person and date are there to book on.
    if (vz::buch::fehlzeitFragen(konto, zktoFehl) && !pers_nr.isEmpty() && datum.isValid()) {
        if (glFrageJN(vz::buch::kFehlzeitFrage)) {
            const double fehl = getFehl->wert().toDouble();
            personentagSpeichern(pers_nr, [&] {
                // Runs inside the transaction of personentagSpeichern, after the context has been
                // tested and the person locked, so the context can be dereferenced here. Both keys
                // are brought to the form that schluesselfeld gives for length 10.
                return vz::buch::fehlzeitUmbuchen(*m_kontext, vz::buch::schluesselfeld(pers_nr, 10), datum,
                                                  vz::buch::schluesselfeld(konto, 10), zktoFehl, fehl,
                                                  m_optionen.speichern.saldenBisTag);
            });
        } else {
            // The answer was no: the configured account is put back, so the field does not show
            // one that nothing was booked on.
            getZkto_Fehl->setText(zktoFehl);
        }
    }
    // the entry returns to a new one (the older form's ends with the day figures)
    if (m_optionen.einzelrahmen)
        return true;
    setModus(Modus::Neu);
    getVonDatum->setEnabled(true);
    getBisDatum->setEnabled(true);
    getAuftrag->setEnabled(true);
    // Queued, so that the focus is set after the current focus change has finished; set directly,
    // it would interfere with the move out of this field. After a change of date the focus is left
    // alone.
    if (!lDatumGeaendert)
        QMetaObject::invokeMethod(getAuftrag, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return true;
}
