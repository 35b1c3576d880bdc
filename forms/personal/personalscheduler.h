#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class druckschedulervonbis;
class getcbojahr;
class getoption;
class labfuehrungstext;
class olelistbox;
class olescheduler;

namespace vz::db {
class Session;
}
namespace vz::mt {
class Kontext;
}

// The scheduler page of the staff overview: the persons of the overview's
// list as rows of a scheduler (name, person number; list row n is scheduler
// row n + 1) with one read-only bar per day and item over the windows of the
// years "Von" to "bis" (1 January less 35 days to 31 December plus 365 days):
//   display 1 "Sondertage": the day plans' special days, first half minutes 1
//     to 720, second half 720 to 1439, in the kind's colour (green when it has
//     none or does not exist), subtext the date, two blanks, the kind's name;
//   display 2 "Rufbereitschaft": the day plans' on-call days whose kind exists,
//     minutes 200 to 1200, subtext date, name, "##.## Std" of its hours;
//   display 3 "Zeitvorgaben": the planned day model of every day of the
//     window (the time engine's day-model resolution) whose model exists,
//     minutes 200 to 1200, subtext date, name, its target hours "##.## Std";
// and the holidays of `zkal` in light yellow over whole days on every row.
// Windows of neighbouring years overlap: their days get the bars of each.
//
// How the overview uses it: setPersonenliste(its list) once; auswahlGeaendert()
// after every fill of the list that finds persons and after every sort by the
// user; seiteGezeigt() and seiteVerlassen() when its second tab is entered and
// left; personNeuZeichnen(number) after "Planung Urlaub" of its menu. The page
// caption follows the display (beschriftungGeaendert). A double click on a row
// opens the display's planning form (`befzpers`, `bermpers`, `bezmpers`) with
// the person, true and today; a bar drawn with the mouse opens it with the
// drawn bar's first and last date; afterwards the drawn bar is gone and the
// person's row is redrawn from the tables. The print panel prints the page
// titled "Personenübersicht" with the page caption as its subtitle.
//
// The page reads through the data session it is given (the overview's): one
// range query per person and window for the day plans, one per window for the
// holidays; the master rows of the three kinds once per build. Display 3
// resolves a person's day models over all windows of a build at once (one
// scan of its day plans). A row's bars are added to the scheduler at once,
// and a kind's subtext of a day is made once per build for all rows.
class personalscheduler : public QWidget {
    Q_OBJECT
public:
    static constexpr int nTageRueck = 35;
    static constexpr int nTageVor = 365;

    explicit personalscheduler(std::shared_ptr<vz::db::Session> sitzung, QWidget *parent = nullptr);
    ~personalscheduler() override;

    labfuehrungstext *labAnzeige = nullptr;
    getoption *getoptAnzeige = nullptr;
    labfuehrungstext *labVon = nullptr;
    getcbojahr *getcboVonJahr = nullptr;
    labfuehrungstext *labBis = nullptr;
    getcbojahr *getcboBisJahr = nullptr;
    olescheduler *oleScheduler = nullptr;
    druckschedulervonbis *Druckschedulervonbis1 = nullptr;

    // The overview's list: cell 4 the name, cell 3 the person number.
    void setPersonenliste(olelistbox *liste) { m_liste = liste; }

    int anzeige() const { return m_anzeige; }
    // Sets the display and the caption and rebuilds the page for all persons.
    void setAnzeige(int anzeige);
    QString beschriftung() const;

    // ---- the overview's calls
    void auswahlGeaendert();
    bool auswahlIstGeaendert() const { return m_auswahlGeaendert; }
    void seiteGezeigt();
    void seiteVerlassen();
    bool istAktiv() const { return m_aktiv; }
    void personNeuZeichnen(const QString &persNr) { fuellen(persNr); }

    // ---- the page's methods
    void fuellenScheduler(const QString &persNr = {});
    void fuellen(const QString &persNr = {});
    void anzeigen(int zeile, const QString &persNr, int jahr);
    void kalenderanzeigen(int jahr, int zeile = 0);
    // The scheduler row of a person, 0 when it has none.
    int zeileVon(const QString &persNr) const;

    // The window of a year.
    static QDate fensterAnfang(int jahr) { return QDate(jahr, 1, 1).addDays(-nTageRueck); }
    static QDate fensterEnde(int jahr) { return QDate(jahr, 12, 31).addDays(nTageVor); }

signals:
    void beschriftungGeaendert(const QString &beschriftung);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void urlaubanzeigen(int zeile, const QString &persNr, int jahr);
    void rufbereitschaftanzeigen(int zeile, const QString &persNr, int jahr);
    void zeitmodelleanzeigen(int zeile, const QString &persNr, int jahr);
    void stammLesen();
    // Opens the display's planning form for the row's person with true and
    // `von` (and `bis` for a drawn bar), then redraws the row.
    void planen(int zeile, const QDate &von, const std::optional<QDate> &bis);
    int vonJahr() const;
    int bisJahr() const;

    struct Art;
    struct Stamm;
    std::unique_ptr<Stamm> m_stamm;
    std::shared_ptr<vz::db::Session> m_sitzung;
    olelistbox *m_liste = nullptr;
    vz::mt::Kontext *m_kontext = nullptr; // the time engine's context of a build in display 3
    int m_anzeige = 1;
    bool m_auswahlGeaendert = false;
    bool m_aktiv = false;
};
