/*
 * A booking mask's list parts call these free functions around their lists and staged rows. A part
 * sets its button captions and states through zeilenknoepfeModus, finds a chosen line again with
 * gestagteZeile and writes it with zeileStagen or zeileLoeschen. Nothing is kept between calls:
 * draft, list and record number come in as arguments. A refusal by the draft is reported here, so
 * a caller only has to stop on false.
 */
#include "klassen/buchen/listenteilhilfen.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "platform/db/cursor.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"

namespace vz::kl {

bool dispositionFakturiert(const vz::buch::Buchungsentwurf &entwurf)
{
    // No cursor, or one that stands on no row, counts as not invoiced. Status 5 still gives false,
    // 6 gives true.
    const vz::db::Cursor *d = entwurf.cursor(vz::buch::Staging::Disp);
    return d && d->onRow() && d->value(QStringLiteral("auftstatus")).toInt() > 5;
}

void zeilenknoepfeModus(butuebverloe &k, bool neu, int z, bool fakturiert)
{
    if (neu)
        k.neumodus();
    else
        k.aendernmodus();
    if (z == 0) {
        k.cmdUebernehmen->setCaption(neu ? QStringLiteral("\\<Übernehmen") : QStringLiteral("Änd. \\<Übern."));
        k.cmdVerwerfen->setCaption(neu ? QStringLiteral("\\<Verwerfen") : QStringLiteral("Änd. \\<Verw."));
        k.cmdLoeschen->setCaption(QStringLiteral("\\<Löschen"));
    } else {
        // With z = 7 a new line gets "Übernehmen \<7", "Verwerfen \<8" and "Löschen \<9".
        const QString ziffer = QStringLiteral("\\<%1");
        k.cmdUebernehmen->setCaption((neu ? QStringLiteral("Übernehmen ") : QStringLiteral("Änd. Übern.")) +
                                     ziffer.arg(z));
        k.cmdVerwerfen->setCaption((neu ? QStringLiteral("Verwerfen ") : QStringLiteral("Änd. Verw.")) +
                                   ziffer.arg(z + 1));
        k.cmdLoeschen->setCaption(QStringLiteral("Löschen ") + ziffer.arg(z + 2));
    }
    k.cmdUebernehmen->setEnabled(neu || !fakturiert);
    k.cmdLoeschen->setEnabled(!neu && !fakturiert);
}

void fehltImPlan(const QList<QWidget *> &controls)
{
    for (QWidget *w : controls) {
        // The widgets stay alive, so code shared with the live variant can still read and write
        // them.
        w->setVisible(false);
        w->setEnabled(false);
    }
}

cmdbutton *teamknopf(QWidget *parent, const QString &auswahlform)
{
    auto *b = new cmdbutton(parent);
    b->setObjectName(QStringLiteral("Cmdsuchen1"));
    b->setCaption(QStringLiteral("Team"));
    b->setFocusPolicy(Qt::NoFocus);
    // The form name is captured by value because the button outlives this call.
    const auto teams = [auswahlform] { oeffneForm(auswahlform, {1, QString()}); };
    b->setClick([teams](bool) { teams(); });
    b->setRightClick(teams);
    return b;
}

QString listenbild(double wert, const char *bild)
{
    return zahlText(wert, zahlenbild(QString::fromLatin1(bild)), Zahlzeichen{});
}

void listenschriftKorrigieren(olelistbox &liste)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    // The F setter is needed, since setPointSize takes whole points only.
    f.setPointSizeF(8.25);
    liste.setListFont(f);
    liste.setHeaderFont(f);
    liste.setSubTextFont(f);
    liste.update();
    liste.setVisible(true);
}

const vz::buch::Entwurfszeile *gestagteZeile(const QList<vz::buch::Entwurfszeile> &zeilen, vz::buch::Listenteil teil,
                                             const QString &schluessel)
{
    // Deleted rows keep their place in the draft's list, so they are skipped here; otherwise a key
    // deleted and entered again could match the old row. The result points into `zeilen` and is
    // valid only as long as that list.
    for (const vz::buch::Entwurfszeile &z : zeilen)
        if (z.zustand != vz::buch::zustand::Geloescht && vz::buch::zeilenschluessel(teil, z.werte) == schluessel)
            return &z;
    return nullptr;
}

bool zeileStagen(vz::buch::Buchungsentwurf &entwurf, vz::buch::Staging s, bool neu, const vz::db::RowValues &werte,
                 qint64 &satz)
{
    if (neu) {
        const auto r = entwurf.hinzufuegen(s, werte);
        if (!r) {
            glMeldung(r.error().text);
            return false;
        }
        // Set only after the draft has accepted the row, so a refused insert leaves the caller's
        // record number as it was.
        satz = *r;
    } else if (satz != 0) {
        if (const vz::db::Status st = entwurf.aendern(s, satz, werte); !st) {
            glMeldung(st.error().text);
            return false;
        }
    }
    return true;
}

bool zeileLoeschen(vz::buch::Buchungsentwurf &entwurf, vz::buch::Staging s, qint64 satz)
{
    if (const vz::db::Status st = entwurf.loeschen(s, satz); !st) {
        glMeldung(st.error().text);
        return false;
    }
    return true;
}

} // namespace vz::kl
