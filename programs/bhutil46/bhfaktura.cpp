/*
 * Picks and starts the report for an order's invoice, checks invoices and their dates, classifies
 * orders and copies marked orders into another year's database. Reports receive their input
 * through the settings `toawkey` and `ToRepoKey`, which are set before the start and emptied
 * afterwards. Database work goes through the shared session of bh::sitzung(), except in
 * bhCopyAuftVJ, which writes through a second session. Most functions report trouble to the user
 * themselves and then return early.
 */
#include "programs/bhutil46/bhfaktura.h"

#include "programs/bhutil46/bhhelfer.h"
#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/core/xbild.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/glfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>

using vz::db::Cursor;
using vz::db::Query;
using vz::db::Session;
using vz::db::Status;

QString bhRechnungsFormular(const QString &pcRgArt)
{
    // Blanks and case are removed first, so " e" selects the same form as "E".
    const QString art = vz::ohneRandBlanks(pcRgArt).toUpper();
    if (art == QLatin1String("E"))
        return ProjektUmgebung().text("rgeinzelformular");
    if (art == QLatin1String("X"))
        return ProjektUmgebung().text("rgexternformular");
    if (art == QLatin1String("S"))
        return ProjektUmgebung().text("rgsammelformular");
    if (art == QLatin1String("B"))
        return ProjektUmgebung().text("rgvazidoformular");
    return QString();
}

// The external flag matters for "E" alone: "E" with the flag gives `rgexternformular`, while "S"
// with the flag still gives `rgsammelformular`.
QString bhRechnungsFormular(const QString &pcRgArt, bool plExtern)
{
    const QString art = vz::ohneRandBlanks(pcRgArt).toUpper();
    if (art == QLatin1String("E"))
        return ProjektUmgebung().text(plExtern ? "rgexternformular" : "rgeinzelformular");
    if (art == QLatin1String("S"))
        return ProjektUmgebung().text("rgsammelformular");
    if (art == QLatin1String("B"))
        return ProjektUmgebung().text("rgvazidoformular");
    return QString();
}

void bhBuchungFakturieren(const QString &pcAuft_nr, const QString &pcRgArt)
{
    projektumgebung &env = ProjektUmgebung();
    QString key;
    // An explicit kind wins and the order row is not read. Without one, a missing `auftkopf` alias
    // leaves the key empty, which ends in the message for a missing selection below.
    if (!vz::ohneRandBlanks(pcRgArt).isEmpty()) {
        key = bhRechnungsFormular(pcRgArt);
    } else {
        bh::Auswahl auswahl;
        if (Cursor *kopf = bh::tabelle(QStringLiteral("auftkopf"), false))
            key = bhRechnungsFormular(kopf->text("rgart"), kopf->flag("typ"));
    }
    env.set(QStringLiteral("toawkey"), pcAuft_nr);
    // The destructor empties `toawkey` on every way out, including the early returns below, so no
    // later report picks up this order number.
    struct Leeren {
        projektumgebung &env;
        ~Leeren() { env.set(QStringLiteral("toawkey"), QString()); }
    } leeren{env};

    if (key.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist keine Anwahl hinterlegt worden!"));
        return;
    }
    const auto s = bh::sitzung();
    if (!s) {
        glMeldung(QStringLiteral("Es ist keine Datenbank geöffnet."));
        return;
    }
    // The key is brought to 16 characters so that it splits at fixed positions: ten for the group,
    // six for the number. "RG" followed by eight blanks and "000012" gives "RG" and "000012".
    const QString schluessel = bh::breit(key, 16);
    // If several entries share a key, the one with the lowest `vz_recno` is used.
    const auto r = s->query(Query(QStringLiteral("SELECT \"doform\", \"bericht\", \"berichte\", \"parameter\" FROM {glrepo} "
                                                 "WHERE \"regr_nr\" = ? AND \"repo_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                                  {vz::db::trimRight(schluessel.left(10)), vz::db::trimRight(schluessel.mid(10, 6))}));
    if (!r) {
        bh::datenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Die hinterlegte Anwahl konnte nicht gefunden werden!"));
        return;
    }
    // The indexes follow the column order of the SELECT: 0 `doform`, 1 `bericht`, 2 `berichte`, 3
    // `parameter`.
    const QList<QVariant> &z = r->rows.front();
    const QString doform = vz::ohneRandBlanks(z.at(0).toString());
    const QString berichte = z.at(2).toString().trimmed();
    // `berichte` takes precedence; `bericht` is used only when the former is blank.
    const QString bericht = berichte.isEmpty() ? vz::ohneRandBlanks(z.at(1).toString()) : berichte;
    const QString parameter = vz::ohneRandBlanks(z.at(3).toString());
    // A parameter form is opened even without a report text, but then the parameter is dropped as
    // well. Only entries without a form reach the direct layout below.
    if (!doform.isEmpty()) {
        glBerichtsformStarten(doform, bericht, bericht.isEmpty() ? QString() : parameter);
        return;
    }
    if (bericht.isEmpty()) {
        glFehler(QStringLiteral("Diesem Bericht ist kein Anwahlprogramm und keine\r\nFRX-Datei zugeordnet !"));
        return;
    }
    glLayoutZeigen(bericht);
}

void bhReport()
{
    glReport();
}

void bhStempelkarteDrucken(const QString &pcPers_nr)
{
    projektumgebung &env = ProjektUmgebung();
    // The setting is checked before either key is touched, so the early return has nothing to
    // clear.
    const QString bericht = env.text(QStringLiteral("DruckStempelkarte"));
    if (bericht.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist kein Formular in den Einstellungen hinterlegt!"));
        return;
    }
    // Both keys must be in place before bhReport(), which takes no arguments and so cannot be told
    // the report or the person directly.
    env.set(QStringLiteral("ToRepoKey"), bericht);
    env.set(QStringLiteral("ToAwKey"), pcPers_nr);
    bhReport();
    env.set(QStringLiteral("ToRepoKey"), QString());
    env.set(QStringLiteral("ToAwKey"), QString());
}

bool bhCheckBuchjahr(const QDate &pdRgDatum)
{
    const QDate vorjahr = ProjektUmgebung().date("vorjahr"), aktujahr = ProjektUmgebung().date("aktujahr");
    // `vorjahr` is the last day before the business year and `aktujahr` its last day. With
    // 31.12.2023 and 31.12.2024, an invoice of 31.12.2023 warns, and those from 01.01.2024 to
    // 31.12.2024 pass. A limit that is not set is not tested.
    if ((vorjahr.isValid() && pdRgDatum <= vorjahr) || (aktujahr.isValid() && pdRgDatum > aktujahr))
        glMeldung(QStringLiteral("Achtung: Das Rechnungsdatum ist außerhalb des Geschäftsjahres!\r\r")
                  + QStringLiteral("Beginn Geschäftsjahr: ") + vz::xbildDate(vorjahr.addDays(1)) + QLatin1Char('\r')
                  + QStringLiteral("Ende Geschäftsjahr: ") + vz::xbildDate(aktujahr) + QLatin1Char('\r'));
    // The warning is advice only; the result does not stop the caller.
    return true;
}

QString bhRgPruef(const QString &pcModus)
{
    const QString modus = vz::ohneRandBlanks(pcModus);
    // Mode "0" and a missing right 15 end here, before any database access.
    if (modus == QLatin1String("0") || !glFunktionenRechte(15, false))
        return QString();
    const auto s = bh::sitzung();
    if (!s)
        return QString();
    const auto r = s->query(Query(QStringLiteral("SELECT \"rgart\", \"auge_nr\" FROM {rechkonr} WHERE \"belegt\" <> 0 "
                                                 "AND \"wfstatus\" = 1 ORDER BY \"belegt\", \"rgnr\"")));
    if (!r) {
        bh::datenfehler(r.error());
        return QString();
    }
    bool gezaehlt = false;
    for (const QList<QVariant> &z : r->rows) {
        const QString art = vz::ohneRandBlanks(z.at(0).toString());
        // The conditional applies to the whole "S or E" test: those kinds ask for the right on the
        // office in `auge_nr`, all other kinds for function right 6.
        if (art == QLatin1String("S") || art == QLatin1String("E") ? bhAmtsRechte(z.at(1).toString(), false)
                                                                   : glFunktionenRechte(6, false)) {
            // One invoice the user may see is enough, so the remaining rows are not tested.
            gezaehlt = true;
            break;
        }
    }
    if (!gezaehlt)
        return QString();
    const QString text = QStringLiteral("Es sind neue Rechnungen zum Prüfen vorhanden!");
    const QString hinweis = text + QStringLiteral("\rBitte starten Sie das Programm ZIRO Dazarovida\rum die Rechnungen "
                                                  "für die Archivierung freizugeben!");
    // Mode "1" stays silent and leaves showing the text to the caller. An unknown mode goes
    // through the query too, but shows nothing and answers "".
    if (modus == QLatin1String("1"))
        return text;
    if (modus == QLatin1String("2")) {
        glMeldung(hinweis);
        return text;
    }
    if (modus == QLatin1String("3")) {
        glMeldung(hinweis);
        glFormOeffnen(QStringLiteral("syreruauft"));
    }
    return QString();
}

// Runs two queries through one local function, which shows and lists whatever each finds. A hit in
// the first does not keep the second from running.
bool tamb_check(const QString &pcProgramm)
{
    bh::Auswahl auswahl;
    const auto s = bh::sitzung();
    if (!s)
        return false;
    vz::ui::transientText().show(QStringLiteral("Rechnungen prüfen ! "));
    bool ok = true;
    const auto liste = [&](const QString &text, const QString &sql) {
        // Both checks use the same cursor name, so the result of the previous one has to be closed
        // before the name is taken again.
        s->close(QStringLiteral("curTamb"));
        const auto c = s->createCursorFromQuery(QStringLiteral("curTamb"), Query(sql));
        if (!c) {
            bh::datenfehler(c.error());
            return;
        }
        if (const Status st = (*c)->first(); !st || (*c)->eof())
            return;
        // Captured by reference and never set back to true, so a hit in either check decides the
        // result.
        ok = false;
        glMeldung(vz::ohneRandBlanks(pcProgramm) + text, true);
        glListeZeigen(QStringLiteral("curTamb"), vz::ohneRandBlanks(pcProgramm) + text);
    };
    liste(QStringLiteral(" - RgNr und Auftragsstatus stimmen nicht!"),
          QStringLiteral("SELECT \"auft_nr\", \"rgnr\", \"rgdat\" FROM {auftdisp} WHERE \"rgnr\" > 0 AND "
                         "\"auftstatus\" = 5 ORDER BY \"auft_nr\", \"disp_nr\""));
    // Looks from the invoice side: an issued number 4711 is listed when no row of `auftdisp`
    // carries 4711.
    liste(QStringLiteral(" - RgNr fehlt bei Auftrag!"),
          QStringLiteral("SELECT r.\"rgnr\", r.\"datum\" FROM {rechkonr} r WHERE r.\"belegt\" = 1 AND NOT EXISTS "
                         "(SELECT 1 FROM {auftdisp} d WHERE d.\"rgnr\" = r.\"rgnr\") ORDER BY r.\"rgnr\""));
    vz::ui::transientText().clear();
    return ok;
}

QString bhAuftKopfStatus(int pnStatus)
{
    static const char *const texte[] = {"angelegt", "disponiert", "erledigt", "in Arbeit", "Arbeit erledigt"};
    // States count from 1 and the array from 0, so state 2 reads index 1, "disponiert"; 0 and 6
    // fall outside the range and give "".
    return pnStatus >= 1 && pnStatus <= 5 ? QString::fromUtf8(texte[pnStatus - 1]) : QString();
}

QString bhPlanStatus(int pnStatus)
{
    if (pnStatus == 7)
        return QStringLiteral("zurückgestellt");
    if (pnStatus == 9)
        return QStringLiteral("abgeschlossen");
    return QStringLiteral("geplant");
}

bool bhAuftragsart(const QString &pcArt, bool plKz, bool plTyp, const QString &pcRgArt)
{
    const QString art = vz::ohneRandBlanks(pcArt).toUpper();
    // A yard order is recognised by its invoice kind alone, whatever `kz` and `typ` say.
    const bool hof = vz::ohneRandBlanks(pcRgArt).toUpper() == QLatin1String("B");
    if (art == QLatin1String("D"))
        return plKz && !hof;
    if (art == QLatin1String("E"))
        return !plKz && !plTyp && !hof;
    // `kz` is left out on purpose of the rule: "I" takes in single and standing orders alike, as
    // long as `typ` is not set.
    if (art == QLatin1String("I"))
        return !plTyp && !hof;
    if (art == QLatin1String("X"))
        return !plKz && plTyp && !hof;
    if (art == QLatin1String("B"))
        return hof;
    return true;
}

QString bhAuftragsArtErmitteln(const QString &pcAlias)
{
    const Cursor *c = bh::tabelle(pcAlias);
    // An alias that is not open gives "", which is none of the kind letters.
    return c ? bhAuftragsArtErmitteln(*c) : QString();
}

QString bhAuftragsArtErmitteln(const Cursor &kopf)
{
    // The order of the tests sets the precedence: "B" beats both flags, and `typ` beats `kz`, so a
    // row with both flags set is "X".
    if (vz::ohneRandBlanks(kopf.text("rgart")).toUpper() == QLatin1String("B"))
        return QStringLiteral("B");
    if (kopf.flag("typ"))
        return QStringLiteral("X");
    return kopf.flag("kz") ? QStringLiteral("D") : QStringLiteral("E");
}

// Reads the marked rows through the open session, then writes them through a second one to the
// target database. The source rows keep their mark, so a repeated run finds the numbers already
// present and lists them instead of copying them twice.
void bhCopyAuftVJ()
{
    const auto s = bh::sitzung();
    if (!s)
        return;
    const auto def = s->tableDef(QStringLiteral("auftkopf"));
    if (!def) {
        // The definition lookup gives no reason when it fails, so the table is resolved once more
        // to obtain the error text.
        bh::datenfehler(s->resolve(QStringLiteral("auftkopf")).error());
        return;
    }
    // The columns are named in the order of the definition, so that value f of a result row
    // belongs to def->fields[f] when the rows are written below.
    QStringList spalten;
    for (const vz::db::FieldDef &f : def->fields)
        spalten.append(QLatin1Char('"') + f.name + QLatin1Char('"'));
    const auto markiert = s->query(Query(QStringLiteral("SELECT %1 FROM {auftkopf} WHERE \"kgst_nr\" = ? ORDER BY "
                                                        "\"auft_nr\", \"vz_recno\"")
                                             .arg(spalten.join(QStringLiteral(", "))),
                                         {QStringLiteral("COPY")}));
    if (!markiert) {
        bh::datenfehler(markiert.error());
        return;
    }
    if (markiert->rows.isEmpty())
        return;

    // the current year's database: the first folder of SETPATH in the settings file
    const auto setpath = glAktuellerSetPath();
    if (!setpath)
        return;
    // SETPATH is a list separated by semicolons; section 0 of "a;b;c" is "a".
    const QString ordner = glLokalerOrdner(setpath->section(u';', 0, 0));
    if (ordner.isEmpty())
        return;
    const auto db = vz::db::databaseOfFolder(QDir::cleanPath(ordner));
    if (!db) {
        glFehler(QStringLiteral("Die Aufträge konnten nicht kopiert werden.\r") + db.error().text);
        return;
    }
    auto eigene = Session::create(*db);
    if (!eigene) {
        glFehler(QStringLiteral("Die Aufträge konnten nicht kopiert werden.\r") + eigene.error().text);
        return;
    }
    Session &ziel = **eigene;
    // With `aktujahr` at 31.12.2024 the copies carry "Kopie-2024".
    const QString kopie = QStringLiteral("Kopie-") + QString::number(ProjektUmgebung().date("aktujahr").year());
    const int auftNr = markiert->column(QStringLiteral("auft_nr"));
    QList<int> nichtKopiert;
    // Holds the first error of the whole copy; each later step runs only while it is good, so that
    // error is the one shown.
    Status st;
    {
        // The block limits the transaction's lifetime: it is over, committed or not, before any
        // message waits for the user.
        vz::db::Transaction t(ziel);
        st = t.status();
        Cursor *kopf = nullptr;
        if (st) {
            // The order `auftkopf_1` serves the search by order number in the loop. With table
            // buffering the appended rows are written together by save().
            auto c = ziel.use(QStringLiteral("auftkopf"), QStringLiteral("vjkopie"),
                              vz::db::CursorOptions::ordered(QStringLiteral("auftkopf_1"), vz::db::Buffering::Table));
            if (c)
                kopf = *c;
            else
                st = c.error();
        }
        for (int i = 0; st && i < markiert->rows.size(); ++i) {
            const QList<QVariant> &z = markiert->rows.at(i);
            const QString nr = z.at(auftNr).toString();
            vz::ui::transientText().show(vz::ohneRandBlanks(nr) + QStringLiteral(" - wird kopiert!"));
            const auto da = kopf->seek(nr, vz::db::SeekMode::Exact, false);
            if (!da) {
                st = da.error();
                break;
            }
            // An order already in the target is not overwritten; its row index is kept for the
            // list at the end. This is no error, so the loop goes on.
            if (*da) {
                nichtKopiert.append(i);
                continue;
            }
            vz::db::RowValues werte;
            // Fields the target table does not have are left out, so the two years' tables need
            // not have the same columns.
            for (int f = 0; f < def->fields.size(); ++f)
                if (kopf->table().field(def->fields[f].name))
                    werte.insert(def->fields[f].name, z.at(f));
            // Must follow the loop, which has just put the source's "COPY" into this field;
            // otherwise the copy would be marked for copying itself.
            werte.insert(QStringLiteral("kgst_nr"), kopie);
            st = kopf->append(werte);
        }
        // The buffered rows have to be saved before the commit, or they would not be part of it.
        if (st)
            st = kopf->save();
        if (st)
            st = t.commit();
    }
    vz::ui::transientText().clear();
    if (!st) {
        glFehler(QStringLiteral("Die Aufträge konnten nicht kopiert werden; es wurde nichts kopiert.\r") + st.error().text);
        return;
    }
    if (nichtKopiert.isEmpty())
        return;
    // The list borrows the definitions of the source table, so the values fit without conversion.
    // `auftkopf` must have a field `text`, since the lookup is dereferenced directly.
    vz::db::FieldDef nrFeld = def->fields.at(auftNr), textFeld = *def->field(QStringLiteral("text"));
    s->close(QStringLiteral("curNichtKopiert"));
    auto liste = s->createCursor(QStringLiteral("curNichtKopiert"), {nrFeld, textFeld});
    if (!liste) {
        bh::datenfehler(liste.error());
        return;
    }
    const int text = markiert->column(QStringLiteral("text"));
    for (int i : nichtKopiert)
        if (st)
            st = (*liste)->append(
                {{nrFeld.name, markiert->rows.at(i).at(auftNr)}, {textFeld.name, markiert->rows.at(i).at(text)}});
    if (st) {
        (void)(*liste)->first();
        glListeZeigen(QStringLiteral("curNichtKopiert"), QStringLiteral("Aufträge - nicht kopiert, da bereits vorhanden "));
    } else {
        bh::datenfehler(st.error());
    }
    // The working cursor is dropped whether the list was shown or filling it failed.
    s->close(QStringLiteral("curNichtKopiert"));
}
