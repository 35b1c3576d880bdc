/*
 * Turns the answers of the plan dialogs into text and back, and takes the material list into the
 * cursor `curArtikel`. The date and staff answers share one layout of 21 characters, two parts of
 * 10 around a "-", which is checked in one place before either reader cuts its parts out. The
 * activity memo is converted in both directions with the same width of 10. The material functions
 * reach the cursor through one helper that also sets the order their search by position depends
 * on.
 */
#include "programs/planutil/plandialoge.h"

#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/planutil/planutil_p.h"

#include <QSet>

namespace vz::plan {

using vz::db::Cursor;
using vz::db::Result;
using vz::db::RowValues;
using vz::db::Session;
using vz::db::Status;

namespace {

const QString kDatumsformat = QStringLiteral("dd.MM.yyyy");
// Stands for "no person" in an answer. It has to be 10 characters long, or the separator would
// leave its place at index 10.
const QString kLeerePerson = QStringLiteral("----------");
constexpr int kAntwortLaenge = 21;

vz::db::Error antwortFehler(const QString &text)
{
    return vz::db::Error{vz::db::errc::CheckRefused, text, {}, {}};
}

// Why an answer does not have the layout of 21 characters with "-" at
// character 11; empty when it has.
QString antwortFormFehler(const QString &antwort, const QString &was, const QString &form)
{
    const QString gezeigt = vz::db::trimRight(antwort);
    // The texts go in with a single `arg` call, so a "%3" typed into the answer is shown as it is
    // and not replaced by the form.
    if (antwort.size() < kAntwortLaenge)
        return QStringLiteral("%1 \"%2\" ist zu kurz: erwartet werden 21 Zeichen (%3); es wurde nichts geändert.")
            .arg(was, gezeigt, form);
    if (antwort.at(10) != u'-' || !antwort.mid(kAntwortLaenge).trimmed().isEmpty())
        return QStringLiteral("%1 \"%2\" ist nicht lesbar: erwartet werden 21 Zeichen (%3); es wurde nichts geändert.")
            .arg(was, gezeigt, form);
    return {};
}

} // namespace

QString planTerminAntwort(const QDate &von, const QDate &bis)
{
    // A missing day becomes ten blanks, so the answer keeps its 21 characters and the reader can
    // still tell which half is absent.
    const auto tag = [](const QDate &d) { return d.isValid() ? d.toString(kDatumsformat) : QString(10, u' '); };
    return tag(von) + u'-' + tag(bis);
}

QString planPersonenAntwort(const QString &anpers_nr, const QString &anpers_nr2)
{
    // "4711" and an empty number give "4711", six blanks, the separator and ten "-";
    // planPersonenLesen turns that back into "4711" and "".
    const auto person = [](const QString &nr) {
        const QString t = vz::db::trimRight(nr);
        return t.isEmpty() ? kLeerePerson : t.left(10).leftJustified(10, u' ');
    };
    return person(anpers_nr) + u'-' + person(anpers_nr2);
}

QString planTerminPruefen(const QDate &von, const QDate &bis, const QDate &heute)
{
    QString zeilen;
    if (!von.isValid() || von < heute)
        zeilen = QStringLiteral("Das Von-Datum liegt in der Vergangenheit");
    if (!bis.isValid() || bis < heute)
        zeilen += QStringLiteral("\nDas Bis-Datum liegt in der Vergangenheit");
    if (zeilen.isEmpty())
        return {};
    return zeilen + QStringLiteral("\n\nÄndern der Termine kann nicht durchgeführt werden!");
}

Result<std::optional<PlanTermin>> planTerminLesen(const QString &antwort)
{
    if (antwort.trimmed().isEmpty())
        return std::optional<PlanTermin>();
    const QString was = QStringLiteral("Der Termin");
    const QString form = QStringLiteral("TT.MM.JJJJ-TT.MM.JJJJ");
    if (const QString f = antwortFormFehler(antwort, was, form); !f.isEmpty())
        return antwortFehler(f);
    const QDate von = QDate::fromString(antwort.mid(0, 10), kDatumsformat);
    const QDate bis = QDate::fromString(antwort.mid(11, 10), kDatumsformat);
    if (!von.isValid() || !bis.isValid()) {
        // Only the first unreadable half is reported. An unfilled mask such as "  .  .    " is
        // blank once its full stops are removed and counts as a missing date, while "31.02.2024"
        // is named as no date.
        const QString teil = (von.isValid() ? antwort.mid(11, 10) : antwort.mid(0, 10)).trimmed();
        const QString grund = QString(teil).remove(u'.').trimmed().isEmpty()
                                  ? QStringLiteral("ein Datum fehlt")
                                  : QStringLiteral("%1 ist kein Datum").arg(teil);
        return antwortFehler(QStringLiteral("Der Termin \"%1\" ist nicht lesbar: %2; es wurde nichts geändert.")
                                 .arg(vz::db::trimRight(antwort), grund));
    }
    return std::optional<PlanTermin>(PlanTermin{von, bis});
}

Result<std::optional<PlanPersonen>> planPersonenLesen(const QString &antwort)
{
    if (antwort.trimmed().isEmpty())
        return std::optional<PlanPersonen>();
    if (const QString f = antwortFormFehler(antwort, QStringLiteral("Die Mitarbeiterangabe"),
                                            QStringLiteral("zwei Personalnummern zu 10 Zeichen, durch \"-\" getrennt"));
        !f.isEmpty())
        return antwortFehler(f);
    const auto person = [](const QString &teil) {
        const QString t = vz::db::trimRight(teil);
        return t == kLeerePerson ? QString() : t;
    };
    return std::optional<PlanPersonen>(PlanPersonen{person(antwort.mid(0, 10)), person(antwort.mid(11, 10))});
}

QStringList aartmemoNummern(const QString &memo)
{
    QStringList out;
    // The CR that ends the last line leaves an empty piece after the split, which the blank test
    // drops. A line feed is removed only at the start of a piece, where the split of a CR LF pair
    // leaves it.
    for (QString zeile : memo.split(u'\r')) {
        if (zeile.startsWith(u'\n'))
            zeile.remove(0, 1);
        if (zeile.trimmed().isEmpty())
            continue;
        out.append(zeile.left(10).leftJustified(10, u' '));
    }
    return out;
}

QString aartmemoText(const QStringList &nummern)
{
    QString out;
    for (const QString &n : nummern)
        out += n.left(10).leftJustified(10, u' ') + u'\r';
    return out;
}

namespace {

// Hands out `curArtikel` with the order `curarti_1` active; artikelUebernehmen seeks by `posnr`
// alone and needs it.
Result<Cursor *> artikelCursor(Session &s)
{
    auto c = s.cursorOrError(QStringLiteral("curArtikel"));
    if (!c)
        return c.error();
    if (const Status o = (*c)->setOrder(QStringLiteral("curarti_1")); !o)
        return o.error();
    return *c;
}

} // namespace

Result<int> artikelHoechstePosition(Session &sitzung)
{
    auto c = artikelCursor(sitzung);
    if (!c)
        return c.error();
    int hoechste = 0;
    for (Status s = (*c)->first(); (*c)->onRow(); s = (*c)->skip()) {
        if (!s)
            return s.error();
        hoechste = std::max(hoechste, int((*c)->number(u"posnr")));
    }
    return hoechste;
}

Status artikelUebernehmen(Session &sitzung, const QString &auft_nr, int plan_nr, const QList<Materialzeile> &zeilen)
{
    auto c = artikelCursor(sitzung);
    if (!c)
        return c.error();
    Cursor &a = **c;
    QSet<int> positionen;
    for (const Materialzeile &z : zeilen)
        positionen.insert(z.posnr);
    // 1. lines whose row has gone are marked
    QList<qint64> weg;
    // The record numbers are collected first and marked in a second loop, so no write happens
    // while the cursor is being walked.
    for (Status s = a.first(); a.onRow(); s = a.skip()) {
        if (!s)
            return s;
        if (!positionen.contains(int(a.number(u"posnr"))))
            weg.append(a.recno());
    }
    for (qint64 recno : std::as_const(weg)) {
        // Writes go to the current row, hence the jump to each record before its mark is set.
        if (const Status g = a.go(recno); !g)
            return g;
        if (const Status r = a.replace(QStringLiteral("loeschen"), true); !r)
            return r;
    }
    // 2. each row onto its line, or a new line
    for (const Materialzeile &z : zeilen) {
        RowValues werte{{QStringLiteral("arti_nr"), z.arti_nr.left(10).leftJustified(10, u' ')},
                        {QStringLiteral("bez"), z.bez},
                        {QStringLiteral("einheit"), z.einheit},
                        {QStringLiteral("menge"), z.menge},
                        {QStringLiteral("preis"), z.preis},
                        {QStringLiteral("vermerk"), z.vermerk}};
        auto da = a.seek(z.posnr);
        if (!da)
            return da.error();
        if (*da) {
            if (const Status r = a.replace(werte); !r)
                return r;
            continue;
        }
        // Key, position and mark are written for new lines only; a line that was found keeps its
        // own.
        werte.insert(QStringLiteral("auft_nr"), auft_nr);
        werte.insert(QStringLiteral("plan_nr"), plan_nr);
        werte.insert(QStringLiteral("posnr"), z.posnr);
        werte.insert(QStringLiteral("loeschen"), false);
        if (const Status n = a.append(werte); !n)
            return n;
    }
    return Status{};
}

} // namespace vz::plan
