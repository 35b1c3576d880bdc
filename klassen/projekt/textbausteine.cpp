/*
 * Lets a text field open a selection of text blocks and fetches the chosen texts from table teba.
 * An event filter turns a mouse or key press into the caller's callback. The selection form
 * reports back through the environment value toawkey, from which the keys are split and read one
 * by one.
 */
#include "klassen/projekt/textbausteine.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace vz::kl {

namespace {

class Textbausteinfilter : public QObject {
public:
    // As a child of the field the filter is deleted with it, so m_feld does not outlive its
    // target.
    Textbausteinfilter(QPlainTextEdit *feld, std::function<void()> oeffnen)
        : QObject(feld), m_feld(feld), m_oeffnen(std::move(oeffnen))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on both the viewport and the field, so each branch checks which of them
        // sent the event.
        if (watched == m_feld->viewport() && event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            m_oeffnen();
            return true;
        }
        if (watched == m_feld && event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            // Return and the keypad's Enter are separate keys in Qt. The modifier is tested as a
            // bit, so Ctrl+Shift+Enter works too.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
                m_oeffnen();
                return true;
            }
        }
        return false;
    }

private:
    QPlainTextEdit *m_feld;
    std::function<void()> m_oeffnen;
};

} // namespace

void textbausteineAnbieten(QPlainTextEdit *feld, std::function<void()> oeffnen)
{
    auto *filter = new Textbausteinfilter(feld, std::move(oeffnen));
    feld->installEventFilter(filter);
    feld->viewport()->installEventFilter(filter);
    // Needed besides the filter, since the menu arrives as an event of its own, apart from the
    // mouse press.
    feld->setContextMenuPolicy(Qt::NoContextMenu);
}

std::optional<QStringList> textbausteineWaehlen(vz::db::Session &sitzung, const QString &gruppe)
{
    // Emptied first, so a key left from an earlier selection is not taken for a choice.
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    QVariantList argumente{2, QStringLiteral("*")};
    if (!gruppe.isEmpty())
        argumente.append(gruppe);
    oeffneForm(QStringLiteral("totebaaw"), argumente);
    const QString schluessel = auswahlErgebnis(); // empties ToAwKey
    QStringList texte;
    for (const QString &key : schluesselTeilen(schluessel, 10)) {
        const auto r = sitzung.query(vz::db::Query(
            QStringLiteral("SELECT \"langtext\" FROM {teba} WHERE \"teba_nr\" = ?"), {vz::db::trimRight(key)}));
        // One failed read drops the texts gathered so far; a key without a row is merely skipped,
        // so the list can be shorter than the choice.
        if (!r) {
            glDatenfehler(r.error());
            return std::nullopt;
        }
        if (!r->rows.isEmpty())
            texte << r->rows.front().value(0).toString();
    }
    return texte;
}

std::optional<QString> textbausteineAnhaengen(vz::db::Session &sitzung, const QString &text, const QString &gruppe)
{
    const auto texte = textbausteineWaehlen(sitzung, gruppe);
    if (!texte)
        return std::nullopt;
    // "A" with the blocks "B" and "C" gives "ABC"; with nothing chosen the text comes back
    // unchanged, unlike the empty optional after a failure.
    return text + texte->join(QString());
}

} // namespace vz::kl
