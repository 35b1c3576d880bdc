#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class druckschedulervonbis;
class olescheduler;

namespace vz::db {
class Session;
}

// One maintenance appointment of a vehicle as the overview and its scheduler
// page show it: the row of `fumawart` with its kind's name and colour and its
// supplier's names.
struct Wartungstermin {
    QDate datum;
    QString vonuhr;
    QDate okdat;
    QString wartBez;  // trimmed; empty when the kind is not found
    QString farbe;    // the kind's colour text "r,g,b"; empty: none
    QString liefName; // name1, name2, name3 trimmed and joined by blanks
};

// A vehicle of the overview's list: kind, number (20 characters) and the row
// text "number bez1 bez2 bez3" (each trimmed).
struct Wartungsfahrzeug {
    QString satzart;
    QString nr;
    QString text;
};

// The maintenance page of the vehicle and machine overview: one scheduler
// row per vehicle of the overview's list (cell 1 the text, cell 2 the number,
// cell 3 the kind), one read-only whole-day bar per appointment in the kind's
// colour (red without one), appointments before today with the past fill,
// subtext "dd.mm.yyyy hh:mm kind supplier", and the holidays of `zkal` in light
// yellow on every row.
//
// How the overview uses it: for every list fill leeren(), zeileHinzufuegen()
// per listed vehicle with the appointments it read for its list, then
// listeFertig(); seiteGezeigt()/seiteVerlassen() with its tab. The page is
// rebuilt with the holidays (terminefuellen) when it is shown after a fill;
// while it is shown a fill draws rows and bars at once, without holidays. A
// double click on a bar opens `vefumawart` with the row's kind and number, the
// bar's date and its from-time, and rebuilds the page afterwards; a bar drawn
// with the mouse opens it with the drawn day and an empty from-time, then the
// drawn bar is gone and the row is drawn again from the table. The print
// panel prints the page titled "Fahrzeugübersicht", subtitle "Ausdruck".
class wartungsscheduler : public QWidget {
    Q_OBJECT
public:
    static constexpr int nTageRueck = 14;
    static const QColor kFeiertagsfarbe;
    static const QColor kOhneFarbe;

    explicit wartungsscheduler(std::shared_ptr<vz::db::Session> sitzung, QWidget *parent = nullptr);
    ~wartungsscheduler() override;

    olescheduler *oleScheduler = nullptr;
    druckschedulervonbis *Druckschedulervonbis1 = nullptr;
    // The bar style made when the page is made (style 13), the default style.
    int BarStyle = 0;

    // ---- the overview's calls
    void leeren();
    int zeileHinzufuegen(const Wartungsfahrzeug &fahrzeug, const QList<Wartungstermin> &termine);
    void listeFertig();
    void seiteGezeigt();
    void seiteVerlassen() { m_aktiv = false; }
    bool auswahlIstGeaendert() const { return m_auswahlGeaendert; }
    bool istAktiv() const { return m_aktiv; }

    // ---- the page's methods
    // The appointments of one vehicle in key order (date, from-time), read
    // with one query; the kinds and suppliers are read once per page fill.
    QList<Wartungstermin> termine(const QString &satzart, const QString &nr);
    // Draws the appointment bars of one vehicle into one row.
    void termineanzeigen(int zeile, const QString &satzart, const QString &nr);
    void termineanzeigen(int zeile, const QList<Wartungstermin> &termine);
    // The full rebuild (no number) or the redraw of the row of one vehicle.
    void terminefuellen(const QString &nr = {});
    // The holidays of one year into every row, or into one row.
    void kalenderanzeigen(int jahr, int zeile = 0);
    // The row whose number (cell 2) is `nr`, 0 none.
    int zeileVon(const QString &nr) const;

    // The subtext of an appointment's bar; its characters 12 to 16 are the
    // from-time.
    static QString subtext(const Wartungstermin &t);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int balken(int zeile, const QDate &tag, const QColor &farbe, const QString &subtext);
    void stammLesen();
    void zuHeute();
    int aktuJahr() const;
    // Opens the planning of the row's vehicle on `tag` with `zeit`.
    void planen(int zeile, const QDate &tag, const QString &zeit);

    struct Art {
        QString bez;
        QString farbe;
    };
    std::shared_ptr<vz::db::Session> m_sitzung;
    QList<Wartungsfahrzeug> m_fahrzeuge;
    QHash<QString, Art> m_arten;
    QHash<QString, QString> m_lieferanten;
    bool m_stammGelesen = false;
    bool m_auswahlGeaendert = false;
    bool m_aktiv = false;
};
