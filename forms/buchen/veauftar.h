#pragma once

#include "klassen/buchen/vebucheinzel.h"

#include "platform/db/schema.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class cmdbutton;
class QVBoxLayout;

namespace vz::kl {
class vebucharti;
} // namespace vz::kl

// The material booking form "Material buchen": the material lines (kinds 1
// to 3: stock articles at a storage place, articles not kept in stock, free
// text lines) of one disposition with the disposition's header (the material
// part of the booking masks). In rent mode ("MIETE", caption "Ausgangs-
// lieferscheine für Miete buchen") it books rented articles on rent
// dispositions. Its current record is a disposition; the navigation walks the
// dispositions by booking date, order and number (`auftdisp_3`), filtered to
// rent dispositions in rent mode and to others above status 2 otherwise.
// Opened with order and disposition number it shows that disposition (`was`
// 1) or starts a new booking on the order (`was` 2); with a delivery-note
// line (order, 0, article, quantity, storage place, date, text, stock article,
// document, position) it starts a new booking with that line (`was` 3), saves
// the line's receipt and its `disp_nr` with the booking (the writer's
// delivery-note line) and hands the saved number back in setting `Disp_Nr`;
// closed unsaved it wrote nothing; with any of these it
// closes after the first successful save. Opened on a disposition whose order
// keeps a material expense post of its own (`uhst_nrmat`), it prepares a new
// disposition on that post with the given one's header, date and text (`was`
// 4; its lines stay with it). Without arguments it opens on the newest
// disposition of status 5 with a material total (rent: the newest rent
// disposition). A scanner batch hands order, date, object and activity over
// in ToAwKey ("order#dd.mm.yyyy#object#activity"), applied to every order
// taken over. An activity whose vehicle rule is "P" books on a person and
// takes work clothing only. A booking date on or before the closing
// inventory (`info.abinvedat`) takes no stock articles (outside rent). The
// save replaces the disposition's material lines (their stock given back,
// the list's lines issued anew), writes only the material total and moves the
// ledger row by the material share with fuel and oil.
class veauftar : public vz::kl::vebucheinzel {
    Q_OBJECT
    Q_PROPERTY(int was MEMBER was)
    Q_PROPERTY(bool miete MEMBER miete)
    Q_PROPERTY(QString cMobilPara MEMBER cMobilPara)
public:
    explicit veauftar(const QVariantList &argumente = {});
    ~veauftar() override;

    // 0 browsing, 1 a given disposition, 2 a new booking on a given order,
    // 3 a new booking with a delivery-note line, 4 a new disposition from a
    // given one for the order's material expense post.
    int was = 0;
    bool miete = false;
    // The scanner batch's hand-over (order, date, object, activity joined by
    // "#"), kept for the life of the form.
    QString cMobilPara;
    // "Materialentnahmeschein" / "Lieferschein drucken".
    cmdbutton *butListeDrucken = nullptr;
    // The help document "03_LE_Material.pdf".
    cmdbutton *Cmdhelp1 = nullptr;

    vz::kl::vebucharti &material() const;

    bool Init() override;
    // Then the notice of a running inventory.
    bool unmodal() override;
    // Installation 106 checks the dispositions' keys first.
    bool QueryUnload() override;
    void cursorfuellen() override;
    // The header's expense post shows the order's material expense post
    // where the order keeps one apart (a shown booking and an order taken
    // over alike).
    void materialpostenZeigen();
    void neu() override;
    // The print of the shown disposition's material lines (`awartiau`).
    void listeDrucken();
    // The closing inventory's rule on the date in the field: on or before
    // `info.abinvedat` (outside rent) the article lookup refuses stock
    // articles, with `meldung` after a notice; else it takes any article.
    void testendatum(bool meldung);

protected:
    // The disposition's expense post: the order's material expense post
    // (`uhst_nrmat`) where the order keeps one apart from its `uhst_nr`.
    bool kopfErgaenzen() override;
    // Only the material total, the kinds 1 to 3 replaced, fuel and oil in the
    // ledger row moved by the material share; rent in rent mode.
    void schreiboptionen(vz::buch::Schreiboptionen &optionen) const override;
    void nachSpeichern() override;
    // A disposition picked in the header bar: the view on it (one its filter
    // hides is not shown).
    void dispositionZeigen(const QString &schluessel) override;

private:
    // The search area: the material bookings of the search date
    // (`toauftartiaw` mode 5), by order (`toauftdispaw`, kind 3) or by
    // article (`toauftartiaw`) from the date on, rent lines in rent mode; the
    // booking chosen is shown after the save question.
    void suchbereichAnlegen(QVBoxLayout *v);
    void lieferscheinzeile();
    // `was` 4: the given disposition's header, date and text on the new one.
    void vorlageUebernehmen(const vz::db::RowValues &vorlage);
    // The scanner hand-over's date, object and activity after an order was
    // taken over.
    void mobilUebernehmen();
    // The article lookup by the activity's vehicle rule ("P": work clothing).
    void fahrzeugregel(const QString &fumabuch);

    QVariantList m_argumente;
    int m_dispNr = 0;
    QDate m_inventur;
    bool m_dispositionenPruefen = false;
};

// Enters the material booking form in the table of forms ("veauftar") with
// the material part of its mask.
void veauftarAnmelden();
