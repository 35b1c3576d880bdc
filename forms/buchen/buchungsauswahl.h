#pragma once

#include "klassen/glauswahl/frmauswahl.h"

#include <QDate>

// The selection forms over stored bookings. Entered in the table of forms by
// buchungAuswahlAnmelden().

// "Auswahl Buchungen": the dispositions, by kind of cost (third argument: 0
// open ones, 1 vehicles, 2 machines, 3 material, 4 fixed-price orders, 5
// outside invoices, 6 staff, other values all), from a date on (fourth
// argument; with three arguments or fewer in mode 5 the search text; an
// empty one in mode 5: the first day of the month, that day only) or only on
// that day (sixth argument false), rent bookings only in rent mode (fifth).
// Mode 1 matches the order number, mode 2 text, activity and place of work
// (in material mode also the article number and name of a line). Columns:
// order, disposition number, date, text, place of work, activity, date as
// yyyymmdd and the key; shown also for one row; at most 32,000 rows (more: a
// message). The result is the order number (20) and the disposition number
// right-aligned in six: 26 characters.
class toauftdispaw : public frmauswahl {
    Q_OBJECT
public:
    toauftdispaw();
    int DispArt = 1;
    QDate dDatum;
    bool Miete = false;
    bool lAbDatum = false;
    bool Init() override;
    int ListboxFuellen() override;

protected:
    vz::kl::Suchmuster musterBilden() const override;
    int startZeile(int) const override { return 0; }
    QString zeilenErgebnis(int zeile) const override;
};

// What the lists over the booking lines of a disposition share (material,
// outside invoices, vehicles and machines): the line read with its
// disposition, the customer or office of the disposition as client, the date
// argument (none: the setting buchungsperiode; earlier lines are skipped), the
// pattern on the line's own number (mode 1) or texts (mode 2), 14 columns
// (1 to 3 order, disposition number, date; 4 to 8 the line's own; 9 text, 10
// client, 11 and 12 the disposition's invoice number and date, 13 the date as
// yyyymmdd, 14 the key), shown also for one row, the first 26 characters of
// the selected row as result. Governed by the right of toauftdispaw.
class Buchungszeilenauswahl : public frmauswahl {
    Q_OBJECT
public:
    QDate dDatum;
    bool lAbDatum = false;
    bool Init() override;
    int ListboxFuellen() override;

protected:
    Buchungszeilenauswahl(const QString &name, const QString &titel, const QStringList &tabellen,
                          const QString &breiten, const QStringList &kopf, const QList<int> &tips);
    // The member's part of the statement: its columns (from the 13th on), its
    // table as "l" with joins, its conditions and its order.
    struct Abfrage {
        QString spalten;
        QString von;
        QStringList bedingungen;
        QVariantList werte;
        QString ordnung;
        int hoechstzahl = 0; // 0: no cap
    };
    virtual Abfrage abfrage() const = 0;
    // Columns 4 to 8 of a row, its mode-1 key and its mode-2 text (without
    // the disposition text), from the member's columns.
    struct Eigenes {
        QStringList spalten;
        QString nummer;
        QString texte;
    };
    virtual Eigenes eigenes(const QList<QVariant> &z) const = 0;
    // The sort columns of modes 1/3 and 2/4.
    int sortNummer = 4;
    int sortName = 5;
    // The date argument, and whether the day alone is read without from-date.
    int datumStelle = 2;
    int abDatumStelle = -1;
    virtual void argumenteLesen() {}

    vz::kl::Suchmuster musterBilden() const override;
    int startZeile(int) const override { return 0; }
    QString zeilenErgebnis(int zeile) const override;
};

// "Auswahl Artikelbuchungen" ("Auswahl Festpreise" with the fixed-price
// flag): the material lines (arguments: mode, text, date, rent flag,
// fixed-price flag, from-date flag); fixed-price lines (kind 4) only in
// fixed-price mode, rent lines only in rent mode; mode 1 the article number,
// mode 2 article name and text and the disposition text; mode 5 the lines of
// the day (from it with the from-date flag).
class toauftartiaw : public Buchungszeilenauswahl {
    Q_OBJECT
public:
    toauftartiaw();
    bool miete = false;
    bool festpreis = false;

protected:
    Abfrage abfrage() const override;
    Eigenes eigenes(const QList<QVariant> &z) const override;
    void argumenteLesen() override;
    QString nichtGefunden() const override;
};

// "Auswahl Fremdrechnungsbuchungen": the outside-invoice lines (mode, text,
// date); mode 1 the supplier number, mode 2 the supplier's number and names
// and the disposition text; at most 32,000 rows.
class toauftrechaw : public Buchungszeilenauswahl {
    Q_OBJECT
public:
    toauftrechaw();

protected:
    Abfrage abfrage() const override;
    Eigenes eigenes(const QList<QVariant> &z) const override;
};

// "Auswahl Fahrzeug-/Maschinen-Buchungen": the vehicle and machine lines
// (mode, text, date, kind "F", "M" or "I", other kinds all, from-date flag);
// mode 1 the vehicle number, mode 2 its number and names and the disposition
// text; sorted by vehicle number or name; at most 32,000 rows.
class toauftfumaaw : public Buchungszeilenauswahl {
    Q_OBJECT
public:
    toauftfumaaw();
    QString satzart;

protected:
    Abfrage abfrage() const override;
    Eigenes eigenes(const QList<QVariant> &z) const override;
    void argumenteLesen() override;
};

class getdatum;
class getkontroll;

// "Auswahl Buchungen Mitarbeiter": the staff bookings of a day (or from it on
// with the "ab " box), by order number or, with the person flag, personnel
// number (mode 1) or texts (mode 2); "Aktualisieren" reads again with the
// date field and the box. One booking is taken without the list; none shows
// the empty list. The result is the 42-character booking key (order 20,
// disposition 6, person 10, running number 6) of every selected row.
class toauftpersaw : public frmauswahlneu {
    Q_OBJECT
public:
    toauftpersaw();
    QDate dDatum;
    bool lPers = false;
    bool lAbDatum = false;
    getdatum *getDatumKalender = nullptr;
    getkontroll *getctrlAbDatum = nullptr;
    bool Init() override;
    int ListboxFuellen() override;
    // The date field and the box into the call, and the list filled again.
    Q_INVOKABLE void Aktualisieren();

protected:
    vz::kl::Suchmuster musterBilden() const override;
    int startZeile(int) const override { return 0; }
    QString zeilenErgebnis(int zeile) const override;

private:
    bool m_gefuellt = false;
};

// Enters every member of this module in the table of forms.
void buchungAuswahlAnmelden();
