#pragma once

// The model, view and delegate behind olelistbox. Not for use outside it.

#include <QAbstractTableModel>
#include <QCache>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTreeView>

#include <functional>
#include <vector>

class olelistbox;

namespace vz::ui::detail {

struct ListenZelle {
    QString text;
    qint8 check = -1; // -1 = no check box
    qint16 bild = 0;
    bool offen = false; // the text is made by the row's `quelle` when first needed
};

struct ListenZeile {
    // column 1 first; a cell's text made on demand is written into it when first read
    mutable QList<ListenZelle> zellen;
    std::function<QString(int spalte)> quelle; // makes the texts of open cells
    QColor vorne, hinten;
    int fett = 0;
    QString unterText;
    int unterHoehe = 0;
    bool mehrzeilig = false; // a cell holds a carriage return

    const ListenZelle *zelle(int spalte) const
    {
        if (spalte < 1 || spalte > zellen.size())
            return nullptr;
        ListenZelle &c = zellen[spalte - 1];
        if (c.offen) {
            c.offen = false;
            c.text = quelle(spalte);
        }
        return &c;
    }
    // The cell's check and picture, its text perhaps not made yet.
    const ListenZelle *zelleOhneText(int spalte) const
    {
        return spalte >= 1 && spalte <= zellen.size() ? &zellen.at(spalte - 1) : nullptr;
    }
    ListenZelle &zelleFuerSchreiben(int spalte)
    {
        (void)zelle(spalte); // an open cell's text first
        while (zellen.size() < spalte)
            zellen.append(ListenZelle());
        return zellen[spalte - 1];
    }
    void mehrzeiligPruefen();
};

class ListenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListenModell(olelistbox *liste);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool gueltig(int zeile) const { return zeile >= 0 && zeile < static_cast<int>(m_zeilen.size()); }
    const ListenZeile &zeile(int z) const { return m_zeilen[static_cast<size_t>(z)]; }
    // Changes a row and tells the view.
    ListenZeile &zeileAendern(int z) { return m_zeilen[static_cast<size_t>(z)]; }
    void zeileGeaendert(int z);

    int einfuegen(int vor, ListenZeile zeile);
    // Removes rows erster to letzter.
    void entfernen(int erster, int letzter);
    void leeren();
    // Reorders the rows: neu[i] is the old row number of new row i.
    void umordnen(const std::vector<int> &neu);

    int spalten() const { return m_spalten; }
    void setSpalten(int anzahl);
    QString kopfText(int spalte) const { return spalte >= 1 && spalte <= m_kopf.size() ? m_kopf.at(spalte - 1) : QString(); }
    void setKopfText(int spalte, const QString &text);
    void setAusrichtung(const QList<Qt::Alignment> *ausrichtung) { m_ausrichtung = ausrichtung; }
    // The alignment a cell's text is drawn with (Qt::TextAlignmentRole).
    int ausrichtung(int zeile, int spalte) const;
    // The font of a bold row (Qt::FontRole).
    QFont fettFont() const;

    QColor gerade, ungerade;
    QHash<int, QIcon> bilder;
    bool hoheZeilen = false; // some row is taller than one line

signals:
    void checkGeklickt(int zeile, int spalte, int wert);

private:
    olelistbox *m_liste;
    std::vector<ListenZeile> m_zeilen;
    int m_spalten = 0;
    QStringList m_kopf;
    const QList<Qt::Alignment> *m_ausrichtung = nullptr;
};

class ListenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ListenDelegate(ListenModell *modell, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Plain text cells drawn by the delegate itself; off, every cell goes
    // through the style's item drawing (the tests compare both).
    bool schnell = true;

private:
    bool einfachZeichnen(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // A cell's text laid out in its width, font and alignment (cut where too
    // long), kept for the next cell of the same text: the same date, amount or
    // status stands in many rows, and a repaint draws the same cells again.
    struct Textlage {
        Textlage(const QString &text, const QFont &font)
            : layout(text, font)
        {
        }
        QTextLayout layout;
        int hoehe = 0; // the height of the whole text's line, which places it
        bool gueltig = false;
    };
    struct Lagenschluessel {
        QString text;
        QFont font;
        int breite = 0;
        int ausrichtung = 0;
        int kuerzen = 0;
        friend bool operator==(const Lagenschluessel &a, const Lagenschluessel &b)
        {
            return a.breite == b.breite && a.ausrichtung == b.ausrichtung && a.kuerzen == b.kuerzen && a.text == b.text
                && a.font == b.font;
        }
        friend size_t qHash(const Lagenschluessel &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.font, k.breite, k.ausrichtung, k.kuerzen);
        }
    };
    const Textlage &textlage(const QString &text, const QStyleOptionViewItem &opt, int breite) const;

    ListenModell *m_modell;
    mutable QCache<Lagenschluessel, Textlage> m_lagen{1000};
};

class ListenAnsicht : public QTreeView {
    Q_OBJECT
public:
    ListenAnsicht(olelistbox *liste, ListenModell *modell);

    QFont unterFont;
    int unterEinzug = 0;
    // The font of the second and further lines of a cell.
    QFont kleinFont() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    olelistbox *m_liste;
    ListenModell *m_modell;
};

} // namespace vz::ui::detail
