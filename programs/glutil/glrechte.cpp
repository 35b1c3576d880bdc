#include "programs/glutil/glrechte.h"

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QStringList>

namespace {

const QString kKeinRecht = QStringLiteral("Sie haben keine Berechtigung für diese Funktion !");

bool istBlankOderNull(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('0'); }

// The memo of the first row of a query that reads one column `mini`; "" when
// the table lacks the field, there is no row or the read fails (reported).
QString memoLesen(vz::db::Session &session, const QString &tabelle, const vz::db::Query &abfrage)
{
    const auto def = session.tableDef(tabelle);
    if (!def || !def->field(QStringLiteral("mini")))
        return {};
    auto r = session.query(abfrage);
    if (!r) {
        glError(r.error().number, r.error().text);
        return {};
    }
    if (r->rows.isEmpty() || r->rows.front().isEmpty())
        return {};
    return r->rows.front().front().toString();
}

} // namespace

QChar glRechteZeichen(const QString &rechte, int position)
{
    if (position < 1 || position > rechte.size())
        return QLatin1Char(' ');
    return rechte.at(position - 1);
}

Programmrecht glProgrammrechtAus(const QString &rechteprog, int position)
{
    const QChar c = glRechteZeichen(rechteprog, position);
    if (istBlankOderNull(c))
        return Programmrecht::Kein;
    if (c == QLatin1Char('1'))
        return Programmrecht::Lesen;
    return Programmrecht::Voll;
}

bool glFunktionsrechtAus(const QString &rechtefunk, int position)
{
    if (rechtefunk == QLatin1String("*"))
        return true;
    const QChar c = glRechteZeichen(rechtefunk, position);
    return c == QLatin1Char('2') || c == QLatin1Char('9');
}

bool glAuswertungsrechtAus(const QString &rechteausw, int position)
{
    return !istBlankOderNull(glRechteZeichen(rechteausw, position));
}

bool glFunktionenRechte(int pnFunktion, bool plMitMeldung)
{
    if (glFunktionsrechtAus(ProjektUmgebung().text(QStringLiteral("rechtefunk")), pnFunktion))
        return true;
    if (plMitMeldung)
        glMeldung(kKeinRecht);
    return false;
}

bool glAuswertungsRecht(int position)
{
    return glAuswertungsrechtAus(ProjektUmgebung().text(QStringLiteral("rechteausw")), position);
}

QString glProgName(const QString &name)
{
    return name.toUpper().leftJustified(10, QLatin1Char(' '), true);
}

std::optional<int> glProgByte(vz::db::Session &session, const QString &name)
{
    // stored texts carry no trailing blanks: the padded name compares without them
    QString gesucht = glProgName(name);
    while (gesucht.endsWith(QLatin1Char(' ')))
        gesucht.chop(1);
    const vz::db::Query q(QStringLiteral("SELECT \"byte\" FROM {glprog} WHERE \"typ\" = ? AND \"name\" = ? "
                                         "ORDER BY \"vz_recno\""),
                          {QStringLiteral("PROG"), gesucht});
    auto r = session.query(q);
    if (!r) {
        glError(r.error().number, r.error().text);
        return std::nullopt;
    }
    if (r->rows.isEmpty())
        return std::nullopt;
    return static_cast<int>(r->rows.front().front().toDouble());
}

Programmrecht glProgrammRecht(vz::db::Session &session, const QString &name)
{
    const projektumgebung &env = ProjektUmgebung();
    if (vz::ohneRandBlanks(env.text(QStringLiteral("keinpasswort"))) == QLatin1String("1"))
        return Programmrecht::Voll;
    const std::optional<int> byte = glProgByte(session, name);
    if (!byte)
        return Programmrecht::Voll;
    return glProgrammrechtAus(env.text(QStringLiteral("rechteprog")), *byte);
}

QString glMemoWert(const QString &memo, const QString &key)
{
    const QString gesucht = vz::ohneRandBlanks(key);
    if (gesucht.isEmpty())
        return {};
    for (const QString &zeile : umgebung::MemoZeilen(memo)) {
        const QString t = vz::ohneRandBlanks(zeile);
        const qsizetype gleich = t.indexOf(QLatin1Char('='));
        const QString schluessel = vz::ohneRandBlanks(gleich < 0 ? t : t.left(gleich));
        if (schluessel.compare(gesucht, Qt::CaseInsensitive) != 0)
            continue;
        return gleich < 0 ? QString() : vz::ohneRandBlanks(t.mid(gleich + 1));
    }
    return {};
}

QString glMiniWert(const QString &pcWasDenn)
{
    const auto session = vz::db::currentSession();
    if (!session)
        return {};
    const QString memo = memoLesen(*session, QStringLiteral("info"),
                                   vz::db::Query(QStringLiteral("SELECT \"mini\" FROM {info} ORDER BY \"vz_recno\"")));
    return glMemoWert(memo, pcWasDenn);
}

QString glUserMiniWert(const QString &pcUser_nr, const QString &pcWasDenn)
{
    QString user = pcUser_nr;
    while (user.endsWith(QLatin1Char(' ')))
        user.chop(1);
    if (user == QLatin1String("*"))
        return QStringLiteral("*");
    const auto session = vz::db::currentSession();
    if (!session || user.isEmpty())
        return {};
    const QString memo = memoLesen(
        *session, QStringLiteral("gluser"),
        vz::db::Query(QStringLiteral("SELECT \"mini\" FROM {gluser} WHERE \"user_nr\" = ? ORDER BY \"vz_recno\""),
                      {user}));
    return glMemoWert(memo, pcWasDenn);
}

bool listeEnthaelt(const QString &liste, const QString &schluessel)
{
    const QString gesucht = vz::ohneRandBlanks(schluessel);
    if (gesucht.isEmpty())
        return false;
    QString zeilen = liste;
    zeilen.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    for (const QString &zeile : zeilen.split(QLatin1Char('\r')))
        if (vz::ohneRandBlanks(zeile) == gesucht)
            return true;
    return false;
}
