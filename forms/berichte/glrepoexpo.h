#pragma once

#include "klassen/glbericht/druckexport.h"
#include "klassen/glbericht/oreport.h"
#include "klassen/glforms/frmbasisform.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class butweiterabbrechen;
class getcombobox;

namespace vz::db {
class Session;
}

// The export dialog "Drucken Export" (DruckExport): writes one prepared
// report into a file of a chosen format, optionally opens it with the
// program the desktop has for it and optionally mails it. The caller has
// filled its working cursor `curDrucken` and names the layout in its report
// object (`report` the layout's path, `bezeichnung` the caption of the
// progress window and the subject of the mail, `emailto` the recipient); the
// dialog works in the caller's open tables and changes nothing in them.
//
// Opening: the file proposed is the export folder (`tempexportpfad`, else
// `exportpfad`) with the layout's name and ".pdf"; format PDF, auto-start on,
// mail off. Choosing a format changes the file's extension
// (glExportDateiFuerFormat); the button beside the file opens the file
// dialog (glExportDateiGewaehlt; leaving it without a choice empties the
// field, which cannot be typed into). "Weiter" runs one export
// (glDruckExportieren) and the dialog stays open for another; "Abbrechen"
// closes it. With setting `sprache` "E" the texts are English.
class glrepoexpo : public frmbasisform {
    Q_OBJECT

public:
    glrepoexpo(const oreport &bericht, std::shared_ptr<vz::db::Session> aufrufer, QWidget *parent = nullptr);

    QLabel *labFormat = nullptr;
    getcombobox *getcboAusgabeFormat = nullptr;
    QLabel *labDatei = nullptr;
    QLineEdit *getAusgabeDatei = nullptr;
    QPushButton *Cmdspeichern1 = nullptr;
    QCheckBox *getctrlAutoStarten = nullptr;
    QCheckBox *getctrlEMail = nullptr;
    // "Weiter" (Command1, only with full access) and "Abbrechen" (Command2).
    butweiterabbrechen *butweiterabbrechen1 = nullptr;

    bool Init() override;

    // The format code chosen ("PDF", "DOC", ...).
    QString formatCode() const;
    // Chooses a format by its code, as the user does in the combo.
    bool formatWaehlen(const QString &code);
    // The file button.
    Q_INVOKABLE void dateiWaehlen();
    // "Weiter": one export. True when it was written (and mailed when asked).
    Q_INVOKABLE bool weiter();

    const oreport &bericht() const { return m_bericht; }

private:
    void formatGeaendert();

    oreport m_bericht;
};

// Opens the export dialog modally over the caller's open tables.
void glrepoexpoOeffnen(const oreport &bericht, const std::shared_ptr<vz::db::Session> &aufrufer);
