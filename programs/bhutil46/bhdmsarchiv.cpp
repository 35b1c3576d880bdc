/*
 * Keeps process rows in `dmsvorg` and document rows in `dmsdoks`, and turns document rows into
 * one-line files that an outside client is started with. The writing functions in vz::bh work
 * inside a level the caller holds and hand errors back; the bhDms_ functions around them open the
 * level through inTransaktion, which also reports. A hand-over runs in a fixed order: build the
 * line, settle the path, ask before replacing, write the file, start the client, so no job is
 * started for a file that was not written. bhDmsZeile, bhDmsd3_CSV and bhDmsDoksStatusBezUpd work
 * on the caller's open `curDmsDoks` and depend on its current row.
 */
#include "programs/bhutil46/bhdmsarchiv.h"

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/bhutil46/bhtabellen_p.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::RowValues;

namespace {

const QString kTrenner = QStringLiteral("{T}");

// Joins both trimmed name settings with a comma and no blank: "A" and "B" give "A,B". The comma
// stays when a part is empty.
QString benutzername()
{
    return ProjektUmgebung().text("user_name1").trimmed() + QLatin1Char(',')
        + ProjektUmgebung().text("user_name2").trimmed();
}

// A table opened under an alias of its own in the current session (or the
// one given, then reporting nothing: fehler() says why it is not open) for
// one call, closed again when it goes; the caller's selected alias stays
// selected.
class Eigene {
public:
    Eigene(const QString &tabelle, const QString &tag = {}) : Eigene(bh::sitzung(), tabelle, tag, true) {}
    // The alias depends on the table name alone, "bh_dmsdoks" for `dmsdoks`. Two live objects for
    // the same table in one session would therefore take the alias from each other, so do not nest
    // them.
    Eigene(std::shared_ptr<vz::db::Session> sitzung, const QString &tabelle, const QString &tag = {},
           bool melden = false)
        : m_sitzung(std::move(sitzung)), m_alias(QStringLiteral("bh_") + tabelle)
    {
        if (!m_sitzung) {
            bh::tabelle(tabelle); // reports that no tables are open
            return;
        }
        // Read before close() and use() touch the session's aliases, so the destructor can go back
        // to what the caller had selected.
        m_vorher = m_sitzung->selectedAlias();
        m_sitzung->close(m_alias);
        auto c = m_sitzung->use(tabelle, m_alias, vz::db::CursorOptions::ordered(tag));
        if (!c) {
            m_fehler = c.error();
            if (melden)
                bh::datenfehler(c.error());
            return;
        }
        m_cursor = *c;
    }
    // Runs after a failed open as well, so the selection is restored on that path too. With two
    // objects in one scope the later one goes first, and the selections unwind in reverse order
    // back to the caller's.
    ~Eigene()
    {
        if (!m_sitzung)
            return;
        m_sitzung->close(m_alias);
        if (!m_vorher.isEmpty())
            (void)m_sitzung->select(m_vorher);
    }
    // A copy would close the shared alias when it goes, while the other object still hands out its
    // cursor.
    Eigene(const Eigene &) = delete;
    Eigene &operator=(const Eigene &) = delete;

    // Null when the table could not be opened, so test it before use. The pointer must not outlive
    // this object, whose destructor closes the alias.
    Cursor *cursor() const { return m_cursor; }
    vz::db::Session &sitzung() const { return *m_sitzung; }
    const vz::db::Error &fehler() const { return m_fehler; }

private:
    vz::db::Error m_fehler;
    std::shared_ptr<vz::db::Session> m_sitzung;
    QString m_alias;
    QString m_vorher;
    Cursor *m_cursor = nullptr;
};

// Runs `arbeit` in one transaction level; a refusal is reported after the
// level has ended (no box while it is open).
bool inTransaktion(vz::db::Session &s, const std::function<vz::db::Status()> &arbeit)
{
    // The lambda bounds the life of the Transaction: whichever return is taken, `t` is gone before
    // `st` is looked at. Refusals from opening the level, from the work and from the commit all
    // arrive in `st` and are reported at one place.
    const vz::db::Status st = [&]() -> vz::db::Status {
        vz::db::Transaction t(s);
        if (!t.ok())
            return t.status();
        if (vz::db::Status a = arbeit(); !a)
            return a;
        return t.commit();
    }();
    if (!st) {
        vz::db::Error fehler = st.error();
        // Only the text is exchanged for a duplicate key; the error number stays as it came.
        if (fehler.number == vz::db::errc::DuplicateKey)
            fehler.text = vz::db::duplicateKeyText();
        bh::datenfehler(fehler);
        return false;
    }
    return true;
}

QString zeilenText(const QString &memo)
{
    return glMemofilter(memo);
}

// The setting as it stands, untrimmed. File names are put straight behind it, so it has to bring
// its own closing separator.
QString archivpfad()
{
    return ProjektUmgebung().text("archivpfad");
}

} // namespace

namespace vz::bh {

// Creates or updates one process row in the caller's level. `id_vorg` and `typ` are written only
// when the row is created; an update leaves them as stored, even if other values are passed.
vz::db::Result<qint64> dmsVorgangSchreiben(vz::db::Session &sitzung, qint64 pk_vorg, const QString &id_vorg,
                                           const QString &bez, const QString &status, const QString &typ,
                                           const QString &adrs_nr)
{
    Eigene vorg(sitzung.shared_from_this(), QStringLiteral("dmsvorg"), QStringLiteral("dmsvorg_1"));
    Cursor *c = vorg.cursor();
    if (!c)
        return vorg.fehler();
    qint64 schluessel = pk_vorg;
    if (schluessel == 0) {
        // Each year has its own number range. In 2031 the base is 31 × 100000 = 3100000 and the
        // first key 3100001; the next year starts at 3200001, which leaves 100000 keys for the
        // year.
        const qint64 basis = qint64(vz::Clock::today().year() - 2000) * 100000;
        auto n = vz::db::nextNumber(sitzung, QStringLiteral("dmsvorg"), QStringLiteral("pk_vorg"), {}, basis + 1);
        if (!n)
            return n.error();
        schluessel = *n;
    }
    auto gefunden = c->seek(schluessel);
    if (!gefunden)
        return gefunden.error();
    // Covers a freshly drawn key as well as a caller's key that is not stored yet. The new row
    // gets only its identity here; the replace below fills in the rest for new and existing rows
    // alike.
    if (!*gefunden)
        if (vz::db::Status st = c->append({{QStringLiteral("pk_vorg"), schluessel},
                                            {QStringLiteral("id_vorg"), id_vorg.trimmed()},
                                            {QStringLiteral("typ"), typ}});
            !st)
            return st.error();
    // Runs on every save, so an update also sets `status_dms` back to 1, empties `dat_aus` and
    // records the user saving now, not the one who created the process.
    if (vz::db::Status st = c->replace({{QStringLiteral("bez"), zeilenText(bez)},
                                        {QStringLiteral("adrs_nr"), adrs_nr},
                                        {QStringLiteral("status_dms"), 1},
                                        {QStringLiteral("status_bez"), status},
                                        {QStringLiteral("akp_vor"), ProjektUmgebung().text("akp_vor")},
                                        {QStringLiteral("gkz"), ProjektUmgebung().text("gkz")},
                                        {QStringLiteral("zdaverf"), QStringLiteral("nein")},
                                        {QStringLiteral("dat_aus"), QDate()},
                                        {QStringLiteral("ausart"), QStringLiteral("bewerten")},
                                        {QStringLiteral("user_nr"), ProjektUmgebung().text("user_nr")},
                                        {QStringLiteral("username"), benutzername()}});
        !st)
        return st.error();
    return schluessel;
}

} // namespace vz::bh

qint64 bhDms_BHVorg_speichern(qint64 pnPk_vorg, const QString &pcId_vorg, const QString &pcBez,
                              const QString &pcStatus, const QString &pcTyp, const QString &pcAdrs_nr)
{
    const auto s = bh::sitzung();
    if (!s) {
        bh::tabelle(QStringLiteral("dmsvorg")); // reports that no tables are open
        return 0;
    }
    qint64 schluessel = 0;
    const bool ok = inTransaktion(*s, [&]() -> vz::db::Status {
        auto n = vz::bh::dmsVorgangSchreiben(*s, pnPk_vorg, pcId_vorg, pcBez, pcStatus, pcTyp, pcAdrs_nr);
        if (!n)
            return n.status();
        schluessel = *n;
        return {};
    });
    // The key is set before the commit, so it may only go out when the commit succeeded too;
    // otherwise the caller would hold a key with no row behind it.
    return ok ? schluessel : 0;
}

qint64 bhDms_BHVorg_Lesen(const QString &pcIdvorg, const QString &pcTyp)
{
    Eigene vorg(QStringLiteral("dmsvorg"), QStringLiteral("dmsvorg_1"));
    Cursor *c = vorg.cursor();
    if (!c)
        return 0;
    // The id is trimmed because dmsVorgangSchreiben stores it trimmed; the kind is compared as
    // passed. A failed search is reported and gives 0 as well, so 0 alone does not tell the caller
    // that there is no such process.
    auto r = c->locate(Condition::eq(QStringLiteral("id_vorg"), pcIdvorg.trimmed())
                       && Condition::eq(QStringLiteral("typ"), pcTyp));
    if (!r) {
        bh::datenfehler(r.error());
        return 0;
    }
    return *r ? c->value(QStringLiteral("pk_vorg")).toLongLong() : 0;
}

namespace vz::bh {

// An error can come back after some rows are already removed, so the caller has to abandon its
// level on any failure.
vz::db::Status dmsVorgangLoeschen(vz::db::Session &sitzung, qint64 pk_vorg)
{
    Eigene vorg(sitzung.shared_from_this(), QStringLiteral("dmsvorg"), QStringLiteral("dmsvorg_1"));
    Eigene doks(sitzung.shared_from_this(), QStringLiteral("dmsdoks"), QStringLiteral("dmsdoks_2"));
    // One loop serves both tables, with the filter limiting each cursor to the rows of this
    // process. The process row goes first, then its documents.
    for (const Eigene *e : {&vorg, &doks}) {
        Cursor *c = e->cursor();
        if (!c)
            return e->fehler();
        // The same key value has a different name in each table: `pk_vorg` in the process,
        // `fk_vorg` in its documents.
        const QString feld = e == &vorg ? QStringLiteral("pk_vorg") : QStringLiteral("fk_vorg");
        if (vz::db::Status st = c->setFilter(Condition::eq(feld, pk_vorg)); !st)
            return st;
        for (vz::db::Status st = c->first(); c->onRow(); st = c->skip()) {
            if (!st)
                return st;
            if (vz::db::Status weg = c->remove(); !weg)
                return weg;
        }
    }
    return {};
}

} // namespace vz::bh

bool bhDms_BHVorg_Delete(const QString &pcIdvorg)
{
    // Despite the parameter's name this is the numeric key that bhDms_BHVorg_speichern answers,
    // for instance "3100001", and not the `id_vorg` text that bhDms_BHVorg_Lesen searches for.
    const qint64 schluessel = qRound64(bhFeldWert(pcIdvorg, 1, int(pcIdvorg.size())));
    const auto s = bh::sitzung();
    if (!s) {
        bh::tabelle(QStringLiteral("dmsvorg")); // reports that no tables are open
        return false;
    }
    return inTransaktion(*s, [&] { return vz::bh::dmsVorgangLoeschen(*s, schluessel); });
}

QString bhDmsDokart(const QString &pcDoktyp)
{
    static const QHash<QString, QString> arten = {
        {QStringLiteral("BA"), QStringLiteral("Preisanfrage")}, {QStringLiteral("AN"), QStringLiteral("Angebot")},
        {QStringLiteral("BS"), QStringLiteral("Bestellung")},   {QStringLiteral("AB"), QStringLiteral("Bestätigung")},
        {QStringLiteral("LS"), QStringLiteral("Lieferschein")}, {QStringLiteral("RE"), QStringLiteral("Rechnung Eingang")},
    };
    // The code is matched exactly after trimming, upper case included: " AN " gives "Angebot", but
    // "an" gives "Sonstige".
    return arten.value(pcDoktyp.trimmed(), QStringLiteral("Sonstige"));
}

namespace {

// Appends a document row per addressee to `c`, keys from `naechster` on;
// with `insert` false an addressee the process has for that kind already is
// skipped. Answers the last key added, `naechster` - 1 when none was.
vz::db::Result<qint64> dokumenteAnhaengen(Cursor *c, qint64 naechster, qint64 fk_vorg, const QString &id_vorg,
                                          const QString &typ, const QString &betreff, const QString &adrs_nr,
                                          const QString &adressat, const QString &extbel, const QString &dok_name,
                                          bool insert, const QDate &datum)
{
    // Splitting an empty text would still give one empty element and so one row without an
    // addressee; the explicit empty list makes it no row at all.
    const QStringList nummern = adrs_nr.isEmpty() ? QStringList() : adrs_nr.split(QLatin1Char('\r'));
    const QStringList namen = adressat.split(QLatin1Char('\r'));
    const QString dokart = bhDmsDokart(typ);
    qint64 letzter = naechster - 1;
    for (qsizetype n = 0; n < nummern.size(); ++n) {
        const QString nr = nummern.at(n).trimmed();
        // The match is on process, kind and addressee number together, so the same addressee still
        // gets a row for another kind. The search runs before the append, so a number repeated
        // within this call is also looked for among the rows just added.
        if (!insert) {
            auto da = c->locate(Condition::eq(QStringLiteral("fk_vorg"), fk_vorg)
                                && Condition::eq(QStringLiteral("doktyp"), typ)
                                && Condition::eq(QStringLiteral("adrs_nr"), nr));
            if (!da)
                return da.error();
            if (*da)
                continue;
        }
        // Numbers and names are paired by position. value(n) gives an empty name when there are
        // fewer names than numbers, where at(n) would read past the list.
        if (vz::db::Status st = c->append({{QStringLiteral("pk_vodoks"), naechster},
                                            {QStringLiteral("fk_vorg"), fk_vorg},
                                            {QStringLiteral("id_vorg"), id_vorg.trimmed()},
                                            {QStringLiteral("doktyp"), typ},
                                            {QStringLiteral("dokart"), dokart},
                                            {QStringLiteral("betreff"), zeilenText(betreff)},
                                            {QStringLiteral("adrs_nr"), nr},
                                            {QStringLiteral("adressat"), namen.value(n).trimmed()},
                                            {QStringLiteral("akp_dok"), QStringLiteral("????")},
                                            {QStringLiteral("user_nr"), ProjektUmgebung().text("user_nr")},
                                            {QStringLiteral("username"), benutzername()},
                                            {QStringLiteral("dat_ins"), datum},
                                            {QStringLiteral("extbel"), extbel},
                                            {QStringLiteral("dok_name"), dok_name}});
            !st)
            return st.error();
        // Only an added row uses up a key. From 501 with three addressees, the second of them
        // skipped, the rows get 501 and 502 and the answer is 502; with all three skipped it is
        // 500.
        letzter = naechster++;
    }
    return letzter;
}

} // namespace

namespace vz::bh {

vz::db::Result<qint64> dmsDokumenteEinfuegen(vz::db::Session &sitzung, qint64 fk_vorg, const QString &id_vorg,
                                             const QString &typ, const QString &betreff, const QString &adrs_nr,
                                             const QString &adressat, const QString &extbel,
                                             const QString &dok_name, bool insert, const QDate &datum)
{
    Eigene doks(sitzung.shared_from_this(), QStringLiteral("dmsdoks"));
    if (!doks.cursor())
        return doks.fehler();
    // One number is drawn for the whole call and further rows count up from it. This relies on the
    // number lock of the caller's open level, as no second number is asked for.
    auto h = vz::db::nextNumber(sitzung, QStringLiteral("dmsdoks"), QStringLiteral("pk_vodoks"));
    if (!h)
        return h.error();
    return dokumenteAnhaengen(doks.cursor(), *h, fk_vorg, id_vorg, typ, betreff, adrs_nr, adressat, extbel, dok_name,
                              insert, datum);
}

} // namespace vz::bh

qint64 bhDms_BHDOKS_Insert(qint64 pnFk_vorg, const QString &pcId_vorg, const QString &pcTyp,
                           const QString &pcBetreff, const QString &pmAdrs_nr, const QString &pmAdressat,
                           const QString &pcExtbel, const QString &pcDok_name, bool plInsert, const QDate &pdDatum)
{
    bh::Auswahl auswahl;
    const auto s = bh::sitzung();
    // Asked without a message, because a table that is not open is no error here: it selects the
    // mode with a table and a transaction of its own.
    Cursor *offen = bh::tabelle(QStringLiteral("dmsdoks"), false);
    if (!offen) {
        if (!s) {
            bh::tabelle(QStringLiteral("dmsdoks")); // reports that no tables are open
            return -1;
        }
        qint64 letzter = -1;
        const bool ok = inTransaktion(*s, [&]() -> vz::db::Status {
            auto l = vz::bh::dmsDokumenteEinfuegen(*s, pnFk_vorg, pcId_vorg, pcTyp, pcBetreff, pmAdrs_nr, pmAdressat,
                                                   pcExtbel, pcDok_name, plInsert, pdDatum);
            if (!l)
                return l.status();
            letzter = *l;
            return {};
        });
        return ok ? letzter : -1;
    }

    // the caller's buffer: the highest key stored or not yet saved there
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT MAX(\"pk_vodoks\") FROM {dmsdoks}")));
    if (!r) {
        bh::datenfehler(r.error());
        return -1;
    }
    // An empty table gives a NULL maximum, which reads as 0, so the first key becomes 1.
    qint64 h = r->rows.isEmpty() ? 0 : r->rows.front().front().toLongLong();
    // Rows with a negative number are appended but unsaved, so the query above cannot see their
    // keys; the others are skipped. With 840 stored and 841 and 842 in the buffer, `h` ends at 842
    // and the next key is 843. go() moves the caller's cursor.
    for (qint64 satz : offen->changedRows()) {
        if (satz >= 0 || !offen->go(satz))
            continue;
        h = std::max(h, offen->value(QStringLiteral("pk_vodoks")).toLongLong());
    }
    // No transaction is opened on this path: the rows join the caller's buffer and are stored or
    // dropped with it.
    auto letzter = dokumenteAnhaengen(offen, h + 1, pnFk_vorg, pcId_vorg, pcTyp, pcBetreff, pmAdrs_nr, pmAdressat,
                                      pcExtbel, pcDok_name, plInsert, pdDatum);
    if (!letzter) {
        bh::datenfehler(letzter.error());
        return -1;
    }
    return *letzter;
}

QString bhDmsDateiname(const QString &pcDok_name)
{
    const QString name = pcDok_name.trimmed();
    // The comparison is case-sensitive: "A1.PDF" gives "A1.CSV", while "A1.pdf" gives
    // "A1.pdf.CSV".
    if (name.endsWith(QLatin1String(".PDF")))
        return name.chopped(4) + QStringLiteral(".CSV");
    return name + QStringLiteral(".CSV");
}

namespace {

// One field of the hand-over line: a separator or a line break inside a
// value would shift the archive's fields, so each becomes one blank.
QString uebergabefeld(QString wert)
{
    wert.replace(kTrenner, QStringLiteral(" "));
    // The pair has to go before the single characters, or one CR LF would leave two blanks instead
    // of one.
    wert.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    wert.replace(QLatin1Char('\r'), QLatin1Char(' '));
    wert.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return wert;
}

// The hand-over line of a document row whose fields `feld` gives.
QString uebergabezeile(const std::function<QVariant(const char *)> &feld, bool plArchivpfad)
{
    const QString dokName = feld("dok_name").toString().trimmed();
    // The fields have no names in the line, so their order is the format: adding or moving one
    // shifts all that follow. The user number is that of the current user, not the one stored in
    // the row.
    const QStringList felder = {
        QString::number(feld("fk_vorg").toLongLong()),
        feld("dokart").toString().trimmed(),
        glMemofilter(feld("betreff").toString()).trimmed(),
        feld("adressat").toString().trimmed(),
        feld("extbel").toString().trimmed(),
        vz::xbildDate(feld("dat_ins").toDate()),
        ProjektUmgebung().text("user_nr"),
        plArchivpfad ? archivpfad() + dokName : dokName,
    };
    // Cleaning comes after the list is complete, so values from settings pass through it too, and
    // the separators in the result are only those join() puts in.
    QStringList sauber;
    for (const QString &f : felder)
        sauber.append(uebergabefeld(f));
    return sauber.join(kTrenner);
}

// The client's job string for a hand-over file shown as `gezeigt`.
QString uebergabeauftrag(const QString &gezeigt, bool scan)
{
    // The file's place differs by job: second of three parts for a scan, last of four for an
    // import.
    return scan ? QStringLiteral("Korva{T}") + gezeigt + QStringLiteral("{T}KorvaScan")
                : QStringLiteral("Korva{T}Import{T}KorvaD3Import{T}") + gezeigt;
}

// Starts the archive client with the job, not waited for; the command line
// goes to the log book.
void uebergabeStarten(const QString &job)
{
    const QString programm = bhAussenprogramm(QStringLiteral("clinkprogramm"), QStringLiteral("archivprgpfad"),
                                              QStringLiteral("clink.exe"));
    // The whole job goes over as one argument, blanks included. Nothing about the start comes back
    // to the callers, so their success means that the file was written, not that the client ran.
    bhAussenprogrammStarten(programm, {job});
    glLogbuch(ProjektUmgebung().text("archivprgpfad") + QStringLiteral("clink.exe ") + job);
}

// The local path of a hand-over file in `archivpfad` (empty when the folder
// is not set), and the name shown and handed to the client.
struct Uebergabepfad {
    QString ordner;
    // Where this process writes the file. Empty stands for an unset folder and is what the later
    // steps test.
    QString pfad;
    // The same file as the setting spells it; the client and the messages get this form, which can
    // differ from the local path.
    QString gezeigt;
};

Uebergabepfad uebergabepfad(const QString &datei)
{
    Uebergabepfad p;
    p.gezeigt = archivpfad() + datei;
    p.ordner = archivpfad().trimmed().isEmpty() ? QString() : glLokalerOrdner(archivpfad());
    p.pfad = p.ordner.isEmpty() ? QString() : p.ordner + datei;
    return p;
}

bool uebergabedateiSchreiben(const Uebergabepfad &p, const QString &zeile)
{
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failure at
    // any step of the chain leaves an existing file as it was. The path and folder tests come
    // first and keep open() from running without a target.
    QSaveFile f(p.pfad);
    return !p.pfad.isEmpty() && QFileInfo(p.ordner).isDir() && f.open(QIODevice::WriteOnly)
           && f.write(vz::toCp1252(QString(zeile + QStringLiteral("\r\n")))) >= 0 && f.commit();
}

void uebergabedateiFehler(const Uebergabepfad &p)
{
    const QString text = QStringLiteral("Fehler beim Erstellen der Textdatei: \r\r") + p.gezeigt;
    glFehler(text);
    glLogbuch(text);
}

// Whether an existing hand-over file may be replaced (asked; none there: yes).
bool uebergabedateiErsetzen(const Uebergabepfad &p)
{
    // The question comes up only when the file is there. An empty path passes without one, so that
    // the write step refuses it and the user gets the error message instead.
    return p.pfad.isEmpty() || !QFileInfo::exists(p.pfad)
           || glFrageJN(QStringLiteral("Es ist bereits eine Datei mit diesem Namen vorhanden. Möchten Sie die "
                                       "vorhandene Datei überschreiben?"));
}

} // namespace

QString bhDmsZeile(bool plArchivpfad)
{
    Cursor *c = bh::tabelle(QStringLiteral("curDmsDoks"));
    if (!c || !c->onRow())
        return {};
    return uebergabezeile([c](const char *name) { return c->value(QString::fromLatin1(name)); }, plArchivpfad);
}

bool bhDmsd3_CSV(const QString &pcFilecsv, bool plArchivpfad, const QString &pcWas)
{
    Cursor *c = bh::tabelle(QStringLiteral("curDmsDoks"));
    if (!c)
        return false;
    // Checked here because bhDmsZeile answers an empty line without a message when there is no
    // row.
    if (!c->onRow()) {
        glFehler(QStringLiteral("Es ist kein Dokument für die Übergabe an das Archiv gewählt."));
        return false;
    }
    const QString zeile = bhDmsZeile(plArchivpfad);
    // A given name wins; only without one is it derived from `dok_name`. It is the bare file name,
    // as uebergabepfad puts the folder in front.
    const QString datei = pcFilecsv.trimmed().isEmpty() ? bhDmsDateiname(c->value(QStringLiteral("dok_name")).toString())
                                                        : pcFilecsv.trimmed();
    const Uebergabepfad p = uebergabepfad(datei);
    if (!uebergabedateiErsetzen(p))
        return false;
    if (!uebergabedateiSchreiben(p, zeile)) {
        uebergabedateiFehler(p);
        return false;
    }
    // Only "SCAN", in any case and with blanks around it, selects the scan job; every other value
    // means import.
    uebergabeStarten(uebergabeauftrag(p.gezeigt, pcWas.trimmed().compare(QLatin1String("SCAN"), Qt::CaseInsensitive) == 0));
    return true;
}

qint64 bhDmsDokumentUebergeben(vz::db::Session &sitzung, const DmsDokument &dok)
{
    if (dok.adrs_nr.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Es muss ein Adressat eingestellt sein!"));
        return -1;
    }
    // Folder and question are settled before the transaction begins, so no level stays open while
    // a box waits for an answer.
    const Uebergabepfad p = uebergabepfad(dok.datei.trimmed());
    if (p.pfad.isEmpty() || !QFileInfo(p.ordner).isDir()) {
        uebergabedateiFehler(p);
        return -1;
    }
    if (!uebergabedateiErsetzen(p))
        return -1;
    qint64 schluessel = -1;
    // Carries a failed write out of the lambda, whose status is a success in that case; the
    // message can then wait until the level has ended.
    bool dateiFehlt = false;
    const vz::db::Status st = [&]() -> vz::db::Status {
        vz::db::Transaction t(sitzung);
        if (!t.ok())
            return t.status();
        // Passing true for `insert` records a new row even if the process already has this
        // addressee for the kind, so handing over again adds another row.
        auto k = vz::bh::dmsDokumenteEinfuegen(sitzung, dok.vorgang, dok.id_vorg, dok.doktyp, dok.betreff, dok.adrs_nr,
                                               dok.adressat, dok.extbel, dok.dok_name, true, dok.datum);
        if (!k)
            return k.status();
        // the line from the row as it is stored (widths cut as the table has them)
        auto r = sitzung.query(vz::db::Query(
            QStringLiteral("SELECT \"fk_vorg\", \"dokart\", \"betreff\", \"adressat\", \"extbel\", \"dat_ins\", "
                           "\"dok_name\" FROM {dmsdoks} WHERE \"pk_vodoks\" = ?"),
            {*k}));
        if (!r)
            return r.status();
        if (r->rows.isEmpty())
            return {}; // no addressee: no row, nothing to hand over
        const QList<QVariant> &zeile = r->rows.front();
        // Values are fetched by column name, so the order of the SELECT list does not matter to
        // uebergabezeile.
        const auto feld = [&](const char *name) { return zeile.value(r->column(QString::fromLatin1(name))); };
        if (!uebergabedateiSchreiben(p, uebergabezeile(feld, false))) {
            dateiFehlt = true;
            // Takes the new row back, so no document is recorded that has no hand-over file.
            t.abandon();
            return {};
        }
        if (vz::db::Status c = t.commit(); !c) {
            // The opposite case: the file is already in place but its row was refused, so the file
            // has to go.
            QFile::remove(p.pfad);
            return c;
        }
        // Set only after the commit; until then -1 marks that nothing was handed over, which the
        // checks below rely on.
        schluessel = *k;
        return {};
    }();
    if (!st) {
        bh::datenfehler(st.error());
        return -1;
    }
    if (dateiFehlt) {
        uebergabedateiFehler(p);
        return -1;
    }
    if (schluessel < 0) {
        glFehler(QStringLiteral("Es ist kein Dokument für die Übergabe an das Archiv gewählt."));
        return -1;
    }
    uebergabeStarten(uebergabeauftrag(p.gezeigt, dok.scan));
    return schluessel;
}

bool bhDmsDoksStatusBezUpd()
{
    bh::Auswahl auswahl;
    Cursor *liste = bh::tabelle(QStringLiteral("curDmsDoks"));
    if (!liste)
        return false;
    // Collects whether any key was missing, across the whole list. The block below closes
    // `dmsdoks` and ends the transaction before files are written, questions asked and the client
    // started.
    bool fehlt = false;
    {
        Eigene doks(QStringLiteral("dmsdoks"), QStringLiteral("dmsdoks_1"));
        Cursor *c = doks.cursor();
        if (!c)
            return false;
        const bool ok = inTransaktion(doks.sitzung(), [&]() -> vz::db::Status {
            fehlt = false;
            for (vz::db::Status st = liste->first(); liste->onRow(); st = liste->skip()) {
                if (!st)
                    return st;
                auto da = c->seek(liste->value(QStringLiteral("pk_vodoks")).toLongLong());
                if (!da)
                    return da.status();
                // A missing key does not stop the run: the other rows are still saved, and this
                // one is still handed over in the second pass.
                if (!*da) {
                    fehlt = true;
                    continue;
                }
                if (vz::db::Status w = c->replace({{QStringLiteral("dok_name"), liste->value(QStringLiteral("dok_name"))},
                                                    {QStringLiteral("archiv"), liste->value(QStringLiteral("archiv"))}});
                    !w)
                    return w;
            }
            return {};
        });
        if (!ok)
            return false;
    }
    bool alle = true;
    for (vz::db::Status st = liste->first(); liste->onRow(); st = liste->skip()) {
        if (!st) {
            bh::datenfehler(st.error());
            return false;
        }
        // The call stands left of `&&` on purpose: the other way round, the first failure would
        // keep all later rows from being handed over.
        alle = bhDmsd3_CSV(QString(), true, QStringLiteral("IMPORT")) && alle;
    }
    if (fehlt) {
        const QString text = QStringLiteral("Vorgang: ") + ProjektUmgebung().text("archivvorg")
                             + QStringLiteral(" - Status der Dokumente Für Archvsystem konnte nicht eingetragen werden.");
        glMeldung(text);
        glLogbuch(text);
    }
    return alle && !fehlt;
}

QString bhfeld_CSV(const QVariant &pxFeld)
{
    switch (pxFeld.metaType().id()) {
    case QMetaType::QString: {
        // At least 1, because with a width of 0 `rest` would never get shorter and the loop below
        // would not end.
        const int breite = std::max(1, int(ProjektUmgebung().number(QStringLiteral("setmemowidth"))));
        QString out;
        for (const QString &absatz : pxFeld.toString().split(QLatin1Char('\n'))) {
            QString rest = absatz;
            // Splitting at LF leaves the CR of a CR LF at the end of the paragraph; it is dropped
            // so it neither counts towards the width nor reaches the output.
            if (rest.endsWith(QLatin1Char('\r')))
                rest.chop(1);
            do {
                const QString zeile = rest.left(breite);
                rest = rest.mid(breite);
                if (!zeile.trimmed().isEmpty())
                    out += QLatin1Char(' ') + glSonderzeichen(zeile);
                // Tested after a whole piece is added, so the text ends with a complete piece and
                // can exceed 150. At width 50, if cleaning keeps the lengths, full pieces bring it
                // to 51, 102 and 153 with their leading blanks; it stops there and trims to 152.
                if (out.size() > 150)
                    return out.trimmed();
            } while (!rest.isEmpty());
        }
        return out.trimmed();
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return bhFeldGanz(pxFeld.toDouble(), 8).trimmed();
    case QMetaType::Double:
    case QMetaType::Float:
        return bhFeldBetrag(pxFeld.toDouble(), 13).trimmed();
    case QMetaType::QDate:
        return vz::xbildDate(pxFeld.toDate());
    case QMetaType::Bool:
        return pxFeld.toBool() ? QStringLiteral("JA") : QStringLiteral("NEIN");
    // Also takes an invalid QVariant and a QDateTime, as only QDate has a case of its own. A null
    // text still has the type QString and gives an empty result instead.
    default:
        return QStringLiteral("*****");
    }
}
