#pragma once

#include "klassen/buchen/vebuchmaske.h"

#include <QWidget>

class butuebverloe;
class getbetrag;
class getcboeinheit;
class getcboustc_nr;
class getoption;
class olelistbox;

// The material part of the booking masks (`oMaterial`): the staged material
// lines of the disposition in a list, entry fields for one line (a master
// article, from a storage place or not, or a free article), and the staging
// of new, changed and deleted lines through the draft. The rules (price by
// rate kind, material kind, VAT code, storage place, stock checks) are
// materialregeln.h's. An opened line shows its staged values; price, unit,
// VAT code and storage place are read from the master only when the clerk
// picks an article.
namespace vz::kl {

class suchenfeld;

class vebucharti : public QWidget, public Buchungslistenteil {
    Q_OBJECT
public:
    explicit vebucharti(vebuchmaske &maske);

    olelistbox *oleListbox = nullptr;
    getoption *getoptLagerFreie = nullptr; // 1 "Stammartikel", 2 "Freie Artikel"
    suchenfeld *getArti_Nr = nullptr;
    suchenfeld *getLort_Nr = nullptr;
    getbetrag *getMenge = nullptr;
    getcboeinheit *getcboEinheit = nullptr;
    getcboustc_nr *getcboUstc_Nr = nullptr;
    getbetrag *getEinzelpreis = nullptr;
    getbetrag *getGesamtPreis = nullptr;
    butuebverloe *butUebVerLoe = nullptr;
    // (the plan variant hides and disables storage place, VAT code, price and total)

    // What the material booking form sets differently; each default is the
    // booking form's rule.
    struct Regeln {
        // Only lines of kinds 1 to 3 are listed (fixed-price lines stay
        // staged as loaded).
        bool nurMaterial = false;
        // Rent: the article's rent price (a notice when it has none), no free
        // articles.
        bool miete = false;
        // A line without quantity is refused ("Sie können keinen Artikel ohne
        // Menge buchen!"), one without total taken only after "Wollen Sie die
        // Buchung ohne Preisangabe speichern?".
        bool mengeUndPreis = false;
        // A line of fuel or oil (the article's cost type 1 or 2) taken over
        // opens the vehicle cost detail form `vefumakostdeta` by name with an
        // empty vehicle kind; nothing is read back.
        bool kostendetail = false;
        // Asked before an article left in the fields is taken over by the
        // save (empty: taken over without asking; a free text line never
        // asks then); "Nein" leaves it out.
        QString letzteBuchungFrage;
        // An article may stand in several lines; the stock checks count the
        // quantities of its lines added since the booking was loaded (the
        // line being changed left out). Off: a second line of the same
        // article is refused ("Dieses Material haben Sie bereits gebucht!").
        bool mehrfach = false;
        // The input masks of quantity and unit price, also the list's
        // pictures of them (empty: "###,###.##" in the fields, the list's
        // "#######.##" and "###,###.####").
        QString mengenmaske, preismaske;
    };
    void setRegeln(const Regeln &regeln);
    // The stock document (delivery note) and position of the next new line;
    // both go back to 0 once a line took them.
    int liefbwNr = 0, liefbwPos = 0;
    const Regeln &regeln() const { return m_regeln; }

    // Buchungslistenteil
    void MaskeLoeschen() override;
    void ListboxFuellen() override;
    void LetzteBuchungChecken() override;
    void ListboxKorrigieren() override;
    QWidget *schluesselfeld() override;

    // Master article (false) or free article (true), as the option buttons.
    void setFreierArtikel(bool frei);
    bool freierArtikel() const;
    // Opens the selected list entry with its staged values.
    void MaskeFuellen();
    // Stages the entry: 1 as a change of the opened line, 2 as a new line.
    bool speichern(int pnModus);
    bool uebernehmen();
    void verwerfen();
    bool loeschen();
    // The article chosen (after the lookup): unit, VAT code, price, storage place.
    bool artikelGewaehlt();
    // Leaving the quantity field: the stock checks (false: not accepted) and the total.
    bool mengeVerlassen();
    // Leaving the price field: the total.
    void gesamtNeu();

    bool neumodus() const { return m_neu; }
    // The article text of the entry (the master's or the typed free text).
    QString artikeltext() const;

private:
    void neuModus();
    void aendernModus();
    void artikelFreigeben(bool frei);
    QString ersterLagerort() const;
    // The stock checks of the quantity entered (with the warnings, or the
    // refusal alone); true when accepted.
    bool bestandPruefen(bool warnen);
    int wiesatz() const;
    bool mitMwst() const;
    // The plan variant's staging: article, quantity, unit and kind (1 free,
    // 3 master), price 0, no storage place, no VAT; a change keeps them.
    bool planSpeichern(int pnModus);

    vebuchmaske &m_maske;
    Regeln m_regeln;
    bool m_neu = true;
    qint64 m_satz = 0;
};

// Enters the class "vebucharti" for the masks (listenteilAnmelden).
void vebuchartiAnmelden();

} // namespace vz::kl
