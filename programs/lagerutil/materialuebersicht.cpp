#include "programs/lagerutil/materialuebersicht.h"

#include "platform/core/runden.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/lagerutil/belegliste.h"

#include <QSet>

#include <array>

namespace vz::lager {

using vz::db::Query;
using vz::db::Result;

namespace {

// Keys per statement of the name look-ups.
constexpr int kSchluesselJeAbfrage = 400;

QString zahl(double wert, const char *bild)
{
    static const vz::XbildFormat format = [] {
        vz::XbildFormat f;
        f.point = u',';
        f.separator = u'.';
        return f;
    }();
    // the pictures of the overview, each parsed once
    static QHash<const char *, vz::XbildNumberMask> masken;
    auto it = masken.find(bild);
    if (it == masken.end())
        it = masken.insert(bild, vz::XbildNumberMask(vz::splitXbild(QString::fromLatin1(bild))));
    return vz::xbildNumber(wert, *it, format);
}

const char *const kMenge = "########.## ";
const char *const kPreis = "##,###.## ";
const char *const kBetrag = "##,###,###.## ";
const char *const kDurchschnitt = "###,###.## ";

// The names of the keys `schluessel` from `tabelle`: `sql` selects the key and
// the name parts with a trailing "IN (%1)" for the keys' markers.
template <typename Schluessel, typename Lesen>
vz::db::Status namenLesen(vz::db::Session &s, const QString &sql, const QList<Schluessel> &schluessel, Lesen lesen)
{
    for (qsizetype ab = 0; ab < schluessel.size(); ab += kSchluesselJeAbfrage) {
        const qsizetype n = qMin<qsizetype>(kSchluesselJeAbfrage, schluessel.size() - ab);
        QStringList marken;
        QVariantList binds;
        for (qsizetype i = 0; i < n; ++i) {
            marken << QStringLiteral("?");
            binds << QVariant::fromValue(schluessel.at(ab + i));
        }
        auto r = s.query(Query(sql.arg(marken.join(u',')), binds));
        if (!r)
            return r.error();
        for (const auto &z : r->rows)
            lesen(z);
    }
    return {};
}

QString kurz(const QString &text)
{
    return text.left(20);
}

} // namespace

Materialschrift Materialzeile::schrift() const
{
    if (!lager)
        return Materialschrift::Normal;
    if (bestand <= minbest)
        return Materialschrift::Rot;
    if (bestand <= meldbest)
        return Materialschrift::Blau;
    return Materialschrift::Normal;
}

QString Materialzeile::zweiteZeile() const
{
    if (zweiterLieferant.trimmed().isEmpty())
        return QString();
    return zweiterLieferant + QStringLiteral(" EK: ") + zahl(eekpreis2, kPreis);
}

QString Materialzeile::lieferantenzelle() const
{
    const QString zweite = zweiteZeile();
    return zweite.isEmpty() ? lieferant : lieferant + u'\r' + zweite;
}

QStringList Materialzeile::spalten() const
{
    return {QString(),
            arti_nr,
            bez,
            QString(),
            zahl(bestand, kMenge),
            einheit,
            zahl(evkpreis, kPreis),
            lieferantenzelle(),
            zahl(eekpreis1, kPreis)};
}

QStringList Materialzeile::statistik() const
{
    return {QString(),
            arti_nr,
            bez,
            zahl(mgzujahr, kMenge),
            zahl(mgabjahr, kMenge),
            zahl(ebgzujahr, kBetrag),
            zahl(ebgabjahr, kBetrag),
            zahl(eekdsjahr, kDurchschnitt),
            zahl(evkdsjahr, kDurchschnitt)};
}

QString Materialzeile::tipp() const
{
    return vz::db::trimRight(arti_nr) + u' ' + bez;
}

Result<Materialliste> materialzeilenLesen(vz::db::Session &sitzung, vz::db::Cursor &artikel, bool deaktivierte,
                                          int hoechstens)
{
    const vz::db::TableDef &def = artikel.table();
    const auto feld = [&def](const char *name) { return def.fieldIndex(QString::fromLatin1(name)); };
    const int iNr = feld("arti_nr"), iBez = feld("bez"), iEinheit = feld("einheit"), iLager = feld("lager"),
              iBestand = feld("bestand"), iMin = feld("minbest"), iMeld = feld("meldbest"), iVk = feld("evkpreis"),
              iLief1 = feld("lief_nr1"), iEk1 = feld("eekpreis1"), iLief2 = feld("lief_nr2"), iEk2 = feld("eekpreis2"),
              iMgZu = feld("mgzujahr"), iMgAb = feld("mgabjahr"), iBgZu = feld("ebgzujahr"), iBgAb = feld("ebgabjahr"),
              iEkDs = feld("eekdsjahr"), iVkDs = feld("evkdsjahr"), iDeaktiv = feld("deaktiv");
    const auto wert = [](const QList<QVariant> &w, int i) { return i >= 0 ? w.value(i) : QVariant(); };

    Materialliste out;
    // the rows' values first, then the names of the keys they hold
    QList<std::array<QString, 2>> lieferanten;
    QList<int> einheiten;
    QSet<QString> lieferSchluessel;
    QSet<int> einheitSchluessel;
    vz::db::Status s = artikel.first();
    while (s && artikel.onRow()) {
        const QList<QVariant> w = artikel.values();
        const bool deaktiv = wert(w, iDeaktiv).toBool();
        if (!deaktiv || deaktivierte) {
            if (out.zeilen.size() == hoechstens) {
                out.abgeschnitten = true;
                break;
            }
            Materialzeile z;
            z.arti_nr = wert(w, iNr).toString();
            z.bez = wert(w, iBez).toString().trimmed();
            z.deaktiv = deaktiv;
            z.lager = wert(w, iLager).toBool();
            z.bestand = wert(w, iBestand).toDouble();
            z.minbest = wert(w, iMin).toDouble();
            z.meldbest = wert(w, iMeld).toDouble();
            z.evkpreis = wert(w, iVk).toDouble();
            z.eekpreis1 = wert(w, iEk1).toDouble();
            z.eekpreis2 = wert(w, iEk2).toDouble();
            z.mgzujahr = wert(w, iMgZu).toDouble();
            z.mgabjahr = wert(w, iMgAb).toDouble();
            z.ebgzujahr = wert(w, iBgZu).toDouble();
            z.ebgabjahr = wert(w, iBgAb).toDouble();
            z.eekdsjahr = wert(w, iEkDs).toDouble();
            z.evkdsjahr = wert(w, iVkDs).toDouble();
            const std::array<QString, 2> lief{wert(w, iLief1).toString().trimmed(), wert(w, iLief2).toString().trimmed()};
            for (const QString &l : lief)
                if (!l.isEmpty())
                    lieferSchluessel.insert(l);
            const int einheit = wert(w, iEinheit).toInt();
            einheitSchluessel.insert(einheit);
            lieferanten.append(lief);
            einheiten.append(einheit);
            out.zeilen.append(std::move(z));
        }
        s = artikel.skip();
    }
    if (!s)
        return s.error();
    if (const vz::db::Status anfang = artikel.first(); !anfang)
        return anfang.error();

    QHash<QString, QString> lieferNamen;
    if (const vz::db::Status n = namenLesen(
            sitzung, QStringLiteral("SELECT \"lief_nr\", \"name1\", \"name2\", \"name3\" FROM {lief} WHERE \"lief_nr\" IN (%1)"),
            lieferSchluessel.values(),
            [&](const QList<QVariant> &z) {
                lieferNamen.insert(z.value(0).toString().trimmed(),
                                   lieferantenText(z.value(1).toString(), z.value(2).toString(), z.value(3).toString()));
            });
        !n)
        return n.error();
    QHash<int, QString> einheitNamen;
    if (const vz::db::Status n = namenLesen(
            sitzung, QStringLiteral("SELECT \"artieinh_nr\", \"bez\" FROM {artieinh} WHERE \"artieinh_nr\" IN (%1)"),
            einheitSchluessel.values(),
            [&](const QList<QVariant> &z) { einheitNamen.insert(z.value(0).toInt(), z.value(1).toString().trimmed()); });
        !n)
        return n.error();

    for (qsizetype i = 0; i < out.zeilen.size(); ++i) {
        Materialzeile &z = out.zeilen[i];
        z.lieferant = kurz(lieferNamen.value(lieferanten.at(i)[0]));
        if (!lieferanten.at(i)[1].isEmpty())
            z.zweiterLieferant = kurz(lieferNamen.value(lieferanten.at(i)[1]));
        z.einheit = einheitNamen.value(einheiten.at(i));
    }
    return out;
}

QString materialDruckfelder()
{
    return QStringLiteral("arti_nr C (20),bez C (50),Lager L,Bestand N (15,2),Einheit C (50),VK_Preis B (2),"
                          "Lieferant C (250),EK_Preis B (2)");
}

vz::db::RowValues materialDruckzeile(const Materialzeile &zeile)
{
    QString lieferant = zeile.lieferant.trimmed();
    if (const QString zweite = zeile.zweiteZeile(); !zweite.isEmpty())
        lieferant += u'\r' + zweite.trimmed();
    return {{QStringLiteral("arti_nr"), zeile.arti_nr.trimmed()},
            {QStringLiteral("bez"), zeile.bez},
            {QStringLiteral("lager"), zeile.lager},
            {QStringLiteral("bestand"), vz::runden(zeile.bestand, 2)},
            {QStringLiteral("einheit"), zeile.einheit},
            {QStringLiteral("vk_preis"), vz::runden(zeile.evkpreis, 2)},
            {QStringLiteral("lieferant"), lieferant},
            {QStringLiteral("ek_preis"), vz::runden(zeile.eekpreis1, 2)}};
}

Result<qint64> bestaendeNeuErmitteln(vz::db::Session &sitzung)
{
    vz::db::Transaction t(sitzung);
    if (!t.ok())
        return t.error();
    for (const char *tabelle : {"artibest", "arti"})
        if (const vz::db::Status s = vz::db::takeForSoleUse(sitzung, QString::fromLatin1(tabelle)); !s)
            return s.error();
    auto n = sitzung.execute(Query(QStringLiteral(
        "UPDATE {arti} SET \"bestand\" = COALESCE((SELECT ROUND(SUM(b.\"bestand\"), 2) FROM {artibest} b "
        "WHERE b.\"arti_nr\" = {arti}.\"arti_nr\"), 0)")));
    if (!n)
        return n.error();
    if (const vz::db::Status s = t.commit(); !s)
        return s.error();
    return *n;
}

} // namespace vz::lager
