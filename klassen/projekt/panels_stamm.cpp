#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/filterpanels_p.h"
#include "platform/db/cursor.h"

namespace vz::kl {
namespace {

using vz::db::Condition;

// The key contains the text as typed (its letter case kept); "" selects all.
Condition schluesselEnthaelt(const QString &feld, const QString &t)
{
    return t.isEmpty() ? Condition() : Condition::contains(feld, t);
}

// The star rule: a from-text that begins or ends with "*" loses every star (and
// so does the to-text); the controls show the texts without stars.
bool sternregel(const filterpanel &p, Panelwerte &w)
{
    const QString von = w.vonText();
    if (!von.startsWith(u'*') && !von.endsWith(u'*'))
        return false;
    w.von = QString(von).remove(u'*').trimmed();
    w.bis = w.bisText().remove(u'*').trimmed();
    if (auto *f = qobject_cast<geteingabefeld *>(p.vonFeld()))
        f->setText(w.vonText());
    if (auto *f = qobject_cast<geteingabefeld *>(p.getBisWasDenn.data()))
        f->setText(w.bisText());
    return true;
}

// A range of keys compared only as far as each bound reaches; an empty bound
// does not restrict.
Sqlteil schluesselBereich(const QString &feld, const QString &von, const QString &bis)
{
    const QString k = QStringLiteral("rtrim(COALESCE(\"%1\", ''), ' ')").arg(feld);
    return {QStringLiteral("(CAST(? AS VARCHAR) = '' OR substr(%1, 1, length(CAST(? AS VARCHAR))) >= CAST(? AS VARCHAR)) AND "
                           "(CAST(? AS VARCHAR) = '' OR substr(%1, 1, length(CAST(? AS VARCHAR))) <= CAST(? AS VARCHAR))")
                .arg(k),
            {von, von, von, bis, bis, bis}};
}

using Bau = std::function<void(Panelabfrage &, const filterpanel &, Panelwerte &)>;

Panelwahl wahl(const char *text, const char *klasse, Bau bau, const QString &ordnung, bool bereich = false)
{
    static const QHash<QString, std::pair<int, int>> masse = {
        {QStringLiteral("gettext10"), {85, 10}},
        {QStringLiteral("gettext100"), {150, 100}},
        {QStringLiteral("gettext6"), {60, 5}},
        {QStringLiteral("getdatumkalender"), {108, 0}},
    };
    const QString k = QString::fromLatin1(klasse);
    const auto [breite, laenge] = masse.value(k, {0, 0});
    Panelwahl w = feldWahl(QString::fromUtf8(text), k,
                           [bau, ordnung](const filterpanel &p, const Panelwerte &werte) {
                               Panelwerte v = werte;
                               Panelabfrage a;
                               a.ordnung = ordnung;
                               bau(a, p, v);
                               return std::optional<Panelabfrage>(a);
                           },
                           breite, laenge, k == u"gettext6" ? QStringLiteral("99999") : QString(), bereich);
    w.sofort = k.isEmpty();
    return w;
}

std::optional<Panelabfrage> geordnetNach(const QString &ordnung)
{
    return alleZeilen(ordnung);
}

// Name: contains with the star rule, else begins with, in name1 or name2.
Bau namenregel()
{
    return [](Panelabfrage &a, const filterpanel &p, Panelwerte &w) {
        const bool stern = sternregel(p, w);
        const QString t = w.vonText();
        a.bedingung = stern ? (panelEnthaelt(QStringLiteral("name1"), t) || panelEnthaelt(QStringLiteral("name2"), t))
                            : (panelPraefix(QStringLiteral("name1"), t) || panelPraefix(QStringLiteral("name2"), t));
        a.ordnung = QStringLiteral("\"name1\"");
    };
}

// Number: contains with the star rule (by name), else the range of keys (by key).
Bau nummernregel(const char *feld)
{
    const QString f = QString::fromLatin1(feld);
    return [f](Panelabfrage &a, const filterpanel &p, Panelwerte &w) {
        if (sternregel(p, w)) {
            a.bedingung = schluesselEnthaelt(f, w.vonText());
            a.ordnung = QStringLiteral("\"name1\"");
        } else {
            a.teile.append(schluesselBereich(f, w.vonText().toUpper(), w.bisText().toUpper()));
            a.ordnung = QLatin1Char('"') + f + QLatin1Char('"');
        }
    };
}

Bau plzregel()
{
    return [](Panelabfrage &a, const filterpanel &, Panelwerte &w) {
        a.bedingung = Condition::between(QStringLiteral("plz"), w.vonText().toLongLong(), w.bisText().toLongLong());
        a.ordnung.clear();
    };
}

Bau textregel(std::function<Condition(const QString &)> regel)
{
    return [regel](Panelabfrage &a, const filterpanel &, Panelwerte &w) { a.bedingung = regel(w.vonText()); };
}

Panelbeschreibung stammliste(const char *klasse, const char *cursor, const char *tabelle, const char *schluessel)
{
    Panelbeschreibung b = panelGrundlage(klasse, cursor, tabelle);
    b.layout = Panellayout::Bereich;
    b.ausloeser = Ausloeser::Immer;
    b.panelFokus = false;
    b.hostMethode = QStringLiteral("MaskeFuellen");
    b.hostArgumente = {QStringLiteral("A")};
    b.eigenschaften = {{QStringLiteral("deaktiv"), false}};
    // deactivated records only when the form asks for them
    b.nachAbfrage = [](filterpanel &p, vz::db::Cursor &c) {
        return p.eigenschaft(QStringLiteral("deaktiv")).toBool() || markierteEntfernen(c, QStringLiteral("deaktiv"));
    };
    Panelwahl alle = sofortWahl(QStringLiteral("Alle"), [s = QString::fromLatin1(schluessel)](const filterpanel &,
                                                                                                 const Panelwerte &) {
        return geordnetNach(QLatin1Char('"') + s + QLatin1Char('"'));
    });
    b.wahlen = {alle};
    return b;
}

Panelbeschreibung suchenkundue()
{
    Panelbeschreibung b = stammliste("suchenkundue", "curkund", "kund", "kund_nr");
    b.wahlen += {wahl("Name", "gettext100", namenregel(), {}), wahl("Nummer", "gettext10", nummernregel("kund_nr"), {}, true),
                 wahl("PLZ", "gettext6", plzregel(), {}, true)};
    return b;
}

Panelbeschreibung suchenliefue()
{
    Panelbeschreibung b = stammliste("suchenliefue", "curlief", "lief", "lief_nr");
    const QString o = QStringLiteral("\"lief_nr\"");
    b.wahlen += {
        wahl("Name", "gettext100", namenregel(), {}),
        wahl("Lieferanten Nr.", "gettext10", nummernregel("lief_nr"), {}, true),
        wahl("Ort", "gettext100", textregel([](const QString &t) { return panelEnthaelt(QStringLiteral("ort"), t); }), o),
        wahl("Plz", "gettext6", plzregel(), {}, true),
        wahl("Angelegt Datum", "getdatumkalender",
             [](Panelabfrage &a, const filterpanel &, Panelwerte &w) {
                 a.bedingung = Condition::between(QStringLiteral("angelegtda"), w.von.toDate(), w.bis.toDate());
             },
             o, true),
        wahl("Ansprechpartner", "gettext100", textregel([](const QString &t) {
                 return panelEnthaelt(QStringLiteral("ansprech1"), t) || panelEnthaelt(QStringLiteral("ansprech2"), t);
             }),
             o),
    };
    return b;
}

Panelbeschreibung suchenabamue()
{
    Panelbeschreibung b = stammliste("suchenabamue", "curabam", "abam", "abam_nr");
    b.hostNurMitLbfuellen = true;
    const QString o = QStringLiteral("\"abam_nr\"");
    const auto beginnt = [](const char *feld) {
        return textregel([f = QString::fromLatin1(feld)](const QString &t) { return panelPraefix(f, t); });
    };
    Panelwahl mwst = sofortWahl(QStringLiteral("Umsatzsteuerpflicht"), [o](const filterpanel &, const Panelwerte &) {
        Panelabfrage a;
        a.bedingung = Condition::eq(QStringLiteral("mwst"), true);
        a.ordnung = o;
        return std::optional<Panelabfrage>(a);
    });
    mwst.sofort = false; // no value control: the queued Tab reaches the button
    b.wahlen += {
        wahl("Bezeichnung", "gettext100", textregel([](const QString &t) {
                 return panelEnthaelt(QStringLiteral("bez"), t) || panelEnthaelt(QStringLiteral("bez2"), t);
             }),
             QStringLiteral("\"bez\"")),
        wahl("Nr.", "gettext100",
             [](Panelabfrage &a, const filterpanel &p, Panelwerte &w) {
                 a.bedingung = sternregel(p, w) ? schluesselEnthaelt(QStringLiteral("abam_nr"), w.vonText())
                                                : panelPraefix(QStringLiteral("abam_nr"), w.vonText());
             },
             QStringLiteral("\"bez\"")),
        wahl("Ort", "gettext100", beginnt("ort"), o),
        wahl("Ortsteil", "gettext100", beginnt("ortsteil"), o),
        wahl("Plz", "gettext6", plzregel(), {}, true),
        wahl("Debitor", "gettext100", beginnt("debitor"), o),
        mwst,
        wahl("Ansprechpartner", "gettext100", beginnt("ansprech"), o),
    };
    return b;
}

} // namespace

QList<Panelbeschreibung> stammPanels()
{
    return {suchenkundue(), suchenliefue(), suchenabamue()};
}

} // namespace vz::kl
