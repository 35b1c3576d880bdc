#pragma once

#include "forms/berichte/berichtsformen.h"
#include "klassen/glbericht/frmvonbisnurorder.h"
#include "programs/planutil/plandruck.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class getcombobox;
class getdatumkalender;
class getkontroll;
class labfuehrungstext;
class labrahmentext;
namespace vz::kl {
class suchenfeld;
}

// "Drucken Planung" (`awauftplan`): the print of planned jobs as job sheets
// (listen/std_auftplan.frx, catalogue entry PLANUNG 101) and plan lists
// (std_auftplanue.frx, PLANUNG 102). The user narrows the plans by a period
// (the whole plan inside it), by status, by one criterion of the who column
// (person, staff team, vehicle team, works, activity) and one of the where
// column (order, object, street, district, cost centre), each between a Von
// and a Bis key (an emptied Bis key sets no upper bound), and chooses three
// grouping levels. Opened with a plan in setting `toRepoSeek` ("PLAN" +
// order 20 + plan 6, read and cleared when the form is made, before its
// right is checked) it prints that plan to the
// preview without showing itself and gives it today's print day. It writes
// no other table; the pictures of the plans' attachments are unpacked into
// folders of their own below the temporary folder and removed at closing.
class awauftplan : public frmvonbisnurorder {
    Q_OBJECT
public:
    explicit awauftplan(const Berichtsformaufruf &aufruf, QWidget *parent = nullptr);
    ~awauftplan() override;

    // One row of the who or where column.
    struct Zeile {
        getkontroll *box = nullptr;
        vz::kl::suchenfeld *von = nullptr;
        vz::kl::suchenfeld *bis = nullptr;
        QString alias;   // the lookups' table
        QString schluessel; // its key field
        QString feld;    // the plan field compared
        QString label;   // the sort label
    };

    getcombobox *getcboZeitraum = nullptr;
    getdatumkalender *getVonDatum = nullptr;
    getdatumkalender *getBisDatum = nullptr;
    getkontroll *getctrlGeplant = nullptr;
    getkontroll *getctrlzurueck = nullptr;
    getkontroll *getctrlErledigt = nullptr;
    getkontroll *getctrlTerminueberschreitung = nullptr;
    getcombobox *getcboSort1 = nullptr;
    getcombobox *getcboSort2 = nullptr;
    getcombobox *getcboSort3 = nullptr;
    // the who column (getctrlPers, getctrlTeamPers, GetCtrlTeamFuma,
    // getctrlFirm, getctrlAart) and the where column (getctrlAuft,
    // getctrlObje, getctrlstra, getctrlOrts, getctrlkost)
    QList<Zeile> wer;
    QList<Zeile> wo;

    // The number of the plan of a direct print; 0 in interactive use.
    int plan_nr = 0;
    QString sort1value = QStringLiteral("Tag,Woche,Monat");
    QString sort2value = QStringLiteral("Mitarbeiter");
    QString sort3value = QStringLiteral("Auftrag");

    bool Init() override;
    bool datenumgebungOeffnen() override;
    // Builds curPlan and the print records; false when no plan meets the
    // selection.
    bool Verarbeitung() override;
    void Unload() override;

    // Brings one column up to date after its boxes changed (1 who, 2 where).
    void maskeanzeigen(int pnWas);
    // A box of a column clicked: the other boxes of the column unticked.
    void boxGeklickt(getkontroll *box);
    // The period combo's validation: the two date fields.
    void zeitraumValid();
    // A choice confirmed in sort combo 1 to 3.
    void sortBestaetigt(int combo);
    // The selection the controls make now.
    PlanDruckAuswahl auswahl() const;

    // Whether the last direct print reached the preview.
    bool gedruckt() const { return m_gedruckt; }
    const PlanAnlagen &anlagen() const { return *m_anlagen; }

private:
    void sortlistenSetzen(const PlanSortlisten &listen, const bool geaendert[3]);
    QVariant hoechsterSchluessel(const Zeile &z) const;

    QString m_auswahl; // setting toRepoSeek as the form found it
    std::unique_ptr<PlanAnlagen> m_anlagen;
    std::optional<PlanDirektdruck> m_direkt;
    PlanSortlisten m_sort;
    bool m_gedruckt = false;
};

// Enters `awauftplan` among the report forms.
void awauftplanAnmelden();
