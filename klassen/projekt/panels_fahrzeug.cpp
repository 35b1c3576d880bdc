#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/filterpanels_p.h"
#include "klassen/projekt/suchenfeld.h"

namespace vz::kl {
namespace {

using Bau = std::function<void(Panelabfrage &, const filterpanel &, const Panelwerte &)>;

// The kind the panel lists.
Sqlteil art(const filterpanel &p)
{
    return panelGleich(QStringLiteral("satzart"), p.eigenschaftText(QStringLiteral("satzart")));
}

Panelwahl wahl(const char *text, const char *klasse, Bau bau)
{
    return feldWahl(QString::fromLatin1(text), QString::fromLatin1(klasse),
                    [bau](const filterpanel &p, const Panelwerte &w) {
                        Panelabfrage a;
                        bau(a, p, w);
                        return std::optional<Panelabfrage>(a);
                    });
}

// A lookup of the panel's kind.
void artSetzen(QWidget &f, filterpanel &p)
{
    if (auto *s = qobject_cast<suchenfeld *>(&f))
        s->setEigenschaft(QStringLiteral("satzart"), p.eigenschaft(QStringLiteral("satzart")));
}

Panelbeschreibung suchenorgformfuma()
{
    Panelbeschreibung b = panelGrundlage("suchenorgformfuma", "curFuma", "fuma");
    b.ersteWahl = QStringLiteral("Standard");
    b.layout = Panellayout::Einzelfeld;
    b.ausloeser = Ausloeser::Unsichtbar;
    b.pflichtfeld = true;
    b.eigenschaften = {{QStringLiteral("satzart"), QStringLiteral("F")}};
    const QString o = QStringLiteral("\"satzart\", \"fuma_nr\"");
    const auto alle = [o](const filterpanel &p, const Panelwerte &) {
        Panelabfrage a;
        a.teile.append(art(p));
        a.ordnung = o;
        return std::optional<Panelabfrage>(a);
    };
    Panelwahl standard;
    standard.text = QStringLiteral("Standard");
    standard.abfrage = alle;
    standard.nachAbfrage = [](filterpanel &, vz::db::Cursor &c) { return werkeFiltern(c, QStringLiteral("firm_nr")); };
    Panelwahl jede;
    jede.text = QStringLiteral("Alle");
    jede.abfrage = alle;
    Panelwahl einzeln = wahl("Einzeln", "suchenfuma", [](Panelabfrage &a, const filterpanel &p, const Panelwerte &w) {
        const auto *s = qobject_cast<const suchenfeld *>(p.getWasDenn.data());
        const QString kind = s && s->artfeld() ? s->artfeld()->wert().toString() : QString();
        a.teile.append(panelGleich(QStringLiteral("satzart"), kind));
        a.teile.append(panelGleich(QStringLiteral("fuma_nr"), w.vonText()));
    });
    einzeln.einrichten = artSetzen;
    Panelwahl team = wahl("Team", "suchentefmkopf", [](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
        const Sqlteil gleich = panelGleich(QStringLiteral("t\".\"team_nr"), w.vonText());
        const QString kette = QStringLiteral("rtrim(COALESCE(%1\"satzart\", ''), ' ') || '|' || rtrim(COALESCE(%1\"fuma_nr\", ''), ' ')");
        a.teile.append({QStringLiteral("%1 IN (SELECT %2 FROM {tefm} t WHERE %3)")
                            .arg(kette.arg(QString()), kette.arg(QStringLiteral("t.")), gleich.sql),
                        gleich.binds});
    });
    Panelwahl betrieb = wahl("Betrieb", "suchenfirm", [](Panelabfrage &a, const filterpanel &p, const Panelwerte &w) {
        a.teile.append(art(p));
        a.teile.append(panelGleich(QStringLiteral("firm_nr"), w.vonText()));
    });
    Panelwahl gruppe = wahl("Gruppe", "suchenfmgp", [](Panelabfrage &a, const filterpanel &, const Panelwerte &w) {
        a.teile.append(panelGleich(QStringLiteral("fmgp_nr"), w.vonText()));
    });
    gruppe.einrichten = artSetzen;
    b.wahlen = {standard, jede, einzeln, team, betrieb, gruppe};
    return b;
}

} // namespace

QList<Panelbeschreibung> fahrzeugPanels()
{
    return {suchenorgformfuma()};
}

} // namespace vz::kl
