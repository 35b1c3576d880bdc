#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/glutil/glmandanten.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;
class olelistbox;

// Form symand (form object "Mandanten", caption "Mandanten"): the search
// field `getsuch`, the list `oleListbox` with the columns name (1) and folder
// (2), and the button
// `butWechseln` "Mandant wechseln" (Alt+W). The form returns `Pfad`: the
// chosen tenant's folder as a folder of this machine, ending in "/".
//
// Opening reads the whole list; without a tenant (or when the file cannot be
// opened: "Die Mandantendatei konnte nicht geöffnet werden!") the form does
// not open; with exactly one it is chosen without asking. Leaving the search
// field (or Enter in it) reads the list again with the tenants whose name
// begins with the text typed (ignoring case); a single hit is chosen at once.
// A double click or Enter on a row presses the button (the list's
// `doppelclickmethode`); the button chooses the selected row;
// with none selected: "Sie haben keinen Mandanten ausgewählt" and the form
// stays. Escape and the close button return the folder of the first tenant of
// the whole list. A folder on a drive that `laufwerke` does not map is
// reported and the form stays open (Escape then returns "").
//
// The form is chosen before anybody logs in and before the tenant's data are
// known: it tests no program right and opens no tables.
class symand : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString Pfad READ Pfad)

public:
    explicit symand(QWidget *parent = nullptr);

    QString Pfad() const { return m_pfad; }

    // No right to test: full access for everybody.
    bool vorlauf() override;
    // No tables.
    bool datenumgebungOeffnen() override { return true; }
    // Reads the tenant list; false when there is none to choose from.
    bool Init() override;
    // Escape and the close button: the first tenant of the whole list.
    bool Verlassen() override;

    // Reads the list again, keeping the tenants whose name begins with
    // `such` (all for an empty text); selects the first row; chooses a single
    // row at once.
    void datenlesen(const QString &such);
    // Chooses the selected row (the button, a double click, a single hit).
    void Wechseln();

    QLineEdit *getsuch = nullptr;
    olelistbox *oleListbox = nullptr;
    QPushButton *butWechseln = nullptr;

private:
    bool waehlen(const QString &ordner);

    QString m_pfad;
    std::optional<QString> m_ersterOrdner; // of the whole list, as written
};

// Runs the tenant choice through the form runner. No value when the form did
// not open (no tenant list, no tenant, the file cannot be opened): the caller
// then keeps what it had. An empty value means no tenant.
std::optional<QString> symandWaehlen();
