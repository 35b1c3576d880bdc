/*
 * Answers whether a key is stored somewhere and turns the answer into yes or no for a form, with
 * the message already shown. satzVorhanden does the existence query that the other checks build
 * on; its nullopt means the read error has been reported. The checks turn that nullopt into false,
 * so a failed read blocks the delete, the new record or the reference without a second message.
 */
#include "forms/stamm/zuordnungspruefung.h"

#include "platform/db/driver.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QStringList>

#include <optional>

namespace {

// Whether a group of `art` lists `schluessel` as a member line; nullopt when
// the groups cannot be read (reported).
std::optional<bool> gruppenmitglied(vz::db::Session &sitzung, const QString &art, const QString &schluessel)
{
    const auto r = sitzung.query(vz::db::Query(QStringLiteral("SELECT \"beweg\" FROM {grup} WHERE \"typ\" = ?"), {art}));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    for (const auto &zeile : r->rows) {
        const QStringList mitglieder = zeile.value(0).toString().split(QLatin1Char('\r'));
        // Lines may be parted by CR alone or by CR LF: "100\r\n200 " splits into "100" and "\n200
        // ", and the leading line feed must go before the comparison. Each line is a mutable copy
        // for that reason.
        for (QString m : mitglieder) {
            if (m.startsWith(QLatin1Char('\n')))
                m.remove(0, 1);
            if (vz::db::trimRight(m) == schluessel)
                return true;
        }
    }
    return false;
}

} // namespace

bool zuordnungenPruefen(vz::db::Session &sitzung, const QString &wort, const QList<Zuordnungsort> &orte,
                        const QString &schluessel)
{
    const QString wert = vz::db::trimRight(schluessel);
    QStringList gefunden;
    for (const Zuordnungsort &o : orte) {
        // Several places may share one name; once one of them is hit, the rest are not queried and
        // the name stands once in the message.
        if (gefunden.contains(o.name))
            continue;
        bool belegt = false;
        if (o.feld.isEmpty()) {
            const std::optional<bool> m = gruppenmitglied(sitzung, o.gruppenart, wert);
            if (!m)
                return false;
            belegt = *m;
        } else {
            const std::optional<bool> da = satzVorhanden(sitzung, o.tabelle, {o.feld}, {wert});
            if (!da)
                return false;
            belegt = *da;
        }
        if (belegt)
            gefunden.append(o.name);
    }
    if (gefunden.isEmpty())
        return true;
    glMeldung(wort + QStringLiteral(" bereits zugeordnet bei") + QStringLiteral("\r\r") + gefunden.join(QLatin1Char('\r'))
              + QLatin1Char('\r') + QStringLiteral("Der Löschvorgang wird abgebrochen!"));
    return false;
}

std::optional<bool> satzVorhanden(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder,
                                  const QList<QVariant> &werte)
{
    QStringList bedingungen;
    QList<QVariant> gebunden;
    // Pairs field and value by position and stops at the shorter list. At least one pair is
    // needed, since the WHERE would otherwise stay empty.
    for (int i = 0; i < felder.size() && i < werte.size(); ++i) {
        bedingungen.append(vz::db::Driver::quote(felder.at(i)) + QStringLiteral(" = ?"));
        const QVariant &w = werte.at(i);
        // Only strings lose their trailing blanks; numbers and dates are bound with their own
        // type.
        gebunden.append(w.typeId() == QMetaType::QString ? QVariant(vz::db::trimRight(w.toString())) : w);
    }
    const auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT 1 FROM {%1} WHERE %2 LIMIT 1").arg(tabelle, bedingungen.join(QStringLiteral(" AND "))),
        gebunden));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    return !r->rows.isEmpty();
}

bool verweisPruefen(vz::db::Session &sitzung, const QString &was, const QString &tabelle, const QString &feld,
                    const QString &wert)
{
    // A blank reference counts as not filled in and passes without a query.
    if (wert.trimmed().isEmpty())
        return true;
    const std::optional<bool> da = satzVorhanden(sitzung, tabelle, {feld}, {wert});
    if (!da)
        return false;
    if (!*da)
        glMeldung(QStringLiteral("%1 %2 ist nicht vorhanden!").arg(was, wert.trimmed()));
    return *da;
}

QString installationsWort(const char *einstellung, const char *standard)
{
    // A setting of blanks alone falls back to the standard word, which is read as UTF-8 so that
    // umlauts survive.
    const QString w = ProjektUmgebung().text(QString::fromLatin1(einstellung)).trimmed();
    return w.isEmpty() ? QString::fromUtf8(standard) : w;
}

bool schluesselFrei(vz::db::Session &sitzung, const QString &tabelle, const QStringList &felder,
                    const QList<QVariant> &werte)
{
    // Turns the existence answer round; an unreadable table counts as not free.
    const std::optional<bool> vergeben = satzVorhanden(sitzung, tabelle, felder, werte);
    if (!vergeben)
        return false;
    if (*vergeben)
        glMeldung(QStringLiteral("Diese Nummer ist bereits angelegt !"));
    return !*vergeben;
}

bool haushaltsstellePruefen(vz::db::Session &sitzung, const QString &typ, const QString &nr, const QString &wort)
{
    // Kind and number are matched together, so the same number under another kind does not count.
    // Unlike in verweisPruefen, an empty number is looked up too.
    const std::optional<bool> da =
        satzVorhanden(sitzung, QStringLiteral("hhst"), {QStringLiteral("typ"), QStringLiteral("hhst_nr")}, {typ, nr});
    if (!da)
        return false;
    if (!*da)
        glMeldung(QStringLiteral("%1 %2 ist nicht vorhanden!").arg(wort, nr));
    return *da;
}
