/*
 * Asks the user for a file to save or to open, through an installed function if there is one and
 * otherwise through Qt's dialog. Each of the two directions has its own stored function, so
 * replacing one leaves the other alone. Both answer an empty string when the dialog is left
 * without a choice.
 */
#include "klassen/glbericht/dateiwahl.h"

#include <QFileDialog>

namespace {

glSpeicherDateiwahl &eingesetzt()
{
    static glSpeicherDateiwahl wahl;
    return wahl;
}

glOeffnenDateiwahl &oeffnenEingesetzt()
{
    static glOeffnenDateiwahl wahl;
    return wahl;
}

} // namespace

void glSetOeffnenDateiwahl(glOeffnenDateiwahl wahl)
{
    oeffnenEingesetzt() = std::move(wahl);
}

QString glOeffnenDateiWaehlen(QWidget *eltern, const QString &ordner, const QString &filter, const QString &beschriftung)
{
    // An installed function gets the arguments unchanged and its answer is passed on unchecked.
    if (const glOeffnenDateiwahl &wahl = oeffnenEingesetzt())
        return wahl(eltern, ordner, filter, beschriftung);
    QFileDialog dialog(eltern, QString(), ordner, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!beschriftung.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, beschriftung);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void glSetSpeicherDateiwahl(glSpeicherDateiwahl wahl)
{
    eingesetzt() = std::move(wahl);
}

QString glSpeicherDateiWaehlen(QWidget *eltern, const QString &ordner, const QString &filter, const QString &endung)
{
    if (const glSpeicherDateiwahl &wahl = eingesetzt())
        return wahl(eltern, ordner, filter, endung);
    QFileDialog dialog(eltern, QString(), ordner, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type a name that does not exist yet, where opening insists on an
    // existing file.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!endung.isEmpty())
        dialog.setDefaultSuffix(endung);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
