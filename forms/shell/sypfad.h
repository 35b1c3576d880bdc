#pragma once

#include "platform/uiwidgets/widgetformrunner.h"

class QLabel;
class QPushButton;

// Form sypfad (caption "Pfadeinstellungen"), opened by the first install
// after the folder settings were rewritten: it shows the folder settings the
// ini file now holds (`datenpfad`, `importpfad`, `exportpfad`, `listenpfad`,
// `bmppfad`, `fxppfad`, `prgpfad`, `setpath`, `tvdatpfad`, `tkdatpfad`) and
// closes with "Weiter". Changing them is the system program's path form,
// which comes later.
class sypfad : public vz::ui::DialogForm {
    Q_OBJECT

public:
    explicit sypfad(QWidget *parent = nullptr);

    // The names of the settings shown, in their order.
    static QStringList einstellungen();

    QList<QLabel *> labWerte;
    QPushButton *butWeiter = nullptr;
};
