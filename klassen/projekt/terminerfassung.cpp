/*
 * Runs the entry of one appointment from the fields to the form's table and back. eingabe()
 * gathers the fields into a Termin and zeigen() spreads one over them; the button handlers pass
 * such values to the Terminablage, which does the writing. Whether a take-over inserts or
 * overwrites depends on the mode held by the button group, so the handlers switch that mode
 * together with the label. A take-over with a date done goes on to the follow-up, which may insert
 * a second row.
 */
#include "klassen/projekt/terminerfassung.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/clock.h"
#include "programs/glutil/glmeldung.h"

#include <QLocale>

namespace vz::kl {

// Example: 31.12.2025 plus 2 months gives 28.02.2026, a Saturday, which moves to Monday
// 02.03.2026, so the shift may cross into the next month. A stored follow-up carries the shifted
// date, and the next one is counted from there.
QDate folgetermin(const QDate &termin, int monate)
{
    if (!termin.isValid())
        return {};
    QDate f = termin.addMonths(monate); // the month's last day where it is shorter
    if (f.dayOfWeek() == 6)
        f = f.addDays(2);
    else if (f.dayOfWeek() == 7)
        f = f.addDays(1);
    return f;
}

QString folgeterminFrage(const QDate &f)
{
    // A fixed German locale keeps the weekday German whatever the system's language is; QDate and
    // QLocale both count Monday as 1.
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    return QStringLiteral("Sie haben den Termin als erledigt gekennzeichnet.\n\nFolgetermin: ")
           + deutsch.dayName(f.dayOfWeek()) + QStringLiteral(" - ") + f.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral("\n\nSoll ein Folgetermin angelegt werden?");
}

QList<int> terminJahre(int jahr)
{
    QList<int> jahre;
    for (int j = jahr - 2; j <= jahr + 4; ++j)
        jahre << j;
    return jahre;
}

} // namespace vz::kl

namespace {

// A time field's text as stored: blank when it holds no digit.
QString zeitText(const getzeit *feld)
{
    // With an input mask, displayText() keeps blanks at their positions, which text() would drop,
    // so a partly filled time keeps its shape. A mask showing just its colon has no digit and
    // yields an empty text.
    const QString t = feld->inputMask().isEmpty() ? feld->text() : feld->displayText();
    for (const QChar c : t)
        if (c.isDigit())
            return t;
    return {};
}

// The blank time as written to a follow-up's row; zeigen() turns it back into an empty field.
const QString kOhneZeit = QStringLiteral("  :  ");
const QString kTerminFehlt = QStringLiteral("Der Termin ist nicht mehr vorhanden; er wurde inzwischen gelöscht.");

} // namespace

// The area keeps a reference to `ablage`, not a copy, so the form's object must outlive it.
terminerfassung::terminerfassung(vz::kl::Terminablage &ablage, BelegterFolgetag belegt, const QString &artBeschriftung,
                                 QWidget *parent)
    : QWidget(parent), m_ablage(ablage), m_belegt(belegt)
{
    setObjectName(QStringLiteral("terminerfassung"));
    auto beschriftung = [this](const char *name, const QString &text, int x, int y, int b) {
        auto *l = new labfuehrungstext(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y + 4, b, 16);
        return l;
    };
    labDatum = beschriftung("labDatum", QStringLiteral("Termin"), 0, 0, 86);
    getDatum = new getdatum(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(90, 0, 90, 22);
    labUhrzeit = beschriftung("labUhrzeit", QStringLiteral("Uhrzeit von - bis"), 196, 0, 110);
    getVonUhr = new getzeit(this);
    getVonUhr->setObjectName(QStringLiteral("getVonUhr"));
    getVonUhr->setGeometry(310, 0, 50, 22);
    getBisUhr = new getzeit(this);
    getBisUhr->setObjectName(QStringLiteral("getBisUhr"));
    getBisUhr->setGeometry(366, 0, 50, 22);
    labArt = beschriftung("labArt", artBeschriftung, 0, 28, 86);
    getcboWart_nr = new getcombobox(this);
    getcboWart_nr->setObjectName(QStringLiteral("getcboWart_nr"));
    // The second column has width 0: it hides the number, which as the bound column is what wert()
    // returns and setWert() looks for.
    getcboWart_nr->setSpaltenbreiten(QStringLiteral("250,0"));
    getcboWart_nr->setGebundeneSpalte(2);
    getcboWart_nr->setGeometry(90, 28, 250, 22);
    labOkDat = beschriftung("labOkDat", QStringLiteral("erledigt am"), 350, 28, 76);
    getOkDat = new getdatum(this);
    getOkDat->setObjectName(QStringLiteral("getOkDat"));
    getOkDat->setGeometry(430, 28, 90, 22);
    labBem = beschriftung("labBem", QStringLiteral("Bemerkung"), 0, 56, 86);
    getBem = new getmemo(this);
    getBem->setObjectName(QStringLiteral("getBem"));
    getBem->setGeometry(90, 56, 430, 60);
    Butuebverloe1 = new butuebverloe(this);
    Butuebverloe1->setObjectName(QStringLiteral("Butuebverloe1"));
    Butuebverloe1->setGeometry(90, 124, 370, 26);
    Butuebverloe1->cmdUebernehmen->setClick([this](bool) { uebernehmen(); });
    Butuebverloe1->cmdVerwerfen->setClick([this](bool) { verwerfen(); });
    Butuebverloe1->cmdLoeschen->setClick([this](bool) { loeschen(); });
    labAendernNeu = new labaendernneu(this);
    labAendernNeu->setObjectName(QStringLiteral("labAendernNeu"));
    labAendernNeu->setGeometry(470, 128, 50, 16);
    resize(524, 152);
    // During construction the virtual call inside zeigen() reaches the empty zusatzZeigen of this
    // class, so a derived area must set the first state of its own fields itself.
    zuruecksetzen();
}

void terminerfassung::setArten(const QList<QPair<QString, QString>> &arten)
{
    QList<QList<QVariant>> zeilen;
    // The name is trimmed for display; the number stays as it came, since eingabe() hands it back
    // as wart_nr.
    for (const auto &[bez, nr] : arten)
        zeilen.append(QList<QVariant>{bez.trimmed(), nr});
    getcboWart_nr->setZeilen(zeilen);
    getcboWart_nr->setListIndex(0);
}

vz::kl::Termin terminerfassung::eingabe() const
{
    vz::kl::Termin t;
    t.datum = getDatum->datum();
    t.vonuhr = zeitText(getVonUhr);
    t.bisuhr = zeitText(getBisUhr);
    t.wart_nr = getcboWart_nr->wert().toString();
    t.okdat = getOkDat->datum();
    t.bem = getBem->wert().toString();
    // Supplier and readings keep the defaults of Termin unless a derived area fills them here.
    zusatzLesen(t);
    return t;
}

void terminerfassung::zeigen(const vz::kl::Termin &t)
{
    getDatum->setDatum(t.datum);
    // A stored "  :  " trims to ":" and is shown as an empty field; a time such as "08:30" passes
    // unchanged.
    getVonUhr->setWert(t.vonuhr.trimmed() == QLatin1String(":") ? QString() : t.vonuhr);
    getBisUhr->setWert(t.bisuhr.trimmed() == QLatin1String(":") ? QString() : t.bisuhr);
    getcboWart_nr->setWert(t.wart_nr);
    getOkDat->setDatum(t.okdat);
    getBem->setWert(t.bem);
    zusatzZeigen(t);
}

bool terminerfassung::aenderungsmodus() const
{
    // The button group is the one place that holds the mode; the label merely shows it.
    return !Butuebverloe1->istNeumodus();
}

void terminerfassung::neumodus()
{
    Butuebverloe1->neumodus();
    labAendernNeu->setText(labAendernNeu->textneu);
}

// Resets fields and label but not the button group, so a caller coming from change mode must also
// call neumodus().
void terminerfassung::zuruecksetzen()
{
    vz::kl::Termin leer;
    leer.datum = vz::Clock::today();
    zeigen(leer);
    labAendernNeu->setText(labAendernNeu->textneu);
    getDatum->setFocus();
}

void terminerfassung::laden(const vz::kl::Termin &termin)
{
    zeigen(termin);
    Butuebverloe1->aendernmodus();
    labAendernNeu->setText(labAendernNeu->textaendern);
    getDatum->setFocus();
}

void terminerfassung::neuAm(const QDate &datum)
{
    zuruecksetzen();
    neumodus();
    // Set last, because zuruecksetzen() has put today's date in the field.
    getDatum->setDatum(datum);
}

void terminerfassung::verwerfen()
{
    zuruecksetzen();
    neumodus();
    m_ablage.verworfen();
}

// The checks run before anything is written, and each early return leaves the entry as typed. The
// fields are read once, so all steps work on the same values.
void terminerfassung::uebernehmen()
{
    const vz::kl::Termin t = eingabe();
    // 1 to 3: the date
    if (!t.datum.isValid())
        return;
    const QDate heute = vz::Clock::today();
    // Whole calendar years count: on any day of 2025 the range is 01.01.2022 to 31.12.2028.
    if (t.datum < QDate(heute.year() - 3, 1, 1) || t.datum > QDate(heute.year() + 3, 12, 31)) {
        glMeldung(QStringLiteral("Bitte überprüfen Sie das Datum!"));
        getDatum->setFocus();
        return;
    }
    // A "no" to the past date does not end the method here; the checks below still report, and the
    // write is what gets skipped.
    bool weiter = true;
    if (t.datum < heute)
        weiter = glFrageJN(QStringLiteral(
            "Das eingegebene Datum ist bereits überschritten. Möchten Sie totzdem fortfahren?"));
    // 4: a new appointment on a taken date and start time
    const bool neu = !aenderungsmodus();
    // Asked for new entries alone, since a changed row would find itself under its own date and
    // time.
    if (neu && m_ablage.terminVorhanden(t.datum, t.vonuhr)) {
        glMeldung(QStringLiteral("Ein Termin am ") + t.datum.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" um ")
                  + t.vonuhr + QStringLiteral(" Uhr ist bereits vorhanden.\nBitte wählen Sie eine andere Uhrzeit aus."));
        getVonUhr->setFocus();
        return;
    }
    // 5: warnings about the date done
    if (t.okdat.isValid()) {
        // Both messages are warnings and do not stop the write.
        if (t.okdat < t.datum)
            glMeldung(QStringLiteral("Achtung: Das Datum der Erledigung liegt vor dem Termin!"));
        if (t.okdat > heute)
            glMeldung(QStringLiteral("Achtung: Das Datum der Erledigung liegt in der Zukunft!"));
    }
    // 6 to 9
    if (!weiter)
        return;
    // `neu` was taken before any reset, so it still tells which of the two writes is meant.
    const vz::kl::Terminablage::Ergebnis e = neu ? m_ablage.einfuegen(t, false) : m_ablage.aendern(t);
    if (e == vz::kl::Terminablage::Ergebnis::Fehler)
        return; // the entry stays as typed
    if (e == vz::kl::Terminablage::Ergebnis::Fehlt) {
        glMeldung(kTerminFehlt);
        m_ablage.listeFuellen();
        zuruecksetzen();
        neumodus();
        return;
    }
    m_ablage.listeFuellen();
    // Back to new mode before the follow-up is offered; otherwise the next take-over would go to
    // the row just finished.
    neumodus();
    // 10, 11: the follow-up
    if (t.okdat.isValid())
        folgeterminAnbieten(t);
    else
        zuruecksetzen();
}

// Counts from the appointment's date, not from the date done: 15.03.2025 with 12 months gives
// Sunday 15.03.2026, so Monday 16.03.2026 is proposed. An unknown kind clears the entry, an
// interval of 0 or less leaves it as it is.
void terminerfassung::folgeterminAnbieten(const vz::kl::Termin &erledigt)
{
    const std::optional<int> wdh = m_ablage.wiederholung(erledigt.wart_nr);
    if (!wdh) {
        zuruecksetzen();
        return;
    }
    if (*wdh <= 0)
        return; // the entry keeps what was stored
    const QDate f = vz::kl::folgetermin(erledigt.datum, *wdh);
    if (!glFrageJN(vz::kl::folgeterminFrage(f))) {
        // After a "no" just the date changes; kind, times, date done and remark stay in the
        // fields.
        getDatum->setDatum(vz::Clock::today());
        return;
    }
    // Starts as a copy, so kind and supplier carry over, while what belongs to the finished
    // appointment is emptied.
    vz::kl::Termin folge = erledigt;
    folge.datum = f;
    folge.okdat = QDate();
    folge.bem.clear();
    folge.kmstand = 0;
    folge.bstdstand = 0;
    zeigen(folge); // kind, supplier and times stay
    // Must be asked before the insert, or the follow-up itself would count as the day's
    // appointment.
    if (m_ablage.terminAmTag(f)) {
        if (m_belegt == BelegterFolgetag::Auslassen)
            return;
        glMeldung(QStringLiteral("Hinweis: An diesem Tag ist bereits ein Termin eingetragen!"));
    }
    // Blanked after zeigen(), so the row is stored without times while the fields go on showing
    // the old ones.
    folge.vonuhr = kOhneZeit;
    folge.bisuhr = kOhneZeit;
    if (m_ablage.einfuegen(folge, true) == vz::kl::Terminablage::Ergebnis::Geschrieben)
        m_ablage.listeFuellen();
}

void terminerfassung::loeschen()
{
    // In new mode no row is loaded, so there is nothing to delete.
    if (!aenderungsmodus())
        return;
    // The delete runs after a "yes"; the reset and the refill below follow either answer.
    if (glFrageJN(QStringLiteral("Wollen Sie diesen Eintrag wirklich löschen ?"))
        && m_ablage.loeschen() == vz::kl::Terminablage::Ergebnis::Fehlt)
        glMeldung(kTerminFehlt);
    zuruecksetzen();
    neumodus();
    m_ablage.listeFuellen();
}
