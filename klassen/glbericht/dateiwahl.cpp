#include "klassen/glbericht/dateiwahl.h"

#include <QFileDialog>

namespace {

glSpeicherDateiwahl &eingesetzt()
{
    static glSpeicherDateiwahl wahl;
    return wahl;
}

} // namespace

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
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!endung.isEmpty())
        dialog.setDefaultSuffix(endung);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
