/*
 * Reads the layout text of an interface definition into entries, works out their start positions,
 * and checks, stores and deletes the definition's row in the alias "imex". memoLesen takes the
 * pieces that layoutZeilen cuts and builds a Satzbeschreibung, which startpositionen,
 * satzlaengeAnzeigen and curMemoFuellen then evaluate without going back to the text. The writing
 * functions share one pattern: fetch the cursor, change its buffer, then save through
 * glTableUpdate or revert. No state is kept here between calls; what lasts is the cursor's
 * position, its buffer and the stored rows.
 */
#include "programs/austausch/schnittstellen.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/emptycursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QDir>

namespace vz::austausch {

namespace {

// The value of a key line: the text after its first "=", trimmed.
QString schluesselwert(const QString &zeile)
{
    // The first "=" splits the line, so a value may itself hold one: "TRENNZEICHEN==" gives "=". A
    // line without "=" gives a null string, which memoLesen still records as the value found.
    const int gleich = zeile.indexOf(u'=');
    return gleich < 0 ? QString() : zeile.mid(gleich + 1).trimmed();
}

} // namespace

QStringList layoutZeilen(const QString &text)
{
    QStringList zeilen;
    if (text.isEmpty())
        return zeilen;
    qsizetype anfang = 0;
    // Appends the text from `anfang` up to `ende` in pieces. The loop tests at its end, so an
    // empty line still yields one empty piece. A line of 300 characters stays whole and one of 301
    // becomes 300 and 1.
    auto zeileAnfuegen = [&](qsizetype ende) {
        QStringView z = QStringView(text).mid(anfang, ende - anfang);
        do {
            zeilen.append(z.left(kZeilenbreite).toString());
            z = z.mid(qMin<qsizetype>(kZeilenbreite, z.size()));
        } while (!z.isEmpty());
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        zeileAnfuegen(i);
        // Steps over the LF of a CR LF pair, which would otherwise count as a further, empty line.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        anfang = i + 1;
    }
    // Only text after the last line end is still open here. "A" followed by CR therefore gives one
    // line, not a second empty one.
    if (anfang < text.size())
        zeileAnfuegen(text.size());
    return zeilen;
}

Satzbeschreibung memoLesen(const QString &text)
{
    Satzbeschreibung satz;
    QString laenge; // the record length declared so far
    for (const QString &zeile : layoutZeilen(text)) {
        // Both keys are looked for before the comment and note lines are skipped, so one standing
        // in a ";K" line counts too. The optional is set even by an empty value, and from then on
        // later lines no longer change it.
        if (!satz.trennzeichen && zeile.contains(QLatin1String("TRENNZEICHEN")))
            satz.trennzeichen = schluesselwert(zeile);
        if (!satz.satzlaenge && zeile.contains(QLatin1String("POSSATZLAENGE")))
            satz.satzlaenge = schluesselwert(zeile);

        const QString anfang = zeile.left(2).toUpper();
        if (anfang == QLatin1String(";K") || anfang == QLatin1String(";N"))
            continue;
        // Must come before the test for the first character "P", which this line would also meet.
        // "POSSATZLAENGE=128" gives "128", the character after the keyword being passed over
        // unread. Entries already opened keep the length they were given.
        if (zeile.left(13).compare(QLatin1String("POSSATZLAENGE"), Qt::CaseInsensitive) == 0) {
            laenge = zeile.mid(14).trimmed();
            continue;
        }
        if (zeile.startsWith(QLatin1String(";#"))) {
            Schnittstelleneintrag e;
            e.posnr = int(satz.eintraege.size()) + 1;
            e.bez = zeile.mid(5).trimmed();
            e.kopfLaenge = laenge;
            satz.eintraege.append(e);
            continue;
        }
        if (zeile.isEmpty() || satz.eintraege.isEmpty())
            continue;
        // The test is case-sensitive: a line starting with a lower-case "p" leaves the open entry
        // as it is.
        const QChar art = zeile.at(0);
        if (art != u'P' && art != u'V' && art != u'N')
            continue;
        Schnittstelleneintrag &e = satz.eintraege.last();
        e.satzart = art;
        // Worked example: "P(5,STR(x,2))" has its first "(" at 1, its first comma at 3 and its
        // last ")" at 12. The length becomes "5" and the expression "STR(x,2)", whose own brackets
        // and comma survive because only the outermost marks are used.
        const qsizetype auf = zeile.indexOf(u'(');
        const qsizetype komma = zeile.indexOf(u',');
        e.laenge = auf >= 0 && komma > auf ? zeile.mid(auf + 1, komma - auf - 1).trimmed() : QString();
        // Without a comma both texts are emptied, so that a second record line leaves nothing of
        // the first one behind.
        if (komma < 0) {
            e.befehl.clear();
        } else {
            const qsizetype zu = zeile.lastIndexOf(u')');
            // When no ")" follows the comma, the expression runs to the end of the line.
            e.befehl = zu > komma ? zeile.mid(komma + 1, zu - komma - 1) : zeile.mid(komma + 1);
        }
    }
    return satz;
}

bool klammercheck(const QString &funktion)
{
    // Only the counts are compared, not the order: ")(" passes, and so does a text without
    // brackets.
    return funktion.count(u'(') == funktion.count(u')');
}

qint64 laengeWert(const QString &laenge)
{
    const QString t = laenge.trimmed();
    // At most 15 digits are let through, so the conversion below cannot overflow a qint64.
    if (t.isEmpty() || t.size() > 15)
        return 0;
    // Signs, decimal marks and inner blanks make the whole text count 0; "12a" is 0, not 12.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    return t.toLongLong();
}

Startpositionen startpositionen(const QList<Schnittstelleneintrag> &eintraege)
{
    Startpositionen p;
    // Lengths 5, 3 and 10 give the starts 1, 6 and 9 and the sum 18. An entry whose length counts
    // 0 moves nothing on, so the next entry gets the same start.
    qint64 start = 1;
    for (const Schnittstelleneintrag &e : eintraege) {
        p.start.append(start);
        const qint64 l = laengeWert(e.laenge);
        start += l;
        p.summe += l;
    }
    return p;
}

Satzlaenge satzlaengeAnzeigen(const Satzbeschreibung &satz, const Startpositionen &pos)
{
    Satzlaenge s;
    const QString erklaert = satz.satzlaenge.value_or(QString());
    if (erklaert.isEmpty()) {
        s.text = QString::number(pos.summe);
        return s;
    }
    s.text = erklaert;
    // Compared as numbers, so "0128" agrees with a sum of 128. A declared text that is no number
    // counts 0 and deviates from any sum other than 0.
    s.abweichend = laengeWert(erklaert) != pos.summe;
    return s;
}

QString satzartWort(QChar satzart)
{
    switch (satzart.unicode()) {
    case u'P': return QStringLiteral("POSSATZ");
    case u'V': return QStringLiteral("VLSATZ");
    case u'N': return QStringLiteral("NLSATZ");
    default: return {};
    }
}

QString neuerLayoutkopf(const QString &bez)
{
    // With a one-line `bez`, every line that is not empty begins with ";K", so memoLesen opens no
    // entry from a fresh head.
    const QString k = QStringLiteral(";K");
    const QString tab = QStringLiteral("\t\t");
    return k + tab + bez + u'\r' + k + u'\r' + k + u'\r' + k + tab + QStringLiteral("angelegt am: NAME/KÜRZEL") + u'\r'
        + k + tab + QStringLiteral("geändert am: NAME/KÜRZEL") + u'\r' + k + u'\r' + k + u'\r' + u'\r';
}

QList<Auswahlwert> schnittstellenarten()
{
    return {{QStringLiteral("P"), QStringLiteral("Ausgangsrechnung")}, {QStringLiteral("X"), QStringLiteral("Ausg.-Rg extern")},
            {QStringLiteral("R"), QStringLiteral("Eingangsrechnung")}, {QStringLiteral("M"), QStringLiteral("Lagerbuchhaltung")},
            {QStringLiteral("K"), QStringLiteral("Kostenrechnung")},   {QStringLiteral("L"), QStringLiteral("Lohnabrechnung")}};
}

QList<Auswahlwert> startorte()
{
    return {{QStringLiteral("L"), QStringLiteral("Lohnjournal")},
            {QStringLiteral("J"), QStringLiteral("Export Schnittstellen")},
            {QStringLiteral("B"), QStringLiteral("Buchungslisten")}};
}

QString startortVorgabe(const QString &typ)
{
    // The codes answered are among those of startorte(). The comparison is with the exact letter,
    // so an empty or unlisted kind also ends at "J".
    if (typ == u"L")
        return QStringLiteral("L");
    if (typ == u"K" || typ == u"M")
        return QStringLiteral("B");
    return QStringLiteral("J");
}

vz::db::Result<QString> schnittstellePruefen(vz::db::Session &sitzung, const Schnittstelle &s, qint64 eigene)
{
    // Trimmed again after the cut, because the cut at 10 characters can leave a blank at the end.
    // schnittstelleSpeichern shapes number and kind in the same way, so the pair checked here is
    // the pair that gets stored.
    const QString nr = s.imexNr.trimmed().left(10).trimmed();
    const QString typ = s.typ.trimmed().left(1);
    if (nr.isEmpty() || s.bez.trimmed().isEmpty() || typ.isEmpty())
        return QStringLiteral("Bitte geben Sie eine Schnittstellen-Nummer, eine Bezeichnung und einen Typ ein!");
    auto r = sitzung.query(vz::db::Query(
        QStringLiteral("SELECT 1 FROM {imex} WHERE \"imex_nr\" = ? AND \"typ\" = ? AND \"vz_recno\" <> ? LIMIT 1"),
        {nr, typ, eigene}));
    if (!r)
        return r.error();
    if (!r->rows.isEmpty())
        return QStringLiteral("Es existiert bereits eine Schnittstelle mit dieser Bezeichnung!");
    return QString();
}

Programmwahl programmImDatenpfad(const QString &datei, const QString &basis)
{
    Programmwahl w;
    // cleanPath resolves inner ".." parts first, so a path that leaves the base folder by way of
    // ".." no longer begins with it. The added "/" keeps "/daten2/x" from counting as part of
    // "/daten".
    const QString b = QDir::cleanPath(basis.trimmed());
    const QString f = QDir::cleanPath(datei.trimmed());
    const QString praefix = b.endsWith(u'/') ? b : b + u'/';
    QString rest;
    if (!b.isEmpty() && f.startsWith(praefix))
        rest = f.mid(praefix.size());
    // An empty rest covers an empty base, a file elsewhere and the base folder itself. The ".."
    // tests matter for relative bases: with base ".." the file "../../x" does match the prefix and
    // leaves "../x".
    if (rest.isEmpty() || rest.startsWith(QLatin1String("../")) || rest == QLatin1String("..")) {
        w.fehler = QStringLiteral("Das Programm muss im Datenpfad „%1“ liegen.").arg(basis.trimmed());
        return w;
    }
    const qsizetype ordner = rest.lastIndexOf(u'/');
    const qsizetype punkt = rest.lastIndexOf(u'.');
    // The dot must lie in the file name and not be its first character. "a/b.prg" becomes "a/b",
    // while "v1.2/prog" and ".prg" stay whole. The extension goes before the length test and so
    // does not count towards the 50 characters.
    if (punkt > ordner + 1)
        rest.truncate(punkt);
    rest.replace(u'/', u'\\');
    if (rest.size() > 50) {
        w.fehler = QStringLiteral("Der Programmpfad „%1“ ist länger als 50 Zeichen.").arg(rest);
        return w;
    }
    w.programm = rest;
    return w;
}


QString curMemoFelder()
{
    // The widths here and the cuts in curMemoFuellen belong together; changing one means changing
    // the other.
    return QStringLiteral("kopf_nr C (30),kopf_bez C (50),kopf_typ C (1),kopf_neu D,kopf_upd D,kopf_laenge C (5),"
                          "prog C (50),pfad C (100),namevor C (100),namedatei C (100),namenach C (100),"
                          "startwo C (10),posnr C (3),satzart C (1),bez C (100),laenge C (5),befehl C (150),"
                          "trennz C (5)");
}

vz::db::Status curMemoFuellen(vz::db::Cursor &curMemo, const vz::db::Cursor &imex, const Satzbeschreibung &satz)
{
    if (vz::db::Status s = vz::db::emptyCursor(curMemo); !s.ok())
        return s;
    // Reads a field of the current `imex` row, which the loop does not move. The head values are
    // therefore the same in every row, and each row carries its definition with it.
    auto text = [&](const char *feld, int breite) { return imex.trimmedText(QLatin1String(feld)).left(breite); };
    for (const Schnittstelleneintrag &e : satz.eintraege) {
        const vz::db::RowValues zeile{
            {QStringLiteral("kopf_nr"), text("imex_nr", 30)},
            {QStringLiteral("kopf_bez"), text("bez", 50)},
            {QStringLiteral("kopf_typ"), text("typ", 1)},
            {QStringLiteral("kopf_neu"), imex.date(QLatin1String("neudatum"))},
            {QStringLiteral("kopf_upd"), imex.date(QLatin1String("upddatum"))},
            {QStringLiteral("kopf_laenge"), e.kopfLaenge.left(5)},
            {QStringLiteral("prog"), text("programm", 50)},
            {QStringLiteral("pfad"), text("pfad", 100)},
            {QStringLiteral("namevor"), text("namevor", 100)},
            {QStringLiteral("namedatei"), text("namedatei", 100)},
            {QStringLiteral("namenach"), text("namenach", 100)},
            {QStringLiteral("startwo"), text("startwo", 10)},
            {QStringLiteral("posnr"), QString::number(e.posnr).rightJustified(3, u' ').right(3)},
            {QStringLiteral("satzart"), e.satzart.isNull() ? QString() : QString(e.satzart)},
            {QStringLiteral("bez"), e.bez.left(100)},
            {QStringLiteral("laenge"), e.laenge.left(5)},
            {QStringLiteral("befehl"), e.befehl.left(150)},
        };
        if (vz::db::Status s = curMemo.append(zeile); !s.ok())
            return s;
    }
    // Leaves the list on its first entry; with no entries there is no row to go to, and the empty
    // list counts as success.
    if (!satz.eintraege.isEmpty())
        return curMemo.first();
    return {};
}

namespace {

vz::db::Cursor *imexCursor(vz::db::Session &sitzung)
{
    // Reports a missing alias itself, so callers only have to give up without a message of their
    // own.
    vz::db::Cursor *c = sitzung.cursor(QStringLiteral("imex"));
    if (!c)
        glFehler(QStringLiteral("Die Tabelle „imex“ ist nicht geöffnet."));
    return c;
}

// glTableUpdate of the alias; a refusal (reported there) leaves nothing in the buffer.
bool speichernOderVerwerfen()
{
    if (glTableUpdate(QStringLiteral("imex")))
        return true;
    glTableRevert(QStringLiteral("imex"));
    return false;
}

} // namespace

Speicherung schnittstelleSpeichern(vz::db::Session &sitzung, const Schnittstelle &s, qint64 satz,
                                   const QString &layout)
{
    Speicherung erg;
    // The check runs before the cursor is touched, so a refusal leaves position and buffer
    // unchanged. A failed read is reported here, while a refused check travels back in `meldung`
    // for the caller to show.
    auto geprueft = schnittstellePruefen(sitzung, s, satz);
    if (!geprueft) {
        glDatenfehler(geprueft.error());
        return erg;
    }
    if (!geprueft->isEmpty()) {
        erg.meldung = *geprueft;
        return erg;
    }
    vz::db::Cursor *c = imexCursor(sitzung);
    if (!c)
        return erg;
    const QDate heute = vz::Clock::today();
    vz::db::RowValues werte{
        {QStringLiteral("imex_nr"), s.imexNr.trimmed().left(10).trimmed()},
        {QStringLiteral("typ"), s.typ.trimmed().left(1)},
        {QStringLiteral("bez"), s.bez.trimmed()},
        {QStringLiteral("programm"), s.programm.trimmed()},
        {QStringLiteral("startwo"), s.startwo.trimmed()},
        {QStringLiteral("pfad"), s.pfad.trimmed()},
        {QStringLiteral("namedatei"), s.namedatei.trimmed()},
        {QStringLiteral("geprueft"), s.geprueft},
        {QStringLiteral("anztage"), qBound(0, s.anztage, 999)},
        {QStringLiteral("upddatum"), heute},
    };
    vz::db::Status st;
    if (satz == 0) {
        werte.insert(QStringLiteral("neudatum"), heute);
        werte.insert(QStringLiteral("text"), layout);
        st = c->append(werte);
    } else {
        st = c->go(satz);
        if (st.ok())
            st = c->replace(werte);
    }
    if (!st.ok()) {
        glTableRevert(QStringLiteral("imex"));
        glDatenfehler(st.error());
        return erg;
    }
    erg.gespeichert = speichernOderVerwerfen();
    return erg;
}

bool layoutSpeichern(vz::db::Session &sitzung, qint64 satz, const QString &layout)
{
    vz::db::Cursor *c = imexCursor(sitzung);
    if (!c)
        return false;
    vz::db::Status st = c->go(satz);
    if (st.ok())
        st = c->replace(QStringLiteral("text"), layout);
    if (!st.ok()) {
        glTableRevert(QStringLiteral("imex"));
        glDatenfehler(st.error());
        return false;
    }
    return speichernOderVerwerfen();
}

bool schnittstelleLoeschen(vz::db::Session &sitzung, qint64 satz)
{
    vz::db::Cursor *c = imexCursor(sitzung);
    if (!c)
        return false;
    vz::db::Status st = c->go(satz);
    if (st.ok())
        st = c->remove();
    if (!st.ok()) {
        glTableRevert(QStringLiteral("imex"));
        glDatenfehler(st.error());
        return false;
    }
    return speichernOderVerwerfen();
}

} // namespace vz::austausch
