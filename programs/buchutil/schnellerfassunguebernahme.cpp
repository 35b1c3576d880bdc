/*
 * Checks a quick entry before it is booked and words the messages and questions around it. The
 * main check returns at the first failure, carrying message and focus field in one result, and
 * uses the date check for both the from-date and the to-date. The notices are worked out
 * separately from the day's figures and never change that result. Everything depends on the
 * arguments alone, so the caller must fill the frame and the day's figures beforehand.
 */
#include "programs/buchutil/schnellerfassunguebernahme.h"

#include <cmath>

namespace vz::buch {

namespace {

Pruefergebnis fehler(const QString &meldung, Eintragsfeld feld)
{
    return {false, meldung, feld};
}

Pruefergebnis alsFeld(Pruefergebnis p, Eintragsfeld feld)
{
    // The date check names the from-date field for every failure; this redirects the focus when
    // the to-date was tested. A passed result stays untouched.
    if (!p.ok)
        p.feld = feld;
    return p;
}

bool leer(const QString &s)
{
    return s.trimmed().isEmpty();
}

} // namespace

Pruefergebnis datumPruefen(const QDate &datum, const QDate &heute, const QDate &buchungsperiode)
{
    // Both limits are inclusive: the first day of the open period and today itself pass. An
    // invalid limit switches its test off.
    if (buchungsperiode.isValid() && datum < buchungsperiode)
        return fehler(QStringLiteral("Sie können nicht in abgeschlossene Perioden buchen !"), Eintragsfeld::Datum);
    if (heute.isValid() && datum > heute)
        return fehler(QStringLiteral("Sie können nicht in die Zukunft buchen !"), Eintragsfeld::Datum);
    return {};
}

Pruefergebnis uebernahmePruefen(const Schnellerfassungseintrag &e, const Uebernahmerahmen &r)
{
    // Has to come first, because an invalid date compares as earlier than every valid one and
    // would be reported as lying in a closed period.
    if (!e.datum.isValid())
        return fehler(QStringLiteral("Sie müssen ein Buchungsdatum erfassen !"), Eintragsfeld::Datum);
    if (r.neu) {
        if (auto p = datumPruefen(e.datum, r.heute, r.buchungsperiode); !p.ok)
            return p;
        // An empty to-date, or one equal to the from-date, needs no second test.
        if (e.bisDatum.isValid() && e.bisDatum != e.datum)
            if (auto p = datumPruefen(e.bisDatum, r.heute, r.buchungsperiode); !p.ok)
                return alsFeld(p, Eintragsfeld::BisDatum);
    }
    if (!r.auftragVorhanden)
        return fehler(QStringLiteral("Sie müssen einen gültigen Auftrag erfassen !"), Eintragsfeld::Auftrag);
    if (leer(e.aart_nr))
        return fehler(QStringLiteral("Sie müssen eine Tätigkeit erfassen !"), Eintragsfeld::Taetigkeit);
    const QString kostText = QStringLiteral("Sie müssen eine ") + r.labKost.trimmed() + QStringLiteral(" erfassen !");
    if (r.pflicht.kost && leer(e.kost_nr))
        return fehler(kostText, Eintragsfeld::Kostenstelle);
    // An empty cost centre gets this far only when the layout does not demand it, as the check
    // above has already returned otherwise.
    const QString kost = r.einstellungKost.trimmed();
    if ((kost == QLatin1String("1") || kost == QLatin1String("2") || kost == QLatin1String("3")) && leer(e.kost_nr))
        return fehler(kostText, Eintragsfeld::Keins);
    if (r.pflicht.obje && leer(e.obje_nr))
        return fehler(QStringLiteral("Sie müssen eine ") + r.labObje.trimmed() + QStringLiteral(" erfassen !"),
                      Eintragsfeld::Objekt);
    if (r.pflicht.stra && leer(e.stra_nr))
        return fehler(QStringLiteral("Sie müssen eine Straße erfassen !"), Eintragsfeld::Strasse);
    if (r.pflicht.orts && e.orts_nr == 0)
        return fehler(QStringLiteral("Sie müssen einen Ortsteil erfassen !"), Eintragsfeld::Ortsteil);
    return {};
}

QStringList uebernahmeHinweise(const Tageszahlen &tag, double alteStunden, double dauer, bool stempel,
                               bool sollzeitTest)
{
    QStringList out;
    // The day's attendance still contains the booking's old hours, so they are taken out before
    // the new ones are added: 8 hours with a booking raised from 3 to 4 give 9.
    const double neu = tag.anwesend - alteStunden + dauer;
    // compared to the minute: the figures are decimal hours of whole minutes
    const auto ueber = [](double a, double b) { return std::lround(a * 60) > std::lround(b * 60); };
    // Rounding to minutes keeps 8.33 and 8.3333 equal, both 500 minutes, so two-decimal figures
    // raise no false notice. Both notices can appear together.
    if (stempel && ueber(neu, tag.gestempelt))
        out << QStringLiteral("Sie haben für diesen Mitarbeiter mehr Stunden gebucht als gestempelt wurden");
    if (sollzeitTest && ueber(neu, tag.soll))
        out << QStringLiteral("Die Anwesenheitszeit übersteigt die Soll-Arbeitszeit");
    return out;
}

QString mehrarbeitReduziertHinweis(const Tageszahlen &tag, double alteStunden, double dauer, double alteMehrarbeit)
{
    if (alteMehrarbeit <= 0 || dauer >= alteStunden)
        return QString();
    // This is the overtime left after the change. With 10 hours present, a target of 8 and a
    // booking cut from 4 to 3, 1 hour remains; against 2 stored hours that gives the notice. At 0
    // or below the overtime is gone altogether and this text would not fit.
    const double neu = tag.anwesend - alteStunden + dauer - tag.soll;
    if (neu > 0 && neu < alteMehrarbeit)
        return QStringLiteral("Diese Buchung führt zu einer Reduzierung der Mehrarbeit!\r\rDie Mehrarbeit ist auf einer "
                              "anderen Buchung gespeichert\rBitte prüfen Sie die anderen Buchungen!");
    return QString();
}

QString fakturiertText()
{
    return QStringLiteral("Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !");
}

QString mehrarbeitEntferntText()
{
    return QStringLiteral("Nach dem Löschen wurde die Sollzeit erreicht bzw. unterschritten!\r\rDie Mehrarbeit wurde "
                          "auf allen Buchungen des Tages entfernt.");
}

QString verschiebenFrage(const QDate &alt, const QDate &neu)
{
    // The dates are not checked here; an invalid one leaves a gap in the sentence.
    // `verschiebungsfrage` builds the same wording, so change both together.
    return QStringLiteral("Wollen Sie die Daten vom ") + alt.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" auf den ") + neu.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" verschieben ?");
}

} // namespace vz::buch
