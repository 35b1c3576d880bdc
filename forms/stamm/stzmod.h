#pragma once

#include "klassen/glforms/frmstammdaten.h"

class getcombobox;
class getgrid;
class getnummer;
class geteingabefeld;

// What a cycle model is made of: the model table with its day table, the
// referenced day kinds, and the texts of its form. The time models (`zmod`,
// `zmodtage`, day models `ztag`) and the on-call models (`rmod`, `rmodtage`,
// on-call day kinds `rtag`, also "KEINE RB") share one card.
struct Zyklusart {
    QString form, titel, tabelle, tagetabelle, schluessel, tagfeld, verweis, verweisschluessel;
    QString ohneWert; // a value beside the referenced codes ("KEINE RB"), or ""
    QString wort; // the record in the delete message
    QString tagWort; // the day kind in messages ("Das Tagesmodell")
    // The places that refuse a deletion: table and fields.
    QList<std::pair<QString, QStringList>> verwendungen;
    QStringList orte;
};

// Form stzmod, "Zeitmodelle" (and, with the on-call description, strmod
// "Rufbereitschaftsmodelle"): the card of a cycle model with its days as a
// grid. A model has its code, name, hours and its length `tage`, named as the
// time accounting names it (7 "Wochenmodell", 14 "Doppelwochenmodell", ...).
// The grid holds exactly `tage` rows numbered 1 to `tage` (day 1 a Monday),
// each an existing day kind, the word for none where the model has one, or
// empty. Lengthening adds empty rows; shortening asks before it drops named
// days. Model and days are saved (and deleted) together.
class stzmod : public frmstammdaten {
    Q_OBJECT

public:
    explicit stzmod(const Zyklusart &art, QWidget *parent = nullptr);
    ~stzmod() override;

    getnummer *getNr = nullptr;
    geteingabefeld *getBez = nullptr;
    geteingabefeld *getTage = nullptr;
    geteingabefeld *getAnzstd = nullptr;
    QLabel *labArt = nullptr;
    getgrid *grdTage = nullptr;

    // The day kind of cycle day `tag` (1 to the length) as the grid holds it.
    QString tagWert(int tag) const;
    void setTagWert(int tag, const QString &code);

    bool Init() override;
    bool Speichern() override;
    bool Loeschen() override;
    bool Verwerfen() override;
    bool Neu() override;
    bool testen() override;
    bool LoeschenTesten() override;
    void Refresh() override;
    void getcboSuchValid() override;
    bool CursorFuellen() override;

private:
    void listenFuellen();
    // The grid resized to `tage` rows, keeping the days it holds.
    void zeilenSetzen(int tage);
    // The length typed: asks before named days are dropped.
    bool laengeGeaendert();
    // The days of the current model into the day table's buffer.
    bool tageSchreiben();
    bool tageEntfernen(const QString &code);
    vz::db::Cursor *tagetabelle() const;

    Zyklusart m_art;
    QList<QList<QVariant>> m_codes;
    int m_tage = 0;
};

// The description of the time models (strmod.h: the on-call models).
Zyklusart zeitmodellArt();
