/*
 * Looks up whether stored rows hold a key and turns the answer into a decision with a German
 * message. The existence checks meet in vorhanden for a described place and in the second
 * satzVorhanden for a key of several fields. A read error travels as a Result inside and becomes a
 * reported message and an empty optional further out. The bool functions at the end turn that
 * empty optional into false, so an unanswered question counts as a refusal.
 */
#include "forms/stamm/loeschpruefung.h"

#include "platform/db/driver.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"


namespace vz::stamm {

QString loeschsperreMeldung(const QString &wort, const QStringList &orte)
{
    QString text = wort + QStringLiteral(" bereits zugeordnet bei\r\r");
    for (const QString &ort : orte)
        text += ort + QLatin1Char('\r');
    return text + QLatin1Char('\r') + QStringLiteral("Der Löschvorgang wird abgebrochen!");
}

namespace {

// Strips trailing blanks from texts only: "1000  " is bound as "1000", while leading blanks and
// values of other types stay as they are.
QVariant gebunden(const QVariant &wert)
{
    if (wert.typeId() == QMetaType::QString)
        return vz::db::trimRight(wert.toString());
    return wert;
}

// Whether a group of kind `art` lists `schluessel` on a member line (each a
// key at full width and a line break); the read error when the groups cannot
// be read.
vz::db::Result<bool> gruppenmitglied(vz::db::Session &sitzung, const QString &art, const QVariant &schluessel)
{
    // The keys sit inside a text field, so every group of the kind is read and searched here
    // instead of by the database.
    const auto r =
        sitzung.query(vz::db::Query(QStringLiteral("SELECT \"beweg\" FROM {grup} WHERE \"typ\" = ?"), {art}));
    if (!r)
        return r.error();
    const QString gesucht = vz::db::trimRight(schluessel.toString());
    // An empty key is a member of no group. The test follows the query, so a read error is
    // reported for an empty key too.
    if (gesucht.isEmpty())
        return false;
    for (const QList<QVariant> &z : r->rows)
        if (glSchluesselEnthalten(z.value(0).toString(), gesucht))
            return true;
    return false;
}

// Whether a row of the place holds `wert`, or the read error.
vz::db::Result<bool> vorhanden(vz::db::Session &sitzung, const Fundstelle &f, const QVariant &wert)
{
    // A group kind takes precedence, because such a place may leave table and field empty and no
    // query could be built from them.
    if (!f.gruppenart.isEmpty())
        return gruppenmitglied(sitzung, f.gruppenart, wert);
    QString sql = QStringLiteral("SELECT 1 FROM {%1} WHERE %2 = ?").arg(f.tabelle, vz::db::Driver::quote(f.feld));
    QList<QVariant> werte{gebunden(wert)};
    // The second condition and its value are added together, keeping the values in the order of
    // the placeholders: the key first, then the kind. LIMIT has to follow both and is therefore
    // appended last.
    if (!f.artfeld.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(vz::db::Driver::quote(f.artfeld));
        werte.append(gebunden(f.artwert));
    }
    const auto r = sitzung.query(vz::db::Query(sql + QStringLiteral(" LIMIT 1"), werte));
    if (!r)
        return r.error();
    return !r->rows.isEmpty();
}

} // namespace

std::optional<bool> satzVorhanden(vz::db::Session &sitzung, const Fundstelle &f, const QVariant &wert)
{
    const auto da = vorhanden(sitzung, f, wert);
    if (!da) {
        glDatenfehler(da.error());
        return std::nullopt;
    }
    return *da;
}

// Fields and values pair up by position, and surplus entries of the longer list are ignored. At
// least one pair is needed, since the WHERE clause is built from the pairs alone.
std::optional<bool> satzVorhanden(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder,
                                  const QList<QVariant> &werte)
{
    QStringList bedingungen;
    QList<QVariant> gebundeneWerte;
    for (int i = 0; i < felder.size() && i < werte.size(); ++i) {
        bedingungen.append(vz::db::Driver::quote(felder.at(i)) + QStringLiteral(" = ?"));
        gebundeneWerte.append(gebunden(werte.at(i)));
    }
    const auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT 1 FROM {%1} WHERE %2 LIMIT 1").arg(tabelle, bedingungen.join(QStringLiteral(" AND "))),
        gebundeneWerte));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    return !r->rows.isEmpty();
}

vz::db::Result<QStringList> fundstellenLesen(vz::db::Session &sitzung, const QVariant &wert,
                                             const QList<Fundstelle> &stellen)
{
    QStringList orte;
    for (const Fundstelle &f : stellen) {
        // A place already found needs no second query. With two fields listed under "Aufträge", a
        // hit in the first skips the second; without a hit the second is still read.
        if (orte.contains(f.ort))
            continue;
        const auto da = vorhanden(sitzung, f, wert);
        // One unreadable place discards the places found so far, since a partial list could pass
        // for a complete one.
        if (!da)
            return da.error();
        if (*da)
            orte.append(f.ort);
    }
    return orte;
}

std::optional<QStringList> fundstellenSuchen(vz::db::Session &sitzung, const QVariant &wert,
                                             const QList<Fundstelle> &stellen)
{
    auto orte = fundstellenLesen(sitzung, wert, stellen);
    if (!orte) {
        glDatenfehler(orte.error());
        return std::nullopt;
    }
    return std::move(*orte);
}

bool loeschenErlaubt(vz::db::Session *sitzung, const QString &wort, const QVariant &wert,
                     const QList<Fundstelle> &stellen, const QStringList &weitereOrte)
{
    if (!sitzung)
        return false;
    const auto gefunden = fundstellenSuchen(*sitzung, wert, stellen);
    // An empty optional means the search failed and an empty list means nothing was found; only
    // the latter may lead to a deletion.
    if (!gefunden)
        return false;
    QStringList orte = *gefunden;
    // The caller's places block the deletion just like stored rows, even when the search itself
    // found none.
    for (const QString &o : weitereOrte)
        if (!orte.contains(o))
            orte.append(o);
    if (orte.isEmpty())
        return true;
    glMeldung(loeschsperreMeldung(wort, orte));
    return false;
}

bool verweisPruefen(vz::db::Session &sitzung, const QString &was, const QString &tabelle, const QString &feld,
                    const QString &wert)
{
    // An empty reference is valid and is not looked up.
    if (wert.trimmed().isEmpty())
        return true;
    // The value goes in untrimmed, so leading blanks count in the comparison; the message below
    // shows it without them.
    const std::optional<bool> da = satzVorhanden(sitzung, tabelle, {feld}, {wert});
    if (!da)
        return false;
    if (!*da)
        glMeldung(QStringLiteral("%1 %2 ist nicht vorhanden!").arg(was, wert.trimmed()));
    return *da;
}

// Unlike verweisPruefen, an empty number is not let through but looked up like every other.
bool haushaltsstellePruefen(vz::db::Session &sitzung, const QString &typ, const QString &nr, const QString &wort)
{
    const std::optional<bool> da =
        satzVorhanden(sitzung, QStringLiteral("hhst"), {QStringLiteral("typ"), QStringLiteral("hhst_nr")}, {typ, nr});
    if (!da)
        return false;
    if (!*da)
        glMeldung(QStringLiteral("%1 %2 ist nicht vorhanden!").arg(wort, nr));
    return *da;
}

bool schluesselFrei(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder,
                    const QList<QVariant> &werte)
{
    const std::optional<bool> vergeben = satzVorhanden(sitzung, tabelle, felder, werte);
    if (!vergeben)
        return false;
    if (*vergeben)
        glMeldung(QStringLiteral("Diese Nummer ist bereits angelegt !"));
    // The answer is turned round: a row found means the key is taken.
    return !*vergeben;
}

} // namespace vz::stamm
