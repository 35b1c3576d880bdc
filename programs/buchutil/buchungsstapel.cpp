/*
 * Derives the list of batches from the records that carry a batch number. The kind's letter picks
 * a fixed source description, and one shared loop reads its rows, filters them, drops repeats and
 * builds the display columns. The query's order decides which record names a batch; the final sort
 * only orders the finished list.
 */
#include "programs/buchutil/buchungsstapel.h"

#include "platform/db/query.h"
#include "platform/db/session.h"

#include <QSet>

#include <algorithm>

namespace vz::buch {

namespace {

// The value of a batch number held as text: its leading digits (after
// blanks and a sign), 0 when there are none.
qint64 nummernwert(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool minus = false;
    // One sign at most is taken and digits must follow it directly: "-12a" gives -12, while "- 5"
    // and "A7" give 0.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        minus = t[i++] == u'-';
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give wrong
    // values, hence the limit to ASCII.
    qint64 wert = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
        wert = wert * 10 + (t[i].unicode() - u'0');
    return minus ? -wert : wert;
}

struct Quelle {
    // Has to return the batch number as its first column and the name as its second, because the
    // rows are read by position.
    const char *sql;
    bool zahl;        // the number column is a number (P, X)
    bool nachWert;    // one batch per numeric value (R)
    const char *name; // a fixed name (K), else the record's
    // Decides by the record's name whether it counts; null lets every record through.
    bool (*passt)(const QString &bez);
};

const Quelle *quelle(const QString &art)
{
    static const Quelle r{"SELECT \"stap_nr\", \"stap_bez\" FROM {auftrech} WHERE \"stap_nr\" <> '' "
                          "ORDER BY \"auft_nr\", \"disp_nr\", \"vz_recno\"",
                          false, true, nullptr, nullptr};
    static const Quelle m{"SELECT \"stap_nr\", \"stap_bez\" FROM {liefkopf} WHERE \"stap_nr\" <> '' "
                          "ORDER BY \"liefkopf_nr\", \"vz_recno\"",
                          false, false, nullptr, nullptr};
    static const Quelle p{"SELECT \"int_stap_nr\", \"int_stap_bez\" FROM {rechkonr} WHERE \"int_stap_nr\" <> 0 "
                          "ORDER BY \"rgnr\", \"vz_recno\"",
                          true, false, nullptr,
                          [](const QString &bez) { return bez.contains(QLatin1String("Ausgangs-Rg")); }};
    static const Quelle x{"SELECT \"int_stap_nr\", \"int_stap_bez\" FROM {rechkonr} WHERE \"int_stap_nr\" <> 0 "
                          "ORDER BY \"rgnr\", \"vz_recno\"",
                          true, false, nullptr, [](const QString &bez) {
                              // Trailing blanks are removed first, as a padded name would
                              // otherwise fail the test on its ending.
                              QString t = bez;
                              while (t.endsWith(u' '))
                                  t.chop(1);
                              return t.endsWith(QLatin1String("Ausgang Externe RG"));
                          }};
    // The empty second column keeps the row shape of the other sources; the fixed name replaces
    // it.
    static const Quelle k{"SELECT \"stap_nr\", '' FROM {auftdisp} WHERE \"stap_nr\" <> '' "
                          "ORDER BY \"auft_nr\", \"disp_nr\", \"vz_recno\"",
                          false, false, "Stapel", nullptr};
    if (art == QLatin1String("R"))
        return &r;
    if (art == QLatin1String("M"))
        return &m;
    if (art == QLatin1String("P"))
        return &p;
    if (art == QLatin1String("X"))
        return &x;
    if (art == QLatin1String("K"))
        return &k;
    return nullptr;
}

} // namespace

bool stapelartBekannt(const QString &art)
{
    return quelle(art) != nullptr;
}

vz::db::Result<QList<Buchungsstapel>> buchungsstapelLesen(vz::db::Session &sitzung, const QString &art)
{
    const Quelle *q = quelle(art);
    // An unknown kind gives an empty list, not an error; stapelartBekannt tells it apart from a
    // kind without batches.
    if (!q)
        return QList<Buchungsstapel>();
    auto r = sitzung.query(vz::db::Query(QString::fromLatin1(q->sql)));
    if (!r)
        return r.error();
    // Keeps the sort values beside the row to be returned; they are dropped when the result is
    // copied out.
    struct Eintrag {
        Buchungsstapel stapel;
        qint64 wert = 0;
        QString text;
    };
    QList<Eintrag> liste;
    QSet<QString> gesehen;
    for (const QList<QVariant> &z : std::as_const(r->rows)) {
        const QString bez = z.value(1).toString();
        // Skipped before the number is marked as seen, so that a rejected record neither hides nor
        // names a batch that a later one belongs to.
        if (q->passt && !q->passt(bez))
            continue;
        Eintrag e;
        if (q->zahl) {
            e.wert = z.value(0).toLongLong();
            // 123 becomes "00000123", and the two blanks fill the column to ten characters.
            e.text = QStringLiteral("%1").arg(e.wert, 8, 10, QLatin1Char('0'));
            e.stapel.nr = e.text + QStringLiteral("  ");
        } else {
            e.text = z.value(0).toString();
            while (e.text.endsWith(u' '))
                e.text.chop(1);
            e.wert = nummernwert(e.text);
            // The last argument also cuts longer text to ten characters, while e.text keeps its
            // full length for comparing and sorting.
            e.stapel.nr = e.text.leftJustified(10, u' ', true);
        }
        // For "R", "7" and "007" both give the key "7" and the second is dropped; for "M" and "K"
        // they stay two batches.
        const QString schluessel = q->nachWert || q->zahl ? QString::number(e.wert) : e.text;
        if (gesehen.contains(schluessel))
            continue;
        gesehen.insert(schluessel);
        e.stapel.bez = q->name ? QString::fromLatin1(q->name) : bez;
        liste.append(e);
    }
    // Text decides between equal values, so "007" comes before "7".
    std::stable_sort(liste.begin(), liste.end(), [](const Eintrag &a, const Eintrag &b) {
        return a.wert != b.wert ? a.wert < b.wert : a.text < b.text;
    });
    QList<Buchungsstapel> out;
    for (const Eintrag &e : std::as_const(liste))
        out.append(e.stapel);
    return out;
}

QString buchungsstapelErgebnis(const Buchungsstapel &stapel)
{
    // The name starts at the eleventh character, provided nr has its full width of ten.
    return stapel.nr.left(10) + stapel.bez.trimmed();
}

Buchungsstapel neuerBuchungsstapel()
{
    // Padded like a stored number, so this row passes through buchungsstapelErgebnis like the
    // others.
    return {QStringLiteral("NEU").leftJustified(10), QStringLiteral("< Neuen Buchungstapel anlegen >")};
}

} // namespace vz::buch
