#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialog of the report output forms, where the user names the file
// a report or a chart is saved in: the system's dialog for saving, opened in
// `ordner`, showing the files of `filter` ("GIF (Graphics Interchange Format)
// (*.gif)"; empty: all files); a name typed without an extension gets
// `endung` (without the dot; empty: none). Answers the chosen path, or ""
// when the dialog was left without a choice. Tests install a choice of their
// own with glSetSpeicherDateiwahl (an empty function restores the dialog).
QString glSpeicherDateiWaehlen(QWidget *eltern, const QString &ordner, const QString &filter = {},
                               const QString &endung = {});

using glSpeicherDateiwahl =
    std::function<QString(QWidget *eltern, const QString &ordner, const QString &filter, const QString &endung)>;
void glSetSpeicherDateiwahl(glSpeicherDateiwahl wahl);

// The file dialog where the user picks an existing file to open, in
// `ordner` (empty: the working folder), showing the files of `filter` (empty:
// all files), with `beschriftung` as the caption of the file-name field
// (empty: the dialog's own). Answers the chosen path, or "" when the dialog
// was left without a choice. Tests install a choice of their own with
// glSetOeffnenDateiwahl (an empty function restores the dialog).
QString glOeffnenDateiWaehlen(QWidget *eltern, const QString &ordner, const QString &filter = {},
                              const QString &beschriftung = {});

using glOeffnenDateiwahl =
    std::function<QString(QWidget *eltern, const QString &ordner, const QString &filter, const QString &beschriftung)>;
void glSetOeffnenDateiwahl(glOeffnenDateiwahl wahl);
