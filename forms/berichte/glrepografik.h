#pragma once

#include "klassen/glbericht/frmgrafik.h"

#include <memory>

class QPushButton;
class butweiterabbrechen;

namespace vz::db {
class Session;
}

// The chart window "Grafik" of the report forms: draws the figures a report
// form has prepared as a bar, column or pie chart, lets the user switch the
// kind of chart and step through the data sets of a pie, and saves the chart
// as a GIF picture. Opened in direct mode it draws the chart without ever
// showing itself and writes the picture that a layout then prints.
//
// It works in the report form's open tables (the session it is given) and
// reads two of its working cursors:
//   curGrafikIni  one row: Grafik_Kopf (the title), Grafik_Datei (the
//                 picture's path; empty = none made yet), Anzahl_Spalten (the
//                 value pairs in use, 1 to 20);
//   curGrafik     one row per data set: bez (its caption), Feld1_Bez ...
//                 Feld20_Bez (the captions of its values), Feld1_Wert ...
//                 Feld20_Wert (the values).
// What it leaves behind is curGrafikIni.Grafik_Datei.
//
// Drawing, from the current row of curGrafik:
//   pie kinds   one data-sheet row with an empty caption; the current data
//               set's non-zero values fill the columns from the first on,
//               each headed with its caption trimmed, ":  " and the value to
//               the nearest whole number; the title is Grafik_Kopf trimmed, a
//               line break and the set's caption trimmed.
//   other kinds every data set from the current one to the last is a
//               column headed with its caption trimmed; the value pairs are
//               the rows, captioned with the first set's value captions
//               trimmed (followed by ":  " and the value when curGrafik holds
//               just one row); the title is Grafik_Kopf.
// A data sheet that lacks a cursor, its row or one of the fields in use is
// refused with a German message naming what is missing, and no chart is
// drawn or written.
//
// Saving ("Speichern", or at once in direct mode): direct mode writes the file
// named in Grafik_Datei; the button asks for a GIF file in the file dialog
// (opened in the temporary folder). A name whose extension is GIF (any case)
// is written as GIF; any other extension gives
// "Das Grafikformat <EXTENSION> wird nicht unterstützt." and nothing is
// written. Grafik_Datei then holds the name when the picture was written,
// and is emptied otherwise (no choice, another format, a failed write), so
// that the report form never prints or deletes a file this window did not
// write.
class glrepografik : public frmgrafik {
    Q_OBJECT

public:
    // `art` is the chart type number (glGrafikArten; none: -4102, "Kreis 3D");
    // `direkt` draws, saves and closes without showing the window.
    explicit glrepografik(std::shared_ptr<vz::db::Session> aufrufer, int art = -4102, bool direkt = false,
                          QWidget *parent = nullptr);

    QPushButton *butZurueck = nullptr;
    QPushButton *butVorwaerts = nullptr;
    // "Speichern" (Command1) and the second button, which closes the window.
    butweiterabbrechen *butSpeichernVerlassen = nullptr;

    bool Init() override;

    // Draws the chart from the current row of curGrafik. False (after the
    // message) when the chart data are faulty.
    bool zeichnen();
    // "Vorwärts" and "Zurück" (pie kinds only): the next or the previous data
    // set, or "Es sind keine weiteren Datensätze vorhanden" at the last or
    // first one.
    Q_INVOKABLE void vorwaerts();
    Q_INVOKABLE void zurueck();
    // Another kind chosen in getcboArt: the buttons follow, the first data
    // set is drawn again.
    void artGeaendert();
    // "Speichern": see above. True when the picture was written.
    Q_INVOKABLE bool speichern();

private:
    bool pruefen();
    void knoepfeSetzen();
    bool schritt(int richtung);

    bool m_direkt = false;
    int m_art = -4102;
    int m_paare = 0;
};

// Opens the chart window over the report form's session (modal; in direct
// mode it never shows). Answers Grafik_Datei as the window left it.
QString glrepografikOeffnen(const std::shared_ptr<vz::db::Session> &aufrufer, int art = -4102, bool direkt = false);

// The chart picture a report form makes before printing when none is named
// yet: "KORVA_TEMP.GIF" in the temporary folder (glTempPfad).
QString glrepografikTempDatei();
