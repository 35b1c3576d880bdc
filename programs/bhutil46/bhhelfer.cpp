/*
 * Gathers helpers that forms call directly: rights tests, text lists and fields, error hooks, a
 * sole-use test, and a vehicle's yearly readings and change of kind. Most work on the current data
 * session and report data errors themselves, so a caller gets just false or an empty result. The
 * environment value `toawkey` is shared state: bhError sets it and bhExclErr reads the reason for
 * a refusal from it. The change of kind is the one large operation: it checks the target number,
 * then saves through a separate session in which the check, the updates of the dependent tables
 * and the `fuma` row succeed or fail together.
 */
#include "programs/bhutil46/bhhelfer.h"

#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QVariantList>

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::FieldDef;
using vz::db::FieldType;
using vz::db::Query;
using vz::db::Session;
using vz::db::Status;

bool bhAmtsRechte(const QString &pcAemt_nr, bool pcMitMeldung)
{
    // "*" is compared untrimmed here, unlike the works setting in bhFirmCheck. An empty office
    // number passes, so a record without an office is open to every user.
    const QString rechte = ProjektUmgebung().text("rechteaemt");
    if (rechte == QLatin1String("*") || vz::ohneRandBlanks(pcAemt_nr).isEmpty() || listeEnthaelt(rechte, pcAemt_nr))
        return true;
    if (pcMitMeldung)
        glMeldung(QStringLiteral("Sie haben keine Berechtigung für dieses Amt !"));
    return false;
}

void bhFirmCheck()
{
    bh::Auswahl auswahl;
    const auto s = bh::sitzung();
    if (!s)
        return;
    // An open `curTempFirm` is used again as it is; the query runs only when the session has none.
    Cursor *c = s->cursor(QStringLiteral("curTempFirm"));
    if (!c) {
        const auto firm = s->tableDef(QStringLiteral("firm"));
        if (!firm) {
            bh::datenfehler(s->resolve(QStringLiteral("firm")).error());
            return;
        }
        // The definitions follow the column order of the SELECT below, with `lok` last for the
        // constant 0. The three copied fields must exist in `firm`.
        QList<FieldDef> felder = {*firm->field(QStringLiteral("bez")), *firm->field(QStringLiteral("firm_nr")),
                                  *firm->field(QStringLiteral("xhhst_nr"))};
        FieldDef lok;
        lok.name = QStringLiteral("lok");
        lok.type = FieldType::Numeric;
        lok.width = 1;
        felder.append(lok);
        auto neu = s->createCursorFromQuery(
            QStringLiteral("curTempFirm"),
            Query(QStringLiteral("SELECT \"bez\", \"firm_nr\", \"xhhst_nr\", 0 FROM {firm} ORDER BY \"firm_nr\", "
                                 "\"vz_recno\"")),
            felder);
        if (!neu) {
            bh::datenfehler(neu.error());
            return;
        }
        c = *neu;
    }
    const QString werke = ProjektUmgebung().text("user_firm_nr");
    const bool alle = vz::ohneRandBlanks(werke) == QLatin1String("*");
    if (const Status st = c->first(); !st) {
        bh::datenfehler(st.error());
        return;
    }
    while (c->onRow()) {
        const bool behalten = alle || listeEnthaelt(werke, c->text("firm_nr"));
        // The mark is written for every row, and a row outside the user's works is then removed.
        // The removal is tried only after a successful write, so `st` holds the first error.
        Status st = c->replace(QStringLiteral("lok"), behalten ? 1 : 0);
        if (st && !behalten)
            st = c->remove();
        if (!st) {
            bh::datenfehler(st.error());
            return;
        }
        if (!bh::weiter(*c))
            break;
    }
    (void)c->first();
}

QString bhTeamErmitteln(const QString &pcWas, const QString &pcKey)
{
    const auto s = bh::sitzung();
    if (!s)
        return QString();
    const QString was = vz::ohneRandBlanks(pcWas).toUpper();
    Query q;
    int breite = 0;
    // The inner join drops members without a master row, and `vz_recno` keeps the order in which
    // the team rows were stored.
    if (was == QLatin1String("PERS")) {
        q = Query(QStringLiteral("SELECT p.\"pers_nr\", p.\"name1\", p.\"name2\" FROM {tepe} t JOIN {pers} p ON "
                                 "p.\"pers_nr\" = t.\"pers_nr\" WHERE t.\"team_nr\" = ? ORDER BY t.\"vz_recno\""));
        breite = 10;
    } else if (was == QLatin1String("FUMA")) {
        // A vehicle is identified by kind and number together; joining on the number alone could
        // list a machine that has the same number.
        q = Query(QStringLiteral("SELECT f.\"fuma_nr\", f.\"bez1\", f.\"bez2\" FROM {tefm} t JOIN {fuma} f ON "
                                 "f.\"satzart\" = t.\"satzart\" AND f.\"fuma_nr\" = t.\"fuma_nr\" WHERE t.\"team_nr\" = ? "
                                 "ORDER BY t.\"vz_recno\""));
        breite = 20;
    } else {
        return QString();
    }
    // Brought to the key width and then stripped of trailing blanks, so padded and unpadded team
    // numbers find the same rows.
    q.bind(vz::db::trimRight(bh::breit(pcKey, 10)));
    const auto r = s->query(q);
    if (!r) {
        bh::datenfehler(r.error());
        return QString();
    }
    QString out;
    // Only the number has a fixed width, so callers can cut it by position: staff number 4711
    // gives "4711", six blanks, then "name1, name2" and the carriage return.
    for (const QList<QVariant> &z : r->rows)
        out += bh::breit(z.at(0).toString(), breite) + vz::ohneRandBlanks(z.at(1).toString()) + QStringLiteral(", ")
               + vz::ohneRandBlanks(z.at(2).toString()) + QLatin1Char('\r');
    return out;
}

QString bhHohleDaten(const QString &pcTrenner, int pnSpalte, const QString &pcWert)
{
    if (pnSpalte < 1 || pcTrenner.isEmpty())
        return QString();
    // Only the first character of the separator counts. Quotes do not protect a separator inside a
    // field, since the split comes before they are removed.
    const QStringList felder = pcWert.split(pcTrenner.at(0));
    if (pnSpalte > felder.size())
        return QString();
    QString feld = vz::ohneRandBlanks(felder.at(pnSpalte - 1));
    // The last character goes whatever it is: "ab" in quotes gives ab. A lone quote is already
    // empty after mid(1), so nothing more is cut.
    if (feld.startsWith(u'"'))
        feld = feld.mid(1).chopped(feld.size() > 1 ? 1 : 0);
    return feld;
}

QString bhMailArt(const QString &pcArt)
{
    const QString art = vz::ohneRandBlanks(pcArt);
    if (art == QLatin1String("1") || art == QLatin1String("11"))
        return QStringLiteral("Interner SMTP Server");
    if (art == QLatin1String("2"))
        return QStringLiteral("MAPI Schnittstelle");
    if (art == QLatin1String("3"))
        return QStringLiteral("Mailto");
    if (art == QLatin1String("4"))
        return QStringLiteral("Outlook");
    if (art == QLatin1String("5"))
        return QStringLiteral("Outlook 365");
    return QString();
}

void bhspeicherntext()
{
    glspeichern();
}

bool bhUseerror(int nError, bool &lFehler)
{
    Q_UNUSED(nError);
    lFehler = true;
    return true;
}

void bhError(int pnWas, const QString &pcDetail)
{
    projektumgebung &env = ProjektUmgebung();
    // Set before the case is known; the last branch takes it back, which makes a call with any
    // other number, such as 0, the way to clear the mark.
    env.set(QStringLiteral("toawkey"), QStringLiteral("ERROR"));
    const QString cr = QStringLiteral("\r");
    if (pnWas == 1) {
        glMeldung(QStringLiteral("Es ist ein Fehler bei der Zusammenstellung der Formel aufgetreten.") + cr
                  + QStringLiteral("Bitte prüfen Sie ihre Eingaben. Erlaubt sind:") + cr
                  + QStringLiteral("Zifffern 0-9,+ - * / ( )") + cr + cr + QStringLiteral("Beispiel: 12,25 *10 + 10,5")
                  + cr + cr + pcDetail);
    } else if (pnWas == 2) {
        glMeldung(QStringLiteral("Es können keine weiteren Anlagen hinzgefügt werden.") + cr
                  + QStringLiteral("Die maximale Größe ist erreicht!") + cr + cr + cr + cr + pcDetail);
    } else {
        env.set(QStringLiteral("toawkey"), QString());
    }
}

bool bhExclErr(const QString &pcDbf, bool plClose)
{
    const auto s = bh::sitzung();
    if (!s)
        return false;
    const QString name = vz::ohneRandBlanks(pcDbf);
    const auto def = s->tableDef(name);
    // tableDef gives no reason when it finds nothing, so resolve is called to obtain the error to
    // report.
    if (!def) {
        bh::datenfehler(s->resolve(name).error());
        return false;
    }
    projektumgebung &env = ProjektUmgebung();
    {
        // The block ends the transaction before any message below appears, so the table is not
        // held while the user reads it.
        vz::db::Transaction t(*s);
        Status st = t.status();
        if (st)
            st = vz::db::takeForSoleUse(*s, def->name);
        if (!st) {
            t.abandon();
            // Only a lock held elsewhere goes through glErrorHandling, whose text is picked up
            // from `toawkey` after the block.
            if (st.error().number == vz::db::errc::Locked)
                glErrorHandling(3, st.error().text, QString(), QString(), 0); // leaves the reason in ToAwKey
            else
                bh::datenfehler(st.error());
        }
    }
    // Any text in `toawkey` counts as the refusal. It is cleared after the message, as a leftover
    // would refuse the next table too.
    const QString grund = env.text(QStringLiteral("toawkey"));
    if (!grund.isEmpty()) {
        glMeldung(QStringLiteral("Datei ") + name.toUpper() + QStringLiteral("\r\r") + grund);
        env.set(QStringLiteral("toawkey"), QString());
        return false;
    }
    // A cursor the session already has under this name is left alone, with its position and
    // pending changes.
    if (!plClose && !s->cursor(name)) {
        auto c = s->use(def->name);
        if (!c) {
            bh::datenfehler(c.error());
            return false;
        }
    }
    return true;
}

// Order and widths must match lesen. The numbers are rounded, so 350.6 hours become "     351" and
// read back as 351; a zero becomes blanks and reads back as 0.
QString bhFumaStaende::text() const
{
    return bhFeldGanz(kmAnfang, 8, true) + bhFeldGanz(stdAnfang, 8, true) + bhFeldGanz(kmEnde, 8, true)
           + bhFeldGanz(stdEnde, 8, true);
}

// The starts 1, 9, 17 and 25 are the four fields of eight characters, counted from 1.
bhFumaStaende bhFumaStaende::lesen(const QString &text)
{
    return {bhFeldWert(text, 1, 8), bhFeldWert(text, 9, 8), bhFeldWert(text, 17, 8), bhFeldWert(text, 25, 8)};
}

QString bhFumaKmStdStand(const QString &pcSatzart, const QString &pcFuma_nr, int pnJahr)
{
    // Starts with all readings 0, so every early return still hands back 32 blanks that callers
    // can cut by position.
    bhFumaStaende st;
    const auto s = bh::sitzung();
    if (!s)
        return st.text();
    const QDate anfang(pnJahr, 1, 1), ende(pnJahr, 12, 31);
    const auto r = s->query(Query(QStringLiteral("SELECT \"datum\", \"kmstand\", \"bstdstand\" FROM {fumakost} WHERE "
                                                 "\"satzart\" = ? AND \"fuma_nr\" = ? AND \"kz\" = ? AND "
                                                 "(\"datum\" = ? OR \"datum\" = ?) ORDER BY \"datum\", \"vz_recno\""),
                                  {vz::db::trimRight(bh::breit(pcSatzart, 1)), vz::db::trimRight(bh::breit(pcFuma_nr, 20)),
                                   QStringLiteral("Ü"), anfang, ende}));
    if (!r) {
        bh::datenfehler(r.error());
        return st.text();
    }
    for (const QList<QVariant> &z : r->rows) {
        // The query admits only the two dates, so a row that is not of 1 January is of 31
        // December. Later rows of a day overwrite earlier ones, which is why the query also orders
        // by `vz_recno`.
        if (z.at(0).toDate() == anfang) {
            st.kmAnfang = z.at(1).toDouble();
            st.stdAnfang = z.at(2).toDouble();
        } else {
            st.kmEnde = z.at(1).toDouble();
            st.stdEnde = z.at(2).toDouble();
        }
    }
    return st.text();
}

namespace {

// The tables that hold a vehicle, in the order they are moved (`fuma` last).
const char *const kFumaTabellen[] = {"tefm",     "fumavesa", "fumateda", "fumawart", "fumaanla",
                                     "fumakalk", "fumaklar", "fumakost", "auftkopf", "auftdisp",
                                     "auftfuma", "auftplan", "fuma"};

// Used for both the count and the updates, so the check and the move apply the same test of kind
// and number.
Condition fahrzeug(const QString &satzart, const QString &nr)
{
    return Condition::eq(QStringLiteral("satzart"), satzart) && Condition::eq(QStringLiteral("fuma_nr"), nr);
}

// The first table of the list that holds rows of the kind and number; ""
// when none does.
vz::db::Result<QString> belegteTabelle(Session &s, const QString &satzart, const QString &nr)
{
    // Stops at the first table with rows. `fuma` comes last, so leftovers in a dependent table are
    // named before the vehicle itself.
    for (const char *t : kFumaTabellen) {
        const QString tabelle = QString::fromLatin1(t);
        Query q(QStringLiteral("SELECT count(*) FROM {%1} WHERE ").arg(tabelle));
        q.condition(fahrzeug(satzart, nr), tabelle);
        const auto r = s.query(q);
        if (!r)
            return r.error();
        if (!r->rows.isEmpty() && r->rows.front().front().toLongLong() > 0)
            return tabelle;
    }
    return QString();
}

QString belegtText(const QString &tabelle)
{
    // For `fuma` the message names no table, because there the number belongs to a vehicle of its
    // own and not to leftover rows.
    const QString wo = tabelle == QLatin1String("fuma") ? QStringLiteral("ein Eintrag")
                                                        : QStringLiteral("ein Eintrag in der Tabelle ") + tabelle;
    return QStringLiteral(" Unter dieser Nummer ist bereits %1 vorhanden. ").arg(wo) + QLatin1Char('\r')
           + QStringLiteral("Der Vorgang kann nicht durchgeführt werden");
}

} // namespace

bool bhFumaSatzartUpd(const QString &pcSatzartAlt, const QString &pcFuma_nr, const QString &pcSatzartNeu)
{
    const auto caller = bh::sitzung();
    if (!caller)
        return false;
    const QString alt = bh::breit(pcSatzartAlt, 1), neu = bh::breit(pcSatzartNeu, 1), nr = bh::breit(pcFuma_nr, 20);
    // A first check outside the save, so the usual refusal comes before a session is opened. With
    // old and new kind equal, the vehicle's own rows count as occupied and the move is refused.
    const auto vorher = belegteTabelle(*caller, neu, nr);
    if (!vorher) {
        bh::datenfehler(vorher.error());
        return false;
    }
    if (!vorher->isEmpty()) {
        glMeldung(belegtText(*vorher));
        return false;
    }

    // a session of its own: the caller's pending changes stay the caller's
    auto eigene = Session::create(caller->databasePtr());
    if (!eigene) {
        bh::datenfehler(eigene.error());
        return false;
    }
    Session &s = **eigene;
    auto fuma = s.use(QStringLiteral("fuma"), {}, vz::db::CursorOptions::ordered(QStringLiteral("fuma_1"), vz::db::Buffering::Table));
    if (!fuma) {
        bh::datenfehler(fuma.error());
        return false;
    }
    // The key is one character of kind and 20 of number, as tag `fuma_1` expects. A vehicle that
    // is not found gives false without a message; only a failed read is reported.
    const auto gefunden = (*fuma)->seek(alt + nr, vz::db::SeekMode::Exact, false);
    if (!gefunden || !*gefunden) {
        if (!gefunden)
            bh::datenfehler(gefunden.error());
        return false;
    }
    // inside the save's level: the check again under the number lock of the
    // new key, then the rows of every other table, then the row of `fuma`
    auto belegt = std::make_shared<QString>();
    // This work runs inside tableUpdate, before the changed `fuma` row is written, so an error
    // returned from it stops the whole save.
    vz::db::PendingWork w;
    w.stage = vz::db::WorkStage::BeforeRows;
    w.run = [alt, neu, nr, belegt](Session &ss) -> Status {
        // The lock comes before the count; the other way round, another save using the same lock
        // could take the number between the check and the updates.
        if (const Status l = vz::db::lockNumbers(ss, QStringLiteral("fuma"),
                                                 {{QStringLiteral("satzart"), neu}, {QStringLiteral("fuma_nr"), nr}});
            !l)
            return l;
        const auto t = belegteTabelle(ss, neu, nr);
        if (!t)
            return t.error();
        // The name is kept in `belegt` as well as in the error, because the code after the save
        // uses it to tell an occupied number from a data error.
        if (!t->isEmpty()) {
            *belegt = *t;
            return vz::db::makeError(vz::db::errc::Engine, belegtText(*t));
        }
        for (const char *tab : kFumaTabellen) {
            const QString tabelle = QString::fromLatin1(tab);
            // The `fuma` row is already changed in the cursor's buffer and is written by
            // tableUpdate; updating it here too would change the stored row beneath that pending
            // change.
            if (tabelle == QLatin1String("fuma"))
                continue; // the cursor's own row
            Query q(QStringLiteral("UPDATE {%1} SET \"satzart\" = ? WHERE ").arg(tabelle), {neu});
            q.condition(fahrzeug(alt, nr), tabelle);
            if (const auto n = ss.execute(q); !n)
                return n.error();
        }
        return Status();
    };
    Status st = (*fuma)->addPendingWork(std::move(w));
    // With table buffering this changes only the buffer. Each step runs only if the one before
    // succeeded, so `st` keeps the first error.
    if (st)
        st = (*fuma)->replace(QStringLiteral("satzart"), neu);
    if (st)
        st = s.tableUpdate({QStringLiteral("fuma")});
    if (!st) {
        // An occupied number is an ordinary refusal with its own message; everything else goes to
        // the data error report.
        if (!belegt->isEmpty())
            glMeldung(belegtText(*belegt));
        else
            bh::datenfehler(st.error());
        return false;
    }
    // Only "F" gets the vehicle wording; every other kind is announced as a machine.
    glMeldung(neu == QLatin1String("F") ? QStringLiteral("Der Eintrag wurde in die Fahrzeugübersicht verschoben")
                                        : QStringLiteral("Der Eintrag wurde in die Maschinenübersicht verschoben"));
    return true;
}
