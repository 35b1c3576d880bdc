#include "programs/glutil/glfenster.h"

#include "programs/glutil/glmeldung.h"

namespace {

glFormtabelle &formtabelle()
{
    static glFormtabelle t;
    return t;
}

glBerichtsformStarter &berichtsform()
{
    static glBerichtsformStarter s;
    return s;
}

glLayoutVorschau &layoutVorschau()
{
    static glLayoutVorschau v;
    return v;
}

glListenfenster &listenfenster()
{
    static glListenfenster f;
    return f;
}

bool fehlt(const QString &text)
{
    glLogbuch(text);
    return false;
}

} // namespace

void glSetFormtabelle(glFormtabelle tabelle)
{
    formtabelle() = std::move(tabelle);
}

bool glFormOeffnen(const QString &pcName, const QVariantList &argumente)
{
    // a copy: the form may change the table while it is open
    const auto oeffnen = formtabelle().oeffnen;
    if (!oeffnen)
        return fehlt(QStringLiteral("Die Maske „%1“ kann in diesem Programm nicht geöffnet werden.")
                         .arg(pcName.trimmed()));
    return oeffnen(pcName.trimmed(), argumente);
}

bool glFormVorhanden(const QString &pcName)
{
    const auto vorhanden = formtabelle().vorhanden;
    return vorhanden && vorhanden(pcName.trimmed());
}

void glSetBerichtsformStarter(glBerichtsformStarter starter)
{
    berichtsform() = std::move(starter);
}

bool glBerichtsformStarten(const QString &pcDoform, const QString &pcBerichte, const QString &pcParameter)
{
    const auto starter = berichtsform();
    if (!starter)
        return fehlt(QStringLiteral("Das Anwahlprogramm „%1“ kann in diesem Programm nicht geöffnet werden.")
                         .arg(pcDoform.trimmed()));
    return starter(pcDoform.trimmed(), pcBerichte, pcParameter);
}

void glSetLayoutVorschau(glLayoutVorschau vorschau)
{
    layoutVorschau() = std::move(vorschau);
}

bool glLayoutZeigen(const QString &pcLayout)
{
    const auto vorschau = layoutVorschau();
    if (!vorschau)
        return fehlt(QStringLiteral("Der Bericht „%1“ kann in diesem Programm nicht angezeigt werden.")
                         .arg(pcLayout.trimmed()));
    return vorschau(pcLayout.trimmed());
}

void glSetListenfenster(glListenfenster fenster)
{
    listenfenster() = std::move(fenster);
}

bool glListeZeigen(const QString &pcAlias, const QString &pcTitel, const QString &pcHinweis)
{
    const auto fenster = listenfenster();
    if (!fenster)
        return fehlt(QStringLiteral("Die Liste „%1“ kann in diesem Programm nicht angezeigt werden.")
                         .arg(pcTitel.trimmed()));
    fenster(pcAlias, pcTitel, pcHinweis);
    return true;
}
