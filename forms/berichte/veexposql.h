#pragma once

#include "klassen/glforms/frmbasisform.h"
#include "programs/austausch/webdump.h"

class cmdbutton;
class ExportFortschritt;
class getkontroll;
class labrahmentext;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// Form veexposql, "Exportieren": the older export of master data, the
// bookings of the business year and the invoices with their attachments
// (vz::austausch::webDumpAusfuehren). The period is read when the form opens;
// the booking view is built at every export. "Exportieren" is enabled while
// one of the first three boxes is ticked. Program right VEEXPO; its own open
// tables.
class veexposql : public frmbasisform {
    Q_OBJECT

public:
    explicit veexposql(QWidget *parent = nullptr);
    ~veexposql() override;

    labrahmentext *Labrahmentext1 = nullptr;
    QLabel *LabDatVonBis = nullptr;
    getkontroll *getWebStamm = nullptr;
    getkontroll *getWebDisp = nullptr;
    getkontroll *GetWebRech = nullptr;
    getkontroll *getctrlAuft = nullptr;
    QLabel *labHinweis = nullptr;
    QLabel *labHinweis2 = nullptr;
    cmdbutton *butExpo = nullptr;
    QProgressBar *labShape = nullptr;
    QLabel *labProz = nullptr;
    QLabel *labNDauer = nullptr;
    QPlainTextEdit *txtSqlInfo = nullptr;

    bool Init() override;
    // Enables the button while a step is ticked.
    Q_INVOKABLE void testen();
    Q_INVOKABLE void starten();

    const vz::austausch::Zeitraum &zeitraum() const { return m_zeitraum; }
    const vz::austausch::Exportergebnis &letztesErgebnis() const { return m_ergebnis; }

private:
    vz::austausch::Zeitraum m_zeitraum;
    vz::austausch::Exportergebnis m_ergebnis;
    std::unique_ptr<ExportFortschritt> m_fortschritt;
};
