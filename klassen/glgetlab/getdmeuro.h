#pragma once

#include <QString>
#include <QWidget>

class getdm;
class geteuro;

// The pair of amounts in the former currency and in euro. The input currency
// (`eingabewaehrung`, "DM" or "EURO", taken from the setting EingabeWährung
// when created) decides which field takes input; the other one is disabled,
// and hidden with `unsichtbar`. Leaving the input field with a changed amount
// writes the converted amount into the other one (glEuro: the currency factor
// of the installation; a missing factor is reported and gives 0).
class getdmeuro : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString eingabewaehrung READ eingabewaehrung)
    Q_PROPERTY(bool unsichtbar READ unsichtbar WRITE setUnsichtbar)
public:
    explicit getdmeuro(QWidget *parent = nullptr);

    getdm *getDmEuroDM = nullptr;
    geteuro *getDmEuroEuro = nullptr;

    QString eingabewaehrung() const { return m_eingabe; }
    bool unsichtbar() const { return m_unsichtbar; }
    // Copies the mark to both fields and brings the display in line.
    void setUnsichtbar(bool unsichtbar);

    // Enables, disables, shows and hides the two fields after the input
    // currency, `unsichtbar` and whether the container is enabled.
    void anzeigeaktualisieren();

protected:
    void changeEvent(QEvent *e) override;

private:
    bool dmEingabe() const { return m_eingabe == u"DM"; }
    QString m_eingabe;
    bool m_unsichtbar = false;
};
