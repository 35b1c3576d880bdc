#pragma once

#include "klassen/glbutton/knopfklick.h"

#include <QPushButton>
#include <QVariantList>

// The captioned buttons. Caption is kept as stored, with the access-key
// marker ("\<Neu"); the button shows it with the access key underlined
// (vz::kl::zugriffstaste). The plain buttons call a verb of the form they
// stand on (vz::kl::eigeneForm), matched as vz::kl::rufeVerb does; those
// with an English caption take it when setting `Sprache` is "E" at the
// moment they are created. A form may give a button its own Click
// (setClick) and RightClick (setRightClick).
class cmdbutton : public QPushButton, public vz::kl::KnopfKlick {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool enabledold MEMBER enabledold)
    Q_PROPERTY(bool visibleold MEMBER visibleold)

public:
    // A button with the caption "Command1" and no Click of its own.
    explicit cmdbutton(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The enabled and visible state as last recorded.
    bool enabledold = true;
    bool visibleold = true;
    // Records the present state (forms do so after switching buttons).
    void zustandMerken();

    // The form the button stands on.
    QWidget *eigeneForm() const;

protected:
    // What a plain button of the library brings along.
    struct Art {
        const char *deutsch = "Command1";
        // nullptr: the German caption in every language
        const char *englisch = nullptr;
        // the verb called on the own form (nullptr: no Click of its own)
        const char *verb = nullptr;
        QVariantList argumente;
        // records enabledold/visibleold when created
        bool merken = false;
        bool tabStop = true;
    };
    cmdbutton(QWidget *parent, const Art &art);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QString m_caption;
};

// Neu of the own form.
class butneu : public cmdbutton {
    Q_OBJECT
public:
    explicit butneu(QWidget *parent = nullptr);
};
// Bearbeiten of the own form.
class butbearbeiten : public cmdbutton {
    Q_OBJECT
public:
    explicit butbearbeiten(QWidget *parent = nullptr);
};
// Loeschen of the own form.
class butloeschen : public cmdbutton {
    Q_OBJECT
public:
    explicit butloeschen(QWidget *parent = nullptr);
};
// Kopieren of the own form.
class butkopie : public cmdbutton {
    Q_OBJECT
public:
    explicit butkopie(QWidget *parent = nullptr);
};
// KeyAendern of the own form.
class butkeyaendern : public cmdbutton {
    Q_OBJECT
public:
    explicit butkeyaendern(QWidget *parent = nullptr);
};
// Drucken of the own form without argument (a Drucken(bool) gets false).
class butdrucken : public cmdbutton {
    Q_OBJECT
public:
    explicit butdrucken(QWidget *parent = nullptr);
};
// Drucken(false) of the own form: the preview. enabledold and visibleold
// start false.
class butseitenvorschau : public cmdbutton {
    Q_OBJECT
public:
    explicit butseitenvorschau(QWidget *parent = nullptr);
};
// Drucken(false, true) of the own form: the layout for editing.
class butreportbearbeiten : public cmdbutton {
    Q_OBJECT
public:
    explicit butreportbearbeiten(QWidget *parent = nullptr);
};
// Auswaehlen of the own form.
class butauswahl : public cmdbutton {
    Q_OBJECT
public:
    explicit butauswahl(QWidget *parent = nullptr);
};
// verlassen of the own form.
class butabbrechen : public cmdbutton {
    Q_OBJECT
public:
    explicit butabbrechen(QWidget *parent = nullptr);
};
// "Alle", not a tab stop; the form supplies the Click.
class butalle : public cmdbutton {
    Q_OBJECT
public:
    explicit butalle(QWidget *parent = nullptr);
};
// "..."; the form supplies the Click.
class cmddreipunkt : public cmdbutton {
    Q_OBJECT
public:
    explicit cmddreipunkt(QWidget *parent = nullptr);
};
