#pragma once

#include "platform/db/query.h"

#include <QWidget>

class cmdbutton;
class getcombobox;
class geteingabefeld;
class labfuehrungstext;

// The filter bar of the task list: a choice and the fields it needs, and the
// button "Suchen". It fills the working cursor curGltodo_Nr (field
// gltodo_nr) of its form's session with the numbers of the chosen tasks of
// table gltodo, in the order of the choice, and then asks its form to fill
// its list (the form's MaskeFuellen("A")):
//   "Alle", "in Bearbeitung" (erledigt below 99), "zu prüfen" (99),
//   "erledigt" (100): newest vondatum first; these fill as soon as they are
//   chosen;
//   "Nummer": from the first number to the second ("bis"), with the second
//   empty from the first on, in number order;
//   "Bezeichnung": subject or description contains the text, by subject;
//   "Gruppe/Version": gruppe contains the text, by gruppe and subject;
//   "Gruppe": gruppe2 contains the text, by gruppe2 and subject;
//   "Erledigen Von": anuser_nr contains the text, by anuser_nr, gruppe2 and
//   subject;
// these fill when "Suchen" is pressed. Texts are matched without regard to
// case and trimmed; an empty text finds nothing. Number fields take 10
// digits, the text fields 100 characters ("Erledigen Von": 30).
class suchengltodo : public QWidget {
    Q_OBJECT

public:
    enum class Wahl {
        Alle = 1,
        InBearbeitung,
        ZuPruefen,
        Erledigt,
        Nummer,
        Bezeichnung,
        GruppeVersion,
        Gruppe,
        ErledigenVon
    };

    explicit suchengltodo(QWidget *parent = nullptr);

    getcombobox *getcboAuswahl = nullptr;
    labfuehrungstext *labBis = nullptr;
    geteingabefeld *getVon = nullptr;
    geteingabefeld *getBis = nullptr;
    geteingabefeld *getText = nullptr;
    geteingabefeld *getUser = nullptr;
    cmdbutton *cmdSuchen = nullptr;

    Wahl wahl() const { return m_wahl; }
    // Makes a choice as the user does: shows its fields and, for the first
    // four, fills at once.
    void setWahl(Wahl wahl);

    // Fills curGltodo_Nr by the choice and the fields, then the form's list.
    // False when the cursor could not be filled (reported).
    Q_INVOKABLE bool CursorFuellen();

    // The statement of a choice: the numbers of the chosen tasks in order.
    static vz::db::Query abfrage(Wahl wahl, const QString &von, const QString &bis, const QString &text);
    // The captions of the choices, in order.
    static QStringList wahltexte();

private:
    void wahlGetroffen();
    void felderZeigen();

    Wahl m_wahl = Wahl::InBearbeitung;
};
