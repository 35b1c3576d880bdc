/*
 * Carries the start-up of two application classes from the choice of tenant folder to the
 * logged-in program, and the helpers both share through their base. Init comes first: it closes
 * open data, settles the folder and builds the settings environment, and Starten returns false at
 * once without that environment. Starten then opens the database, reads the installation record,
 * copies its values into the settings, shows the mask and asks for the login, giving up at the
 * first step that fails. Do wraps Starten so that the inherited run loop can follow it. The
 * settings environment, the current session and the record kept in m_info are the state that these
 * steps pass on to each other.
 */
#include "anwendung/projektapplikation.h"

#include "forms/shell/hauptmenue.h"
#include "forms/shell/symand.h"
#include "forms/shell/syoption.h"
#include "forms/shell/sypfad.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/projekt/fensterueberschrift.h"
#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/appnummern.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/syreorg/reorganisation.h"
#include "programs/glutil/gldataenv.h"
#include "programs/glutil/glfehlerbehandlung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Gives the folder a trailing separator so that a file name can be appended. "D:/daten" becomes
// "D:/daten\", while "D:/daten/" comes back unchanged. An empty folder would turn into a lone
// backslash, which is why both Init methods test for an empty folder before calling this.
QString mitTrenner(const QString &ordner)
{
    if (ordner.endsWith(QLatin1Char('\\')) || ordner.endsWith(QLatin1Char('/')))
        return ordner;
    return ordner + QLatin1Char('\\');
}

// The tenant folder of Init: the one handed over, else the tenant form when a
// tenant list exists; no value without a tenant list.
std::optional<QString> mandantenOrdner(const std::optional<QString> &pcPfad)
{
    // A folder that was handed over wins even when it is an empty string, because only the absence
    // of a value leads on to the tenant form.
    if (pcPfad)
        return pcPfad;
    if (!QFileInfo::exists(mandantenDatei()))
        return std::nullopt;
    // A form left without a choice yields an empty string and not "no value", so a caller can
    // still tell it from an installation without a tenant list.
    return symandWaehlen().value_or(QString());
}

// Copies the values of the installation record that other code reads as settings. The planning
// start passes true for `mitPlz`; the main program passes false because it has already set `plz`
// itself, ahead of its minilesen.
void einstellungenAusInfo(const projektapplikationbasis::Info &info, bool mitPlz)
{
    projektumgebung &env = ::ProjektUmgebung();
    env.set(QStringLiteral("vvdat"), info.vvdat);
    env.set(QStringLiteral("euro"), info.euro);
    env.set(QStringLiteral("buchungsperiode"), info.bvondatum);
    if (mitPlz)
        env.set(QStringLiteral("plz"), info.plz);
}

} // namespace

// ---- projektapplikationbasis ----------------------------------------------------------

bool projektapplikationbasis::DatenbankUpdate()
{
    // Without an open database there is nothing to update, and the start must not go on.
    if (!m_db)
        return false;
    const bool weiter = datenbankUpdateAusfuehren(m_db);
    // the update may have changed tables: a new session sees them (a change
    // makes the database's catalogue be read again)
    if (m_session) {
        // If the new session cannot be created, the old one stays in place and current, and the
        // result of the update is returned all the same.
        auto neu = vz::db::Session::create(m_db);
        if (neu) {
            m_session = *neu;
            // The member and the global current session have to change together, or code that asks
            // for the current session would go on using the old one. The data environment is set
            // up again after that.
            vz::db::setCurrentSession(m_session);
            glSetDataEnv();
        }
    }
    return weiter;
}

// The leading :: selects the free function of the same name; without it the method would call
// itself without end. The same holds for the method that gives a number back.
QString projektapplikationbasis::NeueAuftragsnummer(const QString &pcWie, const QString &pcNummer)
{
    return ::NeueAuftragsnummer(pcWie, pcNummer);
}

bool projektapplikationbasis::NeueAuftragsnummerVerwerfen(const QString &pcWie, const QString &pcAuftragsnummer)
{
    return ::NeueAuftragsnummerVerwerfen(pcWie, pcAuftragsnummer);
}

void projektapplikationbasis::minilesen(const QString &pcAlias)
{
    application::minilesen(pcAlias);
}

// Reads the record through the current session and keeps a copy in m_info for later callers. A
// failed read returns early and leaves the previous m_info untouched. Without a session there is
// no value and no message either.
std::optional<projektapplikationbasis::Info> projektapplikationbasis::infoLesen()
{
    if (!m_session)
        return std::nullopt;
    auto r = m_session->query(vz::db::Query(QStringLiteral(
        "SELECT \"plz\", \"vvdat\", \"name1\", \"name2\", \"version\", \"euro\", \"bvondatum\", \"jaabdatum\", "
        "\"mini\" FROM {info}")));
    if (!r) {
        glFehler(r.error().text);
        return std::nullopt;
    }
    if (r->rows.isEmpty()) {
        glFehler(QStringLiteral("Die Tabelle info enthält keinen Installationssatz."));
        return std::nullopt;
    }
    // The indexes below follow the column order of the SELECT, so a column added or moved there
    // has to be matched here. Rows after the first are ignored.
    const QList<QVariant> &z = r->rows.first();
    Info info;
    info.plz = z.value(0);
    info.vvdat = z.value(1).toDate();
    info.name1 = z.value(2).toString();
    info.name2 = z.value(3).toString();
    info.version = z.value(4).toString();
    info.euro = z.value(5);
    info.bvondatum = z.value(6).toDate();
    info.jaabdatum = z.value(7).toDate();
    info.mini = z.value(8).toString();
    m_info = info;
    return info;
}

// An executable that carries "5.7 " gives "5.7" whatever the record says; the record's version
// counts only when the executable has none.
QString projektapplikationbasis::programmVersion(const QString &infoVersion)
{
    const QString datei = QCoreApplication::applicationVersion().trimmed();
    return datei.isEmpty() ? infoVersion.trimmed() : datei;
}

// With a business year ending on 31.12.2024, `vorjahr` becomes 31.12.2023. An invalid date is
// still stored in `aktujahr`, and `vorjahr` then gets an empty date.
void projektapplikationbasis::jahreSetzen(const QDate &jaabdatum)
{
    projektumgebung &env = ::ProjektUmgebung();
    env.set(QStringLiteral("aktujahr"), jaabdatum);
    // QDate keeps the day within the month: 29.02. gives 28.02. of the year before
    env.set(QStringLiteral("vorjahr"), jaabdatum.isValid() ? jaabdatum.addMonths(-12) : QDate());
}

void projektapplikationbasis::hauptmenueInstallieren()
{
    if (cExe == QLatin1String("UPDATE"))
        return;
    menu = cmainmenu;
    hauptmenueAusfuehren(cmainmenu, m_fenster);
}

// The menu is reset only when the run has really ended, so a Destroy that did not end it keeps the
// menu usable.
void projektapplikationbasis::hauptmenueNachEndeZuruecksetzen()
{
    if (m_beendet)
        hauptmenueZuruecksetzen(m_fenster);
}

QString projektapplikationbasis::infoName(const Info &info)
{
    return vz::kl::installationsname(info.name1, info.name2);
}

// ---- projektapplikationplanung ----------------------------------------------------------

projektapplikationplanung::projektapplikationplanung(hauptfenster *fenster, QObject *parent)
    : projektapplikationbasis(fenster, parent)
{
    cmainwindcaption = QStringLiteral("KORVA Vazido Planung");
    cdatabase = QStringLiteral("vazido");
    cprogramm = QStringLiteral("HAUPT");
    cmainmenu = QStringLiteral("START_PLANUNG");
}

// The login uses the program code in cExe and falls back to the planning program's own code when
// none has been set.
LoginProgramm projektapplikationplanung::loginProgramm() const
{
    return LoginProgramm::planung(cExe.isEmpty() ? QStringLiteral("VR_PLANUNG") : cExe);
}

// Passing no folder means that none was handed over, so the tenant form may appear.
bool projektapplikationplanung::Init(const QString &pcProgramm)
{
    return Init(pcProgramm, std::nullopt);
}

bool projektapplikationplanung::Init(const QString &pcProgramm, const std::optional<QString> &pcPfad)
{
    cprogramm = pcProgramm.isEmpty() ? QStringLiteral("HAUPT") : pcProgramm;
    datenbankOeffnen(QString(), false); // closes what is open
    const std::optional<QString> ordner = mandantenOrdner(pcPfad);
    inipfad = ordner;
    // The ini path stays empty when there is no tenant folder or only blanks, which leaves the
    // choice of the ini file to umgebungAnlegen.
    const QString ini = ordner && !ordner->trimmed().isEmpty()
        ? mitTrenner(ordner->trimmed()) + QStringLiteral("Korva.ini")
        : QString();
    if (!umgebungAnlegen(ini))
        return false;
    glErrorHandlingInstallieren();
    setCaption(QStringLiteral("KORVA Vazido Planung"));
    return true;
}

// The order matters here: the schema update needs the open database, and the installation record
// is read after the update so that it reflects the updated tables. Everything after loginSchritt
// relies on a logged-in user.
bool projektapplikationplanung::Starten(const std::optional<LoginUebergabe> &uebergabe)
{
    if (!m_umgebung)
        return false;
    projektumgebung &env = *m_umgebung;
    if (!datenbankOeffnen(glDBCPfad1()))
        return false;
    glSetDataEnv();
    if (!DatenbankUpdate())
        return false;
    const auto info = infoLesen();
    if (!info)
        return false;
    // The caption parts are kept in one object because the caption is set twice, first with title
    // and name and later again with the version added.
    vz::kl::Fensterueberschrift ueberschrift{.titel = QStringLiteral("KORVA Vazido Planung"), .name = infoName(*info)};
    setCaption(vz::kl::ueberschriftText(ueberschrift));
    einstellungenAusInfo(*info, true);
    minilesen();
    jahreSetzen(info->jaabdatum);
    StartMaskeAnzeigen();
    labKopf = infoName(*info);
    labUser.clear();
    const QString version = programmVersion(info->version);
    env.set(QStringLiteral("sethelp"), QStringLiteral("vr_planung.chm"));
    ueberschrift.version = version;
    setCaption(vz::kl::ueberschriftText(ueberschrift));
    ShowToolbar(QStringLiteral("tbStandard"));
    // The setting counts in tenths, so a value of 5 gives a pause of 0.5. The division by 10.0
    // keeps the fraction.
    nMaskeSleep = env.number(QStringLiteral("maskesleep")) / 10.0;
    frmbasisform::setMaskenPause(nMaskeSleep);

    if (!loginSchritt(loginProgramm(), uebergabe))
        return false;
    labUser = benutzerText();
    DoMenu();
    bhStartenReorg();
    bhStartenVorverarbeitung();
    // The planning form opens by itself only if the first two settings are exactly "0" and
    // `startveplan` is exactly "1"; an empty or different text in one of them is enough to prevent
    // it.
    if (env.text(QStringLiteral("anfragen")) == QLatin1String("0")
        && env.text(QStringLiteral("webauftrag")) == QLatin1String("0")
        && env.text(QStringLiteral("startveplan")) == QLatin1String("1"))
        veplanOeffnen();
    return true;
}

bool projektapplikationplanung::Do(const std::optional<LoginUebergabe> &uebergabe)
{
    return startenUndLaufen([&] { return Starten(uebergabe); });
}

// ---- projektapplikation ---------------------------------------------------------------

projektapplikation::projektapplikation(hauptfenster *fenster, QObject *parent)
    : projektapplikationbasis(fenster, parent)
{
    cmainwindcaption = QStringLiteral("KORVA Vazido");
    cdatabase = QStringLiteral("vazido");
    cprogramm = QStringLiteral("HAUPT");
}

LoginProgramm projektapplikation::loginProgramm() const
{
    return LoginProgramm::haupt(cExe.isEmpty() ? QStringLiteral("VR_START") : cExe);
}

bool projektapplikation::Init(const QString &pcProgramm)
{
    return Init(pcProgramm, std::nullopt);
}

bool projektapplikation::Init(const QString &pcProgramm, const std::optional<QString> &pcPfad)
{
    cprogramm = pcProgramm.isEmpty() ? QStringLiteral("HAUPT") : pcProgramm;
    // An empty folder closes the open database, so nothing of the previous tenant is still open
    // while the tenant form runs.
    datenbankOeffnen(QString(), false);
    const QString ordner = mandantenOrdner(pcPfad).value_or(QString());
    inipfad = ordner;
    const QString ini = ordner.trimmed().isEmpty() ? QString() : mitTrenner(ordner.trimmed()) + QStringLiteral("Korva.ini");
    if (!umgebungAnlegen(ini))
        return false;
    // The environment may be used only from here on, after umgebungAnlegen has succeeded. The
    // program code decides which of the two caption settings is shown.
    setCaption(m_umgebung->text(cExe == QLatin1String("VR_START") ? QStringLiteral("screencaption")
                                                                   : QStringLiteral("screencaptionsystem")));
    return true;
}

// The reorganisation itself is passed in as a callback, so the rule that decides whether it is due
// stays in the free function and syreorg runs only when that function calls it.
void projektapplikationbasis::bhStartenReorg()
{
    ::bhStartenReorg([] { syreorg(true); });
}

void projektapplikationbasis::bhStartenVorverarbeitung()
{
    ::bhStartenVorverarbeitung(cExe);
}

void projektapplikation::DoMenu()
{
    if (cExe == QLatin1String("UPDATE"))
        return;
    // Only the program name "HAUPT" gets the main menu; other names get the system menu. With the
    // code "UPDATE" the menu stays as it was.
    menu = cprogramm == QLatin1String("HAUPT") ? cmainmenu : csysmenu;
}

void projektapplikation::minilesen(const QString &pcAlias)
{
    projektapplikationbasis::minilesen(pcAlias);
    projektumgebung &env = ::ProjektUmgebung();
    // The default is ten characters long, "0" plus nine blanks. It is applied after the base class
    // has read the memo, so a value found there is kept.
    if (env.text(QStringLiteral("mwst")).isEmpty())
        env.set(QStringLiteral("mwst"), QStringLiteral("0") + QString(9, QLatin1Char(' ')));
}

void projektapplikation::sypfadOeffnen()
{
    sypfad form;
    vz::ui::formRunner().runModal(form);
}

void projektapplikation::syoptionOeffnen()
{
    syoption form;
    vz::ui::formRunner().runModal(form);
}

// The main program's start has a first-install branch before the database is opened, since that
// branch can change the folder settings from which the database path is taken.
bool projektapplikation::Starten(const std::optional<LoginUebergabe> &uebergabe)
{
    if (!m_umgebung)
        return false;
    projektumgebung &env = *m_umgebung;
    // The marker has no path, so it is looked for in the current working folder.
    if (QFileInfo::exists(QStringLiteral("setini"))) {
        if (!setini())
            return false;
        // The two settings forms run before the login, so the user number and the rights are
        // filled in here for them.
        env.set(QStringLiteral("user_nr"), QStringLiteral("*"));
        env.set(QStringLiteral("rechteprog"), QString(254, QLatin1Char('9')));
        env.set(QStringLiteral("rechtefunk"), QString(254, QLatin1Char('9')));
        sypfadOeffnen();
        // The forms write to the ini file and not to the environment. Reading it again after each
        // one lets the options form see the new paths and the rest of the start see the new
        // options.
        env.IniLesen();
        syoptionOeffnen();
        env.IniLesen();
    }
    if (!datenbankOeffnen(glDBCPfad1()))
        return false;
    glSetDataEnv();
    // The columns are checked before the installation record is read and before the schema update,
    // so an unsuitable database ends the start without being changed by it.
    if (!VersionPruefen())
        return false;
    auto info = infoLesen();
    if (!info)
        return false;
    env.set(QStringLiteral("plz"), info->plz);
    minilesen();
    glErrorHandlingInstallieren();
    if (!DatenbankUpdate())
        return false;
    // The record is read a second time because the update may have changed it; name, dates and
    // version below come from this second reading.
    info = infoLesen();
    if (!info)
        return false;
    vz::kl::Fensterueberschrift ueberschrift{.titel = QStringLiteral("KORVA Vazido"), .name = infoName(*info)};
    setCaption(vz::kl::ueberschriftText(ueberschrift));
    einstellungenAusInfo(*info, false);
    // Counts the # characters of the template: "RE-####" gives 4. The count is stored as a double.
    env.set(QStringLiteral("nrauten"), double(env.text(QStringLiteral("autovorlage")).trimmed().count(QLatin1Char('#'))));
    jahreSetzen(info->jaabdatum);
    StartMaskeAnzeigen();
    labKopf = infoName(*info);
    labUser.clear();
    const bool start = cExe == QLatin1String("VR_START");
    const QString programm = start ? QStringLiteral("vr_start") : QStringLiteral("vr_system");
    const bool html = env.text(QStringLiteral("htmlhilfe")) == QLatin1String("1");
    // The help file name is put together from two choices: VR_START with `htmlhilfe` "1" gives
    // "vr_start.chm", and another code without that setting gives "vr_system.hlp".
    env.set(QStringLiteral("sethelp"), programm + (html ? QStringLiteral(".chm") : QStringLiteral(".hlp")));
    const QString version = programmVersion(info->version);
    ueberschrift.version = version;
    setCaption(vz::kl::ueberschriftText(ueberschrift));
    env.set(QStringLiteral("version"), version);
    nMaskeSleep = env.number(QStringLiteral("maskesleep")) / 10.0;
    frmbasisform::setMaskenPause(nMaskeSleep);
    ShowToolbar(QStringLiteral("tbStandardVazido"));

    const bool angemeldet = loginSchritt(loginProgramm(), uebergabe);
    env.set(QStringLiteral("eingeloggt"), true);
    if (!angemeldet)
        return false;
    bhStartenReorg();
    labUser = benutzerText();
    DoMenu();
    // The task form is skipped for the program name "SYS" whatever the setting says.
    if (cprogramm != QLatin1String("SYS") && env.text(QStringLiteral("startenmittodo")) == QLatin1String("1"))
        vetodoOeffnen();
    return true;
}

bool projektapplikation::Do(const std::optional<LoginUebergabe> &uebergabe)
{
    return startenUndLaufen([&] { return Starten(uebergabe); });
}

qint64 projektapplikation::neuerechnungsnummer()
{
    return ::NeueRechnungsnummer();
}

bool projektapplikation::neuerechnungsnummerverwerfen(qint64 pnRechnungsnummer)
{
    return ::NeueRechnungsnummerVerwerfen(pnRechnungsnummer);
}

// Judges the state of the data by marker columns instead of a stored version number. A database
// that lacks KARBGRUP_NR in karb and PERSWART in wart is refused with "Update 5.3" and "Update
// 5.6.100" in the message.
bool projektapplikation::VersionPruefen()
{
    // One marker is a column that must exist, with its table and the update to name when it does
    // not. A further check needs only another row in the table below.
    struct Marke {
        const char *tabelle;
        const char *spalte;
        const char *update;
    };
    static const Marke marken[] = {
        {"auftplan", "WICHTIG", "Update 5.1"},
        {"glprog", "LBFONTSIZE", "Update 5.2"},
        {"karb", "KARBGRUP_NR", "Update 5.3"},
        {"wart", "PERSWART", "Update 5.6.100"},
    };
    // Without a session the check fails silently, as no statement about the columns is possible.
    if (!m_session)
        return false;
    QStringList fehlend;
    for (const Marke &m : marken) {
        const auto def = m_session->tableDef(QLatin1String(m.tabelle));
        // A missing table counts just like a missing column. The search goes on after the first
        // gap so that the message names all the missing updates at once.
        if (!def || !def->field(QString::fromLatin1(m.spalte)))
            fehlend.append(QLatin1String(m.update));
    }
    if (fehlend.isEmpty())
        return true;
    QString text = QStringLiteral("Diese Programmversion ist mit dem Datenstand nicht kompatibel.\r\r"
                                  "Folgende Versionen wurden nicht installiert:\r");
    for (const QString &u : fehlend)
        text += u + QLatin1Char('\r');
    glFehler(text);
    return false;
}

namespace {

// The folder keys the main program sets in the ini file.
const IniSchluessel kIniSchluessel[] = {
    {"DATENPFAD", "DATENPFAD=", ""},          {"IMPORTPFAD", "IMPORTPFAD=", "Import/"},
    {"EXPORTPFAD", "EXPORTPFAD=", "Export/"}, {"LISTENPFAD", "LISTENPFAD=", "Listen/"},
    {"BMPPFAD", "BMPPFAD=", "bmp/"},          {"FXPPFAD", "FXPPFAD=", "fxp/"},
    {"PRGPFAD", "PRGPFAD=", "Programme/"},    {"SETPATH", "SetPath=", "dat"},
    {"TVDATPFAD", "TVDATPFAD=", "text/"},     {"TKDATPFAD", "TKDATPFAD=", "export/"},
};

} // namespace

// Applies the file-local key table to lines already in memory, so the rewriting can be used
// without touching an ini file.
IniUmschreibung setiniZeilen(const QStringList &zeilen, const QString &basis)
{
    return iniZeilenUmschreiben(zeilen, kIniSchluessel, basis);
}

bool projektapplikation::setini()
{
    projektumgebung &env = ::ProjektUmgebung();
    // The working folder becomes the new base. The slash is added because currentPath normally
    // returns none, so "C:/prog" becomes "C:/prog/".
    const QString basis = QDir::currentPath() + QLatin1Char('/');
    const QString datei = glLokalerPfad(env.text(QStringLiteral("inidatei")));
    const IniDateiErgebnis neu = iniDateiUmschreiben(datei, kIniSchluessel, basis);
    if (!neu.fehler.isEmpty()) {
        glFehler(neu.fehler);
        return false;
    }
    // The rewritten values also go into the running environment, so the opening of the database
    // below works with the new folders without reading the file again.
    for (const auto &[name, wert] : neu.einstellungen)
        env.set(name, wert);
    // The marker goes only after the ini file has been rewritten; after a failure it remains, and
    // the next start tries again.
    QFile::remove(QStringLiteral("setini"));

    // the installation date into the installation record
    if (datenbankOeffnen(glDBCPfad1(), false)) {
        // Sets the installation date to today and empties the update date, since a default QDate
        // is null. A failure here is reported but does not make setini fail, and the step is
        // skipped when the database cannot be opened.
        auto r = m_session->execute(vz::db::Query(
            QStringLiteral("UPDATE {info} SET \"instdat\" = ?, \"upddat\" = ?"), {vz::Clock::today(), QDate()}));
        if (!r)
            glFehler(QStringLiteral("Das Installationsdatum konnte nicht eingetragen werden.\r") + r.error().text);
    }
    glSetDataEnv();
    return true;
}
