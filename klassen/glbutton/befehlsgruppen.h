#pragma once

#include "klassen/glbutton/cmdbutton.h"

#include <QList>
#include <QWidget>

// The standard command groups: a row of captioned buttons whose Value is the
// number (from 1) of the button last clicked; it starts at 1. The form
// supplies the Click of the buttons marked so (cmdbutton::setClick). The
// rights rule of a group looks at the own form's access level `nStatus` (2 =
// full access) once, when the group is first shown: by then the form's
// rights check has run. A later change of nStatus does not change the group.
// A form without the property nStatus has no rights check and counts as full
// access.
class glbefehlsgruppe : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    int Value() const { return m_value; }
    void setValue(int wert) { m_value = wert; }
    // The buttons in order.
    const QList<cmdbutton *> &Buttons() const { return m_buttons; }
    int ButtonCount() const { return int(m_buttons.size()); }

protected:
    explicit glbefehlsgruppe(QWidget *parent);
    // Adds a member button with its caption and name.
    cmdbutton *knopf(const QString &name, const QString &caption);
    // The rights rule of the class; runs once at the first show.
    virtual void rechteAnwenden() {}
    // True when the own form has full access (nStatus 2, or no nStatus).
    bool volleRechte() const;

    void showEvent(QShowEvent *event) override;

private:
    QList<cmdbutton *> m_buttons;
    int m_value = 1;
    bool m_rechteAngewandt = false;
};

// "\<Weiter" (supplied by the form: its confirm action) and "A\<bbrechen"
// (verlassen of the own form). On a form without full access "\<Weiter"
// alone is disabled.
class butweiterabbrechen : public glbefehlsgruppe {
    Q_OBJECT
public:
    explicit butweiterabbrechen(QWidget *parent = nullptr);
    cmdbutton *Command1;
    cmdbutton *Command2;

protected:
    void rechteAnwenden() override;
};

// "\<Hinzufügen" and "\<Löschen", both supplied by the form. On a form without
// full access the group and its buttons are disabled.
class buthinzufuegenloeschen : public glbefehlsgruppe {
    Q_OBJECT
public:
    explicit buthinzufuegenloeschen(QWidget *parent = nullptr);
    cmdbutton *Command1;
    cmdbutton *Command2;

protected:
    void rechteAnwenden() override;
};

// "\<Hinzufügen", "\<Ändern" and "\<Löschen", all supplied by the form; rights
// as buthinzufuegenloeschen.
class buthinloeaen : public glbefehlsgruppe {
    Q_OBJECT
public:
    explicit buthinloeaen(QWidget *parent = nullptr);
    cmdbutton *Command1;
    cmdbutton *Command2;
    cmdbutton *Command3;

protected:
    void rechteAnwenden() override;
};

// Line entry below a list: "\<Übernehmen", "\<Verwerfen" and "\<Löschen", all
// supplied by the form; rights as buthinzufuegenloeschen. New mode (a new
// line; the start): captions "\<Übernehmen" and "\<Verwerfen", Löschen
// disabled. Change mode (a line of the list is being changed): "Änd.
// \<Übernehmen" and "Änd. \<Verwerfen", Löschen enabled. The form reads the
// mode back from the caption of cmdUebernehmen, which is "\<Übernehmen"
// exactly in new mode (or from istNeumodus()).
class butuebverloe : public glbefehlsgruppe {
    Q_OBJECT
public:
    explicit butuebverloe(QWidget *parent = nullptr);
    cmdbutton *cmdUebernehmen;
    cmdbutton *cmdVerwerfen;
    cmdbutton *cmdLoeschen;

    Q_INVOKABLE void aendernmodus();
    Q_INVOKABLE void neumodus();
    bool istNeumodus() const;

protected:
    void rechteAnwenden() override;
};

// "\<Dokument" (Dokument of the active form) and "Dokum\<ent neu"
// (DokumentNeu of the active form).
class butdokumentneu : public glbefehlsgruppe {
    Q_OBJECT
public:
    explicit butdokumentneu(QWidget *parent = nullptr);
    cmdbutton *Command1;
    cmdbutton *Command2;
};
