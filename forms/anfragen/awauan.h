#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QString>

// The report form of the request prints (catalogue entries ARPO 100 and 105,
// doform "awauan"): it prints curDrucken of the request desk that called the
// catalogue, whose set of open tables `ToAwKey` names, with the entry's layout
// (std_auan for one request, std_bhauanueb for the list), and is never shown
// itself. Once the print was shown, the requests it took get today as their
// print day. Called from elsewhere it says so and prints nothing.
class awauan : public frmbasisform {
    Q_OBJECT

public:
    explicit awauan(const QString &layout, QWidget *parent = nullptr);

    bool Init() override;
    // Whether the layout was shown.
    bool gedruckt() const { return m_gedruckt; }

private:
    QString m_layout;
    bool m_gedruckt = false;
};

// Registers the report form in the table of parameter forms.
void awauanAnmelden();
