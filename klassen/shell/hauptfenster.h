#pragma once

#include <QMainWindow>

// The main window of a program: its caption, the status bar that glKommentar
// and the settings notices write, and the place of the start mask.
class hauptfenster : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(QString Ueberschrift READ Ueberschrift WRITE setUeberschrift NOTIFY UeberschriftGeaendert)

public:
    explicit hauptfenster(QWidget *parent = nullptr);

    QString Ueberschrift() const;
    void setUeberschrift(const QString &text);

public slots:
    // Replaces the text of the status bar; an empty text clears it.
    void StatuszeileFuellen(const QString &text);

signals:
    void UeberschriftGeaendert(const QString &text);
};
