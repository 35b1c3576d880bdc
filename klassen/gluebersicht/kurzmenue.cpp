/*
 * Builds popup menus from lists of bars and turns the user's pick into a number. The functions
 * ending in Balken only return data, so texts and numbers can be read without opening a menu; the
 * opening functions hand such a list to kurzmenue, which blocks until the menu closes. 0 stands
 * for no choice, so a selectable bar needs another number. loeumsto and syreru write the choice
 * into a variable of the caller, the other openers return it, and sc_opti also calls a verb of the
 * active form.
 */
#include "klassen/gluebersicht/kurzmenue.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/beschriftung.h"
#include "programs/umgebung/umgebung.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace vz::kl {

int kurzmenue(QWidget *eltern, const QList<KurzmenueBalken> &balken)
{
    return kurzmenue(eltern, balken, QString());
}

int kurzmenue(QWidget *eltern, const QList<KurzmenueBalken> &balken, const QString &titel)
{
    QPointer<QWidget> selbst(eltern);
    QMenu menue(eltern);
    menue.setObjectName(QStringLiteral("kurzmenue"));
    menue.setTitle(titel);
    for (const KurzmenueBalken &b : balken) {
        // A separator is known by its caption alone. Its number and flags are ignored, so {t, 0}
        // and {t, 3} draw the same line.
        if (b.caption == kurzmenueTrenner()) {
            menue.addSeparator();
            continue;
        }
        QAction *a = menue.addAction(zugriffstaste(b.caption));
        // The number travels in the action's data and is read back after the menu closes, so the
        // order of the bars has no influence on the result.
        a->setData(b.wahl);
        a->setEnabled(!b.aus);
        // The title also decides about check marks: with an empty title `haken` has no effect.
        if (!titel.isEmpty()) {
            a->setCheckable(true);
            a->setChecked(b.haken);
        }
    }
    const QAction *gewaehlt = menue.exec(QCursor::pos());
    // Without a parent widget the answer is 0 whatever bar was chosen, so callers have to pass
    // one.
    if (!selbst || !gewaehlt)
        return 0;
    return gewaehlt->data().toInt();
}

const QString &kurzmenueTrenner()
{
    // Built once and kept until the program ends, so the returned reference stays valid. The text
    // is two characters, a backslash and a minus sign.
    static const QString trenner = QStringLiteral("\\-");
    return trenner;
}

QList<KurzmenueBalken> stammdatenBalken()
{
    return {{QStringLiteral("\\<Neu"), 1}, {QStringLiteral("B\\<earbeiten"), 2}, {QStringLiteral("\\<Löschen"), 3}};
}

QList<KurzmenueBalken> stammdatenBalkenE()
{
    return {{QStringLiteral("\\<New"), 1}, {QStringLiteral("\\<Edit"), 2}, {QStringLiteral("\\<Delete"), 3}};
}

QList<KurzmenueBalken> loeumstoBalken()
{
    return {{QStringLiteral("Disposition \\<Löschen"), 1}, {QStringLiteral("Disposition \\<Umbuchen/Stornieren"), 2}};
}

void loeumsto(QWidget *eltern, int &nWas)
{
    // `nWas` is written only for a real choice; a value the caller put there before survives a
    // closed menu.
    if (const int wahl = kurzmenue(eltern, loeumstoBalken()); wahl != 0)
        nWas = wahl;
}

QList<KurzmenueBalken> syreruBalken()
{
    const QString t = kurzmenueTrenner();
    // Numbers do not follow the position: the third bar gives 7 and the last one 15. A new bar
    // needs an unused number, since renumbering would change what callers receive.
    return {{QStringLiteral("Rechnungs\\<details"), 1},
            {QStringLiteral("Druck\\<wiederholung"), 2},
            {QStringLiteral("PDF \\<Ausgabe"), 7},
            {t, 0},
            {QStringLiteral("\\<Gutschrift erstellen"), 3},
            {t, 0},
            {QStringLiteral("\\<Formular ändern"), 4},
            {t, 0},
            {QStringLiteral("Als \\<bezahlt markieren"), 5},
            {QStringLiteral("Als \\<unbezahlt markieren"), 6},
            {t, 0},
            {QStringLiteral("Übersicht \\<drucken"), 15}};
}

void syreru(QWidget *eltern, int &nWas)
{
    if (const int wahl = kurzmenue(eltern, syreruBalken()); wahl != 0)
        nWas = wahl;
}

QList<KurzmenueBalken> veauftffbuBalken()
{
    const QString t = kurzmenueTrenner();
    return {{QStringLiteral("\\<Personen"), 1},
            {QStringLiteral("\\<Touren"), 10},
            {QStringLiteral("\\<Fahrzeuge"), 2},
            {QStringLiteral("\\<Maschinen"), 3},
            {QStringLiteral("M\\<aterial"), 4},
            {QStringLiteral("F\\<estpreise"), 5},
            {QStringLiteral("F\\<remdrechnung"), 6},
            {QStringLiteral("\\<Zuschläge"), 13},
            {t, 0},
            {QStringLiteral("\\<Sondertage"), 7},
            {QStringLiteral("R\\<ufbereitschaft"), 11},
            {t, 0},
            {QStringLiteral("\\<Tagesübersicht"), 8},
            {QStringLiteral("M\\<onatsübersicht"), 9},
            {t, 0},
            {QStringLiteral("\\<Druck Stempelkarte"), 14}};
}

int veauftffbu(QWidget *eltern)
{
    return kurzmenue(eltern, veauftffbuBalken());
}

QList<KurzmenueBalken> teampersBalken()
{
    return {{QStringLiteral("\\<Personen"), 1}, {QStringLiteral("\\<Teams"), 2}};
}

int teampers(QWidget *eltern)
{
    return kurzmenue(eltern, teampersBalken());
}

QList<KurzmenueBalken> teamfumaBalken()
{
    // 2 means Teams here as in teampersBalken, but 1 differs, so a result has to be read together
    // with its menu.
    return {{QStringLiteral("\\<Fahrzeuge"), 1}, {QStringLiteral("\\<Teams"), 2}};
}

int teamfuma(QWidget *eltern)
{
    return kurzmenue(eltern, teamfumaBalken());
}

QList<KurzmenueBalken> artiartBalken()
{
    return {{QStringLiteral("Lagerartikel"), 1}, {QStringLiteral("Freie Artikel"), 2}};
}

int artiart(QWidget *eltern)
{
    return kurzmenue(eltern, artiartBalken());
}

QList<KurzmenueBalken> scOptiBalken()
{
    // An option counts as on unless its trimmed setting is exactly "0": an empty text or "1" gives
    // true, " 0 " gives false.
    const auto an = [](const char *name) {
        return ProjektUmgebung().text(QString::fromLatin1(name)).trimmed() != QLatin1String("0");
    };
    const QString t = kurzmenueTrenner();
    // The separators carry 3 and 6, so each number equals the bar's position: "Touren buchen" is
    // the seventh entry and gives 7.
    return {{QStringLiteral("Sammelbuchung"), 1, an("opt_sammelbuchung")},
            {QStringLiteral("Personeneingabe"), 2, an("opt_perseingabe")},
            {t, 3},
            {QStringLiteral("Artikel buchen"), 4},
            {QStringLiteral("Festpreise buchen"), 5},
            {t, 6},
            {QStringLiteral("Touren buchen"), 7}};
}

int sc_opti(QWidget *eltern)
{
    const int wahl = kurzmenue(eltern, scOptiBalken(), QStringLiteral("Optionen"));
    // The form is looked up after the menu has closed. Without one no verb is called, but the
    // number is still returned.
    QObject *form = aktiveForm();
    if (!form)
        return wahl;
    // Menu numbers and verb arguments differ: bar 5 calls artibuch with 3, bar 7 calls Optionen
    // with 5. A closed menu (0) falls to the default.
    switch (wahl) {
    case 1: rufeVerb(form, "Optionen", {1}); break;
    case 2: rufeVerb(form, "Optionen", {2}); break;
    case 4: rufeVerb(form, "artibuch", {1}); break;
    case 5: rufeVerb(form, "artibuch", {3}); break;
    case 7: rufeVerb(form, "Optionen", {5}); break;
    default: break;
    }
    return wahl;
}

} // namespace vz::kl
