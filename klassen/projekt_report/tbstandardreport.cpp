#include "klassen/projekt_report/tbstandardreport.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/gltoolba/toolbarklassen.h"
#include "klassen/projekt/fensterueberschrift.h"
#include "klassen/projekt/listenleser.h"
#include "platform/core/localpath.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace vz::kl {

namespace {

Datenwechsel *&dienst()
{
    static Datenwechsel *d = nullptr;
    return d;
}

} // namespace

Datenwechsel *datenwechsel()
{
    return dienst();
}

void setDatenwechsel(Datenwechsel *d)
{
    dienst() = d;
}

void projektReportToolbarsAnmelden()
{
    toolbarKlasseAnmelden(QStringLiteral("tbstandardreport"), [] { return new tbstandardreport; });
}

} // namespace vz::kl

namespace {

std::shared_ptr<vz::db::Session> programmSitzung()
{
    if (vz::kl::Datenwechsel *d = vz::kl::datenwechsel())
        return d->programmSitzung();
    return vz::db::currentSession();
}

// A form of the framework is open: the active form, or a form on the screen
// that has not been released.
bool formOffen()
{
    if (vz::kl::aktiveForm())
        return true;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmbasisform *>(w); f && f->isVisible() && !f->entladen())
            return true;
    return false;
}

// An existing folder (its name found without regard to case), with "/".
QString vorhandenerOrdner(const QString &pfad)
{
    const QString gefunden = vz::findExisting(QDir::cleanPath(pfad));
    if (!QFileInfo(gefunden).isDir())
        return {};
    return gefunden.endsWith(u'/') ? gefunden : gefunden + u'/';
}

QString jahrText(const QVariant &jahr)
{
    bool ok = false;
    const int n = jahr.toString().trimmed().toInt(&ok);
    if (!ok) {
        const double d = jahr.toDouble(&ok);
        return ok ? QStringLiteral("%1").arg(static_cast<int>(d), 4, 10, QLatin1Char('0')) : QString();
    }
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

// ------------------------------------------------------------ cbobuchjahr

cbobuchjahr::cbobuchjahr(QWidget *parent) : getcombobox(parent)
{
    setObjectName(QStringLiteral("cboBuchJahr"));
    setSpaltenbreiten(QStringLiteral("60"));
    darfleersein = false;
    setToolTip(QStringLiteral("Buchungsjahr"));
    listeLesen();
    connect(this, &getcombobox::bestaetigt, this, [this] {
        const QString jahr = wert().toString().trimmed();
        if (!jahr.isEmpty() && jahr != m_offen)
            jahrWaehlen(jahr);
    });
}

QStringList cbobuchjahr::jahre() const
{
    QStringList out;
    for (int i = 1; i <= zeilenzahl(); ++i)
        out.append(liste(i));
    return out;
}

void cbobuchjahr::listeLesen()
{
    QList<QList<QVariant>> zeilen;
    if (const QDate aktu = ProjektUmgebung().date(QStringLiteral("aktujahr")); aktu.isValid())
        zeilen.append({QStringLiteral("%1").arg(aktu.year(), 4, 10, QLatin1Char('0'))});
    const auto jaab = vz::kl::zeilenLesen(
        programmSitzung(),
        vz::db::Query(QStringLiteral("SELECT \"jahr\", \"funktion\" FROM {jaab} ORDER BY \"jahr\" DESC")));
    if (jaab) {
        for (const QList<QVariant> &z : *jaab) {
            const QString funktion = z.value(1).toString();
            if (funktion.mid(2, 1) == QLatin1String("1"))
                if (const QString jahr = jahrText(z.value(0)); !jahr.isEmpty())
                    zeilen.append({jahr});
        }
    }
    setZeilen(zeilen);
    setListIndex(zeilen.isEmpty() ? 0 : 1);
    m_offen = zeilen.isEmpty() ? QString() : zeilen.constFirst().constFirst().toString();
}

bool cbobuchjahr::When()
{
    return !formOffen() && getcombobox::When();
}

void cbobuchjahr::showPopup()
{
    if (!When())
        return;
    getcombobox::showPopup();
}

void cbobuchjahr::zurueck()
{
    const QSignalBlocker sperre(this);
    setWert(m_offen);
}

bool cbobuchjahr::jahrWaehlen(const QString &jahrGewaehlt)
{
    const QString jahr = jahrGewaehlt.trimmed();
    if (formOffen()) {
        zurueck();
        return false;
    }
    vz::kl::Datenwechsel *d = vz::kl::datenwechsel();
    if (!d) {
        glFehler(QStringLiteral("Das Buchungsjahr kann in diesem Programm nicht gewechselt werden."));
        zurueck();
        return false;
    }

    // 1.-3. the folder of the year, else the current data
    const QString datenordner = QDir::cleanPath(glDBCPfad());
    const QString basis = QFileInfo(datenordner).path() + u'/';
    bool aktuell = false;
    QString ziel = vorhandenerOrdner(basis + QStringLiteral("dat") + jahr);
    if (ziel.isEmpty()) {
        aktuell = true;
        ziel = vorhandenerOrdner(basis + QStringLiteral("dat"));
    }
    if (ziel.isEmpty()) {
        glMeldung(QStringLiteral("Das gewählte Datenverzeichnis ist nicht vorhanden"));
        zurueck();
        return false;
    }

    // what is open now, to go back to when the year's data cannot be opened
    const QVariant setpathVorher = ProjektUmgebung().value(QStringLiteral("setpath"));
    const QVariant keindatVorher = ProjektUmgebung().value(QStringLiteral("keindat"));
    const QString ordnerVorher = datenordner + u'/';

    // 4.-6.
    d->datenSchliessen();
    if (aktuell) {
        ProjektUmgebung().set(QStringLiteral("keindat"), false);
        if (!ProjektUmgebung().Init())
            ProjektUmgebung().set(QStringLiteral("setpath"), ziel);
    } else {
        ProjektUmgebung().set(QStringLiteral("keindat"), true);
        ProjektUmgebung().set(QStringLiteral("setpath"), ziel);
    }
    if (!d->datenOeffnen(glDBCPfad1())) {
        ProjektUmgebung().set(QStringLiteral("setpath"), setpathVorher);
        ProjektUmgebung().set(QStringLiteral("keindat"), keindatVorher);
        d->datenOeffnen(ordnerVorher);
        zurueck();
        return false;
    }

    // 7.-8.
    d->minilesen();
    d->datenbankUpdate();
    QString version, name1, name2;
    const auto info = vz::kl::zeilenLesen(
        d->programmSitzung(),
        vz::db::Query(QStringLiteral("SELECT \"vvdat\", \"euro\", \"bvondatum\", \"jaabdatum\", \"version\", "
                                     "\"name1\", \"name2\" FROM {info}")));
    if (info && !info->isEmpty()) {
        const QList<QVariant> &z = info->constFirst();
        ProjektUmgebung().set(QStringLiteral("vvdat"), z.value(0).toDate());
        ProjektUmgebung().set(QStringLiteral("euro"), z.value(1).toDouble());
        ProjektUmgebung().set(QStringLiteral("buchungsperiode"), z.value(2).toDate());
        ProjektUmgebung().set(QStringLiteral("aktujahr"), z.value(3).toDate());
        version = z.value(4).toString().trimmed();
        name1 = z.value(5).toString().trimmed();
        name2 = z.value(6).toString().trimmed();
    }

    // 9.
    d->setCaption(vz::kl::ueberschriftText(
        {.titel = ProjektUmgebung().text(QStringLiteral("screencaption")).trimmed() + u' ' + version,
         .trenner = QStringLiteral(" "),
         .name = vz::kl::installationsname(name1, name2),
         .zusatz = QString(17, u' ') + (aktuell ? QString() : jahr),
         .version = d->programmVersion().trimmed()}));
    m_offen = jahr;
    return true;
}

// ------------------------------------------------------------ tbstandardreport

tbstandardreport::tbstandardreport(QWidget *parent) : tbbasis(parent)
{
    setObjectName(QStringLiteral("tbstandardreport"));
    setWindowTitle(QStringLiteral("Standard"));
    knopfAnlegen<cmdverlassen>(QStringLiteral("Cmdverlassen1"));
    trenner();
    trenner();
    cboBuchJahr = new cbobuchjahr(this);
    addWidget(cboBuchJahr)->setObjectName(QStringLiteral("cboBuchJahr"));
}

bool tbstandardreport::Init()
{
    if (!tbbasis::Init())
        return false;
    show();
    return true;
}
