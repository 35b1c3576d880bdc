/*
 * Shows one process of the document archive with its filed documents and hands scans, imports,
 * searches and status changes to the DMS client. The constructor builds the controls, and Init
 * then takes the process from the setting archivvorg and presets the fields, for stock processes
 * from the delivery or invoice record in liefkopf. Scan and Import both collect the fields through
 * auftrag and append a grid line on success. Recherche and StatusSetzen only start the client.
 * With nStatus 1 the form is read-only, and of these four actions only the search still runs.
 */
#include "forms/fremdrechnung/stdmsvorgbe.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/core/xbild.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QAbstractButton>
#include <QDir>

namespace {

QString einstellung(const char *name)
{
    return ProjektUmgebung().text(QString::fromLatin1(name));
}

} // namespace

// Lays out all controls at fixed pixel positions and connects them. No process is read here; that
// waits for Init, which relies on each control already existing.
stdmsvorgbe::stdmsvorgbe(QWidget *parent) : frmbasisform(QStringLiteral("stdmsvorgbe"), parent)
{
    setObjectName(QStringLiteral("STDMSVORGUE"));
    cProgrammname = QStringLiteral("stdmsvorgue");
    setWindowTitle(QStringLiteral("Vorgang DMS"));
    setModal(true);
    // the supplier lookup's table beside the caller's; the rows are read by queries
    vz::db::CursorObject lief;
    lief.name = QStringLiteral("Cursor1");
    // The supplier lookup getLieferant is given this same alias further down, so the two names
    // have to stay equal.
    lief.alias = QStringLiteral("liefkred");
    lief.database = vz::db::kDatabaseFile;
    lief.cursorSource = QStringLiteral("lief");
    lief.order = QStringLiteral("lief_1");
    lief.readOnly = true;
    DataEnvironment().cursors() << lief;
    datenumgebungImAufrufer(vz::db::currentSession());

    // Labels sit two pixels lower and are 18 high, which centres them beside a 22 high field: for
    // y = 10 the field covers 10 to 32 and the label 12 to 30.
    const auto beschriftung = [this](const char *text, int x, int y, int b) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, y + 2, b, 18);
        return l;
    };
    // The last argument limits the number of characters that can be typed, not the width; the
    // width in pixels is b.
    const auto eingabe = [this](const char *name, int x, int y, int b, int laenge) {
        auto *f = new geteingabefeld(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(x, y, b, 22);
        f->setMaxLaenge(laenge);
        return f;
    };
    const auto knopf = [this](const char *name, const char *text, int x, int y, int b) {
        auto *k = new cmdbutton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(QString::fromUtf8(text));
        k->setGeometry(x, y, b, 26);
        return k;
    };

    beschriftung("Vorgang", 10, 10, 100);
    getNr = eingabe("getNr", 110, 10, 90, 10);
    getNr->setReadOnly(true);
    labListe = beschriftung("Liste", 220, 10, 460);
    labListe->setObjectName(QStringLiteral("labListe"));
    beschriftung("Typ", 10, 38, 100);
    LabTyp = beschriftung("Typ", 110, 38, 300);
    LabTyp->setObjectName(QStringLiteral("LabTyp"));
    beschriftung("Beschreibung", 10, 66, 100);
    GetBetreff = eingabe("GetBetreff", 110, 66, 570, 250);
    beschriftung("Dok. Typ", 10, 94, 100);
    GetDoktyp = new getcombobox(this);
    GetDoktyp->setObjectName(QStringLiteral("GetDoktyp"));
    GetDoktyp->setGeometry(110, 94, 200, 22);
    // The combo box takes its entries as one comma-separated text, so a document type whose text
    // held a comma would show up as two entries.
    QStringList typen;
    for (const vz::bh::DmsDokumenttyp &t : vz::bh::dmsDokumenttypen())
        typen << t.text;
    GetDoktyp->setSpaltenbreiten(QStringLiteral("200"));
    GetDoktyp->setWerteliste(typen.join(u','));
    GetDoktyp->darfleersein = false;
    // Bound to the user's own change. doktypGewaehlt overwrites the subject and often the document
    // number and date as well, and m_imOeffnen holds it back while Init presets the type.
    connect(GetDoktyp, &getcombobox::interaktivGeaendert, this, [this] { doktypGewaehlt(); });

    beschriftung("Adressat", 10, 122, 100);
    getLieferant = vz::kl::suchenErzeugen(QStringLiteral("suchenlief"), this);
    getLieferant->setObjectName(QStringLiteral("getLieferant"));
    getLieferant->setGeometry(110, 122, 420, 24);
    getLieferant->setEigenschaft(QStringLiteral("alias"), QStringLiteral("liefkred"));
    getLieferant->setEigenschaft(QStringLiteral("MitNeu"), false);
    // The class's own click runs first, because it may change the key; only then does lief_lesen
    // read the address for the key that now stands in the field. The class's answer is passed on
    // unchanged.
    getLieferant->eigenesKlicken = [this](int modus) {
        const bool ok = getLieferant->klassenKlicken(modus);
        lief_lesen(lieferantNr());
        return ok;
    };
    SayAdressat = new getmemo(this);
    SayAdressat->setObjectName(QStringLiteral("SayAdressat"));
    SayAdressat->setGeometry(540, 122, 140, 52);
    SayAdressat->setReadOnly(true);
    SayAdressat->setFocusPolicy(Qt::NoFocus);

    beschriftung("Ext. Beleg Nr.:", 10, 178, 100);
    getExtBelNr = eingabe("getExtBelNr", 110, 178, 200, 20);
    beschriftung("Belegdatum", 330, 178, 90);
    GetBelegDatum = new getdatumkalender(this);
    GetBelegDatum->setObjectName(QStringLiteral("GetBelegDatum"));
    GetBelegDatum->setGeometry(420, 176, 130, 24);

    beschriftung("Aktion", 10, 210, 100);
    GetWasDenn = new getoption(this);
    GetWasDenn->setObjectName(QStringLiteral("GetWasDenn"));
    GetWasDenn->setGeometry(110, 206, 300, 26);
    GetWasDenn->setCaption(1, QStringLiteral("Recherche"));
    GetWasDenn->setCaption(2, QStringLiteral("Import"));
    // The third choice is added before value 3 preselects it. aktionGewaehlt relies on this
    // numbering: 1 search, 2 import, 3 scan.
    GetWasDenn->buttonHinzufuegen(QStringLiteral("Scan"));
    GetWasDenn->setWert(3);
    connect(GetWasDenn, &getoption::interaktivGeaendert, this, [this] { aktionGewaehlt(); });
    beschriftung("Recherche nach", 10, 240, 100);
    getcboRechercheArt = new getcombobox(this);
    getcboRechercheArt->setObjectName(QStringLiteral("getcboRechercheArt"));
    getcboRechercheArt->setGeometry(110, 240, 200, 22);
    getcboRechercheArt->setSpaltenbreiten(QStringLiteral("200"));
    // Recherche passes on the position of the chosen entry and not its text, so the order of these
    // entries carries meaning and must not be changed on its own.
    getcboRechercheArt->setWerteliste(
        QStringLiteral("Vorgang,Vorgang + Dokument Typ,Adressat,Externe Belegnr."));
    getcboRechercheArt->setListIndex(1);
    labImportfile = beschriftung("Importdatei", 10, 268, 100);
    labImportfile->setObjectName(QStringLiteral("labImportfile"));
    getImportfile = eingabe("getImportfile", 110, 268, 540, 100);
    getImportfile->setReadOnly(true);
    butDatei = new cmddreipunkt(this);
    butDatei->setObjectName(QStringLiteral("butDatei"));
    butDatei->setGeometry(656, 268, 24, 24);
    butDatei->setClick([this](bool) { dateiWaehlen(); });

    butRecherche = knopf("butRecherche", "Start Recherche", 110, 298, 140);
    butRecherche->setClick([this](bool) { Recherche(); });
    butImport = knopf("butImport", "Start Import", 260, 298, 140);
    butImport->setClick([this](bool) { Import(); });
    ButScan = knopf("ButScan", "Start Scan", 410, 298, 140);
    ButScan->setClick([this](bool) { Scan(); });

    beschriftung("Status Vorgang ändern", 10, 334, 140);
    GetStatus = new getcombobox(this);
    GetStatus->setObjectName(QStringLiteral("GetStatus"));
    GetStatus->setGeometry(150, 334, 160, 22);
    GetStatus->setSpaltenbreiten(QStringLiteral("160"));
    GetStatus->setWerteliste(QStringLiteral("offen,abgeschlossen,stormiert"));
    GetStatus->setListIndex(1);

    GridDoKs = new olelistbox(this);
    GridDoKs->setObjectName(QStringLiteral("GridDoKs"));
    GridDoKs->setGeometry(10, 366, 670, 180);
    GridDoKs->setColumnCount(5);
    // The widths add up to 110 + 150 + 80 + 110 + 200 = 650 pixels, which leaves 20 of the list's
    // 670 free.
    GridDoKs->setColumnWidths(QStringLiteral("110,150,80,110,200"));
    // doks_lesen and gridZeile both fill their rows in exactly this column order; a column added
    // or moved here has to be changed in both.
    const char *koepfe[] = {"Art", "Adressat", "Datum", "Ext. Beleg Nr", "Datei"};
    for (int i = 0; i < 5; ++i)
        GridDoKs->setColumnText(i + 1, QString::fromLatin1(koepfe[i]));
    connect(GridDoKs, &olelistbox::DblClick, this, [this] {
        lieferantSetzen(m_adrs_nr);
    });

    butSpeichernAbbrechen = new butweiterabbrechen(this);
    butSpeichernAbbrechen->setObjectName(QStringLiteral("butSpeichernAbbrechen"));
    butSpeichernAbbrechen->setGeometry(440, 556, 240, 30);
    butSpeichern = butSpeichernAbbrechen->Command1;
    butAbbrechen = butSpeichernAbbrechen->Command2;
    // Only the captions of these two buttons depend on the language setting. The characters \<
    // make the letter after them the access key, so the S in Speichern and the final l in Cancel.
    const bool englisch = einstellung("sprache").trimmed() == QLatin1String("E");
    butSpeichern->setCaption(englisch ? QStringLiteral("\\<OK") : QStringLiteral("\\<Speichern"));
    butAbbrechen->setCaption(englisch ? QStringLiteral("Cance\\<l") : QStringLiteral("A\\<bbrechen"));
    // This button does not store the fields above it. It only sends the chosen status, since
    // documents are handed over by Scan and Import.
    butSpeichern->setClick([this](bool) { StatusSetzen(); });
    resize(690, 596);
}

stdmsvorgbe::~stdmsvorgbe() = default;

// Loads the process and presets the fields. It answers false without a session, after a failed
// query, when the requested process does not exist or when the base refuses. The process is read
// before the base's Init, so a missing process is reported first.
bool stdmsvorgbe::Init()
{
    projektumgebung &env = ProjektUmgebung();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // Keeps doktypGewaehlt from acting while the fields are preset below; otherwise a change of
    // type could replace the subject and document data just read from the process.
    m_imOeffnen = true;
    // 1 a process list
    QString vorg = env.text(QStringLiteral("archivvorg"));
    // The setting holds either a single process number or a whole list of processes. This has to
    // be decided before the text is shortened, because dmsVorgangsliste needs the complete text.
    VgListe = vz::bh::dmsIstVorgangsliste(vorg);
    if (VgListe) {
        labListe->setText(vorg);
        vorgangsliste = vz::bh::dmsVorgangsliste(vorg);
        // The seven characters from index 4 are the number that stands for the whole list on this
        // form. It also replaces the list in the setting, so whoever reads archivvorg afterwards
        // finds a single process.
        vorg = vorg.mid(4, 7);
        env.set(QStringLiteral("archivvorg"), vorg);
    }
    // 2 the process handed over, else the last one stored
    const qint64 wert = vorg.trimmed().toLongLong();
    // The column order is fixed by the z.value(0) to z.value(4) reads below. An empty or
    // non-numeric number converts to 0 and selects the row with the highest vz_recno instead of a
    // particular process.
    const QString felder = QStringLiteral("SELECT \"pk_vorg\", \"bez\", \"typ\", \"id_vorg\", \"adrs_nr\" FROM {dmsvorg} ");
    auto r = wert != 0 ? sitzung->query(vz::db::Query(felder + QStringLiteral("WHERE \"pk_vorg\" = ?"), {wert}))
                       : sitzung->query(vz::db::Query(felder + QStringLiteral("ORDER BY \"vz_recno\" DESC LIMIT 1")));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    // Only a number that was asked for and not found is an error. If no number was given and the
    // table is empty, the form still opens, with no process data filled in.
    if (wert != 0 && r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Vorgang ") + vorg + QStringLiteral(" kann nicht gelesen werden!"));
        return false;
    }
    QString typ;
    if (!r->rows.isEmpty()) {
        const QList<QVariant> &z = r->rows.front();
        m_pk_vorg = z.value(0).toLongLong();
        GetBetreff->setWert(z.value(1).toString().trimmed());
        typ = z.value(2).toString();
        m_id_vorg = z.value(3).toString().trimmed();
        m_adrs_nr = z.value(4).toString().trimmed();
    }
    // A number that was handed over is shown as it came; one found by the fallback is padded on
    // the left to seven places, so 1234 gets three leading blanks. auftrag, Recherche and
    // StatusSetzen pass this text on.
    getNr->setWert(wert != 0 ? vorg : QString::number(m_pk_vorg).rightJustified(7));
    // 4 the base's opening
    if (!frmbasisform::Init())
        return false;
    // 5
    GetBelegDatum->getDatum->setDatum(vz::Clock::today());
    // The starting type for every process; the stock branches below replace it with delivery note
    // or incoming invoice where that fits.
    GetDoktyp->setWert(QStringLiteral("Angebot"));
    aktionGewaehlt();
    // 6 the stock processes
    vorgtyp = typ;
    // Only types beginning with L take document data from liefkopf. The others keep today's date
    // and do not get a supplier here, even if the process has an address number.
    if (vorgtyp.startsWith(u'L')) {
        const QString dokArt = env.text(QStringLiteral("archivdokartid"));
        // The setting joins a two-letter kind and a record number: LS4711 leads to record 4711 and
        // to type LS. The kind replaces the type of the process even if the record is not found.
        if (dokArt.startsWith(QLatin1String("LS")) || dokArt.startsWith(QLatin1String("LR"))) {
            const qint64 nr = dokArt.mid(2).trimmed().toLongLong();
            const Beleg b = belegLesen(nr);
            if (b.gefunden) {
                getExtBelNr->setWert(b.lsnr);
                GetBelegDatum->getDatum->setDatum(b.lsdatum);
                lieferantSetzen(b.lief_nr);
                // Remembered only when the record exists. From then on doktypGewaehlt prefers this
                // record to the one named by the process.
                nLiefkopf_nr = nr;
            } else {
                getExtBelNr->setWert(QString());
                GetBelegDatum->getDatum->setDatum(vz::Clock::today());
            }
            vorgtyp = dokArt.left(2);
        } else if (!m_adrs_nr.isEmpty()) {
            lieferantSetzen(m_adrs_nr);
        }
        // A second record, this time the one the process itself refers to. It can differ from the
        // one read above, and an id that is not a number becomes 0 and counts as not found.
        const Beleg idBeleg = belegLesen(m_id_vorg.toLongLong());
        // Presets number, date and supplier from the invoice side of that record. Without a record
        // the number is emptied and the date set to today, while the supplier stays as it is.
        const auto rechnungVomBeleg = [&] {
            if (idBeleg.gefunden) {
                getExtBelNr->setWert(idBeleg.rgnr);
                GetBelegDatum->getDatum->setDatum(idBeleg.rgdatum);
                lieferantSetzen(idBeleg.lief_nr);
            } else {
                getExtBelNr->setWert(QString());
                GetBelegDatum->getDatum->setDatum(vz::Clock::today());
            }
        };
        // The order of these cases matters. A stock order comes first, and a process list is then
        // treated as an invoice whatever its type, so with a list and LS4711 the delivery note
        // data set above are replaced again.
        if (vorgtyp == QLatin1String("LB")) {
            LabTyp->setText(QStringLiteral("Lager Bestellung"));
        } else if (VgListe) {
            GetBetreff->setWert(QStringLiteral("Lager Rechnung Eingang "));
            GetDoktyp->setWert(QStringLiteral("Rechnung Eingang"));
            LabTyp->setText(QStringLiteral("Lager Rechnung"));
            rechnungVomBeleg();
        } else if (vorgtyp == QLatin1String("LS")) {
            GetDoktyp->setWert(QStringLiteral("Lieferschein"));
            LabTyp->setText(QStringLiteral("Lager Lieferschein"));
            // The number from the handed-over record has priority; the process's own record only
            // fills a gap. Just the number is filled in, the date is left alone.
            if (getExtBelNr->wert().toString().trimmed().isEmpty() && idBeleg.gefunden)
                getExtBelNr->setWert(idBeleg.lsnr);
        } else if (vorgtyp == QLatin1String("LR")) {
            GetDoktyp->setWert(QStringLiteral("Rechnung Eingang"));
            LabTyp->setText(QStringLiteral("Lager Rechnung"));
            rechnungVomBeleg();
        } else {
            LabTyp->setText(QStringLiteral("Typ - nicht definiert"));
        }
    }
    // Needed for the paths that never called lieferantSetzen: the address box then shows its
    // general text instead of staying blank.
    lief_lesen(lieferantNr());
    // 7, 8
    doks_lesen();
    // StatusSetzen refuses in this state too; disabling the button makes that visible. The scan,
    // import and file buttons were already handled by aktionGewaehlt.
    if (nStatus == 1)
        butSpeichern->setEnabled(false);
    getImportfile->setWert(QString());
    m_imOeffnen = false;
    return true;
}

// Reads the delivery and invoice data of one liefkopf record. No session, number 0, a failed query
// and a missing row all give a result whose gefunden is not set, so callers test that alone; only
// the failed query shows a message.
stdmsvorgbe::Beleg stdmsvorgbe::belegLesen(qint64 liefkopf_nr) const
{
    Beleg b;
    const auto sitzung = datensitzung();
    if (!sitzung || liefkopf_nr == 0)
        return b;
    auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"lsnr\", \"lsdatum\", \"rgnr\", \"rgdatum\", \"lief_nr\" "
                                                         "FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"),
                                          {liefkopf_nr}));
    if (!r) {
        glDatenfehler(r.error());
        return b;
    }
    if (r->rows.isEmpty())
        return b;
    const QList<QVariant> &z = r->rows.front();
    b.gefunden = true;
    b.lsnr = z.value(0).toString().trimmed();
    b.lsdatum = z.value(1).toDate();
    b.rgnr = z.value(2).toString().trimmed();
    b.rgdatum = z.value(3).toDate();
    b.lief_nr = z.value(4).toString().trimmed();
    return b;
}

// Turns an empty lookup into an empty string, which the queries for name and address take as a
// sign to read nothing.
QString stdmsvorgbe::lieferantNr() const
{
    return getLieferant->schluesselLeer() ? QString() : getLieferant->schluesselText().trimmed();
}

// Sets or clears the supplier from code and refills the address box, as a click in the lookup
// would. Changing the key without lief_lesen would leave the previous supplier's address on
// display.
void stdmsvorgbe::lieferantSetzen(const QString &lief_nr)
{
    if (lief_nr.trimmed().isEmpty())
        getLieferant->schluesselLeeren();
    else
        getLieferant->setSchluessel(lief_nr.trimmed());
    getLieferant->Refresh();
    lief_lesen(lieferantNr());
}

// Fills the address box. The general text remains when the number is empty, unknown or cannot be
// read, so an old address never stays behind.
void stdmsvorgbe::lief_lesen(const QString &pcLief_nr)
{
    const auto sitzung = datensitzung();
    QString text = QStringLiteral("Lieferant(en)");
    if (sitzung && !pcLief_nr.trimmed().isEmpty()) {
        auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"name1\", \"name2\", \"strasse\", \"plz\", \"ort\" "
                                                             "FROM {lief} WHERE \"lief_nr\" = ?"),
                                              {pcLief_nr.trimmed()}));
        if (!r)
            glDatenfehler(r.error());
        else if (!r->rows.isEmpty()) {
            const QList<QVariant> &z = r->rows.front();
            // The postal code is treated as a number and padded to five digits, which restores a
            // leading zero: 1067 is shown as 01067. The result is three lines: names, street, then
            // code and town.
            text = z.value(0).toString().trimmed() + u',' + z.value(1).toString().trimmed() + u'\n'
                   + z.value(2).toString().trimmed() + u'\n'
                   + QStringLiteral("%1").arg(z.value(3).toLongLong(), 5, 10, QLatin1Char('0')) + u' '
                   + z.value(4).toString().trimmed();
        }
    }
    SayAdressat->setWert(text);
}

// Gives both names joined by a comma, for the handover and the grid. Unlike lief_lesen it shows no
// message on a failed query and returns an empty text; an empty second name leaves the comma at
// the end.
QString stdmsvorgbe::adressatName() const
{
    const auto sitzung = datensitzung();
    if (!sitzung || lieferantNr().isEmpty())
        return {};
    auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"name1\", \"name2\" FROM {lief} WHERE \"lief_nr\" = ?"),
                                          {lieferantNr()}));
    if (!r || r->rows.isEmpty())
        return {};
    return r->rows.front().value(0).toString().trimmed() + u',' + r->rows.front().value(1).toString().trimmed();
}

// Fills the grid with the documents filed under this process, oldest first and by key within the
// same date. The list is cleared before anything can fail, so after an error it is empty and not
// out of date.
void stdmsvorgbe::doks_lesen()
{
    GridDoKs->ClearList();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"dokart\", \"adressat\", \"dat_ins\", \"extbel\", \"dok_name\" "
                                                         "FROM {dmsdoks} WHERE \"fk_vorg\" = ? "
                                                         "ORDER BY \"dat_ins\", \"pk_vodoks\""),
                                          {m_pk_vorg}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    for (const QList<QVariant> &z : std::as_const(r->rows))
        GridDoKs->AddRow({z.value(0).toString().trimmed(), z.value(1).toString().trimmed(),
                          vz::xbildDate(z.value(2).toDate()), z.value(3).toString().trimmed(),
                          z.value(4).toString().trimmed()});
}

// Appends the document just handed over from the current fields, without reading the table again.
// It has to run before the import file is cleared, because the last column takes its name from
// there.
void stdmsvorgbe::gridZeile()
{
    GridDoKs->AddRow({GetDoktyp->wert().toString(), adressatName(), vz::xbildDate(GetBelegDatum->getDatum->datum()),
                      getExtBelNr->wert().toString().trimmed(), getImportfile->wert().toString().trimmed()});
}

// Adapts subject and document data to the type the user picked. The subject is always replaced by
// the type's own text, so anything typed there before is lost. Types not named below leave number,
// date and supplier untouched.
void stdmsvorgbe::doktypGewaehlt()
{
    if (m_imOeffnen)
        return;
    const QString text = GetDoktyp->wert().toString();
    GetBetreff->setWert(vz::bh::dmsDokumenttyp(text).betreff);
    // The record handed over in archivdokartid has priority over the process's own reference.
    const Beleg b = belegLesen(nLiefkopf_nr != 0 ? nLiefkopf_nr : m_id_vorg.toLongLong());
    // A missing record is treated differently by type: for a delivery note the present entries
    // stay, while for an invoice the number is emptied and the date set to today. Only the invoice
    // also sets the supplier.
    if (text == QLatin1String("Lieferschein")) {
        if (b.gefunden) {
            getExtBelNr->setWert(b.lsnr);
            GetBelegDatum->getDatum->setDatum(b.lsdatum);
        }
    } else if (text == QLatin1String("Rechnung Eingang")) {
        if (b.gefunden) {
            getExtBelNr->setWert(b.rgnr);
            GetBelegDatum->getDatum->setDatum(b.rgdatum);
            lieferantSetzen(b.lief_nr);
        } else {
            getExtBelNr->setWert(QString());
            GetBelegDatum->getDatum->setDatum(vz::Clock::today());
        }
    } else if (text == QLatin1String("Sonstiges")) {
        // Other documents carry the record number itself as their external number, so record 4711
        // gives 4711; without such a record the field is emptied.
        getExtBelNr->setWert(nLiefkopf_nr != 0 ? QString::number(nLiefkopf_nr) : QString());
    }
}

// Enables just the controls that belong to the chosen action. With nStatus 1, choosing import or
// scan leaves all of them disabled. The file button serves both import and scan, and the bold
// label shows that a file can be given.
void stdmsvorgbe::aktionGewaehlt()
{
    const int aktion = GetWasDenn->wert().toInt();
    const bool schreiben = nStatus != 1;
    butRecherche->setEnabled(aktion == 1);
    getcboRechercheArt->setEnabled(aktion == 1);
    butImport->setEnabled(aktion == 2 && schreiben);
    ButScan->setEnabled(aktion == 3 && schreiben);
    butDatei->setEnabled(aktion != 1 && schreiben);
    QFont f = labImportfile->font();
    f.setBold(aktion != 1);
    labImportfile->setFont(f);
}

void stdmsvorgbe::dateiWaehlen()
{
    const QString pfad = glOeffnenDateiWaehlen(this, QString(), QString(), QStringLiteral("Datei"));
    // The dialog's answer is taken over as it is, so an empty one clears a file chosen earlier.
    getImportfile->setWert(pfad);
    // the program folder is the working folder again
    if (const QString ordner = glPRGPfad(); !ordner.isEmpty())
        QDir::setCurrent(ordner);
}

// Collects the screen into one order for dmsUebergeben; scan and import differ only in the flag.
// The list is passed only if the form was opened with one, and vorgang still holds the single
// number shown. The subject goes through glMemofilter before it is trimmed.
vz::bh::DmsAuftrag stdmsvorgbe::auftrag(bool scan) const
{
    vz::bh::DmsAuftrag a;
    a.scan = scan;
    a.vorgang = getNr->wert().toString();
    a.liste = VgListe ? vorgangsliste : QStringList();
    a.doktypText = GetDoktyp->wert().toString();
    a.importdatei = getImportfile->wert().toString().trimmed();
    a.dokument.id_vorg = m_id_vorg;
    a.dokument.betreff = glMemofilter(GetBetreff->wert().toString()).trimmed();
    a.dokument.adrs_nr = lieferantNr();
    a.dokument.adressat = adressatName();
    a.dokument.extbel = getExtBelNr->wert().toString().trimmed();
    a.dokument.datum = GetBelegDatum->getDatum->datum();
    return a;
}

namespace {

// Moves the cursor to the field that the handover named in its result; Keins leaves it where it
// is. For the import file the button gets the focus, since the field itself is read-only.
void fokusAuf(stdmsvorgbe &f, vz::bh::DmsFeld feld)
{
    switch (feld) {
    case vz::bh::DmsFeld::Doktyp:
        f.GetDoktyp->setFocus();
        break;
    case vz::bh::DmsFeld::Adressat:
        f.getLieferant->textfeld()->setFocus();
        break;
    case vz::bh::DmsFeld::Importdatei:
        f.butDatei->setFocus();
        break;
    case vz::bh::DmsFeld::Keins:
        break;
    }
}

} // namespace

void stdmsvorgbe::Scan()
{
    const auto sitzung = datensitzung();
    if (!sitzung || nStatus == 1)
        return;
    // Disabled for the duration of the handover so that a second click cannot start another scan,
    // and enabled again whatever the result.
    ButScan->setEnabled(false);
    const vz::bh::DmsErgebnis e = vz::bh::dmsUebergeben(*sitzung, auftrag(true));
    // One grid line is added however many processes received the document. The file name is
    // cleared only after success, so a refused scan can be repeated with the same entries.
    if (e.uebergeben > 0) {
        gridZeile();
        getImportfile->setWert(QString());
    }
    fokusAuf(*this, e.feld);
    ButScan->setEnabled(true);
}

void stdmsvorgbe::Import()
{
    const auto sitzung = datensitzung();
    if (!sitzung || nStatus == 1)
        return;
    const vz::bh::DmsErgebnis e = vz::bh::dmsUebergeben(*sitzung, auftrag(false));
    if (e.uebergeben > 0)
        gridZeile();
    // Cleared even after a failed import, unlike in Scan, so the file has to be chosen again. The
    // grid line above needs the name and therefore comes first.
    getImportfile->setWert(QString());
    fokusAuf(*this, e.feld);
}

// Starts the client's search with everything it may need; the chosen kind decides what is used.
// There is no check of nStatus, because searching changes nothing. A failed supplier query shows
// no message and leaves both names empty.
void stdmsvorgbe::Recherche()
{
    const auto sitzung = datensitzung();
    QString name1, name2;
    if (sitzung && !lieferantNr().isEmpty()) {
        auto r = sitzung->query(vz::db::Query(
            QStringLiteral("SELECT \"name1\", \"name2\" FROM {lief} WHERE \"lief_nr\" = ?"), {lieferantNr()}));
        if (r && !r->rows.isEmpty()) {
            name1 = r->rows.front().value(0).toString();
            name2 = r->rows.front().value(1).toString();
        }
    }
    vz::bh::dmsClientStarten(vz::bh::dmsRechercheauftrag(getcboRechercheArt->listIndex(), getNr->wert().toString(),
                                                         GetDoktyp->wert().toString(), name1, name2,
                                                         getExtBelNr->wert().toString().trimmed()));
}

// Sends the process number and the chosen status text to the client; no table is written here.
void stdmsvorgbe::StatusSetzen()
{
    if (nStatus == 1)
        return;
    vz::bh::dmsClientStarten(vz::bh::dmsStatusauftrag(getNr->wert().toString(), GetStatus->wert().toString()));
}

// The form lives only as long as its modal run. The call's parameters are ignored, because Init
// takes the process from the environment settings.
void stdmsvorgbeAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("stdmsvorgbe"), [](const QVariantList &) {
        stdmsvorgbe form;
        vz::ui::formRunner().runModal(form);
    });
}
