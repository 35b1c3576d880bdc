/*
 * Connects a master table's list to its detail dialog and to its printed reports. For editing, the
 * stored key is sought in the main table, which leaves the cursor on that row, and the detail
 * dialog then runs modally on the same open tables. Mode and results travel through shared
 * settings, so these are set or cleared just before the step that reads them. Printing looks up a
 * catalogue entry and either hands over to glReport or prepares the data and prints the named
 * layouts in turn. Detail makers and the report choice are held once per process and shared by all
 * overviews.
 */
#include "klassen/gluebersicht/frmuebersicht9.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/frmstammdatendetail.h"
#include "klassen/gluebersicht/uebersicht_p.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

using namespace vz::kl::uebersicht;

namespace {

// The map is created on first use, so a maker can be registered even during static initialisation,
// whatever the order of the source files.
QHash<QString, frmuebersicht9::DetailFabrik> &detailFabriken()
{
    static QHash<QString, frmuebersicht9::DetailFabrik> fabriken;
    return fabriken;
}

frmuebersicht9::Berichtswahl &berichtswahl()
{
    static frmuebersicht9::Berichtswahl wahl;
    return wahl;
}

// The report names of lines as the catalogue holds them: each line's name
// before an optional ";" and its description, trimmed; empty lines left out.
QStringList berichtNamen(const QString &zeilen)
{
    QStringList out;
    // "\r\n" stands first in the pattern so that it counts as one break.
    // "liste1;Kunden\r\n\r\nliste2" gives "liste1" and "liste2".
    for (const QString &zeile : zeilen.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (const QString name = zeile.section(QLatin1Char(';'), 0, 0).trimmed(); !name.isEmpty())
            out.append(name);
    return out;
}

} // namespace

frmuebersicht9::frmuebersicht9(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    Butabbrechen1 = new butabbrechen(this);
    Butabbrechen1->setObjectName(QStringLiteral("Butabbrechen1"));
    Labfuehrungstext1 = new labfuehrungstext(text("Auswahl", "Selection by"), this);
    Labfuehrungstext1->setObjectName(QStringLiteral("Labfuehrungstext1"));
}

frmuebersicht9::~frmuebersicht9() = default;

bool frmuebersicht9::numerischerKey() const
{
    return KeyTyp.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

QString frmuebersicht9::detailName() const
{
    const QString name = FormDetail.trimmed();
    return name.isEmpty() ? cProgrammname.trimmed() + QStringLiteral("be") : name;
}

void frmuebersicht9::detailRegistrieren(const QString &name, DetailFabrik fabrik)
{
    // detailErzeugen folds names the same way; both must stay alike or registered forms are no
    // longer found. A second registration under the same name replaces the first.
    const QString schluessel = name.trimmed().toLower();
    if (fabrik)
        detailFabriken().insert(schluessel, std::move(fabrik));
    else
        detailFabriken().remove(schluessel);
}

void frmuebersicht9::setBerichtswahl(Berichtswahl wahl)
{
    berichtswahl() = std::move(wahl);
}

std::unique_ptr<frmstammdatendetail> frmuebersicht9::detailErzeugen(const QString &name)
{
    const auto it = detailFabriken().constFind(name.trimmed().toLower());
    if (it == detailFabriken().constEnd() || !*it)
        return nullptr;
    return (*it)();
}

QString frmuebersicht9::hauptAlias() const
{
    return InitialSelectedAlias.trimmed();
}

vz::db::Cursor *frmuebersicht9::hauptTabelle() const
{
    return hauptAlias().isEmpty() ? nullptr : cursor(hauptAlias());
}

bool frmuebersicht9::schluesselSuchen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    // The table is selected before the seek, and a successful seek leaves its cursor on the row
    // that the detail then works on.
    tabelleWaehlen(c->alias());
    if (const vz::db::Status s = c->setOrder(c->alias() + QStringLiteral("_1")); !s) {
        glDatenfehler(s.error());
        return false;
    }
    // the key of a list row names its row exactly (a shorter key never finds
    // a longer one that begins with it)
    const auto gefunden = c->seek(Key, vz::db::SeekMode::Exact, false);
    // A failed seek is reported here, while a key that is merely absent returns false without a
    // message.
    if (!gefunden) {
        glDatenfehler(gefunden.error());
        return false;
    }
    return *gefunden;
}

bool frmuebersicht9::detailOeffnen(const QString &modus)
{
    const QString name = detailName();
    std::unique_ptr<frmstammdatendetail> detail = detailErzeugen(name);
    if (!detail) {
        glFehler(QStringLiteral("Die Maske '%1' ist nicht vorhanden!").arg(name));
        return false;
    }
    // This setParent overload replaces the window flags, so the old ones are passed along with
    // Qt::Dialog to keep the form a window of its own. The unique_ptr still owns the form and
    // destroys it on return.
    detail->setParent(this, detail->windowFlags() | Qt::Dialog);
    tabelleWaehlen(hauptAlias());
    // Mode and overview must both be set before runModal, which returns only after the dialog has
    // ended.
    setStammdatenModus(modus);
    detail->setUebersicht(this);
    const bool geoeffnet = vz::ui::formRunner().runModal(*detail);
    // the overview's tables are its own again
    tabelleWaehlen(hauptAlias());
    return geoeffnet;
}

bool frmuebersicht9::Bearbeiten()
{
    if (!schluesselSuchen())
        return false;
    const bool geoeffnet = detailOeffnen(QStringLiteral("B"));
    // Runs even when the detail could not be opened; only a failed seek skips it.
    MaskeFuellen(QStringLiteral("B"));
    return geoeffnet;
}

bool frmuebersicht9::MaskeFuellen(const QString &)
{
    return true;
}

bool frmuebersicht9::Drucken(bool)
{
    // Padded or cut to exactly 16 characters: the first 10 are compared with regr_nr, the last 6
    // with repo_nr. "ABC" becomes "ABC" and 13 blanks, so its second part is all blanks.
    const QString key = repokey.leftJustified(16, QLatin1Char(' '), true);
    const auto sitzung = datensitzung() ? datensitzung() : vz::db::currentSession();
    if (!sitzung)
        return false;
    const auto gefunden = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"doform\", \"parameter\", \"bericht\", \"berichte\" FROM {glrepo} "
                       "WHERE \"regr_nr\" = ? AND \"repo_nr\" = ? ORDER BY \"vz_recno\""),
        {ohneEndBlanks(key.left(10)), ohneEndBlanks(key.mid(10, 6))}));
    if (!gefunden) {
        glDatenfehler(gefunden.error());
        return false;
    }
    if (gefunden->rows.isEmpty())
        return false;
    // The query sorts by vz_recno, so among several matching rows the lowest one counts.
    const QList<QVariant> &eintrag = gefunden->rows.front();
    const QString doform = eintrag.at(0).toString().trimmed();
    const QString einBericht = eintrag.at(2).toString().trimmed();
    const QString berichte = eintrag.at(3).toString();

    // An entry with a doform goes to glReport, which gets the full 16-character key through the
    // setting; DruckenVerarbeitung and the report choice are then skipped.
    if (!doform.isEmpty()) {
        ProjektUmgebung().set(QStringLiteral("torepokey"), key);
        return glReport();
    }
    // Comes before the report choice, so the user is not asked to pick a report when there is
    // nothing to print.
    if (!DruckenVerarbeitung()) {
        glMeldung(QStringLiteral("Es wurden keine entsprechenden Datensätze gefunden !"));
        return false;
    }

    QStringList liste;
    if (!einBericht.isEmpty()) {
        // A name in "bericht" takes precedence over "berichte"; the choice is offered only when
        // "berichte" holds more than one name.
        liste = berichtNamen(einBericht);
    } else if (berichtNamen(berichte).size() > 1) {
        // Cleared first so that a key left over from an earlier step is not taken for the answer.
        // With no choice installed it stays empty and printing ends with the message below.
        setToAwKey(QString());
        if (berichtswahl())
            berichtswahl()(berichte);
        const QString antwort = toAwKey().toString();
        if (antwort.trimmed().isEmpty()) {
            setToAwKey(QString());
            glMeldung(QStringLiteral("Sie haben keinen Bericht ausgewählt!"));
            return false;
        }
        liste = berichtNamen(antwort);
        setToAwKey(QString());
    } else {
        liste = berichtNamen(berichte);
    }

    QString ordner = ProjektUmgebung().text(QStringLiteral("listenpfad")).trimmed();
    if (!ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('\\');
    const QString lokalOrdner = glLokalerOrdner(ordner);
    bool gedruckt = false;
    // Stops at the first report that fails. The result is then still true if an earlier one was
    // printed; an empty list gives false.
    for (const QString &name : std::as_const(liste)) {
        // The name comes from table data or the choice, so it is checked before it becomes part of
        // a file path.
        if (!vz::report::Layout::isPlainName(name)) {
            glFehler(vz::report::Layout::notPlainNameMessage(name));
            return gedruckt;
        }
        // Used only in the message, which shows the configured folder; the file itself is looked
        // up in the local folder.
        const QString dateiname = ordner + name + QStringLiteral(".frx");
        const QString datei = lokalOrdner.isEmpty() ? QString()
                                                    : vz::report::Layout::find(lokalOrdner, name + QStringLiteral(".frx"));
        if (datei.isEmpty() || !QFileInfo(datei).isFile()) {
            glMeldung(dateiname + QLatin1Char('\r') + QStringLiteral("Die hinterlegte Liste ist nicht vorhanden!"));
            return gedruckt;
        }
        if (!berichtDrucken(name + QStringLiteral(".frx")))
            return gedruckt;
        gedruckt = true;
    }
    return gedruckt;
}

