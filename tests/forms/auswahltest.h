#pragma once

// What the tests of the selection forms share: a data folder on either engine
// with the tables a family reads, a logged-in user, the widget form runner,
// and a member opened by name through the table of forms as the lookups open
// it, with what it showed (or that it did not show) and what it left.

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/projekt/startdienste.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/klassen/glauswahltest.h"

#include <optional>

namespace vz::test {

inline QString breit(const QString &schluessel, int breite = 10)
{
    return schluessel.leftJustified(breite, u' ');
}

class AuswahlTest : public KleintabellenTest {
protected:
    // The tables of the dictionary the family reads.
    virtual QStringList tabellen() const = 0;

    const char *dictionary() const override
    {
        if (m_dictionary.empty()) {
            for (const QString &name : tabellen()) {
                QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(name));
                if (!f.open(QIODevice::ReadOnly))
                    ADD_FAILURE() << "dictionary file missing: " << name.toStdString();
                m_dictionary += f.readAll().toStdString();
                m_dictionary += '\n';
            }
        }
        return m_dictionary.c_str();
    }

    void SetUp() override
    {
        KleintabellenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ui::setFormRunner(&m_runner);
    }
    void TearDown() override
    {
        ui::setFormRunner(nullptr);
        KleintabellenTest::TearDown();
    }

    // What a run of a member showed and left.
    struct Lauf {
        bool gezeigt = false;
        QString titel;
        QStringList schluessel; // the key column, in list order, trimmed
        int aktuell = -1;
        bool weiterAn = false;
        QString ergebnis; // ToAwKey afterwards
        QStringList meldungen;
    };

    // Opens the member by name with `argumente`; `handlung` runs once it
    // shows and must close it (default: Escape). With `wert` the form is
    // opened for its value (oeffneFormWert), which lands there.
    Lauf laufen(const QString &name, const QVariantList &argumente,
                std::function<void(kl::Auswahlform &)> handlung = {}, std::optional<QVariant> *wert = nullptr)
    {
        return beobachten(
            [&] {
                if (wert)
                    *wert = kl::oeffneFormWert(name, argumente);
                else
                    EXPECT_TRUE(kl::oeffneForm(name, argumente)) << name.toStdString();
            },
            std::move(handlung));
    }

    // Runs `ausloesen`, which opens a selection form somehow (a lookup), and
    // records it as laufen does.
    Lauf beobachten(const std::function<void()> &ausloesen, std::function<void(kl::Auswahlform &)> handlung = {})
    {
        Lauf lauf;
        QTimer warten;
        warten.setInterval(5);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto *f = qobject_cast<kl::Auswahlform *>(QApplication::activeModalWidget());
            if (!f || !f->isVisible() || !f->isActiveWindow() || !f->istAktiv())
                return;
            warten.stop();
            lauf.gezeigt = true;
            lauf.titel = f->windowTitle();
            olelistbox *l = f->auswahlListe();
            for (int z = 0; z < l->ListCount(); ++z)
                lauf.schluessel << f->schluessel(z).trimmed();
            lauf.aktuell = l->ListIndex();
            if (auto *alt = qobject_cast<frmauswahl *>(f))
                lauf.weiterAn = alt->Butweiterabbrechen1->Command1->isEnabled();
            else if (auto *neu = qobject_cast<frmauswahlneu *>(f))
                lauf.weiterAn = neu->butWeiterAbbrechen->Command1->isEnabled();
            if (handlung)
                handlung(*f);
            else
                f->escape();
            QApplication::processEvents();
            if (!f->isClosed()) {
                ADD_FAILURE() << "the form is still open";
                f->done(0);
            }
        });
        warten.start();
        ausloesen();
        lauf.ergebnis = toAwKey();
        lauf.meldungen = boxes();
        interaction().clear();
        env.set(QStringLiteral("toawkey"), QString());
        return lauf;
    }

    // The rows of the form's list, cells trimmed and joined by "|".
    static QStringList zeilen(kl::Auswahlform &f)
    {
        QStringList out;
        olelistbox *l = f.auswahlListe();
        for (int z = 0; z < l->ListCount(); ++z) {
            QStringList c;
            for (int s = 1; s <= l->ColumnCount(); ++s)
                c << l->CellText(z, s).trimmed();
            out << c.join(u'|');
        }
        return out;
    }

    static QPoint zeilenMitte(olelistbox *l, int zeile)
    {
        QTreeView *v = l->ansicht();
        return v->visualRect(v->model()->index(zeile, 0)).center();
    }

private:
    ui::WidgetFormRunner m_runner;
    mutable std::string m_dictionary;
};

} // namespace vz::test
