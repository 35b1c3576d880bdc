/*
 * Moves the running program from one data folder to another and offers the years as a drop-down
 * list. A choice passes from cbobuchungsjahr::waehlen to wirtschaftsjahrWechseln, which finds the
 * folder, and on to datenordnerWechseln, which does the work through the installed
 * JahreswechselDienst. The settings object of ProjektUmgebung() is the shared state; it is copied
 * before the switch so that a database that does not open can be undone. The order of the steps is
 * binding, because later ones read the database and the settings that earlier ones put in place.
 */
#include "klassen/projekt/wirtschaftsjahr.h"

#include "klassen/projekt/fensterueberschrift.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/localpath.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vz::kl {

namespace {

// Holds the one service pointer for setter and getter. The object is not owned or deleted here, so
// whoever installs it must reset the pointer to null before destroying it.
JahreswechselDienst *&dienst()
{
    static JahreswechselDienst *d = nullptr;
    return d;
}

// The folder that holds the database folder, with "/".
QString elternOrdner()
{
    QString ordner = glDBCPfad();
    if (ordner.isEmpty())
        return {};
    // QFileInfo::path() of a name with a trailing slash returns the folder itself, so separators
    // go first: "/srv/x/dat/" becomes "/srv/x/dat" and yields "/srv/x/". A lone "/" is kept.
    while (ordner.size() > 1 && (ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\'))))
        ordner.chop(1);
    const QString eltern = QFileInfo(ordner).path();
    return eltern.endsWith(QLatin1Char('/')) ? eltern : eltern + QLatin1Char('/');
}

// The folder `name` in `eltern` (found without regard to case), empty when
// there is none.
QString ordnerDa(const QString &eltern, const QString &name)
{
    const QString pfad = vz::findExisting(eltern + name);
    // A plain file of that name does not count.
    return QFileInfo(pfad).isDir() ? pfad + QLatin1Char('/') : QString();
}

struct InfoSatz {
    QString name1, name2, version;
    QVariant euro;
    QDate vvdat, bvondatum, jaabdatum;
    // Stays false without a session, on a failed query and on an empty table, so that the caller
    // can tell a missing record from empty fields.
    bool gelesen = false;
};

InfoSatz infoLesen()
{
    InfoSatz i;
    const auto session = vz::db::currentSession();
    if (!session)
        return i;
    auto r = session->query(vz::db::Query(QStringLiteral(
        "SELECT \"vvdat\", \"name1\", \"name2\", \"version\", \"euro\", \"bvondatum\", \"jaabdatum\" FROM {info} "
        "ORDER BY \"vz_recno\"")));
    if (!r) {
        glFehler(r.error().text);
        return i;
    }
    if (r->rows.isEmpty())
        return i;
    // Only the record with the lowest vz_recno is used. The indexes follow the column order of the
    // SELECT, so both must change together.
    const QList<QVariant> &z = r->rows.first();
    i.vvdat = z.value(0).toDate();
    i.name1 = z.value(1).toString().trimmed();
    i.name2 = z.value(2).toString().trimmed();
    i.version = z.value(3).toString().trimmed();
    i.euro = z.value(4);
    i.bvondatum = z.value(5).toDate();
    i.jaabdatum = z.value(6).toDate();
    i.gelesen = true;
    return i;
}

} // namespace

void setJahreswechselDienst(JahreswechselDienst *d)
{
    dienst() = d;
}

JahreswechselDienst *jahreswechselDienst()
{
    return dienst();
}

QStringList wirtschaftsjahre()
{
    QStringList jahre;
    const QDate aktu = ProjektUmgebung().date(QStringLiteral("aktujahr"));
    // An item is added even when aktujahr is invalid, then as empty text, because
    // cbobuchungsjahr::waehlen takes index 0 for the current year.
    jahre.append(aktu.isValid() ? QStringLiteral("%1").arg(aktu.year(), 4, 10, QLatin1Char('0')) : QString());
    const auto session = vz::db::currentSession();
    if (!session)
        return jahre;
    auto r = session->query(vz::db::Query(QStringLiteral("SELECT \"jahr\", \"funktion\" FROM {jaab}")));
    if (!r) {
        glFehler(r.error().text);
        return jahre;
    }
    QList<int> vorjahre;
    // Index 2 is the third character: "001" passes, "010" does not, and a text shorter than three
    // characters gives an empty string and is passed over.
    for (const QList<QVariant> &z : r->rows)
        if (z.value(1).toString().mid(2, 1) == QLatin1String("1"))
            vorjahre.append(static_cast<int>(z.value(0).toDouble()));
    std::sort(vorjahre.begin(), vorjahre.end(), std::greater<int>());
    for (int j : vorjahre)
        jahre.append(QStringLiteral("%1").arg(j, 4, 10, QLatin1Char('0')));
    return jahre;
}

QString wirtschaftsjahrOrdner(const QString &jahr, bool aktuell, bool *jahrGilt)
{
    // Cleared first, so that every return but the one for the year's own folder reports false.
    if (jahrGilt)
        *jahrGilt = false;
    const QString eltern = elternOrdner();
    if (eltern.isEmpty())
        return {};
    const QString y = jahr.trimmed();
    // only a year of digits names a folder: no text of a list reaches a path
    const bool ziffern = !y.isEmpty() && std::all_of(y.begin(), y.end(), [](QChar c) { return c.isDigit(); });
    if (!aktuell && ziffern) {
        const QString vorjahr = ordnerDa(eltern, QStringLiteral("dat") + y);
        if (!vorjahr.isEmpty()) {
            if (jahrGilt)
                *jahrGilt = true;
            return vorjahr;
        }
    }
    // Reached for the current year, for text that is not all digits and for a past year without
    // its own folder.
    return ordnerDa(eltern, QStringLiteral("dat"));
}

JahreswechselErgebnis wirtschaftsjahrWechseln(const QString &jahr, bool aktuell, const JahreswechselRegeln &regeln)
{
    bool jahrGilt = false;
    const QString ziel = wirtschaftsjahrOrdner(jahr, aktuell, &jahrGilt);
    // 1, 2: the target folder
    if (ziel.isEmpty()) {
        glMeldung(QStringLiteral("Das gewählte Datenverzeichnis ist nicht vorhanden"));
        return JahreswechselErgebnis::OrdnerFehlt;
    }
    const QString y = jahrGilt ? jahr.trimmed() : QString();
    // For the folder "dat" the path found only proves that it exists; the empty ordner makes
    // datenordnerWechseln take the SETPATH line instead. For 2022 with a folder dat2022, ordner is
    // that path and zusatz is "2022".
    Datenordnerwahl wahl;
    wahl.ordner = y.isEmpty() ? QString() : ziel;
    wahl.zusatz = y;
    wahl.anmelden = regeln.anmelden;
    wahl.versionPruefen = regeln.versionPruefen;
    wahl.vorverarbeitung = y.isEmpty() ? JahreswechselRegeln::Vorverarbeitung::Nie : regeln.vorverarbeitung;
    const JahreswechselErgebnis e = datenordnerWechseln(wahl);
    if (e != JahreswechselErgebnis::Gewechselt)
        return e;
    // 15: the current-year flag
    projektumgebung &env = ProjektUmgebung();
    // Read after the switch, which has replaced both dates if the opened data have an installation
    // record. For past year 2022 with vvdat 30.11.2022 and aktujahr 31.12.2022 vorEnde is true, so
    // Vorverarbeitet sets lfdjahr to true, while Jahr sets it to false.
    const QDate vvdat = env.date(QStringLiteral("vvdat"));
    const QDate aktujahr = env.date(QStringLiteral("aktujahr"));
    const bool vorEnde = !vvdat.isValid() || (aktujahr.isValid() && vvdat < aktujahr);
    if (regeln.lfdJahr == JahreswechselRegeln::LfdJahr::Jahr)
        env.set(QStringLiteral("lfdjahr"), y.isEmpty());
    else
        env.set(QStringLiteral("lfdjahr"), !y.isEmpty() && vorEnde);
    return e;
}

JahreswechselErgebnis datenordnerWechseln(const Datenordnerwahl &wahl)
{
    projektumgebung &env = ProjektUmgebung();
    JahreswechselDienst *app = dienst();
    if (!app)
        return JahreswechselErgebnis::NichtGeoeffnet;

    // the search path and the database; until it is open nothing may change
    const projektumgebung vorher = env;
    // Settings change from here on, so the copy must be taken before this line; both
    // NichtGeoeffnet exits below write it back whole.
    env.set(QStringLiteral("keindat"), false);
    if (wahl.ordner.isEmpty()) {
        const std::optional<QString> setpath = glAktuellerSetPath();
        if (!setpath) {
            env = vorher; // reported; the search path and the settings stay
            return JahreswechselErgebnis::NichtGeoeffnet;
        }
        // Init() reads the settings anew, so setpath and keindat have to be set after it.
        env.Init();
        env.set(QStringLiteral("setpath"), *setpath);
        env.set(QStringLiteral("keindat"), false);
    } else {
        env.set(QStringLiteral("setpath"), wahl.ordner);
    }
    // Asked for only after setpath is set, since the call is not told the chosen folder. An empty
    // result counts as not opened and never reaches the service.
    const QString ordner = glLokalerOrdner(glDBCPfad1());
    if (ordner.isEmpty() || !app->jahresDatenbankOeffnen(ordner)) {
        env = vorher;
        return JahreswechselErgebnis::NichtGeoeffnet;
    }

    // the installation memo
    app->jahresMinilesen();

    // the user in the chosen data
    if (wahl.anmelden) {
        // Taken before the login, as is the copy below, because the login may alter the settings.
        const QString kennwort = env.text(QStringLiteral("kennwort"));
        const projektumgebung vorLogin = env;
        if (!app->jahresLogin()) {
            const QString admin = env.text(QStringLiteral("standardkennwort"));
            // A failed login does not stop the switch: the new database stays open and the
            // remaining steps run. When kennwort equals standardkennwort apart from outer blanks,
            // there is neither a message nor a restore. The test for empty keeps an unset
            // standardkennwort from matching an empty kennwort.
            if (admin.isEmpty() || kennwort.trimmed() != admin.trimmed()) {
                // the user keeps the rights and data he had
                env = vorLogin;
                glMeldung(QStringLiteral("Der Benutzer '") + kennwort + QStringLiteral("' existiert im Jahr ")
                          + wahl.zusatz + QStringLiteral(" nicht!") + QLatin1Char('\r')
                          + QStringLiteral(" Bitte erst anlegen."));
            }
        }
    }

    // the data must fit the program
    if (wahl.versionPruefen && !app->jahresVersionPruefen()) {
        // Leaves before the schema update, so data that fail the check are not updated. The new
        // database is already open and the settings are not put back.
        app->jahresProgrammBeenden();
        return JahreswechselErgebnis::ProgrammEnde;
    }

    // the schema update
    app->jahresDatenbankUpdate();

    // caption and settings from the installation record
    const InfoSatz info = infoLesen();
    Fensterueberschrift caption{.titel = env.text(QStringLiteral("screencaption")) + QLatin1Char(' ') + info.version,
                                .trenner = QStringLiteral(" "),
                                .name = installationsname(info.name1, info.name2),
                                .zusatz = QString(17, QLatin1Char(' ')) + wahl.zusatz};
    // Without a record these five settings keep what the earlier steps left in them.
    if (info.gelesen) {
        env.set(QStringLiteral("vvdat"), info.vvdat);
        env.set(QStringLiteral("euro"), info.euro);
        env.set(QStringLiteral("buchungsperiode"), info.bvondatum);
        // Twelve months back from 31.12.2023 is 31.12.2022; 29.02.2024 gives 28.02.2023, as Qt
        // falls back to the last day of the month.
        env.set(QStringLiteral("vorjahr"), info.jaabdatum.isValid() ? info.jaabdatum.addMonths(-12) : QDate());
        env.set(QStringLiteral("aktujahr"), info.jaabdatum);
    }
    caption.version = app->jahresProgrammVersion(info.version);
    app->jahresCaption(ueberschriftText(caption));

    // the time preprocessing of data whose processing lags behind
    const QDate vvdat = env.date(QStringLiteral("vvdat"));
    const QDate aktujahr = env.date(QStringLiteral("aktujahr"));
    // an empty date lies before every date
    const bool vorEnde = !vvdat.isValid() || (aktujahr.isValid() && vvdat < aktujahr);
    // With both dates at 31.12.2022 vorEnde is false and bisEnde true, so only BisJahresende opens
    // the form; with vvdat at 30.11.2022 VorJahresende opens it too. A valid vvdat without a valid
    // aktujahr opens it under neither rule.
    const bool bisEnde = vorEnde || (vvdat.isValid() && aktujahr.isValid() && vvdat == aktujahr);
    if ((wahl.vorverarbeitung == JahreswechselRegeln::Vorverarbeitung::BisJahresende && bisEnde)
        || (wahl.vorverarbeitung == JahreswechselRegeln::Vorverarbeitung::VorJahresende && vorEnde))
        oeffneForm(QStringLiteral("vepevove"));
    return JahreswechselErgebnis::Gewechselt;
}

} // namespace vz::kl

// ---- cbobuchungsjahr ----------------------------------------------------------------

cbobuchungsjahr::cbobuchungsjahr(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("cboBuchungsJahr"));
    setFocusPolicy(Qt::ClickFocus); // outside the tab order
    setEditable(false);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so filling or
    // resetting the list starts no switch.
    connect(this, &QComboBox::activated, this, [this](int index) { waehlen(index); });
}

void cbobuchungsjahr::fuellen()
{
    const QSignalBlocker still(this);
    clear();
    addItems(vz::kl::wirtschaftsjahre());
    setCurrentIndex(0);
    // Must match the item selected above, since a failed switch returns to it.
    m_gewaehlt = 0;
}

vz::kl::JahreswechselErgebnis cbobuchungsjahr::waehlen(int index)
{
    // m_laeuft refuses a second choice that arrives while a switch is still running. The caller
    // gets the same value as for a database that did not open.
    if (index < 0 || index >= count() || m_laeuft)
        return vz::kl::JahreswechselErgebnis::NichtGeoeffnet;
    m_laeuft = true;
    const auto e = vz::kl::wirtschaftsjahrWechseln(itemText(index), index == 0, regeln);
    m_laeuft = false;
    const QSignalBlocker still(this);
    if (e == vz::kl::JahreswechselErgebnis::Gewechselt) {
        m_gewaehlt = index;
        setCurrentIndex(index);
        emit gewechselt();
    } else {
        // The list already shows the picked item when activated arrives, so it is set back to the
        // last one that was switched to.
        setCurrentIndex(m_gewaehlt);
    }
    return e;
}

void cbobuchungsjahr::showPopup()
{
    // no form may hold tables of the database the switch closes
    if (!vz::ui::openForms().isEmpty())
        return;
    QComboBox::showPopup();
}
