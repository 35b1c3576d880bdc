#pragma once

#include "forms/stapel/zelleneditor.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/result.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

// One grid of the text batch correction form over one working cursor of the
// form's session: the rows the cursor shows (its filter in force), in its
// order, one column per field. The form gives the columns, which cells of a
// row take an edit and their colour, and the rule a cell's leaving runs
// (`verlassen`); the grid writes nothing itself. The cursor stands on the row
// of the grid's current cell.
class KorrekturTextRaster : public getgrid {
    Q_OBJECT
public:
    struct Spalte {
        QString feld;
        QString kopf;
        int breite = 60;
        bool bearbeitbar = false; // the column takes edits (the row may still refuse)
        bool zahl = false;        // shown with decimals (`dezimalen`), blank for 0 when `leerBeiNull`
        int dezimalen = 0;
        bool leerBeiNull = false;
        bool datum = false;
        bool tabstopp = true;
        int laenge = 0;
    };

    KorrekturTextRaster(vz::db::Session &sitzung, const QString &alias, QList<Spalte> spalten,
                        QWidget *parent = nullptr);
    ~KorrekturTextRaster() override;

    // Whether the cell of the cursor's current row takes an edit (default: its column's).
    std::function<bool(const vz::db::Cursor &zeile, const QString &feld)> zellzugang;
    // The cell's background (default white).
    std::function<QColor(const vz::db::Cursor &zeile, const QString &feld)> farbe;
    // A cell left with a key, the cursor on its row, `eingang` the cell's value
    // when entered (the rule sets what counts as entered from now on); false:
    // refused, the focus stays.
    std::function<bool(const QString &feld, const QString &text, QString &eingang,
                       vz::stapel::Zellentaste taste)>
        verlassen;
    // The cursor moved to another row of the grid.
    std::function<void()> zeileGewechselt;

    // Fills the grid from the cursor again, the cursor's row current.
    vz::db::Status fuellen();
    // The cursor on the grid's row `zeile`.
    vz::db::Status zeileSetzen(int zeile);
    int spalteVon(const QString &feld) const;
    const QString &alias() const { return m_alias; }
    vz::db::Cursor *cursor() const;

    // A cell left with a key, as the editor does it (tests may call it).
    bool zelleVerlassen(int zeile, const QString &feld, const QString &text, vz::stapel::Zellentaste taste);

private:
    vz::db::Session &m_sitzung;
    QString m_alias;
    QList<Spalte> m_spalten;
    QList<qint64> m_saetze;
    QHash<QString, QString> m_eingang;
    vz::stapel::Zelleneditor *m_editor = nullptr;
    bool m_fuellen = false;
};
