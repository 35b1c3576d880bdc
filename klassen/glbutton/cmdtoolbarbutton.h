#pragma once

#include "klassen/glbutton/knopfklick.h"

#include <QToolButton>

// The picture buttons of the toolbars and forms. A picture button without a
// caption shows its picture only (Picture, a file of the picture folder, see
// vz::kl::knopfBild); its status bar text repeats its tool tip. The buttons
// that run a verb call it on the active form (vz::kl::aktiveForm()), whatever
// window they sit in; a verb the active form lacks does nothing. A form that
// places a button may give it its own Click (setClick) and RightClick
// (setRightClick).
class cmdtoolbarbutton : public QToolButton, public vz::kl::KnopfKlick {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)

public:
    // A picture button without picture, tip or Click of its own; forms give
    // it theirs.
    explicit cmdtoolbarbutton(QWidget *parent = nullptr);

    QString Picture() const { return m_picture; }
    void setPicture(const QString &datei);

protected:
    // What a class of the library brings along.
    struct Art {
        const char *bild = nullptr;
        const char *tip = nullptr;
        // the verb called on the active form (nullptr: no Click of its own)
        const char *verb = nullptr;
        // its argument: -1 none, 0 false, 1 true
        int argument = -1;
        bool rechtsWieLinks = false;
        bool tabStop = true;
    };
    cmdtoolbarbutton(QWidget *parent, const Art &art);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void darstellen();

    QString m_picture;
    // the status text as last taken from the tool tip
    QString m_statusAusTip;
};

// Record verbs and output, on the active form.
class cmderster : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmderster(QWidget *parent = nullptr);
};
class cmdvorheriger : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdvorheriger(QWidget *parent = nullptr);
};
class cmdnaechster : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdnaechster(QWidget *parent = nullptr);
};
class cmdletzter : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdletzter(QWidget *parent = nullptr);
};
class cmdneu : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdneu(QWidget *parent = nullptr);
};
class cmdspeichern : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdspeichern(QWidget *parent = nullptr);
};
class cmdverwerfen : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdverwerfen(QWidget *parent = nullptr);
};
class cmdloeschen : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdloeschen(QWidget *parent = nullptr);
};
class cmdkopieren : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdkopieren(QWidget *parent = nullptr);
};
// Drucken(true): to the printer.
class cmddrucken : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmddrucken(QWidget *parent = nullptr);
};
// Drucken(false): the preview.
class cmdvorschau : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdvorschau(QWidget *parent = nullptr);
};
class cmdexcel : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdexcel(QWidget *parent = nullptr);
};
class cmdexport : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdexport(QWidget *parent = nullptr);
};
class cmdpdf : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdpdf(QWidget *parent = nullptr);
};
// Fakturieren(), only on a form that has it; elsewhere nothing happens.
class cmdfaktura : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdfaktura(QWidget *parent = nullptr);
};
// Leaves the active form; without one (no form open) leaves the program
// after glShutdown's question.
class cmdverlassen : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdverlassen(QWidget *parent = nullptr);
};

// The order overview's buttons (their Click comes from the overview).
class cmdauka : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdauka(QWidget *parent = nullptr);
};
class cmdinfoplan : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdinfoplan(QWidget *parent = nullptr);
};
class cmdinfovj : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdinfovj(QWidget *parent = nullptr);
};
class cmdinfoauft : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdinfoauft(QWidget *parent = nullptr);
};
class cmdinfoleist : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdinfoleist(QWidget *parent = nullptr);
};
class cmdarberl : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdarberl(QWidget *parent = nullptr);
};
class cmdaufterl : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdaufterl(QWidget *parent = nullptr);
};
class cmdauftfrei : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdauftfrei(QWidget *parent = nullptr);
};

// The help button. A form names its help document (setDokument, a PDF file
// of the folder "docs" below the working folder); the Click then opens it
// (vz::kl::hilfeDokumentOeffnen). A form may also give a Click of its own.
class cmdhelp : public cmdtoolbarbutton {
    Q_OBJECT
    Q_PROPERTY(QString Dokument READ Dokument WRITE setDokument)
public:
    explicit cmdhelp(QWidget *parent = nullptr);
    QString Dokument() const { return m_dokument; }
    void setDokument(const QString &datei) { m_dokument = datei; }

private:
    QString m_dokument;
};

class cmdinfo : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdinfo(QWidget *parent = nullptr);
};
// The search button of the lookup fields.
class cmdsuchen : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdsuchen(QWidget *parent = nullptr);
};
class cmdachtung : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdachtung(QWidget *parent = nullptr);
};
// The calendar button of the date field.
class cmddatum : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmddatum(QWidget *parent = nullptr);
};
class cmdsbup : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdsbup(QWidget *parent = nullptr);
};
class cmdsbdown : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdsbdown(QWidget *parent = nullptr);
};
class cmdsbleft : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdsbleft(QWidget *parent = nullptr);
};
class cmdsbleftfast : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdsbleftfast(QWidget *parent = nullptr);
};
class cmdsbright : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdsbright(QWidget *parent = nullptr);
};
class cmdsbrightfast : public cmdtoolbarbutton {
    Q_OBJECT
public:
    explicit cmdsbrightfast(QWidget *parent = nullptr);
};
