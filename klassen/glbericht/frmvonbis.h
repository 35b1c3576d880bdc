#pragma once

#include "klassen/glbericht/oreport.h"
#include "klassen/glforms/frmbasisform.h"

#include <QString>

class QTabWidget;
class box3d;
class getcombobox;
class getnumcbo;
class getzeitraum;
class labfuehrungstext;

// The two simpler report forms. Both run the hooks Sortierung and
// Verarbeitung before every output (nothing found: "Es wurden keine
// entsprechenden Datensätze gefunden !"), put a layout of the lists folder
// out on the printer (after the printer dialog) or in the maximised preview,
// and write curDrucken as a spreadsheet (Excel, as frmvonbisnurorder does
// without its options). Neither has the strip, the PDF verb, the chart or the
// sort options. A form whose data environment holds no table gets a session
// of its own for curDrucken.

// From-to list form: "Sortiert nach", "Von", "Bis", the number combos
// Getnumcbo1 and Getnumcbo2 as from and to, and getOrderBy. Drucken runs the
// single layout `cbericht`. Toolbar tbListenAuswertungen (print and preview).
class frmvonbis : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString cbericht MEMBER cbericht)
    Q_PROPERTY(QString corderby MEMBER corderby)
    Q_PROPERTY(QString cwhere MEMBER cwhere)
    Q_PROPERTY(bool lVorschauButton MEMBER lVorschauButton)
    Q_PROPERTY(bool lExcelButton MEMBER lExcelButton)

public:
    explicit frmvonbis(const QString &formName, QWidget *parent = nullptr);
    ~frmvonbis() override;

    QString cbericht;
    QString corderby;
    QString cwhere;
    bool lVorschauButton = true;
    bool lExcelButton = true;

    labfuehrungstext *Labfuehrungstext1 = nullptr; // "Sortiert nach"
    labfuehrungstext *Labfuehrungstext2 = nullptr; // "Von"
    labfuehrungstext *Labfuehrungstext3 = nullptr; // "Bis"
    getnumcbo *Getnumcbo1 = nullptr;
    getnumcbo *Getnumcbo2 = nullptr;
    getcombobox *getOrderBy = nullptr;

    // Printer (true) or preview (false) of the layout `cbericht`. True when it
    // was put out.
    Q_INVOKABLE virtual bool Drucken(bool plDrucken = false);
    Q_INVOKABLE virtual void Excel();

    Q_INVOKABLE virtual bool Sortierung() { return true; }
    Q_INVOKABLE virtual bool Verarbeitung() { return true; }

    void Activate() override;
    std::shared_ptr<vz::db::Session> datensitzung() const override;
    bool datenumgebungOeffnen() override;
    void Unload() override;

private:
    std::shared_ptr<vz::db::Session> m_eigeneSitzung;
};

// Date card form (caption "Form"): two frames, the period chooser
// Getzeitraum1, the page frame Pageframe1 with the pages "Selektion",
// "Ergebnis" and "Details", and the report object. Drucken chooses among the
// reports of `cbericht` as frmvonbisnurorder does; Export is Drucken(false,
// true). Toolbar tbListenAuswertungenExcel.
class frmdatumkartei : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString cbericht MEMBER cbericht)
    Q_PROPERTY(bool lVorschauButton MEMBER lVorschauButton)

public:
    explicit frmdatumkartei(const QString &formName, QWidget *parent = nullptr);
    ~frmdatumkartei() override;

    QString cbericht;
    bool lVorschauButton = true;
    oreport oReport;

    box3d *Box3d1 = nullptr;
    box3d *Box3d2 = nullptr;
    getzeitraum *Getzeitraum1 = nullptr;
    QTabWidget *Pageframe1 = nullptr;
    QWidget *Page1 = nullptr; // "Selektion"
    QWidget *Page2 = nullptr; // "Ergebnis"
    QWidget *Page3 = nullptr; // "Details"

    Q_INVOKABLE virtual bool Drucken(bool plDrucken = false, bool plExport = false);
    Q_INVOKABLE virtual bool Export();
    Q_INVOKABLE virtual void Excel();

    Q_INVOKABLE virtual bool Sortierung() { return true; }
    Q_INVOKABLE virtual bool Verarbeitung() { return true; }

    std::shared_ptr<vz::db::Session> datensitzung() const override;
    bool datenumgebungOeffnen() override;
    void Unload() override;

private:
    std::shared_ptr<vz::db::Session> m_eigeneSitzung;
};
