/*
 * Reads the text descriptions of tables into a Dictionary and answers lookups of tables, fields
 * and tags by name, ignoring case. parseDictionary() runs one FileParser per source; these share
 * the dictionary and a map of where each table was declared, so a name can occur only once across
 * the sources. Within a source, the lines from "table" to "end" fill one TableDef, and "end"
 * resolves the key expressions and conditions against its fields. Index names are compared last,
 * when the tables of all sources are known. The first error stops the parsing and names the file
 * and line.
 */
#include "platform/db/dictionary.h"

#include "platform/db/errors.h"

#include <QRegularExpression>

namespace vz::db {

QString typeCode(FieldType type)
{
    switch (type) {
    case FieldType::Character: return QStringLiteral("C");
    case FieldType::Numeric: return QStringLiteral("N");
    case FieldType::Integer: return QStringLiteral("I");
    case FieldType::Double: return QStringLiteral("B");
    case FieldType::Logical: return QStringLiteral("L");
    case FieldType::Date: return QStringLiteral("D");
    case FieldType::DateTime: return QStringLiteral("T");
    case FieldType::Memo: return QStringLiteral("M");
    case FieldType::MemoBinary: return QStringLiteral("MB");
    }
    return QString();
}

// Reads the codes back through typeCode(), so that the two directions cannot differ. A new type
// needs a case there and an entry in this list. The whole code is compared: "mb" gives MemoBinary
// and never Memo.
std::optional<FieldType> typeFromCode(QStringView code)
{
    static const FieldType all[] = {FieldType::Character, FieldType::Numeric, FieldType::Integer,
                                    FieldType::Double,    FieldType::Logical, FieldType::Date,
                                    FieldType::DateTime,  FieldType::Memo,    FieldType::MemoBinary};
    for (FieldType t : all)
        if (code.compare(typeCode(t), Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

// Starts with "vz_", which checkName() refuses for declared names, so no declared field can
// collide with it.
QString recnoColumn()
{
    return QStringLiteral("vz_recno");
}

// The tag "nr" gives "vz_key_nr". tagLine() checks the length of this name as well as that of the
// index.
QString keyColumnName(const QString &tag)
{
    return QStringLiteral("vz_key_") + tag;
}

// Different pairs can give the same name: table "auft" with tag "pos_nr" and table "auft_pos" with
// tag "nr" both give "auft_pos_nr". parseDictionary() refuses such a dictionary.
QString indexName(const QString &table, const QString &tag)
{
    return table + u'_' + tag;
}

int TableDef::fieldIndex(QStringView name) const
{
    // names are held in lower case, as programs mostly write them: an exact
    // comparison first, which looks at little more than the lengths
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return i;
    // The second pass finds names written in another case; a name that is not there costs both
    // passes.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldDef *TableDef::field(QStringView name) const
{
    const int i = fieldIndex(name);
    // The pointer leads into the field list and holds only while that list is unchanged.
    return i < 0 ? nullptr : &fields[i];
}

const TagDef *TableDef::tag(QStringView name) const
{
    for (const TagDef &t : tags)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const TableDef *Dictionary::table(QStringView name) const
{
    const auto it = m_index.constFind(name.toString().toLower());
    // The index stores positions, not addresses, so it stays right when m_tables grows. A pointer
    // returned here does not survive a later add().
    return it == m_index.constEnd() ? nullptr : &m_tables[*it];
}

bool Dictionary::add(TableDef table)
{
    // A name already present leaves the dictionary unchanged and gives false.
    const QString key = table.name.toLower();
    if (m_index.contains(key))
        return false;
    // The size before the append is the position the new table is about to take, so this line must
    // come first.
    m_index.insert(key, m_tables.size());
    m_tables.append(std::move(table));
    return true;
}

namespace {

constexpr int MaxTextWidth = 65535;
constexpr int MaxNumberWidth = 20;

// The first place of `text` outside quotes (pictures may hold anything) where
// `at` holds, or -1.
template<typename At>
qsizetype outsideQuotes(const QString &text, At at)
{
    // Null outside quotes, otherwise the character that opened them. Only the same character
    // closes them, so the double quote in 'a"b' is plain text. A quote that is never closed hides
    // the rest of the line.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (at(i)) {
            return i;
        }
    }
    return -1;
}

// The line without its comment; a "#" inside quotes belongs to the text.
QString withoutComment(const QString &line)
{
    const qsizetype at = outsideQuotes(line, [&](qsizetype i) { return line[i] == u'#'; });
    return at < 0 ? line : line.left(at);
}

// Where the condition of a tag line's rest begins (the word "for", case
// ignored, after a blank and outside quotes), or -1.
qsizetype forClause(const QString &rest)
{
    // Gives the position of the blank before the word: 2 for "nr for aktiv". A blank or the end
    // must follow, so "nr format" has no condition. At position 0 nothing is found, because an
    // expression has to come first.
    return outsideQuotes(rest, [&](qsizetype i) {
        return i > 0 && i + 3 < rest.size() && rest[i].isSpace()
            && rest.mid(i + 1, 3).compare(QLatin1String("for"), Qt::CaseInsensitive) == 0
            && (i + 4 == rest.size() || rest[i + 4].isSpace());
    });
}

// Lower-case names; German letters are kept (SQL names keep the German
// spelling and are always quoted).
bool validName(const QString &name)
{
    // Accepts lower case only, so callers convert the name first. A digit cannot come first.
    static const QRegularExpression re(QStringLiteral("^[a-zäöüß_][a-z0-9äöüß_]*$"));
    return re.match(name).hasMatch();
}

// PostgreSQL counts the length of a name in bytes.
qsizetype nameLength(const QString &name)
{
    // "größe" has 5 letters but counts 7, as ö and ß take two bytes each in UTF-8.
    return name.toUtf8().size();
}

// Parses one source and is meant for a single run(). m_open tells whether a table is being read,
// m_table collects it, and m_done holds the finished ones until the source has been read to its
// end.
class FileParser {
public:
    FileParser(const DictionarySource &src, Dictionary &dict, QHash<QString, QString> &declaredAt)
        : m_src(src), m_dict(dict), m_declaredAt(declaredAt)
    {
    }

    Status run()
    {
        QString all = m_src.text;
        // A byte order mark would otherwise become part of the first word and make it an unknown
        // keyword.
        if (all.startsWith(QChar(0xFEFF)))
            all.remove(0, 1);
        const QStringList lines = all.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            m_line = i + 1;
            // trimmed() also removes the "\r" that files with Windows line ends keep after the
            // split at "\n".
            QString text = withoutComment(lines[i]).trimmed();
            if (text.isEmpty())
                continue;
            const Status s = line(text);
            if (!s)
                return s;
        }
        if (m_open) {
            // The error should point to the line that opened the table, not to the last line of
            // the file.
            m_line = m_tableLine;
            return fail(QStringLiteral("Die Tabelle „%1“ wird nicht mit end abgeschlossen.").arg(m_table.name));
        }
        // Tables reach the dictionary only when the whole source was read without error. The
        // result of add() can be ignored, because tableLine() has already refused duplicate names.
        for (TableDef &t : m_done)
            m_dict.add(std::move(t));
        return Status();
    }

private:
    // Takes the line from m_line, so code that reports an earlier line has to set m_line first.
    Error error(const QString &problem) const
    {
        return makeError(errc::Dictionary, QStringLiteral("Tabellenverzeichnis %1, Zeile %2: %3")
                                               .arg(m_src.fileName)
                                               .arg(m_line)
                                               .arg(problem));
    }
    Status fail(const QString &problem) const { return Status(error(problem)); }

    // Returns the problem as text, or an empty text for a usable name. The name must already be in
    // lower case, for validName() and for the "vz_" test alike.
    QString checkName(const QString &name, const QString &what) const
    {
        if (!validName(name))
            return QStringLiteral("„%1“ taugt nicht als Name %2 (Buchstaben a-z, ä, ö, ü, ß, Ziffern und _).")
                .arg(name, what);
        if (nameLength(name) > MaxNameLength)
            return QStringLiteral("Der Name „%1“ ist länger als %2 Byte.").arg(name).arg(MaxNameLength);
        if (name.startsWith(QLatin1String("vz_")))
            return QStringLiteral("Der Name „%1“ beginnt mit vz_; solche Namen vergibt die Datenschicht selbst.")
                .arg(name);
        return QString();
    }

    Status line(const QString &text)
    {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // run() skips empty lines, so there is at least one word and front() is valid.
        const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
        const QString keyword = words.front().toLower();
        // Tested before m_open, as this is the one keyword allowed outside a table; inside one,
        // tableLine() reports the missing "end".
        if (keyword == QLatin1String("table"))
            return tableLine(words);
        if (!m_open)
            return fail(QStringLiteral("„%1“ steht außerhalb einer Tabelle (table … end).").arg(words.front()));
        if (keyword == QLatin1String("kind"))
            return kindLine(words);
        if (keyword == QLatin1String("field"))
            return fieldLine(words);
        if (keyword == QLatin1String("tag"))
            return tagLine(text, words);
        if (keyword == QLatin1String("end"))
            return endLine(words);
        return fail(QStringLiteral("Unbekannte Angabe „%1“.").arg(words.front()));
    }

    Status tableLine(const QStringList &words)
    {
        if (m_open)
            return fail(QStringLiteral("Die Tabelle „%1“ ist noch nicht mit end abgeschlossen.").arg(m_table.name));
        if (words.size() != 2)
            return fail(QStringLiteral("Nach table steht genau ein Tabellenname."));
        const QString name = words[1].toLower();
        if (const QString p = checkName(name, QStringLiteral("einer Tabelle")); !p.isEmpty())
            return fail(p);
        const QString place = QStringLiteral("%1, Zeile %2").arg(m_src.fileName).arg(m_line);
        // The map is used rather than the dictionary because tables of the current source are not
        // in the dictionary yet. It also supplies the place of the first declaration for the
        // message.
        if (const auto it = m_declaredAt.constFind(name); it != m_declaredAt.constEnd())
            return fail(QStringLiteral("Die Tabelle „%1“ ist bereits in %2 angegeben.").arg(name, *it));
        m_declaredAt.insert(name, place);
        m_table = TableDef();
        m_table.name = name;
        m_table.source = m_src.fileName;
        m_open = true;
        // kind has to be given explicitly exactly once: kindLine() refuses a second one and
        // endLine() a missing one. The flag is needed because the value in m_table does not show
        // whether it was set.
        m_hasKind = false;
        m_tableLine = m_line;
        m_tagLines.clear();
        return Status();
    }

    Status kindLine(const QStringList &words)
    {
        if (words.size() != 2)
            return fail(QStringLiteral("Nach kind steht shared oder free."));
        if (m_hasKind)
            return fail(QStringLiteral("Die Tabelle „%1“ hat bereits eine Angabe kind.").arg(m_table.name));
        const QString k = words[1].toLower();
        if (k == QLatin1String("shared"))
            m_table.kind = TableKind::Shared;
        else if (k == QLatin1String("free"))
            m_table.kind = TableKind::Free;
        else
            return fail(QStringLiteral("Unbekannte Tabellenart „%1“ (shared oder free).").arg(words[1]));
        m_hasKind = true;
        return Status();
    }

    // toInt() would accept a sign, so "+5" and "-0" are refused separately. Text that is no number
    // or does not fit an int fails through ok.
    static bool number(const QString &s, int &out)
    {
        bool ok = false;
        out = s.toInt(&ok);
        return ok && !s.startsWith(u'+') && !s.startsWith(u'-');
    }

    // Takes the words by value because it cuts them down: "field preis N 10 2 null" leaves "10 2
    // null", then "10 2" with nullable set, and the numbers 10 and 2 go to the check of the type.
    Status fieldLine(QStringList words)
    {
        if (words.size() < 3)
            return fail(QStringLiteral("Nach field stehen Name und Typ des Feldes."));
        FieldDef f;
        f.name = words[1].toLower();
        if (const QString p = checkName(f.name, QStringLiteral("eines Feldes")); !p.isEmpty())
            return fail(p);
        if (m_table.fieldIndex(f.name) >= 0)
            return fail(QStringLiteral("Das Feld „%1“ ist in der Tabelle „%2“ zweimal angegeben.")
                            .arg(f.name, m_table.name));
        const auto type = typeFromCode(words[2]);
        if (!type)
            return fail(QStringLiteral("Unbekannter Feldtyp „%1“ beim Feld „%2“.").arg(words[2], f.name));
        f.type = *type;
        words = words.mid(3);
        // Only the last word counts as null; anywhere else it reaches the number check and is
        // refused.
        if (!words.isEmpty() && words.back().compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
            f.nullable = true;
            words.removeLast();
        }
        QList<int> numbers;
        for (const QString &w : words) {
            int n = 0;
            if (!number(w, n))
                return fail(QStringLiteral("„%1“ beim Feld „%2“ ist keine Breite oder Dezimalstellenzahl.")
                                .arg(w, f.name));
            numbers.append(n);
        }
        const QString code = typeCode(f.type);
        switch (f.type) {
        case FieldType::Character:
            if (numbers.size() != 1)
                return fail(QStringLiteral("Das Textfeld „%1“ braucht genau eine Breite (C w).").arg(f.name));
            f.width = numbers[0];
            if (f.width < 1 || f.width > MaxTextWidth)
                return fail(QStringLiteral("Die Breite %1 des Feldes „%2“ ist nicht möglich (1 bis %3).")
                                .arg(f.width)
                                .arg(f.name)
                                .arg(MaxTextWidth));
            break;
        case FieldType::Numeric:
            if (numbers.size() != 2)
                return fail(QStringLiteral("Das Zahlenfeld „%1“ braucht Breite und Dezimalstellen (N w d).")
                                .arg(f.name));
            f.width = numbers[0];
            f.decimals = numbers[1];
            if (f.width < 1 || f.width > MaxNumberWidth)
                return fail(QStringLiteral("Die Breite %1 des Feldes „%2“ ist nicht möglich (1 bis %3).")
                                .arg(f.width)
                                .arg(f.name)
                                .arg(MaxNumberWidth));
            // The decimal point takes one place of the width: N 3 2 is accepted, N 2 2 is refused.
            // Without decimals there is no point, so N 1 0 is fine.
            if (f.decimals < 0 || (f.decimals > 0 && f.decimals >= f.width))
                return fail(QStringLiteral("%1 Dezimalstellen passen nicht in die Breite %2 des Feldes „%3“ "
                                           "(der Dezimalpunkt zählt mit).")
                                .arg(f.decimals)
                                .arg(f.width)
                                .arg(f.name));
            break;
        case FieldType::Double:
            if (numbers.size() > 1)
                return fail(QStringLiteral("Das Feld „%1“ (B) hat höchstens eine Zahl der Dezimalstellen.")
                                .arg(f.name));
            // The number of decimals is optional here and 0 when left out. number() lets no sign
            // through, so only the upper bound needs a test.
            f.decimals = numbers.isEmpty() ? 0 : numbers[0];
            if (f.decimals > 18)
                return fail(QStringLiteral("%1 Dezimalstellen sind beim Feld „%2“ nicht möglich (0 bis 18).")
                                .arg(f.decimals)
                                .arg(f.name));
            break;
        // The remaining types, I, L, D, T, M and MB, take no number at all.
        default:
            if (!numbers.isEmpty())
                return fail(QStringLiteral("Das Feld „%1“ vom Typ %2 hat keine Breite.").arg(f.name, code));
            break;
        }
        // Reached only after all checks, so a refused field never enters the table. The list keeps
        // the order of the lines.
        m_table.fields.append(f);
        return Status();
    }

    // Cuts the expression from the raw text rather than joining words, which would change the
    // blanks inside quotes. The search for the name starts after the keyword, since a tag called
    // "a" would otherwise be found inside "tag".
    Status tagLine(const QString &text, const QStringList &words)
    {
        if (words.size() < 3)
            return fail(QStringLiteral("Nach tag stehen Name und Schlüsselausdruck."));
        TagDef t;
        t.name = words[1].toLower();
        if (const QString p = checkName(t.name, QStringLiteral("eines Tags")); !p.isEmpty())
            return fail(p);
        if (m_table.tag(t.name))
            return fail(QStringLiteral("Der Tag „%1“ ist in der Tabelle „%2“ zweimal angegeben.")
                            .arg(t.name, m_table.name));
        // Either name can be the longer one: for table "auft" and tag "nr" they are "auft_nr" with
        // 7 bytes and "vz_key_nr" with 9.
        if (nameLength(indexName(m_table.name, t.name)) > MaxNameLength
            || nameLength(keyColumnName(t.name)) > MaxNameLength)
            return fail(QStringLiteral("Tabellenname und Tagname „%1“ sind zusammen zu lang für einen "
                                       "Indexnamen (höchstens %2 Byte).")
                            .arg(indexName(m_table.name, t.name))
                            .arg(MaxNameLength));
        // the expression is the rest of the line after the name, without the
        // words unique / descending at its end and the condition after "for"
        // (the words may stand before or after it)
        QString expr = text.mid(text.indexOf(words[1], words[0].size()) + words[1].size()).trimmed();
        // A blank has to stand before the word, so an expression that consists of "unique" alone
        // stays the expression.
        static const QRegularExpression trailing(QStringLiteral("\\s+(unique|descending)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        // Strips the words from the end one at a time, so their order does not matter:
        // "upper(name) unique descending" loses "descending" first, then "unique". It writes
        // straight into t, so a word given both before and after the condition is also noticed as
        // a repeat.
        const auto flags = [&](QString &part) -> Status {
            for (;;) {
                const auto m = trailing.match(part);
                if (!m.hasMatch())
                    return Status();
                const QString flag = m.captured(1).toLower();
                bool &seen = flag == QLatin1String("unique") ? t.unique : t.descending;
                if (seen)
                    return fail(QStringLiteral("„%1“ steht beim Tag „%2“ zweimal.").arg(flag, t.name));
                seen = true;
                part = part.left(m.capturedStart()).trimmed();
            }
        };
        // Has to run before the split at "for"; in "nr for aktiv unique" the last word would
        // otherwise become part of the condition.
        if (const Status s = flags(expr); !s)
            return s;
        if (const qsizetype at = forClause(expr); at >= 0) {
            // For "nr for aktiv" at is 2: the rest " for aktiv" is trimmed, loses its first three
            // characters and leaves "aktiv", while the expression becomes "nr".
            t.condition = expr.mid(at).trimmed().mid(3).trimmed();
            expr = expr.left(at).trimmed();
            if (t.condition.isEmpty())
                return fail(QStringLiteral("Nach for steht beim Tag „%1“ keine Bedingung.").arg(t.name));
            // The second pass catches the words before the condition, as in "nr unique for aktiv".
            if (const Status s = flags(expr); !s)
                return s;
        }
        t.expression = expr;
        // the expression is resolved at "end", when every field is known
        m_table.tags.append(std::move(t));
        // Grows in step with m_table.tags, since endLine() looks up the line of a tag by the same
        // position. The copy in the tag itself serves parseDictionary(), which runs after this
        // list is gone.
        m_tagLines.append(m_line);
        m_table.tags.back().line = m_line;
        return Status();
    }

    // Completes the open table. Only here are all fields known, so a tag may stand before the
    // fields its expression uses.
    Status endLine(const QStringList &words)
    {
        if (words.size() != 1)
            return fail(QStringLiteral("Nach end steht nichts mehr."));
        if (!m_hasKind)
            return fail(QStringLiteral("Die Tabelle „%1“ hat keine Angabe kind (shared oder free).")
                            .arg(m_table.name));
        if (m_table.fields.isEmpty())
            return fail(QStringLiteral("Die Tabelle „%1“ hat keine Felder.").arg(m_table.name));
        const int endLine = m_line;
        for (qsizetype i = 0; i < m_table.tags.size(); ++i) {
            TagDef &t = m_table.tags[i];
            auto key = KeyExpression::parse(t.expression, m_table.fields);
            if (!key) {
                // Moves the error from the "end" line to the line of the faulty tag, because
                // fail() reports m_line.
                m_line = m_tagLines[i];
                return fail(QStringLiteral("Tag „%1“: %2").arg(t.name, key.error().text));
            }
            t.key = std::move(key).value();
            // Asked of t.key, so it must follow the move into it.
            t.onColumns = t.key.sortsLikeColumns();
            // Called for each tag, also when no condition was given and the text is empty.
            auto rows = TagCondition::parse(t.condition, m_table.fields);
            if (!rows) {
                m_line = m_tagLines[i];
                return fail(QStringLiteral("Tag „%1“: %2").arg(t.name, rows.error().text));
            }
            t.rows = std::move(rows).value();
        }
        m_line = endLine;
        m_tagLines.clear();
        m_done.append(std::move(m_table));
        // Gives the moved-from member a defined, empty state again.
        m_table = TableDef();
        m_open = false;
        return Status();
    }

    // These references point to objects of parseDictionary(), which must outlive the parser.
    const DictionarySource &m_src;
    Dictionary &m_dict;
    QHash<QString, QString> &m_declaredAt;
    QList<TableDef> m_done;
    TableDef m_table;
    QList<int> m_tagLines; // line of each tag of the open table
    bool m_open = false;
    bool m_hasKind = false;
    int m_line = 0;
    int m_tableLine = 0;
};

} // namespace

Result<Dictionary> parseDictionary(const QList<DictionarySource> &sources)
{
    Dictionary dict;
    QHash<QString, QString> declaredAt;
    for (const DictionarySource &src : sources) {
        // A new parser for each source keeps a table from running over into the next one; only
        // dict and declaredAt carry on.
        FileParser p(src, dict, declaredAt);
        const Status s = p.run();
        if (!s)
            return s.error();
    }
    // index names share the namespace of the tables (PostgreSQL: per schema)
    QHash<QString, QString> relations; // name -> what holds it
    // All table names go in before any index name, so a tag also collides with a table declared
    // later: tag "pos" of table "auft" gives "auft_pos", which a table may already be called.
    for (const TableDef &t : dict.tables())
        relations.insert(t.name, QStringLiteral("die Tabelle „%1“").arg(t.name));
    for (const TableDef &t : dict.tables())
        for (const TagDef &tag : t.tags) {
            const QString name = indexName(t.name, tag.name);
            if (const auto it = relations.constFind(name); it != relations.constEnd())
                return makeError(errc::Dictionary,
                                 QStringLiteral("Tabellenverzeichnis %1, Zeile %2: Der Indexname „%3“ des Tags „%4“ "
                                                "trägt schon %5.")
                                     .arg(t.source)
                                     .arg(tag.line)
                                     .arg(name, tag.name, *it));
            // Entered after its own check, so that later tags are compared with this index too and
            // the message can name its holder.
            relations.insert(name, QStringLiteral("der Tag „%1“ der Tabelle „%2“").arg(tag.name, t.name));
        }
    return dict;
}

} // namespace vz::db
