#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QStringList>

#include <array>
#include <optional>

class cmdbutton;
class getcboeinheit;
class getcombobox;
class getdatumkalender;
class QLineEdit;
class olelistbox;
class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace vz::kl {
class suchenfeld;
} // namespace vz::kl

// What one list row of the short planning shows of a stored plan, made from
// the plan's values and what was found for it (no widgets, no reads).
struct KurzplanWerte {
    QString auft_nr;
    int plan_nr = 0;
    int planstatus = 0;
    int wichtig = 1;
    QDate bisplandat;
    double plananzstd = 0;
    QString text;
    QString aart_nr;
    std::optional<QString> aartBez; // none: no activity with that number
    double menge = 0;
    double budgetSumme = 0;
    QString user_name;
    QString anpers_nr;
    std::optional<QString> personName; // "name1, name2"; none: no such person
    bool anlage = false;               // an attachment row in `auftanla`
};

struct KurzplanZeile {
    QStringList zellen;         // columns 1 to 13
    int statusBild = 0;         // column 1
    int anlageBild = 0;         // column 2
    int terminBild = 0;         // column 3 (overdue)
    std::optional<QColor> farbe; // the priority's text colour; none: default
    QString tooltip;
};

// The row of a plan, `heute` the day overdue is measured against.
KurzplanZeile kurzplanZeile(const KurzplanWerte &w, const QDate &heute);

// The short planning of one order (`beplankost`, "Planung Auftrag (KURZ)",
// modal): the plans of the order above a mask for one plan. It runs in the
// session of its opener (a glFormDaten lends its session, else the current
// one is the opener's) on the opener's buffered `auftplan`, `auftanla`,
// `auftplar` and `auft`; it opens them, and `teba` and `mob_unit`, itself
// where the opener lacks them (and closes only those again). Every write goes
// through the plan procedures (programs/planutil/planutil.h), one level per
// button; a refused write is reported and leaves the mask as typed. A change
// starts from a copy of the stored plan, so what the mask does not carry
// (times, teams, vehicle, activity list, group, check link) stays.
//
// Arguments: the opener (QObject; an order card shows its rest budgets in
// `getRest` and `getRestMat`), the order number as stored.
class Plankosten : public frmbasisform {
    Q_OBJECT
public:
    Plankosten(QObject *poHaupt, const QString &pcAuft_nr, QWidget *parent = nullptr);
    ~Plankosten() override;

    bool Init() override;
    void Unload() override;

    // The list of the order's plans (done ones only while chkErledigt is
    // ticked), the selected row kept.
    void listboxfuellen();
    // The current list row into the mask (mode "B"); nothing when its plan
    // is gone.
    void maskefuellen();
    // The mask as for a new plan (mode "N"); persons kept.
    void maskeinit();
    // After an activity was chosen: quantity and unit.
    void aartGefunden();
    // Right click or Ctrl+Enter in the text: text blocks appended.
    Q_INVOKABLE void textbausteine();

    // Stores the mask; true once stored (cPlan_nr then holds the plan).
    bool speichern();
    Q_INVOKABLE void Speichern();
    Q_INVOKABLE void Neu();
    Q_INVOKABLE void Drucken();
    Q_INVOKABLE void Loeschen();
    Q_INVOKABLE void Termin();
    Q_INVOKABLE void Status();
    Q_INVOKABLE void Anlagen();
    Q_INVOKABLE void Abbrechen();

    // A number field's value: shown with two decimals and the decimal comma
    // (and its unit), read as typed (glListVal).
    static void zahlZeigen(QLineEdit *feld, double wert);
    static double zahlLesen(const QLineEdit *feld);

    // The plans of the selected rows.
    QList<int> markiertePlaene() const;

    QString auft_nr;
    QString cModus = QStringLiteral("N");
    QString cPlan_nr;
    bool AnfrageErledigen = false;

    QLabel *labAuft_nr = nullptr;
    QLabel *labAuftText = nullptr;
    QLabel *labPlan_nr = nullptr;
    QLabel *labModus = nullptr;
    olelistbox *oleListe = nullptr;
    QCheckBox *chkErledigt = nullptr;
    getdatumkalender *getTermin = nullptr;
    QLineEdit *getDauer = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    QLineEdit *getMenge = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    QPlainTextEdit *txtText = nullptr;
    vz::kl::suchenfeld *getPers = nullptr;
    vz::kl::suchenfeld *getPers2 = nullptr;
    QPlainTextEdit *txtEinsatzort = nullptr;
    getcombobox *cboWichtig = nullptr;
    QCheckBox *chkFolgejahr = nullptr;
    // Personen, Fahrzeuge, Maschinen, Material, fixed prices, Fremdrechnung
    std::array<QLineEdit *, 6> getBudget{};
    QLineEdit *getRest = nullptr;
    QLineEdit *getRestMat = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butAbbrechen = nullptr;
    cmdbutton *butNeu = nullptr;
    cmdbutton *butDrucken = nullptr;
    cmdbutton *butLoeschen = nullptr;
    cmdbutton *butTermin = nullptr;
    cmdbutton *butStatus = nullptr;
    cmdbutton *butAnlagen = nullptr;

private:
    struct Kopf {
        QString text, aart_nr, einsatzort, stra_nr, obje_nr, kost_nr, firm_nr;
        QVariant orts_nr;
        bool typ = false;
    };
    bool kopfLesen();
    bool tabellenOeffnen();
    int aartEinheit(const QString &aart);

    QPointer<QObject> m_haupt;
    Kopf m_kopf;
    QStringList m_eigeneTabellen;
    QStringList m_tipps; // the rows' tooltips
};

// Enters the short planning in the table of forms as "bePlanKost" (opener,
// order number).
void beplankostAnmelden();
