/*
 * Selects the rules for text batches by installation and writes the machine's vehicle lines as a
 * batch of their own. The lookup goes through one constant table, and its result is handed on as a
 * value, so the functions below share no state. maschinenzeile picks the lines, and
 * maschinenstapelSchreiben takes them with the same rules and stores number, head and lines in
 * that order. It opens no transaction itself: on an error it returns at once, and the caller has
 * to undo what was already written.
 */
#include "programs/stapelutil/textstapelregeln.h"

#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "programs/stapelutil/personenliste.h"
#include "programs/stapelutil/terminalnummer.h"
#include "programs/stapelutil/textstapelspeichern.h"

#include <algorithm>

namespace vz::stap {

using vz::db::Query;
using vz::db::Result;
using vz::db::Session;

namespace {

struct Regel {
    vz::Installation installation;
    Textstapelregeln regeln;
};

// The one table of installations for the text batches.
const Regel kTabelle[] = {
    // the terminals of this installation: durations, the order's defaults, machine 161 a batch of its own
    {vz::Installation::ZuschlagStundenmaske,
     {.maskeOhneMaterial = true,
      .titelZusatz = QStringLiteral(" - Grimsau "),
      .fahrzeugdauer = true,
      .terminaldauer = true,
      .maschinenschluessel = QStringLiteral("M161"),
      .maschinenperson = QStringLiteral("161")}},
    // the demonstration of that layout, reading and saving as everywhere
    {vz::Installation::PauseGespeichert,
     {.maskeOhneMaterial = true,
      .titelZusatz = QStringLiteral(" - Grimsau "),
      .fahrzeugdauer = true,
      .terminaldauer = false,
      .maschinenschluessel = {},
      .maschinenperson = {}}},
};

QVariant datumWert(const QDate &d)
{
    // An invalid date is bound as a null of date type, so the parameter keeps its type without a
    // value.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

Textstapelregeln textstapelregeln(vz::Installation installation)
{
    // An installation without a row gets default rules: flags off and an empty machine key, which
    // switches the machine batch off.
    for (const Regel &r : kTabelle)
        if (r.installation == installation)
            return r.regeln;
    return {};
}

Textstapelregeln textstapelregeln()
{
    return textstapelregeln(vz::installation());
}

QString maschinenstapelName(qint64 nummer)
{
    // Number 42 is preceded by four blanks; a number longer than six digits is not cut.
    return QStringLiteral("Knechten (Automatik) ") + QString::number(nummer).rightJustified(6, u' ');
}

bool maschinenzeile(const Textzeile &z, const Textstapelregeln &regeln)
{
    // The empty key is tested first, otherwise lines without a vehicle key would match it. Blanks
    // around the line's key are ignored, but " m161" does not match "M161".
    return !regeln.maschinenschluessel.isEmpty() && z.aartfumaNr.trimmed() == regeln.maschinenschluessel;
}

Result<qint64> maschinenstapelSchreiben(Session &s, const QList<Textzeile> &zeilen, const Textstapelregeln &regeln)
{
    // Answers 0 before a number is drawn, so a save without machine lines uses none up.
    if (zeilen.isEmpty() || regeln.maschinenschluessel.isEmpty())
        return qint64(0);
    auto nummer = stapelnummerZiehen(s);
    if (!nummer)
        return nummer.error();
    // a person-list line for each day of the machine lines, with the first line's times of that day
    QList<Personenlistentag> tage;
    for (const Textzeile &z : zeilen) {
        const bool da = std::any_of(tage.cbegin(), tage.cend(), [&](const Personenlistentag &t) { return t.datum == z.datum; });
        if (!da)
            tage.append({regeln.maschinenperson, z.datum, z.vonuhr.isEmpty() ? QStringLiteral("  :  ") : z.vonuhr,
                         z.bisuhr.isEmpty() ? QStringLiteral("  :  ") : z.bisuhr});
    }
    // The list is built before the head is inserted, since the head stores its text.
    const Personenlistentext memo = personenlisteSchreiben(tage);
    if (!memo.fehler.isEmpty())
        return vz::db::Error{vz::db::errc::CheckRefused, memo.fehler, {}, {}};
    auto kopf = s.execute(Query(QStringLiteral("INSERT INTO {stapko} (\"stapko_nr\", \"ascstapel\", \"pers\", \"status\") "
                                               "VALUES (?, ?, ?, ?)"),
                                {*nummer, maschinenstapelName(*nummer), memo.text, kTextstapelAngelegt}));
    if (!kopf)
        return kopf.error();
    int nr = 0;
    for (const Textzeile &z : zeilen) {
        // The activity comes from aartNr, not from aartfumaNr, which holds the machine's key here.
        // The person is the one from the rules, whatever person the line names, and the duration
        // is rounded to a whole number.
        auto r = s.execute(Query(QStringLiteral("INSERT INTO {stappo} (\"stapko_nr\", \"stappo_nr\", \"sa\", \"datum\", "
                                                "\"vonuhr\", \"bisuhr\", \"dauer\", \"auft_nr\", \"aafu_nr\", "
                                                "\"pers_nr\", \"kost_nr\", \"kost_bez\", \"obje_nr\", \"obje_bez\") "
                                                "VALUES (?, ?, '2', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {*nummer, ++nr, datumWert(z.datum), z.vonuhr, z.bisuhr, qRound64(z.dauer), z.auftNr,
                                  z.aartNr, regeln.maschinenperson, z.kostNr, z.kostBez, z.objeNr, z.objeBez}));
        if (!r)
            return r.error();
    }
    return *nummer;
}

} // namespace vz::stap
