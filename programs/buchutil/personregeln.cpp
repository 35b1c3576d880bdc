/*
 * Turns the times of a staff booking into hours, pause, surcharges and amount, and checks the
 * entry fields' limits. The pause rules have to be fetched first, since that also reads the day
 * model into the context. The calculation then takes the entry, fills the slots from the activity
 * and from the grids, and returns a new result without changing the entry. The grids hand over
 * their rows through the context's account list, which is emptied around each use.
 */
#include "programs/buchutil/personregeln.h"

#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtraster.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"

namespace vz::buch {

namespace {

QString code(const QString &wert)
{
    return vz::db::padText(wert, 10);
}

// The grid rows of the account list with an account and minutes into the
// zuschlaege from `ab` on; the next free slot after them.
int rasterInSlots(vz::mt::Kontext &kontext, Zuschlagsslots &zuschlaege, int ab)
{
    for (const vz::mt::Zeitkontozeile &z : kontext.mxZktowert.zeilen) {
        // Rows that find no slot left are dropped without a message.
        if (ab >= int(zuschlaege.size()))
            break;
        if (z.zkto_nr.trimmed().isEmpty() || z.minuten <= 0)
            continue;
        zuschlaege[std::size_t(ab)].zkto_nr = code(z.zkto_nr);
        // 90 minutes become 1.5 hours.
        zuschlaege[std::size_t(ab)].menge = z.minuten / 60.0;
        ++ab;
    }
    // Emptied so that the next grid's rows are not mixed with these.
    kontext.mxZktowert.leeren();
    return ab;
}

} // namespace

QString bisKennung(const QString &von, const QString &bis)
{
    // Comparing texts works because "HH:MM" has leading zeros: "22:00" to "06:00" gives "F", equal
    // times give a blank.
    return von > bis ? QStringLiteral("F") : QStringLiteral(" ");
}

bool zeitGefuellt(const QString &zeit)
{
    return !vz::mt::Uhrzeit::leer(zeit);
}

namespace {

std::optional<std::pair<QString, QString>> pausenregelnDesModells(vz::mt::Kontext &kontext, const MtTagesmodell &modell,
                                                                  const QDate &datum)
{
    const QString ztag = modell.geplant();
    // A successful read leaves the day model in `mxZtag`, from which the two rules are taken.
    if (ztag.trimmed().isEmpty() || !mtZtagLesen(kontext, ztag, datum))
        return std::nullopt;
    return std::make_pair(kontext.mxZtag.zpau_nr1, kontext.mxZtag.zpau_nr2);
}

} // namespace

std::optional<std::pair<QString, QString>> pausenregeln(vz::mt::Kontext &kontext, const QString &persAlias,
                                                        const QDate &datum)
{
    return pausenregelnDesModells(kontext, mtTagesmodell(kontext, persAlias, datum, QStringLiteral("  :  "), true, true),
                                  datum);
}

std::optional<std::pair<QString, QString>> pausenregelnDerPerson(vz::mt::Kontext &kontext, const QString &persNr,
                                                                 const QDate &datum)
{
    return pausenregelnDesModells(kontext, mtTagesmodellDerPerson(kontext, persNr, datum, true), datum);
}

Zeitenergebnis zeitenrechnen(vz::mt::Kontext &kontext, const Zeiteneingabe &e)
{
    Zeitenergebnis r;
    r.pause = e.pause;
    r.ist = e.ist;
    r.zuschlaege = e.zuschlaege;
    QString vonText = e.von, bisText = e.bis;
    if (e.eineZeitReicht) {
        if (!zeitGefuellt(vonText))
            vonText = bisText;
        else if (!zeitGefuellt(bisText))
            bisText = vonText;
    }
    // Without both times the entered pause and hours stand, the day flag stays blank and no grid
    // is applied.
    const bool zeiten = zeitGefuellt(vonText) && zeitGefuellt(bisText);
    // The time functions get six characters, "HH:MM" and a day flag; the start always lies on the
    // booking's own day.
    const QString von = vonText.left(5) + u' ';
    QString bis;
    if (zeiten) {
        r.bisfv = bisKennung(vonText.left(5), bisText.left(5));
        bis = bisText.left(5) + r.bisfv;
        const double dauer = mtMinutenInStunden(mtDauerInMinuten(von, bis));
        if (!e.pauseGetippt) {
            const double pause = mtPause(kontext, e.zpau1, e.zpau2, von, bis);
            if (pause != 0)
                r.pause = mtMinutenInStunden(pause);
        }
        // Must follow the pause rule: "22:00" to "06:00" is 8 hours, and a pause of 0.5 leaves
        // 7.5.
        r.ist = dauer - r.pause;
    }

    const bool aartKonto = !e.aartZkto.trimmed().isEmpty();
    // With an activity account slot 1 is left alone here, because the steps below decide about it.
    if (e.zuschlaegeLeeren)
        for (std::size_t i = aartKonto ? 1 : 0; i < r.zuschlaege.size(); ++i)
            r.zuschlaege[i] = Zuschlagsslot{code(QString()), 0, 0};
    // Index of the first slot the grids may fill; it becomes 1 once slot 1 belongs to the
    // activity.
    int frei = 0;
    if (aartKonto && e.aartOhneFrage) {
        r.zuschlaege[0].zkto_nr = code(e.aartZkto);
        r.zuschlaege[0].menge = r.ist;
        frei = 1;
    } else if (aartKonto && r.ist != 0) {
        Zuschlagsslot &eins = r.zuschlaege[0];
        // An empty slot or one with the same account is handled without a question; the same
        // account keeps the slot unless the answer is yes, and then nothing but a differing
        // account is replaced.
        const bool ersetzen =
            !eins.belegt()
            || (code(eins.zkto_nr) != code(e.aartZkto)
                && glFrageJN(QStringLiteral("Wollen Sie den Zuschlag 1 durch den tätigkeitsbezogenen Zuschlag ersetzen ?")));
        if (ersetzen) {
            eins.zkto_nr = code(e.aartZkto);
            eins.menge = r.ist;
        }
        // Slot 1 counts as taken even after "Nein", so the grids do not overwrite the account kept
        // there.
        frei = 1;
    }

    if (zeiten) {
        // Rows left from an earlier calculation would otherwise land in the slots.
        kontext.mxZktowert.leeren();
        mtZeitRaster(kontext, QString(26, u' '), von, bis, e.pers_nr, e.datum, false);
        frei = rasterInSlots(kontext, r.zuschlaege, frei);
        if (!e.zsonZras.trimmed().isEmpty()) {
            mtZeitRasterZson(kontext, e.zsonZras, QString(26, u' '), von, bis);
            rasterInSlots(kontext, r.zuschlaege, frei);
        }
    }
    r.gesamt = glRound(r.ist * e.stundensatz, 2);
    return r;
}

bool stundenwertPruefen(double stunden)
{
    if (stunden <= 24)
        return true;
    glMeldung(QStringLiteral("Es sind keine Werte grösser 24 Stunden zulässig !"));
    return false;
}

void anwesenheitPruefen(double anwesendStunden, double ist)
{
    // Exactly 24 passes; 16 hours shown plus 8.5 gives the message.
    if (anwesendStunden + ist > 24)
        glMeldung(QStringLiteral("Die Anwesenheitszeit für diese Person an diesem Tag übersteigt 24 Stunden!"));
}

bool stundenformat(int format)
{
    return format < 4 || format > 7;
}

QString mengenbild(int format)
{
    switch (format) {
    case 7:
        return QStringLiteral("##### KM");
    case 4:
        return QStringLiteral("##### ");
    case 5:
    case 6:
        return QStringLiteral("###.## ");
    default:
        return QStringLiteral("###.## Std");
    }
}

void zuschlagskontoGewaehlt(Zuschlagsslot &slot, int format, double ist)
{
    // A quantity already entered is kept.
    if (slot.belegt() && stundenformat(format) && slot.menge == 0)
        slot.menge = ist;
}

bool zuschlagsmengePruefen(int format, double menge)
{
    // The order matters: 120 on a kilometre account passes without the 24-hour message.
    return !stundenformat(format) || stundenwertPruefen(menge);
}

} // namespace vz::buch
