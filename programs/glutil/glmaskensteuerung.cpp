#include "programs/glutil/glmaskensteuerung.h"

#include "platform/db/query.h"
#include "platform/db/session.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The highest position or size a line may hold: the editing form writes four
// digits plus at most 99 of "Spalte plus".
constexpr int kGroessteZahl = 99999;

const QChar kCR(13);

// A number field: empty is 0; otherwise digits only, up to kGroessteZahl.
std::optional<int> zahlLesen(const QString &feld)
{
    const QString t = feld.trimmed();
    if (t.isEmpty())
        return 0;
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,5}$"));
    if (!ziffern.match(t).hasMatch())
        return std::nullopt;
    const int n = t.toInt();
    if (n > kGroessteZahl)
        return std::nullopt;
    return n;
}

QString keineZahl(const QString &feldname)
{
    return QStringLiteral("%1 ist keine ganze Zahl von 0 bis %2").arg(feldname).arg(kGroessteZahl);
}

QString zuLang(const QString &feldname, int laenge)
{
    return QStringLiteral("%1 ist länger als %2 Zeichen").arg(feldname).arg(laenge);
}

struct Gelesen {
    std::optional<MastZeile> zeile;
    QString fehler;
};

Gelesen steuerzeileLesen(const QString &text)
{
    QStringList teile = text.split(QLatin1Char(';'));
    const bool geschlossen = text.endsWith(QLatin1Char(';'));
    if (geschlossen)
        teile.removeLast();
    // an empty field after the thirteenth is a doubled closing ";"; anything
    // else there means a text held a ";" and every field after it is shifted
    for (qsizetype i = 13; i < teile.size(); ++i)
        if (!teile.at(i).trimmed().isEmpty())
            return {std::nullopt, QStringLiteral("mehr als 13 Felder (enthält ein Text ein „;“?)")};
    if (teile.size() < 4)
        return {std::nullopt, QStringLiteral("Enabled oder Visible fehlt")};

    auto feld = [&](int n) { return n <= teile.size() ? teile.at(n - 1) : QString(); };
    auto flag = [&](int n) { return feld(n) == QLatin1String("1"); };

    MastZeile z;
    z.objektname = feld(2).trimmed();
    if (z.objektname.isEmpty())
        return {std::nullopt, QStringLiteral("der Objekt-Name fehlt")};
    if (z.objektname.size() > kMastNameLaenge)
        return {std::nullopt, zuLang(QStringLiteral("der Objekt-Name"), kMastNameLaenge)};
    z.enabled = flag(3);
    z.visible = flag(4);
    z.tabstop = flag(5);
    // older lines end with the mandatory flag and no ";", followed by
    // whatever the editor of the time left there
    if (teile.size() == 6 && !geschlossen)
        z.pflicht = feld(6).left(1) == QLatin1String("1");
    else
        z.pflicht = flag(6);

    struct Zahl {
        int n;
        int *ziel;
        const char *name;
    } const zahlen[] = {{7, &z.x, "x"}, {8, &z.y, "y"}, {12, &z.breite, "Feldbreite"}, {13, &z.hoehe, "Feldhöhe"}};
    for (const Zahl &zahl : zahlen) {
        const std::optional<int> wert = zahlLesen(feld(zahl.n));
        if (!wert)
            return {std::nullopt, keineZahl(QString::fromUtf8(zahl.name))};
        *zahl.ziel = *wert;
    }

    z.defaultwert = feld(9);
    z.caption = feld(10);
    z.tooltip = feld(11);
    if (z.defaultwert.size() > kMastDefaultLaenge)
        return {std::nullopt, zuLang(QStringLiteral("der Default-Wert"), kMastDefaultLaenge)};
    if (z.caption.size() > kMastCaptionLaenge)
        return {std::nullopt, zuLang(QStringLiteral("der Führungstext"), kMastCaptionLaenge)};
    if (z.tooltip.size() > kMastTooltipLaenge)
        return {std::nullopt, zuLang(QStringLiteral("der Tooltiptext"), kMastTooltipLaenge)};
    return {z, QString()};
}

QString gekuerzt(const QString &text)
{
    constexpr int kZeigen = 60;
    return text.size() > kZeigen ? text.left(kZeigen) + QStringLiteral("…") : text;
}

} // namespace

MastMaske glMastLesen(const QString &mini, int memobreite)
{
    MastMaske m;
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    const QStringList zeilen = mini.split(zeilenende);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const int nummer = int(i) + 1;
        const QString &roh = zeilen.at(i);
        const QString zeile = roh.trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')))
            continue;

        const QString kopf = zeile.section(QLatin1Char(';'), 0, 0);
        if (kopf == QLatin1String("MASKE") && zeile.contains(QLatin1Char(';'))) {
            if (memobreite > 0 && roh.size() > memobreite) {
                m.fehler.append({nummer, zeile,
                                 QStringLiteral("länger als die Memobreite von %1 Zeichen").arg(memobreite)});
                continue;
            }
            Gelesen g = steuerzeileLesen(zeile);
            if (!g.zeile) {
                m.fehler.append({nummer, zeile, g.fehler});
                continue;
            }
            g.zeile->zeile = nummer;
            m.steuerzeilen.append(*g.zeile);
            continue;
        }

        const QString gross = zeile.toUpper();
        const bool breite = gross.startsWith(QLatin1String("FORMBREITE"));
        const bool hoehe = !breite && gross.startsWith(QLatin1String("FORMHOEHE"));
        if (!breite && !hoehe)
            continue; // a line of another kind (a list layout, another program's setting)
        const QString wert = zeile.section(QLatin1Char(';'), 1, 1);
        const std::optional<int> n = zahlLesen(wert);
        if (!n) {
            m.fehler.append({nummer, zeile, keineZahl(breite ? QStringLiteral("FORMBREITE") : QStringLiteral("FORMHOEHE"))});
            continue;
        }
        (breite ? m.formbreite : m.formhoehe) = *n;
    }
    return m;
}

QString glMastZeile(const MastZeile &z, int yPlus)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    const QStringList felder{QStringLiteral("MASKE"),
                             z.objektname.trimmed(),
                             flag(z.enabled),
                             flag(z.visible),
                             flag(z.tabstop),
                             flag(z.pflicht),
                             QString::number(z.x),
                             QString::number(z.y + yPlus),
                             z.defaultwert.trimmed(),
                             z.caption.trimmed(),
                             z.tooltip.trimmed(),
                             QString::number(z.breite),
                             QString::number(z.hoehe)};
    return felder.join(QLatin1Char(';')) + QLatin1Char(';');
}

QString glMastSchreiben(int formbreite, int formhoehe, const QList<MastZeile> &zeilen, int yPlus)
{
    static const char *const spalten[] = {"Objekt-Name",  "Enabled",      "Visible",     "Tabstop",
                                          "Pflichtfeld",  "x",            "y",           "Default-Wert",
                                          "Führungstext", "Tooltiptext", "Feldbreite", "Feldhöhe"};
    QString m = QStringLiteral(
                    ";***** 1.Spalte = Typ Maske=Maskensteuerung,Liste=Listenaufbau,Andere = wie in anderen Ini´s*****")
        + kCR;
    int n = 2;
    for (const char *spalte : spalten)
        m += QStringLiteral(";***** %1.Spalte = %2 *****").arg(n++).arg(QString::fromUtf8(spalte)) + kCR;
    m += QStringLiteral("FORMBREITE;") + QString::number(formbreite) + QLatin1Char(';') + kCR;
    m += QStringLiteral("FORMHOEHE;") + QString::number(formhoehe) + QLatin1Char(';') + kCR;
    m += kCR;
    for (const MastZeile &z : zeilen)
        m += glMastZeile(z, yPlus) + kCR;
    return m;
}

QString glMastZeilePruefen(const MastZeile &z, int yPlus, int memobreite)
{
    const QString name = z.objektname.trimmed();
    struct Text {
        const char *name;
        QString wert;
        int laenge;
    } const texte[] = {{"Objekt-Name", name, kMastNameLaenge},
                       {"Standardwert", z.defaultwert.trimmed(), kMastDefaultLaenge},
                       {"Führungstext", z.caption.trimmed(), kMastCaptionLaenge},
                       {"Tooltiptext", z.tooltip.trimmed(), kMastTooltipLaenge}};
    if (name.isEmpty())
        return QStringLiteral("Eine Zeile der Maskensteuerung hat keinen Objekt-Namen.");
    for (const Text &t : texte) {
        const QString feld = QString::fromUtf8(t.name);
        if (t.wert.contains(QLatin1Char(';')))
            return QStringLiteral("Der %1 von „%2“ enthält ein „;“, das in der Maskensteuerung die Felder trennt.")
                .arg(feld, name);
        if (t.wert.contains(QLatin1Char('\r')) || t.wert.contains(QLatin1Char('\n')))
            return QStringLiteral("Der %1 von „%2“ enthält einen Zeilenumbruch, den die Maskensteuerung nicht "
                                  "speichern kann.")
                .arg(feld, name);
        if (t.wert.size() > t.laenge)
            return QStringLiteral("Der %1 von „%2“ ist länger als %3 Zeichen.").arg(feld, name).arg(t.laenge);
    }
    for (int wert : {z.x, z.y + yPlus, z.breite, z.hoehe})
        if (wert < 0 || wert > kGroessteZahl)
            return QStringLiteral("Position und Größe von „%1“ müssen zwischen 0 und %2 liegen.")
                .arg(name)
                .arg(kGroessteZahl);
    const QString zeile = glMastZeile(z, yPlus);
    if (memobreite > 0 && zeile.size() > memobreite)
        return QStringLiteral("Die Zeile von „%1“ wäre mit %2 Zeichen länger als die Memobreite von %3 Zeichen. "
                              "Kürzen Sie Tooltiptext, Führungstext oder Standardwert.")
            .arg(name)
            .arg(zeile.size())
            .arg(memobreite);
    return QString();
}

QString glMastFehlerText(const QString &mastNr, int maskNr, const QList<MastFehler> &fehler)
{
    QString text = QStringLiteral("Die Maskensteuerung „%1“ Nummer %2 enthält fehlerhafte Zeilen:")
                       .arg(mastNr.trimmed())
                       .arg(maskNr);
    for (const MastFehler &f : fehler)
        text += kCR + QStringLiteral("Zeile %1: „%2“ – %3").arg(f.zeile).arg(gekuerzt(f.text), f.grund);
    return text;
}

// ------------------------------------------------------------ table mast

vz::db::Result<std::optional<QString>> glMastMini(vz::db::Session &sitzung, const QString &mastNr,
                                                  std::optional<int> maskNr, int *gefunden)
{
    QString sql = QStringLiteral("SELECT \"mini\", \"mask_nr\" FROM {mast} WHERE upper(\"mast_nr\") = ?");
    QList<QVariant> werte{mastNr.trimmed().toUpper()};
    if (maskNr) {
        sql += QStringLiteral(" AND \"mask_nr\" = ?");
        werte.append(*maskNr);
    }
    sql += QStringLiteral(" ORDER BY \"mask_nr\", \"vz_recno\"");
    auto r = sitzung.query(vz::db::Query(sql, werte));
    if (!r)
        return r.error();
    if (r->rows.isEmpty())
        return std::optional<QString>();
    if (gefunden)
        *gefunden = r->rows.front().value(1).toInt();
    return std::optional<QString>(r->rows.front().front().toString());
}

vz::db::Result<QList<MastVariante>> glMastVarianten(vz::db::Session &sitzung, const QString &mastNr)
{
    auto r = sitzung.query(vz::db::Query(QStringLiteral("SELECT \"mask_nr\", \"bez\" FROM {mast} "
                                                        "WHERE upper(\"mast_nr\") = ? AND \"aktiv\" = ? "
                                                        "ORDER BY \"mask_nr\", \"vz_recno\""),
                                         {mastNr.trimmed().toUpper(), true}));
    if (!r)
        return r.error();
    QList<MastVariante> out;
    for (const QList<QVariant> &zeile : r->rows)
        out.append({zeile.at(0).toInt(), zeile.at(1).toString().trimmed()});
    return out;
}
