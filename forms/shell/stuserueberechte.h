#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QList>
#include <QString>

class butalle;
class cmdbutton;
class labfuehrungstext;
class olelistbox;

namespace vz::kl {

// The state an entry of the rights form shows.
enum class Rechtezustand { Voll, Lesen, Kein };

// An entry of one of the five lists of the rights form: its text, its
// position in a rights string (programs, reports, functions) or its key (works
// and offices), and the state it shows.
struct Rechteeintrag {
    QString text;
    int position = 0;
    QString schluessel;
    Rechtezustand zustand = Rechtezustand::Kein;
};

// The state the character at a position of a rights string shows: "2" full
// access, "1" read only, anything else (a blank, "0", "9", any other digit,
// a position beyond the text) no access.
Rechtezustand zustandAusRechten(const QString &rechte, int position);

// A rights string as the rights form writes it: 254 characters "2", then for
// every entry in list order the character at its position set to "2" (full),
// "1" (read only) or a blank (none); positions outside 1 to 254 are left
// alone, and of two entries naming one position the later decides.
QString rechteSchreiben(const QList<Rechteeintrag> &eintraege);

// A works or office list from the entries that show full access: their keys,
// each followed by a carriage return, in list order; "" when none does.
QString listeSchreiben(const QList<Rechteeintrag> &eintraege);

// What a click on an entry does: in the programs list the state goes round
// (full, none, read only, full); in the other lists it toggles between full
// and none, and an entry shown read only stays as it is.
Rechtezustand nachKlick(Rechtezustand zustand, bool programme);

// "Alle" of a list: every entry becomes none when the first shows full
// access, otherwise every entry becomes full; an empty list stays empty.
void alleUmschalten(QList<Rechteeintrag> &eintraege);

} // namespace vz::kl

// Form stuserueberechte, caption "Benutzerverwaltung - Rechte": the rights of
// the user on whose gluser row the user administration stands, in five lists
// (" Programme ", " Auswertungen ", " Funktionen ", " Betriebe ", " Ämter "),
// each with its button "Alle". It runs in the user administration's set of
// open tables (gluser, glprog, glregr, firm, abam); its program right is that
// of `stuserue`. Opened with "B" (edit) or "L" (read only: nothing can be
// saved). Clicks change only what is shown; "speichern" writes the five
// fields and closes, and stays open (the refusal shown) when the table refuses
// the write.
class stuserueberechte : public frmbasisform {
    Q_OBJECT

public:
    stuserueberechte(frmbasisform &aufrufer, const QString &modus, QWidget *parent = nullptr);
    ~stuserueberechte() override;

    bool Init() override;

    // Shows the stored rights of the user ("bearbeiten" too).
    void bilderzuordnen();
    // "Alle" of a list (0 programs, 1 reports, 2 functions, 3 works, 4 offices).
    void alleauswaehlen(int liste);
    // A click on an entry of a list.
    void eintragKlicken(int liste, int zeile);
    // "speichern"; false when nothing was written.
    bool speichern();

    bool nurLesen() const { return m_nurLesen; }
    // The entries of a list as they are shown.
    const QList<vz::kl::Rechteeintrag> &eintraege(int liste) const { return m_listen[liste]; }

    static constexpr int Programme = 0;
    static constexpr int Auswertungen = 1;
    static constexpr int Funktionen = 2;
    static constexpr int Betriebe = 3;
    static constexpr int Aemter = 4;

    olelistbox *listen[5] = {};
    butalle *butAlle[5] = {};
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butBearbeiten = nullptr;
    cmdbutton *butAbbrechen = nullptr;
    labfuehrungstext *labNurLesen = nullptr;

private:
    bool katalogeLesen();
    void zeigen(int liste);

    QString m_modus;
    bool m_nurLesen = false;
    QList<vz::kl::Rechteeintrag> m_listen[5];
};
