/*
 * Shows the entries of one kind from `karb` in a list and prints or exports exactly the rows
 * listed. Init() fixes the kind and passes it to the filter bar; the list then draws its rows from
 * the working cursor curKarb, not from the table itself. MaskeFuellen() refreshes the unit and
 * group texts before the base fills the list, because the column functions read them. Both outputs
 * go through uebersichtdrucken(), which first builds curDrucken from the list's cells. sperren()
 * has the last word on the buttons and runs after each change the base makes to them.
 */
#include "forms/stamm/stkarbue.h"

#include "forms/stamm/stkarbuebe.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/kleinsteuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

namespace {

const QString kTabelle = QStringLiteral("karb");
const QString kNummer = QStringLiteral("karb_nr");
// Width of `karb_nr` in the list; the print field karb_nr has the same 10 characters, so a padded
// number fits it whole.
constexpr int kNummerBreite = 10;

// The print cursor's fields: order and object numbers and unit names at the
// full width of the fields they come from.
const QString kDruckfelder = QStringLiteral(
    "karb_nr C (10),bez C (100),einheitbez C (50),epreis N (10,4),AngeDisp C (14),auft_nr C (20),"
    "obje_nr C (20),aart_nr C (10),lv_menge N (10,2),lv_einheit C (10)");

} // namespace

stkarbue::stkarbue(QWidget *parent) : frmstammdaten9(QStringLiteral("stkarbue"), parent)
{
    setObjectName(QStringLiteral("stkarbue"));
    cProgrammname = QStringLiteral("stkarbue");
    setWindowTitle(QStringLiteral("Leistungsverzeichnis / Festpreise"));
    KeyTyp = QStringLiteral("C");
    KeyFeld = kNummer;
    lDruckenButton = true;
    // the descriptions the free-text search compares come from these tables
    using vz::kl::tabellenObjekt;
    // Assigned, not appended: this list replaces whatever cursors the environment held before.
    DataEnvironment().cursors() = {tabellenObjekt("Cursor1", "karb", "karb_1", false),
                                   tabellenObjekt("Cursor2", "karbgrup", "", true),
                                   tabellenObjekt("Cursor3", "aart", "aart_1", true),
                                   tabellenObjekt("Cursor4", "auftkopf", "auftkopf_1", true),
                                   tabellenObjekt("Cursor5", "obje", "obje_1", true),
                                   tabellenObjekt("Cursor6", "strasse", "strasse_1", true),
                                   tabellenObjekt("Cursor7", "ustc", "ustc_1", true)};
    InitialSelectedAlias = kTabelle;

    Suchenkarbue1 = vz::kl::panelErzeugen(QStringLiteral("suchenkarbue"), this);
    Suchenkarbue1->setObjectName(QStringLiteral("Suchenkarbue1"));
    Gettxtrecherche1 = new vz::kl::gettxtrecherche(this);
    Gettxtrecherche1->setObjectName(QStringLiteral("Gettxtrecherche1"));
    // The search is tied to this form by names in text form: the cursor, the object name of the
    // filter bar and the call that refills the list. Renaming one of them means changing it here
    // too, and the compiler will not notice a mismatch.
    Gettxtrecherche1->cursorname = QStringLiteral("curKarb");
    Gettxtrecherche1->suchenklasse = QStringLiteral("Suchenkarbue1");
    Gettxtrecherche1->methodelistboxfuellen = QStringLiteral("MaskeFuellen('A')");
    Gettxtrecherche1->keyspalte = kNummer;
    Gettxtrecherche1->minkeylength = 50;
    Lbsizer1 = new lbsizer(this);
    Lbsizer1->setObjectName(QStringLiteral("Lbsizer1"));

    // The column functions only run when rows are drawn, so it does no harm that the unit and
    // group texts are still empty here.
    oleListbox = listeAnlegen(listenbeschreibung());

    cmdDrucken = new cmddrucken(this);
    cmdDrucken->setObjectName(QStringLiteral("cmdDrucken"));
    cmdDrucken->setToolTip(QStringLiteral("Ausgabe auf den Drucker"));
    cmdExcel = new cmdexcel(this);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdExcel->setToolTip(QStringLiteral("Export nach Excel"));
    // the picture buttons act on this form, whichever form is active
    cmdDrucken->setClick([this](bool) { uebersichtdrucken(QStringLiteral("R")); });
    cmdExcel->setClick([this](bool) { uebersichtdrucken(QStringLiteral("E")); });

    resize(920, 560);
    Labfuehrungstext1->setGeometry(10, 12, 60, 20);
    Suchenkarbue1->setGeometry(75, 10, 470, 26);
    Gettxtrecherche1->setGeometry(550, 12, 226, 22);
    oleListbox->setGeometry(10, 45, 780, 470);
    Lbsizer1->setGeometry(10, 525, 72, 22);
    // Seven buttons of height 26 stand 32 apart, starting at 45. After the loop `oben` is 45 + 7 *
    // 32 = 269, so the two picture buttons land at 277 and move along when a button is added.
    int oben = 45;
    for (QWidget *knopf : std::initializer_list<QWidget *>{butNeu, butBearbeiten, butLoeschen, butKopieren,
                                                          butKeyAendern, butDrucken, butAuswaehlen}) {
        knopf->setGeometry(805, oben, 105, 26);
        oben += 32;
    }
    cmdDrucken->setGeometry(805, oben + 8, 32, 32);
    cmdExcel->setGeometry(845, oben + 8, 32, 32);
    Butabbrechen1->setGeometry(805, 524, 105, 26);
}

stkarbue::~stkarbue() = default;

std::unique_ptr<frmstammdatendetail> stkarbue::detailErzeugen(const QString &name)
{
    if (name.trimmed().compare(QLatin1String("stkarbuebe"), Qt::CaseInsensitive) == 0) {
        auto detail = std::make_unique<stkarbuebe>();
        // The detail learns the kind before it is handed out, as it has no list of its own to take
        // it from.
        detail->lvArt = lvArt;
        return detail;
    }
    return frmstammdaten9::detailErzeugen(name);
}

bool stkarbue::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    // Several rows can be marked only when the form serves as a picker.
    oleListbox->setMultiSelect(Auswahl);
    // the print changes nothing: also offered with the read right only
    lDruckenButton = true;
    // the kind the caller left in ToAwKey
    projektumgebung &env = ProjektUmgebung();
    // Only the first letter counts, in upper case: " v12" gives "V". With an empty text lvArt
    // keeps the value it had.
    const QString art = env.text(QStringLiteral("toawkey")).trimmed();
    if (!art.isEmpty()) {
        lvArt = art.left(1).toUpper();
        // Cleared once read, so that the next form to look there does not take the kind for its
        // own input.
        env.set(QStringLiteral("toawkey"), QString());
    }
    // Must be known before sperren() runs, which reads it.
    m_imBerichtsprogramm = cExeReport.trimmed().compare(QLatin1String("VR_REPORT"), Qt::CaseInsensitive) == 0;
    sperren();
    // The filter bar gets the kind before its choice is set, so that "Alle" already means all
    // entries of this kind.
    Suchenkarbue1->setEigenschaft(QStringLiteral("lvart"), lvArt);
    Suchenkarbue1->setWahl(QStringLiteral("Alle"));
    setWindowTitle(lvArt == QLatin1String("V") || lvArt == QLatin1String("A") ? QStringLiteral("Auftrag /Objekt - LV")
                                                                                : QStringLiteral("Festpreise / LV"));
    return true;
}

QString stkarbue::layoutName() const
{
    // Without extension; uebersichtdrucken() appends ".frx". The kinds tested are the same as for
    // the window title in Init().
    return lvArt == QLatin1String("V") || lvArt == QLatin1String("A") ? QStringLiteral("std_uekarb_lv")
                                                                        : QStringLiteral("std_uekarb");
}

// ------------------------------------------------------------ the list

frmstammdaten9::Liste stkarbue::listenbeschreibung()
{
    using Zelle = std::function<QString(const vz::db::Cursor &)>;
    const auto spalte = [](const char *kopf, int breite, Zelle text) {
        return frmstammdaten9::Spalte{.kopf = QString::fromUtf8(kopf), .breite = breite, .text = std::move(text)};
    };
    // The columns must stand in the order of the enum Spalte, since druckcursorBauen() reads the
    // cells by those numbers.
    frmstammdaten9::Liste l{
        .spalten = {
            spalte("Nummer", 70, [](const vz::db::Cursor &c) {
                // Padded and also cut to exactly 10 characters: "4711" becomes "4711" and 6
                // blanks. This column is the row's key.
                return c.trimmedText("karb_nr").leftJustified(kNummerBreite, QLatin1Char(' '), true);
            }),
            spalte("Bezeichnung", 225, [](const vz::db::Cursor &c) { return glMemofilter(c.text("bez")).trimmed(); }),
            spalte("Einheit", 60, [this](const vz::db::Cursor &c) {
                const int einheit = c.value(QStringLiteral("einheit")).toInt();
                // Each unit is looked up once per fill. Testing with contains() means that a unit
                // with an empty text is remembered too and not asked for again.
                if (!m_einheiten.contains(einheit))
                    m_einheiten.insert(einheit, bheinheit(einheit).trimmed());
                return m_einheiten.value(einheit);
            }),
            spalte("Einzelpreis", 85, [this](const vz::db::Cursor &c) { return preistext(c.value(QStringLiteral("epreis")).toDouble()); }),
            spalte("Gruppe", 95, [this](const vz::db::Cursor &c) {
                const QString gruppe = c.trimmedText("karbgrup_nr");
                // A group number missing from the map gives an empty cell.
                return gruppe.isEmpty() ? QString() : m_gruppen.value(gruppe);
            }),
            spalte("Angebot", 105, [](const vz::db::Cursor &c) {
                const qlonglong angebot = c.value(QStringLiteral("angekopf_nr")).toLongLong();
                // Offer 123 with item 4 becomes "0000123/000004": 7 + 1 + 6 = 14 characters, the
                // width of AngeDisp in the print cursor.
                return angebot == 0 ? QString()
                                    : QStringLiteral("%1/%2")
                                          .arg(angebot, 7, 10, QLatin1Char('0'))
                                          .arg(c.value(QStringLiteral("angedisp_nr")).toLongLong(), 6, 10, QLatin1Char('0'));
            }),
            spalte("Auftrag", 135, [](const vz::db::Cursor &c) { return c.trimmedText("auft_nr"); }),
        },
        .keySpalte = SpNummer,
        // the rows of the working cursor the filter bar and the search filled
        .quelle = [this]() -> vz::db::Cursor * {
            // The cursor is fetched by name at each call, not kept as a pointer, so one that was
            // closed and created again is still found.
            const auto sitzung = datensitzung();
            return sitzung ? sitzung->cursor(QStringLiteral("curKarb")) : nullptr;
        },
        .sortierSpalte = SpNummer};
    // The enum counts from 1 and the list from 0: SpPreis is 4, its column has index 3. Prices are
    // set flush right.
    l.spalten[SpPreis - 1].ausrichtung = Qt::AlignRight | Qt::AlignVCenter;
    return l;
}

bool stkarbue::kurzmenueErlaubt() const
{
    // Any text in cExeReport turns the menu off, while sperren() goes by the exact word VR_REPORT.
    return cExeReport.isEmpty();
}

QString stkarbue::preistext(double preis) const
{
    // Tested before rounding, so only a price of exactly 0 is left blank here.
    if (preis == 0)
        return {};
    vz::XbildFormat format;
    // Decimal point and separator follow the session's settings; without a session the defaults of
    // the format stay. druckcursorBauen() turns this text back into a number with glListVal(), so
    // a change of the format affects the print as well.
    if (const auto s = datensitzung()) {
        format.point = s->settings().point;
        format.separator = s->settings().separator;
    }
    return vz::xbildNumber([preis](int d) { return vz::xbildRounded(preis, d); },
                           vz::splitXbild(QStringLiteral("###,###,###.####")), format)
        .trimmed();
}

bool stkarbue::MaskeFuellen(const QString &pcModus)
{
    // the unit and group texts as they are now
    if (const auto sitzung = datensitzung(); sitzung && hauptTabelle()) {
        // Emptied on every fill, whatever the mode, so that a unit or group renamed meanwhile
        // shows its new text.
        m_einheiten.clear();
        m_gruppen.clear();
        if (const auto r =
                sitzung->query(vz::db::Query(QStringLiteral("SELECT \"karbgrup_nr\", \"bez\" FROM {karbgrup}")));
            r.ok()) {
            // Both sides are trimmed, here and in the column function, because padded numbers
            // would not match as map keys.
            for (const auto &z : r->rows)
                m_gruppen.insert(z.value(0).toString().trimmed(), z.value(1).toString().trimmed());
        } else {
            // An error is reported but does not stop the fill: the list still appears, with an
            // empty group column.
            glDatenfehler(r.error());
        }
    }
    // An empty mode counts as "A", and " b " is passed on as "B".
    const QString modus = pcModus.trimmed().isEmpty() ? QStringLiteral("A") : pcModus.trimmed().toUpper();
    return frmstammdaten9::MaskeFuellen(modus);
}

// ------------------------------------------------------------ buttons

void stkarbue::sperren()
{
    // This only switches buttons off, never on. Hence it must follow whatever enables them, and
    // calling it twice does no harm.
    if (nStatus != 2 || m_imBerichtsprogramm)
        for (cmdbutton *knopf : std::initializer_list<cmdbutton *>{butNeu, butBearbeiten, butLoeschen})
            knopf->setEnabled(false);
    if (m_imBerichtsprogramm)
        for (cmdbutton *knopf : std::initializer_list<cmdbutton *>{butDrucken, butKopieren, butKeyAendern})
            knopf->setEnabled(false);
}

void stkarbue::butAn()
{
    // The base may enable buttons the user must not have; the call after it takes those away
    // again. In the other order a refill could bring "Löschen" back for a user with the read right
    // only.
    frmstammdaten9::butAn();
    sperren();
}

void stkarbue::butAus()
{
    frmstammdaten9::butAus();
    sperren();
}

QList<qint64> stkarbue::loeschSaetze()
{
    return saetzeDerNummer(kNummer);
}

bool stkarbue::Loeschen()
{
    // Remembered before the deletion, since the list may be different afterwards.
    const int zeile = oleListbox->ListIndex();
    if (!frmstammdaten9::Loeschen())
        return false;
    // the row before the deleted one becomes current (the new first row when
    // the first was deleted)
    if (const int n = oleListbox->ListCount(); n > 0) {
        // The upper limit matters when several rows of one number go at once: if row 5 of 0 to 5
        // is deleted and 3 rows remain, 4 is cut to 2. With no row selected before, the first one
        // is taken.
        oleListbox->setListIndex(qMin(qMax(0, zeile - 1), n - 1));
        // Sent by hand so that whatever listens for a click follows the newly selected row. An
        // emptied list sends none.
        emit oleListbox->Click();
    }
    return true;
}

// ------------------------------------------------------------ print and spreadsheet

bool stkarbue::Drucken(bool)
{
    // The argument is ignored: this always takes the "R" path.
    return uebersichtdrucken(QStringLiteral("R"));
}

bool stkarbue::Excel()
{
    return uebersichtdrucken(QStringLiteral("E"));
}

bool stkarbue::uebersichtdrucken()
{
    return uebersichtdrucken(QStringLiteral("R"));
}

bool stkarbue::druckcursorBauen()
{
    const auto sitzung = datensitzung();
    vz::db::Cursor *karb = hauptTabelle();
    if (!sitzung || !karb)
        return false;
    // A cursor left from an earlier print is closed first, so its rows cannot mix with the new
    // ones.
    sitzung->close(QStringLiteral("curDrucken"));
    auto drucken = sitzung->createCursor(QStringLiteral("curDrucken"), kDruckfelder);
    if (!drucken) {
        glDatenfehler(drucken.error());
        return false;
    }
    // The loop borrows Key to search the main table and so moves its current row; the user's key
    // is kept here and put back below.
    const QVariant key = Key;
    vz::db::Status s;
    // Rows count from 0, columns from 1 by the enum. The loop ends at the first row that cannot be
    // appended.
    for (int i = 0; i < oleListbox->ListCount() && s.ok(); ++i) {
        vz::db::RowValues werte{{QStringLiteral("karb_nr"), oleListbox->CellText(i, SpNummer)},
                                {QStringLiteral("bez"), oleListbox->CellText(i, SpBez)},
                                {QStringLiteral("einheitbez"), oleListbox->CellText(i, SpEinheit)},
                                {QStringLiteral("epreis"), glListVal(oleListbox->CellText(i, SpPreis))},
                                {QStringLiteral("AngeDisp"), oleListbox->CellText(i, SpAngebot)},
                                {QStringLiteral("auft_nr"), oleListbox->CellText(i, SpAuftrag)}};
        // the fields the list has no column for, from the entry itself
        Key = oleListbox->CellText(i, SpNummer);
        // A row whose entry is no longer found is still printed, only without these four fields.
        if (schluesselSuchen()) {
            werte.insert(QStringLiteral("obje_nr"), karb->value(QStringLiteral("obje_nr")).toString().trimmed());
            werte.insert(QStringLiteral("aart_nr"), karb->value(QStringLiteral("aart_nr")).toString().trimmed());
            werte.insert(QStringLiteral("lv_menge"), karb->value(QStringLiteral("lv_menge")).toDouble());
            werte.insert(QStringLiteral("lv_einheit"),
                         bheinheit(karb->value(QStringLiteral("lv_einheit")).toInt()).trimmed());
        }
        s = (*drucken)->append(werte);
    }
    // Key and current row are restored before the status is looked at, so a failed run also leaves
    // the form on the user's entry.
    Key = key;
    schluesselSuchen();
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    (void)(*drucken)->first();
    return true;
}

bool stkarbue::uebersichtdrucken(const QString &pcArt)
{
    // Asked first, so that an empty list gives a message and not an empty report.
    if (oleListbox->ListCount() == 0) {
        glMeldung(QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !"));
        return false;
    }
    if (!druckcursorBauen())
        return false;
    bool ok;
    // Only "E", in either case, leads to the spreadsheet; any other text prints.
    if (pcArt.trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) {
        vz::kl::curDruckenAlsTabelle(this, datensitzung());
        ok = true;
    } else {
        ok = berichtDrucken(layoutName() + QStringLiteral(".frx"));
    }
    // Runs after both outputs: the main table is selected again, whatever the output left
    // selected.
    tabelleWaehlen(hauptAlias());
    return ok;
}
