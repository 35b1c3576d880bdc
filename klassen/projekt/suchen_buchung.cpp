// The search fields of the booking forms: they fetch an earlier booking of
// the form's kind (staff hours, vehicle use, material, outside invoices) and
// make it the form's current booking. They keep no key and show no name.
#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "programs/umgebung/umgebung.h"

namespace vz::kl {

namespace {

// The host's from-date field getSuchenVonDatum (its value; an invalid
// variant when the form has none).
QVariant vonDatum(const suchenfeld &f)
{
    // The cast gives null both when there is no form and when the form is not a widget. In either
    // case the selection form receives an invalid variant as its from-date, and the search still
    // runs.
    auto *form = qobject_cast<QWidget *>(f.form());
    if (!form)
        return {};
    if (QWidget *w = kindNamens(form, QStringLiteral("getSuchenVonDatum")))
        return controlWert(w);
    return {};
}

// One search: the selection form with the mode, the text, the from-date and
// the class's further arguments; the booking chosen becomes the host's.
bool buchungSuchen(suchenfeld &f, int modus, const QVariantList &weitere, int schluesselBreite, const QString &tabelle,
                   const QString &tag, const QString &danachTag)
{
    // ToAwKey is emptied before the selection form opens, so that this search does not start with
    // a value left by an earlier one. It is emptied once more after a booking has been taken.
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("ToAwKey"), QString());
    // The first three places are the same for every booking form; the class's own values follow
    // from the fourth on. With the three extra values of suchenauftarti the form receives six
    // arguments.
    QVariantList argumente{modus, f.text(), vonDatum(f)};
    argumente << weitere;
    oeffneForm(f.beschreibung().auswahlform, argumente);
    const QString schluessel = auswahlErgebnis().left(schluesselBreite); // several: the first
    if (schluessel.isEmpty())
        return false; // the typed text and the host's booking stay
    // The key fits the order of `tag`, so the search has to run before the table is switched to
    // danachTag. A miss does not stop the steps below: they run either way, and gefunden is merely
    // handed back at the end.
    const bool gefunden = f.suchenIn(tabelle, tag, schluessel);
    if (!danachTag.isEmpty())
        if (vz::db::Cursor *c = f.cursor(tabelle))
            (void)c->setOrder(danachTag); // a tag of the table: it cannot be refused
    // The field goes back to its initial alias before the host form is told to reload with
    // CursorFuellen. The typed text is cleared because the booking now belongs to the form and not
    // to this field.
    f.initialAliasWaehlen();
    f.setText(QString());
    rufeVerb(f.form(), "CursorFuellen");
    env.set(QStringLiteral("ToAwKey"), QString());
    return gefunden;
}

// Holds what the four booking fields have in common. No alias, tag or caption is set, since
// buchungSuchen is given the table and the tag directly. The function leaves klicken unset, so a
// caller must supply it for the search to reach buchungSuchen.
Suchbeschreibung buchung(const char *klasse, const char *feld, const char *form, const QString &textTip,
                         const QString &knopfTip)
{
    return {.klasse = QString::fromLatin1(klasse),
            .textfeld = QString::fromLatin1(feld),
            .textLaenge = 20,
            .grossschrift = true,
            .auswahlform = QString::fromLatin1(form),
            .gefundenAlsErgebnis = false,
            .kopie = false,
            .ohneRefresh = true,
            .leerenModi = 0,
            .textTip = textTip,
            .knopfTip = knopfTip,
            .tasten = Tastenregel::Buchung,
            .knopfregel = Knopfregel::Buchung};
}

} // namespace

// Each entry pairs the common description with a klicken handler that fixes the table, the tag,
// the key width and the extra arguments. Vehicles, material and invoices all end in auftdisp with
// a key of 26 characters; staff hours use auftpers with one of 42.
QList<Suchbeschreibung> buchungSuchen()
{
    QList<Suchbeschreibung> t;

    Suchbeschreibung pers = buchung(
        "suchenauftpers", "getAuftPers", "toauftpersaw",
        QStringLiteral("Nummer+<ENTER> = Suchen nach Buchungen mit Personalnummer,   Text+<STRG+ENTER> = Suchen nach "
                       "Name und Auftragstext"),
        QStringLiteral("Linke Maustaste = Sortiert nach Personalnummer, Rechte Maustaste = Sortiert nach Name"));
    pers.klicken = [](suchenfeld &f, int modus) {
        // This is the one call with a danachTag: the booking is found through auftpers_1, and the
        // table is then left in the order auftpers_2.
        return buchungSuchen(f, modus, {true, true}, 42, QStringLiteral("auftpers"), QStringLiteral("auftpers_1"),
                             QStringLiteral("auftpers_2"));
    };
    t.append(pers);

    Suchbeschreibung fuma = buchung(
        "suchenauftfuma", "getAuftFuma", "toauftfumaaw",
        QStringLiteral("Nummer+<ENTER> = Suchen nach Buchungen mit Fzg-Nummer,   Text+<STRG+ENTER> = Suchen nach "
                       "Fzg-Bezeichnung und Auftragstext"),
        QStringLiteral("Linke Maustaste = Sortiert nach Fzg-Nummer, Rechte Maustaste = Sortiert nach Fzg-Bezeichnung"));
    // The starting value is F; a form may set another kind, and the handler reads the property at
    // the moment of the click.
    fuma.eigenschaften = {{QStringLiteral("satzart"), QStringLiteral("F")}};
    fuma.klicken = [](suchenfeld &f, int modus) {
        // The empty last argument means that the order is not switched afterwards. The form
        // receives mode, text, from-date, satzart and true, in this order.
        return buchungSuchen(f, modus, {f.eigenschaftText(QStringLiteral("satzart")), true}, 26,
                             QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"), {});
    };
    t.append(fuma);

    Suchbeschreibung arti = buchung(
        "suchenauftarti", "getAuftArti", "toauftartiaw",
        QStringLiteral("Nummer+<ENTER> = Suchen nach Buchungen mit Artikelnummer,   Text+<STRG+ENTER> = Suchen nach "
                       "Artikelbezeichnung und Auftragstext"),
        QStringLiteral(
            "Linke Maustaste = Sortiert nach Artikel-Nummer, Rechte Maustaste = Sortiert nach Artikelbezeichnung"));
    // Both flags start as false. They are read again at each click, so a form can change them
    // between two searches.
    arti.eigenschaften = {{QStringLiteral("miete"), false}, {QStringLiteral("festpreis"), false}};
    arti.klicken = [](suchenfeld &f, int modus) {
        return buchungSuchen(f, modus,
                             {f.eigenschaft(QStringLiteral("miete")).toBool(),
                              f.eigenschaft(QStringLiteral("festpreis")).toBool(), true},
                             26, QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"), {});
    };
    t.append(arti);

    Suchbeschreibung rech = buchung(
        "suchenauftrech", "getAuftRech", "toauftrechaw",
        QStringLiteral("Nummer+<ENTER> = Suchen nach Buchungen mit Lieferant-Nummer,   Text+<STRG+ENTER> = Suchen nach "
                       "Lieferant-Name und Auftragstext"),
        QStringLiteral("Linke Maustaste = Sortiert nach Lieferant-Nummer, Rechte Maustaste = Sortiert nach "
                       "Lieferant-Name"));
    // No further values are passed, so toauftrechaw gets just the mode, the text and the
    // from-date.
    rech.klicken = [](suchenfeld &f, int modus) {
        return buchungSuchen(f, modus, {}, 26, QStringLiteral("auftdisp"), QStringLiteral("auftdisp_1"), {});
    };
    t.append(rech);
    return t;
}

} // namespace vz::kl
