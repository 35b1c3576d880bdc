#!/usr/bin/env bash
# Renders the master-data forms offscreen to PNG for review:
#   scripts/render-masken.sh [output folder]
# Default output folder: ./masken-png (from the folder the script is called
# in). Writes the order overview's filter panel, the unit card (also while a new unit is entered), the main
# window with the card's toolbar, the "Datenbank" menu, the district overview
# and its detail dialog, the customer list and its detail dialog, a form with the compound object lookup, the order
# selection list with several rows and the pick of a single order with its dispositions, the day-model card (both
# pages), the sum-account card, the month overview over a fixture month (both pages), the staff overview and the
# person card's first three pages, the leave entitlements, the on-call and the vacation calendar on a planned year, the vehicle card (its three pages), the vehicle overview with its maintenance
# page, the stock-document overview, the purchase-order list, the incoming-invoice list, the order overview with its scheduler page, the group card, the activity list of an order, the order cards (a single order on both pages, a new standing order, an external order),
# the planning's order entry (a single and an external order)
# the quick order entry on a caller's booking line, the short planning of an order, the plans of an order in a table, the plan list of one order, the daily surcharges form, the staff day book at both heights
# the booking form (a disposition, a new one), the staff, vehicle and material booking forms (each on its booking
# and new), the rebooking form on that disposition, the fixed-price form (a booking with its positions, a new one), the one-order overview (order and
# bookings pages) and the service detail of its disposition, the tour booking and
# the person day overview with its split dialog, the quick entry in layouts 1, 2, 8, 99, in change mode and on a
# small screen, the
# older single-entry form, the plan print's selection, the time-model calendar of a planned year, the plan overview,
# the year calendar of plans on a planned year and the series profile form, the team lists and the entries of a section,
# the purchase-order card on an order with a stock and a free line, the article card on an article,
# the invoice dialog over the stock-document overview,
# the opening stock of the year,
# the delivery-note card on a note with stock lines,
# the material overview (both pages),
# the outside-invoice booking form on a single invoice, the archive process form,
# the split invoice form over the incoming-invoice list,
# the mobile batch overview,
# the request desk on four released requests,
# over a temporary data
# folder with a few rows (see
# apps/vr_masken_render/main.cpp). Build first (scripts/build.sh;
# VAZIDO_BUILD_DIR names another build folder, absolute or from the source
# folder).
set -euo pipefail
out="${1:-masken-png}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VAZIDO_BUILD_DIR:-build}"
[[ "$build" == /* ]] || build="$root/$build"
tool="$build/apps/vr_masken_render"
if [[ ! -x "$tool" ]]; then
  echo "$tool fehlt: zuerst scripts/build.sh ausführen." >&2
  exit 1
fi
mkdir -p "$out"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$tool" "$out"
