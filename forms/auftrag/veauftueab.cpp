/*
 * Two small modal dialogs for work orders: one asks for a date, the other shows eight budget
 * amounts of which two can be changed. Both are built in the constructor, receive their starting
 * values in Init and end through Weiter or Abbrechen. The date dialog hands its answer over
 * through the shared project environment, the budget dialog through its own cReturn, which the
 * registered function passes back to the opener. Cancelling leaves an empty string or an empty
 * cReturn, so callers can tell it from a confirmed entry.
 */
#include "forms/auftrag/veauftueab.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/ui/formrunner.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

namespace {

// The framework's pair "Weiter" and "Abbrechen" on a dialog with those verbs.
template <class Dialog>
butweiterabbrechen *weiterAbbrechen(Dialog &d, cmdbutton *&weiter, cmdbutton *&abbrechen)
{
    // Both click handlers hold the dialog by reference, so the buttons must not outlive it. The
    // button pointers go back through the reference parameters into the dialog's own members.
    auto *gruppe = new butweiterabbrechen(&d);
    gruppe->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    weiter = gruppe->Command1;
    abbrechen = gruppe->Command2;
    weiter->setClick([&d](bool) { d.Weiter(); });
    abbrechen->setClick([&d](bool) { d.Abbrechen(); });
    return gruppe;
}

} // namespace

// ------------------------------------------------------------ veauftueab

veauftueab::veauftueab(int pnArt, QWidget *parent) : frmbasisform(QStringLiteral("veauftueab"), parent), m_art(pnArt)
{
    setObjectName(QStringLiteral("veauftueab"));
    cProgrammname = QStringLiteral("veauftueab");
    setModal(true);
    const auto [titel, label] = beschriftung(pnArt);
    setWindowTitle(titel);
    labDatum = new labfuehrungstext(label, this);
    labDatum->setObjectName(QStringLiteral("labDatum"));
    labDatum->setGeometry(10, 14, 120, 20);
    getDatum = new getdatumkalender(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(130, 12, 130, 24);
    weiterAbbrechen(*this, butWeiter, butAbbrechen)->setGeometry(60, 50, 200, 30);
    resize(290, 95);
}

veauftueab::~veauftueab() = default;

// Window title and field label for the kind of action. Only 2 and 5 have their own texts; every
// other number, including the 1 used when no argument is given, gets the closing texts.
std::pair<QString, QString> veauftueab::beschriftung(int pnArt)
{
    switch (pnArt) {
    case 2:
        return {QStringLiteral("Auftragsanfrage erledigen"), QStringLiteral("Erledigt am")};
    case 5:
        return {QStringLiteral("Status auf <Arbeit erledigt> setzen"), QStringLiteral("Arbeit erledigt am")};
    default:
        return {QStringLiteral("Auftrag abschließen"), QStringLiteral("Abschluss-Datum")};
    }
}

bool veauftueab::Init()
{
    if (!frmbasisform::Init())
        return false;
    getDatum->getDatum->setDatum(vz::Clock::today());
    return true;
}

void veauftueab::Weiter()
{
    projektumgebung &env = ProjektUmgebung();
    const QDate d = getDatum->getDatum->datum();
    // A confirmed but invalid date is stored as a null QDate, which still differs in type from the
    // QString that Abbrechen stores.
    env.set(QStringLiteral("ToAwKey"), d.isValid() ? QVariant(d) : QVariant(QDate()));
    env.set(QStringLiteral("mobil_ExportEinzeln"), QStringLiteral("E Auftkopf"));
    Verlassen();
}

void veauftueab::Abbrechen()
{
    // Overwrites the key so that a date left from an earlier run is not taken for an answer.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    Verlassen();
}

// ------------------------------------------------------------ veauftuepl

namespace {

// One row of the budget dialog; rest selects the wider mask with room for millions.
struct Betragsfeld {
    const char *name, *label;
    bool editierbar, sichtbar, rest;
};
// The order is binding: the pointer lists in the constructor and in Init, and the incoming list of
// amounts, are matched to these rows by index alone.
const Betragsfeld kFelder[] = {
    {"getRestBudget", "Rest-Budget", false, true, true},     {"getRestBudgetMat", "Rest-Budget", false, true, true},
    {"getPersBudget", "Personen", true, true, false},        {"getFuhrBudget", "Fahrzeuge", false, true, false},
    {"getMasBudget", "Maschinen", false, true, false},       {"getMatBudget", "Material", false, true, false},
    {"getFesBudget", "Festpreise", false, false, false},     {"getFreBudget", "Fremdrechnung", true, true, false},
};

} // namespace

veauftuepl::veauftuepl(const QVariantList &betraege, QWidget *parent)
    : frmbasisform(QStringLiteral("veauftuepl"), parent), m_betraege(betraege)
{
    setObjectName(QStringLiteral("veauftuepl"));
    setWindowTitle(QStringLiteral("Plan-Budget ändern"));
    setModal(true);
    geteuro **felder[] = {&getRestBudget, &getRestBudgetMat, &getPersBudget, &getFuhrBudget,
                          &getMasBudget,  &getMatBudget,     &getFesBudget,  &getFreBudget};
    int oben = 10;
    for (int i = 0; i < 8; ++i) {
        const Betragsfeld &f = kFelder[i];
        auto *label = new labfuehrungstext(QString::fromUtf8(f.label), this);
        auto *feld = new geteuro(this);
        feld->setObjectName(QString::fromLatin1(f.name));
        feld->setMaske(f.rest ? QStringLiteral("##,###,###.## €") : QStringLiteral("###,###.## €"));
        feld->setReadOnly(!f.editierbar);
        // Keeps the tab key on the two editable amounts, Personen and Fremdrechnung.
        if (!f.editierbar)
            feld->setFocusPolicy(Qt::NoFocus);
        label->setVisible(f.sichtbar);
        feld->setVisible(f.sichtbar);
        label->setGeometry(10, oben + 2, 110, 20);
        feld->setGeometry(125, oben, 130, 22);
        // A hidden field takes no height, so the next one moves into its place. Seven visible rows
        // bring oben from 10 to 192, which puts the buttons at 198 and makes the dialog 238 high.
        if (f.sichtbar)
            oben += 26;
        *felder[i] = feld;
    }
    weiterAbbrechen(*this, butWeiter, butAbbrechen)->setGeometry(60, oben + 6, 200, 30);
    resize(280, oben + 46);
}

veauftuepl::~veauftuepl() = default;

bool veauftuepl::Init()
{
    if (!frmbasisform::Init())
        return false;
    cReturn.clear();
    geteuro *const felder[] = {getRestBudget, getRestBudgetMat, getPersBudget, getFuhrBudget,
                               getMasBudget,  getMatBudget,     getFesBudget,  getFreBudget};
    // A list shorter than eight is allowed: value(i) then yields an invalid QVariant, which
    // becomes 0.
    for (int i = 0; i < 8; ++i)
        felder[i]->setWert(m_betraege.value(i).toDouble());
    return true;
}

// Joins the amounts without separators in columns of 15 characters, so six give 90 and the amount
// with index 2 starts at position 30. Shorter pictures are padded on the left; of longer ones the
// last 15 characters stay.
QString veauftuepl::ergebnis(const QList<double> &sechs)
{
    QString out;
    for (double v : sechs)
        out += mtZahlbild(v, u"############.##").rightJustified(15).right(15);
    return out;
}

void veauftuepl::Weiter()
{
    QList<double> sechs;
    // The two remaining-budget fields are left out. The hidden getFesBudget is included and
    // carries its loaded amount through, which keeps the later column in position.
    for (geteuro *f : {getPersBudget, getFuhrBudget, getMasBudget, getMatBudget, getFesBudget, getFreBudget})
        sechs.append(f->wert().toDouble());
    cReturn = ergebnis(sechs);
    Verlassen();
}

void veauftuepl::Abbrechen()
{
    cReturn.clear();
    Verlassen();
}

// ------------------------------------------------------------ the table of forms

void veauftueDialogeAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veauftueab"), [](const QVariantList &argumente) {
        veauftueab form(argumente.isEmpty() ? 1 : argumente.front().toInt());
        vz::ui::formRunner().runModal(form);
    });
    vz::kl::formMitWertAnmelden(QStringLiteral("veauftuepl"), [](const QVariantList &argumente) -> QVariant {
        veauftuepl form(argumente);
        vz::ui::formRunner().runModal(form);
        // Read while the form still exists, as it is destroyed on leaving this function.
        return form.cReturn;
    });
}
