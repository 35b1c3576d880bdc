/*
 * Turns a list of data sets into web tables: each set names a local table, a field list, a
 * condition and a pass. satzLesen checks a set, lesen copies the matching rows into a working
 * cursor, and webTabelleErsetzen loads that cursor into a work table and swaps it in by renaming.
 * exportlisteBauen supplies the default list for a mode, and webExportAusfuehren runs it pass by
 * pass, with one script file per pass. The errors of a single data set are collected in the result
 * and do not stop the others; a script that cannot be opened ends the run.
 */
#include "programs/austausch/webexport.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/expression.h"
#include "programs/glutil/dbf2sql.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/glweb.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <memory>
#include <variant>

using vz::db::FieldDef;
using vz::db::FieldType;

namespace vz::austausch {

namespace {

using report::ValueType;

// The texts are read as UTF-8 because some labels hold umlauts. Fields not set here keep their
// defaults; exportlisteBauen adds condition and switches afterwards.
Datensatz satz(const char *tabelle, const char *curname, const char *filename, int ausgabe)
{
    Datensatz s;
    s.tabelle = QString::fromUtf8(tabelle);
    s.curname = QString::fromUtf8(curname);
    s.filename = QString::fromUtf8(filename);
    s.ausgabeNr = ausgabe;
    return s;
}

// The standard condition of a table, in the fixed expression grammar.
QString standardBedingung(const QString &tabelle)
{
    // Keyed by the table name in lower case. The texts are parsed by satzLesen and have to name
    // fields of their own table, without any function call.
    static const QHash<QString, QString> bedingungen{
        {QStringLiteral("fuma"), QStringLiteral("satzart <> \"I\" .AND. .NOT. noweb")},
        {QStringLiteral("pers"), QStringLiteral(".NOT. noweb")},
        {QStringLiteral("arti"), QStringLiteral(".NOT. noweb .AND. .NOT. deaktiv")},
        {QStringLiteral("aart"), QStringLiteral(".NOT. noweb")},
        {QStringLiteral("obje"), QStringLiteral(".NOT. noweb")},
        {QStringLiteral("kost"), QStringLiteral(".NOT. noweb")},
        {QStringLiteral("auftkopf"), QStringLiteral(".NOT. noweb")},
        {QStringLiteral("hhst"), QStringLiteral("typ <> \"B\"")},
        {QStringLiteral("zkto"), QStringLiteral("typ = 4")},
    };
    // A table that is not listed gets an empty text, which satzLesen takes as no condition, so
    // every row matches.
    return bedingungen.value(tabelle);
}

// Compares trimmed and in lower case, so that " PersInfPw " in a typed field list is recognised
// too.
bool istPasswortfeld(const QString &tabelle, const QString &feld)
{
    const QString t = tabelle.trimmed().toLower();
    const QString f = feld.trimmed().toLower();
    for (const auto &[pt, pf] : webPasswortfelder())
        if (pt == t && pf == f)
            return true;
    return false;
}

// Maps the storage type to the type the expression grammar calculates with. TabellenNamen
// announces it while parsing and ZeilenWerte uses it while evaluating, so both have to go through
// this function.
ValueType wertTyp(FieldType t)
{
    switch (t) {
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double:
        return ValueType::Number;
    case FieldType::Date:
        return ValueType::Date;
    case FieldType::DateTime:
        return ValueType::DateTime;
    case FieldType::Logical:
        return ValueType::Logical;
    case FieldType::Character:
    case FieldType::Memo:
    case FieldType::MemoBinary:
        // Binary memos come out as text as well, but TabellenNamen never binds such a field, so no
        // condition gets to see one.
        break;
    }
    return ValueType::Text;
}

// The names of a condition: the fields of the table, alone or after the
// table's name; nothing else.
class TabellenNamen : public report::NameScope {
public:
    // Only a reference is kept; the table definition has to outlive this object.
    explicit TabellenNamen(const db::TableDef &def) : m_def(def) {}
    std::optional<report::NameBinding> bind(const QString &alias, const QString &name, QString *error) const override
    {
        const int i = m_def.fieldIndex(name.trimmed().toLower());
        // The test for a negative index stands before the access to the field list, which would
        // otherwise be read at -1. The table name before the field is optional, but another
        // table's name is refused.
        if ((!alias.isEmpty() && alias.compare(m_def.name, Qt::CaseInsensitive) != 0) || i < 0
            || m_def.fields.at(i).type == FieldType::MemoBinary) {
            if (error)
                *error = QStringLiteral("Das Feld %1 gibt es in der Tabelle %2 nicht.")
                             .arg(alias.isEmpty() ? name : alias + QLatin1Char('.') + name, m_def.name);
            return std::nullopt;
        }
        // The slot is the position of the field in the definition. ZeilenWerte looks it up again
        // by that number, so parsing and evaluating need the same definition.
        return report::NameBinding{i, wertTyp(m_def.fields.at(i).type)};
    }

private:
    const db::TableDef &m_def;
};

class ZeilenWerte : public report::ValueSource {
public:
    // Reads from the row the cursor stands on at the moment, so one object serves the whole loop
    // in lesen.
    ZeilenWerte(const db::Cursor &c, const db::TableDef &def) : m_c(c), m_def(def) {}
    report::Value value(int slot) const override
    {
        const FieldDef &f = m_def.fields.at(slot);
        // Integer fields are given 0 decimals whatever their definition says; the others use their
        // own.
        return report::Value::fromVariant(m_c.value(f.name), wertTyp(f.type),
                                          f.type == FieldType::Integer ? 0 : f.decimals);
    }

private:
    const db::Cursor &m_c;
    const db::TableDef &m_def;
};

// A name followed by "(" outside the texts: a function call, which a
// condition may not hold (NOT, AND, OR before a parenthesis are operators).
bool haeltAufruf(const QString &text)
{
    // Walks the text once, skipping quoted parts. UPPER(bez) = "A" counts as a call, while bez =
    // "UPPER(x)" does not, because the name stands inside a text, and NOT (noweb) does not,
    // because NOT is an operator.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // Three kinds of quotes open a text. A square bracket closes with its counterpart, the
        // other two with the same character.
        if (c == u'"' || c == u'\'' || c == u'[') {
            const QChar ende = c == u'[' ? u']' : c;
            const qsizetype j = text.indexOf(ende, i + 1);
            if (j < 0)
                return false; // the grammar refuses the open text
            i = j + 1;
            continue;
        }
        // Takes the whole name at once, digits and underscores included, so that its end is known
        // before looking for the parenthesis.
        if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < text.size() && (text.at(j).isLetterOrNumber() || text.at(j) == u'_'))
                ++j;
            const QString name = text.mid(i, j - i).toUpper();
            const bool punkt = i > 0 && text.at(i - 1) == u'.';
            // Blanks between name and parenthesis are passed over, so UPPER (bez) is found as
            // well.
            qsizetype k = j;
            while (k < text.size() && text.at(k).isSpace())
                ++k;
            if (k < text.size() && text.at(k) == u'(' && !punkt && name != QLatin1String("NOT")
                && name != QLatin1String("AND") && name != QLatin1String("OR"))
                return true;
            i = j;
            continue;
        }
        ++i;
    }
    return false;
}

// What satzLesen has worked out and lesen needs. The shared pointer keeps the table definition
// alive while the condition is evaluated against it; an empty condition means every row.
struct GelesenerSatz {
    std::shared_ptr<const db::TableDef> def;
    QList<FieldDef> felder;
    std::optional<report::Expression> bedingung;
};

// The checked pieces of a data set, or the German line that refuses it.
std::variant<GelesenerSatz, QString> satzLesen(const db::Session &session, const Datensatz &satz)
{
    // Each check returns at once, so a refused data set carries the first reason only. Nothing is
    // read from the table itself here, which is why datensatzPruefen can use it as a cheap test.
    const QString name = satz.filename.trimmed().toLower();
    const QString wer = QStringLiteral("Datensatz \"%1\" (%2): ").arg(satz.tabelle.trimmed(), satz.filename.trimmed());
    GelesenerSatz g;
    // The name is checked for its form before the lookup, since it later becomes part of SQL
    // statements.
    g.def = glSqlName(name) ? session.tableDef(name) : nullptr;
    if (!g.def)
        return wer + QStringLiteral("%1 ist keine Tabelle der Datenbank.").arg(satz.filename.trimmed());
    if (satz.ausgabeNr < 1 || satz.ausgabeNr > 4)
        return wer + QStringLiteral("Der Durchgang muss zwischen 1 und 4 liegen.");
    const QString liste = satz.cFields.trimmed();
    // An empty list stands for all fields, with the password fields left out silently. A typed
    // list that names one is refused with a message instead.
    if (liste.isEmpty()) {
        for (const FieldDef &f : g.def->fields)
            if (!istPasswortfeld(name, f.name))
                g.felder << f;
    } else {
        for (const QString &teil : liste.split(QLatin1Char(','))) {
            const QString feld = teil.trimmed().toLower();
            // The field must exist in the table and have a name fit for SQL, as it becomes a
            // column name on the web side.
            const FieldDef *f = g.def->field(feld);
            if (!f || !glSqlName(feld))
                return wer + QStringLiteral("Das Feld %1 gibt es in der Tabelle %2 nicht.").arg(teil.trimmed(), name);
            if (istPasswortfeld(name, feld))
                return wer + QStringLiteral("Das Feld %1 enthält ein Kennwort und wird nicht exportiert.").arg(feld);
            // Compares with the names from the definition, not with the typed ones: in "nr, bez,
            // NR" the third entry is refused.
            bool doppelt = false;
            for (const FieldDef &schon : g.felder)
                doppelt = doppelt || schon.name == f->name;
            if (doppelt)
                return wer + QStringLiteral("Das Feld %1 steht zweimal in der Feldliste.").arg(feld);
            g.felder << *f;
        }
    }
    const QString text = satz.cwhere.trimmed();
    if (!text.isEmpty()) {
        // Tested before parsing, so a call gets its own message.
        if (haeltAufruf(text))
            return wer + QStringLiteral("Die Bedingung darf keine Funktion aufrufen: %1").arg(text);
        const TabellenNamen namen(*g.def);
        auto e = report::Expression::parse(text, namen);
        if (!e.ok())
            return wer + QStringLiteral("Die Bedingung ist ungültig: ") + e.error();
        // A condition made of a text field alone parses without error but gives no yes or no; a
        // logical field alone is accepted.
        if (e->type() != ValueType::Logical)
            return wer + QStringLiteral("Die Bedingung ergibt keinen logischen Wert: %1").arg(text);
        g.bedingung = *e;
    }
    return g;
}

// Returns the stem itself when it is free, otherwise the stem with the first free number from 2
// on. The result holds only until the next cursor is opened.
QString freierAlias(const db::Session &session, const QString &stamm)
{
    QString alias = stamm;
    for (int n = 2; session.cursor(alias); ++n)
        alias = stamm + QString::number(n);
    return alias;
}

// Name of the table that is filled while the web still reads the present one; the scripts use the
// same name.
QString neuName(const QString &t)
{
    return QStringLiteral("vz_neu_") + t;
}

// Name the replaced table bears between the swap and its removal.
QString altName(const QString &t)
{
    return QStringLiteral("vz_alt_") + t;
}

// Whether the web database holds the table; nothing when that cannot be read.
std::optional<bool> webTabelleDa(int h, db::Session &session, const QString &tabelle)
{
    const QString cursor = freierAlias(session, QStringLiteral("curWebTabelle"));
    // A failed query gives no value instead of false. Taken for a missing table, it would lead to
    // a rename onto a name that may still be in use.
    if (!glSQLExec(h,
                   QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                  "WHERE table_schema = DATABASE() AND table_name = ?"),
                   cursor, {tabelle})
        || !session.cursor(cursor))
        return std::nullopt;
    // The count is read by way of its text, so it does not matter in which number type the driver
    // delivers it.
    const bool da = session.cursor(cursor)->value(0).toString().trimmed().toInt() > 0;
    session.close(cursor);
    return da;
}

// The articles (arti_nr trimmed) whose first stock record, in the stock
// table's order, lies at storage place HA.
std::optional<QSet<QString>> artikelAmPlatzHA(db::Session &session)
{
    const QString alias = freierAlias(session, QStringLiteral("curArtibest"));
    auto c = session.use(QStringLiteral("artibest"), alias);
    if (!c.ok())
        return std::nullopt;
    // The first record of an article decides, and gesehen makes the later ones count for nothing.
    // Places in the order HA, LG put the article into the set; LG, HA do not.
    QSet<QString> gesehen;
    QSet<QString> ha;
    bool ganz = (*c)->first().ok();
    while (ganz && !(*c)->eof()) {
        const QString arti = (*c)->trimmedText("arti_nr");
        if (!gesehen.contains(arti)) {
            gesehen.insert(arti);
            if ((*c)->trimmedText("lage_nr") == QLatin1String("HA"))
                ha.insert(arti);
        }
        ganz = (*c)->skip().ok();
    }
    session.close(alias);
    // After a read error no set is returned at all, since a partial one would look like a complete
    // answer.
    if (!ganz)
        return std::nullopt;
    return ha;
}

void melden(const ExportAnzeige &anzeige, const QString &text)
{
    if (anzeige.protokoll)
        anzeige.protokoll(text);
}

} // namespace

// ---- the list ---------------------------------------------------------------

std::optional<Exportmodus> exportmodusAus(const QString &parameter)
{
    // Case and outer blanks do not matter: " mob " gives Mob. Anything else gives no value, so the
    // caller has to deal with an unknown mode itself.
    const QString p = parameter.trimmed().toUpper();
    if (p == QLatin1String("AUFT"))
        return Exportmodus::Auft;
    if (p == QLatin1String("MOB"))
        return Exportmodus::Mob;
    return std::nullopt;
}

// The pairs have to be written in lower case, because istPasswortfeld lowers only the names it is
// asked about. Both ways to a field list in satzLesen consult this list, so an entry here is
// enough to keep a field out of the export.
const QList<std::pair<QString, QString>> &webPasswortfelder()
{
    static const QList<std::pair<QString, QString>> felder{
        {QStringLiteral("pers"), QStringLiteral("persinfpw")},
        {QStringLiteral("gluser"), QStringLiteral("passwort")},
        {QStringLiteral("gluser"), QStringLiteral("pwkrypt")},
    };
    return felder;
}

Exportliste exportlisteBauen(Exportmodus modus, const Exportauswahl &auswahl, int bisherigeDurchgaenge)
{
    Exportliste l;
    // Stays in force in the mode Auft when no box is ticked; the other cases set the number anew
    // below.
    l.durchgaenge = bisherigeDurchgaenge;
    if (modus == Exportmodus::Auft) {
        // The highest pass in use, not the number of ticked boxes: master tables and invoices
        // alone give 3. Pass 2 then has no data set, but webExportAusfuehren still creates its
        // script.
        int hoechster = 0;
        if (auswahl.stammdaten) {
            l.saetze << satz("Tätigkeiten", "curAart", "aart", 1) << satz("Amt / Abteilung", "curAbam", "abam", 1)
                     << satz("Aufträge", "curauftkopf", "auftkopf", 1) << satz("Betriebe", "curFirm", "firm", 1)
                     << satz("Fahrzeuge/ Maschinen", "curFuma", "fuma", 1) << satz("Gruppen", "curGrup", "grup", 1)
                     << satz("HHST,KST,..", "curHhst", "hhst", 1) << satz("Leistungsverzeichnis", "curkarb", "karb", 1)
                     << satz("Gruppen", "curkarbgrup", "karbgrup", 1) << satz("Kostenstellen", "curKost", "kost", 1)
                     << satz("Kunden", "curKund", "kund", 1) << satz("Lieferanten", "curLief", "lief", 1)
                     << satz("objekte", "curObje", "obje", 1) << satz("Ortsteile", "curOrtsteil", "ortsteil", 1)
                     << satz("Mitabeiter", "curPers", "pers", 1) << satz("Rückmeldestati", "curStat", "stat", 1)
                     << satz("Strassen", "curStrasse", "strasse", 1);
            hoechster = 1;
        }
        if (auswahl.buchungen) {
            l.saetze << satz("Buchungen", "curWebDisp", "auftdisp", 2);
            hoechster = 2;
        }
        if (auswahl.rechnungen) {
            l.saetze << satz("Rechnungen", "curRechKoNr", "rechkonr", 3);
            hoechster = 3;
        }
        if (auswahl.anfragen) {
            l.saetze << satz("Anfragen", "curAuft", "auft", 4);
            hoechster = 4;
        }
        if (hoechster > 0)
            l.durchgaenge = hoechster;
    } else {
        // The mobile list is fixed: the ticked boxes have no influence, and everything goes
        // through in one pass.
        l.saetze << satz("Fahrzeuge / Maschinen", "curFuma", "fuma", 1) << satz("Mitarbeiter", "curPers", "pers", 1)
                 << satz("Material", "curArti", "arti", 1) << satz("Einheiten", "curartieinh", "artieinh", 1)
                 << satz("Tätigkeiten", "curAart", "aart", 1) << satz("Betriebe", "curFirm", "firm", 1)
                 << satz("Kostenstellen", "curKost", "kost", 1) << satz("objekte", "curObje", "obje", 1)
                 << satz("Ortsteile", "curOrtsteil", "ortsteil", 1) << satz("Strassen", "curStrasse", "strasse", 1)
                 << satz("Zeitkonten", "curzkto", "zkto", 1) << satz("HHST,KST,..", "curHhst", "hhst", 1)
                 << satz("Aufträge", "curauftkopf", "auftkopf", 1);
        l.durchgaenge = 1;
    }
    // Set for the whole list at once, so the entries above need no condition of their own.
    for (Datensatz &s : l.saetze)
        s.cwhere = standardBedingung(s.filename);

    QStringList ohne;
    // Decides twice below: which tables are switched off and whether the articles get their
    // special treatment.
    const bool selvacker = istInstallation(Installation::AndereBuchenAusserLiegenschaft);
    if (selvacker || istInstallation(Installation::PlanungExportMobil))
        ohne << QStringLiteral("zkto") << QStringLiteral("abam") << QStringLiteral("hhst") << QStringLiteral("firm")
             << QStringLiteral("kost") << QStringLiteral("strasse") << QStringLiteral("ortsteil");
    if (istInstallation(Installation::PlanungExportMobil))
        ohne << QStringLiteral("arti");
    // Switched-off sets stay in the list with logExport set to false; they are not removed, so the
    // list keeps its length and order.
    for (Datensatz &s : l.saetze) {
        if (ohne.contains(s.filename))
            s.logExport = false;
        // Makes webExportAusfuehren leave out the articles that artikelAmPlatzHA finds.
        if (selvacker && s.filename == QLatin1String("arti"))
            s.logIndiv = true;
    }
    return l;
}

// Checks names, pass, field list and condition without reading a row. A condition can therefore
// pass here and still fail in lesen, when it is evaluated against actual values.
std::optional<QString> datensatzPruefen(const db::Session &session, const Datensatz &satz)
{
    auto g = satzLesen(session, satz);
    if (const QString *fehler = std::get_if<QString>(&g))
        return *fehler;
    return std::nullopt;
}

// ---- reading and sending ----------------------------------------------------

namespace {

// As datensatzLesen, with the rows `weglassen` rejects left out after they
// were counted.
std::optional<QString> lesen(db::Session &session, const Datensatz &satz, const QString &alias, int *gefunden,
                             const std::function<bool(const db::Cursor &)> &weglassen)
{
    auto g = satzLesen(session, satz);
    if (const QString *fehler = std::get_if<QString>(&g))
        return *fehler;
    // A reference into g, which has to stay in place until the end of the function.
    const GelesenerSatz &s = std::get<GelesenerSatz>(g);
    const QString wer = QStringLiteral("Datensatz \"%1\" (%2): ").arg(satz.tabelle.trimmed(), s.def->name);

    // The source gets a free name of its own, so a cursor already open on the same table is not
    // moved.
    const QString quelle = freierAlias(session, QStringLiteral("curExportQuelle"));
    auto q = session.use(s.def->name, quelle);
    if (!q.ok())
        return wer + q.error().text;
    QList<db::RowValues> zeilen;
    int zahl = 0;
    QString fehler;
    // Bound to the cursor, not to a row: after every skip the condition sees the new row without
    // further work.
    const ZeilenWerte werte(**q, *s.def);
    db::Status st = (*q)->first();
    while (st.ok() && !(*q)->eof()) {
        bool nehmen = true;
        if (s.bedingung) {
            auto r = s.bedingung->evaluate(werte);
            // The first row on which the condition fails ends the reading. The status is still
            // good at that point, so the text in fehler is what marks the failure.
            if (!r.ok()) {
                fehler = QStringLiteral("Die Bedingung ist ungültig: ") + r.error();
                break;
            }
            nehmen = r->toLogical();
        }
        if (nehmen) {
            // Counted before weglassen is asked. With 10 matching rows of which 3 are rejected,
            // gefunden becomes 10 and the cursor holds 7 rows.
            ++zahl;
            // The filter receives the source cursor and may look at any field of the table, even
            // one that is not in the field list.
            if (!weglassen || !weglassen(**q)) {
                db::RowValues z;
                for (const FieldDef &f : s.felder)
                    z.insert(f.name, (*q)->value(f.name));
                zeilen << z;
            }
        }
        st = (*q)->skip();
    }
    if (!st.ok())
        fehler = st.error().text;
    // Closed before either kind of error is returned.
    session.close(quelle);
    if (!fehler.isEmpty())
        return wer + fehler;

    // An older cursor under this name survives a failed read, because it is closed only now.
    session.close(alias);
    auto c = session.createCursor(alias, s.felder);
    if (!c.ok())
        return wer + c.error().text;
    bool ganz = true;
    {
        db::Transaction t(session);
        ganz = t.ok();
        // Stops at the first row that cannot be appended and keeps its text for the message.
        for (const db::RowValues &z : zeilen) {
            if (!ganz)
                break;
            const db::Status a = (*c)->append(z);
            ganz = a.ok();
            if (!ganz)
                fehler = a.error().text;
        }
        // The commit counts as part of the success; if it fails, the cursor is closed like after a
        // failed append.
        if (ganz) {
            const db::Status k = t.commit();
            ganz = k.ok();
            if (!ganz)
                fehler = k.error().text;
        } else {
            t.abandon();
        }
    }
    if (!ganz) {
        session.close(alias);
        return wer + fehler;
    }
    // Written only on success, and only if the caller asked for it; after an error the caller's
    // variable keeps its value.
    if (gefunden)
        *gefunden = zahl;
    return std::nullopt;
}

} // namespace

std::optional<QString> datensatzLesen(db::Session &session, const Datensatz &satz, const QString &alias, int *gefunden)
{
    // The empty function means that no row is left out, so the count and the rows in the cursor
    // agree.
    return lesen(session, satz, alias, gefunden, {});
}

std::optional<QString> webTabelleErsetzen(int h, db::Session &session, db::Cursor &quelle, const QString &tabelle,
                                          const ExportAnzeige &anzeige)
{
    const db::CurrentSessionScope aktuell(session);
    const QString t = tabelle.trimmed().toLower();
    // The name is joined into the statements below, where it cannot be bound as a value, so its
    // form is checked first.
    if (!glSqlName(t))
        return QStringLiteral("%1 ist kein gültiger Tabellenname.").arg(tabelle);
    const QString neu = glInBackquotes(neuName(t));
    // a work table left behind by a broken-off run
    if (!glSQLExec(h, QStringLiteral("DROP TABLE IF EXISTS ") + neu))
        return QStringLiteral("Die Arbeitstabelle konnte nicht angelegt werden (siehe Logbuch).");
    // The columns come from the cursor, so the web table takes on exactly the exported fields and
    // follows any change in the field list.
    if (!glSQLExec(h, QStringLiteral("CREATE TABLE ") + neu + QStringLiteral(" (") + fld_setup(quelle)
                          + QStringLiteral(") CHARACTER SET utf8mb4"))) {
        glSQLExec(h, QStringLiteral("DROP TABLE IF EXISTS ") + neu);
        return QStringLiteral("Die Tabelle konnte nicht angelegt werden (siehe Logbuch).");
    }
    // A refused row does not stop the loading; the rest is still tried, so the reason can give the
    // full number. A single refusal is enough to keep the present web table.
    int abgewiesen = 0;
    int zeile = 0;
    qint64 zeilen = 0;
    // Serves the progress display only. If counting fails the total stays 0 and the loading goes
    // on.
    if (auto n = quelle.count(); n.ok())
        zeilen = *n;
    // The head of the statement is the same for all rows and is built once. Its field names and
    // the values of fld_werte come from the same cursor and have to agree in order.
    const QString einfuegen = QStringLiteral("insert into ") + neu + QLatin1Char('(') + fld_names(quelle)
                              + QStringLiteral(") values (");
    db::Status st = quelle.first();
    while (st.ok() && !quelle.eof()) {
        // Delivers the text for the parentheses together with the values to bind, so both have to
        // be passed on together.
        const SqlListe werte = fld_werte(quelle);
        if (!glSQLExec(h, einfuegen + werte.liste + QLatin1Char(')'), {}, werte.werte))
            ++abgewiesen;
        if (anzeige.fortschritt)
            anzeige.fortschritt(++zeile, int(zeilen));
        st = quelle.skip();
    }
    // Stays empty only if every row was read and accepted, and only then does the swap begin. A
    // read error takes precedence over refused rows.
    QString grund;
    if (!st.ok())
        grund = QStringLiteral("Die Zeilen konnten nicht gelesen werden: ") + st.error().text;
    else if (abgewiesen == 1)
        grund = QStringLiteral("1 Anweisung wurde abgewiesen (siehe Logbuch).");
    else if (abgewiesen > 1)
        grund = QStringLiteral("%1 Anweisungen wurden abgewiesen (siehe Logbuch).").arg(abgewiesen);
    if (grund.isEmpty()) {
        const std::optional<bool> da = webTabelleDa(h, session, t);
        if (!da) {
            grund = QStringLiteral("Die Webtabelle konnte nicht gelesen werden (siehe Logbuch).");
        } else {
            // An old table left from an earlier run would block the rename, as its target name
            // must not exist.
            glSQLExec(h, QStringLiteral("DROP TABLE IF EXISTS ") + glInBackquotes(altName(t)));
            // For aart the statement becomes `aart` TO `vz_alt_aart`, `vz_neu_aart` TO `aart`.
            // Both renames stand in one statement, which MySQL carries out as a unit, so readers
            // never find the table missing. Without a present table only the second part is
            // needed.
            const QString tausch =
                *da ? glInBackquotes(t) + QStringLiteral(" TO ") + glInBackquotes(altName(t)) + QStringLiteral(", ")
                          + neu + QStringLiteral(" TO ") + glInBackquotes(t)
                    : neu + QStringLiteral(" TO ") + glInBackquotes(t);
            if (glSQLExec(h, QStringLiteral("RENAME TABLE ") + tausch)) {
                // The result is not looked at, since the new table is already in place; a leftover
                // is dropped before the next swap.
                glSQLExec(h, QStringLiteral("DROP TABLE IF EXISTS ") + glInBackquotes(altName(t)));
                return std::nullopt;
            }
            grund = QStringLiteral("Die neue Tabelle konnte nicht eingesetzt werden (siehe Logbuch).");
        }
    }
    // Every failure after the loading ends here: the work table goes, and the present one has not
    // been changed.
    glSQLExec(h, QStringLiteral("DROP TABLE IF EXISTS ") + neu);
    melden(anzeige, QStringLiteral("MySQL-Tabelle ") + t + QStringLiteral(" bleibt unverändert: ") + grund);
    return grund;
}

bool webVerbindungTesten()
{
    // Opens the configured connection and closes it at once; no statement is sent.
    const int h = glSQLVerbinden(ProjektUmgebung().text("odbcweb"));
    glSQLDisconnect(h);
    return h >= 0;
}

QString exportMeldung(const Exportergebnis &e)
{
    // Comes first and ends the matter: without a connection only this sentence is returned,
    // whatever the lists hold.
    if (!e.verbunden)
        return QStringLiteral("Skripte wurden erstellt - Kein Export, da zur Zeit keine ODBC Verbindung besteht!");
    QString text;
    if (e.vollstaendig()) {
        text = QStringLiteral("Export abgeschlossen");
    } else {
        text = QStringLiteral("Der Export ist nicht vollständig.");
        if (!e.unveraendert.isEmpty())
            text += QStringLiteral("\nUnverändert blieben:\n") + e.unveraendert.join(QLatin1Char('\n'));
    }
    // Tables without rows are mentioned even after a complete export, because their web tables
    // still hold the earlier contents.
    if (!e.ohneZeilen.isEmpty())
        text += QStringLiteral("\nOhne Zeilen, im Web unverändert: ") + e.ohneZeilen.join(QStringLiteral(", "));
    return text;
}

// ---- the export of veexposql1 -----------------------------------------------

Exportergebnis webExportAusfuehren(db::Session &session, Exportmodus modus, QList<Datensatz> &liste, int durchgaenge,
                                   const ExportAnzeige &anzeige)
{
    const db::CurrentSessionScope aktuell(session);
    Exportergebnis e;
    const QString dsn = ProjektUmgebung().text("odbcweb").trimmed();
    const int h = glSQLVerbinden(dsn);
    e.verbunden = h >= 0;
    if (!e.verbunden) {
        // On a no, the run ends before any script is touched, and the caller sees abgebrochen. On
        // a yes, only the scripts are written.
        if (!glFrageJN(QStringLiteral("Es konnte keine ODBC-Verbindung zur Datenbank hergestellt werden: ") + dsn
                       + QStringLiteral("\r\rSoll die Exportdatei dennoch gefüllt werden?"))) {
            e.abgebrochen = true;
            return e;
        }
        glLogbuch(QStringLiteral("keine ODBC-Verbindung zur Datenbank hergestellt"));
    }

    // a data set never goes unexported because the boxes gave fewer passes
    for (const Datensatz &s : liste)
        if (s.logExport && s.ausgabeNr > durchgaenge && s.ausgabeNr <= 4)
            durchgaenge = s.ausgabeNr;
    // Every set to be exported is checked before the first script is opened, and each refusal is
    // reported here once. The passes repeat the check but skip silently, so no message appears
    // twice.
    for (Datensatz &s : liste)
        if (s.logExport)
            if (const std::optional<QString> fehler = datensatzPruefen(session, s)) {
                e.unveraendert << *fehler;
                melden(anzeige, *fehler);
                glLogbuch(QStringLiteral("Export zur Webdatenbank: ") + *fehler);
            }

    // Filled only when an article set with logIndiv comes up, as reading the stock table is not
    // needed otherwise; later sets use the same result.
    std::optional<QSet<QString>> amPlatzHA;
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text("fxppfad"));
    const QString stamm = modus == Exportmodus::Mob ? QStringLiteral("export_mob") : QStringLiteral("export_web");
    // Taken once, so a run across midnight applies the same day to all tables.
    const QDate heute = Clock::today();
    for (int n = 1; n <= durchgaenge; ++n) {
        // Gives export_mob1.sql or export_web1.sql to export_web4.sql, according to mode and pass.
        const QString pfad = ordner + stamm + QString::number(n) + QStringLiteral(".sql");
        QFile skript(pfad);
        // Unlike the check of a data set, this ends the whole run, for the remaining passes would
        // write to the same folder. An empty folder is refused so that the file does not end up in
        // the current directory.
        if (ordner.isEmpty() || !skript.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            glMeldung(QStringLiteral("Die Exportdatei konnte im FXP-Verzeichnis nicht angelegt werden!\r\rBitte prüfen Sie "
                                     "die Berechtigungen."));
            e.abgebrochen = true;
            break;
        }
        e.skripte << pfad;
        melden(anzeige, pfad + QStringLiteral(" -- Übergabedaten werden bereitgestellt"));
        for (Datensatz &s : liste) {
            if (!s.logExport || s.ausgabeNr != n || datensatzPruefen(session, s))
                continue;
            const QString t = s.filename.trimmed().toLower();
            melden(anzeige, t.toUpper() + QStringLiteral(" wird erstellt"));
            if (s.logIndiv && t == QLatin1String("arti") && istInstallation(Installation::AndereBuchenAusserLiegenschaft)
                && !amPlatzHA)
                amPlatzHA = artikelAmPlatzHA(session);
            // Leaves out rows that the condition accepts but that are out of date. Staff whose
            // ausdat is today still go along, from tomorrow on they do not; vkdat works the same
            // way for fuma, and a missing date keeps the row. It captures by reference and must
            // not outlive this pass of the loop.
            const auto weglassen = [&](const db::Cursor &c) {
                if (t == QLatin1String("pers")) {
                    const QDate aus = c.date("ausdat");
                    return aus.isValid() && aus < heute;
                }
                if (t == QLatin1String("fuma")) {
                    const QDate vk = c.date("vkdat");
                    return vk.isValid() && vk < heute;
                }
                if (t == QLatin1String("arti") && s.logIndiv && amPlatzHA)
                    return amPlatzHA->contains(c.trimmedText("arti_nr"));
                return false;
            };
            const QString alias = freierAlias(session, QStringLiteral("curTemp"));
            int gefunden = 0;
            if (const std::optional<QString> fehler = lesen(session, s, alias, &gefunden, weglassen)) {
                e.unveraendert << *fehler;
                melden(anzeige, *fehler);
                glLogbuch(QStringLiteral("Export zur Webdatenbank: ") + *fehler);
                continue;
            }
            db::Cursor *c = session.cursor(alias);
            // No row matched the condition, so the web table keeps its contents. If rows matched
            // but all were left out by weglassen, gefunden is above 0 and an empty table is sent.
            if (gefunden == 0) {
                e.ohneZeilen << t;
                session.close(alias);
                continue;
            }
            // Reported back in the caller's list; the number includes the rows that weglassen took
            // out.
            s.anzsatz = gefunden;
            // Written before anything is sent, so a table whose script fails is not replaced on
            // the web either.
            if (!dbf2sql(skript, *c, neuName(t))) {
                const QString fehler = QStringLiteral("Datensatz \"%1\" (%2): Das Skript %3 konnte nicht geschrieben werden.")
                                           .arg(s.tabelle.trimmed(), t, pfad);
                e.unveraendert << fehler;
                melden(anzeige, fehler);
                glLogbuch(QStringLiteral("Export zur Webdatenbank: ") + fehler);
                session.close(alias);
                continue;
            }
            if (e.verbunden) {
                melden(anzeige, QStringLiteral("MySQL-Tabelle ") + t + QStringLiteral(" wird ersetzt"));
                if (const std::optional<QString> grund = webTabelleErsetzen(h, session, *c, t, anzeige))
                    e.unveraendert << QStringLiteral("%1 (%2): %3").arg(s.tabelle.trimmed(), t, *grund);
                else
                    e.getauscht << t;
            }
            // Frees curTemp for the next data set.
            session.close(alias);
        }
        skript.close();
        // Asked after closing, because buffered data may be written only then and a full disk
        // would show up no earlier.
        if (skript.error() != QFileDevice::NoError) {
            e.unveraendert << QStringLiteral("Das Skript %1 konnte nicht vollständig geschrieben werden.").arg(pfad);
            glLogbuch(QStringLiteral("Export zur Webdatenbank: das Skript ") + pfad
                      + QStringLiteral(" konnte nicht vollständig geschrieben werden."));
        }
    }
    glSQLDisconnect(h);
    glLogbuch(QStringLiteral("Export Mobile Daten aus Planung durchgeführt"));
    // A broken-off run has already shown its own message, so the closing one is left out.
    if (!e.abgebrochen)
        glMeldung(exportMeldung(e));
    return e;
}

} // namespace vz::austausch
