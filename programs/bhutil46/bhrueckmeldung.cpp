/*
 * Writes a request's new state to the local row and sends it to the web database as an UPDATE with
 * bound values. bhmeldextern collects the local fields, replaces them in the row it found, and
 * hangs the web statement on the same cursor as pending work, so that Webzeile::senden runs only
 * after the commit. bhmeldStatusWeb touches no local row and sends its statement at once. Both
 * ways open a connection to the source that datenquelle names and close it after the one
 * statement.
 */
#include "programs/bhutil46/bhrueckmeldung.h"

#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/core/clock.h"
#include "platform/core/runden.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glregistry.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QVariantList>

using vz::db::Cursor;
using vz::db::Query;

namespace {

QString webDatum(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Rounds with vz::runden before formatting, so that the program's own rounding decides the cents.
// QString::number writes a decimal point whatever the locale: 1234.5 becomes "1234.50".
QString webBetrag(double v)
{
    return QString::number(vz::runden(v, 2), 'f', 2);
}

QString datenquelle()
{
    return ProjektUmgebung().text("odbcweb").trimmed();
}

// The five totals of an order's dispositions, stored rows.
bool summen(const QString &auftNr, double out[5])
{
    const auto s = bh::sitzung();
    // The column order matters: bhmeldextern stores entry i under the i-th name of its own field
    // list, from perskostbg to zuskostbg.
    const auto r = s->query(Query(QStringLiteral("SELECT sum(\"eperskostbg\"), sum(\"efuhrkostbg\") + "
                                                 "sum(\"emaskostbg\"), sum(\"ematkostbg\") + sum(\"efeskostbg\"), "
                                                 "sum(\"efrekostbg\"), sum(\"ezuskostbg\") FROM {auftdisp} "
                                                 "WHERE \"auft_nr\" = ?"),
                                  {vz::db::trimRight(bh::breit(auftNr, 20))}));
    if (!r) {
        bh::datenfehler(r.error());
        return false;
    }
    for (int i = 0; i < 5; ++i)
        out[i] = r->rows.isEmpty() ? 0 : r->rows.front().at(i).toDouble();
    return true;
}

// The statement of the web row, run after the caller's commit.
struct Webzeile {
    // Serves the message text only; the statement has the request number among its bound values.
    double anfrage = 0;
    QString sql;
    QVariantList werte;

    bool senden() const
    {
        const QString quelle = datenquelle();
        vz::ui::transientText().pause(QStringLiteral("Datenbank: ")
                                          + glRegistryLesen(QStringLiteral("Software\\ODBC\\ODBC.INI\\") + quelle,
                                                            QStringLiteral("DATABASE"))
                                          + QStringLiteral(" wird bearbeitet!"),
                                      2000);
        const int h = glSQLConnect(quelle);
        if (h == -1)
            return false;
        const bool ok = glSQLExec(h, sql, {}, werte);
        // Closed before the result is looked at, so that a refused statement does not leave the
        // connection open behind the message.
        glSQLDisconnect(h);
        if (!ok)
            glMeldung(QStringLiteral("Die Rückmeldung der Anfrage %1 an die Webdatenbank wurde abgewiesen.")
                          .arg(qint64(anfrage)));
        return ok;
    }
};

} // namespace

void bhmeldextern(double pnAnfrage_nr, const QString &pcAuft_nr, int pnStatus, const QString &pcUser_nr,
                  const QString &pcRuecktext, const QDate &pdFertigdat, const QString &pcAuft_typ,
                  const QDate &pdDatarberl, std::function<void(bool)> webErgebnis)
{
    bh::Auswahl auswahl;
    const QDate heute = vz::Clock::today();
    Cursor *auft = bh::tabelle(QStringLiteral("auft"));
    if (!auft)
        return;
    if (!bh::suchen(*auft, QStringLiteral("auft_1"), qint64(pnAnfrage_nr))) {
        glMeldung(QStringLiteral("Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!"));
        return;
    }
    // A blank order number counts as none: the stored number and kind then stay as they are
    // (status 10 still clears the number), and the cost totals are not written.
    const bool mitAuftrag = !pcAuft_nr.trimmed().isEmpty();
    const bool preisanfrage = auft->trimmedText("sbekannt") == QLatin1String("1");
    int status = pnStatus;
    // Settled before the branches below, which go by the resulting status. With a stored 9, an
    // incoming 5 or 10 becomes 9, so neither the takeover day is set nor the order link cleared;
    // an incoming 7 passes.
    if (int(auft->number("status")) == 9 && status != 7)
        status = 9; // "Arbeit erledigt" is only replaced by "erledigt"
    double betraege[5] = {0, 0, 0, 0, 0};
    // Read before anything is written, so a failed query leaves the request's row unchanged.
    if (mitAuftrag && !summen(pcAuft_nr, betraege))
        return;

    vz::db::RowValues neu;
    const auto setzen = [&neu](const char *feld, const QVariant &wert) { neu.insert(QString::fromLatin1(feld), wert); };
    if (mitAuftrag) {
        setzen("auft_nr", pcAuft_nr);
        setzen("auft_typ", pcAuft_typ);
    }
    setzen("status", status);
    if (status == 5 && !auft->date("ueberndat").isValid() && !preisanfrage)
        setzen("ueberndat", heute);
    // Has to follow the order block above, because its empty auft_nr must be the value that
    // remains when an order number was passed as well.
    if (status == 10) {
        setzen("stat_nr", QString());
        setzen("stornieren", false);
        setzen("auft_nr", QString());
    }
    setzen("user_nr", pcUser_nr);
    if (!pcRuecktext.isEmpty())
        setzen("ruecktext", pcRuecktext);
    setzen("ungelesen", true);
    if (pdFertigdat.isValid() && !preisanfrage)
        setzen("fertigdat", pdFertigdat);
    if (pdDatarberl.isValid())
        setzen("datarberl", pdDatarberl);
    setzen("zurueckdat", heute);
    setzen("geaendert", true);
    if (mitAuftrag) {
        const char *const felder[] = {"perskostbg", "fumakostbg", "matkostbg", "frekostbg", "zuskostbg"};
        for (int i = 0; i < 5; ++i)
            setzen(felder[i], betraege[i]);
    }

    if (const vz::db::Status s = auft->replace(neu); !s) {
        bh::datenfehler(s.error());
        return;
    }

    if (ProjektUmgebung().trimmedFlag("webauftrag")) {
        const QString statNr = status == 10 ? QString() : vz::ohneRandBlanks(auft->text("stat_nr"));
        Webzeile web;
        web.anfrage = pnAnfrage_nr;
        // Column names and values grow in step from here on: the placeholders are filled by
        // position, so a column added to one list needs its value at the same place in the other.
        QStringList spalten = {QStringLiteral("auft_nr"), QStringLiteral("status"), QStringLiteral("stat_nr")};
        web.werte = {status == 10 ? QString() : pcAuft_nr.trimmed(), status, statNr};
        if (!pcRuecktext.isEmpty()) {
            spalten.append(QStringLiteral("ruecktext"));
            web.werte.append(glZeichenFilter(glMemofilter(pcRuecktext.trimmed())));
        }
        spalten.append(QStringLiteral("user_nr"));
        web.werte.append(pcUser_nr.trimmed());
        if (preisanfrage) {
            spalten << QStringLiteral("smeldedat") << QStringLiteral("shoehe");
            web.werte << webDatum(heute) << webBetrag(auft->number("shoehe"));
        } else {
            spalten << QStringLiteral("ueberndat") << QStringLiteral("zurueckdat");
            web.werte << webDatum(heute) << webDatum(heute);
        }
        if (mitAuftrag) {
            spalten << QStringLiteral("perskostbg") << QStringLiteral("fumakostbg") << QStringLiteral("matkostbg")
                    << QStringLiteral("frekostbg") << QStringLiteral("zuskostbg");
            for (double b : betraege)
                web.werte.append(webBetrag(b));
        }
        if (pdFertigdat.isValid() && !preisanfrage) {
            spalten.append(QStringLiteral("fertigdat"));
            web.werte.append(webDatum(pdFertigdat));
        }
        // Each column becomes "name = ?", giving for example "auft_nr = ?, status = ?, ...,
        // ungelesen = 1". The unread mark is a literal without a bound value, and the request
        // number is appended last because its placeholder stands in the WHERE clause.
        QStringList saetze;
        for (const QString &sp : spalten)
            saetze.append(sp + QStringLiteral(" = ?"));
        saetze.append(QStringLiteral("ungelesen = 1"));
        web.sql = QStringLiteral("UPDATE auft SET %1 WHERE anfrage_nr = ?").arg(saetze.join(QStringLiteral(", ")));
        web.werte.append(qint64(pnAnfrage_nr));

        vz::db::PendingWork arbeit;
        // Captured by copy, since the work runs when this function's variables may be gone. The
        // statement and its values must therefore be complete before this point; later changes to
        // web would not be sent.
        arbeit.afterCommit = [web, webErgebnis] {
            const bool ok = web.senden();
            if (webErgebnis)
                webErgebnis(ok);
        };
        if (const vz::db::Status s = auft->addPendingWork(std::move(arbeit)); !s)
            bh::datenfehler(s.error());
    }
}

bool bhmeldStatusWeb(double pnAnfrage_nr, const QString &pcAuft_nr, double pnWert, int pnWas)
{
    QString sql;
    QVariantList werte;
    // Each case binds its values in the order of its placeholders and leaves out the request
    // number, which is appended once after the switch for the WHERE clause. An unknown pnWas
    // returns before a connection is opened.
    switch (pnWas) {
    case 1:
        sql = QStringLiteral("UPDATE auft SET status = ?, ungelesen = 1 WHERE anfrage_nr = ?");
        werte = {pnWert};
        break;
    case 2:
        sql = QStringLiteral("UPDATE auft SET auft_nr = ?, status = ?, ungelesen = 1 WHERE anfrage_nr = ?");
        werte = {pcAuft_nr.trimmed(), pnWert};
        break;
    case 20:
        sql = QStringLiteral("UPDATE auft SET exportiert = ? WHERE anfrage_nr = ?");
        werte = {pnWert};
        break;
    default:
        return false;
    }
    werte.append(qint64(pnAnfrage_nr));
    const int h = glSQLConnect(datenquelle());
    if (h == -1)
        return false;
    const bool ok = glSQLExec(h, sql, {}, werte);
    glSQLDisconnect(h);
    return ok;
}
