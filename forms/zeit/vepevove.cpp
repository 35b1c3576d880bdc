/*
 * Runs the preprocessing of time values over a date range, either unattended on a session of its
 * own or from a dialog on the form's data session. Both ways build a `Kontext` on that session,
 * hand it `fortschritt` for the progress display and take the display down once the run returns.
 * The unattended way swaps the program's current session for the length of the run and puts the
 * earlier one back. In the dialog, Init fills the filter panel and the dates, and starten reads
 * them back, checks them and passes on the person numbers that personen collects.
 */
#include "forms/zeit/vepevove.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/hilfe.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/mtutil/mtvorverarbeitungslauf.h"
#include "programs/umgebung/umgebung.h"

namespace {

// The progress of a run in the progress window.
void fortschritt(qint64 position, qint64 gesamt, const QString &titel)
{
    // The run reports the position first and the total second, while glFortschritt takes the total
    // first: position 50 of 200 goes on as (200, 50).
    glFortschritt(double(gesamt), double(position), titel);
}

// The key a choice needs, with its message when missing; empty for none.
QString schluesselMeldung(const QString &wahl)
{
    if (wahl == u"Einzeln")
        return QStringLiteral("Bitte geben Sie eine Personalnummer ein!");
    if (wahl == u"Team")
        return QStringLiteral("Bitte geben Sie ein Team ein!");
    if (wahl == u"Betrieb")
        return QStringLiteral("Bitte geben Sie einen Betrieb ein!");
    if (wahl == u"Personengruppe")
        return QStringLiteral("Bitte geben Sie eine Personengruppe ein!");
    if (wahl == u"Lohngruppe")
        return QStringLiteral("Bitte geben Sie eine Lohngruppe ein!");
    // Choices such as "Standard" or "Alle" end here. The empty text makes starten skip its key
    // check for them.
    return {};
}

// Setting `VorverarbeitungReorg` (not "0") before a catch-up run: the engines
// keep their indexes themselves, so the statistics of `zeitwert` are
// refreshed (which never waits for sole use); a refusal is only logged.
void statistikErneuern(vz::db::Session &s, const QDate &heute)
{
    const QString reorg = ProjektUmgebung().text(QStringLiteral("VorverarbeitungReorg")).trimmed();
    if (reorg.isEmpty() || reorg == u"0")
        return;
    // A failed query ends the step quietly. So does a valid `vvdat` of today or later, because
    // then there is nothing to catch up. No row at all, or a row without a valid date, counts as a
    // catch-up and goes on to the ANALYZE.
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"vvdat\" FROM {info}")));
    if (!r || (!r->rows.isEmpty() && r->rows.front().value(0).toDate().isValid()
                && r->rows.front().value(0).toDate() >= heute))
        return;
    bhWartenFenster(QStringLiteral("Datenbank wird reorganisiert"));
    if (auto a = s.execute(vz::db::Query(QStringLiteral("ANALYZE {zeitwert}"))); !a)
        glLogbuch(QStringLiteral("Die Statistik der Zeitwerte konnte nicht erneuert werden: ") + a.error().text);
    bhWartenFenster(QString(), 0);
}

} // namespace

bool vepevoveAutomatisch(const QDate &heute)
{
    const QString ordner = glDBCPfad1();
    auto db = vz::db::databaseOfFolder(ordner);
    if (!db) {
        glFehler(db.error().text);
        return false;
    }
    auto sitzung = vz::db::Session::create(*db);
    if (!sitzung) {
        glFehler(sitzung.error().text);
        return false;
    }
    // The right is read through the new session before that becomes the current one. This return
    // and the two above therefore have nothing to put back.
    if (glProgrammRecht(**sitzung, QStringLiteral("vepevove")) == Programmrecht::Kein) {
        glMeldung(QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !"));
        return false;
    }
    // From here until the earlier session is set again there must be no return, or the program
    // would go on working with the session of this run.
    const auto vorher = vz::db::currentSession();
    vz::db::setCurrentSession(*sitzung);
    statistikErneuern(**sitzung, heute);
    MtAutomatischerLauf a;
    {
        // The block ends the `Kontext` before the current session is switched back. `a` is
        // declared outside it so that the outcome can still be read afterwards.
        vz::mt::Kontext k(**sitzung);
        a = mtVorverarbeitungAutomatisch(k, heute, glLokalerOrdner(ordner), fortschritt);
        glFortschrittAus();
    }
    vz::db::setCurrentSession(vorher);
    // `Aktuell` counts as success just like `Fertig`; any other outcome gives false.
    return a.ausgang == MtAutomatischerLauf::Ausgang::Fertig || a.ausgang == MtAutomatischerLauf::Ausgang::Aktuell;
}

void vepevoveAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("vepevove"), [](const QVariantList &argumente) {
        // With fewer than three arguments, or a third that is not true, the window opens. The
        // result of the automatic run is dropped here, so a caller who needs it has to call
        // vepevoveAutomatisch directly.
        if (argumente.size() >= 3 && argumente.at(2).toBool()) {
            vepevoveAutomatisch(vz::Clock::today());
            return;
        }
        vepevove form(argumente.value(0).toString(), argumente.value(1).toString());
        vz::ui::formRunner().runModal(form);
    });
}

// The presets are only trimmed and stored here. Init applies them, because the panel has to be
// initialised before it can take a choice.
vepevove::vepevove(const QString &pcOrgForm, const QString &pcKey, QWidget *parent)
    : frmbasisform(QStringLiteral("vepevove"), parent), m_orgForm(pcOrgForm.trimmed()), m_key(pcKey.trimmed())
{
    setWindowTitle(QStringLiteral("Vorverarbeitung"));
    setModal(true);
    cProgrammname = QStringLiteral("vepevove");

    // `info` is entered read-only. The date itself is fetched in Init by a query of its own, not
    // through this cursor.
    vz::db::CursorObject info;
    info.name = QStringLiteral("info");
    info.cursorSource = QStringLiteral("info");
    info.database = vz::db::kDatabaseFile;
    info.readOnly = true;
    DataEnvironment().cursors().append(info);

    labAuswahl = new labfuehrungstext(QStringLiteral("Auswahl"), this);
    labAuswahl->setObjectName(QStringLiteral("labAuswahl"));
    Suchenorgform1 = vz::kl::panelErzeugen(QStringLiteral("suchenorgform"), this);
    Suchenorgform1->setObjectName(QStringLiteral("Suchenorgform1"));
    labVon = new labfuehrungstext(QStringLiteral("von Datum"), this);
    labVon->setObjectName(QStringLiteral("labVon"));
    getVonDatum = new getdatumkalenderwtag(this);
    getVonDatum->setObjectName(QStringLiteral("getVonDatum"));
    labBis = new labfuehrungstext(QStringLiteral("bis Datum"), this);
    labBis->setObjectName(QStringLiteral("labBis"));
    getBisDatum = new getdatumkalenderwtag(this);
    getBisDatum->setObjectName(QStringLiteral("getBisDatum"));
    butStarten = new cmdbutton(this);
    butStarten->setObjectName(QStringLiteral("butStarten"));
    butStarten->setCaption(QStringLiteral("\\<Vorverarbeitung starten"));
    butStarten->setClick([this](bool) { starten(); });
    butHilfe = new cmdbutton(this);
    butHilfe->setObjectName(QStringLiteral("butHilfe"));
    butHilfe->setCaption(QStringLiteral("?"));
    butHilfe->setToolTip(QStringLiteral("Hilfe"));
    butHilfe->setClick([this](bool) { hilfe(); });

    resize(640, 170);
    labAuswahl->setGeometry(10, 14, 60, 20);
    Suchenorgform1->setGeometry(75, 10, 550, 26);
    labVon->setGeometry(10, 56, 60, 20);
    getVonDatum->setGeometry(75, 52, 220, 24);
    labBis->setGeometry(10, 88, 60, 20);
    getBisDatum->setGeometry(75, 84, 220, 24);
    butStarten->setGeometry(330, 128, 200, 30);
    butHilfe->setGeometry(590, 128, 36, 30);
}

vepevove::~vepevove() = default;

bool vepevove::Init()
{
    if (!frmbasisform::Init())
        return false;
    Suchenorgform1->Init();
    // A key without a choice is ignored. The choice is set before vonFeld() is asked, since the
    // key field may be a `suchenfeld` or a `geteingabefeld`, and each takes its value through a
    // different call. With a field of another type the key stays unset.
    if (!m_orgForm.isEmpty()) {
        Suchenorgform1->setWahl(m_orgForm);
        if (!m_key.isEmpty()) {
            if (auto *s = qobject_cast<vz::kl::suchenfeld *>(Suchenorgform1->vonFeld()))
                s->setSchluessel(m_key);
            else if (auto *e = qobject_cast<geteingabefeld *>(Suchenorgform1->vonFeld()))
                e->setWert(m_key);
        }
    }
    // Comes after the presets so that the list is filled for the preset choice and key.
    Suchenorgform1->cursorfuellen();

    const QDate heute = vz::Clock::today();
    QDate vvdat;
    if (auto r = datensitzung()->query(vz::db::Query(QStringLiteral("SELECT \"vvdat\" FROM {info}"))); !r)
        glDatenfehler(r.error());
    else if (!r->rows.isEmpty())
        vvdat = r->rows.front().value(0).toDate();
    // With `vvdat` on the 10th and today the 15th the range starts on the 11th. With `vvdat` on
    // the 15th the next day would be the 16th, so it is capped to the 15th. A failed query, an
    // empty table or an invalid date also starts it today.
    QDate von = vvdat.isValid() ? vvdat.addDays(1) : heute;
    if (von > heute)
        von = heute;
    getVonDatum->getDatum->setDatum(von);
    getBisDatum->getDatum->setDatum(heute);
    getVonDatum->taganzeigen();
    getBisDatum->taganzeigen();
    return true;
}

QStringList vepevove::personen() const
{
    QStringList out;
    vz::db::Cursor *c = Suchenorgform1->ergebnis();
    // A panel without a result list gives an empty list, the same as a list without rows.
    if (!c)
        return out;
    // A failed step ends the loop just as the end of the list does, and the numbers read so far
    // are kept. Duplicates are not removed. Afterwards the cursor goes back to its first record
    // instead of staying at the end.
    for (vz::db::Status s = c->first(); s && !c->eof(); s = c->skip())
        out.append(c->value(QStringLiteral("pers_nr")).toString());
    (void)c->first();
    return out;
}

bool vepevove::starten()
{
    const QDate heute = vz::Clock::today();
    const QDate von = getVonDatum->getDatum->datum();
    const QDate bis = getBisDatum->getDatum->datum();
    // The focus is chosen by how the message begins. If mtVorverarbeitungPruefen words its
    // Von-Datum message differently, the focus lands in the "bis" field instead.
    if (const QString f = mtVorverarbeitungPruefen(von, bis, heute); !f.isEmpty()) {
        glMeldung(f);
        (f.startsWith(QStringLiteral("Das Von-Datum")) ? getVonDatum : getBisDatum)->getDatum->setFocus();
        return false;
    }
    const QString wahl = Suchenorgform1->wahl();
    if (const QString meldung = schluesselMeldung(wahl); !meldung.isEmpty()) {
        // A key made up of blanks only counts as missing.
        if (Suchenorgform1->werte().vonText().trimmed().isEmpty()) {
            glMeldung(meldung);
            if (QWidget *feld = Suchenorgform1->vonFeld())
                feld->setFocus();
            return false;
        }
        if (wahl == u"Einzeln")
            Suchenorgform1->cursorfuellen(); // the panel fills its list only when its trigger is passed
    }
    // Read after the refill above, so that with "Einzeln" the list belongs to the key now in the
    // field.
    const QStringList liste = personen();
    // Locked during the run so that a second click cannot start another one on top of it.
    butStarten->setEnabled(false);
    bool gut;
    {
        vz::mt::Kontext k(*datensitzung());
        gut = mtVorverarbeitungslauf(k, liste, von, bis, heute, fortschritt).ok;
        glFortschrittAus();
        // The special days are imported only after a successful run and within the same `Kontext`.
        // The import's own result is not looked at, so neither the closing message nor the return
        // value depends on it.
        if (gut)
            mtSondertagImport(k, true);
    }
    butStarten->setEnabled(true);
    if (gut)
        glMeldung(QStringLiteral("Vorverarbeitung beendet!"));
    return gut;
}

void vepevove::hilfe()
{
    vz::kl::hilfeDokumentOeffnen(QStringLiteral("06_personal_vv.pdf"));
}
