#pragma once

#include "klassen/glforms/frmbasisform.h"

class QLabel;
class QTableWidget;

// Form glliste: the read-only list window of the procedure libraries
// (glListeZeigen): the rows of a cursor of the current data session, every
// field a column headed by its name in upper case, under the caller's caption,
// with the caller's hint line below when there is one. Nothing can be changed;
// Escape closes it. It has no tables of its own: the rows are read when it is
// made.
class glliste : public frmbasisform {
    Q_OBJECT

public:
    glliste(const QString &alias, const QString &titel, const QString &hinweis, QWidget *parent = nullptr);

    bool datenumgebungOeffnen() override { return true; }
    bool Verlassen() override;

    QTableWidget *grdListe = nullptr;
    QLabel *labHinweis = nullptr;
};

// The list window through the form runner (the seam glSetListenfenster).
void gllisteZeigen(const QString &alias, const QString &titel, const QString &hinweis);
