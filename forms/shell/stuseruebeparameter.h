#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

class cmdbutton;
class getkontroll;
class getmemo;
class labfuehrungstext;

namespace vz::kl {
class suchenfeld;

// "hinzufügen" of the parameters form: the memo with every line whose first
// 21 characters are "BenutzerStandardLager" (in any case) replaced by
// "BenutzerStandardLager=" and the store number `lager` (its characters as
// stored), or dropped when `lager` is empty; without such a line and with a
// store the line is appended. Lines are taken as the memo width wraps them;
// each line of the result ends with one carriage return.
QString standardlagerEintragen(const QString &memo, const QString &lager);

} // namespace vz::kl

// Form stuseruebeparameter, caption "Benutzerverwaltung - Parameter": the
// user's settings memo (gluser.mini), whose lines override settings at his
// login, with the store lookup "Standardlager" and its button "hinzufügen",
// and the flags that restrict the works offered ("Aufträge"; "Personal" and
// "Fuhrpark / Maschinen" are shown only). It runs in the user
// administration's set of open tables and opens the store table lage there
// read-only. Program right, modes and saving as the deputy form.
class stuseruebeparameter : public frmbasisform {
    Q_OBJECT

public:
    stuseruebeparameter(frmbasisform &aufrufer, const QString &modus, QWidget *parent = nullptr);
    ~stuseruebeparameter() override;

    bool Init() override;
    void maskefuellen();
    // "hinzufügen": the default store written into the memo field (nothing
    // saved yet).
    void fuellenmini();
    bool speichern();
    bool nurLesen() const { return m_nurLesen; }

    getmemo *getMini = nullptr;
    vz::kl::suchenfeld *suchenLage = nullptr;
    cmdbutton *butHinzufuegen = nullptr;
    getkontroll *chkAuftnurfirm = nullptr;
    getkontroll *chkPersnurfirm = nullptr;
    getkontroll *chkFumanurfirm = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butBearbeiten = nullptr;
    cmdbutton *butAbbrechen = nullptr;
    labfuehrungstext *labNurLesen = nullptr;

private:
    QString m_modus;
    bool m_nurLesen = false;
};
