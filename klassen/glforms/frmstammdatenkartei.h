#pragma once

#include "klassen/glforms/frmstammdaten.h"

class QTabWidget;
class QWidget;

// The record card whose fields are spread over the pages of a page frame. It
// behaves as the master-data card and extends the key-field handling of the
// verbs to the controls placed directly on the pages of Pageframe1: testen
// checks them (after those on the form), Neu enables them and makes the first
// page active, Speichern and Verwerfen disable them. Search fields take part
// only when placed directly on the form. The paged card keeps no ModusNeu, and
// its Speichern leaves StammdatenModus alone (derived cards read it after the
// base save; it is reset when the card closes). PgUp and PgDn switch its pages.
class frmstammdatenkartei : public frmstammdaten {
    Q_OBJECT

public:
    explicit frmstammdatenkartei(const QString &formName, QWidget *parent = nullptr);
    ~frmstammdatenkartei() override;

    // The page frame with the pages Seite1 and Seite2 (captions "Seite1" and
    // "Seite2"); derived cards caption them and add pages (seiteHinzufuegen).
    QTabWidget *Pageframe1 = nullptr;
    QWidget *Seite1 = nullptr;
    QWidget *Seite2 = nullptr;

    // Adds a page named `name` with the caption `titel` and answers it.
    QWidget *seiteHinzufuegen(const QString &name, const QString &titel);
    // The page widgets in order.
    QList<QWidget *> seiten() const;

protected:
    QList<QWidget *> schluesselfelder() const override;
    bool fuehrtModusNeu() const override { return false; }
    bool speichernSetztModus() const override { return false; }
    void neuFokus() override;
};
