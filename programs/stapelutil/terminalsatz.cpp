/*
 * Turns the bytes of a terminal file into records or German reasons. `terminalzeilenTeilen` cuts
 * the bytes into numbered lines, and `terminalzeileLesen` takes one line through byte checks,
 * decoding, the split at tabs and the checks of its record type. The helpers answer with an empty
 * optional or false and put the reason into `grund`, which ends the work on that line but not on
 * the file. The format chosen by the caller changes how vehicle records are read.
 */
#include "programs/stapelutil/terminalsatz.h"

#include "platform/core/cp1252.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <cmath>

namespace vz::stap {

namespace {

// Widths are counted in characters after decoding and trimming. A longer value is refused, not
// cut, since a cut key could name another entry.
constexpr qsizetype kBreitePerson = 10;
constexpr qsizetype kBreiteAuftrag = 20;
constexpr qsizetype kBreiteTaetigkeit = 10;
constexpr qsizetype kBreiteFahrzeug = 20;
constexpr qsizetype kBreiteKost = 20;
constexpr qsizetype kBreiteObjekt = 20;
constexpr qsizetype kBreiteLeistung = 10;
constexpr qsizetype kBreiteArtikel = 10;
constexpr double kMengeHoechstens = 9999999.99; // N 10 2

// An empty line counts as blank too. A tab does not, so a line of tabs alone is kept and later
// refused for its missing person number.
bool leer(const QByteArray &roh)
{
    for (char c : roh)
        if (c != ' ')
            return false;
    return true;
}

// The tabs a record type carries at least: work and vehicle records up to
// tab 8, service and material records up to tab 10, the end record tabs 1
// and 2.
qsizetype mindestTabs(Terminalsatzart art)
{
    // Tabs are counted, not filled fields: 8 tabs mean that fields 1 to 9 exist, though they may
    // be empty. The fixed accesses to `felder[2]` and `felder[10]` in `terminalzeileLesen` rely on
    // these minimums.
    switch (art) {
    case Terminalsatzart::Arbeit:
    case Terminalsatzart::Fahrzeug:
        return 8;
    case Terminalsatzart::Leistung:
    case Terminalsatzart::Material:
        return 10;
    case Terminalsatzart::Ende:
        return 2;
    case Terminalsatzart::Andere:
        return 1;
    }
    return 1;
}

// The names are masculine nouns because the message puts "Der" in front of them.
QString satzartName(Terminalsatzart art)
{
    switch (art) {
    case Terminalsatzart::Arbeit:
        return QStringLiteral("Arbeitssatz");
    case Terminalsatzart::Fahrzeug:
        return QStringLiteral("Fahrzeugsatz");
    case Terminalsatzart::Ende:
        return QStringLiteral("Arbeitsendesatz");
    case Terminalsatzart::Leistung:
        return QStringLiteral("Leistungssatz");
    case Terminalsatzart::Material:
        return QStringLiteral("Materialsatz");
    case Terminalsatzart::Andere:
        break;
    }
    return QStringLiteral("Satz");
}

Terminalsatzart artVon(QChar c)
{
    switch (c.unicode()) {
    case u'1':
        return Terminalsatzart::Arbeit;
    case u'3':
        return Terminalsatzart::Fahrzeug;
    case u'4':
        return Terminalsatzart::Ende;
    case u'5':
        return Terminalsatzart::Leistung;
    case u'6':
        return Terminalsatzart::Material;
    default:
        return Terminalsatzart::Andere;
    }
}

// Takes ASCII digits alone, so signs, blanks and digits of other scripts fail, as does an empty
// text.
bool ziffern(QStringView t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return !t.isEmpty();
}

// The number of a run of digits (checked by `ziffern` first).
int zahl(QStringView t)
{
    // There is no overflow check: the callers pass runs of two or four digits.
    int n = 0;
    for (QChar c : t)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}

// "dd.MM.yyyy" as a valid day.
std::optional<QDate> datumLesen(QStringView t)
{
    // The length is tested first because `t[2]` and `t[5]` need those characters to exist. The day
    // itself is judged by `isValid`, so "31.02.2024" passes the pattern and is refused below.
    if (t.size() != 10 || t[2] != u'.' || t[5] != u'.' || !ziffern(t.mid(0, 2)) || !ziffern(t.mid(3, 2))
        || !ziffern(t.mid(6, 4)))
        return std::nullopt;
    const QDate d(zahl(t.mid(6, 4)), zahl(t.mid(3, 2)), zahl(t.mid(0, 2)));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// "HH:MM" from 00:00 to 23:59.
bool uhrzeitGueltig(QStringView t)
{
    return t.size() == 5 && t[2] == u':' && ziffern(t.mid(0, 2)) && ziffern(t.mid(3, 2)) && zahl(t.mid(0, 2)) < 24
        && zahl(t.mid(3, 2)) < 60;
}

// A key field: at most `breite` characters.
bool passt(const QString &wert, qsizetype breite, const QString &name, QString &grund)
{
    if (wert.size() <= breite)
        return true;
    grund = QStringLiteral("%1 \"%2\" ist länger als %3 Zeichen.").arg(name, wert).arg(breite);
    return false;
}

// The vehicle of field 6 or 7: "F" or "M" (either case) first is the kind,
// the rest the number; any other first character makes kind "F" and the
// whole field, its first character upper-cased, the number.
std::optional<Terminalfahrzeug> fahrzeugLesen(const QString &feld, QString &grund)
{
    // `feld` must not be empty, as its first character is read at once. "m12" gives kind "M" and
    // number "12", "161" gives kind "F" and number "161", and "x5" gives "F" and "X5".
    Terminalfahrzeug f;
    const QChar erstes = feld.at(0).toUpper();
    if (erstes == u'F' || erstes == u'M') {
        f.satzart = QString(erstes);
        f.nummer = feld.mid(1).trimmed();
    } else {
        f.satzart = QStringLiteral("F");
        f.nummer = erstes + feld.mid(1);
    }
    // A bare "F" or "M" ends here.
    if (f.nummer.isEmpty()) {
        grund = QStringLiteral("Beim Fahrzeug \"%1\" fehlt die Nummer.").arg(feld);
        return std::nullopt;
    }
    if (!passt(f.nummer, kBreiteFahrzeug, QStringLiteral("Die Fahrzeugnummer"), grund))
        return std::nullopt;
    return f;
}

// The `Dauer` format's field 10: a whole number of hundredths of an hour,
// empty for none.
std::optional<int> dauerLesen(const QString &feld, QString &grund)
{
    if (feld.isEmpty())
        return 0;
    bool ok = false;
    // `toInt` alone would take "-5" or "+5", and `ziffern` alone would let a number too large for
    // an int through, so both have to agree. "150" stands for 1.5 hours.
    const int wert = feld.toInt(&ok);
    if (!ziffern(feld) || !ok) {
        grund = QStringLiteral("Die Dauer \"%1\" ist keine ganze Zahl von Hundertstelstunden.").arg(feld);
        return std::nullopt;
    }
    return wert;
}

std::optional<double> mengeLesen(const QString &feld, QString &grund)
{
    // A decimal point, an exponent or a comma without digits on both sides does not match, so
    // "1.5", "1e3" and ",5" are refused. A sign is allowed.
    static const QRegularExpression muster(QStringLiteral("^[+-]?[0-9]+(,[0-9]+)?$"));
    const QString t = feld.trimmed();
    if (t.isEmpty()) {
        grund = QStringLiteral("Die Menge fehlt.");
        return std::nullopt;
    }
    if (!muster.match(t).hasMatch()) {
        grund = QStringLiteral("Die Menge \"%1\" ist keine Zahl mit Dezimalkomma.").arg(t);
        return std::nullopt;
    }
    bool ok = false;
    const double wert = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(wert) || std::fabs(wert) > kMengeHoechstens) {
        grund = QStringLiteral("Die Menge \"%1\" ist zu groß.").arg(t);
        return std::nullopt;
    }
    // Tested at two decimals: "0,004" becomes 0 and is refused, "0,006" becomes 1 and passes. The
    // value returned is not rounded.
    if (std::round(wert * 100.0) == 0) {
        grund = QStringLiteral("Die Menge ist 0.");
        return std::nullopt;
    }
    return wert;
}

} // namespace

// Decodes and trims the person field just as `terminalzeileLesen` does for field 1, so splitting
// and reading come to the same key. No other check is made here.
std::optional<QString> terminalPerson(const QByteArray &roh)
{
    const qsizetype tab = roh.indexOf('\t');
    if (tab < 0)
        return std::nullopt;
    return fromCp1252(QByteArrayView(roh).first(tab)).trimmed();
}

Terminalzeile terminalzeileLesen(int zeile, const QByteArray &roh, Terminalformat format)
{
    const bool dauerformat = format == Terminalformat::Dauer;
    Terminalzeile z;
    z.zeile = zeile;
    z.roh = roh;
    // `z.satz` is filled just before a successful return, so a line refused at whatever step
    // carries its number, bytes and reason but no half-read record.
    const auto schlecht = [&z](const QString &grund) {
        z.grund = grund;
        return z;
    };
    // Tab is the one control character let through. A CR inside the line is refused here as well.
    for (char c : roh) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t') || b == 0x7f)
            return schlecht(QStringLiteral("Die Zeile enthält Steuerzeichen."));
    }
    const QString text = fromCp1252(roh);
    if (text.contains(QChar(0xfffd)))
        return schlecht(QStringLiteral("Die Zeile enthält ein Zeichen, das es in Windows-1252 nicht gibt."));
    // the fields as views of the text: only those kept become texts of their own
    QVarLengthArray<QStringView, 16> felder;
    // A tab at the end gives an empty last field: "a", tab, "b", tab makes three fields and two
    // tabs. The views point into `text`, which must stay unchanged while they are used.
    for (qsizetype anfang = 0;;) {
        const qsizetype tab = text.indexOf(u'\t', anfang);
        if (tab < 0) {
            felder.append(QStringView(text).sliced(anfang));
            break;
        }
        felder.append(QStringView(text).sliced(anfang, tab - anfang));
        anfang = tab + 1;
    }
    const qsizetype tabs = felder.size() - 1;
    if (tabs < 1)
        return schlecht(QStringLiteral("Die Zeile enthält keinen Tabulator: Personalnummer und Satzart fehlen."));
    // Counts fields from 1 as the format does. A field beyond the end reads as empty, so a vehicle
    // record with 8 tabs in the `Dauer` format has an empty field 10 and thus duration 0.
    const auto feld = [&felder](qsizetype nr) {
        return nr <= felder.size() ? felder[nr - 1].trimmed().toString() : QString();
    };

    Terminalsatz s;
    s.persNr = feld(1);
    if (s.persNr.isEmpty())
        return schlecht(QStringLiteral("Die Personalnummer fehlt."));
    QString grund;
    if (!passt(s.persNr, kBreitePerson, QStringLiteral("Die Personalnummer"), grund))
        return schlecht(grund);
    const QString typ = feld(2);
    if (typ.isEmpty())
        return schlecht(QStringLiteral("Die Satzart fehlt."));
    s.typ = typ.at(0);
    s.buchungsart = typ;
    s.art = artVon(s.typ);
    // Leaves before the checks of tabs, date and time: such a line counts as read, with just its
    // person and type set.
    if (s.art == Terminalsatzart::Andere) {
        z.satz = std::move(s);
        return z;
    }
    if (tabs < mindestTabs(s.art))
        return schlecht(QStringLiteral("Der %1 hat %2, er braucht mindestens %3 Tabulatoren.")
                            .arg(satzartName(s.art),
                                 tabs == 1 ? QStringLiteral("einen Tabulator") : QStringLiteral("%1 Tabulatoren").arg(tabs))
                            .arg(mindestTabs(s.art)));

    // field 3: ten characters of date, one separator, five of time
    const QStringView zeit = felder[2];
    const auto datum = datumLesen(zeit.left(10));
    if (!datum)
        return schlecht(QStringLiteral("Das Datum \"%1\" ist kein Datum TT.MM.JJJJ.").arg(zeit.left(10)));
    s.datum = *datum;
    if (zeit.size() < 16 || !uhrzeitGueltig(zeit.mid(11, 5)))
        return schlecht(QStringLiteral("Die Uhrzeit \"%1\" ist keine Uhrzeit von 00:00 bis 23:59.")
                            .arg(zeit.mid(11, 5)));
    s.uhrzeit = zeit.mid(11, 5).toString();

    // An end record needs no more than person, date and time; further fields are not looked at.
    if (s.art == Terminalsatzart::Ende) {
        z.satz = std::move(s);
        return z;
    }
    s.auftNr = feld(4);
    if (!passt(s.auftNr, kBreiteAuftrag, QStringLiteral("Die Auftragsnummer"), grund))
        return schlecht(grund);
    // In the `Uhrzeiten` format a vehicle record's field 5 is left unread, and so is a service
    // record's in both formats.
    if ((s.art != Terminalsatzart::Fahrzeug || dauerformat) && s.art != Terminalsatzart::Leistung) {
        s.aartNr = feld(5);
        if (!passt(s.aartNr, kBreiteTaetigkeit, QStringLiteral("Die Tätigkeit"), grund))
            return schlecht(grund);
    }
    if (s.art != Terminalsatzart::Leistung) {
        s.kostNr = feld(8);
        s.objeNr = feld(9);
        if (!passt(s.kostNr, kBreiteKost, QStringLiteral("Die Kostenstelle"), grund)
            || !passt(s.objeNr, kBreiteObjekt, QStringLiteral("Das Objekt"), grund))
            return schlecht(grund);
    }
    switch (s.art) {
    case Terminalsatzart::Fahrzeug: {
        const QString erstes = feld(6);
        if (erstes.isEmpty())
            return schlecht(QStringLiteral("Im Fahrzeugsatz fehlt das Fahrzeug."));
        // The first vehicle is required and the second may be empty, so a record yields one or two
        // entries.
        for (const QString &f : {erstes, feld(7)}) {
            if (f.isEmpty())
                continue;
            if (dauerformat) {
                if (!passt(f, kBreiteFahrzeug, QStringLiteral("Die Fahrzeugnummer"), grund))
                    return schlecht(grund);
                // The kind stays empty because this format sends the number alone; a leading "F"
                // or "M" is kept as part of the number.
                s.fahrzeuge.append({QString(), f});
                continue;
            }
            auto fz = fahrzeugLesen(f, grund);
            if (!fz)
                return schlecht(grund);
            s.fahrzeuge.append(*fz);
        }
        if (dauerformat) {
            const auto dauer = dauerLesen(feld(10), grund);
            if (!dauer)
                return schlecht(grund);
            s.dauer = *dauer;
        }
        break;
    }
    case Terminalsatzart::Leistung:
        s.karbNr = feld(10);
        if (!passt(s.karbNr, kBreiteLeistung, QStringLiteral("Die Leistungsposition"), grund))
            return schlecht(grund);
        break;
    case Terminalsatzart::Material: {
        s.artiNr = feld(10);
        if (!passt(s.artiNr, kBreiteArtikel, QStringLiteral("Die Artikelnummer"), grund))
            return schlecht(grund);
        // field 11 runs from tab 10 to the line end
        const auto menge = mengeLesen(QStringView(text).sliced(felder[10].data() - text.constData()).toString(), grund);
        // Field 11 exists because a material record has at least 10 tabs. A further tab with text
        // behind it stays in the amount and fails the pattern, while trailing tabs are trimmed.
        if (!menge)
            return schlecht(grund);
        s.menge = *menge;
        break;
    }
    default:
        break;
    }
    z.satz = std::move(s);
    return z;
}

QList<std::pair<int, QByteArray>> terminalzeilenTeilen(const QByteArray &inhalt)
{
    QList<std::pair<int, QByteArray>> out;
    qsizetype anfang = 0;
    int nr = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        const bool letzte = ende < 0;
        if (letzte)
            ende = inhalt.size();
        qsizetype bis = ende;
        // Takes off one CR at most. The comparison with `anfang` keeps an empty line from reaching
        // back into the line before.
        if (bis > anfang && inhalt.at(bis - 1) == '\r')
            --bis;
        ++nr;
        QByteArray roh = inhalt.mid(anfang, bis - anfang);
        if (!leer(roh))
            out.append({nr, std::move(roh)});
        // On a last line without line end this moves past the size and ends the loop. A file
        // ending in LF stops exactly at its size and gives no extra line.
        anfang = ende + 1;
    }
    return out;
}

// Refused lines stay in the list with their reason, so the result has as many entries as `teile`.
QList<Terminalzeile> terminalzeilenLesen(const QByteArray &inhalt, Terminalformat format)
{
    QList<Terminalzeile> out;
    const auto teile = terminalzeilenTeilen(inhalt);
    out.reserve(teile.size());
    for (const auto &[nr, roh] : teile)
        out.append(terminalzeileLesen(nr, roh, format));
    return out;
}

QString terminalfehlerText(const Terminalzeile &z)
{
    return QStringLiteral("Zeile %1: %2").arg(z.zeile).arg(z.grund);
}

} // namespace vz::stap
