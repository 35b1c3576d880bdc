/*
 * Converts between field definitions and their one-line text form, and checks the fields of a
 * working cursor. parseFieldList() splits the text into entries, matches each against one pattern,
 * fills a FieldDef by its type letter and finally hands the whole list to checkFields(). Syntax
 * faults are thus found entry by entry, while names, duplicates and widths are judged once all
 * entries are read. The first fault ends the work, and no partial list is returned.
 */
#include "platform/db/fieldlist.h"

#include "platform/db/errors.h"

#include <QRegularExpression>
#include <QSet>

namespace vz::db {

QString fieldListText(const QList<FieldDef> &fields)
{
    QStringList out;
    for (const FieldDef &f : fields) {
        // This blank and the one that leads each type piece below make the two blanks of "NAME  C
        // (20)". The numbers are filled into the piece before the name is joined on, so a "%1" in
        // a name would stay untouched.
        const QString name = f.name.toUpper() + u' ';
        switch (f.type) {
        case FieldType::Character: out.append(name + QStringLiteral(" C (%1)").arg(f.width)); break;
        case FieldType::Numeric: out.append(name + QStringLiteral(" N (%1,%2)").arg(f.width).arg(f.decimals)); break;
        case FieldType::Double: out.append(name + QStringLiteral(" B (8)")); break;
        case FieldType::Memo:
        case FieldType::MemoBinary: out.append(name + QStringLiteral(" M")); break;
        case FieldType::Date: out.append(name + QStringLiteral(" D")); break;
        case FieldType::DateTime: out.append(name + QStringLiteral(" T")); break;
        case FieldType::Logical: out.append(name + QStringLiteral(" L")); break;
        case FieldType::Integer: out.append(name + QStringLiteral(" I")); break;
        }
    }
    return out.join(u',');
}

namespace {

Error faulty(const QString &entry, const QString &why)
{
    return makeError(errc::DataType, QStringLiteral("Die Felddefinition „%1“ ist fehlerhaft: %2").arg(entry, why));
}

} // namespace

Result<QList<FieldDef>> parseFieldList(const QString &text)
{
    // Captures name, type letter, width and decimals: "NR N(6,2)" gives NR, N, 6 and 2. At least
    // one blank must part name and type. The name may hold anything but blanks, parentheses and
    // commas here; checkFields() is the stricter test.
    static const QRegularExpression entry(
        QStringLiteral("^\\s*([^\\s(),]+)\\s+([A-Za-z])\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    QList<FieldDef> fields;
    // commas inside parentheses belong to the entry
    QStringList entries;
    QString current;
    // For "A C (5),B N (6,2)" the first comma is met at depth 0 and ends an entry, the second at
    // depth 1 and stays within "B N (6,2)".
    int depth = 0;
    for (QChar c : text) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            entries.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last entry has no comma after it. An empty text also arrives here as one empty entry and
    // is refused below, as is a trailing comma.
    entries.append(current);
    for (const QString &e : std::as_const(entries)) {
        if (e.trimmed().isEmpty())
            return faulty(e, QStringLiteral("leerer Eintrag"));
        const auto m = entry.match(e);
        if (!m.hasMatch())
            return faulty(e.trimmed(), QStringLiteral("erwartet wird Name, Typ und (Breite[,Dezimalen])"));
        FieldDef f;
        f.name = m.captured(1).toLower();
        const QChar type = m.captured(2).toUpper().front();
        // A missing width and a width of 0 both convert to 0, so presence is noted separately. A
        // number too large for an int becomes 0 as well, which checkFields() then refuses for text
        // and number fields.
        const bool hasWidth = !m.captured(3).isEmpty();
        const int width = m.captured(3).toInt();
        const int decimals = m.captured(4).toInt();
        switch (type.unicode()) {
        case u'C':
            if (!hasWidth)
                return faulty(e.trimmed(), QStringLiteral("ein Textfeld braucht eine Breite"));
            f.type = FieldType::Character;
            f.width = width;
            break;
        case u'N':
        case u'F':
            if (!hasWidth)
                return faulty(e.trimmed(), QStringLiteral("ein Zahlenfeld braucht eine Breite"));
            f.type = FieldType::Numeric;
            f.width = width;
            f.decimals = decimals;
            break;
        // Fixed size whatever the entry says; a width written after Y is accepted by the pattern
        // but not used.
        case u'Y':
            f.type = FieldType::Numeric;
            f.width = 20;
            f.decimals = 4;
            break;
        case u'B':
            f.type = FieldType::Double;
            // The number in parentheses is taken as decimals and capped: "B (4)" gives 4, "B (30)"
            // gives 18, a bare "B" gives 0.
            f.decimals = hasWidth ? qMin(width, 18) : 0;
            break;
        case u'I': f.type = FieldType::Integer; break;
        case u'L': f.type = FieldType::Logical; break;
        case u'D': f.type = FieldType::Date; break;
        case u'T': f.type = FieldType::DateTime; break;
        // All three letters end up as a text memo, so the list does not keep which one was
        // written.
        case u'M':
        case u'G':
        case u'W': f.type = FieldType::Memo; break;
        default: return faulty(e.trimmed(), QStringLiteral("unbekannter Typ %1").arg(type));
        }
        fields.append(f);
    }
    if (const Status s = checkFields(fields); !s)
        return s.error();
    return fields;
}

Status checkFields(const QList<FieldDef> &fields)
{
    // A word character that is no digit, then any word characters. The Unicode option lets umlauts
    // count as letters: "größe" passes, "1a" does not.
    static const QRegularExpression name(QStringLiteral("^[^\\W\\d]\\w*$"), QRegularExpression::UseUnicodePropertiesOption);
    if (fields.isEmpty())
        return makeError(errc::DataType, QStringLiteral("Ein Cursor braucht mindestens ein Feld."));
    QSet<QString> seen;
    for (const FieldDef &f : fields) {
        const QString n = f.name.toLower();
        // The length is taken in UTF-8 bytes, not characters, so an "ä" counts as two.
        if (!name.match(n).hasMatch() || n.startsWith(QLatin1String("vz_")) || n.toUtf8().size() > MaxNameLength)
            return makeError(errc::DataType, QStringLiteral("„%1“ taugt nicht als Feldname.").arg(f.name));
        // Compared in lower case, so "Name" and "NAME" are the same field.
        if (seen.contains(n))
            return makeError(errc::DataType, QStringLiteral("Das Feld „%1“ ist doppelt angegeben.").arg(f.name));
        seen.insert(n);
        if (f.type == FieldType::Character && (f.width < 1 || f.width > 65535))
            return makeError(errc::DataType,
                             QStringLiteral("Die Breite %1 des Textfelds „%2“ ist nicht möglich.").arg(f.width).arg(f.name));
        // The decimals must be fewer than the width: 6,2 passes, 2,2 is refused. The 20,4 that
        // stands for currency just fits the upper limit.
        if (f.type == FieldType::Numeric && (f.width < 1 || f.width > 20 || f.decimals < 0 || f.decimals >= f.width))
            return makeError(errc::DataType, QStringLiteral("Die Breite %1,%2 des Zahlenfelds „%3“ ist nicht möglich.")
                                                 .arg(f.width)
                                                 .arg(f.decimals)
                                                 .arg(f.name));
    }
    return Status();
}

} // namespace vz::db
