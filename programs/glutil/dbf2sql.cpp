#include "programs/glutil/dbf2sql.h"

#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/glweb_p.h"

#include <algorithm>
#include <optional>

using vz::db::FieldDef;
using vz::db::FieldType;

namespace {

// "10 " / "1  " / "254": a width left-aligned in three characters (never cut).
QString drei(int n)
{
    return QString::number(n).leftJustified(3, QLatin1Char(' '));
}

// The column type of a field: one that holds every value of the field
// exactly (the values' text form is that of the field).
QString typText(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::Character:
        return QStringLiteral("char(") + drei(f.width) + QLatin1Char(')');
    case FieldType::Numeric:
        // up to 9 places every whole number is an int, up to 18 a bigint
        if (f.decimals == 0 && f.width <= 9)
            return QStringLiteral("int(") + drei(f.width) + QLatin1Char(')');
        if (f.decimals == 0 && f.width <= 18)
            return QStringLiteral("bigint(") + drei(f.width) + QLatin1Char(')');
        // the width counts sign and point: w digits hold every value
        return QStringLiteral("decimal(") + drei(std::max(f.width, f.decimals)) + QLatin1Char(',')
               + QString::number(f.decimals).leftJustified(2, QLatin1Char(' ')) + QLatin1Char(')');
    case FieldType::Integer:
        return QStringLiteral("int(") + drei(vz::glweb::integerBreite) + QLatin1Char(')');
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::Memo:
        return QStringLiteral("longtext");
    case FieldType::Double:
        return QStringLiteral("double");
    case FieldType::Logical:
        return QStringLiteral("int (1) NOT NULL DEFAULT \"0\"");
    case FieldType::DateTime:
    case FieldType::MemoBinary:
        break;
    }
    return vz::glweb::ohneWert();
}

// A value of the list: quoted text, unquoted text (numbers, logical values) or
// no value (***).
struct Wert {
    enum class Art { Text, Zahl, Ohne } art = Art::Ohne;
    QString text;
};

// The text of a character or memo value as the writer keeps it.
QString textWert(const QVariant &value, bool memo)
{
    QString t = vz::ohneRandBlanks(value.toString());
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    if (memo)
        t.remove(QLatin1Char('\r'));
    else
        t.replace(QLatin1Char('\r'), QLatin1Char('+'));
    t.replace(QLatin1Char('?'), QLatin1String("FRAGEZ"));
    t.remove(QLatin1Char('"'));
    t.remove(QLatin1String("\\r\\n"));
    return t;
}

Wert wertVon(const FieldDef &f, const QVariant &value)
{
    switch (f.type) {
    case FieldType::Character:
        return {Wert::Art::Text, textWert(value, false)};
    case FieldType::Memo:
        return {Wert::Art::Text, textWert(value, true)};
    case FieldType::Numeric:
    case FieldType::Integer: {
        const int breite = f.type == FieldType::Integer ? vz::glweb::integerBreite : f.width;
        const QString zahl = vz::db::roundedText(value, f.type == FieldType::Integer ? 0 : f.decimals)
                                 .value_or(vz::db::roundDecimal(u"0", f.type == FieldType::Integer ? 0 : f.decimals));
        return {Wert::Art::Zahl, zahl.leftJustified(breite, QLatin1Char(' '))};
    }
    case FieldType::Date:
        return {Wert::Art::Text, vz::db::xDtos(value.toDate())};
    case FieldType::Logical:
        return {Wert::Art::Zahl, value.toBool() ? QStringLiteral("1") : QStringLiteral("0")};
    case FieldType::Double: {
        const QString zahl = vz::db::roundedText(value, 2).value_or(QStringLiteral("0.00"));
        return {Wert::Art::Text, zahl.leftJustified(20, QLatin1Char(' '))};
    }
    case FieldType::DateTime:
    case FieldType::MemoBinary:
        break;
    }
    return {};
}

// The kept fields of the current record with their values; the password
// column of the stem "user" as its digest, or left out.
struct Spalte {
    QString name;
    Wert wert;
};

QList<Spalte> spalten(const vz::glweb::Satz &q)
{
    QList<Spalte> result;
    const QString stamm = q.alias.trimmed().toLower();
    for (int i = 0; i < q.felder.size(); ++i) {
        const FieldDef &f = q.felder.at(i);
        if (!vz::glweb::behalten(f))
            continue;
        const QVariant value = q.wert(i);
        if (vz::glweb::istPasswortFeld(stamm, i, f)) {
            const std::optional<QString> digest = vz::glweb::passwortDigest(value);
            if (digest)
                result.append({vz::glweb::spaltenName(f), {Wert::Art::Text, *digest}});
            continue;
        }
        result.append({vz::glweb::spaltenName(f), wertVon(f, value)});
    }
    return result;
}

QString literal(const Wert &w)
{
    switch (w.art) {
    case Wert::Art::Text:
        return QLatin1Char('\'') + sqlTextLiteral(w.text) + QLatin1Char('\'');
    case Wert::Art::Zahl:
        return w.text;
    case Wert::Art::Ohne:
        break;
    }
    return vz::glweb::ohneWert();
}

bool schreiben(QIODevice &device, const QString &zeile)
{
    const QByteArray bytes = (zeile + QStringLiteral("\r\n")).toUtf8();
    return device.write(bytes) == bytes.size();
}

} // namespace

QString sqlTextLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0:
            out += QLatin1String("\\0");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case 0x1A:
            out += QLatin1String("\\Z");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\'':
            // doubled: ends no text in either mode of the server
            out += QLatin1String("''");
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

QString setup(const QList<FieldDef> &felder)
{
    QStringList teile;
    for (const FieldDef &f : felder)
        teile << vz::db::foldUpper(f.name.trimmed()) + QLatin1Char(' ') + typText(f);
    return teile.join(QLatin1Char(','));
}

QString names(const vz::glweb::Satz &satz)
{
    QStringList namen;
    for (const Spalte &s : spalten(satz))
        namen << s.name;
    return namen.join(QLatin1Char(','));
}

QString content(const vz::glweb::Satz &satz)
{
    QStringList werte;
    for (const Spalte &s : spalten(satz))
        werte << literal(s.wert);
    return vz::ohneRandBlanks(werte.join(QLatin1Char(',')));
}

} // namespace

QString fld_setup(const vz::db::Cursor &quelle)
{
    return setup(quelle.table().fields);
}

QString fld_names(const vz::db::Cursor &quelle)
{
    return names(vz::glweb::satzVon(quelle));
}

QString fld_content(const vz::db::Cursor &quelle)
{
    return content(vz::glweb::satzVon(quelle));
}

SqlListe fld_werte(const vz::db::Cursor &quelle)
{
    SqlListe l;
    QStringList marken;
    for (const Spalte &s : spalten(vz::glweb::satzVon(quelle))) {
        switch (s.wert.art) {
        case Wert::Art::Text:
            marken << QStringLiteral("?");
            l.werte << vz::db::nonNullText(s.wert.text);
            break;
        case Wert::Art::Zahl:
            marken << QStringLiteral("?");
            l.werte << vz::ohneRandBlanks(s.wert.text);
            break;
        case Wert::Art::Ohne:
            marken << vz::glweb::ohneWert();
            break;
        }
    }
    l.liste = marken.join(QLatin1Char(','));
    return l;
}

QString fld_setup()
{
    const vz::db::Cursor *c = vz::glweb::ausgewaehlt();
    return c ? fld_setup(*c) : QString();
}

QString fld_names()
{
    const vz::db::Cursor *c = vz::glweb::ausgewaehlt();
    return c ? fld_names(*c) : QString();
}

QString fld_content()
{
    const vz::db::Cursor *c = vz::glweb::ausgewaehlt();
    return c ? fld_content(*c) : QString();
}

QStringList dbf2sqlKopf()
{
    // what SET NAMES sets; the ODBC driver refuses SET NAMES itself, as it
    // would change the character set under it (here it stays the same)
    const QString z = glSQLZeichensatz();
    return {QStringLiteral("SET character_set_client=%1, character_set_connection=%1, character_set_results=%1;").arg(z),
            glSQLModusAnweisung() + QLatin1Char(';')};
}

bool dbf2sql(QIODevice &pnhandle, vz::db::Cursor &quelle, const QString &pctabelle)
{
    bool ganz = true;
    if (pnhandle.pos() == 0) {
        for (const QString &zeile : dbf2sqlKopf())
            ganz = schreiben(pnhandle, zeile) && ganz;
    }
    ganz = schreiben(pnhandle, QStringLiteral("CREATE TABLE IF NOT EXISTS ") + pctabelle + QStringLiteral(" (")
                                   + fld_setup(quelle) + QStringLiteral(") CHARACTER SET ") + glSQLZeichensatz()
                                   + QLatin1Char(';'))
           && ganz;
    if (!quelle.first().ok())
        return false;
    while (!quelle.eof()) {
        const vz::glweb::Satz satz = vz::glweb::satzVon(quelle);
        const QString zeile = QStringLiteral("insert into ") + pctabelle + QLatin1Char('(') + names(satz)
                              + QStringLiteral(") values (") + content(satz) + QStringLiteral(");");
        ganz = schreiben(pnhandle, zeile) && ganz;
        if (!quelle.skip().ok())
            return false;
    }
    return ganz;
}

bool dbf2sql(QIODevice &pnhandle, const QString &pctabelle)
{
    vz::db::Cursor *c = vz::glweb::ausgewaehlt();
    return c && dbf2sql(pnhandle, *c, pctabelle);
}
