/*
 * Checks and writes the split of a person's day time over several accounts, and supplies what
 * entering one needs: the booking key, the accounts on offer, the check of a typed value and the
 * remainder. Saving keeps a fixed order: refuse a rebooking that is too large, record the caller's
 * pending rows in a Pufferstand, write the lines into the buffered `zeitwert`, reduce the source,
 * then let ptTagSpeichern save the day. Once that snapshot exists, a failure leaves through its
 * `zurueck`. Hours are turned into minutes before they are compared or stored.
 */
#include "programs/personaltag/aufteilung.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/personaltag/tagesbuch.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using vz::db::Cursor;
using vz::db::RowValues;

namespace {

// Brings a key to its fixed width: trailing blanks go first, then the text is padded or cut to
// `breite`. "4711" with and without trailing blanks thus gives the same ten characters.
QString code(const QString &text, int breite = 10)
{
    return vz::db::trimRight(text).leftJustified(breite, u' ', true);
}

// The aliases the snapshot covers. Another buffered table that the split or the day's
// recalculation changes has to be added here, or a failed save leaves its rows pending.
constexpr const char *kGepuffert[] = {"zeitwert", "pers", "zpla", "info"};

// The pending rows of the caller's buffered tables before the split: a failed
// save takes back what came after, and keeps what the caller held.
class Pufferstand {
public:
    // Has to be built before the first write of the split, since it records only what is pending
    // at that moment. The session is held by reference and must outlive the object.
    explicit Pufferstand(vz::db::Session &s) : m_s(s)
    {
        for (const char *alias : kGepuffert) {
            Cursor *c = s.cursor(QString::fromLatin1(alias));
            if (!c)
                continue;
            // Reading the changed rows moves the caller's cursor, so its position is kept and
            // restored afterwards.
            const qint64 hier = c->recno();
            auto &zeilen = m_zeilen[QString::fromLatin1(alias)];
            for (const qint64 satz : c->changedRows())
                if (c->go(satz).ok())
                    zeilen.insert(satz, {c->row(), c->isDeleted()});
            if (hier != 0)
                (void)c->go(hier);
        }
    }

    // Goes through the rows pending now. One missing from the snapshot was first changed by the
    // split and is reverted whole; a recorded one gets its earlier pending values back. If the
    // caller held an unsaved `wert` of 60 and the split made it 90, 60 is pending again
    // afterwards, not the stored value. The cursors are not moved back to their earlier rows.
    void zurueck()
    {
        for (const char *alias : kGepuffert) {
            Cursor *c = m_s.cursor(QString::fromLatin1(alias));
            if (!c)
                continue;
            const auto &zeilen = m_zeilen[QString::fromLatin1(alias)];
            for (const qint64 satz : c->changedRows()) {
                const auto it = zeilen.constFind(satz);
                if (it == zeilen.constEnd()) {
                    c->revertRow(satz);
                    continue;
                }
                if (!c->go(satz).ok())
                    continue;
                // a row that cannot be put back loses its pending change:
                // nothing of the refused split stays for a later save
                if (!it->geloescht && c->isDeleted() && !c->recall()) {
                    c->revertRow(satz);
                    continue;
                }
                if (it->geloescht || c->isDeleted())
                    continue;
                // Only fields that differ are written, so a pending row the split did not touch
                // gets no further change.
                RowValues anders;
                for (auto f = it->werte.constBegin(); f != it->werte.constEnd(); ++f)
                    if (c->value(f.key()) != f.value())
                        anders.insert(f.key(), f.value());
                if (!anders.isEmpty() && !c->replace(anders))
                    c->revertRow(satz);
            }
        }
    }

private:
    struct Zeile {
        RowValues werte;
        bool geloescht = false;
    };
    vz::db::Session &m_s;
    QHash<QString, QHash<qint64, Zeile>> m_zeilen;
};

} // namespace

QString ptBuchungsSchluessel(const QString &pcAuft_nr, double pnDisp_nr)
{
    // 20 + 6 + 4 characters fill the 30 of the key. Padding or cutting the order number to 20
    // keeps the disposition number in the same place whatever its length.
    return code(code(pcAuft_nr, 20) + vz::db::xStr(pnDisp_nr, 6) + QString(4, u' '), 30);
}

QList<PtKonto> ptAufteilKonten(vz::mt::Kontext &kontext, PtAufteilModus modus, const QString &pcQuelle)
{
    // In rebooking the permitted kind is read from the source account; when that account is not
    // found, `arten` stays empty and so does the list.
    QList<int> arten;
    if (modus == PtAufteilModus::Tag)
        arten = {2, 3, 4, 5};
    else if (modus == PtAufteilModus::Buchung)
        arten = {2, 4};
    else if (const auto q = kontext.stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), code(pcQuelle)))
        arten = {q->value(QStringLiteral("typ")).toInt()};
    QList<PtKonto> out;
    Cursor *zkto = kontext.sitzung().cursor(QStringLiteral("zkto"));
    if (!zkto)
        return out;
    const qint64 hier = zkto->recno();
    for (bool da = zkto->first().ok(); da && zkto->onRow(); da = zkto->skip(1).ok()) {
        const int typ = zkto->value(QStringLiteral("typ")).toInt();
        if (!zkto->isDeleted() && arten.contains(typ))
            out.append({code(zkto->value(QStringLiteral("zkto_nr")).toString()),
                         zkto->value(QStringLiteral("bez")).toString().trimmed(), typ});
    }
    if (hier != 0)
        (void)zkto->go(hier);
    // Names that differ only in case count as equal; the stable sort leaves such accounts in the
    // order of the table walk.
    std::stable_sort(out.begin(), out.end(), [](const PtKonto &a, const PtKonto &b) {
        return a.bez.compare(b.bez, Qt::CaseInsensitive) < 0;
    });
    return out;
}

std::optional<double> ptAufteilWert(double pnStunden, QString *fehler)
{
    if (pnStunden > 24) {
        if (fehler)
            *fehler = QStringLiteral("Der Wert darf 24,00 nicht übersteigen!");
        return std::nullopt;
    }
    // 7.58 hours are 454.8 minutes, rounded to 455 and returned as 7.5833 hours. Exactly 24 is
    // still accepted.
    return std::round(pnStunden * 60) / 60;
}

double ptAufteilRest(const PtAufteilung &a)
{
    // Has no lower limit: with 8 hours at the source and lines of 3 and 6 the result is -1. The
    // refusal comes only in ptAufteilungSpeichern.
    double rest = a.quelleStunden;
    for (const PtAufteilZeile &z : a.zeilen)
        if (!z.zkto_nr.trimmed().isEmpty())
            rest -= z.stunden;
    return rest;
}

bool ptAufteilungSpeichern(vz::mt::Kontext &kontext, const PtAufteilung &a)
{
    vz::db::Session &s = kontext.sitzung();
    Cursor *zw = s.cursor(QStringLiteral("zeitwert"));
    if (!zw) {
        kontext.datenfehler(s.cursorOrError(QStringLiteral("zeitwert")).error());
        return false;
    }
    const QString person = code(a.pers_nr);
    const QString schluessel = code(a.auft_nr, 30);
    const bool umbuchen = a.modus == PtAufteilModus::Umbuchen;
    QList<PtAufteilZeile> zeilen;
    // The test for 0 is made in minutes, so a value that mtStundenInMinuten turns into 0 is left
    // out too.
    for (const PtAufteilZeile &z : a.zeilen)
        if (!z.zkto_nr.trimmed().isEmpty() && mtStundenInMinuten(z.stunden) != 0)
            zeilen.append(z);
    const double quelle = mtStundenInMinuten(a.quelleStunden);
    // Checked before the snapshot and the first write, so a refusal has nothing to take back.
    // Moving exactly the whole source is allowed.
    if (umbuchen) {
        double summe = 0;
        for (const PtAufteilZeile &z : zeilen)
            summe += mtStundenInMinuten(z.stunden);
        if (summe > quelle) {
            glMeldung(QStringLiteral("Sie können nicht mehr umbuchen, als auf dem original Zeitkonto zur Verfügung steht"));
            return false;
        }
    }
    Pufferstand vorher(s);
    const auto zurueck = [&] {
        vorher.zurueck();
        return false;
    };
    const auto pruefen = [&](const vz::db::Status &st) {
        if (!st)
            glDatenfehler(st.error());
        return st.ok();
    };
    // The minutes the lines really wrote, by which the source is reduced at the end; declined and
    // unchanged lines add nothing. With 480 minutes at the source and lines of 120 and 60, the
    // second declined, 360 remain.
    double geschrieben = 0;
    for (const PtAufteilZeile &z : zeilen) {
        const double minuten = mtStundenInMinuten(z.stunden);
        // The code below reads and changes `zw` directly, so it relies on this search leaving the
        // cursor on the row it found.
        const auto satz = ptEintragSuchen(s, person, a.datum, schluessel, z.zkto_nr);
        if (!satz) {
            if (!pruefen(zw->append({{QStringLiteral("pers_nr"), person},
                                     {QStringLiteral("datum"), a.datum},
                                     {QStringLiteral("auft_nr"), schluessel},
                                     {QStringLiteral("zkto_nr"), code(z.zkto_nr)},
                                     {QStringLiteral("wert"), minuten},
                                     {QStringLiteral("status"), 1},
                                     {QStringLiteral("schutz"), 0}})))
                return zurueck();
            geschrieben += minuten;
            continue;
        }
        const double alt = zw->value(QStringLiteral("wert")).toDouble();
        if (alt == minuten)
            continue;
        if (alt != 0) {
            const auto konto = kontext.stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), code(z.zkto_nr));
            const QString name = konto ? konto->value(QStringLiteral("bez")).toString().trimmed() : QString();
            if (!glFrageJN(QStringLiteral("Das Zeitkonto ") + name + QStringLiteral(" ist bereits mit dem Wert ")
                           + vz::db::xStr(alt, 6) + QStringLiteral(" Minuten vorhanden.") + u'\n'
                           + QStringLiteral("Soll der Wert überschrieben werden?")))
                continue;
            // The account lookup and the question lie between the search and the write, so the row
            // is sought out again before it is replaced.
            if (!zw->go(*satz).ok())
                return zurueck();
        }
        if (!pruefen(zw->replace(QStringLiteral("wert"), minuten)))
            return zurueck();
        geschrieben += minuten;
    }
    if (umbuchen)
        if (const auto satz = ptEintragSuchen(s, person, a.datum, schluessel, a.quelle)) {
            // Calculated from the hours the caller passed, not from the value in the row.
            const double rest = std::max(0.0, quelle - geschrieben);
            if (!pruefen(rest == 0 ? zw->remove() : zw->replace(QStringLiteral("wert"), rest)))
                return zurueck();
        }
    // Reached also when no line wrote anything, so the day is recalculated and saved then too. A
    // failure here takes back the lines as well.
    PtSpeichern auftrag;
    auftrag.rechnung = PtRechnung::Tagesuebersicht;
    auftrag.pers_nr = person;
    auftrag.datum = a.datum;
    if (!ptTagSpeichern(s, auftrag))
        return zurueck();
    return true;
}
