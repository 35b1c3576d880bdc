/*
 * Turns a kind of master key into the name and argument list of a selection form, opens that form
 * by name and returns the key it leaves in the project environment. The switch only prepares the
 * call; the steps after it are the same for each kind that has a form.
 */
#include "forms/stapel/schluesselauswahl.h"

#include "klassen/projekt/startdienste.h"
#include "programs/umgebung/umgebung.h"

#include <QVariantList>

namespace vz::stapel {

using vz::stap::Nachschlagmodus;
using vz::stap::Stammschluessel;

QString schluesselAuswaehlen(Stammschluessel s, Nachschlagmodus modus, const QString &wert)
{
    // The forms take the mode as a plain number, but not at the same place: first for an activity,
    // {m, wert}, second for a person, {false, m, wert}.
    const int m = static_cast<int>(modus);
    QString name;
    QVariantList argumente;
    switch (s) {
    case Stammschluessel::Auftrag:
        name = QStringLiteral("toauftawneu");
        argumente = {m, wert, QString(), QString(), false};
        break;
    case Stammschluessel::Taetigkeit:
        name = QStringLiteral("toaartaw");
        argumente = {m, wert};
        break;
    case Stammschluessel::Kostenstelle:
        name = QStringLiteral("tokostawneu");
        argumente = {m, wert};
        break;
    case Stammschluessel::Objekt:
        name = QStringLiteral("toobjeaw");
        argumente = {m, wert};
        break;
    case Stammschluessel::Strasse:
        name = QStringLiteral("tostraawneu");
        argumente = {m, wert};
        break;
    case Stammschluessel::Ort:
        name = QStringLiteral("toortsaw");
        argumente = {m, wert};
        break;
    case Stammschluessel::Person:
        name = QStringLiteral("topersawneu");
        argumente = {false, m, wert};
        break;
    case Stammschluessel::Fahrzeug:
        name = QStringLiteral("tofumaaw");
        argumente = {false, m, QStringLiteral("A"), wert};
        break;
    case Stammschluessel::Artikel:
        name = QStringLiteral("toartiaw");
        argumente = {m, wert};
        break;
    case Stammschluessel::Tour:
        name = QStringLiteral("totourawneu");
        argumente = {m, wert};
        break;
    case Stammschluessel::Leistungsposition:
        // every directory position of the order, whatever the mode
        name = QStringLiteral("toleveaw");
        argumente = {1, QStringLiteral("*"), QStringLiteral("V"), wert, false};
        break;
    // Returns before ToAwKey is touched, so its content survives this case.
    case Stammschluessel::Einheit:
        return {};
    }
    // Emptied first, so that a form left without a choice yields an empty string and not the key
    // of an earlier selection.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(name, argumente);
    // Has to be read before the next line empties the entry again; the key must be in place when
    // oeffneForm returns.
    const QString key = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    return key;
}

} // namespace vz::stapel
