/*
 * Keeps the table that maps form names to opener functions, and adds the program right test and
 * the queue for single exports. Openers with and without a value end up in the same table, and the
 * ways of opening a form shown here all go through oeffneFormWert. The export queue is held as
 * text in a setting of the project environment, so queuing and running it meet only there.
 */
#include "klassen/projekt/startdienste.h"

#include "klassen/projekt/mobilabgleich.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/umgebung/umgebung.h"

#include <QHash>

QString cFumaSatzart;
QString cFmgpSatzart;
QString cExeReport;

namespace vz::kl {

namespace {

// The table is created on first use, so openers can be entered whatever the order in which static
// objects are initialised.
QHash<QString, FormWertOeffner> &formen()
{
    static QHash<QString, FormWertOeffner> f;
    return f;
}

} // namespace

QString formFehltText(const QString &name)
{
    return QStringLiteral("Die Maske „%1“ ist in dieser Version noch nicht enthalten.").arg(name.trimmed());
}

QString formNichtImSystemText(const QString &name)
{
    return QStringLiteral("Die Maske „%1“ ist nicht Bestandteil dieses Systems.").arg(name.trimmed());
}

void formNichtImSystemAnmelden(const QString &name)
{
    // The name is captured by value because the opener outlives this call.
    formAnmelden(name, [name](const QVariantList &) { glMeldung(formNichtImSystemText(name)); });
}

std::optional<QVariant> oeffneFormWert(const QString &name, const QVariantList &argumente)
{
    // Keys are trimmed and in lower case, here as when entering and withdrawing: " StdaAuft "
    // finds "stdaauft".
    const auto it = formen().constFind(name.trimmed().toLower());
    if (it == formen().constEnd()) {
        glMeldung(formFehltText(name));
        return std::nullopt;
    }
    // a copy: the form may enter or withdraw openers while it is open
    const FormWertOeffner oeffner = *it;
    QVariant wert = oeffner(argumente);
    if (!wert.isValid())
        return std::nullopt;
    return wert;
}

bool oeffneForm(const QString &name, const QVariantList &argumente)
{
    // Tested beforehand because an empty answer from oeffneFormWert can also mean that the form
    // ran and gave no value.
    if (!formAngemeldet(name)) {
        glMeldung(formFehltText(name));
        return false;
    }
    (void)oeffneFormWert(name, argumente);
    return true;
}

bool oeffneFormAusEintrag(const QString &name, const QVariantList &argumente)
{
    // Must stay a named local: it has to live until oeffneForm has returned.
    const vz::ui::ModelessOpening nebenher;
    return oeffneForm(name, argumente);
}

void formMitWertAnmelden(const QString &name, FormWertOeffner oeffner)
{
    const QString schluessel = name.trimmed().toLower();
    if (oeffner)
        formen().insert(schluessel, std::move(oeffner));
    else
        formen().remove(schluessel);
}

void formAnmelden(const QString &name, FormOeffner oeffner)
{
    // An empty function has to be caught before wrapping, since the lambda around it would count
    // as a valid opener and the form would stay entered.
    if (!oeffner) {
        formMitWertAnmelden(name, {});
        return;
    }
    formMitWertAnmelden(name, [o = std::move(oeffner)](const QVariantList &argumente) {
        o(argumente);
        // The invalid QVariant stands for "no value", which oeffneFormWert turns into nullopt.
        return QVariant();
    });
}

bool formAngemeldet(const QString &name)
{
    return formen().contains(name.trimmed().toLower());
}

bool bhPruefRecht(const QString &pcProg, const QString &pcName)
{
    const auto session = vz::db::currentSession();
    if (!session)
        return true;
    QString name = glProgName(pcName);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1); // stored texts carry no trailing blanks
    auto r = session->query(vz::db::Query(QStringLiteral("SELECT \"byte\" FROM {glprog} WHERE \"typ\" = ? AND "
                                                         "\"name\" = ? ORDER BY \"vz_recno\""),
                                          {pcProg.trimmed().toUpper(), name}));
    // A failed query denies the right, unlike a missing session or a missing row, which both grant
    // it.
    if (!r) {
        glError(r.error().number, r.error().text);
        return false;
    }
    if (r->rows.isEmpty())
        return true;
    const int byte = static_cast<int>(r->rows.front().front().toDouble());
    if (glProgrammrechtAus(ProjektUmgebung().text(QStringLiteral("rechteprog")), byte) == Programmrecht::Kein) {
        glMeldung(QStringLiteral("Sie haben keine Berechtigung für diesen Programmteil !"));
        return false;
    }
    return true;
}

void bhExportEinzeln(const QString &pcEinzeln)
{
    if (ProjektUmgebung().text(QStringLiteral("mobil_pb")).trimmed() != QLatin1String("1"))
        return;
    bhImExportVarerarez(pcEinzeln.trimmed());
}

bool einzelExportAusfuehren()
{
    projektumgebung &env = ProjektUmgebung();
    const QString wort = env.text(QStringLiteral("mobil_exporteinzeln"));
    if (wort.trimmed().isEmpty())
        return false;
    // emptied first: the export shows texts and runs the event loop
    env.set(QStringLiteral("mobil_exporteinzeln"), QString());
    bhExportEinzeln(wort);
    return true;
}

void einzelExportVormerken(const QString &tabelle)
{
    projektumgebung &env = ProjektUmgebung();
    const QString wort = env.text(QStringLiteral("mobil_exporteinzeln")).trimmed();
    if (wort.isEmpty()) {
        env.set(QStringLiteral("mobil_exporteinzeln"), QStringLiteral("E ") + tabelle);
        return;
    }
    const QStringList teile = wort.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The first word is the "E" and not a table, so the search starts after it. With "E Pers Aart"
    // queued, "aart" changes nothing and "Obje" gives "E Pers Aart Obje".
    for (const QString &t : teile.mid(1))
        if (t.compare(tabelle, Qt::CaseInsensitive) == 0)
            return;
    env.set(QStringLiteral("mobil_exporteinzeln"), wort + QLatin1Char(' ') + tabelle);
}

} // namespace vz::kl
