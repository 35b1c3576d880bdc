/*
 * Keeps a table from form names to factories and opens report parameter forms through it.
 * Registering, asking and opening all bring the name to the same key first, so they agree on case
 * and blanks. Opening looks up the factory, lets it build the form, hands over hint and help text
 * and runs the form modally.
 */
#include "forms/berichte/berichtsformen.h"

#include "klassen/glbericht/frmvonbisnurorder.h"
#include "klassen/glforms/frmbasisform.h"
#include "platform/report/layout.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"

#include <QHash>
#include <QMetaObject>

#include <algorithm>

namespace {

// Created at the first call, so a registration is possible however early it comes.
QHash<QString, Berichtsformfabrik> &fabriken()
{
    static QHash<QString, Berichtsformfabrik> f;
    return f;
}

QString schluessel(const QString &name)
{
    return name.trimmed().toLower();
}

// Sets a text property the form declares; forms without it keep nothing.
void eigenschaftSetzen(QObject &form, const char *name, const QString &wert)
{
    // Qt would otherwise attach an undeclared name to the object as a dynamic property.
    if (form.metaObject()->indexOfProperty(name) >= 0)
        form.setProperty(name, wert);
}

} // namespace

void glBerichtsformRegistrieren(const QString &name, Berichtsformfabrik fabrik)
{
    const QString s = schluessel(name);
    if (s.isEmpty())
        return;
    // A second registration under the same name replaces the first.
    if (fabrik)
        fabriken().insert(s, std::move(fabrik));
    else
        fabriken().remove(s);
}

bool glBerichtsformVorhanden(const QString &name)
{
    const auto it = fabriken().constFind(schluessel(name));
    return it != fabriken().constEnd() && *it;
}

QStringList glBerichtsformen()
{
    QStringList namen = fabriken().keys();
    // QHash returns its keys in no fixed order.
    std::sort(namen.begin(), namen.end());
    return namen;
}

bool glBerichtsformOeffnen(const QString &name, const Berichtsformaufruf &aufruf, const Berichtsformeintrag &eintrag)
{
    const auto it = fabriken().constFind(schluessel(name));
    if (it == fabriken().constEnd() || !*it) {
        glFehler(QStringLiteral("Das Anwahlprogramm '%1' ist in diesem Programm nicht vorhanden.").arg(name.trimmed()));
        return false;
    }
    // a copy: a factory may register or remove forms while it runs
    const Berichtsformfabrik fabrik = *it;
    std::unique_ptr<frmbasisform> form = fabrik(aufruf);
    if (!form)
        return false;
    // A blank text leaves the form's own value in place.
    if (!eintrag.info.trimmed().isEmpty())
        eigenschaftSetzen(*form, "infotext", eintrag.info.trimmed());
    if (!eintrag.pdf.trimmed().isEmpty())
        eigenschaftSetzen(*form, "pdf", eintrag.pdf.trimmed());
    return vz::ui::formRunner().runModal(*form);
}

void glBerichtsformAufrufUebernehmen(frmvonbisnurorder &form, const Berichtsformaufruf &aufruf)
{
    // Without a report object, oReport keeps what the form gave it.
    if (!aufruf.bericht) {
        form.cbericht = aufruf.berichte;
        return;
    }
    form.oReport = *aufruf.bericht;
    form.cbericht = vz::report::Layout::nameOf(aufruf.bericht->report);
}
