#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// The resizer of a form: keeps the form's controls in proportion when the user
// resizes or maximises the form.
//
// The sizer remembers the form's designed size when it is created (so a form
// creates it once its controls stand at their designed places; a form not yet
// shown counts with the size it will first show with: the size its layout
// sets, or, never sized explicitly, the size its contents ask for) and makes
// half of it the form's minimum size. A size the form takes before it is first
// shown is still its design (a form that sets its height in its Init), and so
// is what a form lays out under an Entwurf after it was shown. On every size change it moves and sizes every
// control of the form by the ratio of the new size to the designed one (width
// factor w, height factor h) and scales fonts by a damped factor f: the smaller
// of h' and w', where h' = h when h > 1, else (2h + 1) / 3, and w' = w when
// w > 1, else (3w + 1) / 4 (f = 1 when fontsizing is off). It takes the base
// measures of every control the first time it meets it (also controls a form
// adds later, in the form's designed coordinates) and always scales from them,
// so that a form brought back to its designed size shows every control exactly
// as designed. Positions, sizes, font sizes and row heights become whole
// numbers, halves upward.
//
// What the walk visits: the controls of the form, depth first, each container
// before its contents, last control first. Containers are plain widgets,
// frames, group boxes, stacked widgets and the pages of tab widgets; other
// controls (input fields, buttons, lists, views, and widgets marked with
// eigeneInhalte) keep their inner widgets to themselves. Left alone (their
// contents still visited): the sizer, windows of their own, and the controls
// named `nogetDummy`, `oleTips`, `sharpToolbar`, `cmdAwInfo`, `labAwInfo`,
// `tbDrucken`, `Cmddrucken1`, `Cmdvorschau1`, `Cmdexcel1`, `Cmdexport1` and
// `Cmdpdf1` (names without regard to case), which place themselves.
//
// Rules per control:
// - a control placed by a layout (or a splitter) keeps to its layout: only its
//   font scales;
// - a 3D line (a sunken or raised horizontal or vertical line frame) keeps its
//   thickness: designed 2 pixels high or less stays 2 high, else designed 2
//   pixels wide or less stays 2 wide; its length and position scale;
// - the filter panels' from and to fields (`getVonWasDenn`, `getBisWasDenn`)
//   take the measures of the first such field the sizer met, scaled;
// - a tab widget scales its font first (the tab height changes the page area),
//   then its contents scale by the ratio of its page area to the designed page
//   area; the factors before it hold again after it;
// - an olelistbox scales its row, header and subtext fonts by f (keeping the
//   fraction) and each column's width by w; a table view scales its column
//   widths by w and its row height by h; another control with a text property
//   `ColumnWidths` ("50,0,250") gets widthcalc of its designed widths;
// - a line edit's text margin becomes (margin + 2) * h - 1.5.
class sizer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int resizewidth READ resizewidth)
    Q_PROPERTY(int resizeheight READ resizeheight)
    Q_PROPERTY(int oldwidth READ oldwidth)
    Q_PROPERTY(int oldheight READ oldheight)
    Q_PROPERTY(bool fontsizing READ fontsizing WRITE setFontsizing)

public:
    // The sizer of `form` by the setting `resize`: "0" creates none (nullptr);
    // "1" creates one that scales the form at every size change; any other value
    // creates one that fixes the minimum size but never scales on its own.
    static sizer *anlegen(QWidget *form, const QString &resizeEinstellung);

    // Attaches a sizer to `form` (its parent). With `automatisch` every size
    // change of the form runs frmresize.
    explicit sizer(QWidget *form, bool automatisch = true);
    ~sizer() override;

    // Scales the form's controls to the form's present size; does nothing when
    // the size is the one last scaled to.
    void frmresize();
    // Moves the (hidden) sizer into the form's bottom-right corner.
    void setpos();

    // The column-width list `lc` scaled by `lnw` for a list of `lncols` columns:
    // unchanged when lnw is 1 or lncols is 0; else each entry n becomes "0" when
    // it is 0, else (n + c) * lnw - c to the nearest whole number, where
    // c = (6 + the scroll bar width) / lncols; empty entries are dropped. A
    // negative scroll bar width takes the style's.
    static QString widthcalc(const QString &lc, double lnw, int lncols, int scrollbarBreite = -1);

    // Marks a control whose inner widgets are its own: the walk does not enter it.
    static void eigeneInhalte(QWidget *control);

    // The designed width at which `text` in `font` stays whole in a control
    // while its form is scaled down to `bisFaktor` of its designed width (by
    // default one half, the smallest the sizer allows): a font shrinks less
    // than the width, (3w + 1) / 4 at width factor w, and the whole points it
    // is rounded to may add half a point, while `rand` pixels on either side
    // (a frame, a margin) do not scale.
    static int textbreite(const QFont &font, const QString &text, int rand = 0, double bisFaktor = 0.5);

    // A form that lays itself out again once it is shown (a layout chosen as it
    // opens) does so under an Entwurf of its sizer (none: nothing happens):
    // meanwhile its size changes scale nothing, and when the last Entwurf ends
    // what the form then holds is its design: its present size the designed
    // size (half of it the minimum), every control measured afresh at the next
    // scaling.
    class Entwurf {
    public:
        explicit Entwurf(sizer *s);
        ~Entwurf();
        Entwurf(const Entwurf &) = delete;
        Entwurf &operator=(const Entwurf &) = delete;

    private:
        sizer *m_sizer;
    };

    int resizewidth() const { return m_resizewidth; }
    int resizeheight() const { return m_resizeheight; }
    int oldwidth() const { return m_oldwidth; }
    int oldheight() const { return m_oldheight; }
    bool fontsizing() const { return m_fontsizing; }
    void setFontsizing(bool an) { m_fontsizing = an; }
    // The designed measures of the first from field and the first to field
    // met (empty until one was met).
    QRect suchen() const { return m_suchen; }
    QRect suchenbis() const { return m_suchenbis; }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    struct FontMass {
        double punkte = -1; // point size, or
        int pixel = -1;     // pixel size
    };
    struct Basis {
        QRect geometrie;
        FontMass font;
        FontMass kopfFont, unterFont; // olelistbox
        int rand = -1;                // line edit margin
        QList<int> spalten;           // olelistbox and table view column widths
        QString spaltenText;          // "ColumnWidths" of other controls
        int zeilenHoehe = -1;         // table view
        QSize seite;                  // tab widget page area
        FontMass reiterFont;          // tab bar with a font of its own
        bool ausgelassen = false;     // left unchanged by name
    };
    enum class Durchgang { Messen, Aendern };

    void besuchen(QWidget *w, Durchgang d);
    void messen(QWidget *w);
    void aendern(QWidget *w);
    QList<QWidget *> inhalte(QWidget *w) const;
    bool ausgelassen(const QWidget *w) const;
    FontMass basisFont(const QWidget *traeger, const QWidget *objekt) const;
    void fontSetzen(QWidget *w, const FontMass &basis, bool ganz) const;
    int spaltenbasis(Basis &b, int spalte, int jetzt);
    // The form's present size becomes its designed size; no base measure stays.
    void entwerfen();

    QWidget *m_form;
    bool m_automatisch;
    bool m_laeuft = false;
    bool m_gezeigt = false; // the form was shown: its size changes scale
    int m_entwuerfe = 0;    // open Entwurf scopes
    int m_resizewidth = 0, m_resizeheight = 0;
    int m_oldwidth = 0, m_oldheight = 0;
    bool m_fontsizing = true;
    QRect m_suchen, m_suchenbis;
    bool m_suchenGemessen = false, m_suchenbisGemessen = false;
    double m_w = 1, m_h = 1, m_f = 1;
    QHash<const QObject *, Basis> m_basis;
};
