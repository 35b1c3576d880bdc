/*
 * Keeps the stored rows of the device register in step with what the form asks for, by way of the
 * session's buffered cursor "mob_unit". A write first puts the cursor on the row by its device
 * number, then replaces or removes it in the buffer, and only the session's table update stores
 * the result. When a write or that update fails, the buffered changes are dropped, so that a later
 * save does not send them again. The list texts of the export kinds are built and read back here
 * from one shared, ordered list of names.
 */
#include "programs/stapelutil/geraeteregister.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"

using namespace vz::db;

namespace vz::stap {

namespace {

const QString kAlias = QStringLiteral("mob_unit");
// Answered in two places: by the count before a save and by the key when the save itself meets a
// duplicate.
const QString kVergeben = QStringLiteral("Es existiert bereits ein Gerät mit diesem Namen!");

// The trailing underscore is needed because "register" is a reserved word in C++. Callers test the
// result before they use the pointer.
Result<Cursor *> register_(Session &sitzung)
{
    return sitzung.cursorOrError(kAlias);
}

// Puts the cursor on the row of `unit_nr`; false when there is none.
Result<bool> aufGeraet(Cursor &c, const QString &unit_nr)
{
    // Trimmed and in upper case, the form in which geraetSpeichern stores a new number; " pda7 "
    // finds "PDA7".
    return c.locate(Condition::eq(QStringLiteral("unit_nr"), unit_nr.trimmed().toUpper()));
}

// Stores the buffered changes of the cursor. After a failure they are discarded and the error is
// still returned, so callers need not clean up after this step.
Status speichernOderVerwerfen(Session &sitzung)
{
    const Status s = sitzung.tableUpdate({kAlias});
    if (!s)
        sitzung.abandonChanges({kAlias});
    return s;
}

} // namespace

// The position in this list ties a mark to its name in exportlisteText and exportlisteMarken, so a
// change of order changes the meaning of mark lists held by callers.
const QStringList &exportarten()
{
    static const QStringList arten = {
        QStringLiteral("Fahrzeuge"),  QStringLiteral("Personen"),  QStringLiteral("Aufträge"),
        QStringLiteral("Tätigkeiten"), QStringLiteral("Material"), QStringLiteral("Planung"),
        QStringLiteral("Objekte"),    QStringLiteral("Zuschläge"), QStringLiteral("Kostenstellen"),
        QStringLiteral("Ortsteile"),  QStringLiteral("Ausgabe Hhst."), QStringLiteral("Strassen")};
    return arten;
}

QString exportlisteText(const QList<bool> &marken)
{
    QString text;
    // With the first and third mark set the text is "Fahrzeuge,Aufträge,". A list of marks that is
    // too short is allowed, as value() gives false beyond its end.
    for (int i = 0; i < exportarten().size(); ++i)
        if (marken.value(i))
            text += exportarten()[i] + QLatin1Char(',');
    return text;
}

QList<bool> exportlisteMarken(const QString &liste)
{
    QList<bool> marken;
    // A plain substring search is enough only while no kind's name occurs inside another; a new
    // kind "Personenlisten" would also mark "Personen".
    for (const QString &art : exportarten())
        marken << liste.contains(art);
    return marken;
}

const QStringList &geraetetypen()
{
    static const QStringList typen = {QStringLiteral("PDA"), QStringLiteral("Smartphone"),
                                      QStringLiteral("Timeboy III"), QStringLiteral("Scanner")};
    return typen;
}

Result<QString> geraetPruefen(Session &sitzung, const Geraet &g, Geraetemodus modus)
{
    const QString nr = g.unit_nr.trimmed().toUpper();
    // Edit mode skips the count because the device's own stored row would be found. An empty
    // number is left to the check below. A taken number is reported before any missing field.
    if (modus != Geraetemodus::Bearbeiten && !nr.isEmpty()) {
        auto r = sitzung.query(
            Query(QStringLiteral("SELECT COUNT(*) FROM {mob_unit} WHERE UPPER(TRIM(\"unit_nr\")) = ?"), {nr}));
        if (!r)
            return r.error();
        if (!r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0)
            return kVergeben;
    }
    // From here on the first missing entry decides the message; text made only of blanks counts as
    // missing.
    if (nr.isEmpty())
        return QStringLiteral("Es muss eine Gerätenummer angegeben werden!");
    if (g.bez.trimmed().isEmpty())
        return QStringLiteral("Es muss eine Bezeichnung angegeben werden!");
    if (g.typ.trimmed().isEmpty())
        return QStringLiteral("Es muss ein Gerätetyp ausgewählt werden!");
    if (g.pers_nr.trimmed().isEmpty())
        return QStringLiteral("Es muss ein Verantwortlicher eingegeben werden!");
    return QString();
}

// Ends in one of three ways: `gespeichert` set, a `meldung` for the user, or a technical `fehler`.
// Nothing is written before the checks have passed.
Geraetespeicherung geraetSpeichern(Session &sitzung, const Geraet &g, Geraetemodus modus)
{
    Geraetespeicherung e;
    auto pruefung = geraetPruefen(sitzung, g, modus);
    if (!pruefung) {
        e.fehler = pruefung.error();
        return e;
    }
    if (!pruefung->isEmpty()) {
        e.meldung = *pruefung;
        return e;
    }
    auto c = register_(sitzung);
    if (!c) {
        e.fehler = c.error();
        return e;
    }
    // The number and the sort list are left out on purpose: a replace in edit mode thus keeps both
    // as stored.
    const RowValues werte = {{QStringLiteral("bez"), g.bez},           {QStringLiteral("typ"), g.typ},
                             {QStringLiteral("pers_nr"), g.pers_nr},   {QStringLiteral("teamp_nr"), g.teamp_nr},
                             {QStringLiteral("teamf_nr"), g.teamf_nr}, {QStringLiteral("deaktiv"), g.deaktiv},
                             {QStringLiteral("jahrdel"), g.jahrdel},   {QStringLiteral("unitexport"), g.unitexport}};
    Status s;
    if (modus == Geraetemodus::Bearbeiten) {
        auto da = aufGeraet(**c, g.unit_nr);
        if (!da) {
            e.fehler = da.error();
            return e;
        }
        // The row can have been deleted since the form showed it; this is answered as a message,
        // not as an error.
        if (!*da) {
            e.meldung = QStringLiteral("Das Gerät %1 ist nicht mehr vorhanden.").arg(g.unit_nr.trimmed());
            return e;
        }
        s = (*c)->replace(werte);
    } else {
        RowValues neu = werte;
        neu.insert(QStringLiteral("unit_nr"), g.unit_nr.trimmed().toUpper());
        neu.insert(QStringLiteral("unitexsort"), QString());
        s = (*c)->append(neu);
    }
    // The update runs only after the buffer took the row. Otherwise the attempt is discarded here,
    // since speichernOderVerwerfen was not reached.
    if (s)
        s = speichernOderVerwerfen(sitzung);
    else
        sitzung.abandonChanges({kAlias});
    if (!s) {
        // The count in geraetPruefen cannot rule out that the number is stored between check and
        // save, so the key has the last word and gives the same message.
        if (s.error().number == errc::DuplicateKey)
            e.meldung = kVergeben;
        else
            e.fehler = s.error();
        return e;
    }
    e.gespeichert = true;
    return e;
}

namespace {

// Writes `werte` into the stored device `unit_nr` and saves; a device that is
// gone meanwhile is left alone.
Status geraetAendern(Session &sitzung, const QString &unit_nr, const RowValues &werte)
{
    auto c = register_(sitzung);
    if (!c)
        return c.error();
    auto da = aufGeraet(**c, unit_nr);
    if (!da)
        return da.error();
    // A missing device yields success, so callers cannot tell from the status whether a row was
    // written.
    if (!*da)
        return Status();
    if (Status s = (*c)->replace(werte); !s) {
        sitzung.abandonChanges({kAlias});
        return s;
    }
    return speichernOderVerwerfen(sitzung);
}

} // namespace

// Both lists go into one replace, so they are stored together or not at all.
Status listenSpeichern(Session &sitzung, const QString &unit_nr, const QString &unitexport, const QString &unitexsort)
{
    return geraetAendern(sitzung, unit_nr,
                         {{QStringLiteral("unitexport"), unitexport}, {QStringLiteral("unitexsort"), unitexsort}});
}

Status exportzeitSetzen(Session &sitzung, const QString &unit_nr, const QDateTime &zeit)
{
    return geraetAendern(sitzung, unit_nr, {{QStringLiteral("export_ts"), zeit}});
}

Status geraeteLoeschen(Session &sitzung, const QStringList &nummern)
{
    auto c = register_(sitzung);
    if (!c)
        return c.error();
    // The loop only removes rows in the buffer; the single update after it stores all the
    // deletions. Numbers no longer in the register are skipped.
    for (const QString &nr : nummern) {
        auto da = aufGeraet(**c, nr);
        if (!da) {
            // Drops the removals already buffered for earlier numbers, which the next save of this
            // cursor would otherwise carry out.
            sitzung.abandonChanges({kAlias});
            return da.error();
        }
        if (!*da)
            continue;
        if (Status s = (*c)->remove(); !s) {
            sitzung.abandonChanges({kAlias});
            return s;
        }
    }
    return speichernOderVerwerfen(sitzung);
}

} // namespace vz::stap
