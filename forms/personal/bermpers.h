#pragma once

#include "forms/personal/frmjahresplanung.h"
#include "programs/personaltag/rufbereitschaftsplanung.h"

#include <QString>
#include <QStringList>

class box3d;
class getcombobox;
class labfuehrungstext;
class labrahmentext;

namespace vz::kl {
class suchenfeld;
}

// Form bermpers, the on-call calendar "Planung Rufbereitschaft" (class
// Planungrufbereitschaft), the member of the person year calendars that
// plans on-call duty: an on-call model's cycle from the from-date on (mode
// "M", the default) or one kind of on-call day on every day (mode "T"), and
// the removal of planned on-call days. Its 372 fixed cells show the person's
// on-call days of the year, whole cells in their kinds' colours
// (ArbeitszeitZeigen). What
// it writes is programs/personaltag/rufbereitschaftsplanung.h: "Buchen" and
// "Löschen" each in one transaction with the preprocessed days; "Löschen"
// runs no checks and leaves the result as it is.
class Planungrufbereitschaft : public frmjahresplanung {
    Q_OBJECT
public:
    explicit Planungrufbereitschaft(const JahresplanungAufruf &aufruf, QWidget *parent = nullptr);
    ~Planungrufbereitschaft() override;

    static Jahresplanungsart art();

    // ---- controls
    box3d *boxWas = nullptr;
    labrahmentext *labWas = nullptr;          // " Buchen von "
    getcombobox *getcbowas = nullptr;         // "Modell" (M) / "Tag" (T)
    labfuehrungstext *labRmod = nullptr;      // "Rufbereitschaftsmodell"
    vz::kl::suchenfeld *getRmod_Nr = nullptr; // suchenrmod
    labfuehrungstext *labRtag = nullptr;      // "Rufbereitschaftstag"
    vz::kl::suchenfeld *getrtag = nullptr;    // suchenrtag

    // The fixed on-call accounts, read once at Init.
    QStringList delZkto;

    bool Init() override;
    Q_INVOKABLE void lesenzeitkonten();
    // The plan display: every cell white and without text, then the person's
    // on-call days of the year in their kinds' colours with their texts.
    Q_INVOKABLE void ArbeitszeitZeigen(const QString &pcPers_nr, int pnJahr);
    // The mode switch (Valid of getcbowas): the other mode's lookup emptied
    // and disabled; "T" also sets the to-date to the from-date.
    Q_INVOKABLE void modusWechseln();
    PtRbModus modus() const;

    // The run as the controls hold it.
    PtRufbereitschaft planung() const;

protected:
    bool eigenePruefungen(bool loeschen) override;
    void planZeigen(const QString &pcPers_nr, int pnJahr) override { ArbeitszeitZeigen(pcPers_nr, pnJahr); }
    bool planSchreiben(const QDate &von, const QDate &bis, bool loeschen) override;

private:
    void fokusAuf(PtRbFokus fokus);
    void vonDatumVerlassen();
};

// Enters "bermpers" in the table of forms (opened by name with the caller's
// arguments, answering cReturn).
void bermpersAnmelden();
