#include "klassen/glgetlab/dienste.h"

#include "platform/db/condition.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QRegularExpression>

#include <algorithm>

namespace vz::kl {

namespace {
Kalenderwahl &kalender()
{
    static Kalenderwahl k;
    return k;
}
Bankauswahl &bankauswahl()
{
    static Bankauswahl b;
    return b;
}

bool hatTabelle(vz::db::Session &sitzung, const QString &tabelle)
{
    return sitzung.cursor(tabelle) || sitzung.tableDef(tabelle);
}

void bankauswahlErsatz(int modus, const QString &such)
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    const auto sitzung = vz::db::currentSession();
    if (!sitzung || !hatTabelle(*sitzung, QStringLiteral("bank"))) {
        glMeldung(QStringLiteral("Es wurden keine Banken gefunden !"));
        return;
    }
    auto r = sitzung->query(vz::db::Query(QStringLiteral(
        "SELECT \"blz\", \"blzid\", \"bez\", \"bic\" FROM {bank} ORDER BY \"vz_recno\"")));
    if (!r) {
        glError(r.error().number, r.error().text);
        return;
    }
    QString muster = vz::db::foldUpper(such.trimmed());
    if (!muster.endsWith(u'*'))
        muster.append(u'*');
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
        muster, QRegularExpression::UnanchoredWildcardConversion));
    const QRegularExpression ganz(QStringLiteral("\\A(?:") + re.pattern() + QStringLiteral(")\\z"));

    struct Treffer {
        QString schluessel;
        QString name;
        QString sortierung;
    };
    QList<Treffer> treffer;
    for (const auto &zeile : r->rows) {
        const QString blz = vz::db::xStr(zeile.value(0), 8);
        const QString blzid = vz::db::xStr(zeile.value(1), 6);
        const QString bez = vz::db::trimRight(zeile.value(2).toString());
        const QString bic = vz::db::trimRight(zeile.value(3).toString());
        const QString verglichen = modus == 2 ? bic : modus == 3 ? vz::db::foldUpper(bez) : blz;
        if (!ganz.match(verglichen).hasMatch())
            continue;
        treffer.append({blz + blzid, bez, modus == 2 ? bic : modus == 3 ? bez : blz + blzid});
    }
    if (treffer.isEmpty()) {
        glMeldung(QStringLiteral("Es wurden keine Banken gefunden !"));
        return;
    }
    if (treffer.size() > 1) {
        glMeldung(QStringLiteral("Es wurden mehrere Banken gefunden - bitte die Suche eingrenzen !"));
        return;
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), treffer.front().schluessel + treffer.front().name);
}

} // namespace

void setKalenderwahl(Kalenderwahl wahl)
{
    kalender() = std::move(wahl);
}

QDate kalenderWaehlen(const QDate &datum)
{
    if (kalender())
        return kalender()(datum);
    return datum;
}

void setBankauswahl(Bankauswahl auswahl)
{
    bankauswahl() = std::move(auswahl);
}

void tobankaw(int pnModus, const QString &pcSuch)
{
    if (bankauswahl())
        bankauswahl()(pnModus, pcSuch);
    else
        bankauswahlErsatz(pnModus, pcSuch);
}

bool zkalHatDatum(vz::db::Session &sitzung, const QDate &datum)
{
    if (!datum.isValid() || !hatTabelle(sitzung, QStringLiteral("zkal")))
        return false;
    vz::db::Query q(QStringLiteral("SELECT count(*) FROM {zkal} WHERE "));
    q.condition(vz::db::Condition::eq(QStringLiteral("datum"), datum), QStringLiteral("zkal"));
    auto r = sitzung.query(q);
    if (!r) {
        glError(r.error().number, r.error().text);
        return false;
    }
    return !r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0;
}

} // namespace vz::kl
