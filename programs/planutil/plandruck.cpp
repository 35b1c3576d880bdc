/*
 * Prepares the printing of plans, from the choices of the print dialog to the finished records.
 * Sort labels become group rules, and period and filter choices become one condition, with which
 * the plans are read into the cursor `curPlan`. plan_fuellenplan then needs that cursor open: it
 * walks it and appends one record per plan to `curDrucken`, collecting names, texts, barcodes and
 * a picture on the way. The pictures lie in temporary folders owned by a PlanAnlagen object, which
 * therefore has to live until the records have been used.
 */
#include "programs/planutil/plandruck.h"

#include "platform/core/runden.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhhelfer.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/glutil/glzip.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using vz::db::Condition;
using vz::db::RowValues;

namespace {

// These labels are offered in the lists and recognised again by exact comparison, here and in
// plan_orderby, so both sides must use the same constants.
const QString kTag = u"Tag"_s, kWoche = u"Woche"_s, kMonat = u"Monat"_s;

bool istZeit(const QString &wert)
{
    return wert == kTag || wert == kWoche || wert == kMonat;
}

QString t(const QVariant &v)
{
    return vz::ohneRandBlanks(v.toString());
}

// Pads with a blank and not a zero: 7 becomes " 7", 12 stays "12".
QString zweistellig(int n)
{
    return QString::number(n).rightJustified(2, u' ');
}

// Drops blank entries but leaves the others untrimmed, so a chosen entry still equals the value it
// was built from.
QStringList ohneLeere(const QStringList &liste)
{
    QStringList out;
    for (const QString &s : liste)
        if (!s.trimmed().isEmpty())
            out.append(s);
    return out;
}

} // namespace

// ---- the sort labels and the group rules ----------------------------------

QStringList plan_zeiteintraege()
{
    return {kTag, kWoche, kMonat};
}

// Finds the group rule for a sort label. The fixed labels are tried first, so they win when the
// label for object or cost centre, which the caller supplies, reads the same. An unknown label
// groups by nothing.
PlanGruppenregel plan_orderby(const QString &pcOrderBy, const QString &labObje, const QString &labKost)
{
    const QString l = pcOrderBy.trimmed();
    // Without this exit an empty label would equal a blank `labObje` below and group by object.
    if (l.isEmpty())
        return PlanGruppenregel::Keine;
    static const QList<std::pair<QString, PlanGruppenregel>> feste = {
        {kTag, PlanGruppenregel::Tag},
        {kWoche, PlanGruppenregel::Woche},
        {kMonat, PlanGruppenregel::Monat},
        {u"Mitarbeiter"_s, PlanGruppenregel::Mitarbeiter},
        {u"Team Personen"_s, PlanGruppenregel::TeamPersonen},
        {u"Team Fuhrpark"_s, PlanGruppenregel::TeamFuhrpark},
        {u"Betrieb"_s, PlanGruppenregel::Betrieb},
        {u"Tätigkeit"_s, PlanGruppenregel::Taetigkeit},
        {u"Auftrag"_s, PlanGruppenregel::Auftrag},
        {u"Straße"_s, PlanGruppenregel::Strasse},
        {u"Ort"_s, PlanGruppenregel::Ort},
    };
    for (const auto &[label, regel] : feste)
        if (l == label)
            return regel;
    if (l == labObje.trimmed())
        return PlanGruppenregel::Objekt;
    if (l == labKost.trimmed())
        return PlanGruppenregel::Kostenstelle;
    return PlanGruppenregel::Keine;
}

// Week number with weeks starting on Sunday and week 1 being the one that holds 1 January, so it
// can differ from the ISO week. In 2024 New Year is a Monday, `versatz` is 1: Saturday 6 January
// gives (5 + 1) / 7 + 1 = 1, Sunday 7 January gives (6 + 1) / 7 + 1 = 2. An invalid day gives 0.
int plan_woche(const QDate &tag)
{
    if (!tag.isValid())
        return 0;
    const QDate neujahr(tag.year(), 1, 1);
    const int versatz = neujahr.dayOfWeek() % 7; // Sunday 0
    return (tag.dayOfYear() - 1 + versatz) / 7 + 1;
}

// Reads the group's key and its caption from a print record that is already filled. The field
// names must be spelled as plan_fuellenplan inserts them, since they are looked up by name in the
// record's values.
PlanGruppe plan_gruppe(PlanGruppenregel regel, const RowValues &satz)
{
    auto feld = [&satz](const char *name) { return satz.value(QString::fromLatin1(name)); };
    auto paar = [&](const char *nr, const char *bez) {
        return PlanGruppe{vz::db::trimRight(feld(nr).toString()), vz::db::trimRight(feld(bez).toString())};
    };
    // The three time rules group by the plan's end day. Their key is the full day even for week
    // and month: 3 and 5 June 2024 have the keys "20240603" and "20240605" but share the month
    // caption " 6". A plan without an end day gets eight blanks as key and " 0" as caption.
    const QDate ende = feld("bisplandat").toDate();
    const QString tagKey = ende.isValid() ? ende.toString(u"yyyyMMdd"_s) : QString(8, u' ');
    switch (regel) {
    case PlanGruppenregel::Keine: return {};
    case PlanGruppenregel::Tag: return {tagKey, zweistellig(ende.isValid() ? ende.day() : 0)};
    case PlanGruppenregel::Woche: return {tagKey, zweistellig(plan_woche(ende))};
    case PlanGruppenregel::Monat: return {tagKey, zweistellig(ende.isValid() ? ende.month() : 0)};
    case PlanGruppenregel::Mitarbeiter: return paar("anpers_Nr", "anpers_Name");
    case PlanGruppenregel::TeamPersonen: return paar("teamp_nr", "teamp_bez");
    case PlanGruppenregel::TeamFuhrpark: return paar("teamfm_nr", "teamfm_bez");
    case PlanGruppenregel::Betrieb: return paar("pFirm_nr", "pFirm_bez");
    case PlanGruppenregel::Taetigkeit: return paar("Aart_nr", "Aart_bez");
    case PlanGruppenregel::Auftrag:
        return {vz::db::trimRight(feld("Auft_nr").toString()), glMemofilter(feld("Auft_text").toString())};
    case PlanGruppenregel::Objekt: return paar("Obje_nr", "Obje_bez");
    case PlanGruppenregel::Strasse: return paar("Stra_nr", "Stra_bez");
    case PlanGruppenregel::Ort:
        // The place number is held as a floating value; going through an integer gives "12" with
        // no decimals or exponent.
        return {QString::number(qint64(feld("Orts_nr").toDouble())), vz::db::trimRight(feld("Orts_bez").toString())};
    case PlanGruppenregel::Kostenstelle: return paar("Kost_nr", "Kost_bez");
    }
    return {};
}

// ---- the sort lists ----------------------------------------------------------

PlanSortlisten plan_sortlistenNeu(const QString &sort2value, const QString &sort3value, const QString &wert1,
                                  const QString &wert2)
{
    PlanSortlisten l;
    const QStringList zeit = plan_zeiteintraege();
    // The first list offers everything. The two after it offer the time units only while no
    // earlier choice is one, so a fresh set of lists does not propose day, week or month twice.
    l.liste[0] = ohneLeere(zeit + QStringList{sort2value, sort3value});
    l.liste[1] = ohneLeere(istZeit(wert1) ? QStringList{sort2value} : zeit + QStringList{sort2value});
    l.liste[2] = ohneLeere(istZeit(wert1) || istZeit(wert2) ? QStringList{sort3value} : zeit + QStringList{sort3value});
    l.aktiv = 1;
    return l;
}

PlanSortlisten plan_sortWahl(const PlanSortlisten &vorher, int combo, const QString &sort2value,
                             const QString &sort3value, const QString &wert1, const QString &wert2)
{
    // Starts from the previous lists, so a choice that matches none of the cases below leaves them
    // as they were and only moves `aktiv`.
    PlanSortlisten l = vorher;
    const QStringList zeit = plan_zeiteintraege();
    if (combo == 1) {
        if (istZeit(wert1)) {
            // With a time unit chosen first, both other criteria remain for the second list; the
            // third is settled once the second choice is made.
            l.liste[1] = ohneLeere({sort2value, sort3value});
        } else if (wert1 == sort2value && !wert1.isEmpty()) {
            // The chosen criterion disappears from the later lists. The test for an empty `wert1`
            // in the branch condition keeps an unset choice from matching an unset criterion.
            l.liste[1] = ohneLeere(zeit + QStringList{sort3value});
            l.liste[2] = ohneLeere({sort3value});
        } else if (wert1 == sort3value && !wert1.isEmpty()) {
            l.liste[1] = ohneLeere(zeit + QStringList{sort2value});
            l.liste[2] = ohneLeere({sort2value});
        }
        l.aktiv = 2;
    } else if (combo == 2) {
        // Works out the third list once the second choice is one of the two criteria. With the
        // criteria "Ort" and "Auftrag" and "Ort" chosen second: after "Auftrag" both are used up
        // and only the time units remain; after "Tag" only "Auftrag" remains; otherwise both the
        // time units and "Auftrag" are offered.
        const auto dritte = [&](const QString &andere, const QString &gegenueber) {
            if (wert1 == gegenueber)
                return zeit;
            if (istZeit(wert1))
                return QStringList{andere};
            return zeit + QStringList{andere};
        };
        if (istZeit(wert2))
            l.liste[2] = ohneLeere({sort2value, sort3value});
        else if (wert2 == sort2value && !wert2.isEmpty())
            l.liste[2] = ohneLeere(dritte(sort3value, sort3value));
        else if (wert2 == sort3value && !wert2.isEmpty())
            l.liste[2] = ohneLeere(dritte(sort2value, sort2value));
        l.aktiv = 3;
    } else {
        l.aktiv = 1;
    }
    return l;
}

// ---- the period entries ---------------------------------------------------------

QStringList plan_druckzeitraeume()
{
    // plan_druckzeitraum works with the positions in this list, so a new or moved entry has to be
    // followed by its case numbers. The blank before "nächste Woche" belongs to the entry, which
    // is compared as it stands.
    return {u"Alle"_s,   u"ohne Termin"_s, u"Heute"_s, u"Morgen"_s, u"akt. Woche"_s, u" nächste Woche"_s,
            u"2 Wochen"_s, u"Monat"_s,     u"Jahr"_s};
}

std::optional<PlanZeitraum> plan_druckzeitraum(const QString &eintrag, const QDate &heute)
{
    // Monday of the current week: Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back
    // 1 - 3 = -2 days and a Sunday -6.
    const QDate montag = heute.addDays(1 - heute.dayOfWeek());
    const QStringList e = plan_druckzeitraeume();
    switch (e.indexOf(eintrag)) {
    // "Alle" needs a real end day, because plan_druckbedingung takes an empty one to mean plans
    // without a date; that is exactly what the next case returns.
    case 0: return PlanZeitraum{QDate(), QDate(2099, 12, 31)};
    case 1: return PlanZeitraum{};
    case 2: return PlanZeitraum{heute, heute};
    case 3: return PlanZeitraum{heute.addDays(1), heute.addDays(1)};
    case 4: return PlanZeitraum{montag, montag.addDays(6)};
    case 5: return PlanZeitraum{montag.addDays(7), montag.addDays(7 + 13)};
    case 6: return PlanZeitraum{montag, montag.addDays(13)};
    case 7: return PlanZeitraum{QDate(heute.year(), heute.month(), 1),
                                QDate(heute.year(), heute.month(), heute.daysInMonth())};
    case 8: return PlanZeitraum{QDate(heute.year(), 1, 1), QDate(heute.year(), 12, 31)};
    // An entry that is not in the list has position -1 and ends here, so the caller can tell it
    // from a period with empty days.
    default: return std::nullopt;
    }
}

// ---- the selection condition --------------------------------------------------

namespace {

// Decides whether an upper limit was given at all: null, blank text and the number 0 all count as
// none.
bool leererSchluessel(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().isEmpty();
    return v.toDouble() == 0;
}

QVariant schluessel(const QVariant &v)
{
    return v.typeId() == QMetaType::QString ? QVariant(vz::db::trimRight(v.toString())) : v;
}

// Builds a range that is open at the top when no upper limit is given. From "100" with a blank end
// only asks for `feld` >= "100"; from "100" to "200" asks for both, limits included. A lower limit
// that was never set becomes empty text, so the comparison is still made.
Condition kriterium(const PlanDruckKriterium &k)
{
    Condition c = Condition::ge(k.feld, schluessel(k.von.isValid() ? k.von : QVariant(QString())));
    if (!leererSchluessel(k.bis))
        c = c && Condition::le(k.feld, schluessel(k.bis));
    return c;
}

} // namespace

// Joins the dialog's choices with "and"; a choice that is not made adds nothing, except for the
// end day, which always adds a test. Start and end are tested on different fields, so a plan has
// to lie wholly inside the period.
Condition plan_druckbedingung(const PlanDruckAuswahl &a)
{
    Condition c;
    if (a.von.isValid())
        c = c && Condition::ge(u"vonplandat"_s, a.von);
    c = c && (a.bis.isValid() ? Condition::le(u"bisplandat"_s, a.bis) : Condition::eq(u"bisplandat"_s, QDate()));
    if (a.wer)
        c = c && kriterium(*a.wer);
    if (a.wo)
        c = c && kriterium(*a.wo);
    QList<int> status;
    if (a.geplant)
        status.append(1);
    if (a.zurueckgestellt)
        status.append(7);
    if (a.erledigt)
        status.append(9);
    // The chosen states are joined with "or" in a condition of their own before being added, so
    // the alternatives stay apart from the other tests. Planned and done gives state 1 or 9; with
    // no state chosen, plans of every state pass.
    if (!status.isEmpty()) {
        Condition s = Condition::eq(u"planstatus"_s, status.front());
        for (qsizetype i = 1; i < status.size(); ++i)
            s = s || Condition::eq(u"planstatus"_s, status.at(i));
        c = c && s;
    }
    // Overdue means an end day that is set and lies before `heute`, in any state but 9. A plan
    // that ends today is not yet overdue.
    if (a.nurUeberschritten)
        c = c && Condition::ne(u"bisplandat"_s, QDate()) && Condition::lt(u"bisplandat"_s, a.heute)
            && Condition::ne(u"planstatus"_s, 9);
    return c;
}

// Cuts a direct print key by position: four characters are skipped, the next 20 are the order
// number, the last 6 the plan number. Four characters, "A-17" padded to 20 and "    12" give
// "A-17" with its padding and 12. A key shorter than 6 characters, or a plan part that is no
// number, gives plan 0.
std::optional<PlanDirektdruck> plan_direktdruck(const QString &toRepoSeek)
{
    if (toRepoSeek.trimmed().isEmpty())
        return std::nullopt;
    PlanDirektdruck p;
    p.auft_nr = toRepoSeek.mid(4, 20);
    p.plan_nr = toRepoSeek.size() >= 6 ? toRepoSeek.right(6).trimmed().toInt() : 0;
    return p;
}

Condition plan_direktbedingung(const PlanDirektdruck &plan)
{
    // The order number still carries the padding of its 20 characters, which is removed for the
    // comparison.
    return Condition::eq(u"auft_nr"_s, vz::db::trimRight(plan.auft_nr)) && Condition::eq(u"plan_nr"_s, plan.plan_nr);
}

// Replaces `curPlan` with the plans that meet the condition, leaves it on its first row and
// returns their number. A table missing from the dictionary is answered as an error before
// anything is closed.
vz::db::Result<int> plan_druckplaeneLesen(vz::db::Session &sitzung, const Condition &bedingung)
{
    const auto def = sitzung.tableDef(u"auftplan"_s);
    if (!def)
        return vz::db::makeError(vz::db::errc::Dictionary, u"Die Tabelle auftplan ist nicht vorhanden."_s);
    // The columns are named from the dictionary in its own order, because the same field list
    // describes the new cursor and the two have to agree.
    QStringList felder;
    for (const vz::db::FieldDef &f : def->fields)
        felder.append(u'"' + f.name + u'"');
    vz::db::Query q(u"SELECT "_s + felder.join(u", "_s) + u" FROM {auftplan}"_s);
    if (!bedingung.isTrue()) {
        q.append(u" WHERE "_s);
        q.condition(bedingung, u"auftplan"_s);
    }
    // The record number comes last, so plans equal in day, order and activity still have a fixed
    // order.
    q.append(u" ORDER BY \"plandat\", \"auft_nr\", \"aart_nr\", \"vz_recno\""_s);
    // The alias is reused for every run, so the cursor of an earlier run is closed before the new
    // one takes its name.
    sitzung.close(u"curPlan"_s);
    auto c = sitzung.createCursorFromQuery(u"curPlan"_s, q, def->fields);
    if (!c)
        return c.error();
    auto n = (*c)->count();
    if (!n)
        return n.error();
    if (vz::db::Status st = (*c)->first(); !st)
        return st.error();
    return int(*n);
}

// ---- the texts of a print record -------------------------------------------------

QString plan_mengentext(double menge)
{
    // German notation with two decimals and grouped thousands: 1234.5 gives "1.234,50".
    return QLocale(QLocale::German, QLocale::Germany).toString(vz::runden(menge, 2), 'f', 2);
}

QString plan_materialzeile(double menge, const QString &einheit, const QString &bez, const QString &arti_nr)
{
    const QString m = plan_mengentext(menge);
    // Fewer tabs follow a longer quantity so that the units line up: "3,00" has 4 characters and
    // gets three tabs, "12.345,00" has 9 and gets two, "123.456,00" has 10 and gets one.
    QString z = m + QString(m.size() > 9 ? 1 : m.size() > 4 ? 2 : 3, u'\t');
    z += vz::db::trimRight(einheit) + u" \t"_s + vz::ohneRandBlanks(bez) + u" \t"_s;
    // An article without a number prints no empty bracket.
    if (!vz::ohneRandBlanks(arti_nr).isEmpty())
        z += u"(Nr.: "_s + vz::ohneRandBlanks(arti_nr) + u" )"_s;
    return z + u'\r';
}

PlanListe plan_taetigkeiten(const QString &aartmemo,
                            const std::function<std::optional<QString>(const QString &aart_nr)> &name)
{
    // Builds the printed lines and the barcode lines side by side, so both hold the same
    // activities in the same order. Number "12" with the name "Reinigung" adds "12 Reinigung" to
    // the text and "*T12*" to the barcodes, each ended by CR. The look-up `name` comes from the
    // caller, and a number it does not know appears in neither.
    PlanListe l;
    QString memo = aartmemo;
    // Brings all line ends to a single CR, so the split below works for memos with CR, LF or both.
    memo.replace(u"\r\n"_s, u"\r"_s).replace(u'\n', u'\r');
    for (const QString &zeile : memo.split(u'\r')) {
        if (zeile.trimmed().isEmpty())
            continue;
        // The last argument makes `leftJustified` cut as well as pad, so the look-up receives
        // exactly 10 characters.
        const QString nr = zeile.leftJustified(10, u' ', true);
        const std::optional<QString> n = name(nr);
        if (!n)
            continue;
        l.text += vz::ohneRandBlanks(nr) + u' ' + vz::ohneRandBlanks(*n) + u'\r';
        l.barcodes += u"*T"_s + vz::ohneRandBlanks(nr) + u"*\r"_s;
    }
    return l;
}

// Makes the member list of a team and its barcodes from lines cut or padded to `breite`. The text
// keeps the padding while the barcode goes without it. `praefix` brings the opening "*" and the
// closing one is added here: "4711" with "*P" gives "*P4711*".
PlanListe plan_teamliste(const QString &mitglieder, int breite, const QString &praefix)
{
    PlanListe l;
    for (const QString &zeile : mitglieder.split(u'\r')) {
        if (zeile.isEmpty())
            continue;
        const QString nr = zeile.left(breite).leftJustified(breite, u' ');
        l.text += nr + u'\r';
        l.barcodes += praefix + vz::ohneRandBlanks(nr) + u"*\r"_s;
    }
    return l;
}

// The pair holds `name1` first, but the print puts `name2` in front: ("Meier", "Anna") gives "Anna
// Meier". Without a person four dashes are printed.
QString plan_personname(const std::optional<std::pair<QString, QString>> &name1name2)
{
    if (!name1name2)
        return u"----"_s;
    return vz::ohneRandBlanks(name1name2->second) + u' ' + vz::ohneRandBlanks(name1name2->first);
}

QString plan_plz(const QVariant &plz)
{
    // The postcode is held as a number, so leading zeros are restored here: 1067 gives "01067". A
    // missing value becomes "00000".
    const qint64 n = plz.isNull() ? 0 : qint64(plz.toDouble());
    return QString::number(n).rightJustified(5, u'0');
}

// ---- the attachments ------------------------------------------------------------

QString plan_anlagenDateiname(const QString &bez)
{
    // Reduces a stored name to a plain file name, because entpacken joins it to its work folder
    // and a path would lead elsewhere. Backslashes are turned first so that one cut handles both
    // kinds of path.
    QString n = bez;
    n.replace(u'\\', u'/');
    n = n.section(u'/', -1);
    // A drive can remain without any slash: "C:foto.zip" would lose only its colon below and end
    // up as "Cfoto.zip".
    if (n.size() >= 2 && n.at(1) == u':')
        n = n.mid(2);
    QString rein;
    for (const QChar c : n)
        if (c.unicode() >= 32 && c != u':' && c != u'*' && c != u'?' && c != u'"' && c != u'<' && c != u'>'
            && c != u'|')
            rein += c;
    rein = rein.trimmed();
    // Nothing left, "." and ".." cannot name a file, so the archive gets a fixed name.
    if (rein.isEmpty() || rein == u"."_s || rein == u".."_s)
        return u"anlagen.zip"_s;
    return rein;
}

PlanAnlagen::PlanAnlagen(QString tempOrdner) : m_temp(std::move(tempOrdner)) {}

// Deletes whatever folders are still on the list, so the paths handed out by entpacken end with
// this object.
PlanAnlagen::~PlanAnlagen()
{
    aufraeumen();
}

// Writes the archive into a new folder of its own, unpacks it there and returns the path of one
// picture, or an empty path when a step fails or no picture is found. Failures to create the
// folder or write the archive are reported to the user here; the caller only sees the empty path.
QString PlanAnlagen::entpacken(const QString &bez, const QByteArray &inhalt)
{
    const QString datei = plan_anlagenDateiname(bez);
    // the work folder: the name up to its first full stop, letters, digits, "-" and "_" only
    QString stamm = datei.section(u'.', 0, 0);
    stamm.remove(QRegularExpression(u"[^A-Za-z0-9_-]"_s));
    if (stamm.isEmpty())
        stamm = u"anlagen"_s;
    // Qt replaces the "XXXXXX" with random characters, so two archives of the same name get
    // separate folders. The stem is limited to 40 characters to keep the path short.
    QTemporaryDir ordner(QDir(m_temp).filePath(stamm.left(40) + u"-XXXXXX"_s));
    if (!ordner.isValid()) {
        glFehler(u"Im temporären Ordner %1 kann nichts angelegt werden."_s.arg(m_temp));
        return {};
    }
    // The folder has to outlast this function, since the returned path points into it. It is put
    // on the list at once, so aufraeumen also finds it when a later step fails.
    ordner.setAutoRemove(false);
    m_ordner.append(ordner.path());
    const QDir arbeit(ordner.path());
    // the archive beside the folder its pictures are unpacked into
    const QString archiv = arbeit.filePath(datei);
    QFile f(archiv);
    // A short write or a failing flush, as on a full disk, is caught here before an incomplete
    // archive is unpacked.
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.flush()) {
        glFehler(u"Das Archiv der Anlagen %1 kann nicht geschrieben werden."_s.arg(archiv));
        return {};
    }
    f.close();
    const QString bilder = arbeit.filePath(u"bilder"_s);
    if (!glUnZip(archiv, bilder))
        return {};
    QStringList treffer;
    // Looks only at the top level of the unpacked folder and ignores case in the ending; names
    // sorted, the last one is taken. From "a.jpg", "b.JPG" and "c.png" that is "b.JPG".
    for (const QString &n : QDir(bilder).entryList(QDir::Files, QDir::Name))
        if (n.endsWith(u".jpg"_s, Qt::CaseInsensitive))
            treffer.append(n);
    return treffer.isEmpty() ? QString() : QDir(bilder).filePath(treffer.last());
}

void PlanAnlagen::aufraeumen()
{
    for (const QString &o : std::as_const(m_ordner))
        QDir(o).removeRecursively();
    // Clearing the list makes a second call harmless, such as the one from the destructor after an
    // explicit clean-up.
    m_ordner.clear();
}

// ---- the print records --------------------------------------------------------

QString plan_druckvariablenfelder()
{
    return u"grup1_text C (50),grup2_text C (50),grup3_text C (50),VonDatum D,BisDatum D"_s;
}

QString plan_druckfelder()
{
    // The names must match those that plan_fuellenplan sets. The three `grup` numbers also form
    // the index `curdruck_1`, so a change of their names has to be carried over there.
    return u"grup1_nr C (20),grup1_bez C (100),grup2_nr C (20),grup2_bez C (100),grup3_nr C (20),"
           "grup3_bez C (100),Auft_nr C (20),Plan_nr N (10,0),Plandat D,Planvonuhr C (5),Planbisuhr C (5),"
           "vonplandat D,bisplandat D,plananzstd B (2),Plan_text M,planstatus N (1,0),pFirm_nr C (10),"
           "pFirm_bez C (30),Orts_nr I,Orts_bez C (30),Stra_nr C (10),Stra_bez C (50),Obje_nr C (20),"
           "Obje_bez C (50),Kost_nr C (20),Kost_bez C (50),Eort M,Aart_nr C (10),Aart_bez C (100),"
           "aart_grup C (20),aart_grupbez C (50),satzart C (1),fuma_nr C (20),fuma_bez C (150),teamp_nr C (10),"
           "teamp_bez C (50),teamP M,barcodep M,teamfm_nr C (10),teamfm_bez C (50),teamfm M,barcodefm M,"
           "wichtig I,material M,taetigkeiten M,barcodeaart M,anpers_Nr C (10),anpers_Name C (50),"
           "ePersPlanbg B (6),eFuhrPlanbg B (6),eMasPlanbg B (6),eMatPlanbg B (6),eFrePlanbg B (6),"
           "eFesPlanbg B (6),Datum D,dauer L,extern L,Auft_text M,Firm_nr C (10),Firm_bez C (30),"
           "User_nr C (10),User_Name C (50),User_TEl C (30),Uhst_nr C (20),Uhst_bez C (50),Ehst_nr C (20),"
           "Ehst_bez C (50),ansprech C (50),akz C (20),auge_nr C (10),auge_name1 C (50),auge_name2 C (50),"
           "auge_name3 C (50),auge_strasse C (50),auge_plz C (5),auge_ort C (50),auge_ansprech1 C (50),"
           "auge_ansprech2 C (50),auge_bem M,auge_Tel1 C (20),auge_Tel2 C (20),auge_Tel3 C (20),"
           "angekopf_nr I,AUser_nr C (10),AUser_Name C (50),AUser_Tel C (30),aDatum D,aWunschDat D,"
           "aFertigDat D,anfrage_nr I,aEilAuftrag L,aEilbem C (100),bild M,anhang C (254)"_s;
}

namespace {

// The first row of a query as name -> value; empty when it finds none.
vz::db::Result<RowValues> ersteZeile(vz::db::Session &s, const vz::db::Query &q)
{
    auto r = s.query(q);
    if (!r)
        return r.error();
    RowValues z;
    if (!r->rows.isEmpty())
        for (int i = 0; i < r->fields.size(); ++i)
            z.insert(r->fields.at(i).name, r->rows.front().at(i));
    return z;
}

// The tables the name look-ups seek in, opened in the session where they are
// not open yet (and closed again after the run).
class Nachschlagetabellen {
public:
    explicit Nachschlagetabellen(vz::db::Session &s) : m_s(s) {}
    ~Nachschlagetabellen()
    {
        // Closes only what oeffnen itself opened, including the tables opened before a failure;
        // those the caller already had open stay open.
        for (const QString &a : std::as_const(m_geoeffnet))
            m_s.close(a);
    }
    vz::db::Status oeffnen()
    {
        for (const char *t : {"firm", "gluser", "obje", "aart", "tepekopf", "tefmkopf", "hhst", "fuma", "ortsteil",
                              "strasse", "kost"}) {
            const QString name = QString::fromLatin1(t);
            if (m_s.cursor(name))
                continue;
            auto c = m_s.use(name, name);
            if (!c)
                return c.error();
            m_geoeffnet.append(name);
        }
        return {};
    }

private:
    vz::db::Session &m_s;
    QStringList m_geoeffnet;
};

} // namespace

// Fills `curDruckenVariablen` with one row for the heading and `curDrucken` with one record per
// plan of `curPlan`. For each plan it first reads the related rows, then sets the fields, derives
// the groups from them and adds lists, picture and material before appending. An error of a
// statement or a cursor ends the run at once and is returned, while related rows that are simply
// absent only leave their fields empty.
vz::db::Status plan_fuellenplan(vz::db::Session &s, const PlanDrucklauf &lauf, PlanAnlagen &anlagen)
{
    vz::db::Cursor *plaene = s.cursor(u"curPlan"_s);
    if (!plaene)
        return vz::db::makeError(vz::db::errc::Dictionary, u"Der Arbeitsbereich curPlan ist nicht geöffnet."_s);
    // Both cursors are rebuilt for each run, so the records of an earlier print cannot mix with
    // the new ones.
    s.close(u"curDruckenVariablen"_s);
    s.close(u"curDrucken"_s);
    auto variablen = s.createCursor(u"curDruckenVariablen"_s, plan_druckvariablenfelder());
    if (!variablen)
        return variablen.error();
    if (vz::db::Status st = (*variablen)->append({{u"grup1_text"_s, lauf.sort[0]},
                                                   {u"grup2_text"_s, lauf.sort[1]},
                                                   {u"grup3_text"_s, lauf.sort[2]},
                                                   {u"VonDatum"_s, lauf.vonDatum},
                                                   {u"BisDatum"_s, lauf.bisDatum}});
        !st)
        return st;
    auto drucken = s.createCursor(u"curDrucken"_s, plan_druckfelder(),
                                  {{u"curdruck_1"_s, u"grup1_nr+grup2_nr+grup3_nr"_s}});
    if (!drucken)
        return drucken.error();
    vz::db::Cursor &d = **drucken;

    // The name look-ups below take no session, so their tables are opened here and the session is
    // made the current one. The scope is declared after the tables and so ends before they are
    // closed.
    Nachschlagetabellen tabellen(s);
    if (vz::db::Status st = tabellen.oeffnen(); !st)
        return st;
    vz::db::CurrentSessionScope eigene(s);

    PlanGruppenregel regeln[3];
    for (int i = 0; i < 3; ++i)
        regeln[i] = plan_orderby(lauf.sort[i], lauf.labObje, lauf.labKost);

    QHash<QString, std::optional<QString>> taetigkeitsnamen;
    // Remembers each activity name for the whole run, since the same numbers recur from plan to
    // plan. Numbers without a name are remembered too, so they are not asked for again.
    const auto aartName = [&](const QString &nr) -> std::optional<QString> {
        const auto it = taetigkeitsnamen.constFind(nr);
        if (it != taetigkeitsnamen.constEnd())
            return *it;
        std::optional<QString> name;
        auto r = s.query(vz::db::Query(u"SELECT \"bez\" FROM {aart} WHERE \"aart_nr\" = ?"_s,
                                       {vz::db::trimRight(nr)}));
        if (r && !r->rows.isEmpty())
            name = r->rows.front().front().toString();
        taetigkeitsnamen.insert(nr, name);
        return name;
    };

    if (vz::db::Status st = plaene->first(); !st)
        return st;
    while (plaene->onRow()) {
        const vz::db::Cursor &p = *plaene;
        const QString auftNr = vz::db::trimRight(p.text("auft_nr"));
        const int planNr = int(p.number("plan_nr"));

        // the order, when it is not closed, and its ordering party
        auto auftrag = ersteZeile(s, vz::db::Query(u"SELECT \"datum\", \"kz\", \"typ\", \"auft_text\", \"firm_nr\", "
                                                   "\"user_nr\", \"uhst_nr\", \"ehst_nr\", \"ansprech\", \"akz\", "
                                                   "\"kund_nr\", \"abam_nr\", \"angekopf_nr\", \"anfrage_nr\", "
                                                   "\"fuma_nr\", \"satzart\" FROM {auftkopf} WHERE \"auft_nr\" = ? "
                                                   "AND \"anzeige\" <> '9'"_s,
                                                   {auftNr}));
        if (!auftrag)
            return auftrag.error();
        const RowValues &a = *auftrag;
        // A plan whose order is closed or gone is still printed; its order fields stay empty,
        // because the query then yields no values.
        const bool mitAuftrag = !a.isEmpty();
        const bool extern_ = mitAuftrag && a.value(u"typ"_s).toBool();
        RowValues partei;
        if (mitAuftrag) {
            // The ordering party comes from `kund` for an external order and from `abam`
            // otherwise. Both statements rename their columns to the same names, so the fields
            // below are filled without asking which table it was; `name3`, `ansprech2` and
            // `bemerkung` exist only for `kund` and stay empty for the other.
            auto pz = extern_
                ? ersteZeile(s, vz::db::Query(u"SELECT \"kund_nr\" AS \"nr\", \"name1\", \"name2\", \"name3\", "
                                              "\"strasse\", \"plz\", \"ort\", \"ansprech1\", \"ansprech2\", "
                                              "\"bemerkung\", \"tel1\", \"tel2\", \"tel3\" FROM {kund} "
                                              "WHERE \"kund_nr\" = ?"_s,
                                              {vz::db::trimRight(a.value(u"kund_nr"_s).toString())}))
                : ersteZeile(s, vz::db::Query(u"SELECT \"abam_nr\" AS \"nr\", \"bez\" AS \"name1\", \"bez2\" AS "
                                              "\"name2\", \"strasse\", \"plz\", \"ort\", \"ansprech\" AS "
                                              "\"ansprech1\", \"tel1\", \"tel2\", \"tel3\" FROM {abam} "
                                              "WHERE \"abam_nr\" = ?"_s,
                                              {vz::db::trimRight(a.value(u"abam_nr"_s).toString())}));
            if (!pz)
                return pz.error();
            partei = *pz;
        }
        // the plan's request
        RowValues anfrage;
        if (const qint64 nr = qint64(p.number("anfrage_nr")); nr != 0) {
            auto az = ersteZeile(s, vz::db::Query(u"SELECT \"auser_nr\", \"auser_name\", \"datum\", \"wunschdat\", "
                                                  "\"fertigdat\", \"eilauftrag\", \"eilbem\" FROM {auft} "
                                                  "WHERE \"anfrage_nr\" = ?"_s,
                                                  {nr}));
            if (!az)
                return az.error();
            anfrage = *az;
        }
        // the responsible person
        std::optional<std::pair<QString, QString>> person;
        if (const QString pers = vz::db::trimRight(p.text("anpers_nr")); !pers.isEmpty()) {
            auto pz = ersteZeile(s, vz::db::Query(u"SELECT \"name1\", \"name2\" FROM {pers} WHERE \"pers_nr\" = ?"_s,
                                                  {pers}));
            if (!pz)
                return pz.error();
            // Without a row `person` stays unset, and plan_personname prints its dashes instead of
            // two empty names.
            if (!pz->isEmpty())
                person = std::pair{pz->value(u"name1"_s).toString(), pz->value(u"name2"_s).toString()};
        }
        // the activity group
        QString grupBez;
        if (const QString g = vz::db::trimRight(p.text("tgrup_nr")); !g.isEmpty()) {
            auto gz = ersteZeile(s, vz::db::Query(u"SELECT \"bez\" FROM {grup} WHERE \"typ\" = 'T' AND "
                                                  "\"grup_nr\" = ?"_s,
                                                  {g}));
            if (!gz)
                return gz.error();
            grupBez = gz->value(u"bez"_s).toString();
        }

        RowValues r;
        // All fields of the record go through `r`, and nothing reaches the cursor until the one
        // append at the end. The three readers after this give an empty value for a missing row or
        // column, so the conversions behind them yield empty text, 0, false or an empty date.
        auto setzen = [&r](const char *feld, const QVariant &wert) { r.insert(QString::fromLatin1(feld), wert); };
        auto ausAuftrag = [&](const char *feld) { return mitAuftrag ? a.value(QString::fromLatin1(feld)) : QVariant(); };
        auto ausPartei = [&](const char *feld) { return partei.value(QString::fromLatin1(feld)); };
        auto ausAnfrage = [&](const char *feld) { return anfrage.value(QString::fromLatin1(feld)); };

        setzen("Auft_nr", p.text("auft_nr"));
        setzen("Plan_nr", planNr);
        setzen("Plandat", p.date("plandat"));
        setzen("Planvonuhr", p.text("planvonuhr"));
        setzen("Planbisuhr", p.text("planbisuhr"));
        setzen("vonplandat", p.date("vonplandat"));
        setzen("bisplandat", p.date("bisplandat"));
        setzen("plananzstd", p.number("plananzstd"));
        setzen("Plan_text", p.text("text"));
        setzen("planstatus", p.number("planstatus"));
        // The pattern for the names from here on: the number is trimmed and looked up only when
        // something is left, so a plan without it gets an empty name.
        const QString firm = vz::db::trimRight(p.text("firm_nr"));
        setzen("pFirm_nr", firm);
        setzen("pFirm_bez", firm.isEmpty() ? QString() : bhFirmbez(firm));
        const double orts = p.number("orts_nr");
        setzen("Orts_nr", orts);
        setzen("Orts_bez", orts != 0 ? bhOrtsbez(orts) : QString());
        const QString stra = vz::db::trimRight(p.text("stra_nr"));
        setzen("Stra_nr", stra);
        setzen("Stra_bez", stra.isEmpty() ? QString() : bhStrabez(stra));
        const QString obje = vz::db::trimRight(p.text("obje_nr"));
        setzen("Obje_nr", obje);
        setzen("Obje_bez", obje.isEmpty() ? QString() : bhObjebez(obje));
        const QString kost = vz::db::trimRight(p.text("kost_nr"));
        setzen("Kost_nr", kost);
        setzen("Kost_bez", kost.isEmpty() ? QString() : bhKostbez(kost));
        setzen("Eort", p.text("einsatzort"));
        const QString aart = vz::db::trimRight(p.text("aart_nr"));
        setzen("Aart_nr", aart);
        setzen("Aart_bez", aart.isEmpty() ? QString() : bhAartbez(aart));
        setzen("aart_grup", p.text("tgrup_nr"));
        setzen("aart_grupbez", grupBez);
        const QString satzart = vz::db::trimRight(p.text("satzart"));
        const QString fuma = vz::db::trimRight(p.text("fuma_nr"));
        setzen("satzart", satzart);
        setzen("fuma_nr", fuma);
        QString fumaBez;
        // The plan's own vehicle comes first. Only when it has none is the name taken from the
        // order's vehicle, with the order's `satzart`, because the look-up needs both parts from
        // the same row; `fuma_nr` stays empty then.
        if (!fuma.isEmpty())
            fumaBez = bhFumabez(satzart, fuma);
        else if (mitAuftrag && !t(a.value(u"fuma_nr"_s)).isEmpty())
            fumaBez = bhFumabez(t(a.value(u"satzart"_s)), t(a.value(u"fuma_nr"_s)));
        setzen("fuma_bez", fumaBez);
        const QString teamp = vz::db::trimRight(p.text("teamp_nr"));
        setzen("teamp_nr", teamp);
        setzen("teamp_bez", teamp.isEmpty() ? QString() : bhTepebez(teamp));
        const QString teamfm = vz::db::trimRight(p.text("teamfm_nr"));
        setzen("teamfm_nr", teamfm);
        setzen("teamfm_bez", teamfm.isEmpty() ? QString() : bhTefmbez(teamfm));
        setzen("wichtig", p.number("wichtig"));
        const QString anpers = vz::db::trimRight(p.text("anpers_nr"));
        setzen("anpers_Nr", anpers);
        setzen("anpers_Name", plan_personname(person));
        setzen("ePersPlanbg", p.number("epersplanbg"));
        setzen("eFuhrPlanbg", p.number("efuhrplanbg"));
        setzen("eMasPlanbg", p.number("emasplanbg"));
        setzen("eMatPlanbg", p.number("ematplanbg"));
        setzen("eFrePlanbg", p.number("efreplanbg"));
        setzen("eFesPlanbg", p.number("efesplanbg"));
        setzen("Datum", ausAuftrag("datum").toDate());
        setzen("dauer", ausAuftrag("kz").toBool());
        setzen("extern", extern_);
        setzen("Auft_text", ausAuftrag("auft_text").toString());
        const QString auftFirm = t(ausAuftrag("firm_nr"));
        setzen("Firm_nr", auftFirm);
        setzen("Firm_bez", auftFirm.isEmpty() ? QString() : bhFirmbez(auftFirm));
        const QString user = t(ausAuftrag("user_nr"));
        setzen("User_nr", user);
        QString userTel;
        if (!user.isEmpty()) {
            setzen("User_Name", bhUserbez(user));
            // The phone number is read from the row on which `gluser` stands after bhUserbez, so
            // this has to follow that call with no other look-up in `gluser` between them.
            if (const vz::db::Cursor *g = s.cursor(u"gluser"_s); g && g->onRow())
                userTel = g->text("tel1");
        }
        setzen("User_TEl", userTel);
        const QString uhst = t(ausAuftrag("uhst_nr"));
        setzen("Uhst_nr", mitAuftrag ? ausAuftrag("uhst_nr") : QVariant());
        QString uhstBez;
        if (!uhst.isEmpty()) {
            // The number is looked up under "U" first and, if that gives no name, under "B". The
            // same pattern follows for `Ehst_nr` with "E" and then "A".
            uhstBez = bhhhstbez(u"U"_s, uhst);
            if (uhstBez.trimmed().isEmpty())
                uhstBez = bhhhstbez(u"B"_s, uhst);
        }
        setzen("Uhst_bez", uhstBez);
        const QString ehst = t(ausAuftrag("ehst_nr"));
        setzen("Ehst_nr", mitAuftrag ? ausAuftrag("ehst_nr") : QVariant());
        QString ehstBez;
        if (!ehst.isEmpty()) {
            ehstBez = bhhhstbez(u"E"_s, ehst);
            if (ehstBez.trimmed().isEmpty())
                ehstBez = bhhhstbez(u"A"_s, ehst);
        }
        setzen("Ehst_bez", ehstBez);
        setzen("ansprech", ausAuftrag("ansprech").toString());
        setzen("akz", ausAuftrag("akz").toString());
        // The number comes from the order and not from the party's row, so it is printed even when
        // that row does not exist.
        setzen("auge_nr", t(extern_ ? ausAuftrag("kund_nr") : ausAuftrag("abam_nr")));
        setzen("auge_name1", ausPartei("name1").toString());
        setzen("auge_name2", ausPartei("name2").toString());
        setzen("auge_name3", ausPartei("name3").toString());
        setzen("auge_strasse", ausPartei("strasse").toString());
        setzen("auge_plz", plan_plz(ausPartei("plz")));
        setzen("auge_ort", ausPartei("ort").toString());
        setzen("auge_ansprech1", ausPartei("ansprech1").toString());
        setzen("auge_ansprech2", ausPartei("ansprech2").toString());
        setzen("auge_bem", ausPartei("bemerkung").toString());
        setzen("auge_Tel1", ausPartei("tel1").toString());
        setzen("auge_Tel2", ausPartei("tel2").toString());
        setzen("auge_Tel3", ausPartei("tel3").toString());
        setzen("angekopf_nr", ausAuftrag("angekopf_nr").toDouble());
        setzen("AUser_nr", ausAnfrage("auser_nr").toString());
        setzen("AUser_Name", ausAnfrage("auser_name").toString());
        setzen("AUser_Tel", QString());
        setzen("aDatum", ausAnfrage("datum").toDate());
        setzen("aWunschDat", ausAnfrage("wunschdat").toDate());
        setzen("aFertigDat", ausAnfrage("fertigdat").toDate());
        setzen("anfrage_nr", ausAuftrag("anfrage_nr").toDouble());
        setzen("aEilAuftrag", ausAnfrage("eilauftrag").toBool());
        setzen("aEilbem", ausAnfrage("eilbem").toString());

        // the groups
        for (int i = 0; i < 3; ++i) {
            // The rules read from `r`, so this has to come after the fields above are set. Index 0
            // fills `grup1_nr` and `grup1_bez`; a sort label without a rule leaves both empty.
            const PlanGruppe g = plan_gruppe(regeln[i], r);
            const QByteArray n = QByteArray("grup") + QByteArray::number(i + 1);
            setzen((n + "_nr").constData(), g.nr);
            setzen((n + "_bez").constData(), g.bez);
        }

        // activities, teams
        const PlanListe taetigkeiten = plan_taetigkeiten(p.text("aartmemo"), aartName);
        setzen("taetigkeiten", taetigkeiten.text);
        setzen("barcodeaart", taetigkeiten.barcodes);
        // The members are read with the width of their numbers, 10 for persons and 20 for
        // vehicles, and the barcode letter tells the two apart. A plan without a team gets empty
        // lists without a look-up.
        const PlanListe personen =
            teamp.isEmpty() ? PlanListe{} : plan_teamliste(bhTeamErmitteln(u"PERS"_s, teamp), 10, u"*P"_s);
        setzen("teamP", personen.text);
        setzen("barcodep", personen.barcodes);
        const PlanListe fahrzeuge =
            teamfm.isEmpty() ? PlanListe{} : plan_teamliste(bhTeamErmitteln(u"FUMA"_s, teamfm), 20, u"*F"_s);
        setzen("teamfm", fahrzeuge.text);
        setzen("barcodefm", fahrzeuge.barcodes);

        // a picture of the attachments
        auto anlage = ersteZeile(s, vz::db::Query(u"SELECT \"bez\", \"anlagen\" FROM {auftanla} WHERE \"auft_nr\" = ? "
                                                  "AND \"plan_nr\" = ?"_s,
                                                  {auftNr, planNr}));
        if (!anlage)
            return anlage.error();
        QString anhang;
        // The record holds only the path of the picture. It stays valid until `anlagen` is cleared
        // or destroyed, so the caller has to print before that. A plan whose archive gives no
        // picture is printed without one.
        if (!anlage->isEmpty())
            anhang = anlagen.entpacken(anlage->value(u"bez"_s).toString(), anlage->value(u"anlagen"_s).toByteArray());
        setzen("anhang", anhang);

        // the planned material
        auto material = s.query(vz::db::Query(u"SELECT \"menge\", \"einheit\", \"bez\", \"arti_nr\" FROM {auftplar} "
                                              "WHERE \"auft_nr\" = ? AND \"plan_nr\" = ? ORDER BY \"posnr\""_s,
                                              {auftNr, planNr}));
        if (!material)
            return material.error();
        QString zeilen;
        // Each line already ends with its own CR, so the lines are simply joined in the order of
        // their positions.
        for (const QList<QVariant> &m : material->rows)
            zeilen += plan_materialzeile(m.at(0).toDouble(), bheinheit(m.at(1).toDouble()), m.at(2).toString(),
                                         m.at(3).toString());
        setzen("material", zeilen);

        if (vz::db::Status st = d.append(r); !st)
            return st;
        // The next plan is fetched only after the record is appended, since `p` reads straight
        // from the current row of `curPlan`.
        if (vz::db::Status st = plaene->skip(); !st)
            return st;
    }
    // The records were appended in the order of `curPlan`. Only now is the group order switched
    // on, and `first` then moves to the first record by group keys, where the caller finds the
    // cursor.
    if (vz::db::Status st = d.setOrder(u"curdruck_1"_s); !st)
        return st;
    return d.first();
}

