/*
 * Builds bound controls for time-accounting master cards, runs their save and delete checks, and
 * converts sum-account member lines to and from text. Helpers with a `karte` argument work on its
 * session and main table, where a negative record number marks an appended, unsaved row. Codes are
 * mostly compared through `code`, which pads them to a fixed width. Checks report to the user
 * themselves and answer false, or nullopt for a failed read, so a caller only has to stop. A combo
 * has to be filled through `verweisFuellen` before `navigationStellen` or `navigationGewaehlt` can
 * work with its rows.
 */
#include "forms/stamm/zeitstamm.h"

#include "forms/stamm/loeschpruefung.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glforms/frmstammdaten.h"
#include "klassen/glgetlab/bindung.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <cmath>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpression>

namespace zeitstamm {

// ------------------------------------------------------------ controls

getminuten::getminuten(const QString &controlSource, QWidget *parent)
    : getzeitstdmindez(parent),
      m_quelle(controlSource)
{
}

int getminuten::minuten() const
{
    // Rounds to the nearest minute because typed hours are rarely exact: 0.33 hours is 19.8
    // minutes and becomes 20, where plain truncation would store 19.
    return int(std::lround(wert().toDouble() * 60.0));
}

void getminuten::ausFeldLesen()
{
    // The field holds minutes and the control shows hours, so 90 is shown as 1.5. A field without
    // a valid value shows 0. The read-only state is taken from the field again on each read.
    const QVariant v = vz::kl::feldWert(this, m_quelle);
    setWert(v.isValid() ? v.toDouble() / 60.0 : 0.0);
    setReadOnly(vz::kl::feldNurLesen(this, m_quelle));
}

bool getminuten::insFeldSchreiben()
{
    // the typed hours pass the control's own check, then go in as minutes
    if (!getzeitstdmindez::insFeldSchreiben())
        return false;
    // `feldSchreiben` answers with an error only when the field refuses the value, so a filled
    // result is the failure case here.
    if (const auto abgelehnt = vz::kl::feldSchreiben(this, m_quelle, minuten())) {
        glDatenfehler(*abgelehnt);
        return false;
    }
    return true;
}

namespace {

// The time of day that also takes 24:00.
class getzeitbis24 : public ::getzeit {
public:
    using ::getzeit::getzeit;

protected:
    bool klassenpruefung() override
    {
        // Lets exactly 24:00 through, blanks around it aside; any other text still has to pass the
        // check of the base class.
        if (text().trimmed() == QLatin1String("24:00"))
            return true;
        return ::getzeit::klassenpruefung();
    }
};

} // namespace

projekt::getzeit *zeitfeld(
    QWidget *parent, const QString &alias, const QString &feld, const QString &kennfeld, bool offenesEnde)
{
    auto *z = new projekt::getzeit(parent);
    if (offenesEnde) {
        // Swaps the time box inside the finished control. The new box takes over the object name,
        // the layout place, the `Getzeit1` pointer and the focus. `replaceWidget` hands back the
        // old layout item without deleting it or the old widget, so both are deleted here.
        auto *bis24 = new getzeitbis24(z);
        bis24->setObjectName(z->Getzeit1->objectName());
        delete z->layout()->replaceWidget(z->Getzeit1, bis24);
        delete z->Getzeit1;
        z->Getzeit1 = bis24;
        z->setFocusProxy(bis24);
    }
    z->setObjectName(QStringLiteral("get_") + feld);
    // Binding has to follow the swap above: `Getzeit1` now points to the box that stays, and a
    // source set earlier would have gone with the deleted one.
    z->Getzeit1->setControlSource(alias + QLatin1Char('.') + feld);
    z->getFV->setControlSource(alias + QLatin1Char('.') + kennfeld);
    return z;
}

QString zeittext(const projekt::getzeit *z)
{
    const QString t = z->zeittext();
    return vz::mt::Uhrzeit::leer(t) ? QString() : t;
}

getcombobox *verweiscombo(QWidget *parent, const QString &controlSource)
{
    auto *c = new getcombobox(parent);
    c->setSpaltenbreiten(QStringLiteral("90,220"));
    c->setControlSource(controlSource);
    return c;
}

void verweisFuellen(
    getcombobox *combo, vz::db::Session &sitzung, const QString &tabelle, const QString &schluessel, const QString &bez)
{
    // Table and field names become part of the statement text, since identifiers cannot be bound
    // as parameters; callers pass names from the table structure, not typed text.
    const auto r = sitzung.query(
        vz::db::Query(QStringLiteral("SELECT \"%1\", \"%2\" FROM {%3} ORDER BY \"%1\"").arg(schluessel, bez, tabelle)));
    // The blank first row lets the user choose no code, and `navigationGewaehlt` counts on it
    // being there. After a failed query it is the only row left in the combo.
    QList<QList<QVariant>> zeilen{{QString(), QString()}};
    if (!r) {
        glDatenfehler(r.error());
    } else {
        for (const QList<QVariant> &z : r->rows)
            zeilen.append({z.value(0).toString().trimmed(), z.value(1).toString().trimmed()});
    }
    combo->setZeilen(zeilen);
}

vz::kl::suchenfeld *verweissuche(QWidget *parent, const QString &klasse, const QString &controlSource)
{
    vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(klasse, parent);
    // The lookup may be null or lack a key box; null is passed on, so the caller has to test the
    // result before using it.
    if (s && s->schluesselfeld())
        s->schluesselfeld()->setControlSource(controlSource);
    return s;
}

QString suchschluessel(const vz::kl::suchenfeld *s)
{
    return s->schluesselLeer() ? QString() : vz::db::trimRight(s->schluesselText()).trimmed();
}

void suchschluesselZeigen(vz::kl::suchenfeld *s, const QString &wert)
{
    // A blank key is cleared explicitly instead of being set as a key, and the refresh then runs
    // in both cases.
    if (wert.trimmed().isEmpty())
        s->leeren();
    else
        s->setSchluessel(wert);
    s->Refresh();
}

vz::db::CursorObject verweistabelle(const QString &tabelle, const QString &name, const QString &alias)
{
    // The order is the tag named after the table with `_1` appended, so a table `abc` needs a tag
    // `abc_1`.
    vz::db::CursorObject c = tabellenCursor(tabelle, tabelle + QStringLiteral("_1"), name);
    c.alias = alias;
    c.readOnly = true;
    return c;
}

bool zeilenEntfernen(vz::db::Cursor &t, const QString &tag, const QString &feld, const QString &code)
{
    // Seeks afresh after each removal instead of stepping on, so the loop depends on a removed row
    // no longer being found under the tag. After an error part way, the rows removed so far stay
    // removed in the buffer and the caller has to deal with them.
    vz::db::Status s = t.setOrder(tag);
    while (s.ok()) {
        // The namespace is spelled out because the parameter `code` hides the function of the same
        // name.
        const auto r = t.seek(zeitstamm::code(code), vz::db::SeekMode::Prefix, false);
        if (!r) {
            s = r.error();
            break;
        }
        // The seek may land on a row that merely begins alike, so the field is compared in full,
        // both sides padded to 10 characters. The first row that differs ends the loop.
        if (!*r || zeitstamm::code(t.value(feld)) != zeitstamm::code(code))
            break;
        s = t.remove();
    }
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    return true;
}

vz::db::CursorObject tabellenCursor(const QString &tabelle, const QString &tag, const QString &name)
{
    vz::db::CursorObject c;
    c.name = name;
    c.cursorSource = tabelle;
    c.order = tag;
    // With table buffering, changes to several rows are held until the card saves or drops them
    // together.
    c.buffering = vz::db::Buffering::Table;
    return c;
}

getkontroll *schalter(QWidget *parent, const QString &beschriftung, const QString &controlSource)
{
    auto *k = new getkontroll(parent);
    // The name uses just the field part of the source: `abc.aktiv` gives `chk_aktiv`.
    k->setObjectName(QStringLiteral("chk_") + vz::kl::feldQuelle(controlSource).feld);
    k->setCaption(beschriftung);
    k->setControlSource(controlSource);
    return k;
}

QWidget *farbfeld(QWidget *parent, const QString &controlSource)
{
    auto *rahmen = new QWidget(parent);
    rahmen->setObjectName(QStringLiteral("farbe"));
    auto *layout = new QHBoxLayout(rahmen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *text = new gettext20(rahmen);
    text->setObjectName(QStringLiteral("getColor"));
    text->setControlSource(controlSource);
    auto *knopf = new QPushButton(QStringLiteral("Farbe ..."), rahmen);
    knopf->setObjectName(QStringLiteral("cmdFarbe"));
    layout->addWidget(text);
    layout->addWidget(knopf);
    QObject::connect(knopf, &QPushButton::clicked, rahmen, [text] {
        // The dialog starts with the present colour if the text has three parts, otherwise with
        // white. A part that is no number counts as 0 here; `farbeGueltig` is the place that
        // refuses it.
        const QStringList teile = text->text().split(QLatin1Char(','));
        auto *wahl = new QColorDialog(teile.size() == 3
                ? QColor(teile[0].trimmed().toInt(), teile[1].trimmed().toInt(), teile[2].trimmed().toInt())
                : QColor(Qt::white),
            text->window());
        // `open` returns at once, so the dialog cannot live on the stack and deletes itself on
        // closing. `colorSelected` comes only when the choice is confirmed; cancelling leaves the
        // text as it was.
        wahl->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(wahl, &QColorDialog::colorSelected, text, [text](const QColor &f) {
            text->wertSchreiben(QStringLiteral("%1,%2,%3").arg(f.red()).arg(f.green()).arg(f.blue()));
        });
        wahl->open();
    });
    return rahmen;
}

bool farbeGueltig(const QString &farbe)
{
    if (farbe.trimmed().isEmpty())
        return true;
    const QStringList teile = farbe.trimmed().split(QLatin1Char(','));
    bool gut = teile.size() == 3;
    for (const QString &t : teile) {
        bool zahl = false;
        const int n = t.trimmed().toInt(&zahl);
        // `zahl` is needed beside the range test because `toInt` answers 0 for text that is no
        // number, and 0 would pass. "255, 128,0" is accepted, "1,2" and "1,2,300" are not.
        gut = gut && zahl && n >= 0 && n <= 255;
    }
    if (!gut)
        glFehler(QStringLiteral("Die Farbe muss als Rot,Grün,Blau (je 0 bis 255) angegeben werden."));
    return gut;
}

void zeile(QGridLayout *raster, int zeile, const QString &beschriftung, QWidget *feld, int spalte, int breite)
{
    auto *lab = new QLabel(beschriftung, raster->parentWidget());
    lab->setBuddy(feld);
    // A pair takes column `spalte` for the caption and the next `breite` columns for the control,
    // so a second pair on the same row starts at `spalte` + 1 + `breite`, which is 2 with the
    // defaults.
    raster->addWidget(lab, zeile, spalte);
    raster->addWidget(feld, zeile, spalte + 1, 1, breite);
}

// ------------------------------------------------------------ navigation

getcbosuch *navigation(frmstammdaten *karte)
{
    // Null while the card has no search combo or has one of another class; the functions below
    // test for that.
    return qobject_cast<getcbosuch *>(karte->getcboSuch);
}

void navigationFuellen(frmstammdaten *karte, const QString &tabelle, const QString &schluessel, const QString &bez)
{
    getcbosuch *suche = navigation(karte);
    // The combo is created on the first call only. Later calls just refill it, so the function can
    // be called again after each save or deletion.
    if (!suche) {
        suche = new getcbosuch(karte);
        suche->setSpaltenbreiten(QStringLiteral("90,240"));
        suche->lSuchFeld = true;
        karte->setGetcboSuch(suche);
    }
    const auto sitzung = karte->datensitzung();
    if (sitzung)
        verweisFuellen(suche, *sitzung, tabelle, schluessel, bez);
}

void navigationStellen(frmstammdaten *karte, const QString &schluessel)
{
    getcbosuch *suche = navigation(karte);
    const vz::db::Cursor *c = karte->hauptTabelle();
    if (!suche)
        return;
    // No table, no current row and an appended row are treated alike: the combo goes blank instead
    // of naming a record that is not shown.
    const bool neu = !c || !c->onRow() || c->recno() < 0;
    suche->setWert(neu ? QString() : c->value(schluessel).toString().trimmed());
}

void navigationGewaehlt(frmstammdaten *karte, const QString &tag)
{
    getcbosuch *suche = navigation(karte);
    vz::db::Cursor *c = karte->hauptTabelle();
    // List positions count from 1 and row 1 is the blank one, so a real code starts at 2; anything
    // lower leaves the table where it stands.
    if (!suche || !c || suche->listIndex() < 2)
        return;
    karte->tabelleWaehlen(c->alias());
    vz::db::Status s = c->setOrder(tag);
    if (s.ok()) {
        const auto gefunden = c->seek(code(suche->liste(suche->listIndex(), 1)));
        if (!gefunden)
            s = gefunden.error();
    }
    if (!s.ok())
        glDatenfehler(s.error());
}

// ------------------------------------------------------------ keys and references

QString code(const QVariant &wert, int breite)
{
    // Trims both ends, pads with blanks and cuts what is too long, so the result has exactly
    // `breite` characters: "12" becomes "12" and eight blanks. Upper and lower case stay as they
    // are.
    return wert.toString().trimmed().leftJustified(breite, QLatin1Char(' '), true);
}

namespace {

// Whether a stored row of `tabelle` holds `wert` in `feld`; nullopt after the
// reported failure to read.
std::optional<bool> vorhanden(
    vz::db::Session &sitzung, const QString &tabelle, const QString &feld, const QVariant &wert)
{
    return vz::stamm::satzVorhanden(sitzung, vz::stamm::Fundstelle{tabelle, feld, {}}, wert);
}

} // namespace

bool neuerSchluesselFrei(
    vz::db::Session &sitzung, const vz::db::Cursor &c, const QString &tabelle, const QString &schluessel)
{
    // Stored rows pass unchecked, since their own key would otherwise be found in the table and
    // reported as a duplicate.
    if (!c.onRow() || c.recno() >= 0)
        return true;
    const QString wert = c.value(schluessel).toString();
    if (wert.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
        return false;
    }
    // Pads to the length of the value the cursor delivers, not to the usual 10, so keys of other
    // widths keep theirs.
    const auto belegt = vorhanden(sitzung, tabelle, schluessel, code(wert, wert.size()));
    if (!belegt)
        return false;
    if (*belegt) {
        glFehler(QStringLiteral("Diese Nummer ist bereits angelegt !"));
        return false;
    }
    return true;
}

bool verweisVorhanden(
    vz::db::Session &sitzung, const QString &tabelle, const QString &feld, const QString &wert, const QString &was)
{
    if (wert.trimmed().isEmpty())
        return true;
    // The lookup uses the default width of 10, so `feld` has to be a code field of that width.
    const auto da = vorhanden(sitzung, tabelle, feld, code(wert));
    if (!da)
        return false;
    if (!*da) {
        glFehler(QStringLiteral("%1 „%2“ ist nicht angelegt.").arg(was, wert.trimmed()));
        return false;
    }
    return true;
}

// ------------------------------------------------------------ the card's steps

bool kartenregeln(frmstammdaten *karte, const QString &tabelle, const QString &schluessel,
    const std::function<bool(vz::db::Session &, vz::db::Cursor &)> &pruefen)
{
    const auto sitzung = karte->datensitzung();
    vz::db::Cursor *c = karte->hauptTabelle();
    // Without a record there is nothing to check and the save may go on; `kartenschutz` answers
    // false in the same case, so nothing is deleted. Past this point `pruefen` can rely on a
    // current row.
    if (!sitzung || !c || !c->onRow())
        return true;
    if (!neuerSchluesselFrei(*sitzung, *c, tabelle, schluessel))
        return false;
    // a master record is found by its name in every list
    if (c->value(QStringLiteral("bez")).toString().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        return false;
    }
    return pruefen(*sitzung, *c);
}

bool kartenschutz(frmstammdaten *karte, const QString &wort, const QString &schluessel, const QList<Verwendung> &orte)
{
    const auto sitzung = karte->datensitzung();
    const vz::db::Cursor *c = karte->hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    return loeschenErlaubt(*sitzung, wort, c->value(schluessel).toString(), orte);
}

bool danach(frmstammdaten *karte, bool ok, const std::function<void()> &listen)
{
    // The lists are filled before the refresh, so the card is shown with combos that already know
    // the new or removed code. After a failure nothing is reloaded and the entry stays on screen.
    if (ok) {
        listen();
        karte->Refresh();
    }
    return ok;
}

// ------------------------------------------------------------ times

bool zeitGegeben(const QString &zeit)
{
    return !vz::mt::Uhrzeit::leer(zeit);
}

bool spanneGueltig(const QString &von, const QString &bis, const QString &was, bool offenesEnde)
{
    const bool mitVon = zeitGegeben(von);
    const bool mitBis = zeitGegeben(bis);
    if (!mitVon && !mitBis)
        return true;
    // Exactly one end is given here, as two empty ends have already passed above.
    if (mitVon != mitBis) {
        glFehler(QStringLiteral("%1: Beginn und Ende angeben.").arg(was));
        return false;
    }
    const int anfang = vz::mt::Uhrzeit::lesen(von).minuten();
    int ende = vz::mt::Uhrzeit::lesen(bis).minuten();
    // 24:00 (blank or "F") is the open end of a grid interval
    if (offenesEnde && bis.left(5) == QLatin1String("24:00")) {
        const QString kennung = bis.mid(5, 1).trimmed();
        if (kennung.isEmpty() || kennung == QLatin1String("F"))
            ende = kennung.isEmpty() ? 2880 : 4320;
    }
    // Equal times are refused too, so a span is at least one minute long.
    if (ende <= anfang) {
        glFehler(QStringLiteral("%1: das Ende muss nach dem Beginn liegen.").arg(was));
        return false;
    }
    return true;
}

bool minutenGueltig(int minuten, const QString &was)
{
    if (minuten < 0 || minuten > 1440) {
        glFehler(QStringLiteral("%1: erlaubt sind 0 bis 24 Stunden.").arg(was));
        return false;
    }
    return true;
}

// ------------------------------------------------------------ the delete guard

Verwendung inTabelle(const QString &ort, const QString &tabelle, const QStringList &felder)
{
    // The lambda copies its names because it runs later, out of `loeschenErlaubt`. It stops at the
    // first field that names the code or cannot be read, and `da` carries either answer.
    return {ort, [tabelle, felder](vz::db::Session &sitzung, const QString &wert) -> std::optional<bool> {
                for (const QString &feld : felder) {
                    const auto da = vorhanden(sitzung, tabelle, feld, wert);
                    if (!da || *da)
                        return da;
                }
                return false;
            }};
}

Verwendung inEinstellungen(const QStringList &anfaenge)
{
    return {QStringLiteral("Einstellungen"), [anfaenge](vz::db::Session &, const QString &wert) -> std::optional<bool> {
                const projektumgebung &env = ProjektUmgebung();
                for (const QString &name : env.namen()) {
                    bool passt = false;
                    for (const QString &a : anfaenge)
                        passt = passt || name.startsWith(a, Qt::CaseInsensitive);
                    // The whole setting has to equal the code, ignoring case and outer blanks; a
                    // code inside a longer text does not count.
                    if (passt && env.text(name).trimmed().compare(wert.trimmed(), Qt::CaseInsensitive) == 0)
                        return true;
                }
                return false;
            }};
}

Verwendung inSummenkonten(const QString &ort)
{
    return {ort, [](vz::db::Session &sitzung, const QString &wert) -> std::optional<bool> {
                // LIKE only narrows the rows: a search for "12" also brings up "112" or a factor
                // containing 12. The decision falls below, where each member's account is compared
                // at full width.
                const auto r = sitzung.query(vz::db::Query(
                    QStringLiteral("SELECT \"zkto_nr\", \"beweg\" FROM {zktosumm} WHERE \"beweg\" LIKE ?"),
                    {QStringLiteral("%") + wert.trimmed() + QStringLiteral("%")}));
                if (!r) {
                    glDatenfehler(r.error());
                    return std::nullopt;
                }
                for (const QList<QVariant> &z : r->rows) {
                    if (code(z.value(0)) == code(wert))
                        continue; // the sum account itself
                    for (const Summenglied &g : glieder(z.value(1).toString()))
                        if (code(g.konto) == code(wert))
                            return true;
                }
                return false;
            }};
}

bool loeschenErlaubt(vz::db::Session &sitzung, const QString &wort, const QString &code, const QList<Verwendung> &orte)
{
    // Hits are collected over all places so that one message can name them together; a place that
    // cannot be read ends the check at once.
    QStringList gefunden;
    for (const Verwendung &v : orte) {
        const auto da = v.pruefen(sitzung, code);
        if (!da)
            return false; // reported: without the check nothing is deleted
        if (*da)
            gefunden.append(v.ort);
    }
    if (gefunden.isEmpty())
        return true;
    glMeldung(vz::stamm::loeschsperreMeldung(wort, gefunden));
    return false;
}

// ------------------------------------------------------------ sum-account members

QString gliedzeile(const Summenglied &g)
{
    // The code is padded to 10 so that the factor starts at a fixed position, where `glieder`
    // expects it. Account 4711 with factor 1.25 gives "+4711", six blanks and "1,25".
    QString zeile = QString(g.vorzeichen == QLatin1Char('-') ? QLatin1Char('-') : QLatin1Char('+')) + code(g.konto);
    if (g.faktor != 1.0) {
        QString f = QString::number(g.faktor, 'f', 6);
        // Six decimals are written, then trailing zeros and a bare point are dropped: 1.250000
        // becomes 1.25 and 10.000000 becomes 10. The point stops the loop before it reaches zeros
        // of the whole number.
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        if (f.endsWith(QLatin1Char('.')))
            f.chop(1);
        zeile += f.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return zeile;
}

QList<Summenglied> glieder(const QString &beweg)
{
    QList<Summenglied> out;
    const QStringList zeilen = beweg.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &z : zeilen) {
        if (z.trimmed().isEmpty())
            continue;
        Summenglied g;
        // Positions are fixed, so the line is not trimmed first: character 0 is the sign, 1 to 10
        // the account, the factor starts at 11. Only "+" counts as plus; any other character, a
        // blank included, makes the member negative.
        g.vorzeichen = z.at(0) == QLatin1Char('+') ? QLatin1Char('+') : QLatin1Char('-');
        g.konto = z.mid(1, 10).trimmed();
        // the factor as the sum evaluation reads it (0 or none: 1)
        const double f = glListVal(z.mid(11));
        g.faktor = f != 0 ? f : 1;
        out.append(g);
    }
    return out;
}

std::optional<double> faktorLesen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 1.0;
    // Up to six decimals are allowed, as many as `gliedzeile` writes, so an accepted factor is not
    // shortened when stored.
    static const QRegularExpression zahl(QStringLiteral("^\\d{1,6}(,\\d{1,6})?$"));
    if (!zahl.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    const double d = c.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // The pattern admits no sign, so this catches zero, as in "0" or "0,00". A stored 0 would be
    // read back by `glieder` as 1.
    if (d <= 0)
        return std::nullopt;
    return d;
}

} // namespace zeitstamm
