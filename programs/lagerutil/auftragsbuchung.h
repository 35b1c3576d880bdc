#pragma once

#include "platform/db/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

namespace vz::db {
class Session;
}

// A delivery note's lines on orders: which lines the card offers for a booking
// after its save and with what the booking form opens, and the cancellation of
// a document with its stock and the order bookings of its lines.
//
// A line is booked by the material booking form (`veauftar`) in its own save:
// the disposition writer receives the line, issues it again through the
// material line and sets the line's `disp_nr`, all in one level
// (vz::buch::Schreiboptionen::lieferscheinzeile). A form left unsaved wrote
// nothing, so there is no receipt to take back.
namespace vz::lager {

// A booking the card opens, modal, by name, for one line.
struct Auftragsbuchung {
    int posnr = 0;
    QString form;            // "veauftar" or "veauftfr"
    QVariantList argumente;  // as the form takes them
};

// The text of the booking: the supplier's name as its lookup shows it, a
// carriage return, "LS-Nr.: ", the delivery-note number, " vom " and the date
// written dd.mm.yyyy.
QString buchungstext(const QString &lieferantName, const QString &lsnr, const QDate &lsdatum);

// The lines of delivery note `liefkopf_nr` (kind 1) due for a booking on their
// order, in position order: an order named, no disposition yet, a unit price
// other than 0. A stock article opens `veauftar` with (order, 0, article,
// quantity, storage place, delivery-note date, text, true, document, position);
// any other article the same with false, or `veauftfr` with (order, 0,
// supplier, invoice number, invoice date, value, VAT rate, delivery-note date,
// text, document, position) when setting `VeartilireFremdFrei` is "0". Another
// kind of document has none.
vz::db::Result<QList<Auftragsbuchung>> auftragsbuchungen(vz::db::Session &sitzung, qint64 liefkopf_nr);

// The stored disposition numbers of the document's lines, by position.
vz::db::Result<QHash<int, qint64>> zeilenDispositionen(vz::db::Session &sitzung, qint64 liefkopf_nr);

// Cancels document `liefkopf_nr` in one level of `sitzung` (whose `arti` and
// `artibest` are the stock mover's, open and buffered): the cancellation copy
// (stornoKopieSchreiben: both headers, the copied lines, `info`; the freeze
// of the closing inventory re-read there), then per line
// - without order: its receipt taken back (`bhArtiAbZu` kind 1 with the
//   negated quantity and value, the unit price, today);
// - with order and disposition: the first material line of that disposition
//   with the line's article appended again with `liefermenge` negated, by the
//   disposition writer without stock movement; the disposition's material
//   cost, its ledger row and the order's status follow;
// - with order but no disposition: nothing.
// Any refusal or failure rolls the whole level back, reverts the stock
// buffers and answers the German message. Answers the cancellation's number.
vz::db::Result<qint64> storno(const std::shared_ptr<vz::db::Session> &sitzung, qint64 liefkopf_nr);

} // namespace vz::lager
