#pragma once

#include "klassen/glauswahl/frmauswahl.h"
#include "programs/anfrageutil/anfrageauswahl.h"

#include <QList>

class getcombobox;
class getdatumkalender;

// Form toauanaw, "Auswahl Auftragsanfrage": the requests of `auft` by status
// group, request day and office (vz::anfr::anfragenAuswaehlen), for the
// choice of one released request. The status argument of the call is taken
// and changes nothing. It opens on "freigegeben", the last three months up to
// today and every office; when that lists nothing it asks "Zur Zeit sind
// keine aktuellen Anfragen vorhanden.\rSollen die Anfragen trotzdem angezeigt
// werden?": "Nein" does not open, "Ja" opens on "übernommen".
//
// Each row: the status (two places) with the picture of its group, the
// office's name, request and wished day, "Ja" for urgent requests, the text on
// one line, the order, and the request number hidden (ten places, right-
// aligned). A header click sorts by its column, a second one the other way.
// "Weiter" or a double click on a released request leaves its number in
// cReturn and closes; a request of another group says so and the form stays
// open; a rejected or cancelled one, or no row, closes with "".
class toauanaw : public frmauswahl {
    Q_OBJECT
public:
    enum Spalte { SStatus = 1, SAmt, SDatum, SWunsch, SEilig, SText, SAuftrag, SNummer };

    explicit toauanaw(QWidget *aufrufer = nullptr, int status = 2);

    getcombobox *getcboStatus = nullptr;
    getcombobox *getcboAbam = nullptr;
    getcombobox *getcboAbambez = nullptr;
    getdatumkalender *getVon = nullptr;
    getdatumkalender *getBis = nullptr;

    bool Init() override;
    int ListboxFuellen() override;
    void Weiter() override;

    const vz::anfr::Anfragefilter &filter() const { return m_filter; }
    const QList<vz::anfr::Auswahlanfrage> &zeilen() const { return m_zeilen; }

    // Reads the requests of the filters again and fills the list (empty when
    // nothing passes).
    void filterGeaendert();

private:
    int datenlesen();
    void amtGewaehlt(const QVariant &nr);

    vz::anfr::Anfragefilter m_filter;
    QList<vz::anfr::Auswahlanfrage> m_zeilen;
    bool m_offen = false;
};

// Enters toauanaw in the table of forms (arguments: calling form, status) and
// as the request selection of the button class cmdanfragen.
void toauanawAnmelden();
void toauanawAbmelden();
