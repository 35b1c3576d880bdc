#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class butabbrechen;
class frmstammdatendetail;
class labfuehrungstext;

// The abstract overview of a master table: the edit verb, which opens the
// detail dialog on the selected row, and the print verb, which prints the
// report of the catalogue entry `repokey`. Only frmstammdaten9 derives from it.
//
// The detail form: `FormDetail`, or when that is empty the form's program
// name `cProgrammname` followed by "be" (program "stkundue" opens detail
// "stkunduebe"). Detail forms are made by name: a derived overview either
// overrides detailErzeugen or the detail registers its maker
// (detailRegistrieren). The detail works in the overview's open tables, so
// the row the overview sought is its current row, and takes the overview's
// rights.
//
// Overview and detail meet through two settings: `StammdatenModus` (the
// mode set just before the detail opens: "B" edit, "N" new, "K" copy) and
// `ToAwKey` (the key of a new row handed back; "" nothing saved).
class frmuebersicht9 : public frmbasisform {
    Q_OBJECT
    Q_PROPERTY(QString FormDetail MEMBER FormDetail)
    Q_PROPERTY(QVariant Key MEMBER Key)
    Q_PROPERTY(QString KeyTyp MEMBER KeyTyp)

public:
    explicit frmuebersicht9(const QString &formName, QWidget *parent = nullptr);
    ~frmuebersicht9() override;

    // ---- properties
    // The name of the detail form (empty: cProgrammname + "be").
    QString FormDetail;
    // The key of the selected list row: a number when KeyTyp is "N", else the
    // text of the key column.
    QVariant Key = QString();
    // "N" (either case): numeric key; any other value ("C"): text key.
    QString KeyTyp = QStringLiteral("N");
    bool numerischerKey() const;

    // ---- members
    // "A\<bbrechen": leaves the form.
    butabbrechen *Butabbrechen1 = nullptr;
    // The heading "Auswahl" ("Selection by" in English).
    labfuehrungstext *Labfuehrungstext1 = nullptr;

    // ---- verbs
    // Edits the row of Key in the detail dialog (mode "B") and refreshes the
    // list row afterwards (MaskeFuellen("B")), whether or not the detail
    // saved. A key that is not found does nothing (false).
    Q_INVOKABLE virtual bool Bearbeiten();
    // The print button: the report of the catalogue entry `repokey` (see the
    // source for the steps). The argument (printer or preview, as the menu
    // passes it) is not used: the report always goes to the preview, from
    // which it is printed.
    Q_INVOKABLE virtual bool Drucken(bool drucker = false);

    // ---- hooks
    // Fills or refreshes the list: "A" all rows, "B" the selected row from
    // its stored row, "N" a new row (Key) appended and selected.
    Q_INVOKABLE virtual bool MaskeFuellen(const QString &pcModus);
    // Builds the print cursor curDrucken; false when it holds nothing.
    Q_INVOKABLE virtual bool DruckenVerarbeitung() { return true; }

    // The detail form's name as Bearbeiten and Neu open it.
    QString detailName() const;

    // ---- detail forms by name
    using DetailFabrik = std::function<std::unique_ptr<frmstammdatendetail>()>;
    // Registers the maker of the detail form `name` (case ignored); an empty
    // maker removes it.
    static void detailRegistrieren(const QString &name, DetailFabrik fabrik);

    // ---- services the program installs
    // The report choice (the form glToRepoAw): called with the catalogue
    // entry's lines (a report name, optionally ";" and a description, one per
    // line); leaves the chosen names, each followed by a carriage return, in
    // the setting ToAwKey, or "" when nothing was chosen. Without one nothing
    // can be chosen.
    using Berichtswahl = std::function<void(const QString &berichte)>;
    static void setBerichtswahl(Berichtswahl wahl);

protected:
    // The detail form of that name; nullptr when there is none. The default
    // takes the registered maker.
    virtual std::unique_ptr<frmstammdatendetail> detailErzeugen(const QString &name);
    // Opens the detail form in mode `modus` (StammdatenModus) modally in the
    // overview's tables. False when it could not be made or did not open.
    bool detailOeffnen(const QString &modus);
    // The master table: the alias the data environment selects at start.
    QString hauptAlias() const;
    vz::db::Cursor *hauptTabelle() const;
    // Selects the master table, orders it by the tag alias + "_1" and seeks
    // Key. False when it is not found (or cannot be sought: reported).
    bool schluesselSuchen();
};
