#pragma once

// The fixture of the tests of the master-data forms: the form fixture of
// tests/support/formdatentest.h over the real tables of the dictionary that
// the unit card and the district overview work on (artieinh, ortsteil) and
// those that refer to them (articles, activities, streets, objects, orders,
// catalogue, bookings, plans, ...), with a few
// rows; the widget form runner, so that a form run modally is a real modal
// dialog that the test drives from a timer; and, where a test asks for it,
// the program's main window with the application object, whose toolbar
// service makes the real toolbars and the real "Datenbank" pad.

#include "anwendung/application.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gltoolba/menupad.h"
#include "klassen/gltoolba/tbbasis.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"

#include <QAction>
#include <QFile>

#include <memory>

namespace vz::test::stamm {

// The dictionary text of the named tables.
inline QByteArray tabellenAus(std::initializer_list<const char *> namen)
{
    QByteArray text;
    for (const char *name : namen) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

inline QByteArray tabellenText()
{
    return tabellenAus({"glprog", "artieinh", "arti", "aart", "ortsteil", "strasse", "obje", "auftkopf", "karb",
                        "objeaart", "auftarti", "auftdisp", "auftplan", "auftplar", "bestbewe", "tourplan", "auft"});
}

// A row from field and value pairs.
inline db::RowValues feldwerte(std::initializer_list<std::pair<const char *, QVariant>> paare)
{
    db::RowValues out;
    for (const auto &[k, v] : paare)
        out.insert(QString::fromLatin1(k), v);
    return out;
}

inline db::RowValues zeile(const char *nrFeld, const QVariant &nr, const char *bez)
{
    return {{QString::fromLatin1(nrFeld), nr}, {QStringLiteral("bez"), QString::fromUtf8(bez)}};
}

class StammTest : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = tabellenText();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out;
        out.append({QStringLiteral("artieinh"),
                    {zeile("artieinh_nr", 1, "Stück"), zeile("artieinh_nr", 5, "Meter"),
                     zeile("artieinh_nr", 12, "Liter")}});
        out.append({QStringLiteral("ortsteil"),
                    {zeile("orts_nr", 10, "Altstadt"), zeile("orts_nr", 20, "Nordviertel"),
                     zeile("orts_nr", 30, "Hafen")}});
        QList<db::RowValues> artikel{{{QStringLiteral("arti_nr"), QStringLiteral("A1")},
                                     {QStringLiteral("bez"), QStringLiteral("Heizöl")},
                                     {QStringLiteral("einheit"), 12}}};
        out.append({QStringLiteral("arti"), artikel});
        QList<db::RowValues> strassen{{{QStringLiteral("stra_nr"), QStringLiteral("S1")},
                                      {QStringLiteral("bez"), QStringLiteral("Hauptstraße")},
                                      {QStringLiteral("orts_nr"), 20}}};
        out.append({QStringLiteral("strasse"), strassen});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        app.reset();
        fenster.reset();
        ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // The program's main window, shown, and its application object: the real
    // toolbars and pads from here on.
    void programmStarten()
    {
        fenster = std::make_unique<hauptfenster>();
        app = std::make_unique<application>(fenster.get());
        fenster->show();
        QApplication::processEvents();
    }

    // Clicks the entry `eintrag` of the flyout `panel` (made by its class
    // name) and answers what `merkmal` says of the form it opened (its object
    // name by default; "" when none opened); the form is closed again.
    static QString eintragOeffnet(const char *panel, const char *eintrag,
                                  std::function<QString(frmbasisform &)> merkmal = {})
    {
        QWidget eltern;
        std::unique_ptr<QWidget> p(vz::kl::flyoutErzeugen(QString::fromLatin1(panel), &eltern));
        auto *flyout = qobject_cast<startmaskeflyout *>(p.get());
        labstartmaske *item = flyout ? flyout->eintrag(QString::fromLatin1(eintrag)) : nullptr;
        if (!item) {
            ADD_FAILURE() << "no entry " << panel << " " << eintrag;
            return {};
        }
        QString gesehen;
        beimDialog<frmbasisform>([&](frmbasisform &k) {
            gesehen = merkmal ? merkmal(k) : k.objectName();
            EXPECT_TRUE(k.Verlassen());
        });
        item->Click();
        QApplication::processEvents();
        return gesehen;
    }

    // The stored value of a column of a row of `tabelle` whose key column
    // holds `nr` (invalid when there is no such row), as a new connection sees
    // it.
    QVariant gespeichert(const QString &tabelle, const QString &schluessel, const QVariant &nr,
                         const QString &spalte = QStringLiteral("bez"))
    {
        auto r = programm->query(db::Query(
            QStringLiteral("SELECT \"%1\" FROM {%2} WHERE \"%3\" = ?").arg(spalte, tabelle, schluessel), {nr}));
        if (!r || r->rows.isEmpty())
            return {};
        const QVariant v = r->rows.front().front();
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
    }

    ui::WidgetFormRunner runner;
    std::unique_ptr<hauptfenster> fenster;
    std::unique_ptr<application> app;
};

} // namespace vz::test::stamm
