/*
 * Matches a search pattern with "*" and "?" against several fields joined into one text, either in
 * memory on a cursor's row or as an SQL condition. Both ways build the comparison text by the same
 * steps: each field is prepared according to its kind, the pieces are joined in the order given,
 * and the whole is folded to upper case. vergleichswert and sqlVergleichstext are therefore
 * counterparts, and a change to one needs the same change in the other. An empty pattern matches
 * every row.
 */
#include "klassen/glauswahl/suchmuster.h"

#include "platform/db/cursor.h"
#include "platform/db/dictionary.h"
#include "platform/db/driver.h"
#include "platform/db/errors.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltext.h"

#include <QStringList>

namespace vz::kl {

namespace {

// Blanks (U+0020 only, as SQL's trim() takes them) off the left end.
QString ohneFuehrendeBlanks(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

// The whole number of a value, as decimal text ("-5", "1234").
QString ganzeZahl(const QVariant &wert)
{
    // A value that yields no rounded text counts as 0, so the field still contributes digits to
    // the comparison text.
    const auto gerundet = vz::db::roundedText(wert, 0);
    if (!gerundet)
        return QStringLiteral("0");
    return *gerundet;
}

bool istZahlfeld(const vz::db::FieldDef &f)
{
    using vz::db::FieldType;
    return f.type == FieldType::Numeric || f.type == FieldType::Integer || f.type == FieldType::Double;
}

bool istTextfeld(const vz::db::FieldDef &f)
{
    return f.type == vz::db::FieldType::Character || f.type == vz::db::FieldType::Memo;
}

// Wildcard match over code points: "*" any run, "?" one character.
bool wildcard(const QList<uint> &muster, const QList<uint> &text)
{
    // stern is the last star met and merk the text position up to which it has swallowed
    // characters. On a mismatch the star takes one more character and matching resumes behind it:
    // "*B" against "ABAB" first matches the B at 1, finds text left over, and succeeds with the B
    // at 3. Going back to the last star is enough, since earlier ones have already matched as
    // early as possible.
    qsizetype m = 0, t = 0;
    qsizetype stern = -1, merk = 0;
    while (t < text.size()) {
        // The star is tested before the literal comparison; otherwise a star in the text would use
        // up the pattern's star as an ordinary character.
        if (m < muster.size() && muster[m] == u'*') {
            stern = m++;
            merk = t;
        } else if (m < muster.size() && (muster[m] == u'?' || muster[m] == text[t])) {
            ++m;
            ++t;
        } else if (stern >= 0) {
            m = stern + 1;
            t = ++merk;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest, so "AB*" matches "AB".
    while (m < muster.size() && muster[m] == u'*')
        ++m;
    return m == muster.size();
}

} // namespace

// The pattern is folded once here, so both kinds of matching only have to fold the text.
Suchmuster::Suchmuster(const QString &muster) : m_muster(vz::db::foldUpper(muster)) {}

Suchmuster Suchmuster::ausSuchtext(int modus, const QString &suchtext, bool sternVorn)
{
    // Another mode, like a blank text further down, gives the empty pattern, which filters
    // nothing.
    if (modus != 1 && modus != 2)
        return {};
    QString such = suchtext.trimmed();
    if (such.isEmpty())
        return {};
    if (!such.endsWith(u'*'))
        such += u'*';
    // Without this star the text must stand at the beginning: "beton" becomes "beton*". In mode 2
    // with sternVorn it becomes "*beton*" and is found anywhere.
    if (modus == 2 && sternVorn && !such.startsWith(u'*'))
        such.prepend(u'*');
    return Suchmuster(such);
}

bool Suchmuster::passt(QStringView text) const
{
    if (leer())
        return true;
    // Code points rather than UTF-16 units, so that "?" also covers a character stored as a
    // surrogate pair.
    return wildcard(m_muster.toUcs4(), vz::db::foldUpper(text).toUcs4());
}

bool Suchmuster::passt(const vz::db::Cursor &cursor, const QList<Vergleichsfeld> &felder) const
{
    if (leer())
        return true;
    return wildcard(m_muster.toUcs4(), vergleichstext(cursor, felder).toUcs4());
}

QString Suchmuster::vergleichswert(const QVariant &wert, const Vergleichsfeld &feld)
{
    switch (feld.art) {
    case Vergleichsfeld::Art::Text: return vz::db::trimRight(wert.toString());
    case Vergleichsfeld::Art::Getrimmt: return ohneFuehrendeBlanks(vz::db::trimRight(wert.toString()));
    case Vergleichsfeld::Art::Zeile: return glMemofilter(wert.toString()).trimmed();
    case Vergleichsfeld::Art::Ziffern: {
        QString zahl = ganzeZahl(wert);
        // Only shorter numbers are filled up and longer ones are never cut: with 5 digits, 42
        // becomes "00042" and 123456 stays whole. Zeros go before a minus sign as well, so -5 with
        // 4 digits is "00-5", as in the SQL form.
        if (zahl.size() < feld.ziffern)
            zahl.prepend(QString(feld.ziffern - zahl.size(), u'0'));
        return zahl;
    }
    }
    return {};
}

QString Suchmuster::vergleichstext(const vz::db::Cursor &cursor, const QList<Vergleichsfeld> &felder)
{
    QString text;
    // The pieces are joined without a separator, so a pattern can run across a field boundary: 12
    // and "Beton" give "12BETON", which "12B*" matches.
    for (const Vergleichsfeld &f : felder)
        text += vergleichswert(cursor.value(f.feld), f);
    return vz::db::foldUpper(text);
}

QString Suchmuster::likeMuster() const
{
    QString out;
    out.reserve(m_muster.size() + 4);
    for (QChar c : m_muster) {
        if (c == u'*')
            out += u'%';
        else if (c == u'?')
            out += u'_';
        else {
            // Characters that are special to LIKE but ordinary in the pattern are escaped: "A_1*"
            // becomes "A\_1%".
            if (c == u'%' || c == u'_' || c == u'\\')
                out += u'\\';
            out += c;
        }
    }
    return out;
}

vz::db::Result<QString> Suchmuster::sqlVergleichstext(const vz::db::Driver &driver, const vz::db::TableDef &table,
                                                      const QList<Vergleichsfeld> &felder, const QString &qualifier)
{
    using vz::db::Engine;
    if (felder.isEmpty())
        return vz::db::makeError(vz::db::errc::DataType,
                                 QStringLiteral("Für die Suche in der Tabelle „%1“ ist kein Feld angegeben.")
                                     .arg(table.name));
    QStringList teile;
    for (const Vergleichsfeld &v : felder) {
        const vz::db::FieldDef *f = table.field(v.feld);
        if (!f)
            return vz::db::makeError(vz::db::errc::DataType,
                                     QStringLiteral("Die Tabelle „%1“ hat kein Feld „%2“.").arg(table.name, v.feld));
        // The field name is quoted here, but the qualifier goes in as given, so the caller passes
        // it in the form the statement needs.
        const QString spalte = qualifier.isEmpty() ? vz::db::Driver::quote(f->name)
                                                   : qualifier + u'.' + vz::db::Driver::quote(f->name);
        switch (v.art) {
        case Vergleichsfeld::Art::Zeile: {
            if (!istTextfeld(*f))
                return vz::db::makeError(vz::db::errc::DataType,
                                         QStringLiteral("Das Feld „%1“ der Tabelle „%2“ hält keinen Text.")
                                             .arg(f->name, table.name));
            const QString zeichen = driver.engine() == Engine::Postgres ? QStringLiteral("chr") : QStringLiteral("char");
            // Counterpart of the Zeile case in vergleichswert: a carriage return becomes a blank,
            // a line feed disappears and a semicolon becomes a blank, so a line break of both
            // characters leaves one blank.
            teile << QStringLiteral("trim(replace(replace(replace(coalesce(%1, ''), %2(13), ' '), %2(10), ''), ';', ' '))")
                         .arg(spalte, zeichen);
            break;
        }
        case Vergleichsfeld::Art::Text:
        case Vergleichsfeld::Art::Getrimmt: {
            if (!istTextfeld(*f))
                return vz::db::makeError(vz::db::errc::DataType,
                                         QStringLiteral("Das Feld „%1“ der Tabelle „%2“ hält keinen Text.")
                                             .arg(f->name, table.name));
            // coalesce is needed because joining a NULL with || makes the whole text NULL, and the
            // row would then never match.
            QString e = QStringLiteral("rtrim(coalesce(%1, ''), ' ')").arg(spalte);
            if (v.art == Vergleichsfeld::Art::Getrimmt)
                e = QStringLiteral("ltrim(%1, ' ')").arg(e);
            teile << e;
            break;
        }
        case Vergleichsfeld::Art::Ziffern: {
            if (!istZahlfeld(*f))
                return vz::db::makeError(vz::db::errc::DataType,
                                         QStringLiteral("Das Feld „%1“ der Tabelle „%2“ hält keine Zahl.")
                                             .arg(f->name, table.name));
            // rounded half away from zero on both engines (PostgreSQL rounds a
            // double half to even, so it rounds the numeric value)
            const QString zahl = driver.engine() == Engine::Postgres
                ? QStringLiteral("CAST(CAST(round(CAST(coalesce(%1, 0) AS numeric)) AS bigint) AS text)").arg(spalte)
                : QStringLiteral("CAST(CAST(round(coalesce(%1, 0)) AS INTEGER) AS TEXT)").arg(spalte);
            const int n = qMax(0, v.ziffern);
            // SQLite has no lpad in its core functions, so zeros are put in front and the last n
            // characters taken: with n = 5, '00000' and '42' give '0000042' and then '00042'.
            const QString aufgefuellt = driver.engine() == Engine::Postgres
                ? QStringLiteral("lpad(%1, %2, '0')").arg(zahl).arg(n)
                : QStringLiteral("substr('%1' || %2, -%3)").arg(QString(n, u'0'), zahl).arg(n);
            // Both ways of padding would cut a number longer than n, so the CASE uses them only
            // for shorter ones and passes the rest through whole.
            teile << (n == 0 ? zahl
                             : QStringLiteral("(CASE WHEN length(%1) < %2 THEN %3 ELSE %1 END)")
                                   .arg(zahl).arg(n).arg(aufgefuellt));
            break;
        }
        }
    }
    // The fold covers the joined text, since the bound pattern is already in upper case.
    return driver.upper(teile.size() == 1 ? teile.front() : QStringLiteral("(") + teile.join(u" || ") + u')');
}

vz::db::Result<QString> Suchmuster::sqlBedingung(const vz::db::Driver &driver, const vz::db::TableDef &table,
                                                 const QList<Vergleichsfeld> &felder, QVariantList &binds,
                                                 const QString &qualifier) const
{
    // Built even when the pattern is empty, so a wrong field name or kind is reported whatever the
    // user has typed.
    auto ausdruck = sqlVergleichstext(driver, table, felder, qualifier);
    if (!ausdruck)
        return ausdruck.error();
    if (leer())
        return QStringLiteral("1 = 1");
    // One value is appended for the one placeholder. The caller has to place the condition in the
    // statement in the same order as its binds; the empty pattern above adds none.
    binds.append(likeMuster());
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(*ausdruck);
}

vz::db::Result<QString> Suchmuster::sqlEnthaeltBedingung(const vz::db::Driver &driver, const vz::db::TableDef &table,
                                                        const QList<Vergleichsfeld> &felder, const QString &text,
                                                        QVariantList &binds, const QString &qualifier)
{
    auto ausdruck = sqlVergleichstext(driver, table, felder, qualifier);
    if (!ausdruck)
        return ausdruck.error();
    QString muster = vz::db::foldUpper(text.trimmed());
    // The backslash is the escape character named in the condition, so one in the text is doubled
    // to stand for itself. "*" and "?" are ordinary characters here.
    muster.replace(u'\\', QStringLiteral("\\\\"));
    // Blank text gives "%%", which matches every row because the expression is never NULL.
    binds.append(u'%' + muster + u'%');
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(*ausdruck);
}

} // namespace vz::kl
